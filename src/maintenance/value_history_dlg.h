#pragma once

// "Value history": the earlier seasons of the open competition and the
// league changes of its teams without a namesake in them. The dialog changes
// the program state (the previous-season list, the teams' marks and values);
// the main window stores the competition and loads it again afterwards.

#include "model/team_data.h"

#include <QDialog>

#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

class CValueHistoryDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CValueHistoryDlg(QWidget* parent = nullptr);

    // "Prev. season": asks for an earlier season's file and reads it whole,
    // with its own chain, which takes the place of the earlier seasons in the
    // program state until the competition is loaded again. Its teams leave the
    // new-team list when the open competition has a namesake (any case), else
    // join the values. The pairs chosen so far are forgotten (their lines
    // stay). A file that cannot be read is reported and changes nothing.
    void OnPrevSeason();
    // "Add": pairs the selected new team with the selected value. A team goes
    // into one pair only, and so does an earlier team's name; "HIGHER" and
    // "LOWER" go with any number of teams.
    void OnAdd();
    // Add is enabled while both the new-team and the value list have a selection.
    void OnSelChange();
    // "OK": the picked files become the previous-season list (kept as it was
    // when none was picked), and each pair gives its team its value. A pair
    // with an earlier team is kept in the team's mark as that team's position
    // among the first earlier seasons the reload reads; the pairings chosen in
    // earlier runs follow their teams into the new earlier seasons.
    void OnOK();
    // "Delete": no earlier seasons, and no team keeps a league change.
    void OnDelete();

private:
    QListWidget* m_pFileList = nullptr;
    QPushButton* m_pAddButton = nullptr;
    QListWidget* m_pValueList = nullptr;
    QListWidget* m_pPairList = nullptr;
    QListWidget* m_pNewTeamList = nullptr;
    QLabel* m_pNewTeamCount = nullptr;
    QLabel* m_pPairCount = nullptr;
    // The first earlier seasons' merged team list as loaded with the open
    // competition: the positions that the teams' marks of 0 or more hold.
    CSeasonTeams m_arrLoadedFirstLevel;
    // The rows of each chosen pair in the new-team and the value list, in the
    // order chosen. The rows stay put while pairs are chosen: only a further
    // pick changes the lists, and it forgets the pairs.
    std::vector<int> m_arrPairedTeams;
    std::vector<int> m_arrPairedValues;
};

// Runs the dialog modally over the open competition; true when it ended with
// "OK" or "Delete".
bool RunValueHistoryDlg(QWidget* parent);
