#include "rating/archive_scan.h"

#include "rating/prediction_factors.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <utility>

#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

// The counts so far and the lists written.
template <class Distance>
struct CCandidateWriter
{
    CArchiveCandidate<Distance>* sameLeague;
    CArchiveCandidate<Distance>* otherLeague;
    CCandidateCounts counts;

    // Written to both lists and counted in one, with no branch to guess.
    void Write(int32_t index, int64_t distance, bool kept, bool inLeague)
    {
        const CArchiveCandidate<Distance> candidate {static_cast<Distance>(distance), index};
        sameLeague[counts.sameLeague] = candidate;
        otherLeague[counts.otherLeague] = candidate;
        counts.sameLeague += kept && inLeague;
        counts.otherLeague += kept && !inLeague;
    }
};

// One entry the plain way, in 64 bits.
template <class Distance>
void WriteEntry(const CForecastArchive& archive, const CArchiveQuery& query, int32_t league, size_t index,
                CCandidateWriter<Distance>& writer)
{
    bool kept = true;
    int64_t distance = 0;
    for (size_t slot = 0; slot < 5; ++slot) {
        const int stored = archive.GetPackedFactors(slot)[index];
        kept = kept && (!query.mustEqual[slot] || stored == query.value[slot]);
        if (!(query.skipUnknown[slot] && stored == kUnknownPrevSeasonCode))
            distance += std::abs(static_cast<int64_t>(query.value[slot]) - stored) * query.weight[slot];
    }
    writer.Write(static_cast<int32_t>(index), distance, kept, archive.GetPackedLeagues()[index] == league);
}

#if defined(__GNUC__) && defined(__x86_64__)
#define QUORLIN_SCAN_LANES 1

// Eight entries at a time in the 32-bit lanes of AVX2: a prediction weighs
// every entry of an archive of tens of thousands, and the lanes do it several
// times faster than one entry after another. Built for AVX2 whatever the
// build's target, and used where the processor has it.
constexpr int kLanes = 8;

// For each set of the items of a group (bit k for item k) the 32-bit lanes
// of those items in order, Width lanes an item, so that one permutation moves
// the items of a group to its front: lanes for the entries of the scan, pairs
// of lanes for the candidates of a sort.
template <int Width>
struct CLaneOrders
{
    static constexpr int kItems = kLanes / Width;
    alignas(32) int32_t order[1 << kItems][kLanes];
};

template <int Width>
constexpr CLaneOrders<Width> MakeLaneOrders()
{
    CLaneOrders<Width> orders {};
    for (int bits = 0; bits < (1 << CLaneOrders<Width>::kItems); ++bits) {
        int next = 0;
        for (int item = 0; item < CLaneOrders<Width>::kItems; ++item) {
            for (int lane = 0; lane < Width && (bits & (1 << item)); ++lane)
                orders.order[bits][next++] = Width * item + lane;
        }
    }
    return orders;
}

constexpr CLaneOrders<1> kLaneOrders = MakeLaneOrders<1>();
constexpr CLaneOrders<2> kPairOrders = MakeLaneOrders<2>();

static_assert(sizeof(CArchiveCandidate<int32_t>) == 8 && offsetof(CArchiveCandidate<int32_t>, distance) == 0 &&
                  offsetof(CArchiveCandidate<int32_t>, index) == 4,
              "eight candidates are written as two lanes of pairs");

__attribute__((target("avx2"))) unsigned LaneBits(__m256i lanes)
{
    return static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(lanes)));
}

// Writes the lanes of those bits, in order, at the end of the list: always
// eight candidates, of which the count goes on by those of the bits.
__attribute__((target("avx2"))) void AppendLanes(unsigned bits, __m256i distance, __m256i index,
                                                 CArchiveCandidate<int32_t>* list, size_t& count)
{
    const __m256i order = _mm256_load_si256(reinterpret_cast<const __m256i*>(kLaneOrders.order[bits]));
    const __m256i distances = _mm256_permutevar8x32_epi32(distance, order);
    const __m256i indexes = _mm256_permutevar8x32_epi32(index, order);
    // Pairs of lanes 0, 1, 4, 5 and of lanes 2, 3, 6, 7.
    const __m256i low = _mm256_unpacklo_epi32(distances, indexes);
    const __m256i high = _mm256_unpackhi_epi32(distances, indexes);
    __m256i* const end = reinterpret_cast<__m256i*>(list + count);
    _mm256_storeu_si256(end, _mm256_permute2x128_si256(low, high, 0x20));
    _mm256_storeu_si256(end + 1, _mm256_permute2x128_si256(low, high, 0x31));
    count += static_cast<size_t>(__builtin_popcount(bits));
}

// The entries up to the last whole group of eight, for a query that
// FitsThirtyTwoBits; returns how many that was.
__attribute__((target("avx2"))) size_t WriteLanes(const CForecastArchive& archive, const CArchiveQuery& query,
                                                  int32_t league, CArchiveCandidate<int32_t>* sameLeague,
                                                  CArchiveCandidate<int32_t>* otherLeague, CCandidateCounts& counts)
{
    __m256i value[5], weight[5], skipUnknown[5], mustEqual[5];
    const int16_t* factors[5];
    for (size_t slot = 0; slot < 5; ++slot) {
        value[slot] = _mm256_set1_epi32(query.value[slot]);
        weight[slot] = _mm256_set1_epi32(query.weight[slot]);
        skipUnknown[slot] = _mm256_set1_epi32(query.skipUnknown[slot] ? -1 : 0);
        mustEqual[slot] = _mm256_set1_epi32(query.mustEqual[slot] ? -1 : 0);
        factors[slot] = archive.GetPackedFactors(slot).data();
    }
    const __m256i unknown = _mm256_set1_epi32(kUnknownPrevSeasonCode);
    const __m256i leagueLanes = _mm256_set1_epi32(league);
    const __m256i laneNumbers = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const int32_t* leagues = archive.GetPackedLeagues().data();
    const size_t count = archive.size() / kLanes * kLanes;
    for (size_t first = 0; first < count; first += kLanes) {
        __m256i distance = _mm256_setzero_si256();
        __m256i dropped = _mm256_setzero_si256();
#pragma GCC unroll 5
        for (size_t slot = 0; slot < 5; ++slot) {
            const __m256i stored =
                _mm256_cvtepi16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(factors[slot] + first)));
            const __m256i difference =
                _mm256_mullo_epi32(_mm256_abs_epi32(_mm256_sub_epi32(value[slot], stored)), weight[slot]);
            const __m256i skipped = _mm256_and_si256(_mm256_cmpeq_epi32(stored, unknown), skipUnknown[slot]);
            distance = _mm256_add_epi32(distance, _mm256_andnot_si256(skipped, difference));
            dropped = _mm256_or_si256(dropped, _mm256_andnot_si256(_mm256_cmpeq_epi32(stored, value[slot]),
                                                                   mustEqual[slot]));
        }
        const __m256i inLeague = _mm256_cmpeq_epi32(
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(leagues + first)), leagueLanes);
        const __m256i index = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int32_t>(first)), laneNumbers);
        const unsigned kept = ~LaneBits(dropped) & 0xFFu;
        const unsigned leagueBits = LaneBits(inLeague);
        AppendLanes(kept & leagueBits, distance, index, sameLeague, counts.sameLeague);
        AppendLanes(kept & ~leagueBits & 0xFFu, distance, index, otherLeague, counts.otherLeague);
    }
    return count;
}

// Whether any of the eight candidates from candidates on lies nearer than the
// distance in all lanes: the distances are the even 32-bit lanes.
__attribute__((target("avx2"))) bool AnyNearer(const CArchiveCandidate<int32_t>* candidates, __m256i distance)
{
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(candidates));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(candidates + 4));
    const __m256i nearer = _mm256_or_si256(_mm256_cmpgt_epi32(distance, low), _mm256_cmpgt_epi32(distance, high));
    return (LaneBits(nearer) & 0x55u) != 0;
}

// Bit k for each candidate k of the eight in low (0 to 3) and high (4 to 7)
// that lies nearer than the distance in all lanes.
__attribute__((target("avx2"))) unsigned NearerBits(__m256i low, __m256i high, __m256i distance)
{
    // The distances are the even lanes: bit 2k for candidate k, then bit k.
    unsigned bits = (LaneBits(_mm256_cmpgt_epi32(distance, low)) & 0x55u) |
                    ((LaneBits(_mm256_cmpgt_epi32(distance, high)) & 0x55u) << 8);
    bits = (bits | bits >> 1) & 0x3333u;
    bits = (bits | bits >> 2) & 0x0F0Fu;
    return (bits | bits >> 4) & 0xFFu;
}

__attribute__((target("avx2"))) unsigned NearerBits(const CArchiveCandidate<int32_t>* candidates, __m256i distance)
{
    return NearerBits(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(candidates)),
                      _mm256_loadu_si256(reinterpret_cast<const __m256i*>(candidates + 4)), distance);
}

// Writes the candidates of those bits among the four in lanes, in order, at
// out: always four candidates, of which out goes on by those of the bits.
__attribute__((target("avx2"))) CArchiveCandidate<int32_t>* AppendPairs(unsigned bits, __m256i lanes,
                                                                        CArchiveCandidate<int32_t>* out)
{
    const __m256i order = _mm256_load_si256(reinterpret_cast<const __m256i*>(kPairOrders.order[bits]));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_permutevar8x32_epi32(lanes, order));
    return out + __builtin_popcount(bits);
}

// The candidates are many and those nearer than the bound of a sort few, but
// too many in some lists for a branch on each group to be guessed: the groups
// of eight are copied and moved with no branch on their distances.
__attribute__((target("avx2"))) CArchiveCandidate<int32_t>* CopyNearerInLanes(CArchiveCandidate<int32_t>*& from,
                                                                              CArchiveCandidate<int32_t>* to,
                                                                              int32_t distance,
                                                                              CArchiveCandidate<int32_t>* out)
{
    const __m256i lanes = _mm256_set1_epi32(distance);
    for (; to - from >= kLanes; from += kLanes) {
        const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from));
        const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + 4));
        const unsigned bits = NearerBits(low, high, lanes);
        out = AppendPairs(bits & 0xFu, low, out);
        out = AppendPairs(bits >> 4, high, out);
    }
    return out;
}

// The positions of the near candidates of a stretch are written first, then
// the candidates exchanged: an exchange only touches positions up to the
// candidate's own, so those behind it still hold what was looked at.
constexpr ptrdiff_t kStretch = 64 * kLanes;

__attribute__((target("avx2"))) CArchiveCandidate<int32_t>* MoveNearerAheadInLanes(CArchiveCandidate<int32_t>*& from,
                                                                                   CArchiveCandidate<int32_t>* to,
                                                                                   int32_t distance,
                                                                                   CArchiveCandidate<int32_t>* ahead)
{
    const __m256i lanes = _mm256_set1_epi32(distance);
    const __m256i laneNumbers = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    alignas(32) int32_t positions[kStretch + kLanes];
    while (to - from >= kLanes) {
        CArchiveCandidate<int32_t>* const end = from + std::min(kStretch, (to - from) / kLanes * kLanes);
        int count = 0;
        for (int32_t group = 0; group < end - from; group += kLanes) {
            const unsigned bits = NearerBits(from + group, lanes);
            const __m256i order = _mm256_load_si256(reinterpret_cast<const __m256i*>(kLaneOrders.order[bits]));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(positions + count),
                                _mm256_permutevar8x32_epi32(
                                    _mm256_add_epi32(_mm256_set1_epi32(group), laneNumbers), order));
            count += __builtin_popcount(bits);
        }
        for (int k = 0; k < count; ++k) {
            std::swap(*ahead, from[positions[k]]);
            ++ahead;
        }
        from = end;
    }
    return ahead;
}

__attribute__((target("avx2"))) CArchiveCandidate<int32_t>* SkipFarLanesBack(CArchiveCandidate<int32_t>* from,
                                                                             CArchiveCandidate<int32_t>* to,
                                                                             int32_t distance)
{
    const __m256i lanes = _mm256_set1_epi32(distance);
    while (to - from >= kLanes && !AnyNearer(to - kLanes, lanes))
        to -= kLanes;
    return to;
}

const bool g_bLanes = __builtin_cpu_supports("avx2");
#endif

} // namespace

CArchiveCandidate<int32_t>* FindLastNearer(CArchiveCandidate<int32_t>* from, CArchiveCandidate<int32_t>* to,
                                           int32_t distance)
{
#ifdef QUORLIN_SCAN_LANES
    if (g_bLanes)
        to = SkipFarLanesBack(from, to, distance);
#endif
    while (to != from && !((to - 1)->distance < distance))
        --to;
    return to - 1;
}

CArchiveCandidate<int32_t>* CopyNearer(CArchiveCandidate<int32_t>* from, CArchiveCandidate<int32_t>* to,
                                       int32_t distance, CArchiveCandidate<int32_t>* out)
{
#ifdef QUORLIN_SCAN_LANES
    if (g_bLanes)
        out = CopyNearerInLanes(from, to, distance, out);
#endif
    for (; from != to; ++from) {
        if (from->distance < distance)
            *out++ = *from;
    }
    return out;
}

CArchiveCandidate<int32_t>* MoveNearerAhead(CArchiveCandidate<int32_t>* from, CArchiveCandidate<int32_t>* to,
                                            int32_t distance)
{
    CArchiveCandidate<int32_t>* ahead = from;
#ifdef QUORLIN_SCAN_LANES
    if (g_bLanes)
        ahead = MoveNearerAheadInLanes(from, to, distance, ahead);
#endif
    for (; from != to; ++from) {
        if (from->distance < distance) {
            std::swap(*ahead, *from);
            ++ahead;
        }
    }
    return ahead;
}

bool FitsThirtyTwoBits(const CArchiveQuery& query)
{
    int64_t largest = 0;
    for (size_t slot = 0; slot < 5; ++slot) {
        largest += std::abs(static_cast<int64_t>(query.weight[slot])) *
                   (std::abs(static_cast<int64_t>(query.value[slot])) - std::numeric_limits<int16_t>::min());
    }
    return largest <= std::numeric_limits<int32_t>::max();
}

CCandidateCounts CollectArchiveCandidates(const CForecastArchive& archive, const CArchiveQuery& query, int32_t league,
                                          CArchiveCandidate<int32_t>* sameLeague,
                                          CArchiveCandidate<int32_t>* otherLeague)
{
    CCandidateWriter<int32_t> writer {sameLeague, otherLeague, {}};
    size_t index = 0;
#ifdef QUORLIN_SCAN_LANES
    if (__builtin_cpu_supports("avx2"))
        index = WriteLanes(archive, query, league, sameLeague, otherLeague, writer.counts);
#endif
    for (; index < archive.size(); ++index)
        WriteEntry(archive, query, league, index, writer);
    return writer.counts;
}

CCandidateCounts CollectArchiveCandidates(const CForecastArchive& archive, const CArchiveQuery& query, int32_t league,
                                          CArchiveCandidate<double>* sameLeague,
                                          CArchiveCandidate<double>* otherLeague)
{
    CCandidateWriter<double> writer {sameLeague, otherLeague, {}};
    for (size_t index = 0; index < archive.size(); ++index)
        WriteEntry(archive, query, league, index, writer);
    return writer.counts;
}
