#pragma once

#include "model/match_data.h"
#include "model/team_data.h"
#include "support/named_teams.h"
#include "views/view_table.h"

#include <string>
#include <utility>
#include <vector>

// Small seasons for the statistics: teams by shown name (MakeStatisticsTeams)
// and matches with their goal and red-card lists written out by hand.

struct CHandMatch
{
    CHandMatch(int home, int away, CPlayerEventArray homeGoals, CPlayerEventArray awayGoals,
               CPlayerEventArray homeCards = {}, CPlayerEventArray awayCards = {})
        : home(home), away(away), homeGoals(std::move(homeGoals)), awayGoals(std::move(awayGoals)),
          homeCards(std::move(homeCards)), awayCards(std::move(awayCards))
    {
    }

    int home = 0;
    int away = 0;
    CPlayerEventArray homeGoals;
    CPlayerEventArray awayGoals;
    CPlayerEventArray homeCards;
    CPlayerEventArray awayCards;
};

// The stored score is the number of goal entries, as a match with goal
// details stores it.
inline CMatchArray MakeStatisticsMatches(const std::vector<CHandMatch>& hand)
{
    CMatchArray matches;
    int date = 20240801;
    for (const CHandMatch& h : hand) {
        CMatchData match;
        match.SetDate(date++);
        match.SetTeams(h.home, h.away);
        match.SetGoals(static_cast<int>(h.homeGoals.size()), static_cast<int>(h.awayGoals.size()), h.homeGoals,
                       h.awayGoals, h.homeCards, h.awayCards);
        matches.push_back(match);
    }
    return matches;
}

// A match with only a stored score (and overtime flag), as the summaries read it.
inline CMatchData MakeScoreOnlyMatch(int home, int away, int homeGoals, int awayGoals, int overtime = 0)
{
    CMatchData match;
    match.SetTeams(home, away);
    match.SetGoals(homeGoals, awayGoals, {}, {}, {}, {});
    match.SetOvertime(overtime);
    return match;
}

// Goals at these minutes, all by one player.
inline CPlayerEventArray GoalsAt(const std::vector<int>& minutes, const std::string& player = "Scorer")
{
    CPlayerEventArray goals;
    for (int minute : minutes)
        goals.emplace_back(minute, player);
    return goals;
}

// The texts of the rows, cell by cell.
inline std::vector<std::vector<std::string>> RowTexts(const CViewTable& table)
{
    std::vector<std::vector<std::string>> texts;
    for (const CViewRow& row : table.rows) {
        std::vector<std::string> cells;
        for (const CViewCell& cell : row.cells)
            cells.push_back(cell.text);
        texts.push_back(cells);
    }
    return texts;
}

inline std::vector<std::string> HeaderTexts(const CViewTable& table)
{
    std::vector<std::string> headers;
    for (const CViewColumn& column : table.columns)
        headers.push_back(column.header);
    return headers;
}
