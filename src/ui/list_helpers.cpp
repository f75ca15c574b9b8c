/*
 * Shared by the list views to build and use a CColorListCtrl. The three cell helpers ask
 * ChooseCellLook for a text colour, back colour and bold flag from the team flags, the result and
 * the fallback, and write that look into one cell. The sort gathers a column's texts and lets the
 * model reorder its rows. ExportCsv asks for a file before the text is built, so a cancelled
 * export formats nothing.
 */
#include "ui/list_helpers.h"

#include "model/globals.h"
#include "model/helpers.h"
#include "platform/byte_stream.h"
#include "platform/exceptions.h"
#include "platform/messages.h"
#include "platform/number_text.h"
#include "platform/qt/qt_ui_service.h"

#include <QScrollBar>

#include <algorithm>
#include <numeric>
#include <utility>

int AddListColumn(CColorListCtrl& list, int& column, const QString& text, int width, int format)
{
    list.IncrementColumnCount();
    const int inserted = list.InsertColumn(column, text, width, format);
    // The index moves on whatever InsertColumn returned, so repeated calls fill columns 0, 1, 2 in
    // turn.
    ++column;
    return inserted;
}

int InsertColoredListItem(CColorListCtrl& list, int row, bool isHomeTeam, bool isAwayTeam, bool colorByResult,
                          int result, const QString& text, ColorRef fallbackBack, bool underline)
{
    const CCellLook look = ChooseCellLook(isHomeTeam, isAwayTeam, colorByResult, result, fallbackBack);
    list.InsertColorItem(row, text, look.text, look.back);
    list.SetCellBold(row, 0, look.bold);
    // Underline applies only to column 0, the cell this item was inserted with.
    return list.SetCellUnderline(row, 0, underline);
}

void SetColoredListSubItem(CColorListCtrl& list, int row, int& column, bool isHomeTeam, bool isAwayTeam,
                           bool colorByResult, int result, const QString& text, ColorRef fallbackBack)
{
    const CCellLook look = ChooseCellLook(isHomeTeam, isAwayTeam, colorByResult, result, fallbackBack);
    list.SetColorItemText(row, column, text, look.text, look.back);
    list.SetCellBold(row, column, look.bold);
    // Successive calls fill one row from left to right through the shared index.
    ++column;
}

int SetListCellColors(CColorListCtrl& list, int row, int column, bool isHomeTeam, bool isAwayTeam, bool colorByResult,
                      int result, ColorRef fallbackBack)
{
    const CCellLook look = ChooseCellLook(isHomeTeam, isAwayTeam, colorByResult, result, fallbackBack);
    list.SetCellTextColor(row, column, look.text);
    list.SetCellBackColor(row, column, look.back);
    return list.SetCellBold(row, column, look.bold);
}

ColorRef GetBetRatioColor(int kind)
{
    if (kind == 1)
        return g_clrBetRatioProfit;
    if (kind == 2)
        return g_clrBetRatioLoss;
    return kDefaultColor;
}

int GetListHeightForRows(int rows)
{
    if (rows >= 25)
        return 390;
    // 12 rows give 12 * 15 + 15 = 195 pixels; 24 give 375, just under the fixed 390 from 25 rows.
    if (rows > 9)
        return rows * 15 + 15;
    return 150;
}

int GetWholeColumnsWidth(const CColorListCtrl& list, bool scrollBar)
{
    // The frame is counted once on each side.
    int width = 2 * list.frameWidth();
    for (int column = 0; column < list.GetHeaderColumnCount(); ++column)
        width += list.columnWidth(column);
    if (scrollBar)
        width += list.verticalScrollBar()->sizeHint().width();
    return width;
}

void NextSortDirection(int& state)
{
    // Example: -1 becomes 0, 0 becomes 1, and 1 becomes 0 again.
    state = state < 0 ? 0 : (state + 1) % 2;
}

int SortListRows(CColorListCtrl& list, int column, int direction, int first, int last)
{
    if (column < 0 || column >= list.GetHeaderColumnCount())
        return 0;
    // With 5 rows, last -1 or 9 becomes 4; first 4 then leaves fewer than two rows, and 0 is
    // returned.
    if (last == -1 || last >= list.GetItemCount())
        last = list.GetItemCount() - 1;
    first = std::max(first, 0);
    if (first >= last)
        return 0;
    CWaitCursor wait;
    std::vector<std::string> texts;
    texts.reserve(static_cast<size_t>(list.GetItemCount()));
    // Texts of every row are gathered, not only the range, so the order that is returned indexes
    // the whole list.
    for (int row = 0; row < list.GetItemCount(); ++row)
        texts.push_back(ToStdString(list.GetItemText(row, column)));
    list.GetModel().ReorderRows(SortListTexts(texts, direction, first, last));
    return 1;
}

std::string FormatListCsv(const CColorListCtrl& list, const std::string& title,
                          const std::vector<std::string>& headerLines, CsvCellBlank blank)
{
    std::string csv = FormatCsvCell(title) + "\n\n";
    for (const std::string& line : headerLines)
        csv += line + "\n";
    const int columns = list.GetHeaderColumnCount();
    for (int row = 0; row < list.GetItemCount(); ++row) {
        for (int column = 0; column < columns; ++column) {
            // With a single column, column 0 is both first and last.
            const bool firstOrLast = column == 0 || column == columns - 1;
            // The blank is part of the cell: a quoted cell holds it inside its quotes.
            std::string cell;
            if (blank == CsvCellBlank::BeforeEveryCell ||
                (blank == CsvCellBlank::BeforeFirstAndLastCell && firstOrLast))
                cell += ' ';
            cell += ToStdString(list.GetItemText(row, column));
            csv += FormatCsvCell(cell) + ";";
        }
        csv += "\n";
    }
    return csv;
}

bool ExportCsv(const std::function<std::string()>& format)
{
    const std::string path =
        GetMessageService().AskSaveFileName({}, "CSV Export Files (*.csv)|*.csv||", "csv", g_strDataDir);
    if (path.empty())
        return false;
    try {
        // format runs only after a path was chosen. Only a CFileException is caught; any other
        // exception passes to the caller.
        WriteWholeFile(path, format());
        return true;
    } catch (const CFileException& e) {
        ShowError("File problem : " + e.GetFileName(), "Error");
    }
    return false;
}

bool ExportListAsCsv(const CColorListCtrl& list, const std::string& title,
                     const std::vector<std::string>& headerLines)
{
    // The lambda holds references, which is sound because ExportCsv calls it before returning. The
    // blank stays None.
    return ExportCsv([&] { return FormatListCsv(list, title, headerLines); });
}
