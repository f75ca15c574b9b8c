#include "update/results_section.h"

#include "storage/field_cipher.h"
#include "storage/import_match_file.h"
#include "storage/record_io.h"
#include "update/import_support.h"

namespace {

constexpr size_t kResultsIntBytes = kNumberFieldSize;
constexpr size_t kResultsTextBytes = kTextFieldSize;
// The smallest entries that a count may announce.
constexpr size_t kCompetitionEntryBytes = kResultsTextBytes + kResultsIntBytes;
constexpr size_t kPartEntryBytes = 2 * kResultsTextBytes + 2 * kResultsIntBytes;
// The fixed fields of a match record: five ints, the plain overtime byte and
// two ints; then four event counts.
constexpr size_t kMatchFixedBytes = 7 * kResultsIntBytes + 1;
constexpr size_t kMatchRecordBytes = kMatchFixedBytes + 4 * kResultsIntBytes;

// Names that would be stored as one, or that the configuration's competition
// list would take holding a control character, are damage as much as a cut
// file is. The team names are judged by the import, against the seasons that
// would take them (CheckNewTeamNames): a name that a season holds already is
// no damage of the file.
void ReadCompetitionList(CByteStream& file, CResultsSection& section)
{
    section.competitions.assign(static_cast<size_t>(ReadFileCipherCount(file, kCompetitionEntryBytes)), {});
    for (size_t c = 0; c < section.competitions.size(); ++c) {
        CResultsCompetition& competition = section.competitions[c];
        const std::string where = "competition " + std::to_string(c + 1) + " of the competition list";
        ReadFileCipherText(file, competition.name);
        CheckRecordName(file, competition.name, [&] { return where; });
        competition.parts.assign(static_cast<size_t>(ReadFileCipherCount(file, kPartEntryBytes)), {});
        for (size_t p = 0; p < competition.parts.size(); ++p) {
            CResultsPart& part = competition.parts[p];
            ReadFileCipherText(file, part.leagueCode);
            ReadFileCipherText(file, part.fileName);
            part.fileName = CutToBareName(part.fileName);
            ReadFileCipherTexts(file, part.teamNames);
            CheckTeamNamesKeepApart(file, part.teamNames);
            CheckRecordName(file, part.leagueCode,
                            [&] { return where + ", part " + std::to_string(p + 1) + ", league code"; });
            ReadFileCipherInt(file, part.goalDetails);
        }
    }
    ReadFileCipherTexts(file, section.reservedA);
    ReadFileCipherTexts(file, section.reservedB);
}

// A season's file name and its record count.
int32_t ReadSeasonStart(CByteStream& file, CResultsSeasonSection& season)
{
    ReadFileCipherText(file, season.fileName);
    // A path from anywhere is kept whole: its bare name could be an
    // unrelated season of the data directory.
    if (!IsOutwardPath(season.fileName))
        season.fileName = CutToBareName(season.fileName);
    return ReadFileCipherCount(file, kMatchRecordBytes);
}

} // namespace

void WriteResultsSection(CByteStream& file, const CResultsSection& section)
{
    WriteFileCipherInt(file, static_cast<int32_t>(section.competitions.size()));
    for (const CResultsCompetition& competition : section.competitions) {
        WriteFileCipherText(file, competition.name);
        WriteFileCipherInt(file, static_cast<int32_t>(competition.parts.size()));
        for (const CResultsPart& part : competition.parts) {
            WriteFileCipherText(file, part.leagueCode);
            WriteFileCipherText(file, part.fileName);
            WriteFileCipherTexts(file, part.teamNames);
            WriteFileCipherInt(file, part.goalDetails);
        }
    }
    WriteFileCipherTexts(file, section.reservedA);
    WriteFileCipherTexts(file, section.reservedB);
    for (const CResultsSeasonSection& season : section.seasons)
        WriteResultsSeasonSection(file, season.fileName, season.matches);
}

void WriteResultsSeasonSection(CByteStream& file, const std::string& fileName,
                               const std::vector<CImportMatchData>& matches)
{
    WriteFileCipherText(file, fileName);
    WriteFileCipherInt(file, static_cast<int32_t>(matches.size()));
    for (const CImportMatchData& match : matches)
        WriteImportMatch(file, match);
}

void ReadResultsSection(CByteStream& file, CResultsSection& section)
{
    ReadCompetitionList(file, section);
    section.seasons.clear();
    while (GetBytesLeft(file) > 0) {
        CResultsSeasonSection& season = section.seasons.emplace_back();
        season.matches.assign(static_cast<size_t>(ReadSeasonStart(file, season)), {});
        for (CImportMatchData& match : season.matches)
            ReadImportMatch(file, match);
        season.endPosition = file.GetPosition();
    }
}

void CheckResultsSection(CByteStream& file, CResultsSection& section)
{
    // The list is read as the import reads it, its names checked alike.
    ReadCompetitionList(file, section);
    section.seasons.clear();
    while (GetBytesLeft(file) > 0) {
        const int32_t matches = ReadSeasonStart(file, section.seasons.emplace_back());
        for (int32_t m = 0; m < matches; ++m) {
            SkipBytes(file, kMatchFixedBytes);
            for (int list = 0; list < 4; ++list)
                SkipBytes(file, static_cast<uint64_t>(ReadFileCipherCount(file, kEventBytes)) * kEventBytes);
        }
    }
}
