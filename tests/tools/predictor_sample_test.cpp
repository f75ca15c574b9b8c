// The predictor over the sample data's prediction archive, against the plain
// search that sorts every candidate.

#include "sample_data_fixture.h"

#include "support/full_sort_predictor.h"

#include <array>
#include <cstdint>

TEST_F(SampleDataTest, PredictionsCountTheEntriesOfAWholeSortOfTheCandidates)
{
    LoadAsAtStartUp();
    g_arrForecastArchive.clear();
    LoadForecast();
    ASSERT_GT(g_arrForecastArchive.size(), 1000u);
    // Queries near the archive's own entries, whose factor values come in
    // steps with many ties, of every league and one without entries.
    const char* const leagues[] = {"ANG", "SPA", "TAL", "NEM", "FRA", "DEMO"};
    uint32_t seed = 5;
    const auto draw = [&seed](int range) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>(seed >> 8) % range;
    };
    const struct
    {
        int range;
        double deviationLimit;
    } settings[] = {{0, 1.0}, {50, 1.5}, {600, 1.2}};
    int predicted = 0;
    for (const auto& setting : settings) {
        g_nPredictionsRange = setting.range;
        g_dDeviationLimit = setting.deviationLimit;
        for (int query = 0; query < 60; ++query) {
            const CForecastData& near = g_arrForecastArchive[static_cast<size_t>(
                draw(static_cast<int>(g_arrForecastArchive.size())))];
            const std::array<int, 5> values = {near.GetAfValue() + draw(41) - 20, near.GetCfValue() + draw(21) - 10,
                                               near.GetHaValue() + draw(41) - 20, near.GetHiaValue(),
                                               near.GetHihValue() + (draw(2) ? 0 : draw(11) - 5)};
            const int type = query % 3;
            const std::string league = leagues[query % 6];
            SCOPED_TRACE(testing::Message() << "range " << setting.range << ", query " << query);
            EXPECT_EQ(FindPredictionEntries(type, values[0], values[1], values[2], values[3], values[4], league),
                      FindPredictionEntriesByFullSort(type, values, league));
            std::array<double, 5> odds {};
            bool complete = true;
            PredictFromArchive(type, odds[0], odds[1], odds[2], odds[3], odds[4], values[0], values[1], values[2],
                               values[3], values[4], {}, CTeamData(), CTeamData(), 0, 0, complete, league);
            EXPECT_EQ(odds, PredictByFullSort(type, values, league));
            predicted += odds[0] != 0.0;
        }
    }
    EXPECT_GT(predicted, 150);
}
