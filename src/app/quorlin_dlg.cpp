#include "app/quorlin_dlg.h"

#include "app/about_dlg.h"
#include "app/common_matches.h"
#include "app/latest_version_check.h"
#include "app/list_helpers.h"
#include "app/list_print_job.h"
#include "app/open_competition_dlg.h"
#include "app/prediction_row.h"
#include "app/settings_dlg.h"
#include "app/team_settings_dlg.h"
#include "model/globals.h"
#include "model/helpers.h"
#include "model/record_sorts.h"
#include "rating/season_replay.h"
#include "platform/byte_stream.h"
#include "platform/directory_walk.h"
#include "platform/exceptions.h"
#include "platform/messages.h"
#include "platform/qt/qt_ui_service.h"
#include "storage/competition_file.h"
#include "storage/data_files.h"
#include "update/http_download.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// The commands whose windows exist; the others stay disabled.
const QStringList kAvailableCommands = {"OPEN COMPETITION", "TEAM SETTINGS", "SETTINGS", "HELP", "ABOUT"};

// The short window shown while the start-up loads run.
class CLoadingDlg : public QWidget
{
public:
    CLoadingDlg() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
    {
        auto* layout = new QVBoxLayout(this);
        auto* text = new QLabel(QStringLiteral("Loading, please wait .."), this);
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(16);
        font.setBold(true);
        text->setFont(font);
        text->setAlignment(Qt::AlignCenter);
        layout->addWidget(text);
        setFrameStyle();
        resize(270, 90);
    }

private:
    void setFrameStyle() { setStyleSheet(QStringLiteral("QWidget { border: 1px solid gray; }")); }
};

// Inserts a team name keeping the list in its sorted order.
void InsertSorted(QComboBox& combo, const QString& text)
{
    int position = 0;
    while (position < combo.count() && QString::compare(combo.itemText(position), text, Qt::CaseInsensitive) < 0)
        ++position;
    combo.insertItem(position, text);
}

void RemoveText(QComboBox& combo, const QString& text)
{
    const int index = combo.findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        combo.removeItem(index);
}

QString TitleOfOpenCompetition()
{
    QString title = QStringLiteral("Quorlin");
    if (!g_strCompetitionName.empty())
        title += QStringLiteral(" - ") + ToQString(g_strCompetitionName);
    if (g_nStartMode == kMaintenanceStartMode && !g_strLeagueId.empty())
        title += QStringLiteral(" (") + ToQString(g_strLeagueId) + QStringLiteral(")");
    return title;
}

} // namespace

CQuorlinDlg::CQuorlinDlg(int startMode, QWidget* parent)
    : QDialog(parent)
    , m_nStartMode(startMode)
{
    g_nStartMode = startMode;
    g_nMatchDateLimit = 0;
    g_strHomeTeam.clear();
    g_strAwayTeam.clear();
    g_nHomeTeam = g_nAwayTeam = -1;
    g_strCompetitionName.clear();
    for (std::string* folder : {&g_strCompetitionFolder, &g_strToolFolder, &g_strSpareFolder, &g_strUpdateFileFolder,
                                &g_strOddsTextFolder, &g_strOddsConfigFolder})
        folder->clear();
    g_bOvertimeResults = 0;
    g_bUseForCalculations = 1;
    g_bGoalDetails = 0;
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    BuildLayout();
    SetupShortcuts();
}

CQuorlinDlg::~CQuorlinDlg()
{
    if (GetMainWindow() == this)
        SetMainWindow(nullptr);
    g_arrTeams.clear();
    g_arrMatches.clear();
    g_arrHistoryTeams.clear();
    g_arrHistorySeasons.clear();
    g_mapFactorStatistics.clear();
    g_arrForecastArchive.clear();
    g_arrCompetitionFixtures.clear();
    g_arrFixtures.clear();
    g_arrActualCompetitions.clear();
}

QPushButton* CQuorlinDlg::AddButton(const QString& text, bool enabled)
{
    auto* button = new QPushButton(text, this);
    button->setObjectName(text);
    button->setEnabled(enabled && kAvailableCommands.contains(text));
    button->setAutoDefault(false);
    m_buttons[text] = button;
    return button;
}

QPushButton* CQuorlinDlg::GetButton(const QString& text) const
{
    const auto found = m_buttons.find(text);
    return found == m_buttons.end() ? nullptr : found->second;
}

void CQuorlinDlg::EnableCommand(const QString& text, bool enable)
{
    if (QPushButton* button = GetButton(text))
        button->setEnabled(enable && kAvailableCommands.contains(text));
}

void CQuorlinDlg::BuildLayout()
{
    auto* columns = new QHBoxLayout;
    const auto buttonColumn = [&](std::initializer_list<std::pair<const char*, bool>> buttons) {
        auto* column = new QVBoxLayout;
        for (const auto& [text, enabled] : buttons)
            column->addWidget(AddButton(QString::fromLatin1(text), enabled));
        column->addStretch();
        return column;
    };
    columns->addLayout(buttonColumn({{"OPEN COMPETITION", true},
                                     {"OVERALL TABLE", false},
                                     {"HOME TABLE", false},
                                     {"AWAY TABLE", false},
                                     {"COMPETITION ARCHIVE", false},
                                     {"SERIES TABLE", false},
                                     {"POWER TABLE", false},
                                     {"HISTORY TABLE", false},
                                     {"FIXTURES", false},
                                     {"ODDS TABLE", false},
                                     {"HELP", true}}));

    auto* centre = new QVBoxLayout;
    auto* teams = new QGridLayout;
    m_pHomeCombo = new QComboBox(this);
    m_pHomeCombo->setObjectName(QStringLiteral("homeTeam"));
    m_pAwayCombo = new QComboBox(this);
    m_pAwayCombo->setObjectName(QStringLiteral("awayTeam"));
    for (QComboBox* combo : {m_pHomeCombo, m_pAwayCombo}) {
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
    m_pMatchDateEdit = new QDateEdit(QDate::currentDate(), group);
    m_pMatchDateEdit->setObjectName(QStringLiteral("matchDateEdit"));
    m_pMatchDateEdit->setCalendarPopup(true);
    m_pMatchDateEdit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_pMatchDateEdit->setEnabled(false);
    dateRow->addStretch();
    dateRow->addWidget(m_pMatchDateCheck);
    dateRow->addWidget(m_pMatchDateEdit);
    dateRow->addStretch();
    groupLayout->addLayout(dateRow, 0, 0, 1, 2);
    groupLayout->addWidget(AddButton(QStringLiteral("OVERALL POWER"), false), 1, 0);
    groupLayout->addWidget(AddButton(QStringLiteral("HOME - AWAY POWER"), false), 1, 1);
    groupLayout->addWidget(AddButton(QStringLiteral("CURRENT POWER"), false), 2, 0);
    groupLayout->addWidget(AddButton(QStringLiteral("GRAPH"), false), 2, 1);
    centre->addWidget(group);

    auto* odds = new QHBoxLayout;
    odds->addWidget(AddButton(QStringLiteral("SURE WINS"), true));
    odds->addWidget(AddButton(QStringLiteral("ODDS FINDER"), true));
    centre->addLayout(odds);

    m_pPartCombo = new QComboBox(this);
    m_pPartCombo->setObjectName(QStringLiteral("partCombo"));
    m_pPartCombo->setEnabled(false);
    centre->addWidget(m_pPartCombo, 0, Qt::AlignHCenter);
    m_pPartCombo->setMinimumWidth(280);

    m_pCommonMatchesList = new CColorListCtrl(this);
    m_pCommonMatchesList->setObjectName(QStringLiteral("commonMatches"));
    m_pCommonMatchesList->setMinimumHeight(150);
    centre->addWidget(m_pCommonMatchesList, 1);
    columns->addLayout(centre, 1);

    columns->addLayout(buttonColumn({{"ALL MATCHES", false},
                                     {"HOME TEAM MATCHES", false},
                                     {"AWAY TEAM MATCHES", false},
                                     {"ODDS vs PREDICTIONS", false},
                                     {"ODDS STATISTICS", false},
                                     {"TEAM STATISTICS", false},
                                     {"LEAGUE STATISTICS", false},
                                     {"TEAM SETTINGS", false},
                                     {"SETTINGS", true},
                                     {"IMPORT", true},
                                     {"ABOUT", true}}));

    // The maintenance tools' strip; the ordinary mode does not show it.
    m_pMaintenanceStrip = new QWidget(this);
    m_pMaintenanceStrip->setObjectName(QStringLiteral("maintenanceStrip"));
    m_pMaintenanceStrip->setVisible(m_nStartMode == kMaintenanceStartMode);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addWidget(m_pMaintenanceStrip);

    GetButton(QStringLiteral("OPEN COMPETITION"))->setDefault(true);
    connect(GetButton(QStringLiteral("OPEN COMPETITION")), &QPushButton::clicked, this, &CQuorlinDlg::OnOpenCompetition);
    connect(GetButton(QStringLiteral("HELP")), &QPushButton::clicked, this, &CQuorlinDlg::OnHelp);
    connect(GetButton(QStringLiteral("ABOUT")), &QPushButton::clicked, this, &CQuorlinDlg::OnAbout);
    connect(GetButton(QStringLiteral("SETTINGS")), &QPushButton::clicked, this, &CQuorlinDlg::OnSettings);
    connect(GetButton(QStringLiteral("TEAM SETTINGS")), &QPushButton::clicked, this, &CQuorlinDlg::OnTeamSettings);
    connect(m_pHomeCombo, qOverload<int>(&QComboBox::activated), this, [this] { SelectTeamOnSide(true); });
    connect(m_pAwayCombo, qOverload<int>(&QComboBox::activated), this, [this] { SelectTeamOnSide(false); });
    connect(m_pPartCombo, qOverload<int>(&QComboBox::activated), this, &CQuorlinDlg::OnSelEndOkPart);
    connect(m_pMatchDateCheck, &QCheckBox::clicked, this, &CQuorlinDlg::OnMatchDate);
    connect(m_pMatchDateEdit, &QDateEdit::dateChanged, this, &CQuorlinDlg::OnMatchDateChanged);
    connect(m_pCommonMatchesList, &CColorListCtrl::columnClicked, this, &CQuorlinDlg::OnColumnClickCommonMatches);
    connect(m_pCommonMatchesList, &CColorListCtrl::rightClicked, this, &CQuorlinDlg::OnContextMenuCommonMatches);
    resize(1000, 600);
}

void CQuorlinDlg::SetupShortcuts()
{
    // Ctrl+1..4 choose the prediction type, Ctrl+P and Ctrl+O percentages or odds.
    const Qt::Key digits[4] = {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4};
    for (int type = 0; type < 4; ++type) {
        auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | digits[type]), this);
        connect(shortcut, &QShortcut::activated, this, [this, type] { SetPredictionShortcut(type, -1); });
    }
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this), &QShortcut::activated, this,
            [this] { SetPredictionShortcut(-1, 0); });
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), this), &QShortcut::activated, this,
            [this] { SetPredictionShortcut(-1, 1); });
}

void CQuorlinDlg::SetPredictionShortcut(int type, int view)
{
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
    CLoadingDlg loading;
    loading.show();
    QApplication::processEvents();

    SetupPredictionColumns(*m_pPredictionList);
    SetupCommonMatchesColumns(*m_pCommonMatchesList);
    for (int column = 0; column < m_pCommonMatchesList->GetHeaderColumnCount(); ++column)
        m_pCommonMatchesList->AddSortState(-1);
    if (g_nCommonMatchesSortColumn >= 0 && g_nCommonMatchesSortOrder >= 0 &&
        g_nCommonMatchesSortColumn < m_pCommonMatchesList->GetHeaderColumnCount())
        m_pCommonMatchesList->SetSortState(g_nCommonMatchesSortColumn, g_nCommonMatchesSortOrder);
    else
        m_pCommonMatchesList->SetSortState(0, 0);

    ClearCompetition();
    g_mapFactorStatistics.clear();
    g_arrForecastArchive.clear();
    g_arrCompetitionFixtures.clear();
    g_arrFixtures.clear();
    LoadForecast();
    LoadBookmakers();
    LoadFixtures();
    if (m_nStartMode == kMaintenanceStartMode)
        LoadColors();

    g_strLastResultsDate.clear();
    for (std::string* folder : {&g_strCompetitionFolder, &g_strToolFolder, &g_strSpareFolder, &g_strUpdateFileFolder,
                                &g_strOddsTextFolder, &g_strOddsConfigFolder})
        *folder = g_strDataDir;

    // The newest program version for the About window, fetched in the
    // background; a failure leaves it unknown.
    g_strLatestVersion.clear();
    (new CLatestVersionCheck(this))->Start(MakeDownloadUrl("/download/version.txt"));

    SetTitle();
    m_bReady = true;
    SetMainWindow(this);
}

void CQuorlinDlg::SetTitle()
{
    setWindowTitle(TitleOfOpenCompetition());
}

bool CQuorlinDlg::RunModal(QDialog& dialog)
{
    m_bReady = false;
    const bool accepted = dialog.exec() == QDialog::Accepted;
    m_bReady = true;
    return accepted;
}

void CQuorlinDlg::OnOpenCompetition()
{
    COpenCompetitionDlg dialog(this);
    if (RunModal(dialog))
        OpenCompetition(dialog.GetChosenFile(), dialog.GetChosenCompetition(), -1);
    if (dialog.StoreFilterSettings())
        SaveConfiguration();
}

void CQuorlinDlg::OpenCompetition(const std::string& file, const std::string& competition, int keepKind)
{
    if (file.empty())
        return;
    CWaitCursor wait;
    std::string problem;
    try {
        CloseCompetition(keepKind);
        ClearLists();
        if (!LoadCompetition(file, true, true, keepKind))
            problem = "File problem : " + file;
    } catch (const CFileException& e) {
        problem = "File problem : " + e.GetFileName();
    } catch (const CArchiveException& e) {
        problem = "Archive problem : " + e.GetFileName();
    }
    if (!problem.empty()) {
        // Nothing of a competition that could not be read stays open: no
        // later command can save part of it over its file.
        CloseCompetition(keepKind);
        ShowError(problem, "Error");
        return;
    }
    SortMatchesByDate(g_arrMatches, 0, static_cast<int>(g_arrMatches.size()) - 1, true);
    if (!g_arrMatches.empty()) {
        int year, month, day;
        g_arrMatches.front().GetDateParts(year, month, day);
        const QSignalBlocker block(m_pMatchDateEdit);
        m_pMatchDateEdit->setDate(QDate(year, month, day));
    }
    FillPartCombo(competition, file);
    m_strOpenPartName = StripCompetitionExtension(file);
    m_strActualCompetition = competition;
    g_nMatchDateLimit = 0;
}

bool CQuorlinDlg::LoadCompetition(const std::string& file, bool fillControls, bool disableTeamButtons, int keepKind)
{
    ResetSelection(disableTeamButtons);
    g_strCompetitionFile = file;
    const bool opened = OpenCompetitionFile(file, false);
    if (!fillControls || !opened)
        return opened;

    for (const CTeamData& team : g_arrTeams) {
        InsertSorted(*m_pHomeCombo, ToQString(team.GetDisplayName()));
        InsertSorted(*m_pAwayCombo, ToQString(team.GetDisplayName()));
    }
    m_pHomeCombo->setCurrentIndex(-1);
    m_pAwayCombo->setCurrentIndex(-1);
    SetTitle();

    const bool maintenance = m_nStartMode == kMaintenanceStartMode;
    EnableCommand(QStringLiteral("OVERALL TABLE"), HasNoOvertime() || maintenance);
    for (const char* text : {"HOME TABLE", "AWAY TABLE", "SERIES TABLE"})
        EnableCommand(QString::fromLatin1(text), IsPlainLeague());
    EnableCommand(QStringLiteral("POWER TABLE"), IsCalculatedLeague());
    m_pMatchDateCheck->setEnabled(IsCalculatedLeague());
    m_pMatchDateEdit->setEnabled(IsCalculatedLeague() && m_pMatchDateCheck->isChecked());
    EnableCommand(QStringLiteral("ODDS vs PREDICTIONS"), g_nOddsRecorded > 0 || IsCalculatedLeague());
    EnableCommand(QStringLiteral("ODDS STATISTICS"), g_nOddsRecorded > 0);
    EnableCommand(QStringLiteral("ODDS TABLE"), g_nOddsRecorded > 0);
    for (const char* text : {"COMPETITION ARCHIVE", "HISTORY TABLE", "TEAM SETTINGS", "LEAGUE STATISTICS",
                             "TEAM STATISTICS", "ALL MATCHES", "FIXTURES"})
        EnableCommand(QString::fromLatin1(text), true);
    m_pHomeCombo->setEnabled(true);
    m_pAwayCombo->setEnabled(true);
    m_pPartCombo->setEnabled(true);
    CloseOtherWindows(keepKind);
    return true;
}

void CQuorlinDlg::CloseCompetition(int keepKind)
{
    ClearCompetition();
    ResetSelection(true);
    for (const char* text : {"OVERALL TABLE", "HOME TABLE", "AWAY TABLE", "COMPETITION ARCHIVE", "POWER TABLE",
                             "ODDS TABLE", "SERIES TABLE", "TEAM SETTINGS", "HISTORY TABLE", "LEAGUE STATISTICS",
                             "TEAM STATISTICS", "ALL MATCHES", "FIXTURES", "ODDS vs PREDICTIONS", "ODDS STATISTICS"})
        EnableCommand(QString::fromLatin1(text), false);
    SetTitle();
    m_pHomeCombo->setEnabled(false);
    m_pAwayCombo->setEnabled(false);
    m_pPartCombo->setEnabled(false);
    CloseOtherWindows(keepKind);
}

void CQuorlinDlg::ClearCompetition()
{
    g_arrTeams.clear();
    g_arrMatches.clear();
    g_arrHistoryTeams.clear();
    g_arrHistorySeasons.clear();
    ClearLists();
}

void CQuorlinDlg::ClearLists()
{
    m_pCommonMatchesList->DeleteAllColorItems();
    m_pPredictionList->DeleteAllColorItems();
}

void CQuorlinDlg::ResetSelection(bool disableTeamButtons)
{
    m_strOpenPartName.clear();
    m_pPartCombo->clear();
    m_pHomeCombo->clear();
    m_pAwayCombo->clear();
    g_strHomeTeam.clear();
    g_strAwayTeam.clear();
    g_nHomeTeam = g_nAwayTeam = -1;
    g_strCompetitionName.clear();
    g_strCompetitionFile.clear();
    g_strLeagueId.clear();
    if (disableTeamButtons) {
        for (const char* text : {"GRAPH", "CURRENT POWER", "OVERALL POWER", "HOME - AWAY POWER", "HOME TEAM MATCHES",
                                 "AWAY TEAM MATCHES"})
            EnableCommand(QString::fromLatin1(text), false);
    }
}

void CQuorlinDlg::SaveCompetition(const std::string& file)
{
    CWaitCursor wait;
    SaveCompetitionFile(file);
}

void CQuorlinDlg::FillPartCombo(const std::string& competition, const std::string& file)
{
    const QString openPart = ToQString(StripCompetitionExtension(file));
    m_pPartCombo->clear();
    const CActualCompetition* entry = nullptr;
    if (!competition.empty()) {
        for (const CActualCompetition& candidate : g_arrActualCompetitions) {
            if (candidate.GetName() == competition) {
                entry = &candidate;
                break;
            }
        }
    }
    if (!entry) {
        m_pPartCombo->addItem(openPart);
    } else {
        for (const CCompetitionPartData& part : entry->GetParts())
            m_pPartCombo->addItem(ToQString(StripCompetitionExtension(part.GetFileName())));
    }
    m_pPartCombo->setCurrentIndex(m_pPartCombo->findText(openPart, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void CQuorlinDlg::OnSelEndOkPart(int index)
{
    if (index < 0)
        return;
    const std::string part = ToStdString(m_pPartCombo->itemText(index));
    if (part != m_strOpenPartName)
        OpenCompetition(AddCompetitionExtension(part), m_strActualCompetition, -1);
}

void CQuorlinDlg::SelectTeamOnSide(bool home)
{
    QComboBox& combo = home ? *m_pHomeCombo : *m_pAwayCombo;
    QComboBox& other = home ? *m_pAwayCombo : *m_pHomeCombo;
    std::string& name = home ? g_strHomeTeam : g_strAwayTeam;
    int& index = home ? g_nHomeTeam : g_nAwayTeam;

    if (!name.empty())
        InsertSorted(other, ToQString(name));
    name.clear();
    index = -1;
    if (combo.currentIndex() >= 0) {
        name = ToStdString(combo.currentText());
        if (!name.empty()) {
            const QString otherSelection = other.currentText();
            RemoveText(other, ToQString(name));
            other.setCurrentIndex(other.findText(otherSelection, Qt::MatchExactly | Qt::MatchCaseSensitive));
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
    if (g_nHomeTeam >= 0 && g_nAwayTeam < 0)
        EnableCommand(QStringLiteral("HOME TEAM MATCHES"), true);
    if (g_nAwayTeam >= 0 && g_nHomeTeam < 0)
        EnableCommand(QStringLiteral("AWAY TEAM MATCHES"), true);
    if (g_nHomeTeam >= 0 && g_nAwayTeam >= 0) {
        if (g_bUseForCalculations != 0) {
            for (const char* text : {"GRAPH", "CURRENT POWER", "OVERALL POWER", "HOME - AWAY POWER"})
                EnableCommand(QString::fromLatin1(text), true);
            ShowPrediction();
        }
        FillCommonMatches(*m_pCommonMatchesList);
        EnableCommand(QStringLiteral("HOME TEAM MATCHES"), true);
        EnableCommand(QStringLiteral("AWAY TEAM MATCHES"), true);
    }
    UpdateSelectionInWindows(true);
}

void CQuorlinDlg::SelectFixtureTeams(int homeTeam, int awayTeam, int date)
{
    const int teamCount = static_cast<int>(g_arrTeams.size());
    if (homeTeam < 0 || homeTeam >= teamCount || awayTeam < 0 || awayTeam >= teamCount || date < 1)
        return;
    if (!g_strHomeTeam.empty())
        InsertSorted(*m_pAwayCombo, ToQString(g_strHomeTeam));
    if (!g_strAwayTeam.empty())
        InsertSorted(*m_pHomeCombo, ToQString(g_strAwayTeam));
    const auto nameOf = [](int id) {
        for (const CTeamData& team : g_arrTeams) {
            if (team.GetId() == id)
                return team.GetDisplayName();
        }
        return std::string();
    };
    g_nHomeTeam = homeTeam;
    g_strHomeTeam = nameOf(homeTeam);
    RemoveText(*m_pAwayCombo, ToQString(g_strHomeTeam));
    g_nAwayTeam = awayTeam;
    g_strAwayTeam = nameOf(awayTeam);
    RemoveText(*m_pHomeCombo, ToQString(g_strAwayTeam));
    m_pHomeCombo->setCurrentIndex(m_pHomeCombo->findText(ToQString(g_strHomeTeam), Qt::MatchExactly | Qt::MatchCaseSensitive));
    m_pAwayCombo->setCurrentIndex(m_pAwayCombo->findText(ToQString(g_strAwayTeam), Qt::MatchExactly | Qt::MatchCaseSensitive));
    if (IsCalculatedLeague()) {
        int year, month, day;
        SplitDateNumber(date, year, month, day);
        {
            const QSignalBlocker block(m_pMatchDateEdit);
            m_pMatchDateEdit->setDate(QDate(year, month, day));
        }
        m_pMatchDateEdit->setEnabled(true);
        m_pMatchDateCheck->setEnabled(true);
        m_pMatchDateCheck->setChecked(true);
        ApplyMatchDate();
    }
    EnableTeamButtons();
}

void CQuorlinDlg::ApplyMatchDate()
{
    const QDate date = m_pMatchDateEdit->date();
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
    if (rebuild)
        FillCommonMatches(*m_pCommonMatchesList);
    else
        ::RecolorCommonMatches(*m_pCommonMatchesList);
}

void CQuorlinDlg::OnColumnClickCommonMatches(int column)
{
    int state = m_pCommonMatchesList->GetSortState(column);
    NextSortDirection(state);
    g_nCommonMatchesSortColumn = column;
    g_nCommonMatchesSortOrder = state;
    m_pCommonMatchesList->SetSortState(column, state);
    SortListRows(*m_pCommonMatchesList, column, state, 0, -1);
}

void CQuorlinDlg::OnDefaultSortOrdering()
{
    g_nCommonMatchesSortColumn = -1;
    g_nCommonMatchesSortOrder = -1;
    SortListRows(*m_pCommonMatchesList, 0, 0, 0, -1);
}

void CQuorlinDlg::OnContextMenuCommonMatches(const QPoint& position)
{
    QMenu menu(this);
    QMenu* colors = menu.addMenu(QStringLiteral("Colors"));
    colors->addAction(QStringLiteral("Win of home selected team"), this, [this] { OnColor(g_clrHomeTeamWin); });
    colors->addAction(QStringLiteral("Draw"), this, [this] { OnColor(g_clrCommonDraw); });
    colors->addAction(QStringLiteral("Win of away selected team"), this, [this] { OnColor(g_clrAwayTeamWin); });
    menu.addAction(QStringLiteral("Print common matches"), this, &CQuorlinDlg::OnPrintCommonMatches);
    menu.addAction(QStringLiteral("Default sort-ordering"), this, &CQuorlinDlg::OnDefaultSortOrdering);
    QMenu* exportMenu = menu.addMenu(QStringLiteral("Export common matches"));
    exportMenu->addAction(QStringLiteral("CSV format (Excel)"), this, &CQuorlinDlg::OnExportCommonMatchesCsv);
    menu.exec(position);
}

void CQuorlinDlg::OnColor(ColorRef& color)
{
    m_bReady = false;
    ColorRef chosen = color;
    if (GetMessageService().AskColor(color, chosen)) {
        color = chosen;
        ::RecolorCommonMatches(*m_pCommonMatchesList);
    }
    m_bReady = true;
}

void CQuorlinDlg::OnPrintCommonMatches()
{
    CListPrintJob job;
    job.m_pListCtrl = m_pCommonMatchesList;
    job.m_strTitle = QStringLiteral("History matches (") + ToQString(g_strHomeTeam) + QStringLiteral(" - ") +
                     ToQString(g_strAwayTeam) + QStringLiteral(")");
    job.Print();
}

void CQuorlinDlg::OnExportCommonMatchesCsv()
{
    m_bReady = false;
    const std::string path =
        GetMessageService().AskSaveFileName({}, "CSV Export Files (*.csv)|*.csv||", "csv", g_strDataDir);
    if (!path.empty()) {
        try {
            WriteWholeFile(path, FormatCommonMatchesCsv(*m_pCommonMatchesList));
        } catch (const CFileException& e) {
            ShowError("File problem : " + e.GetFileName(), "Error");
        }
    }
    m_bReady = true;
}

void CQuorlinDlg::OnHelp()
{
    // The help is a page of the data directory, shown by the desktop's browser.
    OpenWithShell(JoinPath(g_strDataDir, "quorlin.html"));
}

void CQuorlinDlg::OnAbout()
{
    CAboutDlg dialog(this);
    RunModal(dialog);
}

void CQuorlinDlg::OnSettings()
{
    CSettingsDlg dialog(this);
    const bool accepted = RunModal(dialog);
    if (accepted) {
        g_nPredictionType = dialog.GetPredictionType();
        g_nGoalsHandicap = dialog.GetGoalsHandicap();
        g_dUnderOverLine = dialog.GetUnderOverLine();
        g_nPredictView = dialog.GetPredictView();
        g_bAlwaysCalculatePredictions = dialog.GetAlwaysCalculate();
        SetupPredictionColumns(*m_pPredictionList);
        SaveConfiguration();
    }
    // A recalculation rewrote the competition files, the open one among them,
    // however the dialog was left: the competition is opened afresh by the user.
    if (dialog.IsPowersRecalculated()) {
        CloseCompetition(-1);
    } else if (accepted || (dialog.IsLeagueSettingsChanged() && !g_strCompetitionFile.empty())) {
        UpdateSelectionInWindows(false);
        ShowPrediction();
    }
}

void CQuorlinDlg::OnTeamSettings()
{
    // Only a competition that was read whole is changed and written back.
    if (g_strCompetitionFile.empty() || g_arrTeams.empty())
        return;
    CTeamSettingsDlg dialog(this);
    const bool accepted = RunModal(dialog);
    if (!accepted || !AskYesNo("Do you really want to change data ?", "Data change"))
        return;
    m_bReady = false;
    for (int i = 0; i < dialog.GetTeamCount(); ++i) {
        for (CTeamData& team : g_arrTeams) {
            if (team.GetName() != dialog.GetTeamName(i))
                continue;
            team.SetDisplayName(dialog.GetTeamDisplayName(i));
            team.SetStartOverallPower(dialog.GetStartOverallPower(i));
            team.SetStartHomePower(dialog.GetStartHomePower(i));
            team.SetStartAwayPower(dialog.GetStartAwayPower(i));
        }
    }
    const auto nameAt = [](int index) {
        return index >= 0 && index < static_cast<int>(g_arrTeams.size()) ? g_arrTeams[static_cast<size_t>(index)].GetName()
                                                                         : std::string();
    };
    const std::string homeName = nameAt(g_nHomeTeam);
    const std::string awayName = nameAt(g_nAwayTeam);
    std::string newHome, newAway;
    for (const CTeamData& team : g_arrTeams) {
        if (!homeName.empty() && team.GetName() == homeName)
            newHome = team.GetDisplayName();
        if (!awayName.empty() && team.GetName() == awayName)
            newAway = team.GetDisplayName();
    }
    {
        CWaitCursor wait;
        const std::string file = g_strCompetitionFile;
        RecalculatePowers(-1);
        SaveCompetition(file);
        UpdateSeasonTeamNames();
        LoadCompetition(file, true, false, -1);
        g_strHomeTeam.clear();
        g_strAwayTeam.clear();
        g_nHomeTeam = g_nAwayTeam = -1;
        const auto choose = [](QComboBox& combo, QComboBox& other, const std::string& text, std::string& name) {
            if (text.empty())
                return;
            name = text;
            const int index = combo.findText(ToQString(text), Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (index >= 0) {
                combo.setCurrentIndex(index);
                RemoveText(other, ToQString(text));
            }
        };
        choose(*m_pHomeCombo, *m_pAwayCombo, newHome, g_strHomeTeam);
        choose(*m_pAwayCombo, *m_pHomeCombo, newAway, g_strAwayTeam);
        for (int i = 0; i < static_cast<int>(g_arrTeams.size()); ++i) {
            if (g_arrTeams[static_cast<size_t>(i)].GetDisplayName() == g_strHomeTeam)
                g_nHomeTeam = i;
            if (g_arrTeams[static_cast<size_t>(i)].GetDisplayName() == g_strAwayTeam)
                g_nAwayTeam = i;
        }
        ShowPrediction();
        UpdateSelectionInWindows(false);
    }
    m_bReady = true;
}

void CQuorlinDlg::UpdateSeasonTeamNames()
{
    // Each earlier season takes the shown names of the open season's teams;
    // it is read whole, written back safely, and a failure is reported.
    for (const CSeasonData& season : g_arrHistorySeasons) {
        if (season.GetName().empty())
            continue;
        CCompetition competition;
        std::string problem;
        if (!TryReadCompetitionFile(season.GetName(), competition, &problem)) {
            ShowError(problem, "Error");
            continue;
        }
        bool changed = false;
        for (const CTeamData& team : g_arrTeams) {
            for (CTeamData& seasonTeam : competition.teams) {
                if (seasonTeam.GetName() == team.GetName()) {
                    if (seasonTeam.GetDisplayName() != team.GetDisplayName()) {
                        seasonTeam.SetDisplayName(team.GetDisplayName());
                        changed = true;
                    }
                    break;
                }
            }
        }
        if (changed)
            SaveCompetitionFile(season.GetName(), competition.header, competition.teams, competition.matches);
    }
}

void CQuorlinDlg::reject()
{
    // Escape asks to leave only while no dialog of the window runs.
    if (m_bReady)
        OnCancel();
}

void CQuorlinDlg::closeEvent(QCloseEvent* event)
{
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
    SaveConfiguration();
    CloseOtherWindows(-1);
    g_arrActualCompetitions.clear();
    g_arrFavoriteCompetitions.clear();
    g_arrFavoriteBookmakers.clear();
    g_mapFactorStatistics.clear();
    ClearCompetition();
    m_bClosing = true;
    done(QDialog::Rejected);
}
