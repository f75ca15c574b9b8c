#include "competition_fixtures.h"
#include "platform/directory_walk.h"
#include "platform/exceptions.h"
#include "platform/number_text.h"
#include "storage_fixture.h"

#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace {

class CompetitionFileTest : public StorageTest
{
protected:
    // The header fields that are derived or held in memory only, as a read sets them.
    static CCompetitionHeader AsRead(CCompetitionHeader header, const std::string& leagueId)
    {
        header.strLeagueId = leagueId;
        return header;
    }
};

} // namespace

TEST_F(CompetitionFileTest, AFullCompetitionReadsBackEqual)
{
    CCompetition original = MakeFullCompetition();
    ASSERT_TRUE(WriteCompetitionFile("Italian Serie A 2006-2007.qr", original.header, original.teams,
                                     original.matches));
    EXPECT_EQ(original.header.strLeagueId, "TAL");

    CCompetition back;
    ASSERT_TRUE(ReadCompetitionFile("Italian Serie A 2006-2007.qr", back));
    EXPECT_EQ(back.header, AsRead(original.header, ""));
    EXPECT_EQ(back.teams, original.teams);
    EXPECT_EQ(back.matches, original.matches);
}

TEST_F(CompetitionFileTest, AnEmptyCompetitionIsItsHeaderAndAZeroMatchCount)
{
    CCompetition empty;
    ASSERT_TRUE(WriteCompetitionFile("Empty.qr", empty.header, empty.teams, empty.matches));
    const std::string bytes = ReadWholeFile(DataFile("Empty.qr"));
    ASSERT_EQ(bytes.size(), 452u);
    EXPECT_EQ(bytes.substr(448), std::string(4, '\0')) << "plain match count 0 right after the header";

    CCompetition back;
    back.matches.resize(3);
    CCompetitionOptions headerOnly;
    headerOnly.headerOnly = true;
    back.teams.resize(2);
    ASSERT_TRUE(ReadCompetitionFile("Empty.qr", back, headerOnly));
    EXPECT_TRUE(back.teams.empty());
    EXPECT_EQ(back.matches.size(), 3u) << "a header-only read leaves the match list alone";
}

// With overtime results a match holds plain fields among its enciphered ones;
// without, the matches are read as one run of enciphered fields to the end of
// the file: either way a cut file is damage wherever it ends.
TEST_F(CompetitionFileTest, ACutFileIsDamagedAtEveryLength)
{
    for (const int overtimeResults : {1, 0}) {
        SCOPED_TRACE(overtimeResults);
        CCompetition original = MakeFullCompetition();
        original.header.bOvertimeResults = overtimeResults;
        ASSERT_TRUE(WriteCompetitionFile("Full.qr", original.header, original.teams, original.matches));
        const std::string bytes = ReadWholeFile(DataFile("Full.qr"));

        // Stands in for an open competition: a failed read must leave it untouched.
        g_strCompetitionFile = "Cut.qr";
        for (size_t length = 0; length < bytes.size(); ++length) {
            WriteWholeFile(DataFile("Cut.qr"), bytes.substr(0, length));
            g_arrTeams.assign(1, CTeamData());
            g_arrMatches.clear();
            g_strCompetitionName = "before";
            const CFileResult read = OpenCompetitionFile("Cut.qr", false);
            EXPECT_EQ(read.status, FileStatus::Damaged) << length;
            EXPECT_EQ(read.path, DataFile("Cut.qr")) << length;
            EXPECT_EQ(g_arrTeams.size(), 1u) << length;
            EXPECT_TRUE(g_arrMatches.empty()) << length;
            EXPECT_EQ(g_strCompetitionName, "before") << length;
        }
        // Without overtime results no overtime is stored, nor a minute past 90.
        CMatchArray expected = original.matches;
        const auto inRegularTime = [](CPlayerEventArray events) {
            for (CPlayerEvent& event : events)
                event.Set(0, event.GetMinute(), event.GetPlayerName());
            return events;
        };
        for (CMatchData& match : expected) {
            if (overtimeResults != 0)
                continue;
            match.SetOvertime(0);
            match.SetOvertimeKind(0);
            match.SetGoals(match.GetHomeGoals(), match.GetAwayGoals(), inRegularTime(match.GetHomeScorers()),
                           inRegularTime(match.GetAwayScorers()), inRegularTime(match.GetHomeRedCards()),
                           inRegularTime(match.GetAwayRedCards()));
        }
        WriteWholeFile(DataFile("Cut.qr"), bytes);
        ASSERT_TRUE(OpenCompetitionFile("Cut.qr", false));
        EXPECT_EQ(g_arrMatches, expected);
        EXPECT_EQ(g_strCompetitionName, original.header.strDisplayName);
    }
}

// A count that is no number read as 0 under the atol rule, and bytes after
// the last match were never looked at: both are damage like a cut file. A
// header-only read stops before the teams and looks no further.
TEST_F(CompetitionFileTest, ACountThatIsNoNumberOrBytesAfterTheMatchesAreDamage)
{
    CCompetition original = MakeFullCompetition();
    ASSERT_TRUE(WriteCompetitionFile("Full.qr", original.header, original.teams, original.matches));
    const std::string bytes = ReadWholeFile(DataFile("Full.qr"));
    // Last results date, reserved text, kind, predictions range, a plain reserved integer.
    const size_t teamCount = 2 * kStringFieldSize + 2 * kNumberFieldSize + 4;
    ASSERT_EQ(bytes.substr(teamCount, kNumberFieldSize),
              EncipheredField(FormatLongRightAligned(static_cast<int32_t>(original.teams.size()), 8)));

    // Without overtime results the matches are read as one run to the end.
    original.header.bOvertimeResults = 0;
    ASSERT_TRUE(WriteCompetitionFile("Plain.qr", original.header, original.teams, original.matches));
    const std::string plain = ReadWholeFile(DataFile("Plain.qr"));
    // The last field of the file: the last match's round.
    const std::string lastField = plain.substr(plain.size() - kNumberFieldSize);

    const struct
    {
        const char* what;
        std::string bytes;
        bool headerReads;
    } cases[] = {
        {"a team count that is no number",
         bytes.substr(0, teamCount) + EncipheredField("     -?7") + bytes.substr(teamCount + kNumberFieldSize), false},
        {"bytes after the last match", bytes + EncipheredField("0"), true},
        {"a field after the last match of a run", plain + EncipheredField("0"), true},
        {"half a field after the last match of a run", plain + "abcd", true},
        {"a round that is no number at the end of a run",
         plain.substr(0, plain.size() - kNumberFieldSize) + EncipheredField("     1x"), true},
    };
    ASSERT_NE(lastField, EncipheredField("     1x"));
    CCompetitionOptions headerOnly;
    headerOnly.headerOnly = true;
    for (const auto& c : cases) {
        WriteWholeFile(DataFile("Damaged.qr"), c.bytes);
        CCompetition read;
        const CFileResult result = ReadCompetitionFile("Damaged.qr", read);
        EXPECT_EQ(result.status, FileStatus::Damaged) << c.what;
        EXPECT_EQ(result.path, DataFile("Damaged.qr")) << c.what;
        EXPECT_EQ(ReadCompetitionFile("Damaged.qr", read, headerOnly).IsOk(), c.headerReads) << c.what;
    }
}

TEST_F(CompetitionFileTest, FilesAreFoundByNameBelowTheDataDirectory)
{
    fs::create_directories(DataFile("Italy/2007"));
    WriteWholeFile(DataFile("Italy/2007/Italian Serie A 2007-2008.qr"), "x");
    WriteWholeFile(DataFile("Italian Serie B 2007-2008.qrx"), "x");
    WriteWholeFile(DataFile("Italy/Italian Serie B 2007-2008.txt"), "x");

    EXPECT_EQ(FindCompetitionFile("italian serie a 2007-2008.qr"), DataFile("Italy/2007/Italian Serie A 2007-2008.qr"));
    EXPECT_EQ(FindCompetitionFile("Italian Serie B 2007-2008.qrx"), "");
    EXPECT_EQ(FindCompetitionFile("Italian Serie B 2007-2008.txt"), "");
    EXPECT_EQ(FindCompetitionFile("Italy/x.qr"), "Italy/x.qr") << "a path is taken as it is";
    EXPECT_EQ(FindCompetitionFile("C:\\Data\\x.qr"), "C:\\Data\\x.qr");
    EXPECT_EQ(FindCompetitionFile("/somewhere/else.qr"), "") << "a path out of the data directory is none of its files";
    std::string folder;
    FindCompetitionFile("none.qr", folder, true);
    EXPECT_EQ(folder, g_strDataDir);
}

// A name stored in a file is data: whatever it says, the program reads and
// writes competition files only inside the data directory, also where a
// linked folder inside it leads elsewhere.
TEST_F(CompetitionFileTest, NamesThatLeadOutOfTheDataDirectoryAreNeitherReadNorWritten)
{
    CTempFolder outside;
    CCompetition season = MakeFullCompetition();
    season.header.arrPreviousSeasonFiles.clear();
    g_strDataDir = outside.Path();
    ASSERT_TRUE(WriteCompetitionFile(outside.File("Old.qr"), season.header, season.teams, season.matches));
    g_strDataDir = m_dataDir.Path();
    const std::string outsideBytes = ReadWholeFile(outside.File("Old.qr"));
    fs::create_directory_symlink(outside.Path(), DataFile("Link"));
    // A bare name whose file below the data directory is a link out of it.
    fs::create_symlink(outside.File("Old.qr"), DataFile("Linked.qr"));
    const std::string parent = "../" + fs::path(outside.Path()).filename().string() + "/Old.qr";

    for (const std::string& name : {parent, outside.File("Old.qr"), std::string("Link/Old.qr"), std::string("Linked.qr"),
                                    std::string("Link/New.qr"), "..\\" + fs::path(outside.Path()).filename().string() + "\\New.qr"}) {
        SCOPED_TRACE(name);
        std::string path = "stale";
        EXPECT_EQ(LookUpCompetitionFile(name, path).status, FileStatus::Missing);
        EXPECT_EQ(path, "");
        CCompetition read;
        EXPECT_EQ(ReadCompetitionFile(name, read).status, FileStatus::Missing);
        EXPECT_EQ(WriteCompetitionFile(name, season.header, season.teams, season.matches).status, FileStatus::Unwritable);

        // Named as an earlier season, it is no season of the chain.
        CCompetition current = MakeFullCompetition();
        current.header.arrPreviousSeasonFiles = {name};
        ASSERT_TRUE(WriteCompetitionFile("Current.qr", current.header, current.teams, current.matches));
        CEarlierSeasons seasons;
        CCompetitionOptions options;
        options.pEarlierSeasons = &seasons;
        ASSERT_TRUE(ReadCompetitionFile("Current.qr", read, options));
        EXPECT_TRUE(seasons.seasons.empty());
    }
    EXPECT_EQ(ReadWholeFile(outside.File("Old.qr")), outsideBytes);
    EXPECT_FALSE(fs::exists(outside.File("New.qr")));
    EXPECT_FALSE(fs::exists(fs::path(m_dataDir.Path()).parent_path() / "New.qr"));
}

// A season found twice below the data directory (a copy kept in "Backup",
// say) would take every read and write by its name in place of the live one:
// neither is used, and the result names both.
TEST_F(CompetitionFileTest, ASeasonFoundTwiceIsNeitherReadNorWritten)
{
    fs::create_directories(DataFile("England"));
    fs::create_directories(DataFile("Backup"));
    CCompetition season = MakeFullCompetition();
    season.header.arrPreviousSeasonFiles.clear();
    ASSERT_TRUE(WriteCompetitionFile(DataFile("England/Season.qr"), season.header, season.teams, season.matches));
    season.header.strDisplayName = "the copy";
    ASSERT_TRUE(WriteCompetitionFile(DataFile("Backup/season.QR"), season.header, season.teams, season.matches));
    const std::string live = ReadWholeFile(DataFile("England/Season.qr"));
    const std::string copy = ReadWholeFile(DataFile("Backup/season.QR"));

    std::string path = "stale";
    const CFileResult found = LookUpCompetitionFile("Season.qr", path);
    EXPECT_EQ(found.status, FileStatus::Duplicate);
    EXPECT_EQ(path, "");
    EXPECT_EQ(found.GetProblemText(), "File problem : " + DataFile("Backup/season.QR") + " and " +
                                          DataFile("England/Season.qr") + " have one name; neither is used");
    EXPECT_EQ(FindCompetitionFile("Season.qr"), "");

    CCompetition read;
    EXPECT_EQ(ReadCompetitionFile("season.qr", read).status, FileStatus::Duplicate);
    EXPECT_EQ(WriteCompetitionFile("Season.qr", season.header, season.teams, season.matches).status,
              FileStatus::Duplicate);

    // A season that names it as its previous season cannot be read whole.
    CCompetition next = MakeFullCompetition();
    next.header.arrPreviousSeasonFiles = {"Season.qr"};
    ASSERT_TRUE(WriteCompetitionFile("Next.qr", next.header, next.teams, next.matches));
    g_strCompetitionName = "open before";
    const CFileResult opened = OpenCompetitionFile("Next.qr", false);
    EXPECT_EQ(opened.status, FileStatus::Duplicate);
    EXPECT_EQ(opened.otherPath, DataFile("England/Season.qr"));
    EXPECT_EQ(g_strCompetitionName, "open before");

    EXPECT_EQ(ReadWholeFile(DataFile("England/Season.qr")), live);
    EXPECT_EQ(ReadWholeFile(DataFile("Backup/season.QR")), copy);
    // Each file stays reachable by its own path.
    EXPECT_TRUE(ReadCompetitionFile(DataFile("England/Season.qr"), read));
}

// Every look-up below the data directory, and every read of a chain, goes
// through the directory's one index: each must answer as its own walk would,
// duplicates, links leading out, names leading out and folders that cannot be
// listed included, and go on doing so after the program's own writes and
// after changes made from outside, without walking again.
TEST_F(CompetitionFileTest, OneWalkAnswersEveryLookUpAsItsOwnWalkWould)
{
    CTempFolder outside;
    WriteWholeFile(outside.File("Away.qr"), "x");
    for (const char* folder : {"England", "Backup", "Deep/er", "Hidden"})
        fs::create_directories(DataFile(folder));
    for (const char* file : {"England/Season.qr", "Backup/season.QR", "England/Only.qr", "Deep/er/Old.Qr",
                             "Hidden/Kept.qr", "Other.qrx", "England/notes.txt"})
        WriteWholeFile(DataFile(file), "x");
    // A linked file that leads out, one that stays inside, and a linked folder
    // that leads out (never walked).
    fs::create_symlink(outside.File("Away.qr"), DataFile("Linked.qr"));
    fs::create_symlink(DataFile("England/Only.qr"), DataFile("Alias.qr"));
    fs::create_directory_symlink(outside.Path(), DataFile("Link"));
    const std::string outsideName = fs::path(outside.Path()).filename().string();

    const std::vector<std::string> names = {
        "Season.qr", "SEASON.QR", "Only.qr", "only.qr", "Old.qr", "Kept.qr", "Linked.qr", "Alias.qr", "Away.qr",
        "New.qr", "Renamed.qr", "Copied.qr", "Missing.qr", "Other.qrx", "notes.txt", "England/Only.qr",
        "Link/Away.qr", "../" + outsideName + "/Away.qr", outside.File("Away.qr"), "", "qr"};
    const auto expectAlike = [&names](const CCompetitionFileIndex& index) {
        for (const std::string& name : names) {
            SCOPED_TRACE(name);
            std::string walked = "stale", looked = "stale", indexed = "stale";
            const CFileResult byWalk = LookUpCompetitionFileByWalk(name, g_strDataDir, true, walked);
            for (const auto& [result, path] : {std::pair {LookUpCompetitionFile(name, looked), &looked},
                                               std::pair {index.LookUpNameOrPath(name, indexed), &indexed}}) {
                EXPECT_EQ(result.status, byWalk.status);
                EXPECT_EQ(result.path, byWalk.path);
                EXPECT_EQ(result.otherPath, byWalk.otherPath);
                EXPECT_EQ(*path, walked);
            }
        }
    };
    CCompetitionFileIndex index(g_strDataDir);
    expectAlike(index);
    std::string path;
    EXPECT_EQ(index.LookUpNameOrPath("season.qr", path).status, FileStatus::Duplicate);
    EXPECT_EQ(index.LookUpNameOrPath("Linked.qr", path).status, FileStatus::Missing);
    EXPECT_TRUE(index.LookUpNameOrPath("Kept.qr", path));

    CCompetition season = MakeFullCompetition();
    struct Step
    {
        const char* what;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"the program's new season",
         [&] { ASSERT_TRUE(WriteCompetitionFile("New.qr", season.header, season.teams, season.matches)); }},
        {"a season saved again",
         [&] { ASSERT_TRUE(WriteCompetitionFile("Only.qr", season.header, season.teams, season.matches)); }},
        {"a rename", [&] { fs::rename(DataFile("New.qr"), DataFile("Deep/Renamed.qr")); }},
        {"a removal", [&] { fs::remove(DataFile("Backup/season.QR")); }},
        {"a file copied in from outside", [&] { fs::copy_file(outside.File("Away.qr"), DataFile("Deep/er/Copied.qr")); }},
        {"a folder removed from outside", [&] { fs::remove_all(DataFile("Deep")); }},
        {"a second copy made", [&] { fs::copy_file(DataFile("England/Season.qr"), DataFile("Backup/SEASON.qr")); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        expectAlike(index);
    }
    EXPECT_EQ(GetDataDirectoryIndex()->GetWalkCount(), 1u);

    // A file added to the index by a path through the linked folder leads out:
    // no walk found it, so it is checked as any path.
    WriteWholeFile(outside.File("Added.qr"), "x");
    index.Add(DataFile("Link/Added.qr"));
    EXPECT_EQ(index.LookUpNameOrPath("Added.qr", path).status, FileStatus::Missing);
    index.Add(DataFile("England/Planned.qr"));
    EXPECT_TRUE(index.LookUpNameOrPath("Planned.qr", path)) << "a file a run is about to make";
    EXPECT_FALSE(LookUpCompetitionFile("Planned.qr", path)) << "for the run only";

    const CUnlistableFolder locked(DataFile("Hidden"));
    if (!locked.IsEffective())
        GTEST_SKIP() << "the folder can be listed all the same";
    CCompetitionFileIndex walkedWithAFolderLocked(g_strDataDir);
    expectAlike(walkedWithAFolderLocked);
    EXPECT_EQ(walkedWithAFolderLocked.LookUpNameOrPath("Kept.qr", path).status, FileStatus::Unreadable);
}

TEST_F(CompetitionFileTest, LeagueCodesComeFromTheListOrTheName)
{
    CCompetition c;
    ASSERT_TRUE(WriteCompetitionFile("England Premier League 2007-2008.qr", c.header, c.teams, c.matches));
    ASSERT_TRUE(WriteCompetitionFile("Chile Clausura 2008.qr", c.header, c.teams, c.matches));
    ASSERT_TRUE(WriteCompetitionFile("Friendlies 2008.qr", c.header, c.teams, c.matches));
    CActualCompetition listed("England");
    listed.AddPart("ENG1", "england premier league 2007-2008.qr", 0);
    struct Case
    {
        const char* file;
        bool listed;
        const char* code;
    };
    const Case cases[] = {
        {"England Premier League 2007-2008.qr", false, "ANG"},
        {"England Premier League 2007-2008.qr", true, "ENG1"},
        {"Chile Clausura 2008.qr", false, "CHI"},
        {"Friendlies 2008.qr", false, ""},
    };
    for (const Case& test : cases) {
        g_arrActualCompetitions.clear();
        if (test.listed)
            g_arrActualCompetitions.push_back(listed);
        g_strLeagueId = "stale";
        ASSERT_TRUE(OpenCompetitionFile(test.file, false));
        EXPECT_EQ(g_strLeagueId, test.code) << test.file;
    }
}

TEST_F(CompetitionFileTest, WritingPutsNewFilesIntoTheDataDirectoryAndKeepsFoundOnes)
{
    fs::create_directories(DataFile("sub"));
    CCompetition c = MakeFullCompetition();
    ASSERT_TRUE(WriteCompetitionFile("New.qr", c.header, c.teams, c.matches));
    EXPECT_TRUE(FileExists(DataFile("New.qr")));
    fs::rename(DataFile("New.qr"), DataFile("sub/New.qr"));
    ASSERT_TRUE(WriteCompetitionFile("new.qr", c.header, c.teams, c.matches));
    EXPECT_TRUE(FileExists(DataFile("sub/New.qr")));
    EXPECT_FALSE(FileExists(DataFile("new.qr")));
}

TEST_F(CompetitionFileTest, AFailedSaveIsReportedAndLeavesTheOldFile)
{
    CRecordingMessages messages;
    CCompetition c = MakeFullCompetition();
    // A folder in the way: the new file cannot take its place.
    fs::create_directories(DataFile("Blocked.qr"));
    EXPECT_FALSE(SaveCompetitionFile("Blocked.qr", c.header, c.teams, c.matches));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "File problem : " + DataFile("Blocked.qr"));
    EXPECT_EQ(messages.messages[0].caption, "Quorlin");
    EXPECT_EQ(messages.messages[0].icon, MessageIcon::Error);
    EXPECT_TRUE(fs::is_directory(DataFile("Blocked.qr")));
    size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(m_dataDir.Path()))
        ++entries;
    EXPECT_EQ(entries, 1u) << "no temporary file stays behind";

    // A file that cannot even be created is reported the same way; an empty
    // name (no competition open) is refused without a word.
    EXPECT_EQ(SaveCompetitionFile("no/such/folder/x.qr", c.header, c.teams, c.matches).status, FileStatus::Unwritable);
    ASSERT_EQ(messages.messages.size(), 2u);
    EXPECT_EQ(messages.messages[1].text, "File problem : " + DataFile("no/such/folder/x.qr"));
    EXPECT_FALSE(SaveCompetitionFile(""));
    EXPECT_EQ(messages.messages.size(), 2u);
}

TEST_F(CompetitionFileTest, TheOpenCompetitionIsSavedFromTheGlobals)
{
    CCompetition c = MakeFullCompetition();
    g_arrTeams = c.teams;
    g_arrMatches = c.matches;
    SetOpenCompetitionHeader(c.header);
    g_nStartMode = kMaintenanceStartMode;
    g_nPointsOvertimeLoss = 0;
    ASSERT_TRUE(SaveCompetitionFile("Italian Serie A 2006-2007.qr"));
    EXPECT_EQ(g_nPointsOvertimeLoss, 1) << "the data editors' files carry the standard points";
    g_nStartMode = 0;

    g_arrTeams.clear();
    g_arrMatches.clear();
    ASSERT_TRUE(OpenCompetitionFile("Italian Serie A 2006-2007.qr", false));
    EXPECT_EQ(g_arrMatches, c.matches);
    EXPECT_EQ(g_nPointsOvertimeLoss, 1);
    EXPECT_EQ(g_strLeagueId, "TAL");
    EXPECT_EQ(g_arrTableGroups, c.header.arrTableGroups);
    EXPECT_FALSE(OpenCompetitionFile("Missing.qr", false));
}

TEST_F(CompetitionFileTest, OneKnownMatchGetsItsCupRound)
{
    CCompetitionHeader header;
    CTeamArray teams(2);
    teams[0].SetName("Padova");
    teams[1].SetName("Treviso");
    CMatchData fixed, other;
    fixed.SetDate(20050807);
    fixed.SetTeams(0, 1);
    other.SetDate(20050807);
    other.SetTeams(1, 0);
    CMatchArray matches = {fixed, other};
    ASSERT_TRUE(WriteCompetitionFile("Italian Coppa Italia 2005-2006.qr", header, teams, matches));
    EXPECT_EQ(matches[0].GetRound(), 31);
    EXPECT_EQ(matches[1].GetRound(), 0);
}

TEST_F(CompetitionFileTest, VersionTextOfAOneLeagueUpdateFile)
{
    struct Case
    {
        std::string first;
        bool valid;
    };
    for (const Case& c : {Case {"05.20", false}, Case {"5.2", false}, Case {"05.20.1", true}, Case {"x", true}}) {
        CMemoryFile file("league.cqr");
        WriteFileCipherText(file, c.first);
        WriteFileCipherInt(file, 7);
        file.SeekToBegin();
        EXPECT_EQ(IsLeagueImportFileValid(file), c.valid) << c.first;
        EXPECT_EQ(file.GetPosition(), 0u);
    }
    CMemoryFile shortFile("league.cqr", std::string(100, 'x'));
    EXPECT_TRUE(IsLeagueImportFileValid(shortFile)) << "a file that cannot be read is not an update file";
}
