#pragma once

// The matches lists (window kinds 30, 31 and 32): every match of the open
// competition, or those of the team chosen in the main window as home or
// away team, with filters, the odds the user chose, and from a row the
// match's details or every bookmaker's odds for it.

#include "views/matches_list.h"
#include "views/table_view_window.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QPushButton;
class QRadioButton;

class CMatchesDlg : public CTableViewWindow
{
    Q_OBJECT

public:
    CMatchesDlg(int team, int kind, QWidget* parent = nullptr);

    int GetTeam() const { return m_nTeam; }
    const CMatchArray& GetListedMatches() const { return m_arrListedMatches; }
    bool UsesPowerColumns() const { return m_bPowerLayout; }

    // Follows the main window's odds settings and team choice; rebuilds the
    // list, or only recolours it.
    void FillMatches(bool rebuild) override;
    std::string FormatCsv() const override;

    // The controls' commands, public for the tests as a click would call them.
    void OnMatchDetails();
    void OnOddsPreview();
    void OnMatchFilter(int filter);
    void OnDateFilter(bool on);
    void OnOddsSelection(int index);
    void OnOnlyFavorites();
    void OnFavoriteBookmakers();

protected:
    CViewTable BuildTable() override;
    QString GetTitle() const override;
    std::vector<std::string> GetCsvHeaderLines() const override;
    std::vector<CViewMenuEntry> GetMenuEntries() override;
    void FitToRows() override;
    void OnCellDoubleClicked(int row, int column) override;
    bool KeepsBuiltOrder() const override;

private:
    MatchesListKind GetListKind() const;
    // The selected row of the list, -1 for none.
    int GetSelectedRow();
    // The listed match of a row, -1 for a round header or an unknown match.
    int FindRowMatch(int row) const;
    void EnableRowButtons(bool enable);
    void OnRowClicked();
    void ShowMatchDetails(int row);
    void UpdateOddsControls();
    void OnDatesChanged();

    int m_nTeam;
    bool m_bPowerLayout;
    CMatchesSelection m_selection;
    CMatchArray m_arrListedMatches;
    bool m_bOnlyFavorites;

    QPushButton* m_pMatchDetails = nullptr;
    QPushButton* m_pOddsPreview = nullptr;
    QGroupBox* m_pFilterGroup = nullptr;
    QRadioButton* m_pFilterButtons[3] = {};
    QCheckBox* m_pDateFilter = nullptr;
    QDateEdit* m_pFromDate = nullptr;
    QDateEdit* m_pToDate = nullptr;
    QComboBox* m_pOddsSelection = nullptr;
    QCheckBox* m_pOnlyFavoritesBox = nullptr;
};

// "ALL MATCHES", "HOME TEAM MATCHES" and "AWAY TEAM MATCHES": an open window
// of the kind is raised; a team's window that shows another team than the
// main window's choice is replaced.
void OpenMatchesWindow(int kind);
