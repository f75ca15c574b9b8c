/*
 * Tests the odds maintenance tools in two ways. CheckCompetitionOdds runs on competitions built in
 * memory by the local helpers. The folder walks CheckOdds, SetOddsAvailabilityInFolder,
 * ClearOddsInFolder and ListOddsRecorded run on .qr files written through CheckFixture. Each
 * folder test writes files, runs one walk with a CCompetitionFileFailures collector, then reads
 * back the competition files and the report files it produced. ReplaceStoredAverages edits a
 * written file's bytes so that its stored averages disagree with its entries. The last test checks
 * that each walk lists a truncated file, leaves its bytes alone and still processes the file after
 * it.
 */
#include "maintenance/odds_checks.h"

#include "check_fixture.h"
#include "maintenance/header_fixes.h"
#include "platform/byte_stream.h"
#include "platform/directory_walk.h"

#include <gtest/gtest.h>

namespace {

// A match of teams 0 and 1 with stored averages and the entries of two
// bookmakers (the averages of the entries: 2.15, 3.20, 3.10).
CMatchData MakeMatchWithOdds(int date, double home, double draw, double away)
{
    CMatchData match = MakeMatch(date, 1, 0);
    match.AppendOdds(1, 2.10, 3.20, 3.00, 2.10, 3.20, 3.00, 0, true);
    match.AppendOdds(2, 2.20, 3.20, 3.20, 2.20, 3.20, 3.20, 0, true);
    // The stored averages are set after the entries, so they can differ from what the entries
    // give; that difference is what CheckCompetitionOdds reports.
    match.SetAverageOdds(home, draw, away);
    return match;
}

CCompetition MakeCompetition(int oddsRecorded, const CMatchArray& matches)
{
    CCompetition competition;
    competition.header = MakeHeader("League", 1);
    // A non-zero nOddsRecorded is what makes the competition's matches examined at all; the test
    // at the end of the first case passes 0 and gets no lines.
    competition.header.nOddsRecorded = oddsRecorded;
    // These team names come back in the report lines as "Ash Birch Town".
    competition.teams = {MakeTeam(0, "Ash"), MakeTeam(1, "Birch Town")};
    competition.matches = matches;
    return competition;
}

TEST(CheckCompetitionOddsTest, OnlyMatchesWithinTheDatesOfACompetitionWithOddsAreLookedAt)
{
    struct Case
    {
        int date;
        bool examined;
    };
    // By the expected results, the examined range runs from 1 Jan to 1 Jun 2005 with both ends
    // included.
    const Case cases[] = {{20041231, false}, {20050101, true}, {20050601, true}, {20050602, false}};
    for (const Case& c : cases) {
        const CCompetition competition = MakeCompetition(1, {MakeMatch(c.date, 1, 0)});
        // A match without entries lands in missing whenever it is examined, so a missing size of 1
        // or 0 tells whether the date was looked at.
        EXPECT_EQ(CheckCompetitionOdds(competition).missing.size(), c.examined ? 1u : 0u) << c.date;
    }
    const COddsCheckLines none = CheckCompetitionOdds(MakeCompetition(0, {MakeMatch(20050301, 1, 0)}));
    EXPECT_TRUE(none.missing.empty() && none.different.empty()) << "a competition without odds";
}

TEST(CheckCompetitionOddsTest, EachOutcomeWhoseTwoDecimalTextsDifferGivesItsPart)
{
    CMatchData noEntries = MakeMatch(20050302, 2, 2);
    noEntries.SetAverageOdds(2.0, 3.0, 4.0);
    // Traced: the 1 Mar match stores 2.10/3.20/3.00 against entry averages 2.15/3.20/3.10, so home
    // ("1") and away ("2") differ. On 3 Mar, 3.2049 prints as 3.20 and gives no line. On 4 Mar,
    // only the draw ("X") differs, 3.25 against 3.20.
    const CCompetition competition = MakeCompetition(
        2, {MakeMatchWithOdds(20050301, 2.10, 3.20, 3.00), MakeMatchWithOdds(20050303, 2.15, 3.2049, 3.10),
            noEntries, MakeMatchWithOdds(20050304, 2.15, 3.25, 3.10)});

    const COddsCheckLines lines = CheckCompetitionOdds(competition);

    // Each line is the date as DD-Mon-YYYY, the two team names, two blanks, then one "outcome :
    // stored vs entries" part per differing outcome.
    EXPECT_EQ(lines.different, (std::vector<std::string>{"01-Mar-2005 Ash Birch Town  1 : 2.10 vs 2.15 2 : 3.00 vs 3.10",
                                                         "04-Mar-2005 Ash Birch Town  X : 3.25 vs 3.20"}));
    EXPECT_EQ(lines.missing, (std::vector<std::string>{"02-Mar-2005 Ash Birch Town"}))
        << "no counted entry, whatever the stored averages";
}

// The averages that storing a match recomputes from its entries, replaced in
// the file's bytes by others: the only way such a file comes about is an
// older program that wrote it.
void ReplaceStoredAverages(const std::string& path, const double (&stored)[3], const double (&written)[3])
{
    // Encodes three doubles with WriteFileCipherDouble in a memory file, giving the byte sequence
    // a file holds for the averages.
    const auto cipher = [](const double (&values)[3]) {
        CMemoryFile file;
        for (double value : values)
            WriteFileCipherDouble(file, value);
        return file.GetBytes();
    };
    std::string bytes = ReadWholeFile(path);
    const std::string from = cipher(written);
    const size_t at = bytes.find(from);
    ASSERT_NE(at, std::string::npos);
    // The sequence must occur exactly once, so the replacement cannot land on some other field
    // that happens to encode the same values.
    ASSERT_EQ(bytes.find(from, at + 1), std::string::npos);
    bytes.replace(at, from.size(), cipher(stored));
    WriteWholeFile(path, bytes);
}

using OddsChecksTest = CheckFixture;

TEST_F(OddsChecksTest, EachFilesLinesFollowAnEmptyLineInEitherReport)
{
    const CCompetitionHeader header = [] {
        CCompetitionHeader withOdds = MakeHeader("League", 1);
        withOdds.nOddsRecorded = 1;
        return withOdds;
    }();
    // Storing recomputes the first match's averages from its entries, so the zeros become
    // 2.15/3.20/3.10 in the file; the next line swaps them back to 2.10/3.20/3.00.
    WriteMatches("A.qr", header, {MakeMatchWithOdds(20050301, 0, 0, 0), MakeMatch(20050302, 1, 1)});
    ReplaceStoredAverages(DataFile("A.qr"), {2.10, 3.20, 3.00}, {2.15, 3.20, 3.10});
    // B's two matches have no entries and both go to missing. C's only match agrees with its
    // entries and adds no line to either report.
    WriteMatches("sub/B.qr", header, {MakeMatch(20050401, 0, 0), MakeMatch(20050402, 0, 1)});
    WriteMatches("sub/C.qr", header, {MakeMatchWithOdds(20050501, 0, 0, 0)});

    std::vector<std::string> shown;
    CCompetitionFileFailures failures;
    ASSERT_TRUE(CheckOdds([&shown](const std::string& path) { shown.push_back(path); return true; }, failures));

    EXPECT_TRUE(failures.IsEmpty());
    EXPECT_EQ(shown, (std::vector<std::string>{DataFile("A.qr"), DataFile("sub/B.qr"), DataFile("sub/C.qr")}));
    // Only files with lines contribute, each block opened by an empty line. C adds nothing, and
    // the names "Home"/"Away" come from the teams WriteMatches stores. Lines end in CRLF.
    EXPECT_EQ(ReadWholeFile(DataFile(kDifferentOddsReportName)),
              "\r\n01-Mar-2005 Home Away  1 : 2.10 vs 2.15 2 : 3.00 vs 3.10\r\n");
    EXPECT_EQ(ReadWholeFile(DataFile(kMissingOddsReportName)),
              "\r\n02-Mar-2005 Home Away\r\n\r\n01-Apr-2005 Home Away\r\n02-Apr-2005 Home Away\r\n");
}

TEST_F(OddsChecksTest, OddsAvMarksTheListedFilesAndRewritesOnlyFilesWithALastResultsDate)
{
    const auto write = [this](const std::string& path, const std::string& lastResults) {
        CCompetitionHeader header = MakeHeader("League", 1);
        header.strLastResultsDate = lastResults;
        header.nPointsWin = 2; // a rewrite in the maintenance mode changes it
        WriteMatches(path, header, {MakeMatch(20240901, 1, 0)});
    };
    write("sub/Listed.qr", "01.05.2024");
    write("Case.qr", "01.05.2024");
    write("Plain.qr", "");
    const std::string plain = ReadWholeFile(DataFile("Plain.qr"));
    // Listing entries carry file names without their folder. Listed.qr matches although it lies in
    // sub/, while CASE.qr and Plain.QR differ from the files in case only.
    AddCompetition("League", {{"LEA", "Listed.qr", 0}, {"LEA", "CASE.qr", 0}, {"LEA", "Plain.QR", 0}});
    g_nStartMode = kMaintenanceStartMode;

    CCompetitionFileFailures failures;
    SetOddsAvailabilityInFolder({}, failures);

    EXPECT_TRUE(failures.IsEmpty());
    CCompetition listed;
    ASSERT_TRUE(ReadCompetitionFile("Listed.qr", listed));
    EXPECT_EQ(listed.header.nOddsRecorded, 1);
    EXPECT_EQ(listed.header.strLastResultsDate, "");
    CCompetition other;
    ASSERT_TRUE(ReadCompetitionFile("Case.qr", other));
    // The unlisted file is still rewritten, since it has a last results date, and loses that date,
    // but it is not marked.
    EXPECT_EQ(other.header.nOddsRecorded, 0) << "a name that differs in case only is not listed";
    EXPECT_EQ(other.header.strLastResultsDate, "");
    // Plain.qr has no last results date, so it is not rewritten at all: its bytes stay identical.
    EXPECT_EQ(ReadWholeFile(DataFile("Plain.qr")), plain);
}

TEST_F(OddsChecksTest, ClearingTheOddsKeepsTheOddsRecordedValue)
{
    CCompetitionHeader header = MakeHeader("League", 1);
    header.nOddsRecorded = 2;
    WriteMatches("A.qr", header, {MakeMatchWithOdds(20240901, 0, 0, 0), MakeMatchWithOdds(20240908, 0, 0, 0)});

    CCompetitionFileFailures failures;
    ClearOddsInFolder({}, failures);

    EXPECT_TRUE(failures.IsEmpty());
    CCompetition cleared;
    ASSERT_TRUE(ReadCompetitionFile("A.qr", cleared));
    EXPECT_EQ(cleared.header.nOddsRecorded, 2);
    for (const CMatchData& match : cleared.matches) {
        EXPECT_EQ(match.GetOddsCount(), 0);
        // The three averages are expected to add up to 0 after the odds are cleared.
        EXPECT_EQ(match.GetAverageHomeOdds() + match.GetAverageDrawOdds() + match.GetAverageAwayOdds(), 0.0);
    }
}

// Every walk over the folder: a damaged file is left as it is and listed,
// and the file after it is done.
TEST_F(OddsChecksTest, EveryWalkListsADamagedFileLeavesItAndDoesTheNextOne)
{
    struct Case
    {
        const char* tool;
        std::function<void(CCompetitionFileFailures&)> run;
        std::function<bool(const CCompetition& next)> done;
    };
    // Each done predicate checks a trace that only the walk's processing of C.qr leaves, proving
    // that the walk went on past the damaged B.qr.
    const Case cases[] = {
        {"Odds Corr", [](CCompetitionFileFailures& failures) { ListOddsRecorded(failures); },
         [this](const CCompetition&) { return ReadWholeFile(DataFile(kOddsRecordedListName)) == "1 A.qr\r\n1 C.qr\r\n"; }},
        {"Check odds", [](CCompetitionFileFailures& failures) { CheckOdds({}, failures); },
         [this](const CCompetition&) { return ReadWholeFile(DataFile(kMissingOddsReportName)).find("02-Mar-2005") != std::string::npos; }},
        {"OddsAv", [](CCompetitionFileFailures& failures) { SetOddsAvailabilityInFolder({}, failures); },
         [](const CCompetition& next) { return next.header.strLastResultsDate.empty(); }},
        {"Clear All Odds", [](CCompetitionFileFailures& failures) { ClearOddsInFolder({}, failures); },
         [](const CCompetition& next) { return next.matches[0].GetOddsCount() == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        CCompetitionHeader header = MakeHeader("League", 1);
        header.nOddsRecorded = 1;
        header.strLastResultsDate = "01.05.2024";
        WriteMatches("A.qr", header, {MakeMatchWithOdds(20050301, 0, 0, 0)});
        WriteMatches("B.qr", header, {MakeMatchWithOdds(20050301, 0, 0, 0)});
        WriteMatches("C.qr", header, {MakeMatchWithOdds(20050302, 0, 0, 0), MakeMatch(20050302, 1, 1)});
        const std::string bytes = ReadWholeFile(DataFile("B.qr"));
        // Dropping the last 20 bytes makes B.qr fail to read, which the walks report as an archive
        // problem.
        WriteWholeFile(DataFile("B.qr"), bytes.substr(0, bytes.size() - 20));
        const std::string damaged = ReadWholeFile(DataFile("B.qr"));

        CCompetitionFileFailures failures;
        c.run(failures);

        // The failure text is a fixed heading, a newline, then the problem kind and the full path.
        EXPECT_EQ(failures.FormatText(), "These files were not changed :\nArchive problem : " + DataFile("B.qr"));
        EXPECT_EQ(ReadWholeFile(DataFile("B.qr")), damaged);
        CCompetition next;
        ASSERT_TRUE(ReadCompetitionFile("C.qr", next));
        EXPECT_TRUE(c.done(next));
    }
}

} // namespace
