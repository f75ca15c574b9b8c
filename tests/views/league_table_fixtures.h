#pragma once

#include "view_fixtures.h"

// Four teams, six results one day apart from 1 August 2024:
//   1 A-B 2-0, 2 C-D 1-1, 3 B-C 3-1, 4 D-A 0-1, 5 A-C 1-1, 6 B-D 2-2.
// Overall: A 3 2 1 0 4:1 7 pts; B 3 1 1 1 5:5 4; D 3 0 2 1 3:4 2; C 3 0 2 1 3:5 2.
inline void MakeFourTeamSeason()
{
    MakeOpenSeason({"A", "B", "C", "D"},
                   {{0, 1, 2, 0, 0}, {2, 3, 1, 1, 0}, {1, 2, 3, 1, 0}, {3, 0, 0, 1, 0}, {0, 2, 1, 1, 0}, {1, 3, 2, 2, 0}});
}

inline void SetTableCorrection(int team, TableCorrection which, int value)
{
    CTableCorrections corrections = g_arrTeams[static_cast<size_t>(team)].GetTableCorrections();
    corrections[which] = value;
    g_arrTeams[static_cast<size_t>(team)].SetTableCorrections(corrections);
}

// The season with B's 4 points corrected by -3 and D's 2 by +2: D passes C
// and B falls to the bottom, while "Avg" leaves the corrections out.
inline void MakeCorrectedSeason()
{
    MakeFourTeamSeason();
    SetTableCorrection(1, kPointsCorrection, -3);
    SetTableCorrection(3, kPointsCorrection, 2);
}

// Its overall table as CSV, titled "Overall table (T)".
inline const char* const kCorrectedSeasonCsv =
    "Overall table (T)\n\nRegular Time\n"
    "Position;Team;Matches;Wins;Draws;Defeats;Goals scored;Goals received;Points;Average;Deductions\n"
    "1;A;3;2;1;0;4;1;7;2.33; ;\n"
    "2;D;3;0;2;1;3;4;4;0.67; +2;\n"
    "3;C;3;0;2;1;3;5;2;0.67; ;\n"
    "4;B;3;1;1;1;5;5;1;1.33; -3;\n";
