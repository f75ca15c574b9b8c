/*
 * Finds and sets the league codes of competition list parts by file name. Both functions cut the
 * given competition file down to its file name and compare it with each part's file name ignoring
 * case, so a path and a bare name of the same file match. IsLeagueIdFree reads the list and
 * ApplyLeagueId writes to it.
 */
#include "maintenance/league_code.h"

#include "model/helpers.h"
#include "platform/number_text.h"

namespace {

// The list may hold a part's file with the folder it was listed from.
bool IsSameFile(const std::string& partFile, const std::string& fileName)
{
    return EqualsIgnoringCase(GetFileName(partFile), fileName);
}

} // namespace

bool IsLeagueIdFree(const std::vector<CActualCompetition>& list, const std::string& code,
                    const std::string& competitionFile)
{
    // An empty code is never free, whatever the list holds.
    if (code.empty())
        return false;
    const std::string fileName = GetFileName(competitionFile);
    for (const CActualCompetition& competition : list) {
        for (const CCompetitionPartData& part : competition.GetParts()) {
            // Parts of the same file that already hold the code do not block it, so a file may
            // take its own code again; with an empty list every non-empty code is free.
            if (EqualsIgnoringCase(part.GetLeagueCode(), code) && !IsSameFile(part.GetFileName(), fileName))
                return false;
        }
    }
    return true;
}

bool ApplyLeagueId(std::vector<CActualCompetition>& list, const std::string& competitionFile,
                   const std::string& code)
{
    const std::string fileName = GetFileName(competitionFile);
    bool applied = false;
    for (CActualCompetition& competition : list) {
        for (int i = 0; i < competition.GetPartCount(); ++i) {
            // Every matching part in every competition takes the code, not only the first one
            // found.
            if (IsSameFile(competition.GetPartFileName(i), fileName)) {
                competition.SetPartLeagueCode(i, code);
                applied = true;
            }
        }
    }
    return applied;
}
