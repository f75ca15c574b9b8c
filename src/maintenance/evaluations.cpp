/*
 * Runs two evaluations over the competition files below the data directory. The under/over check
 * predicts each match of the calculated leagues again as of its day and counts how often a
 * predicted under came true. The series check stakes one unit on each home win whose best odds
 * stand well above the average. Both go through WalkUntilFailure, which reads each file whole,
 * with its earlier seasons, into a local CWholeCompetition instead of the open competition's
 * globals. Only g_nPredictionsRange is borrowed, and only while predicting. Results go to text
 * files in the data directory through CMaintenanceReport.
 */
#include "maintenance/evaluations.h"

#include "maintenance/competition_walks.h"
#include "maintenance/maintenance_report.h"
#include "maintenance/text_source.h"
#include "model/competition_list.h"
#include "model/globals.h"
#include "model/record_sorts.h"
#include "platform/directory_walk.h"
#include "platform/number_text.h"
#include "rating/predictor.h"

#include <functional>

// The first line of this file gives the under percentage a prediction must reach to be counted.
const char* const kUnderOverThresholdName = "UnderOver.dat";
const char* const kUnderOverResultName = "UnderOverRes.dat";
const char* const kSeriesResultName = "SeriesRes.txt";

namespace {

// The highest best home odds a bet is placed at, and how far above the
// average home odds they must stand.
constexpr double kSeriesMaxHomeOdds = 2.8;
// For example, average home odds of 2.0 with best odds of 2.5 give 1.25 and a bet. Best odds of
// 2.4 give exactly 1.2, which places no bet, because the test below is <=.
constexpr double kSeriesValueRatio = 1.2;
// More bookmakers' odds than this must count for an average to be trusted.
constexpr int kSeriesMinOddsCount = 5;

// Visits every competition file below folder, each read whole, while goOn
// allows a further one. A file that cannot be read, or a folder that cannot
// be listed, ends the walk and its failure is returned: an evaluation over
// part of the files would mislead.
CFileResult WalkUntilFailure(const std::string& folder, const std::function<bool()>& goOn,
                             const std::function<void(CWholeCompetition&)>& visit)
{
    // If nothing fails, the Done names folder as passed, which is empty when the data directory
    // was walked.
    CFileResult result = CFileResult::Done(folder);
    WalkDirectoryTree(folder.empty() ? g_strDataDir : folder, [&](const std::string& path, const std::string&) {
        if (!IsCompetitionFilePath(path))
            return false;
        // goOn is asked before each file is read. A stop keeps the last successful read in
        // `result`, so the walk still reports success.
        if (!goOn())
            return true;
        CWholeCompetition read;
        // Each read overwrites `result`, so a failure is what the walk returns.
        result = TryReadCompetitionFile(path, read, kWithEarlierSeasons);
        if (!result)
            return true;
        visit(read);
        return false;
    }, [&](const std::string& unlisted) {
        // A folder that cannot be listed ends the walk.
        result = CFileResult::Failed(FileStatus::Unreadable, unlisted);
        return true;
    });
    return result;
}

const CTeamData* TeamAt(const CCompetition& competition, int index)
{
    // An index outside the team list, such as -1, gives nullptr, so the match is skipped instead
    // of read past the vector.
    if (index < 0 || static_cast<size_t>(index) >= competition.teams.size())
        return nullptr;
    return &competition.teams[static_cast<size_t>(index)];
}

// The predictor takes its range from the open competition's setting; while
// another file's matches are predicted, that file's setting holds.
class CPredictionsRangeScope
{
public:
    // The old value is restored in the destructor, even when prediction throws. Copying is
    // deleted, so the restore happens only once.
    explicit CPredictionsRangeScope(int range) : m_nSaved(g_nPredictionsRange) { g_nPredictionsRange = range; }
    ~CPredictionsRangeScope() { g_nPredictionsRange = m_nSaved; }
    CPredictionsRangeScope(const CPredictionsRangeScope&) = delete;
    CPredictionsRangeScope& operator=(const CPredictionsRangeScope&) = delete;

private:
    int m_nSaved;
};

// The predicted under percentage of a match as it would have been made on its
// day; 0 when no prediction was made or it gives no chance of under. The
// predictor's completion flag is not looked at: it never reports a made
// under/over prediction, while a missing one leaves the odds at 0.
double PredictUnderPercentage(const CWholeCompetition& read, const CMatchData& match, const std::string& leagueId)
{
    const CTeamData* home = TeamAt(read.competition, match.GetHomeTeam());
    const CTeamData* away = TeamAt(read.competition, match.GetAwayTeam());
    if (home == nullptr || away == nullptr)
        return 0.0;
    // Only odds[0] is read below.
    double odds[5] = {};
    bool complete = false;
    // Passing the match's date and the earlier seasons makes the prediction use what was known on
    // that day.
    PredictFromArchive(kPredictionUnderOver, odds[0], odds[1], odds[2], odds[3], odds[4], 0, 0, 0, 0, 0,
                       read.competition.matches, *home, *away, read.competition.header.bGoalDetails, match.GetDate(),
                       complete, leagueId, read.earlierSeasons.seasons);
    // Odds become a percentage. For example, odds of 1.6 give 100 / 1.6 = 62.5.
    return odds[0] > 0.0 ? 100.0 / odds[0] : 0.0;
}

void CountUnderOverCompetition(const CWholeCompetition& read, int threshold, CUnderOverCount& count)
{
    const CCompetitionHeader& header = read.competition.header;
    // Leagues that are not calculated, and those with overtime results, add nothing.
    if (!IsCalculatedLeagueOf(header.nKind, header.bUseForCalculations) || header.bOvertimeResults)
        return;
    // The scope covers the whole loop, so every match of this file uses the file's own range.
    const CPredictionsRangeScope range(header.nPredictionsRange);
    const std::string leagueId = GetLeagueIdOfPath(read.path);
    for (const CMatchData& match : read.competition.matches) {
        const double percentage = PredictUnderPercentage(read, match, leagueId);
        // With a threshold of 60, a percentage of 62.5 is counted and 55 is skipped. A percentage
        // equal to the threshold is counted.
        if (percentage <= 0.0 || threshold > percentage)
            continue;
        ++count.counted;
        // A total below 2.5 goals counts as under.
        if (match.GetTotalGoals(header.bGoalDetails) < 2.5)
            ++count.under;
    }
}

std::string GetTeamName(const CCompetition& competition, int index)
{
    const CTeamData* team = TeamAt(competition, index);
    return team == nullptr ? std::string() : team->GetName();
}

// Writes a text whose lines are ended by "\n" as the report's lines.
void WriteText(CMaintenanceReport& report, const std::string& text)
{
    size_t start = 0;
    // Text after the last '\n' is dropped, which is why every caller ends its text with '\n'. For
    // example, "\nX\n" writes an empty line and then X.
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        report.WriteLine(text.substr(start, end - start));
        start = end + 1;
    }
}

std::string FormatSeriesSummary(const CSeriesResult& result)
{
    const int lost = result.bets - result.won;
    // These are averages of the average home odds at the time of the bet, not of the odds paid.
    // They are 0 when there is nothing to divide by.
    const double wonAverage = result.won > 0 ? result.sumWonAverage / result.won : 0.0;
    const double lostAverage = lost > 0 ? result.sumLostAverage / lost : 0.0;
    // Koef is the return per unit staked. For example, 10 bets returning 11.5 give 1.15.
    const double ratio = result.stake != 0.0 ? result.returned / result.stake : 0.0;
    return "All:" + FormatLong(result.bets) + " Correct:" + FormatLong(result.won) + " (AvgOdd " +
           FormatFixed(wonAverage, 2) + ") Bad:" + FormatLong(lost) + " (AvgOdd " + FormatFixed(lostAverage, 2) +
           ") Stake:" + FormatFixed(result.stake, 2) + " ClearWin:" + FormatFixed(result.returned, 2) +
           " Koef:" + FormatFixed(ratio, 2) + "\n";
}

CSeriesResult WriteSeriesBets(CMaintenanceReport& report, CWholeCompetition& read)
{
    CCompetition& competition = read.competition;
    // The sort changes only the local copy that was read, so bets are listed in date order.
    SortMatchesByDate(competition.matches, 0, static_cast<int>(competition.matches.size()) - 1, true);
    WriteText(report, "\n" + read.path + "\n--------------------\n");
    CSeriesResult result;
    for (const CMatchData& match : competition.matches) {
        double maxHome = 0.0, maxDraw = 0.0, maxAway = 0.0;
        match.GetMaxOdds(maxHome, maxDraw, maxAway);
        // A match is skipped when its best home odds are above 2.8 or it has five or fewer counted
        // odds entries.
        if (maxHome > kSeriesMaxHomeOdds || match.GetCountedOddsCount() <= kSeriesMinOddsCount)
            continue;
        double averageHome = 0.0, averageDraw = 0.0, averageAway = 0.0;
        match.GetAverageOdds(averageHome, averageDraw, averageAway);
        // Averages below 1.0, including 0 when there are no odds, are skipped before the division.
        if (averageHome < 1.0 || maxHome / averageHome <= kSeriesValueRatio)
            continue;
        ++result.bets;
        result.stake += 1.0;
        // A won bet returns the best home odds. A lost bet adds only its stake.
        if (match.IsHomeWin()) {
            ++result.won;
            result.returned += maxHome;
            result.sumWonAverage += averageHome;
        } else {
            result.sumLostAverage += averageHome;
        }
        WriteText(report, match.GetDateText() + ":" + GetTeamName(competition, match.GetHomeTeam()) + "-" +
                              GetTeamName(competition, match.GetAwayTeam()) + "\n");
    }
    // The file's heading is always written, but its summary only when it had bets.
    if (result.bets > 0)
        WriteText(report, "=================\n" + FormatSeriesSummary(result));
    return result;
}

} // namespace

CFileResult ReadUnderOverThreshold(int& threshold)
{
    // The threshold stays 0 when the file cannot be read.
    threshold = 0;
    std::string line;
    const CFileResult read = RunFileOperation(FileAccess::Read, kUnderOverThresholdName, [&line] {
        CTextSource source(GetDataDirectoryFile(kUnderOverThresholdName));
        source.ReadLine(line);
    });
    if (!read)
        return CFileResult::Failed(read.status, kUnderOverThresholdName);
    // Only the leading digits: no sign, and nothing before them.
    size_t digits = 0;
    // For example, "75%" gives 75, while " 75" has no leading digits.
    while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9')
        ++digits;
    threshold = ParseLong(line.substr(0, digits).c_str());
    return read;
}

CFileResult CountUnderOverFolder(const std::string& folder, int threshold, CUnderOverCount& count)
{
    // The limit is checked before each file, so the file during which under passes
    // kUnderOverStopAfter is still counted in full.
    return WalkUntilFailure(
        folder, [&count] { return count.under <= kUnderOverStopAfter; },
        [&](CWholeCompetition& read) { CountUnderOverCompetition(read, threshold, count); });
}

std::string FormatUnderOverResult(const CUnderOverCount& count)
{
    // When nothing was counted, "---" stands in for the percentage, avoiding a division by zero.
    const std::string percentage =
        count.counted > 0 ? FormatFixed(static_cast<double>(count.under) / count.counted * 100.0, 2) : "---";
    return "Celkove : " + FormatLong(count.counted) + "\nUnder : " + FormatLong(count.under) +
           "\nPercentualne : " + percentage + "\n";
}

CFileResult RunUnderOverEvaluation()
{
    int threshold = 0;
    const CFileResult read = ReadUnderOverThreshold(threshold);
    // Nothing is written on failure, so an earlier result file stays as it was.
    if (!read)
        return read;
    CUnderOverCount count;
    const CFileResult walked = CountUnderOverFolder({}, threshold, count);
    // A failed walk leaves the result file unwritten, so no count over only part of the files is
    // stored.
    if (!walked)
        return walked;
    const std::string path = GetDataDirectoryFile(kUnderOverResultName);
    return RunFileOperation(FileAccess::Write, path, [&count] {
        CMaintenanceReport report(kUnderOverResultName);
        WriteText(report, FormatUnderOverResult(count));
        report.Close();
    });
}

// The sums are added, so the grand summary's averages are weighted by each file's bet count.
void CSeriesResult::Add(const CSeriesResult& other)
{
    bets += other.bets;
    won += other.won;
    sumWonAverage += other.sumWonAverage;
    sumLostAverage += other.sumLostAverage;
    stake += other.stake;
    returned += other.returned;
}

CFileResult SeriesResultsFolder(CMaintenanceReport& report, const std::string& folder, CSeriesResult& totals)
{
    // No stop condition: every file is visited unless one fails.
    return WalkUntilFailure(
        folder, [] { return true; },
        [&](CWholeCompetition& read) { totals.Add(WriteSeriesBets(report, read)); });
}

CFileResult RunSeriesResults()
{
    CFileResult walked;
    // The report is open for the whole walk. A failed walk still closes it, leaving the bets of
    // the files before the failure.
    const CFileResult written =
        RunFileOperation(FileAccess::Write, GetDataDirectoryFile(kSeriesResultName), [&walked] {
            CMaintenanceReport report(kSeriesResultName);
            CSeriesResult totals;
            walked = SeriesResultsFolder(report, {}, totals);
            if (walked && totals.bets > 0)
                WriteText(report, "\n\n\n" + FormatSeriesSummary(totals));
            report.Close();
        });
    // A failure of the walk is reported before the result of writing the file.
    return walked ? written : walked;
}
