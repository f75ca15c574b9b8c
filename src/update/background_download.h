#pragma once

// A text download on a worker thread, for a caller that must not wait for the
// download server (the start-up of the main window).

#include "update/http_download.h"

#include <atomic>
#include <functional>
#include <string>
#include <thread>

class CBackgroundDownload
{
public:
    // Called once on the worker thread when the transfer has ended, with the
    // HttpDownload result and the text received (kDownloadStopped after Stop).
    // It must not block for long: the destructor waits for it.
    using Finished = std::function<void(int result, std::string text)>;

    // Starts fetching url as text at once; options.stop is replaced by this
    // object's own stop flag.
    CBackgroundDownload(std::string url, CDownloadOptions options, Finished finished);
    // Stops a transfer still running and waits for the worker thread, so that
    // nothing of the download outlives the object.
    ~CBackgroundDownload();

    CBackgroundDownload(const CBackgroundDownload&) = delete;
    CBackgroundDownload& operator=(const CBackgroundDownload&) = delete;

    // Asks the transfer to end soon (about a second at the most); returns at once.
    void Stop() { m_stop = true; }

private:
    std::atomic<bool> m_stop{false};
    std::thread m_thread; // last: it starts once the flag exists
};
