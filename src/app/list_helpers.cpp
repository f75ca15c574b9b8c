/*
 * Helpers for CColorListCtrl lists: adding columns, colouring cells by team and result, sorting a
 * range of rows by one column, and exporting a list as CSV. The three cell setters share
 * ChooseCellLook, so a cell gets the same look whether it is inserted, filled or recoloured.
 * Sorting builds a CListSortKey for each cell of the column. CListSorter then quicksorts copies of
 * those keys, and the model's rows are reordered once from the order it records. FormatListCsv
 * builds the CSV text, and ExportCsv asks for a path and writes it.
 */
#include "app/list_helpers.h"

#include "model/globals.h"
#include "model/helpers.h"
#include "platform/byte_stream.h"
#include "platform/exceptions.h"
#include "platform/messages.h"
#include "platform/number_text.h"
#include "platform/qt/qt_ui_service.h"

#include <algorithm>
#include <numeric>
#include <utility>

// Bumps the control's column count before inserting, then advances column so repeated calls lay
// columns out left to right; returns what InsertColumn returned.
int AddListColumn(CColorListCtrl& list, int& column, const QString& text, int width, int format)
{
    list.IncrementColumnCount();
    const int inserted = list.InsertColumn(column, text, width, format);
    ++column;
    return inserted;
}

// The result sets the background first: above 0 is a home win, 0 a draw, below 0 an away win. A
// team cell is bold. When colouring by result only its text colour changes, so the result
// background stays; otherwise the team colours replace both. If both team flags are set, the away
// look wins. The fallback applies only while the background is still the default. Example:
// colorByResult, result 2 and a home team give g_clrHomeTeamResultText on g_clrHomeWin, in bold.
CCellLook ChooseCellLook(bool isHomeTeam, bool isAwayTeam, bool colorByResult, int result, ColorRef fallbackBack)
{
    CCellLook look;
    if (colorByResult)
        look.back = result > 0 ? g_clrHomeWin : result == 0 ? g_clrDraw : g_clrAwayWin;
    if (isHomeTeam) {
        look.bold = true;
        if (colorByResult) {
            look.text = g_clrHomeTeamResultText;
        } else {
            look.back = g_clrHomeTeamBack;
            look.text = g_clrHomeTeamText;
        }
    }
    if (isAwayTeam) {
        look.bold = true;
        if (colorByResult) {
            look.text = g_clrAwayTeamResultText;
        } else {
            look.back = g_clrAwayTeamBack;
            look.text = g_clrAwayTeamText;
        }
    }
    if (look.back == kDefaultColor && fallbackBack != kDefaultColor)
        look.back = fallbackBack;
    return look;
}

// Bold and underline go to column 0 only; returns the underline call's result.
int InsertColoredListItem(CColorListCtrl& list, int row, bool isHomeTeam, bool isAwayTeam, bool colorByResult,
                          int result, const QString& text, ColorRef fallbackBack, bool underline)
{
    const CCellLook look = ChooseCellLook(isHomeTeam, isAwayTeam, colorByResult, result, fallbackBack);
    list.InsertColorItem(row, text, look.text, look.back);
    list.SetCellBold(row, 0, look.bold);
    return list.SetCellUnderline(row, 0, underline);
}

// Advances column so a row can be filled cell by cell.
void SetColoredListSubItem(CColorListCtrl& list, int row, int& column, bool isHomeTeam, bool isAwayTeam,
                           bool colorByResult, int result, const QString& text, ColorRef fallbackBack)
{
    const CCellLook look = ChooseCellLook(isHomeTeam, isAwayTeam, colorByResult, result, fallbackBack);
    list.SetColorItemText(row, column, text, look.text, look.back);
    list.SetCellBold(row, column, look.bold);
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

// Cycles a column's sort state: below 0 becomes 0, then 0 and 1 alternate; for example -1 → 0 → 1
// → 0.
void NextSortDirection(int& state)
{
    state = state < 0 ? 0 : (state + 1) % 2;
}

namespace {

double LeadingNumber(const std::string& bytes)
{
    return ParseDouble(bytes.c_str());
}

// Whether the whole text, blanks around it aside, reads as a number.
bool IsWholeNumber(const QString& text)
{
    const std::string bytes = ToStdString(text.trimmed());
    if (bytes.empty())
        return false;
    const char* end = nullptr;
    // The text counts as a whole number only when parsing ends at its terminator.
    ParseDoublePrefix(bytes.c_str(), &end);
    return *end == '\0';
}

// Whether a text that reads as value counts as a number.
bool IsNumberText(const QString& text, double value)
{
    // A value that changes when printed with six decimals and read back does not count; for
    // example 0.1234567 prints as 0.123457.
    if (ParseDouble(FormatFixed(value, 6).c_str()) != value)
        return false;
    // A text that reads as 0 is a number only when it is one as a whole:
    // "0:1" or a name is no number, while "0" and "0.0" are.
    return value != 0.0 || IsWholeNumber(text);
}

// A quicksort over the keys of rows first..last that records where each row
// goes; the list itself is reordered once at the end.
class CListSorter
{
public:
    // Entry 0 holds row first; each entry keeps its cell's key and original row, so the final
    // order can be read off after sorting.
    CListSorter(const CColorListCtrl& list, int column, bool ascending, int first, int last)
        : m_bAscending(ascending), m_nFirst(first)
    {
        m_entries.reserve(static_cast<size_t>(last - first + 1));
        for (int row = first; row <= last; ++row)
            m_entries.push_back({list.GetItemText(row, column), row});
    }

    void Sort(int first, int last)
    {
        // The smaller part is sorted by a nested call and the larger one by the
        // loop, so the nesting stays shallow; each range chooses its own kind.
        while (first < last) {
            // The pivot is copied because the swaps below move the entries that Key's references
            // point into.
            const CListSortKey pivot = Key((first + last) / 2);
            // The kind is chosen for this range alone, so a subrange holding only numbers compares
            // numerically even when the column mixes kinds.
            const int kind = ChooseKind(first, last);
            int i = first;
            int j = last;
            while (i <= j) {
                // Ascending, i skips keys below the pivot and j skips keys above it; descending
                // reverses both. The bounds keep both scans inside the range.
                while (i < last && CompareListTexts(!m_bAscending, kind, Key(i), pivot))
                    ++i;
                while (j > first && CompareListTexts(m_bAscending, kind, Key(j), pivot))
                    --j;
                if (i <= j) {
                    // Entries with equal texts stay where they are; the indices still move on.
                    if (Key(i).text != Key(j).text)
                        std::swap(Entry(i), Entry(j));
                    ++i;
                    --j;
                }
            }
            if ((j - first) < (last - i)) {
                if (first < j)
                    Sort(first, j);
                first = i;
            } else {
                if (i < last)
                    Sort(i, last);
                last = j;
            }
        }
    }

    // Every row of the list in its sorted place, as CColorListModel::ReorderRows takes it.
    std::vector<int> GetOrder(int rowCount) const
    {
        // Rows outside the sorted range keep their own index; order[first + i] gets the original
        // row of the i-th sorted entry.
        std::vector<int> order(static_cast<size_t>(rowCount));
        std::iota(order.begin(), order.end(), 0);
        for (size_t i = 0; i < m_entries.size(); ++i)
            order[static_cast<size_t>(m_nFirst) + i] = m_entries[i].row;
        return order;
    }

private:
    struct CEntry
    {
        CListSortKey key;
        int row;
    };

    CEntry& Entry(int row) { return m_entries[static_cast<size_t>(row - m_nFirst)]; }
    const CListSortKey& Key(int row) const { return m_entries[static_cast<size_t>(row - m_nFirst)].key; }

    // Stops scanning once neither kind can hold; dates win over numbers when every key is both.
    int ChooseKind(int first, int last) const
    {
        bool allNumbers = true;
        bool allDates = true;
        for (int row = first; row <= last && (allNumbers || allDates); ++row) {
            allNumbers = allNumbers && Key(row).isNumber;
            allDates = allDates && Key(row).isDate;
        }
        if (allDates)
            return kCompareDate;
        return allNumbers ? kCompareNumber : kCompareText;
    }

    bool m_bAscending;
    int m_nFirst;
    std::vector<CEntry> m_entries;
};

} // namespace

// date starts at 0; isDate is whatever ParseMonthNameDate returns, and isNumber needs IsNumberText
// to accept the leading number.
CListSortKey::CListSortKey(const QString& cellText)
    : text(cellText)
    , date(0)
{
    const std::string bytes = ToStdString(cellText);
    number = LeadingNumber(bytes);
    isNumber = IsNumberText(cellText, number);
    isDate = ParseMonthNameDate(bytes, date);
}

// Builds a three-way order by the chosen kind, with texts compared case-sensitively by character
// codes. greater then asks for an order above 0, otherwise below 0. Equal keys give false either
// way, which stops the partition scans at keys equal to the pivot.
bool CompareListTexts(bool greater, int kind, const CListSortKey& a, const CListSortKey& b)
{
    int order;
    if (kind == kCompareNumber)
        order = a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
    else if (kind == kCompareDate)
        order = a.date < b.date ? -1 : a.date > b.date ? 1 : 0;
    else
        order = QString::compare(a.text, b.text, Qt::CaseSensitive);
    return greater ? order > 0 : order < 0;
}

// Returns 0 without changing anything for a column outside the header or for fewer than two rows.
// A last of -1, or one past the end, means the last row, and first is clamped to 0. Example: 10
// rows with first 0 and last -1 sorts rows 0 to 9 and returns 1. A nonzero direction sorts
// ascending.
int SortListRows(CColorListCtrl& list, int column, int direction, int first, int last)
{
    if (column < 0 || column >= list.GetHeaderColumnCount())
        return 0;
    if (last == -1 || last >= list.GetItemCount())
        last = list.GetItemCount() - 1;
    first = std::max(first, 0);
    if (first >= last)
        return 0;
    CWaitCursor wait;
    CListSorter sorter(list, column, direction != 0, first, last);
    sorter.Sort(first, last);
    list.GetModel().ReorderRows(sorter.GetOrder(list.GetItemCount()));
    return 1;
}

// Writes the title, a blank line and each header line, then every row with each cell followed by
// ';', the last cell too. With BeforeFirstAndLastCell a three-column row a, b, c becomes " a;b;
// c;".
std::string FormatListCsv(const CColorListCtrl& list, const std::string& title,
                          const std::vector<std::string>& headerLines, CsvCellBlank blank)
{
    std::string csv = title + "\n\n";
    for (const std::string& line : headerLines)
        csv += line + "\n";
    const int columns = list.GetHeaderColumnCount();
    for (int row = 0; row < list.GetItemCount(); ++row) {
        for (int column = 0; column < columns; ++column) {
            const bool firstOrLast = column == 0 || column == columns - 1;
            if (blank == CsvCellBlank::BeforeEveryCell ||
                (blank == CsvCellBlank::BeforeFirstAndLastCell && firstOrLast))
                csv += ' ';
            csv += ToStdString(list.GetItemText(row, column)) + ";";
        }
        csv += "\n";
    }
    return csv;
}

// An empty path from the save dialog counts as cancelled and returns false before format runs. A
// CFileException is shown with its file name and returns false; other exceptions pass to the
// caller.
bool ExportCsv(const std::function<std::string()>& format)
{
    const std::string path =
        GetMessageService().AskSaveFileName({}, "CSV Export Files (*.csv)|*.csv||", "csv", g_strDataDir);
    if (path.empty())
        return false;
    try {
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
    // Capturing by reference holds because ExportCsv calls the lambda before it returns.
    return ExportCsv([&] { return FormatListCsv(list, title, headerLines); });
}
