/*
 * Filters fixtures for the odds finder and builds its table. FindOdds walks the fixtures once and
 * keeps those in the chosen set. When the filter is applied, a kept fixture also needs a team
 * series long enough, shown odds that pass the odds filter, and a ratio of maximum to average odds
 * that reaches the threshold. Series come from replaying a competition's matches, cached by
 * CFinderSeries for one competition at a time. Header rows separate competitions outside the
 * opened-competition set; when filtering, a header is added only once one of its fixtures is kept.
 */
#include "views/odds_finder.h"

#include "model/globals.h"
#include "model/helpers.h"
#include "platform/messages.h"
#include "platform/number_text.h"
#include "rating/series_replay.h"
#include "storage/competition_file.h"

#include <algorithm>
#include <array>

namespace {

// The series of the competition of the fixtures reaching the test: read once
// per change of competition.
class CFinderSeries
{
public:
    // filesRead is the result's counter, raised on each file read; the cache lives inside FindOdds
    // beside that result.
    explicit CFinderSeries(int& filesRead) : m_nFilesRead(filesRead) {}

    const std::vector<CSeriesData>& Get(const std::string& competition)
    {
        // Only the last competition is kept: fixtures of A, A, B, A read A, then B, then A again.
        if (m_bBuilt && competition == m_strCompetition)
            return m_series;
        m_bBuilt = true;
        m_strCompetition = competition;
        m_series.clear();
        // The open competition is matched by file name ignoring case and replayed from memory,
        // with no file read counted.
        if (!g_strCompetitionFile.empty() && EqualsIgnoringCase(competition, GetFileName(g_strCompetitionFile))) {
            m_series = ReplaySeries(g_arrTeams, g_arrMatches);
            return m_series;
        }
        // A file that is missing, unreadable or damaged leaves no series: the
        // ones of the competition read before must not stand in for them.
        const std::string path = FindCompetitionFile(competition);
        if (path.empty())
            return m_series;
        // Counted before the read, so a file that fails to read still counts.
        ++m_nFilesRead;
        CCompetition read;
        CCompetitionOptions options;
        options.strFileName = GetFileName(path);
        if (ReadCompetitionFile(path, read, options))
            m_series = ReplaySeries(read.teams, read.matches);
        return m_series;
    }

private:
    int& m_nFilesRead;
    bool m_bBuilt = false;
    std::string m_strCompetition;
    std::vector<CSeriesData> m_series;
};

// The length of the chosen series of the fixture's series team; 0 when the
// team has no record.
int GetSeriesLength(const std::vector<CSeriesData>& series, const std::string& team, int index)
{
    const auto record =
        std::find_if(series.begin(), series.end(), [&](const CSeriesData& data) { return data.GetName() == team; });
    return record == series.end() ? 0 : record->GetLength(index);
}

CViewRow MakeFinderRow(const CFixtureData& fixture, const std::array<double, 3>& odds, double ratio, int series)
{
    const CFixtureEntry& entry = fixture.GetFixture();
    CViewRow row;
    // Eleven cells, one per column; cells 4 and 8 stay empty under the narrow spacer columns.
    row.cells.resize(11);
    row.cells[0].text = FormatDateNumber(entry.GetDate());
    row.cells[1].text = entry.GetTime();
    row.cells[2].text = entry.GetHomeTeamName();
    row.cells[2].choiceName = entry.GetHomeTeamName();
    row.cells[3].text = entry.GetAwayTeamName();
    row.cells[3].choiceName = entry.GetAwayTeamName();
    for (size_t i = 0; i < 3; ++i)
        row.cells[5 + i].text = FormatShownOdds(odds[i]);
    // A ratio of 1.0 or less shows "---", as it does when odds are missing; a series below 1 also
    // shows "---".
    row.cells[9].text = ratio > 1.0 ? FormatDecimal(ratio, true) : "---";
    row.cells[10].text = series >= 1 ? std::to_string(series) : "---";
    return row;
}

} // namespace

const std::vector<std::string>& GetFinderSeriesKindTexts()
{
    static const std::vector<std::string> texts = [] {
        // Index 0 is the empty choice, then three groups of six, so "Home wins" is index 7.
        std::vector<std::string> all = {""};
        for (const char* group : {"Overall", "Home", "Away"}) {
            for (const char* series :
                 {"wins", "draws", "defeats", "wins or draws", "draws or defeats", "wins or defeats"})
                all.push_back(std::string(group) + " " + series);
        }
        return all;
    }();
    return texts;
}

int GetFinderSeriesIndex(int kind)
{
    // Kind 0, the empty choice, gives -1 and so no series test.
    if (kind < 1 || kind > CSeriesData::kSeriesCount)
        return -1;
    // The choice list's order within a group, as CSeriesData orders them.
    static constexpr std::array<int, 6> kInGroup = {CSeriesData::kWins,      CSeriesData::kDraws,
                                                    CSeriesData::kDefeats,   CSeriesData::kNoDefeats,
                                                    CSeriesData::kNoWins,    CSeriesData::kNoDraws};
    const int group = (kind - 1) / CSeriesData::kSeriesPerGroup;
    // Kind 10, "Home wins or draws", takes (10 - 1) % 6 = 3, kNoDefeats, inside group 9 /
    // kSeriesPerGroup.
    return group * CSeriesData::kSeriesPerGroup + kInGroup[static_cast<size_t>((kind - 1) % 6)];
}

std::vector<CViewColumn> BuildOddsFinderColumns(int fixtureCount)
{
    if (fixtureCount < 1)
        return {CViewColumn("", 700, ViewAlign::Center)};
    return {
        {"Date", 75, ViewAlign::Center}, {"Time", 40, ViewAlign::Center},      {"Home Team", 180, ViewAlign::Left},
        {"Away Team", 180, ViewAlign::Left}, {"", 5, ViewAlign::Center},       {"1", 35, ViewAlign::Center},
        {"X", 35, ViewAlign::Center},    {"2", 35, ViewAlign::Center},         {"", 5, ViewAlign::Center},
        {"Odd diff.", 55, ViewAlign::Center}, {"Serie", 45, ViewAlign::Center},
    };
}

COddsFinderResult FindOdds(const COddsFinderSettings& settings, const std::vector<CFixtureData>& fixtures)
{
    COddsFinderResult result;
    const CWaitCursor wait;
    const CFixturesListSettings& list = settings.list;
    result.table.columns = BuildOddsFinderColumns(list.fixtureCount);
    if (list.fixtureCount < 1) {
        CViewRow row;
        row.cells.emplace_back("No fixtures available");
        result.table.rows.push_back(row);
        return result;
    }
    const int seriesIndex = GetFinderSeriesIndex(settings.seriesKind);
    // The test runs only with a positive length, a valid kind and the home or away team chosen.
    const bool seriesTest = settings.seriesLength > 0 && seriesIndex >= 0 &&
                            (settings.seriesTeam == kFinderSeriesHomeTeam || settings.seriesTeam == kFinderSeriesAwayTeam);
    // outcome picks 1, X or 2 in the odds arrays; values outside 0 to 2 are clamped.
    const size_t outcome = static_cast<size_t>(std::clamp(list.outcome, 0, 2));
    const size_t columns = result.table.columns.size();
    CFinderSeries series(result.filesRead);
    std::string separator;
    // When filtering, a competition's header waits here until one of its fixtures is kept, so no
    // header stands over nothing.
    bool separatorPending = false;

    for (const CFixtureData& fixture : fixtures) {
        // PumpMessages runs before each fixture; a quit request ends the search, returning what
        // was found with quit set.
        PumpMessages();
        if (IsQuitRequested()) {
            result.quit = true;
            return result;
        }
        if (!IsInFixtureSet(fixture, list))
            continue;
        const std::string& competition = fixture.GetCompetitionName();
        // The opened competition's fixtures get no headers.
        if (list.fixtureSet != kOpenedCompetitionFixtures && competition != separator) {
            separator = competition;
            if (list.filterApplied)
                separatorPending = true;
            else
                result.table.rows.push_back(MakeCompetitionHeaderRow(competition, columns));
        }

        std::array<double, 3> average {}, maximum {};
        fixture.GetAverageOdds(average[0], average[1], average[2]);
        fixture.GetMaxOdds(maximum[0], maximum[1], maximum[2]);
        // Maximum odds when the stored choice is 1, average otherwise, as GetShownOddsMode does.
        const std::array<double, 3>& shown = g_nOddsSelection == 1 ? maximum : average;
        const double avg = average[outcome];
        const double max = maximum[outcome];
        // Average 2.00 and maximum 2.30 give 1.15; missing odds give 0.
        const double ratio = avg > 1.0 && max > 1.0 ? max / avg : 0.0;
        int seriesValue = 0;

        if (list.filterApplied) {
            if (seriesTest) {
                const CFixtureEntry& entry = fixture.GetFixture();
                const std::string& team = settings.seriesTeam == kFinderSeriesHomeTeam ? entry.GetHomeTeamName()
                                                                                        : entry.GetAwayTeamName();
                seriesValue = GetSeriesLength(series.Get(competition), team, seriesIndex);
                // A team with no record gets 0 and is dropped.
                if (seriesValue < settings.seriesLength || seriesValue < 1)
                    continue;
            }
            if (!IsWithinOddsFilter(shown[outcome]))
                continue;
            // Ratios come from odds of two decimals: half a thousandth keeps a
            // ratio that shows as the threshold.
            if (settings.ratioThreshold >= 0.1 &&
                (ratio + 0.0005 < settings.ratioThreshold || avg <= 1.0 || max <= 1.0))
                continue;
        }

        result.results.push_back(fixture);
        if (separatorPending) {
            result.table.rows.push_back(MakeCompetitionHeaderRow(separator, columns));
            separatorPending = false;
        }
        // Without a series test, seriesValue stays 0 and the cell shows "---".
        result.table.rows.push_back(MakeFinderRow(fixture, shown, ratio, seriesValue));
    }
    return result;
}
