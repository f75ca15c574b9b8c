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
    auto counts = [dateLimit](const CMatchData& match) { return dateLimit <= 0 || match.GetDate() < dateLimit; };

    int all = 0, allOver = 0, homeMatches = 0, homeOvers = 0, awayMatches = 0, awayOvers = 0;
    for (const CMatchData& match : matches) {
        if (!counts(match))
            continue;
        const bool over = match.GetTotalGoals(goalDetails) > line;
        ++all;
        allOver += over;
        if (match.GetHomeTeam() == homeTeam.GetId()) {
            ++homeMatches;
            homeOvers += over;
        }
        if (match.GetAwayTeam() == awayTeam.GetId()) {
            ++awayMatches;
            awayOvers += over;
        }
    }

    // Earlier seasons of level 1 are the previous-season files the competition names;
    // teams are found there by name, as their indexes differ between seasons.
    bool previousSeason = false;
    int prevAll = 0, prevOver = 0, prevHomeMatches = 0, prevHomeOvers = 0, prevAwayMatches = 0, prevAwayOvers = 0;
    for (const CSeasonData& season : earlierSeasons) {
        if (season.GetLevel() > 1)
            continue;
        previousSeason = true;
        const std::vector<bool> home = TeamsNamed(season.GetTeams(), homeTeam.GetName());
        const std::vector<bool> away = TeamsNamed(season.GetTeams(), awayTeam.GetName());
        for (const CMatchData& match : season.GetMatches()) {
            if (!counts(match))
                continue;
            const bool over = match.GetTotalGoals(goalDetails) > line;
            ++prevAll;
            prevOver += over;
            if (IsNamed(home, match.GetHomeTeam())) {
                ++prevHomeMatches;
                prevHomeOvers += over;
            }
            if (IsNamed(away, match.GetAwayTeam())) {
                ++prevAwayMatches;
                prevAwayOvers += over;
            }
        }
    }
    if (!previousSeason)
        return std::nullopt;

    double upper = 0.0;
    double lower = 0.0;
    GetUnderOverBounds(line, upper, lower);
    CUnderOverPercentages percentages;
    percentages.team = SamplePercentage(homeOvers + awayOvers, homeMatches + awayMatches, 7, 14, upper, lower);
    percentages.previousSeason =
        SamplePercentage(prevHomeOvers + prevAwayOvers, prevHomeMatches + prevAwayMatches, 13, 25, upper, lower);
    percentages.league = SamplePercentage(prevOver + allOver, prevAll + all, 50, 100, upper, lower);
    return percentages;
}
