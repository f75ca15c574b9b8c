#pragma once

#include <algorithm>
#include <cassert>
#include <span>
#include <utility>
#include <vector>

// The one sort scheme of every record list: an in-place quicksort whose pivot
// is the first record of the range. It is not stable, and which of several
// records with equal keys comes first is fixed by these exact steps: the lists,
// the replays and the predictor show that order, so no library sort may stand
// in for it.
//
// Partition(first, last): i = first; for j = first+1..last, when the record at
// j comes before the pivot (the record at first, which does not move during the
// pass), i += 1 and the records at i and j are exchanged when i != j; finally
// the records at first and i are exchanged.
//
// The two parts of a partition are disjoint, so sorting them in either order
// gives the same result: the smaller part is sorted by a nested call and the
// larger one by the loop, which keeps the nesting at most log2(n) deep even for
// input that is already in order (quadratic time then, but no stack overflow).
//
// comesBefore(j, pivot) tells whether the record at index j comes before the
// record at index pivot; exchange(a, b) exchanges the records at a and b (and
// those of any parallel list).

// The Partition above over a closed range of two records or more: the
// records that come before the first are moved ahead of it, and it after them.
// Returns where the first (the pivot) now stands, or -1 when lookForOrder asked
// to look whether the range is in order already and it was (nothing moved).
template <class ComesBefore, class Exchange>
int PartitionRange(int first, int last, bool lookForOrder, ComesBefore& comesBefore, Exchange& exchange)
{
    if (lookForOrder) {
        bool ordered = true;
        for (int j = first + 1; j <= last && ordered; ++j)
            ordered = !comesBefore(j, j - 1);
        if (ordered)
            return -1;
    }
    int i = first;
    for (int j = first + 1; j <= last; ++j) {
        if (comesBefore(j, first)) {
            ++i;
            if (i != j)
                exchange(i, j);
        }
    }
    if (i != first)
        exchange(first, i);
    return i;
}

// The passes of the scheme over a closed range. With keysInOrder, the
// comparison is a strict weak order (a comparison of keys, not a rule that
// compares some records with nothing): then a range already in order, its
// records all equal say, comes out of the passes unchanged, as no record comes
// before the first of its range and no pass exchanges anything. Such a range,
// which costs the passes quadratic time, is left as it is at once; whether one
// is in order is looked at only where a pass found nothing before its pivot
// (and at the start), so that ranges in no order pay nothing for it.
template <class ComesBefore, class Exchange>
void QuickSortRange(int first, int last, ComesBefore&& comesBefore, Exchange&& exchange, bool keysInOrder = false)
{
    bool lookForOrder = keysInOrder;
    while (first < last) {
        const int i = PartitionRange(first, last, lookForOrder, comesBefore, exchange);
        if (i < 0)
            return;
        lookForOrder = keysInOrder && (i == first || i == last);

        if (i - first < last - i) {
            QuickSortRange(first, i - 1, comesBefore, exchange, keysInOrder);
            first = i + 1;
        } else {
            QuickSortRange(i + 1, last, comesBefore, exchange, keysInOrder);
            last = i - 1;
        }
    }
}

// A closed range of positions.
struct CRecordRange
{
    int first;
    int last;
};

// The passes of QuickSortRange over a closed range whose first position lies
// below limit, except that a part of a partition lying wholly at or beyond
// limit is not sorted but added to aside. The two parts of a partition are
// sorted each on its own, so leaving one aside changes nothing in the other:
// every position below limit ends holding exactly the record that
// QuickSortRange puts there, ties included, and sorting the ranges set aside
// (each with QuickSortRange, in any order) gives the rest of its order. A
// reader of the nearest few records of a long list pays for those alone.
template <class ComesBefore, class Exchange>
void QuickSortRangeBelow(int first, int last, int limit, ComesBefore&& comesBefore, Exchange&& exchange,
                         bool keysInOrder, std::vector<CRecordRange>& aside)
{
    assert(first < limit || first >= last);
    bool lookForOrder = keysInOrder;
    while (first < last) {
        const int i = PartitionRange(first, last, lookForOrder, comesBefore, exchange);
        if (i < 0)
            return;
        lookForOrder = keysInOrder && (i == first || i == last);

        if (i + 1 >= limit) {
            // A part of one record is in its place already.
            if (i + 1 < last)
                aside.push_back({i + 1, last});
            last = i - 1;
        } else if (i - first < last - i) {
            QuickSortRangeBelow(first, i - 1, limit, comesBefore, exchange, keysInOrder, aside);
            first = i + 1;
        } else {
            QuickSortRangeBelow(i + 1, last, limit, comesBefore, exchange, keysInOrder, aside);
            last = i - 1;
        }
    }
}

// A list ordered on the scheme only as far as it is read: the records below
// GetSortedCount() stand where SortRecordsByKey puts them, ties included, and
// reading further sorts further. comesBefore(record, pivot) compares keys (a
// strict weak order). The list must not change otherwise while it is read.
template <class Record, class ComesBefore>
class CRecordsSortedAsRead
{
public:
    CRecordsSortedAsRead(std::span<Record> list, ComesBefore comesBefore)
        : m_list(list), m_comesBefore(std::move(comesBefore))
    {
        if (list.size() > 1)
            m_aside.push_back({0, static_cast<int>(list.size()) - 1});
    }
    CRecordsSortedAsRead(std::vector<Record>& list, ComesBefore comesBefore)
        : CRecordsSortedAsRead(std::span<Record>(list), std::move(comesBefore))
    {
    }

    int GetCount() const { return static_cast<int>(m_list.size()); }
    int GetSortedCount() const { return m_nSorted; }

    // Sorts the first count records (all when count is larger).
    void SortFirst(int count)
    {
        count = std::min(count, GetCount());
        if (count <= m_nSorted)
            return;
        std::vector<CRecordRange> ranges;
        ranges.swap(m_aside);
        for (const CRecordRange& range : ranges) {
            if (range.first >= count) {
                m_aside.push_back(range);
                continue;
            }
            QuickSortRangeBelow(
                range.first, range.last, count,
                [this](int j, int pivot) { return m_comesBefore(m_list[j], m_list[pivot]); },
                [this](int a, int b) { std::swap(m_list[a], m_list[b]); }, true, m_aside);
        }
        m_nSorted = count;
    }

    // The record at that position of the sorted order; a read past the sorted
    // records sorts as far again.
    const Record& operator[](int position)
    {
        assert(position >= 0 && position < GetCount());
        if (position >= m_nSorted)
            SortFirst(std::max(position + 1, 2 * m_nSorted));
        return m_list[position];
    }

private:
    std::span<Record> m_list;
    ComesBefore m_comesBefore;
    std::vector<CRecordRange> m_aside;
    int m_nSorted = 0;
};

// The scheme over one list: comesBefore(record, pivot) compares two records.
// first and last index a closed range; an empty list passes last = -1.
template <class Record, class ComesBefore>
void SortRecords(std::vector<Record>& list, int first, int last, ComesBefore&& comesBefore)
{
    assert(first >= 0 || first > last);
    assert(last < static_cast<int>(list.size()));
    QuickSortRange(
        first, last,
        [&](int j, int pivot) { return comesBefore(list[j], list[pivot]); },
        [&](int a, int b) { std::swap(list[a], list[b]); });
}

// The same over a comparison of keys (a strict weak order), which lets a
// range already in order go at once (see QuickSortRange): the same result.
template <class Record, class ComesBefore>
void SortRecordsByKey(std::vector<Record>& list, int first, int last, ComesBefore&& comesBefore)
{
    assert(first >= 0 || first > last);
    assert(last < static_cast<int>(list.size()));
    QuickSortRange(
        first, last, [&](int j, int pivot) { return comesBefore(list[j], list[pivot]); },
        [&](int a, int b) { std::swap(list[a], list[b]); }, true);
}

// The scheme over two parallel lists that are exchanged together;
// comesBefore(j, pivot) receives indexes so it can look at both lists.
template <class RecordA, class RecordB, class ComesBefore>
void SortParallelRecords(std::vector<RecordA>& list, std::vector<RecordB>& parallel, int first, int last,
                         ComesBefore&& comesBefore)
{
    assert(last < static_cast<int>(list.size()) && last < static_cast<int>(parallel.size()));
    QuickSortRange(first, last, comesBefore, [&](int a, int b) {
        std::swap(list[a], list[b]);
        std::swap(parallel[a], parallel[b]);
    });
}
