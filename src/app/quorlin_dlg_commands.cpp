// The main window's commands: the buttons that open dialogs, and the
// right-click menu of the common matches.

#include "app/quorlin_dlg.h"

#include "app/about_dlg.h"
#include "app/common_matches.h"
#include "app/import_dlg.h"
#include "app/main_window_state.h"
#include "app/open_competition_dlg.h"
#include "app/settings_dlg.h"
#include "app/team_settings_apply.h"
#include "app/team_settings_dlg.h"
#include "model/competition_list.h"
#include "model/globals.h"
#include "model/helpers.h"
#include "platform/messages.h"
#include "platform/number_text.h"
#include "platform/qt/qt_ui_service.h"
#include "rating/season_replay.h"
#include "storage/data_files.h"
#include "ui/help_page.h"
#include "ui/list_helpers.h"
#include "ui/list_print_job.h"
#include "ui/prediction_row.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>

#include <memory>

void CQuorlinDlg::OnOpenCompetition()
{
    COpenCompetitionDlg dialog(this);
    if (RunModal(dialog))
        OpenCompetition(dialog.GetChosenFile(), dialog.GetChosenCompetition(), -1);
    if (dialog.StoreFilterSettings())
        SaveConfiguration();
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

QMenu* CQuorlinDlg::CreateCommonMatchesMenu()
{
    auto* menu = new QMenu(QStringLiteral("Menu"), this);
    menu->setObjectName(QStringLiteral("commonMatchesMenu"));
    QMenu* colors = menu->addMenu(QStringLiteral("Colors"));
    colors->addAction(QStringLiteral("Win of home selected team"), this, [this] { OnColor(g_clrHomeTeamWin); });
    colors->addAction(QStringLiteral("Draw"), this, [this] { OnColor(g_clrCommonDraw); });
    colors->addAction(QStringLiteral("Win of away selected team"), this, [this] { OnColor(g_clrAwayTeamWin); });
    menu->addAction(QStringLiteral("Print common matches"), this, &CQuorlinDlg::OnPrintCommonMatches);
    menu->addAction(QStringLiteral("Default sort-ordering"), this, &CQuorlinDlg::OnDefaultSortOrdering);
    QMenu* exportMenu = menu->addMenu(QStringLiteral("Export common matches"));
    exportMenu->addAction(QStringLiteral("CSV format (Excel)"), this, &CQuorlinDlg::OnExportCommonMatchesCsv);
    return menu;
}

void CQuorlinDlg::OnContextMenuCommonMatches(const QPoint& position)
{
    const std::unique_ptr<QMenu> menu(CreateCommonMatchesMenu());
    menu->exec(position);
}

void CQuorlinDlg::contextMenuEvent(QContextMenuEvent* event)
{
    // A right click on the window itself, outside its controls, offers the
    // same menu as the common matches.
    OnContextMenuCommonMatches(event->globalPos());
}

void CQuorlinDlg::OnColor(ColorRef& color)
{
    const CNotReady notReady(*this);
    ColorRef chosen = color;
    if (GetMessageService().AskColor(color, chosen)) {
        color = chosen;
        ::RecolorCommonMatches(*m_pCommonMatchesList);
    }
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
    const CNotReady notReady(*this);
    ExportCsv([this] { return FormatCommonMatchesCsv(*m_pCommonMatchesList); });
}

void CQuorlinDlg::OnFixtures(const std::function<bool(CChosenFixture&)>& run)
{
    const CNotReady notReady(*this);
    CChosenFixture chosen;
    if (!run(chosen))
        return;
    if (!chosen.competitionFile.empty() &&
        !EqualsIgnoringCase(chosen.competitionFile, GetFileName(g_strCompetitionFile)))
        OpenCompetition(chosen.competitionFile, GetCompetitionOfFile(chosen.competitionFile), -1);
    SelectFixtureTeams(chosen.homeTeam, chosen.awayTeam, chosen.date);
}

void CQuorlinDlg::OnHelp()
{
    OpenHelp();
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

void CQuorlinDlg::OnImport()
{
    CImportDlg dialog(this);
    if (RunModal(dialog)) {
        g_bImportOnlyFavorites = dialog.IsOnlyFavoriteCompetitions() ? 1 : 0;
        SaveConfiguration();
    }
    // However the dialog was left: an import rewrote competition files and
    // the competition list, so nothing open in memory may be saved over them.
    if (dialog.IsDataChanged()) {
        CWaitCursor wait;
        SaveConfiguration();
        CloseCompetition(-1);
    }
}

void CQuorlinDlg::OnTeamSettings()
{
    // Only a competition that was read whole is changed and written back.
    if (!IsOpenCompetitionWritable())
        return;
    CTeamSettingsDlg dialog(this);
    const bool accepted = RunModal(dialog);
    if (!accepted || !AskYesNo("Do you really want to change data ?", "Data change"))
        return;
    const CNotReady notReady(*this);
    CWaitCursor wait;
    // The chosen teams are remembered by the name that never changes: their
    // shown names may have changed, or, when the change could not be saved,
    // stayed as they were.
    const std::string homeName = TeamNameAt(g_nHomeTeam);
    const std::string awayName = TeamNameAt(g_nAwayTeam);
    const std::string file = g_strCompetitionFile;
    ApplyTeamSettings(dialog.GetTeams());

    // The window shows what the file holds: the new values when they were
    // saved, the old ones when not.
    const CFileResult reloaded = LoadCompetition(file, true, false, -1);
    if (!reloaded) {
        CloseCompetition(-1);
        ShowError(reloaded.GetProblemText(), "Error");
        return;
    }
    ChooseTeamsByName(homeName, awayName);
    ShowPrediction();
    UpdateSelectionInWindows(false);
}

void CQuorlinDlg::RepairData(bool ask, bool report, bool addFactorKeys)
{
    if (!IsOpenCompetitionWritable())
        return;
    if (ask && !AskYesNo("Do you want to repair data ?", "Repair data"))
        return;
    RebuildFactorStatistics(-1, addFactorKeys);
    // A save that failed has been reported; it is not called a repair.
    if (SaveCompetition(g_strCompetitionFile) && report)
        ShowMessage("Data repaired ..", "Info", MessageIcon::Information);
}
