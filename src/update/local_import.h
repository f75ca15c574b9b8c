#pragma once

// The maintenance mode's local imports: an update file that the data editors
// built is fed from disk into the same engines as a download, so that it can
// be tried before it goes to the download server. The chosen file is the
// editor's build and stays; only its unpacked copy, a work file of the data
// directory (GetUnpackedCopyPath), is deleted.

#include "update/update_file.h"

#include <string>

enum class LocalImport
{
    ResultsFile, // "F.i.": a ".qri", results with their header; sets no date
    LeagueFile,  // "F.c.": a ".lqr", new leagues then results; the last results update
    OddsFile,    // "F.o.": a ".oqr", odds and fixtures; the last odds update
    OpenedLeagueFile, // "O.l.i": the open competition's league file in the data directory
};

// The league file of the open competition in the data directory ("O.l.i").
std::string GetOpenedLeagueFilePath();

// The open dialog's filter, default extension and the folder setting that
// the file dialog starts in and keeps the chosen file's folder.
const char* GetLocalImportFilter(LocalImport kind);
std::string& GetLocalImportFolder(LocalImport kind);

// Asks for the file; an empty text when the dialog was cancelled. The chosen
// file's folder becomes the next start folder.
std::string AskLocalImportFile(LocalImport kind);

struct CLocalImportRun
{
    int result = kUpdateFailed;
    // The unpacking was tried: the open competition must be closed.
    bool dataChanged = false;
};

// Unpacks the file into its copy in the work folder, runs the engines on it,
// deletes the copy (and the work folder when it is left empty)
// and tells the outcome: the button's message (and, for "F.c." and "F.o.",
// today's date as the last results or odds update) on kUpdateDone, "Import was
// not succesful !" (and what was left alone, ShowImportFailure) on
// kUpdateFailed, nothing more on kUpdateOldVersion; told only once the
// configuration holds the import's changes (RecordImport). The engines' marks
// name the file, to be imported again after a crash. "F.c."
// and "F.o." are busy meanwhile; "F.i." and "O.l.i" only show their status.
// A work folder that leads outside the data directory (PrepareImportWork)
// ends the import before the unpacking, with its own message alone.
CLocalImportRun RunLocalImport(LocalImport kind, const std::string& path, IUpdateProgress& progress);
