// "Odds Success" over a hand-made offer text: the odds classes, the matches
// found on the day and month of the last day header in any season, only the
// "Nike." sections, and the statistics text byte for byte.

#include "offer_text_fixture.h"

#include "maintenance/odds_success.h"
#include "model/globals.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Builds a stored match from its date (yyyymmdd), home and away team indices and goals; every
// other constructor argument is the same fixed value for all matches here.
CMatchData MakeTeamsMatch(int date, int home, int away, int homeGoals, int awayGoals)
{
    return CMatchData({}, {}, {}, {}, 0, 0, date, home, away, homeGoals, awayGoals, 1000, 1000, 1000, 1000, 0, 0, 0, 0);
}

// Teams of ang.qr: 0 Arsenal, 1 Chelsea, 2 Arsenal Reserves, 3 Manchester Utd,
// 4 Leeds.
const std::vector<std::string> kOfferText = {
    "Configs\\Nike.config",
    "SATURDAY 14.03.",
    "Premier League",
    // Home 1.07 in class 1.05 (won); away 5.03 in no class.
    "ARSENAL - CHELSEA 1.07 3.60 5.03",
    // Both odds in class 2.50; the away side won.
    "LEEDS - MANCHESTER 2.50 3.20 2.52",
    "SATURDAY 07.03.",
    // A draw: offered at 1.10 and 5.00, won in neither.
    "CHELSEA - ARSENAL 1.08 3.40 5.00",
    "SATURDAY 21.03.",
    // Stored on 21 March 2025: the year is not compared.
    "ARSENAL RES. - LEEDS 2.50 3.20 2.75",
    // Not stored on that day: neither counted nor written.
    "MANCHESTER - LEEDS 2.00 3.30 3.50",
    // Another bookmaker's section: not read, though its configuration is
    // missing.
    "Configs\\Other.config",
    "SATURDAY 14.03.",
    "Premier League",
    "ARSENAL - CHELSEA 1.07 3.60 5.03",
};

// One line per counted offer line, in offer order: the competition's full team names (MANCHESTER
// becomes Manchester Utd), the three odds as offered, then the stored score as home:away.
// MANCHESTER - LEEDS gets no line because only Leeds - Manchester Utd is stored.
const char* const kMatchLines = "Arsenal - Chelsea 1.07 3.60 5.03 2:1\r\n"
                                "Leeds - Manchester Utd 2.50 3.20 2.52 1:3\r\n"
                                "Chelsea - Arsenal 1.08 3.40 5.00 0:0\r\n"
                                "Arsenal Reserves - Leeds 2.50 3.20 2.75 3:0\r\n";

// A blank line, then one tab-separated row per class from 1,05 to 5,00 in steps of 0,05: the
// class, offers counted, offers won, and the winning share with one decimal, or --- when nothing
// was counted. Only home and away odds count, so 3,20 stays at 0 though offered twice. Worked row
// 2,50: Leeds home 2.50 (lost), Manchester away 2.52 (won 1:3) and Arsenal Reserves home 2.50 (won
// 3:0) give 3 offers and 2 won, and 2/3 gives 66,7.
const char* const kTable = "\r\n"
                           "1,05\t1\t1\t100,0\r\n"
                           "1,10\t1\t0\t0,0\r\n"
                           "1,15\t0\t0\t---\r\n"
                           "1,20\t0\t0\t---\r\n"
                           "1,25\t0\t0\t---\r\n"
                           "1,30\t0\t0\t---\r\n"
                           "1,35\t0\t0\t---\r\n"
                           "1,40\t0\t0\t---\r\n"
                           "1,45\t0\t0\t---\r\n"
                           "1,50\t0\t0\t---\r\n"
                           "1,55\t0\t0\t---\r\n"
                           "1,60\t0\t0\t---\r\n"
                           "1,65\t0\t0\t---\r\n"
                           "1,70\t0\t0\t---\r\n"
                           "1,75\t0\t0\t---\r\n"
                           "1,80\t0\t0\t---\r\n"
                           "1,85\t0\t0\t---\r\n"
                           "1,90\t0\t0\t---\r\n"
                           "1,95\t0\t0\t---\r\n"
                           "2,00\t0\t0\t---\r\n"
                           "2,05\t0\t0\t---\r\n"
                           "2,10\t0\t0\t---\r\n"
                           "2,15\t0\t0\t---\r\n"
                           "2,20\t0\t0\t---\r\n"
                           "2,25\t0\t0\t---\r\n"
                           "2,30\t0\t0\t---\r\n"
                           "2,35\t0\t0\t---\r\n"
                           "2,40\t0\t0\t---\r\n"
                           "2,45\t0\t0\t---\r\n"
                           "2,50\t3\t2\t66,7\r\n"
                           "2,55\t0\t0\t---\r\n"
                           "2,60\t0\t0\t---\r\n"
                           "2,65\t0\t0\t---\r\n"
                           "2,70\t0\t0\t---\r\n"
                           "2,75\t1\t0\t0,0\r\n"
                           "2,80\t0\t0\t---\r\n"
                           "2,85\t0\t0\t---\r\n"
                           "2,90\t0\t0\t---\r\n"
                           "2,95\t0\t0\t---\r\n"
                           "3,00\t0\t0\t---\r\n"
                           "3,05\t0\t0\t---\r\n"
                           "3,10\t0\t0\t---\r\n"
                           "3,15\t0\t0\t---\r\n"
                           "3,20\t0\t0\t---\r\n"
                           "3,25\t0\t0\t---\r\n"
                           "3,30\t0\t0\t---\r\n"
                           "3,35\t0\t0\t---\r\n"
                           "3,40\t0\t0\t---\r\n"
                           "3,45\t0\t0\t---\r\n"
                           "3,50\t0\t0\t---\r\n"
                           "3,55\t0\t0\t---\r\n"
                           "3,60\t0\t0\t---\r\n"
                           "3,65\t0\t0\t---\r\n"
                           "3,70\t0\t0\t---\r\n"
                           "3,75\t0\t0\t---\r\n"
                           "3,80\t0\t0\t---\r\n"
                           "3,85\t0\t0\t---\r\n"
                           "3,90\t0\t0\t---\r\n"
                           "3,95\t0\t0\t---\r\n"
                           "4,00\t0\t0\t---\r\n"
                           "4,05\t0\t0\t---\r\n"
                           "4,10\t0\t0\t---\r\n"
                           "4,15\t0\t0\t---\r\n"
                           "4,20\t0\t0\t---\r\n"
                           "4,25\t0\t0\t---\r\n"
                           "4,30\t0\t0\t---\r\n"
                           "4,35\t0\t0\t---\r\n"
                           "4,40\t0\t0\t---\r\n"
                           "4,45\t0\t0\t---\r\n"
                           "4,50\t0\t0\t---\r\n"
                           "4,55\t0\t0\t---\r\n"
                           "4,60\t0\t0\t---\r\n"
                           "4,65\t0\t0\t---\r\n"
                           "4,70\t0\t0\t---\r\n"
                           "4,75\t0\t0\t---\r\n"
                           "4,80\t0\t0\t---\r\n"
                           "4,85\t0\t0\t---\r\n"
                           "4,90\t0\t0\t---\r\n"
                           "4,95\t0\t0\t---\r\n"
                           "5,00\t1\t0\t0,0\r\n";

// Each test gets ang.qr with five teams and four stored matches, plus the configuration named by
// the offer text's first line, Configs\Nike.config.
class OddsSuccessTest : public OfferTextFixture
{
protected:
    void SetUp() override
    {
        OfferTextFixture::SetUp();
        // The 21 March match is stored in 2025, while the offer's day header carries only day and
        // month. No match is stored with Manchester Utd (3) at home against Leeds (4).
        WriteCompetition("ang.qr", MakeHeader("England", 1),
                         {MakeTeam(0, "Arsenal"), MakeTeam(1, "Chelsea"), MakeTeam(2, "Arsenal Reserves"),
                          MakeTeam(3, "Manchester Utd"), MakeTeam(4, "Leeds")},
                         {MakeTeamsMatch(20260314, 0, 1, 2, 1), MakeTeamsMatch(20260314, 4, 3, 1, 3),
                          MakeTeamsMatch(20260307, 1, 0, 0, 0), MakeTeamsMatch(20250321, 2, 4, 3, 0)});
        // The folder must exist before the rename below, which moves the Bookie.config present
        // after ReadConfig to Configs/Nike.config.
        std::filesystem::create_directories(DataFile("Configs"));
        ReadConfig("HOME\n0\n0\n0\n0\n");
        std::filesystem::rename(DataFile("Bookie.config"), DataFile("Configs/Nike.config"));
    }
};

} // namespace

TEST_F(OddsSuccessTest, CountsTheNikeSectionsByOddsClass)
{
    const COddsSuccessOutcome outcome = CountOddsSuccess(kOfferText, kOfferToday);
    EXPECT_EQ(outcome.strProblem, "");
    // The whole text is kMatchLines directly followed by kTable, whose own leading blank line is
    // the only separator.
    EXPECT_EQ(outcome.strText, std::string(kMatchLines) + kTable);
}

TEST_F(OddsSuccessTest, AConfigurationThatCannotBeReadEndsTheRunWithoutTable)
{
    // Two configurations that cannot be read: a name in Configs that does not exist, and a
    // relative name starting with "..".
    for (const std::string& config : {std::string("Configs\\Nike.configs"), std::string("..\\Nike.config")}) {
        // The first four offer lines (Nike configuration, day header, league, Arsenal - Chelsea)
        // give one match line before the bad configuration line is reached.
        std::vector<std::string> lines(kOfferText.begin(), kOfferText.begin() + 4);
        lines.push_back(config);
        lines.push_back("ARSENAL - CHELSEA 1.07 3.60 5.03");
        const COddsSuccessOutcome outcome = CountOddsSuccess(lines, kOfferToday);
        // The Arsenal - Chelsea line after the bad configuration is not written, and no table
        // follows.
        EXPECT_EQ(outcome.strText, "Arsenal - Chelsea 1.07 3.60 5.03 2:1\r\n") << config;
        // The missing Configs file is named as a data-directory path with '/', but the ".." name
        // exactly as it stood in the offer text.
        const std::string named = config[0] == '.' ? config : DataFile("Configs/Nike.configs");
        EXPECT_EQ(outcome.strProblem, "File problem : " + named) << config;
    }
}

// Classes 0 to 79 cover 1.05 to 5.00 in steps of 0.05, and a value takes the class within half a
// step. For example, 1.07 lies 0.02 from 1.05 and gives 0, while 1.08 lies 0.02 from 1.10 and
// gives 1. At the edges, 1.03 still reaches 1.05, but 1.02, 5.03, 1.0 and the huge values of
// either sign give -1.
TEST(OddsSuccessClass, OddsFallIntoTheNearestClass)
{
    const struct
    {
        double odds;
        int oddsClass;
    } cases[] = {{1.07, 0},  {1.08, 1},  {1.02, -1}, {1.03, 0},   {5.00, 79},
                 {5.02, 79}, {5.03, -1}, {1.0, -1},  {1e300, -1}, {-1e300, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(GetOddsSuccessClass(c.odds), c.oddsClass) << c.odds;
}
