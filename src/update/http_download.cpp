#include "update/http_download.h"

#include "model/globals.h"
#include "platform/byte_stream.h"
#include "platform/directory_walk.h"
#include "platform/exceptions.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <deque>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace {

// Text delivery appends the body in pieces of this size, each up to its first
// zero byte; the pieces sit at fixed offsets of the body, so the text does not
// depend on how the network happened to split it.
constexpr size_t kTextPieceSize = 1023;

std::mutex g_timeoutsMutex;
CDownloadTimeouts g_timeouts;

bool InitCurl()
{
    static std::once_flag once;
    static CURLcode result = CURLE_FAILED_INIT;
    std::call_once(once, [] { result = curl_global_init(CURL_GLOBAL_DEFAULT); });
    return result == CURLE_OK;
}

struct CurlDeleter
{
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct CurlMultiDeleter
{
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
struct CurlUrlDeleter
{
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct CurlStringDeleter
{
    void operator()(char* text) const { curl_free(text); }
};
using CurlString = std::unique_ptr<char, CurlStringDeleter>;

// The parsed URL when it is an absolute http:// URL with a host, else null.
std::unique_ptr<CURLU, CurlUrlDeleter> ParseHttpUrl(const std::string& url)
{
    std::unique_ptr<CURLU, CurlUrlDeleter> parsed(curl_url());
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK)
        return nullptr;
    char* scheme = nullptr;
    char* host = nullptr;
    const bool hasScheme = curl_url_get(parsed.get(), CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK;
    CurlString schemeText(scheme);
    const bool hasHost = curl_url_get(parsed.get(), CURLUPART_HOST, &host, 0) == CURLUE_OK;
    CurlString hostText(host);
    if (!hasScheme || !hasHost || std::strcmp(schemeText.get(), "http") != 0 || hostText.get()[0] == '\0')
        return nullptr;
    return parsed;
}

struct CTransfer
{
    CURL* curl = nullptr;
    std::string* text = nullptr;
    std::string oldText;  // the caller's text, given back when the body is refused
    std::string filePath; // empty: text delivery
    CBinaryFile file;
    std::string piece;    // text received that does not yet fill a piece
    size_t maxBodySize = 0;
    size_t received = 0;  // body bytes taken so far
    bool started = false;
    bool failed = false;  // the body could not be delivered
    bool tooLarge = false;

    bool IsFileDelivery() const { return !filePath.empty(); }

    // Called once the server has answered 200: only then may the caller's
    // text or file be touched.
    void Begin()
    {
        started = true;
        if (IsFileDelivery())
            file.Open(filePath, CBinaryFile::Mode::Write);
        else if (text)
            oldText = std::exchange(*text, {});
    }

    // A refused body leaves the caller's text as it was; a started file is
    // dropped with the transfer.
    void Refuse()
    {
        if (started && text && !IsFileDelivery())
            *text = std::move(oldText);
    }

    void FlushPiece()
    {
        if (text)
            text->append(piece, 0, piece.find('\0'));
        piece.clear();
    }

    void Deliver(const char* data, size_t size)
    {
        if (IsFileDelivery()) {
            file.Write(data, size);
            return;
        }
        while (size > 0) {
            const size_t take = std::min(size, kTextPieceSize - piece.size());
            piece.append(data, take);
            data += take;
            size -= take;
            if (piece.size() == kTextPieceSize)
                FlushPiece();
        }
    }

    // The whole body has arrived: deliver the rest and commit the file.
    void Finish()
    {
        if (!started)
            Begin(); // an empty body still empties the text or the file
        if (IsFileDelivery())
            file.Close();
        else if (!piece.empty())
            FlushPiece();
    }
};

long ResponseStatus(CURL* curl)
{
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    return status;
}

size_t OnBody(char* data, size_t size, size_t count, void* user)
{
    auto& transfer = *static_cast<CTransfer*>(user);
    const size_t bytes = size * count;
    // The body of any other status is not wanted: stop reading it.
    if (ResponseStatus(transfer.curl) != 200)
        return 0;
    if (transfer.maxBodySize != 0 && bytes > transfer.maxBodySize - transfer.received) {
        transfer.tooLarge = true;
        return 0;
    }
    transfer.received += bytes;
    try {
        if (!transfer.started)
            transfer.Begin();
        transfer.Deliver(data, bytes);
    } catch (...) {
        // No exception may cross libcurl; a short count makes it end the transfer.
        transfer.failed = true;
        return 0;
    }
    return bytes;
}

// The body bytes of a transfer's last stall window against the rate it must
// keep (CDownloadTimeouts::stall). libcurl's own rule takes the speed of its
// last few seconds only, which a server's burst now and then lifts over the
// rate: a trickle of a dozen bytes a second in bursts would go on for ever.
class CStallWatch
{
public:
    using Clock = std::chrono::steady_clock;

    CStallWatch(const CDownloadTimeouts& timeouts, Clock::time_point start)
        : m_window(timeouts.stall),
          m_nLeast(timeouts.stallRate > 0 && timeouts.stall.count() > 0
                       ? static_cast<uint64_t>(timeouts.stallRate) * static_cast<uint64_t>(timeouts.stall.count())
                       : 0),
          m_start(start)
    {
        m_seen.emplace_back(start, 0);
    }

    // True when a whole window has passed since the start and the last one
    // brought fewer bytes than the rate asks of it.
    bool IsStalled(Clock::time_point now, uint64_t received)
    {
        if (m_nLeast == 0)
            return false;
        // A count every look interval at the most: a fast transfer runs its
        // loop far more often, and the window's start need be known no closer.
        if (now - m_seen.back().first >= kWaitLookInterval)
            m_seen.emplace_back(now, received);
        const Clock::time_point windowStart = now - m_window;
        if (windowStart < m_start)
            return false;
        // The count of the window's start: the last one taken at or before it.
        while (m_seen.size() > 1 && m_seen[1].first <= windowStart)
            m_seen.pop_front();
        return received - m_seen.front().second < m_nLeast;
    }

private:
    Clock::duration m_window;
    uint64_t m_nLeast; // the bytes a window must bring, 0 for no rule
    Clock::time_point m_start;
    std::deque<std::pair<Clock::time_point, uint64_t>> m_seen; // the moments' counts, oldest first
};

// Runs the transfer of handle to its end, looking at the caller's stop flag
// and onWait between the waits: libcurl's own loop would look only about once a
// second while nothing arrives. A transfer that stalls (CStallWatch) ends as
// a timeout. Returns libcurl's result, or nothing when the caller stopped the
// transfer.
std::optional<CURLcode> PerformTransfer(CURL* handle, const CTransfer& transfer, const CDownloadOptions& options,
                                        const CDownloadTimeouts& timeouts)
{
    const auto keepGoing = [&] {
        return !(options.stop && *options.stop) && (!options.onWait || options.onWait(transfer.received));
    };
    std::unique_ptr<CURLM, CurlMultiDeleter> multi(curl_multi_init());
    if (!multi || curl_multi_add_handle(multi.get(), handle) != CURLM_OK)
        return CURLE_FAILED_INIT;
    // The handle leaves the multi handle before either is cleaned up.
    struct CRemoval
    {
        CURLM* multi;
        CURL* handle;
        ~CRemoval() { curl_multi_remove_handle(multi, handle); }
    } removal{multi.get(), handle};

    auto lastLook = std::chrono::steady_clock::now();
    CStallWatch stall(timeouts, lastLook);
    for (;;) {
        int running = 0;
        if (curl_multi_perform(multi.get(), &running) != CURLM_OK)
            return CURLE_FAILED_INIT;
        if (running == 0)
            break;
        const auto now = std::chrono::steady_clock::now();
        if (stall.IsStalled(now, transfer.received))
            return CURLE_OPERATION_TIMEDOUT;
        if (now - lastLook >= kWaitLookInterval) {
            lastLook = now;
            if (!keepGoing())
                return std::nullopt;
        }
        const auto wait = static_cast<int>(kWaitLookInterval.count());
        if (curl_multi_poll(multi.get(), nullptr, 0, wait, nullptr) != CURLM_OK)
            return CURLE_FAILED_INIT;
    }
    int left = 0;
    const CURLMsg* message = curl_multi_info_read(multi.get(), &left);
    const CURLcode code = message && message->msg == CURLMSG_DONE ? message->data.result : CURLE_FAILED_INIT;
    // A stop asked at the last look counts, even when the body came meanwhile.
    if (!keepGoing())
        return std::nullopt;
    return code;
}

std::string Trimmed(std::string text)
{
    static const char* const kBom = "\xEF\xBB\xBF"; // left by some editors
    if (text.compare(0, 3, kBom) == 0)
        text.erase(0, 3);
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

} // namespace

void SetDownloadTimeouts(const CDownloadTimeouts& timeouts)
{
    std::lock_guard lock(g_timeoutsMutex);
    g_timeouts = timeouts;
}

CDownloadTimeouts GetDownloadTimeouts()
{
    std::lock_guard lock(g_timeoutsMutex);
    return g_timeouts;
}

int HttpDownload(const std::string& url, const std::string& fileName, std::string* text,
                 const CDownloadOptions& options)
{
    if (options.stop && *options.stop)
        return kDownloadStopped;
    if (!InitCurl())
        return kDownloadConnectionError;
    const auto parsedUrl = ParseHttpUrl(url);
    if (!parsedUrl)
        return kDownloadRefused;

    CTransfer transfer;
    transfer.text = text;
    transfer.maxBodySize = options.maxBodySize;
    if (!fileName.empty()) {
        // Callers may pass the name with the separator that joins it to the folder.
        const auto start = fileName.find_first_not_of("/\\");
        if (start == std::string::npos)
            return kDownloadConnectionError; // no file to write to
        transfer.filePath = JoinPath(g_strDataDir, fileName.substr(start));
    }

    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl)
        return kDownloadConnectionError;
    transfer.curl = curl.get();
    const CDownloadTimeouts timeouts = options.timeouts.value_or(GetDownloadTimeouts());

    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_CURLU, parsedUrl.get());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http");
    curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    // No proxy is set here, so libcurl follows the environment's (http_proxy,
    // all_proxy, no_proxy): behind a proxy a download has no other way out.
    // Timeouts without signals: the program may run other threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    // A name lookup that hangs is left to finish on its own rather than waited
    // for when the transfer ends at a timeout or a stop.
    curl_easy_setopt(handle, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeouts.connect.count()));
    // 0 is libcurl's "no limit" too.
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(timeouts.total.count()));
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);

    const std::optional<CURLcode> performed = PerformTransfer(handle, transfer, options, timeouts);
    // A stopped transfer delivers nothing: a started file is dropped with it.
    if (!performed)
        return kDownloadStopped;
    const CURLcode code = *performed;
    if (transfer.tooLarge) {
        transfer.Refuse();
        return kDownloadRefused;
    }
    const long status = ResponseStatus(handle);
    // The server answered, but not with the resource (a redirection included).
    // A started file is dropped with the transfer, so the old one stays.
    if (status != 0 && status != 200)
        return kDownloadRefused;
    if (status == 0 || code != CURLE_OK || transfer.failed)
        return kDownloadConnectionError;
    try {
        transfer.Finish();
    } catch (const CFileException&) {
        return kDownloadConnectionError;
    }
    return kDownloadDone;
}

std::string GetDownloadServer()
{
    std::ifstream file(JoinPath(g_strDataDir, kServerSettingFile), std::ios::binary);
    std::string line;
    if (file)
        std::getline(file, line);
    line = Trimmed(line);
    while (!line.empty() && line.back() == '/')
        line.pop_back();
    if (line.empty())
        return kDefaultDownloadServer;
    if (line.find("://") == std::string::npos)
        line.insert(0, "http://");
    return line;
}

std::string MakeDownloadUrl(const std::string& path)
{
    std::string url = GetDownloadServer();
    if (!path.empty() && path.front() != '/')
        url += '/';
    return url + path;
}

std::string EncodeUrlValue(const std::string& text)
{
    if (text.empty() || !InitCurl())
        return text;
    // libcurl has needed no handle for this since 7.82.
    const CurlString encoded(curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())));
    return encoded ? std::string(encoded.get()) : text;
}
