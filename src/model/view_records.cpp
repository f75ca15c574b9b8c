/*
 * Fills and formats the statistics-view rows declared alongside: score texts, half-time and
 * full-time result words, quarter-hour period labels and the period of a goal minute. Match
 * results reach team rows through AddResultToTeamCounts and odds sums through
 * CTeamOddsStatsData::AddMatch, which feeds an all-matches and a venue COddsSums. The Format
 * methods later turn those sums into averages and bet ratios. CSeriesData takes matches newest
 * first, and each match updates the all-matches group and the group of its venue.
 */
#include "model/view_records.h"

#include "model/helpers.h"
#include "platform/number_text.h"

namespace {

// A negative sum also gives "---"; a sum of 7.5 over 3 matches gives 2.5 before formatting.
std::string FormatAverage(double sum, int count)
{
    if (count > 0 && sum >= 0.0)
        return FormatDecimal(sum / count, false);
    return "---";
}

// A won sum holds the odds of the matches whose outcome came true, so with one unit staked per
// match the return per unit is wonSum / count. For example, won odds 2.1 + 3.4 = 5.5 over 5
// matches give 110, a profit; 4.5 over 5 give 90, a loss; exactly 100 counts as profit.
std::string FormatBetRatio(double wonSum, int count, int& colorCode)
{
    if (count <= 0) {
        colorCode = kBetRatioNone;
        return "---";
    }
    const double ratio = wonSum / count * 100.0;
    colorCode = ratio >= 100.0 ? kBetRatioProfit : kBetRatioLoss;
    return FormatFixed(ratio, 2);
}

} // namespace

std::string CScoreCountData::FormatScore() const
{
    return FormatLong(m_nHomeGoals) + '-' + FormatLong(m_nAwayGoals);
}

std::string CHalfFullData::FormatResult(bool halfTime, bool teamView) const
{
    // Any other code, including the -1 of a record that was never set, falls to the empty text.
    switch (halfTime ? m_nHalfTimeResult : m_nFullTimeResult) {
    case kResultHomeWin:
        return teamView ? "Selected" : "Home Win";
    case kResultDraw:
        return "Draw";
    case kResultAwayWin:
        return teamView ? "Opponent" : "Away Win";
    default:
        return {};
    }
}

namespace {

constexpr int kGoalPeriodCount = 6;
// Half time and full time close the periods 2 and 5 whatever their added minutes.
const char* const kPeriodStarts[kGoalPeriodCount] = {"01", "16", "31", "HT", "61", "76"};
const char* const kPeriodEnds[kGoalPeriodCount] = {"15", "30", "HT", "60", "75", "FT"};

// Guards both label tables, so the -1 of an unset record gives empty texts instead of reading
// outside them.
bool IsGoalPeriod(int period) { return period >= 0 && period < kGoalPeriodCount; }

} // namespace

std::string CGoalPeriodData::FormatPeriodStart() const
{
    return IsGoalPeriod(m_nPeriod) ? kPeriodStarts[m_nPeriod] : std::string();
}

std::string CGoalPeriodData::FormatPeriodEnd() const
{
    return IsGoalPeriod(m_nPeriod) ? kPeriodEnds[m_nPeriod] : std::string();
}

// Clamping first keeps the result in 0 to 5: minute 15 gives 14 / 15 = 0, minute 16 gives 1,
// minute 93 is clamped to 90 and gives 89 / 15 = 5, and minute 0 becomes 1 and gives 0.
int GetGoalPeriod(int minute)
{
    if (minute > 90)
        minute = 90;
    if (minute <= 0)
        minute = 1;
    return (minute - 1) / 15;
}

namespace {

// Counts goals:otherGoals from the side of the team of the row.
void CountResult(CTeamResultCountData& row, int goals, int otherGoals)
{
    if (goals == otherGoals)
        row.SetDraws(row.GetDraws() + 1);
    else if (goals > otherGoals)
        row.SetWins(row.GetWins() + 1);
    else
        row.SetDefeats(row.GetDefeats() + 1);
}

} // namespace

void AddResultToTeamCounts(std::vector<CTeamResultCountData>& rows, int firstGoals, int secondGoals, int firstTeam,
                           int secondTeam)
{
    // A team of -1 starts as done, so no row is searched for it; the loop stops as soon as both
    // teams are counted, which also keeps later rows of the same team untouched.
    bool firstDone = firstTeam == -1;
    bool secondDone = secondTeam == -1;
    for (CTeamResultCountData& row : rows) {
        if (firstDone && secondDone)
            break;
        if (!firstDone && row.GetTeam() == firstTeam) {
            CountResult(row, firstGoals, secondGoals);
            firstDone = true;
        }
        if (!secondDone && row.GetTeam() == secondTeam) {
            CountResult(row, secondGoals, firstGoals);
            secondDone = true;
        }
    }
}

// difference is from the team's side: positive adds the on odds to wonOn, zero the draw odds to
// wonDraw, negative the against odds to wonAgainst. For example, odds 2.0, 3.2 and 3.8 with
// difference 1 add 2.0 to wonOn.
void CTeamOddsStatsData::COddsSums::Add(double onOdds, double drawOdds, double againstOdds, int difference)
{
    ++matches;
    on += onOdds;
    draw += drawOdds;
    against += againstOdds;
    if (difference > 0)
        wonOn += onOdds;
    else if (difference == 0)
        wonDraw += drawOdds;
    else
        wonAgainst += againstOdds;
}

void CTeamOddsStatsData::AddMatch(double onOdds, double drawOdds, double againstOdds, int difference, bool atHome)
{
    // Missing odds are stored as 0; such a match says nothing about the returns.
    if (onOdds <= 1.0 || drawOdds <= 1.0 || againstOdds <= 1.0)
        return;
    // Each counted match enters the all-matches sums and exactly one venue's sums, so
    // m_all.matches equals the home plus the away matches.
    m_all.Add(onOdds, drawOdds, againstOdds, difference);
    (atHome ? m_home : m_away).Add(onOdds, drawOdds, againstOdds, difference);
}

// Each average divides one odds sum by the match count of the same selection, so home sums are
// never divided by all matches.
std::string CTeamOddsStatsData::FormatAverageOnOdds() const { return FormatAverage(m_all.on, m_all.matches); }
std::string CTeamOddsStatsData::FormatAverageDrawOdds() const { return FormatAverage(m_all.draw, m_all.matches); }
std::string CTeamOddsStatsData::FormatAverageAgainstOdds() const
{
    return FormatAverage(m_all.against, m_all.matches);
}
std::string CTeamOddsStatsData::FormatHomeAverageOnOdds() const { return FormatAverage(m_home.on, m_home.matches); }
std::string CTeamOddsStatsData::FormatHomeAverageDrawOdds() const
{
    return FormatAverage(m_home.draw, m_home.matches);
}
std::string CTeamOddsStatsData::FormatHomeAverageAgainstOdds() const
{
    return FormatAverage(m_home.against, m_home.matches);
}
std::string CTeamOddsStatsData::FormatAwayAverageOnOdds() const { return FormatAverage(m_away.on, m_away.matches); }
std::string CTeamOddsStatsData::FormatAwayAverageDrawOdds() const
{
    return FormatAverage(m_away.draw, m_away.matches);
}
std::string CTeamOddsStatsData::FormatAwayAverageAgainstOdds() const
{
    return FormatAverage(m_away.against, m_away.matches);
}

// Each ratio pairs the won sum of one outcome with the match count of its own selection; colorCode
// is always written, even without matches.
std::string CTeamOddsStatsData::FormatOnBetRatio(int& colorCode) const
{
    return FormatBetRatio(m_all.wonOn, m_all.matches, colorCode);
}
std::string CTeamOddsStatsData::FormatDrawBetRatio(int& colorCode) const
{
    return FormatBetRatio(m_all.wonDraw, m_all.matches, colorCode);
}
std::string CTeamOddsStatsData::FormatAgainstBetRatio(int& colorCode) const
{
    return FormatBetRatio(m_all.wonAgainst, m_all.matches, colorCode);
}
std::string CTeamOddsStatsData::FormatHomeOnBetRatio(int& colorCode) const
{
    return FormatBetRatio(m_home.wonOn, m_home.matches, colorCode);
}
std::string CTeamOddsStatsData::FormatHomeDrawBetRatio(int& colorCode) const
{
    return FormatBetRatio(m_home.wonDraw, m_home.matches, colorCode);
}
std::string CTeamOddsStatsData::FormatHomeAgainstBetRatio(int& colorCode) const
{
    return FormatBetRatio(m_home.wonAgainst, m_home.matches, colorCode);
}
std::string CTeamOddsStatsData::FormatAwayOnBetRatio(int& colorCode) const
{
    return FormatBetRatio(m_away.wonOn, m_away.matches, colorCode);
}
std::string CTeamOddsStatsData::FormatAwayDrawBetRatio(int& colorCode) const
{
    return FormatBetRatio(m_away.wonDraw, m_away.matches, colorCode);
}
std::string CTeamOddsStatsData::FormatAwayAgainstBetRatio(int& colorCode) const
{
    return FormatBetRatio(m_away.wonAgainst, m_away.matches, colorCode);
}

void CSureWinData::Set(const std::string& competition, const std::string& homeTeam, const std::string& awayTeam,
                       int date, double sureWin, double stake1, double stakeX, double stake2)
{
    m_strCompetition = competition;
    m_strHomeTeam = homeTeam;
    m_strAwayTeam = awayTeam;
    m_nDate = date;
    m_dSureWin = sureWin;
    m_dStake1 = stake1;
    m_dStakeX = stakeX;
    m_dStake2 = stake2;
}

void CSeriesData::AddResult(int venueGroup, Outcome outcome)
{
    // A match counts in two groups, so a home win lengthens wins at index 0 and at index 6 while
    // both series are unbroken.
    AddToGroup(kAllMatches, outcome);
    AddToGroup(venueGroup, outcome);
}

void CSeriesData::AddToGroup(int group, Outcome outcome)
{
    // Whether each series of a group goes on with a match of that outcome.
    static constexpr bool kGoesOn[kSeriesPerGroup][3] = {
        // win    draw   defeat
        {true, false, false}, // wins
        {true, true, false},  // no defeats
        {false, true, false}, // draws
        {true, false, true},  // no draws
        {false, false, true}, // defeats
        {false, true, true},  // no wins
    };
    for (int series = 0; series < kSeriesPerGroup; ++series) {
        // The index is the group start plus the series: the home group 6 plus kNoDraws 3 gives 9.
        // A series of wins fed W, W, D, W reaches 2, because the draw breaks it and the later win
        // no longer counts.
        const size_t index = static_cast<size_t>(group + series);
        if (!kGoesOn[series][outcome])
            m_arrBroken[index] = true;
        else if (!m_arrBroken[index])
            ++m_arrLengths[index];
    }
}
