#pragma once

// The scan behind every prediction of the standard types: each entry of the
// prediction archive weighed against a search's factor values, read from the
// archive's packed lists, and handed out as a candidate of the search's league
// or of the others.

#include "model/forecast_data.h"

#include <array>
#include <cstddef>
#include <cstdint>

// A search's factor values and weights, slot by slot in the order of
// kFactorTags.
struct CArchiveQuery
{
    std::array<int, 5> value {};
    // The weight of the slot's difference; 0 adds nothing.
    std::array<int, 5> weight {};
    // A previous-season slot: an entry's unknown code adds nothing.
    std::array<bool, 5> skipUnknown {};
    // Only entries that hold the slot's value itself are kept.
    std::array<bool, 5> mustEqual {};
};

// A candidate of a search: an entry (its index in the archive) and its
// distance. An entry's distance is the sum over the slots of weight x |value -
// stored value|, a slot of skipUnknown adding nothing for a stored
// kUnknownPrevSeasonCode: a whole number, exact as a double.
template <class Distance>
struct CArchiveCandidate
{
    Distance distance;
    int32_t index;
};

// Whether every distance of the query fits 32 bits, whatever an entry holds:
// the largest possible sum of weighted differences lies below 2^31. The
// candidates are half the size then, so a scan writes and a sort moves half
// the bytes.
bool FitsThirtyTwoBits(const CArchiveQuery& query);

struct CCandidateCounts
{
    size_t sameLeague = 0;
    size_t otherLeague = 0;
};

// The room a candidate list needs beyond one candidate an entry: the scan
// writes eight at a time past the candidates so far.
constexpr size_t kCandidateListSlack = 8;

// Writes the candidates of the league (a number of
// CForecastArchive::FindLeague) into sameLeague and the others into
// otherLeague, both in the archive's order, and returns how many each got;
// each list must have room for every entry and kCandidateListSlack more. An
// entry that differs from a slot of mustEqual is no candidate. The 32-bit
// form only for a query that FitsThirtyTwoBits.
CCandidateCounts CollectArchiveCandidates(const CForecastArchive& archive, const CArchiveQuery& query, int32_t league,
                                          CArchiveCandidate<int32_t>* sameLeague,
                                          CArchiveCandidate<int32_t>* otherLeague);
CCandidateCounts CollectArchiveCandidates(const CForecastArchive& archive, const CArchiveQuery& query, int32_t league,
                                          CArchiveCandidate<double>* sameLeague,
                                          CArchiveCandidate<double>* otherLeague);

// The lists of a search are long and few of their candidates near, so the
// looks for those nearer than a distance run over eight at a time where they
// can. Those of [from, to), in order, copied to out (which needs room for as
// many candidates as [from, to) holds), returning the end of the copies; or
// moved to the front of [from, to) by exchanges, each with the first candidate
// behind those moved so far, returning the end of the moved ones.
CArchiveCandidate<int32_t>* CopyNearer(CArchiveCandidate<int32_t>* from, CArchiveCandidate<int32_t>* to,
                                       int32_t distance, CArchiveCandidate<int32_t>* out);
CArchiveCandidate<int32_t>* MoveNearerAhead(CArchiveCandidate<int32_t>* from, CArchiveCandidate<int32_t>* to,
                                            int32_t distance);
// The last candidate of [from, to) nearer than distance, or from - 1.
CArchiveCandidate<int32_t>* FindLastNearer(CArchiveCandidate<int32_t>* from, CArchiveCandidate<int32_t>* to,
                                           int32_t distance);
