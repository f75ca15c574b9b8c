#include "app/latest_version_check.h"

#include "model/globals.h"
#include "update/background_download.h"

#include <chrono>

namespace {

// Unlike the data downloads, a limit on the whole transfer: the answer is a
// few bytes, and a check that cannot get it soon is of no use to this session.
// Its stall rule stays a byte a second: the limit on the whole ends it first.
const CDownloadTimeouts kVersionCheckTimeouts{std::chrono::seconds(5), std::chrono::seconds(10),
                                              std::chrono::seconds(60), 1};

} // namespace

CLatestVersionCheck::CLatestVersionCheck(QObject* parent)
    : QObject(parent)
{
}

CLatestVersionCheck::~CLatestVersionCheck()
{
    // Joined here, while the object is whole: a result the worker posts in the
    // meantime is dropped with the object's pending events.
    m_pDownload.reset();
}

void CLatestVersionCheck::Start(const std::string& url)
{
    m_pDownload.reset();
    CDownloadOptions options;
    options.maxBodySize = kMaxTextSize;
    options.timeouts = kVersionCheckTimeouts;
    m_pDownload = std::make_unique<CBackgroundDownload>(url, options, [this](int result, std::string text) {
        // On the worker thread: the global is the UI thread's, so hand the text over.
        QMetaObject::invokeMethod(
            this, [this, result, text = std::move(text)] { OnDownloaded(result, text); }, Qt::QueuedConnection);
    });
}

void CLatestVersionCheck::OnDownloaded(int result, const std::string& text)
{
    // A stopped check reports nothing: a newer one replaced it, or it goes with this object.
    if (result == kDownloadStopped)
        return;
    if (result == kDownloadDone)
        g_strLatestVersion = text;
    emit Finished();
}
