#pragma once

#include <string>

// Builds a data directory from the results CSV files of the five leagues: one
// competition file per league season (named so that the league code follows
// from the name), a configuration whose competition list holds every season,
// and empty bookmakers and fixtures files. The same sources always give the
// same bytes. Either folder may be relative to the current folder. Returns the
// number of competition files written; throws std::runtime_error when a source
// cannot be read.
int BuildSampleDataDirectory(const std::string& resultsFolder, const std::string& dataFolder);
