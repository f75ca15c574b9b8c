/*
 * Builds the main window and keeps its team choice in step with the program's global selection.
 * The constructor lays out three columns: the command buttons at the sides, and in the centre the
 * two team combos, the prediction row, the date limit, the part combo and the common matches list.
 * It then connects each button to a member handler or to its registered opener. Initialize runs
 * the start-up loads under a loading window, and Run then drives the event loop until OnCancel
 * ends it. A team chosen on one side is removed from the other side's combo and put back when it
 * is dropped. Key presses anywhere in the window pass through an application-wide filter to apply
 * prediction shortcuts.
 */
#include "app/quorlin_dlg.h"

#include "app/common_matches.h"
#include "app/latest_version_check.h"
#include "app/main_window_state.h"
#include "app/maintenance_strip.h"
#include "model/globals.h"
#include "model/helpers.h"
#include "platform/messages.h"
#include "platform/qt/busy_run.h"
#include "platform/qt/qt_ui_service.h"
#include "storage/data_files.h"
#include "ui/help_page.h"
#include "ui/prediction_row.h"
#include "ui/sorted_lists.h"
#include "update/http_download.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QEventLoop>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The short window shown while the start-up loads run. Its border is its own
// frame, not a style sheet: a message box of a start-up load is shown over
// it, as its child, and would take a style sheet of it as its own.
class CLoadingDlg : public QFrame
{
public:
    // A top-level window with no parent and no title bar, so it shows before the main window
    // itself does.
    CLoadingDlg() : QFrame(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
    {
        setFrameStyle(QFrame::Box | QFrame::Plain);
        auto* layout = new QVBoxLayout(this);
        auto* text = new QLabel(QStringLiteral("Loading, please wait .."), this);
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(16);
        font.setBold(true);
        text->setFont(font);
        text->setAlignment(Qt::AlignCenter);
        layout->addWidget(text);
        resize(270, 90);
    }
};

// The commands of the three button columns, top to bottom.
constexpr MainCommand kLeftColumn[] = {
    MainCommand::OpenCompetition, MainCommand::OverallTable, MainCommand::HomeTable,  MainCommand::AwayTable,
    MainCommand::CompetitionArchive, MainCommand::SeriesTable, MainCommand::PowerTable, MainCommand::HistoryTable,
    MainCommand::Fixtures,        MainCommand::OddsTable,    MainCommand::Help};
constexpr MainCommand kRightColumn[] = {
    MainCommand::AllMatches,     MainCommand::HomeTeamMatches,  MainCommand::AwayTeamMatches,
    MainCommand::OddsVsPredictions, MainCommand::OddsStatistics, MainCommand::TeamStatistics,
    MainCommand::LeagueStatistics, MainCommand::TeamSettings,   MainCommand::Settings,
    MainCommand::Import,         MainCommand::About};

} // namespace

CQuorlinDlg::CQuorlinDlg(int startMode, QWidget* parent)
    : QDialog(parent)
    , m_nStartMode(startMode)
{
    // The window state is reset before any control exists. The flags below give no maximize
    // button, only minimize and close.
    ResetMainWindowState(startMode);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // BuildLayout must run first: ConnectCommands reads the buttons and combos it creates through
    // GetButton and the member pointers, which are still null before it.
    BuildLayout();
    ConnectCommands();
    // Every key pressed in the window passes here first, whichever control has the focus.
    qApp->installEventFilter(this);
    // The program's Help command: F1 in any of its windows, as HELP here.
    new CHelpKey(this);
}

CQuorlinDlg::~CQuorlinDlg()
{
    // The filter is on the application, so it must be removed here, or later key events would
    // still reach this destroyed window. The main-window registration is cleared only when it
    // still points here.
    qApp->removeEventFilter(this);
    if (GetMainWindow() == this)
        SetMainWindow(nullptr);
    ClearMainWindowState();
}

QPushButton* CQuorlinDlg::AddButton(MainCommand command)
{
    const CMainCommandInfo& info = GetMainCommandInfo(command);
    // The button is stored at its command's index in m_buttons, where GetButton finds it later.
    // setAutoDefault(false) keeps a focused button from taking Enter away from the default button
    // set in BuildLayout.
    auto* button = new QPushButton(QString::fromLatin1(info.caption), this);
    button->setObjectName(QString::fromLatin1(info.objectName));
    button->setAutoDefault(false);
    m_buttons[static_cast<size_t>(command)] = button;
    EnableCommand(command, info.enabledAtStart);
    return button;
}

void CQuorlinDlg::EnableCommand(MainCommand command, bool enable)
{
    // A button is enabled only when it is both asked for and available, so passing true can still
    // leave it disabled.
    GetButton(command).setEnabled(enable && IsMainCommandAvailable(command));
}

void CQuorlinDlg::BuildLayout()
{
    auto* columns = new QHBoxLayout;
    // Adds each command's button in array order; the closing stretch keeps the buttons packed at
    // the top of the column.
    const auto buttonColumn = [&](auto& commands) {
        auto* column = new QVBoxLayout;
        for (MainCommand command : commands)
            column->addWidget(AddButton(command));
        column->addStretch();
        return column;
    };
    columns->addLayout(buttonColumn(kLeftColumn));

    auto* centre = new QVBoxLayout;
    auto* teams = new QGridLayout;
    m_pHomeCombo = new QComboBox(this);
    m_pHomeCombo->setObjectName(QStringLiteral("homeTeam"));
    m_pAwayCombo = new QComboBox(this);
    m_pAwayCombo->setObjectName(QStringLiteral("awayTeam"));
    for (QComboBox* combo : {m_pHomeCombo, m_pAwayCombo}) {
        // Both combos stay disabled until a competition fills them.
        combo->setEnabled(false);
        combo->setMinimumWidth(190);
    }
    teams->addWidget(new QLabel(QStringLiteral("Home team"), this), 0, 0, Qt::AlignHCenter);
    teams->addWidget(new QLabel(QStringLiteral("Away team"), this), 0, 1, Qt::AlignHCenter);
    teams->addWidget(m_pHomeCombo, 1, 0);
    teams->addWidget(m_pAwayCombo, 1, 1);
    centre->addLayout(teams);

    m_pPredictionList = new CColorListCtrl(this);
    m_pPredictionList->setObjectName(QStringLiteral("predictionRow"));
    // One row under the header.
    const int lineHeight = m_pPredictionList->fontMetrics().height();
    m_pPredictionList->verticalHeader()->setDefaultSectionSize(lineHeight + 6);
    m_pPredictionList->setFixedHeight(2 * (lineHeight + 8) + 2 * m_pPredictionList->frameWidth());
    m_pPredictionList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pPredictionList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    centre->addWidget(m_pPredictionList);

    auto* group = new QGroupBox(this);
    auto* groupLayout = new QGridLayout(group);
    auto* dateRow = new QHBoxLayout;
    m_pMatchDateCheck = new QCheckBox(QStringLiteral("Match date"), group);
    m_pMatchDateCheck->setObjectName(QStringLiteral("matchDate"));
    m_pMatchDateCheck->setEnabled(false);
    const CCivilDate today = GetToday();
    // The date edit starts at today's date but stays disabled until the match date box can be
    // used.
    m_pMatchDateEdit = new QDateEdit(QDate(today.year, today.month, today.day), group);
    m_pMatchDateEdit->setObjectName(QStringLiteral("matchDateEdit"));
    m_pMatchDateEdit->setCalendarPopup(true);
    m_pMatchDateEdit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_pMatchDateEdit->setEnabled(false);
    dateRow->addStretch();
    dateRow->addWidget(m_pMatchDateCheck);
    dateRow->addWidget(m_pMatchDateEdit);
    dateRow->addStretch();
    groupLayout->addLayout(dateRow, 0, 0, 1, 2);
    groupLayout->addWidget(AddButton(MainCommand::OverallPower), 1, 0);
    groupLayout->addWidget(AddButton(MainCommand::HomeAwayPower), 1, 1);
    groupLayout->addWidget(AddButton(MainCommand::CurrentPower), 2, 0);
    groupLayout->addWidget(AddButton(MainCommand::Graph), 2, 1);
    centre->addWidget(group);

    auto* odds = new QHBoxLayout;
    odds->addWidget(AddButton(MainCommand::SureWins));
    odds->addWidget(AddButton(MainCommand::OddsFinder));
    centre->addLayout(odds);

    m_pPartCombo = new QComboBox(this);
    m_pPartCombo->setObjectName(QStringLiteral("partCombo"));
    m_pPartCombo->setEnabled(false);
    centre->addWidget(m_pPartCombo, 0, Qt::AlignHCenter);
    m_pPartCombo->setMinimumWidth(280);

    m_pCommonMatchesList = new CColorListCtrl(this);
    m_pCommonMatchesList->setObjectName(QStringLiteral("commonMatches"));
    m_pCommonMatchesList->setMinimumHeight(150);
    // Stretch factor 1 gives the spare height to the common matches list, and the centre's factor
    // 1 gives the spare width to the centre column, so the button columns keep their size.
    centre->addWidget(m_pCommonMatchesList, 1);
    columns->addLayout(centre, 1);

    columns->addLayout(buttonColumn(kRightColumn));

    // The maintenance tools' strip; the ordinary mode does not show it.
    m_pMaintenanceStrip = new CMaintenanceStrip(*this, m_nStartMode, this);
    // The strip is built in every start mode and only hidden outside the maintenance mode, so
    // m_pMaintenanceStrip and GetMaintenanceButton can be used in any mode.
    m_pMaintenanceStrip->setVisible(m_nStartMode == kMaintenanceStartMode);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addWidget(m_pMaintenanceStrip);
    // The default button, so Enter opens a competition.
    GetButton(MainCommand::OpenCompetition).setDefault(true);
    resize(1000, 600);
}

void CQuorlinDlg::ConnectCommands()
{
    // Connects a button's clicked signal to a member handler of this window.
    const auto connectCommand = [this](MainCommand command, void (CQuorlinDlg::*handler)()) {
        connect(&GetButton(command), &QPushButton::clicked, this, handler);
    };
    connectCommand(MainCommand::OpenCompetition, &CQuorlinDlg::OnOpenCompetition);
    connectCommand(MainCommand::Help, &CQuorlinDlg::OnHelp);
    connectCommand(MainCommand::About, &CQuorlinDlg::OnAbout);
    connectCommand(MainCommand::Settings, &CQuorlinDlg::OnSettings);
    connectCommand(MainCommand::Import, &CQuorlinDlg::OnImport);
    connectCommand(MainCommand::TeamSettings, &CQuorlinDlg::OnTeamSettings);
    // Every registered command also gets its opener. Slots run in connection order, so a button
    // that also has a member handler above runs that handler first.
    for (const CMainCommandInfo& info : GetMainCommands()) {
        const MainCommand command = info.id;
        connect(&GetButton(command), &QPushButton::clicked, this, [command] { RunMainCommandOpener(command); });
    }
    // activated is sent only for a choice the user makes, so the programmatic selections of
    // SelectExactText and RemoveExactText do not call SelectTeamOnSide again.
    connect(m_pHomeCombo, qOverload<int>(&QComboBox::activated), this, [this] { SelectTeamOnSide(true); });
    connect(m_pAwayCombo, qOverload<int>(&QComboBox::activated), this, [this] { SelectTeamOnSide(false); });
    connect(m_pPartCombo, qOverload<int>(&QComboBox::activated), this, &CQuorlinDlg::OnSelEndOkPart);
    connect(m_pMatchDateCheck, &QCheckBox::clicked, this, &CQuorlinDlg::OnMatchDate);
    // dateChanged is also sent for programmatic setDate calls, which is why SelectFixtureTeams
    // blocks it.
    connect(m_pMatchDateEdit, &QDateEdit::dateChanged, this, &CQuorlinDlg::OnMatchDateChanged);
    connect(m_pCommonMatchesList, &CColorListCtrl::columnClicked, this, &CQuorlinDlg::OnColumnClickCommonMatches);
    connect(m_pCommonMatchesList, &CColorListCtrl::rightClicked, this, &CQuorlinDlg::OnContextMenuCommonMatches);
}

bool CQuorlinDlg::eventFilter(QObject* watched, QEvent* event)
{
    // The window's own keys work whichever of its controls has the focus. A key
    // the window acts on goes no further, so it is acted on once, not again at
    // each parent the event would travel up to; every other key reaches its
    // control as usual.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this && OnKeyDown(*static_cast<QKeyEvent*>(event)))
        return true;
    // The filter sees the events of every object in the application. The window() test above
    // limits the shortcuts to this window's own widgets.
    return QDialog::eventFilter(watched, event);
}

bool CQuorlinDlg::OnKeyDown(const QKeyEvent& event)
{
    // ReadPredictionShortcut gives a type and a view. A negative value leaves that setting as it
    // is (see SetPredictionShortcut).
    int type, view;
    if (!ReadPredictionShortcut(event, type, view))
        return false;
    SetPredictionShortcut(type, view);
    return true;
}

void CQuorlinDlg::SetPredictionShortcut(int type, int view)
{
    // The columns are rebuilt because a new type or view can change them, and the configuration is
    // saved so that the choice is kept.
    if (type >= 0)
        g_nPredictionType = type;
    if (view >= 0)
        g_nPredictView = view;
    SetupPredictionColumns(*m_pPredictionList);
    SaveConfiguration();
    ShowPrediction();
}

void CQuorlinDlg::Initialize()
{
    CWaitCursor wait;
    // The loading window repaints while the data files load: no command of a
    // window may start before they are.
    const CBusyRun busy;
    // processEvents right after show lets the loading window paint before the loads below block
    // the event loop.
    CLoadingDlg loading;
    loading.show();
    QApplication::processEvents();

    SetupPredictionColumns(*m_pPredictionList);
    SetupCommonMatchesColumns(*m_pCommonMatchesList);
    // One sort state per header column, -1 meaning unsorted. A saved column is restored only when
    // it is in range: a saved column 9 with 8 columns falls back to column 0, order 0.
    for (int column = 0; column < m_pCommonMatchesList->GetHeaderColumnCount(); ++column)
        m_pCommonMatchesList->AddSortState(-1);
    if (g_nCommonMatchesSortColumn >= 0 && g_nCommonMatchesSortOrder >= 0 &&
        g_nCommonMatchesSortColumn < m_pCommonMatchesList->GetHeaderColumnCount())
        m_pCommonMatchesList->SetSortState(g_nCommonMatchesSortColumn, g_nCommonMatchesSortOrder);
    else
        m_pCommonMatchesList->SetSortState(0, 0);

    ClearLists();
    LoadStartUpData(m_nStartMode);

    // The newest program version for the About window, fetched in the
    // background; a failure leaves it unknown.
    g_strLatestVersion.clear();
    (new CLatestVersionCheck(this))->Start(MakeDownloadUrl("/download/version.txt"));

    ShowTitle();
    // m_bReady is set only after the loads, so Escape and close requests during start-up do
    // nothing. Interrupted runs are finished last, once the window is registered as the main
    // window.
    m_bReady = true;
    SetMainWindow(this);
    FinishInterruptedRuns();
}

int CQuorlinDlg::Run()
{
    QEventLoop loop;
    // OnCancel's done() emits finished, which ends this loop. show() is used instead of exec() so
    // that the window stays non-modal.
    connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
    show();
    loop.exec();
    return result();
}

void CQuorlinDlg::ShowTitle()
{
    setWindowTitle(ToQString(FormatMainWindowTitle()));
}

bool CQuorlinDlg::RunModal(QDialog& dialog)
{
    // The guard lives exactly as long as the dialog's exec call.
    const CNotReady notReady(*this);
    return dialog.exec() == QDialog::Accepted;
}

void CQuorlinDlg::SelectTeamOnSide(bool home)
{
    QComboBox& combo = home ? *m_pHomeCombo : *m_pAwayCombo;
    QComboBox& other = home ? *m_pAwayCombo : *m_pHomeCombo;
    std::string& name = home ? g_strHomeTeam : g_strAwayTeam;
    int& index = home ? g_nHomeTeam : g_nAwayTeam;

    // The name chosen on this side until now goes back into the other list; for example, changing
    // home from A to B puts A back into the away list and removes B from it.
    if (!name.empty())
        InsertSorted(other, ToQString(name));
    name.clear();
    index = -1;
    if (combo.currentIndex() >= 0) {
        name = ToStdString(combo.currentText());
        if (!name.empty()) {
            const QString otherSelection = other.currentText();
            RemoveExactText(other, ToQString(name));
            // Removing an entry can shift the other combo's indexes, so its selection is restored
            // by text.
            SelectExactText(other, otherSelection);
            // The index is the position of the first team whose shown name matches; no match
            // leaves it at -1.
            for (int i = 0; i < static_cast<int>(g_arrTeams.size()); ++i) {
                if (g_arrTeams[static_cast<size_t>(i)].GetDisplayName() == name) {
                    index = i;
                    break;
                }
            }
        }
    }
    EnableTeamButtons();
}

void CQuorlinDlg::EnableTeamButtons()
{
    CWaitCursor wait;
    ClearLists();
    // Home only enables HomeTeamMatches, and away only enables AwayTeamMatches. With both teams,
    // the common matches are filled and both match buttons are enabled; the power buttons and the
    // prediction also need a league used for calculations. The method only enables: it clears the
    // lists but disables no button.
    if (g_nHomeTeam >= 0 && g_nAwayTeam < 0)
        EnableCommand(MainCommand::HomeTeamMatches, true);
    if (g_nAwayTeam >= 0 && g_nHomeTeam < 0)
        EnableCommand(MainCommand::AwayTeamMatches, true);
    if (g_nHomeTeam >= 0 && g_nAwayTeam >= 0) {
        if (g_bUseForCalculations != 0) {
            for (MainCommand command :
                 {MainCommand::Graph, MainCommand::CurrentPower, MainCommand::OverallPower, MainCommand::HomeAwayPower})
                EnableCommand(command, true);
            ShowPrediction();
        }
        FillCommonMatches(*m_pCommonMatchesList);
        EnableCommand(MainCommand::HomeTeamMatches, true);
        EnableCommand(MainCommand::AwayTeamMatches, true);
    }
    UpdateSelectionInWindows(true);
}

void CQuorlinDlg::SelectFixtureTeams(int homeTeam, int awayTeam, int date)
{
    const int teamCount = static_cast<int>(g_arrTeams.size());
    // An index out of range or a date below 1 changes nothing at all.
    if (homeTeam < 0 || homeTeam >= teamCount || awayTeam < 0 || awayTeam >= teamCount || date < 1)
        return;
    // The names chosen until now go back into the opposite lists before the new pair is taken out
    // of them.
    if (!g_strHomeTeam.empty())
        InsertSorted(*m_pAwayCombo, ToQString(g_strHomeTeam));
    if (!g_strAwayTeam.empty())
        InsertSorted(*m_pHomeCombo, ToQString(g_strAwayTeam));
    // Looks a team up by its id, not by its position; an id with no team gives an empty name.
    const auto nameOf = [](int id) {
        for (const CTeamData& team : g_arrTeams) {
            if (team.GetId() == id)
                return team.GetDisplayName();
        }
        return std::string();
    };
    g_nHomeTeam = homeTeam;
    g_strHomeTeam = nameOf(homeTeam);
    RemoveExactText(*m_pAwayCombo, ToQString(g_strHomeTeam));
    g_nAwayTeam = awayTeam;
    g_strAwayTeam = nameOf(awayTeam);
    RemoveExactText(*m_pHomeCombo, ToQString(g_strAwayTeam));
    SelectExactText(*m_pHomeCombo, ToQString(g_strHomeTeam));
    SelectExactText(*m_pAwayCombo, ToQString(g_strAwayTeam));
    if (IsCalculatedLeague()) {
        int year, month, day;
        SplitDateNumber(date, year, month, day);
        {
            // Blocked so that setDate does not run OnMatchDateChanged. The limit is applied once
            // by ApplyMatchDate below and shown through EnableTeamButtons.
            const QSignalBlocker block(m_pMatchDateEdit);
            m_pMatchDateEdit->setDate(QDate(year, month, day));
        }
        m_pMatchDateEdit->setEnabled(true);
        m_pMatchDateCheck->setEnabled(true);
        // setChecked does not emit clicked, so OnMatchDate does not run and the limit must be
        // applied explicitly.
        m_pMatchDateCheck->setChecked(true);
        ApplyMatchDate();
    }
    EnableTeamButtons();
}

void CQuorlinDlg::FillTeamCombos()
{
    m_pHomeCombo->clear();
    m_pAwayCombo->clear();
    for (const CTeamData& team : g_arrTeams) {
        InsertSorted(*m_pHomeCombo, ToQString(team.GetDisplayName()));
        InsertSorted(*m_pAwayCombo, ToQString(team.GetDisplayName()));
    }
    // Adding to an empty combo selects its first item, so the selection is cleared explicitly.
    m_pHomeCombo->setCurrentIndex(-1);
    m_pAwayCombo->setCurrentIndex(-1);
}

void CQuorlinDlg::ShowRenamedTeams()
{
    // Saved before ChooseTeamsByName resets the globals to -1. The teams are then found again by
    // their matching key, since only the shown names may have changed.
    const int home = g_nHomeTeam;
    const int away = g_nAwayTeam;
    FillTeamCombos();
    // The indexes still name the chosen teams; their names are read anew.
    const auto nameAt = [](int index) {
        return index >= 0 && index < static_cast<int>(g_arrTeams.size())
                   ? g_arrTeams[static_cast<size_t>(index)].GetName()
                   : std::string();
    };
    ChooseTeamsByName(nameAt(home), nameAt(away));
    ShowPrediction();
    RecolorCommonMatches(true);
}

void CQuorlinDlg::ChooseTeamsByName(const std::string& homeName, const std::string& awayName)
{
    const auto choose = [](const std::string& key, QComboBox& combo, QComboBox& other, std::string& name, int& index) {
        const int team = key.empty() ? -1 : FindTeamByName(key);
        if (team < 0)
            return;
        name = g_arrTeams[static_cast<size_t>(team)].GetDisplayName();
        index = team;
        SelectExactText(combo, ToQString(name));
        RemoveExactText(other, ToQString(name));
    };
    // Both sides are reset first, so a name that has no team leaves its side unchosen. The home
    // side is chosen before the away side, and each choice removes that team from the other combo.
    g_strHomeTeam.clear();
    g_strAwayTeam.clear();
    g_nHomeTeam = g_nAwayTeam = -1;
    choose(homeName, *m_pHomeCombo, *m_pAwayCombo, g_strHomeTeam, g_nHomeTeam);
    choose(awayName, *m_pAwayCombo, *m_pHomeCombo, g_strAwayTeam, g_nAwayTeam);
}

void CQuorlinDlg::ApplyMatchDate()
{
    const QDate date = m_pMatchDateEdit->date();
    // An invalid date or a year of 0 or less keeps the earlier limit. Otherwise the year, month
    // and day become the date number.
    if (date.isValid() && date.year() > 0)
        g_nMatchDateLimit = MakeDateNumber(date.year(), date.month(), date.day());
}

void CQuorlinDlg::OnMatchDate()
{
    const bool limited = m_pMatchDateCheck->isChecked();
    m_pMatchDateEdit->setEnabled(limited);
    if (limited)
        ApplyMatchDate();
    else
        g_nMatchDateLimit = 0;
    ShowPrediction();
    UpdateSelectionInWindows(true);
}

void CQuorlinDlg::OnMatchDateChanged()
{
    // Date changes made while the box is cleared are not applied.
    if (!m_pMatchDateCheck->isChecked())
        return;
    ApplyMatchDate();
    ShowPrediction();
    UpdateSelectionInWindows(true);
}

void CQuorlinDlg::ShowPrediction()
{
    ::ShowPrediction(*m_pPredictionList);
}

void CQuorlinDlg::RecolorCommonMatches(bool rebuild)
{
    // Rebuild refills every row; otherwise the existing rows are only recolored.
    if (rebuild)
        FillCommonMatches(*m_pCommonMatchesList);
    else
        ::RecolorCommonMatches(*m_pCommonMatchesList);
}

QPushButton& CQuorlinDlg::GetMaintenanceButton(MaintenanceCommand command) const
{
    return m_pMaintenanceStrip->GetButton(command);
}

void CQuorlinDlg::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A left double-click is handed to the maintenance strip before the usual handling.
    if (event->button() == Qt::LeftButton)
        m_pMaintenanceStrip->OnLButtonDblClk();
    QDialog::mouseDoubleClickEvent(event);
}

void CQuorlinDlg::reject()
{
    // Escape asks to leave only while no dialog of the window runs.
    if (m_bReady)
        OnCancel();
}

void CQuorlinDlg::closeEvent(QCloseEvent* event)
{
    // m_bClosing is set by OnCancel only after the exit was confirmed, so that close goes through.
    // Any other close request is ignored and turned into the exit question.
    if (m_bClosing) {
        event->accept();
        return;
    }
    event->ignore();
    if (m_bReady)
        OnCancel();
}

void CQuorlinDlg::OnCancel()
{
    if (!AskYesNo("Do you really want to exit ?", "Exit application"))
        return;
    // The configuration is saved before the other windows close. m_bClosing is set before done(),
    // so the close that follows is accepted.
    SaveConfiguration();
    CloseOtherWindows(-1);
    ClearOnExit();
    ClearLists();
    m_bClosing = true;
    done(QDialog::Rejected);
}
