#pragma once

// "Team statistics" (window kind 76): one of twelve statistics over every
// match of a team chosen in the window itself. It shows what it built until
// it is closed: it follows neither the main window's team choice nor later
// data changes.

#include "views/team_statistics.h"
#include "views/statistics_window.h"

class QComboBox;

class CTeamStatisticsDlg : public CStatisticsWindow
{
    Q_OBJECT

public:
    explicit CTeamStatisticsDlg(QWidget* parent = nullptr);

    // The choices' command, public for the tests as a selection would call
    // it: the list anew for the selected team and statistic.
    void BuildStatistics();
    // Selects the entries at these places of the choices, then builds.
    void OnSelEndOkTeam(int index);
    void OnSelEndOkStatistic(int index);

protected:
    CViewTable BuildTable() override;
    QString GetTitle() const override;
    std::string GetStatisticTitle() const override;

private:
    // The statistic kind's columns, recorded for the CSV.
    std::vector<CViewColumn> SetUpColumns(int kind);

    QComboBox* m_pTeamChoice = nullptr;
    QComboBox* m_pStatisticChoice = nullptr;
};

// The "TEAM STATISTICS" button: opens the window or raises the open one.
void OpenTeamStatistics();
