/*
 * Runs each maintenance check tool over small competition files and a competition list from the
 * fixture, then compares the report written in the data directory byte for byte. Tools that take a
 * loader open competitions only through it, so m_loadedPaths shows which parts each read and in
 * what order; RunCheckLastSeason and RunTableCheck take no loader. The tests cover which
 * competitions and parts each tool chooses, the report line forms with CR LF endings, emptying an
 * old report, stopping at a damaged file, and failing before any load when a report cannot be
 * created.
 */
#include "maintenance/check_reports.h"

#include "check_fixture.h"
#include "platform/byte_stream.h"
#include "platform/directory_walk.h"

#include <gtest/gtest.h>


namespace {

using CheckReportsTest = CheckFixture;

// Marks the match as decided in overtime with the given kind; the goals check below treats kinds 1
// and 2 differently.
CMatchData WithOvertime(CMatchData match, int kind)
{
    match.SetOvertime(1);
    match.SetOvertimeKind(kind);
    return match;
}

CMatchData WithRound(CMatchData match, int round)
{
    match.SetRound(round);
    return match;
}

// Two scorer records, put on both sides so the record counts are 2:2.
const CPlayerEventArray kTwoGoals {{10, "Ann"}, {20, "Bea"}};

TEST_F(CheckReportsTest, CheckGoalsComparesGoalsWithRecordsInFlaggedCompetitionsWithoutOvertime)
{
    // A cup that records overtime: a shoot-out win counts one goal without a record.
    WriteMatches("Goals.qr", MakeHeader("Goals", kKindCup, 1),
                 {WithOvertime(MakeMatch(20060901, 3, 2, kTwoGoals, kTwoGoals), 2),
                  WithOvertime(MakeMatch(20060902, 3, 2, kTwoGoals, kTwoGoals), 1),
                  WithOvertime(MakeMatch(20060903, 2, 3, kTwoGoals, kTwoGoals), 2),
                  WithOvertime(MakeMatch(20060904, 2, 2, kTwoGoals, kTwoGoals), 2),
                  MakeMatch(20060905, 2, 0, {{5, "Ann"}})});
    WriteMatches("League.qr", MakeHeader("League", kKindLeague), {MakeMatch(20060910, 1, 0)});
    WriteMatches("Ot.qr", MakeHeader("Ot", kKindLeagueOvertime, 1), {MakeMatch(20060911, 1, 0)});
    WriteMatches("CupOt.qr", MakeHeader("CupOt", kKindCupOvertime, 1), {MakeMatch(20060912, 1, 0)});
    WriteMatches("Unflagged.qr", MakeHeader("Unflagged", kKindLeague), {MakeMatch(20060913, 1, 0)});
    // Unflagged.qr has flag 0 and is never opened; every other part is opened in list order.
    AddCompetition("Cup", {{"GC", "Goals.qr", 1}, {"UF", "Unflagged.qr", 0}});
    // Ot.qr and CupOt.qr are opened but report nothing, though their 1:0 matches have no goal
    // records, while League.qr's identical match is reported.
    AddCompetition("Others", {{"LG", "League.qr", 2}, {"OT", "Ot.qr", 1}, {"CO", "CupOt.qr", 1}});

    EXPECT_TRUE(RunCheckGoals(Loader()).IsOk());
    EXPECT_EQ(Report(kGoalsCheckReportName),
              "GC 02-Sep-2006 Home Away\r\n"
              "GC 05-Sep-2006 Home Away\r\n"
              "LG 10-Sep-2006 Home Away\r\n");
    EXPECT_EQ(m_loadedPaths, (std::vector<std::string> {DataFile("Goals.qr"), DataFile("League.qr"),
                                                         DataFile("Ot.qr"), DataFile("CupOt.qr")}));
}

TEST_F(CheckReportsTest, CheckPlayersReportsBadNamesInRecordOrderOfFlaggedParts)
{
    // Traced: names with a digit are reported, while an apostrophe, point, backquote or blank
    // alone is not and the empty name is skipped; the two names written with escaped bytes are
    // reported. Lines follow the four record arrays in order.
    const CMatchData first({{5, "O'Neil J."}, {9, "M\xC3\xBCller"}}, {{12, "Smith2"}}, {{30, ""}, {32, "No 9"}},
                           {{40, "Gr`ant"}, {41, "Z\xC3\xA9"}}, 0, 0, 20061001, 0, 1, 2, 1, 1000, 1000, 1000,
                           1000, 0, 0, 0, 0);
    WriteMatches("Players.qr", MakeHeader("Players", kKindLeague), {first, MakeMatch(20060920, 1, 0, {{1, "Abc1"}})});
    WriteMatches("CupOt.qr", MakeHeader("CupOt", kKindCupOvertime, 1), {MakeMatch(20061002, 1, 0, {{1, "X1"}})});
    WriteMatches("Skip.qr", MakeHeader("Skip", kKindLeague), {MakeMatch(20061003, 1, 0, {{1, "Bad1"}})});
    // Skip.qr has flag 0 and is left out; CupOt.qr's flag 3 counts as flagged.
    AddCompetition("All", {{"PL", "Players.qr", 1}, {"SK", "Skip.qr", 0}, {"CO", "CupOt.qr", 3}});

    EXPECT_TRUE(RunCheckPlayers(Loader()).IsOk());
    EXPECT_EQ(Report(kPlayersCheckReportName),
              "PL 01-Oct-2006 Home Away M\xC3\xBCller\r\n"
              "PL 01-Oct-2006 Home Away Smith2\r\n"
              "PL 01-Oct-2006 Home Away No 9\r\n"
              "PL 01-Oct-2006 Home Away Z\xC3\xA9\r\n"
              "PL 20-Sep-2006 Home Away Abc1\r\n"
              "CO 02-Oct-2006 Home Away X1\r\n");
}

TEST_F(CheckReportsTest, ZeroMatchesNamesMissingFilesAndTeamsWithoutMatches)
{
    CTeamArray teams {MakeTeam(0, "Busy"), MakeTeam(1, "Idle", "Idle FC"), MakeTeam(2, "Away")};
    teams[0].SetHomeMatchCount(1);
    teams[2].SetAwayMatchCount(1);
    WriteCompetition("Zero.qr", MakeHeader("Zero", kKindCupOvertime, 1), teams, {});
    AddCompetition("Z", {{"ZM", "Gone.qr", 1}, {"ZM", "Zero.qr", 0}});

    EXPECT_TRUE(RunZeroMatches(Loader()).IsOk());
    EXPECT_EQ(Report(kZeroMatchesReportName), "Gone.qr ????? \r\nZero.qr : Idle\r\n");
}

TEST_F(CheckReportsTest, StartPowersListsEveryPartWithAHeadingAndAnEmptyLine)
{
    CTeamArray teams {MakeTeam(0, "Alpha", "Alpha FC"), MakeTeam(1, "Beta")};
    teams[0].SetStartPowers(1010, 1020, 990);
    teams[1].SetStartPowers(980, 970, 1000);
    WriteCompetition("Powers.qr", MakeHeader("Powers", kKindLeagueOvertime, 1), teams, {});
    // Every part gets a heading of code and file and a closing empty line, whatever its flag; rows
    // use the team name, not the shown name, and a missing file gets only heading and empty line.
    AddCompetition("P", {{"SP", "Powers.qr", 0}, {"MS", "Missing.qr", 1}});

    EXPECT_TRUE(RunStartPowers(Loader()).IsOk());
    EXPECT_EQ(Report(kStartPowersReportName),
              "SP Powers.qr\r\nAlpha|1010|1020|990\r\nBeta|980|970|1000\r\n\r\nMS Missing.qr\r\n\r\n");
}

TEST_F(CheckReportsTest, TheRoundToolsReadOnlyCompetitionsWithOvertimeResults)
{
    WriteMatches("LeagueOt.qr", MakeHeader("LeagueOt", kKindLeagueOvertime, 1),
                 {WithRound(MakeMatch(20070101, 1, 0), 0), WithRound(MakeMatch(20070102, 1, 0), 5)});
    WriteMatches("CupOt.qr", MakeHeader("CupOt", kKindCupOvertime, 1),
                 {WithRound(MakeMatch(20070103, 1, 0), 3), WithRound(MakeMatch(20070104, 1, 0), 0)});
    WriteMatches("Plain.qr", MakeHeader("Plain", kKindLeague), {MakeMatch(20070105, 1, 0)});
    WriteMatches("Cup.qr", MakeHeader("Cup", kKindCup), {MakeMatch(20070106, 1, 0)});
    // Only the two overtime competitions are read, whatever their flag (-1 included): the check
    // lists their round-0 matches and RunRoundsPrev lists each of their matches with its round.
    AddCompetition("R", {{"LO", "LeagueOt.qr", 0}, {"PL", "Plain.qr", 1}, {"CO", "CupOt.qr", -1}, {"CU", "Cup.qr", 0}});

    EXPECT_TRUE(RunCupRoundsCheck(Loader()).IsOk());
    EXPECT_EQ(Report(kCupRoundsCheckReportName), "LO 01-Jan-2007 Home Away\r\nCO 04-Jan-2007 Home Away\r\n");
    EXPECT_TRUE(RunRoundsPrev(Loader()).IsOk());
    EXPECT_EQ(Report(kCupRoundsReportName),
              "LO 01-Jan-2007 Home Away 0\r\n"
              "LO 02-Jan-2007 Home Away 5\r\n"
              "CO 03-Jan-2007 Home Away 3\r\n"
              "CO 04-Jan-2007 Home Away 0\r\n");
}

// Two seasons of a league used for calculations, named so that the walk reads
// them last, after two competitions that the dump passes over.
TEST_F(CheckReportsTest, CheckLastSeasonDumpsEachCalculatedSeasonWithItsChain)
{
    CCompetitionHeader header = MakeHeader("Dump 2005", kKindLeague);
    header.strLastResultsDate = "29.05.2005";
    header.nChampionsPromotionPlaces = 1;
    header.nUefaPromotionBaragePlaces = 2;
    header.nRelegationBaragePlaces = 3;
    header.nDirectRelegationPlaces = 4;
    header.nPointsOvertimeLoss = 0;
    header.bGoalDetails = 1;
    CTeamData reds = MakeTeam(7, "Reds");
    reds.SetStartPowers(1010, 1020, 1000);
    reds.SetHomeMatchCount(2);
    reds.SetAwayMatchCount(1);
    reds.SetHomePowerSum(2030);
    reds.SetAwayPowerSum(990);
    reds.SetOverallPowerSum(3030);
    WriteCompetition("Dump 2005.qr", header, {reds}, {});

    header = MakeHeader("Dump 2006", kKindLeague);
    header.strLastResultsDate = "20.05.2006";
    // The 2006 dump lists this chain file on its own line after its header; the 2005 dump has
    // none.
    header.arrPreviousSeasonFiles = {"Dump 2005.qr"};
    // The dump orders teams by shown name (Albion, Alpha, Red Star), not by stored order.
    CTeamArray teams {MakeTeam(1, "Zeta", "Albion"), MakeTeam(2, "Reds", "Red Star"), MakeTeam(3, "Alpha")};
    teams[0].SetLeagueChangeMark(kCameFromLowerCompetition);
    teams[1].SetLastMatchDate(20060514);
    // Stored later-first, the two matches are dumped by date, each followed by its scorer records
    // in array order: Ann, Bob, Cid, Dan.
    const CMatchData later({{10, "Ann"}, {80, "Bob"}}, {{55, "Cid"}}, {}, {{70, "Dan"}}, 0, 0, 20060514, 1, 0, 2, 1,
                           1005, 995, 1010, 990, 0, 0, 0, 0);
    const CMatchData earlier({}, {}, {}, {}, 0, 0, 20060507, 0, 2, 0, 0, 1000, 1000, 1000, 1000, 0, 0, 0, 0);
    WriteCompetition("Dump 2006.qr", header, teams, {later, earlier});

    // One not used for calculations and one with overtime results; both are left out of the dump,
    // and their names put them first in the walk.
    WriteMatches("A NoCalc.qr", MakeHeader("NoCalc", kKindLeague, 0, 0), {MakeMatch(20060101, 1, 0)});
    WriteMatches("B Overtime.qr", MakeHeader("Overtime", kKindLeague, 1, 1), {MakeMatch(20060101, 1, 0)});

    EXPECT_TRUE(RunCheckLastSeason().IsOk());
    EXPECT_EQ(Report(kLastSeasonReportName),
              "29.05.2005  Dump 2005 1 3 1 2 3 4 2 1 0\r\n"
              "0 1 1\r\n"
              "7 -3 Reds Reds 1010 1020 1000 0 -3 -3 -3 2 1 2030 990 3030 1010 -1 -1 1020 -1 -1 1000 -1 -1\r\n"
              "20.05.2006  Dump 2006 1 3 0 0 0 0 2 1 1\r\n"
              "Dump 2005.qr\r\n"
              "0 1 0\r\n"
              "1 -2 Zeta Albion 1000 1000 1000 0 -2 -2 -2 0 0 0 0 0 1000 -1 -1 1000 -1 -1 1000 -1 -1\r\n"
              "3 -3 Alpha Alpha 1000 1000 1000 0 -3 -3 -3 0 0 0 0 0 1000 -1 -1 1000 -1 -1 1000 -1 -1\r\n"
              "2 -3 Reds Red Star 1000 1000 1000 20060514 1015 990 1010 0 0 0 0 0 1000 -1 -1 1000 -1 -1 1000 -1 -1\r\n"
              "20060507 0 2 1000 1000 1000 1000 0 0 0\r\n"
              "20060514 1 0 1005 995 1010 990 2 1 0\r\n"
              "10 Ann\r\n"
              "80 Bob\r\n"
              "55 Cid\r\n"
              "70 Dan\r\n");

    // The last season stays loaded as it is stored: sorted teams under the
    // file's match indexes would pair the wrong teams.
    EXPECT_EQ(g_strCompetitionFile, DataFile("Dump 2006.qr"));
    // Stored order is Zeta, Reds, Alpha, and matches[0] is still the later match.
    ASSERT_EQ(g_arrTeams.size(), 3u);
    EXPECT_EQ(g_arrTeams[0].GetName(), "Zeta");
    EXPECT_EQ(g_arrTeams[1].GetName(), "Reds");
    ASSERT_EQ(g_arrMatches.size(), 2u);
    EXPECT_EQ(g_arrMatches[0].GetDate(), 20060514);
}

TEST_F(CheckReportsTest, ToolsWithNothingToReportLeaveEmptyFiles)
{
    // The competition list is empty, so the loader tools open nothing, and each old report must
    // still be replaced by an empty one.
    WriteMatches("League.qr", MakeHeader("League", kKindLeague), {MakeMatch(20060910, 1, 0)});
    struct Case
    {
        const char* report;
        CFileResult (*run)(const CCompetitionLoader&);
    };
    const Case cases[] = {
        {kGoalsCheckReportName, RunCheckGoals},       {kZeroMatchesReportName, RunZeroMatches},
        {kStartPowersReportName, RunStartPowers},     {kPlayersCheckReportName, RunCheckPlayers},
        {kCupRoundsCheckReportName, RunCupRoundsCheck}, {kCupRoundsReportName, RunRoundsPrev},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        // Old content proves the run empties the report rather than leaving it.
        WriteWholeFile(DataFile(c.report), "old findings");
        EXPECT_TRUE(c.run(Loader()).IsOk());
        EXPECT_EQ(Report(c.report), "");
    }
    EXPECT_TRUE(m_loadedPaths.empty());

    WriteWholeFile(DataFile(kTablesCheckReportName), "old findings");
    EXPECT_TRUE(RunTableCheck().IsOk());
    EXPECT_EQ(Report(kTablesCheckReportName), "");
}

// A damaged file ends the run there; what was found before it stays reported.
TEST_F(CheckReportsTest, ADamagedFileEndsTheRunAndTheReportKeepsItsLines)
{
    // Walk order is A, B, C: A is dumped, half of B is cut off, and C is never reached.
    CCompetitionHeader header = MakeHeader("A", kKindLeague);
    header.strLastResultsDate = "01.01.2005";
    WriteCompetition("A.qr", header, {}, {});
    WriteMatches("B.qr", MakeHeader("B", kKindLeague), {MakeMatch(20060101, 1, 0)});
    WriteCompetition("C.qr", MakeHeader("C", kKindLeague), {}, {});
    const std::string whole = ReadWholeFile(DataFile("B.qr"));
    WriteWholeFile(DataFile("B.qr"), whole.substr(0, whole.size() / 2));

    const CFileResult walked = RunCheckLastSeason();
    EXPECT_EQ(walked.GetProblemText(), "Archive problem : " + DataFile("B.qr"));
    EXPECT_EQ(Report(kLastSeasonReportName), "01.01.2005  A 1 3 0 0 0 0 2 1 1\r\n0 1 0\r\n");

    AddCompetition("All", {{"A", "A.qr", 1}, {"B", "B.qr", 1}, {"C", "C.qr", 1}});
    const CFileResult catalogued = RunStartPowers(Loader());
    // The catalogue walk stops at the same file, keeping A's heading and empty line.
    EXPECT_EQ(catalogued.GetProblemText(), "Archive problem : " + DataFile("B.qr"));
    EXPECT_EQ(Report(kStartPowersReportName), "A A.qr\r\n\r\n");
}

TEST_F(CheckReportsTest, ReportsGoToTheDataDirectoryWhateverTheWorkingDirectory)
{
    CTempFolder elsewhere;
    // Results go into bools and the working directory is restored before any check, so later tests
    // run in the usual directory.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(elsewhere.Path());
    AddCompetition("Z", {{"ZM", "Gone.qr", 1}});
    const bool zeroDone = RunZeroMatches(Loader()).IsOk();
    const bool tableDone = RunTableCheck().IsOk();
    std::filesystem::current_path(previous);

    EXPECT_TRUE(zeroDone);
    EXPECT_TRUE(tableDone);
    EXPECT_EQ(Report(kZeroMatchesReportName), "Gone.qr ????? \r\n");
    EXPECT_TRUE(FileExists(DataFile(kTablesCheckReportName)));
    // Nothing at all lands in the working directory.
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere.Path()));
}

// The run ends before it loads anything when its report cannot be created.
TEST_F(CheckReportsTest, AReportThatCannotBeCreatedEndsTheRunBeforeAnyFile)
{
    WriteMatches("League.qr", MakeHeader("League", kKindCupOvertime, 1), {MakeMatch(20060910, 1, 0)});
    AddCompetition("L", {{"LG", "League.qr", 1}});
    struct Case
    {
        const char* report;
        std::function<CFileResult()> run;
    };
    const Case cases[] = {
        {kLastSeasonReportName, RunCheckLastSeason},
        {kTablesCheckReportName, RunTableCheck},
        {kGoalsCheckReportName, [this] { return RunCheckGoals(Loader()); }},
        {kZeroMatchesReportName, [this] { return RunZeroMatches(Loader()); }},
        {kStartPowersReportName, [this] { return RunStartPowers(Loader()); }},
        {kPlayersCheckReportName, [this] { return RunCheckPlayers(Loader()); }},
        {kCupRoundsCheckReportName, [this] { return RunCupRoundsCheck(Loader()); }},
        {kCupRoundsReportName, [this] { return RunRoundsPrev(Loader()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        // A folder at the report's path keeps the report from being created.
        std::filesystem::create_directories(DataFile(c.report));
        // Cleared before each run, so the check shows that not even a tool without a loader opened
        // a competition.
        g_strCompetitionFile.clear();
        const CFileResult result = c.run();
        EXPECT_EQ(result.status, FileStatus::Unwritable);
        EXPECT_EQ(result.GetProblemText(), "File problem : " + DataFile(c.report));
        EXPECT_TRUE(m_loadedPaths.empty());
        EXPECT_EQ(g_strCompetitionFile, "");
    }
}

} // namespace
