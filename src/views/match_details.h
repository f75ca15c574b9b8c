#pragma once

// One played match as the match details window shows and exports it: a copy
// taken when the window is made, so that later changes of the competition do
// not reach it.

#include "model/match_data.h"
#include "views/view_table.h"

#include <string>

struct CMatchDetails
{
    // What identifies the match: its date and teams.
    int date = 0;
    int homeTeam = -1;
    int awayTeam = -1;

    std::string dateText;
    // Empty for a team index outside the open competition's teams.
    std::string homeTeamName;
    std::string awayTeamName;
    std::string scoreText;
    // Whether the competition records goal minutes and scorers.
    bool goalDetails = false;
    int overtime = 0;
    double averageOdds[3] = {0.0, 0.0, 0.0};
    double maxOdds[3] = {0.0, 0.0, 0.0};
    int firstHalfHomeGoals = 0;
    int firstHalfAwayGoals = 0;
    CPlayerEventArray homeGoals;
    CPlayerEventArray awayGoals;
    CPlayerEventArray homeRedCards;
    CPlayerEventArray awayRedCards;
};


// The copy of a match of the open competition, with the teams' shown names.
CMatchDetails MakeMatchDetails(const CMatchData& match);

bool IsSameMatch(const CMatchDetails& details, const CMatchData& match);

// The goals list: with goal details one row per goal of the side that scored
// more, minute and scorer of each side ("<Awarded>" entries without a minute;
// one below the first row ends the list); without, the single row "No match
// details available".
CViewTable BuildMatchGoalRows(const CMatchDetails& details);
// The red cards, in the same form.
CViewTable BuildMatchRedCardRows(const CMatchDetails& details);

// The "Export match details" text: the match, then both lists as shown.
std::string FormatMatchDetailsCsv(const CMatchDetails& details);
// The "Export summary match informations" text: half-time score, odds, the
// goals of each half (and of extra time after a match decided in overtime),
// red-card counts and the minutes of every goal and card.
std::string FormatMatchSummaryCsv(const CMatchDetails& details, const std::string& competitionName);
