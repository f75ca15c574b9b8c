#pragma once

// The companion odds database: four text exports in the data directory that
// link the companion's team ids, leagues, folders and text files to the
// competition files, and correct single match lines of its odds texts. The
// maintenance mode loads them at start-up; nothing writes them back.

#include "model/team_data.h"

#include <cstdint>
#include <string>
#include <vector>

// One companion team: a line of "TeamsDb.dat".
class CMarvexTeamData
{
public:
    CMarvexTeamData() = default;
    virtual ~CMarvexTeamData() = default;

    friend bool operator==(const CMarvexTeamData&, const CMarvexTeamData&) = default;

    void Set(int32_t id, const std::string& teamKey, const std::string& thirdText,
             const std::vector<std::string>& otherNames, const std::string& fifthText, const std::string& mappedName);

    int32_t GetId() const { return m_nId; }
    // The team's name in the competition files.
    std::string GetMappedName() const { return m_strMappedName; }
    // The key by which the companion's odds texts name the team.
    std::string GetLastText() const { return m_strTeamKey; }
    const std::string& GetThirdText() const { return m_strThirdText; }
    const std::string& GetFifthText() const { return m_strFifthText; }
    const std::vector<std::string>& GetOtherNames() const { return m_arrOtherNames; }

private:
    int32_t m_nId = 0;
    std::string m_strFifthText;
    std::string m_strThirdText;
    std::vector<std::string> m_arrOtherNames;
    std::string m_strMappedName;
    std::string m_strTeamKey;
};

// One companion league: a line of "LeaguesDb.dat".
class CMarvexLeagueData
{
public:
    CMarvexLeagueData() = default;
    virtual ~CMarvexLeagueData() = default;

    friend bool operator==(const CMarvexLeagueData&, const CMarvexLeagueData&) = default;

    void Set(int32_t id, const std::string& leagueKey, const std::string& thirdText, const std::string& folderName,
             const std::string& idRangeMarker, int32_t number);

    int32_t GetId() const { return m_nId; }
    int32_t GetNumber() const { return m_nNumber; }
    const std::string& GetThirdText() const { return m_strThirdText; }
    const std::string& GetFolderName() const { return m_strFolderName; }
    const std::string& GetIdRangeMarker() const { return m_strIdRangeMarker; }
    const std::string& GetLeagueKey() const { return m_strLeagueKey; }
    // The marker "S", in any case: team ids below 100000 in this league's
    // odds texts are shifted up by 100000.
    bool IsIdShifted() const;

private:
    int32_t m_nId = 0;
    int32_t m_nNumber = 0;
    std::string m_strThirdText;
    std::string m_strFolderName;
    std::string m_strIdRangeMarker;
    std::string m_strLeagueKey;
};

// One companion text file that feeds a competition file: a line of "Marvex2.dat".
class CMarvexLinkData
{
public:
    CMarvexLinkData() = default;
    virtual ~CMarvexLinkData() = default;

    friend bool operator==(const CMarvexLinkData&, const CMarvexLinkData&) = default;

    void Set(const std::string& folderName, const std::string& fileName, const std::string& competitionFileName);

    const std::string& GetFolderName() const { return m_strFolderName; }
    const std::string& GetFileName() const { return m_strFileName; }
    const std::string& GetCompetitionFileName() const { return m_strCompetitionFileName; }

private:
    std::string m_strFolderName;
    std::string m_strFileName;
    std::string m_strCompetitionFileName;
};

// One correction of a match line of a companion text: a line of "Marvex3.dat".
class CMarvexMatchData
{
public:
    CMarvexMatchData() = default;
    virtual ~CMarvexMatchData() = default;

    friend bool operator==(const CMarvexMatchData&, const CMarvexMatchData&) = default;

    void Set(const std::string& folderName, const std::string& fileName, int32_t homeId, int32_t awayId,
             const std::string& swapMarker, const std::string& dateText, const std::string& correctedDate,
             int32_t eighthNumber, int32_t ninthNumber);

    // The same text file and teams, and the same date text unless dateText is empty.
    bool IsSameMatch(const std::string& folderName, const std::string& fileName, int32_t homeId, int32_t awayId,
                     const std::string& dateText) const;

    const std::string& GetFolderName() const { return m_strFolderName; }
    const std::string& GetFileName() const { return m_strFileName; }
    int32_t GetHomeId() const { return m_nHomeId; }
    int32_t GetAwayId() const { return m_nAwayId; }
    const std::string& GetSwapMarker() const { return m_strSwapMarker; }
    // The marker "S", in any case: the text's home team is the competition's away team.
    bool IsSwapped() const;
    const std::string& GetDateText() const { return m_strDateText; }
    const std::string& GetCorrectedDate() const { return m_strCorrectedDate; }
    int32_t GetEighthNumber() const { return m_nEighthNumber; }
    int32_t GetNinthNumber() const { return m_nNinthNumber; }

private:
    std::string m_strFolderName;
    std::string m_strFileName;
    int32_t m_nHomeId = -1;
    int32_t m_nAwayId = -1;
    std::string m_strSwapMarker;
    std::string m_strDateText;
    int32_t m_nEighthNumber = -1;
    int32_t m_nNinthNumber = -1;
    std::string m_strCorrectedDate;
};

// The line parsers. Each gives the fields of one line and returns whether the
// line reached every field its file requires; whether the line is taken is
// the caller's test (ReadMarvex...Line below). Fields the line does not reach
// keep their "absent" values: empty texts, 0 (league number), -1 (match numbers).
bool ParseMarvexTeamLine(const std::string& line, int32_t& id, std::string& teamKey, std::string& thirdText,
                         std::vector<std::string>& otherNames, std::string& fifthText, std::string& mappedName);
bool ParseMarvexLeagueLine(const std::string& line, int32_t& id, std::string& leagueKey, std::string& thirdText,
                           std::string& folderName, std::string& idRangeMarker, int32_t& number);
bool ParseMarvexLinkLine(const std::string& line, std::string& folderName, std::string& fileName,
                         std::string& competitionFileName);
bool ParseMarvexMatchLine(const std::string& line, std::string& folderName, std::string& fileName, int32_t& homeId,
                          int32_t& awayId, std::string& swapMarker, std::string& dateText, std::string& correctedDate,
                          int32_t& eighthNumber, int32_t& ninthNumber);

// Parse a line and, when its file's rules take it, fill the record.
bool ReadMarvexTeamLine(const std::string& line, CMarvexTeamData& team);
bool ReadMarvexLeagueLine(const std::string& line, CMarvexLeagueData& league);
bool ReadMarvexLinkLine(const std::string& line, CMarvexLinkData& link);
bool ReadMarvexMatchLine(const std::string& line, CMarvexMatchData& match);

// The mapped name of the companion team with that id, provided a team of teams
// has exactly that name; when several records qualify the last one wins.
// Empty when none does.
std::string FindMarvexTeamName(int32_t id, const CTeamArray& teams, const std::vector<CMarvexTeamData>& marvexTeams);
// Over the open competition and the loaded companion teams.
std::string FindMarvexTeamName(int32_t id);

// FindMarvexTeamName for a run that asks many times over the same tables:
// the companion teams are indexed by id once, with the same results.
class CMarvexTeamNameIndex
{
public:
    CMarvexTeamNameIndex(const std::vector<CMarvexTeamData>& marvexTeams, const CTeamArray& teams);
    std::string Find(int32_t id) const;

private:
    // id -> the mapped name of the last record with that id whose name is a team's.
    std::vector<std::pair<int32_t, std::string>> m_arrNames;
};
