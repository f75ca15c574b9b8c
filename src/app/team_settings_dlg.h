#pragma once

// The shown names and start powers of the open competition's teams. The
// dialog edits a copy of the teams only; after "Apply" the main window reads
// the copy through the getters and carries it into the competition.

#include "model/team_data.h"

#include <QDialog>
#include <QString>

#include <string>
#include <vector>

class CColorListCtrl;
class QComboBox;
class QContextMenuEvent;
class QLineEdit;
class QMenu;
class QPushButton;

// The values the start-power choices offer: 400 to 2000 in steps of 50.
std::vector<int> GetStartPowerChoices();

// The first team whose shown name is exactly the name; -1 when none.
int FindTeamByDisplayName(const CTeamArray& teams, const std::string& name);

// Whether a team may be renamed to the name: more than two characters and,
// with a team selected (selected >= 0), neither its present shown name nor
// the shown name of another team. Comparisons are exact.
bool CanRenameTeam(const CTeamArray& teams, int selected, const std::string& name);

// The CSV form of the team list: the title and an empty line, the column
// header line, then per row every cell as a blank, its text and ";".
std::string FormatTeamSettingsCsv(const CColorListCtrl& list, const std::string& title);

// The maintenance export: per team its shown name and, for a calculated
// league, "|" and each start power (overall, home, away).
std::string FormatTeamSettingsExport(const CTeamArray& teams, bool calculatedLeague);

// The file of the data directory that the maintenance export writes.
extern const char* const kTeamSettingsExportFile;

class CTeamSettingsDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CTeamSettingsDlg(QWidget* parent = nullptr);

    // The working copy, in the order of the open competition's teams.
    int GetTeamCount() const { return static_cast<int>(m_arrTeams.size()); }
    // The name by which the caller matches the copy with its own teams.
    const std::string& GetTeamName(int index) const { return m_arrTeams.at(static_cast<size_t>(index)).GetName(); }
    const std::string& GetTeamDisplayName(int index) const
    {
        return m_arrTeams.at(static_cast<size_t>(index)).GetDisplayName();
    }
    int GetStartOverallPower(int index) const
    {
        return m_arrTeams.at(static_cast<size_t>(index)).GetStartOverallPower();
    }
    int GetStartHomePower(int index) const { return m_arrTeams.at(static_cast<size_t>(index)).GetStartHomePower(); }
    int GetStartAwayPower(int index) const { return m_arrTeams.at(static_cast<size_t>(index)).GetStartAwayPower(); }
    const CTeamArray& GetTeams() const { return m_arrTeams; }

    // The shown names of the main window's home and away teams, following a
    // rename of either team.
    const std::string& GetSelectedHomeTeam() const { return m_strHomeTeam; }
    const std::string& GetSelectedAwayTeam() const { return m_strAwayTeam; }

    // The title of the printed list and of the CSV file: the window title and
    // the competition's name.
    std::string GetListTitle() const;

    // Rebuilds the list from the working copy and applies the saved sort.
    void FillTeamList();
    // The entries of the right-click menu.
    void AddMenuActions(QMenu& menu);

public slots:
    void OnSelEndOkTeam();
    void OnChangeNewTeamName();
    void OnChangeName();
    void OnSelEndOkOverallPower();
    void OnSelEndOkHomePower();
    void OnSelEndOkAwayPower();
    void OnColumnClickList(int column);
    void OnDefaultSortOrdering();
    void OnPrintTeamSettings();
    void OnExportCsv();
    void OnExport();
    void OnContextMenu(const QPoint& globalPosition);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    enum PowerKind { kOverallPower, kHomePower, kAwayPower };

    void OnInitDialog();
    void FillTeamCombo();
    void OnSelEndOkPower(PowerKind kind);
    // Sorts the rows and keeps the selected row on the selected team.
    void SortRows(int column, int direction);
    void FindSelectedRow();
    bool IsHomeTeamName(const std::string& name) const { return name == m_strHomeTeam; }
    bool IsAwayTeamName(const std::string& name) const { return name == m_strAwayTeam; }
    QComboBox* PowerCombo(PowerKind kind) const;

    CTeamArray m_arrTeams;
    std::string m_strNewTeamName;
    std::string m_strHomeTeam;
    std::string m_strAwayTeam;
    int m_nSelectedTeam = -1;
    int m_nSelectedRow = -1;
    bool m_bCalculatedLeague = false;

    QComboBox* m_pTeamCombo = nullptr;
    QLineEdit* m_pNewNameEdit = nullptr;
    QPushButton* m_pChangeNameButton = nullptr;
    QComboBox* m_pOverallCombo = nullptr;
    QComboBox* m_pHomeCombo = nullptr;
    QComboBox* m_pAwayCombo = nullptr;
    CColorListCtrl* m_pList = nullptr;
    QPushButton* m_pApplyButton = nullptr;
    QPushButton* m_pExportButton = nullptr;
    QPushButton* m_pCancelButton = nullptr;
};
