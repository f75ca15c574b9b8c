/*
 * Tests the header maintenance tools, which rewrite lists and odds values in competition files
 * from text lists in the data directory. ParseHeaderListBlocks, ParseOddsRecordedPairs and
 * ParseOddsCorrectionLine are checked on their own. The HeaderFixesTest fixture then writes real
 * season files, damages some, and runs ReplaceHeaderListsFromFile, SetOddsRecordedFromFile,
 * ListOddsRecorded and FixOddsRecordedFromList against them. A failure for a single file is
 * gathered in a CCompetitionFileFailures, while a failure of the whole run comes back as the
 * result. Whole-file bytes are compared to show which files were left untouched.
 */
#include "maintenance/header_fixes.h"

#include "check_fixture.h"
#include "platform/byte_stream.h"
#include "platform/directory_walk.h"
#include "support/data_directory_scope.h"

#include <gtest/gtest.h>

namespace {

TEST(HeaderListBlocksTest, ABlockCutShortOrWithAnImpossibleCountEndsTheList)
{
    using Blocks = std::vector<CHeaderListBlock>;
    struct Case
    {
        const char* what;
        std::vector<std::string> lines;
        std::vector<std::pair<std::string, std::vector<std::string>>> blocks;
        bool damaged = false;
    };
    // Blanks around a count are accepted. An empty, non-numeric or trailing-letter count marks the
    // list damaged. A negative count, a count past the lines left, or a name with no count line
    // ends the list without that mark.
    const Case cases[] = {
        {"two blocks, the second empty", {"A.qr", "2", "x.qr", "y.qr", "B.qr", "0"},
         {{"A.qr", {"x.qr", "y.qr"}}, {"B.qr", {}}}},
        {"blanks around a count", {"A.qr", " 1 ", "z.qr", "B.qr", "\t0"}, {{"A.qr", {"z.qr"}}, {"B.qr", {}}}},
        // Read as 0, the count would empty A's list and make a block of "B.qr".
        {"a count that is no number", {"C.qr", "0", "A.qr", "abc", "B.qr", " 1", "z.qr"}, {{"C.qr", {}}}, true},
        {"a count with more than a number", {"A.qr", "1x", "B.qr"}, {}, true},
        {"an empty count line", {"A.qr", "", "B.qr"}, {}, true},
        {"more entries than lines left", {"A.qr", "1", "x.qr", "B.qr", "3", "y.qr", "z.qr"}, {{"A.qr", {"x.qr"}}}},
        {"a negative count", {"A.qr", "-1", "B.qr", "0"}, {}},
        {"a name without its count", {"A.qr", "0", "B.qr"}, {{"A.qr", {}}}},
        {"no lines", {}, {}},
    };
    for (const Case& c : cases) {
        // Starts opposite to the expected flag, so the check below proves the parser set it in
        // either direction.
        bool damaged = !c.damaged;
        const Blocks blocks = ParseHeaderListBlocks(c.lines, damaged);
        EXPECT_EQ(damaged, c.damaged) << c.what;
        ASSERT_EQ(blocks.size(), c.blocks.size()) << c.what;
        for (size_t i = 0; i < blocks.size(); ++i) {
            EXPECT_EQ(blocks[i].name, c.blocks[i].first) << c.what;
            EXPECT_EQ(blocks[i].entries, c.blocks[i].second) << c.what;
        }
    }
}

TEST(OddsRecordedLinesTest, PairsAndCorrectionLinesReadTheValueAsAtolDoes)
{
    // The value line is read as atol reads it, so "abc" gives 0; the trailing "C.qr" has no value
    // line and is dropped.
    const std::vector<COddsRecordedFix> pairs = ParseOddsRecordedPairs({"A.qr", "abc", "B.qr", "2", "C.qr"});
    ASSERT_EQ(pairs.size(), 2u) << "a name without its value ends the list";
    EXPECT_EQ(pairs[0].name, "A.qr");
    EXPECT_EQ(pairs[0].value, 0);
    EXPECT_EQ(pairs[1].value, 2);

    struct Case
    {
        const char* line;
        bool taken;
        int value;
        const char* name;
    };
    // A line is taken only if a non-empty first field is followed by a space. That field is read
    // as atol reads it, so "x" gives 0, and the rest of the line, spaces included, becomes the
    // name. A line that starts with a space or holds no space is not taken.
    const Case cases[] = {
        {"1 Italy Serie A 2006-2007.qr", true, 1, "Italy Serie A 2006-2007.qr"},
        {"-3 sub/B.qr", true, -3, "sub/B.qr"},
        {"x B.qr", true, 0, "B.qr"},
        {"7 ", true, 7, ""},
        {" 1 B.qr", false, 0, ""},
        {"1", false, 0, ""},
        {"", false, 0, ""},
    };
    for (const Case& c : cases) {
        COddsRecordedFix fix;
        EXPECT_EQ(ParseOddsCorrectionLine(c.line, fix), c.taken) << c.line;
        if (c.taken) {
            EXPECT_EQ(fix.value, c.value) << c.line;
            EXPECT_EQ(fix.name, c.name) << c.line;
        }
    }
}

// Files written in the ordinary mode with points that a write in the
// maintenance mode changes: a file rewritten by mistake does not keep its
// bytes.
class HeaderFixesTest : public CheckFixture
{
protected:
    // Writes one season with a single match, the given odds flag and the given lists, which
    // default to empty.
    void WriteSeason(const std::string& relativePath, int oddsRecorded, const CStringArray& related = {},
                     const CStringArray& previous = {})
    {
        CCompetitionHeader header = MakeHeader("League", 1);
        header.nPointsWin = 2;
        header.nOddsRecorded = oddsRecorded;
        header.arrRelatedFiles = related;
        header.arrPreviousSeasonFiles = previous;
        header.strLastResultsDate = "01.05.2024";
        WriteMatches(relativePath, header, {MakeMatch(20240901, 2, 1)});
    }

    void Damage(const std::string& relativePath)
    {
        const std::string bytes = ReadWholeFile(DataFile(relativePath));
        // Cuts the file to half its bytes, so reading it fails with the archive problem the
        // failure texts below expect.
        WriteWholeFile(DataFile(relativePath), bytes.substr(0, bytes.size() / 2));
    }

    CCompetition Read(const std::string& relativePath)
    {
        CCompetition competition;
        EXPECT_TRUE(ReadCompetitionFile(DataFile(relativePath), competition).IsOk()) << relativePath;
        return competition;
    }

    void WriteList(const char* name, const std::string& text) { WriteWholeFile(DataFile(name), text); }
};

TEST_F(HeaderFixesTest, TheListToolsReplaceTheirListAndLeaveEveryOtherHeaderValue)
{
    struct Case
    {
        HeaderList list;
        const char* listFile;
        CStringArray CCompetitionHeader::*member;
    };
    const Case cases[] = {
        {HeaderList::RelatedFiles, kRelatedFilesFixName, &CCompetitionHeader::arrRelatedFiles},
        {HeaderList::PreviousSeasonFiles, kPreviousSeasonsFixName, &CCompetitionHeader::arrPreviousSeasonFiles},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listFile);
        // Every file is rewritten at the start of each pass, so the second list tool starts from
        // the same state as the first.
        WriteSeason("A.qr", 1, {"Old.qr"}, {"Old.qr"});
        WriteSeason("sub/deep/C.qr", 1, {"Old.qr"}, {"Old.qr"});
        WriteSeason("D.qr", 1);
        Damage("D.qr");
        const std::string damaged = ReadWholeFile(DataFile("D.qr"));
        const CCompetition before = Read("A.qr");
        // A.qr with count 0 empties A's list. Missing.qr matches no file and is passed over
        // without a failure. D.qr is damaged, so it is listed as an archive problem and keeps its
        // bytes. C.qr is found by its bare name below sub/deep. The second A.qr block claims 3
        // entries with one line left, so it is dropped.
        WriteList(c.listFile, "A.qr\r\n0\r\n"
                              "Missing.qr\r\n1\r\nX.qr\r\n"
                              "D.qr\r\n1\r\nX.qr\r\n"
                              "C.qr\r\n2\r\nP1.qr\r\nP2.qr\r\n"
                              "A.qr\r\n3\r\nX.qr\r\n");
        CCompetitionFileFailures failures;
        EXPECT_TRUE(ReplaceHeaderListsFromFile(c.list, failures));
        EXPECT_EQ(failures.FormatText(), "These files were not changed :\nArchive problem : " + DataFile("D.qr"))
            << "a name that finds no file is passed over";
        EXPECT_EQ(ReadWholeFile(DataFile("D.qr")), damaged);

        // The copy differs from A's old header only in the chosen member, so any other header
        // value that changed would fail the comparison.
        CCompetition expected = before;
        expected.header.*c.member = {};
        EXPECT_EQ(Read("A.qr"), expected) << "count 0 empties the list; the short block after changes nothing";
        EXPECT_EQ(Read("sub/deep/C.qr").header.*c.member, (CStringArray{"P1.qr", "P2.qr"}));
        // A name that finds no file never creates one.
        EXPECT_FALSE(FileExists(DataFile("Missing.qr")));
    }
}

// A count line that is no number would read as 0 and empty the list of its
// competition: the list is damaged there, the tool says so, and neither that
// competition nor any later one is changed.
TEST_F(HeaderFixesTest, ACountLineThatIsNoNumberEndsTheRunAsADamagedList)
{
    WriteSeason("A.qr", 1, {"Old.qr"}, {"Old.qr"});
    WriteSeason("B.qr", 1, {"Old.qr"}, {"Old.qr"});
    WriteSeason("C.qr", 1, {"Old.qr"}, {"Old.qr"});
    const std::string b = ReadWholeFile(DataFile("B.qr"));
    const std::string c = ReadWholeFile(DataFile("C.qr"));
    WriteList(kRelatedFilesFixName, "A.qr\n1\nNew.qr\nB.qr\n-?7\nC.qr\n0\n");
    CCompetitionFileFailures failures;
    const CFileResult result = ReplaceHeaderListsFromFile(HeaderList::RelatedFiles, failures);
    // The damage is reported as the run's own result, naming the list file, not among the per-file
    // failures, which stay empty.
    EXPECT_EQ(result.GetProblemText(), "Archive problem : " + DataFile(kRelatedFilesFixName));
    EXPECT_TRUE(failures.IsEmpty());
    EXPECT_EQ(Read("A.qr").header.arrRelatedFiles, CStringArray {"New.qr"}) << "the block before the damage";
    EXPECT_EQ(ReadWholeFile(DataFile("B.qr")), b);
    EXPECT_EQ(ReadWholeFile(DataFile("C.qr")), c);
}

// The names of a list go into a header, from where the program later reads and
// writes them: a block with a name that leads out of the data directory
// leaves its competition as it is and is listed.
TEST_F(HeaderFixesTest, AListNameThatLeadsOutOfTheDataDirectoryChangesNothing)
{
    for (const HeaderList list : {HeaderList::RelatedFiles, HeaderList::PreviousSeasonFiles}) {
        WriteSeason("A.qr", 1, {"Old.qr"}, {"Old.qr"});
        const std::string before = ReadWholeFile(DataFile("A.qr"));
        WriteList(list == HeaderList::RelatedFiles ? kRelatedFilesFixName : kPreviousSeasonsFixName,
                  "A.qr\r\n2\r\nNew.qr\r\n../../etc/x.qr\r\n");
        CCompetitionFileFailures failures;
        EXPECT_TRUE(ReplaceHeaderListsFromFile(list, failures));
        EXPECT_EQ(failures.FormatText(), "These files were not changed :\nA.qr : File problem : ../../etc/x.qr");
        EXPECT_EQ(ReadWholeFile(DataFile("A.qr")), before);
    }
}

TEST_F(HeaderFixesTest, OddsOffSetsTheValueOfEachPairAndANonNumberGivesZero)
{
    WriteSeason("A.qr", 1);
    WriteSeason("sub/B.qr", 0);
    WriteSeason("C.qr", 4);
    const std::string untouched = ReadWholeFile(DataFile("C.qr"));
    // Set only after the season files are written, so they were written in the ordinary mode.
    g_nStartMode = kMaintenanceStartMode;
    // A's value "abc" reads as 0; C.qr has no value line, so it gets no pair and keeps its bytes.
    WriteList(kOddsAvailabilityFixName, "A.qr\nabc\nsub/B.qr\n2\nC.qr\n");

    CCompetitionFileFailures failures;
    EXPECT_TRUE(SetOddsRecordedFromFile(failures));

    EXPECT_TRUE(failures.IsEmpty());
    EXPECT_EQ(Read("A.qr").header.nOddsRecorded, 0);
    EXPECT_EQ(Read("sub/B.qr").header.nOddsRecorded, 2) << "a path from the data directory is allowed";
    EXPECT_EQ(ReadWholeFile(DataFile("C.qr")), untouched) << "a name without its value line";
}

TEST_F(HeaderFixesTest, AMissingListFileIsTheRunsOwnFailureAndChangesNothing)
{
    WriteSeason("A.qr", 1);
    const std::string bytes = ReadWholeFile(DataFile("A.qr"));
    g_nStartMode = kMaintenanceStartMode;
    CCompetitionFileFailures failures;
    const CFileResult result = ReplaceHeaderListsFromFile(HeaderList::RelatedFiles, failures);
    EXPECT_EQ(result.GetProblemText(), "File problem : " + DataFile(kRelatedFilesFixName));
    // Neither list file exists here, so each tool returns a file problem naming its own list,
    // writes no log and changes no competition.
    EXPECT_EQ(FixOddsRecordedFromList(failures).GetProblemText(), "File problem : " + DataFile(kOddsCorrectionName));
    EXPECT_FALSE(FileExists(DataFile(kOddsCorrectionLogName)));
    EXPECT_TRUE(failures.IsEmpty());
    EXPECT_EQ(ReadWholeFile(DataFile("A.qr")), bytes);
}

TEST_F(HeaderFixesTest, TheListingOfOddsCorrReadBackByOddFixSetsTheSameValues)
{
    WriteSeason("A.qr", 1);
    WriteSeason("sub/B.qr", 0);
    WriteSeason("sub/deep/Italy Serie A 2006-2007.qr", 3);

    CCompetitionFileFailures failures;
    ASSERT_TRUE(ListOddsRecorded(failures));
    EXPECT_TRUE(failures.IsEmpty());
    const std::string listing = ReadWholeFile(DataFile(kOddsRecordedListName));
    // Each line holds the value, a space and the bare file name without its folder, ended by CRLF.
    // FixOddsRecordedFromList reads that form back and finds each file by name below the data
    // directory, as sub/B.qr shows.
    EXPECT_EQ(listing, "1 A.qr\r\n0 B.qr\r\n3 Italy Serie A 2006-2007.qr\r\n");

    for (const char* path : {"A.qr", "sub/B.qr", "sub/deep/Italy Serie A 2006-2007.qr"})
        WriteSeason(path, 9);
    WriteList(kOddsCorrectionName, listing);
    ASSERT_TRUE(FixOddsRecordedFromList(failures));

    EXPECT_TRUE(failures.IsEmpty()) << failures.FormatText();
    EXPECT_EQ(Read("A.qr").header.nOddsRecorded, 1);
    EXPECT_EQ(Read("sub/B.qr").header.nOddsRecorded, 0);
    EXPECT_EQ(Read("sub/deep/Italy Serie A 2006-2007.qr").header.nOddsRecorded, 3);
    // Each fixed file is logged with its full data-directory path followed by " Fixed !".
    EXPECT_EQ(ReadWholeFile(DataFile(kOddsCorrectionLogName)),
              DataFile("A.qr") + " Fixed !\r\n" + DataFile("sub/B.qr") + " Fixed !\r\n" +
                  DataFile("sub/deep/Italy Serie A 2006-2007.qr") + " Fixed !\r\n");
}

TEST_F(HeaderFixesTest, OddFixListsWhatItCouldNotFindReadOrReachAndDoesTheRest)
{
    WriteSeason("A.qr", 1);
    WriteSeason("B.qr", 1);
    WriteSeason("C.qr", 1);
    Damage("B.qr");
    const std::string damaged = ReadWholeFile(DataFile("B.qr"));
    CTempFolder elsewhere;
    const std::string outside = elsewhere.File("Out.qr");
    CCompetitionHeader header = MakeHeader("Out", 1);
    CTeamArray noTeams;
    CMatchArray noMatches;
    {
        // The outside file is written with its own folder as the data directory. Its full path in
        // the list then lies outside the run's data directory, so it is reported as a file problem
        // and not touched.
        const CDataDirectoryScope scope(elsewhere.Path());
        ASSERT_TRUE(WriteCompetitionFile(outside, header, noTeams, noMatches));
    }
    const std::string outsideBytes = ReadWholeFile(outside);
    g_nStartMode = kMaintenanceStartMode;
    // Gone.qr has no file, B.qr is damaged and the outside path leaves the data directory; A and C
    // on either side are still set to 5.
    WriteList(kOddsCorrectionName, "5 A.qr\n5 Gone.qr\n5 B.qr\n5 " + outside + "\n5 C.qr\n");

    CCompetitionFileFailures failures;
    ASSERT_TRUE(FixOddsRecordedFromList(failures));

    // Failures keep the order of the list lines. A missing name is shown as written, while the
    // damaged file is shown with its full path.
    EXPECT_EQ(failures.FormatText(), "These files were not changed :\nFile problem : Gone.qr\nArchive problem : " +
                                         DataFile("B.qr") + "\nFile problem : " + outside);
    EXPECT_EQ(ReadWholeFile(DataFile("B.qr")), damaged);
    EXPECT_EQ(ReadWholeFile(outside), outsideBytes);
    EXPECT_EQ(Read("A.qr").header.nOddsRecorded, 5);
    EXPECT_EQ(Read("C.qr").header.nOddsRecorded, 5);
    EXPECT_EQ(ReadWholeFile(DataFile(kOddsCorrectionLogName)),
              DataFile("A.qr") + " Fixed !\r\n" + DataFile("C.qr") + " Fixed !\r\n");
}

} // namespace
