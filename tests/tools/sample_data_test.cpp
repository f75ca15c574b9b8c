#include "sample_data.h"

#include "model/globals.h"
#include "rating/league_table.h"
#include "platform/byte_stream.h"
#include "platform/directory_walk.h"
#include "storage/competition_file.h"
#include "storage/data_files.h"
#include "storage/field_cipher.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

namespace {

const std::string kResults = QUORLIN_SAMPLE_RESULTS;

class SampleDataTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        std::string error;
        ASSERT_TRUE(InitFieldCipher(error)) << error;
        s_pFolder = new CTempFolder;
        ASSERT_EQ(BuildSampleDataDirectory(kResults, s_pFolder->Path()), 50);
    }
    static void TearDownTestSuite()
    {
        delete s_pFolder;
        ReleaseFieldCipher();
    }

    static std::map<std::string, std::string> FilesBelow(const std::string& folder)
    {
        std::map<std::string, std::string> files;
        WalkDirectoryTree(folder, [&](const std::string& path, const std::string&) {
            files[path.substr(folder.size())] = ReadWholeFile(path);
            return false;
        });
        return files;
    }

    static CTempFolder* s_pFolder;
};

CTempFolder* SampleDataTest::s_pFolder = nullptr;

// Makes a folder the current one for the object's lifetime.
class CCurrentFolder
{
public:
    explicit CCurrentFolder(const std::string& folder)
        : m_previous(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    ~CCurrentFolder() { std::filesystem::current_path(m_previous); }

private:
    std::filesystem::path m_previous;
};

} // namespace

TEST_F(SampleDataTest, ASeasonReadsBackAsItsSource)
{
    g_strDataDir = s_pFolder->Path();
    CCompetition season;
    ASSERT_TRUE(ReadCompetitionFile("England Premier League 2018-2019.qr", season));
    EXPECT_EQ(season.header.strDisplayName, "England Premier League 2018-2019");
    EXPECT_EQ(season.header.nKind, 1);
    EXPECT_EQ(season.header.bUseForCalculations, 1);
    EXPECT_EQ(season.header.nPointsWin, 3);
    EXPECT_EQ(season.header.nPointsDraw, 1);
    EXPECT_EQ(season.header.strLastResultsDate, "12.05.2019");
    EXPECT_EQ(season.header.arrPreviousSeasonFiles, (CStringArray {"England Premier League 2017-2018.qr"}));
    ASSERT_EQ(season.teams.size(), 20u);
    ASSERT_EQ(season.matches.size(), 380u);

    const auto team = [&](const std::string& name) {
        const auto found = std::find_if(season.teams.begin(), season.teams.end(),
                                        [&](const CTeamData& t) { return t.GetName() == name; });
        EXPECT_NE(found, season.teams.end()) << name;
        return found == season.teams.end() ? CTeamData() : *found;
    };
    EXPECT_EQ(team("Cardiff").GetLeagueChangeMark(), -2) << "promoted in 2018";
    EXPECT_EQ(team("Liverpool").GetLeagueChangeMark(), -3);

    // 2018-08-10, Man United 2:1 Leicester (the first line of the source) and
    // the last line, 2019-05-12, Watford 1:4 West Ham.
    const CMatchData& first = season.matches.front();
    EXPECT_EQ(first.GetDate(), 20180810);
    EXPECT_EQ(season.teams[static_cast<size_t>(first.GetHomeTeam())].GetName(), "Man United");
    EXPECT_EQ(season.teams[static_cast<size_t>(first.GetAwayTeam())].GetName(), "Leicester");
    EXPECT_EQ(first.GetScoreText(), "2:1");
    EXPECT_EQ(first.GetHomeTeamOverallPower(), 1000) << "the powers are those of the replayed season";
    EXPECT_EQ(team("Man City").GetMatchCount(), 38);
    EXPECT_GT(team("Man City").GetOverallPower(), team("Huddersfield").GetOverallPower());
    const CMatchData& last = season.matches.back();
    EXPECT_EQ(last.GetDate(), 20190512);
    EXPECT_EQ(season.teams[static_cast<size_t>(last.GetHomeTeam())].GetName(), "Watford");
    EXPECT_EQ(last.GetScoreText(), "1:4");
}

TEST_F(SampleDataTest, LeagueTablesGiveTheKnownFinalStandings)
{
    g_strDataDir = s_pFolder->Path();
    struct Standing
    {
        const char* team;
        int points;
        int goalDifference;
    };
    struct Season
    {
        const char* file;
        std::vector<Standing> top;
    };
    const Season seasons[] = {
        {"England Premier League 2018-2019.qr",
         {{"Man City", 98, 72}, {"Liverpool", 97, 67}, {"Chelsea", 72, 24}, {"Tottenham", 71, 28}}},
        // Level on points: the goal difference decides.
        {"German Bundesliga 1 2022-2023.qr", {{"Bayern Munich", 71, 54}, {"Dortmund", 71, 39}, {"RB Leipzig", 66, 23}}},
    };
    for (const Season& season : seasons) {
        CCompetition competition;
        ASSERT_TRUE(ReadCompetitionFile(season.file, competition));
        // The table counts with the points of the competition in the globals.
        const int savedWin = g_nPointsWin, savedDraw = g_nPointsDraw;
        g_nPointsWin = competition.header.nPointsWin;
        g_nPointsDraw = competition.header.nPointsDraw;
        CTableRowArray rows;
        ComputeLeagueTable(competition.teams, competition.matches, rows, kOverallTable, 0, 0, 0, 0, kFullScore);
        g_nPointsWin = savedWin;
        g_nPointsDraw = savedDraw;
        for (size_t place = 0; place < season.top.size(); ++place) {
            const CTableRowData& row = rows.at(place);
            EXPECT_EQ(competition.teams[static_cast<size_t>(row.GetTeam())].GetName(), season.top[place].team)
                << season.file << " place " << place + 1;
            EXPECT_EQ(row.GetPoints(), season.top[place].points) << season.top[place].team;
            EXPECT_EQ(row.GetGoalDifference(), season.top[place].goalDifference) << season.top[place].team;
            EXPECT_EQ(row.GetMatches(), 34 + (competition.teams.size() == 20 ? 4 : 0));
        }
    }
}

TEST_F(SampleDataTest, TheConfigurationListsEverySeasonWithItsLeagueCode)
{
    g_strDataDir = s_pFolder->Path();
    SetDefaultConfiguration();
    g_arrActualCompetitions.clear();
    CRecordingMessages messages;
    LoadConfiguration();
    LoadBookmakers();
    LoadFixtures();
    EXPECT_TRUE(messages.messages.empty());
    ASSERT_EQ(g_arrActualCompetitions.size(), 50u);
    EXPECT_EQ(g_arrActualCompetitions.front().GetName(), "England Premier League 2024-2025");
    std::map<std::string, int> codes;
    for (const CActualCompetition& competition : g_arrActualCompetitions)
        ++codes[competition.GetPartLeagueCode(0)];
    EXPECT_EQ(codes, (std::map<std::string, int> {{"ANG", 10}, {"FRA", 10}, {"NEM", 10}, {"SPA", 10}, {"TAL", 10}}));
    EXPECT_TRUE(g_arrBookmakers.empty());
    EXPECT_TRUE(g_arrCompetitionFixtures.empty());

    // The prediction archive built from the factor statistics of the seasons.
    g_arrFactorNames.clear();
    g_arrForecastArchive.clear();
    LoadForecast();
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(g_arrFactorNames.size(), 5u);
    EXPECT_GT(g_arrForecastArchive.size(), 1000u);
}

TEST_F(SampleDataTest, TheSameSourcesGiveTheSameBytes)
{
    CTempFolder again;
    ASSERT_EQ(BuildSampleDataDirectory(kResults, again.Path()), 50);
    const auto first = FilesBelow(s_pFolder->Path());
    const auto second = FilesBelow(again.Path());
    EXPECT_EQ(first.size(), 55u);
    EXPECT_TRUE(first == second);
}

// The start script names both folders relative to the one it runs in.
TEST_F(SampleDataTest, RelativeFoldersGiveTheSameBytes)
{
    CTempFolder work;
    {
        CCurrentFolder current(work.Path());
        const std::string results = std::filesystem::relative(kResults, work.Path()).string();
        ASSERT_EQ(results.rfind("../", 0), 0u) << results;
        EXPECT_EQ(BuildSampleDataDirectory(results, "sample-data"), 50);
    }
    EXPECT_TRUE(FilesBelow(work.File("sample-data")) == FilesBelow(s_pFolder->Path()));
}
