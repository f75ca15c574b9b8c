#pragma once

#include <string>

// The folder of the sample data directory that a local download server
// serves as "/download/<name>" (see serve_downloads.cpp). It holds no
// competition file (".qr"; a league file is ".cqr"), so the program's searches for competition files
// never pick anything up from it.
inline constexpr const char* kSampleDownloadFolder = "download";

// Writes the download folder of the data directory in g_strDataDir, whose
// competition list, competition files and bookmakers are those to offer:
// "import_lqr.php", the packed results and new-leagues update dated dateText
// ("DD.MM.YYYY") with a new-leagues record of each listed season and every
// competition file's matches as stored, so that importing it changes no
// match; "import_oqr.php", the packed odds update dated dateText with fresh
// odds of the demo bookmakers (in g_arrBookmakers) for the demo league's
// matches and its fixtures in g_arrCompetitionFixtures, drawn by the demo
// odds rule from a generator of its own; the packed league file of each
// listed season, under its league file name ("<season>.cqr"), dated dateText;
// "bookmakers.dat", a copy of the bookmakers file; and "version.txt", the
// program version. Throws std::runtime_error when a competition file cannot
// be read or a file cannot be written.
void WriteSampleDownloads(const std::string& dateText);
