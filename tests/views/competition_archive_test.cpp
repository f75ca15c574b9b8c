/*
 * Tests BuildArchiveList, which lists the seasons belonging to a competition file, and
 * FindArchiveFile, which turns a chosen name back into a path, over data directories built by
 * ArchiveFolderTest. For a file of an entry in g_arrActualCompetitions the list holds the display
 * names of the entry's part files and then of their earlier seasons, followed through each
 * header's previous-season files; for any other file it holds the competition file names of its
 * folder. Tests write their files first and add entries afterwards, and the first one checks that
 * building a list leaves the open competition's globals unchanged.
 */
#include "views/competition_archive.h"

#include "archive_fixtures.h"

#include "model/competition_list.h"
#include "platform/byte_stream.h"

#include <filesystem>

namespace {

using Names = std::vector<std::string>;

class CompetitionArchiveTest : public ArchiveFolderTest
{
protected:
    // Joins a path below g_strDataDir, which SetUp created.
    static std::string Data(const std::string& path) { return g_strDataDir + "/" + path; }
    // A file with the competition extension but junk content, for damaged seasons and plain folder
    // listings.
    static void WriteJunk(const std::string& path)
    {
        std::filesystem::create_directories(std::filesystem::path(Data(path)).parent_path());
        WriteWholeFile(Data(path), "not a competition");
    }
};

} // namespace

TEST_F(CompetitionArchiveTest, AnEntryListsItsFilesThenTheEarlierSeasonsEachOnce)
{
    MakeTwoLeagues();
    // The open competition, with its own earlier seasons, stays as it is.
    ASSERT_TRUE(OpenCompetitionFile("Cup 2024.qr", false));
    // Non-empty history, so any change to it by BuildArchiveList would show.
    g_arrHistorySeasons.resize(1);
    g_arrHistoryTeams.resize(2);
    const CTeamArray teams = g_arrTeams;
    const CMatchArray matches = g_arrMatches;

    // The entry's parts first, North 2024 (found though the entry spells it north) and South 2024,
    // then North 2023, 2022 and 2021, each once although both parts chain to North 2023; the
    // earlier South season, whose display name repeats South 2024, adds no second line.
    const Names expected = {"North 2024", "South 2024", "North 2023", "North 2022", "North 2021"};
    EXPECT_EQ(BuildArchiveList("North 2024.qr"), expected);
    // Any part file of the entry, the older ones among them, gives the same list.
    EXPECT_EQ(BuildArchiveList("north 2023.qr"), expected);
    EXPECT_EQ(BuildArchiveList("Leagues/South 2024.qr"), expected) << "a path below the data directory";

    EXPECT_EQ(g_arrTeams, teams);
    EXPECT_EQ(g_arrMatches, matches);
    EXPECT_EQ(g_arrHistorySeasons.size(), 1u);
    EXPECT_EQ(g_arrHistoryTeams.size(), 2u);
}

// The entry of the first part file met in the folder, a sub-folder searched
// at its place, is the one listed, whatever the competition list's order.
TEST_F(CompetitionArchiveTest, TheFirstPartFileMetInTheFolderChoosesTheEntry)
{
    WriteSeason("Mixed/0ld/Gamma 2020.qr", "Gamma 2020");
    WriteSeason("Mixed/Alpha 2024.qr", "Alpha 2024");
    WriteSeason("Mixed/Beta 2024.qr", "Beta 2024");
    AddEntry("Beta", {"Beta 2024.qr"});
    AddEntry("Alpha", {"Alpha 2024.qr"});
    AddEntry("Gamma", {"Gamma 2020.qr"});

    // Gamma's sub-folder 0ld is met before Alpha and Beta, so Gamma's entry is listed although
    // Beta's file was asked for; once the folder is gone Alpha 2024 comes first.
    EXPECT_EQ(BuildArchiveList("Beta 2024.qr"), (Names {"Gamma 2020"}));
    std::filesystem::remove_all(Data("Mixed/0ld"));
    EXPECT_EQ(BuildArchiveList("Beta 2024.qr"), (Names {"Alpha 2024"}));
}

TEST_F(CompetitionArchiveTest, ACompetitionOutsideTheListShowsEveryCompetitionFileOfItsFolder)
{
    for (const char* file : {"Loose/a.qr", "Loose/B.QR", "Loose/qr", "Loose/notes.txt", "Loose/sub/c.Qr", "Loose/x.qrx",
                             "Other/d.qr"})
        WriteJunk(file);
    AddEntry("Elsewhere", {"d.qr"});
    // No entry holds a.qr, so the folder's .qr files in any case are listed, sub-folder included,
    // sorted capitals first; qr, notes.txt and x.qrx are left out, and so is d.qr of another
    // folder.
    EXPECT_EQ(BuildArchiveList("a.qr"), (Names {"B.QR", "a.qr", "c.Qr"}));
    // A name that exists nowhere gives an empty list.
    EXPECT_TRUE(BuildArchiveList("missing.qr").empty());
}

TEST_F(CompetitionArchiveTest, ADamagedSeasonEndsTheListAndAMissingPartIsPassedOver)
{
    WriteSeason("Damaged/A 2023.qr", "A 2023");
    WriteSeason("Damaged/A 2024.qr", "A 2024", {"A 2023.qr"});
    WriteJunk("Damaged/B 2024.qr");
    WriteSeason("Damaged/C 2024.qr", "C 2024");
    AddEntry("Damaged", {"Gone 2024.qr", "A 2024.qr", "B 2024.qr", "C 2024.qr"});
    // Gone 2024.qr does not exist and is passed over; the junk B 2024 ends the list, so C 2024
    // after it is missing although it is the file asked for.
    EXPECT_EQ(BuildArchiveList("C 2024.qr"), (Names {"A 2024", "A 2023"}));

    // A damaged earlier season fails its whole chain.
    WriteJunk("Damaged/A 2023.qr");
    EXPECT_TRUE(BuildArchiveList("C 2024.qr").empty());
}

TEST_F(CompetitionArchiveTest, NothingOutsideTheDataDirectoryIsListedReadOrFound)
{
    const std::string outside = m_folder.File("Outside 2024.qr");
    WriteSeason("../Outside 2024.qr", "Outside 2024");
    WriteSeason("Home/Home 2023.qr", "Home 2023", {"../Outside 2024.qr"});
    WriteSeason("Home/Home 2024.qr", "Home 2024", {"Home 2023.qr"});
    std::filesystem::create_symlink(outside, Data("Home/Link 2024.qr"));
    AddEntry("Home", {"Link 2024.qr", "../Outside 2024.qr", outside, "Home 2024.qr"});

    // The link and both paths leading out are dropped from the entry, and Home 2023's previous
    // season outside is not followed, without failing the chain.
    EXPECT_EQ(BuildArchiveList("Home 2024.qr"), (Names {"Home 2024", "Home 2023"}));
    EXPECT_TRUE(BuildArchiveList("Link 2024.qr").empty()) << "an open competition reached through a link";

    g_arrActualCompetitions.clear();
    // Without entries the folder listing shows file names, and the link is not among them.
    EXPECT_EQ(BuildArchiveList("Home 2024.qr"), (Names {"Home 2023.qr", "Home 2024.qr"}));

    // A display name or a file name finds the file; a link, a path with a folder, an outside path
    // and an unknown name find nothing.
    EXPECT_EQ(FindArchiveFile("Home 2023"), Data("Home/Home 2023.qr"));
    EXPECT_EQ(FindArchiveFile("Home 2023.qr"), Data("Home/Home 2023.qr"));
    for (const std::string& chosen : {std::string("Link 2024"), std::string("../Outside 2024"),
                                      std::string("Home/Home 2023"), outside, std::string("Gone"), std::string()})
        EXPECT_EQ(FindArchiveFile(chosen), "") << chosen;
}

TEST(CompetitionFileNameTest, TheExtensionIsQrInAnyCase)
{
    struct Case
    {
        const char* name;
        bool competition;
    };
    const Case cases[] = {
        {"Season.qr", true}, {"Season.QR", true}, {"Season.Qr", true}, {"a.b.qr", true},
        {"qr", false},       {"Seasonqr", false}, {"Season.qr.bak", false}, {"Season.", false},
    };
    // A competition file name ends in a dot followed by qr in any case; "qr" alone, no dot, or
    // anything after the extension does not count.
    for (const Case& c : cases)
        EXPECT_EQ(IsCompetitionFileName(c.name), c.competition) << c.name;
}
