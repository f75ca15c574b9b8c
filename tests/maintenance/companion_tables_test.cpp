// Loading the companion database's four files into their tables.

#include "maintenance/companion_tables.h"
#include "model/globals.h"
#include "platform/byte_stream.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace {

class CompanionTablesTest : public ::testing::Test
{
protected:
    // Points the global data folder at a temporary folder and saves the old one for TearDown, then
    // fills all four tables with entries a load must replace.
    void SetUp() override
    {
        m_strDataDir = g_strDataDir;
        g_strDataDir = m_data.Path();
        // Stale records of an earlier load, which every table read must drop.
        CMarvexTeamData team;
        team.Set(99, "old", "old", {}, "old", "old");
        g_arrMarvexTeams = {team};
        g_arrMarvexLeagues.resize(2);
        g_arrMarvexLinks.resize(2);
        g_arrMarvexMatches.resize(2);
    }
    // The tables are cleared before the folder is restored, so loaded records do not reach later
    // tests.
    void TearDown() override
    {
        ClearMarvexTables();
        g_strDataDir = m_strDataDir;
    }
    void Write(const char* name, const std::string& bytes) { WriteWholeFile(m_data.File(name), bytes); }

    CTempFolder m_data;
    std::string m_strDataDir;
};

TEST_F(CompanionTablesTest, EveryFileFillsItsTableInLineOrder)
{
    // CR LF and LF line ends, a skipped line between taken ones, a duplicate
    // line and a last line without a line end.
    Write(kMarvexTeamsFileName, "12#Key#Three#a,b#Five#Ash\r\nbad line\n7#K#T##F#Birch\n7#K#T##F#Birch");
    Write(kMarvexLeaguesFileName, "5#Key#Three#Folder#S\n5#Key#Three#Folder\n6#L#T#F2#N#3\n");
    Write(kMarvexLinksFileName, "Folder#a.txt#Alpha 2024.qr\r\n");
    Write(kMarvexMatchesFileName, "Folder#a.txt#12#7#S#1.2.2024#3.2.2024\nFolder#a.txt#-1#7##d#c\n");

    ASSERT_TRUE(LoadMarvexTables());

    // "bad line" is skipped while the duplicate 7 line is kept, giving three teams. The leagues
    // line without a marker and the second match line are skipped.
    ASSERT_EQ(g_arrMarvexTeams.size(), 3u);
    EXPECT_EQ(g_arrMarvexTeams[0].GetMappedName(), "Ash") << "the CR is not part of the line";
    EXPECT_EQ(g_arrMarvexTeams[1], g_arrMarvexTeams[2]);
    EXPECT_EQ(g_arrMarvexTeams[2].GetId(), 7);
    ASSERT_EQ(g_arrMarvexLeagues.size(), 2u);
    EXPECT_EQ(g_arrMarvexLeagues[0].GetId(), 5);
    EXPECT_EQ(g_arrMarvexLeagues[1].GetNumber(), 3);
    ASSERT_EQ(g_arrMarvexLinks.size(), 1u);
    // The competition file name keeps its inner blank.
    EXPECT_EQ(g_arrMarvexLinks[0].GetCompetitionFileName(), "Alpha 2024.qr");
    ASSERT_EQ(g_arrMarvexMatches.size(), 1u);
    EXPECT_TRUE(g_arrMarvexMatches[0].IsSameMatch("Folder", "a.txt", 12, 7, "1.2.2024"));
}

TEST_F(CompanionTablesTest, AFileThatCannotBeReadEndsTheLoadingAndLeavesTheLaterTablesEmpty)
{
    Write(kMarvexTeamsFileName, "12#Key#Three#a,b#Five#Ash\n");
    Write(kMarvexLeaguesFileName, "5#Key#Three#Folder#S\n");
    Write(kMarvexMatchesFileName, "Folder#a.txt#12#7#S#1.2.2024#3.2.2024\n");

    // Only the links file is missing. Teams and leagues load before it, the load stops there with
    // the links path, and the matches file is present but never read.
    const CFileResult result = LoadMarvexTables();

    EXPECT_EQ(result.status, FileStatus::Missing);
    EXPECT_EQ(result.path, m_data.File(kMarvexLinksFileName));
    EXPECT_EQ(g_arrMarvexTeams.size(), 1u);
    EXPECT_EQ(g_arrMarvexLeagues.size(), 1u);
    EXPECT_TRUE(g_arrMarvexLinks.empty());
    EXPECT_TRUE(g_arrMarvexMatches.empty()) << "not read, and no stale records either";
}

} // namespace
