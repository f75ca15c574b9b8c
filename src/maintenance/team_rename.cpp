#include "maintenance/team_rename.h"

#include "platform/number_text.h"

bool IsTeamNameTaken(const CTeamArray& teams, const std::string& name, int index)
{
    // Two names that differ only beyond the field would be one team once stored.
    const std::string stored = GetStoredTeamName(name);
    for (size_t i = 0; i < teams.size(); ++i) {
        if (static_cast<int>(i) == index)
            continue;
        if (EqualsIgnoringCase(GetStoredTeamName(teams[i].GetName()), stored) ||
            EqualsIgnoringCase(GetStoredTeamName(teams[i].GetDisplayName()), stored))
            return true;
    }
    return false;
}

bool RenameTeam(CTeamArray& teams, int index, const std::string& name)
{
    if (name.empty() || index < 0 || static_cast<size_t>(index) >= teams.size() ||
        IsTeamNameTaken(teams, name, index))
        return false;
    // The program shows the name as the file will keep it.
    const std::string stored = GetStoredTeamName(name);
    CTeamData& team = teams[static_cast<size_t>(index)];
    team.SetName(stored);
    team.SetDisplayName(stored);
    return true;
}
