/*
 * Walks every competition file under a folder whole. The files a header test picks have their
 * season powers replayed from the start and are written back. The others are only read.
 */
#include "storage/power_recalculation.h"

#include "model/globals.h"
#include "rating/season_replay.h"
#include "storage/competition_file.h"

void ReplayCompetitionFiles(const std::string& folder, const CWholeFileWalkOptions& options,
                            const std::function<bool(const CCompetitionHeader&)>& isReplayed,
                            const CWalkProgress& progress, CCompetitionFileFailures& failures)
{
    WalkCompetitionFilesWhole(folder, options, progress, [&isReplayed](CWholeCompetition& read) {
        CCompetition& competition = read.competition;
        // A file not picked counts as done under its path and is never written.
        if (!isReplayed(competition.header))
            return CFileResult::Done(read.path);
        // The teams and matches just read are recalculated in place, so the write stores the
        // replayed powers.
        RecalculateSeasonOfArrays(competition.teams, competition.matches);
        return WriteCompetitionFile(read.path, competition.header, competition.teams, competition.matches);
    }, failures);
}

std::vector<CRecalculationFailure> RecalculateAllPowers(const std::string& folder,
                                                        const std::function<bool(const std::string& path)>& progress)
{
    CCompetitionFileFailures failures;
    // Default walk options; the test picks by the header's kind and its flag for use in
    // calculations.
    ReplayCompetitionFiles(folder, {}, [](const CCompetitionHeader& header) {
        return IsCalculatedLeagueOf(header.nKind, header.bUseForCalculations);
    }, progress, failures);
    return failures.GetFailures();
}
