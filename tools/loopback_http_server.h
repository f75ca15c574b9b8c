#pragma once

// An HTTP server on 127.0.0.1 for tests and local tools: it serves canned
// replies and files, so that downloads can be tried without a network.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// What the server sends for one path: bytes sent verbatim (a whole reply,
// status line and headers included), or a file of the disk read when it is
// asked for and sent with status 200 (404 when it cannot be read).
struct CHttpReply
{
    CHttpReply(std::string rawReply) : bytes(std::move(rawReply)) {} // NOLINT: a reply is its bytes
    CHttpReply(const char* rawReply) : bytes(rawReply) {}            // NOLINT
    static CHttpReply File(std::string path);
    // The reply sent in pieces of pieceSize bytes with a pause after each one
    // but the last, as a slow line brings it.
    static CHttpReply Paced(std::string rawReply, size_t pieceSize, std::chrono::milliseconds pause);
    // The first sentBefore bytes of the reply, a silence, then the rest: a
    // line that stalls and then goes on.
    static CHttpReply Stalled(std::string rawReply, size_t sentBefore, std::chrono::milliseconds silence);

    std::string bytes;
    std::string filePath;
    // The offsets of bytes, rising, before which the server waits for pause;
    // a client that leaves meanwhile ends the reply.
    std::vector<size_t> pauseAt;
    std::chrono::milliseconds pause{0};
};

// The whole text of an HTTP/1.1 reply that closes its connection.
std::string HttpResponse(const std::string& statusLine, const std::string& body,
                         const std::string& extraHeaders = {});
std::string NotFoundReply();
// A "302 Found" to location.
std::string RedirectReply(const std::string& location);
// Status 200 promising declaredLength bytes but sending only body, then closing.
std::string CutBodyReply(const std::string& body, size_t declaredLength);
// Status 200 with an HTML page of exactly size bytes (at least 26), as a web
// server's error or login page would come instead of a file.
std::string HtmlPageReply(size_t size);

// A one-connection-at-a-time HTTP server on 127.0.0.1. A request is answered by
// the reply of its whole target (path and query) or, failing that, of its path
// alone, and the connection is closed; a request without a reply gets the
// otherwise reply when there is one, else no answer at all: the connection
// stays open until the client closes it or the server stops. Hold() keeps
// every reply back in the same way until Release(). It listens on the port
// given, or on a free one for port 0; throws std::runtime_error when it cannot.
class CLoopbackServer
{
public:
    // The reply of a request's whole target (path and query), or nothing.
    // Called on the server's own thread.
    using CReplyResolver = std::function<std::optional<CHttpReply>(const std::string& target)>;

    explicit CLoopbackServer(std::map<std::string, CHttpReply> replies, int port = 0,
                             std::optional<CHttpReply> otherwise = std::nullopt);
    // Replies found by resolve instead of a table (the port has no default,
    // so that "{}" stays an empty table).
    CLoopbackServer(CReplyResolver resolve, int port);
    ~CLoopbackServer();

    CLoopbackServer(const CLoopbackServer&) = delete;
    CLoopbackServer& operator=(const CLoopbackServer&) = delete;

    std::string Url(const std::string& path) const;
    int Port() const { return m_nPort; }

    // The request lines received, query included, such as
    // "GET /download/import.php?param=06.03 HTTP/1.1".
    std::vector<std::string> Requests() const;
    // Waits until count requests have arrived; false if they have not after
    // half a minute (a guard against a hanging test, not a speed limit).
    bool WaitForRequests(size_t count) const;

    void Hold() { m_hold = true; }
    void Release() { m_hold = false; }
    // True while a request has been read and its client still waits for the answer.
    bool IsHoldingConnection() const { return m_holding; }

private:
    bool WaitReadable(int fd) const;
    void Run();
    void Serve(int client);
    // Keeps the client waiting until it leaves, the server stops or, for a
    // held reply, Release(); true when the reply is to be sent. Clears m_holding.
    bool HoldClient(int client, bool hasReply);
    // Waits a moment for the client, taking and dropping what it sends; false
    // when it has gone.
    static bool ClientStays(int client);
    // Waits for pause unless the client leaves or the server stops first; true
    // when the whole pause has passed.
    bool PauseWithClient(int client, std::chrono::milliseconds pause) const;

    CReplyResolver m_resolve;
    int m_listen = -1;
    int m_nPort = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_hold{false};
    std::atomic<bool> m_holding{false};
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_requestArrived;
    std::vector<std::string> m_requests;
    std::thread m_thread; // last: it starts once the rest exists
};
