#pragma once

// The window of a table view: a list drawn from the rows its core computed,
// sorted by column clicks with a saved sort pair, recoloured for the main
// window's chosen teams, a right-click menu built from a table of entries,
// colour commands, printing and the CSV export; Escape closes it.

#include "platform/color.h"
#include "ui/window_registry.h"
#include "views/view_table.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class CColorListCtrl;
class QKeyEvent;
class QLabel;
class QMenu;
class QVBoxLayout;

// Who hears of a colour chosen by a colour command.
enum class ColorScope
{
    AllTables,    // every open table view recolours
    LeagueTables, // only the league tables recolour
    ThisView,     // only this window recolours
};

// One entry of a view's right-click menu: a command, or a separator (no
// text). An entry with a submenu text goes into that submenu.
struct CViewMenuEntry
{
    CViewMenuEntry(std::string text, std::function<void()> command, std::string submenu = {})
        : text(std::move(text)), command(std::move(command)), submenu(std::move(submenu))
    {
    }

    std::string text;
    std::function<void()> command;
    std::string submenu;
};

// The table's columns added to a list without any, and its rows drawn with
// the colour settings as they are now: for lists of other windows as well.
void AddViewColumns(CColorListCtrl& list, const CViewTable& table);
void DrawViewRows(CColorListCtrl& list, const CViewTable& table);
// One row of the table inserted into the drawn list at its own position.
void InsertViewRow(CColorListCtrl& list, const CViewTable& table, int index);
// Widens the columns that the row's texts need; a list whose window does not
// fix its size asks for the room.
void FitColumnsToRow(CColorListCtrl& list, int row);
// The drawn rows' colours again, with the settings as they are now; the texts stay.
void RecolorViewRows(CColorListCtrl& list, const CViewTable& table);
// The colour commands of the match results ("Colors" / "Home win" ...),
// shared by every list of matches: a chosen colour repaints the match lists
// and the power comparisons.
std::vector<CViewMenuEntry> GetResultColorEntries();
// Sorts the drawn rows and their table alike by a column and direction.
void SortViewList(CColorListCtrl& list, CViewTable& table, int column, int direction);
// A click on a column of a drawn list: the column's next direction is kept
// in the list's sort state and in the saved sort pair, and the rows sorted.
void SortViewListByClick(CColorListCtrl& list, CViewTable& table, int* sortOrder, int* sortColumn, int column);
// A centred label in the bold "Arial" 16 pixels high that heads a match's windows.
QLabel* MakeHeaderLabel(const std::string& text, const char* objectName, QWidget* parent);
// A right-click menu "Menu" of these entries, owned by the caller.
QMenu* CreateViewMenu(QWidget* owner, const std::vector<CViewMenuEntry>& entries);

class CTableViewWindow : public CViewWindow
{
    Q_OBJECT

public:
    // The sort pair is the view's pair of saved settings (order, column).
    CTableViewWindow(int kind, int* sortOrder, int* sortColumn, int defaultColumn, int defaultDirection,
                     QWidget* parent = nullptr);

    // Rebuilds the rows, or repaints them for the chosen teams and colours.
    void RefreshView(bool rebuild) override;

    CColorListCtrl& GetList() { return *m_pList; }
    const CViewTable& GetTable() const { return m_table; }
    // The CSV text of the list as shown.
    virtual std::string FormatCsv() const;

    // The handlers of the shared commands.
    void OnColumnClick(int column);
    void OnDefaultSortOrdering();
    void OnColorCommand(ColorRef& color, ColorScope scope);
    // Prints the list headed by the title, the window's title when empty.
    void OnPrint(const QString& title = QString());
    void OnExportCsv();
    // The right-click menu; the caller owns it.
    QMenu* CreateMenu();

protected:
    // The view's rows, computed afresh.
    virtual CViewTable BuildTable() = 0;
    virtual QString GetTitle() const = 0;
    virtual std::vector<std::string> GetCsvHeaderLines() const = 0;
    virtual std::vector<CViewMenuEntry> GetMenuEntries() = 0;
    // After a build: the list's height and the window's size.
    virtual void FitToRows();
    // Sizes the list for that many rows (at least 9, at most mostShown, then a
    // scroll bar) and every column whole, and the window around it.
    void FitListToRows(int rows, int mostShown = 25);
    // A double-click on a cell of the row at that place of the list (and of
    // GetTable().rows); nothing by default.
    virtual void OnCellDoubleClicked(int /*row*/, int /*column*/) {}
    // A list whose rows keep the order of their build (headed groups, say):
    // column clicks do nothing, and the default order builds the rows again.
    virtual bool KeepsBuiltOrder() const { return false; }

    // Builds the rows and the list; call once the derived window is made. A
    // build whose columns differ from the list's lays the list out anew.
    void Build();
    // Where a view puts its own controls above and below the list.
    QVBoxLayout& GetLayout() { return *m_pLayout; }
    // The shared entries: selection colours, print, default order, CSV.
    std::vector<CViewMenuEntry> GetSelectionColorEntries();

    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void SetupColumns();
    void Draw();
    void Recolor();
    void RestoreSavedOrder();
    void ApplySort(int column, int direction);

    CColorListCtrl* m_pList = nullptr;
    QVBoxLayout* m_pLayout = nullptr;
    CViewTable m_table;
    int* m_pSortOrder;
    int* m_pSortColumn;
    int m_nDefaultColumn;
    int m_nDefaultDirection;
    bool m_bColumnsSet = false;
    // The columns the list was laid out with.
    std::vector<CViewColumn> m_shownColumns;
};
