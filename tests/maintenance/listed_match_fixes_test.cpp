/*
 * Checks FixListedMatches, which reads a list of match lines from the data directory, finds the
 * named match in the competition file of the line's league code, and then either sets its round or
 * clears its odds. The fixture registers a cup whose file holds two matches on one day, with two
 * teams both called "Team A". Each test reads the file back to see which match changed. The run
 * object collects written files and failures, so it has to be reset between runs that are checked
 * separately.
 */
#include "maintenance/listed_match_fixes.h"

#include "check_fixture.h"
#include "platform/byte_stream.h"
#include "platform/exceptions.h"

#include <gtest/gtest.h>

namespace {

// "home-away round odds-count average-home-odds" of each stored match.
std::vector<std::string> DescribeListedFile(const std::string& fileName)
{
    CCompetition competition;
    EXPECT_TRUE(ReadCompetitionFile(fileName, competition).IsOk()) << fileName;
    std::vector<std::string> matches;
    // Average home odds are multiplied by 100 and cut to an int, so 2.1 shows as 210 and a match
    // whose odds were cleared shows as "o0 0".
    for (const CMatchData& m : competition.matches)
        matches.push_back(std::to_string(m.GetHomeTeam()) + "-" + std::to_string(m.GetAwayTeam()) + " r" +
                          std::to_string(m.GetRound()) + " o" + std::to_string(m.GetOddsCount()) + " " +
                          std::to_string(static_cast<int>(m.GetAverageHomeOdds() * 100)));
    return matches;
}

// A match of 3 May 2006 with round 21 and one bookmaker's odds.
CMatchData StoredMatch(int home, int away)
{
    // Both matches carry the date number 20060503 and round 21, so a list line must give 3 May
    // 2006 to find either of them.
    CMatchData match(CPlayerEventArray {}, {}, {}, {}, 0, 0, 20060503, home, away, 1, 0, 1000, 1000, 1000, 1000,
                     2.1, 3.2, 3.3, 21);
    // This single bookmaker gives the "o1" that ClearOdds brings down to "o0".
    match.AppendOdds(7, 2.1, 3.2, 3.3, 0, 0, 0, 0, true);
    return match;
}

class ListedMatchFixesTest : public CheckFixture
{
protected:
    void SetUp() override
    {
        CheckFixture::SetUp();
        // The code SKO1 leads to Other.qr and SKO2 to the cup file; "SKO9" in the cases belongs to
        // no competition.
        AddCompetition("Slovak cup", {{"SKO1", "Other.qr", 1}, {"SKO2", "Cup 2006.qr", 1}});
    }

    // The kind goes into the header. In the cases, kind 3 lets a line with the teams swapped find
    // the match, while kind 1 does not, yet the file is still written.
    void WriteCup(int kind)
    {
        WriteCompetition("Cup 2006.qr", MakeHeader("Cup", kind),
                         {MakeTeam(0, "Team A"), MakeTeam(1, "Team B"), MakeTeam(2, "Team A")},
                         {StoredMatch(0, 1), StoredMatch(2, 1)});
    }

    std::vector<std::string> Run(ListedMatchFix fix, const std::string& list)
    {
        WriteWholeFile(DataFile(fix == ListedMatchFix::CupRounds ? "CupRoundsFix.txt" : "OddsCleaner.txt"), list);
        FixListedMatches(fix, m_run);
        return m_run.GetWrittenFiles();
    }

    CRepairRun m_run;
};

TEST_F(ListedMatchFixesTest, ALineChangesTheMatchItNames)
{
    constexpr auto kRounds = ListedMatchFix::CupRounds;
    constexpr auto kOdds = ListedMatchFix::ClearOdds;
    struct Case
    {
        ListedMatchFix fix;
        int kind;
        const char* line;
        std::vector<std::string> after;
        size_t writes;
    };
    // The later "Team A" (index 2) is the one a line names.
    const std::vector<std::string> stored = {"0-1 r21 o1 210", "2-1 r21 o1 210"};
    const std::vector<std::string> round47 = {"0-1 r21 o1 210", "2-1 r47 o1 210"};
    // A write count of 0 marks lines turned away before any file is touched, such as month 0, a
    // missing round field or an unknown league code. A count of 1 with the stored values shows the
    // file was loaded and saved with no match changed.
    const Case cases[] = {
        {kRounds, 3, "SKO2#3.5.2006#Team A#Team B#47", round47, 1},
        {kRounds, 3, "sko2#03.05.2006#Team A#Team B#47", round47, 1},
        {kRounds, 3, "SKO2#3.5.2006#Team B#Team A#47", round47, 1},
        {kRounds, 1, "SKO2#3.5.2006#Team B#Team A#47", stored, 1},
        {kRounds, 3, "SKO2#3.5.2006#Team A#Team B#0", stored, 1},
        {kRounds, 3, "SKO2#4.5.2006#Team A#Team B#47", stored, 1},
        {kRounds, 3, "SKO2#3-5-2006#Team A#Team B#47", stored, 1},
        {kRounds, 3, "SKO2#31.0.2006#Team A#Team B#47", stored, 0},
        // A year whose date number wraps around 32 bits to 3 May 2006.
        {kRounds, 3, "SKO2#3.5.268437462#Team A#Team B#47", stored, 0},
        {kRounds, 3, "SKO2#3.5.2006#Team A#Team B", stored, 0},
        {kRounds, 3, "SKO9#3.5.2006#Team A#Team B#47", stored, 0},
        {kOdds, 3, "SKO2#3.5.2006#Team A#Team B", {"0-1 r21 o1 210", "2-1 r21 o0 0"}, 1},
        {kOdds, 3, "SKO2#3.5.2006#Team B#Team A", {"0-1 r21 o1 210", "2-1 r21 o0 0"}, 1},
        {kOdds, 1, "SKO2#3.5.2006#Team B#Team A", stored, 1},
        {kOdds, 3, "SKO2#3.5.2006#Team A#Team B#47", stored, 1},
    };
    for (const Case& c : cases) {
        WriteCup(c.kind);
        // Without this reset, the files written by earlier cases would add to the count.
        m_run = {};
        EXPECT_EQ(Run(c.fix, std::string(c.line) + "\n").size(), c.writes) << c.line;
        EXPECT_EQ(DescribeListedFile("Cup 2006.qr"), c.after) << c.line;
    }
}

TEST_F(ListedMatchFixesTest, ALeagueWrittenOtherwiseThanOnTheLineBeforeIsWrittenAndLoadedAgain)
{
    WriteCup(3);
    // The first two lines spell the code differently, so the file is saved after the first line
    // and loaded again for the second. The second and third lines share that load, and the round
    // of the later line, 49, is what stays.
    const std::vector<std::string> written =
        Run(ListedMatchFix::CupRounds, "sko2#3.5.2006#Team A#Team B#47\nSKO2#3.5.2006#Team B#Team A#48\n"
                                       "SKO2#3.5.2006#Team B#Team A#49\n");
    EXPECT_EQ(written, (std::vector<std::string> {DataFile("Cup 2006.qr"), DataFile("Cup 2006.qr")}));
    EXPECT_EQ(DescribeListedFile("Cup 2006.qr"), (std::vector<std::string> {"0-1 r21 o1 210", "2-1 r49 o1 210"}));
}

TEST_F(ListedMatchFixesTest, ADamagedFileStaysAsItIsIsListedAndTheNextLeaguesAreFixed)
{
    WriteCup(3);
    WriteWholeFile(DataFile("Other.qr"), "not a competition");
    WriteWholeFile(DataFile("OddsCleaner.txt"), "SKO1#3.5.2006#Team A#Team B\nSKO2#3.5.2006#Team A#Team B\n");

    FixListedMatches(ListedMatchFix::ClearOdds, m_run);

    // The damaged file is left byte for byte and reported once as an archive problem, while the
    // SKO2 line after it still clears the odds.
    EXPECT_EQ(ReadWholeFile(DataFile("Other.qr")), "not a competition");
    EXPECT_EQ(m_run.GetFailures().FormatText(),
              "These files were not changed :\nArchive problem : " + DataFile("Other.qr"));
    EXPECT_EQ(DescribeListedFile("Cup 2006.qr"), (std::vector<std::string> {"0-1 r21 o1 210", "2-1 r21 o0 0"}));
}

TEST_F(ListedMatchFixesTest, AFileOutsideTheDataDirectoryIsListedAndNeverRead)
{
    // Only the "Away" competition remains, and its file path climbs out of the data directory.
    g_arrActualCompetitions.clear();
    AddCompetition("Away", {{"OUT", "../Outside.qr", 1}});
    WriteWholeFile(DataFile("CupRoundsFix.txt"), "OUT#3.5.2006#Team A#Team B#47\n");

    FixListedMatches(ListedMatchFix::CupRounds, m_run);

    EXPECT_EQ(m_run.GetFailures().FormatText(), "These files were not changed :\nFile problem : ../Outside.qr");
    EXPECT_TRUE(m_run.GetWrittenFiles().empty());
}

TEST_F(ListedMatchFixesTest, AMissingListEndsTheRunBeforeAnythingChanges)
{
    // No list file was written, so the run stops with CFileException.
    EXPECT_THROW(FixListedMatches(ListedMatchFix::ClearOdds, m_run), CFileException);
}

} // namespace
