/*
 * Provides the series table window on top of CTableViewWindow. The constructor passes the window
 * kind, the global sort order and column pointers and the default sort to the base. It then adds
 * captions over the three column groups and a help label, builds the table and moves the window to
 * the top-left corner. BuildTable fills the table from the global teams and matches. RefreshView
 * always passes false to the base, so a data notice never rebuilds it. The menu adds three group
 * colour commands, print, default sort and CSV export to the selection colour entries.
 */
#include "views/series_dlg.h"

#include "model/globals.h"
#include "platform/qt/qt_ui_service.h"
#include "views/column_captions.h"
#include "views/series_table.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

CSeriesDlg::CSeriesDlg(QWidget* parent)
    : CTableViewWindow(kSeriesWindow, &g_nSeriesSortOrder, &g_nSeriesSortColumn, kSeriesTableDefaultColumn,
                       kSeriesTableDefaultDirection, parent)
{
    setObjectName(QStringLiteral("seriesTable"));
    // The captions of the three groups of series, above them.
    GetLayout().insertWidget(0, new CColumnCaptions(GetList(),
                                                    {CColumnCaption::Runs(QStringLiteral("All matches"), 0, 0),
                                                     CColumnCaption::Runs(QStringLiteral("Home matches"), 1, 1),
                                                     CColumnCaption::Runs(QStringLiteral("Away matches"), 2, 2)},
                                                    this));
    GetLayout().addWidget(new QLabel(QStringLiteral("F1 - Help"), this));
    // Build runs only after the captions and the help label are in the layout.
    Build();
    move(0, 0);
}

void CSeriesDlg::RefreshView(bool /*rebuild*/)
{
    // The numbers stay those of the opening until the window is opened anew.
    CTableViewWindow::RefreshView(false);
}

CViewTable CSeriesDlg::BuildTable()
{
    return BuildSeriesTableRows(g_arrTeams, g_arrMatches);
}

QString CSeriesDlg::GetTitle() const
{
    // The title uses g_strCompetitionName as it stands when the title is asked for.
    return QStringLiteral("Series table (") + ToQString(g_strCompetitionName) + QStringLiteral(")");
}

std::vector<std::string> CSeriesDlg::GetCsvHeaderLines() const
{
    return GetSeriesCsvHeaderLines();
}

std::vector<CViewMenuEntry> CSeriesDlg::GetMenuEntries()
{
    std::vector<CViewMenuEntry> entries = GetSelectionColorEntries();
    // Each command changes the global colour that BuildSeriesTableRows hands to that group's
    // columns, and applies to this view only.
    entries.push_back(
        {"All matches serie-columns", [this] { OnColorCommand(g_clrAllSeriesColumns, ColorScope::ThisView); }});
    entries.push_back(
        {"Home matches serie-columns", [this] { OnColorCommand(g_clrHomeSeriesColumns, ColorScope::ThisView); }});
    entries.push_back(
        {"Away matches serie-columns", [this] { OnColorCommand(g_clrAwaySeriesColumns, ColorScope::ThisView); }});
    entries.push_back({"Print series table", [this] { OnPrint(); }});
    entries.push_back({"Default sort-ordering", [this] { OnDefaultSortOrdering(); }});
    // The third text is the title of the submenu the export entry sits in, "Export series table".
    entries.push_back({"CSV format (Excel)", [this] { OnExportCsv(); }, "Export series table"});
    return entries;
}

void OpenSeriesTable()
{
    // OpenViewWindow is given a factory, so a new dialog is constructed only when it decides to
    // open one.
    OpenViewWindow(kSeriesWindow, [] { return new CSeriesDlg; });
}
