// Every reader of the data files fed damaged copies of a file its own writer
// made: cut short, with a bit flipped, with bytes overwritten, with a huge or
// negative count, or random bytes. Each must end in a failure or a sound
// result, never allocate for a count the file cannot hold, and never lose the
// damaged bytes by writing over them.

#include "competition_fixtures.h"
#include "platform/dates.h"
#include "platform/directory_walk.h"
#include "storage/data_files.h"
#include "storage/import_match_file.h"
#include "storage_fixture.h"
#include "support/reader_fuzz.h"

#include <functional>

namespace {

// A fixture for feeding damaged files to each reader and loader. It pins today's date and empties
// the global lists the loaders fill, so each test starts on the same day with nothing left by
// earlier tests.
class ReaderFuzzTest : public StorageTest
{
protected:
    void SetUp() override
    {
        StorageTest::SetUp();
        SetTodayOverride({2007, 5, 12});
        g_arrFactorNames.clear();
        g_arrForecastArchive.clear();
        g_arrUnderOverArchive.clear();
        g_arrColors.clear();
        g_arrCompetitionFixtures.clear();
        g_arrFixtures.clear();
    }
    void TearDown() override
    {
        ClearTodayOverride();
        StorageTest::TearDown();
    }

    // A loader that failed on input kept the bytes: the file is either still
    // there untouched or kept aside as "<name>.bad".
    void ExpectDamagedBytesKept(const std::string& name, const std::string& input)
    {
        const std::string path = DataFile(name);
        const std::string bad = path + ".bad";
        const bool kept = (FileExists(path) && ReadWholeFile(path) == input) ||
                          (FileExists(bad) && ReadWholeFile(bad) == input);
        // The first 64 bytes in hex show which input broke the rule.
        EXPECT_TRUE(kept) << name << " on " << input.size() << " bytes: " << ToHex(input.substr(0, 64));
        // The kept-aside copy is removed so that a stale copy cannot make the next input look
        // kept.
        std::remove(bad.c_str());
    }

    // Writes input as a data file, runs load, and checks what became of it;
    // true when the load took it without a message.
    bool LoadDamaged(const std::string& name, const std::string& input, const std::function<void()>& load)
    {
        PutFile(DataFile(name), input);
        // The loaders return nothing, and a message recorded during the load is the only sign of
        // failure.
        const size_t before = m_messages.messages.size();
        load();
        if (m_messages.messages.size() == before)
            return true;
        ExpectDamagedBytesKept(name, input);
        return false;
    }

    // Takes every message box of the loaders.
    CRecordingMessages m_messages;
};

} // namespace

TEST_F(ReaderFuzzTest, CompetitionFilesFailOrReadWholeAndTheOpenOneStaysAsItWas)
{
    CCompetition full = MakeFullCompetition();
    ASSERT_TRUE(WriteCompetitionFile("Fuzz.qr", full.header, full.teams, full.matches));
    const std::string path = DataFile("Fuzz.qr");
    const std::string valid = ReadWholeFile(path);
    // Opening the valid file fills g_arrTeams and g_arrMatches, the state that every damaged open
    // is checked against.
    ASSERT_TRUE(OpenCompetitionFile("Fuzz.qr", false));
    const CTeamArray openTeams = g_arrTeams;
    const CMatchArray openMatches = g_arrMatches;

    // Seed 1 fixes which damaged inputs are made, and the callback returns whether the input was
    // read whole.
    FuzzReader("competition file", valid, 1, [&](const std::string& input) {
        PutFile(path, input);
        CCompetition read;
        CCompetitionOptions options;
        options.strFileName = "Fuzz.qr";
        options.deriveLeagueId = true;
        const CFileResult result = ReadCompetitionFile("Fuzz.qr", read, options);
        // Damage may show only as Damaged; any other status fails the test.
        EXPECT_TRUE(result.status == FileStatus::Ok || result.status == FileStatus::Damaged)
            << static_cast<int>(result.status);
        // On success each match's home and away indices must lie inside the team list. On failure
        // the loop runs over an empty array.
        for (const CMatchData& match : result.IsOk() ? read.matches : CMatchArray{}) {
            EXPECT_LT(static_cast<size_t>(match.GetHomeTeam()), read.teams.size()) << "an index the teams lack";
            EXPECT_LT(static_cast<size_t>(match.GetAwayTeam()), read.teams.size()) << "an index the teams lack";
        }

        // A failed open must leave the open competition as it was. A successful one replaced it,
        // so the globals are put back before the next input.
        if (!OpenCompetitionFile("Fuzz.qr", false)) {
            EXPECT_EQ(g_arrTeams, openTeams);
            EXPECT_EQ(g_arrMatches, openMatches);
        } else {
            g_arrTeams = openTeams;
            g_arrMatches = openMatches;
        }
        EXPECT_EQ(ReadWholeFile(path), input) << "a reader never writes";
        return result.IsOk();
    });
}

TEST_F(ReaderFuzzTest, ADamagedEarlierSeasonFailsTheChainAndNamesItself)
{
    WriteSeason("Earlier.qr", {"Milan", "Inter", "Roma"});
    // Current.qr names Earlier.qr as its earlier season, so reading it reads the damaged file too.
    WriteSeason("Current.qr", {"Milan", "Inter", "Roma"}, {"Earlier.qr"});
    const std::string earlier = DataFile("Earlier.qr");
    const std::string valid = ReadWholeFile(earlier);

    FuzzReader("competition file with earlier seasons", valid, 2, [&](const std::string& input) {
        PutFile(earlier, input);
        CCompetition read;
        CEarlierSeasons seasons;
        CCompetitionOptions options;
        options.pEarlierSeasons = &seasons;
        options.strOwnPath = DataFile("Current.qr");
        const CFileResult result = ReadCompetitionFile("Current.qr", read, options);
        // When the chain fails, the result must point at the damaged earlier file, not at
        // Current.qr, which is intact.
        if (!result) {
            EXPECT_EQ(result.status, FileStatus::Damaged);
            EXPECT_EQ(result.path, earlier);
        }
        return result.IsOk();
    });
}

TEST_F(ReaderFuzzTest, BookmakersFilesChangeTheListOnlyWhenReadWhole)
{
    const std::vector<CBookmakerData> list = {CBookmakerData("Bet One", "WWW", "http://one", 7, 11, "betone"),
                                              CBookmakerData("Tipos", "SVK", "", 3, 0, "")};
    const std::string path = DataFile("Bookmakers.dat");
    ASSERT_TRUE(WriteBookmakersFile(path, list));
    const std::string valid = ReadWholeFile(path);

    FuzzReader("bookmakers file", valid, 3, [&](const std::string& input) {
        PutFile(path, input);
        // Starting from the list itself means a failed read that leaves the vector untouched
        // compares equal.
        std::vector<CBookmakerData> read = list;
        const bool whole = ReadBookmakersFile(path, read).IsOk();
        if (!whole) {
            EXPECT_EQ(read, list);
        }
        // The global is reset before each load so that the outcome of the previous input cannot
        // hide this one.
        g_arrBookmakers = list;
        if (!LoadDamaged("Bookmakers.dat", input, LoadBookmakers)) {
            // The run goes on with the list it had, and so does the new file.
            EXPECT_EQ(g_arrBookmakers, list);
            // valid was written from this same list, so a file rewritten after the failure must
            // hold exactly those bytes.
            if (FileExists(path) && ReadWholeFile(path) != input) {
                EXPECT_EQ(ReadWholeFile(path), valid);
            }
        }
        return whole;
    });
}

TEST_F(ReaderFuzzTest, FixturesFilesLeaveNoHalfBehind)
{
    CCompetitionHeader header;
    header.nKind = 1;
    header.strLastResultsDate = "12.05.2007";
    CTeamArray teams(2);
    teams[0].SetNameAndId(0, "Milan");
    teams[1].SetNameAndId(1, "Inter");
    CMatchArray matches;
    ASSERT_TRUE(WriteCompetitionFile("League.qr", header, teams, matches));
    CCompetitionFixtures stored("League.qr");
    CFixtureEntry entry;
    entry.Set(0, 1, "", "", 20070513, "20:45", 0);
    // Two equal entries for the one competition.
    stored.m_arrFixtures = {entry, entry};
    g_arrCompetitionFixtures = {stored};
    ASSERT_TRUE(SaveFixtures());
    const std::string valid = ReadWholeFile(DataFile("Fixtures.dat"));

    FuzzReader("fixtures file", valid, 4, [&](const std::string& input) {
        PutFile(DataFile("Fixtures.dat"), input);
        const size_t before = m_messages.messages.size();
        LoadFixtures();
        if (m_messages.messages.size() == before)
            return true;
        // Both fixture lists must be empty after a failure, so nothing half read stays behind.
        EXPECT_TRUE(g_arrCompetitionFixtures.empty());
        EXPECT_TRUE(g_arrFixtures.empty());
        ExpectDamagedBytesKept("Fixtures.dat", input);
        return false;
    });
}

TEST_F(ReaderFuzzTest, ConfigurationForecastAndColourFilesKeepTheirDamagedBytes)
{
    WriteSeason("League.qr", {"Milan", "Inter"});
    CActualCompetition competition("League");
    competition.AddPart("ITA1", "League.qr", 0);
    g_arrActualCompetitions = {competition};
    g_arrFavoriteCompetitions = {"League"};
    g_arrFactorNames = {CFactorNameData("_AF_"), CFactorNameData("_ha_")};
    CForecastData forecast;
    forecast.Set("ITA1", -120, 32, -50, 100, -10000, 5, 3, 2, {CScoreData(2, 0), CScoreData(1, 1)});
    g_arrForecastArchive = {forecast, forecast};
    CUnderOverData underOver;
    underOver.Set("ITA1", 55.5, 61.25, -10.0, 3);
    g_arrUnderOverArchive = {underOver};
    g_arrColors = {CColorData("Missing goals", 0x0000FF, 3), CColorData("Odd date", 0x00FF00, 0)};

    // Each case names a reader and its data file, and says how to save, load and clear the state
    // it covers. keepsWhatWasRead is set only for the configuration.
    const struct
    {
        const char* reader;
        const char* file;
        std::function<void()> save;
        void (*load)();
        void (*clear)(); // the state before the load at start-up
        // The configuration goes on with what it read before the damage.
        bool keepsWhatWasRead = false;
    } cases[] = {
        {"configuration file", "Quorlin.cfg", SaveConfiguration, LoadConfiguration, ClearConfiguration, true},
        {"prediction archive", "Forecast.dat", SaveForecast, LoadForecast,
         [] {
             g_arrFactorNames.clear();
             g_arrForecastArchive.clear();
             g_arrUnderOverArchive.clear();
         }},
        {"colour file", "Colors.cfg", SaveColors, LoadColors, [] { g_arrColors.clear(); }},
    };
    // Seeds 5, 6 and 7 go to the three cases in order.
    uint32_t seed = 5;
    for (const auto& c : cases) {
        // Saving the state built above gives the valid bytes to damage. Clearing and saving again
        // gives the bytes of a file written from the start-up state.
        c.save();
        const std::string valid = ReadWholeFile(DataFile(c.file));
        c.clear();
        c.save();
        const std::string defaults = ReadWholeFile(DataFile(c.file));
        FuzzReader(c.reader, valid, seed++, [&](const std::string& input) {
            // Each load starts from the cleared state, as it would at start-up.
            c.clear();
            if (LoadDamaged(c.file, input, c.load))
                return true;
            // A file written after the failure holds what the run goes on
            // with: the defaults, never what was read of the damaged one, but
            // for the configuration, which keeps the values read whole.
            const std::string path = DataFile(c.file);
            if (FileExists(path) && ReadWholeFile(path) != input) {
                const std::string written = ReadWholeFile(path);
                // For the configuration, saving now writes what the run holds after the failed
                // load, and the file written earlier must match it. For the other cases the file
                // must match the defaults.
                if (c.keepsWhatWasRead)
                    c.save();
                EXPECT_EQ(written, c.keepsWhatWasRead ? ReadWholeFile(path) : defaults)
                    << c.reader << " on " << input.size() << " bytes";
            }
            return false;
        });
    }
}

TEST_F(ReaderFuzzTest, ImportMatchRecordsFailOrReadOneRecord)
{
    CImportMatchData record;
    record.Set(4, 7, 20070520, 2, 1, 1, 2, 49, {CPlayerEvent(105, "Late")}, {CPlayerEvent(12, "Early")},
               {CPlayerEvent(50, "Red")}, {});
    CMemoryFile file("import");
    WriteImportMatch(file, record);
    // Seed 8, with each damaged record read from memory rather than from a data file.
    FuzzReader("import-match record", file.GetBytes(), 8, [&](const std::string& input) {
        CMemoryFile damaged("import", input);
        CImportMatchData read;
        // A damaged record must either throw CArchiveException or stop with the position inside
        // the input.
        try {
            ReadImportMatch(damaged, read);
            EXPECT_LE(damaged.GetPosition(), input.size());
            return true;
        } catch (const CArchiveException&) {
            return false;
        }
    });
}
