#pragma once

// The three over-the-line percentages that describe a match for "Under/Over":
// how often the two teams' matches ended above the line this season, how often
// in the previous season, and how often the league's. The predictor computes
// them for the match it predicts and compares them with those stored in the
// under/over archive, so whatever builds that archive computes them here too:
// a percentage computed two ways would put the archive's entries at distances
// the predictor never meant.

#include "model/match_data.h"
#include "model/season_data.h"
#include "model/team_data.h"

#include <optional>
#include <vector>

// A percentage left out because its sample was too small.
constexpr double kMissingUnderOverPercentage = -10.0;

// The bounds that hold an over-the-line percentage from a small sample, for the
// under/over line. A line of exactly 1, 2, 3 or 4 takes the bounds of the range
// just below it (1 -> 100/0, 2 -> 90/10, 3 -> 70/30, 4 -> 50/0).
void GetUnderOverBounds(double line, double& upper, double& lower);

struct CUnderOverPercentages
{
    // The home team's home matches and the away team's away matches of this season.
    double team = kMissingUnderOverPercentage;
    // The same in the previous season, the teams found there by name.
    double previousSeason = kMissingUnderOverPercentage;
    // Every match of this season and of the previous one.
    double league = kMissingUnderOverPercentage;

    // Without a percentage of the teams there is nothing to look for: the
    // league's alone is the same for every pair.
    bool HasTeamSample() const { return team >= 0.0 || previousSeason >= 0.0; }
};

// The percentages of a match between homeTeam and awayTeam (found in matches
// by their ids) over the line: only the matches dated before dateLimit count
// (every match when it is 0 or below), and a match's goals are
// CMatchData::GetTotalGoals(goalDetails). The previous season is every earlier
// season of level 1 (the files that the competition itself names); nothing
// when there is none.
std::optional<CUnderOverPercentages> ComputeUnderOverPercentages(const CMatchArray& matches,
                                                                 const CTeamData& homeTeam,
                                                                 const CTeamData& awayTeam, int goalDetails,
                                                                 int dateLimit, double line,
                                                                 const std::vector<CSeasonData>& earlierSeasons);
