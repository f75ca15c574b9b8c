#pragma once

#include <string>

// The relative path of the example odds-text configuration in the sample data
// directory.
extern const char* const kExampleOddsConfigPath;

// Writes an example bookmaker's odds-text configuration for the listed
// competitions (the competition list must be set and their files written):
// every kind of line the configuration reader knows, with a block for each
// listed competition, named as an invented bookmaker heads it, that spells
// each of its teams. The competition listed first has two groups of blocks.
// Its bytes depend only on the competition list and the teams' names.
void WriteExampleOddsConfig(const std::string& dataFolder);

// The relative paths of the sample's offer text of the invented bookmaker
// "Nike." and of its configuration.
extern const char* const kSampleOddsConfigPath;
extern const char* const kSampleOfferTextPath;

// Writes the configuration of the invented bookmaker "Nike." for the
// competition listed first (its newest season; the competition list must be
// set and the file written) and an offer text of that bookmaker: a line naming
// the configuration (its relative path with '\' separators), the league's
// header, and the season's stored matches of its last four weeks under day
// headers ("SATURDAY 17.05"), each as "<home> - <away> <1> <X> <2>" with the
// teams spelt as the configuration spells them and odds drawn by the demo rule
// (two decimals). A match of a team whose spelling holds another team's, or
// lies inside it, is left out, so that every match line names its two teams
// alone. Its bytes depend only on the competition list and that season.
void WriteSampleOfferText(const std::string& dataFolder);
