#pragma once

// "Current power", "Overall power" and "Home - Away power" (window kinds 12,
// 13 and 14; the kind is the mode): the chosen home team's matches on the
// left, the away team's on the right, each with both sides' powers before
// the match, and under them each side's power now, its lowest and highest,
// and between them their difference.

#include "ui/window_registry.h"
#include "views/match_powers.h"

#include <string>

class CColorListCtrl;
class QKeyEvent;
class QLineEdit;
class QMenu;

class CMatchPowersDlg : public CViewWindow
{
    Q_OBJECT

public:
    CMatchPowersDlg(int homeTeam, int awayTeam, int mode, QWidget* parent = nullptr);

    int GetHomeTeam() const { return m_nHomeTeam; }
    int GetAwayTeam() const { return m_nAwayTeam; }
    int GetMode() const { return GetKind(); }
    // The main window's date limit the lists were filled for.
    int GetDateLimit() const { return m_nDateLimit; }
    // What the window shows, its lists' rows in the order shown.
    const CMatchPowersView& GetView() const { return m_view; }
    CColorListCtrl& GetList(bool homeList) { return *Side(homeList).list; }

    // Follows the main window: the same teams and date limit only recolour
    // from what the lists show; another choice refills. While no valid pair
    // is chosen the window keeps its own and only recolours.
    void Refresh() override;
    // Both lists and the boxes filled anew for the window's teams.
    void FillLists();

    // The commands, public for the tests as a click would call them.
    void OnColumnClick(bool homeList, int column);
    void OnDefaultSortOrdering();
    void OnPrint(bool homeList);
    void OnExportCsv(bool homeList);
    void OnMatchDetails(bool homeList);
    std::string FormatCsv(bool homeList) const;
    // The right-click menu; the caller owns it.
    QMenu* CreateMenu();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    struct CSide
    {
        CColorListCtrl* list = nullptr;
        int* sortOrder = nullptr;
        int* sortColumn = nullptr;
    };
    CSide& Side(bool homeList) { return homeList ? m_home : m_away; }
    const CSide& Side(bool homeList) const { return homeList ? m_home : m_away; }
    CViewTable& Table(bool homeList) { return homeList ? m_view.homeList : m_view.awayList; }
    const CViewTable& Table(bool homeList) const { return homeList ? m_view.homeList : m_view.awayList; }

    CColorListCtrl* AddList(bool homeList, const char* objectName);
    QLineEdit* AddBox(const char* objectName);
    void ShowBoxes();
    void Recolor();
    void UpdateTitle();

    int m_nHomeTeam;
    int m_nAwayTeam;
    int m_nDateLimit;
    CMatchPowersView m_view;
    CSide m_home;
    CSide m_away;
    QLineEdit* m_pHomePower = nullptr;
    QLineEdit* m_pAwayPower = nullptr;
    QLineEdit* m_pDifference = nullptr;
    QLineEdit* m_pHomeLowest = nullptr;
    QLineEdit* m_pHomeHighest = nullptr;
    QLineEdit* m_pAwayLowest = nullptr;
    QLineEdit* m_pAwayHighest = nullptr;
};

// "CURRENT POWER", "OVERALL POWER" and "HOME - AWAY POWER": the mode's window
// for the main window's chosen pair; an open one of the same pair is raised,
// one of another pair replaced. Nothing opens without a valid pair.
void OpenMatchPowers(int mode);
