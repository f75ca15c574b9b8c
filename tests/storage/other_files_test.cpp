#include "platform/directory_walk.h"
#include "storage/data_files.h"
#include "storage_fixture.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

class DataFilesTest : public StorageTest
{
protected:
    void SetUp() override
    {
        StorageTest::SetUp();
        g_arrFactorNames.clear();
        g_arrForecastArchive.clear();
        g_arrUnderOverArchive.clear();
        g_arrColors.clear();
        g_mapFactorStatistics.clear();
    }
};

} // namespace

TEST_F(DataFilesTest, BookmakersRoundTripAndLookups)
{
    CRecordingMessages messages;
    LoadBookmakers();
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text,
              "File problem : " + DataFile("Bookmakers.dat") + "\nNew default bookmakers file will be created.");
    EXPECT_EQ(fs::file_size(DataFile("Bookmakers.dat")), 8u);

    g_arrBookmakers = {CBookmakerData("Bet One", "WWW", std::string(300, 'u'), 7, 11, "betone"),
                       CBookmakerData("Tipos", "SVK", "http://tipos", 3, 0, ""),
                       CBookmakerData("Second Seven", "WWW", "", 7, 0, "")};
    SaveBookmakers();
    g_arrBookmakers.clear();
    LoadBookmakers();
    ASSERT_EQ(g_arrBookmakers.size(), 3u);
    EXPECT_EQ(g_arrBookmakers[0].GetWebAddress(), std::string(256, 'u'));
    EXPECT_EQ(g_arrBookmakers[0].GetCarried(), 11);
    EXPECT_EQ(g_arrBookmakers[0].GetKeyName(), "betone");
    EXPECT_EQ(g_arrBookmakers[1], CBookmakerData("Tipos", "SVK", "http://tipos", 3, 0, ""));
    EXPECT_EQ(GetBookmakerName(7), "Bet One");
    EXPECT_EQ(GetBookmakerName(8), "");
    EXPECT_EQ(GetBookmakerId("TIPOS"), 3);
    EXPECT_EQ(GetBookmakerId("none"), -1);
    EXPECT_EQ(GetBookmakerUrl("tipos"), "http://tipos");
    EXPECT_EQ(messages.messages.size(), 1u);
}

TEST_F(DataFilesTest, ForecastRoundTrip)
{
    CRecordingMessages messages;
    LoadForecast();
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].caption, "Error");
    EXPECT_EQ(fs::file_size(DataFile("Forecast.dat")), 24u);

    g_arrFactorNames = {CFactorNameData("_AF_"), CFactorNameData("_ha_")};
    CForecastData entry, unset;
    entry.Set("ANG2", -120, 32, -50, 100, -10000, 5, 3, 2, {CScoreData(2, 0), CScoreData(1, 1)});
    g_arrForecastArchive = {entry, unset};
    CUnderOverData underOver;
    underOver.Set("ANG2", 55.5, 61.25, -10.0, 3);
    g_arrUnderOverArchive = {underOver};
    SaveForecast();
    EXPECT_EQ(fs::file_size(DataFile("Forecast.dat")), 24u + 2 * 64 + 2 * 80 + 2 * 16 + 40);

    g_arrFactorNames.clear();
    g_arrForecastArchive.clear();
    g_arrUnderOverArchive.clear();
    LoadForecast();
    EXPECT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(g_arrFactorNames.size(), 2u);
    ASSERT_EQ(g_arrForecastArchive.size(), 2u);
    EXPECT_EQ(g_arrForecastArchive[0], entry);
    EXPECT_EQ(g_arrForecastArchive[0].GetHihValue(), -10000);
    EXPECT_EQ(g_arrForecastArchive[1].GetHomeWins(), 0) << "unset counts are written as 0";
    EXPECT_EQ(g_arrUnderOverArchive, std::vector<CUnderOverData> {underOver});
}

TEST_F(DataFilesTest, AForecastFileCutInTheArchiveKeepsWhatWasRead)
{
    g_arrFactorNames = {CFactorNameData("_AF_")};
    CForecastData first, second;
    first.Set("A", 1, 2, 3, 4, 5, 1, 1, 1, {});
    second.Set("B", 1, 2, 3, 4, 5, 1, 1, 1, {CScoreData(1, 0)});
    g_arrForecastArchive = {first, second};
    SaveForecast();
    const std::string bytes = ReadWholeFile(DataFile("Forecast.dat"));
    WriteWholeFile(DataFile("Forecast.dat"), bytes.substr(0, 8 + 64 + 8 + 80 + 40));

    g_arrFactorNames.clear();
    g_arrForecastArchive.clear();
    CRecordingMessages messages;
    LoadForecast();
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_NE(messages.messages[0].text.find("Archive problem : "), std::string::npos);
    EXPECT_TRUE(FileExists(DataFile("Forecast.dat.bad")));
    ASSERT_EQ(g_arrForecastArchive.size(), 1u);
    EXPECT_EQ(g_arrForecastArchive[0], first);
    EXPECT_EQ(g_arrFactorNames.size(), 1u);
    EXPECT_EQ(fs::file_size(DataFile("Forecast.dat")), 24u + 64 + 80) << "rewritten from what was read";
}

TEST_F(DataFilesTest, ForecastFactorsAndHandicaps)
{
    g_arrFactorNames = {CFactorNameData("_AF_"), CFactorNameData("_ha_")};
    CForecastData a, b, c;
    a.Set("ANG2", 10, 1, 30, 0, 0, 0, 0, 0, {});
    b.Set("ANG2", 10, 2, 30, 0, 0, 0, 0, 0, {});
    c.Set("ang2", 10, 1, 30, 0, 0, 0, 0, 0, {});
    EXPECT_TRUE(a.HasSameFactors(b)) << "_CF_ is not among the factors";
    EXPECT_FALSE(a.HasSameFactors(c)) << "league codes compare with their case";

    struct Case
    {
        int handicap;
        bool home, draw, away;
    };
    const CScoreData score(1, 2);
    for (const Case& test : {Case {0, false, true, false}, Case {1, true, false, false}, Case {2, false, false, true},
                             Case {3, false, false, true}}) {
        g_nGoalsHandicap = test.handicap;
        EXPECT_EQ(score.IsHomeWin(), test.home) << test.handicap;
        EXPECT_EQ(score.IsDraw(), test.draw) << test.handicap;
        EXPECT_EQ(score.IsAwayWin(), test.away) << test.handicap;
    }
    g_nGoalsHandicap = 0;
}

TEST_F(DataFilesTest, StatisticsFileIsAPlainArchive)
{
    SaveStatistics();
    EXPECT_EQ(ReadWholeFile(DataFile("Statistics.dat")), std::string(4, '\0'));

    const std::string longKey(300, 'k');
    g_mapFactorStatistics[longKey] = "1-2-3-4-5-6-7";
    SaveStatistics();
    const std::string bytes = ReadWholeFile(DataFile("Statistics.dat"));
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x01\x00\x00\x00\xFF\x2C\x01k", 8));
    CMemoryFile file("statistics", bytes);
    CArchive ar(file, CArchive::Mode::Load);
    int32_t count, value;
    std::string key;
    ar >> count;
    ar.ReadString(key);
    EXPECT_EQ(key, longKey);
    for (int expected = 1; expected <= 7; ++expected) {
        ar >> value;
        EXPECT_EQ(value, expected);
    }
    ar >> value;
    EXPECT_EQ(value, 0) << "no scores without '#'";
    EXPECT_EQ(ar.GetBytesLeft(), 0u);
}

TEST_F(DataFilesTest, ColourTable)
{
    CRecordingMessages messages;
    LoadColors();
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "File problem : " + DataFile("Colors.cfg") + "\nNew color file will be created.");
    EXPECT_EQ(ReadWholeFile(DataFile("Colors.cfg")), std::string(4, '\0'));

    g_arrColors = {CColorData("Missing goals", 0x0000FF, 3), CColorData("Odd date", 0x00FF00, 0)};
    SaveColors();
    g_arrColors.clear();
    LoadColors();
    EXPECT_EQ(g_arrColors, (std::vector<CColorData> {CColorData("Missing goals", 0x0000FF, 3),
                                                     CColorData("Odd date", 0x00FF00, 0)}));
}
