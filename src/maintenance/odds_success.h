#pragma once

// How often one bookmaker's home and away odds came in, by the size of the
// odds: its offer text read through its configuration and each recognised
// match looked up among the stored results.

#include <string>
#include <vector>

// The odds classes 1.05, 1.10, ... 5.00.
constexpr int kOddsSuccessClasses = 80;

// The class of odds: round((odds * 100 - 105) / 5), halves away from zero;
// -1 outside the classes (below 1.025, or 5.025 and above).
int GetOddsSuccessClass(double odds);

// The configuration file that an offer text's section line names: the whole
// line, '\' a separator like '/', relative to the data directory. Empty when
// it leads outside the data directory.
std::string GetOddsSuccessConfigPath(const std::string& line);

struct COddsSuccessOutcome
{
    // The statistics file's bytes, lines ending CR LF: one line per found
    // match, an empty line and the table of the classes.
    std::string strText;
    // "File problem : <path>" when a section's configuration could not be
    // read: the run ended there and the text holds the match lines so far,
    // without the table.
    std::string strProblem;
};

// Counts over the lines of an offer text. A line holding ".config" after its
// first character opens a section; only sections whose line also holds
// "Nike." are read, with the configuration that line names. today is
// "MM/DD/YY". League headers load their competitions into the open
// competition's globals: the caller closes the open competition before and
// after.
COddsSuccessOutcome CountOddsSuccess(const std::vector<std::string>& lines, const std::string& today);
