// The factor statistics and the prediction archive shipped with the sample
// data are those the data editors' own tools make on it.

#include "sample_data_fixture.h"

#include "maintenance/database_repairs.h"
#include "maintenance/forecast_list.h"

#include <filesystem>

// "Fix database", then "Prediction method" with the factors the shipped
// archive names (the dialog opens with them chosen), run in the maintenance
// mode on a copy of the directory: both files come out as shipped, byte for
// byte. The demo league is a league used for calculations like any other, so
// its matches are counted; the cup is not.
TEST_F(SampleDataTest, TheShippedArchiveIsTheDataEditorsRebuild)
{
    CTempFolder copy;
    std::filesystem::copy(s_pFolder->Path(), copy.Path(), std::filesystem::copy_options::recursive);
    const std::string forecast = ReadWholeFile(copy.File("Forecast.dat"));
    const std::string statistics = ReadWholeFile(copy.File("Statistics.dat"));

    CRecordingMessages messages;
    g_strDataDir = copy.Path();
    g_nStartMode = kMaintenanceStartMode;
    SetDefaultConfiguration();
    g_arrActualCompetitions.clear();
    LoadConfiguration();
    g_arrFactorNames.clear();
    g_arrForecastArchive.clear();
    LoadForecast();
    EXPECT_EQ(g_arrFactorNames.size(), 5u);

    g_arrForecastArchive.clear();
    CCompetitionFileFailures failures;
    FixDatabaseFolder({}, g_mapFactorStatistics, {}, failures);
    EXPECT_TRUE(failures.IsEmpty()) << failures.FormatText();
    SaveStatistics();
    RebuildPredictionArchive(g_arrFactorNames);
    SaveForecast();
    g_nStartMode = 0;
    EXPECT_TRUE(messages.messages.empty());

    std::map<std::string, int> leagues;
    for (const CForecastData& entry : g_arrForecastArchive)
        ++leagues[entry.GetLeagueCode()];
    EXPECT_EQ(leagues.count("DEMO"), 1u);
    EXPECT_EQ(leagues.count("DEMOC"), 0u);

    const std::string rebuilt = ReadWholeFile(copy.File("Forecast.dat"));
    EXPECT_TRUE(rebuilt == forecast) << "shipped " << forecast.size() << " bytes, rebuilt " << rebuilt.size();
    const std::string counted = ReadWholeFile(copy.File("Statistics.dat"));
    EXPECT_TRUE(counted == statistics) << "shipped " << statistics.size() << " bytes, rebuilt " << counted.size();
    g_mapFactorStatistics.clear();
    g_arrForecastArchive.clear();
}
