/*
 * Checks the two CSV texts made from one match. FormatMatchDetailsCsv sets goals and red cards
 * side by side in home and away columns, while FormatMatchSummaryCsv lists league, teams, score,
 * odds and goals split by period. Each test builds a CMatchData with MakeMatch over the two-team
 * season from SetUp, turns it into a CMatchDetails with MakeMatchDetails, and compares whole texts
 * or texts read back as CSV. The g_bGoalDetails global decides whether the details text shows
 * per-goal rows. The team and match globals filled in SetUp are emptied in TearDown, so no test
 * sees another's season.
 */
#include "support/csv_reader.h"
#include "view_fixtures.h"
#include "views/match_details.h"

#include <gtest/gtest.h>

namespace {

class MatchDetailsTest : public ::testing::Test
{
protected:
    // The season has Alpha at index 0 and Beta at index 1 and no results, so MakeMatch's team
    // indexes 0 and 1 give those names; goal details are switched on here and one test switches
    // them off.
    void SetUp() override
    {
        SetDefaultConfiguration();
        MakeOpenSeason({"Alpha", "Beta"}, {});
        g_bGoalDetails = 1;
    }
    void TearDown() override
    {
        // Emptying the global arrays lets the next SetUp, or a test's own MakeOpenSeason, start
        // from no teams and no matches.
        g_arrTeams.clear();
        g_arrMatches.clear();
    }

    // Every match is dated 1 August 2024 between teams 0 and 1; each event is a minute and a name,
    // and both card lists are empty unless given.
    static CMatchData MakeMatch(int homeGoals, int awayGoals, const CPlayerEventArray& home,
                                const CPlayerEventArray& away, const CPlayerEventArray& homeCards = {},
                                const CPlayerEventArray& awayCards = {})
    {
        CMatchData match;
        // The date is a yyyymmdd integer, which both texts show as 01-Aug-2024.
        match.SetDate(20240801);
        match.SetTeams(0, 1);
        match.SetGoals(homeGoals, awayGoals, home, away, homeCards, awayCards);
        return match;
    }
};

// The parts of the summary that are the same for every match below.
const std::string kSummaryHead = "League : Test League\nDate : 01-Aug-2024\nHome Team : Alpha\nAway Team : Beta\n";
// With no odds appended, each of the three average and maximum cells shows '---'.
const std::string kNoOdds = "Average Odds\n1;X;2\n---;---;---;\n\nMaximum Odds\n1;X;2\n---;---;---;\n\n";
const std::string kNoCards = "Number of Home Red Cards\n0\n\nNumber of Away Red Cards\n0\n";
const std::string kNoCardTimes = "\nTimes of Home Red Cards\n---\n\nTimes of Away Cards\n---\n";

} // namespace

TEST_F(MatchDetailsTest, BothTextsOfAMatchWithGoalsCardsAndOdds)
{
    // The sixth argument is the away card list, so Green's card at minute 60 is an away red card
    // and the home card list is empty.
    CMatchData match = MakeMatch(3, 1, {{12, "Smith"}, {47, "Jones (pen)"}, {88, "Smith"}}, {{30, "Brown"}}, {},
                                 {{60, "Green"}});
    // An odds of 1 or less counts in the average but is no maximum.
    match.AppendOdds(7001, 2.00, 3.40, 3.60, 0, 0, 0, 0, true);
    // Averages are (2.00+2.20)/2 = 2.10, (3.40+3.20)/2 = 3.30 and (3.60+1.00)/2 = 2.30; the maxima
    // are 2.20, 3.40 and 3.60.
    match.AppendOdds(7002, 2.20, 3.20, 1.00, 0, 0, 0, 0, true);
    const CMatchDetails details = MakeMatchDetails(match);

    // The i-th home goal shares a row with the i-th away goal, and the shorter side is padded with
    // empty cells; the empty third cell keeps the two sides apart.
    EXPECT_EQ(FormatMatchDetailsCsv(details), "Date : 01-Aug-2024\n"
                                              "Alpha - Beta  3:1\n\n"
                                              "Goals\n"
                                              "Home team;;;Away team\n"
                                              "12;Smith;;30;Brown\n"
                                              "47;Jones (pen);;;\n"
                                              "88;Smith;;;\n"
                                              "\nRed cards\n"
                                              "Home team;;;Away team\n"
                                              ";;;60;Green\n");
    // Goals at 12 and 30 fall in the first half and those at 47 and 88 in the second, which gives
    // a half-time score of 1:1; each minute in the Times lists ends with ';'.
    EXPECT_EQ(FormatMatchSummaryCsv(details, "Test League"),
              kSummaryHead +
                  "Score : 3:1\n"
                  "Half Time Score 1:1\n\n"
                  "Average Odds\n1;X;2\n 2.10; 3.30; 2.30;\n\n"
                  "Maximum Odds\n1;X;2\n 2.20; 3.40; 3.60;\n\n"
                  "First Half Home Team Goals\n12;Smith\n\n"
                  "First Half Away Team Goals\n30;Brown\n\n"
                  "Second Half Home Team Goals\n47;Jones (pen)\n88;Smith\n\n"
                  "Second Half Away Team Goals\n---\n\n"
                  "Number of Home Red Cards\n0\n\nNumber of Away Red Cards\n1\n"
                  "\nTimes of Home Goals\n12;47;88;\n"
                  "\nTimes of Away Goals\n30;\n"
                  "\nTimes of Home Red Cards\n---\n"
                  "\nTimes of Away Cards\n60;\n");
}

TEST_F(MatchDetailsTest, AnAwardedResultIsOneRowButCountsInTheSummary)
{
    // Three goals, each with minute -1 and the name "<Awarded>", stand for a result that was
    // awarded rather than played.
    const CPlayerEventArray awarded(3, CPlayerEvent(-1, "<Awarded>"));
    const CMatchDetails details = MakeMatchDetails(MakeMatch(3, 0, awarded, {}));
    // The details text folds the three awarded goals into one row with no minute, while the
    // summary keeps all three, counts them as 3:0 at half time and lists the minute -1 three
    // times.
    EXPECT_EQ(FormatMatchDetailsCsv(details), "Date : 01-Aug-2024\nAlpha - Beta  3:0\n\nGoals\nHome team;;;Away team\n"
                                              ";<Awarded>;;;\n"
                                              "\nRed cards\nHome team;;;Away team\n");
    EXPECT_EQ(FormatMatchSummaryCsv(details, "Test League"),
              kSummaryHead + "Score : 3:0\nHalf Time Score 3:0\n\n" + kNoOdds +
                  "First Half Home Team Goals\n-1;<Awarded>\n-1;<Awarded>\n-1;<Awarded>\n\n"
                  "First Half Away Team Goals\n---\n\n"
                  "Second Half Home Team Goals\n---\n\n"
                  "Second Half Away Team Goals\n---\n\n" +
                  kNoCards + "\nTimes of Home Goals\n-1;-1;-1;\n\nTimes of Away Goals\n---\n" + kNoCardTimes);
}

TEST_F(MatchDetailsTest, AGoallessMatchShowsDashesEverywhere)
{
    const CMatchDetails details = MakeMatchDetails(MakeMatch(0, 0, {}, {}));
    // With no goals, the goal table has no rows, so the details text holds only its headers.
    EXPECT_TRUE(BuildMatchGoalRows(details).rows.empty());
    EXPECT_EQ(FormatMatchDetailsCsv(details), "Date : 01-Aug-2024\nAlpha - Beta  0:0\n\nGoals\nHome team;;;Away team\n"
                                              "\nRed cards\nHome team;;;Away team\n");
    // Every empty list in the summary shows '---' in place of rows.
    EXPECT_EQ(FormatMatchSummaryCsv(details, "Test League"),
              kSummaryHead + "Score : 0:0\nHalf Time Score 0:0\n\n" + kNoOdds +
                  "First Half Home Team Goals\n---\n\nFirst Half Away Team Goals\n---\n\n"
                  "Second Half Home Team Goals\n---\n\nSecond Half Away Team Goals\n---\n\n" +
                  kNoCards + "\nTimes of Home Goals\n---\n\nTimes of Away Goals\n---\n" + kNoCardTimes);
}

TEST_F(MatchDetailsTest, GoalsAfterNinetyAreExtraTimeOnlyInAMatchDecidedInOvertime)
{
    CMatchData extraTime = MakeMatch(1, 2, {{30, "Home"}}, {{80, "Away"}, {105, "Late"}});
    // Overtime with kind 1 adds "(aet)" to the score and the two Extra Time sections; the goal at
    // 105 goes there, and the goal at 80 stays in the second half.
    extraTime.SetOvertime(1);
    extraTime.SetOvertimeKind(1);
    EXPECT_EQ(FormatMatchSummaryCsv(MakeMatchDetails(extraTime), "Test League"),
              kSummaryHead + "Score : 1:2 (aet)\nHalf Time Score 1:0\n\n" + kNoOdds +
                  "First Half Home Team Goals\n30;Home\n\nFirst Half Away Team Goals\n---\n\n"
                  "Second Half Home Team Goals\n---\n\nSecond Half Away Team Goals\n80;Away\n\n"
                  "Extra Time Home Team Goals\n---\n\nExtra Time Away Team Goals\n105;Late\n\n" +
                  kNoCards + "\nTimes of Home Goals\n30;\n\nTimes of Away Goals\n80;105;\n" + kNoCardTimes);

    // Stoppage time of a match decided in regular time: the second half.
    const CMatchData stoppage = MakeMatch(2, 1, {{20, "Early"}, {93, "Late"}}, {{50, "Away"}});
    // Without overtime there is no Extra Time section, so the goal at 93 counts in the second
    // half, and the goal at 20 alone makes the half-time score 1:0.
    EXPECT_EQ(FormatMatchSummaryCsv(MakeMatchDetails(stoppage), "Test League"),
              kSummaryHead + "Score : 2:1\nHalf Time Score 1:0\n\n" + kNoOdds +
                  "First Half Home Team Goals\n20;Early\n\nFirst Half Away Team Goals\n---\n\n"
                  "Second Half Home Team Goals\n93;Late\n\nSecond Half Away Team Goals\n50;Away\n\n" +
                  kNoCards + "\nTimes of Home Goals\n20;93;\n\nTimes of Away Goals\n50;\n" + kNoCardTimes);
}

TEST_F(MatchDetailsTest, WithoutGoalDetailsEachListHasOneRow)
{
    // With goal details off, the per-goal rows are dropped from the details text, but the summary
    // is still built.
    g_bGoalDetails = 0;
    const CMatchDetails details = MakeMatchDetails(MakeMatch(1, 0, {{10, "Smith"}}, {}));
    const CViewTable goals = BuildMatchGoalRows(details);
    // The goal table shrinks to one column, which holds the "No match details available" text.
    ASSERT_EQ(goals.columns.size(), 1u);
    EXPECT_EQ(goals.columns[0].width, 385);
    // Both lists get the placeholder row, including the red cards, although this match has none.
    EXPECT_EQ(FormatMatchDetailsCsv(details), "Date : 01-Aug-2024\nAlpha - Beta  1:0\n\nGoals\nHome team;;;Away team\n"
                                              "No match details available\n"
                                              "\nRed cards\nHome team;;;Away team\n"
                                              "No match details available\n");
    // The summary still lists the goals.
    EXPECT_NE(FormatMatchSummaryCsv(details, "").find("First Half Home Team Goals\n10;Smith\n"), std::string::npos);
}

TEST_F(MatchDetailsTest, TeamsOutsideTheCompetitionHaveNoName)
{
    CMatchData match = MakeMatch(1, 0, {{10, "Smith"}}, {});
    // Each pair holds at most one valid index; 2 and 500 lie past the two teams, and -1 lies
    // before them.
    for (const auto& [home, away] : {std::pair {-1, 1}, std::pair {0, 2}, std::pair {-1, 500}}) {
        match.SetTeams(home, away);
        const CMatchDetails details = MakeMatchDetails(match);
        // Any index other than the one the season holds gives an empty name, not an error.
        EXPECT_EQ(details.homeTeamName, home == 0 ? "Alpha" : "") << home;
        EXPECT_EQ(details.awayTeamName, away == 1 ? "Beta" : "") << away;
        // Whatever the names resolve to, the details are still matched to the same CMatchData.
        EXPECT_TRUE(IsSameMatch(details, match));
    }
}

// Names that hold ';' or double quotes stay whole cells when the texts are
// read back by a standard CSV reader.
TEST_F(MatchDetailsTest, NamesWithSeparatorsAndQuotesReadBackWhole)
{
    // A second MakeOpenSeason replaces the team names from SetUp with names that hold ';' and
    // quotes.
    MakeOpenSeason({"Bayer; 04", "The \"Saints\""}, {});
    const CMatchDetails details = MakeMatchDetails(MakeMatch(1, 0, {{12, "O'Neil; \"Jr\""}}, {}));
    // The parsed rows are: 0 date, 1 title, 2 the empty line, 3 "Goals", 4 the header and 5 the
    // first goal.
    const CsvRows detailRows = ReadRfc4180Csv(FormatMatchDetailsCsv(details));
    ASSERT_GE(detailRows.size(), 6u);
    // The title line is one cell, although the team names hold ';' and quotes.
    EXPECT_EQ(detailRows[1], std::vector<std::string> {"Bayer; 04 - The \"Saints\"  1:0"});
    // The goal row reads back as five cells: minute, name, the separator cell, then the empty away
    // minute and name.
    EXPECT_EQ(detailRows[5], (std::vector<std::string> {"12", "O'Neil; \"Jr\"", "", "", ""}));

    const std::string summary = FormatMatchSummaryCsv(details, "Cup; North");
    // Only the head of the summary, up to "Score", is parsed as CSV here; the goal line is checked
    // as raw text below.
    ExpectCsvReadsBack(summary.substr(0, summary.find("Score")), {{"League : Cup; North"},
                                                                   {"Date : 01-Aug-2024"},
                                                                   {"Home Team : Bayer; 04"},
                                                                   {"Away Team : The \"Saints\""}});
    // In the raw text, a name with ';' or quotes is wrapped in double quotes, with each inner
    // quote doubled.
    EXPECT_NE(summary.find("First Half Home Team Goals\n12;\"O'Neil; \"\"Jr\"\"\"\n"), std::string::npos);
}
