/*
 * Applies header fixes that list files in the data directory name. Each list is read into lines by
 * ReadListLines and parsed into blocks, pairs or value-and-name lines. Each competition named then
 * goes through ChangeNamedCompetition: it is found by name, read whole, has its header changed by
 * a callback and is written back. Every failure goes into the caller's failures. ListOddsRecorded
 * walks all competition files and writes each file's value and bare name. FixOddsRecordedFromList
 * reads lines of that same form and logs each competition it writes.
 */
#include "maintenance/header_fixes.h"

#include "maintenance/competition_walks.h"

#include "maintenance/maintenance_report.h"
#include "maintenance/text_source.h"
#include "model/globals.h"
#include "model/helpers.h"
#include "platform/directory_walk.h"
#include "platform/number_text.h"

#include <algorithm>
#include <functional>
#include <optional>

const char* const kRelatedFilesFixName = "CommCompetitFix.txt";
const char* const kPreviousSeasonsFixName = "PrevSeasonsFix.txt";
const char* const kOddsAvailabilityFixName = "OddsAvailFix.txt";
const char* const kOddsRecordedListName = "OddsCorrection.txt";
const char* const kOddsCorrectionName = "OddsCorrection_2.txt";
const char* const kOddsCorrectionLogName = "OddsCorrection_Log.txt";

namespace {

// What becomes of a name that finds no competition file: the list tools pass
// it over, while "Odd Fix" names files it listed itself and says so.
enum class MissingName
{
    PassOver,
    Report
};

using CHeaderChange = std::function<void(CCompetitionHeader&)>;

// Reads the competition a list names, changes its header and writes it back.
// Returns the path written; empty when nothing was.
std::string ChangeNamedCompetition(const std::string& name, const CWholeFileWalkOptions& options,
                                   MissingName missing, const CHeaderChange& change,
                                   CCompetitionFileFailures& failures)
{
    bool outside = false;
    const std::string path = FindListedCompetitionFile(name, &outside);
    if (outside) {
        // A list file may only reach the database, never a file elsewhere.
        failures.Add(CFileResult::Failed(FileStatus::Unreadable, name));
        return {};
    }
    CWholeCompetition read;
    const CFileResult result =
        path.empty() ? CFileResult::Failed(FileStatus::Missing, name) : TryReadCompetitionFile(path, read, options);
    // A name is passed over only when the missing file is the one asked for. A missing file with
    // another path, met while reading, still goes into failures.
    if (result.status == FileStatus::Missing && result.path == (path.empty() ? name : path) &&
        missing == MissingName::PassOver)
        return {};
    // The change and the write go on only when Add accepts the read result, so a competition that
    // was not read whole is never written.
    if (!failures.Add(result))
        return {};
    CCompetition& competition = read.competition;
    change(competition.header);
    // Only the header is changed. The teams and matches are written back as they were read.
    if (!failures.Add(WriteCompetitionFile(path, competition.header, competition.teams, competition.matches)))
        return {};
    return path;
}

// The lines of a list file of the data directory.
CFileResult ReadListLines(const char* name, std::vector<std::string>& lines)
{
    const std::string path = GetDataDirectoryFile(name);
    return RunFileOperation(FileAccess::Read, path, [&] {
        CTextSource source(path);
        std::string line;
        // Lines are appended to the caller's vector in file order.
        while (source.ReadLine(line))
            lines.push_back(line);
    });
}

} // namespace

std::vector<CHeaderListBlock> ParseHeaderListBlocks(const std::vector<std::string>& lines, bool& damaged)
{
    std::vector<CHeaderListBlock> blocks;
    damaged = false;
    size_t next = 0;
    // next never passes lines.size(), because each block ends at most at the last line, so this
    // unsigned difference is the count of lines left. A block needs at least a name line and a
    // count line.
    while (lines.size() - next >= 2) {
        // Example: for "A", "2", "x", "y", "B", "abc", block A gets x and y. The count line "abc"
        // then holds no number, which sets damaged.
        const std::optional<int32_t> read = ParseWholeLong(lines[next + 1]);
        if (!read) {
            damaged = true;
            break;
        }
        const int32_t count = *read;
        const size_t first = next + 2;
        // Example: with 5 lines and a block at 0, first is 2. A count of 4 exceeds the 3 lines
        // left and ends the list without setting damaged.
        if (count < 0 || static_cast<size_t>(count) > lines.size() - first)
            break;
        const size_t end = first + static_cast<size_t>(count);
        blocks.push_back({lines[next], std::vector<std::string>(lines.begin() + static_cast<ptrdiff_t>(first),
                                                                lines.begin() + static_cast<ptrdiff_t>(end))});
        next = end;
    }
    return blocks;
}

std::vector<COddsRecordedFix> ParseOddsRecordedPairs(const std::vector<std::string>& lines)
{
    std::vector<COddsRecordedFix> pairs;
    // Lines are taken two at a time, so an odd last line is left out. The value is read by the
    // atol rule.
    for (size_t next = 0; lines.size() - next >= 2; next += 2)
        pairs.push_back({lines[next], ParseLong(lines[next + 1].c_str())});
    return pairs;
}

bool ParseOddsCorrectionLine(const std::string& line, COddsRecordedFix& fix)
{
    // Example: "2 My League.dat" gives the value 2 and the name "My League.dat". Any later blanks
    // stay in the name.
    const size_t blank = line.find(' ');
    if (blank == std::string::npos || blank == 0)
        return false;
    fix.value = ParseLong(line.substr(0, blank).c_str());
    fix.name = line.substr(blank + 1);
    return true;
}

CFileResult ReplaceHeaderListsFromFile(HeaderList list, CCompetitionFileFailures& failures)
{
    std::vector<std::string> lines;
    const CFileResult read =
        ReadListLines(list == HeaderList::RelatedFiles ? kRelatedFilesFixName : kPreviousSeasonsFixName, lines);
    if (!read)
        return read;
    bool damaged = false;
    // ParseHeaderListBlocks has already stopped at a damaged count, so every block handed here is
    // whole.
    for (const CHeaderListBlock& block : ParseHeaderListBlocks(lines, damaged)) {
        // The names go into the competition's header, from where the program
        // later reads and writes them: one that leads out of the data
        // directory leaves the competition as it is.
        const auto outside = std::find_if_not(block.entries.begin(), block.entries.end(),
                                              IsCompetitionNameInsideDataDirectory);
        if (outside != block.entries.end()) {
            // The failure carries the offending entry, with the block's name beside it. The
            // competition is not read at all.
            failures.Add(CFileResult::Failed(FileStatus::Unreadable, *outside), block.name);
            continue;
        }
        // The competition is read with its earlier seasons. The callback replaces only the list
        // chosen by list, copying the block's entries.
        ChangeNamedCompetition(block.name, kWithEarlierSeasons, MissingName::PassOver,
                               [&](CCompetitionHeader& header) {
                                   (list == HeaderList::RelatedFiles ? header.arrRelatedFiles
                                                                     : header.arrPreviousSeasonFiles) = block.entries;
                               },
                               failures);
    }
    return damaged ? CFileResult::Failed(FileStatus::Damaged, read.path) : read;
}

CFileResult SetOddsRecordedFromFile(CCompetitionFileFailures& failures)
{
    std::vector<std::string> lines;
    const CFileResult read = ReadListLines(kOddsAvailabilityFixName, lines);
    if (!read)
        return read;
    for (const COddsRecordedFix& fix : ParseOddsRecordedPairs(lines))
        ChangeNamedCompetition(fix.name, kWithEarlierSeasons, MissingName::PassOver,
                               [&](CCompetitionHeader& header) { header.nOddsRecorded = fix.value; }, failures);
    return read;
}

void ListOddsRecordedInFolder(CMaintenanceReport& report, const std::string& folder,
                              CCompetitionFileFailures& failures)
{
    WalkCompetitionFilesWhole(folder, kWithEarlierSeasons, {}, [&report](CWholeCompetition& read) {
        // Only the bare file name follows the value and a blank. This is the line form that
        // ParseOddsCorrectionLine reads back.
        report.WriteLine(FormatLong(read.competition.header.nOddsRecorded) + " " + GetFileName(read.path));
        return CFileResult::Done(read.path);
    }, failures);
}

CFileResult ListOddsRecorded(CCompetitionFileFailures& failures)
{
    // The report is opened inside RunFileOperation, so a write error becomes a failed result for
    // the report's path. Close is reached only when every line was written.
    return RunFileOperation(FileAccess::Write, GetDataDirectoryFile(kOddsRecordedListName), [&] {
        CMaintenanceReport report(kOddsRecordedListName);
        ListOddsRecordedInFolder(report, {}, failures);
        report.Close();
    });
}

CFileResult FixOddsRecordedFromList(CCompetitionFileFailures& failures)
{
    std::vector<std::string> lines;
    // The list is read before the log is opened, so an unreadable list never opens the log.
    const CFileResult read = ReadListLines(kOddsCorrectionName, lines);
    if (!read)
        return read;
    return RunFileOperation(FileAccess::Write, GetDataDirectoryFile(kOddsCorrectionLogName), [&] {
        CMaintenanceReport log(kOddsCorrectionLogName);
        for (const std::string& line : lines) {
            COddsRecordedFix fix;
            // A line without a value and a blank is skipped, leaving nothing in failures or the
            // log.
            if (!ParseOddsCorrectionLine(line, fix))
                continue;
            const std::string path = ChangeNamedCompetition(
                fix.name, {}, MissingName::Report,
                [&fix](CCompetitionHeader& header) { header.nOddsRecorded = fix.value; }, failures);
            // An empty path means nothing was written, so the log lists only the competitions that
            // were written.
            if (!path.empty())
                log.WriteLine(path + " Fixed !");
        }
        log.Close();
    });
}
