#pragma once

// "History": how every team fared in the open competition's earlier seasons,
// in the last one and summed over the chosen number of them; a league's
// window shows home and away matches apart (window kind 70), a cup-like
// competition's together (kind 71).

#include "views/history_table.h"
#include "views/table_view_window.h"

class QCheckBox;
class QComboBox;

class CHistoryDlg : public CTableViewWindow
{
    Q_OBJECT

public:
    explicit CHistoryDlg(HistoryKind kind = HistoryKind::League, QWidget* parent = nullptr);

    int GetYears() const { return m_nYears; }

    // "History years :" entry chosen: the rows over that many seasons, in a
    // window that keeps its size.
    void OnHistoryYearsChosen(int index);
    // "Hide extratime results": the setting, then the columns of the layout now
    // due and their rows.
    void OnHideExtraTimeToggled(bool hide);

protected:
    CViewTable BuildTable() override;
    QString GetTitle() const override;
    std::vector<std::string> GetCsvHeaderLines() const override;
    std::vector<CViewMenuEntry> GetMenuEntries() override;
    // Only the first build fits the window to its rows.
    void FitToRows() override;

private:
    HistoryKind m_kind;
    // Whether overtime results exist to be shown; fixed when the window is made.
    bool m_bOvertime;
    CHistoryLayout m_layout;
    int m_nYears = 0;
    bool m_bFitted = false;
    QComboBox* m_pYearsCombo = nullptr;
    QCheckBox* m_pHideExtraTimeCheck = nullptr;
};

// The history window of a cup-like competition.
class CCompetitionHistoryDlg : public CHistoryDlg
{
    Q_OBJECT

public:
    explicit CCompetitionHistoryDlg(QWidget* parent = nullptr) : CHistoryDlg(HistoryKind::Cup, parent) {}
};

// The "HISTORY TABLE" button: opens the window of the open competition's kind
// or raises the open one.
void OpenHistoryTable();
