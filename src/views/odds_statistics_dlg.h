#pragma once

// "Odds and predictions statistics": how often a bet on one outcome of every
// played match of a chosen kind would have been right and what it would have
// paid, over the open competition and, on request, its earlier seasons. The
// values bet on are the bookmakers' average odds or the system's predicted
// odds, within a range, for all or chosen teams, optionally only where the
// prediction beats the odds. Modal over the main window; it changes no stored
// data and saves nothing but a prediction shortcut.

#include "model/season_data.h"
#include "views/odds_statistics.h"
#include "views/search_dialog.h"

#include <array>

class CColorListCtrl;
class QCheckBox;
class QComboBox;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;

class COddsPredictionsStatisticsDlg : public CSearchDialog
{
    Q_OBJECT

public:
    explicit COddsPredictionsStatisticsDlg(QWidget* parent = nullptr);

    CColorListCtrl& GetList() { return *m_pList; }
    const CViewTable& GetTable() const { return m_table; }
    bool IsRunning() const { return m_bRunning; }
    const COddsStatisticsOptions& GetOptions() const { return m_options; }

    // The controls' commands, public for the tests as a click would call them.
    // "Calculate", or "STOP" while a run goes on.
    void Calculate();
    void OnSelendokFrom();
    void OnSelendokTo();
    void OnFromCheck();
    void OnToCheck();
    void OnTeamsFilter(bool selected);
    void OnAdd();
    void OnRemove();
    // A radio button or check box that only changes an option.
    void OnOptionClicked();

protected:
    bool IsLocked() const override { return m_bRunning; }
    void SetPredictionShortcut(int type, int view) override;

private:
    void BuildLayout();
    // The values of the range combos by 0.05: a From list 1.05 up to x (at
    // most 10), a To list from x (at least 1.05) up to 20.00.
    static void FillValueCombo(QComboBox& combo, double x, bool from);
    void CountIncludableSeasons();
    void TakeOptions();
    void ShowOptions();
    void EnableTeamControls();
    void UpdateCalculateButton();
    COddsStatisticsRun MakeRun() const;

    COddsStatisticsOptions m_options;
    std::vector<CSeasonData> m_earlierSeasons;
    bool m_bRunning = false;
    bool m_bStop = false;
    CViewTable m_table;

    QComboBox* m_pInclude = nullptr;
    std::array<QRadioButton*, 2> m_pTypes {};       // odds, predictions
    std::array<QRadioButton*, 2> m_pTeamsFilters {}; // selected, all
    std::array<QRadioButton*, 3> m_pMatchesFilters {};
    std::array<QRadioButton*, 3> m_pStrategies {};
    QCheckBox* m_pFromCheck = nullptr;
    QCheckBox* m_pToCheck = nullptr;
    QComboBox* m_pFrom = nullptr;
    QComboBox* m_pTo = nullptr;
    QCheckBox* m_pFirstRounds = nullptr;
    QProgressBar* m_pProgress = nullptr;
    CColorListCtrl* m_pList = nullptr;
    QComboBox* m_pTeams = nullptr;
    QListWidget* m_pChosenTeams = nullptr;
    QPushButton* m_pAdd = nullptr;
    QPushButton* m_pRemove = nullptr;
    QPushButton* m_pCalculate = nullptr;
};

// "ODDS STATISTICS": runs the dialog over the main window, busy meanwhile.
void RunOddsStatistics();
