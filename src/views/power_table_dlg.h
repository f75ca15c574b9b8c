#pragma once

// "Power table": every team's current, overall, home and away powers and its
// home and away record (window kind 60).

#include "views/table_view_window.h"

class CPowerTableDlg : public CTableViewWindow
{
    Q_OBJECT

public:
    explicit CPowerTableDlg(QWidget* parent = nullptr);

protected:
    CViewTable BuildTable() override;
    QString GetTitle() const override;
    std::vector<std::string> GetCsvHeaderLines() const override;
    std::vector<CViewMenuEntry> GetMenuEntries() override;
};

// The "POWER TABLE" button: opens the window or raises the open one.
void OpenPowerTable();
