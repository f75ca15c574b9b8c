#pragma once

// Downloads from the download server: one plain HTTP GET per call, the body
// delivered as text into a string or as bytes into a file of the data directory.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// Results of HttpDownload.
constexpr int kDownloadDone = 0;            // status 200, the whole body delivered
constexpr int kDownloadRefused = 1;         // not an HTTP URL, a status other than 200,
                                            // or a body longer than the caller's limit
constexpr int kDownloadConnectionError = 2; // no connection, a timeout, a broken transfer,
                                            // or the target file could not be written
constexpr int kDownloadStopped = 3;         // the caller's stop flag or onWait ended the transfer

// The bytes a second under which a transfer counts as stalled. No real line
// stays under it for a whole minute, and a line that brings a few hundred bytes
// a second still delivers; but a server that sends a byte or a burst now and
// then no longer holds a download for ever.
inline constexpr long kDownloadStallRate = 100;

// Limits of every download: a start-up without a network must not hang, and
// a slow line must not cut a download that still moves.
struct CDownloadTimeouts
{
    std::chrono::milliseconds connect{10000};
    // The most time for the whole transfer, 0 for none. Only a caller that
    // wants its answer soon or not at all sets one: on a slow line a whole
    // file may take long.
    std::chrono::milliseconds total{0};
    // The window over which a transfer's pace is judged: once a whole window
    // has passed since its start, a transfer whose last window brought less
    // than stallRate body bytes a second (no answer, a body that stopped
    // coming, or one that only trickles, in bursts or not) ends as
    // kDownloadConnectionError. A burst lifts the pace of a few seconds but
    // not that of the window, so a trickle in bursts ends as a steady one
    // does, and bursts that bring the rate over each window arrive. A
    // transfer younger than the window is not judged.
    std::chrono::seconds stall{60};
    long stallRate = kDownloadStallRate;
};
void SetDownloadTimeouts(const CDownloadTimeouts& timeouts);
CDownloadTimeouts GetDownloadTimeouts();

// How often a transfer that waits looks at its caller's stop flag and onWait.
inline constexpr std::chrono::milliseconds kWaitLookInterval{50};

// What a caller may ask of one download beyond the URL and the target.
struct CDownloadOptions
{
    // The most body bytes taken, 0 for no limit. A longer body ends the
    // transfer as soon as it goes over, as kDownloadRefused.
    size_t maxBodySize = 0;
    // Set from any thread to end the transfer early, as kDownloadStopped. It
    // is looked at whenever data moves and at least every kWaitLookInterval
    // while the transfer waits, so a download on a worker thread can be joined
    // soon after.
    const std::atomic<bool>* stop = nullptr;
    // Called on the calling thread about every kWaitLookInterval while the
    // transfer runs, and once more when the whole body has arrived, with the
    // body bytes taken so far: a window repaints and sees its stop button
    // meanwhile. False ends the transfer as kDownloadStopped, also at that
    // last call, so a stop the user has seen taken is never followed by a
    // delivered body.
    std::function<bool(uint64_t received)> onWait;
    // This download's limits in place of the shared ones (SetDownloadTimeouts).
    std::optional<CDownloadTimeouts> timeouts;
};

// Fetches url with one GET; a redirection is not followed and ends as
// kDownloadRefused. The proxy settings of the environment (http_proxy,
// all_proxy, no_proxy) are followed, as the system's other programs do.
//
// fileName empty: the body goes into *text, which is emptied once the server
// has answered 200 (before that, and on kDownloadRefused, *text keeps its value;
// after a broken or stopped transfer it holds what had arrived). Each
// 1023-byte piece of the body is appended up to its first zero byte, so a body
// with zero bytes is cut piece by piece.
//
// fileName given: the body goes byte for byte into that file of the data
// directory (g_strDataDir); leading path separators of fileName are dropped.
// The file is replaced only when the whole body arrived: any other result
// leaves an existing file as it was.
//
// Blocks until the transfer ends, the timeouts run out, options.stop is set or
// options.onWait says to stop.
// A text download touches no global state but the timeouts (read under a
// lock), so it may run on any thread.
int HttpDownload(const std::string& url, const std::string& fileName, std::string* text,
                 const CDownloadOptions& options = {});

// The file of the data directory that names the download server, and the
// server used when that file is missing or empty.
inline constexpr const char* kServerSettingFile = "Server.cfg";
inline constexpr const char* kDefaultDownloadServer = "http://download.quorlin.example";

// Base URL of the download server ("http://host[:port]", no trailing '/'): the
// first line of "Server.cfg" in the data directory, so a user can move to
// another server without a new build. A line without a scheme gets "http://".
std::string GetDownloadServer();

// The download server's base URL followed by path ("/download/version.txt").
std::string MakeDownloadUrl(const std::string& path);

// A text to put into a URL's query as one value: every byte but letters,
// digits and "-._~" written as "%XX", so a blank becomes "%20" and "&" or "#"
// cannot cut the value short.
std::string EncodeUrlValue(const std::string& text);
