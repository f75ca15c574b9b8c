/*
 * Runs the window of a table view and the helpers that draw a CViewTable into a CColorListCtrl.
 * Build asks the derived view for its table, lays the columns out only when they changed, draws
 * the rows, restores the saved sort and sizes the window around the rows; RefreshView either
 * rebuilds or only recolours. The sort pair lives outside the window and is read and written
 * through m_pSortOrder and m_pSortColumn, so column clicks and the default ordering change those
 * settings. The free functions also draw, sort and fit the lists of other windows, and menus are
 * assembled from tables of CViewMenuEntry.
 */
#include "views/table_view_window.h"

#include "model/globals.h"
#include "platform/messages.h"
#include "platform/qt/qt_ui_service.h"
#include "ui/color_list_ctrl.h"
#include "ui/list_helpers.h"
#include "ui/list_print_job.h"

#include <QContextMenuEvent>
#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <memory>

// The sort pointers are stored, not copied, and are dereferenced on every layout and sort, so they
// must stay valid as long as the window.
CTableViewWindow::CTableViewWindow(int kind, int* sortOrder, int* sortColumn, int defaultColumn, int defaultDirection,
                                   QWidget* parent)
    : CViewWindow(kind, parent)
    , m_pSortOrder(sortOrder)
    , m_pSortColumn(sortColumn)
    , m_nDefaultColumn(defaultColumn)
    , m_nDefaultDirection(defaultDirection)
{
    m_pList = new CColorListCtrl(this);
    m_pList->setObjectName(QStringLiteral("viewList"));
    m_pLayout = new QVBoxLayout(this);
    m_pLayout->addWidget(m_pList, 1);
    connect(m_pList, &CColorListCtrl::columnClicked, this, &CTableViewWindow::OnColumnClick);
    connect(m_pList, &CColorListCtrl::cellDoubleClicked, this, [this](int row, int column) {
        // A row index outside m_table.rows never reaches OnCellDoubleClicked, so derived views can
        // index their table directly.
        if (row >= 0 && static_cast<size_t>(row) < m_table.rows.size())
            OnCellDoubleClicked(row, column);
    });
    connect(m_pList, &CColorListCtrl::rightClicked, this, [this](const QPoint& position) {
        // The menu is deleted when exec returns and the unique_ptr goes out of scope.
        const std::unique_ptr<QMenu> menu(CreateMenu());
        menu->exec(position);
    });
}

void CTableViewWindow::Build()
{
    CWaitCursor wait;
    // The order matters: columns before rows so InsertViewRow has columns to fill, the saved sort
    // after drawing so it reorders drawn rows, and the size last, once the row count is known.
    m_table = BuildTable();
    SetupColumns();
    Draw();
    RestoreSavedOrder();
    setWindowTitle(GetTitle());
    FitToRows();
}

void CTableViewWindow::RefreshView(bool rebuild)
{
    if (rebuild) {
        Build();
        return;
    }
    // Without a rebuild, texts and row order stay; only colours and bold are applied anew from the
    // current settings.
    CWaitCursor wait;
    Recolor();
}

namespace {

bool IsSameColumn(const CViewColumn& a, const CViewColumn& b)
{
    return a.header == b.header && a.width == b.width && a.align == b.align && a.pBackground == b.pBackground;
}

} // namespace

void CTableViewWindow::SetupColumns()
{
    // A view whose column set follows a choice lays its list out anew when
    // the set changed.
    if (m_bColumnsSet && std::equal(m_shownColumns.begin(), m_shownColumns.end(), m_table.columns.begin(),
                                    m_table.columns.end(), IsSameColumn))
        return;
    // A later layout with other columns first clears the old ones, so the new set is not appended
    // to them.
    if (m_bColumnsSet)
        m_pList->ResetColumns();
    m_bColumnsSet = true;
    m_shownColumns = m_table.columns;
    AddViewColumns(*m_pList, m_table);
    // Every column starts unsorted (-1), then one column shows the saved direction or, when that
    // does not apply, the default one if the default column exists.
    for (size_t column = 0; column < m_table.columns.size(); ++column)
        m_pList->AddSortState(-1);
    if (IsSavedSortApplicable(m_table, *m_pSortOrder, *m_pSortColumn))
        m_pList->SetSortState(*m_pSortColumn, *m_pSortOrder);
    else if (m_nDefaultColumn < m_pList->GetHeaderColumnCount())
        m_pList->SetSortState(m_nDefaultColumn, m_nDefaultDirection);
}

void AddViewColumns(CColorListCtrl& list, const CViewTable& table)
{
    int running = 0;
    for (const CViewColumn& column : table.columns)
        AddListColumn(list, running, ToQString(column.header), column.width, static_cast<int>(column.align));
    list.setMinimumWidth(GetWholeColumnsWidth(list, true));
}

void DrawViewRows(CColorListCtrl& list, const CViewTable& table)
{
    list.DeleteAllColorItems();
    for (size_t index = 0; index < table.rows.size(); ++index)
        InsertViewRow(list, table, static_cast<int>(index));
}

void InsertViewRow(CColorListCtrl& list, const CViewTable& table, int index)
{
    // An index outside the table's rows adds nothing.
    if (index < 0 || static_cast<size_t>(index) >= table.rows.size())
        return;
    const CViewRow& row = table.rows[static_cast<size_t>(index)];
    for (size_t column = 0; column < table.columns.size(); ++column) {
        const CCellLook look = ResolveCellLook(table, row, column);
        // A row with fewer cells than columns gets empty text in the missing ones, still with the
        // resolved colours.
        const QString text = column < row.cells.size() ? ToQString(row.cells[column].text) : QString();
        // Column 0 creates the row in the list and the other columns only set texts of that new
        // row, so column 0 has to come first.
        if (column == 0)
            list.InsertColorItem(index, text, look.text, look.back);
        else
            list.SetColorItemText(index, static_cast<int>(column), text, look.text, look.back);
        list.SetCellBold(index, static_cast<int>(column), look.bold);
        if (column < row.cells.size() && row.cells[column].underline)
            list.SetCellUnderline(index, static_cast<int>(column), true);
    }
    FitColumnsToRow(list, index);
}

void FitColumnsToRow(CColorListCtrl& list, int row)
{
    // A list that its window does not size itself grows with its columns.
    if (list.WidenColumnsForRow(row) && list.maximumWidth() == QWIDGETSIZE_MAX)
        list.setMinimumWidth(std::max(list.minimumWidth(), GetWholeColumnsWidth(list, true)));
}

void CTableViewWindow::Draw()
{
    DrawViewRows(*m_pList, m_table);
}

void CTableViewWindow::Recolor()
{
    RecolorViewRows(*m_pList, m_table);
}

void RecolorViewRows(CColorListCtrl& list, const CViewTable& table)
{
    // List rows are matched to table rows by position, so the list must hold the rows in table
    // order; SortViewList reorders both together to keep that.
    int index = 0;
    for (const CViewRow& row : table.rows) {
        for (size_t column = 0; column < table.columns.size(); ++column) {
            const CCellLook look = ResolveCellLook(table, row, column);
            list.SetCellTextColor(index, static_cast<int>(column), look.text);
            list.SetCellBackColor(index, static_cast<int>(column), look.back);
            list.SetCellBold(index, static_cast<int>(column), look.bold);
        }
        ++index;
    }
}

void CTableViewWindow::ApplySort(int column, int direction)
{
    SortViewList(*m_pList, m_table, column, direction);
}

namespace {

void ChooseResultColor(ColorRef& color)
{
    // When AskColor reports no choice, the setting and every window stay as they were.
    ColorRef chosen = color;
    if (!GetMessageService().AskColor(color, chosen))
        return;
    color = chosen;
    RefreshMatchWindows();
}

} // namespace

std::vector<CViewMenuEntry> GetResultColorEntries()
{
    return {
        {"Home win", [] { ChooseResultColor(g_clrHomeWin); }, "Colors"},
        {"Draw", [] { ChooseResultColor(g_clrDraw); }, "Colors"},
        {"Away win", [] { ChooseResultColor(g_clrAwayWin); }, "Colors"},
        {"Home team match text", [] { ChooseResultColor(g_clrHomeTeamResultText); }, "Colors"},
        {"Away team match text", [] { ChooseResultColor(g_clrAwayTeamResultText); }, "Colors"},
    };
}

void SortViewList(CColorListCtrl& list, CViewTable& table, int column, int direction)
{
    // The order returned for the sorted table is applied to the list's model, so list and table
    // stay in step; an empty order leaves the list as drawn.
    const std::vector<int> order = SortViewRows(table, column, direction);
    if (!order.empty())
        list.GetModel().ReorderRows(order);
}

void SortViewListByClick(CColorListCtrl& list, CViewTable& table, int* sortOrder, int* sortColumn, int column)
{
    // A click outside the header's columns, such as -1, is ignored.
    if (column < 0 || column >= list.GetHeaderColumnCount())
        return;
    int state = list.GetSortState(column);
    // NextSortDirection advances the column's state in place; the result is saved to the sort pair
    // before the list shows and applies it.
    NextSortDirection(state);
    *sortOrder = state;
    *sortColumn = column;
    list.SetSortState(column, state);
    SortViewList(list, table, column, state);
}

void CTableViewWindow::RestoreSavedOrder()
{
    // Views that keep their built order, and saved pairs that IsSavedSortApplicable rejects for
    // this table, keep the rows as built.
    if (KeepsBuiltOrder() || !IsSavedSortApplicable(m_table, *m_pSortOrder, *m_pSortColumn))
        return;
    m_pList->SetSortState(*m_pSortColumn, *m_pSortOrder);
    ApplySort(*m_pSortColumn, *m_pSortOrder);
}

void CTableViewWindow::OnColumnClick(int column)
{
    if (!KeepsBuiltOrder())
        SortViewListByClick(*m_pList, m_table, m_pSortOrder, m_pSortColumn, column);
}

void CTableViewWindow::OnDefaultSortOrdering()
{
    *m_pSortOrder = -1;
    *m_pSortColumn = -1;
    // Both settings are now -1; a built-order view rebuilds to regain its order, every other one
    // sorts by its default column and direction.
    if (KeepsBuiltOrder())
        Build();
    else
        ApplySort(m_nDefaultColumn, m_nDefaultDirection);
}

void CTableViewWindow::OnColorCommand(ColorRef& color, ColorScope scope)
{
    ColorRef chosen = color;
    if (!GetMessageService().AskColor(color, chosen))
        return;
    color = chosen;
    // The setting is written before the refresh, so the repaint already uses the new colour.
    switch (scope) {
    case ColorScope::AllTables: RefreshTableWindows(false, false); break;
    case ColorScope::LeagueTables: RefreshTableWindows(false, true); break;
    case ColorScope::ThisView: RefreshView(false); break;
    }
}

void CTableViewWindow::OnPrint(const QString& title)
{
    CListPrintJob job;
    job.m_pListCtrl = m_pList;
    job.m_strTitle = title.isEmpty() ? windowTitle() : title;
    job.Print();
}

std::string CTableViewWindow::FormatCsv() const
{
    // Built from m_table, whose rows sorting keeps in the list's order, so the CSV follows the
    // list as shown.
    return FormatViewCsv(m_table, ToStdString(windowTitle()), GetCsvHeaderLines());
}

void CTableViewWindow::OnExportCsv()
{
    ExportCsv([this] { return FormatCsv(); });
}

std::vector<CViewMenuEntry> CTableViewWindow::GetSelectionColorEntries()
{
    return {
        {"Home team row selection", [this] { OnColorCommand(g_clrHomeTeamBack, ColorScope::AllTables); }},
        {"Home team text", [this] { OnColorCommand(g_clrHomeTeamText, ColorScope::AllTables); }},
        {"Away team row selection", [this] { OnColorCommand(g_clrAwayTeamBack, ColorScope::AllTables); }},
        {"Away team text", [this] { OnColorCommand(g_clrAwayTeamText, ColorScope::AllTables); }},
    };
}

QMenu* CTableViewWindow::CreateMenu()
{
    return CreateViewMenu(this, GetMenuEntries());
}

QLabel* MakeHeaderLabel(const std::string& text, const char* objectName, QWidget* parent)
{
    auto* label = new QLabel(ToQString(text), parent);
    label->setObjectName(QLatin1String(objectName));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(16);
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QMenu* CreateViewMenu(QWidget* owner, const std::vector<CViewMenuEntry>& entries)
{
    auto* menu = new QMenu(QStringLiteral("Menu"), owner);
    menu->setObjectName(QStringLiteral("viewMenu"));
    std::map<std::string, QMenu*> submenus;
    for (const CViewMenuEntry& entry : entries) {
        QMenu* target = menu;
        if (!entry.submenu.empty()) {
            // Entries naming the same submenu share one, created at the first such entry; the
            // reference into the map lets the new submenu be stored in place.
            QMenu*& submenu = submenus[entry.submenu];
            if (!submenu)
                submenu = menu->addMenu(ToQString(entry.submenu));
            target = submenu;
        }
        // An entry with empty text becomes a separator and its command is not used.
        if (entry.text.empty())
            target->addSeparator();
        else
            target->addAction(ToQString(entry.text), owner, entry.command);
    }
    return menu;
}

void CTableViewWindow::FitToRows()
{
    FitListToRows(static_cast<int>(m_table.rows.size()));
}

void CTableViewWindow::FitListToRows(int rows, int mostShown)
{
    // The rows the list has room for: 9 for a short table, every row up to
    // the most shown, then a scroll bar. Measured in the list's own row
    // height, which follows the font, and every column shown whole.
    const int shown = std::clamp(rows, 9, std::max(mostShown, 9));
    const int height = m_pList->horizontalHeader()->sizeHint().height() +
                       shown * m_pList->verticalHeader()->defaultSectionSize() + 2 * m_pList->frameWidth();
    // A fixed size, so FitColumnsToRow never widens this list on its own.
    m_pList->setFixedSize(GetWholeColumnsWidth(*m_pList, rows > shown), height);
    adjustSize();
}

void CTableViewWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    CViewWindow::keyPressEvent(event);
}

void CTableViewWindow::contextMenuEvent(QContextMenuEvent* event)
{
    const std::unique_ptr<QMenu> menu(CreateMenu());
    menu->exec(event->globalPos());
}
