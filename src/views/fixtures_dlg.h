#pragma once

// "Fixtures": the upcoming fixtures of the open, the favourite or all
// competitions with the bookmakers' odds, a stoppable prediction pass that
// adds both teams' powers and the predicted outcomes, and a value filter over
// the predicted fixtures. Modal without parent; a double click on a fixture
// ends it with that fixture chosen for the main window.

#include "views/fixtures_controls.h"
#include "views/fixtures_list.h"

class CColorListCtrl;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QMenu;
class QPushButton;
class QRadioButton;

class CFixturesDlg : public CFixturesDialog
{
    Q_OBJECT

public:
    explicit CFixturesDlg(QWidget* parent = nullptr);

    // A prediction pass runs ("STOP" stops it).
    bool IsBusy() const { return m_bBusy; }
    int GetResumeIndex() const { return m_state.resumeIndex; }

    // The controls' commands, public for the tests as a click would call them.
    void OnFixtureSet(int index);
    void OnShowAllFixtures();
    void OnApplyFilter();
    void OnOddsSelection(int index);
    void OnOnlyFavorites();
    void OnFavoriteBookmakers();
    void OnNoDateFilter();
    void OnMinimumRatio(int index);
    void OnMaximumRatio(int index);
    void OnOddsRange(bool from);
    void OnPercentRange(bool from);
    void OnFirstRounds();
    void OnOutcome(int outcome);
    // "Create predictions", or "STOP" while the pass runs.
    void OnCreatePredictions();
    void OnInaccurateColor();
    // The right-click menu; the caller owns it.
    QMenu* CreateMenu() override;

protected:
    // While a pass runs, the commands that would rebuild the list or end the
    // dialog are ignored.
    bool IsLocked() const override { return m_bBusy || m_bFilling; }
    CFixturesListSettings MakeListSettings() const override { return MakeSettings(); }
    const std::vector<CFixtureData>& GetShownFixtures() const override { return m_state.shownFixtures; }
    void SetPredictionShortcut(int type, int view) override;

private:
    void BuildLayout();
    // The list's columns afresh, emptied; a pass starts from its first fixture.
    void SetupColumns();
    // The build pass (build) or the prediction pass.
    void FillFixtures(bool build);
    // The fixture set, title, columns and build pass of the set combo box,
    // "Show all fixtures" and "Apply filter".
    void ChangeFixtureSet(int filterApplied);
    void RefreshList();
    void OnDateChanged(bool from);
    // A ratio choice into the ratio and its setting (the choice's index).
    void OnRatio(const QComboBox& combo, int index, double& ratio, int& choice);
    void EnableFilterControls(bool enable);
    void FillRangeCombo(QComboBox& combo, const std::vector<std::string>& items, const QString& selected);
    void FillRangeCombos();
    CFixturesListSettings MakeSettings() const;
    void DrawRow(int row);
    void EnableBusyControls(bool enable);

    int m_nFromDate = 0;
    int m_nToDate = 0;
    bool m_bNoDateFilter = true;
    bool m_bBusy = false;
    bool m_bStop = false;
    bool m_bFilling = false;
    double m_dMinimumRatio = 0.0;
    double m_dMaximumRatio = 0.0;
    bool m_bFilterApplied = false;
    int m_nColumnsType = kFixtureColumnsStandard;
    bool m_bOnlyFavorites = false;
    bool m_bFirstRounds = false;
    int m_nOutcome = 0;
    CFixturesListState m_state;
    CFixtureCompetitions m_competitions;

    QComboBox* m_pOddsSelection = nullptr;
    QComboBox* m_pFixtureSet = nullptr;
    QCheckBox* m_pOnlyFavoritesBox = nullptr;
    QPushButton* m_pFavoriteBookmakers = nullptr;
    QCheckBox* m_pNoDateFilter = nullptr;
    QDateEdit* m_pFromDate = nullptr;
    QDateEdit* m_pToDate = nullptr;
    QGroupBox* m_pFilterGroup = nullptr;
    QComboBox* m_pMinimumRatio = nullptr;
    QComboBox* m_pMaximumRatio = nullptr;
    QCheckBox* m_pFirstRoundsBox = nullptr;
    QComboBox* m_pOddsFrom = nullptr;
    QComboBox* m_pOddsTo = nullptr;
    QComboBox* m_pPercentFrom = nullptr;
    QComboBox* m_pPercentTo = nullptr;
    QRadioButton* m_pOutcomes[3] = {};
    QPushButton* m_pShowAll = nullptr;
    QPushButton* m_pApplyFilter = nullptr;
    QPushButton* m_pCreatePredictions = nullptr;
};

// "FIXTURES": runs the dialog over no parent through the main window, which
// shows the fixture chosen in it.
void RunFixturesOverview();
