/*
 * Checks the two text exports built from competition files: the per-file check text named by
 * GetMarvexCheckFileName, with a league table and newest-first matches with averaged odds, and the
 * service text that gathers every match of the files named in a list file, oldest first. The
 * fixture stores a three-team league in a sub-folder and an overtime cup in the data directory.
 * Each output is then compared with the expected CRLF text byte for byte.
 */
#include "maintenance/competition_text_exports.h"

#include "check_fixture.h"
#include "platform/byte_stream.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Scorer and red-card lists default to empty and every other number the match takes is fixed, so
// only date, teams and goals differ between results.
CMatchData MakeResult(int date, int home, int away, int homeGoals, int awayGoals,
                      const CPlayerEventArray& homeScorers = {}, const CPlayerEventArray& awayScorers = {},
                      const CPlayerEventArray& homeRedCards = {})
{
    return CMatchData(homeScorers, awayScorers, homeRedCards, {}, 0, 0, date, home, away, homeGoals, awayGoals, 1000,
                      1000, 1000, 1000, 0, 0, 0, 0);
}

// Takes the match by value and returns the changed copy; the service text below shows overtime
// kind 1 as (aet) and kind 2 as (ap).
CMatchData InOvertime(CMatchData match, int kind)
{
    match.SetOvertime(1);
    match.SetOvertimeKind(kind);
    return match;
}

class CompetitionTextExportsTest : public CheckFixture
{
protected:
    void SetUp() override
    {
        CheckFixture::SetUp();
        // Bookmaker 2 offers a market that averages leave out; 3 is unknown and counts.
        g_arrBookmakers = {CBookmakerData("World", "WWW", "", 1, 0, ""), CBookmakerData("Slovak", "SVK", "", 2, 0, "")};
    }

    // A league of three teams with goals, red cards and odds, in a sub-folder.
    void WriteLeague()
    {
        CCompetitionHeader header = MakeHeader("Liga", kKindLeague);
        header.nOddsRecorded = 1;
        header.bGoalDetails = 1;
        // Ash beats Birch 2:1 and wins 1:3 at Cedar, and Birch and Cedar draw 0:0. That gives the
        // expected table: Ash 5:2 with 6 points, Birch 1:2 and Cedar 1:3 with 1 point each.
        CMatchData first = MakeResult(20240810, 0, 1, 2, 1, {{12, "Ann"}, {70, "Bo"}}, {{44, "Cy"}}, {{80, "Dee"}});
        first.AppendOdds(1, 2.0, 3.0, 4.0, 2.0, 3.0, 4.0, 0, true);
        first.AppendOdds(2, 9.0, 9.0, 9.0, 9.0, 9.0, 9.0, 0, true);
        CMatchData last = MakeResult(20240824, 2, 0, 1, 3);
        last.AppendOdds(1, 1.5, 4.0, 6.5, 1.5, 4.0, 6.5, 0, true);
        last.AppendOdds(3, 1.7, 3.6, 5.5, 1.7, 3.6, 5.5, 0, true);
        // Stored out of date order: each text puts them in its own.
        WriteCompetition("Data/Liga 2024.qr", header,
                         {MakeTeam(0, "Ash", "Ash Town"), MakeTeam(1, "Birch"), MakeTeam(2, "Cedar")},
                         {last, first, MakeResult(20240817, 1, 2, 0, 0)});
    }

    // A competition with overtime results: no league table.
    void WriteCup()
    {
        // The exports show team 0 of this file as Home and team 1 as Away; the two results are
        // stored newest first.
        WriteMatches("Cup 2024.qr", MakeHeader("Cup", kKindLeagueOvertime, 1),
                     {InOvertime(MakeResult(20240902, 1, 0, 1, 1), 2),
                      InOvertime(MakeResult(20240901, 0, 1, 2, 1), 1)});
    }
};

// Folders are cut at either slash, and everything from the first point of the name on gives way to
// .mxc: Liga.qr.old.qr also becomes Liga.mxc, and a name with no point just gains it.
TEST_F(CompetitionTextExportsTest, TheTextOfACompetitionFileIsNamedAfterItsFileAlone)
{
    const struct
    {
        const char* file;
        const char* text;
    } cases[] = {
        {"Liga 2024.qr", "Liga 2024.mxc"},
        {"C:\\Data\\Liga.qr", "Liga.mxc"},
        {"Data/Sub/Liga.qr", "Liga.mxc"},
        {"Liga.qr.old.qr", "Liga.mxc"},
        {"Liga", "Liga.mxc"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetMarvexCheckFileName(c.file), c.text) << c.file;
}

// Each listed file gets its text whatever its flag, since Liga 2024.qr is listed with 0. A listed
// file that is not there gives no text and does not fail the run, and the text goes to the data
// directory under the bare name, not beside a file kept in a sub-folder.
TEST_F(CompetitionTextExportsTest, MarvexCheckWritesTableAndMatchesWithOddsPerListedFile)
{
    WriteLeague();
    WriteCup();
    AddCompetition("Liga", {{"LG", "Liga 2024.qr", 0}, {"LG", "Gone 2024.qr", 1}});
    AddCompetition("Cup", {{"CP", "Cup 2024.qr", 1}});

    EXPECT_TRUE(RunMarvexCheck(Loader()).IsOk());

    // The table uses the display name Ash Town. Odds of bookmaker 2 stay out of the averages: the
    // first match shows bookmaker 1 alone, 2.00 3.00 4.00 (1). The last averages bookmakers 1 and
    // 3, (1.5+1.7)/2 = 1.60, then 3.80 and 6.00, with (2), and a match without odds shows dashes
    // and (0).
    EXPECT_EQ(Report("Liga 2024.mxc"),
              " 1.             Ash Town   2   2   0   0   5:  2   6\r\n"
              " 2.                Birch   2   0   1   1   1:  2   1\r\n"
              " 3.                Cedar   2   0   1   1   1:  3   1\r\n"
              "\r\n\r\n\r\n"
              "24-Aug-2024                Cedar             Ash Town    1.60    3.80    6.00  (2)\r\n"
              "17-Aug-2024                Birch                Cedar     ---     ---     ---  (0)\r\n"
              "10-Aug-2024             Ash Town                Birch    2.00    3.00    4.00  (1)\r\n");
    // A file with overtime results gets no table, only the three blank lines and its matches.
    EXPECT_EQ(Report("Cup 2024.mxc"),
              "\r\n\r\n\r\n"
              "02-Sep-2024                 Away                 Home     ---     ---     ---  (0)\r\n"
              "01-Sep-2024                 Home                 Away     ---     ---     ---  (0)\r\n");
    EXPECT_FALSE(fs::exists(DataFile("Gone 2024.mxc")));
    EXPECT_FALSE(fs::exists(DataFile("Data/Liga 2024.mxc")));
}

TEST_F(CompetitionTextExportsTest, MdServiceWritesTheListedFilesMatchesOldestFirst)
{
    WriteLeague();
    WriteCup();
    WriteWholeFile(DataFile("Broken.qr"), "not a competition");
    g_strCompetitionFile = "Open.qr";
    g_arrTeams = {MakeTeam(0, "Open")};
    // Fields are split by semicolons and use the short team names. The second score agrees with
    // the scorers before minute 45: Ann at 12 and Cy at 44 give 1:1 in the first league match.
    // Each file's block ends with an empty line.
    const std::string cup = "Cup;01-Sep-2024;Home;Away; 2:1 (aet); 0:0;GOALS;1.team;---;2.team;---;"
                            "RED CARDS;1.team;---;2.team;---;\r\n"
                            "Cup;02-Sep-2024;Away;Home; 1:1 (ap); 0:0;GOALS;1.team;---;2.team;---;"
                            "RED CARDS;1.team;---;2.team;---;\r\n"
                            "\r\n";
    const std::string league = "Liga;10-Aug-2024;Ash;Birch; 2:1; 1:1;GOALS;1.team;12;Ann;70;Bo;2.team;44;Cy;"
                               "RED CARDS;1.team;80;Dee;2.team;---;\r\n"
                               "Liga;17-Aug-2024;Birch;Cedar; 0:0; 0:0;GOALS;1.team;---;2.team;---;"
                               "RED CARDS;1.team;---;2.team;---;\r\n"
                               "Liga;24-Aug-2024;Cedar;Ash; 1:3; 0:0;GOALS;1.team;---;2.team;---;"
                               "RED CARDS;1.team;---;2.team;---;\r\n"
                               "\r\n";

    // Not there: nothing is written.
    EXPECT_EQ(RunMdService().status, FileStatus::Missing);
    EXPECT_FALSE(fs::exists(DataFile(kMdServiceOutputName)));

    // Both line ends are read, a missing name is passed over, and the files come out in list
    // order, Cup before Liga.
    WriteWholeFile(DataFile(kMdServiceListName), "Cup 2024.qr\nMissing.qr\r\nLiga 2024.qr\n");
    EXPECT_TRUE(RunMdService().IsOk());
    EXPECT_EQ(Report(kMdServiceOutputName), cup + league);
    // The competition open before the run, and its teams, are there again afterwards.
    EXPECT_EQ(g_strCompetitionFile, "Open.qr");
    ASSERT_EQ(g_arrTeams.size(), 1u);
    EXPECT_EQ(g_arrTeams[0].GetName(), "Open");

    // A damaged file ends the run; what came before it is kept.
    WriteWholeFile(DataFile(kMdServiceListName), "Liga 2024.qr\nBroken.qr\nCup 2024.qr\n");
    // Liga, read before the damaged file, stays in the output, while Cup after it is never
    // reached.
    const CFileResult damaged = RunMdService();
    EXPECT_EQ(damaged.status, FileStatus::Damaged);
    EXPECT_EQ(damaged.path, DataFile("Broken.qr"));
    EXPECT_EQ(Report(kMdServiceOutputName), league);

    // An empty list still counts as a good run and leaves an empty output file.
    WriteWholeFile(DataFile(kMdServiceListName), "");
    EXPECT_TRUE(RunMdService().IsOk());
    EXPECT_EQ(Report(kMdServiceOutputName), "");
}

} // namespace
