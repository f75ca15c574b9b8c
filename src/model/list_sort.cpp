#include "model/list_sort.h"

#include "model/helpers.h"
#include "platform/number_text.h"

#include <numeric>
#include <utility>

namespace {

std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r\n\v\f");
    if (first == std::string::npos)
        return {};
    const size_t last = text.find_last_not_of(" \t\r\n\v\f");
    return text.substr(first, last - first + 1);
}

// Whether the whole text, blanks around it aside, reads as a number.
bool IsWholeNumber(const std::string& text)
{
    const std::string bytes = Trimmed(text);
    if (bytes.empty())
        return false;
    const char* end = nullptr;
    ParseDoublePrefix(bytes.c_str(), &end);
    return *end == '\0';
}

// Whether a text that reads as value counts as a number.
bool IsNumberText(const std::string& text, double value)
{
    if (ParseDouble(FormatFixed(value, 6).c_str()) != value)
        return false;
    // A text that reads as 0 is a number only when it is one as a whole:
    // "0:1" or a name is no number, while "0" and "0.0" are.
    return value != 0.0 || IsWholeNumber(text);
}

// A quicksort over the keys of rows first..last that records where each row goes.
class CListSorter
{
public:
    CListSorter(const std::vector<std::string>& texts, bool ascending, int first, int last)
        : m_bAscending(ascending), m_nFirst(first)
    {
        m_entries.reserve(static_cast<size_t>(last - first + 1));
        for (int row = first; row <= last; ++row)
            m_entries.push_back({CListSortKey(texts[static_cast<size_t>(row)]), row});
    }

    void Sort(int first, int last)
    {
        // The smaller part is sorted by a nested call and the larger one by the
        // loop, so the nesting stays shallow; each range chooses its own kind.
        while (first < last) {
            const CListSortKey pivot = Key((first + last) / 2);
            const int kind = ChooseKind(first, last);
            int i = first;
            int j = last;
            while (i <= j) {
                while (i < last && CompareListTexts(!m_bAscending, kind, Key(i), pivot))
                    ++i;
                while (j > first && CompareListTexts(m_bAscending, kind, Key(j), pivot))
                    --j;
                if (i <= j) {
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

    std::vector<int> GetOrder(int rowCount) const
    {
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

CListSortKey::CListSortKey(std::string cellText)
    : text(std::move(cellText))
    , date(0)
{
    number = ParseDouble(text.c_str());
    isNumber = IsNumberText(text, number);
    isDate = ParseMonthNameDate(text, date);
}

bool CompareListTexts(bool greater, int kind, const CListSortKey& a, const CListSortKey& b)
{
    int order;
    if (kind == kCompareNumber)
        order = a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
    else if (kind == kCompareDate)
        order = a.date < b.date ? -1 : a.date > b.date ? 1 : 0;
    else
        order = a.text.compare(b.text);
    return greater ? order > 0 : order < 0;
}

std::vector<int> SortListTexts(const std::vector<std::string>& texts, int direction, int first, int last)
{
    const int count = static_cast<int>(texts.size());
    if (last < 0 || last >= count)
        last = count - 1;
    if (first < 0)
        first = 0;
    if (first >= last)
        return {};
    CListSorter sorter(texts, direction != 0, first, last);
    sorter.Sort(first, last);
    return sorter.GetOrder(count);
}
