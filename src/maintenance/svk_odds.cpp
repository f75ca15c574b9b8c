/*
 * Finds the home and away outcomes whose best SVK odds beat the average odds by the configured
 * coefficient within the configured bounds, and turns them into report lines. ReadSvkThresholds
 * parses the settings. ExamineSvkMatches and ExamineSvkFixtures first drop entries whose averages
 * cannot be compared, then take GetBestSvkOdds and keep each side that IsSvkOutcomeListed accepts.
 * RunSvkBook walks every competition file through CheckSvkOddsInFolder, adding to one CSvkTotals,
 * and ends with the totals. RunSvkFinder reads each fixture competition's file only for its team
 * names and keeps a plain count. Both write the threshold header first, inside RunFileOperation on
 * the results file.
 */
#include "maintenance/svk_odds.h"

#include "maintenance/competition_walks.h"
#include "maintenance/maintenance_report.h"
#include "maintenance/text_source.h"
#include "model/bookmaker_data.h"
#include "model/helpers.h"
#include "platform/number_text.h"

const char* const kSvkParamFileName = "SVKParam.txt";
const char* const kSvkResultsFileName = "SVKBookiesOdds.txt";

namespace {

// ReadSvkThresholds stops after this many lines, so anything below the fourth line of the settings
// file is never read.
constexpr size_t kThresholdLineCount = 4;

void WriteSvkLines(CMaintenanceReport& report, const std::vector<std::string>& lines)
{
    for (const std::string& line : lines)
        report.WriteLine(line);
}

// The matching name of a team; otherwise for an index that names none: a
// fixture then has its own stored name (it was stored before its team was).
std::string GetTeamName(const CTeamArray& teams, int index, const std::string& otherwise = {})
{
    const CTeamData* found = FindTeamAt(teams, index);
    return found ? found->GetName() : otherwise;
}

// "<side> : <date> <home> : <away>  SVK (<bookmaker>) <svk> AVG <average>"
std::string FormatOutcomeLine(const char* side, int date, const std::string& home, const std::string& away,
                              int bookmaker, double svkOdds, double average)
{
    return std::string(side) + " : " + FormatDateNumber(date) + " " + home + " : " + away + "  SVK (" +
           GetBookmakerName(bookmaker) + ") " + FormatFixed(svkOdds, 2) + " AVG " + FormatFixed(average, 2);
}

// Averages that can be compared: a match or fixture with an average of 1 or
// less, or with too few counted entries, has no market to beat.
bool HasComparableAverages(const double (&averages)[3], int countedEntries, const CSvkThresholds& thresholds)
{
    // The draw average must pass too, although a draw is never listed: a match or fixture without
    // usable draw odds is skipped on both sides.
    return averages[0] > 1.0 && averages[1] > 1.0 && averages[2] > 1.0 &&
           countedEntries >= thresholds.leastWwwEntries;
}

} // namespace

CSvkThresholds ParseSvkThresholds(const std::vector<std::string>& lines)
{
    // A settings file shorter than four lines is allowed: each missing line is parsed from an
    // empty text rather than indexed past the vector.
    const auto line = [&lines](size_t index) { return index < lines.size() ? lines[index].c_str() : ""; };
    CSvkThresholds thresholds;
    thresholds.coefficient = ParseDouble(line(0));
    thresholds.lowestOdds = ParseDouble(line(1));
    thresholds.highestOdds = ParseDouble(line(2));
    thresholds.leastWwwEntries = ParseLong(line(3));
    return thresholds;
}

CSvkThresholds ReadSvkThresholds()
{
    CTextSource source(GetDataDirectoryFile(kSvkParamFileName));
    std::vector<std::string> lines;
    std::string line;
    // Reading ends at four lines or at the end of the file, whichever comes first.
    while (lines.size() < kThresholdLineCount && source.ReadLine(line))
        lines.push_back(line);
    return ParseSvkThresholds(lines);
}

bool IsSvkOutcomeListed(double average, double svkOdds, const CSvkThresholds& thresholds)
{
    return average * thresholds.coefficient <= svkOdds && svkOdds >= thresholds.lowestOdds &&
           svkOdds <= thresholds.highestOdds;
}

CSvkBestOdds GetBestSvkOdds(const COddsArray& odds)
{
    CSvkBestOdds best;
    for (const COddsEntry& entry : odds) {
        if (!entry.IsSvkMarket())
            continue;
        // Only higher odds replace the kept ones: on a tie the first
        // bookmaker that offered them is the one named.
        if (entry.GetHomeOdds() > best.home || best.home < 1.0) {
            best.home = entry.GetHomeOdds();
            best.homeBookmaker = entry.GetBookmakerId();
        }
        if (entry.GetAwayOdds() > best.away || best.away < 1.0) {
            best.away = entry.GetAwayOdds();
            best.awayBookmaker = entry.GetBookmakerId();
        }
    }
    return best;
}

std::vector<std::string> FormatSvkHeaderLines(const CSvkThresholds& thresholds)
{
    return {"Koeficient : " + FormatFixed(thresholds.coefficient, 2),
            "Min avg odds : " + FormatFixed(thresholds.lowestOdds, 2),
            "Max avg odds : " + FormatFixed(thresholds.highestOdds, 2),
            "Min WWW Bookies : " + FormatLong(thresholds.leastWwwEntries),
            ""};
}

std::vector<std::string> FormatSvkBookTotalLines(const CSvkTotals& totals)
{
    std::vector<std::string> lines = {"", "Count : " + FormatLong(totals.count), "",
                                      "Correct : " + FormatLong(totals.correct) + " ",
                                      "Total profit : " + FormatFixed(totals.profit, 2)};
    // Profit is the sum of the odds paid, not net of stakes, so the ratio is the average return
    // per unit staked. Example: 10 listed outcomes, 3 wins paying 2.50, 3.00 and 4.50 give a
    // profit of 10.00 and a ratio of 1.00.
    if (totals.profit > 0.0 && totals.count > 0)
        lines.push_back("Ratio : " + FormatFixed(totals.profit / totals.count, 2));
    return lines;
}

std::vector<std::string> ExamineSvkMatches(const CCompetition& competition, const CSvkThresholds& thresholds,
                                           CSvkTotals& totals)
{
    std::vector<std::string> lines;
    // A competition that records no odds adds no lines and leaves the totals unchanged.
    if (competition.header.nOddsRecorded <= 0)
        return lines;
    for (const CMatchData& match : competition.matches) {
        const double averages[3] = {match.GetAverageHomeOdds(), match.GetAverageDrawOdds(),
                                    match.GetAverageAwayOdds()};
        // Dates are compared as plain integers against kFirstSvkExaminedDate.
        if (match.GetDate() < kFirstSvkExaminedDate ||
            !HasComparableAverages(averages, match.GetCountedOddsCount(), thresholds))
            continue;
        const CSvkBestOdds best = GetBestSvkOdds(match.GetOddsArray());
        const std::string home = GetTeamName(competition.teams, match.GetHomeTeam());
        const std::string away = GetTeamName(competition.teams, match.GetAwayTeam());
        const struct
        {
            const char* side;
            double average;
            double svkOdds;
            int bookmaker;
            bool won; // in regular time: a win after extra time or penalties pays nothing here
        } outcomes[] = {{"Home", averages[0], best.home, best.homeBookmaker, match.IsHomeWin()},
                        {"Away", averages[2], best.away, best.awayBookmaker, match.IsAwayWin()}};
        // Only two outcomes are tried, so a match can add up to two to the count. Each counts as
        // one unit staked.
        for (const auto& outcome : outcomes) {
            if (!IsSvkOutcomeListed(outcome.average, outcome.svkOdds, thresholds))
                continue;
            ++totals.count;
            if (outcome.won) {
                ++totals.correct;
                // A win adds the full SVK odds. A loss adds nothing, and the stake is never
                // subtracted.
                totals.profit += outcome.svkOdds;
            }
            lines.push_back(FormatOutcomeLine(outcome.side, match.GetDate(), home, away, outcome.bookmaker,
                                              outcome.svkOdds, outcome.average) +
                            (outcome.won ? " OK" : " bad"));
        }
    }
    return lines;
}

std::vector<std::string> ExamineSvkFixtures(const CCompetitionFixtures& fixtures, const CTeamArray& teams,
                                            const CSvkThresholds& thresholds, int& count)
{
    std::vector<std::string> lines;
    // Unlike matches, fixtures have no date cut-off and no odds-recorded check. Their entry count
    // comes from CountWwwOdds, and there is no result to judge.
    for (const CFixtureEntry& fixture : fixtures.m_arrFixtures) {
        double averages[3] = {};
        fixture.GetAverageOdds(averages[0], averages[1], averages[2]);
        if (!HasComparableAverages(averages, fixture.CountWwwOdds(), thresholds))
            continue;
        const CSvkBestOdds best = GetBestSvkOdds(fixture.GetOddsArray());
        // The fixture's stored names are used only when its index matches no team of the file.
        const std::string home = GetTeamName(teams, fixture.GetHomeTeam(), fixture.GetHomeTeamName());
        const std::string away = GetTeamName(teams, fixture.GetAwayTeam(), fixture.GetAwayTeamName());
        if (IsSvkOutcomeListed(averages[0], best.home, thresholds)) {
            ++count;
            lines.push_back(
                FormatOutcomeLine("Home", fixture.GetDate(), home, away, best.homeBookmaker, best.home, averages[0]));
        }
        if (IsSvkOutcomeListed(averages[2], best.away, thresholds)) {
            ++count;
            lines.push_back(
                FormatOutcomeLine("Away", fixture.GetDate(), home, away, best.awayBookmaker, best.away, averages[2]));
        }
    }
    return lines;
}

CFileResult CheckSvkOddsInFolder(const std::string& folder, const CWalkProgress& progress,
                                 CMaintenanceReport& results, const CSvkThresholds& thresholds,
                                 CSvkTotals& totals)
{
    // The whole walk goes on after a file it cannot read; this tool's totals
    // would then be wrong without a word, so the first failure ends it.
    CCompetitionFileFailures failures;
    // Once a failure is recorded, this returns false for the next file and the walk ends. Without
    // a progress callback, only failures stop it.
    const CWalkProgress stopAtFailure = [&](const std::string& path) {
        return failures.IsEmpty() && (!progress || progress(path));
    };
    WalkCompetitionFilesWhole(folder, {}, stopAtFailure, [&](CWholeCompetition& read) {
        WriteSvkLines(results, ExamineSvkMatches(read.competition, thresholds, totals));
        return CFileResult::Done(read.path);
    }, failures);
    // On success the result names the folder as passed, which may be the empty string meaning the
    // data directory.
    if (failures.IsEmpty())
        return CFileResult::Done(folder);
    // Only the first recorded failure is reported. Lines already written for earlier files stay in
    // the results.
    const CCompetitionFileFailure& failure = failures.GetFailures().front();
    return CFileResult::Failed(failure.status, failure.path);
}

CFileResult RunSvkBook(const CWalkProgress& progress)
{
    // Set inside the operation. It is returned only when the operation itself succeeds.
    CFileResult walked;
    const CFileResult run = RunFileOperation(FileAccess::Read, GetDataDirectoryFile(kSvkResultsFileName), [&] {
        CMaintenanceReport results(kSvkResultsFileName);
        const CSvkThresholds thresholds = ReadSvkThresholds();
        WriteSvkLines(results, FormatSvkHeaderLines(thresholds));
        CSvkTotals totals;
        walked = CheckSvkOddsInFolder({}, progress, results, thresholds, totals);
        // Totals are written only after a complete walk. A failed or stopped walk leaves the file
        // without them.
        if (walked)
            WriteSvkLines(results, FormatSvkBookTotalLines(totals));
        results.Close();
    });
    // A failure of the file operation, such as a thresholds file that cannot be read, takes
    // precedence over the walk's result.
    return run ? walked : run;
}

CFileResult RunSvkFinder(const std::vector<CCompetitionFixtures>& competitions)
{
    // Holds the first read failure. It breaks the loop and decides the returned result.
    CFileResult failure;
    const CFileResult run = RunFileOperation(FileAccess::Read, GetDataDirectoryFile(kSvkResultsFileName), [&] {
        // The thresholds are read before the report is created, so a thresholds failure leaves the
        // old results file untouched. RunSvkBook uses the opposite order.
        const CSvkThresholds thresholds = ReadSvkThresholds();
        CMaintenanceReport results(kSvkResultsFileName);
        WriteSvkLines(results, FormatSvkHeaderLines(thresholds));
        int count = 0;
        for (const CCompetitionFixtures& fixtures : competitions) {
            const std::string path = FindListedCompetitionFile(fixtures.GetName());
            // A competition with no file in the competition list is passed over silently.
            if (path.empty())
                continue;
            CWholeCompetition read;
            const CFileResult result = TryReadCompetitionFile(path, read);
            // A missing file is passed over. Any other failure ends the loop, dropping the
            // competitions after it.
            if (result.status == FileStatus::Missing)
                continue;
            if (!result) {
                failure = result;
                break;
            }
            WriteSvkLines(results, ExamineSvkFixtures(fixtures, read.competition.teams, thresholds, count));
        }
        // A stored read failure converts to false, so a run broken by one gets no closing count
        // line.
        if (failure)
            WriteSvkLines(results, {"", "Count : " + FormatLong(count)});
        results.Close();
    });
    return run ? failure : run;
}
