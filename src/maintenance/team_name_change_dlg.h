#pragma once

// "Team name change": the data editors' rename of one team of the open
// competition, opened from a league table's team cell in maintenance mode.

#include <QDialog>

class QDialogButtonBox;
class QLineEdit;

class CTeamNameChangeDlg : public QDialog
{
    Q_OBJECT

public:
    // team: the index in g_arrTeams of the team to rename; its shown name is
    // the old name.
    explicit CTeamNameChangeDlg(int team, QWidget* parent = nullptr);

    QLineEdit& GetNewNameEdit() { return *m_pNewNameEdit; }
    bool IsOkEnabled() const;

    // OK: the team takes the new name (in memory; saving is the caller's).
    void OnOK();

private:
    void UpdateOkButton();

    int m_nTeam;
    QLineEdit* m_pOldNameEdit = nullptr;
    QLineEdit* m_pNewNameEdit = nullptr;
    QDialogButtonBox* m_pButtons = nullptr;
};
