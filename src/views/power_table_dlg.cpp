/*
 * Shows the power table in a table-view window. The base class builds through BuildTable and keeps
 * the sort in the power-table globals. This class adds captions over the home and away result
 * columns, the title, the CSV header lines and the menu.
 */
#include "views/power_table_dlg.h"

#include "model/globals.h"
#include "platform/qt/qt_ui_service.h"
#include "views/column_captions.h"
#include "views/power_table.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

CPowerTableDlg::CPowerTableDlg(QWidget* parent)
    : CTableViewWindow(kPowerTableWindow, &g_nPowerTableSortOrder, &g_nPowerTableSortColumn, kPowerTableDefaultColumn, 0,
                       parent)
{
    setObjectName(QStringLiteral("powerTable"));
    // The captions of the two groups of result columns, above them.
    GetLayout().insertWidget(0, new CColumnCaptions(GetList(),
                                                    {{QStringLiteral("Home matches"), kPowerTableHomeColumns, kPowerTableHomeColumns + 3},
                                                     {QStringLiteral("Away matches"), kPowerTableAwayColumns, kPowerTableAwayColumns + 3}},
                                                    this));
    GetLayout().addWidget(new QLabel(QStringLiteral("F1 - Help"), this));
    // Build runs only once the captions widget and the help label are in the layout.
    Build();
    move(0, 0);
}

CViewTable CPowerTableDlg::BuildTable()
{
    return BuildPowerTableRows();
}

QString CPowerTableDlg::GetTitle() const
{
    return QStringLiteral("Power table (") + ToQString(g_strCompetitionName) + QStringLiteral(")");
}

std::vector<std::string> CPowerTableDlg::GetCsvHeaderLines() const
{
    // In the first line, the empty fields put "Home matches" in field 5 and "Away matches" in
    // field 9, matching kPowerTableHomeColumns and kPowerTableAwayColumns.
    return {";Powers;;;;Home matches;;;;Away matches",
            "Team;Current;Overall;Home;Away;Wins;Draws;Defeats;%;Wins;Draws;Defeats;%;"};
}

std::vector<CViewMenuEntry> CPowerTableDlg::GetMenuEntries()
{
    // The menu starts with the shared selection-colour entries, followed by this table's own
    // column colours, printing, sorting and export.
    std::vector<CViewMenuEntry> entries = GetSelectionColorEntries();
    entries.push_back({"Home matches columns", [this] { OnColorCommand(g_clrPowerHomeColumns, ColorScope::ThisView); }});
    entries.push_back({"Away matches columns", [this] { OnColorCommand(g_clrPowerAwayColumns, ColorScope::ThisView); }});
    entries.push_back({"Print power table", [this] { OnPrint(); }});
    entries.push_back({"Default sort-ordering", [this] { OnDefaultSortOrdering(); }});
    entries.push_back({"CSV format (Excel)", [this] { OnExportCsv(); }, "Export power table"});
    return entries;
}

void OpenPowerTable()
{
    OpenViewWindow(kPowerTableWindow, [] { return new CPowerTableDlg; });
}
