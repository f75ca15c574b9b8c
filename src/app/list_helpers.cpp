#include "app/list_helpers.h"

#include "model/globals.h"
#include "model/helpers.h"
#include "platform/byte_stream.h"
#include "platform/exceptions.h"
#include "platform/messages.h"
#include "platform/number_text.h"
#include "platform/qt/qt_ui_service.h"

int AddListColumn(CColorListCtrl& list, int& column, const QString& text, int width, int format)
{
    list.IncrementColumnCount();
    const int inserted = list.InsertColumn(column, text, width, format);
    ++column;
    return inserted;
}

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

int InsertColoredListItem(CColorListCtrl& list, int row, bool isHomeTeam, bool isAwayTeam, bool colorByResult,
                          int result, const QString& text, ColorRef fallbackBack, bool underline)
{
    const CCellLook look = ChooseCellLook(isHomeTeam, isAwayTeam, colorByResult, result, fallbackBack);
    list.InsertColorItem(row, text, look.text, look.back);
    list.SetCellBold(row, 0, look.bold);
    return list.SetCellUnderline(row, 0, underline);
}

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

void NextSortDirection(int& state)
{
    state = state < 0 ? 0 : (state + 1) % 2;
}

namespace {

double LeadingNumber(const QString& text)
{
    return ParseDouble(ToStdString(text).c_str());
}

int DateNumber(const QString& text)
{
    int32_t date = 0;
    ParseMonthNameDate(ToStdString(text), date);
    return date;
}

// Whether the whole text, blanks around it aside, reads as a number.
bool IsWholeNumber(const QString& text)
{
    const std::string bytes = ToStdString(text.trimmed());
    if (bytes.empty())
        return false;
    const char* end = nullptr;
    ParseDoublePrefix(bytes.c_str(), &end);
    return *end == '\0';
}

// The sorted column's texts with what the comparisons read from them, taken
// once and moved with their rows: the comparisons then convert no text again.
struct CSortKey
{
    QString text;
    bool isNumber;
    bool isDate;
    double number;
    int date;
};

class CListSorter
{
public:
    CListSorter(CColorListCtrl& list, int column, bool ascending, int first, int last)
        : m_list(list), m_bAscending(ascending), m_nFirst(first)
    {
        m_keys.reserve(static_cast<size_t>(last - first + 1));
        for (int row = first; row <= last; ++row) {
            const QString text = list.GetItemText(row, column);
            m_keys.push_back({text, IsListNumberText(text), IsListDateText(text), LeadingNumber(text), DateNumber(text)});
        }
    }

    void Sort(int first, int last)
    {
        // The smaller part is sorted by a nested call and the larger one by the
        // loop, so the nesting stays shallow; each range chooses its own kind.
        while (first < last) {
            const CSortKey pivot = Key((first + last) / 2);
            const int kind = ChooseKind(first, last);
            int i = first;
            int j = last;
            while (i <= j) {
                while (i < last && Compare(!m_bAscending, kind, Key(i), pivot))
                    ++i;
                while (j > first && Compare(m_bAscending, kind, Key(j), pivot))
                    --j;
                if (i <= j) {
                    if (Key(i).text != Key(j).text)
                        Swap(i, j);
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

private:
    const CSortKey& Key(int row) const { return m_keys[static_cast<size_t>(row - m_nFirst)]; }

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

    static bool Compare(bool greater, int kind, const CSortKey& a, const CSortKey& b)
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

    void Swap(int a, int b)
    {
        SwapListRows(m_list, a, b);
        std::swap(m_keys[static_cast<size_t>(a - m_nFirst)], m_keys[static_cast<size_t>(b - m_nFirst)]);
    }

    CColorListCtrl& m_list;
    bool m_bAscending;
    int m_nFirst;
    std::vector<CSortKey> m_keys;
};

} // namespace

bool IsListNumberText(const QString& text)
{
    const double value = LeadingNumber(text);
    const std::string printed = FormatFixed(value, 6);
    if (ParseDouble(printed.c_str()) != value)
        return false;
    // A text that reads as 0 is a number only when it is one as a whole:
    // "0:1" or a name is no number, while "0" and "0.0" are.
    return value != 0.0 || IsWholeNumber(text);
}

bool IsListDateText(const QString& text)
{
    int32_t date = 0;
    return ParseMonthNameDate(ToStdString(text), date);
}

bool CompareListTexts(bool greater, int kind, const QString& a, const QString& b)
{
    int order;
    if (kind == kCompareNumber) {
        const double x = LeadingNumber(a), y = LeadingNumber(b);
        order = x < y ? -1 : x > y ? 1 : 0;
    } else if (kind == kCompareDate) {
        const int x = DateNumber(a), y = DateNumber(b);
        order = x < y ? -1 : x > y ? 1 : 0;
    } else {
        order = QString::compare(a, b, Qt::CaseSensitive);
    }
    return greater ? order > 0 : order < 0;
}

void SwapListRows(CColorListCtrl& list, int a, int b)
{
    list.SwapRows(a, b);
}

int SortListRows(CColorListCtrl& list, int column, int direction, int first, int last)
{
    if (column < 0 || column >= list.GetHeaderColumnCount())
        return 0;
    if (last == -1)
        last = list.GetItemCount() - 1;
    if (first >= last)
        return 0;
    CWaitCursor wait;
    CListSorter(list, column, direction != 0, first, last).Sort(first, last);
    list.viewport()->update();
    return 1;
}

std::string FormatListCsv(const CColorListCtrl& list, const std::string& title,
                          const std::vector<std::string>& headerLines)
{
    std::string csv = title + "\n\n";
    for (const std::string& line : headerLines)
        csv += line + "\n";
    const int columns = list.GetHeaderColumnCount();
    for (int row = 0; row < list.GetItemCount(); ++row) {
        for (int column = 0; column < columns; ++column)
            csv += ToStdString(list.GetItemText(row, column)) + ";";
        csv += "\n";
    }
    return csv;
}

bool ExportListAsCsv(const CColorListCtrl& list, const std::string& title,
                     const std::vector<std::string>& headerLines)
{
    const std::string path =
        GetMessageService().AskSaveFileName({}, "CSV Export Files (*.csv)|*.csv||", "csv", g_strDataDir);
    if (path.empty())
        return false;
    try {
        WriteWholeFile(path, FormatListCsv(list, title, headerLines));
        return true;
    } catch (const CFileException& e) {
        ShowError("File problem : " + e.GetFileName(), "Error");
    }
    return false;
}
