/*
 * Searches the stored fixtures for matches that more than three bookmakers withdrew from offer, or
 * whose odds on one outcome more than three bookmakers lowered by at least 5 %. The results form a
 * table grouped by competition. CountOffers tallies each fixture's odds entries and Qualifies
 * decides on those tallies. FindRemovedMatches shares the tallies between its filter and row
 * callbacks. The table can be written as plain text to LoweringOdds.txt in the data directory.
 */
#include "views/removed_matches.h"

#include "model/competition_list.h"
#include "model/globals.h"
#include "model/helpers.h"
#include "platform/byte_stream.h"
#include "platform/directory_walk.h"
#include "platform/messages.h"
#include "views/stored_fixtures.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace {

// More than three bookmakers make a finding.
constexpr int kFindingCount = 3;

struct COfferCounts
{
    int entries = 0;
    int removed = 0;
    std::array<int, 3> lowered {}; // 1, X, 2
};

long long OddsHundredths(double odds)
{
    return std::llround(odds * 100.0);
}

// Fell by 5 % or more: starting / actual >= 1.05, compared in the whole
// hundredths odds are, so that 2.10 against 2.00 is exactly on the bound.
bool IsLowered(double start, double actual)
{
    // Odds of 1 or less count as missing and never make a lowering. For example, 2.09 against 2.00
    // gives 20900 < 21000, which is not lowered.
    return start > 1.0 && actual > 1.0 && OddsHundredths(start) * 100 >= OddsHundredths(actual) * 105;
}

COfferCounts CountOffers(const CFixtureEntry& fixture)
{
    COfferCounts counts;
    for (const COddsEntry& entry : fixture.GetOddsArray()) {
        ++counts.entries;
        if (!entry.IsInOffer()) {
            ++counts.removed;
            continue;
        }
        // Only entries that are in offer and pass IsWwwMarket are checked for lowering; withdrawn
        // entries count only toward removed.
        if (!entry.IsWwwMarket())
            continue;
        counts.lowered[0] += IsLowered(entry.GetStartHomeOdds(), entry.GetHomeOdds()) ? 1 : 0;
        counts.lowered[1] += IsLowered(entry.GetStartDrawOdds(), entry.GetDrawOdds()) ? 1 : 0;
        counts.lowered[2] += IsLowered(entry.GetStartAwayOdds(), entry.GetAwayOdds()) ? 1 : 0;
    }
    return counts;
}

bool Qualifies(const COfferCounts& counts, RemovedMatchesMode mode)
{
    // A fixture without odds entries never qualifies, which also keeps FormatShare from dividing
    // by zero.
    if (counts.entries < 1)
        return false;
    if (mode == RemovedMatchesMode::Removed)
        return counts.removed > kFindingCount;
    for (int count : counts.lowered) {
        if (count > kFindingCount)
            return true;
    }
    return false;
}

std::string FormatShare(int count, int entries)
{
    char text[64];
    // For example, 5 of 12 entries gives "5/12 (41.7%)".
    std::snprintf(text, sizeof text, "%d/%d (%.1lf%%)", count, entries, 100.0 * count / entries);
    return text;
}

void AddRow(CViewTable& table, std::string date, std::string match, std::string bookmakers)
{
    CViewRow row;
    row.cells = {CViewCell(std::move(date)), CViewCell(std::move(match)), CViewCell(std::move(bookmakers))};
    table.rows.push_back(std::move(row));
}

} // namespace

std::vector<CViewColumn> BuildRemovedMatchesColumns()
{
    return {{"Date", 80, ViewAlign::Center}, {"League/Match", 250, ViewAlign::Left},
            {"Bookmakers", 80, ViewAlign::Center}};
}

CViewTable FindRemovedMatches(const std::vector<CCompetitionFixtures>& competitions, RemovedMatchesMode mode)
{
    const CWaitCursor wait;
    CViewTable table;
    table.columns = BuildRemovedMatchesColumns();
    // The filter overwrites counts for each fixture it tests, and the row callback reads whatever
    // the filter last left there.
    COfferCounts counts;
    const CCompetitionFixtures* shown = nullptr;
    WalkStoredFixtures(
        competitions,
        [&](const CFixtureEntry& fixture) {
            counts = CountOffers(fixture);
            return Qualifies(counts, mode);
        },
        [&](const CStoredFixture& stored) {
            // A new competition gets a heading row with its stripped name, preceded by a blank row
            // unless it is the first one shown.
            if (stored.competition != shown) {
                if (shown != nullptr)
                    AddRow(table, {}, {}, {});
                shown = stored.competition;
                AddRow(table, {}, StripCompetitionExtension(shown->GetName()), {});
            }
            const std::string date = FormatDateNumber(stored.fixture->GetDate());
            const std::string match = stored.homeName + " - " + stored.awayName;
            if (mode == RemovedMatchesMode::Removed) {
                AddRow(table, date, match, FormatShare(counts.removed, counts.entries));
                return;
            }
            static const char* const kOutcomes[3] = {" (1)", " (X)", " (2)"};
            // There is one row per outcome lowered by more than three bookmakers, so a fixture can
            // give up to three rows, suffixed (1), (X) or (2).
            for (size_t i = 0; i < 3; ++i) {
                if (counts.lowered[i] > kFindingCount)
                    AddRow(table, date, match + kOutcomes[i], FormatShare(counts.lowered[i], counts.entries));
            }
        });
    // A blank row closes the last competition; a search that finds nothing gives a table with no
    // rows.
    if (shown != nullptr)
        AddRow(table, {}, {}, {});
    return table;
}

std::string FormatLoweringOddsText(const CViewTable& table)
{
    std::string text;
    for (const CViewRow& row : table.rows) {
        // Each cell is followed by a space, so a blank row of three cells becomes three spaces and
        // a newline.
        for (const CViewCell& cell : row.cells)
            text += cell.text + ' ';
        text += '\n';
    }
    return text;
}

CFileResult WriteLoweringOddsFile(const CViewTable& table)
{
    const std::string path = JoinPath(g_strDataDir, "LoweringOdds.txt");
    const std::string text = FormatLoweringOddsText(table);
    return RunFileOperation(FileAccess::Write, path, [&] { WriteWholeFile(path, text); });
}
