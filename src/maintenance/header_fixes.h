#pragma once

// The data editors' fixes of one header value in many competition files at
// once: the related competition files and the previous-season files from a
// list file of blocks, the odds-recorded value from a list of pairs, and a
// listing of every file's odds-recorded value that, edited, reads back as such
// a fix. Each competition is read whole before it is changed; a file that
// cannot be read is never written.

#include "storage/competition_file_walk.h"
#include "storage/file_result.h"

#include <string>
#include <vector>

class CMaintenanceReport;

// The list files and reports, by their bare names in the data directory.
extern const char* const kRelatedFilesFixName;       // "CommCompetitFix.txt"
extern const char* const kPreviousSeasonsFixName;    // "PrevSeasonsFix.txt"
extern const char* const kOddsAvailabilityFixName;   // "OddsAvailFix.txt"
extern const char* const kOddsRecordedListName;      // "OddsCorrection.txt"
extern const char* const kOddsCorrectionName;        // "OddsCorrection_2.txt"
extern const char* const kOddsCorrectionLogName;     // "OddsCorrection_Log.txt"

// The header list that a list file of blocks replaces.
enum class HeaderList
{
    RelatedFiles,
    PreviousSeasonFiles
};

// One block of a list file: the competition named, and its new list.
struct CHeaderListBlock
{
    std::string name;
    std::vector<std::string> entries;
};

// The blocks of a list file's lines: a name line, a count line and that many
// entry lines. A block cut short by the end of the lines, or whose count is
// negative or larger than the lines left, ends the list: it and whatever
// follows are left out. So does a count line that holds no number
// (ParseWholeLong), which also sets damaged: read as 0 it would empty its
// competition's list, and the lines after it would be misread.
std::vector<CHeaderListBlock> ParseHeaderListBlocks(const std::vector<std::string>& lines, bool& damaged);

// One pair of "OddsAvailFix.txt": the competition named and its value. A name
// without a value line after it ends the list.
struct COddsRecordedFix
{
    std::string name;
    int value = 0;
};
std::vector<COddsRecordedFix> ParseOddsRecordedPairs(const std::vector<std::string>& lines);

// A line of "OddsCorrection_2.txt": the value before the first blank, the
// name after it. False when the line has no blank or starts with one.
bool ParseOddsCorrectionLine(const std::string& line, COddsRecordedFix& fix);

// "Comm Competit" and "Hist Files": replaces the list of every competition
// named in the list file. A name that finds no competition file is passed
// over; one outside the data directory, and a file that cannot be read or
// written, go into failures. The result is the list file's own: a failure
// when it cannot be read, and then nothing is changed; Damaged when a count
// line holds no number, after the blocks before it are done.
CFileResult ReplaceHeaderListsFromFile(HeaderList list, CCompetitionFileFailures& failures);

// "Odds Off": sets the odds-recorded value of every competition named in
// "OddsAvailFix.txt", with the failures as above.
CFileResult SetOddsRecordedFromFile(CCompetitionFileFailures& failures);

// "Odds Corr": one line "<value> <file name>" per competition file below the
// folder (the data directory when empty), read with its earlier seasons.
// Throws CFileException when the report cannot be written.
void ListOddsRecordedInFolder(CMaintenanceReport& report, const std::string& folder,
                              CCompetitionFileFailures& failures);
// The whole tool: "OddsCorrection.txt" written; a failure when it cannot be.
CFileResult ListOddsRecorded(CCompetitionFileFailures& failures);

// "Odd Fix": sets the values of "OddsCorrection_2.txt" and logs each
// competition written as "<path> Fixed !". A name that finds no competition
// file goes into failures too. The result is that of the list file and the log.
CFileResult FixOddsRecordedFromList(CCompetitionFileFailures& failures);
