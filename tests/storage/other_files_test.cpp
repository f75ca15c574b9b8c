#include "model/helpers.h"
#include "platform/directory_walk.h"
#include "storage/data_file.h"
#include "storage/data_files.h"
#include "storage_fixture.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <iterator>
#include <utility>
#include <vector>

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
        g_arrCompetitionFixtures.clear();
        g_arrFixtures.clear();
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

    // A load replaces what the program holds: loaded over itself, nothing comes twice.
    LoadForecast();
    EXPECT_EQ(g_arrFactorNames.size(), 2u);
    EXPECT_EQ(g_arrForecastArchive.size(), 2u);
    EXPECT_EQ(g_arrUnderOverArchive.size(), 1u);
}

namespace {

class CForecastPumpCount : public CRecordingMessages
{
public:
    void PumpMessages() override { ++pumps; }
    int pumps = 0;
};

} // namespace

// The waiting events are dispatched between chunks of a long archive, not
// before every entry: 600 entries take three pumps, and none is lost.
TEST_F(DataFilesTest, ALongForecastArchiveLoadsInChunksBetweenPumps)
{
    CForecastData entry;
    entry.Set("ANG2", -120, 32, -50, 100, 9999, 1, 0, 0, {CScoreData(2, 0)});
    g_arrFactorNames = {CFactorNameData("_AF_")};
    g_arrForecastArchive.assign(4100, entry);
    SaveForecast();
    g_arrFactorNames.clear();
    g_arrForecastArchive.clear();

    CForecastPumpCount messages;
    LoadForecast();
    EXPECT_EQ(messages.pumps, 3);
    EXPECT_TRUE(messages.messages.empty());
    ASSERT_EQ(g_arrForecastArchive.size(), 4100u);
    EXPECT_EQ(g_arrForecastArchive[4099], entry);
}

// A file that breaks off is kept aside, and what was read of it goes with it:
// the run goes on with the defaults and the new file holds them, never the
// part of the damaged file that could be read, which would read back as whole.
// Only the configuration keeps the settings it read before the damage, each
// read whole, and the defaults of the rest: here all but the last field.
TEST_F(DataFilesTest, ADamagedFileOfEveryKindIsKeptAsideAndWrittenAnew)
{
    const struct
    {
        const char* file;
        std::function<void()> fill;
        std::function<void()> clear; // the state before the load at start-up
        std::function<void()> load;
        std::function<void()> save;
        const char* consequence;
        bool keepsWhatWasRead = false;
    } cases[] = {
        {"Quorlin.cfg",
         [] {
             g_nPredictionType = 3;
             g_clrDraw = 0x010203;
             g_arrFavoriteBookmakers = {4, 9};
         },
         ClearConfiguration, LoadConfiguration, SaveConfiguration,
         "New default configuration file will be created.", true},
        {"Bookmakers.dat",
         [] {
             g_arrBookmakers = {CBookmakerData("Bet One", "WWW", "", 7, 0, ""),
                                CBookmakerData("Tipos", "SVK", "http://tipos", 3, 0, "")};
         },
         [] { g_arrBookmakers.clear(); }, LoadBookmakers, SaveBookmakers,
         "New default bookmakers file will be created."},
        {"Forecast.dat",
         [] {
             g_arrFactorNames = {CFactorNameData("_AF_")};
             CForecastData entry;
             entry.Set("ANG", 1, 2, 3, 4, 5, 6, 7, 8, {CScoreData(2, 1)});
             g_arrForecastArchive = {entry, entry};
             CUnderOverData underOver;
             underOver.Set("ANG", 55.5, 61.25, -10.0, 3);
             g_arrUnderOverArchive = {underOver};
         },
         [] {
             g_arrFactorNames.clear();
             g_arrForecastArchive.clear();
             g_arrUnderOverArchive.clear();
         },
         LoadForecast, SaveForecast, "New default forecast file will be created."},
        {"Colors.cfg",
         [] { g_arrColors = {CColorData("Missing goals", 0x0000FF, 3), CColorData("Odd date", 0x00FF00, 0)}; },
         [] { g_arrColors.clear(); }, LoadColors, SaveColors, "New color file will be created."},
    };
    for (const auto& c : cases) {
        const std::string path = DataFile(c.file);
        c.clear();
        c.save();
        const std::string defaults = ReadWholeFile(path);
        c.fill();
        c.save();
        // Every record but the last is whole; the last breaks off.
        const std::string cut = ReadWholeFile(path);
        ASSERT_GT(cut.size(), defaults.size()) << c.file;
        WriteWholeFile(path, cut.substr(0, cut.size() - 3));

        c.clear();
        CRecordingMessages messages;
        c.load();
        ASSERT_EQ(messages.messages.size(), 1u) << c.file;
        EXPECT_EQ(messages.messages[0].text, "Archive problem : " + path + "\n" + c.consequence +
                                                 "\nThe damaged file was kept as " + path + ".bad.");
        EXPECT_EQ(ReadWholeFile(path + ".bad"), cut.substr(0, cut.size() - 3)) << c.file;
        // The last field of the configuration is at its default anyway.
        const std::string expected = c.keepsWhatWasRead ? cut : defaults;
        EXPECT_EQ(ToHex(ReadWholeFile(path)), ToHex(expected)) << c.file << ": written from what the run goes on with";
        // A later save of the run writes the same: nothing else of the
        // damaged file stayed in memory.
        c.save();
        EXPECT_EQ(ToHex(ReadWholeFile(path)), ToHex(expected)) << c.file;
    }
}

// A first count that is no number ("-?7") followed by any bytes read as 0
// under the atol rule: the file loaded as an empty list without a word, and
// the next save wrote the empty list over it. Such a count, and bytes after
// the content (here a field that reads well by itself), are damage like a cut
// file: reported, kept aside, and nothing of the file taken.
TEST_F(DataFilesTest, ACountThatIsNoNumberOrBytesAfterTheContentAreDamage)
{
    constexpr size_t kNoCount = std::string::npos; // the count is a plain integer
    const struct
    {
        const char* file;
        std::function<void()> fill;
        std::function<void()> clear; // the state before the load at start-up
        std::function<void()> load;
        std::function<void()> save;
        size_t countOffset; // of the first count
        std::string firstLine; // empty: "Archive problem : <path>"
        const char* consequence;
        // The configuration keeps what it read before the damage; the other
        // files keep nothing of a damaged file.
        bool keepsWhatWasRead = false;
    } cases[] = {
        {"Quorlin.cfg", [] { g_arrFavoriteBookmakers = {4, 9}; }, ClearConfiguration, LoadConfiguration,
         SaveConfiguration, kStringFieldSize, {}, "\nNew default configuration file will be created.", true},
        {"Bookmakers.dat", [] { g_arrBookmakers = {CBookmakerData("Bet One", "WWW", "", 7, 0, "")}; },
         [] { g_arrBookmakers.clear(); }, LoadBookmakers, SaveBookmakers, 0, {},
         "\nNew default bookmakers file will be created."},
        {"Fixtures.dat",
         [] {
             CCompetitionFixtures competition("League.qr");
             CFixtureEntry entry;
             entry.Set(0, 1, "", "", AddDaysToDateNumber(GetTodayDateNumber(), 3), "20:45", 0);
             competition.m_arrFixtures = {entry};
             g_arrCompetitionFixtures = {competition};
         },
         [] { g_arrCompetitionFixtures.clear(); }, LoadFixtures, [] { SaveFixtures(); }, 0,
         "Fixtures archive problem", ""},
        {"Forecast.dat",
         [] {
             g_arrFactorNames = {CFactorNameData("_AF_")};
             CForecastData entry;
             entry.Set("ANG", 1, 2, 3, 4, 5, 6, 7, 8, {CScoreData(2, 1)});
             g_arrForecastArchive = {entry};
         },
         [] {
             g_arrFactorNames.clear();
             g_arrForecastArchive.clear();
             g_arrUnderOverArchive.clear();
         },
         LoadForecast, SaveForecast, 0, {}, "\nNew default forecast file will be created."},
        {"Colors.cfg", [] { g_arrColors = {CColorData("Odd date", 0x00FF00, 0)}; }, [] { g_arrColors.clear(); },
         LoadColors, SaveColors, kNoCount, {}, "\nNew color file will be created."},
    };
    for (const auto& c : cases) {
        const std::string path = DataFile(c.file);
        c.clear();
        c.save();
        const std::string defaults = ReadWholeFile(path);
        c.fill();
        c.save();
        const std::string valid = ReadWholeFile(path);
        ASSERT_GT(valid.size(), defaults.size()) << c.file;

        std::vector<std::pair<std::string, std::string>> inputs;
        if (c.countOffset != kNoCount) {
            const std::string upToCount = valid.substr(0, c.countOffset) + EncipheredField("     -?7");
            inputs.emplace_back("a count that is no number", upToCount + valid.substr(upToCount.size()));
            inputs.emplace_back("a count that is no number, and nothing after it", upToCount);
        }
        inputs.emplace_back("bytes after the content",
                            valid + (c.countOffset == kNoCount ? std::string(4, '\0') : EncipheredField("0")));
        for (const auto& [what, input] : inputs) {
            SCOPED_TRACE(std::string(c.file) + ": " + what);
            WriteWholeFile(path, input);
            c.clear();
            CRecordingMessages messages;
            c.load();
            const std::string firstLine = c.firstLine.empty() ? "Archive problem : " + path : c.firstLine;
            EXPECT_EQ(messages.messages.size(), 1u);
            EXPECT_EQ(messages.messages.empty() ? std::string() : messages.messages[0].text,
                      firstLine + c.consequence + "\nThe damaged file was kept as " + path + ".bad.");
            if (!FileExists(path + ".bad")) {
                ADD_FAILURE() << "the damaged file was not kept";
                continue;
            }
            EXPECT_EQ(ToHex(ReadWholeFile(path + ".bad")), ToHex(input));
            // Only bytes after the content leave the whole content read.
            const bool readWhole = what == "bytes after the content";
            c.save();
            EXPECT_EQ(ToHex(ReadWholeFile(path)), ToHex(c.keepsWhatWasRead && readWhole ? valid : defaults));
            std::remove((path + ".bad").c_str());
        }
    }
}

// Each damaged copy is kept under a name of its own, and the message names
// it: a second damage renamed over the first ".bad", losing the first bytes
// while the message said they were kept.
TEST_F(DataFilesTest, EveryDamagedCopyIsKeptAndTheMessageNamesIt)
{
    const std::string path = DataFile("Quorlin.cfg");
    const std::string kept[] = {path + ".bad", path + ".bad.1", path + ".bad.2"};
    for (size_t i = 0; i < std::size(kept); ++i) {
        WriteWholeFile(path, "damaged copy " + std::to_string(i));
        CRecordingMessages messages;
        LoadConfiguration();
        ASSERT_EQ(messages.messages.size(), 1u) << i;
        EXPECT_EQ(messages.messages[0].text, "Archive problem : " + path +
                                                 "\nNew default configuration file will be created."
                                                 "\nThe damaged file was kept as " + kept[i] + ".");
    }
    for (size_t i = 0; i < std::size(kept); ++i)
        EXPECT_EQ(ReadWholeFile(kept[i]), "damaged copy " + std::to_string(i)) << kept[i];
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

namespace {

const char* const kLeftAsItIs = "The file exists but cannot be read. It is left as it is, and this run does not write "
                                "over it.";


} // namespace

// A file that is there but cannot be read (here: no read permission) is not a
// missing file: its loader says so and neither it nor any later save of the
// run replaces it with the defaults in memory.
TEST_F(DataFilesTest, AnUnreadableFileOfEveryKindIsKeptAsItIs)
{
    const struct
    {
        const char* file;
        std::function<void()> fill;
        std::function<void()> load;
        std::function<void()> save;
        std::string firstLine; // empty: "File problem : <path>"
        const char* caption;
    } cases[] = {
        {"Quorlin.cfg", [] { g_nPredictionType = 3; }, LoadConfiguration, SaveConfiguration, {}, "Quorlin"},
        {"Bookmakers.dat", [] { g_arrBookmakers = {CBookmakerData("Bet One", "WWW", "", 7, 0, "")}; },
         LoadBookmakers, SaveBookmakers, {}, "Quorlin"},
        {"Forecast.dat",
         [] {
             CForecastData entry;
             entry.Set("ANG", 1, 2, 3, 4, 5, 6, 7, 8, {CScoreData(2, 1)});
             g_arrForecastArchive = {entry};
         },
         LoadForecast, SaveForecast, {}, "Error"},
        {"Colors.cfg", [] { g_arrColors = {CColorData("Warning", 0x123456, 2)}; }, LoadColors, SaveColors, {},
         "Error"},
        {"Fixtures.dat", [] { g_arrCompetitionFixtures = {CCompetitionFixtures("Some League.qr")}; }, LoadFixtures,
         SaveFixtures, "Fixtures file problem", "Quorlin"},
    };
    // Anyone may write into the folder, so that a loader that wrongly wrote
    // over the file would succeed and be caught.
    SetPermissions(m_dataDir.Path(), 0777);
    for (const auto& c : cases) {
        const std::string path = DataFile(c.file);
        c.fill();
        c.save();
        const std::string bytes = ReadWholeFile(path);
        SetPermissions(path, 0);
        SetDefaultConfiguration();
        CRecordingMessages messages;
        {
            const CWithoutRootPowers user;
            if (!user.IsEffective())
                GTEST_SKIP() << "file permissions cannot be made to bite here";
            c.load();
            c.save();
        }
        SetPermissions(path, 0644);
        EXPECT_EQ(ReadWholeFile(path), bytes) << c.file;
        ASSERT_EQ(messages.messages.size(), 1u) << c.file;
        const std::string firstLine = c.firstLine.empty() ? "File problem : " + path : c.firstLine;
        EXPECT_EQ(messages.messages[0].text, firstLine + "\n" + kLeftAsItIs) << c.file;
        EXPECT_EQ(messages.messages[0].caption, c.caption) << c.file;
        EXPECT_EQ(messages.messages[0].icon, MessageIcon::Error) << c.file;
    }
    EXPECT_EQ(g_nPredictionType, 0) << "the program goes on with the defaults in memory";
}

TEST_F(DataFilesTest, TheResultTellsMissingUnreadableDamagedAndUnwritableApart)
{
    CRecordingMessages messages;
    const CDataFileMessages wording("Caption", "Defaults follow.", "Nothing saved.");
    const auto readInt = [](CByteStream& file) {
        char bytes[4];
        file.ReadExact(bytes, sizeof bytes);
    };

    CFileResult result = LoadDataFile("Absent.dat", readInt, wording);
    EXPECT_EQ(result.status, FileStatus::Missing);
    EXPECT_EQ(result.path, DataFile("Absent.dat"));
    EXPECT_EQ(messages.messages.back().text, "File problem : " + DataFile("Absent.dat") + "\nDefaults follow.");

    WriteWholeFile(DataFile("Short.dat"), "ab");
    result = LoadDataFile("Short.dat", readInt, wording);
    EXPECT_EQ(result.status, FileStatus::Damaged);
    EXPECT_EQ(result.GetProblemText(), "Archive problem : " + DataFile("Short.dat"));
    EXPECT_EQ(messages.messages.back().text, "Archive problem : " + DataFile("Short.dat") +
                                                 "\nDefaults follow.\nThe damaged file was kept as " +
                                                 DataFile("Short.dat") + ".bad.");
    EXPECT_EQ(ReadWholeFile(DataFile("Short.dat.bad")), "ab");

    // A folder where the file should be can be neither read nor replaced.
    std::filesystem::create_directories(DataFile("Folder.dat"));
    EXPECT_EQ(LoadDataFile("Folder.dat", readInt, wording).status, FileStatus::Unreadable);
    const size_t shown = messages.messages.size();
    result = SaveDataFile("Folder.dat", [](CByteStream&) {}, wording);
    EXPECT_EQ(result.status, FileStatus::Unwritable);
    EXPECT_EQ(messages.messages.size(), shown) << "the load already said the file is left alone";

    result = SaveDataFile("No such folder/New.dat", [](CByteStream& file) { file.Write("x", 1); }, wording);
    EXPECT_EQ(result.status, FileStatus::Unwritable);
    EXPECT_EQ(messages.messages.back().text,
              "File problem : " + DataFile("No such folder/New.dat") + "\nNothing saved.");
    EXPECT_EQ(messages.messages.back().caption, "Caption");
}
