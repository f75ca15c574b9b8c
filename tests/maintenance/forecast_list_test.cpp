// The prediction archive rebuilt from the factor statistics: entries merged by
// league and the chosen factors, sorted by the chosen factors, and the
// progress list.

#include "maintenance/forecast_list.h"
#include "storage/storage_fixture.h"

namespace {

// Factor values af, cf, ha; the two history factors are 0 throughout.
std::string Key(int af, int cf, int ha, const std::string& league)
{
    const auto code = [](int value) { return std::to_string(5000 + value); };
    return code(af) + "_AF_" + code(cf) + "_CF_" + code(ha) + "_HA_5000_HIA_5000_HIH_" + league;
}

const CFactorStatisticsMap kStatistics = {
    {Key(-1, 3, 5, "ALP"), "0-0-0-0-1-0-0#0:1"},
    {Key(0, 1, 0, "ALP"), "1-0-0-2-0-0-1#3:0|1:1|0:0|0:4"},
    {Key(0, 1, 0, "BET"), "0-0-0-1-0-0-0#2:2"},
    {Key(0, 2, 3, "ALP"), "0-1-1-0-0-0-0#2:0|1:0"},
    // No "_HIH_" after four characters: skipped.
    {"5000_AF_5000_CF_5000_HA_5000_HIA_5000HIH_ALP", "3-0-0-0-0-0-0#1:0|2:0|3:0"},
};

// An archive entry as league, af, cf, ha, home wins, draws, away wins, scores.
std::string Describe(const CForecastData& entry)
{
    std::string text = entry.GetLeagueCode();
    for (int value : {static_cast<int>(entry.GetAfValue()), static_cast<int>(entry.GetCfValue()),
                      static_cast<int>(entry.GetHaValue()), entry.GetHomeWins(), entry.GetDraws(),
                      entry.GetAwayWins()})
        text += " " + std::to_string(value);
    for (const CScoreData& score : entry.GetResults())
        text += " " + std::to_string(score.GetHomeGoals()) + ":" + std::to_string(score.GetAwayGoals());
    return text;
}

class ForecastListTest : public StorageTest
{
};

} // namespace

TEST_F(ForecastListTest, EntriesOfOneLeagueAndEqualChosenFactorsBecomeOne)
{
    struct Case
    {
        std::vector<const char*> factors;
        std::vector<std::string> archive;
    };
    const Case cases[] = {
        // "_AF_" alone: the two ALP entries with af 0 merge into the first, which keeps its own cf and ha.
        {{"_AF_"},
         {"ALP -1 3 5 0 0 1 0:1", "ALP 0 1 0 3 2 1 3:0 1:1 0:0 0:4 2:0 1:0", "BET 0 1 0 0 1 0 2:2"}},
        // "_CF_" alone: nothing merges; the record quicksort puts the equal cf 1 of BET before ALP.
        {{"_CF_"},
         {"BET 0 1 0 0 1 0 2:2", "ALP 0 1 0 1 2 1 3:0 1:1 0:0 0:4", "ALP 0 2 3 2 0 0 2:0 1:0",
          "ALP -1 3 5 0 0 1 0:1"}},
        // The order of the names is the order of the sort: ha first, so af -1 comes last.
        {{"_HA_", "_AF_"},
         {"BET 0 1 0 0 1 0 2:2", "ALP 0 1 0 1 2 1 3:0 1:1 0:0 0:4", "ALP 0 2 3 2 0 0 2:0 1:0",
          "ALP -1 3 5 0 0 1 0:1"}},
    };
    for (const Case& c : cases) {
        std::vector<CFactorNameData> names;
        for (const char* factor : c.factors)
            names.emplace_back(factor);
        std::vector<std::string> archive;
        for (const CForecastData& entry : BuildForecastList(kStatistics, names))
            archive.push_back(Describe(entry));
        EXPECT_EQ(archive, c.archive) << c.factors.front();
    }
}

TEST_F(ForecastListTest, EveryHundredthEntryGoesIntoTheProgressList)
{
    CFactorStatisticsMap statistics;
    for (int i = 0; i < 250; ++i)
        statistics[Key(i, 0, 0, "ALP")] = "1-0-0-0-0-0-0#1:0";
    std::vector<int> done;
    const std::vector<CForecastData> archive =
        BuildForecastList(statistics, {CFactorNameData("_AF_")}, [&](int count, int total) {
            EXPECT_EQ(total, 250);
            done.push_back(count);
        });
    EXPECT_EQ(archive.size(), 250u);
    EXPECT_EQ(done.size(), 250u);
    EXPECT_EQ(done.back(), 250);
    EXPECT_EQ(ReadWholeFile(DataFile(kForecastProgressListName)), "0 - 250\r\n100 - 250\r\n200 - 250\r\n");
}
