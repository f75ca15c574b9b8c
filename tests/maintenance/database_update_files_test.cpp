// The update files built from the local database, byte for byte and on their
// way into another copy: the league files of "FL Import" read by the opened-
// league import, the odds file of "Build impodds" read by the odds import.

#include "maintenance/database_update_files.h"

#include "loopback_http_server.h"
#include "maintenance/import_text_source.h"
#include "maintenance/update_packer.h"
#include "model/globals.h"
#include "platform/archive.h"
#include "platform/byte_stream.h"
#include "platform/dates.h"
#include "platform/directory_walk.h"
#include "storage/competition_file.h"
#include "storage/field_cipher.h"
#include "support/test_support.h"
#include "update/gzip_file.h"
#include "update/import_flow.h"
#include "update/import_support.h"
#include "update/opened_league_import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <tuple>

namespace {

namespace fs = std::filesystem;

// Two leagues kept in their own sub-folders and a cup in the top folder of the data directory.
const char* const kLeagueOne = "Data/One/League One 2026.qr";
const char* const kLeagueTwo = "Data/Two/League Two 2026.qr";
const char* const kCup = "Cup 2026.qr";
// Four lines: two texts, the count 1 of reserved lines that follow, and that line. The second text
// becomes the last results date in the importing copy.
const char* const kHeaderLines = "05.20\n20.08.2026\n1\nkept as it is\n";

// A team whose every value differs from the other teams' and, by seed, from
// the same team in another copy.
CTeamData MakeTeam(int id, const std::string& name, int seed)
{
    CTeamData team;
    team.SetNameAndId(id, name);
    team.SetDisplayName(name + " shown");
    team.SetAlias(name + " alias");
    // The league change mark is -1, -2 or -3 by id.
    team.SetLeagueChangeMark(-1 - id % 3);
    team.SetStartPowers(1000 + seed, 1010 + seed, 990 + seed);
    team.SetLastMatchDate(20260810 + id + seed % 7);
    team.SetHomeMatchCount(1 + id + seed);
    team.SetAwayMatchCount(2 + id + seed);
    team.SetHomePowerSum(3000 + seed);
    team.SetAwayPowerSum(3100 + seed);
    team.SetOverallPowerSum(6200 + seed);
    team.SetCurrentPowers(1020 + seed, 1030 + seed, 970 + seed);
    team.SetMinOverallPower(900 + seed);
    team.SetMaxOverallPower(1100 + seed);
    team.SetMinHomePower(910 + seed);
    team.SetMaxHomePower(1110 + seed);
    team.SetMinAwayPower(920 + seed);
    team.SetMaxAwayPower(1120 + seed);
    CTableCorrections corrections {};
    for (size_t i = 0; i < corrections.size(); ++i)
        corrections[i] = static_cast<int>(i) - seed % 4;
    team.SetTableCorrections(corrections);
    return team;
}

CTeamArray MakeTeams(const std::string& prefix, int seed)
{
    CTeamArray teams;
    for (int i = 0; i < 4; ++i)
        teams.push_back(MakeTeam(i, prefix + std::to_string(i + 1), seed + 11 * i));
    return teams;
}

// A match with events and the odds of three bookmakers: one removed from its
// offer, one whose odds no import takes (a home win at 1.00).
CMatchData MakeMatch(int date, int home, int away, int homeGoals, int awayGoals, int overtime, int kind, int round)
{
    // With overtime set, the late home goal falls at minute 104 instead of 77; the away scorer's
    // minute depends on the home team's id.
    CMatchData match({CPlayerEvent(12, "Home Scorer"), CPlayerEvent(overtime ? 104 : 77, "Late Home")},
                     {CPlayerEvent(30 + home, "Away Scorer")}, {CPlayerEvent(55, "Home Red")}, {}, overtime, kind,
                     date, home, away, homeGoals, awayGoals, 1000 + home, 1000 + away, 1005 + home, 995 + away, 0, 0,
                     0, round);
    // Bookmaker 7 is in the offer, with home odds moved by the home team id, 9 is out of the
    // offer, and 11 has a home win at 1.00 and no start odds.
    match.AppendOdds(7, 2.10 + home / 10.0, 3.10, 3.20, 2.05, 3.25, 3.70, 1, true);
    match.AppendOdds(9, 2.20, 3.10, 3.40 + away / 10.0, 2.30, 3.00, 3.30, 2, false);
    match.AppendOdds(11, 1.00, 3.00, 4.00, 0.0, 0.0, 0.0, 0, true);
    match.RecalculateAverageOdds();
    return match;
}

// One season as written into either copy, with its path relative to that copy's data directory.
struct CSeasonSpec
{
    const char* path;
    int kind;
    int overtimeResults;
    CStringArray previousSeasons;
    CMatchArray matches;
};

// Copy A's seasons: two leagues of four teams and a cup, with events, both
// overtime kinds, round codes and odds. Each league's newest match is last.
std::vector<CSeasonSpec> SeasonsOfA()
{
    // League One has two previous seasons, which gives the team record version 2 checked below;
    // the cup's matches carry round codes 47 and 55.
    return {
        {kLeagueOne,
         1,
         0,
         {"League One 2025.qr", "League One 2024.qr"},
         {MakeMatch(20260801, 0, 1, 2, 1, 0, 0, 0), MakeMatch(20260802, 2, 3, 0, 0, 0, 0, 0),
          MakeMatch(20260809, 1, 2, 1, 3, 0, 0, 0)}},
        {kLeagueTwo,
         2,
         1,
         {"League Two 2025.qr"},
         {MakeMatch(20260803, 3, 0, 2, 1, 1, 1, 0), MakeMatch(20260810, 0, 2, 1, 1, 0, 0, 0)}},
        {kCup,
         4,
         1,
         {},
         {MakeMatch(20260804, 0, 3, 2, 1, 1, 1, 47), MakeMatch(20260811, 1, 2, 3, 2, 1, 2, 55)}},
    };
}

class DatabaseUpdateFilesTest : public ::testing::Test
{
protected:
    // Fixes the cipher key and today's date so the built files can be compared, and saves the data
    // directory that TearDown puts back.
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(InitFieldCipher(error, 777u)) << error;
        m_strOldDataDir = g_strDataDir;
        SetTodayOverride({2026, 8, 12});
        fs::create_directories(m_strA);
        fs::create_directories(m_strB);
        ClearState();
    }
    void TearDown() override
    {
        ClearState();
        ClearTodayOverride();
        g_strDataDir = m_strOldDataDir;
        ReleaseFieldCipher();
    }
    // Empties the globals the commands fill, so each test starts and ends with no catalogue,
    // fixtures, bookmakers or open competition.
    static void ClearState()
    {
        g_nStartMode = 0;
        g_arrActualCompetitions.clear();
        g_arrCompetitionFixtures.clear();
        g_arrFixtures.clear();
        g_arrBookmakers.clear();
        g_arrTeams.clear();
        g_arrMatches.clear();
        g_strCompetitionFile.clear();
    }

    // Copy A in maintenance mode, its seasons and its competition list.
    void UseCopyA()
    {
        g_strDataDir = m_strA;
        g_nStartMode = kMaintenanceStartMode;
    }
    // Copy B runs outside maintenance mode with no catalogue of its own.
    void UseCopyB()
    {
        g_strDataDir = m_strB;
        g_nStartMode = 0;
        g_arrActualCompetitions.clear();
    }

    static void WriteSeason(const std::string& path, const CSeasonSpec& spec, const CTeamArray& teams,
                            const CMatchArray& matches)
    {
        fs::create_directories(fs::path(path).parent_path());
        CCompetitionHeader header;
        header.strLastResultsDate = "01.08.2026";
        header.strDisplayName = spec.path;
        header.nKind = spec.kind;
        header.bOvertimeResults = spec.overtimeResults;
        header.arrPreviousSeasonFiles = spec.previousSeasons;
        header.nOddsRecorded = 1;
        // Copies are handed to the writer, so the caller's arrays are not passed to it.
        CTeamArray teamCopy = teams;
        CMatchArray matchCopy = matches;
        ASSERT_TRUE(WriteCompetitionFile(path, header, teamCopy, matchCopy));
    }

    void WriteCopyA(const std::vector<std::string>& partFiles = {"League One 2026.qr", "League Two 2026.qr",
                                                                  "Cup 2026.qr"})
    {
        // The seed rises by 3 per season, so the three seasons' teams start from 3, 6 and 9.
        int seed = 0;
        for (const CSeasonSpec& spec : SeasonsOfA())
            WriteSeason(m_strA + "/" + spec.path, spec, MakeTeams("A", seed += 3), spec.matches);
        g_arrActualCompetitions.clear();
        // Each listed file becomes its own competition with one flagged part, CODE; a file not
        // written above becomes a part without a file.
        for (const std::string& file : partFiles) {
            CActualCompetition competition(file);
            competition.AddPart("CODE", file, 1);
            g_arrActualCompetitions.push_back(competition);
        }
        WriteWholeFile(m_strA + "/Leagues.tlqr", kHeaderLines);
    }

    // The season as the data directory in use holds it.
    static CCompetition ReadSeason(const std::string& relative)
    {
        CCompetition season;
        EXPECT_TRUE(ReadCompetitionFile(JoinPath(g_strDataDir, relative), season)) << relative;
        return season;
    }

    // Returns the problem texts of the parts whose league file was not built; an empty result
    // means all were built.
    std::vector<std::string> RunFlImport(const std::string& source)
    {
        CTextSource text(source);
        CImportTextSource lines(text);
        return BuildLeagueImportFiles(lines);
    }

    // "Build impodds" as its button runs it.
    std::optional<std::string> RunBuildImpOdds(const std::string& source)
    {
        std::optional<std::string> problem =
            BuildUnpackedUpdateFile(kDatabaseOddsFileName, [&](CByteStream& out) {
                CTextSource text(source);
                CImportTextSource lines(text);
                lines.CopyHeader(out);
                BuildDatabaseOddsImportFile(out);
            });
        // Packing into the data directory runs only when building gave no problem.
        if (!problem)
            PackUpdateFile(GetUnpackedUpdateFilePath(kDatabaseOddsFileName),
                           GetDataDirectoryFile(kDatabaseOddsFileName), false);
        return problem;
    }

    // The import of a download button in copy B, served A's file.
    int ImportInB(DownloadImport kind, const std::string& servedFile)
    {
        // The loopback server answers the import's script with A's file, and B's Server.cfg points
        // the import at that server.
        CLoopbackServer server({{GetDownloadImportScript(kind), CHttpReply::File(servedFile)}});
        WriteWholeFile(m_strB + "/Server.cfg", server.Url("") + "\n");
        CSilentProgress progress;
        return RunDownloadImport(kind, progress).result;
    }

    // Lists every path under the temporary root, both copies, so a test can see exactly which
    // files a command added or removed.
    std::set<std::string> AllFiles() const
    {
        std::set<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(m_root.Path()))
            files.insert(entry.path().string());
        return files;
    }

    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const auto& message : m_messages.messages)
            texts.push_back(message.text);
        return texts;
    }

    class CSilentProgress : public IUpdateProgress
    {
    public:
        void SetStatusText(const std::string&) override {}
        bool KeepGoing() override { return true; }
    };

    CTempFolder m_root;
    const std::string m_strA = m_root.Path() + "/a";
    const std::string m_strB = m_root.Path() + "/b";
    CRecordingMessages m_messages;
    std::string m_strOldDataDir;
};

// The fifteen values the league import must take from A: last match date, match counts, power
// sums, and current, minimum and maximum powers.
std::array<int, 15> Counters(const CTeamData& team)
{
    return {team.GetLastMatchDate(),  team.GetHomeMatchCount(),  team.GetAwayMatchCount(), team.GetHomePowerSum(),
            team.GetAwayPowerSum(),   team.GetOverallPowerSum(), team.GetOverallPower(),   team.GetMinOverallPower(),
            team.GetMaxOverallPower(), team.GetHomePower(),      team.GetMinHomePower(),   team.GetMaxHomePower(),
            team.GetAwayPower(),      team.GetMinAwayPower(),    team.GetMaxAwayPower()};
}

// The values B must keep from its own file: id, change mark, names, start powers and table
// corrections.
auto Identity(const CTeamData& team)
{
    return std::make_tuple(team.GetId(), team.GetLeagueChangeMark(), team.GetName(), team.GetDisplayName(),
                           team.GetAlias(), team.GetStartOverallPower(), team.GetStartHomePower(),
                           team.GetStartAwayPower(), team.GetTableCorrections());
}

std::string Unpacked(const std::string& packed)
{
    // Gunzips beside the packed file, reads the result and removes the copy again.
    const std::string copy = packed + ".check";
    EXPECT_EQ(GunzipFile(packed, copy), GzipReadResult::Done) << packed;
    std::string bytes = ReadWholeFile(copy);
    fs::remove(copy);
    return bytes;
}

// The ciphered form of kHeaderLines, which begins every league file.
void WriteHeaderFields(CByteStream& out)
{
    WriteFileCipherText(out, "05.20");
    WriteFileCipherText(out, "20.08.2026");
    WriteFileCipherInt(out, 1);
    WriteFileCipherText(out, "kept as it is");
}

} // namespace

TEST_F(DatabaseUpdateFilesTest, ALeagueFileHoldsTheSourceHeaderAndTheSeasonAsStored)
{
    UseCopyA();
    // Only League One is in the catalogue, so only its league file is built.
    WriteCopyA({"League One 2026.qr"});
    EXPECT_TRUE(RunFlImport(m_strA + "/Leagues.tlqr").empty());

    // Team record version 2: two previous seasons; overtime flag 0, so the
    // match records carry no overtime fields.
    const CCompetition season = ReadSeason(kLeagueOne);
    CMemoryFile expected;
    WriteHeaderFields(expected);
    // Team count 4 and match count 3 come from the season; teams and matches are archived as
    // ReadSeason returns them.
    CArchive ar(expected, CArchive::Mode::Store);
    WriteCipherInt(ar, 4);
    WriteCipherInt(ar, 2);
    for (CTeamData team : season.teams)
        team.Archive(ar, 2);
    WriteCipherInt(ar, 3);
    WriteCipherInt(ar, 0);
    CMatchArchiveContext context;
    context.oddsRecorded = 1;
    for (CMatchData match : season.matches)
        match.Archive(ar, context);
    ar.Close();
    // The league file sits in A's top folder under the bare season name with .cqr, although the
    // season lives in Data/One.
    EXPECT_EQ(ToHex(Unpacked(m_strA + "/League One 2026.cqr")), ToHex(expected.GetBytes()));
    EXPECT_TRUE(m_messages.messages.empty());
}

TEST_F(DatabaseUpdateFilesTest, FlImportBuildsTheRestReportsFailedPartsAndRemovesTheirOldFiles)
{
    UseCopyA();
    // Gone 2026.qr has no file, Broken 2026.qr is the first 700 bytes of the cup, and League Two
    // is named with its folder.
    WriteCopyA({"Gone 2026.qr", "Data/Two/League Two 2026.qr", "Broken 2026.qr", "Cup 2026.qr"});
    WriteWholeFile(m_strA + "/Broken 2026.qr", ReadWholeFile(m_strA + "/" + kCup).substr(0, 700));
    WriteWholeFile(m_strA + "/Broken 2026.cqr", "an older run's league file");
    WriteWholeFile(m_strA + "/Gone 2026.cqr", "an older run's league file");
    const std::set<std::string> before = AllFiles();

    const std::vector<std::string> problems = RunFlImport(m_strA + "/Leagues.tlqr");

    // A part without a file is named bare with File problem, and a damaged one with its full path
    // and Archive problem; the problems keep catalogue order.
    EXPECT_EQ(problems, (std::vector<std::string> {"File problem : Gone 2026.qr",
                                                   "Archive problem : " + m_strA + "/Broken 2026.qr"}));
    EXPECT_EQ(FormatFailedLeagueFiles(problems), "League files not built :\nFile problem : Gone 2026.qr\n"
                                                 "Archive problem : " +
                                                     m_strA + "/Broken 2026.qr");
    // The part named with its folder gives a league file in the data
    // directory; nothing else is left behind, not even the work copies.
    std::set<std::string> expected = before;
    // The older league files of the failed parts are removed, and the two built ones appear in the
    // top folder.
    expected.erase(m_strA + "/Broken 2026.cqr");
    expected.erase(m_strA + "/Gone 2026.cqr");
    expected.insert(m_strA + "/League Two 2026.cqr");
    expected.insert(m_strA + "/Cup 2026.cqr");
    EXPECT_EQ(AllFiles(), expected);
    EXPECT_TRUE(m_messages.messages.empty());

    // A source that ends inside its header builds nothing and touches nothing.
    WriteWholeFile(m_strA + "/Short.tlqr", "05.20\n20.08.2026\n2\nonly one\n");
    // The header says 2 reserved lines but holds one, so the build throws CBuildError, and the Cup
    // 2026.cqr built earlier is still there.
    EXPECT_THROW(RunFlImport(m_strA + "/Short.tlqr"), CBuildError);
    EXPECT_EQ(AllFiles().count(m_strA + "/Cup 2026.cqr"), 1u);
}

TEST_F(DatabaseUpdateFilesTest, LeagueFilesCarryEachSeasonIntoTheOpenedLeagueOfAnotherCopy)
{
    UseCopyA();
    WriteCopyA();
    ASSERT_TRUE(RunFlImport(m_strA + "/Leagues.tlqr").empty());

    UseCopyB();
    // B's seeds 105, 110 and 115 differ from A's 3, 6 and 9, so each compared team value shows
    // which copy it came from.
    int seed = 100;
    for (const CSeasonSpec& spec : SeasonsOfA()) {
        SCOPED_TRACE(spec.path);
        // B holds the season under its own names, start powers and
        // corrections, with only its first match and no odds.
        UseCopyA();
        const CCompetition a = ReadSeason(spec.path);
        UseCopyB();
        // B starts from A's first match with its odds cleared, so its matches can equal A's
        // afterwards only if the import brought the other matches and the odds.
        CMatchArray first = {a.matches.front()};
        first.front().ClearOdds();
        WriteSeason(m_strB + "/" + spec.path, spec, MakeTeams("B", seed += 5), first);
        const CTeamArray teamsOfB = ReadSeason(spec.path).teams;
        // Loaded as the open competition, which the opened-league import then updates.
        ASSERT_TRUE(LoadOpenCompetition(m_strB + "/" + spec.path));

        // The served file is A's league file for this season's bare name.
        const std::string leagueFile = GetLeagueFileName(CutToBareName(spec.path));
        EXPECT_EQ(ImportInB(DownloadImport::OpenedLeague, m_strA + "/" + leagueFile), kUpdateDone);

        const CCompetition b = ReadSeason(spec.path);
        EXPECT_EQ(b.matches, a.matches);
        ASSERT_EQ(b.teams.size(), a.teams.size());
        for (size_t i = 0; i < b.teams.size(); ++i) {
            EXPECT_EQ(Counters(b.teams[i]), Counters(a.teams[i])) << i;
            EXPECT_EQ(Identity(b.teams[i]), Identity(teamsOfB[i])) << i;
        }
        // The last results date comes from the second line of A's source header, not from the
        // 01.08.2026 stored in A.
        EXPECT_EQ(b.header.strLastResultsDate, "20.08.2026");
        EXPECT_EQ(b.header.nKind, spec.kind);
    }
    // Each of the three imports ends with the same message.
    EXPECT_EQ(Texts(), std::vector<std::string>(3, "League import finished"));
}

TEST_F(DatabaseUpdateFilesTest, TheOddsFileHoldsEveryStoredMatchWithAllItsOdds)
{
    UseCopyA();
    // The parts are the cup, a part with no file, and a damaged file in Data/One.
    WriteCopyA({"Cup 2026.qr", "Gone 2026.qr", "Data/One/Broken 2026.qr"});
    WriteWholeFile(m_strA + "/Data/One/Broken 2026.qr", ReadWholeFile(m_strA + "/" + kCup).substr(0, 700));

    CMemoryFile out;
    BuildDatabaseOddsImportFile(out);

    CMemoryFile expected;
    // Part count 3, then for each part its bare name and match count. Each match gives its date,
    // an empty code, the teams, the round, the odds count 3 and every odds entry, with the
    // implausible and the removed odds kept.
    WriteFileCipherInt(expected, 3);
    WriteFileCipherString(expected, "Cup 2026.qr");
    WriteFileCipherInt(expected, 2);
    for (const CMatchData& match : ReadSeason(kCup).matches) {
        WriteFileCipherInt(expected, match.GetDate());
        WriteFileCipherCode(expected, "");
        WriteFileCipherInt(expected, match.GetHomeTeam());
        WriteFileCipherInt(expected, match.GetAwayTeam());
        WriteFileCipherInt(expected, match.GetRound()); // 47, then 55
        WriteFileCipherInt(expected, 3);
        for (const COddsEntry& odds : match.GetOddsArray()) {
            WriteFileCipherInt(expected, odds.GetBookmakerId());
            for (double value : {odds.GetHomeOdds(), odds.GetDrawOdds(), odds.GetAwayOdds(), odds.GetStartHomeOdds(),
                                 odds.GetStartDrawOdds(), odds.GetStartAwayOdds()})
                WriteFileCipherDouble(expected, value);
            WriteFileCipherInt(expected, odds.GetCombination());
            WriteFileCipherInt(expected, odds.IsInOffer()); // 0 for the odds removed from the offer
        }
    }
    // Parts that do not load keep their place with no records, under their bare names.
    WriteFileCipherString(expected, "Gone 2026.qr");
    WriteFileCipherInt(expected, 0);
    WriteFileCipherString(expected, "Broken 2026.qr");
    WriteFileCipherInt(expected, 0);
    EXPECT_EQ(ToHex(out.GetBytes()), ToHex(expected.GetBytes()));
    // Gone's message has nothing after the colon, while Broken's gives its full path.
    EXPECT_EQ(Texts(), (std::vector<std::string> {"Not loaded : ", "Not loaded : " + m_strA +
                                                                       "/Data/One/Broken 2026.qr"}));

    // An empty competition list gives the count 0 alone.
    g_arrActualCompetitions.clear();
    CMemoryFile empty;
    CMemoryFile zero;
    BuildDatabaseOddsImportFile(empty);
    WriteFileCipherInt(zero, 0);
    EXPECT_EQ(empty.GetBytes(), zero.GetBytes());
}

TEST_F(DatabaseUpdateFilesTest, TheOddsFileGivesAnotherCopyTheOddsRoundsAndFixturesOfItsMatches)
{
    UseCopyA();
    // A part without a file among the others: B still reads the parts after it.
    WriteCopyA({"League One 2026.qr", "Gone 2026.qr", "League Two 2026.qr", "Cup 2026.qr"});
    // A download of 1000 bytes or less counts as failed: reserved lines of
    // distinct texts give the small copy's file the size of a real one.
    std::string header = "05.20\n20.08.2026\n6\n";
    // The count 6 in the header matches the six lines of 200 letters that follow it.
    std::minstd_rand letters(26);
    for (int line = 0; line < 6; ++line)
        header += std::string(200, ' ') + "\n";
    // Only the spaces become letters; the header's digits, points and line ends stay as they are.
    for (char& c : header)
        c = c == ' ' ? static_cast<char>('a' + letters() % 26) : c;
    WriteWholeFile(m_strA + "/Sized.tlqr", header);
    ASSERT_EQ(RunBuildImpOdds(m_strA + "/Sized.tlqr"), std::nullopt);
    ASSERT_GT(fs::file_size(m_strA + "/" + kDatabaseOddsFileName), 1000u);
    // Only Gone 2026.qr fails to load here, which gives one message with nothing after the colon.
    EXPECT_EQ(Texts(), std::vector<std::string> {"Not loaded : "});
    m_messages.messages.clear();

    // B holds A's matches without odds or round codes; League One lacks its
    // newest match, which B's import takes as a fixture.
    std::map<std::string, CCompetition> seasonsOfA;
    for (const CSeasonSpec& spec : SeasonsOfA())
        seasonsOfA[spec.path] = ReadSeason(spec.path);
    UseCopyB();
    int seed = 40;
    for (const CSeasonSpec& spec : SeasonsOfA()) {
        CMatchArray matches = seasonsOfA[spec.path].matches;
        if (spec.path == std::string(kLeagueOne))
            matches.pop_back();
        for (CMatchData& match : matches) {
            // Clearing the odds, average odds and round in B means any of them found after the
            // import came from A's file.
            match.ClearOdds();
            match.SetAverageOdds(0, 0, 0);
            match.SetRound(0);
        }
        WriteSeason(m_strB + "/" + spec.path, spec, MakeTeams("B", seed += 5), matches);
    }

    EXPECT_EQ(ImportInB(DownloadImport::OddsFixtures, m_strA + "/" + kDatabaseOddsFileName), kUpdateDone);
    EXPECT_EQ(Texts(), std::vector<std::string> {"Odds/Fixtures import finished"});

    // A's matches with the odds an import takes: all but the implausible.
    const auto validOnly = [](CMatchData match) {
        // Index 2 is bookmaker 11's entry, the one with a home win at 1.00; the averages are then
        // taken again without it.
        match.RemoveOdds(2);
        match.RecalculateAverageOdds();
        return match;
    };
    // The stored matches are sorted by date before comparing, while expected keeps A's order,
    // which is already by date.
    const auto byDate = [](CMatchArray matches) {
        std::sort(matches.begin(), matches.end(),
                  [](const CMatchData& x, const CMatchData& y) { return x.GetDate() < y.GetDate(); });
        return matches;
    };
    for (const CSeasonSpec& spec : SeasonsOfA()) {
        SCOPED_TRACE(spec.path);
        CMatchArray expected;
        for (const CMatchData& match : seasonsOfA[spec.path].matches)
            expected.push_back(validOnly(match));
        // The newest match is kept before League One's expected list drops it, so it can be
        // compared with the fixture.
        const CMatchData newest = expected.back();
        if (spec.path == std::string(kLeagueOne))
            expected.pop_back();
        // Rounds 47 and 55 come back to the cup's matches, since A's matches keep them.
        EXPECT_EQ(byDate(ReadSeason(spec.path).matches), expected);

        if (spec.path != std::string(kLeagueOne))
            continue;
        // The fixture list is found by the season's bare file name; it holds only the dropped
        // match, with that match's odds minus the implausible entry.
        const auto list = std::find_if(g_arrCompetitionFixtures.begin(), g_arrCompetitionFixtures.end(),
                                       [](const CCompetitionFixtures& fixtures) {
                                           return fixtures.GetName() == "League One 2026.qr";
                                       });
        ASSERT_NE(list, g_arrCompetitionFixtures.end());
        ASSERT_EQ(list->m_arrFixtures.size(), 1u);
        const CFixtureEntry& fixture = list->m_arrFixtures[0];
        EXPECT_EQ(std::make_tuple(fixture.GetDate(), fixture.GetHomeTeam(), fixture.GetAwayTeam()),
                  std::make_tuple(newest.GetDate(), newest.GetHomeTeam(), newest.GetAwayTeam()));
        EXPECT_EQ(fixture.GetOddsArray(), newest.GetOddsArray());
    }
}
