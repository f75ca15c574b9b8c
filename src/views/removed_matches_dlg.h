#pragma once

// "Removed matches from bookmakers offer": the stored fixtures that more than
// three bookmakers took out of their offer and, for the data editors in
// maintenance mode, "Lowered", those whose odds fell at more than three,
// written to "LoweringOdds.txt" as well. Modal without parent.

#include "views/removed_matches.h"

#include <QDialog>

class CColorListCtrl;
class QPushButton;

class CRemovedMatchesDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CRemovedMatchesDlg(QWidget* parent = nullptr);

    CColorListCtrl& GetList() { return *m_pList; }
    const CViewTable& GetTable() const { return m_table; }

    // "Find matches": the search once; the button stays disabled after it.
    void OnFindMatches();
    // "Lowered": the search and its file, as often as asked. A failed write
    // is reported; the list stays.
    void OnLowered();

private:
    void Show(RemovedMatchesMode mode);

    CViewTable m_table;
    CColorListCtrl* m_pList = nullptr;
    QPushButton* m_pFindMatches = nullptr;
    QPushButton* m_pLowered = nullptr;
};

// "REMOVED MATCHES" of the maintenance tools: runs the dialog over no parent,
// the main window busy.
void RunRemovedMatches();
