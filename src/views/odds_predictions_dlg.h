#pragma once

// "Odds and predictions": the played matches of the open competition that
// pass odds, prediction, team and period filters, with the bookmakers'
// average odds, the day-before prediction and the score. The search shows
// its progress and can be stopped and continued. Modal without parent.

#include "views/odds_predictions.h"

#include "views/search_dialog.h"

#include <array>

class CColorListCtrl;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;

class COddsPredictionsDlg : public CSearchDialog
{
    Q_OBJECT

public:
    explicit COddsPredictionsDlg(QWidget* parent = nullptr);

    CColorListCtrl& GetList() { return *m_pList; }
    const CViewTable& GetTable() const { return m_table; }
    bool IsRunning() const { return m_bRunning; }
    std::string FormatCsv() const;

    // The controls' commands, public for the tests as a click would call them.
    // index: the switch (odds home, away, draw, selected, then predictions).
    void OnSwitch(int index);
    void OnFromChosen(int index);
    void OnToChosen(int index);
    void OnScope(bool selected);
    void OnRole(int role);
    void OnAdd();
    void OnRemove();
    // "Find odds and predictions", "STOP" or "Continue".
    void OnFindOddsAndPredictions();
    void OnExportCsv();
    QMenu* CreateMenu() override;

protected:
    bool IsLocked() const override { return m_bRunning; }
    void SetPredictionShortcut(int type, int view) override;

private:
    void BuildLayout();
    // The list emptied with the columns of the prediction type in force.
    void SetupColumns();
    void FillBoundCombo(QComboBox& combo, double bound, bool fromList, bool percentages, bool keepChoice);
    void FillPredictionCombos();
    void OnBoundChosen(int index, bool from);
    void UpdateFindButton();
    void ResetFindText();
    void OnDateChanged(bool from);
    void EnableSelectedControls();
    COddsPredictionsFilter MakeFilter() const;

    std::array<bool, kOddsPredictionsFilterCount> m_switches {};
    bool m_bSelectedScope = false;
    int m_nRole = 0;
    int m_nFromDate = 0;
    int m_nToDate = 0;
    bool m_bPercentBounds = false;
    bool m_bRunning = false;
    bool m_bStop = false;
    COddsPredictionsState m_state;
    CViewTable m_table;

    CColorListCtrl* m_pList = nullptr;
    std::array<QCheckBox*, kOddsPredictionsFilterCount> m_pSwitches {};
    std::array<QComboBox*, kOddsPredictionsFilterCount> m_pFrom {};
    std::array<QComboBox*, kOddsPredictionsFilterCount> m_pTo {};
    QRadioButton* m_pSelected = nullptr;
    QRadioButton* m_pAllTeams = nullptr;
    QComboBox* m_pTeams = nullptr;
    QListWidget* m_pChosenTeams = nullptr;
    std::array<QRadioButton*, 3> m_pRoles {};
    QPushButton* m_pAdd = nullptr;
    QPushButton* m_pRemove = nullptr;
    QDateEdit* m_pFromDate = nullptr;
    QDateEdit* m_pToDate = nullptr;
    QProgressBar* m_pProgress = nullptr;
    QPushButton* m_pFind = nullptr;
    QPushButton* m_pClose = nullptr;
};

// "ODDS vs PREDICTIONS": runs the dialog over no parent with the main window busy.
void RunOddsPredictions();
