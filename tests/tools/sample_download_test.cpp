#include "sample_data_fixture.h"
#include "sample_download.h"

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
#include "update/new_leagues_section.h"
#include "update/results_section.h"
#include "update/update_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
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

} // namespace

// The folder holds the three files of the download server: the update, packed
// and dated the build day, lists each listed season once as a new league and
// carries the matches of every competition file; the bookmakers list and the
// version are the sample's.
TEST_F(SampleDataTest, TheDownloadFolderOffersTheUpdateTheBookmakersAndTheVersion)
{
    const std::string folder = JoinPath(s_pFolder->Path(), kSampleDownloadFolder);
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string> {"bookmakers.dat", "import_lqr.php", "version.txt"}));
    EXPECT_EQ(ReadWholeFile(JoinPath(folder, "bookmakers.dat")), ReadWholeFile(s_pFolder->File("Bookmakers.dat")));
    EXPECT_EQ(ReadWholeFile(JoinPath(folder, "version.txt")), "06.03");

    CTempFolder work;
    ASSERT_EQ(GunzipFile(JoinPath(folder, "import_lqr.php"), work.File("import.lqr_")), GzipReadResult::Done);
    CBinaryFile file(work.File("import.lqr_"), CBinaryFile::Mode::Read);
    CUpdateFileHeader header;
    ASSERT_EQ(ReadUpdateFileHeader(file, header), kUpdateDone);
    EXPECT_EQ(header.dateText, "14.12.2026");
    std::vector<CNewLeagueRecord> records;
    ReadNewLeaguesSection(file, records);
    CResultsSection results;
    ReadResultsSection(file, results);

    LoadAsAtStartUp();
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
    CTempFolder copy;
    fs::copy(s_pFolder->Path(), copy.Path(), fs::copy_options::recursive);
    const std::map<std::string, CCompetition> before = ReadSeasonsBelow(copy.Path());
    ASSERT_EQ(before.size(), static_cast<size_t>(kCompetitionFiles));
    const std::string fixtures = ReadWholeFile(copy.File("Fixtures.dat"));

    const std::string folder = JoinPath(copy.Path(), kSampleDownloadFolder);
    CLoopbackServer server({{"/download/import_lqr.php", CHttpReply::File(JoinPath(folder, "import_lqr.php"))}});
    WriteWholeFile(copy.File("Server.cfg"), server.Url("") + "\n");
    g_strDataDir = copy.Path();
    SetDefaultConfiguration();
    g_arrActualCompetitions.clear();
    LoadConfiguration();
    LoadFixtures();
    const std::vector<CActualCompetition> listed = g_arrActualCompetitions;

    CRecordingMessages messages;
    CQuietProgress progress;
    const CImportRun run = RunDownloadImport(DownloadImport::ResultsNewLeagues, progress);
    EXPECT_EQ(run.result, kUpdateDone);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Results/New leagues import finished");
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
