#include "update/new_leagues_import.h"

#include "model/globals.h"
#include "model/helpers.h"
#include "platform/directory_walk.h"
#include "platform/exceptions.h"
#include "storage/competition_file.h"
#include "update/import_support.h"
#include "update/new_leagues_section.h"
#include "update/results_section.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

constexpr int kNewSeasonPredictionsRange = 250;

bool HasPlainNames(const CNewLeagueRecord& record)
{
    return IsBareCompetitionFileName(record.fileName) && IsPlainRelativeFolder(record.folder);
}

CTeamArray MakeTeams(const CNewLeagueRecord& record)
{
    CTeamArray teams;
    for (const CNewLeagueTeam& entry : record.teams) {
        CTeamData team;
        team.SetNameAndId(static_cast<int>(teams.size()), entry.name);
        team.SetAlias(entry.alias);
        team.SetStartPowers(entry.startOverall, entry.startHome, entry.startAway);
        teams.push_back(std::move(team));
    }
    for (const CNewLeagueCorrection& correction : record.corrections) {
        for (CTeamData& team : teams) {
            if (team.GetName() == correction.teamName)
                team.SetTableCorrections(correction.values);
        }
    }
    const auto mark = [&](const CStringArray& names, int value) {
        for (const std::string& name : names) {
            const auto team = std::find_if(teams.begin(), teams.end(),
                                           [&](const CTeamData& t) { return t.GetName() == name; });
            if (team == teams.end())
                continue;
            team->SetPrevOverallPower(value);
            team->SetPrevHomePower(value);
            team->SetPrevAwayPower(value);
            team->SetLeagueChangeMark(value);
        }
    };
    mark(record.fromHigherCompetition, kCameFromHigherCompetition);
    mark(record.fromLowerCompetition, kCameFromLowerCompetition);
    return teams;
}

// The settings that the record gives to a season, new or existing.
void ApplyRecordSettings(const CNewLeagueRecord& record, CCompetitionHeader& header)
{
    header.nKind = record.kind;
    header.strDisplayName = record.displayName;
    header.bOvertimeResults = record.overtimeResults;
    header.bUseForCalculations = record.useForCalculations;
    header.bGoalDetails = record.goalDetails;
    header.nOddsRecorded = record.oddsRecorded;
    header.arrPreviousSeasonFiles = record.previousSeasonFiles;
    header.arrTexts1 = record.texts1;
    header.arrTexts2 = record.texts2;
    header.arrTexts3 = record.texts3;
    header.arrTexts4 = record.texts4;
    header.arrTableGroups = record.tableGroups;
    header.arrRelatedFiles = record.relatedFiles;
}

// What only a new season takes from the record.
void ApplyNewSeasonSettings(const CNewLeagueRecord& record, CCompetitionHeader& header)
{
    header.nPointsWin = record.pointsWin;
    header.nPointsOvertimeWin = record.pointsOvertimeWin;
    header.nPointsDraw = record.pointsDraw;
    header.nPointsOvertimeLoss = record.pointsOvertimeLoss;
    header.nChampionsPromotionPlaces = record.championsPromotionPlaces;
    header.nUefaPromotionBaragePlaces = record.uefaPromotionBaragePlaces;
    header.nRelegationBaragePlaces = record.relegationBaragePlaces;
    header.nDirectRelegationPlaces = record.directRelegationPlaces;
    header.nPredictionsRange = kNewSeasonPredictionsRange;
}

class CNewLeaguesRun
{
public:
    CNewLeaguesRun(const std::string& dateText, IUpdateProgress& progress)
        : m_strDateText(dateText), m_progress(progress), m_index(g_strDataDir)
    {
    }

    const CCompetitionFileIndex& GetIndex() const { return m_index; }
    // False when the season could not be brought into its file.
    bool ImportRecord(const CNewLeagueRecord& record, long number, long count);

private:
    std::string FindTarget(const CNewLeagueRecord& record) const;
    bool MakeFolder(const std::string& folder) const;

    const std::string& m_strDateText;
    IUpdateProgress& m_progress;
    CCompetitionFileIndex m_index;
};

// Beside the last previous season found, else empty.
std::string CNewLeaguesRun::FindTarget(const CNewLeagueRecord& record) const
{
    std::string target;
    for (const std::string& name : record.previousSeasonFiles) {
        const std::string found = m_index.Find(name);
        if (!found.empty())
            target = JoinPath(GetDirectoryPart(found), record.fileName);
    }
    return target;
}

bool CNewLeaguesRun::MakeFolder(const std::string& folder) const
{
    if (FolderExists(folder))
        return true;
    std::error_code error;
    return std::filesystem::create_directory(folder, error) && !error;
}

bool CNewLeaguesRun::ImportRecord(const CNewLeagueRecord& record, long number, long count)
{
    CTeamArray imported = MakeTeams(record);
    if (m_progress.IsOnlyFavorites())
        return true;

    std::string target = FindTarget(record);
    if (target.empty()) {
        std::string folder = record.folder;
        GetDataSubPath(folder);
        if (!MakeFolder(folder))
            return false;
        target = JoinPath(folder, record.fileName);
    }
    if (!IsInsideFolder(target, g_strDataDir))
        return false;

    CCompetition season;
    CCompetitionOptions options;
    options.strFileName = record.fileName;
    options.deriveLeagueId = true;
    const CFileResult read = ReadCompetitionFile(target, season, options);
    if (read) {
        const size_t paired = std::min(season.teams.size(), imported.size());
        for (size_t p = 0; p < paired; ++p)
            season.teams[p].CopyTableCorrections(imported[p]);
        m_progress.SetStatusText(FormatCounterStatus("Updating competition data (%ld/%ld)", number, count));
    } else if (read.status == FileStatus::Missing) {
        season = CCompetition();
        ApplyNewSeasonSettings(record, season.header);
        season.teams = std::move(imported);
        m_progress.SetStatusText(FormatCounterStatus("Creating competition data (%ld/%ld)", number, count));
    } else {
        // A file that is there but cannot be read may be perfectly good: it is
        // never replaced by a new season.
        return false;
    }
    ApplyRecordSettings(record, season.header);
    season.header.strLastResultsDate = m_strDateText;
    if (!SaveCompetitionFile(target, season.header, season.teams, season.matches))
        return false;
    m_index.Add(target);
    return true;
}

} // namespace

int ImportNewLeagues(CByteStream& file, std::string& dateText, int32_t& dateNumber, IUpdateProgress& progress,
                     CCompetitionFileFailures* leftAlone)
{
    CBusyScope busy(progress);
    dateText.clear();
    progress.SetProgressRange(0, ToProgressPosition(file.GetLength()));

    CUpdateFileHeader header;
    std::vector<CNewLeagueRecord> records;
    uint64_t resultsPosition = 0;
    try {
        const int read = ReadUpdateFileHeader(file, header);
        if (read != kUpdateDone)
            return read;
        ReadNewLeaguesSection(file, records);
        if (!std::all_of(records.begin(), records.end(), HasPlainNames))
            return kUpdateFailed;
        resultsPosition = file.GetPosition();
        // The results section is checked too, so that a cut file changes
        // nothing at all.
        CheckResultsSection(file);
        ReturnToPosition(file, resultsPosition);
    } catch (const CArchiveException&) {
        return kUpdateFailed;
    } catch (const CFileException&) {
        return kUpdateFailed;
    }
    dateText = header.dateText;
    dateNumber = header.date;

    CNewLeaguesRun run(dateText, progress);
    if (RefuseForUnlistedFolders(run.GetIndex(), leftAlone))
        return kUpdateFailed;
    int result = kUpdateDone;
    const long count = static_cast<long>(records.size());
    for (long k = 0; k < count; ++k) {
        progress.SetStatusText(FormatCounterStatus("Analysing competition data (%ld/%ld)", k, count));
        if (!run.ImportRecord(records[static_cast<size_t>(k)], k, count))
            result = kUpdateFailed;
        if (!progress.KeepGoing())
            return kUpdateFailed;
        progress.SetProgressPosition(ToProgressPosition(resultsPosition * static_cast<uint64_t>(k + 1) /
                                                        static_cast<uint64_t>(count)));
    }
    return result;
}
