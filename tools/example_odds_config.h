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
