// The predictor over the sample data's prediction archive, against the plain
// search that sorts every candidate.

#include "sample_data_fixture.h"

#include "support/full_sort_predictor.h"

#include <array>
#include <cstdint>
#include <vector>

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
    // All five factors as the archive was made, and "_AF_" alone, under which
    // every distance is shared by many entries, so that hundreds tie at the
    // cut-off.
    const std::vector<CFactorNameData> allNames = g_arrFactorNames;
    const std::vector<CFactorNameData> factorSets[] = {allNames, {CFactorNameData("_AF_")}};
    int predicted = 0;
    for (const std::vector<CFactorNameData>& names : factorSets) {
      g_arrFactorNames = names;
      for (const auto& setting : settings) {
        g_nPredictionsRange = setting.range;
        g_dDeviationLimit = setting.deviationLimit;
        // The plain sort is slow over so many ties: fewer searches there.
        for (int query = 0; query < (names.size() == 1 ? 12 : 60); ++query) {
            const CForecastData& near = g_arrForecastArchive[static_cast<size_t>(
                draw(static_cast<int>(g_arrForecastArchive.size())))];
            const std::array<int, 5> values = {near.GetAfValue() + draw(41) - 20, near.GetCfValue() + draw(21) - 10,
                                               near.GetHaValue() + draw(41) - 20, near.GetHiaValue(),
                                               near.GetHihValue() + (draw(2) ? 0 : draw(11) - 5)};
            const int type = query % 3;
            const std::string league = leagues[query % 6];
            SCOPED_TRACE(testing::Message() << names.size() << " factors, range " << setting.range << ", query "
                                            << query);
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
    }
    g_arrFactorNames = allNames;
    EXPECT_GT(predicted, 180);
}
