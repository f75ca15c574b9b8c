/*
 * Tests that the settings file keeps every global setting, list and competition across
 * SaveConfiguration and LoadConfiguration, and what a load does when the file is missing, cut
 * short, padded, behind a link, or when its seasons cannot be found. All state is shared through
 * the g_ globals and the fixture's data directory. Each test follows the same order: set globals,
 * save, reset them with SetDefaultConfiguration or ClearConfiguration, load, then check the
 * globals and the messages caught by CRecordingMessages. Several tests read the raw bytes, where
 * each string takes 64 bytes and each other field takes 8.
 */
#include "competition_fixtures.h"
#include "platform/byte_stream.h"
#include "platform/directory_walk.h"
#include "storage/data_files.h"
#include "storage_fixture.h"

#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Adds to the storage fixture the settings file's path and a set of seasons to list in it.
class ConfigurationTest : public StorageTest
{
protected:
    // The settings file sits in the fixture's data directory, so each test starts without one.
    std::string ConfigPath() const { return DataFile("Quorlin.cfg"); }

    // Writes three seasons, one of them in the subfolder Italy, and lists them as two
    // competitions. The favourites are in a different order from the competitions, so a load that
    // rebuilt the favourites from the competition list would fail the order check.
    void ListSeasons()
    {
        fs::create_directories(DataFile("Italy"));
        WriteSeason("Italy/Italian Serie A 2006-2007.qr", {"Milan", "Inter"});
        WriteSeason("Italian Serie B 2006-2007.qr", {"Bari", "Lecce"});
        WriteSeason("Czech Liga 2006-2007.qr", {"Sparta", "Slavia"});
        CActualCompetition italy("Italy");
        // The stored folder is an old absolute path that does not match where the file now lies
        // (Italy/). The round-trip test expects only the file name to be kept, and the load still
        // finds the file inside the subfolder.
        italy.AddPart("TAL", "C:\\old\\path\\Italian Serie A 2006-2007.qr", 1);
        italy.AddPart("TAL2", "Italian Serie B 2006-2007.qr", 0);
        CActualCompetition czech("Czech");
        // The flags 1, 0 and 2 differ from part to part, so a round trip shows which part each
        // flag was read back into.
        czech.AddPart("CES", "Czech Liga 2006-2007.qr", 2);
        g_arrActualCompetitions = {italy, czech};
        g_arrFavoriteCompetitions = {"Czech", "Italy"};
    }
};

} // namespace

TEST_F(ConfigurationTest, AMissingFileGivesTheDefaultFile)
{
    CRecordingMessages messages;
    // With no file present, the load reports one problem and writes a file of defaults. Its 1256
    // bytes are 64 for the version, 3 × 8 for the counts of three empty lists, 2 × 64 for fields
    // 11 and 12, and 130 × 8 for the other fields 6 to 137, including the empty bookmaker list's
    // count.
    LoadConfiguration();
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "File problem : " + ConfigPath() + "\nNew default configuration file will be created.");
    EXPECT_EQ(messages.messages[0].caption, "Quorlin");
    EXPECT_EQ(fs::file_size(ConfigPath()), 1256u);

    // The default file reads back without a message and changes nothing.
    messages.messages.clear();
    // The value 2 is reset by SetDefaultConfiguration before the load, so the checks below show
    // that reading the default file leaves the default power type 1 and the default home-team
    // background colour in place.
    g_nPowerCalculationType = 2;
    SetDefaultConfiguration();
    LoadConfiguration();
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(g_nPowerCalculationType, 1);
    EXPECT_EQ(g_clrHomeTeamBack, 0x00FF00u);
}

// Sets settings of every kind (strings, ints, doubles, colours, sort states and lists) to values
// unlike their defaults. A value the load failed to restore would then show.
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
    // SetDefaultConfiguration is followed by clearing the three lists, so every list value checked
    // below can only have come from the file.
    SetDefaultConfiguration();
    g_arrActualCompetitions.clear();
    g_arrFavoriteCompetitions.clear();
    g_arrFavoriteBookmakers.clear();
    CRecordingMessages messages;
    LoadConfiguration();
    EXPECT_TRUE(messages.messages.empty());

    ASSERT_EQ(g_arrActualCompetitions.size(), 2u);
    // The saved path of Italy's first part pointed to an old folder; only the file name comes
    // back.
    EXPECT_EQ(g_arrActualCompetitions[0].GetPartFileName(0), "Italian Serie A 2006-2007.qr") << "only the name is kept";
    EXPECT_EQ(g_arrActualCompetitions[0].GetPartLeagueCode(1), "TAL2");
    EXPECT_EQ(g_arrActualCompetitions[1].GetPartFlag(0), 2);
    EXPECT_EQ(g_arrFavoriteCompetitions, (CStringArray {"Czech", "Italy"}));
    EXPECT_EQ(g_strLastResultsUpdate, "07 August 2005");
    EXPECT_EQ(g_nPowerCalculationType, 2);
    // The change factor is never set in this test. The load derives 1.5 from the power type 2 it
    // read.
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

// Reads the written file field by field through the low-level cipher readers. This pins where the
// first colour (field 13) and the first sort column (field 56) sit.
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
    // "06.03" is the version written when g_strVersion was not changed.
    EXPECT_EQ(version, "06.03");
    for (int field = 0; field < 8; ++field)
        ReadCipherInt(ar, value); // three empty lists' counts and fields 6-10
    // Fields 11 and 12 are the two update-date strings.
    ReadCipherString(ar, version);
    ReadCipherString(ar, version);
    ReadCipherInt(ar, value);
    EXPECT_EQ(value, 77);
    // Skips fields 14 to 55, that is, the other 41 colours and field 55.
    for (int field = 14; field <= 55; ++field)
        ReadCipherInt(ar, value);
    ReadCipherInt(ar, value);
    EXPECT_EQ(value, 55);
}

// A competition whose part file is gone or unreadable is dropped whole and without a message. The
// settings that follow the list in the file are still read.
TEST_F(ConfigurationTest, CompetitionsWithMissingOrDamagedFilesAreDroppedAlone)
{
    ListSeasons();
    g_nPredictionType = 2;
    SaveConfiguration();
    // Italy now has one part missing, so all of Italy goes, including its part that is still
    // readable.
    fs::remove(DataFile("Italian Serie B 2006-2007.qr"));
    // A damaged file of another competition.
    WriteWholeFile(DataFile("Czech Liga 2006-2007.qr"), std::string(100, 'x'));
    // A season that is on disk but not listed is not added by the load.
    WriteSeason("Extra.qr", {"a", "b"});

    SetDefaultConfiguration();
    CRecordingMessages messages;
    LoadConfiguration();
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_TRUE(g_arrActualCompetitions.empty()) << "Italy lost a part, Czech is damaged";
    // With both competitions dropped, the favourites naming them are removed too.
    EXPECT_TRUE(g_arrFavoriteCompetitions.empty());
    EXPECT_EQ(g_nPredictionType, 2) << "the settings after the list are still read";
}

// The start-up finds every listed part through one walk of the data
// directory, however many parts are listed.
TEST_F(ConfigurationTest, TheListIsCheckedWithOneWalkOfTheDataDirectory)
{
    // Adds twelve more competitions, each in a folder of its own, and one whose file never exists.
    // The count of directory walks must not grow with the number of parts.
    ListSeasons();
    for (int league = 1; league <= 12; ++league) {
        const std::string name = "League " + std::to_string(league);
        fs::create_directories(DataFile(name));
        WriteSeason(name + "/" + name + ".qr", {"a", "b"});
        CActualCompetition competition(name);
        competition.AddPart("L", name + ".qr", 0);
        g_arrActualCompetitions.push_back(competition);
    }
    CActualCompetition missing("Missing");
    missing.AddPart("M", "Missing.qr", 0);
    g_arrActualCompetitions.push_back(missing);
    SaveConfiguration();

    // As a start finds the data directory: not walked yet.
    ForgetDataDirectoryIndex();
    ClearConfiguration();
    const size_t walks = GetFolderWalkCount();
    LoadConfiguration();
    // The competition whose file is missing is dropped, leaving the 2 + 12 that exist.
    EXPECT_EQ(g_arrActualCompetitions.size(), 14u) << "Italy, Czech and the 12 leagues";
    EXPECT_EQ(GetFolderWalkCount() - walks, 1u);
}

// When a subfolder cannot be listed, a competition whose part might lie there is kept rather than
// dropped, and the one message names that folder.
TEST_F(ConfigurationTest, ACompetitionInAFolderThatCannotBeListedIsKeptAndTheFolderNamed)
{
    ListSeasons();
    SaveConfiguration();
    // Gives the data directory and the settings file normal permissions, so only the locked
    // subfolder affects the load.
    SetPermissions(m_dataDir.Path(), 0755);
    SetPermissions(ConfigPath(), 0644);

    g_arrActualCompetitions.clear();
    CRecordingMessages messages;
    {
        // The braces limit the lock's life to the load; the checks after them run once it is gone.
        const CUnlistableFolder locked(DataFile("Italy"));
        // Where the lock does not stop the listing, the case cannot be shown, so the test is
        // skipped rather than failed.
        if (!locked.IsEffective())
            GTEST_SKIP() << "file permissions cannot be made to bite here";
        LoadConfiguration();
    }
    ASSERT_EQ(g_arrActualCompetitions.size(), 2u) << "Italy's Serie A may lie in the folder: kept";
    EXPECT_EQ(g_arrActualCompetitions[0].GetName(), "Italy");
    // Italy keeps both parts, even though Serie A could not be confirmed on disk.
    EXPECT_EQ(g_arrActualCompetitions[0].GetPartCount(), 2);
    ASSERT_EQ(messages.messages.size(), 1u);
    // Unlike the message for a missing settings file, this message has no line about a new default
    // file.
    EXPECT_EQ(messages.messages[0].text, "File problem : " + DataFile("Italy"));
    EXPECT_EQ(messages.messages[0].caption, "Quorlin");
    EXPECT_EQ(messages.messages[0].icon, MessageIcon::Error);
}

// A file cut short keeps what was read before the cut: every field and list
// read whole has the file's value, the rest its default, and the competition
// being read is lost with every later one. The damaged file is kept aside
// whole, and the file written anew holds what the run goes on with.
TEST_F(ConfigurationTest, ADamagedFileKeepsTheValuesReadBeforeTheDamage)
{
    ListSeasons();
    // Every probed setting gets a value unlike its default, so each probe below can tell a value
    // read from the file from one left at its default. "06.02" differs from the version written by
    // default.
    g_strVersion = "06.02";
    g_nPowerCalculationType = 2;
    g_dPowerChangeFactor = 1.5; // what that type sets
    g_strLastOddsUpdate = "08 August 2005";
    g_clrGraphHomeOp = 0x010203;  // field 13, the first colour
    g_clrDraw = 0x040506;         // field 20
    g_clrRemovedOdds = 0x070809;  // field 54, the last colour
    g_nSureWinsMinimumWin = 4;    // field 55
    g_nOverallTableSortColumn = 3; // field 56
    g_bGraphAwayApShow = 1;       // field 111
    g_nPredictionType = 3;        // field 112
    g_arrFavoriteBookmakers = {5, 9};
    g_dDeviationLimit = 1.25;     // field 122
    g_nFilterPredictionTo = 80;   // field 137
    SaveConfiguration();
    // 1952 is the 1256 bytes of a default file plus 552 for Italy (344) and Czech (208), 128 for
    // two favourite names and 16 for two bookmaker ids.
    const std::string bytes = ReadWholeFile(ConfigPath());
    // Strings take 64 bytes, every other field 8: Italy's two parts end at 416.
    ASSERT_EQ(bytes.size(), 1952u);

    // Joins the competition names in list order, for example "Italy;Czech;".
    const auto competitions = [] {
        std::string joined;
        for (const CActualCompetition& competition : g_arrActualCompetitions)
            joined += competition.GetName() + ";";
        return joined;
    };
    const auto favourites = [] {
        std::string joined;
        for (const std::string& name : g_arrFavoriteCompetitions)
            joined += name + ";";
        return joined;
    };
    // A probe pairs a setting's getter with the byte offset where its field ends in the file. A
    // probe ending at or before a cut must keep the saved value.
    struct Probe
    {
        const char* name;
        size_t end; // the offset where its field or list ends
        std::function<std::string()> value;
    };
    // The offsets follow from the layout. The version ends at 64 and the competition count at 72.
    // Italy ends at 72 + 344 = 416, and Czech at 416 + 208 = 624. The reserved count and favourite
    // count take 624 to 640, and two names bring it to 768. Fields 6 to 10 end at 808, the two
    // dates at 936 and field 13 at 944. The draw colour, field 20, ends at 944 + 7 × 8 = 1000.
    const std::vector<Probe> probes = {
        {"version", 64, [] { return g_strVersion; }},
        {"Italy listed", 416, [&] { return std::to_string(competitions().find("Italy;") == 0); }},
        {"Czech listed", 624, [&] { return std::to_string(competitions() == "Italy;Czech;"); }},
        {"favourite competitions", 768, favourites},
        {"power type", 808,
         [] { return std::to_string(g_nPowerCalculationType) + "/" + std::to_string(g_dPowerChangeFactor); }},
        {"last odds update", 936, [] { return g_strLastOddsUpdate; }},
        {"first colour", 944, [] { return std::to_string(g_clrGraphHomeOp); }},
        {"draw colour", 1000, [] { return std::to_string(g_clrDraw); }},
        {"last colour", 1272, [] { return std::to_string(g_clrRemovedOdds); }},
        {"sure wins", 1280, [] { return std::to_string(g_nSureWinsMinimumWin); }},
        {"first sort column", 1288, [] { return std::to_string(g_nOverallTableSortColumn); }},
        {"last graph switch", 1728, [] { return std::to_string(g_bGraphAwayApShow); }},
        {"prediction type", 1736, [] { return std::to_string(g_nPredictionType); }},
        {"first favourite bookmaker", 1776,
         [] { return g_arrFavoriteBookmakers.empty() ? "none" : std::to_string(g_arrFavoriteBookmakers[0]); }},
        {"deviation limit", 1832, [] { return std::to_string(g_dDeviationLimit); }},
        {"last field", 1952, [] { return std::to_string(g_nFilterPredictionTo); }},
    };
    std::vector<std::string> saved, byDefault;
    for (const Probe& probe : probes)
        saved.push_back(probe.value());
    ClearConfiguration();
    // Records every probe's value after ClearConfiguration and requires it to differ from the
    // saved one. Without this, a probe could pass whichever value the damaged load kept.
    for (size_t i = 0; i < probes.size(); ++i) {
        byDefault.push_back(probes[i].value());
        ASSERT_NE(saved[i], byDefault[i]) << probes[i].name;
    }

    // The cuts fall inside fields and lists and on their boundaries, and include one that adds
    // junk after a whole file.
    const struct
    {
        const char* label;
        // A size larger than the file means the whole file followed by 8 junk bytes.
        size_t size; // over bytes.size(): junk follows the whole file
    } cuts[] = {
        {"empty", 0},
        {"inside the second competition", 500},
        {"after the favourite competitions", 768},
        {"inside a colour", 997},
        {"after the colours", 1272},
        {"inside the graph switches", 1700},
        {"inside the favourite bookmakers", 1776},
        {"one byte short", 1951},
        {"a field too many", 1960},
    };
    for (const auto& cut : cuts) {
        SCOPED_TRACE(cut.label);
        // The 8 junk bytes take the file to 1960 bytes, the size listed in that cut.
        const std::string damaged = cut.size <= bytes.size() ? bytes.substr(0, cut.size) : bytes + "junkjunk";
        WriteWholeFile(ConfigPath(), damaged);
        // Removes a copy left by the previous cut, so the check below sees only this load's copy.
        fs::remove(ConfigPath() + ".bad");
        ClearConfiguration();
        {
            CRecordingMessages messages;
            LoadConfiguration();
            ASSERT_EQ(messages.messages.size(), 1u);
            // Every damage, including the empty file and trailing junk, gives this one message
            // naming the settings file and the copy kept aside.
            EXPECT_EQ(messages.messages[0].text, "Archive problem : " + ConfigPath() +
                                                     "\nNew default configuration file will be created.\n"
                                                     "The damaged file was kept as " + ConfigPath() + ".bad.");
        }
        // The copy keeps the damaged bytes exactly, not the file written afterwards.
        EXPECT_EQ(ReadWholeFile(ConfigPath() + ".bad"), damaged);
        std::vector<std::string> kept;
        for (size_t i = 0; i < probes.size(); ++i) {
            kept.push_back(probes[i].value());
            // Example: a cut at 997 falls inside the draw colour (944 to 1000). The first colour,
            // ending at 944, keeps the saved value, while the draw colour and everything after it
            // take the default. A cut at 500 inside Czech (416 to 624) keeps Italy only. At 1960
            // every probe ends within the file, so all saved values are kept despite the message.
            EXPECT_EQ(kept[i], probes[i].end <= cut.size ? saved[i] : byDefault[i]) << probes[i].name;
        }
        // The file written anew reads back whole, as the run went on.
        ClearConfiguration();
        CRecordingMessages messages;
        LoadConfiguration();
        EXPECT_TRUE(messages.messages.empty());
        for (size_t i = 0; i < probes.size(); ++i)
            EXPECT_EQ(probes[i].value(), kept[i]) << probes[i].name;
    }
}

// Every list keeps the elements read whole before a damage, in order, and
// none filled in: a list's count is no promise that its elements are there.
// Six one-part competitions take 208 bytes each from byte 72, so the second
// ends at 488, and a cut at 500 leaves far fewer bytes than six competitions
// need; each favourite competition takes 64 bytes, each bookmaker id 8.
TEST_F(ConfigurationTest, EveryListKeepsTheElementsReadWholeBeforeADamage)
{
    // Six one-part competitions, so that a cut can land inside a later competition.
    const std::vector<std::string> names = {"One", "Two", "Three", "Four", "Five", "Six"};
    for (const std::string& name : names) {
        WriteSeason(name + " 2006-2007.qr", {name + " A", name + " B"});
        CActualCompetition competition(name);
        competition.AddPart("C" + name, name + " 2006-2007.qr", 0);
        g_arrActualCompetitions.push_back(competition);
    }
    g_arrFavoriteCompetitions = {"Six", "Two", "Four"};
    g_arrFavoriteBookmakers = {5, 9, 12};
    g_nPredictionType = 2;
    SaveConfiguration();
    const std::string bytes = ReadWholeFile(ConfigPath());
    // 72 bytes for the version and the competition count, six competitions of 208 bytes, and the
    // reserved list's count: 1328.
    const size_t favoritesAt = 72 + 6 * 208 + 8;         // the favourites' count
    // 1328 + 8 for the favourite count + 3 × 64 names + 992 for fields 6 to 115 = 2520. The 992 is
    // two 64-byte date strings plus 108 eight-byte fields.
    const size_t bookmakersAt = favoritesAt + 8 + 3 * 64 + 992; // the bookmakers' count
    // After the bookmaker count come three 8-byte ids and fields 117 to 137, which are 21 × 8 =
    // 168 bytes, for 2720 in all.
    ASSERT_EQ(bytes.size(), bookmakersAt + 8 + 3 * 8 + 168);

    // Writes each element through a stream and ends it with ';', so lists of names and lists of
    // ints compare as text.
    const auto joined = [](const auto& list) {
        std::string text;
        for (const auto& element : list) {
            std::ostringstream one;
            one << element;
            text += one.str() + ";";
        }
        return text;
    };
    const struct
    {
        const char* label;
        std::string damaged;
        const char* competitions;
        const char* favorites;
        const char* bookmakers;
    } cases[] = {
        {"cut inside the third competition", bytes.substr(0, 500), "One;Two;", "", ""},
        {"cut inside the third favourite", bytes.substr(0, favoritesAt + 8 + 2 * 64 + 30),
         "One;Two;Three;Four;Five;Six;", "Six;Two;", ""},
        {"the second bookmaker id damaged",
         bytes.substr(0, bookmakersAt + 16) + EncipheredField("x9") + bytes.substr(bookmakersAt + 24),
         "One;Two;Three;Four;Five;Six;", "Six;Two;Four;", "5;"},
    };
    for (const auto& damage : cases) {
        SCOPED_TRACE(damage.label);
        WriteWholeFile(ConfigPath(), damage.damaged);
        fs::remove(ConfigPath() + ".bad");
        ClearConfiguration();
        {
            CRecordingMessages messages;
            LoadConfiguration();
            ASSERT_EQ(messages.messages.size(), 1u);
            // rfind from position 0 checks only that the message starts with the archive problem
            // and the file path.
            EXPECT_EQ(messages.messages[0].text.rfind("Archive problem : " + ConfigPath(), 0), 0u);
        }
        const auto competitions = [] {
            std::vector<std::string> listed;
            for (const CActualCompetition& competition : g_arrActualCompetitions)
                listed.push_back(competition.GetName());
            return listed;
        };
        // Listed after the damaged load, so it reads the globals as that load left them.
        EXPECT_EQ(joined(competitions()), damage.competitions);
        EXPECT_EQ(joined(g_arrFavoriteCompetitions), damage.favorites);
        EXPECT_EQ(joined(g_arrFavoriteBookmakers), damage.bookmakers);
        // The file written anew holds exactly what the run goes on with.
        ClearConfiguration();
        CRecordingMessages messages;
        LoadConfiguration();
        EXPECT_TRUE(messages.messages.empty());
        EXPECT_EQ(joined(competitions()), damage.competitions);
        EXPECT_EQ(joined(g_arrFavoriteCompetitions), damage.favorites);
        EXPECT_EQ(joined(g_arrFavoriteBookmakers), damage.bookmakers);
    }
}

// A "Quorlin.cfg" that is a link to a file kept elsewhere stays that link:
// the damaged bytes are copied aside, and the new file is written where the
// link leads.
TEST_F(ConfigurationTest, ADamagedLinkedFileKeepsItsLink)
{
    // A temporary folder outside the data directory holds the real file that the link points to.
    CTempFolder elsewhere;
    const std::string target = elsewhere.File("my settings.cfg");
    WriteWholeFile(target, "damaged");
    fs::create_symlink(target, ConfigPath());
    CRecordingMessages messages;
    LoadConfiguration();
    ASSERT_EQ(messages.messages.size(), 1u);
    // The copy aside is named after the link, not after the target file.
    EXPECT_NE(messages.messages[0].text.find("kept as " + ConfigPath() + ".bad."), std::string::npos);
    ASSERT_TRUE(fs::is_symlink(ConfigPath()));
    EXPECT_EQ(fs::read_symlink(ConfigPath()), target);
    // The bytes are copied into a regular file rather than the link being moved, so the link
    // itself stays where it is.
    EXPECT_FALSE(fs::is_symlink(ConfigPath() + ".bad"));
    EXPECT_EQ(ReadWholeFile(ConfigPath() + ".bad"), "damaged");
    // 1256 bytes is the size of a file of defaults, now written into the target through the link.
    EXPECT_EQ(fs::file_size(target), 1256u) << "the defaults, written through the link";
    messages.messages.clear();
    LoadConfiguration();
    EXPECT_TRUE(messages.messages.empty());
}

// In maintenance start mode, the load empties the last-results date even though the file holds
// one.
TEST_F(ConfigurationTest, TheMaintenanceModeForgetsTheUpdateDates)
{
    g_strLastResultsUpdate = "07 August 2005";
    SaveConfiguration();
    g_nStartMode = kMaintenanceStartMode;
    LoadConfiguration();
    EXPECT_TRUE(g_strLastResultsUpdate.empty());
    // The start mode is a shared global, so it is put back for the tests that follow.
    g_nStartMode = 0;
}

// Every setting at the field number it has in the file: each gets a value of
// its own, and the written file is read field by field.
TEST_F(ConfigurationTest, EveryFieldStandsAtItsNumber)
{
    // Maps each field number to the int setting stored there. Every int or colour setting gets
    // 1000 plus its field number, so a setting read from a neighbouring field would show a wrong
    // value.
    std::map<int, int*> ints = {
        {6, &g_bShowOnlyFavorites},        {7, &g_bShowOnlyWithFixtures},     {8, &g_nPredictView},
        {9, &g_bAlwaysCalculatePredictions}, {10, &g_nPowerCalculationType}, {55, &g_nSureWinsMinimumWin},
        {100, &g_bGraphHomeOpShow},        {101, &g_bGraphHomeOpSeasonAvg},   {102, &g_bGraphHomeOpLastSeasonAvg},
        {103, &g_bGraphAwayOpShow},        {104, &g_bGraphAwayOpSeasonAvg},   {105, &g_bGraphAwayOpLastSeasonAvg},
        {106, &g_bGraphHomeHpShow},        {107, &g_bGraphHomeHpSeasonAvg},   {108, &g_bGraphHomeHpLastSeasonAvg},
        {109, &g_bGraphAwayApShow},        {110, &g_bGraphAwayApSeasonAvg},   {111, &g_bGraphAwayApLastSeasonAvg},
        {112, &g_nPredictionType},         {113, &g_nGoalsHandicap},          {114, &g_nOddsSelection},
        {115, &g_bOnlyFavoriteBookmakers}, {117, &g_nWeightOverallPower},     {118, &g_nWeightCurrentPower},
        {119, &g_nWeightHomeAwayPower},    {120, &g_nWeightPrevOverallPower}, {121, &g_nWeightPrevHomeAwayPower},
        {123, &g_nMaxPartOfMatchesSet},    {124, &g_bHideExtraTimeResults},   {126, &g_nFixturesMinValueChoice},
        {129, &g_bFixturesFirstRounds},    {130, &g_nFilterResultType},       {131, &g_bImportOnlyFavorites},
        {132, &g_nFinderOddsDifference},   {133, &g_nFinderSeriesKind1},      {134, &g_nFinderSeriesKind2},
        {135, &g_nFinderSeriesLength},     {136, &g_nFilterPredictionFrom},   {137, &g_nFilterPredictionTo},
    };
    // The 22 column and order pairs fill fields 56 to 99, column first. The last pair takes 56 + 2
    // × 21 = 98 and 99.
    int* const sortPairs[22][2] = {
        {&g_nOverallTableSortColumn, &g_nOverallTableSortOrder},
        {&g_nHomeTableSortColumn, &g_nHomeTableSortOrder},
        {&g_nAwayTableSortColumn, &g_nAwayTableSortOrder},
        {&g_nSpareSortColumn3, &g_nSpareSortOrder3},
        {&g_nAllMatchesSortColumn, &g_nAllMatchesSortOrder},
        {&g_nHomeTeamMatchesSortColumn, &g_nHomeTeamMatchesSortOrder},
        {&g_nAwayTeamMatchesSortColumn, &g_nAwayTeamMatchesSortOrder},
        {&g_nPowerTableSortColumn, &g_nPowerTableSortOrder},
        {&g_nSeriesSortColumn, &g_nSeriesSortOrder},
        {&g_nHistorySortColumn, &g_nHistorySortOrder},
        {&g_nCommonMatchesSortColumn, &g_nCommonMatchesSortOrder},
        {&g_nHomeAwayPowerHomeSortColumn, &g_nHomeAwayPowerHomeSortOrder},
        {&g_nHomeAwayPowerAwaySortColumn, &g_nHomeAwayPowerAwaySortOrder},
        {&g_nCurrentPowerHomeSortColumn, &g_nCurrentPowerHomeSortOrder},
        {&g_nCurrentPowerAwaySortColumn, &g_nCurrentPowerAwaySortOrder},
        {&g_nOverallPowerHomeSortColumn, &g_nOverallPowerHomeSortOrder},
        {&g_nOverallPowerAwaySortColumn, &g_nOverallPowerAwaySortOrder},
        {&g_nTeamSettingsSortColumn, &g_nTeamSettingsSortOrder},
        {&g_nSpareSortColumn2, &g_nSpareSortOrder2},
        {&g_nSpareSortColumn1, &g_nSpareSortOrder1},
        {&g_nOddsTableSortColumn, &g_nOddsTableSortOrder},
        {&g_nBookmakersOddsSortColumn, &g_nBookmakersOddsSortOrder},
    };
    for (int pair = 0; pair < 22; ++pair) {
        ints[56 + 2 * pair] = sortPairs[pair][0];
        ints[57 + 2 * pair] = sortPairs[pair][1];
    }
    // The 42 colours fill fields 13 to 54 in this order.
    const std::map<int, ColorRef*> colors = {
        {13, &g_clrGraphHomeOp},          {14, &g_clrGraphAwayOp},          {15, &g_clrGraphHomeHp},
        {16, &g_clrGraphAwayAp},          {17, &g_clrHomeTeamBack},         {18, &g_clrAwayTeamBack},
        {19, &g_clrHomeWin},              {20, &g_clrDraw},                 {21, &g_clrAwayWin},
        {22, &g_clrHomeTeamText},         {23, &g_clrAwayTeamText},         {24, &g_clrHomeTeamResultText},
        {25, &g_clrAwayTeamResultText},   {26, &g_clrAllMatchesColumns},    {27, &g_clrOtherMatchesColumns},
        {28, &g_clrGoalsColumns},         {29, &g_clrChampionshipPromotion}, {30, &g_clrUefaPromotionBarage},
        {31, &g_clrRelegationBarage},     {32, &g_clrDirectRelegation},     {33, &g_clrAllSeriesColumns},
        {34, &g_clrHomeSeriesColumns},    {35, &g_clrAwaySeriesColumns},    {36, &g_clrPrevSeasonHomeMatches},
        {37, &g_clrPrevSeasonAwayMatches}, {38, &g_clrAllHistoryHomeMatches}, {39, &g_clrAllHistoryAwayMatches},
        {40, &g_clrPowerHomeColumns},     {41, &g_clrPowerAwayColumns},     {42, &g_clrHomeTeamWin},
        {43, &g_clrCommonDraw},           {44, &g_clrAwayTeamWin},          {45, &g_clrOddsPredictionsMark},
        {46, &g_clrInaccuratePredictions}, {47, &g_clrAvgOddsAllMatches},   {48, &g_clrAvgOddsHomeMatches},
        {49, &g_clrAvgOddsAwayMatches},   {50, &g_clrBetRatioProfit},       {51, &g_clrBetRatioLoss},
        {52, &g_clrHigherStartingOdds},   {53, &g_clrLowerStartingOdds},    {54, &g_clrRemovedOdds},
    };
    const std::map<int, double*> reals = {
        {122, &g_dDeviationLimit}, {125, &g_dUnderOverLine}, {127, &g_dFilterOddsFrom}, {128, &g_dFilterOddsTo}};
    const std::map<int, std::string*> texts = {
        {1, &g_strVersion}, {11, &g_strLastResultsUpdate}, {12, &g_strLastOddsUpdate}};
    // For example, field 55 is written as 1055, field 122 as 122.25, and field 11 as "field 11".
    const auto valueOf = [](int field) { return 1000 + field; };
    const auto realOf = [](int field) { return field + 0.25; };
    const auto textOf = [](int field) { return "field " + std::to_string(field); };
    const auto setAll = [&] {
        for (const auto& [field, value] : ints)
            *value = valueOf(field);
        for (const auto& [field, value] : colors)
            *value = static_cast<ColorRef>(valueOf(field));
        for (const auto& [field, value] : reals)
            *value = realOf(field);
        for (const auto& [field, value] : texts)
            *value = textOf(field);
        // Field 116 holds the favourite bookmakers as a count followed by the ids.
        g_arrFavoriteBookmakers = {31, 32};
    };
    setAll();
    SaveConfiguration();

    // Reads the saved bytes from memory through the file-level cipher readers.
    CMemoryFile file("Quorlin.cfg", ReadWholeFile(ConfigPath()));
    const auto nextInt = [&] {
        int32_t value;
        ReadFileCipherInt(file, value);
        return value;
    };
    std::string text;
    ReadFileCipherString(file, text);
    EXPECT_EQ(text, textOf(1));
    // With no competitions and no favourites, each list in the head of the file is just a zero
    // count.
    EXPECT_EQ(nextInt(), 0) << "2: no competitions";
    EXPECT_EQ(nextInt(), 0) << "4: the reserved list";
    EXPECT_EQ(nextInt(), 0) << "5: no favourite competitions";
    // Reads each field in the way its map gives. Field 116 takes three ints: the count 2, then 31
    // and 32.
    for (int field = 6; field <= 137; ++field) {
        if (texts.count(field)) {
            ReadFileCipherString(file, text);
            EXPECT_EQ(text, textOf(field)) << field;
        } else if (reals.count(field)) {
            double value;
            ReadFileCipherDouble(file, value);
            EXPECT_EQ(value, realOf(field)) << field;
        } else if (field == 116) {
            EXPECT_EQ(nextInt(), 2) << field;
            EXPECT_EQ(nextInt(), 31) << field;
            EXPECT_EQ(nextInt(), 32) << field;
        } else {
            // Stops the test if some field number from 6 to 137 has no setting in any map, since
            // the reader could not know how to read it.
            ASSERT_TRUE(ints.count(field) || colors.count(field)) << "no setting for field " << field;
            EXPECT_EQ(nextInt(), valueOf(field)) << field;
        }
    }
    EXPECT_EQ(file.GetPosition(), file.GetLength()) << "nothing follows field 137";

    // And every value is read back from its own field.
    SetDefaultConfiguration();
    g_arrFavoriteBookmakers.clear();
    LoadConfiguration();
    for (const auto& [field, value] : ints)
        EXPECT_EQ(*value, valueOf(field)) << field;
    for (const auto& [field, value] : colors)
        EXPECT_EQ(*value, static_cast<ColorRef>(valueOf(field))) << field;
    for (const auto& [field, value] : reals)
        EXPECT_EQ(*value, realOf(field)) << field;
    EXPECT_EQ(g_arrFavoriteBookmakers, (std::vector<int>{31, 32}));
}
