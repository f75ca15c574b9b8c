#pragma once

// "League statistics" (window kind 75): the result summaries of the open
// season and of a chosen number of earlier seasons above one of 27
// statistics over the open season's goal and red-card lists. It shows what
// it built until it is closed: it follows no team choice or colour change.

#include "views/league_statistics.h"
#include "views/statistics_window.h"

#include <array>

class QComboBox;
class QLineEdit;

class CLeagueStatisticsDlg : public CStatisticsWindow
{
    Q_OBJECT

public:
    explicit CLeagueStatisticsDlg(QWidget* parent = nullptr);

    // The previous-seasons block covers the seasons at most this far back.
    int GetPreviousSeasons() const { return m_nPreviousSeasons; }
    int GetDeepestPreviousSeason() const { return m_nDeepestPreviousSeason; }
    CColorListCtrl& GetActualSeasonList() { return *m_pActualList; }
    CColorListCtrl& GetPreviousSeasonsList() { return *m_pPreviousList; }

    // The choices' commands, public for the tests as a selection would call them.
    void OnSelEndOkPreviousSeasons(int index);
    void OnSelEndOkStatistic(int index);
    // Both summary blocks afresh.
    void FillSeasonSummaries();

protected:
    CViewTable BuildTable() override;
    QString GetTitle() const override;
    std::string GetStatisticTitle() const override;

private:
    // The statistic kind's columns, recorded for the CSV.
    std::vector<CViewColumn> SetupStatisticsColumns(int kind);
    void ShowSummary(CColorListCtrl& list, const CSeasonSummary& summary, const std::array<QLineEdit*, 5>& boxes);

    int m_nDeepestPreviousSeason = 0;
    int m_nPreviousSeasons = 0;

    CColorListCtrl* m_pActualList = nullptr;
    CColorListCtrl* m_pPreviousList = nullptr;
    QComboBox* m_pPreviousSeasonsChoice = nullptr;
    QComboBox* m_pStatisticChoice = nullptr;
    // Home-win, draw and away-win percentage, home and away goals per match.
    std::array<QLineEdit*, 5> m_actualBoxes{};
    std::array<QLineEdit*, 5> m_previousBoxes{};
};

// The "LEAGUE STATISTICS" button: opens the window or raises the open one.
void OpenLeagueStatistics();
