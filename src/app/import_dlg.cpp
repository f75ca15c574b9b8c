#include "app/import_dlg.h"

#include "model/competition_list.h"
#include "model/globals.h"
#include "platform/messages.h"
#include "platform/qt/busy_run.h"
#include "platform/qt/qt_ui_service.h"
#include "ui/dialog_button.h"
#include "update/import_flow.h"
#include "update/local_import.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

namespace {

QLabel* MakeCentredLabel(const char* name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// A label for the date of a last update ("30 September 2026" at its widest):
// empty until the first update, it keeps that date's room all the same, so
// the dialog does not grow and move its buttons when the date comes.
QLabel* MakeDateLabel(const char* name, QWidget* parent)
{
    QLabel* label = MakeCentredLabel(name, parent);
    label->setText(QStringLiteral("30 September 2026"));
    label->setMinimumSize(label->sizeHint());
    label->clear();
    return label;
}

} // namespace

CImportDlg::CImportDlg(QWidget* parent) : QDialog(parent), m_bOnlyFavorites(g_bImportOnlyFavorites != 0)
{
    setObjectName(QStringLiteral("importDialog"));
    setWindowTitle(QStringLiteral("Import"));
    BuildLayout();
    m_pOnlyFavorites->setChecked(m_bOnlyFavorites);
    m_pResults->setVisible(g_nStartMode == kMaintenanceStartMode);
    m_pLocalImports->setVisible(g_nStartMode == kMaintenanceStartMode);
    // Only a listed competition's league file is on the server; a local one
    // needs only an open competition.
    m_pOpenedLeague->setEnabled(IsActualCompetitionFile(g_strCompetitionFile));
    m_pImportOpenedLeagueFile->setEnabled(!g_strCompetitionFile.empty());
    m_pBusyText->hide();
    ShowLastUpdates();
}

void CImportDlg::BuildLayout()
{
    auto* daily = new QGroupBox(QStringLiteral("Updated daily"), this);
    auto* dailyLayout = new QVBoxLayout(daily);
    m_pOnlyFavorites = new QCheckBox(QStringLiteral("Import data only for favorite competitions"), daily);
    m_pOnlyFavorites->setObjectName(QStringLiteral("onlyFavorites"));
    m_pResultsNewLeagues = MakeDialogButton("Results / New Leagues", "resultsNewLeaguesButton", daily);
    m_pOddsFixtures = MakeDialogButton("Odds / Fixtures", "oddsFixturesButton", daily);
    dailyLayout->addWidget(m_pOnlyFavorites);
    dailyLayout->addWidget(m_pResultsNewLeagues);
    dailyLayout->addWidget(m_pOddsFixtures);

    auto* last = new QVBoxLayout;
    last->addWidget(new QLabel(QStringLiteral("Your last update"), this), 0, Qt::AlignHCenter);
    m_pLastResults = MakeDateLabel("lastResultsUpdate", this);
    m_pLastOdds = MakeDateLabel("lastOddsUpdate", this);
    last->addStretch(1);
    last->addWidget(m_pLastResults);
    last->addStretch(1);
    last->addWidget(m_pLastOdds);
    last->addStretch(1);

    auto* top = new QHBoxLayout;
    top->addWidget(daily);
    top->addLayout(last, 1);

    m_pBookmakers = MakeDialogButton("Bookmakers", "bookmakersButton", this);
    m_pOpenedLeague = MakeDialogButton("Opened league import", "openedLeagueButton", this);
    m_pOpenedLeague->setEnabled(false);
    auto* more = new QHBoxLayout;
    more->addWidget(m_pBookmakers);
    more->addWidget(m_pOpenedLeague);

    m_pResults = MakeDialogButton("Results", "resultsButton", this);
    m_pBusyText = new QLabel(QStringLiteral("Data importing, please wait .."), this);
    m_pBusyText->setObjectName(QStringLiteral("busyText"));
    // Shown only while an import runs: its row keeps its room meanwhile, so
    // that the buttons below do not jump when an import starts and ends.
    QSizePolicy busyPolicy = m_pBusyText->sizePolicy();
    busyPolicy.setRetainSizeWhenHidden(true);
    m_pBusyText->setSizePolicy(busyPolicy);
    // The bytes of a download as they come; its room kept for the same reason,
    // wide enough for a large file's count.
    m_pReceived = new QLabel(this);
    m_pReceived->setObjectName(QStringLiteral("receivedBytes"));
    m_pReceived->setSizePolicy(busyPolicy);
    m_pReceived->setMinimumWidth(
        m_pReceived->fontMetrics().horizontalAdvance(QStringLiteral("999999999 bytes received")));
    m_pReceived->hide();
    auto* busyRow = new QHBoxLayout;
    busyRow->addWidget(m_pResults);
    busyRow->addStretch(1);
    busyRow->addWidget(m_pBusyText);
    busyRow->addWidget(m_pReceived);
    busyRow->addStretch(1);
    // The data editors' imports of files from disk.
    m_pLocalImports = new QWidget(this);
    auto* local = new QHBoxLayout(m_pLocalImports);
    local->setContentsMargins(0, 0, 0, 0);
    m_pImportResultsFile = MakeDialogButton("F.i.", "importResultsFileButton", m_pLocalImports);
    m_pImportLeagueFile = MakeDialogButton("F.c.", "importLeagueFileButton", m_pLocalImports);
    m_pImportOddsFile = MakeDialogButton("F.o.", "importOddsFileButton", m_pLocalImports);
    m_pImportOpenedLeagueFile = MakeDialogButton("O.l.i", "importOpenedLeagueFileButton", m_pLocalImports);
    QPushButton* seasons = MakeDialogButton("Leagues / Seasons", "leaguesSeasonsButton", m_pLocalImports);
    QPushButton* newImport = MakeDialogButton("N.i.", "newImportButton", m_pLocalImports);
    for (QPushButton* button : {m_pImportResultsFile, m_pImportLeagueFile, m_pImportOddsFile, m_pImportOpenedLeagueFile,
                                seasons, newImport})
        local->addWidget(button);
    local->addStretch(1);
    m_pStatus = MakeCentredLabel("status", this);
    // Empty until the first import ends; a line's room from the start keeps
    // the progress bar and "Close" where they are when the status comes.
    m_pStatus->setMinimumHeight(m_pStatus->fontMetrics().height());
    m_pProgress = new QProgressBar(this);
    m_pProgress->setObjectName(QStringLiteral("progress"));
    m_pProgress->setTextVisible(false);
    m_pProgress->setValue(0);

    m_pClose = MakeDialogButton("Close", "closeButton", this);
    m_pClose->setDefault(true);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(m_pClose);
    bottom->addStretch(1);
    bottom->addWidget(new QLabel(QStringLiteral("F1 - Help"), this));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(more);
    layout->addLayout(busyRow);
    layout->addWidget(m_pLocalImports);
    layout->addWidget(m_pStatus);
    layout->addWidget(m_pProgress);
    layout->addLayout(bottom);

    connect(m_pResultsNewLeagues, &QPushButton::clicked, this, &CImportDlg::OnResultsNewLeagues);
    connect(m_pResults, &QPushButton::clicked, this, &CImportDlg::OnResults);
    connect(m_pBookmakers, &QPushButton::clicked, this, &CImportDlg::OnBookmakers);
    connect(m_pImportResultsFile, &QPushButton::clicked, this, &CImportDlg::OnImportResultsFile);
    connect(m_pImportLeagueFile, &QPushButton::clicked, this, &CImportDlg::OnImportLeagueFile);
    connect(m_pImportOddsFile, &QPushButton::clicked, this, &CImportDlg::OnImportOddsFile);
    connect(m_pOddsFixtures, &QPushButton::clicked, this, &CImportDlg::OnOddsFixtures);
    connect(m_pImportOpenedLeagueFile, &QPushButton::clicked, this, &CImportDlg::OnImportOpenedLeagueFile);
    connect(m_pOpenedLeague, &QPushButton::clicked, this, &CImportDlg::OnOpenedLeagueImport);
    connect(m_pOnlyFavorites, &QCheckBox::clicked, this, &CImportDlg::OnOnlyFavorites);
    connect(m_pClose, &QPushButton::clicked, this, &CImportDlg::OnOK);
}

void CImportDlg::ShowLastUpdates()
{
    if (!g_strLastResultsUpdate.empty())
        m_pLastResults->setText(ToQString(g_strLastResultsUpdate));
    if (!g_strLastOddsUpdate.empty())
        m_pLastOdds->setText(ToQString(g_strLastOddsUpdate));
}

void CImportDlg::SetStatusText(const std::string& text)
{
    m_pStatus->setText(ToQString(text));
}

void CImportDlg::SetProgressRange(int lower, int upper)
{
    m_pProgress->setRange(lower, std::max(lower, upper));
}

void CImportDlg::SetProgressPosition(int position)
{
    m_pProgress->setValue(position);
}

void CImportDlg::SetBusy(bool busy)
{
    // The flow is busy around its engines, and each engine is busy in turn:
    // only the outermost end leaves the state, as the flow still works after
    // an engine has ended. An end without a start (a cancelled file choice)
    // still ends as a busy operation does.
    if (busy && m_nBusyDepth++ > 0)
        return;
    if (!busy && m_nBusyDepth > 0 && --m_nBusyDepth > 0)
        return;
    m_bBusy = busy;
    GetMessageService().SetWaitCursor(busy);
    m_pBusyText->setVisible(busy);
    for (QPushButton* button : {m_pResultsNewLeagues, m_pOddsFixtures, m_pBookmakers, m_pClose, m_pResults})
        button->setEnabled(!busy);
    // The opened-league imports are offered only to a dialog opened anew: an
    // import may have loaded another competition meanwhile.
    m_pOpenedLeague->setEnabled(false);
    m_pImportOpenedLeagueFile->setEnabled(false);
    if (!busy)
        SetStatusText("");
    // The change shows before the download waits for the server.
    PumpMessages();
}

void CImportDlg::SetDownloading(bool downloading)
{
    m_bDownloading = downloading;
    m_bStopAsked = false;
    // The one way out of a download that barely moves: the rest of the busy state stays.
    m_pClose->setEnabled(downloading || !m_bBusy);
    m_pReceived->setText(QStringLiteral("0 bytes received"));
    m_pReceived->setVisible(downloading);
}

bool CImportDlg::KeepDownloading(uint64_t received)
{
    m_pReceived->setText(QStringLiteral("%1 bytes received").arg(received));
    PumpMessages();
    return !m_bStopAsked && !IsQuitRequested();
}

void CImportDlg::StopDownloadAndClose(DialogCode result)
{
    m_bStopAsked = true;
    if (!m_closeAfterStop)
        m_closeAfterStop = result;
}

void CImportDlg::RunImport(const std::function<bool()>& run, bool local)
{
    if (IsImporting())
        return;
    // A local import may run without the busy state: no second one starts meanwhile all the same.
    m_bLocalRunning = local;
    m_closeAfterStop.reset();
    // The engines pump events: only this dialog, which guards its own
    // controls, takes input meanwhile.
    const CBusyRun busy({this});
    try {
        m_bDataChanged = run() || m_bDataChanged;
    } catch (const std::exception& error) {
        ShowError(error.what(), "Error");
    }
    m_bLocalRunning = false;
    ShowLastUpdates();
    if (const std::optional<DialogCode> close = std::exchange(m_closeAfterStop, std::nullopt))
        done(*close);
}

void CImportDlg::OnResultsNewLeagues()
{
    RunImport([this] { return RunDownloadImport(DownloadImport::ResultsNewLeagues, *this).dataChanged; });
}

void CImportDlg::OnOddsFixtures()
{
    RunImport([this] { return RunDownloadImport(DownloadImport::OddsFixtures, *this).dataChanged; });
}

void CImportDlg::OnResults()
{
    RunImport([this] { return RunDownloadImport(DownloadImport::Results, *this).dataChanged; });
}

void CImportDlg::OnOpenedLeagueImport()
{
    RunImport([this] { return RunDownloadImport(DownloadImport::OpenedLeague, *this).dataChanged; });
}

void CImportDlg::OnBookmakers()
{
    RunImport([this] { return RunBookmakersImport(*this); });
}

void CImportDlg::OnImportResultsFile()
{
    RunImport(
        [this] {
            const std::string path = AskLocalImportFile(LocalImport::ResultsFile);
            if (path.empty())
                return false;
            // Only the busy text shows: the buttons stay as they are.
            m_pBusyText->show();
            const auto hide = qScopeGuard([this] { m_pBusyText->hide(); });
            const CWaitCursor wait;
            return RunLocalImport(LocalImport::ResultsFile, path, *this).dataChanged;
        },
        true);
}

void CImportDlg::OnImportFileBusy(LocalImport kind)
{
    RunImport([this, kind] {
        const std::string path = AskLocalImportFile(kind);
        if (path.empty()) {
            // A cancelled choice still ends as a busy operation does.
            SetBusy(false);
            return false;
        }
        return RunLocalImport(kind, path, *this).dataChanged;
    });
}

void CImportDlg::OnImportLeagueFile()
{
    OnImportFileBusy(LocalImport::LeagueFile);
}

void CImportDlg::OnImportOddsFile()
{
    OnImportFileBusy(LocalImport::OddsFile);
}

void CImportDlg::OnImportOpenedLeagueFile()
{
    RunImport(
        [this] {
            // No busy state: the wait cursor only; the league file stays.
            const CWaitCursor wait;
            const bool changed = RunLocalImport(LocalImport::OpenedLeagueFile, GetOpenedLeagueFilePath(), *this).dataChanged;
            m_pImportOpenedLeagueFile->setEnabled(false);
            return changed;
        },
        true);
}

void CImportDlg::OnOnlyFavorites()
{
    // Read by a running import before each competition it has not come to yet.
    m_bOnlyFavorites = !m_bOnlyFavorites;
    m_pOnlyFavorites->setChecked(m_bOnlyFavorites);
}

void CImportDlg::OnOK()
{
    if (m_bDownloading)
        StopDownloadAndClose(Accepted);
    else if (!m_bBusy)
        accept();
}

void CImportDlg::reject()
{
    if (m_bDownloading)
        StopDownloadAndClose(Rejected);
    else if (!m_bBusy)
        QDialog::reject();
}

void CImportDlg::closeEvent(QCloseEvent* event)
{
    if (m_bDownloading)
        StopDownloadAndClose(Rejected);
    if (m_bBusy)
        event->ignore();
    else
        QDialog::closeEvent(event);
}
