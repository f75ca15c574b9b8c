// The chain of earlier seasons: the files that a competition names as its
// previous seasons, the files that those name, and so on, level by level.

#include "storage/competition_file.h"
#include "storage/competition_file_internal.h"

#include "platform/exceptions.h"
#include "platform/number_text.h"

#include <algorithm>
#include <map>

namespace {

bool ContainsIgnoringCase(const CStringArray& list, const std::string& text)
{
    return std::any_of(list.begin(), list.end(), [&](const std::string& entry) { return EqualsIgnoringCase(entry, text); });
}

// The level team list merges the teams of every file of a level, each name
// (case-sensitive) once; returns where each of the file's teams went.
std::vector<int> MergeIntoLevel(CSeasonTeams& level, const CTeamArray& teams)
{
    std::vector<int> positions;
    positions.reserve(teams.size());
    for (const CTeamData& team : teams) {
        const auto found = std::find_if(level.begin(), level.end(),
                                        [&](const CHistoryTeamData& record) { return record.GetName() == team.GetName(); });
        if (found != level.end()) {
            positions.push_back(static_cast<int>(found - level.begin()));
        } else {
            CHistoryTeamData record;
            record.SetFromTeam(team);
            level.push_back(record);
            positions.push_back(static_cast<int>(level.size()) - 1);
        }
    }
    return positions;
}

// Every team of the open competition takes its namesake's averages of the
// previous season, or its league-change mark when it has none.
void SetPreviousSeasonAverages(CTeamArray& teams, const CTeamArray& previous)
{
    for (CTeamData& team : teams) {
        const auto found = std::find_if(previous.begin(), previous.end(), [&](const CTeamData& candidate) {
            return EqualsIgnoringCase(candidate.GetName(), team.GetName());
        });
        if (found != previous.end()) {
            team.SetPrevOverallPower(found->GetAverageOverallPower());
            team.SetPrevHomePower(found->GetAverageHomePower());
            team.SetPrevAwayPower(found->GetAverageAwayPower());
        } else if (team.GetLeagueChangeMark() == kCameFromHigherCompetition ||
                   team.GetLeagueChangeMark() == kCameFromLowerCompetition) {
            team.SetPrevOverallPower(team.GetLeagueChangeMark());
            team.SetPrevHomePower(team.GetLeagueChangeMark());
            team.SetPrevAwayPower(team.GetLeagueChangeMark());
        }
    }
}

// A team without a namesake among the first earlier seasons may continue one
// of their teams under another name: the data editors pair them, and the
// team's league-change mark then holds that team's position in the level's
// merged team list (0 or more), as the marks of earlier seasons do for their
// own earlier seasons. It takes that team's averages as from a namesake.
void SetPairedTeamsAverages(CTeamArray& teams, const CSeasonTeams& level)
{
    for (CTeamData& team : teams) {
        const int position = team.GetLeagueChangeMark();
        if (position < 0 || static_cast<size_t>(position) >= level.size())
            continue;
        if (std::any_of(level.begin(), level.end(), [&](const CHistoryTeamData& candidate) {
                return EqualsIgnoringCase(candidate.GetName(), team.GetName());
            }))
            continue;
        const CHistoryTeamData& paired = level[static_cast<size_t>(position)];
        team.SetPrevOverallPower(paired.GetAverageOverallPower());
        team.SetPrevHomePower(paired.GetAverageHomePower());
        team.SetPrevAwayPower(paired.GetAverageAwayPower());
    }
}

// Each season's file is looked for below the data directory once per read of
// the chain, however often the chain names it. A name found twice, or not
// found while a folder could not be listed, fails the whole read: the chain
// must not go on with a stray copy, nor end quietly as if the season were not
// there.
class CSeasonFileFinder
{
public:
    explicit CSeasonFileFinder(CCompetitionFileIndex& index) : m_rIndex(index) {}

    const std::string& Find(const std::string& name)
    {
        auto found = m_found.find(name);
        if (found == m_found.end()) {
            std::string path;
            const CFileResult lookUp = m_rIndex.LookUpNameOrPath(name, path);
            if (lookUp.status == FileStatus::Duplicate)
                throw CDuplicateFileException(lookUp.path, lookUp.otherPath);
            // Not found while a folder could not be listed: the season may lie
            // there, so the chain cannot be read whole.
            if (lookUp.status == FileStatus::Unreadable)
                throw CFileException(CFileException::accessDenied, lookUp.path);
            found = m_found.emplace(name, path).first;
        }
        return found->second;
    }

private:
    CCompetitionFileIndex& m_rIndex;
    std::map<std::string, std::string> m_found;
};

// The files that the read of the chain below will ask for, level by level,
// found from their headers alone (a small part of each file), so that they can
// all be read side by side first. Only a guess for the read: a file it misses
// is read then, and a file it lists needlessly only costs its read.
CStringArray FindChainFiles(const CStringArray& previousSeasonFiles, const std::string& ownPath,
                            CSeasonFileFinder& finder)
{
    CStringArray readPaths;
    if (!ownPath.empty())
        readPaths.push_back(ownPath);
    CStringArray chain;
    CStringArray names = previousSeasonFiles;
    while (!names.empty()) {
        CStringArray nextNames;
        for (const std::string& name : names) {
            const std::string& path = finder.Find(name);
            if (path.empty())
                break;
            if (ContainsIgnoringCase(readPaths, path))
                continue;
            CCompetition header;
            CCompetitionOptions options;
            options.headerOnly = true;
            try {
                if (!ReadFoundCompetitionFileOrThrow(path, header, options))
                    continue;
            } catch (...) {
                continue; // the read of the chain meets it and reports it
            }
            readPaths.push_back(path);
            chain.push_back(path);
            nextNames.insert(nextNames.end(), header.header.arrPreviousSeasonFiles.begin(),
                             header.header.arrPreviousSeasonFiles.end());
        }
        CStringArray following;
        for (const std::string& name : nextNames) {
            if (!ContainsIgnoringCase(following, name) && !ContainsIgnoringCase(names, name))
                following.push_back(name);
        }
        names = std::move(following);
    }
    return chain;
}

} // namespace

void ReadEarlierSeasons(const CStringArray& previousSeasonFiles, CTeamArray& teams, CEarlierSeasons& seasons,
                        const std::string& ownPath)
{
    CCompetitionFileIndex index(g_strDataDir);
    ReadEarlierSeasons(previousSeasonFiles, teams, seasons, ownPath, false, index, nullptr);
}

void ReadEarlierSeasons(const CStringArray& previousSeasonFiles, CTeamArray& teams, CEarlierSeasons& seasons,
                        const std::string& ownPath, bool keep, CCompetitionFileIndex& index,
                        CCompetitionReads* reads)
{
    seasons.seasons.clear();
    seasons.levelTeams.clear();

    // Every file read so far: a chain that comes back to one of them (a file
    // naming itself, A -> B -> A, or back to the open competition) ends there
    // instead of going round for ever.
    CStringArray readPaths;
    if (!ownPath.empty())
        readPaths.push_back(ownPath);

    CSeasonFileFinder finder(index);
    // The open competition's chain is read side by side into the kept reads
    // first: the walk below then takes each file from there.
    if (keep)
        PrefetchKeptCompetitionFiles(FindChainFiles(previousSeasonFiles, ownPath, finder));

    CStringArray names = previousSeasonFiles;
    for (int level = 1; !names.empty(); ++level) {
        CStringArray nextNames;
        CSeasonTeams levelTeams;
        bool opened = false;

        for (const std::string& name : names) {
            const std::string path = finder.Find(name);
            if (path.empty())
                break; // a missing season ends the level's list
            if (ContainsIgnoringCase(readPaths, path))
                continue;
            // The open competition's chain comes from the kept reads, which
            // the common matches read again at every team choice; a run's
            // chains from its reads. Either way the season shares the read.
            std::shared_ptr<const CCompetition> found;
            if (keep) {
                found = ReadKeptCompetitionFileOrThrow(path);
            } else if (reads) {
                found = ReadSharedCompetitionFileOrThrow(*reads, path);
            } else {
                auto read = std::make_shared<CCompetition>();
                CCompetitionOptions options;
                options.strFileName = name;
                if (ReadFoundCompetitionFileOrThrow(path, *read, options))
                    found = std::move(read);
            }
            if (!found)
                continue;
            const CCompetition& season = *found;
            opened = true;
            readPaths.push_back(path);

            CSeasonData record;
            record.SetShared(level, path, season.header.strDisplayName,
                             std::shared_ptr<const CMatchArray>(found, &season.matches),
                             std::shared_ptr<const CTeamArray>(found, &season.teams));
            seasons.seasons.push_back(std::move(record));
            nextNames.insert(nextNames.end(), season.header.arrPreviousSeasonFiles.begin(),
                             season.header.arrPreviousSeasonFiles.end());

            levelTeams.CountMatches(season.matches, MergeIntoLevel(levelTeams, season.teams));
            if (level == 1)
                SetPreviousSeasonAverages(teams, season.teams);
            else
                levelTeams.SetPrevPowersFromSums(season.teams);
        }

        if (!opened)
            break;
        if (level == 1)
            SetPairedTeamsAverages(teams, levelTeams);
        CStringArray following;
        for (const std::string& name : nextNames) {
            if (!ContainsIgnoringCase(following, name) && !ContainsIgnoringCase(names, name))
                following.push_back(name);
        }
        seasons.levelTeams.push_back(std::move(levelTeams));
        names = std::move(following);
    }
}
