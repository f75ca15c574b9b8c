#pragma once

// "Import": the user's door to the download server. One press fetches the
// newest results with new seasons or a fresh bookmakers list, hands it to the
// import engines and reports the outcome. While an import runs the dialog is
// busy: the download buttons and "Close" are disabled and closing is refused;
// only while the file downloads, "Close" (or the close box, or Escape) stops
// the download at once, nothing changed, and then closes the dialog.

#include "update/local_import.h"
#include "update/update_file.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;

class CImportDlg : public QDialog, public IUpdateProgress
{
    Q_OBJECT

public:
    explicit CImportDlg(QWidget* parent = nullptr);

    // An update file was unpacked (whatever followed) or the bookmakers list
    // was replaced: the open competition is no longer what the files hold.
    bool IsDataChanged() const { return m_bDataChanged; }
    bool IsOnlyFavoriteCompetitions() const { return m_bOnlyFavorites; }
    bool IsBusy() const { return m_bBusy; }

    // The buttons' commands, public for the tests as a click would call them.
    void OnResultsNewLeagues();
    void OnOddsFixtures();
    void OnResults();
    void OnBookmakers();
    // Maintenance mode: update files from disk.
    void OnImportResultsFile();
    void OnImportLeagueFile();
    void OnImportOddsFile();
    void OnOpenedLeagueImport();
    void OnImportOpenedLeagueFile();
    void OnOnlyFavorites();
    // "Close": ignored while busy.
    void OnOK();

    // What the engines show and ask while they run.
    void SetStatusText(const std::string& text) override;
    void SetProgressRange(int lower, int upper) override;
    void SetProgressPosition(int position) override;
    void SetBusy(bool busy) override;
    bool IsOnlyFavorites() const override { return m_bOnlyFavorites; }
    // While a download runs the bytes received show and "Close" stops it.
    void SetDownloading(bool downloading) override;
    bool KeepDownloading(uint64_t received) override;
    bool IsDownloading() const { return m_bDownloading; }

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildLayout();
    void ShowLastUpdates();
    // Runs an import unless one runs; run says whether data changed.
    void RunImport(const std::function<bool()>& run, bool local = false);
    // "F.c." and "F.o.": a file chosen from disk, imported in the busy state.
    void OnImportFileBusy(LocalImport kind);
    bool IsImporting() const { return m_bBusy || m_bLocalRunning; }
    // "Close", Escape or the close box during a download: the download stops,
    // and once the import has ended the dialog ends with result.
    void StopDownloadAndClose(DialogCode result);

    bool m_bOnlyFavorites = false;
    bool m_bDataChanged = false;
    bool m_bBusy = false;
    // The busy scopes entered and not yet left (SetBusy nests).
    int m_nBusyDepth = 0;
    // A local results import runs without the busy state; no second import
    // may start meanwhile all the same.
    bool m_bLocalRunning = false;
    bool m_bDownloading = false;
    bool m_bStopAsked = false;
    // How the dialog ends after a stopped download; Accepted or Rejected.
    std::optional<DialogCode> m_closeAfterStop;

    QPushButton* m_pResultsNewLeagues = nullptr;
    QPushButton* m_pOddsFixtures = nullptr;
    QPushButton* m_pBookmakers = nullptr;
    QPushButton* m_pOpenedLeague = nullptr;
    QPushButton* m_pResults = nullptr;
    QWidget* m_pLocalImports = nullptr;
    QPushButton* m_pImportResultsFile = nullptr;
    QPushButton* m_pImportLeagueFile = nullptr;
    QPushButton* m_pImportOddsFile = nullptr;
    QPushButton* m_pImportOpenedLeagueFile = nullptr;
    QPushButton* m_pClose = nullptr;
    QCheckBox* m_pOnlyFavorites = nullptr;
    QLabel* m_pLastResults = nullptr;
    QLabel* m_pLastOdds = nullptr;
    QLabel* m_pStatus = nullptr;
    QLabel* m_pBusyText = nullptr;
    QLabel* m_pReceived = nullptr;
    QProgressBar* m_pProgress = nullptr;
};
