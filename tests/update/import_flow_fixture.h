#pragma once

// The download imports' data directory: a league, an update of "Results / New
// Leagues" for it, and a download server of the test's replies.

#include "import_fixture.h"
#include "loopback_http_server.h"
#include "platform/dates.h"
#include "storage/data_files.h"
#include "update/gzip_file.h"
#include "update/http_download.h"
#include "update/opened_league_import.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

inline const char* const kResultsScript = "/download/import_lqr.php?param=06.03";
inline const char* const kDownloadFailed = "Download was not succesful !";
inline const char* const kImportFailed = "Import was not succesful !";

// A league in the data directory, an update of "Results / New Leagues" that
// carries it with four hundred records of 28 matches, and the download server
// that a test sets up in "Server.cfg".
class ImportFlowTest : public ImportTest
{
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        SetTodayOverride({2026, 12, 15});
        m_strOldVersion = g_strVersion;
        g_strVersion = "06.03";
        m_timeouts = GetDownloadTimeouts();
        // A reply that never comes fails a test soon instead of hanging it: the
        // update files have no total limit, so the stall limit ends them.
        SetDownloadTimeouts(
            {std::chrono::milliseconds(2000), std::chrono::milliseconds(10000), std::chrono::seconds(10)});
        g_strLastResultsUpdate = "01 December 2026";
        WriteSeason("Data/Test/League2026.qr", kKindLeague, MakeTeams({"Alpha", "Beta", "Gamma", "Delta"}));
        m_strSeason = Bytes("Data/Test/League2026.qr");
    }
    void TearDown() override
    {
        m_server.reset();
        SetDownloadTimeouts(m_timeouts);
        g_strVersion = m_strOldVersion;
        ClearTodayOverride();
        g_strLastResultsUpdate.clear();
        g_strLastOddsUpdate.clear();
        g_arrBookmakers.clear();
        ImportTest::TearDown();
    }

    static CResultsSection Section()
    {
        CResultsSection section;
        section.competitions = {{"Test League", {{"TST1", "League2026.qr", {"Alpha", "Beta", "Gamma", "Delta"}, 0}}}};
        CResultsSeasonSection season;
        season.fileName = "League2026.qr";
        for (int i = 0; i < 400; ++i)
            season.matches.push_back(Record(i % 4, (i + 1) % 4, 20260801 + i % 28, i % 3, i % 2));
        section.seasons = {season};
        return section;
    }

    // The packed bytes of an update file.
    std::string Packed(const std::string& bytes) const
    {
        const std::string plain = m_root.Path() + "/plain";
        const std::string packed = m_root.Path() + "/packed";
        WriteWholeFile(plain, bytes);
        EXPECT_TRUE(GzipFile(plain, packed));
        std::string result = ReadWholeFile(packed);
        std::filesystem::remove(plain);
        std::filesystem::remove(packed);
        return result;
    }

    // A league file of the open season with one match more.
    std::string PackedLeagueFile() const
    {
        CCompetition server = ReadSeason("Data/Test/League2026.qr");
        server.matches.emplace_back(CPlayerEventArray{}, CPlayerEventArray{}, CPlayerEventArray{},
                                    CPlayerEventArray{}, 0, 0, 20260808, 1, 0, 2, 1, 1000, 1000, 1000, 1000, 0, 0, 0,
                                    0);
        CMemoryFile league("League2026.cqr");
        WriteLeagueFile(league, "08.08.2026", server);
        return Packed(league.GetBytes());
    }

    void Serve(std::map<std::string, CHttpReply> replies)
    {
        m_server = std::make_unique<CLoopbackServer>(std::move(replies));
        WriteWholeFile(DataFile("Server.cfg"), m_server->Url("") + "\n");
    }

    // The bytes of a whole bookmakers list of twenty, as the server has it.
    std::string BookmakersListBytes()
    {
        const std::string served = m_root.Path() + "/served";
        std::filesystem::create_directories(served);
        g_strDataDir = served;
        const auto bookmakers = std::exchange(g_arrBookmakers, {});
        for (int id = 1; id <= 20; ++id)
            g_arrBookmakers.emplace_back("Bookmaker " + std::to_string(id), "WWW", "https://b.example", id, 0, "");
        SaveBookmakers();
        g_arrBookmakers = bookmakers;
        g_strDataDir = m_strDataDir;
        return ReadWholeFile(served + "/Bookmakers.dat");
    }

    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const auto& message : m_messages.messages)
            texts.push_back(message.text);
        return texts;
    }

    std::string m_strSeason;
    std::unique_ptr<CLoopbackServer> m_server;
    std::string m_strOldVersion;
    CDownloadTimeouts m_timeouts;
};
