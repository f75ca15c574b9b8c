#pragma once

// Two evaluations of a rule against every stored match below a folder (the
// data directory when the folder is empty): "UnOv" checks the under/over
// prediction, "SeriesRes" a bet on the home win where the best home odds stand
// well above the average ones. Each competition file is read whole, with its
// earlier seasons, into a competition of the tool's own: the open competition
// is never touched. A file that cannot be read ends the walk, and the result
// names it. Neither tool changes stored data.

#include "storage/competition_file_walk.h"
#include "storage/file_result.h"

#include <string>

class CMaintenanceReport;

extern const char* const kUnderOverThresholdName; // "UnderOver.dat"
extern const char* const kUnderOverResultName;    // "UnderOverRes.dat"
extern const char* const kSeriesResultName;       // "SeriesRes.txt"

// The walk of "UnOv" goes on to a further file only while no more under
// matches than this have been found.
constexpr int kUnderOverStopAfter = 100;

// Counters of "UnOv", shared by every folder level of its walk.
struct CUnderOverCount
{
    int counted = 0;
    int under = 0;
};

// The threshold of "UnOv": the leading whole number of the first line of
// "UnderOver.dat" in the data directory (0 without one). A file that cannot be
// read gives a failure whose path is the bare name.
CFileResult ReadUnderOverThreshold(int& threshold);

// Counts, in every league used for calculations without overtime results, the
// matches whose predicted under percentage (the under/over prediction made
// with only the matches before the match's date) is at least threshold, and
// among them those that ended with fewer than 2.5 goals (goal records of
// minute 90 or less when the competition keeps goal details). A match without
// a prediction, or with a predicted under percentage of 0, is not counted.
// Before each further file the walk stops once more than kUnderOverStopAfter
// under matches were found; the file in hand is always finished.
CFileResult CountUnderOverFolder(const std::string& folder, int threshold, CUnderOverCount& count);

// The lines of "UnderOverRes.dat"; the percentage is "---" when no match was
// counted.
std::string FormatUnderOverResult(const CUnderOverCount& count);

// The whole of "UnOv": the threshold read, the data directory walked and
// "UnderOverRes.dat" written. Nothing is written after a failure.
CFileResult RunUnderOverEvaluation();

// Counters of "SeriesRes", for one competition file and as totals.
struct CSeriesResult
{
    int bets = 0;
    int won = 0;
    double sumWonAverage = 0.0;
    double sumLostAverage = 0.0;
    double stake = 0.0;
    double returned = 0.0;

    void Add(const CSeriesResult& other);
};

// The bets of every competition file below the folder, each file's in date
// order under its path and a line of dashes, with a summary line when it had
// any; the totals are added to totals. Throws CFileException when the report
// cannot be written.
CFileResult SeriesResultsFolder(CMaintenanceReport& report, const std::string& folder, CSeriesResult& totals);

// The whole of "SeriesRes": "SeriesRes.txt" in the data directory, with the
// closing summary when there was any bet. After a failure the report keeps
// what was written up to it.
CFileResult RunSeriesResults();
