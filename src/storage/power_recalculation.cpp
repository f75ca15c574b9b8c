#include "storage/power_recalculation.h"

#include "model/globals.h"
#include "platform/directory_walk.h"
#include "platform/number_text.h"
#include "rating/season_replay.h"
#include "storage/competition_file.h"

namespace {

bool IsCompetitionFileName(const std::string& name)
{
    const size_t point = name.rfind('.');
    return point != std::string::npos && EqualsIgnoringCase(name.substr(point + 1), "qr");
}

// Reads, replays and writes one file; the failure's reason, or empty.
std::string RecalculateFile(const std::string& path)
{
    CCompetition competition;
    const CFileResult read = ReadCompetitionFile(path, competition);
    if (!read)
        return read.GetProblemText();
    if (!IsCalculatedLeagueOf(competition.header.nKind, competition.header.bUseForCalculations))
        return {};
    RecalculateSeasonOfArrays(competition.teams, competition.matches);
    return WriteCompetitionFile(path, competition.header, competition.teams, competition.matches).GetProblemText();
}

} // namespace

std::vector<CRecalculationFailure> RecalculateAllPowers(const std::string& folder,
                                                        const std::function<bool(const std::string& path)>& progress)
{
    std::vector<CRecalculationFailure> failures;
    WalkDirectoryTree(folder.empty() ? g_strDataDir : folder, [&](const std::string& path, const std::string& name) {
        if (!IsCompetitionFileName(name))
            return false;
        if (progress && !progress(path))
            return true;
        const std::string reason = RecalculateFile(path);
        if (!reason.empty())
            failures.push_back({path, reason});
        return false;
    });
    return failures;
}
