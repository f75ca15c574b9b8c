#pragma once

// Competition files and fixtures for the odds finder's tests, and a record of
// everything a search must leave as it was: the open competition and every
// file of the data folder.

#include "model/globals.h"
#include "platform/byte_stream.h"
#include "storage/competition_file.h"
#include "storage/field_cipher.h"
#include "support/test_support.h"
#include "view_fixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

// A fixture whose bookmakers offer these home odds (one bookmaker each), draw
// 3.40 and away 3.80.
inline CFixtureData FinderFixture(const std::string& competition, int home, int away, const std::string& homeName,
                                  const std::string& awayName, std::vector<double> homeOdds = {2.0})
{
    CFixtureEntry entry;
    entry.Set(home, away, homeName, awayName, 20240901, "15:00", 0);
    int bookmaker = 90;
    for (double odds : homeOdds)
        entry.AppendOdds(bookmaker++, odds, 3.4, 3.8, odds, 3.4, 3.8, 1, true);
    CFixtureData fixture;
    fixture.SetFromEntry(competition, entry);
    return fixture;
}

// What a search must not change: the open competition and the competition files.
struct COpenCompetitionRecord
{
    CTeamArray teams = g_arrTeams;
    CMatchArray matches = g_arrMatches;
    CCompetitionHeader header = GetOpenCompetitionHeader();
    std::string file = g_strCompetitionFile;
    std::vector<CSeasonData> seasons = g_arrHistorySeasons;
    std::vector<CSeasonTeams> seasonTeams = g_arrHistoryTeams;
    std::map<std::string, std::string> files;

    explicit COpenCompetitionRecord(const std::string& folder)
    {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().extension() == ".qr")
                files[entry.path().string()] = ReadWholeFile(entry.path().string());
        }
    }
    bool operator==(const COpenCompetitionRecord&) const = default;
};

// The data folder holds:
//   alpha.qr  A1..A4: A1 won its 5 home matches, A2 won its latest 2 home
//             matches after a home defeat;
//   gamma.qr  G1..G4: G1 won its 3 home matches;
//   beta.qr   B1..B4 as alpha;
//   damaged.qr  alpha's teams, cut short.
// The open competition is "open.qr" (no file): O1 won its 4 home matches.
class OddsFinderFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetDefaultConfiguration();
        std::string error;
        ASSERT_TRUE(InitFieldCipher(error, 777u)) << error;
        g_strDataDir = m_folder.Path();
        WriteCompetition("alpha.qr", "A", 5);
        WriteCompetition("beta.qr", "B", 5);
        WriteCompetition("gamma.qr", "G", 3);
        WriteCompetition("damaged.qr", "A", 5);
        const std::string damaged = m_folder.File("damaged.qr");
        std::filesystem::resize_file(damaged, std::filesystem::file_size(damaged) / 2);

        MakeSeason("O", 4);
        g_strCompetitionFile = "open.qr";
        g_strCompetitionName = "Open League";
        g_strLeagueId = "OPN";
        g_nCompetitionKind = 1;
        g_arrHistorySeasons.resize(1);
        m_pBefore = std::make_unique<COpenCompetitionRecord>(m_folder.Path());
    }
    void TearDown() override
    {
        const COpenCompetitionRecord after(m_folder.Path());
        EXPECT_EQ(after.teams, m_pBefore->teams);
        EXPECT_EQ(after.matches, m_pBefore->matches);
        EXPECT_TRUE(after.header == m_pBefore->header);
        EXPECT_EQ(after.file, m_pBefore->file);
        EXPECT_EQ(after.seasons, m_pBefore->seasons);
        EXPECT_TRUE(after.seasonTeams == m_pBefore->seasonTeams);
        EXPECT_TRUE(after.files == m_pBefore->files) << "a competition file changed";
        ReleaseFieldCipher();
        g_arrTeams.clear();
        g_arrMatches.clear();
        g_arrHistorySeasons.clear();
        g_arrHistoryTeams.clear();
        g_arrFixtures.clear();
        g_strCompetitionFile.clear();
        g_strCompetitionName.clear();
        g_strLeagueId.clear();
        g_strHomeTeam.clear();
        g_strAwayTeam.clear();
        SetDefaultConfiguration();
    }

    // Four teams; team 1 wins its first `wins` home matches against the
    // others in turn (the latest ones), team 2 loses a home match and then
    // wins two; the rest draw.
    static void MakeSeason(const std::string& prefix, int wins)
    {
        std::vector<CHandResult> results = {{1, 0, 0, 1, 0}, {1, 2, 2, 0, 0}, {1, 3, 1, 0, 0}, {2, 3, 1, 1, 0}};
        for (int i = 0; i < wins; ++i)
            results.push_back({0, 1 + i % 3, 2, 1, 0});
        MakeOpenSeason({prefix + "1", prefix + "2", prefix + "3", prefix + "4"}, results);
    }

    static void WriteCompetition(const std::string& file, const std::string& prefix, int wins)
    {
        MakeSeason(prefix, wins);
        CCompetitionHeader header;
        header.strDisplayName = prefix + " League";
        header.nKind = 1;
        ASSERT_TRUE(WriteCompetitionFile(file, header, g_arrTeams, g_arrMatches));
    }

    CTempFolder m_folder;
    std::unique_ptr<COpenCompetitionRecord> m_pBefore;
};
