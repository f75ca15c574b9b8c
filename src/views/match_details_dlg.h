#pragma once

// "Match details": one played match with its goals and red cards, and two CSV
// exports (window kind 77). It shows the copy it was made with until it is
// closed or replaced by another match.

#include "ui/window_registry.h"
#include "views/match_details.h"

class CColorListCtrl;
class QKeyEvent;
class QMenu;

class CMatchDetailsDlg : public CViewWindow
{
    Q_OBJECT

public:
    // matchId is the opener's number of the match (its list position, say).
    CMatchDetailsDlg(int matchId, const CMatchData& match, QWidget* parent = nullptr);

    int GetMatchId() const { return m_nMatchId; }
    const CMatchDetails& GetDetails() const { return m_details; }
    CColorListCtrl& GetGoalsList() { return *m_pGoalsList; }
    CColorListCtrl& GetRedCardsList() { return *m_pRedCardsList; }

    // "Export match details" and "Export summary match informations".
    void ExportMatchDetailsCsv();
    void ExportSummaryCsv();
    // The right-click menu; the caller owns it.
    QMenu* CreateMenu();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    CColorListCtrl* AddList(const CViewTable& table, const char* objectName);
    void ShowMenu(const QPoint& position);

    CMatchDetails m_details;
    int m_nMatchId;
    CColorListCtrl* m_pGoalsList = nullptr;
    CColorListCtrl* m_pRedCardsList = nullptr;
};

// Shows the match: the open window is raised when it shows the same match
// (date and teams), whatever number its opener gave; otherwise it is replaced
// by a new one. Returns the window shown.
CMatchDetailsDlg* OpenMatchDetails(int matchId, const CMatchData& match);
