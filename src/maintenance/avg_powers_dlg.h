#pragma once

// "Avg Powers": the previous season's teams of the open competition with
// their average overall, home and away powers, and the open competition's
// teams that had no previous season in it. "UPDATE" gives the open
// competition's teams start powers from those averages
// (SetStartPowersFromPreviousSeason); nothing is stored.

#include <QDialog>

class CColorListCtrl;

class CAvgPowersDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CAvgPowersDlg(QWidget* parent = nullptr);

    // Lists the previous season's teams, then the open competition's teams
    // marked as coming from a higher or a lower competition or unknown, each
    // row put at the top. An empty list when there is no previous season or it
    // cannot be read.
    void FillList();
    // The start powers (and current powers) of the open competition's teams
    // from the previous season, read again; nothing when it cannot be read.
    // The list stays as it is.
    void OnUpdate();

private:
    CColorListCtrl* m_pList = nullptr;
};

// Runs the dialog modally over parent; true when it ended accepted.
bool RunAvgPowersDlg(QWidget* parent);
