#include "maintenance/team_rename.h"

#include "platform/number_text.h"

bool IsTeamNameTaken(const CTeamArray& teams, const std::string& name, int index)
{
    for (size_t i = 0; i < teams.size(); ++i) {
        if (static_cast<int>(i) == index)
            continue;
        if (EqualsIgnoringCase(teams[i].GetName(), name) || EqualsIgnoringCase(teams[i].GetDisplayName(), name))
            return true;
    }
    return false;
}

bool RenameTeam(CTeamArray& teams, int index, const std::string& name)
{
    if (name.empty() || index < 0 || static_cast<size_t>(index) >= teams.size())
        return false;
    CTeamData& team = teams[static_cast<size_t>(index)];
    team.SetName(name);
    team.SetDisplayName(name);
    return true;
}
