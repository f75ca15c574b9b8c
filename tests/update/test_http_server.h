#pragma once

// A local HTTP server for the download tests.

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The whole text of an HTTP/1.1 reply that closes its connection.
std::string HttpResponse(const std::string& statusLine, const std::string& body,
                         const std::string& extraHeaders = {});

// A one-connection-at-a-time HTTP server on 127.0.0.1. Each request path gets
// its canned reply sent verbatim and the connection closed; a path without a
// reply gets no answer at all: the connection stays open until the client
// closes it or the server stops. Hold() keeps every reply back in the same way
// until Release().
class CTestServer
{
public:
    explicit CTestServer(std::map<std::string, std::string> replies);
    ~CTestServer();

    CTestServer(const CTestServer&) = delete;
    CTestServer& operator=(const CTestServer&) = delete;

    std::string Url(const std::string& path) const;
    int Port() const { return m_nPort; }

    // The request lines received, such as "GET /download/version.txt HTTP/1.1".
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

    std::map<std::string, std::string> m_replies;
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
