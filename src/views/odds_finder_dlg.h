#pragma once

// "Odds Finder": the upcoming fixtures of the open, the favourite or all
// competitions with their average or maximum odds, searched by the odds of an
// outcome, the ratio of the best to the average odds and a team's current
// series. Modal without parent; a double click on a fixture ends it with that
// fixture chosen for the main window. While a search runs, its filter controls
// and "Close" are disabled and the close box does nothing.

#include "views/fixtures_controls.h"
#include "views/odds_finder.h"

class QCheckBox;
class QComboBox;
class QRadioButton;

class COddsFinderDlg : public CFixturesDialog
{
    Q_OBJECT

public:
    explicit COddsFinderDlg(QWidget* parent = nullptr);

    const std::vector<CFixtureData>& GetResults() const { return m_results; }
    bool IsSearching() const { return m_bSearching; }

    // The controls' commands, public for the tests as a click would call them.
    void OnFixtureSet(int index);
    void OnShowAllFixtures();
    void OnApplyFilter();
    void OnOddsSelection(int index);
    void OnOnlyFavorites();
    void OnFavoriteBookmakers();
    void OnOddsRange(bool from);
    void OnRatio(int index);
    void OnOutcome(int outcome);
    void OnSeriesTeam(int index);
    void OnSeriesKind(int index);
    void OnSeriesLength(int index);

protected:
    bool IsLocked() const override { return m_bSearching; }
    CFixturesListSettings MakeListSettings() const override { return MakeSettings().list; }
    const std::vector<CFixtureData>& GetShownFixtures() const override { return m_results; }
    // The finder shows no predictions: the prediction shortcuts change nothing here.
    void SetPredictionShortcut(int /*type*/, int /*view*/) override {}

private:
    void BuildLayout();
    // The list's columns afresh for the fixtures count, emptied.
    void ResetList();
    // The search with the controls disabled, then the list drawn.
    void Search();
    // The fixture set, title, columns and search of the set combo box,
    // "Show all fixtures" (0) and "Apply filter" (1); -1 keeps the filter flag.
    void ChangeFixtureSet(int filterApplied);
    void Refresh();
    void EnableFilterControls(bool enable);
    COddsFinderSettings MakeSettings() const;

    bool m_bSearching = false;
    bool m_bFilterApplied = false;
    bool m_bOnlyFavorites = false;
    int m_nOutcome = 0;
    double m_dRatioThreshold = 0.0;
    int m_nSeriesLength = 0;
    std::vector<CFixtureData> m_results;

    QComboBox* m_pFixtureSet = nullptr;
    QComboBox* m_pOddsSelection = nullptr;
    QCheckBox* m_pOnlyFavoritesBox = nullptr;
    QComboBox* m_pRatio = nullptr;
    QComboBox* m_pSeriesTeam = nullptr;
    QComboBox* m_pSeriesKind = nullptr;
    QComboBox* m_pSeriesLength = nullptr;
    QComboBox* m_pOddsFrom = nullptr;
    QComboBox* m_pOddsTo = nullptr;
    QRadioButton* m_pOutcomes[3] = {};
    // The controls a search disables: groups, "Show all fixtures", "Apply
    // filter", "Favorite bookmakers" and "Close".
    std::vector<QWidget*> m_filterControls;
};

// "ODDS FINDER": runs the dialog over no parent through the main window, which
// shows the fixture chosen in it.
void RunOddsFinder();
