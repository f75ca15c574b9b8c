#pragma once

// The newest program version, fetched from the download server at start-up
// for the About window without ever holding up the window.

#include <QObject>

#include <cstddef>
#include <memory>
#include <string>

class CBackgroundDownload;

class CLatestVersionCheck : public QObject
{
    Q_OBJECT

public:
    explicit CLatestVersionCheck(QObject* parent = nullptr);
    // Stops a check still running and waits for its thread: with the main
    // window as the parent, the program ends promptly however the server behaves.
    ~CLatestVersionCheck() override;

    // Fetches url on a worker thread. Once it ends, on this object's thread,
    // a version text that arrived becomes g_strLatestVersion (any failure
    // leaves that as it was) and Finished is emitted. A check still running
    // is stopped first, and reports nothing.
    void Start(const std::string& url);

    // The longest version text taken. A version is a few characters ("06.04",
    // "6.10 beta"); a longer body is no version (an error page, say) and is
    // refused whole rather than cut, so the About window shows "Unknown"
    // instead of a fragment of it, and its one-line layout stays on screen.
    static constexpr size_t kMaxTextSize = 64;

signals:
    void Finished();

private:
    void OnDownloaded(int result, const std::string& text);

    std::unique_ptr<CBackgroundDownload> m_pDownload;
};
