#include "loopback_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

std::string HttpResponse(const std::string& statusLine, const std::string& body, const std::string& extraHeaders)
{
    // Closes the connection after each reply; extraHeaders must end each header line with CR LF.
    return "HTTP/1.1 " + statusLine + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
}

std::string NotFoundReply()
{
    return HttpResponse("404 Not Found", "no such file");
}

std::string RedirectReply(const std::string& location)
{
    return HttpResponse("302 Found", "", "Location: " + location + "\r\n");
}

// declaredLength may differ from body.size(): a larger value promises bytes that never come before
// the connection closes.
std::string CutBodyReply(const std::string& body, size_t declaredLength)
{
    return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(declaredLength) + "\r\nConnection: close\r\n\r\n" +
           body;
}

std::string HtmlPageReply(size_t size)
{
    const std::string head = "<html><body>";
    const std::string tail = "</body></html>";
    // With size 100 the page is 12 + 74 + 14 bytes; a size below 26 leaves no fill and the page
    // longer than asked.
    const size_t fill = size > head.size() + tail.size() ? size - head.size() - tail.size() : 0;
    return HttpResponse("200 OK", head + std::string(fill, 'x') + tail, "Content-Type: text/html\r\n");
}

CHttpReply CHttpReply::File(std::string path)
{
    // The bytes stay empty; Serve reads the file when the request arrives.
    CHttpReply reply("");
    reply.filePath = std::move(path);
    return reply;
}

CHttpReply CHttpReply::Paced(std::string rawReply, size_t pieceSize, std::chrono::milliseconds pause)
{
    CHttpReply reply(std::move(rawReply));
    // Pauses fall every pieceSize bytes from pieceSize on, never at 0: 10 bytes in pieces of 4
    // pause at 4 and 8. A pieceSize of 0 gives no pause.
    for (size_t offset = pieceSize; pieceSize != 0 && offset < reply.bytes.size(); offset += pieceSize)
        reply.pauseAt.push_back(offset);
    reply.pause = pause;
    return reply;
}

CHttpReply CHttpReply::Stalled(std::string rawReply, size_t sentBefore, std::chrono::milliseconds silence)
{
    CHttpReply reply(std::move(rawReply));
    // One pause after sentBefore bytes; 0 pauses before the first byte, and an offset at or past
    // the reply's end is never reached.
    reply.pauseAt = {sentBefore};
    reply.pause = silence;
    return reply;
}

CLoopbackServer::CLoopbackServer(std::map<std::string, CHttpReply> replies, int port,
                                 std::optional<CHttpReply> otherwise)
    : CLoopbackServer(
          [replies = std::move(replies), otherwise = std::move(otherwise)](
              const std::string& target) -> std::optional<CHttpReply> {
              // The exact target first, then the target without its query string; otherwise falls
              // back to the default, which may be empty and leaves the client held.
              auto reply = replies.find(target);
              if (reply == replies.end())
                  reply = replies.find(target.substr(0, target.find('?')));
              if (reply != replies.end())
                  return reply->second;
              return otherwise;
          },
          port)
{
}

namespace {

// Downloads follow the environment's proxy, which cannot reach a server on
// this machine's loopback address: the process that runs one reaches it
// directly, whatever proxy the machine sets.
void BypassProxyForLoopback()
{
    for (const char* variable : {"no_proxy", "NO_PROXY"}) {
        const char* current = std::getenv(variable);
        std::string hosts = current ? current : "";
        if (hosts.find("127.0.0.1") != std::string::npos)
            continue;
        hosts = hosts.empty() ? "127.0.0.1,localhost" : "127.0.0.1,localhost," + hosts;
        ::setenv(variable, hosts.c_str(), 1);
    }
}

} // namespace

CLoopbackServer::CLoopbackServer(CReplyResolver resolve, int port)
    : m_resolve(std::move(resolve))
{
    BypassProxyForLoopback();
    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    // A server started again on its fixed port must not wait for the old
    // connections' TIME_WAIT to pass.
    const int reuse = 1;
    // Address reuse is set only for a fixed port; port 0 gets a fresh port each time.
    if (m_listen >= 0 && port != 0)
        ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    socklen_t length = sizeof address;
    // On any failure the socket is closed before throwing, so a failed constructor leaks nothing
    // and starts no thread.
    if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_listen, 8) != 0 || ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (m_listen >= 0)
            ::close(m_listen);
        throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port));
    }
    // The port actually bound, which differs from the argument when that was 0.
    m_nPort = ntohs(address.sin_port);
    m_thread = std::thread([this] { Run(); });
}

CLoopbackServer::~CLoopbackServer()
{
    // The serving thread notices m_stop within one 20 ms poll, so join returns even while a client
    // is held or paused.
    m_stop = true;
    m_thread.join();
    ::close(m_listen);
}

std::string CLoopbackServer::Url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(m_nPort) + path;
}

std::vector<std::string> CLoopbackServer::Requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

bool CLoopbackServer::WaitForRequests(size_t count) const
{
    std::unique_lock lock(m_mutex);
    // Returns false if fewer than count requests arrived within 30 seconds.
    return m_requestArrived.wait_for(lock, std::chrono::seconds(30), [&] { return m_requests.size() >= count; });
}

bool CLoopbackServer::WaitReadable(int fd) const
{
    // Short polls let a stop interrupt the wait; returns false only when stopped.
    while (!m_stop) {
        pollfd entry{fd, POLLIN, 0};
        if (::poll(&entry, 1, 20) > 0)
            return true;
    }
    return false;
}

void CLoopbackServer::Run()
{
    while (WaitReadable(m_listen)) {
        // The client is served and closed before the next accept, so requests are handled strictly
        // one after another.
        const int client = ::accept(m_listen, nullptr, nullptr);
        if (client < 0)
            continue;
        Serve(client);
        ::close(client);
    }
}

bool CLoopbackServer::ClientStays(int client)
{
    pollfd entry{client, POLLIN, 0};
    // Incoming data is read and dropped; recv returning 0 or an error means the client has gone,
    // while silence for 20 ms counts as staying.
    if (::poll(&entry, 1, 20) > 0) {
        char buffer[256];
        if (::recv(client, buffer, sizeof buffer, 0) <= 0)
            return false;
    }
    return true;
}

bool CLoopbackServer::HoldClient(int client, bool hasReply)
{
    bool send = false;
    while (!m_stop) {
        // With a reply the hold ends once m_hold is cleared; without one it lasts until the client
        // leaves or the server stops. The result says whether to send.
        if (hasReply && !m_hold) {
            send = true;
            break;
        }
        if (!ClientStays(client))
            break;
    }
    // Cleared however the hold ends, so a test polling m_holding sees it drop.
    m_holding = false;
    return send;
}

bool CLoopbackServer::PauseWithClient(int client, std::chrono::milliseconds pause) const
{
    const auto end = std::chrono::steady_clock::now() + pause;
    while (!m_stop && std::chrono::steady_clock::now() < end) {
        if (!ClientStays(client))
            return false;
    }
    // A stop during the pause counts as failure, so no more bytes are sent.
    return !m_stop;
}

void CLoopbackServer::Serve(int client)
{
    std::string request;
    // Reads only up to the blank line ending the head; any request body is ignored.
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
    // The target lies between the first two spaces: "GET /a?b=1 HTTP/1.1" gives "/a?b=1".
    const auto pathStart = requestLine.find(' ') + 1;
    const std::string target = requestLine.substr(pathStart, requestLine.find(' ', pathStart) - pathStart);
    const std::optional<CHttpReply> reply = m_resolve(target);
    const bool hasReply = reply.has_value();
    const bool wait = !hasReply || m_hold;
    // Set before the request is recorded: a test that has seen the request sees the hold.
    if (wait)
        m_holding = true;
    {
        std::lock_guard lock(m_mutex);
        m_requests.push_back(requestLine);
    }
    m_requestArrived.notify_all();
    // When no wait is needed hasReply is true, so reply below always holds a value.
    if (wait && !HoldClient(client, hasReply))
        return;
    std::string bytes = reply->bytes;
    if (!reply->filePath.empty()) {
        std::ifstream file(reply->filePath, std::ios::binary);
        // A missing or unreadable file becomes a 404 at serving time.
        bytes = file ? HttpResponse("200 OK", {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()})
                     : NotFoundReply();
    }
    auto nextPause = reply->pauseAt.begin();
    for (size_t sent = 0; sent < bytes.size();) {
        // The pause comes before the byte at that offset is sent.
        if (nextPause != reply->pauseAt.end() && *nextPause == sent) {
            ++nextPause;
            if (!PauseWithClient(client, reply->pause))
                return;
        }
        // A piece ends at the next pause offset so that no send crosses it; a partial send just
        // loops with a shorter piece.
        const size_t pieceEnd = nextPause != reply->pauseAt.end() ? std::min(*nextPause, bytes.size()) : bytes.size();
        // MSG_NOSIGNAL stops a client that has closed from raising SIGPIPE; the send fails and
        // serving ends.
        const ssize_t done = ::send(client, bytes.data() + sent, pieceEnd - sent, MSG_NOSIGNAL);
        if (done <= 0)
            return;
        sent += static_cast<size_t>(done);
    }
}
