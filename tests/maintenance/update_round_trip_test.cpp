// The whole way of an update file: packed by the maintenance packer, served by
// the download server, fetched into the data directory and unpacked.

#include "loopback_http_server.h"
#include "maintenance/update_packer.h"
#include "model/globals.h"
#include "platform/byte_stream.h"
#include "storage/field_cipher.h"
#include "storage/import_match_file.h"
#include "support/test_support.h"
#include "update/http_download.h"
#include "update/update_file.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Drops the status texts; UnpackUpdateFile needs a progress object to report to.
class CRoundTripProgress : public IUpdateProgress
{
public:
    void SetStatusText(const std::string&) override {}
};

class UpdateRoundTripTest : public ::testing::Test
{
protected:
    // The cipher is set up before match files are written and read. The data directory becomes a
    // temporary folder, and HttpDownload stores files there by bare name.
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(InitFieldCipher(error, 777u)) << error;
        m_strOldDataDir = g_strDataDir;
        g_strDataDir = m_data.Path();
    }
    void TearDown() override
    {
        g_strDataDir = m_strOldDataDir;
        ReleaseFieldCipher();
    }

    // The server's folder is kept apart from the data directory so both can use the same file
    // names.
    CTempFolder m_data;
    CTempFolder m_server;
    CRecordingMessages m_messages;
    CRoundTripProgress m_progress;
    std::string m_strOldDataDir;
};

std::vector<CImportMatchData> SampleMatches(int count)
{
    std::vector<CImportMatchData> matches;
    for (int i = 0; i < count; ++i) {
        CImportMatchData match;
        // Fields cycle with i, so i = 5 gives teams 5 and 12 on 20260806. The day offset i % 28
        // keeps every date within August, and every fourth match (i % 4 == 0) gets a sending-off.
        match.Set(i % 20, (i + 7) % 20, 20260801 + i % 28, i % 5, i % 3, i % 2, i % 2 ? 1 : 0, 0,
                  {CPlayerEvent(1 + i % 90, "Home Scorer")}, {CPlayerEvent(2 + i % 88, "Away Scorer")},
                  i % 4 ? CPlayerEventArray{} : CPlayerEventArray{CPlayerEvent(70, "Sent Off")}, {});
        matches.push_back(std::move(match));
    }
    return matches;
}

TEST_F(UpdateRoundTripTest, APackedFileComesThroughTheServerIntact)
{
    const std::vector<CImportMatchData> matches = SampleMatches(3000);
    {
        // The inner scope ends the writer before the source is packed.
        CBinaryFile source(m_server.File("import.lqr_"), CBinaryFile::Mode::Write);
        WriteUpdateFileHeader(source, "14.12.2026");
        for (const CImportMatchData& match : matches)
            WriteImportMatch(source, match);
        source.Close();
    }
    // Without confirmation a good pack says nothing, so the message list must still be empty.
    PackUpdateFile(m_server.File("import.lqr_"), m_server.File("import.lqr"), false);
    ASSERT_TRUE(m_messages.messages.empty());

    CLoopbackServer server({{"/download/import_lqr.php", CHttpReply::File(m_server.File("import.lqr"))}});
    // The query text reaches the server unchanged, as the recorded request line shows.
    ASSERT_EQ(HttpDownload(server.Url("/download/import_lqr.php?param=06.03"), "import.lqr", nullptr),
              kDownloadDone);
    EXPECT_EQ(server.Requests(), std::vector<std::string>{"GET /download/import_lqr.php?param=06.03 HTTP/1.1"});

    CBinaryFile copy;
    // Unpacking leaves copy open on the unpacked bytes, which are then read from the start.
    ASSERT_EQ(UnpackUpdateFile(copy, m_data.File("import.lqr"), m_data.File("import.lqr_"), m_progress),
              kUpdateDone);
    EXPECT_TRUE(ReadWholeFile(m_data.File("import.lqr_")) == ReadWholeFile(m_server.File("import.lqr_")));
    CUpdateFileHeader header;
    ASSERT_EQ(ReadUpdateFileHeader(copy, header), kUpdateDone);
    EXPECT_EQ(header.dateText, "14.12.2026");
    // The date text 14.12.2026 is read as 20261214.
    EXPECT_EQ(header.date, 20261214);
    for (const CImportMatchData& expected : matches) {
        CImportMatchData match;
        ReadImportMatch(copy, match);
        ASSERT_EQ(match, expected);
    }
    // Every byte was read, so nothing follows the last match.
    EXPECT_EQ(copy.GetPosition(), copy.GetLength());
    EXPECT_TRUE(m_messages.messages.empty());
}

// What a server sends in place of the file never reaches an engine: the
// download fails, or the unpacking does.
TEST_F(UpdateRoundTripTest, WhatIsNoUpdateFileStopsBeforeTheEngines)
{
    WriteWholeFile(m_server.File("import.oqr_"), std::string(5000, 'o'));
    PackUpdateFile(m_server.File("import.oqr_"), m_server.File("import.oqr"), false);
    // A valid packed stream of 5000 bytes; /cut sends half of it while declaring the full length.
    const std::string packed = ReadWholeFile(m_server.File("import.oqr"));

    CLoopbackServer server({
        {"/html", HtmlPageReply(4000)},
        {"/cut", CutBodyReply(packed.substr(0, packed.size() / 2), packed.size())},
        {"/missing", NotFoundReply()},
        {"/moved", RedirectReply("/download/import_oqr.php")},
        {"/no-file", CHttpReply::File(m_server.File("no-such-file"))},
    });
    struct Case
    {
        const char* path;
        int download;
    };
    // Only the HTML page downloads whole, which leaves unpacking as the sole barrier.
    const Case cases[] = {
        {"/html", kDownloadDone},
        {"/cut", kDownloadConnectionError},
        {"/missing", kDownloadRefused},
        {"/moved", kDownloadRefused},
        {"/no-file", kDownloadRefused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Removed so that a case whose download fails cannot find an earlier case's file.
        std::filesystem::remove(m_data.File("import.oqr"));
        EXPECT_EQ(HttpDownload(server.Url(c.path), "import.oqr", nullptr), c.download);
        if (c.download == kDownloadDone) {
            EXPECT_EQ(ReadWholeFile(m_data.File("import.oqr")).size(), 4000u) << "the page was fetched whole";
        }
        CBinaryFile copy;
        EXPECT_EQ(UnpackUpdateFile(copy, m_data.File("import.oqr"), m_data.File("import.oqr_"), m_progress),
                  kUpdateFailed);
        // A failed unpack leaves no unpacked file behind.
        EXPECT_FALSE(std::filesystem::exists(m_data.File("import.oqr_")));
    }
    EXPECT_TRUE(m_messages.messages.empty());
}

} // namespace
