/*
 * Checks and repairs the odds stored with the matches of every competition file in a folder walk.
 * Each file is read whole, and a callback decides what to do with it. The check compares each
 * match's stored averages with averages recomputed from its entries and writes the mismatches and
 * the matches without counted entries into two reports. The repairs either mark listed part files
 * as recording odds or strip every match's odds, and write the file back.
 */
#include "maintenance/odds_checks.h"

#include "maintenance/maintenance_report.h"
#include "maintenance/text_source.h"
#include "model/globals.h"
#include "model/helpers.h"
#include "platform/number_text.h"

const char* const kDifferentOddsReportName = "DifferentOdds.txt";
const char* const kMissingOddsReportName = "MissingBookieOdds.txt";

namespace {

// The matching name of a team of the competition; empty for an index that
// names none.
std::string TeamNameAt(const CCompetition& competition, int index)
{
    // The sign is tested first, so a negative index is never cast to a huge size.
    if (index < 0 || static_cast<size_t>(index) >= competition.teams.size())
        return {};
    return competition.teams[static_cast<size_t>(index)].GetName();
}

// The reports' text of a match: its date, home and away team.
std::string DescribeMatch(const CCompetition& competition, const CMatchData& match)
{
    return match.GetDateText() + " " + TeamNameAt(competition, match.GetHomeTeam()) + " " +
           TeamNameAt(competition, match.GetAwayTeam());
}

// A report's lines of one file, set apart from the previous file's.
void WriteFileLines(CMaintenanceReport& report, const std::vector<std::string>& lines)
{
    // A file with no lines adds nothing to the report, not even the separating empty line.
    if (lines.empty())
        return;
    report.WriteLine({});
    for (const std::string& line : lines)
        report.WriteLine(line);
}

bool IsListedPartFileName(const std::string& name)
{
    // Exact, case-sensitive comparison over every part of every competition in the list order; the
    // first match ends the search.
    for (const CActualCompetition& competition : g_arrActualCompetitions)
        for (const CCompetitionPartData& part : competition.GetParts())
            if (part.GetFileName() == name)
                return true;
    return false;
}

} // namespace

COddsCheckLines CheckCompetitionOdds(const CCompetition& competition)
{
    COddsCheckLines lines;
    // A competition that does not record odds gives no lines at all, not even "missing" ones.
    if (competition.header.nOddsRecorded <= 0)
        return lines;
    for (const CMatchData& match : competition.matches) {
        if (match.GetDate() < kFirstCheckedOddsDate || match.GetDate() > kLastCheckedOddsDate)
            continue;
        double recomputed[3] = {};
        match.GetAverageOdds(recomputed[0], recomputed[1], recomputed[2]);
        // Any one average at or below 1.0 puts the match only under "missing". For example,
        // averages 2.10, 3.20 and 0.0 skip the comparison entirely.
        if (recomputed[0] <= 1.0 || recomputed[1] <= 1.0 || recomputed[2] <= 1.0) {
            lines.missing.push_back(DescribeMatch(competition, match));
            continue;
        }
        const double stored[3] = {match.GetAverageHomeOdds(), match.GetAverageDrawOdds(), match.GetAverageAwayOdds()};
        static const char* const kOutcomes[3] = {"1", "X", "2"};
        std::string parts;
        // Stored 2.104 and recomputed 2.096 both give "2.10", so nothing is reported. Stored 2.10
        // against 2.12 adds " 1 : 2.10 vs 2.12", whose leading blank leaves two blanks after the
        // away team.
        for (int i = 0; i < 3; ++i) {
            // Two decimals are what the averages are kept to; a difference
            // below that is the rounding of the stored form, not an error.
            const std::string storedText = FormatFixed(stored[i], 2);
            const std::string recomputedText = FormatFixed(recomputed[i], 2);
            if (storedText != recomputedText)
                parts += std::string(" ") + kOutcomes[i] + " : " + storedText + " vs " + recomputedText;
        }
        if (!parts.empty())
            lines.different.push_back(DescribeMatch(competition, match) + " " + parts);
    }
    return lines;
}

void CheckOddsInFolder(const std::string& folder, const CWalkProgress& progress, CMaintenanceReport& different,
                       CMaintenanceReport& missing, CCompetitionFileFailures& failures)
{
    WalkCompetitionFilesWhole(folder, kWithEarlierSeasons, progress, [&](CWholeCompetition& read) {
        const COddsCheckLines lines = CheckCompetitionOdds(read.competition);
        WriteFileLines(different, lines.different);
        WriteFileLines(missing, lines.missing);
        // A checked file is only read, never written back.
        return CFileResult::Done(read.path);
    }, failures);
}

CFileResult CheckOdds(const CWalkProgress& progress, CCompetitionFileFailures& failures)
{
    return RunFileOperation(FileAccess::Write, GetDataDirectoryFile(kDifferentOddsReportName), [&] {
        CMaintenanceReport different(kDifferentOddsReportName);
        CMaintenanceReport missing(kMissingOddsReportName);
        // An empty folder walks the data directory. Both reports are closed inside the operation,
        // so a failure to write either one becomes the returned result.
        CheckOddsInFolder({}, progress, different, missing, failures);
        different.Close();
        missing.Close();
    });
}

void SetOddsAvailabilityInFolder(const std::string& folder, CCompetitionFileFailures& failures)
{
    WalkCompetitionFilesWhole(folder, kWithEarlierSeasons, {}, [](CWholeCompetition& read) {
        CCompetition& competition = read.competition;
        // A listed file gets the value 1 and then falls through to lose its date. An unlisted file
        // with a date loses the date but keeps its odds-recorded value.
        if (IsListedPartFileName(GetFileName(read.path)))
            competition.header.nOddsRecorded = 1;
        else if (competition.header.strLastResultsDate.empty())
            return CFileResult::Done(read.path);
        competition.header.strLastResultsDate.clear();
        return WriteCompetitionFile(read.path, competition.header, competition.teams, competition.matches);
    }, failures);
}

void ClearOddsInFolder(const std::string& folder, CCompetitionFileFailures& failures)
{
    WalkCompetitionFilesWhole(folder, kWithEarlierSeasons, {}, [](CWholeCompetition& read) {
        CCompetition& competition = read.competition;
        // Every file is written back, even one whose matches held no odds.
        for (CMatchData& match : competition.matches)
            match.ClearOdds();
        return WriteCompetitionFile(read.path, competition.header, competition.teams, competition.matches);
    }, failures);
}
