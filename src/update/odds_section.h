#pragma once

// The body of the odds update file "import.oqr" after the common header: one
// section per competition, each with the odds records of its matches and
// fixtures, each record with its bookmakers' odds.

#include "platform/byte_stream.h"

#include <cstdint>
#include <string>
#include <vector>

// One bookmaker's odds of a record.
struct COddsUpdateEntry
{
    int32_t bookmakerId = 0;
    double home = 0.0;
    double draw = 0.0;
    double away = 0.0;
    double startHome = 0.0;
    double startDraw = 0.0;
    double startAway = 0.0;
    int32_t combination = 0;
    int32_t inOffer = 1; // above 0: in the bookmaker's offer
};

// A match or fixture of a competition, by its date and team indexes.
struct COddsUpdateRecord
{
    int32_t date = 0; // yyyymmdd
    std::string time; // up to 8 characters
    int32_t homeTeam = -1;
    int32_t awayTeam = -1;
    int32_t round = 0;
    std::vector<COddsUpdateEntry> odds;
};

struct COddsUpdateSection
{
    // The competition's bare file name.
    std::string fileName;
    std::vector<COddsUpdateRecord> records;
    // Where the section ends in the file, for the progress bar.
    uint64_t endPosition = 0;
};

// Writes the competition count and the sections from the file's current position.
void WriteOddsSection(CByteStream& file, const std::vector<COddsUpdateSection>& sections);
// Writes one section: a writer that holds one competition at a time writes
// the count itself, then each section as it comes.
void WriteOddsUpdateSection(CByteStream& file, const COddsUpdateSection& section);

// Reads the count and the sections. Every count is checked against the bytes
// left, so a file that ends inside the body throws CArchiveException; so does
// a competition name that climbs out of its folder (".."), which no server
// writes. Any other folder in front of a name is dropped: names are data,
// never places.
void ReadOddsSection(CByteStream& file, std::vector<COddsUpdateSection>& sections);
