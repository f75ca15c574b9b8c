// The under/over archive shipped with the sample data: made from the sample's
// own results as the predictor describes a match, and enough of it that a
// sample pair gets every kind of prediction.

#include "sample_data_fixture.h"

#include "rating/match_prediction.h"
#include "rating/predictor.h"
#include "rating/under_over_percentages.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <set>
#include <vector>

namespace {

bool IsPercentageOrMissing(double value)
{
    return (value >= 0.0 && value <= 100.0) || value == kMissingUnderOverPercentage;
}

// The file keeps four decimals of a percentage.
bool IsStoredAs(const CUnderOverData& stored, const CUnderOverPercentages& percentages, int goals)
{
    const auto near = [](double a, double b) { return std::fabs(a - b) <= 0.00005 + 1e-9; };
    return stored.GetGoals() == goals && near(stored.GetFirstPercentage(), percentages.team) &&
           near(stored.GetSecondPercentage(), percentages.previousSeason) &&
           near(stored.GetThirdPercentage(), percentages.league);
}

int FindTeam(const std::string& name)
{
    for (size_t i = 0; i < g_arrTeams.size(); ++i) {
        if (g_arrTeams[i].GetName() == name)
            return static_cast<int>(i);
    }
    ADD_FAILURE() << "no team " << name;
    return 0;
}

// Leaves nothing of the opened season and of the loaded archives to the next test.
void CloseOpened()
{
    g_arrTeams.clear();
    g_arrMatches.clear();
    g_arrHistorySeasons.clear();
    g_arrHistoryTeams.clear();
    g_strCompetitionFile.clear();
    g_arrFactorNames.clear();
    g_arrForecastArchive.clear();
    g_arrUnderOverArchive.clear();
}

} // namespace

TEST_F(SampleDataTest, TheUnderOverArchiveHoldsTheLeaguesMatchesWithTheirPercentages)
{
    LoadAsAtStartUp();
    LoadForecast();
    const std::vector<CUnderOverData>& archive = g_arrUnderOverArchive;
    std::map<std::string, int> leagues;
    for (const CUnderOverData& entry : archive) {
        ++leagues[entry.GetLeagueCode()];
        EXPECT_TRUE(IsPercentageOrMissing(entry.GetFirstPercentage())) << entry.GetFirstPercentage();
        EXPECT_TRUE(IsPercentageOrMissing(entry.GetSecondPercentage())) << entry.GetSecondPercentage();
        EXPECT_TRUE(entry.GetFirstPercentage() >= 0.0 || entry.GetSecondPercentage() >= 0.0)
            << "the predictor could not use it";
        // A previous season gives the league hundreds of matches.
        EXPECT_GE(entry.GetThirdPercentage(), 0.0);
        EXPECT_LE(entry.GetThirdPercentage(), 100.0);
        EXPECT_GE(entry.GetGoals(), 0);
        EXPECT_LE(entry.GetGoals(), 15);
    }
    // The real leagues' seasons but their first, and the demo league's
    // current season; the demo cup's clubs play too few matches for a sample.
    const std::set<std::string> expected = {"ANG", "DEMO", "FRA", "NEM", "SPA", "TAL"};
    std::set<std::string> codes;
    for (const auto& [code, count] : leagues)
        codes.insert(code);
    EXPECT_EQ(codes, expected);
    for (const char* real : {"ANG", "FRA", "NEM", "SPA", "TAL"}) {
        EXPECT_GT(leagues[real], 2500) << real;
        EXPECT_LT(leagues[real], 9 * 380) << real;
    }

    // A season's matches, each as the predictor describes a match it predicts
    // on that match's day in the season opened as the program opens it, under
    // the default line.
    std::vector<CUnderOverData> english;
    for (const CUnderOverData& entry : archive) {
        if (entry.GetLeagueCode() == "ANG")
            english.push_back(entry);
    }
    ASSERT_TRUE(OpenCompetitionFile("England Premier League 2016-2017.qr", false));
    ASSERT_EQ(g_strLeagueId, "ANG");
    int described = 0;
    for (const CMatchData& match : g_arrMatches) {
        const std::optional<CUnderOverPercentages> percentages = ComputeUnderOverPercentages(
            g_arrMatches, g_arrTeams[static_cast<size_t>(match.GetHomeTeam())],
            g_arrTeams[static_cast<size_t>(match.GetAwayTeam())], g_bGoalDetails, match.GetDate(),
            kDefaultUnderOverLine, g_arrHistorySeasons);
        ASSERT_TRUE(percentages.has_value());
        if (!percentages->HasTeamSample())
            continue;
        ++described;
        const int goals = match.GetTotalGoals(g_bGoalDetails);
        const auto stored = std::find_if(english.begin(), english.end(), [&](const CUnderOverData& entry) {
            return IsStoredAs(entry, *percentages, goals);
        });
        ASSERT_NE(stored, english.end()) << match.GetDate() << " " << match.GetHomeTeam() << "-"
                                         << match.GetAwayTeam();
        english.erase(stored);
    }
    // The first weeks have no team sample of this season yet; the promoted
    // teams none of the previous one.
    EXPECT_GT(described, 300);
    EXPECT_LT(described, 380);
    CloseOpened();
}

// An open competition with earlier seasons, two of its teams, after its last
// round: every prediction type gives its outputs, "Under/Over" its under and
// over odds from more than the prediction range of other leagues' entries.
TEST_F(SampleDataTest, ASamplePairIsPredictedByEveryType)
{
    LoadAsAtStartUp();
    LoadForecast();
    ASSERT_TRUE(OpenCompetitionFile("England Premier League 2024-2025.qr", false));
    ASSERT_FALSE(g_arrHistorySeasons.empty());
    CPredictionSource source;
    source.teams = &g_arrTeams;
    source.matches = &g_arrMatches;
    source.earlierSeasons = &g_arrHistorySeasons;
    source.calculated = true;
    source.goalDetails = g_bGoalDetails;
    source.leagueId = g_strLeagueId;
    int lastDate = 0;
    for (const CMatchData& match : g_arrMatches)
        lastDate = std::max(lastDate, match.GetDate());
    const int home = FindTeam("Man City");
    const int away = FindTeam("Liverpool");
    for (int type : {kPredictionStandard, kPredictionHomeAway, kPredictionGoalsHandicap, kPredictionUnderOver}) {
        SCOPED_TRACE(testing::Message() << "type " << type);
        const std::array<double, 5> odds = PredictMatch(source, home, away, lastDate + 1, type).odds;
        EXPECT_NE(odds[0], 0.0);
        EXPECT_NE(odds[2], 0.0);
        if (type == kPredictionUnderOver) {
            // Under and over share the matches taken.
            ASSERT_GT(odds[0], 1.0);
            ASSERT_GT(odds[2], 1.0);
            EXPECT_NEAR(1.0 / odds[0] + 1.0 / odds[2], 1.0, 1e-9);
            EXPECT_EQ(odds[1], 0.0);
        } else {
            EXPECT_NE(odds[1], 0.0);
        }
    }
    CloseOpened();
}
