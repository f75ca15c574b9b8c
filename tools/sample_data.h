#pragma once

#include <cstdint>
#include <string>

// Builds a data directory from the results CSV files of the five leagues: one
// competition file per league season (named so that the league code follows
// from the name, each chained to the season before), a configuration whose
// competition list names each league once, by its newest season, and the
// bookmakers and fixtures files. Beside the real seasons it writes
// the invented demo competitions of the build day (a date number, 0 for
// today; see demo_competitions.h). "Statistics.dat" and "Forecast.dat" are
// what the data editors' "Fix database" and "Prediction method" (all five
// factors) make of the written competition files, the demo league, a league
// used for calculations, included. The under/over archive of "Forecast.dat",
// which no tool of the program makes, holds every match of a season that has
// a previous one, described as the "Under/Over" prediction describes a match
// on its day under the default line, with its goals (a match whose teams have
// no sample yet is left out). Only the demo carries odds: invented bookmakers
// price its matches and its fixtures (see demo_odds.h), which are the
// fixtures file's only content: the real seasons are over. The folder "download" (see
// sample_download.h) offers the data again as a download server would, dated
// the build day. "Maintenance/Example.config" is an example odds-text
// configuration of an invented bookmaker for the listed competitions (see
// example_odds_config.h); "Maintenance/Sample.bets" an offer text of another
// invented bookmaker, "Nike.", with its configuration
// "Maintenance/Nike.Sample.config", for the first listed league's last weeks.
// "UnderOver.dat" holds the under/over evaluation's threshold, 60. The files
// of the companion odds database (see companion_samples.h) map its teams,
// leagues and bookmakers to the sample's.
// The same sources and build day always give the same bytes,
// and the files of the real seasons do not depend on the day.
// Either folder may be relative to the current folder. Returns the number of
// competition files written; throws std::runtime_error when a source cannot
// be read.
int BuildSampleDataDirectory(const std::string& resultsFolder, const std::string& dataFolder, int32_t buildDay = 0);
