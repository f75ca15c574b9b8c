/*
 * Builds the one-row odds-and-predictions statistics. CalculateOddsStatistics reads the run's
 * files with ReadSeasons, sorts each file's matches by date and hands every match to CountMatch.
 * CountMatch applies the teams, odds, range, history and matches filters, then adds to the odds
 * tally, the prediction tally or both in a shared COddsStatisticsCounts. The caller's hooks learn
 * the match total once and are asked before each match whether to go on. FormatOddsStatisticsRow
 * turns the counts into the eight text cells, while GetOddsStatisticsFiles and
 * CountEarlierSeasonsWithOdds decide which files a run may read.
 */
#include "views/odds_statistics.h"

#include "model/match_data.h"
#include "model/record_sorts.h"
#include "model/team_data.h"
#include "odds/odds_helpers.h"
#include "platform/messages.h"
#include "platform/number_text.h"
#include "rating/match_prediction.h"
#include "storage/competition_file.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

// Odds read from files and combo texts are compared with bounds of the same
// two decimals: a value equal to a bound on paper may lie a rounding step beside it.
constexpr double kStatisticsTolerance = 1e-9;

// A competition file of the run, read with its own chain of earlier seasons.
struct CStatisticsSeason
{
    CCompetition competition;
    // Filled by the read and later given to PredictMatch, so predictions for this file see its own
    // earlier seasons.
    CEarlierSeasons earlier;
};

// Files that fail to read are dropped, so the result can be shorter than files and its indexes
// need not match them.
std::vector<CStatisticsSeason> ReadSeasons(const std::vector<std::string>& files)
{
    // The files are earlier seasons of one another: each is read once, and
    // the chains share the reads.
    CCompetitionReads reads;
    std::vector<CStatisticsSeason> seasons;
    for (const std::string& file : files) {
        CStatisticsSeason season;
        CCompetitionOptions options;
        // Keeps only the part after the last slash or backslash; with neither, npos + 1 wraps to 0
        // and the whole name is kept, e.g. "data/x" gives "x" and "x" stays "x".
        options.strFileName = file.substr(file.find_last_of("/\\") + 1);
        options.deriveLeagueId = true;
        options.pEarlierSeasons = &season.earlier;
        options.pReads = &reads;
        // A file cut short would count some matches and not others.
        if (ReadCompetitionFile(file, season.competition, options))
            seasons.push_back(std::move(season));
    }
    return seasons;
}

// A value of 1 or less counts as missing, so the zeros left when odds are not read fail, e.g.
// (2.10, 3.40, 0.0) is incomplete.
bool IsComplete(double home, double draw, double away)
{
    return home > 1.0 && draw > 1.0 && away > 1.0;
}

// A bound of 1 or less is open, so from 0 and to 0 pass every value; with from 1.50 and to 2.00,
// 2.0000000001 passes through the tolerance and 2.01 fails.
bool IsWithinRange(double value, double from, double to)
{
    if (from > 1.0 && value < from - kStatisticsTolerance)
        return false;
    return !(to > 1.0 && value > to + kStatisticsTolerance);
}

// The value of the outcome bet on.
double OfStrategy(int strategy, double home, double draw, double away)
{
    // Strategy 0 picks home, 1 draw and any other value away.
    return strategy == 0 ? home : strategy == 1 ? draw : away;
}

// Home bets match a chosen team only as host, away bets only as visitor, draw bets either way.
bool IsSelectedMatch(const COddsStatisticsRun& run, const std::string& home, const std::string& away)
{
    const int strategy = run.options.bettingStrategy;
    return std::any_of(run.selectedTeams.begin(), run.selectedTeams.end(), [&](const std::string& name) {
        return (strategy != 2 && EqualsIgnoringCase(name, home)) || (strategy != 0 && EqualsIgnoringCase(name, away));
    });
}

// Counts one match when it passes the run's filters.
void CountMatch(const COddsStatisticsRun& run, const CStatisticsSeason& season, const CMatchData& match,
                COddsStatisticsCounts& counts)
{
    const COddsStatisticsOptions& options = run.options;
    const CCompetition& competition = season.competition;
    const int home = match.GetHomeTeam();
    const int away = match.GetAwayTeam();
    const int teamCount = static_cast<int>(competition.teams.size());
    // Team indexes outside this file's team list skip the match.
    if (home < 0 || away < 0 || home >= teamCount || away >= teamCount)
        return;
    const int strategy = options.bettingStrategy;
    if (options.teamsFilter == 0 &&
        !IsSelectedMatch(run, competition.teams[static_cast<size_t>(home)].GetDisplayName(),
                         competition.teams[static_cast<size_t>(away)].GetDisplayName()))
        return;

    double o1 = 0.0, oX = 0.0, o2 = 0.0;
    // A header without recorded odds leaves all three at 0, which fails IsComplete below.
    if (competition.header.nOddsRecorded > 0) {
        o1 = match.GetAverageHomeOdds();
        oX = match.GetAverageDrawOdds();
        o2 = match.GetAverageAwayOdds();
    }
    const bool oddsComplete = IsComplete(o1, oX, o2);
    // Odds are required for an odds run, for a matches filter that compares against them, and
    // whenever the open competition records odds; only a prediction run with filter 0 over a
    // competition without odds goes on without them.
    if (!oddsComplete && (options.statisticsType == 0 || options.matchesFilter != 0 || run.openRecordsOdds))
        return;
    if (options.statisticsType == 0 && !IsWithinRange(OfStrategy(strategy, o1, oX, o2), run.from, run.to))
        return;

    double p1 = 0.0, pX = 0.0, p2 = 0.0;
    // A prediction is made only when it is counted or a matches filter needs it, so an odds run
    // with filter 0 leaves p1, pX and p2 at 0.
    if (options.statisticsType == 1 || options.matchesFilter != 0) {
        const int date = match.GetDate();
        if (options.firstRounds != 0 && !HasEnoughHistory(competition.matches, home, away, date))
            return;
        CPredictionSource source;
        source.teams = &competition.teams;
        source.matches = &competition.matches;
        source.earlierSeasons = &season.earlier.seasons;
        source.goalDetails = competition.header.bGoalDetails;
        source.leagueId = competition.header.strLeagueId;
        // Predicted at the match's own date.
        const CMatchPrediction prediction = PredictMatch(source, home, away, date, run.predictionType);
        p1 = prediction.odds[0];
        pX = prediction.odds[1];
        p2 = prediction.odds[2];
        if (!IsComplete(p1, pX, p2))
            return;
        const double predicted = OfStrategy(strategy, p1, pX, p2);
        if (options.statisticsType == 1 && !IsWithinRange(predicted, run.from, run.to))
            return;
        // Keeps the match only when the prediction is at most the average odds, e.g. 2.10 against
        // 2.30 passes and 2.40 is dropped.
        if (options.matchesFilter == 1 && predicted > OfStrategy(strategy, o1, oX, o2))
            return;
        if (options.matchesFilter == 2) {
            double g1 = 1.0, gX = 1.0, g2 = 1.0;
            // Filter 2 holds the prediction against odds GetFairOdds derives from the three
            // averages instead of the raw averages.
            GetFairOdds(o1, oX, o2, g1, gX, g2);
            if (predicted > OfStrategy(strategy, g1, gX, g2))
                return;
        }
    }

    const int difference = match.GetRegularTimeGoalDifference();
    // Judged on the regular-time goal difference: above 0 wins a home bet, 0 a draw bet, below 0
    // an away bet.
    const bool correct = strategy == 0 ? difference > 0 : strategy == 1 ? difference == 0 : difference < 0;
    // The two tallies grow independently; a match can add to both, to one, or, in an odds run,
    // only to the odds tally.
    if (oddsComplete) {
        const double odds = OfStrategy(strategy, o1, oX, o2);
        ++counts.oddsMatches;
        counts.oddsSum += odds;
        if (correct) {
            ++counts.correctOdds;
            counts.wonOddsSum += odds;
        }
    }
    // True only when a prediction was made above, since otherwise the p values stayed 0.
    if (IsComplete(p1, pX, p2)) {
        const double predicted = OfStrategy(strategy, p1, pX, p2);
        ++counts.predictionMatches;
        counts.predictionSum += predicted;
        if (correct) {
            ++counts.correctPredictions;
            counts.wonPredictionSum += predicted;
        }
    }
}

std::string FormatOddsCell(double value)
{
    // Averages of 0 stand for no value and print "---".
    if (value <= 1.0)
        return "---";
    char text[32];
    std::snprintf(text, sizeof text, "%.2lf", value);
    return text;
}

std::string FormatShareCell(double value)
{
    // A negative share is the no-value mark set in FormatOddsStatisticsRow.
    if (value < 0.0)
        return "---";
    char text[32];
    std::snprintf(text, sizeof text, "%.1lf", value);
    return text;
}

double Average(double sum, int count, bool allowed)
{
    // Returns 0 when nothing was counted or the column is not allowed, which FormatOddsCell prints
    // as "---".
    return count > 0 && allowed ? sum / count : 0.0;
}

} // namespace

std::vector<CViewColumn> BuildOddsStatisticsColumns()
{
    // The order must match the cells of FormatOddsStatisticsRow.
    return {{"Matches", 55, ViewAlign::Center},  {"Avg.odds", 60, ViewAlign::Center},
            {"Avg.pred.", 60, ViewAlign::Center}, {"Correct", 55, ViewAlign::Center},
            {"%", 35, ViewAlign::Center},         {"Avg.odds", 60, ViewAlign::Center},
            {"Avg.pred.", 60, ViewAlign::Center}, {"Bet ratio", 55, ViewAlign::Center}};
}

int CountEarlierSeasonsWithOdds(const std::vector<CSeasonData>& seasons)
{
    int usable = 0;
    for (const CSeasonData& season : seasons) {
        // Empty names are passed over without adding to the count.
        if (season.GetName().empty())
            continue;
        CCompetition competition;
        CCompetitionOptions options;
        options.headerOnly = true;
        if (ReadCompetitionFile(season.GetName(), competition, options) && competition.header.nOddsRecorded == 0)
            break;
        ++usable;
    }
    return usable;
}

std::vector<std::string> GetOddsStatisticsFiles(const std::string& openFile, const std::vector<CSeasonData>& seasons,
                                                int include)
{
    std::vector<std::string> files;
    std::string folder;
    // An empty result leaves the open file out of the list.
    const std::string open = FindCompetitionFile(openFile, folder, true);
    if (!open.empty())
        files.push_back(open);
    // A negative include becomes 0 and one past the list its size, e.g. include 5 with 3 seasons
    // takes 3.
    const size_t count = std::min(static_cast<size_t>(std::max(include, 0)), seasons.size());
    for (size_t i = 0; i < count; ++i) {
        if (!seasons[i].GetName().empty())
            files.push_back(seasons[i].GetName());
    }
    return files;
}

std::vector<std::string> FormatOddsStatisticsRow(const COddsStatisticsCounts& counts, int statisticsType,
                                                 bool openRecordsOdds)
{
    const bool odds = statisticsType == 0;
    const int matches = odds ? counts.oddsMatches : counts.predictionMatches;
    const int correct = odds ? counts.correctOdds : counts.correctPredictions;
    // E.g. 7 correct of 20 counted gives 35.0; no matches gives -1 and "---".
    const double share = matches > 0 ? 100.0 * correct / matches : -1.0;
    // Sum paid by winning odds per 100 odds matches, e.g. 20 matches with wins at 2.5, 3.0 and 4.1
    // give 9.6 / 20 * 100 = 48.0.
    const double betRatio =
        counts.oddsMatches > 0 && openRecordsOdds ? 100.0 * counts.wonOddsSum / counts.oddsMatches : -1.0;
    return {std::to_string(matches),
            FormatOddsCell(Average(counts.oddsSum, counts.oddsMatches, openRecordsOdds)),
            FormatOddsCell(Average(counts.predictionSum, counts.predictionMatches, true)),
            std::to_string(correct),
            FormatShareCell(share),
            FormatOddsCell(Average(counts.wonOddsSum, counts.correctOdds, openRecordsOdds)),
            FormatOddsCell(Average(counts.wonPredictionSum, counts.correctPredictions, true)),
            FormatShareCell(betRatio)};
}

COddsStatisticsResult CalculateOddsStatistics(const COddsStatisticsRun& run, const COddsStatisticsHooks& hooks)
{
    COddsStatisticsResult result;
    // All files are read before counting so the total is known for the progress hook.
    std::vector<CStatisticsSeason> seasons = ReadSeasons(run.files);
    int total = 0;
    bool missingOdds = false;
    for (const CStatisticsSeason& season : seasons) {
        total += static_cast<int>(season.competition.matches.size());
        // Every read match is checked, including those the filters later skip and those in files
        // without recorded odds.
        for (const CMatchData& match : season.competition.matches)
            missingOdds = missingOdds || !IsComplete(match.GetAverageHomeOdds(), match.GetAverageDrawOdds(),
                                                     match.GetAverageAwayOdds());
    }
    if (missingOdds)
        ShowMessage("There are matches with no odds informations !\nStatistics won't be calculated correctly ..",
                    "Error", MessageIcon::Error);
    if (hooks.counted)
        hooks.counted(total);

    int handled = 0;
    for (CStatisticsSeason& season : seasons) {
        CMatchArray& matches = season.competition.matches;
        if (!matches.empty())
            SortMatchesByDate(matches, 0, static_cast<int>(matches.size()) - 1, false);
        for (const CMatchData& match : matches) {
            // Without a hook every match goes ahead.
            const OddsStatisticsStep step = hooks.beforeMatch ? hooks.beforeMatch(handled) : OddsStatisticsStep::Go;
            if (step == OddsStatisticsStep::Quit) {
                result.end = OddsStatisticsEnd::Quit;
                // Both early returns leave cells empty and the counts partial.
                return result;
            }
            if (step == OddsStatisticsStep::Stop) {
                result.end = OddsStatisticsEnd::Stopped;
                return result;
            }
            CountMatch(run, season, match, result.counts);
            ++handled;
        }
    }
    result.cells = FormatOddsStatisticsRow(result.counts, run.options.statisticsType, run.openRecordsOdds);
    // True only when neither tally counted a match; the zero row is still built.
    result.nothingFound = result.counts.oddsMatches < 1 && result.counts.predictionMatches < 1;
    return result;
}
