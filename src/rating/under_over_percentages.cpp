#include "rating/under_over_percentages.h"

#include <string>

namespace {

// Over-the-line share of a sample in percent: missing unless the sample holds
// more than minimum matches, held between the bounds while it holds fewer than
// trusted ones.
double SamplePercentage(int overs, int matches, int minimum, int trusted, double upper, double lower)
{
    if (matches <= minimum)
        return kMissingUnderOverPercentage;
    double percentage = static_cast<double>(overs) / matches * 100.0;
    if (matches < trusted) {
        if (percentage > upper)
            percentage = upper;
        else if (percentage < lower)
            percentage = lower;
    }
    return percentage;
}

// Which teams of a season carry the name (by index): the name is compared once
// per team instead of once per match.
std::vector<bool> TeamsNamed(const CTeamArray& teams, const std::string& name)
{
    std::vector<bool> named(teams.size());
    for (size_t i = 0; i < teams.size(); ++i)
        named[i] = teams[i].GetName() == name;
    return named;
}

bool IsNamed(const std::vector<bool>& named, int index)
{
    return index >= 0 && index < static_cast<int>(named.size()) && named[static_cast<size_t>(index)];
}

// The matches of a sample and those over the line: every match counted, the
// home team's home matches and the away team's away matches.
struct COverCounts
{
    int all = 0, allOver = 0, home = 0, homeOver = 0, away = 0, awayOver = 0;
};

template <class IsHome, class IsAway>
void CountOvers(const CMatchArray& matches, int goalDetails, int dateLimit, double line, IsHome isHome,
                IsAway isAway, COverCounts& counts)
{
    for (const CMatchData& match : matches) {
        if (dateLimit > 0 && match.GetDate() >= dateLimit)
            continue;
        const bool over = match.GetTotalGoals(goalDetails) > line;
        ++counts.all;
        counts.allOver += over;
        if (isHome(match.GetHomeTeam())) {
            ++counts.home;
            counts.homeOver += over;
        }
        if (isAway(match.GetAwayTeam())) {
            ++counts.away;
            counts.awayOver += over;
        }
    }
}

} // namespace

void GetUnderOverBounds(double line, double& upper, double& lower)
{
    // A whole line belongs to the range below it; the settings offer only
    // half lines, so this only keeps such a line from going unbounded.
    if (line > 4.0) {
        upper = 30.0;
        lower = 0.0;
    } else if (line > 3.0) {
        upper = 50.0;
        lower = 0.0;
    } else if (line > 2.0) {
        upper = 70.0;
        lower = 30.0;
    } else if (line > 1.0) {
        upper = 90.0;
        lower = 10.0;
    } else {
        upper = 100.0;
        lower = 0.0;
    }
}

std::optional<CUnderOverPercentages> ComputeUnderOverPercentages(const CMatchArray& matches,
                                                                 const CTeamData& homeTeam,
                                                                 const CTeamData& awayTeam, int goalDetails,
                                                                 int dateLimit, double line,
                                                                 const std::vector<CSeasonData>& earlierSeasons)
{
    COverCounts season;
    CountOvers(matches, goalDetails, dateLimit, line, [&](int team) { return team == homeTeam.GetId(); },
               [&](int team) { return team == awayTeam.GetId(); }, season);

    // Earlier seasons of level 1 are the previous-season files the competition names;
    // teams are found there by name, as their indexes differ between seasons.
    bool previousSeason = false;
    COverCounts previous;
    for (const CSeasonData& earlier : earlierSeasons) {
        if (earlier.GetLevel() > 1)
            continue;
        previousSeason = true;
        const std::vector<bool> home = TeamsNamed(earlier.GetTeams(), homeTeam.GetName());
        const std::vector<bool> away = TeamsNamed(earlier.GetTeams(), awayTeam.GetName());
        CountOvers(earlier.GetMatches(), goalDetails, dateLimit, line, [&](int team) { return IsNamed(home, team); },
                   [&](int team) { return IsNamed(away, team); }, previous);
    }
    if (!previousSeason)
        return std::nullopt;

    double upper = 0.0;
    double lower = 0.0;
    GetUnderOverBounds(line, upper, lower);
    CUnderOverPercentages percentages;
    percentages.team =
        SamplePercentage(season.homeOver + season.awayOver, season.home + season.away, 7, 14, upper, lower);
    percentages.previousSeason =
        SamplePercentage(previous.homeOver + previous.awayOver, previous.home + previous.away, 13, 25, upper, lower);
    percentages.league =
        SamplePercentage(previous.allOver + season.allOver, previous.all + season.all, 50, 100, upper, lower);
    return percentages;
}
