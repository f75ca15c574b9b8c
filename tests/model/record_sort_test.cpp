#include "model/record_sort.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

namespace {

struct Dated
{
    int date;
    char mark;
};

std::string Order(const std::vector<Dated>& list)
{
    std::string text;
    for (const Dated& d : list) {
        text += std::to_string(d.date);
        text += d.mark;
        text += ' ';
    }
    return text;
}

void SortByDate(std::vector<Dated>& list, bool oldestFirst)
{
    SortRecords(list, 0, static_cast<int>(list.size()) - 1, [oldestFirst](const Dated& a, const Dated& pivot) {
        return oldestFirst ? a.date < pivot.date : a.date > pivot.date;
    });
}

std::vector<Dated> Example()
{
    return {{2, 'a'}, {1, 'b'}, {2, 'c'}, {1, 'd'}, {2, 'e'}};
}

} // namespace

TEST(RecordSort, TiesEndInTheOrderOfTheScheme)
{
    std::vector<Dated> oldest = Example();
    SortByDate(oldest, true);
    EXPECT_EQ(Order(oldest), "1d 1b 2a 2c 2e ");

    std::vector<Dated> newest = Example();
    SortByDate(newest, false);
    EXPECT_EQ(Order(newest), "2a 2e 2c 1b 1d ");
}

TEST(RecordSort, ShortAndUniformListsStayAsTheyAre)
{
    std::vector<Dated> empty;
    SortByDate(empty, true);
    EXPECT_TRUE(empty.empty());

    std::vector<Dated> one = {{5, 'a'}};
    SortByDate(one, true);
    EXPECT_EQ(Order(one), "5a ");

    std::vector<Dated> equal = {{3, 'a'}, {3, 'b'}, {3, 'c'}, {3, 'd'}};
    SortByDate(equal, false);
    EXPECT_EQ(Order(equal), "3a 3b 3c 3d ");
}

TEST(RecordSort, SortsOnlyTheGivenRange)
{
    std::vector<Dated> list = {{9, 'a'}, {3, 'b'}, {2, 'c'}, {1, 'd'}, {0, 'e'}};
    SortRecords(list, 1, 3, [](const Dated& a, const Dated& pivot) { return a.date < pivot.date; });
    EXPECT_EQ(Order(list), "9a 1d 2c 3b 0e ");
}

TEST(RecordSort, ParallelListsFollowTheSamePermutation)
{
    std::vector<int> keys = {5, 3, 8, 3, 1, 9, 2};
    std::vector<char> tags = {'a', 'b', 'c', 'd', 'e', 'f', 'g'};
    std::vector<std::pair<int, char>> before;
    for (size_t i = 0; i < keys.size(); ++i)
        before.emplace_back(keys[i], tags[i]);

    SortParallelRecords(keys, tags, 0, static_cast<int>(keys.size()) - 1,
                        [&](int j, int pivot) { return keys[j] > keys[pivot]; });
    EXPECT_EQ(keys, (std::vector<int> {9, 8, 5, 3, 3, 2, 1}));
    for (size_t i = 0; i < keys.size(); ++i) {
        const auto pair = std::make_pair(keys[i], tags[i]);
        EXPECT_NE(std::find(before.begin(), before.end(), pair), before.end()) << keys[i] << tags[i];
    }
}

namespace {

struct LargeSortJob
{
    std::vector<int> values;
    bool sorted = false;
};

void* RunLargeSort(void* argument)
{
    auto* job = static_cast<LargeSortJob*>(argument);
    SortRecords(job->values, 0, static_cast<int>(job->values.size()) - 1,
                [](int a, int pivot) { return a < pivot; });
    job->sorted = std::is_sorted(job->values.begin(), job->values.end());
    return nullptr;
}

// Sorts on a thread with a 64 KiB stack: a sort that nested once per record
// would need megabytes for input that is already in order.
bool SortOnSmallStack(LargeSortJob& job)
{
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, 64 * 1024);
    pthread_t thread;
    const bool started = pthread_create(&thread, &attributes, RunLargeSort, &job) == 0;
    pthread_attr_destroy(&attributes);
    if (started)
        pthread_join(thread, nullptr);
    return started;
}

} // namespace

TEST(RecordSort, OrderedInputDoesNotExhaustASmallStack)
{
    // Ordered and reverse-ordered input is the common case (matches arrive in
    // date order) and the worst one for a first-record pivot.
    for (const bool reversed : {false, true}) {
        LargeSortJob job;
        job.values.resize(30000);
        std::iota(job.values.begin(), job.values.end(), 0);
        if (reversed)
            std::reverse(job.values.begin(), job.values.end());
        ASSERT_TRUE(SortOnSmallStack(job));
        EXPECT_TRUE(job.sorted) << (reversed ? "reversed" : "ordered");
    }
}

TEST(RecordSort, RandomInputIsSorted)
{
    LargeSortJob job;
    uint32_t state = 12345;
    for (int i = 0; i < 200000; ++i) {
        state = state * 1103515245u + 12345u;
        job.values.push_back(static_cast<int>(state >> 8) % 5000);
    }
    ASSERT_TRUE(SortOnSmallStack(job));
    EXPECT_TRUE(job.sorted);
}

TEST(RecordSort, KeyComparisonsGiveTheSchemesOrderAtOnceForRangesInOrder)
{
    // Records of a key and an identity: lists with many equal keys, runs in
    // order and in reverse order, sorted both ways, must come out exactly as
    // the plain scheme leaves them, ties included.
    uint32_t seed = 12345;
    const auto next = [&seed](int range) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<uint32_t>(range));
    };
    using Record = std::pair<int, int>;
    const auto byKey = [](const Record& a, const Record& pivot) { return a.first < pivot.first; };
    for (int round = 0; round < 300; ++round) {
        const int size = next(60);
        const int keys = 1 + next(6);
        std::vector<Record> list;
        for (int i = 0; i < size; ++i)
            list.emplace_back(round % 3 == 0 ? i / 4 : round % 3 == 1 ? (size - i) / 3 : next(keys), i);
        std::vector<Record> plain = list;
        std::vector<Record> fast = list;
        const int first = size > 0 ? next(size) : 0;
        const int last = size - 1 - (size > first + 1 ? next(size - first) : 0);
        SortRecords(plain, first, last, byKey);
        SortRecordsByKey(fast, first, last, byKey);
        ASSERT_EQ(fast, plain) << "round " << round;
    }
}

TEST(RecordSort, ARangeSortedAsReadHoldsTheWholeSortsFirstRecords)
{
    // Records of a key and an identity, many of them ties or in runs: sorted
    // only as far as some count, then read to their end, they must show the
    // whole sort's records and ties in the whole sort's places.
    uint32_t seed = 2024;
    const auto next = [&seed](int range) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<uint32_t>(range));
    };
    using Record = std::pair<int, int>;
    const auto byKey = [](const Record& a, const Record& pivot) { return a.first < pivot.first; };
    for (int round = 0; round < 400; ++round) {
        const int size = next(round % 2 ? 600 : 40);
        const int keys = 1 + next(round % 5 == 0 ? 3 : 400);
        std::vector<Record> list;
        for (int i = 0; i < size; ++i)
            list.emplace_back(round % 7 == 0 ? i / 3 : round % 7 == 1 ? (size - i) / 5 : next(keys), i);
        std::vector<Record> whole = list;
        SortRecordsByKey(whole, 0, size - 1, byKey);

        const int count = size > 0 ? next(size + 2) : 0;
        std::vector<Record> partial = list;
        CRecordsSortedAsRead sorted(partial, byKey);
        sorted.SortFirst(count);
        const int sortedCount = std::min(count, size);
        ASSERT_EQ(sorted.GetSortedCount(), sortedCount);
        ASSERT_TRUE(std::equal(whole.begin(), whole.begin() + sortedCount, partial.begin())) << "round " << round;
        // Read on, one by one: the rest follows as the whole sort has it.
        std::vector<Record> read;
        for (int i = 0; i < sorted.GetCount(); ++i)
            read.push_back(sorted[i]);
        ASSERT_EQ(read, whole) << "round " << round;
    }
}

TEST(RecordSort, TheFirstRecordsOfLongListsInAnyOrderAreThoseOfTheWholeSort)
{
    // Distances from a point of records that come in the order of their
    // position (as an archive sorted by its values), in reverse, in no order,
    // and in few distinct distances: the first count records must be the whole
    // sort's, ties included, for counts from one to the whole list.
    uint32_t seed = 99;
    const auto next = [&seed](int range) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<uint32_t>(range));
    };
    using Record = std::pair<int, int>;
    auto byKey = [](const Record& a, const Record& pivot) { return a.first < pivot.first; };
    for (int round = 0; round < 24; ++round) {
        const int size = 2000 + next(3000);
        const int point = next(size);
        const int spread = round % 4 == 3 ? 4 : 1000;
        std::vector<Record> list;
        for (int i = 0; i < size; ++i) {
            const int position = round % 4 == 1 ? size - i : round % 4 == 2 ? next(size) : i;
            list.emplace_back(std::abs(position - point) * spread / size + next(round % 4 == 3 ? 2 : 40), i);
        }
        std::vector<Record> whole = list;
        SortRecordsByKey(whole, 0, size - 1, byKey);
        for (const int count : {1, 50, 250, size / 3, size - 1, size}) {
            std::vector<Record> partial = list;
            SortFirstRecordsByKey(std::span<Record>(partial), count, byKey);
            ASSERT_TRUE(std::equal(whole.begin(), whole.begin() + count, partial.begin()))
                << "round " << round << ", count " << count;
        }
    }
}
