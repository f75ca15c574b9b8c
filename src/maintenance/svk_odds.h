#pragma once

// "SVK Book" and "SVK Finder": where the best odds of the bookmakers of market
// "SVK" stood well above the average odds of the "WWW" bookmakers, in the
// stored matches of every competition file (with how a bet at those odds
// fared) and in the stored fixtures (so that such bets can still be placed).
// Both read their thresholds from "SVKParam.txt" and write their findings to
// "SVKBookiesOdds.txt", both in the data directory.

#include "model/fixture_data.h"
#include "storage/competition_file_walk.h"
#include "storage/file_result.h"

#include <string>
#include <vector>

class CMaintenanceReport;

extern const char* const kSvkParamFileName;   // "SVKParam.txt"
extern const char* const kSvkResultsFileName; // "SVKBookiesOdds.txt"

// Matches dated before this are never examined: the stored odds of earlier
// seasons do not tell the markets apart.
constexpr int kFirstSvkExaminedDate = 20050101;

// The four lines of "SVKParam.txt", in order; each value stands at the start
// of its line, anything after it is ignored, and a missing line or one
// without a number gives 0.
struct CSvkThresholds
{
    // How far the SVK odds must exceed the average.
    double coefficient = 0.0;
    // The SVK odds taken, both bounds included.
    double lowestOdds = 0.0;
    double highestOdds = 0.0;
    // The least number of odds entries of market "WWW" or unknown.
    int leastWwwEntries = 0;
};

// The lines of the file as the data editors write them.
CSvkThresholds ParseSvkThresholds(const std::vector<std::string>& lines);
// "SVKParam.txt" of the data directory. Throws CFileException when it cannot
// be read.
CSvkThresholds ReadSvkThresholds();

// An outcome is listed when average × coefficient <= svkOdds and svkOdds lies
// within the bounds: the bounds apply to the SVK odds, not to the average.
bool IsSvkOutcomeListed(double average, double svkOdds, const CSvkThresholds& thresholds);

// The highest home and away odds of the entries of market "SVK", each with
// the bookmaker of the first entry that gave them; 0 and -1 without one.
struct CSvkBestOdds
{
    double home = 0.0;
    int homeBookmaker = -1;
    double away = 0.0;
    int awayBookmaker = -1;
};
CSvkBestOdds GetBestSvkOdds(const COddsArray& odds);

// The running totals of "SVK Book"; "SVK Finder" counts only.
struct CSvkTotals
{
    int count = 0;
    // Listed outcomes that came true in regular time, and the SVK odds they paid.
    int correct = 0;
    double profit = 0.0;
};

// The thresholds as both tools begin their results file, the last line empty.
std::vector<std::string> FormatSvkHeaderLines(const CSvkThresholds& thresholds);
// The closing lines of "SVK Book": count, correct, profit and, when some
// outcome won, the average return of one unit staked on each listed outcome.
std::vector<std::string> FormatSvkBookTotalLines(const CSvkTotals& totals);

// "SVK Book" on one competition: nothing unless it records odds; else every
// match from kFirstSvkExaminedDate on with all three stored averages above 1
// and enough counted entries, in file order. Returns its lines; adds to totals.
std::vector<std::string> ExamineSvkMatches(const CCompetition& competition, const CSvkThresholds& thresholds,
                                           CSvkTotals& totals);
// "SVK Finder" on the stored fixtures of one competition, whose teams name
// the fixtures' team indexes; a fixture whose index names none of them is
// written with the names it stores itself. Returns its lines; adds to count.
std::vector<std::string> ExamineSvkFixtures(const CCompetitionFixtures& fixtures, const CTeamArray& teams,
                                            const CSvkThresholds& thresholds, int& count);

// The walk of "SVK Book" over every competition file below folder (the data
// directory when empty): each file's lines go into results as it is read. A
// file that cannot be read ends the walk; the result names it. progress sees
// each file first and stops the walk by returning false.
CFileResult CheckSvkOddsInFolder(const std::string& folder, const CWalkProgress& progress,
                                 CMaintenanceReport& results, const CSvkThresholds& thresholds,
                                 CSvkTotals& totals);

// The whole of "SVK Book": the results file is created before the thresholds
// are read, so a missing "SVKParam.txt" leaves it empty; a failure keeps the
// lines written up to it, without the totals.
CFileResult RunSvkBook(const CWalkProgress& progress);
// The whole of "SVK Finder" over the stored fixtures by competition: each
// competition's file is found by its name below the data directory and read
// whole; one that is not found is passed over. A missing "SVKParam.txt"
// leaves the results file as it was.
CFileResult RunSvkFinder(const std::vector<CCompetitionFixtures>& competitions);
