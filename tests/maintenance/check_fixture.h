#pragma once

// A data directory of small competition files and a competition list, for the
// tests of the folder and catalogue walks and the check reports.

#include "maintenance/competition_walks.h"
#include "storage/competition_file.h"
#include "storage/storage_fixture.h"

#include <filesystem>
#include <string>
#include <vector>

inline CCompetitionHeader MakeHeader(const std::string& name, int kind, int overtimeResults = 0,
                                     int useForCalculations = 1)
{
    CCompetitionHeader header;
    header.strDisplayName = name;
    header.nKind = kind;
    header.bOvertimeResults = overtimeResults;
    header.bUseForCalculations = useForCalculations;
    return header;
}

inline CTeamData MakeTeam(int id, const std::string& name, const std::string& shown = {})
{
    CTeamData team;
    team.SetNameAndId(id, name);
    team.SetDisplayName(shown.empty() ? name : shown);
    return team;
}

// A match between teams 0 and 1 with its goal records.
inline CMatchData MakeMatch(int date, int homeGoals, int awayGoals, const CPlayerEventArray& homeScorers = {},
                            const CPlayerEventArray& awayScorers = {})
{
    return CMatchData(homeScorers, awayScorers, {}, {}, 0, 0, date, 0, 1, homeGoals, awayGoals, 1000, 1000, 1000,
                      1000, 0, 0, 0, 0);
}

class CheckFixture : public StorageTest
{
protected:
    // Writes a competition file; relativePath may name sub-folders, which are made.
    void WriteCompetition(const std::string& relativePath, CCompetitionHeader header, CTeamArray teams,
                          CMatchArray matches)
    {
        std::filesystem::create_directories(std::filesystem::path(DataFile(relativePath)).parent_path());
        ASSERT_TRUE(WriteCompetitionFile(relativePath, header, teams, matches).IsOk()) << relativePath;
    }

    // The two teams "Home" and "Away" with the given matches.
    void WriteMatches(const std::string& fileName, const CCompetitionHeader& header, const CMatchArray& matches)
    {
        WriteCompetition(fileName, header, {MakeTeam(0, "Home"), MakeTeam(1, "Away")}, matches);
    }

    void AddCompetition(const std::string& name, const std::vector<CCompetitionPartData>& parts)
    {
        CActualCompetition competition(name);
        for (const CCompetitionPartData& part : parts)
            competition.AddPart(part.GetLeagueCode(), part.GetFileName(), part.GetFlag());
        g_arrActualCompetitions.push_back(competition);
    }

    // Opens the competitions as the main window does, counting the files it is asked for.
    CCompetitionLoader Loader()
    {
        return [this](const std::string& path) {
            m_loadedPaths.push_back(path);
            return OpenCompetitionFile(path, false);
        };
    }

    std::string Report(const std::string& name) const { return ReadWholeFile(DataFile(name)); }

    std::vector<std::string> m_loadedPaths;
};
