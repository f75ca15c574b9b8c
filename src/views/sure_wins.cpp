/*
 * Finds and lists sure wins over the stored fixtures. FindSureWins walks the fixtures with
 * WalkStoredFixtures. Its wanted callback runs ComputeSureWin into one shared work record. Its
 * take callback, which the walk calls right after for the same fixture, adds the competition and
 * team names and copies work into the result, which is then sorted. BuildSureWinsTable turns the
 * sorted records into rows of the five columns and marks bookmaker rows by an underlined first
 * cell, which IsSureWinsBookmakerRow tests.
 */
#include "views/sure_wins.h"

#include "model/bookmaker_data.h"
#include "model/competition_list.h"
#include "model/globals.h"
#include "model/helpers.h"
#include "model/record_sorts.h"
#include "platform/messages.h"
#include "views/stored_fixtures.h"

#include <algorithm>

namespace {

bool IsConsidered(const COddsEntry& entry)
{
    // Any value below 1 counts as off, and then every entry is considered.
    if (g_bOnlyFavoriteBookmakers < 1)
        return true;
    return std::find(g_arrFavoriteBookmakers.begin(), g_arrFavoriteBookmakers.end(), entry.GetBookmakerId()) !=
           g_arrFavoriteBookmakers.end();
}

bool HasNamedBookmaker(const COddsEntry& entry)
{
    return !GetBookmakerName(entry.GetBookmakerId()).empty();
}

// The sure win of one fixture without its competition's names: false when
// its maxima give none above the minimum or an outcome has no named bookmaker.
bool ComputeSureWin(const CFixtureEntry& fixture, int minimumWin, CSureWinData& sureWin)
{
    sureWin.Clear();
    double best1 = 0.0, bestX = 0.0, best2 = 0.0;
    fixture.GetMaxOdds(best1, bestX, best2);
    // A maximum of 1 or less, including a missing 0, cannot give a win; the test also keeps the
    // divisions below away from zero.
    if (!(best1 > 1.0 && bestX > 1.0 && best2 > 1.0))
        return false;
    // Example: maxima 2.20, 3.60 and 4.00 have inverses summing to 0.9823, so share is 1.0180, win
    // is 1.80 % and the stakes are 46.27, 28.28 and 25.45, adding up to 100.
    const double share = 1.0 / (1.0 / best1 + 1.0 / bestX + 1.0 / best2);
    const double win = 100.0 * share - 100.0;
    // A win equal to minimumWin is dropped, so with the minimum 0 only a positive win passes.
    if (!(minimumWin < win))
        return false;
    // The names are left empty here; the take callback in FindSureWins fills them in once the walk
    // has read the file.
    sureWin.Set({}, {}, {}, fixture.GetDate(), win, 100.0 * share / best1, 100.0 * share / bestX,
                100.0 * share / best2);
    // The maxima are rounded copies of stored odds: the entries that offer
    // them hold them exactly.
    for (const COddsEntry& entry : fixture.GetOddsArray()) {
        // An entry is tested against all three maxima, so one bookmaker can be listed under more
        // than one outcome.
        if (!IsConsidered(entry) || !HasNamedBookmaker(entry))
            continue;
        if (entry.GetHomeOdds() == best1)
            sureWin.AddOdds1(entry);
        if (entry.GetDrawOdds() == bestX)
            sureWin.AddOddsX(entry);
        if (entry.GetAwayOdds() == best2)
            sureWin.AddOdds2(entry);
    }
    return sureWin.IsComplete();
}

void AddRow(CViewTable& table, std::vector<CViewCell> cells)
{
    // Short cell lists are padded with empty cells to the column count, so a heading row needs
    // only its first cell.
    cells.resize(table.columns.size());
    CViewRow row;
    row.cells = std::move(cells);
    table.rows.push_back(std::move(row));
}

void AddBookmakerRows(CViewTable& table, const COddsArray& entries, const char* bet, double (COddsEntry::*odds)() const,
                      double stake)
{
    for (const COddsEntry& entry : entries) {
        // Only bookmaker rows get an underlined first cell, which is what IsSureWinsBookmakerRow
        // tests.
        CViewCell name(GetBookmakerName(entry.GetBookmakerId()));
        name.underline = true;
        const int combination = entry.GetCombination();
        // odds is a member pointer that picks which of the entry's three odds this outcome shows;
        // a combination below 1 prints as "---".
        AddRow(table, {name, CViewCell(bet), CViewCell(FormatTwoDecimals((entry.*odds)())),
                       CViewCell(combination < 1 ? "---" : std::to_string(combination)),
                       CViewCell(FormatTwoDecimals(stake))});
    }
}

} // namespace

std::vector<CViewColumn> BuildSureWinsColumns()
{
    return {{"Match/Bookmaker", 175, ViewAlign::Left},
            {"Bet", 30, ViewAlign::Center},
            {"Odds", 45, ViewAlign::Center},
            {"Comb.", 45, ViewAlign::Center},
            {"Stake %", 60, ViewAlign::Center}};
}

std::vector<CSureWinData> FindSureWins(const std::vector<CCompetitionFixtures>& competitions, int minimumWin)
{
    // The wait cursor lasts for the whole walk and sort.
    const CWaitCursor wait;
    std::vector<CSureWinData> found;
    CSureWinData work;
    // work is reused: wanted fills it, and take completes it for that same fixture. A fixture that
    // passes wanted but fails the walk's checks leaves work to be overwritten by the next
    // computation.
    WalkStoredFixtures(
        competitions, [&](const CFixtureEntry& fixture) { return ComputeSureWin(fixture, minimumWin, work); },
        [&](const CStoredFixture& stored) {
            // Set is called again with the figures just computed, so only the names and the date
            // are new.
            work.Set(stored.competition->GetName(), stored.homeName, stored.awayName, stored.fixture->GetDate(),
                     work.GetSureWin(), work.GetStake1(), work.GetStakeX(), work.GetStake2());
            found.push_back(work);
        });
    // The sort takes inclusive bounds; for an empty result the upper bound passed is -1.
    SortSureWins(found, 0, static_cast<int>(found.size()) - 1);
    return found;
}

CViewTable BuildSureWinsTable(const std::vector<CSureWinData>& sureWins)
{
    CViewTable table;
    table.columns = BuildSureWinsColumns();
    for (const CSureWinData& sureWin : sureWins) {
        AddRow(table, {CViewCell(StripCompetitionExtension(sureWin.GetCompetition()))});
        AddRow(table, {CViewCell(FormatDateNumber(sureWin.GetDate()))});
        AddRow(table, {CViewCell(sureWin.GetHomeTeam() + " : " + sureWin.GetAwayTeam())});
        AddBookmakerRows(table, sureWin.GetOdds1(), "1", &COddsEntry::GetHomeOdds, sureWin.GetStake1());
        AddBookmakerRows(table, sureWin.GetOddsX(), "X", &COddsEntry::GetDrawOdds, sureWin.GetStakeX());
        AddBookmakerRows(table, sureWin.GetOdds2(), "2", &COddsEntry::GetAwayOdds, sureWin.GetStake2());
        AddRow(table, {CViewCell("Sure win : " + FormatTwoDecimals(sureWin.GetSureWin()) + " %")});
        AddRow(table, {});
    }
    return table;
}

bool IsSureWinsBookmakerRow(const CViewRow& row)
{
    // Only AddBookmakerRows sets underline, so heading, date, team and total rows never count as
    // bookmaker rows.
    return !row.cells.empty() && row.cells[0].underline;
}
