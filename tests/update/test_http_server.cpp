/*
 * Runs a one-thread HTTP server on a loopback port for tests, answering each request path with the
 * fixed reply mapped to it in the constructor. The constructor binds the socket and starts the
 * thread, which accepts and serves one connection at a time until the destructor sets m_stop.
 * Every wait polls in 20 ms slices so that a stop is noticed. Each request line is recorded under
 * m_mutex and announced on m_requestArrived for WaitForRequests. A request for an unknown path, or
 * any request while m_hold is set, is held open instead of answered, with m_holding set while it
 * waits.
 */
#include "update/test_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

// extraHeaders is placed between the fixed headers and the blank line, so each header in it must
// end with its own \r\n.
std::string HttpResponse(const std::string& statusLine, const std::string& body, const std::string& extraHeaders)
{
    return "HTTP/1.1 " + statusLine + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
}

CTestServer::CTestServer(std::map<std::string, std::string> replies)
    : m_replies(std::move(replies))
{
    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, which getsockname then reads back into address.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_listen, 8) != 0 || ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("test server cannot listen");
    m_nPort = ntohs(address.sin_port);
    // The thread starts last, once the socket is listening and m_nPort is set.
    m_thread = std::thread([this] { Run(); });
}

CTestServer::~CTestServer()
{
    // m_stop is set before the join, so the thread leaves its 20 ms polls and the join returns.
    // The listening socket is closed only after the thread has stopped using it.
    m_stop = true;
    m_thread.join();
    ::close(m_listen);
}

std::string CTestServer::Url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(m_nPort) + path;
}

std::vector<std::string> CTestServer::Requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

bool CTestServer::WaitForRequests(size_t count) const
{
    std::unique_lock lock(m_mutex);
    // Returns false if fewer than count requests have arrived after 30 seconds.
    return m_requestArrived.wait_for(lock, std::chrono::seconds(30), [&] { return m_requests.size() >= count; });
}

// Returns true once fd is readable and false once m_stop is set; the 20 ms timeout bounds how long
// a stop has to wait.
bool CTestServer::WaitReadable(int fd) const
{
    while (!m_stop) {
        pollfd entry{fd, POLLIN, 0};
        if (::poll(&entry, 1, 20) > 0)
            return true;
    }
    return false;
}

void CTestServer::Run()
{
    while (WaitReadable(m_listen)) {
        // A failed accept is skipped, and the loop goes back to polling.
        const int client = ::accept(m_listen, nullptr, nullptr);
        if (client < 0)
            continue;
        Serve(client);
        ::close(client);
    }
}

// Incoming data is read and dropped, so a client that closes shows up as recv returning 0 or less.
// Returns true only when a reply exists and m_hold is clear; m_holding is cleared on every way
// out.
bool CTestServer::HoldClient(int client, bool hasReply)
{
    bool send = false;
    while (!m_stop) {
        if (hasReply && !m_hold) {
            send = true;
            break;
        }
        pollfd entry{client, POLLIN, 0};
        if (::poll(&entry, 1, 20) > 0) {
            char buffer[256];
            if (::recv(client, buffer, sizeof buffer, 0) <= 0)
                break; // the client has gone
        }
    }
    m_holding = false;
    return send;
}

void CTestServer::Serve(int client)
{
    std::string request;
    // Reads until the blank line that ends the headers; any body is left unread.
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
    // The path lies between the first and second spaces of the request line, so "GET /a HTTP/1.1"
    // gives /a.
    const auto pathStart = requestLine.find(' ') + 1;
    const std::string path = requestLine.substr(pathStart, requestLine.find(' ', pathStart) - pathStart);
    const auto reply = m_replies.find(path);
    const bool hasReply = reply != m_replies.end();
    const bool wait = !hasReply || m_hold;
    // Set before the request is recorded: a test that has seen the request sees the hold.
    if (wait)
        m_holding = true;
    {
        std::lock_guard lock(m_mutex);
        m_requests.push_back(requestLine);
    }
    m_requestArrived.notify_all();
    // HoldClient returns true only when hasReply is set, so reply is dereferenced below only when
    // the path was found.
    if (wait && !HoldClient(client, hasReply))
        return;
    const std::string& bytes = reply->second;
    for (size_t sent = 0; sent < bytes.size();) {
        // The loop is needed because send may write only part of the bytes. MSG_NOSIGNAL makes a
        // closed peer return an error instead of raising SIGPIPE.
        const ssize_t done = ::send(client, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (done <= 0)
            return;
        sent += static_cast<size_t>(done);
    }
}
