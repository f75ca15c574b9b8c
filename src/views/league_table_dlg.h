#pragma once

// "Overall table", "Home table" and "Away table" (window kinds 20, 21, 22):
// the standings of the open competition over a span of dates, for the final
// score or a half, for each team's first or last N matches, for one table
// group; a related competition file can be opened from it.

#include "views/league_table.h"
#include "views/table_view_window.h"

class QCheckBox;
class QComboBox;
class QDateEdit;

class CLeagueTableDlg : public CTableViewWindow
{
    Q_OBJECT

public:
    // kind: kOverallTable, kHomeTable or kAwayTable.
    explicit CLeagueTableDlg(int kind, QWidget* parent = nullptr);

    // The dates from the competition's first and last match, the group, the
    // rows and the title afresh (also after a switch to a related file).
    void InitTable();
    // The team range of the group chosen in the competition combo.
    void SetGroupRange();

    const CLeagueTableOptions& GetOptions() const { return m_options; }
    int GetLargestCount() const { return m_nLargestCount; }
    std::string FormatCsv() const override;

    // The control events, each followed by a build.
    void OnShowLast(bool checked);
    void OnShowFirst(bool checked);
    void OnLastCountChosen(int index);
    void OnFirstCountChosen(int index);
    void OnHalfChosen(int index);
    void OnStartDateChanged();
    void OnEndDateChanged();
    void OnCompetitionChosen(int index);

protected:
    CViewTable BuildTable() override;
    QString GetTitle() const override;
    std::vector<std::string> GetCsvHeaderLines() const override;
    std::vector<CViewMenuEntry> GetMenuEntries() override;
    void FitToRows() override;
    void OnCellDoubleClicked(int row, int column) override;

    // A double-click on "M", "W", "D" or "L": the matches behind the number,
    // in a list over this window.
    void OpenMatchesBehindCell(const CTableCellRequest& request);
    // A double-click on a team's name in maintenance mode: renames that team,
    // saves the competition and rebuilds. A failed save is reported and the
    // rename undone, so the program keeps what the file holds.
    void RenameTeam(int team);

private:
    void FillCombos();
    void PushControls();
    void OpenRelatedFile(const std::string& name);

    CLeagueTableOptions m_options;
    int m_nCompetitionIndex = 0;
    int m_nLargestCount = 0;
    QComboBox* m_pHalfCombo = nullptr;
    QCheckBox* m_pShowFirstCheck = nullptr;
    QComboBox* m_pFirstCombo = nullptr;
    QCheckBox* m_pShowLastCheck = nullptr;
    QComboBox* m_pLastCombo = nullptr;
    QDateEdit* m_pStartDate = nullptr;
    QDateEdit* m_pEndDate = nullptr;
    QComboBox* m_pCompetitionCombo = nullptr;
};

// The "OVERALL TABLE", "HOME TABLE" and "AWAY TABLE" buttons: open the window
// of the kind or raise the open one.
void OpenLeagueTable(int kind);
