// The main window's open competition: opening one (or another season of it)
// with the window set up for it, closing it with every view, and saving it.

#include "app/quorlin_dlg.h"

#include "app/main_window_state.h"
#include "app/maintenance_strip.h"
#include "model/competition_list.h"
#include "model/globals.h"
#include "model/helpers.h"
#include "model/record_sorts.h"
#include "platform/messages.h"
#include "platform/qt/qt_ui_service.h"
#include "storage/competition_file.h"
#include "storage/kept_competition_files.h"
#include "ui/sorted_lists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>

namespace {

// The buttons that need both chosen teams (or one, for the team matches).
constexpr MainCommand kTeamCommands[] = {MainCommand::Graph,        MainCommand::CurrentPower,
                                         MainCommand::OverallPower, MainCommand::HomeAwayPower,
                                         MainCommand::HomeTeamMatches, MainCommand::AwayTeamMatches};

// The buttons that need an open competition.
constexpr MainCommand kCompetitionCommands[] = {
    MainCommand::OverallTable, MainCommand::HomeTable,      MainCommand::AwayTable,      MainCommand::CompetitionArchive,
    MainCommand::PowerTable,   MainCommand::OddsTable,      MainCommand::SeriesTable,    MainCommand::TeamSettings,
    MainCommand::HistoryTable, MainCommand::LeagueStatistics, MainCommand::TeamStatistics, MainCommand::AllMatches,
    MainCommand::Fixtures,     MainCommand::OddsVsPredictions, MainCommand::OddsStatistics};

} // namespace

void CQuorlinDlg::OpenCompetition(const std::string& file, const std::string& competition, int keepKind)
{
    if (file.empty())
        return;
    CWaitCursor wait;
    // Another season of the same league shares most of this one's earlier
    // seasons: their kept reads stay over the close, and the load keeps those
    // of its own chain only.
    CloseKeepingEarlierSeasons(keepKind);
    ClearLists();
    const CFileResult opened = LoadCompetition(file, true, true, keepKind);
    if (!opened) {
        // Nothing of a competition that could not be read stays open: no
        // later command can save part of it over its file.
        CloseCompetition(keepKind);
        ShowError(opened.GetProblemText(), "Error");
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
    // A newly opened competition starts without a date limit, and the box
    // says so: a ticked box would show a limit that nothing applies.
    g_nMatchDateLimit = 0;
    m_pMatchDateCheck->setChecked(false);
    m_pMatchDateEdit->setEnabled(false);
}

CFileResult CQuorlinDlg::LoadCompetition(const std::string& file, bool fillControls, bool disableTeamButtons,
                                         int keepKind)
{
    ResetSelection(disableTeamButtons);
    g_strCompetitionFile = file;
    const CFileResult opened = OpenCompetitionFile(file, false);
    if (!fillControls || !opened)
        return opened;

    FillTeamCombos();
    ShowTitle();
    EnableCompetitionCommands();
    CloseOtherWindows(keepKind);
    return opened;
}

void CQuorlinDlg::EnableCompetitionCommands()
{
    const bool maintenance = m_nStartMode == kMaintenanceStartMode;
    EnableCommand(MainCommand::OverallTable, HasNoOvertime() || maintenance);
    for (MainCommand command : {MainCommand::HomeTable, MainCommand::AwayTable, MainCommand::SeriesTable})
        EnableCommand(command, IsPlainLeague());
    EnableCommand(MainCommand::PowerTable, IsCalculatedLeague());
    m_pMatchDateCheck->setEnabled(IsCalculatedLeague());
    m_pMatchDateEdit->setEnabled(IsCalculatedLeague() && m_pMatchDateCheck->isChecked());
    EnableCommand(MainCommand::OddsVsPredictions, g_nOddsRecorded > 0 || IsCalculatedLeague());
    EnableCommand(MainCommand::OddsStatistics, g_nOddsRecorded > 0);
    EnableCommand(MainCommand::OddsTable, g_nOddsRecorded > 0);
    for (MainCommand command : {MainCommand::CompetitionArchive, MainCommand::HistoryTable, MainCommand::TeamSettings,
                                MainCommand::LeagueStatistics, MainCommand::TeamStatistics, MainCommand::AllMatches,
                                MainCommand::Fixtures})
        EnableCommand(command, true);
    m_pHomeCombo->setEnabled(true);
    m_pAwayCombo->setEnabled(true);
    m_pPartCombo->setEnabled(true);
    m_pMaintenanceStrip->EnableCommand(MaintenanceCommand::PrevSeason, true);
}

void CQuorlinDlg::CloseCompetition(int keepKind)
{
    CloseKeepingEarlierSeasons(keepKind);
    // The earlier seasons kept for the common matches go with the competition.
    KeepOnlyCompetitionFiles({});
}

void CQuorlinDlg::CloseKeepingEarlierSeasons(int keepKind)
{
    ClearCompetition();
    ResetSelection(true);
    for (MainCommand command : kCompetitionCommands)
        EnableCommand(command, false);
    m_pMaintenanceStrip->EnableCommand(MaintenanceCommand::PrevSeason, false);
    ShowTitle();
    m_pHomeCombo->setEnabled(false);
    m_pAwayCombo->setEnabled(false);
    m_pPartCombo->setEnabled(false);
    CloseOtherWindows(keepKind);
}

void CQuorlinDlg::ClearCompetition()
{
    ClearOpenCompetition();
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
    ForgetSelection();
    if (disableTeamButtons) {
        for (MainCommand command : kTeamCommands)
            EnableCommand(command, false);
    }
}

CFileResult CQuorlinDlg::SaveCompetition(const std::string& file)
{
    CWaitCursor wait;
    return SaveCompetitionFile(file);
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
    SelectExactText(*m_pPartCombo, openPart);
}

void CQuorlinDlg::OnSelEndOkPart(int index)
{
    if (index < 0)
        return;
    const std::string part = ToStdString(m_pPartCombo->itemText(index));
    if (part != m_strOpenPartName)
        OpenCompetition(AddCompetitionExtension(part), m_strActualCompetition, -1);
}
