/*
 * Loads and writes competition files for the repair tools and records the outcome. LoadCompetition
 * resolves a name through the competition list and fills the globals. SaveCompetition writes the
 * globals back to the same path. Both report problems through AddFailure, which drops a failure
 * whose text is already listed. FindListedMatch searches the loaded matches and, outside plain
 * leagues, also accepts the teams in exchanged order.
 */
#include "maintenance/repair_run.h"

#include "maintenance/competition_walks.h"

#include "model/competition_list.h"
#include "model/globals.h"
#include "platform/directory_walk.h"
#include "update/import_support.h"

#include <algorithm>

RepairLoad CRepairRun::LoadCompetition(const std::string& fileName)
{
    // Cleared first, so every outcome but Loaded leaves no file open and a later finish step
    // writes nothing.
    g_strCompetitionFile.clear();
    // The competition list names the file; a name that leads out of the data
    // directory is not one of the database's files and is left alone.
    bool outside = false;
    const std::string path = FindListedCompetitionFile(fileName, &outside);
    if (outside) {
        AddFailure(CFileResult::Failed(FileStatus::Unreadable, fileName));
        return RepairLoad::Failed;
    }
    // A missing file is neither listed nor reported.
    if (path.empty())
        return RepairLoad::NotFound;
    const CFileResult loaded = LoadOpenCompetition(path);
    if (!loaded) {
        AddFailure(loaded);
        // A partly read file must not stay open, since it would then be written back.
        g_strCompetitionFile.clear();
        return RepairLoad::Failed;
    }
    return RepairLoad::Loaded;
}

void CRepairRun::SaveCompetition()
{
    CCompetitionHeader header = GetOpenCompetitionHeader();
    const CFileResult written = WriteCompetitionFile(g_strCompetitionFile, header, g_arrTeams, g_arrMatches);
    if (written)
        m_arrWrittenFiles.push_back(g_strCompetitionFile);
    else
        AddFailure(written);
}

void CRepairRun::AddFailure(const CFileResult& result)
{
    // A file that fails on every visit is listed once.
    const std::string reason = result.GetProblemText();
    const auto& listed = m_failures.GetFailures();
    const auto same = [&](const CCompetitionFileFailure& failure) { return failure.reason == reason; };
    if (std::none_of(listed.begin(), listed.end(), same))
        m_failures.Add(result);
}

CMatchData* FindListedMatch(int date, int homeTeam, int awayTeam, bool& reversed)
{
    const auto find = [&](int home, int away) -> CMatchData* {
        const auto match = std::find_if(g_arrMatches.begin(), g_arrMatches.end(),
                                        [&](const CMatchData& m) { return m.IsSameMatch(date, home, away); });
        return match == g_arrMatches.end() ? nullptr : &*match;
    };
    reversed = false;
    if (CMatchData* match = find(homeTeam, awayTeam))
        return match;
    // Only a competition that is not a plain league gets the reversed search; there, a report Team
    // A–Team B finds a listed B–A match and sets reversed.
    if (!IsNotPlainLeague())
        return nullptr;
    CMatchData* match = find(awayTeam, homeTeam);
    reversed = match != nullptr;
    return match;
}
