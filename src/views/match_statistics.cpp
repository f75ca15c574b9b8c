/*
 * Counts statistics over matches seen as two oriented sides and turns the counts into view rows
 * and CSV text. TakeHomeFirst and TakeTeamFirst turn a match array into CStatisticsMatch pairs
 * that point into the array's own goal and red-card lists, so that array must outlive them. The
 * Count functions read only those lists: players, scores, half-time and full-time pairs,
 * quarter-hour periods and goals per match. The Make functions then format each count, most rows
 * ending with the count and its percentage of the table's total.
 */
#include "views/match_statistics.h"

#include "model/helpers.h"
#include "model/record_sorts.h"
#include "platform/number_text.h"

#include <numeric>
#include <string>

namespace {

// Minute 45 and earlier is the first half, 46 and later the second; Whole takes every minute.
bool IsInHalf(int minute, GoalHalf half)
{
    switch (half) {
    case GoalHalf::First: return minute <= 45;
    case GoalHalf::Second: return minute > 45;
    default: return true;
    }
}

// Judged from the first side, so more goals for the first side give kResultHomeWin even when that
// side played away.
int GetResultKind(int goals, int otherGoals)
{
    if (goals == otherGoals)
        return kResultDraw;
    return goals > otherGoals ? kResultHomeWin : kResultAwayWin;
}

// A scorer's name without the penalty mark; a name that starts with the mark
// stays whole, as nothing before it would be left.
std::string WithoutPenaltyMark(const std::string& name)
{
    // "Name (pen)" gives "Name" with the trailing blank trimmed; "(pen)" alone stays as it is.
    const size_t pos = name.find("(pen)");
    if (pos == std::string::npos || pos == 0)
        return name;
    return TrimBlanks(name.substr(0, pos));
}

// Players are keyed by team and by name with case ignored, so one name in two teams gives two
// entries; the first spelling met is the one kept.
void CountPlayer(std::vector<CScorerData>& players, const std::string& name, int team)
{
    for (CScorerData& player : players) {
        if (player.GetTeam() == team && EqualsIgnoringCase(player.GetPlayerName(), name)) {
            player.SetCount(player.GetCount() + 1);
            return;
        }
    }
    CScorerData player;
    player.Set(name, team, 1);
    players.push_back(std::move(player));
}

void CountSidePlayers(std::vector<CScorerData>& players, const CStatisticsSide& side, PlayerEvents events)
{
    // A missing list means the side has nothing to count.
    const CPlayerEventArray* list = events == PlayerEvents::Goals ? side.goals : side.redCards;
    if (!list)
        return;
    for (const CPlayerEvent& event : *list) {
        // Red cards are counted under the name as written, with no awarded check and no penalty
        // mark cut.
        if (events == PlayerEvents::RedCards) {
            CountPlayer(players, event.GetPlayerName(), side.team);
            continue;
        }
        // The entries of an awarded result name nobody who scored.
        if (IsAwardedText(event.GetPlayerName()))
            break;
        CountPlayer(players, WithoutPenaltyMark(event.GetPlayerName()), side.team);
    }
}

int CountSideGoals(const CStatisticsSide& side, GoalHalf half)
{
    return side.goals ? CountGoals(*side.goals, half) : 0;
}

// The sides point into the match's own lists; homeFirst false swaps them so the away team comes
// first.
CStatisticsMatch Orient(const CMatchData& match, bool homeFirst)
{
    const CStatisticsSide home{match.GetHomeTeam(), &match.GetHomeScorers(), &match.GetHomeRedCards()};
    const CStatisticsSide away{match.GetAwayTeam(), &match.GetAwayScorers(), &match.GetAwayRedCards()};
    return homeFirst ? CStatisticsMatch{home, away} : CStatisticsMatch{away, home};
}

// Each text becomes a cell, then the count and its percentage of base: count 3 of base 12 gives
// "3" and "25.0".
CViewRow MakeCountRow(std::vector<std::string> texts, long long count, long long base)
{
    CViewRow row;
    for (std::string& text : texts)
        row.cells.emplace_back(std::move(text));
    row.cells.emplace_back(std::to_string(count));
    row.cells.emplace_back(FormatStatisticsPercent(count, base));
    return row;
}

} // namespace

std::vector<CStatisticsMatch> TakeHomeFirst(const CMatchArray& matches)
{
    std::vector<CStatisticsMatch> taken;
    taken.reserve(matches.size());
    for (const CMatchData& match : matches)
        taken.push_back(Orient(match, true));
    return taken;
}

std::vector<CStatisticsMatch> TakeTeamFirst(const CMatchArray& matches, int team, TeamVenue venue)
{
    std::vector<CStatisticsMatch> taken;
    for (const CMatchData& match : matches) {
        // The home test comes first; a match where the team is home is skipped under
        // TeamVenue::Away, and one where it is away is skipped under TeamVenue::Home.
        if (match.GetHomeTeam() == team && venue != TeamVenue::Away)
            taken.push_back(Orient(match, true));
        else if (match.GetAwayTeam() == team && venue != TeamVenue::Home)
            taken.push_back(Orient(match, false));
    }
    return taken;
}

int CountGoals(const CPlayerEventArray& goals, GoalHalf half)
{
    // Whole counts the list's entries without reading any minute.
    if (half == GoalHalf::Whole)
        return static_cast<int>(goals.size());
    int count = 0;
    for (const CPlayerEvent& goal : goals)
        count += IsInHalf(goal.GetMinute(), half) ? 1 : 0;
    return count;
}

std::vector<CScorerData> CountPlayers(const std::vector<CStatisticsMatch>& matches, PlayerEvents events,
                                      bool bothSides)
{
    std::vector<CScorerData> players;
    for (const CStatisticsMatch& match : matches) {
        CountSidePlayers(players, match.first, events);
        if (bothSides)
            CountSidePlayers(players, match.second, events);
    }
    SortScorers(players, 0, static_cast<int>(players.size()) - 1);
    return players;
}

std::vector<CScoreCountData> CountScores(const std::vector<CStatisticsMatch>& matches, GoalHalf half)
{
    std::vector<CScoreCountData> scores;
    for (const CStatisticsMatch& match : matches) {
        const int first = CountSideGoals(match.first, half);
        const int second = CountSideGoals(match.second, half);
        bool found = false;
        // Scores are keyed by the pair (first side's goals, second side's) in the half, so 2:1 and
        // 1:2 are separate entries.
        for (CScoreCountData& score : scores) {
            if (score.GetHomeGoals() == first && score.GetAwayGoals() == second) {
                score.SetCount(score.GetCount() + 1);
                found = true;
                break;
            }
        }
        if (!found) {
            CScoreCountData score;
            score.Set(first, second, 1);
            scores.push_back(score);
        }
    }
    SortScoreCounts(scores, 0, static_cast<int>(scores.size()) - 1);
    return scores;
}

std::vector<CHalfFullData> CountHalfFullResults(const std::vector<CStatisticsMatch>& matches)
{
    // All nine pairs are made up front at (halfTime - 1) * 3 + fullTime - 1, the same index the
    // counting uses, so the sort must come only after counting.
    std::vector<CHalfFullData> results(9);
    for (int halfTime = kResultHomeWin; halfTime <= kResultAwayWin; ++halfTime)
        for (int fullTime = kResultHomeWin; fullTime <= kResultAwayWin; ++fullTime)
            results[static_cast<size_t>((halfTime - 1) * 3 + fullTime - 1)].Set(halfTime, fullTime, 0);
    for (const CStatisticsMatch& match : matches) {
        // Half time is scored from goals up to minute 45, full time from all goals, both from the
        // first side's view.
        const int halfTime =
            GetResultKind(CountSideGoals(match.first, GoalHalf::First), CountSideGoals(match.second, GoalHalf::First));
        const int fullTime =
            GetResultKind(CountSideGoals(match.first, GoalHalf::Whole), CountSideGoals(match.second, GoalHalf::Whole));
        CHalfFullData& result = results[static_cast<size_t>((halfTime - 1) * 3 + fullTime - 1)];
        result.SetCount(result.GetCount() + 1);
    }
    SortHalfFullCounts(results, 0, static_cast<int>(results.size()) - 1);
    return results;
}

std::array<int, 6> CountGoalPeriods(const std::vector<CStatisticsMatch>& matches, bool firstSide, bool secondSide)
{
    std::array<int, 6> periods{};
    // With both flags set, both sides' goals fall into the same six slots, at the index
    // GetGoalPeriod gives for each goal's minute.
    const auto countSide = [&periods](const CStatisticsSide& side) {
        if (!side.goals)
            return;
        for (const CPlayerEvent& goal : *side.goals)
            ++periods[static_cast<size_t>(GetGoalPeriod(goal.GetMinute()))];
    };
    for (const CStatisticsMatch& match : matches) {
        if (firstSide)
            countSide(match.first);
        if (secondSide)
            countSide(match.second);
    }
    return periods;
}

std::array<int, 20> CountGoalsPerMatch(const std::vector<CStatisticsMatch>& matches, GoalHalf half)
{
    std::array<int, 20> counts{};
    for (const CStatisticsMatch& match : matches) {
        // Summed as long long; a total of 20 or more has no slot and is skipped.
        const long long total =
            static_cast<long long>(CountSideGoals(match.first, half)) + CountSideGoals(match.second, half);
        if (total < static_cast<long long>(counts.size()))
            ++counts[static_cast<size_t>(total)];
    }
    return counts;
}

std::string GetShownTeamName(const CTeamArray& teams, int team)
{
    const CTeamData* found = FindTeamAt(teams, team);
    return found ? found->GetDisplayName() : std::string();
}

std::string FormatStatisticsPercent(long long count, long long base)
{
    // A base of 0 or less gives "---" rather than dividing; 1 of 3 gives "33.3".
    if (base <= 0)
        return "---";
    return FormatFixed(static_cast<double>(count) / static_cast<double>(base) * 100.0, 1);
}

std::vector<CViewRow> MakePlayerRows(const std::vector<CScorerData>& players, const CTeamArray& teams, bool withTeam)
{
    std::vector<CViewRow> rows;
    rows.reserve(players.size());
    for (const CScorerData& player : players) {
        CViewRow row;
        row.cells.emplace_back();
        row.cells.emplace_back(player.GetPlayerName());
        if (withTeam)
            row.cells.emplace_back(GetShownTeamName(teams, player.GetTeam()));
        row.cells.emplace_back(std::to_string(player.GetCount()));
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<CViewRow> MakeScoreRows(const std::vector<CScoreCountData>& scores)
{
    // The base is the sum of all counts, so a table's percentages add up to about 100.
    long long base = 0;
    for (const CScoreCountData& score : scores)
        base += score.GetCount();
    std::vector<CViewRow> rows;
    for (const CScoreCountData& score : scores)
        rows.push_back(MakeCountRow({score.FormatScore()}, score.GetCount(), base));
    return rows;
}

std::vector<CViewRow> MakeHalfFullRows(const std::vector<CHalfFullData>& results, bool teamView, bool leadingCell)
{
    long long base = 0;
    for (const CHalfFullData& result : results)
        base += result.GetCount();
    std::vector<CViewRow> rows;
    for (const CHalfFullData& result : results) {
        std::vector<std::string> texts;
        if (leadingCell)
            texts.emplace_back();
        texts.push_back(result.FormatResult(true, teamView));
        texts.push_back(result.FormatResult(false, teamView));
        rows.push_back(MakeCountRow(std::move(texts), result.GetCount(), base));
    }
    return rows;
}

std::vector<CViewRow> MakeGoalPeriodRows(const std::array<int, 6>& periods, bool leadingCell)
{
    const long long base = std::accumulate(periods.begin(), periods.end(), 0LL);
    // Puts an empty cell in front when leadingCell is set.
    const auto lead = [leadingCell](std::vector<std::string> texts) {
        if (leadingCell)
            texts.insert(texts.begin(), std::string());
        return texts;
    };
    std::vector<CViewRow> rows;
    // Periods 0 to 2 form the first half and 3 to 5 the second; each half's three rows are
    // followed by a sum row of that half.
    for (int half = 0; half < 2; ++half) {
        long long halfSum = 0;
        for (int period = half * 3; period < half * 3 + 3; ++period) {
            CGoalPeriodData data;
            data.Set(period, periods[static_cast<size_t>(period)]);
            halfSum += data.GetCount();
            rows.push_back(MakeCountRow(lead({data.FormatPeriodStart(), data.FormatPeriodEnd()}), data.GetCount(), base));
        }
        rows.push_back(MakeCountRow(lead({half == 0 ? "1st Half" : "2nd Half", std::string()}), halfSum, base));
        if (half == 0) {
            CViewRow blank;
            // The blank row is as wide as a count row: start, end, count and "%", plus the leading
            // cell when set.
            blank.cells.resize(leadingCell ? 5 : 4);
            rows.push_back(std::move(blank));
        }
    }
    return rows;
}

std::vector<CViewRow> MakeGoalsPerMatchRows(const std::array<int, 20>& counts)
{
    const long long base = std::accumulate(counts.begin(), counts.end(), 0LL);
    // Zero totals at the end are trimmed: counts 2, 5, 3 then all zeros give rows for 0, 1 and 2
    // goals only; all zeros give no rows.
    int last = static_cast<int>(counts.size()) - 1;
    while (last >= 0 && counts[static_cast<size_t>(last)] <= 0)
        --last;
    std::vector<CViewRow> rows;
    for (int total = 0; total <= last; ++total)
        rows.push_back(MakeCountRow({std::string(), std::to_string(total)}, counts[static_cast<size_t>(total)], base));
    return rows;
}

CViewTable MakeNoStatisticsTable(int width)
{
    CViewTable table;
    table.columns.emplace_back(std::string(), width, ViewAlign::Center);
    CViewRow row;
    row.cells.emplace_back(kNoStatisticsText);
    table.rows.push_back(std::move(row));
    return table;
}

std::vector<std::string> GetHeaderTexts(const std::vector<CViewColumn>& columns)
{
    std::vector<std::string> headers;
    headers.reserve(columns.size());
    for (const CViewColumn& column : columns)
        headers.push_back(column.header);
    return headers;
}

std::string FormatStatisticsCsv(const CViewTable& table, const std::string& title,
                                const std::vector<std::string>& headers)
{
    std::string headerLine;
    // Every header text is followed by ";", and the whole header goes to FormatViewCsv as one
    // line.
    for (const std::string& header : headers)
        headerLine += header + ";";
    return FormatViewCsv(table, title, {headerLine}, ViewCsvBlank::BeforeEveryCell);
}
