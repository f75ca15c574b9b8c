#pragma once

// Two seasons of teams A, B and C in competition files, the newer one open,
// and a prediction archive that predicts every match at 2.00, 4.00 and 4.00.
//
// "now.qr" (records odds, names "before.qr" as its previous season):
//   1 Aug A-B 2:0  odds 2.00 3.20 3.80   home win
//   2 Aug B-C 1:1  odds 2.60 3.00 2.80   draw
//   3 Aug C-A 0:1  odds 3.00 3.20 2.20   away win
//   4 Aug A-C 2:1 after extra time, odds 1.60 3.40 4.00   a draw after regular time
//   5 Aug B-A 3:0  no odds
// "before.qr" (records odds): 1 Aug 2023 A-B 1:0, odds 1.50 4.00 6.00.

#include "model/competition_list.h"
#include "model/globals.h"
#include "rating/predictor.h"
#include "stored_fixtures_fixtures.h"
#include "views/odds_statistics.h"

#include <array>
#include <string>
#include <vector>

struct CSeasonMatch
{
    int date, home, away, homeGoals, awayGoals, overtime;
    std::array<double, 3> odds;
};

class OddsStatisticsTest : public StoredFixturesTest
{
protected:
    void SetUp() override
    {
        StoredFixturesTest::SetUp();
        m_archive = g_arrForecastArchive;
        m_factorNames = g_arrFactorNames;
        m_nKind = g_nCompetitionKind;
        WriteSeason("before.qr", "", {{20230801, 0, 1, 1, 0, 0, {1.50, 4.00, 6.00}}});
        WriteSeason("now.qr", "before.qr",
                    {{20240801, 0, 1, 2, 0, 0, {2.00, 3.20, 3.80}},
                     {20240802, 1, 2, 1, 1, 0, {2.60, 3.00, 2.80}},
                     {20240803, 2, 0, 0, 1, 0, {3.00, 3.20, 2.20}},
                     {20240804, 0, 2, 2, 1, 1, {1.60, 3.40, 4.00}},
                     {20240805, 1, 0, 3, 0, 0, {0.0, 0.0, 0.0}}});
        g_strCompetitionFile = "now.qr";
        g_arrTeams.clear();
        for (const char* name : {"A", "B", "C"}) {
            CTeamData team;
            team.SetNameAndId(static_cast<int>(g_arrTeams.size()), name);
            team.SetDisplayName(name);
            g_arrTeams.push_back(team);
        }
        g_strCompetitionName = "Now League";
        g_nOddsRecorded = 1;
        g_nCompetitionKind = kKindLeague;
        g_bUseForCalculations = 1;
        g_nPredictionType = kPredictionStandard;
        g_arrHistorySeasons = {Season("before.qr")};
    }
    void TearDown() override
    {
        g_arrForecastArchive = m_archive;
        g_arrFactorNames = m_factorNames;
        g_arrHistorySeasons.clear();
        g_nCompetitionKind = m_nKind;
        g_nOddsRecorded = 0;
        g_bUseForCalculations = 0;
        g_strCompetitionName.clear();
        StoredFixturesTest::TearDown();
    }

    void WriteSeason(const std::string& file, const std::string& previous, const std::vector<CSeasonMatch>& list,
                     int oddsRecorded = 1)
    {
        CCompetitionHeader header;
        header.strDisplayName = file;
        header.nKind = kKindLeague;
        header.bUseForCalculations = 1;
        header.nOddsRecorded = oddsRecorded;
        header.bOvertimeResults = 1;
        if (!previous.empty())
            header.arrPreviousSeasonFiles = {previous};
        CTeamArray teams;
        for (const char* name : {"A", "B", "C"}) {
            CTeamData team;
            team.SetNameAndId(static_cast<int>(teams.size()), name);
            team.SetDisplayName(name);
            teams.push_back(team);
        }
        CMatchArray matches;
        for (const CSeasonMatch& m : list) {
            CMatchData match;
            match.SetDate(m.date);
            match.SetTeams(m.home, m.away);
            match.SetGoals(m.homeGoals, m.awayGoals, {}, {}, {}, {});
            match.SetOvertime(m.overtime);
            match.SetAverageOdds(m.odds[0], m.odds[1], m.odds[2]);
            matches.push_back(match);
        }
        ASSERT_TRUE(WriteCompetitionFile(file, header, teams, matches));
    }

    // An earlier season as the chain of the open competition lists it: by the file's full path.
    CSeasonData Season(const std::string& file) const
    {
        CSeasonData season;
        season.Set(1, m_folder.File(file), file, {}, {});
        return season;
    }

    // Every prediction: 50 % home wins, 25 % draws, 25 % away wins.
    static void PredictEveryMatchAtTwoFourFour()
    {
        g_arrFactorNames = {CFactorNameData("_AF_")};
        g_nPredictionsRange = 50;
        CForecastData entry;
        entry.Set("ZZ", 0, 0, 0, 0, 0, 2, 1, 1, {});
        g_arrForecastArchive.assign(60, entry);
    }

    std::vector<CFactorNameData> m_factorNames;
    std::vector<CForecastData> m_archive;
    int m_nKind = 0;
};
