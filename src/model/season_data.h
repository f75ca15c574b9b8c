#pragma once

#include "model/match_data.h"
#include "model/team_data.h"

#include <string>
#include <vector>

// One earlier season of the open competition: its file, name, chain level,
// matches and teams (as stored).
class CSeasonData
{
public:
    CSeasonData() = default;

    void Set(int level, const std::string& name, const std::string& displayName, const CMatchArray& matches,
             const CTeamArray& teams)
    {
        m_nLevel = level;
        m_strName = name;
        m_strDisplayName = displayName;
        m_arrMatches = matches;
        m_arrTeams = teams;
    }

    // The full path of the season's file.
    const std::string& GetName() const { return m_strName; }
    const std::string& GetDisplayName() const { return m_strDisplayName; }
    // 1 for the files that the open competition names, 2 for those they name, ...
    int GetLevel() const { return m_nLevel; }
    const CMatchArray& GetMatches() const { return m_arrMatches; }
    const CTeamArray& GetTeams() const { return m_arrTeams; }

    friend bool operator==(const CSeasonData&, const CSeasonData&) = default;

private:
    std::string m_strName;
    std::string m_strDisplayName;
    int m_nLevel = -1;
    CMatchArray m_arrMatches;
    CTeamArray m_arrTeams;
};

// Everything the chain of earlier seasons gives: the seasons in the order read
// and one merged team list per level (entry 0 is level 1).
struct CEarlierSeasons
{
    std::vector<CSeasonData> seasons;
    std::vector<CSeasonTeams> levelTeams;

    friend bool operator==(const CEarlierSeasons&, const CEarlierSeasons&) = default;
};
