#include "update/http_download.h"

#include "loopback_http_server.h"
#include "model/globals.h"
#include "platform/byte_stream.h"
#include "support/test_support.h"
#include "update/background_download.h"
#include "update/import_flow.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <map>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;

// A port on 127.0.0.1 that nothing listens on.
int ClosedPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// Bytes 0..255 repeated: zero bytes included, and long enough for several pieces.
std::string BinaryBody(size_t size)
{
    std::string body(size, '\0');
    for (size_t i = 0; i < size; ++i)
        body[i] = static_cast<char>(i % 256);
    return body;
}

std::vector<std::string> FolderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

const std::string kBinary = BinaryBody(3000);

class HttpDownloadTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_strOldDataDir = g_strDataDir;
        g_strDataDir = m_folder.Path();
        SetDownloadTimeouts({2s, 5s});
    }
    void TearDown() override
    {
        SetDownloadTimeouts({});
        g_strDataDir = m_strOldDataDir;
    }

    CTempFolder m_folder;
    std::string m_strOldDataDir;
    CLoopbackServer m_server{{
        {"/download/version.txt", HttpResponse("200 OK", "06.04")},
        {"/download/empty.txt", HttpResponse("200 OK", "")},
        {"/download/bookmakers.dat", HttpResponse("200 OK", kBinary)},
        // Longer than one piece that libcurl hands over at a time.
        {"/download/large.dat", HttpResponse("200 OK", std::string(200000, 'x'))},
        {"/download/missing.dat", NotFoundReply()},
        {"/download/failing.php", HttpResponse("500 Internal Server Error", "error")},
        {"/download/moved.dat", RedirectReply("/download/bookmakers.dat")},
        // The connection closes long before the promised length.
        {"/download/broken.dat", CutBodyReply(kBinary, 100000)},
        // Everything else: the server never answers.
    }};
};

TEST_F(HttpDownloadTest, TextDeliveryReplacesTheCallersText)
{
    std::string text = "old text";
    EXPECT_EQ(HttpDownload(m_server.Url("/download/version.txt"), "", &text), kDownloadDone);
    EXPECT_EQ(text, "06.04");
    EXPECT_EQ(m_server.Requests(), std::vector<std::string>{"GET /download/version.txt HTTP/1.1"});

    text = "old text";
    EXPECT_EQ(HttpDownload(m_server.Url("/download/empty.txt"), "", &text), kDownloadDone);
    EXPECT_EQ(text, "");
}

TEST_F(HttpDownloadTest, TextDeliveryCutsEachPieceAtItsFirstZeroByte)
{
    // Pieces of 1023 bytes: "ab\0..." | 1023 x 'c' | "d\0e".
    std::string body = "ab";
    body += '\0';
    body += std::string(1020, 'x');
    body += std::string(1023, 'c');
    body += std::string("d\0e", 3);
    CLoopbackServer server({{"/t", HttpResponse("200 OK", body)}});

    std::string text;
    EXPECT_EQ(HttpDownload(server.Url("/t"), "", &text), kDownloadDone);
    EXPECT_EQ(text, "ab" + std::string(1023, 'c') + "d");
}

TEST_F(HttpDownloadTest, FileDeliveryWritesTheBodyIntoTheDataDirectory)
{
    std::string text = "untouched";
    EXPECT_EQ(HttpDownload(m_server.Url("/download/bookmakers.dat"), "import.lqr", &text), kDownloadDone);
    EXPECT_EQ(ReadWholeFile(m_folder.File("import.lqr")), kBinary);
    EXPECT_EQ(text, "untouched");

    // A leading separator on the name still means a file of the data directory.
    EXPECT_EQ(HttpDownload(m_server.Url("/download/bookmakers.dat"), "\\Bookmakers.dat", nullptr), kDownloadDone);
    EXPECT_EQ(ReadWholeFile(m_folder.File("Bookmakers.dat")), kBinary);

    // An empty body makes an empty file, replacing an old one.
    WriteWholeFile(m_folder.File("import.lqr"), "old");
    EXPECT_EQ(HttpDownload(m_server.Url("/download/empty.txt"), "import.lqr", nullptr), kDownloadDone);
    EXPECT_EQ(ReadWholeFile(m_folder.File("import.lqr")), "");
    EXPECT_EQ(FolderEntries(m_folder.Path()), (std::vector<std::string>{"Bookmakers.dat", "import.lqr"}));

    // A body of just the size limit is taken whole.
    CDownloadOptions limit;
    limit.maxBodySize = 3000;
    EXPECT_EQ(HttpDownload(m_server.Url("/download/bookmakers.dat"), "import.lqr", nullptr, limit), kDownloadDone);
    EXPECT_EQ(ReadWholeFile(m_folder.File("import.lqr")), kBinary);
}

// A download that fails changes neither the caller's text nor the target file,
// and leaves no other file behind.
TEST_F(HttpDownloadTest, FailedDownloadsDeliverNothing)
{
    struct Case
    {
        const char* label;
        std::string url;
        int result;
        size_t maxBodySize = 0;
    };
    const std::vector<Case> cases = {
        {"404", m_server.Url("/download/missing.dat"), kDownloadRefused},
        {"500", m_server.Url("/download/failing.php"), kDownloadRefused},
        {"redirect not followed", m_server.Url("/download/moved.dat"), kDownloadRefused},
        {"connection broken in the body", m_server.Url("/download/broken.dat"), kDownloadConnectionError},
        {"nothing listens", "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/download/version.txt",
         kDownloadConnectionError},
        {"one byte over the size limit", m_server.Url("/download/version.txt"), kDownloadRefused, 4},
        {"over the size limit after the first pieces", m_server.Url("/download/large.dat"), kDownloadRefused, 50000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        WriteWholeFile(m_folder.File("import.oqr"), "good old file");
        CDownloadOptions options;
        options.maxBodySize = c.maxBodySize;
        EXPECT_EQ(HttpDownload(c.url, "import.oqr", nullptr, options), c.result);
        EXPECT_EQ(ReadWholeFile(m_folder.File("import.oqr")), "good old file");
        EXPECT_EQ(FolderEntries(m_folder.Path()), std::vector<std::string>{"import.oqr"});

        if (c.result == kDownloadRefused) {
            std::string text = "kept";
            EXPECT_EQ(HttpDownload(c.url, "", &text, options), c.result);
            EXPECT_EQ(text, "kept");
        }
    }
    // The redirection target was never asked for.
    for (const std::string& request : m_server.Requests())
        EXPECT_NE(request, "GET /download/bookmakers.dat HTTP/1.1");
}

TEST_F(HttpDownloadTest, UrlsThatAreNotHttpAreRefusedWithoutConnecting)
{
    const std::string hostPort = "127.0.0.1:" + std::to_string(m_server.Port());
    for (const std::string& url : {"https://" + hostPort + "/download/version.txt",
                                   "ftp://" + hostPort + "/download/version.txt",
                                   hostPort + "/download/version.txt", std::string("http://"),
                                   std::string("not a url"), std::string()}) {
        SCOPED_TRACE(url);
        std::string text = "kept";
        EXPECT_EQ(HttpDownload(url, "", &text), kDownloadRefused);
        EXPECT_EQ(text, "kept");
    }
    EXPECT_TRUE(m_server.Requests().empty());
}

TEST_F(HttpDownloadTest, ServerThatNeverAnswersEndsAtTheTimeout)
{
    SetDownloadTimeouts({2s, 300ms});
    WriteWholeFile(m_folder.File("import.qri"), "good old file");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(HttpDownload(m_server.Url("/download/silent.php"), "import.qri", nullptr), kDownloadConnectionError);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
    EXPECT_EQ(ReadWholeFile(m_folder.File("import.qri")), "good old file");
    EXPECT_EQ(m_server.Requests().size(), 1u);
}

// The stop flag ends a transfer that the timeouts would let run on.
TEST_F(HttpDownloadTest, StopFlagEndsTheTransfer)
{
    std::atomic<bool> stop{true};
    std::string text = "kept";
    CDownloadOptions options;
    options.stop = &stop;
    EXPECT_EQ(HttpDownload(m_server.Url("/download/version.txt"), "", &text, options), kDownloadStopped);
    EXPECT_TRUE(m_server.Requests().empty()) << "set before the start: no connection at all";

    stop = false;
    int result = -1;
    std::thread download([&] { result = HttpDownload(m_server.Url("/download/silent.php"), "", &text, options); });
    const bool asked = m_server.WaitForRequests(1);
    stop = true;
    download.join();
    ASSERT_TRUE(asked);
    EXPECT_EQ(result, kDownloadStopped) << "not the timeout";
    EXPECT_EQ(text, "kept");
}

TEST_F(HttpDownloadTest, TargetFileThatCannotBeWrittenFailsTheDownload)
{
    g_strDataDir = m_folder.File("no-such-folder");
    EXPECT_EQ(HttpDownload(m_server.Url("/download/bookmakers.dat"), "Bookmakers.dat", nullptr),
              kDownloadConnectionError);
    EXPECT_EQ(HttpDownload(m_server.Url("/download/empty.txt"), "Bookmakers.dat", nullptr),
              kDownloadConnectionError);
}

// Environment variables set or removed for the object's lifetime; the old
// values come back at its end.
class CScopedEnvironment
{
public:
    CScopedEnvironment() = default;
    CScopedEnvironment(const CScopedEnvironment&) = delete;
    CScopedEnvironment& operator=(const CScopedEnvironment&) = delete;
    ~CScopedEnvironment()
    {
        for (auto saved = m_saved.rbegin(); saved != m_saved.rend(); ++saved) {
            if (saved->second)
                ::setenv(saved->first.c_str(), saved->second->c_str(), 1);
            else
                ::unsetenv(saved->first.c_str());
        }
    }

    void Set(const std::string& name, const std::string& value)
    {
        Save(name);
        ::setenv(name.c_str(), value.c_str(), 1);
    }
    void Unset(const std::string& name)
    {
        Save(name);
        ::unsetenv(name.c_str());
    }

private:
    void Save(const std::string& name)
    {
        const char* value = std::getenv(name.c_str());
        m_saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

// A network that lets out only its proxy: the request goes to the proxy the
// environment names, in the absolute form a proxy expects, for text and for
// an update file alike.
TEST_F(HttpDownloadTest, TheProxyOfTheEnvironmentCarriesTheRequest)
{
    const std::string version = "http://update.quorlin.invalid/download/version.txt";
    const std::string bookmakers = "http://update.quorlin.invalid/download/bookmakers.dat";
    CLoopbackServer proxy({{version, HttpResponse("200 OK", "06.05")}, {bookmakers, HttpResponse("200 OK", kBinary)}});
    CScopedEnvironment environment;
    environment.Set("http_proxy", proxy.Url(""));
    environment.Unset("no_proxy");
    environment.Unset("NO_PROXY");

    std::string text;
    EXPECT_EQ(HttpDownload(version, "", &text), kDownloadDone);
    EXPECT_EQ(text, "06.05");
    EXPECT_EQ(HttpDownload(bookmakers, "Bookmakers.dat", nullptr, GetUpdateFileDownloadOptions()), kDownloadDone);
    EXPECT_EQ(ReadWholeFile(m_folder.File("Bookmakers.dat")), kBinary);
    EXPECT_EQ(proxy.Requests(),
              (std::vector<std::string>{"GET " + version + " HTTP/1.1", "GET " + bookmakers + " HTTP/1.1"}));
}

// A slow line that keeps bringing bytes may take as long as it needs; one
// that stops bringing them ends. Only a caller that sets a total limit (the
// version check) has its download cut at that time.
TEST_F(HttpDownloadTest, SlowLinesEndOnAStallNotOnTheirTotalTime)
{
    // The update files ignore the shared total limit.
    SetDownloadTimeouts({2s, 1s, 1s});
    const std::string raw = HttpResponse("200 OK", kBinary);
    const size_t headerSize = raw.size() - kBinary.size();
    CLoopbackServer server({
        // In tenths a quarter second apart: about 2.3 s in all.
        {"/slow.dat", CHttpReply::Paced(raw, raw.size() / 10 + 1, 250ms)},
        // The headers and one byte of the body, then a silence far longer than
        // the stall limit before the rest. One byte only, so that libcurl's
        // speed over its last seconds falls under a byte a second at once.
        {"/stalled.dat", CHttpReply::Stalled(raw, headerSize + 1, 20s)},
    });
    CDownloadOptions totalLimited;
    totalLimited.timeouts = CDownloadTimeouts{2s, 1s, 1s};
    const struct
    {
        const char* label;
        const char* path;
        CDownloadOptions options;
        int result;
    } cases[] = {
        {"slow update file", "/slow.dat", GetUpdateFileDownloadOptions(), kDownloadDone},
        {"stalled update file", "/stalled.dat", GetUpdateFileDownloadOptions(), kDownloadConnectionError},
        {"slow, with a total limit", "/slow.dat", totalLimited, kDownloadConnectionError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        WriteWholeFile(m_folder.File("import.lqr"), "good old file");
        EXPECT_EQ(HttpDownload(server.Url(c.path), "import.lqr", nullptr, c.options), c.result);
        EXPECT_EQ(ReadWholeFile(m_folder.File("import.lqr")), c.result == kDownloadDone ? kBinary : "good old file");
    }
}

// The reply of body sent at once up to its first piece of pieceSize bytes,
// then one piece after each pause.
CHttpReply BodyInPieces(const std::string& body, size_t pieceSize, std::chrono::milliseconds pause)
{
    CHttpReply reply(HttpResponse("200 OK", body));
    for (size_t at = reply.bytes.size() - body.size() + pieceSize; at < reply.bytes.size(); at += pieceSize)
        reply.pauseAt.push_back(at);
    reply.pause = pause;
    return reply;
}

// A server that sends a few bytes now and then keeps a transfer alive past
// any "no bytes at all" rule; under the stall rate for the whole stall window
// the download ends. A line that brings a few hundred bytes a second is not
// cut. Both at once, on servers of their own, to keep the test short.
TEST_F(HttpDownloadTest, ATrickleUnderTheStallRateEndsButAFewHundredBytesASecondArrive)
{
    SetDownloadTimeouts({2s, 0ms, 1s});
    const std::string body(600, 'q');
    // 20 bytes a second: half a minute for the whole body.
    CLoopbackServer trickle({{"/trickle.dat", BodyInPieces(body, 2, 100ms)}});
    // 300 bytes a second: two seconds, twice the stall window.
    CLoopbackServer slow({{"/slow.dat", BodyInPieces(body, 30, 100ms)}});
    const auto download = [](const std::string& url) {
        std::string text = "kept";
        const int result = HttpDownload(url, "", &text);
        return std::make_pair(result, text);
    };
    auto trickled = std::async(std::launch::async, download, trickle.Url("/trickle.dat"));
    auto arrived = std::async(std::launch::async, download, slow.Url("/slow.dat"));
    EXPECT_EQ(trickled.get().first, kDownloadConnectionError);
    EXPECT_EQ(arrived.get(), std::make_pair(kDownloadDone, body));
}

// Bursts are judged over the whole stall window, as the line's pace is. A
// server that sends a few hundred bytes every few seconds lifts the pace of
// the last few seconds over the rate with each burst, yet a window without
// one brings nothing: it ends within about two windows. Bursts that bring
// every window more than the rate arrive, and so does a steady line a little
// over it; a download is not judged before its first window has passed. All
// at once, on servers of their own, to keep the test short.
TEST_F(HttpDownloadTest, BurstsAreJudgedOverTheWholeStallWindow)
{
    // Windows of two seconds, each to bring 200 bytes.
    SetDownloadTimeouts({2s, 0ms, 2s});
    const auto body = [](size_t size) { return std::string(size, 'b'); };
    const struct
    {
        const char* label;
        size_t size;
        CHttpReply reply;
        int result;
    } cases[] = {
        {"600 bytes every 6 s", 1800, BodyInPieces(body(1800), 600, 6s), kDownloadConnectionError},
        {"1000 bytes every 6 s", 3000, BodyInPieces(body(3000), 1000, 6s), kDownloadConnectionError},
        {"400 bytes every 1.5 s", 1600, BodyInPieces(body(1600), 400, 1500ms), kDownloadDone},
        {"120 bytes a second", 600, BodyInPieces(body(600), 12, 100ms), kDownloadDone},
        {"silent for most of the first window", 300, CHttpReply::Stalled(HttpResponse("200 OK", body(300)), 0, 1500ms),
         kDownloadDone},
    };
    std::vector<std::unique_ptr<CLoopbackServer>> servers;
    std::vector<std::future<std::pair<int, std::string>>> downloads;
    for (const auto& c : cases) {
        servers.push_back(std::make_unique<CLoopbackServer>(std::map<std::string, CHttpReply> {{"/b.dat", c.reply}}));
        downloads.push_back(std::async(std::launch::async, [url = servers.back()->Url("/b.dat")] {
            std::string text = "kept";
            const int result = HttpDownload(url, "", &text);
            return std::make_pair(result, text);
        }));
    }
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].label);
        const auto [result, text] = downloads[i].get();
        EXPECT_EQ(result, cases[i].result);
        if (cases[i].result == kDownloadDone) {
            EXPECT_EQ(text, body(cases[i].size));
        }
    }
}

TEST_F(HttpDownloadTest, ServerSettingFileNamesTheDownloadServer)
{
    struct Case
    {
        std::optional<std::string> content; // nullopt: no file
        std::string server;
    };
    const std::vector<Case> cases = {
        {std::nullopt, "http://download.quorlin.example"},
        {"", "http://download.quorlin.example"},
        {" \r\n", "http://download.quorlin.example"},
        {"http://mirror.quorlin.example:8080\r\nsecond line\r\n", "http://mirror.quorlin.example:8080"},
        {"\xEF\xBB\xBF  http://mirror.quorlin.example/ \n", "http://mirror.quorlin.example"},
        {"mirror.quorlin.example", "http://mirror.quorlin.example"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content.value_or("(no file)"));
        std::filesystem::remove(m_folder.File("Server.cfg"));
        if (c.content)
            WriteWholeFile(m_folder.File("Server.cfg"), *c.content);
        EXPECT_EQ(GetDownloadServer(), c.server);
        EXPECT_EQ(MakeDownloadUrl("/download/version.txt"), c.server + "/download/version.txt");
    }

    // The setting leads the program's downloads to the server it names.
    WriteWholeFile(m_folder.File("Server.cfg"), "http://127.0.0.1:" + std::to_string(m_server.Port()) + "\n");
    g_strLatestVersion.clear();
    EXPECT_EQ(HttpDownload(MakeDownloadUrl("/download/version.txt"), "", &g_strLatestVersion), kDownloadDone);
    EXPECT_EQ(g_strLatestVersion, "06.04");
}

} // namespace

namespace {

// What a background download handed to its callback, once it did.
struct CFinishedDownload
{
    int result = -1;
    std::string text;
    std::thread::id thread;
    std::promise<void> done;

    CBackgroundDownload::Finished Callback()
    {
        return [this](int r, std::string t) {
            result = r;
            text = std::move(t);
            thread = std::this_thread::get_id();
            done.set_value();
        };
    }
};

} // namespace

TEST_F(HttpDownloadTest, BackgroundDownloadHandsTheTextToItsCallback)
{
    CFinishedDownload finished;
    CBackgroundDownload download(m_server.Url("/download/version.txt"), {}, finished.Callback());
    ASSERT_EQ(finished.done.get_future().wait_for(30s), std::future_status::ready);
    EXPECT_EQ(finished.result, kDownloadDone);
    EXPECT_EQ(finished.text, "06.04");
    EXPECT_NE(finished.thread, std::this_thread::get_id());
}

// The owner may go at any time: its end stops the transfer and waits for the
// thread, so nothing runs on after it.
TEST_F(HttpDownloadTest, EndOfABackgroundDownloadStopsItsTransfer)
{
    SetDownloadTimeouts({60s, 60s});
    CFinishedDownload finished;
    {
        CBackgroundDownload download(m_server.Url("/download/silent.php"), {}, finished.Callback());
        ASSERT_TRUE(m_server.WaitForRequests(1));
    }
    EXPECT_EQ(finished.result, kDownloadStopped) << "not the timeout";
}
