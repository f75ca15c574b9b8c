#include "update/http_download.h"

#include "model/globals.h"
#include "platform/byte_stream.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

std::string Response(const std::string& statusLine, const std::string& body,
                     const std::string& extraHeaders = {})
{
    return "HTTP/1.1 " + statusLine + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
}

// A one-connection-at-a-time HTTP server on 127.0.0.1. Each request path gets
// its canned reply sent verbatim and the connection closed; a path without a
// reply gets no answer at all: the connection stays open until the server stops.
class CTestServer
{
public:
    explicit CTestServer(std::map<std::string, std::string> replies)
        : m_replies(std::move(replies))
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t length = sizeof address;
        if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(m_listen, 8) != 0 ||
            ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("test server cannot listen");
        m_nPort = ntohs(address.sin_port);
        m_thread = std::thread([this] { Run(); });
    }

    ~CTestServer()
    {
        m_stop = true;
        m_thread.join();
        ::close(m_listen);
    }

    std::string Url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(m_nPort) + path;
    }
    int Port() const { return m_nPort; }

    // The request lines received, such as "GET /download/version.txt HTTP/1.1".
    std::vector<std::string> Requests() const
    {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }

private:
    // Waits for fd to become readable; false when the server is stopping.
    bool WaitReadable(int fd) const
    {
        while (!m_stop) {
            pollfd entry{fd, POLLIN, 0};
            if (::poll(&entry, 1, 20) > 0)
                return true;
        }
        return false;
    }

    void Run()
    {
        while (WaitReadable(m_listen)) {
            const int client = ::accept(m_listen, nullptr, nullptr);
            if (client < 0)
                continue;
            Serve(client);
            ::close(client);
        }
    }

    void Serve(int client)
    {
        std::string request;
        while (request.find("\r\n\r\n") == std::string::npos) {
            if (!WaitReadable(client))
                return;
            char buffer[1024];
            const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
            if (got <= 0)
                return;
            request.append(buffer, static_cast<size_t>(got));
        }
        const std::string requestLine = request.substr(0, request.find("\r\n"));
        {
            std::lock_guard lock(m_mutex);
            m_requests.push_back(requestLine);
        }
        const auto pathStart = requestLine.find(' ') + 1;
        const std::string path = requestLine.substr(pathStart, requestLine.find(' ', pathStart) - pathStart);
        const auto reply = m_replies.find(path);
        if (reply == m_replies.end()) {
            while (WaitReadable(client)) {
                char buffer[256];
                if (::recv(client, buffer, sizeof buffer, 0) <= 0)
                    return;
            }
            return;
        }
        const std::string& bytes = reply->second;
        for (size_t sent = 0; sent < bytes.size();) {
            const ssize_t done = ::send(client, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (done <= 0)
                return;
            sent += static_cast<size_t>(done);
        }
    }

    std::map<std::string, std::string> m_replies;
    int m_listen = -1;
    int m_nPort = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_requests;
};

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
    CTestServer m_server{{
        {"/download/version.txt", Response("200 OK", "06.04")},
        {"/download/empty.txt", Response("200 OK", "")},
        {"/download/bookmakers.dat", Response("200 OK", kBinary)},
        {"/download/missing.dat", Response("404 Not Found", "no such file")},
        {"/download/failing.php", Response("500 Internal Server Error", "error")},
        {"/download/moved.dat", Response("302 Found", "", "Location: /download/bookmakers.dat\r\n")},
        // The connection closes long before the promised length.
        {"/download/broken.dat", "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n" + kBinary},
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
    CTestServer server({{"/t", Response("200 OK", body)}});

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
    };
    const std::vector<Case> cases = {
        {"404", m_server.Url("/download/missing.dat"), kDownloadRefused},
        {"500", m_server.Url("/download/failing.php"), kDownloadRefused},
        {"redirect not followed", m_server.Url("/download/moved.dat"), kDownloadRefused},
        {"connection broken in the body", m_server.Url("/download/broken.dat"), kDownloadConnectionError},
        {"nothing listens", "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/download/version.txt",
         kDownloadConnectionError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        WriteWholeFile(m_folder.File("import.oqr"), "good old file");
        EXPECT_EQ(HttpDownload(c.url, "import.oqr", nullptr), c.result);
        EXPECT_EQ(ReadWholeFile(m_folder.File("import.oqr")), "good old file");
        EXPECT_EQ(FolderEntries(m_folder.Path()), std::vector<std::string>{"import.oqr"});

        if (c.result == kDownloadRefused) {
            std::string text = "kept";
            EXPECT_EQ(HttpDownload(c.url, "", &text), c.result);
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

TEST_F(HttpDownloadTest, TargetFileThatCannotBeWrittenFailsTheDownload)
{
    g_strDataDir = m_folder.File("no-such-folder");
    EXPECT_EQ(HttpDownload(m_server.Url("/download/bookmakers.dat"), "Bookmakers.dat", nullptr),
              kDownloadConnectionError);
    EXPECT_EQ(HttpDownload(m_server.Url("/download/empty.txt"), "Bookmakers.dat", nullptr),
              kDownloadConnectionError);
}

TEST_F(HttpDownloadTest, ProxySettingsOfTheEnvironmentAreIgnored)
{
    const std::string proxy = "http://127.0.0.1:" + std::to_string(ClosedPort());
    ::setenv("http_proxy", proxy.c_str(), 1);
    ::setenv("HTTP_PROXY", proxy.c_str(), 1);
    ::setenv("ALL_PROXY", proxy.c_str(), 1);
    std::string text;
    const int result = HttpDownload(m_server.Url("/download/version.txt"), "", &text);
    ::unsetenv("http_proxy");
    ::unsetenv("HTTP_PROXY");
    ::unsetenv("ALL_PROXY");
    EXPECT_EQ(result, kDownloadDone);
    EXPECT_EQ(text, "06.04");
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
