// The league update files on their whole way: built from a data editors' text
// and the database of one copy, packed, and taken in by the import engines of
// another copy.

#include "../update/import_fixture.h"
#include "loopback_http_server.h"
#include "maintenance/import_text_source.h"
#include "maintenance/league_update_builder.h"
#include "maintenance/update_packer.h"
#include "model/globals.h"
#include "model/record_sorts.h"
#include "platform/byte_stream.h"
#include "platform/dates.h"
#include "platform/directory_walk.h"
#include "rating/season_replay.h"
#include "storage/competition_file.h"
#include "storage/field_cipher.h"
#include "support/test_support.h"
#include "update/http_download.h"
#include "update/import_flow.h"
#include "update/new_leagues_import.h"
#include "update/results_section.h"
#include "update/update_file.h"
#include "support/data_directory_scope.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// The source's date line and every season's last-results date. The new-leagues import gives it
// back as its date text. It is one day before the pinned today.
const char kFileDate[] = "14.12.2026";

// Declared ahead because ImportInB compares B's list with it before its definition.
std::vector<CActualCompetition> CompetitionListOfA();

// Copy A is the fixture's data directory, in maintenance mode; copy B another
// one, in the ordinary mode.
class LeagueRoundTripTest : public ImportTest
{
protected:
    // Puts copy A in maintenance mode with version "06.03" and today pinned to 15 December 2026.
    // The saved version is restored in TearDown.
    void SetUp() override
    {
        ImportTest::SetUp();
        m_strOldVersion = g_strVersion;
        g_strVersion = "06.03";
        SetTodayOverride({2026, 12, 15});
        g_nStartMode = kMaintenanceStartMode;
        // The data editors' dictionaries, which the results builder reads.
        WriteWholeFile(DataFile("Rnx_ID.dat"), "Premier League#PRE\n");
        WriteWholeFile(DataFile("Rnx.dat"), "");
        WriteWholeFile(DataFile("PlayerNameMistakes.dat"), "");
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse order before the base fixture tears down.
        ClearTodayOverride();
        g_strVersion = m_strOldVersion;
        ImportTest::TearDown();
    }

    // Builds the update file from the source in the data directory and packs it.
    void BuildAndPack(const std::string& sourcePath, const std::string& name,
                      void (*build)(CImportTextSource&, CByteStream&))
    {
        // The source is opened inside the callback, so it is read only while the unpacked file is
        // being written. Any returned problem text fails the test. The packed result takes the
        // same name in the data directory.
        const std::optional<std::string> problem = BuildUnpackedUpdateFile(name, [&](CByteStream& out) {
            CTextSource text(sourcePath);
            CImportTextSource source(text);
            build(source, out);
        });
        ASSERT_EQ(problem, std::nullopt);
        PackUpdateFile(GetUnpackedUpdateFilePath(name), GetDataDirectoryFile(name), false);
        // Building and packing must show no message. The first message is streamed only when the
        // assertion fails, so the index is used only on a non-empty list.
        ASSERT_TRUE(m_messages.messages.empty()) << m_messages.messages[0].text;
    }

    // "Results / New Leagues" in copy B, which has only its folder "Data", from
    // A's packed "import.lqr" on the download server.
    void ImportInB()
    {
        // The packed path is taken from copy A before the globals switch to copy B. B gets its own
        // data directory, the ordinary start mode and an empty competition list, so the list B
        // ends with can only come from the import.
        const std::string packed = DataFile("import.lqr");
        g_strDataDir = m_b.Path();
        g_nStartMode = 0;
        g_arrActualCompetitions.clear();
        fs::create_directories(m_b.File("Data"));
        // A local HTTP server answers the download path with A's packed file. B's Server.cfg names
        // that server, so the download import fetches the file from it.
        CLoopbackServer server({{"/download/import_lqr.php", CHttpReply::File(packed)}});
        WriteWholeFile(m_b.File("Server.cfg"), server.Url("") + "\n");
        const CImportRun run = RunDownloadImport(DownloadImport::ResultsNewLeagues, m_progress);
        ASSERT_EQ(run.result, kUpdateDone);
        // Exactly one message, the finished notice, is allowed: any warning or error shown on the
        // way fails the test.
        ASSERT_EQ(m_messages.messages.size(), 1u);
        EXPECT_EQ(m_messages.messages[0].text, "Results/New leagues import finished");
        EXPECT_EQ(g_arrActualCompetitions, CompetitionListOfA());
    }

    // Copy B's folder; ImportInB points g_strDataDir at it.
    CTempFolder m_b;
    CScriptedProgress m_progress;
    std::string m_strOldVersion;
};

// --- Copy A: two leagues of four teams and a cup -----------------------------

CMatchData Match(int date, int home, int away, int homeGoals, int awayGoals, int overtime = 0, int kind = 0,
                 int round = 0)
{
    // Home scorers fall at minutes 10, 30, 50 and so on, away scorers at 15, 35, 55. A red card at
    // 77 is added only on odd dates such as 20260801, so matches with and without one occur. Odds
    // are set and averaged; the first round-trip test clears them on A's side before comparing.
    CMatchData match;
    match.SetDate(date);
    match.SetTeams(home, away);
    CPlayerEventArray homeScorers;
    for (int goal = 0; goal < homeGoals; ++goal)
        homeScorers.emplace_back(10 + 20 * goal, "Home Player " + std::to_string(goal));
    CPlayerEventArray awayScorers;
    for (int goal = 0; goal < awayGoals; ++goal)
        awayScorers.emplace_back(15 + 20 * goal, "Away Player " + std::to_string(goal));
    match.SetGoals(homeGoals, awayGoals, homeScorers, awayScorers,
                   date % 2 ? CPlayerEventArray{CPlayerEvent(77, "Red Card")} : CPlayerEventArray{}, {});
    match.SetOvertime(overtime);
    match.SetOvertimeKind(kind);
    match.SetRound(round);
    match.AppendOdds(3, 2.2, 3.1, 3.4, 2.3, 3.0, 3.3, 0, true);
    match.RecalculateAverageOdds();
    return match;
}

// A season of copy A together with where it lives: its league code, its folder and its file name.
struct CSeasonOfA
{
    std::string code;
    std::string folder; // below "Data"
    std::string fileName;
    CCompetition season;
};

CCompetition MakeSeason(const std::string& shownName, int kind, const std::vector<std::string>& names,
                        const CMatchArray& matches)
{
    // Sets every header field the blocks carry, so the round trip checks them all. Overtime
    // results are on only for kinds 2 and 4, and use for calculations only for kind 1. Each season
    // gets one group, one related file and one previous-season file named after the shown name.
    CCompetition season;
    CCompetitionHeader& header = season.header;
    header.strLastResultsDate = kFileDate;
    header.strDisplayName = shownName;
    header.nKind = kind;
    header.bOvertimeResults = kind == 2 || kind == 4;
    header.bUseForCalculations = kind == 1;
    header.bGoalDetails = 1;
    header.nOddsRecorded = 1;
    header.nPredictionsRange = 250;
    header.nChampionsPromotionPlaces = 1;
    header.nDirectRelegationPlaces = 1;
    header.arrPreviousSeasonFiles = {shownName + " 2025.qr"};
    header.arrTexts1 = {"round one"};
    header.arrTableGroups = {CNamedValueData()};
    header.arrTableGroups[0].Set(4, "Group " + shownName);
    header.arrRelatedFiles = {"Related " + shownName + ".qr"};
    for (size_t i = 0; i < names.size(); ++i) {
        CTeamData team;
        team.SetNameAndId(static_cast<int>(i), names[i]);
        team.SetDisplayName(names[i]);
        team.SetAlias(i == 0 ? names[i] + " FC" : "");
        // Team i starts at 1000+60i overall, 1100-30i home and 950 away; the fourth team, i = 3,
        // starts at 1180, 1010 and 950.
        team.SetStartPowers(1000 + 60 * static_cast<int>(i), 1100 - 30 * static_cast<int>(i), 950);
        season.teams.push_back(team);
    }
    // Marks and the points correction go to teams 1, 2 and 3, so every season needs at least four
    // names. Team 0 keeps no mark and no correction.
    season.teams[1].SetLeagueChangeMark(kCameFromHigherCompetition);
    season.teams[2].SetLeagueChangeMark(kCameFromLowerCompetition);
    CTableCorrections corrections{};
    corrections[kPointsCorrection] = -3;
    season.teams[3].SetTableCorrections(corrections);
    // The stored powers are left unset: the receiving copy must replay them.
    season.matches = matches;
    return season;
}

std::vector<CSeasonOfA> MakeCopyA()
{
    // Three seasons: a league of kind 1, a league of kind 2 with overtime results, and a cup of
    // kind 4. Both leagues live in "England", the cup in "Cups".
    return {
        // A league without overtime results: its overtime mark is not stored.
        {"PRE", "England", "Premier 2026.qr",
         MakeSeason("Premier", 1, {"Ash", "Birch", "Cedar", "Dune"},
                    {Match(20260801, 0, 1, 2, 1), Match(20260802, 2, 3, 0, 0), Match(20260808, 1, 2, 3, 1),
                     Match(20260809, 3, 0, 1, 2, 1, 1), Match(20260815, 0, 2, 1, 1), Match(20260816, 1, 3, 0, 2)})},
        {"SEC", "England", "Second 2026.qr",
         MakeSeason("Second", 2, {"Elm", "Fir", "Gum", "Hazel"},
                    {Match(20260803, 0, 1, 1, 0), Match(20260804, 2, 3, 2, 1, 1, 1), Match(20260810, 3, 1, 1, 1),
                     Match(20260811, 2, 0, 0, 3)})},
        // A cup with both overtime kinds and its rounds.
        {"CUP", "Cups", "Cup 2026.qr",
         MakeSeason("Cup", 4, {"Ivy", "Juniper", "Kale", "Larch"},
                    {Match(20260901, 0, 1, 2, 1, 1, 1, 21), Match(20260902, 2, 3, 2, 3, 1, 2, 21),
                     Match(20261001, 0, 3, 1, 0, 0, 0, 22)})},
    };
}

void WriteCopyA(const std::vector<CSeasonOfA>& seasons)
{
    for (CSeasonOfA s : seasons) {
        // Each season goes to Data/folder/fileName under A's data directory, and its folder is
        // created first. A failed write ends only this helper through ASSERT_TRUE.
        const std::string path = JoinPath(g_strDataDir, "Data/" + s.folder + "/" + s.fileName);
        fs::create_directories(fs::path(path).parent_path());
        ASSERT_TRUE(WriteCompetitionFile(path, s.season.header, s.season.teams, s.season.matches));
    }
}

std::vector<CActualCompetition> CompetitionListOfA()
{
    // A's list: "England" with parts PRE and SEC, and "Cup" with CUP, all with flag 1. The tests
    // set it as A's list and expect B to hold the same list after the import.
    CActualCompetition england("England");
    england.AddPart("PRE", "Premier 2026.qr", 1);
    england.AddPart("SEC", "Second 2026.qr", 1);
    CActualCompetition cup("Cup");
    cup.AddPart("CUP", "Cup 2026.qr", 1);
    return {england, cup};
}

// --- The data editors' text --------------------------------------------------

void AddList(std::string& text, const CStringArray& lines)
{
    // A count line, then one line per entry: the form of every list in the source.
    text += std::to_string(lines.size()) + "\n";
    for (const std::string& line : lines)
        text += line + "\n";
}

// The new-league block that describes a season of A as it stands.
std::string LeagueBlock(const CSeasonOfA& s)
{
    const CCompetitionHeader& h = s.season.header;
    // Lines go in the order the builder reads them: file name, kind, odds flag, folder, team
    // count, shown name and the three flags (overtime results, use for calculations, goal
    // details), then the team lines.
    std::string text = s.fileName + "\n" + std::to_string(h.nKind) + "\n" + std::to_string(h.nOddsRecorded) + "\n" +
                       s.folder + "\n" + std::to_string(s.season.teams.size()) + "\n" + h.strDisplayName + "\n" +
                       std::to_string(h.bOvertimeResults) + "\n" + std::to_string(h.bUseForCalculations) + "\n" +
                       std::to_string(h.bGoalDetails) + "\n";
    CStringArray corrections;
    CStringArray higher;
    CStringArray lower;
    for (const CTeamData& team : s.season.teams) {
        // Name, the three start powers and the second name, joined by '|'. A's powers lie between
        // 950 and 1180, so none falls back to 1000.
        text += team.GetName() + "|" + std::to_string(team.GetStartOverallPower()) + "|" +
                std::to_string(team.GetStartHomePower()) + "|" + std::to_string(team.GetStartAwayPower()) + "|" +
                team.GetAlias() + "\n";
        // Every team gets a correction line carrying all its values, zeros included, so a team
        // without corrections still gives a complete line.
        std::string correction = team.GetName();
        for (int value : team.GetTableCorrections())
            correction += "|" + std::to_string(value);
        corrections.push_back(correction);
        // The league-change marks become the two name lists, higher then lower; the import turns
        // those lists back into marks.
        if (team.GetLeagueChangeMark() == kCameFromHigherCompetition)
            higher.push_back(team.GetName());
        if (team.GetLeagueChangeMark() == kCameFromLowerCompetition)
            lower.push_back(team.GetName());
    }
    AddList(text, corrections);
    // The eight values in the builder's order: four point values, then four place counts.
    for (int value : {h.nPointsWin, h.nPointsOvertimeWin, h.nPointsDraw, h.nPointsOvertimeLoss,
                      h.nChampionsPromotionPlaces, h.nUefaPromotionBaragePlaces, h.nRelegationBaragePlaces,
                      h.nDirectRelegationPlaces})
        text += std::to_string(value) + "\n";
    // The seven lists in the order the builder writes them: previous seasons, higher, lower, texts
    // one to four.
    const CStringArray* lists[] = {&h.arrPreviousSeasonFiles, &higher,       &lower,      &h.arrTexts1,
                                   &h.arrTexts2,              &h.arrTexts3, &h.arrTexts4};
    for (const CStringArray* list : lists)
        AddList(text, *list);
    // Groups as a count, then each group's value before its text.
    text += std::to_string(h.arrTableGroups.size()) + "\n";
    for (const CNamedValueData& group : h.arrTableGroups)
        text += std::to_string(group.GetValue()) + "\n" + group.GetText() + "\n";
    AddList(text, h.arrRelatedFiles);
    return text;
}

// A ".tlqr" written from A's files: the header, a block per season, the
// competition list with the team names and the reserved lists.
std::string LeagueSource(const std::vector<CSeasonOfA>& seasons)
{
    // The header lines (version "05.20", the file date, 0) and the block count.
    std::string text = std::string("05.20\n") + kFileDate + "\n0\n" + std::to_string(seasons.size()) + "\n";
    for (const CSeasonOfA& s : seasons)
        text += LeagueBlock(s);
    // After the blocks comes the competition list: each competition's name and part count, then,
    // for each part, its code, file name, the names of that file's teams and its flag.
    const std::vector<CActualCompetition> list = CompetitionListOfA();
    text += std::to_string(list.size()) + "\n";
    for (const CActualCompetition& competition : list) {
        text += competition.GetName() + "\n" + std::to_string(competition.GetPartCount()) + "\n";
        for (const CCompetitionPartData& part : competition.GetParts()) {
            text += part.GetLeagueCode() + "\n" + part.GetFileName() + "\n";
            CStringArray names;
            // Team names are taken from the season with the same file name; a part without a
            // matching season would get an empty list.
            for (const CSeasonOfA& s : seasons)
                if (s.fileName == part.GetFileName())
                    for (const CTeamData& team : s.season.teams)
                        names.push_back(team.GetName());
            AddList(text, names);
            text += std::to_string(part.GetFlag()) + "\n";
        }
    }
    return text + "0\n0\n";
}

void SortByDateAndHome(CMatchArray& matches)
{
    // Both sides are sorted by date, then home team, so the comparison does not depend on the
    // order in which the import stored the matches.
    std::sort(matches.begin(), matches.end(), [](const CMatchData& x, const CMatchData& y) {
        return std::pair(x.GetDate(), x.GetHomeTeam()) < std::pair(y.GetDate(), y.GetHomeTeam());
    });
}

} // namespace

TEST_F(LeagueRoundTripTest, RightMatchesGiveAnotherCopyTheSeasonsTheListAndTheReplayedMatches)
{
    const std::vector<CSeasonOfA> seasons = MakeCopyA();
    WriteCopyA(seasons);
    g_arrActualCompetitions = CompetitionListOfA();
    const std::string source = DataFile("leagues.tlqr");
    // Report lines after the list are not read by "Right matches".
    WriteWholeFile(source, LeagueSource(seasons) + "#not a competition\nnot a report line\n");
    // BuildRightMatchesImportFile reads the blocks and the competition list of the source written
    // above.
    BuildAndPack(source, "import.lqr", BuildRightMatchesImportFile);

    ImportInB();

    for (const CSeasonOfA& s : seasons) {
        // Each season read back in B must agree with the same season in A.
        SCOPED_TRACE(s.fileName);
        const std::string place = "Data/" + s.folder + "/" + s.fileName;
        CCompetition a;
        {
            // The scope points the data directory back at copy A, which ImportInB switched to B,
            // just for this read. It ends at the closing brace, before B's file is read.
            const CDataDirectoryScope inA(CDataDirectoryScope::FolderOf(DataFile("x")));
            ASSERT_TRUE(ReadCompetitionFile(DataFile(place), a));
        }
        // A's season replayed from its start powers; odds aside.
        RecalculateSeasonOfArrays(a.teams, a.matches);
        // Odds are cleared on A's side only, since B's imported matches carry none. The replay
        // above gives A the powers that B computed on import.
        for (CMatchData& match : a.matches)
            match.ClearOdds();
        CCompetition b;
        ASSERT_TRUE(ReadCompetitionFile(m_b.File(place), b));
        // Headers must match field for field, except the league id, which is taken from B.
        CCompetitionHeader expectedHeader = a.header;
        expectedHeader.strLeagueId = b.header.strLeagueId;
        EXPECT_EQ(b.header, expectedHeader);

        ASSERT_EQ(b.teams.size(), a.teams.size());
        for (size_t t = 0; t < b.teams.size(); ++t) {
            const CTeamData& x = a.teams[t];
            const CTeamData& y = b.teams[t];
            EXPECT_EQ(y.GetName(), x.GetName());
            EXPECT_EQ(y.GetAlias(), x.GetAlias());
            EXPECT_EQ(y.GetLeagueChangeMark(), x.GetLeagueChangeMark());
            EXPECT_EQ(y.GetTableCorrections(), x.GetTableCorrections());
            // Start powers come across as written. The replayed powers, match count, power sum,
            // maximum and minimum must agree as well.
            EXPECT_EQ(std::tuple(y.GetStartOverallPower(), y.GetStartHomePower(), y.GetStartAwayPower()),
                      std::tuple(x.GetStartOverallPower(), x.GetStartHomePower(), x.GetStartAwayPower()));
            EXPECT_EQ(std::tuple(y.GetOverallPower(), y.GetHomePower(), y.GetAwayPower(), y.GetMatchCount(),
                                 y.GetOverallPowerSum(), y.GetMaxOverallPower(), y.GetMinAwayPower()),
                      std::tuple(x.GetOverallPower(), x.GetHomePower(), x.GetAwayPower(), x.GetMatchCount(),
                                 x.GetOverallPowerSum(), x.GetMaxOverallPower(), x.GetMinAwayPower()));
        }

        // Guards against the match comparison passing with nothing to compare.
        ASSERT_FALSE(a.matches.empty());
        CMatchArray expected = a.matches;
        CMatchArray imported = b.matches;
        SortByDateAndHome(expected);
        SortByDateAndHome(imported);
        EXPECT_EQ(imported, expected);
    }
}

TEST_F(LeagueRoundTripTest, MakeBinNewTableGivesTheNewLeaguesEngineItsSeasons)
{
    // The import writes below Data in A's data directory, so the test creates that folder first.
    fs::create_directories(DataFile("Data"));
    const std::string source = DataFile("leagues.tnqr");
    // One block: kind 1, odds 1, folder England and three teams. The flags are 1, 5 and 0, where 5
    // counts as set and the third flag is goal details. Birch's 5000 and 150 are out of range.
    // There are corrections for Cedar and for "Nobody", who is not in the block. The values put 1
    // in the champions places and 1 in direct relegation. Birch is in the higher list and Cedar in
    // the lower, followed by two text lists and two groups.
    WriteWholeFile(source, std::string("05.20\n") + kFileDate +
                               "\n0\n1\n"
                               "Premier 2026.qr\n1\n1\nEngland\n3\nPremier League\n1\n5\n0\n"
                               "Ash|1500|1600|1400|Ash FC\n"
                               "Birch|5000|150\n"
                               "Cedar\n"
                               "2\nCedar|0|0|0|0|0|0|0|0|0|0|-3\nNobody|1|1|1|1|1|1|1|1|1|1|1\n"
                               "3\n2\n1\n1\n1\n0\n0\n1\n"
                               "1\nPremier 2025.qr\n1\nBirch\n1\nCedar\n"
                               "1\ntext one\n1\ntext two\n0\n0\n"
                               "2\n2\nNorth\n1\nSouth\n"
                               "1\nPremier Cup 2026.qr\n");
    BuildAndPack(source, "import.nqr", BuildNewLeagueImportFile);

    // The engine reads the new leagues of "import.lqr", whose results section
    // follows them; "import.nqr" has none, so an empty one is put behind it.
    CBinaryFile unpacked;
    // Unpacking must succeed; the file is closed before ReadWholeFile takes its bytes.
    ASSERT_EQ(UnpackUpdateFile(unpacked, GetDataDirectoryFile("import.nqr"), GetUnpackedUpdateFilePath("import.nqr"),
                               m_progress), kUpdateDone);
    unpacked.Close();
    CMemoryFile emptyResults;
    WriteResultsSection(emptyResults, {});
    // The unpacked bytes with an empty results section appended, read from memory under the name
    // "import.nqr_".
    CMemoryFile file("import.nqr_", ReadWholeFile(GetUnpackedUpdateFilePath("import.nqr")) + emptyResults.GetBytes());
    std::string dateText;
    int32_t dateNumber = 0;
    // ImportNewLeagues returns the file's date text and number through its out parameters.
    ASSERT_EQ(ImportNewLeagues(file, dateText, dateNumber, m_progress), kUpdateDone);
    EXPECT_EQ(dateText, kFileDate);

    CCompetition season;
    ASSERT_TRUE(ReadCompetitionFile(DataFile("Data/England/Premier 2026.qr"), season));
    EXPECT_EQ(season.header.strDisplayName, "Premier League");
    EXPECT_EQ(season.header.strLastResultsDate, kFileDate);
    // The flag line "5" came in as 1.
    EXPECT_EQ(season.header.bOvertimeResults, 1);
    EXPECT_EQ(season.header.bUseForCalculations, 1);
    EXPECT_EQ(season.header.bGoalDetails, 0);
    // The fifth and eighth of the eight values, both 1, are the champions places and the direct
    // relegation places.
    EXPECT_EQ(season.header.nChampionsPromotionPlaces, 1);
    EXPECT_EQ(season.header.nDirectRelegationPlaces, 1);
    EXPECT_EQ(season.header.arrPreviousSeasonFiles, CStringArray{"Premier 2025.qr"});
    EXPECT_EQ(season.header.arrTexts1, CStringArray{"text one"});
    EXPECT_EQ(season.header.arrTexts2, CStringArray{"text two"});
    ASSERT_EQ(season.header.arrTableGroups.size(), 2u);
    // The groups keep their source order: (2, North), then (1, South).
    EXPECT_EQ(season.header.arrTableGroups[1].GetValue(), 1);
    EXPECT_EQ(season.header.arrTableGroups[1].GetText(), "South");
    EXPECT_EQ(season.header.arrRelatedFiles, CStringArray{"Premier Cup 2026.qr"});
    EXPECT_TRUE(season.matches.empty());

    // Expected teams in block order. Ash keeps its powers and second name. Birch's 5000 and 150,
    // and Cedar's missing fields, give 1000. The two lists give the marks. The eleventh value of
    // Cedar's correction line comes back as its points correction, and Nobody's line reaches none
    // of the three teams.
    const struct
    {
        const char* name;
        const char* alias;
        int overall, home, away, mark, points;
    } teams[] = {
        {"Ash", "Ash FC", 1500, 1600, 1400, kNoLeagueChange, 0},
        {"Birch", "", 1000, 1000, 1000, kCameFromHigherCompetition, 0},
        {"Cedar", "", 1000, 1000, 1000, kCameFromLowerCompetition, -3},
    };
    ASSERT_EQ(season.teams.size(), 3u);
    for (size_t t = 0; t < season.teams.size(); ++t) {
        const CTeamData& team = season.teams[t];
        SCOPED_TRACE(teams[t].name);
        EXPECT_EQ(team.GetName(), teams[t].name);
        EXPECT_EQ(team.GetAlias(), teams[t].alias);
        EXPECT_EQ(std::tuple(team.GetStartOverallPower(), team.GetStartHomePower(), team.GetStartAwayPower()),
                  std::tuple(teams[t].overall, teams[t].home, teams[t].away));
        EXPECT_EQ(team.GetLeagueChangeMark(), teams[t].mark);
        EXPECT_EQ(team.GetTableCorrections()[kPointsCorrection], teams[t].points);
    }
}

TEST_F(LeagueRoundTripTest, CompLqrGivesAnotherCopyTheSeasonsAndTheRecognisedMatches)
{
    const std::vector<CSeasonOfA> seasons = MakeCopyA();
    WriteCopyA(seasons);
    g_arrActualCompetitions = CompetitionListOfA();
    const std::string source = DataFile("leagues.tlqr");
    // The report lines follow the "#Premier League" heading that Rnx_ID.dat ties to PRE. Each line
    // is split by '|' into the date, the teams and the score, then the scorers and red cards, with
    // a minute written before or after a name.
    WriteWholeFile(source, LeagueSource(seasons) + "#Premier League\n"
                           "2026-08-10|x|Fin|x|x|Ash|Birch|x|2-1|||SCORERS|x|(23) JOHN SMITH|x|(50) ROE|x|DOE(70)|"
                           "RED CARDS|GREEN(30)|\n"
                           "2026-08-12|x|Fin|x|x|Cedar|Dune|x|0-0|||SCORERS|\n");
    // BuildCompLqrImportFile writes A's seasons and the matches it recognises in those report
    // lines.
    BuildAndPack(source, "import.lqr", BuildCompLqrImportFile);

    ImportInB();

    CImportMatchData first;
    // The expected records are Ash (team 0) against Birch (1) and Cedar (2) against Dune (3). The
    // upper-case names become "John Smith" and "Roe", Green's card is a red card, and there is no
    // overtime, kind or round.
    first.Set(0, 1, 20260810, 2, 1, 0, 0, 0, {CPlayerEvent(23, "John Smith"), CPlayerEvent(50, "Roe")},
              {CPlayerEvent(70, "Doe")}, {CPlayerEvent(30, "Green")}, {});
    CImportMatchData second;
    second.Set(2, 3, 20260812, 0, 0, 0, 0, 0, {}, {}, {}, {});
    CCompetition premier;
    ASSERT_TRUE(ReadCompetitionFile(m_b.File("Data/England/Premier 2026.qr"), premier));
    // B holds just the two reported matches, not A's six Premier matches.
    ASSERT_EQ(premier.matches.size(), 2u);
    SortByDateAndHome(premier.matches);
    const CImportMatchData expected[] = {first, second};
    for (size_t m = 0; m < 2; ++m) {
        CImportMatchData imported;
        // Each stored match is turned back into an import record, using the season's overtime
        // flag, so it compares directly with the expected record.
        imported.SetFromMatch(premier.matches[m], premier.header.bOvertimeResults);
        EXPECT_TRUE(imported == expected[m]) << m;
    }
    // The other seasons are new and have no report line.
    for (const char* other : {"Data/England/Second 2026.qr", "Data/Cups/Cup 2026.qr"}) {
        CCompetition season;
        ASSERT_TRUE(ReadCompetitionFile(m_b.File(other), season)) << other;
        EXPECT_TRUE(season.matches.empty()) << other;
        EXPECT_EQ(season.teams.size(), 4u) << other;
    }
}
