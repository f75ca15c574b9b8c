#pragma once

// "Sure wins": the search for sure wins over the stored fixtures of every
// competition, with its minimum and the choice of the favourite bookmakers.
// Modal without parent; it changes no stored data, only settings.

#include "views/view_table.h"

#include <QDialog>

class CColorListCtrl;
class QCheckBox;
class QComboBox;

class CSureWinsDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CSureWinsDlg(QWidget* parent = nullptr);

    CColorListCtrl& GetList() { return *m_pList; }
    const CViewTable& GetTable() const { return m_table; }

    // The controls' commands, public for the tests as a click would call them.
    // "Minimum win": the setting, for the next search.
    void OnMinimumWin(int index);
    void OnFindSureWins();
    void OnOnlyFavorites();
    void OnFavoriteBookmakers();
    // A bookmaker's name in column 0 opens its web address.
    void OnCellDoubleClicked(int row, int column);

private:
    void BuildLayout();

    bool m_bOnlyFavorites = false;
    CViewTable m_table;
    QComboBox* m_pMinimumWin = nullptr;
    CColorListCtrl* m_pList = nullptr;
    QCheckBox* m_pOnlyFavoritesBox = nullptr;
};

// "SURE WINS": runs the dialog over no parent, the main window busy.
void RunSureWins();
