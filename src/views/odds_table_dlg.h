#pragma once

// "Bookmakers odds table": every team's average bookmakers' odds on it, on
// the draw and against it, or the bet ratios of always backing each, for a
// league over all, home and away matches (window kind 61) and for a cup-like
// competition over all matches (kind 62).

#include "views/odds_table.h"
#include "views/table_view_window.h"

class QComboBox;

class CBookmakersOddsTableDlg : public CTableViewWindow
{
    Q_OBJECT

public:
    explicit CBookmakersOddsTableDlg(OddsTableLayout layout = OddsTableLayout::League, QWidget* parent = nullptr);

    // Rebuilds in the chosen table mode (nothing without a choice), or recolours.
    void RefreshView(bool rebuild) override;
    std::string FormatCsv() const override;

    QComboBox& GetModeCombo() { return *m_pModeCombo; }

protected:
    CViewTable BuildTable() override;
    QString GetTitle() const override;
    std::vector<std::string> GetCsvHeaderLines() const override;
    std::vector<CViewMenuEntry> GetMenuEntries() override;

private:
    OddsTableLayout m_layout;
    QComboBox* m_pModeCombo = nullptr;
    // The mode of the last build, which the title names.
    OddsTableMode m_mode = OddsTableMode::AverageOdds;
};

// The cup-like competition's table: all matches only.
class CBookmakersOddsTeamTableDlg : public CBookmakersOddsTableDlg
{
    Q_OBJECT

public:
    explicit CBookmakersOddsTeamTableDlg(QWidget* parent = nullptr);
};

// The "ODDS TABLE" button: the cup-like competition's table or the league's;
// opens the window or raises the open one.
void OpenOddsTable();
