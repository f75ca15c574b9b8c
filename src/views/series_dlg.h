#pragma once

// "Series table": every team's eighteen current result series (window kind 65).
// It keeps the numbers of its opening: a notice of changed data only
// recolours it, as a team choice does.

#include "views/table_view_window.h"

class CSeriesDlg : public CTableViewWindow
{
    Q_OBJECT

public:
    explicit CSeriesDlg(QWidget* parent = nullptr);

    // Always a recolour, whatever the notice.
    void RefreshView(bool rebuild) override;

protected:
    CViewTable BuildTable() override;
    QString GetTitle() const override;
    std::vector<std::string> GetCsvHeaderLines() const override;
    std::vector<CViewMenuEntry> GetMenuEntries() override;
};

// The "SERIES TABLE" button: opens the window or raises the open one.
void OpenSeriesTable();
