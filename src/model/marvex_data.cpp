/*
 * Parses the '#'-separated lines of four companion tables into records, and finds a companion team
 * id's name among the competition's team names. Each Parse...Line resets its outputs, then cuts
 * fields off the front of a copy of the line with TakeField. The last field takes whatever text
 * remains. Each Read...Line runs its parser, applies its file's acceptance test, and only then
 * fills the record through Set, so a rejected line leaves the record unchanged. For names,
 * FindMarvexTeamName scans the records on every call, while CMarvexTeamNameIndex builds a sorted
 * id table once and gives the same answers by binary search.
 */
#include "model/marvex_data.h"

#include "model/globals.h"
#include "platform/number_text.h"

#include <algorithm>

namespace
{

// Only the whole one-character text counts as the marker, so "Ss", " S" and "" do not.
bool IsMarkerS(const std::string& marker)
{
    return marker == "S" || marker == "s";
}

// Cuts the next field off rest: the text before the first '#', which must lie
// at a position of at least minPosition (1 when the field must not be empty).
bool TakeField(std::string& rest, size_t minPosition, std::string& field)
{
    // With minPosition 0 an empty field is allowed ("#x" gives ""); with 1 a '#' at position 0
    // fails. On failure neither rest nor field changes. Example: rest "12#Foo#x" with minPosition
    // 1 gives field "12" and leaves rest as "Foo#x".
    const size_t hash = rest.find('#');
    if (hash == std::string::npos || hash < minPosition)
        return false;
    field = rest.substr(0, hash);
    rest.erase(0, hash + 1);
    return true;
}

// Field 4 of "TeamsDb.dat": names split at commas from the left, a comma at
// the very start of what remains ending the splitting (so "a,,b" gives "a"
// and ",b").
std::vector<std::string> SplitOtherNames(std::string rest)
{
    // The loop stops at the first comma found at position 0. An empty input gives no names, and
    // "a," gives only "a" because the empty remainder is not pushed. ",a" gives the single name
    // ",a".
    std::vector<std::string> names;
    for (size_t comma = rest.find(','); comma != std::string::npos && comma > 0; comma = rest.find(',')) {
        names.push_back(rest.substr(0, comma));
        rest.erase(0, comma + 1);
    }
    if (!rest.empty())
        names.push_back(rest);
    return names;
}

int32_t ReadNumber(const std::string& text)
{
    return ParseLong(text.c_str());
}

} // namespace

// --- Records -------------------------------------------------------------------

void CMarvexTeamData::Set(int32_t id, const std::string& teamKey, const std::string& thirdText,
                          const std::vector<std::string>& otherNames, const std::string& fifthText,
                          const std::string& mappedName)
{
    // No checks happen here; the Read...Line functions test the parsed fields before they call
    // Set.
    m_nId = id;
    m_strTeamKey = teamKey;
    m_strThirdText = thirdText;
    m_arrOtherNames = otherNames;
    m_strFifthText = fifthText;
    m_strMappedName = mappedName;
}

void CMarvexLeagueData::Set(int32_t id, const std::string& leagueKey, const std::string& thirdText,
                            const std::string& folderName, const std::string& idRangeMarker, int32_t number)
{
    m_nId = id;
    m_strLeagueKey = leagueKey;
    m_strThirdText = thirdText;
    m_strFolderName = folderName;
    m_strIdRangeMarker = idRangeMarker;
    m_nNumber = number;
}

bool CMarvexLeagueData::IsIdShifted() const
{
    return IsMarkerS(m_strIdRangeMarker);
}

void CMarvexLinkData::Set(const std::string& folderName, const std::string& fileName,
                          const std::string& competitionFileName)
{
    m_strFolderName = folderName;
    m_strFileName = fileName;
    m_strCompetitionFileName = competitionFileName;
}

void CMarvexMatchData::Set(const std::string& folderName, const std::string& fileName, int32_t homeId, int32_t awayId,
                           const std::string& swapMarker, const std::string& dateText,
                           const std::string& correctedDate, int32_t eighthNumber, int32_t ninthNumber)
{
    m_strFolderName = folderName;
    m_strFileName = fileName;
    m_nHomeId = homeId;
    m_nAwayId = awayId;
    m_strSwapMarker = swapMarker;
    m_strDateText = dateText;
    m_strCorrectedDate = correctedDate;
    m_nEighthNumber = eighthNumber;
    m_nNinthNumber = ninthNumber;
}

// Every field is compared with exact, case-sensitive string equality.
bool CMarvexMatchData::IsSameMatch(const std::string& folderName, const std::string& fileName, int32_t homeId,
                                   int32_t awayId, const std::string& dateText) const
{
    return m_strFolderName == folderName && m_strFileName == fileName && m_nHomeId == homeId &&
           m_nAwayId == awayId && (dateText.empty() || m_strDateText == dateText);
}

bool CMarvexMatchData::IsSwapped() const
{
    return IsMarkerS(m_strSwapMarker);
}

// --- Line parsers --------------------------------------------------------------

bool ParseMarvexTeamLine(const std::string& line, int32_t& id, std::string& teamKey, std::string& thirdText,
                         std::vector<std::string>& otherNames, std::string& fifthText, std::string& mappedName)
{
    // The outputs are cleared first so a line that fails does not keep values from an earlier
    // call. Fields taken before the failing step, such as id, stay filled even when false is
    // returned.
    id = 0;
    teamKey.clear();
    thirdText.clear();
    otherNames.clear();
    fifthText.clear();
    mappedName.clear();

    std::string rest = line;
    std::string idText, namesText;
    // The id field must be non-empty. ReadNumber converts it after the cut, so the text's content
    // is not checked here.
    if (!TakeField(rest, 1, idText))
        return false;
    id = ReadNumber(idText);
    // The key must be non-empty, while the third field and the names field may be empty
    // ("7#K###f#N" passes this step).
    if (!TakeField(rest, 1, teamKey) || !TakeField(rest, 0, thirdText) || !TakeField(rest, 0, namesText))
        return false;
    otherNames = SplitOtherNames(namesText);
    // The fifth field must be non-empty and closed by '#'. Everything after it becomes the mapped
    // name, including any further '#'. Example: "7#ABC#x#n1,n2#f#Name" gives id 7, key "ABC",
    // third "x", names "n1" and "n2", fifth "f" and mapped name "Name".
    if (!TakeField(rest, 1, fifthText))
        return false;
    mappedName = rest;
    return true;
}

bool ParseMarvexLeagueLine(const std::string& line, int32_t& id, std::string& leagueKey, std::string& thirdText,
                           std::string& folderName, std::string& idRangeMarker, int32_t& number)
{
    id = 0;
    number = 0;
    leagueKey.clear();
    thirdText.clear();
    folderName.clear();
    idRangeMarker.clear();

    std::string rest = line;
    std::string idText;
    if (!TakeField(rest, 1, idText))
        return false;
    id = ReadNumber(idText);
    // The folder name may be empty here, but the key may not.
    if (!TakeField(rest, 1, leagueKey) || !TakeField(rest, 0, thirdText) || !TakeField(rest, 0, folderName))
        return false;
    // Field 5 ends at a further '#' only when it is not empty there; else it
    // is the whole rest, and a line of five fields has no number.
    const size_t hash = rest.find('#');
    // Traces: a rest of "S#12" gives marker "S" and number 12, and a rest of "S" gives marker "S"
    // with number 0. A rest of "#12" has its '#' at position 0, so the whole "#12" becomes the
    // marker.
    if (hash != std::string::npos && hash > 0) {
        idRangeMarker = rest.substr(0, hash);
        number = ReadNumber(rest.substr(hash + 1));
    } else {
        idRangeMarker = rest;
    }
    return true;
}

bool ParseMarvexLinkLine(const std::string& line, std::string& folderName, std::string& fileName,
                         std::string& competitionFileName)
{
    folderName.clear();
    fileName.clear();
    competitionFileName.clear();

    std::string rest = line;
    // Folder and file must both be non-empty. The competition file name is the rest and may be
    // empty at this point; ReadMarvexLinkLine rejects that case.
    if (!TakeField(rest, 1, folderName) || !TakeField(rest, 1, fileName))
        return false;
    competitionFileName = rest;
    return true;
}

bool ParseMarvexMatchLine(const std::string& line, std::string& folderName, std::string& fileName, int32_t& homeId,
                          int32_t& awayId, std::string& swapMarker, std::string& dateText, std::string& correctedDate,
                          int32_t& eighthNumber, int32_t& ninthNumber)
{
    folderName.clear();
    fileName.clear();
    // Ids and trailing numbers start at -1, the absent value that ReadMarvexMatchLine's id test
    // and callers of GetEighthNumber and GetNinthNumber can tell apart from 0.
    homeId = -1;
    awayId = -1;
    swapMarker.clear();
    dateText.clear();
    correctedDate.clear();
    eighthNumber = -1;
    ninthNumber = -1;

    std::string rest = line;
    std::string homeText, awayText;
    if (!TakeField(rest, 1, folderName) || !TakeField(rest, 1, fileName) || !TakeField(rest, 1, homeText) ||
        !TakeField(rest, 1, awayText))
        return false;
    homeId = ReadNumber(homeText);
    awayId = ReadNumber(awayText);
    // The swap marker may be empty, but the date text must not be.
    if (!TakeField(rest, 0, swapMarker) || !TakeField(rest, 1, dateText))
        return false;
    // Fields 8 and 9 come only together, after a non-empty field 7.
    const size_t hash = rest.find('#');
    // Traces of the remaining text: "D" gives corrected date "D" with both numbers at -1. "D#3#4"
    // gives 3 and 4. "D#3" and "D##4" keep both numbers at -1 and still return true. "#3#4"
    // becomes the corrected date as a whole.
    if (hash == std::string::npos || hash == 0) {
        correctedDate = rest;
        return true;
    }
    correctedDate = rest.substr(0, hash);
    rest.erase(0, hash + 1);
    const size_t next = rest.find('#');
    if (next != std::string::npos && next > 0) {
        eighthNumber = ReadNumber(rest.substr(0, next));
        ninthNumber = ReadNumber(rest.substr(next + 1));
    }
    return true;
}

// The line is taken only when the id is positive and the key, third field and mapped name are
// non-empty; the fifth field was already required by the parser.
bool ReadMarvexTeamLine(const std::string& line, CMarvexTeamData& team)
{
    int32_t id = 0;
    std::string teamKey, thirdText, fifthText, mappedName;
    std::vector<std::string> otherNames;
    if (!ParseMarvexTeamLine(line, id, teamKey, thirdText, otherNames, fifthText, mappedName) || id <= 0 ||
        teamKey.empty() || thirdText.empty() || mappedName.empty())
        return false;
    team.Set(id, teamKey, thirdText, otherNames, fifthText, mappedName);
    return true;
}

// The league is taken only with a positive id and a non-empty key, third field and marker. The
// folder may be empty and the number may stay 0.
bool ReadMarvexLeagueLine(const std::string& line, CMarvexLeagueData& league)
{
    int32_t id = 0, number = 0;
    std::string leagueKey, thirdText, folderName, marker;
    if (!ParseMarvexLeagueLine(line, id, leagueKey, thirdText, folderName, marker, number) || id <= 0 ||
        leagueKey.empty() || thirdText.empty() || marker.empty())
        return false;
    league.Set(id, leagueKey, thirdText, folderName, marker, number);
    return true;
}

// The folder and file are checked by the parser, so only the competition file name is tested here.
bool ReadMarvexLinkLine(const std::string& line, CMarvexLinkData& link)
{
    std::string folderName, fileName, competitionFileName;
    if (!ParseMarvexLinkLine(line, folderName, fileName, competitionFileName) || competitionFileName.empty())
        return false;
    link.Set(folderName, fileName, competitionFileName);
    return true;
}

// Team ids of 0 are accepted here, unlike team ids in the team table; negative ids and an empty
// corrected date reject the line.
bool ReadMarvexMatchLine(const std::string& line, CMarvexMatchData& match)
{
    std::string folderName, fileName, swapMarker, dateText, correctedDate;
    int32_t homeId = -1, awayId = -1, eighth = -1, ninth = -1;
    if (!ParseMarvexMatchLine(line, folderName, fileName, homeId, awayId, swapMarker, dateText, correctedDate, eighth,
                              ninth) ||
        homeId < 0 || awayId < 0 || correctedDate.empty())
        return false;
    match.Set(folderName, fileName, homeId, awayId, swapMarker, dateText, correctedDate, eighth, ninth);
    return true;
}

// --- Team name lookup ------------------------------------------------------------

namespace
{

// A linear scan with exact, case-sensitive name equality.
bool IsTeamName(const std::string& name, const CTeamArray& teams)
{
    return std::any_of(teams.begin(), teams.end(), [&](const CTeamData& team) { return team.GetName() == name; });
}

} // namespace

// The loop does not stop at a hit, so a later qualifying record overwrites an earlier one. Each
// call costs records times teams comparisons.
std::string FindMarvexTeamName(int32_t id, const CTeamArray& teams, const std::vector<CMarvexTeamData>& marvexTeams)
{
    std::string result;
    for (const CMarvexTeamData& team : marvexTeams)
        if (team.GetId() == id && IsTeamName(team.GetMappedName(), teams))
            result = team.GetMappedName();
    return result;
}

// Reads the global tables as they are at the time of the call.
std::string FindMarvexTeamName(int32_t id)
{
    return FindMarvexTeamName(id, g_arrTeams, g_arrMarvexTeams);
}

CMarvexTeamNameIndex::CMarvexTeamNameIndex(const std::vector<CMarvexTeamData>& marvexTeams, const CTeamArray& teams)
{
    std::vector<std::string> teamNames;
    teamNames.reserve(teams.size());
    for (const CTeamData& team : teams)
        teamNames.push_back(team.GetName());
    // The names are sorted so binary_search below gives the same exact-match answer as IsTeamName;
    // duplicate team names do no harm.
    std::sort(teamNames.begin(), teamNames.end());

    // Records in table order; a stable sort by id keeps that order within an
    // id, so the last qualifying record of each id is the one kept.
    std::vector<std::pair<int32_t, std::string>> qualifying;
    for (const CMarvexTeamData& team : marvexTeams) {
        const std::string name = team.GetMappedName();
        if (std::binary_search(teamNames.begin(), teamNames.end(), name))
            qualifying.emplace_back(team.GetId(), name);
    }
    std::stable_sort(qualifying.begin(), qualifying.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Collapses each run of equal ids into one entry, and later records overwrite earlier ones.
    // Example: qualifying (5,"A"), (3,"B"), (5,"C") sort stably to (3,"B"), (5,"A"), (5,"C") and
    // end as (3,"B"), (5,"C"). The result is sorted by id with no repeats, which Find relies on.
    for (auto& entry : qualifying) {
        if (!m_arrNames.empty() && m_arrNames.back().first == entry.first)
            m_arrNames.back().second = std::move(entry.second);
        else
            m_arrNames.push_back(std::move(entry));
    }
}

// lower_bound finds the first entry whose id is not below the requested one. The name is returned
// only when that entry's id matches exactly; otherwise the result is empty.
std::string CMarvexTeamNameIndex::Find(int32_t id) const
{
    const auto it = std::lower_bound(m_arrNames.begin(), m_arrNames.end(), id,
                                     [](const auto& entry, int32_t value) { return entry.first < value; });
    return it != m_arrNames.end() && it->first == id ? it->second : std::string();
}
