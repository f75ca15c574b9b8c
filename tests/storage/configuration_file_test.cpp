#include "competition_fixtures.h"
#include "platform/directory_walk.h"
#include "storage/data_files.h"
#include "storage_fixture.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

class ConfigurationTest : public StorageTest
{
protected:
    std::string ConfigPath() const { return DataFile("Quorlin.cfg"); }

    void ListSeasons()
    {
        fs::create_directories(DataFile("Italy"));
        WriteSeason("Italy/Italian Serie A 2006-2007.qr", {"Milan", "Inter"});
        WriteSeason("Italian Serie B 2006-2007.qr", {"Bari", "Lecce"});
        WriteSeason("Czech Liga 2006-2007.qr", {"Sparta", "Slavia"});
        CActualCompetition italy("Italy");
        italy.AddPart("TAL", "C:\\old\\path\\Italian Serie A 2006-2007.qr", 1);
        italy.AddPart("TAL2", "Italian Serie B 2006-2007.qr", 0);
        CActualCompetition czech("Czech");
        czech.AddPart("CES", "Czech Liga 2006-2007.qr", 2);
        g_arrActualCompetitions = {italy, czech};
        g_arrFavoriteCompetitions = {"Czech", "Italy"};
    }
};

} // namespace

TEST_F(ConfigurationTest, AMissingFileGivesTheDefaultFile)
{
    CRecordingMessages messages;
    LoadConfiguration();
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "File problem : " + ConfigPath() + "\nNew default configuration file will be created.");
    EXPECT_EQ(messages.messages[0].caption, "Quorlin");
    EXPECT_EQ(fs::file_size(ConfigPath()), 1256u);

    // The default file reads back without a message and changes nothing.
    messages.messages.clear();
    g_nPowerCalculationType = 2;
    SetDefaultConfiguration();
    LoadConfiguration();
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(g_nPowerCalculationType, 1);
    EXPECT_EQ(g_clrHomeTeamBack, 0x00FF00u);
}

TEST_F(ConfigurationTest, EverySettingSurvivesASaveAndALoad)
{
    ListSeasons();
    g_strLastResultsUpdate = "07 August 2005";
    g_strLastOddsUpdate = "08 August 2005";
    g_nPowerCalculationType = 2;
    g_nPredictionType = 3;
    g_dUnderOverLine = 3.5;
    g_dDeviationLimit = 1.25;
    g_dFilterOddsTo = 12.5;
    g_nFilterPredictionTo = 80;
    g_bGraphAwayApShow = 1;
    g_clrGraphHomeOp = 0x123456;
    g_clrRemovedOdds = 0x00ABCDEF;
    g_nOverallTableSortColumn = 4;
    g_nBookmakersOddsSortOrder = 1;
    g_arrFavoriteBookmakers = {5, 9};
    SaveConfiguration();

    // Change everything, then read the file back.
    const auto savedCompetitions = g_arrActualCompetitions;
    SetDefaultConfiguration();
    g_arrActualCompetitions.clear();
    g_arrFavoriteCompetitions.clear();
    g_arrFavoriteBookmakers.clear();
    CRecordingMessages messages;
    LoadConfiguration();
    EXPECT_TRUE(messages.messages.empty());

    ASSERT_EQ(g_arrActualCompetitions.size(), 2u);
    EXPECT_EQ(g_arrActualCompetitions[0].GetPartFileName(0), "Italian Serie A 2006-2007.qr") << "only the name is kept";
    EXPECT_EQ(g_arrActualCompetitions[0].GetPartLeagueCode(1), "TAL2");
    EXPECT_EQ(g_arrActualCompetitions[1].GetPartFlag(0), 2);
    EXPECT_EQ(g_arrFavoriteCompetitions, (CStringArray {"Czech", "Italy"}));
    EXPECT_EQ(g_strLastResultsUpdate, "07 August 2005");
    EXPECT_EQ(g_nPowerCalculationType, 2);
    EXPECT_EQ(g_dPowerChangeFactor, 1.5);
    EXPECT_EQ(g_nPredictionType, 3);
    EXPECT_EQ(g_dUnderOverLine, 3.5);
    EXPECT_EQ(g_dDeviationLimit, 1.25);
    EXPECT_EQ(g_dFilterOddsTo, 12.5);
    EXPECT_EQ(g_nFilterPredictionTo, 80);
    EXPECT_EQ(g_bGraphAwayApShow, 1);
    EXPECT_EQ(g_clrGraphHomeOp, 0x123456u);
    EXPECT_EQ(g_clrRemovedOdds, 0x00ABCDEFu);
    EXPECT_EQ(g_nOverallTableSortColumn, 4);
    EXPECT_EQ(g_nBookmakersOddsSortOrder, 1);
    EXPECT_EQ(g_arrFavoriteBookmakers, (std::vector<int> {5, 9}));
}

TEST_F(ConfigurationTest, TheFieldOrderIsThatOfTheFile)
{
    // The first colour stored is the home team's curve, the first sort state
    // the overall table's column.
    g_clrGraphHomeOp = 77;
    g_nOverallTableSortColumn = 55;
    SaveConfiguration();
    CBinaryFile file(ConfigPath(), CBinaryFile::Mode::Read);
    CArchive ar(file, CArchive::Mode::Load);
    std::string version;
    int32_t value;
    ReadCipherString(ar, version);
    EXPECT_EQ(version, "06.03");
    for (int field = 0; field < 8; ++field)
        ReadCipherInt(ar, value); // three empty lists' counts and fields 6-10
    ReadCipherString(ar, version);
    ReadCipherString(ar, version);
    ReadCipherInt(ar, value);
    EXPECT_EQ(value, 77);
    for (int field = 14; field <= 55; ++field)
        ReadCipherInt(ar, value);
    ReadCipherInt(ar, value);
    EXPECT_EQ(value, 55);
}

TEST_F(ConfigurationTest, CompetitionsWithMissingOrDamagedFilesAreDroppedAlone)
{
    ListSeasons();
    g_nPredictionType = 2;
    SaveConfiguration();
    fs::remove(DataFile("Italian Serie B 2006-2007.qr"));
    // A damaged file of another competition.
    WriteWholeFile(DataFile("Czech Liga 2006-2007.qr"), std::string(100, 'x'));
    WriteSeason("Extra.qr", {"a", "b"});

    SetDefaultConfiguration();
    CRecordingMessages messages;
    LoadConfiguration();
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_TRUE(g_arrActualCompetitions.empty()) << "Italy lost a part, Czech is damaged";
    EXPECT_TRUE(g_arrFavoriteCompetitions.empty());
    EXPECT_EQ(g_nPredictionType, 2) << "the settings after the list are still read";
}

TEST_F(ConfigurationTest, ADamagedFileIsKeptAsideAndTheRestKeepsItsDefaults)
{
    g_clrDraw = 0x010203;
    g_nPredictionType = 3;
    SaveConfiguration();
    // Cut right after the colours (field 54).
    const std::string bytes = ReadWholeFile(ConfigPath());
    const size_t afterColours = 64 + 8 + 8 + 8 + 5 * 8 + 2 * 64 + 42 * 8;
    WriteWholeFile(ConfigPath(), bytes.substr(0, afterColours));

    SetDefaultConfiguration();
    CRecordingMessages messages;
    LoadConfiguration();
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Archive problem : " + ConfigPath() +
                                             "\nNew default configuration file will be created.\n"
                                             "The damaged file was kept as " + ConfigPath() + ".bad.");
    EXPECT_EQ(g_clrDraw, 0x010203u) << "read before the cut";
    EXPECT_EQ(g_nPredictionType, 0) << "after the cut: the default";
    EXPECT_EQ(ReadWholeFile(ConfigPath() + ".bad"), bytes.substr(0, afterColours));
    EXPECT_EQ(fs::file_size(ConfigPath()), 1256u);
}

TEST_F(ConfigurationTest, TheMaintenanceModeForgetsTheUpdateDates)
{
    g_strLastResultsUpdate = "07 August 2005";
    SaveConfiguration();
    g_nStartMode = kMaintenanceStartMode;
    LoadConfiguration();
    EXPECT_TRUE(g_strLastResultsUpdate.empty());
    g_nStartMode = 0;
}
