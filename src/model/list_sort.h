#pragma once

// The sort of every list the user sorts by a column: the rows' texts of that
// column decide, compared as dates when all are dates, as numbers when all are
// numbers, else as texts. Plain C++, so that a list control and the rows a
// view computes sort alike.

#include <cstdint>
#include <string>
#include <vector>

// How the texts of a sorted range compare.
enum ListCompareKind { kCompareText = 0, kCompareNumber = 1, kCompareDate = 2 };

// A cell text with what the comparisons read from it. A text is a number
// when it reads as one with at most six decimals; one that reads as 0 only
// when it is a number as a whole ("0" and "0.0" are, "0:1" is not). A date is
// a "%d-%b-%Y" text. A sort takes each row's key once, so its comparisons
// convert no text again.
struct CListSortKey
{
    CListSortKey(std::string cellText);

    std::string text;
    bool isNumber;
    bool isDate;
    double number;
    int32_t date;
};

// Whether the first text is greater (greater set) or less than the second,
// compared as a ListCompareKind; texts by their bytes (UTF-8 keeps the order
// of the characters' codes).
bool CompareListTexts(bool greater, int kind, const CListSortKey& a, const CListSortKey& b);

// The new order of rows first..last of texts sorted by them: the row that goes
// to each position of the whole list (rows outside the range stay). Direction 0
// is descending. The kind is chosen anew for each range the quicksort splits,
// and rows with equal texts are never exchanged, so equal rows end up where
// this scheme leaves them. Empty when the range holds fewer than two rows.
std::vector<int> SortListTexts(const std::vector<std::string>& texts, int direction, int first, int last);
