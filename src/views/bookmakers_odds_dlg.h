#pragma once

// "Bookmakers odds": every bookmaker's odds of one played match or upcoming
// fixture, modal over whatever opened it. It works on its own copy of the
// odds; it changes only the odds settings, its sort pair and its colours.

#include "views/bookmakers_odds.h"

#include <QDialog>

class CColorListCtrl;
class CFixtureData;
class CMatchData;
class QCheckBox;
class QMenu;

class CBookmakersOddsDlg : public QDialog
{
    Q_OBJECT

public:
    // A match of the open competition.
    explicit CBookmakersOddsDlg(const CMatchData& match, QWidget* parent = nullptr);
    explicit CBookmakersOddsDlg(const CFixtureData& fixture, QWidget* parent = nullptr);

    CColorListCtrl& GetOddsList() { return *m_pOddsList; }
    CColorListCtrl& GetSummaryList() { return *m_pSummaryList; }
    QCheckBox& GetOnlyFavoritesBox() { return *m_pOnlyFavorites; }

    // Builds both lists afresh from the copied odds and the settings.
    void FillOddsList();
    // The colours again on the rows shown; the texts stay.
    void RecolorOddsList();
    // The colour starting odds get against the actual odds of their outcome.
    static const ColorRef* GetStartingOddsColor(double actual, double starting);

    void OnColumnClick(int column);
    void OnDefaultSortOrdering();
    // Hands the bookmaker's web address of a name cell to the desktop.
    void OnCellDoubleClicked(int row, int column);
    void OnColorCommand(ColorRef& color);
    void OnPrint();
    void OnExportCsv();
    void OnOnlyFavoritesToggled(bool checked);
    // The right-click menu; the caller owns it.
    QMenu* CreateMenu();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    CBookmakersOddsDlg(CBookmakersOddsSource source, QWidget* parent);
    void ApplyOrder(const std::vector<int>& order);

    CBookmakersOddsSource m_source;
    CViewTable m_odds;
    CColorListCtrl* m_pOddsList = nullptr;
    CColorListCtrl* m_pSummaryList = nullptr;
    QCheckBox* m_pOnlyFavorites = nullptr;
    bool m_bOnlyFavorites = false;
};

// Runs the dialog modally over no parent for a match of the open competition
// or for a fixture; for the matches lists and the fixtures windows.
void RunBookmakersOdds(const CMatchData& match);
void RunBookmakersOdds(const CFixtureData& fixture);
