/*
 * Runs one HttpDownload as text on a worker thread, passes its result and text to the callback
 * there, and has the destructor stop the transfer and join the thread.
 */
#include "update/background_download.h"

#include <utility>

CBackgroundDownload::CBackgroundDownload(std::string url, CDownloadOptions options, Finished finished)
{
    // The copied options point at this object's flag, so Stop reaches the running transfer.
    options.stop = &m_stop;
    m_thread = std::thread([url = std::move(url), options = std::move(options), finished = std::move(finished)] {
        // No exception may end a thread: it would end the program.
        int result = kDownloadConnectionError;
        std::string text;
        try {
            result = HttpDownload(url, "", &text, options);
        } catch (...) {
            result = kDownloadConnectionError;
        }
        try {
            finished(result, std::move(text));
        } catch (...) {
        }
    });
}

CBackgroundDownload::~CBackgroundDownload()
{
    // Setting the flag first keeps join from waiting for a slow download to run to its end.
    Stop();
    m_thread.join();
}
