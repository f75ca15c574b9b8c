/*
 * Builds competitions for the storage tests. MakeFullCompetition returns one in memory for
 * write-and-read round trips. WriteSeason writes a season of named teams and no matches straight
 * to a file.
 */
#pragma once

#include "storage/competition_file.h"

#include <string>
#include <vector>

// A small competition with every header field, list and record kind set.
inline CCompetition MakeFullCompetition()
{
    CCompetition c;
    CCompetitionHeader& h = c.header;
    h.strLastResultsDate = "20.05.2007";
    h.strDisplayName = "Italian Serie A 2006-2007";
    h.nKind = 2;
    h.nPredictionsRange = 500;
    h.nChampionsPromotionPlaces = 4;
    h.nUefaPromotionBaragePlaces = 2;
    h.nRelegationBaragePlaces = 1;
    h.nDirectRelegationPlaces = 3;
    h.nPointsWin = 3;
    h.nPointsOvertimeWin = 2;
    h.nPointsDraw = 1;
    h.nPointsOvertimeLoss = 0;
    h.arrPreviousSeasonFiles = {"Italian Serie A 2005-2006.qr"};
    h.bOvertimeResults = 1;
    h.bUseForCalculations = 1;
    h.bGoalDetails = 1;
    h.nOddsRecorded = 1;
    h.arrTexts1 = {"first"};
    h.arrTexts2 = {"a", "b"};
    // A text of 256 characters goes through the same write and read as the short ones.
    h.arrTexts4 = {std::string(256, 'x')};
    h.arrTableGroups = {CNamedValueData(2, "Group A"), CNamedValueData(1, "Group B")};
    h.arrRelatedFiles = {"Italian Coppa Italia 2006-2007.qr"};

    const char* names[] = {"Milan", "Inter", "Roma"};
    for (int i = 0; i < 3; ++i) {
        CTeamData team;
        team.SetNameAndId(i, names[i]);
        team.SetDisplayName(std::string(names[i]) + " FC");
        // Roma gets -2 and the others -3; start powers and table corrections also differ per team,
        // so a field swapped between teams shows up on read-back.
        team.SetLeagueChangeMark(i == 2 ? -2 : -3);
        team.SetStartPowers(1000 + i, 1010 + i, 990 - i);
        team.SetTableCorrections({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, i == 0 ? -8 : 0});
        c.teams.push_back(team);
    }
    // The event at minute 95 lies past regular time, which the file tests compare against files
    // kept without overtime results.
    CMatchData first({CPlayerEvent(10, "Toni"), CPlayerEvent(95, "Totti")}, {CPlayerEvent(60, "Kaka")},
                     {CPlayerEvent(88, "Gattuso")}, {}, 1, 1, 20070520, 0, 1, 2, 1, 1010, 990, 1020, 980, 0, 0, 0,
                     0);
    // Two odds entries that differ in every value, so each one is checked on its own when read
    // back.
    first.AddOdds(3, 2.10, 3.20, 3.40, 2.0, 3.3, 3.5, 4, true);
    first.AddOdds(9, 2.30, 3.00, 3.10, 2.3, 3.0, 3.1, 0, false);
    CMatchData second({}, {}, {}, {}, 0, 0, 20070527, 2, 0, 0, 0, 995, 1020, 1000, 1001, 0, 0, 0, 0);
    c.matches = {first, second};
    return c;
}

// Writes a plain competition file (no earlier seasons unless given).
inline void WriteSeason(const std::string& fileName, const std::vector<std::string>& teamNames,
                        const CStringArray& previous = {}, int kind = 1, int useForCalculations = 1,
                        int overtimeResults = 0)
{
    // The file name doubles as the display name. Team ids run from 0 in list order, and the result
    // of the write is dropped.
    CCompetitionHeader header;
    header.strDisplayName = fileName;
    header.nKind = kind;
    header.bUseForCalculations = useForCalculations;
    header.bOvertimeResults = overtimeResults;
    header.arrPreviousSeasonFiles = previous;
    CTeamArray teams;
    for (size_t i = 0; i < teamNames.size(); ++i) {
        CTeamData team;
        team.SetNameAndId(static_cast<int>(i), teamNames[i]);
        teams.push_back(team);
    }
    CMatchArray matches;
    WriteCompetitionFile(fileName, header, teams, matches);
}
