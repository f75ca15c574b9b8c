#pragma once

#include "model/match_data.h"
#include "model/team_data.h"

#include <memory>
#include <string>
#include <vector>

// One earlier season of the open competition: its file, name, chain level,
// matches and teams (as stored). The matches and teams are shared, never
// changed: a season read once (a kept read of the open competition's chain,
// or one read of a run over several seasons) serves every chain it belongs to
// without a copy.
class CSeasonData
{
public:
    CSeasonData() = default;

    // Keeps copies of the matches and teams.
    void Set(int level, const std::string& name, const std::string& displayName, const CMatchArray& matches,
             const CTeamArray& teams)
    {
        SetShared(level, name, displayName, std::make_shared<const CMatchArray>(matches),
                  std::make_shared<const CTeamArray>(teams));
    }
    // Shares them.
    void SetShared(int level, const std::string& name, const std::string& displayName,
                   std::shared_ptr<const CMatchArray> matches, std::shared_ptr<const CTeamArray> teams)
    {
        m_nLevel = level;
        m_strName = name;
        m_strDisplayName = displayName;
        m_pMatches = std::move(matches);
        m_pTeams = std::move(teams);
    }

    // The full path of the season's file.
    const std::string& GetName() const { return m_strName; }
    const std::string& GetDisplayName() const { return m_strDisplayName; }
    // 1 for the files that the open competition names, 2 for those they name, ...
    int GetLevel() const { return m_nLevel; }
    const CMatchArray& GetMatches() const { return m_pMatches ? *m_pMatches : EmptyList<CMatchArray>(); }
    const CTeamArray& GetTeams() const { return m_pTeams ? *m_pTeams : EmptyList<CTeamArray>(); }

    // Equal contents, shared or not.
    friend bool operator==(const CSeasonData& a, const CSeasonData& b)
    {
        return a.m_strName == b.m_strName && a.m_strDisplayName == b.m_strDisplayName && a.m_nLevel == b.m_nLevel &&
               a.GetMatches() == b.GetMatches() && a.GetTeams() == b.GetTeams();
    }

private:
    template <class List>
    static const List& EmptyList()
    {
        static const List empty;
        return empty;
    }

    std::string m_strName;
    std::string m_strDisplayName;
    int m_nLevel = -1;
    std::shared_ptr<const CMatchArray> m_pMatches;
    std::shared_ptr<const CTeamArray> m_pTeams;
};

// Everything the chain of earlier seasons gives: the seasons in the order read
// and one merged team list per level (entry 0 is level 1).
struct CEarlierSeasons
{
    std::vector<CSeasonData> seasons;
    std::vector<CSeasonTeams> levelTeams;

    friend bool operator==(const CEarlierSeasons&, const CEarlierSeasons&) = default;
};
