#pragma once

// The data files besides the competition files. Each loader reports its own
// failures in a message box and goes on with what it has.

#include "model/bookmaker_data.h"
#include "model/fixture_data.h"
#include "platform/byte_stream.h"
#include "storage/file_result.h"

#include <string>
#include <vector>

extern const char* const kConfigurationFileName; // "Quorlin.cfg"
extern const char* const kBookmakersFileName;    // "Bookmakers.dat"
extern const char* const kFixturesFileName;      // "Fixtures.dat"
extern const char* const kForecastFileName;      // "Forecast.dat"
extern const char* const kStatisticsFileName;    // "Statistics.dat"
extern const char* const kColorsFileName;        // "Colors.cfg"

// "Quorlin.cfg": the competition list, favourites and settings, read over the
// defaults. Listed competitions whose files are missing or damaged are dropped;
// one whose file is not found while a folder of the data directory cannot be
// listed is kept, and a message names the folder ("File problem : <folder>").
void LoadConfiguration();
// Reports a failure in a message box and returns it.
CFileResult SaveConfiguration();

// "Bookmakers.dat" into and from g_arrBookmakers. SaveBookmakers reports a
// failure in a message box and returns it.
void LoadBookmakers();
CFileResult SaveBookmakers();
// A bookmakers file at path into bookmakers, without a message; bookmakers
// changes only when the whole file was read.
CFileResult ReadBookmakersFile(const std::string& path, std::vector<CBookmakerData>& bookmakers);
// A bookmakers list to a file at path, in the layout SaveBookmakers writes,
// without a message. The old file stays until the new one is complete.
CFileResult WriteBookmakersFile(const std::string& path, const std::vector<CBookmakerData>& bookmakers);

// "Forecast.dat": factor names, the prediction archive and the under/over archive.
// A load replaces what the program held of them.
void LoadForecast();
void SaveForecast();

// "Statistics.dat" from the factor statistics (written only). Reports a
// failure in a message box and returns it.
CFileResult SaveStatistics();

// "Colors.cfg" into and from g_arrColors.
void LoadColors();
void SaveColors();

// "Fixtures.dat": the stored fixtures of the load window (15 days before to
// 150 days after today), and the open ones as the rows of g_arrFixtures.
void LoadFixtures();
// Reports its own failure in a message box and returns it.
CFileResult SaveFixtures();
// Rebuilds g_arrFixtures against the competition files of the competition list.
void RefreshFixtureRows();
// One fixture record of the fixtures file.
void ReadFixtureRecord(CByteStream& file, CFixtureEntry& entry);
void WriteFixtureRecord(CByteStream& file, const CFixtureEntry& entry);
// For the competition loaded in the globals: imported odds into its matches,
// and fixtures' odds into the matches that were played.
void MergeImportedOdds(const CMatchArray& imported);
// Drops the fixtures of the loaded competition that were played by the date
// of an update file.
void RemovePlayedFixtures(int importDate);
