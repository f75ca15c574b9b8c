#pragma once

// The matches behind a "M", "W", "D" or "L" count of a league-table row. It is
// modal over the table that opened it only, so that the match details window
// that a double-click opens stays usable beside it.

#include "views/table_matches.h"

#include <QDialog>

class CColorListCtrl;
class QKeyEvent;

class CTableMatchesDlg : public QDialog
{
    Q_OBJECT

public:
    CTableMatchesDlg(int team, TableCountColumn cell, const CTableMatchesOptions& options, QWidget* parent);

    CColorListCtrl& GetList() { return *m_pList; }
    const CMatchArray& GetMatches() const { return m_arrMatches; }

    // Opens the match details of a listed row; nothing for another row.
    void OnRowDoubleClicked(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    CColorListCtrl* m_pList = nullptr;
    // Copies of the listed matches, in the order of the rows.
    CMatchArray m_arrMatches;
};

// Opens the list over the league table parent (window-modal) and returns at
// once; the dialog deletes itself when it closes.
CTableMatchesDlg* OpenTableMatches(int team, TableCountColumn cell, const CTableMatchesOptions& options, QWidget* parent);
