#pragma once

// The runs that rewrite many seasons and whose result depends on all of them
// leave a mark in the data directory while they run: a small text file of its
// own per run ("<run>.pending"), written whole before the first season is
// touched and removed only once the walk has reached its end. A run killed on
// the way (a crash, a power cut) leaves its mark behind, so the next start
// knows that the seasons stand half done and can say so, or finish the walk.
// So does a walk that reached its end but left a season undone (one it could
// not read or write): nothing but a new run of it would ever finish it.
// The mark is a file of its own rather than a field of "Quorlin.cfg": the
// configuration's layout is a stored format that older copies of the program
// read too, and it is written only with every other setting, when a run may
// not want them saved.

#include "storage/file_result.h"

#include <optional>
#include <string>

enum class LongRun
{
    // The powers of every calculated league replayed under a new power
    // calculation type; the mark holds the new type.
    PowerRecalculation,
    // "Fix database": the factor statistics of every calculated league.
    FixDatabase,
    // "Repair powers": every competition used for calculations replayed.
    RepairPowers,
    // A results import, with the new leagues before it: every season the
    // update file carries rebuilt. The mark holds the local update file that
    // the data editors chose, empty for a download.
    ResultsImport,
    // An odds and fixtures import: the odds of every competition it carries
    // merged, then the fixtures. The mark holds the local update file, as for
    // ResultsImport.
    OddsImport,
    // An opened-league import: the open season replaced from its league file;
    // the mark holds the season's file name.
    LeagueImport,
};

// The mark's file name in the data directory: "Recalculation.pending",
// "FixDatabase.pending", "RepairPowers.pending", "ResultsImport.pending",
// "OddsImport.pending" or "LeagueImport.pending".
const char* GetRunMarkName(LongRun run);

// Writes the run's mark with its detail text (one line; may be empty). The old
// mark, if any, stays until the new one is complete. A run whose mark cannot
// be written must not start: a crash of it would go unnoticed.
CFileResult MarkRunStarted(LongRun run, const std::string& detail = {});
// Removes the run's mark: it reached its end and left nothing undone (an
// import, which the next import of its kind finishes, also when it told what
// it left).
CFileResult MarkRunEnded(LongRun run);
// Keeps the run's mark at its end, with its detail, as one that left
// seasons undone rather than one a crash cut short.
CFileResult MarkRunLeftUndone(LongRun run, const std::string& detail = {});
// At the run's end: MarkRunLeftUndone when it left seasons undone, else
// MarkRunEnded.
CFileResult MarkRunReachedEnd(LongRun run, bool leftUndone, const std::string& detail = {});

struct CRunMark
{
    // The detail text the run wrote.
    std::string detail;
    // The run reached its end but left seasons undone (MarkRunLeftUndone).
    bool leftUndone = false;
};

// The run's mark when one was left behind, else nothing. A mark that cannot
// be read still counts: its detail is then empty.
std::optional<CRunMark> FindRunMark(LongRun run);
