#pragma once

#include "storage/competition_file_walk.h"

#include <functional>
#include <string>
#include <vector>

using CRecalculationFailure = CCompetitionFileFailure;

// Replays from the start powers every competition below a folder (the data
// directory when empty) that isReplayed picks by its header, and writes it
// back; the other files are read and left as they are.
void ReplayCompetitionFiles(const std::string& folder, const CWholeFileWalkOptions& options,
                            const std::function<bool(const CCompetitionHeader&)>& isReplayed,
                            const CWalkProgress& progress, CCompetitionFileFailures& failures);

// Replays the powers of every league used for calculations below a folder
// (the data directory when empty) under the power calculation type in force,
// and writes those files back. Other competition files are read and left as
// they are; a file that cannot be read is never written. progress is called
// with each competition file's path before it is read (to show it and let
// the windows breathe); it returns false to stop the walk. Returns the files
// that failed.
std::vector<CRecalculationFailure> RecalculateAllPowers(const std::string& folder,
                                                        const std::function<bool(const std::string& path)>& progress);
