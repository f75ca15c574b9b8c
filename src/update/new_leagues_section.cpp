/*
 * Reads and writes the new-leagues section of the update file and checks the names its records
 * carry. A record's fields go through the file-cipher helpers in one fixed order, so WriteRecord
 * and ReadRecord must stay in step field by field. Each count is read with the smallest size one
 * entry can take, so the count can be checked against the bytes left. MakeNewLeagueRecord builds a
 * record from a stored season. IsBareCompetitionFileName and IsPlainRelativeFolder let through
 * only plain names, never paths.
 */
#include "update/new_leagues_section.h"

#include "platform/number_text.h"
#include "storage/competition_file.h"
#include "storage/field_cipher.h"
#include "storage/record_io.h"
#include "update/import_support.h"

#include <algorithm>

namespace {

// The smallest byte size of one entry of each list, given to ReadFileCipherCount so that a count
// can be judged against the bytes left.
constexpr size_t kIntBytes = kNumberFieldSize;
constexpr size_t kTextBytes = kTextFieldSize;
// A team entry holds its name and alias plus three start powers, so it takes two text fields and
// three number fields.
constexpr size_t kTeamEntryBytes = 2 * kTextBytes + 3 * kIntBytes;
constexpr size_t kCorrectionEntryBytes = kTextBytes + kTableCorrectionCount * kIntBytes;
constexpr size_t kGroupEntryBytes = kIntBytes + kTextBytes;
// The fixed fields of a record alone, the smallest a record can be.
constexpr size_t kRecordBytes = 3 * kTextBytes + 24 * kIntBytes;

void WriteRecord(CByteStream& file, const CNewLeagueRecord& record)
{
    WriteFileCipherText(file, record.fileName);
    WriteFileCipherInt(file, record.kind);
    WriteFileCipherInt(file, record.oddsRecorded);
    WriteFileCipherText(file, record.folder);
    // The team count is written here, before the display name, while the teams themselves follow
    // goalDetails; ReadRecord relies on this split order.
    WriteFileCipherInt(file, static_cast<int32_t>(record.teams.size()));
    WriteFileCipherText(file, record.displayName);
    WriteFileCipherInt(file, record.overtimeResults);
    WriteFileCipherInt(file, record.useForCalculations);
    WriteFileCipherInt(file, record.goalDetails);
    for (const CNewLeagueTeam& team : record.teams) {
        WriteFileCipherText(file, team.name);
        WriteFileCipherText(file, team.alias);
        WriteFileCipherInt(file, team.startOverall);
        WriteFileCipherInt(file, team.startHome);
        WriteFileCipherInt(file, team.startAway);
    }
    WriteFileCipherInt(file, static_cast<int32_t>(record.corrections.size()));
    for (const CNewLeagueCorrection& correction : record.corrections) {
        WriteFileCipherText(file, correction.teamName);
        // The correction values have a fixed count and no count field of their own, so the reader
        // takes exactly as many values as CTableCorrections holds.
        for (int value : correction.values)
            WriteFileCipherInt(file, value);
    }
    // These eight numbers are in the same order as the pointers that ReadRecord fills; changing
    // the order in one place and not the other swaps the settings.
    for (int32_t value : {record.pointsWin, record.pointsOvertimeWin, record.pointsDraw, record.pointsOvertimeLoss,
                          record.championsPromotionPlaces, record.uefaPromotionBaragePlaces,
                          record.relegationBaragePlaces, record.directRelegationPlaces})
        WriteFileCipherInt(file, value);
    // These seven lists are in the same order as the lists ReadRecord fills.
    for (const CStringArray* texts : {&record.previousSeasonFiles, &record.fromHigherCompetition,
                                      &record.fromLowerCompetition, &record.texts1, &record.texts2, &record.texts3,
                                      &record.texts4})
        WriteFileCipherTexts(file, *texts);
    WriteFileCipherInt(file, static_cast<int32_t>(record.tableGroups.size()));
    for (const CNamedValueData& group : record.tableGroups) {
        WriteFileCipherInt(file, group.GetValue());
        WriteFileCipherText(file, group.GetText());
    }
    WriteFileCipherTexts(file, record.relatedFiles);
}

void ReadRecord(CByteStream& file, CNewLeagueRecord& record)
{
    ReadFileCipherText(file, record.fileName);
    ReadFileCipherInt(file, record.kind);
    ReadFileCipherInt(file, record.oddsRecorded);
    ReadFileCipherText(file, record.folder);
    // The teams are sized from their count here but only filled after the display name and the
    // three flags are read.
    record.teams.assign(static_cast<size_t>(ReadFileCipherCount(file, kTeamEntryBytes)), {});
    ReadFileCipherText(file, record.displayName);
    ReadFileCipherInt(file, record.overtimeResults);
    ReadFileCipherInt(file, record.useForCalculations);
    ReadFileCipherInt(file, record.goalDetails);
    for (CNewLeagueTeam& team : record.teams) {
        ReadFileCipherText(file, team.name);
        ReadFileCipherText(file, team.alias);
        ReadFileCipherInt(file, team.startOverall);
        ReadFileCipherInt(file, team.startHome);
        ReadFileCipherInt(file, team.startAway);
    }
    CStringArray teamNames;
    for (const CNewLeagueTeam& team : record.teams)
        teamNames.push_back(team.name);
    // The team names are checked as soon as they are read; a record whose names would be stored as
    // one throws before the rest of the record is read.
    CheckTeamNamesKeepApart(file, teamNames);
    record.corrections.assign(static_cast<size_t>(ReadFileCipherCount(file, kCorrectionEntryBytes)), {});
    for (CNewLeagueCorrection& correction : record.corrections) {
        ReadFileCipherText(file, correction.teamName);
        // Each value is read as int32_t and then assigned, because the values in CTableCorrections
        // are plain int.
        for (int& value : correction.values) {
            int32_t read;
            ReadFileCipherInt(file, read);
            value = read;
        }
    }
    for (int32_t* value : {&record.pointsWin, &record.pointsOvertimeWin, &record.pointsDraw,
                           &record.pointsOvertimeLoss, &record.championsPromotionPlaces,
                           &record.uefaPromotionBaragePlaces, &record.relegationBaragePlaces,
                           &record.directRelegationPlaces})
        ReadFileCipherInt(file, *value);
    for (CStringArray* texts : {&record.previousSeasonFiles, &record.fromHigherCompetition,
                                &record.fromLowerCompetition, &record.texts1, &record.texts2, &record.texts3,
                                &record.texts4})
        ReadFileCipherTexts(file, *texts);
    // Each group entry is a number followed by a text, which is the kGroupEntryBytes size.
    record.tableGroups.assign(static_cast<size_t>(ReadFileCipherCount(file, kGroupEntryBytes)), {});
    for (CNamedValueData& group : record.tableGroups) {
        int32_t value;
        std::string text;
        ReadFileCipherInt(file, value);
        ReadFileCipherText(file, text);
        group.Set(value, text);
    }
    ReadFileCipherTexts(file, record.relatedFiles);
}

// One part of a name: it must not be empty, ".", "..", or hold a slash, a backslash or a NUL. For
// example "Serie A" passes and ".." fails.
bool IsPlainNamePart(const std::string& part)
{
    return !part.empty() && part != "." && part != ".." && part.find_first_of("/\\") == std::string::npos &&
           part.find('\0') == std::string::npos;
}

} // namespace

// Each team is stored in the order of the season's teams, so a later import pairs corrections with
// the existing teams by position.
CNewLeagueRecord MakeNewLeagueRecord(const CCompetition& season, const std::string& fileName,
                                     const std::string& folder)
{
    const CCompetitionHeader& header = season.header;
    CNewLeagueRecord record;
    record.fileName = fileName;
    record.kind = header.nKind;
    record.oddsRecorded = header.nOddsRecorded;
    record.folder = folder;
    record.displayName = header.strDisplayName;
    record.overtimeResults = header.bOvertimeResults;
    record.useForCalculations = header.bUseForCalculations;
    record.goalDetails = header.bGoalDetails;
    for (const CTeamData& team : season.teams) {
        record.teams.push_back({team.GetName(), team.GetAlias(), team.GetStartOverallPower(),
                                team.GetStartHomePower(), team.GetStartAwayPower()});
        const CTableCorrections& corrections = team.GetTableCorrections();
        // Only a team with at least one non-zero correction gets an entry, so an all-zero team
        // adds no bytes.
        if (std::any_of(corrections.begin(), corrections.end(), [](int value) { return value != 0; }))
            record.corrections.push_back({team.GetName(), corrections});
        // A team whose mark is neither value goes into neither list.
        if (team.GetLeagueChangeMark() == kCameFromHigherCompetition)
            record.fromHigherCompetition.push_back(team.GetName());
        else if (team.GetLeagueChangeMark() == kCameFromLowerCompetition)
            record.fromLowerCompetition.push_back(team.GetName());
    }
    record.pointsWin = header.nPointsWin;
    record.pointsOvertimeWin = header.nPointsOvertimeWin;
    record.pointsDraw = header.nPointsDraw;
    record.pointsOvertimeLoss = header.nPointsOvertimeLoss;
    record.championsPromotionPlaces = header.nChampionsPromotionPlaces;
    record.uefaPromotionBaragePlaces = header.nUefaPromotionBaragePlaces;
    record.relegationBaragePlaces = header.nRelegationBaragePlaces;
    record.directRelegationPlaces = header.nDirectRelegationPlaces;
    record.previousSeasonFiles = header.arrPreviousSeasonFiles;
    record.texts1 = header.arrTexts1;
    record.texts2 = header.arrTexts2;
    record.texts3 = header.arrTexts3;
    record.texts4 = header.arrTexts4;
    record.tableGroups = header.arrTableGroups;
    record.relatedFiles = header.arrRelatedFiles;
    return record;
}

void WriteNewLeaguesSection(CByteStream& file, const std::vector<CNewLeagueRecord>& records)
{
    // The record count comes first; ReadNewLeaguesSection reads it back with kRecordBytes as the
    // smallest record size.
    WriteFileCipherInt(file, static_cast<int32_t>(records.size()));
    for (const CNewLeagueRecord& record : records)
        WriteRecord(file, record);
}

void ReadNewLeaguesSection(CByteStream& file, std::vector<CNewLeagueRecord>& records)
{
    records.assign(static_cast<size_t>(ReadFileCipherCount(file, kRecordBytes)), {});
    for (CNewLeagueRecord& record : records)
        ReadRecord(file, record);
}

bool IsBareCompetitionFileName(const std::string& name)
{
    // The check needs more than three characters, so ".qr" alone fails while "a.qr" passes; the
    // case of the ending is ignored, so "A.QR" also passes.
    constexpr size_t kExtensionLength = 3; // ".qr"
    return IsPlainNamePart(name) && name.size() > kExtensionLength &&
           EqualsIgnoringCase(name.substr(name.size() - kExtensionLength), ".qr");
}

bool IsPlainRelativeFolder(const std::string& folder)
{
    // An empty folder means the folder "Data" itself.
    if (folder.empty())
        return true;
    size_t begin = 0;
    while (true) {
        // The folder is split at either kind of slash. "a/b" gives "a" and "b", which pass.
        // "a//b", "/a" and "a/" each give an empty part, so they fail, and a rooted path is
        // refused.
        const size_t end = folder.find_first_of("/\\", begin);
        if (!IsPlainNamePart(folder.substr(begin, end == std::string::npos ? std::string::npos : end - begin)))
            return false;
        if (end == std::string::npos)
            return true;
        // The next part starts just past the separator.
        begin = end + 1;
    }
}
