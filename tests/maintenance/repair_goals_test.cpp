/*
 * Checks the goal-repair tool, which reads pipe-separated lines naming a competition, a date, two
 * teams and a result, and rewrites the matching competition file. RepairGoalsTest registers two
 * competitions, one of them in a subfolder. It drives RepairGoals through Run with dictionaries
 * held in memory, while RepairGoalsFromFile reads its dictionaries from files in the data
 * directory. Results are compared as Describe strings read back from disk, and the CRepairRun
 * records which files were written and which failed.
 */
#include "maintenance/repair_goals.h"

#include "check_fixture.h"
#include "platform/byte_stream.h"
#include "storage/data_files.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// A match as the tests compare it: "date home-away goals scorers/cards overtime".
std::string Describe(const CMatchData& m)
{
    // Joins the date, team indexes, score, per-side counts of scorers and red cards, and the
    // overtime pair, so one string shows every field a repair line can change.
    return std::to_string(m.GetDate()) + " " + std::to_string(m.GetHomeTeam()) + "-" +
           std::to_string(m.GetAwayTeam()) + " " + std::to_string(m.GetHomeGoals()) + ":" +
           std::to_string(m.GetAwayGoals()) + " s" + std::to_string(m.GetHomeScorers().size()) + "/" +
           std::to_string(m.GetAwayScorers().size()) + " c" + std::to_string(m.GetHomeRedCards().size()) + "/" +
           std::to_string(m.GetAwayRedCards().size()) + " ot" + std::to_string(m.GetOvertime()) + "/" +
           std::to_string(m.GetOvertimeKind());
}

// Reads the file back from disk, so the tests see what was written rather than what stayed in
// memory; a read failure is reported and yields an empty list.
std::vector<std::string> DescribeFile(const std::string& fileName)
{
    CCompetition competition;
    EXPECT_TRUE(ReadCompetitionFile(fileName, competition).IsOk()) << fileName;
    std::vector<std::string> matches;
    for (const CMatchData& match : competition.matches)
        matches.push_back(Describe(match));
    return matches;
}

// 1:1 on 12 Jan 2008 with a scorer on each side and a home red card.
CMatchData StoredMatch()
{
    return CMatchData({{10, "Old"}}, {{20, "Older"}}, {{30, "Rough"}}, {}, 0, 0, 20080112, 0, 1, 1, 1, 1000, 1000,
                      1000, 1000, 0, 0, 0, 0);
}

class RepairGoalsTest : public CheckFixture
{
protected:
    void SetUp() override
    {
        CheckFixture::SetUp();
        // Maintenance start mode and an empty fixture list are set before each test; TearDown
        // empties the list again so fixtures do not reach later tests.
        g_nStartMode = kMaintenanceStartMode;
        g_arrCompetitionFixtures.clear();
        AddCompetition("Alpha", {{"ALP", "Alpha.qr", 1}});
        AddCompetition("Beta", {{"BET", "sub/Beta.qr", 1}});
        // Only these names map to codes; the cases use Gamma for a competition without an id.
        m_dictionaries.ids = {{"Alpha", "ALP"}, {"Beta", "BET"}};
    }

    // Runs the repair over lines written to repair.trgq and returns the files that m_run records
    // as written.
    std::vector<std::string> Run(const std::string& lines)
    {
        WriteWholeFile(DataFile("repair.trgq"), lines);
        CTextSource source(DataFile("repair.trgq"));
        RepairGoals(source, m_dictionaries, m_run);
        return m_run.GetWrittenFiles();
    }

    void TearDown() override
    {
        g_arrCompetitionFixtures.clear();
        CheckFixture::TearDown();
    }

    CRepairGoalsDictionaries m_dictionaries;
    CRepairRun m_run;
};

const std::string kThreeHomeScorers = "GOALS|1|Smith|23|1|Jones|50|1|Brown|70|";

// Each case rewrites Alpha.qr with the one stored match, 0-1 at 1:1, under the case's kind and
// overtime setting, then applies one line. Goals follow the scorers read, not the score field:
// three home scorers under a 2-1 score give 3:1 s3/0. With kind 3 a reversed line finds the match
// and applies each side to its own team, so Away's 2, scorer and red card land as 0:2 s0/1 c0/1.
// With kind 1 the reversed line misses the match.
TEST_F(RepairGoalsTest, EachLineTypeChangesItsMatchAsTheCompetitionKindAllows)
{
    struct Case
    {
        const char* what;
        int kind;
        int overtimeResults;
        std::string line;
        std::vector<std::string> after;
    };
    const std::string stored = "20080112 0-1 1:1 s1/1 c1/0 ot0/0";
    const Case cases[] = {
        {"the goals rise to the scorers read", 1, 0,
         "R|Alpha|12.01.2008|Home|Away|2-1|x|Full Time|" + kThreeHomeScorers, {"20080112 0-1 3:1 s3/0 c0/0 ot0/0"}},
        {"an empty goals section empties scorers and cards", 1, 0,
         "X|Alpha|12.01.2008|Home|Away|0-0|x|Full Time|GOALS|", {"20080112 0-1 0:0 s0/0 c0/0 ot0/0"}},
        {"reversed teams repair a cup match side for side", 3, 0,
         "R|Alpha|12.01.2008|Away|Home|2-0|x|Full Time|GOALS|1|Smith|23|RED CARDS|Brown|30|",
         {"20080112 0-1 0:2 s0/1 c0/1 ot0/0"}},
        {"reversed teams repair nothing in a plain league", 1, 0,
         "R|Alpha|12.01.2008|Away|Home|2-0|x|Full Time|GOALS|", {stored}},
        {"no overtime where the competition records none", 1, 0,
         "R|Alpha|12.01.2008|Home|Away|1-1|x|A.E.T. 2-1|GOALS|", {"20080112 0-1 2:1 s0/0 c0/0 ot0/0"}},
        {"overtime where the competition records it", 2, 1,
         "R|Alpha|12.01.2008|Home|Away|1-1|x|A.E.T. 2-1|GOALS|", {"20080112 0-1 2:1 s0/0 c0/0 ot1/1"}},
        {"a new match that exists adds nothing", 1, 0, "N|Alpha|12.01.2008|Home|Away|4-0|x|Full Time|GOALS|",
         {stored}},
        {"a new match that exists reversed in a cup adds nothing", 3, 0,
         "N|Alpha|12.01.2008|Away|Home|4-0|x|Full Time|GOALS|", {stored}},
        {"a new match is added", 1, 0, "N|Alpha|19.01.2008|Away|Home|2-1|x|Full Time|" + kThreeHomeScorers,
         {stored, "20080119 1-0 3:1 s3/0 c0/0 ot0/0"}},
        {"a reversed match is new in a plain league", 1, 0, "N|Alpha|12.01.2008|Away|Home|2-1|x|Full Time|GOALS|",
         {stored, "20080112 1-0 2:1 s0/0 c0/0 ot0/0"}},
        {"a reversed delete removes a cup match", 3, 0, "D|Alpha|12.01.2008|Away|Home|0-0|x|Full Time|GOALS|", {}},
        {"a reversed delete removes nothing in a plain league", 1, 0,
         "D|Alpha|12.01.2008|Away|Home|0-0|x|Full Time|GOALS|", {stored}},
        {"a delete", 1, 0, "D|Alpha|12.01.2008|Home|Away|0-0|x|Full Time|GOALS|", {}},
        {"a competition name without an id", 1, 0, "R|Gamma|12.01.2008|Home|Away|5-5|x|Full Time|GOALS|", {stored}},
        {"an unknown team", 1, 0, "R|Alpha|12.01.2008|Home|Nobody|5-5|x|Full Time|GOALS|", {stored}},
    };
    for (const Case& c : cases) {
        WriteMatches("Alpha.qr", MakeHeader("Alpha", c.kind, c.overtimeResults), {StoredMatch()});
        Run(c.line + "\n");
        EXPECT_EQ(DescribeFile("Alpha.qr"), c.after) << c.what;
    }
}

// The order is Alpha, Beta, Alpha. Each return to a competition reloads and rewrites it, so the
// written list holds Alpha twice and both Alpha repairs survive.
TEST_F(RepairGoalsTest, ACompetitionNamedAgainLaterIsLoadedAndWrittenOnEachVisit)
{
    const CMatchData second(CPlayerEventArray {}, {}, {}, {}, 0, 0, 20080119, 0, 1, 0, 0, 1000, 1000, 1000, 1000, 0,
                            0, 0, 0);
    WriteMatches("Alpha.qr", MakeHeader("Alpha", 1), {StoredMatch(), second});
    WriteMatches("sub/Beta.qr", MakeHeader("Beta", 1), {StoredMatch()});

    const std::vector<std::string> written = Run("R|Alpha|12.01.2008|Home|Away|2-0|x|Full Time|GOALS|\n"
                                                 "R|Beta|12.01.2008|Home|Away|0-2|x|Full Time|GOALS|\n"
                                                 "R|Alpha|19.01.2008|Home|Away|5-0|x|Full Time|GOALS|\n");

    EXPECT_EQ(written,
              (std::vector<std::string> {DataFile("Alpha.qr"), DataFile("sub/Beta.qr"), DataFile("Alpha.qr")}));
    EXPECT_EQ(DescribeFile("Alpha.qr"),
              (std::vector<std::string> {"20080112 0-1 2:0 s0/0 c0/0 ot0/0", "20080119 0-1 5:0 s0/0 c0/0 ot0/0"}));
    EXPECT_EQ(DescribeFile("sub/Beta.qr"), (std::vector<std::string> {"20080112 0-1 0:2 s0/0 c0/0 ot0/0"}));
    EXPECT_TRUE(m_run.GetFailures().IsEmpty());
}

// A fixture for Away at Home on 19 Jan carries odds. The N line for that match must take those
// odds into the new match and drop the fixture, and the rewrite must recompute team powers from
// the earlier 3:0.
TEST_F(RepairGoalsTest, AWrittenCompetitionHasItsPowersReplayedAndItsFixturesOddsMerged)
{
    WriteMatches("Alpha.qr", MakeHeader("Alpha", 1), {StoredMatch()});
    CCompetitionFixtures fixtures("Alpha.qr");
    fixtures.m_arrFixtures.emplace_back();
    fixtures.m_arrFixtures.back().Set(1, 0, "Away", "Home", 20080119, "15:00", 0);
    fixtures.m_arrFixtures.back().AppendOdds(7, 2.5, 3.1, 2.9, 0, 0, 0, 0, true);
    g_arrCompetitionFixtures = {fixtures};

    Run("R|Alpha|12.01.2008|Home|Away|3-0|x|Full Time|GOALS|\n"
        "N|Alpha|19.01.2008|Away|Home|0-0|x|Full Time|GOALS|\n");

    CCompetition competition;
    ASSERT_TRUE(ReadCompetitionFile("Alpha.qr", competition));
    ASSERT_EQ(competition.matches.size(), 2u);
    const CMatchData& added = competition.matches[1];
    // The home side of the new match lost the first one 3:0.
    EXPECT_LT(added.GetHomeTeamOverallPower(), 1000);
    EXPECT_GT(added.GetAwayTeamOverallPower(), 1000);
    EXPECT_EQ(added.GetOddsCount(), 1);
    EXPECT_DOUBLE_EQ(added.GetAverageHomeOdds(), 2.5);
    EXPECT_TRUE(g_arrCompetitionFixtures[0].m_arrFixtures.empty());
}

// The whole tool, dictionaries read from the data directory.
TEST_F(RepairGoalsTest, ADamagedFileStaysAsItIsIsListedOnceAndTheOthersAreRepaired)
{
    // Alpha cannot be read and is named on two lines, yet it appears once among the failures and
    // keeps its bytes. Beta is still repaired, its Hosts line matched to Home through the
    // RightNamesVer3 entry, and the fixtures file is written.
    WriteWholeFile(DataFile("Alpha.qr"), "not a competition");
    WriteMatches("sub/Beta.qr", MakeHeader("Beta", 1), {StoredMatch()});
    WriteWholeFile(DataFile("RightIDs.dat"), "Alpha#ALP\nBeta#BET\n");
    WriteWholeFile(DataFile("RightNamesVer3.dat"), "BET#Hosts#Home\n");
    WriteWholeFile(DataFile("PlayerNameMistakes.dat"), "");
    WriteWholeFile(DataFile("repair.trgq"), "R|Alpha|12.01.2008|Home|Away|2-0|x|Full Time|GOALS|\n"
                                            "R|Beta|12.01.2008|Hosts|Away|0-2|x|Full Time|GOALS|\n"
                                            "R|Alpha|12.01.2008|Home|Away|2-0|x|Full Time|GOALS|\n");

    RepairGoalsFromFile(DataFile("repair.trgq"), m_run);

    EXPECT_EQ(ReadWholeFile(DataFile("Alpha.qr")), "not a competition");
    EXPECT_EQ(m_run.GetFailures().FormatText(),
              "These files were not changed :\nArchive problem : " + DataFile("Alpha.qr"));
    EXPECT_EQ(DescribeFile("sub/Beta.qr"), (std::vector<std::string> {"20080112 0-1 0:2 s0/0 c0/0 ot0/0"}));
    EXPECT_TRUE(std::filesystem::exists(DataFile(kFixturesFileName)));
}

TEST_F(RepairGoalsTest, LinesWithoutAKnownCompetitionWriteOnlyTheFixtures)
{
    // A line whose competition has no id writes no competition file, but the fixtures file is
    // still produced.
    WriteMatches("Alpha.qr", MakeHeader("Alpha", 1), {StoredMatch()});
    const std::string before = ReadWholeFile(DataFile("Alpha.qr"));
    WriteWholeFile(DataFile("RightIDs.dat"), "Alpha#ALP\n");
    WriteWholeFile(DataFile("RightNamesVer3.dat"), "");
    WriteWholeFile(DataFile("PlayerNameMistakes.dat"), "");
    WriteWholeFile(DataFile("repair.trgq"), "R|Gamma|12.01.2008|Home|Away|2-0|x|Full Time|GOALS|\n");

    RepairGoalsFromFile(DataFile("repair.trgq"), m_run);

    EXPECT_TRUE(m_run.GetWrittenFiles().empty());
    EXPECT_EQ(ReadWholeFile(DataFile("Alpha.qr")), before);
    EXPECT_TRUE(std::filesystem::exists(DataFile(kFixturesFileName)));
}

} // namespace
