#include "sample_data_fixture.h"
#include "sample_download.h"

#include "demo_competitions.h"
#include "download_request.h"
#include "loopback_http_server.h"
#include "model/competition_list.h"
#include "model/globals.h"
#include "platform/byte_stream.h"
#include "platform/directory_walk.h"
#include "storage/competition_file.h"
#include "storage/data_files.h"
#include "support/test_support.h"
#include "update/gzip_file.h"
#include "update/import_flow.h"
#include "update/import_support.h"
#include "update/new_leagues_section.h"
#include "update/odds_section.h"
#include "update/opened_league_import.h"
#include "update/results_section.h"
#include "update/update_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;

class CQuietProgress : public IUpdateProgress
{
public:
    void SetStatusText(const std::string&) override {}
    bool KeepGoing() override { return true; }
};

// Every competition file below the folder, by its path below it.
std::map<std::string, CCompetition> ReadSeasonsBelow(const std::string& folder)
{
    std::map<std::string, CCompetition> seasons;
    WalkDirectoryTree(folder, [&](const std::string& path, const std::string& name) {
        if (name.size() > 3 && name.substr(name.size() - 3) == ".qr") {
            CCompetition& season = seasons[path.substr(folder.size())];
            EXPECT_TRUE(ReadCompetitionFile(path, season)) << path;
        }
        return false;
    });
    return seasons;
}

// The matches as the update file carries them: a match without extra time
// has no minute past the 90th, so a goal or card in stoppage time comes as
// the 90th minute. (A season that does not record extra time already reads
// such minutes so.)
CMatchArray Carried(CMatchArray matches)
{
    const auto regularTime = [](CPlayerEventArray events) {
        for (CPlayerEvent& event : events)
            event.Set(0, event.GetMinute(), event.GetPlayerName());
        return events;
    };
    for (CMatchData& match : matches) {
        if (match.GetOvertime() == 0)
            match.SetGoals(match.GetHomeGoals(), match.GetAwayGoals(), regularTime(match.GetHomeScorers()),
                           regularTime(match.GetAwayScorers()), regularTime(match.GetHomeRedCards()),
                           regularTime(match.GetAwayRedCards()));
    }
    return matches;
}

// The import stores the matches of a day in an order of its own.
CMatchArray ByDay(CMatchArray matches)
{
    std::stable_sort(matches.begin(), matches.end(), [](const CMatchData& a, const CMatchData& b) {
        return std::make_tuple(a.GetDate(), a.GetHomeTeam(), a.GetAwayTeam()) <
               std::make_tuple(b.GetDate(), b.GetHomeTeam(), b.GetAwayTeam());
    });
    return matches;
}

// Runs a download import, which must end done with the one message given.
void ExpectImportFinished(DownloadImport kind, const std::string& message)
{
    CRecordingMessages messages;
    CQuietProgress progress;
    EXPECT_EQ(RunDownloadImport(kind, progress).result, kUpdateDone);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, message);
}

// Unpacks a packed update of the download folder into work and reads its
// header, which must be dated the build day.
void OpenUpdate(const std::string& folder, const std::string& name, const CTempFolder& work, CBinaryFile& file)
{
    ASSERT_EQ(GunzipFile(JoinPath(folder, name), work.File("update_")), GzipReadResult::Done);
    file.Open(work.File("update_"), CBinaryFile::Mode::Read);
    CUpdateFileHeader header;
    ASSERT_EQ(ReadUpdateFileHeader(file, header), kUpdateDone);
    EXPECT_EQ(header.dateText, "14.12.2026");
}

// A copy of the sample data directory whose download folder a loopback server
// serves as serve_downloads does, named in its "Server.cfg"; the copy is the
// data directory, read as at start-up.
class CServedCopy
{
public:
    explicit CServedCopy(const std::string& sample)
    {
        fs::copy(sample, m_copy.Path(), fs::copy_options::recursive);
        WriteWholeFile(m_copy.File("Server.cfg"), m_server.Url("") + "\n");
        g_strDataDir = m_copy.Path();
        SetDefaultConfiguration();
        g_arrActualCompetitions.clear();
        LoadConfiguration();
        LoadBookmakers();
        LoadFixtures();
    }

    const CTempFolder& Folder() const { return m_copy; }

private:
    CTempFolder m_copy;
    const std::string m_folder = JoinPath(m_copy.Path(), kSampleDownloadFolder);
    CLoopbackServer m_server {[this](const std::string& target) -> std::optional<CHttpReply> {
        const std::optional<std::string> name = GetDownloadFileName(target);
        return name ? CHttpReply::File(JoinPath(m_folder, *name)) : CHttpReply(NotFoundReply());
    }, 0};
};

} // namespace

// The folder holds the files of the download server: the updates, the league
// file of each listed season, the bookmakers list and the version. The
// results update, packed and dated the build day, lists each listed season
// once as a new league and carries the matches of every competition file; the
// bookmakers list and the version are the sample's.
TEST_F(SampleDataTest, TheDownloadFolderOffersTheUpdateTheBookmakersAndTheVersion)
{
    LoadAsAtStartUp();
    std::set<std::string> expected {"bookmakers.dat", "import_lqr.php", "import_oqr.php", "version.txt"};
    for (const CActualCompetition& competition : g_arrActualCompetitions)
        expected.insert(GetLeagueFileName(competition.GetPartFileName(0)));
    EXPECT_TRUE(expected.count("England Premier League 2024-2025.cqr"));
    const std::string folder = JoinPath(s_pFolder->Path(), kSampleDownloadFolder);
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    EXPECT_EQ(names, expected);
    EXPECT_EQ(ReadWholeFile(JoinPath(folder, "bookmakers.dat")), ReadWholeFile(s_pFolder->File("Bookmakers.dat")));
    EXPECT_EQ(ReadWholeFile(JoinPath(folder, "version.txt")), "06.03");

    CTempFolder work;
    CBinaryFile file;
    ASSERT_NO_FATAL_FAILURE(OpenUpdate(folder, "import_lqr.php", work, file));
    std::vector<CNewLeagueRecord> records;
    ReadNewLeaguesSection(file, records);
    CResultsSection results;
    ReadResultsSection(file, results);

    std::vector<std::string> listed, recorded, parts;
    for (const CActualCompetition& competition : g_arrActualCompetitions)
        listed.push_back(competition.GetPartFileName(0));
    for (const CNewLeagueRecord& record : records)
        recorded.push_back(record.fileName);
    for (const CResultsCompetition& competition : results.competitions)
        parts.push_back(competition.parts.at(0).fileName);
    EXPECT_EQ(recorded, listed);
    EXPECT_EQ(parts, listed);
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records[0].folder, "England");
    EXPECT_EQ(records[0].previousSeasonFiles, (CStringArray {"England Premier League 2023-2024.qr"}));
    EXPECT_EQ(records[0].teams.size(), 20u);

    size_t matches = 0;
    for (const CResultsSeasonSection& season : results.seasons)
        matches += season.matches.size();
    EXPECT_EQ(results.seasons.size(), static_cast<size_t>(kCompetitionFiles));
    size_t stored = 0;
    for (const auto& [path, season] : ReadSeasonsBelow(s_pFolder->Path()))
        stored += season.matches.size();
    EXPECT_EQ(matches, stored);
}

// Downloaded from a server that serves the folder and imported as the Import
// dialog's "Results / New Leagues" does, on a copy of the sample data, the
// update finishes and every competition file keeps its teams and its matches;
// only the import's own order of a day's matches and the minutes that the
// update cannot carry differ (see Carried). The competition list and the
// fixtures stay as they were.
TEST_F(SampleDataTest, ImportingTheDownloadedUpdateChangesNoMatch)
{
    const CServedCopy served(s_pFolder->Path());
    const CTempFolder& copy = served.Folder();
    const std::map<std::string, CCompetition> before = ReadSeasonsBelow(copy.Path());
    ASSERT_EQ(before.size(), static_cast<size_t>(kCompetitionFiles));
    const std::string fixtures = ReadWholeFile(copy.File("Fixtures.dat"));
    const std::vector<CActualCompetition> listed = g_arrActualCompetitions;

    ASSERT_NO_FATAL_FAILURE(
        ExpectImportFinished(DownloadImport::ResultsNewLeagues, "Results/New leagues import finished"));
    EXPECT_EQ(g_arrActualCompetitions, listed);
    EXPECT_EQ(ReadWholeFile(copy.File("Fixtures.dat")), fixtures);

    const std::map<std::string, CCompetition> after = ReadSeasonsBelow(copy.Path());
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [path, season] : before) {
        SCOPED_TRACE(path);
        const CCompetition& imported = after.at(path);
        EXPECT_EQ(imported.teams, season.teams);
        EXPECT_EQ(ByDay(imported.matches), ByDay(Carried(season.matches)));

        // The import dates every season and gives it the goal-details flag
        // of its entry in the competition list; the rest of the header stays.
        EXPECT_EQ(imported.header.strLastResultsDate, "14.12.2026");
        CCompetitionHeader header = imported.header;
        header.strLastResultsDate = season.header.strLastResultsDate;
        header.bGoalDetails = season.header.bGoalDetails;
        EXPECT_EQ(header, season.header);
    }
}

// The sample keeps its seasons in country folders and has no folder "Data":
// a served update that brings a league the database has never had creates
// its season (and the folders it goes to) and lists it, and it opens.
TEST_F(SampleDataTest, ANewLeagueOfTheServedUpdateImportsIntoTheSample)
{
    const CServedCopy served(s_pFolder->Path());
    const CTempFolder& copy = served.Folder();
    ASSERT_FALSE(fs::exists(copy.File("Data")));
    const std::string packed = JoinPath(copy.File(kSampleDownloadFolder), "import_lqr.php");

    CTempFolder work;
    CBinaryFile file;
    ASSERT_NO_FATAL_FAILURE(OpenUpdate(copy.File(kSampleDownloadFolder), "import_lqr.php", work, file));
    std::vector<CNewLeagueRecord> records;
    ReadNewLeaguesSection(file, records);
    CResultsSection results;
    ReadResultsSection(file, results);
    file.Close();

    CNewLeagueRecord record;
    record.fileName = "Italian Serie A 2026-2027.qr";
    record.folder = "Italy";
    record.displayName = "Italian Serie A 2026-2027";
    record.oddsRecorded = 1;
    record.useForCalculations = 1;
    record.teams = {{"Inter", "", 1000, 1000, 1000}, {"Milan", "", 1000, 1000, 1000}};
    records.push_back(record);
    results.competitions.push_back({"Italy Serie A", {{"TAL", record.fileName, {"Inter", "Milan"}, 0}}});
    CImportMatchData match;
    match.Set(0, 1, 20260823, 2, 1, 0, 0, 0, {}, {}, {}, {});
    results.seasons.push_back({record.fileName, {match}});
    CMemoryFile update("import.lqr_");
    WriteUpdateFileHeader(update, "14.12.2026");
    WriteNewLeaguesSection(update, records);
    WriteResultsSection(update, results);
    WriteWholeFile(work.File("update"), update.GetBytes());
    ASSERT_TRUE(GzipFile(work.File("update"), packed));

    ASSERT_NO_FATAL_FAILURE(
        ExpectImportFinished(DownloadImport::ResultsNewLeagues, "Results/New leagues import finished"));
    const std::string path = copy.File("Data/Italy/Italian Serie A 2026-2027.qr");
    ASSERT_TRUE(fs::exists(path));
    EXPECT_EQ(g_arrActualCompetitions.back().GetName(), "Italy Serie A");
    ASSERT_TRUE(OpenCompetitionFile(record.fileName, false));
    EXPECT_EQ(g_strCompetitionName, "Italian Serie A 2026-2027");
    ASSERT_EQ(g_arrMatches.size(), 1u);
    EXPECT_EQ(g_arrMatches[0].GetHomeGoals(), 2);
}

namespace {

// The demo league's entry in the competition list.
std::string DemoLeagueFile()
{
    for (const CActualCompetition& competition : g_arrActualCompetitions) {
        if (competition.GetPartLeagueCode(0) == kDemoLeagueCode)
            return competition.GetPartFileName(0);
    }
    return {};
}

} // namespace

// Downloaded and imported as the Import dialog's "Odds / Fixtures" does, the
// odds update gives every match of the demo league odds again after they were
// taken away, and its fixtures keep odds; the real seasons stay as they were.
TEST_F(SampleDataTest, ImportingTheDownloadedOddsUpdateGivesTheDemoLeagueOdds)
{
    const CServedCopy copy(s_pFolder->Path());
    const std::string demoFile = DemoLeagueFile();
    ASSERT_FALSE(demoFile.empty());
    const std::string demoPath = FindCompetitionFile(demoFile);
    CCompetition demo;
    ASSERT_TRUE(ReadCompetitionFile(demoPath, demo));
    for (CMatchData& match : demo.matches)
        match.ClearOdds();
    ASSERT_TRUE(WriteCompetitionFile(demoPath, demo.header, demo.teams, demo.matches));
    const std::string realFile = FindCompetitionFile("England Premier League 2024-2025.qr");
    const std::string realBytes = ReadWholeFile(realFile);

    ASSERT_NO_FATAL_FAILURE(ExpectImportFinished(DownloadImport::OddsFixtures, "Odds/Fixtures import finished"));

    CCompetition imported;
    ASSERT_TRUE(ReadCompetitionFile(demoPath, imported));
    ASSERT_EQ(imported.matches.size(), demo.matches.size());
    for (const CMatchData& match : imported.matches)
        EXPECT_GT(match.GetOddsCount(), 0)
            << match.GetDate() << " " << match.GetHomeTeam() << "-" << match.GetAwayTeam();
    EXPECT_EQ(ReadWholeFile(realFile), realBytes);
    LoadFixtures();
    size_t fixtures = 0;
    for (const CCompetitionFixtures& competition : g_arrCompetitionFixtures) {
        if (competition.GetName() != demoFile)
            continue;
        for (const CFixtureEntry& fixture : competition.m_arrFixtures) {
            ++fixtures;
            EXPECT_GT(fixture.GetOddsCount(), 0) << fixture.GetHomeTeamName() << "-" << fixture.GetAwayTeamName();
        }
    }
    EXPECT_GT(fixtures, 0u);
}

// The update holds a section of the demo league alone, dated the build day,
// with a record of each of its matches.
TEST_F(SampleDataTest, TheOddsUpdatePricesTheDemoLeagueAlone)
{
    LoadAsAtStartUp();
    CTempFolder work;
    CBinaryFile file;
    const std::string folder = JoinPath(s_pFolder->Path(), kSampleDownloadFolder);
    ASSERT_NO_FATAL_FAILURE(OpenUpdate(folder, "import_oqr.php", work, file));
    std::vector<COddsUpdateSection> sections;
    ReadOddsSection(file, sections);
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(sections[0].fileName, DemoLeagueFile());
    EXPECT_GT(sections[0].records.size(), Read(DemoLeagueFile()).matches.size());
}

// Downloaded and imported as the Import dialog's "Opened league import" does
// on each listed season, opened, its league file leaves its matches as they are.
TEST_F(SampleDataTest, ImportingTheLeagueFileOfAListedSeasonLeavesItsMatches)
{
    const CServedCopy copy(s_pFolder->Path());
    const std::vector<CActualCompetition> listed = g_arrActualCompetitions;
    ASSERT_FALSE(listed.empty());
    for (const CActualCompetition& competition : listed) {
        const std::string season = competition.GetPartFileName(0);
        SCOPED_TRACE(season);
        const std::string path = FindCompetitionFile(season);
        CCompetition before;
        ASSERT_TRUE(ReadCompetitionFile(path, before));
        ASSERT_TRUE(LoadOpenCompetition(path));

        ASSERT_NO_FATAL_FAILURE(ExpectImportFinished(DownloadImport::OpenedLeague, "League import finished"));
        CCompetition after;
        ASSERT_TRUE(ReadCompetitionFile(path, after));
        EXPECT_EQ(after.matches, before.matches);
    }
    g_strCompetitionFile.clear();
}

// The server's file of a request: the name after "/download/", or for the
// league script the decoded "liga" value, never a name that leaves the folder.
TEST(DownloadRequestTest, ATargetNamesAFileOfTheFolderOrNone)
{
    const struct
    {
        const char* target;
        std::optional<std::string> name;
    } cases[] = {
        {"/download/import_lqr.php", "import_lqr.php"},
        {"/download/import_oqr.php?param=06.03", "import_oqr.php"},
        {"/download/import_league.php?param=06.03&liga=England%20Premier%20League%202024-2025.cqr",
         "England Premier League 2024-2025.cqr"},
        {"/download/import_league.php?liga=A%26B%20%232.cqr&param=06.03", "A&B #2.cqr"},
        {"/download/import_league.php?liga=a+b%2b.cqr", "a+b+.cqr"},
        {"/download/import_league.php?param=06.03", std::nullopt},
        {"/download/import_league.php", std::nullopt},
        {"/download/import_league.php?liga=", std::nullopt},
        {"/download/import_league.php?liga=..%2FServer.cfg", std::nullopt},
        {"/download/import_league.php?liga=%2e%2e", std::nullopt},
        {"/download/import_league.php?liga=a%5Cb.cqr", std::nullopt},
        {"/download/import_league.php?liga=a%2fb.cqr", std::nullopt},
        {"/download/import_league.php?liga=a%00.cqr", std::nullopt},
        {"/download/import_league.php?liga=a%2.cqr", std::nullopt},
        {"/download/import_league.php?liga=a%2", std::nullopt},
        {"/download/import_league.php?liga=a%zz", std::nullopt},
        {"/download/../Server.cfg", std::nullopt},
        {"/download/sub/file", std::nullopt},
        {"/download/", std::nullopt},
        {"/other/import_lqr.php", std::nullopt},
        {"/download", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        EXPECT_EQ(GetDownloadFileName(c.target), c.name);
    }
}
