#include "storage/power_recalculation.h"

#include "model/globals.h"
#include "rating/season_replay.h"
#include "storage/competition_file.h"

std::vector<CRecalculationFailure> RecalculateAllPowers(const std::string& folder,
                                                        const std::function<bool(const std::string& path)>& progress)
{
    CCompetitionFileFailures failures;
    WalkCompetitionFilesWhole(folder, {}, progress, [](CWholeCompetition& read) {
        CCompetition& competition = read.competition;
        if (!IsCalculatedLeagueOf(competition.header.nKind, competition.header.bUseForCalculations))
            return CFileResult::Done(read.path);
        RecalculateSeasonOfArrays(competition.teams, competition.matches);
        return WriteCompetitionFile(read.path, competition.header, competition.teams, competition.matches);
    }, failures);
    return failures.GetFailures();
}
