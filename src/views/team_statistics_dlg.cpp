/*
 * Builds the window for one team's statistics: a team choice and a statistic choice sit above the
 * list that CStatisticsWindow provides. Picking an entry in either choice leads to Build, which
 * calls back BuildTable. BuildTable looks up the team by its shown name in g_arrTeams and passes
 * the kind, g_arrMatches, the team index and the goal-details flag to BuildTeamStatistic.
 * SetUpColumns records the CSV headers for the same kind and flag as the columns. Every build
 * reads the globals as they are at that moment.
 */
#include "views/team_statistics_dlg.h"

#include "model/globals.h"
#include "platform/qt/qt_ui_service.h"
#include "ui/sorted_lists.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

CTeamStatisticsDlg::CTeamStatisticsDlg(QWidget* parent)
    : CStatisticsWindow(kTeamStatisticsWindow, "team statistics", parent)
{
    setObjectName(QStringLiteral("teamStatistics"));
    m_pTeamChoice = MakeChoice("teamChoice");
    m_pStatisticChoice = MakeChoice("statisticChoice");
    // Row 0 of the grid holds each caption with a right-aligned help label beside it, and row 1
    // holds each choice spanning both of those columns.
    auto* choices = new QGridLayout;
    choices->addWidget(new QLabel(QStringLiteral("Team"), this), 0, 0);
    choices->addWidget(new QLabel(QStringLiteral("F1 - Help"), this), 0, 1, Qt::AlignRight);
    choices->addWidget(m_pTeamChoice, 1, 0, 1, 2);
    choices->addWidget(new QLabel(QStringLiteral("Statistics"), this), 0, 2);
    choices->addWidget(new QLabel(QStringLiteral("F1 - Help"), this), 0, 3, Qt::AlignRight);
    choices->addWidget(m_pStatisticChoice, 1, 2, 1, 2);
    // The grid goes in at index 0 so that the choices sit above whatever the base layout already
    // holds.
    GetLayout().insertLayout(0, choices);

    // The choice lists every shown name, those of two teams alike too.
    for (const CTeamData& team : g_arrTeams)
        InsertSorted(*m_pTeamChoice, ToQString(team.GetDisplayName()));
    // With no teams the choice has no current entry, so BuildTable sees index -1 and gets no team.
    m_pTeamChoice->setCurrentIndex(m_pTeamChoice->count() > 0 ? 0 : -1);
    for (const std::string& name : GetTeamStatisticNames())
        m_pStatisticChoice->addItem(ToQString(name));
    m_pStatisticChoice->setCurrentIndex(0);
    // activated comes from the user only.
    connect(m_pTeamChoice, &QComboBox::activated, this, &CTeamStatisticsDlg::OnSelEndOkTeam);
    connect(m_pStatisticChoice, &QComboBox::activated, this, &CTeamStatisticsDlg::OnSelEndOkStatistic);
    // The constructor calls Build directly rather than BuildStatistics, so the window opens with a
    // table even without goal details or a team. In that case the table has only the columns, or
    // the single "No statistics available" row.
    Build();
}

void CTeamStatisticsDlg::OnSelEndOkTeam(int index)
{
    // An index outside the choice is ignored, and the list stays as it is.
    if (index < 0 || index >= m_pTeamChoice->count())
        return;
    // The index is selected before building because BuildTable reads currentIndex and currentText
    // rather than the argument.
    m_pTeamChoice->setCurrentIndex(index);
    BuildStatistics();
}

void CTeamStatisticsDlg::OnSelEndOkStatistic(int index)
{
    if (index < 0 || index >= m_pStatisticChoice->count())
        return;
    m_pStatisticChoice->setCurrentIndex(index);
    BuildStatistics();
}

void CTeamStatisticsDlg::BuildStatistics()
{
    // Without goal details the list keeps "No statistics available"; without
    // a team it keeps its rows.
    if (g_bGoalDetails == 0 || m_pStatisticChoice->currentIndex() < 0 ||
        FindTeamByShownName(g_arrTeams, ToStdString(m_pTeamChoice->currentText())) < 0)
        return;
    Build();
}

std::vector<CViewColumn> CTeamStatisticsDlg::SetUpColumns(int kind)
{
    RecordHeaders(GetTeamStatisticsHeaders(kind, g_bGoalDetails != 0));
    // The global function is named with :: because the member of the same name hides it; without
    // the qualifier the call would recurse.
    return ::SetUpColumns(kind, g_bGoalDetails != 0);
}

CViewTable CTeamStatisticsDlg::BuildTable()
{
    const int kind = m_pStatisticChoice->currentIndex();
    CViewTable table;
    // The table starts with the columns only, and it keeps just those when goal details exist but
    // no team matches.
    table.columns = SetUpColumns(kind);
    // Two teams of one shown name both stand for the first of them.
    const int team = m_pTeamChoice->currentIndex() < 0
                         ? -1
                         : FindTeamByShownName(g_arrTeams, ToStdString(m_pTeamChoice->currentText()));
    // Without goal details the builder runs even for team -1 and gives its one "No statistics
    // available" row; with goal details a found team is required.
    if (g_bGoalDetails == 0 || team >= 0)
        table = BuildTeamStatistic(kind, g_arrMatches, team, g_bGoalDetails != 0);
    return table;
}

QString CTeamStatisticsDlg::GetTitle() const
{
    return QStringLiteral("Team statistics");
}

std::string CTeamStatisticsDlg::GetStatisticTitle() const
{
    // The title has the form "<window title> : <team> - <statistic>", for example "Team statistics
    // : Rovers - Scorers".
    return ToStdString(windowTitle()) + " : " + ToStdString(m_pTeamChoice->currentText()) + " - " +
           ToStdString(m_pStatisticChoice->currentText());
}

void OpenTeamStatistics()
{
    // A factory lambda goes to OpenViewWindow together with the window kind; the window it makes
    // has no parent.
    OpenViewWindow(kTeamStatisticsWindow, [] { return new CTeamStatisticsDlg; });
}
