#pragma once

// What the repair tools share: they load one competition file at a time into
// the open competition (the globals), change some of its matches and write it
// back before the next one. A file is taken only when read whole; one that
// cannot be read is never written, and the run goes on with the next lines.

#include "model/match_data.h"
#include "storage/competition_file_walk.h"

#include <string>
#include <vector>

enum class RepairLoad
{
    Loaded,
    NotFound, // no file of that name: nothing is said
    Failed,   // outside the data directory, or not read whole: listed among the failures
};

class CRepairRun
{
public:
    // Loads the competition file of that name (found below the data directory;
    // a name with a path is taken as it stands) into the open competition and
    // sets g_strCompetitionFile to its path; on any other outcome
    // g_strCompetitionFile is empty.
    RepairLoad LoadCompetition(const std::string& fileName);
    // Writes the open competition back to g_strCompetitionFile; a failure is
    // listed and the run goes on.
    void SaveCompetition();

    // The files written, in the order written (a file visited twice is there twice).
    const std::vector<std::string>& GetWrittenFiles() const { return m_arrWrittenFiles; }
    const CCompetitionFileFailures& GetFailures() const { return m_failures; }

private:
    void AddFailure(const CFileResult& result);

    std::vector<std::string> m_arrWrittenFiles;
    CCompetitionFileFailures m_failures;
};

// The first match of the open competition with that date, home and away team;
// when there is none and the competition is not a plain league, the first with
// the two teams exchanged (reversed is then set). Null when neither exists.
CMatchData* FindListedMatch(int date, int homeTeam, int awayTeam, bool& reversed);
