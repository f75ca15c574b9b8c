#pragma once

// The runs that rewrite many seasons and whose result depends on all of them
// leave a mark in the data directory while they run: a small text file of its
// own per run ("<run>.pending"), written whole before the first season is
// touched and removed only once the walk has reached its end. A run killed on
// the way (a crash, a power cut) leaves its mark behind, so the next start
// knows that the seasons stand half done and can say so, or finish the walk.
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
    // A results import: every season the update file carries rebuilt.
    ResultsImport,
};

// The mark's file name in the data directory: "Recalculation.pending",
// "FixDatabase.pending", "RepairPowers.pending" or "ResultsImport.pending".
const char* GetRunMarkName(LongRun run);

// Writes the run's mark with its detail text (one line; may be empty). The old
// mark, if any, stays until the new one is complete. A run whose mark cannot
// be written must not start: a crash of it would go unnoticed.
CFileResult MarkRunStarted(LongRun run, const std::string& detail = {});
// Removes the run's mark: its walk reached the end (whatever it reported).
CFileResult MarkRunEnded(LongRun run);
// The detail text of the run's mark when one was left behind, else nothing.
// A mark that cannot be read still counts: its detail is then empty.
std::optional<std::string> FindRunMark(LongRun run);
