#pragma once

#include <algorithm>
#include <cassert>
#include <functional>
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

// Records looked at side by side where few of them are expected to count.
constexpr int kBlock = 8;

// Whether none of the kBlock records from records on comes before bound.
template <class Record, class ComesBefore>
bool NoneBefore(const Record* records, const Record& bound, ComesBefore& comesBefore)
{
    bool any = false;
    for (int k = 0; k < kBlock; ++k)
        any |= comesBefore(records[k], bound);
    return !any;
}

// The first record of [from, to) that comes before bound, or to; the last
// one, or from - 1. A comparison may offer faster looks of its own, as
// LastBefore(from, to, bound), and for the looks over all of a range below,
// CopyBefore(from, to, bound, out) and MoveBeforeAhead(from, to, bound).
template <class Record, class ComesBefore>
Record* FindFirstBefore(Record* from, Record* to, const Record& bound, ComesBefore& comesBefore)
{
    while (to - from >= kBlock && NoneBefore(from, bound, comesBefore))
        from += kBlock;
    while (from != to && !comesBefore(*from, bound))
        ++from;
    return from;
}

template <class Record, class ComesBefore>
Record* FindLastBefore(Record* from, Record* to, const Record& bound, ComesBefore& comesBefore)
{
    if constexpr (requires { comesBefore.LastBefore(from, to, bound); }) {
        return comesBefore.LastBefore(from, to, bound);
    } else {
        while (to - from >= kBlock && NoneBefore(to - kBlock, bound, comesBefore))
            to -= kBlock;
        while (to != from && !comesBefore(*(to - 1), bound))
            --to;
        return to - 1;
    }
}

// The records of [from, to) that come before bound, in order, appended to out.
// Where a comparison copies them itself (CopyBefore, which returns the end of
// the copies), it does so a stretch at a time into room of a known size.
template <class Record, class ComesBefore>
void AppendBefore(Record* from, Record* to, const Record& bound, ComesBefore& comesBefore, std::vector<Record>& out)
{
    if constexpr (requires(Record* room) { comesBefore.CopyBefore(from, to, bound, room); }) {
        constexpr std::ptrdiff_t kStretch = 32 * kBlock;
        Record copies[kStretch];
        while (from != to) {
            Record* const end = from + std::min(kStretch, to - from);
            out.insert(out.end(), copies, comesBefore.CopyBefore(from, end, bound, copies));
            from = end;
        }
    } else {
        for (;; ++from) {
            from = FindFirstBefore(from, to, bound, comesBefore);
            if (from == to)
                break;
            out.push_back(*from);
        }
    }
}

// The records of [from, to) that come before bound moved to its front in
// order, each exchanged with the first record behind those moved so far;
// returns the end of the moved ones.
template <class Record, class ComesBefore>
Record* MoveBeforeAhead(Record* from, Record* to, const Record& bound, ComesBefore& comesBefore)
{
    if constexpr (requires { comesBefore.MoveBeforeAhead(from, to, bound); }) {
        return comesBefore.MoveBeforeAhead(from, to, bound);
    } else {
        Record* ahead = from;
        for (Record* next = from;; ++next) {
            next = FindFirstBefore(next, to, bound, comesBefore);
            if (next == to)
                break;
            std::swap(*ahead, *next);
            ++ahead;
        }
        return ahead;
    }
}

// The passes of QuickSortRange over list[first..last] whose first position lies
// below limit, for a comparison of keys, where every record that does not
// come after nth (the record that ends at limit - 1) is near and the others
// far, so that every far record ends at or beyond limit. Parts that lie
// wholly at or beyond limit are left in no set order. Two kinds of passes are
// known without making them:
// - A pass whose pivot no later record comes before moves nothing: such
//   pivots are passed over, a run of them after one look at the range. A
//   pass with any other near pivot is made, without a branch on its
//   comparisons, whose outcome cannot be guessed.
// - A far pivot keeps every near record in its first part, which holds the
//   records that come before it in their order but for the last of them, which
//   becomes the first and so the next pivot; its second part is far. So the
//   pivots from a far one on are the records that come before all records
//   behind them, taken from the end, up to the first near one; and that one
//   then leads the records that came before the last far pivot, in their
//   order. One look from the end and one compaction give that range.
template <class Record, class ComesBefore>
void SortFirstOfRange(std::span<Record> list, int first, int last, int limit, const Record* nth,
                      ComesBefore& comesBefore, std::vector<Record>& lowest)
{
    const auto isFar = [&](const Record& record) { return nth != nullptr && comesBefore(*nth, record); };
    // A range in order (all equal, say) comes out of the passes as it is:
    // looked at first, and where a pass found nothing before its pivot.
    bool lookForOrder = true;
    while (first < last && first < limit) {
        if (lookForOrder) {
            lookForOrder = false;
            int j = first + 1;
            while (j <= last && !comesBefore(list[j], list[j - 1]))
                ++j;
            if (j > last)
                return;
        }
        if (isFar(list[first])) {
            // A near record lies in the range (its first position is near).
            Record bound = list[first];
            int j = last;
            for (;;) {
                j = static_cast<int>(
                    FindLastBefore(list.data() + first + 1, list.data() + j + 1, bound, comesBefore) - list.data());
                if (j < first)
                    j = first;
                if (j == first || !isFar(list[j]))
                    break;
                bound = list[j];
                --j;
            }
            if (j == first) {
                // Nothing comes before it (which a near record in the range
                // rules out): its pass would move nothing.
                ++first;
                continue;
            }
            std::swap(list[first], list[j]);
            last = static_cast<int>(
                       MoveBeforeAhead(list.data() + first + 1, list.data() + j, bound, comesBefore) - list.data()) -
                   1;
            continue;
        }

        // The pass of PartitionRange, with no branch on the comparison: each
        // record lands where the exchange would put it, moved or not.
        const Record pivot = list[first];
        int i = first;
        for (int j = first + 1; j <= last; ++j) {
            const Record record = list[j];
            const bool before = comesBefore(record, pivot);
            const int target = before ? i + 1 : j;
            list[j] = list[target];
            list[target] = record;
            i += before;
        }
        if (i != first)
            std::swap(list[first], list[i]);
        if (i == first) {
            // The run of pivots that nothing behind them comes before.
            lookForOrder = true;
            ++first;
            if (first >= last)
                return;
            lowest.resize(static_cast<size_t>(last - first + 1));
            // lowest[k - start]: the lowest record of list[k..last].
            const int start = first;
            lowest.back() = list[last];
            for (int k = last - 1; k >= start; --k) {
                const Record& behind = lowest[static_cast<size_t>(k + 1 - start)];
                lowest[static_cast<size_t>(k - start)] = comesBefore(list[k], behind) ? list[k] : behind;
            }
            while (first < last && first < limit &&
                   !comesBefore(lowest[static_cast<size_t>(first + 1 - start)], list[first]))
                ++first;
            continue;
        }
        if (i + 1 >= limit) {
            last = i - 1;
        } else if (i - first < last - i) {
            SortFirstOfRange(list, first, i - 1, limit, nth, comesBefore, lowest);
            first = i + 1;
        } else {
            SortFirstOfRange(list, i + 1, last, limit, nth, comesBefore, lowest);
            last = i - 1;
        }
    }
}

// The first count records of the whole sort of list (SortRecordsByKey over
// all of it), ties included, at their places; the records behind them are the
// rest in no set order. comesBefore(record, pivot) compares keys (a strict
// weak order). It costs two passes over the list and the passes of the scheme
// over little more than the first count records, whatever the order the list
// comes in: a list in order, or close to it, costs no more than one in none.
template <class Record, class ComesBefore>
void SortFirstRecordsByKey(std::span<Record> list, int count, ComesBefore& comesBefore)
{
    const int size = static_cast<int>(list.size());
    count = std::min(count, size);
    if (size < 2 || count <= 0)
        return;
    std::vector<Record> lowest;
    const auto sortBelow = [&](const Record* nth) {
        SortFirstOfRange<Record>(list, 0, size - 1, count, nth, comesBefore, lowest);
    };
    if (count == size) {
        sortBelow(nullptr);
        return;
    }
    // The record that ends at count - 1, found among the records below a
    // bound taken from a sample of the list, below which a few times count
    // records most likely lie (a higher one when fewer do).
    const size_t total = list.size();
    const size_t samples = std::min<size_t>(512, total / 4);
    const size_t expected = static_cast<size_t>(count) * samples / total;
    std::vector<Record> below;
    below.reserve(4 * static_cast<size_t>(count));
    for (size_t rank = 2 * expected + 8; samples >= 64 && rank < samples / 2; rank *= 4) {
        std::vector<Record> sample;
        sample.reserve(samples);
        for (size_t i = 0; i < samples; ++i)
            sample.push_back(list[i * total / samples]);
        std::nth_element(sample.begin(), sample.begin() + static_cast<std::ptrdiff_t>(rank), sample.end(),
                         comesBefore);
        const Record bound = sample[rank];
        below.clear();
        AppendBefore(list.data(), list.data() + size, bound, comesBefore, below);
        if (below.size() >= static_cast<size_t>(count))
            break;
        // Fewer lie below the bound, but with those equal to it enough: the
        // record that ends at count - 1 is equal to the bound (all records
        // equal, say).
        int notAfter = 0;
        for (int k = 0; k < size && notAfter < count; ++k)
            notAfter += !comesBefore(bound, list[k]);
        if (notAfter >= count) {
            SortFirstOfRange<Record>(list, 0, size - 1, count, &bound, comesBefore, lowest);
            return;
        }
    }
    if (below.size() < static_cast<size_t>(count))
        below.assign(list.begin(), list.end());
    std::nth_element(below.begin(), below.begin() + (count - 1), below.end(), comesBefore);
    const Record nth = below[static_cast<size_t>(count) - 1];
    sortBelow(&nth);
}

// A list ordered on the scheme only as far as it is read: the records below
// GetSortedCount() stand where SortRecordsByKey puts them, ties included, and
// reading further sorts further. comesBefore(record, pivot) compares keys (a
// strict weak order). Each sort starts from the list's own order: restore puts
// the list back in it, or else the list is copied first. The list must not
// change otherwise while it is read.
template <class Record, class ComesBefore>
class CRecordsSortedAsRead
{
public:
    using CRestore = std::function<void(std::span<Record>)>;

    CRecordsSortedAsRead(std::span<Record> list, ComesBefore comesBefore, CRestore restore)
        : m_list(list), m_comesBefore(std::move(comesBefore)), m_restore(std::move(restore))
    {
    }
    CRecordsSortedAsRead(std::vector<Record>& list, ComesBefore comesBefore)
        : m_list(list), m_comesBefore(std::move(comesBefore)), m_original(list.begin(), list.end())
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
        if (m_nSorted > 0) {
            if (m_restore)
                m_restore(m_list);
            else
                std::copy(m_original.begin(), m_original.end(), m_list.begin());
        }
        SortFirstRecordsByKey(m_list, count, m_comesBefore);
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
    CRestore m_restore;
    std::vector<Record> m_original;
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
