#include "update/new_leagues_import.h"

#include "model/globals.h"
#include "model/helpers.h"
#include "platform/directory_walk.h"
#include "platform/exceptions.h"
#include "platform/messages.h"
#include "storage/competition_file.h"
#include "storage/unfinished_runs.h"
#include "update/import_support.h"
#include "update/new_leagues_section.h"
#include "update/results_import.h"
#include "update/results_section.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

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

// Every name a record gives is data: its file name is a bare name, its folder
// a plain relative one, and each season file it stores (earlier seasons,
// related competitions) must lead into the data directory when later read or
// written by that name.
bool HasSafeNames(const CNewLeagueRecord& record)
{
    const auto inside = [](const CStringArray& names) {
        return std::all_of(names.begin(), names.end(), IsCompetitionNameInsideDataDirectory);
    };
    return HasPlainNames(record) && inside(record.previousSeasonFiles) && inside(record.relatedFiles);
}

// The names that a season takes from its record, into its file and onto the
// screen, judged where they are new: a new season takes them all (its display
// name, its teams' names and second names, the names of its league-table
// groups); an existing one keeps its teams, and its display name and group
// names are new only where they differ from the ones it holds. False, with
// the refusal shown, when a new name holds a control character.
bool AcceptRecordNames(const CNewLeagueRecord& record, const CCompetitionHeader& held, bool created)
{
    const std::string where = "new league " + record.fileName;
    if ((created || record.displayName != held.strDisplayName) &&
        !AcceptNewName(record.displayName, [&] { return where + ", display name"; }))
        return false;
    for (size_t t = 0; created && t < record.teams.size(); ++t) {
        const auto team = [&] { return where + ", team " + std::to_string(t + 1); };
        if (!AcceptNewName(record.teams[t].name, team) ||
            !AcceptNewName(record.teams[t].alias, [&] { return team() + ", second name"; }))
            return false;
    }
    for (size_t g = 0; g < record.tableGroups.size(); ++g) {
        const std::string& name = record.tableGroups[g].GetText();
        const bool isNew = created || g >= held.arrTableGroups.size() || name != held.arrTableGroups[g].GetText();
        if (isNew && !AcceptNewName(name, [&] { return where + ", group " + std::to_string(g + 1); }))
            return false;
    }
    return true;
}

// A season the run is to write: where, what, and whether it is new.
struct CPlannedSeason
{
    std::string target;
    CCompetition season;
    bool created = false;
    long number = 0;
};

// What a run changed on the disk so far, so that a run that fails half way
// can put everything back: the bytes of each file it replaced, the files and
// the folders it created.
class CRollback
{
public:
    // Call before the file at path is written.
    void KeepFile(const std::string& path)
    {
        std::error_code error;
        if (std::filesystem::exists(path, error))
            m_replaced.push_back({path, ReadWholeFile(path)});
        else
            m_created.push_back(path);
    }
    // Creates the folder with every missing folder above it; false when that
    // fails.
    bool MakeFolder(const std::string& folder)
    {
        namespace fs = std::filesystem;
        std::vector<std::string> missing;
        std::error_code error;
        for (fs::path part = folder; !part.empty() && !fs::exists(part, error); part = part.parent_path()) {
            missing.push_back(part.string());
            if (part == part.parent_path())
                break;
        }
        fs::create_directories(folder, error);
        // Deepest first, the order in which they can be removed again.
        m_folders.insert(m_folders.begin(), missing.begin(), missing.end());
        return !error && FolderExists(folder);
    }
    // Puts back what the run changed; what cannot be put back is left as the
    // run made it. True when every file is as it was (an empty folder that
    // stays changes no season).
    bool Undo() noexcept
    {
        bool whole = true;
        std::error_code error;
        for (auto it = m_replaced.rbegin(); it != m_replaced.rend(); ++it) {
            try {
                WriteWholeFile(it->first, it->second);
            } catch (...) {
                whole = false;
            }
        }
        for (const std::string& path : m_created) {
            std::filesystem::remove(path, error);
            whole = whole && !error;
        }
        for (const std::string& folder : m_folders)
            std::filesystem::remove(folder, error); // only while empty
        m_replaced.clear();
        m_created.clear();
        m_folders.clear();
        return whole;
    }

private:
    std::vector<std::pair<std::string, std::string>> m_replaced;
    std::vector<std::string> m_created;
    std::vector<std::string> m_folders;
};

// The section is brought in whole or not at all: every record is planned
// (its file found and read, its season made) before the first file is
// written, and a write that fails puts back the files written before it.
class CNewLeaguesRun
{
public:
    CNewLeaguesRun(const std::string& dateText, IUpdateProgress& progress)
        : m_strDateText(dateText), m_progress(progress), m_index(g_strDataDir)
    {
    }

    const CCompetitionFileIndex& GetIndex() const { return m_index; }
    // False when the season cannot be brought into its file, or would take a
    // new name that holds a control character (the refusal shown).
    bool PlanRecord(const CNewLeagueRecord& record, long number);
    // The teams that the season at path holds once the run is written, when
    // the run writes it; else nullptr.
    const CTeamArray* FindPlannedTeams(const std::string& path) const;
    // Writes the planned seasons under the results import's mark, which
    // stays for the results section that follows; false (with everything put
    // back, and the mark gone unless something could not be put back) when
    // the mark or a season could not be written or the user asked to quit.
    bool Apply(long count, const CImportMarks* marks);

private:
    bool FindTarget(const CNewLeagueRecord& record, std::string& target);
    CPlannedSeason* FindPlan(const std::string& target);

    const std::string& m_strDateText;
    IUpdateProgress& m_progress;
    CCompetitionFileIndex m_index;
    std::vector<CPlannedSeason> m_plans;
};

// The season's own file where it exists already; else beside the last of its
// previous seasons that is found; else in "Data/<folder>". A name found twice
// is said and fails the record.
bool CNewLeaguesRun::FindTarget(const CNewLeagueRecord& record, std::string& target)
{
    const auto lookUp = [&](const std::string& name, std::string& path) {
        const CFileResult found = m_index.LookUp(name, path);
        if (found.status == FileStatus::Duplicate)
            ShowError(found.GetProblemText(), "Error");
        return found.status != FileStatus::Duplicate;
    };
    std::string besidePrevious;
    for (const std::string& name : record.previousSeasonFiles) {
        std::string found;
        if (!lookUp(name, found))
            return false;
        if (!found.empty())
            besidePrevious = JoinPath(GetDirectoryPart(found), record.fileName);
    }
    // A second file of the season's name elsewhere would make two of it.
    if (!lookUp(record.fileName, target))
        return false;
    if (target.empty())
        target = besidePrevious;
    if (target.empty()) {
        std::string folder = record.folder;
        GetDataSubPath(folder);
        target = JoinPath(folder, record.fileName);
    }
    return IsInsideDataDirectory(target);
}

CPlannedSeason* CNewLeaguesRun::FindPlan(const std::string& target)
{
    const auto plan = std::find_if(m_plans.begin(), m_plans.end(),
                                   [&](const CPlannedSeason& p) { return p.target == target; });
    return plan == m_plans.end() ? nullptr : &*plan;
}

bool CNewLeaguesRun::PlanRecord(const CNewLeagueRecord& record, long number)
{
    CTeamArray imported = MakeTeams(record);
    if (m_progress.IsOnlyFavorites())
        return true;

    std::string target;
    if (!FindTarget(record, target))
        return false;

    // A season that an earlier record of the file plans already is taken as
    // that record leaves it.
    CCompetition season;
    bool created = false;
    if (const CPlannedSeason* earlier = FindPlan(target)) {
        season = earlier->season;
        created = earlier->created;
    } else {
        CCompetitionOptions options;
        options.strFileName = record.fileName;
        options.deriveLeagueId = true;
        const CFileResult read = ReadCompetitionFile(target, season, options);
        if (read.status == FileStatus::Missing) {
            season = CCompetition();
            created = true;
        } else if (!read) {
            // A file that is there but cannot be read may be perfectly good:
            // it is never replaced by a new season.
            return false;
        }
    }
    if (!AcceptRecordNames(record, season.header, created))
        return false;
    if (created) {
        season.teams = std::move(imported);
        ApplyNewSeasonSettings(record, season.header);
    } else {
        const size_t paired = std::min(season.teams.size(), imported.size());
        for (size_t p = 0; p < paired; ++p)
            season.teams[p].CopyTableCorrections(imported[p]);
    }
    ApplyRecordSettings(record, season.header);
    season.header.strLastResultsDate = m_strDateText;
    m_plans.push_back({target, std::move(season), created, number});
    m_index.Add(target);
    return true;
}

const CTeamArray* CNewLeaguesRun::FindPlannedTeams(const std::string& path) const
{
    // A later record of the same season leaves it as it is written.
    const auto plan = std::find_if(m_plans.rbegin(), m_plans.rend(),
                                   [&](const CPlannedSeason& p) { return p.target == path; });
    return plan == m_plans.rend() ? nullptr : &plan->season.teams;
}

bool CNewLeaguesRun::Apply(long count, const CImportMarks* marks)
{
    if (m_plans.empty())
        return true;
    // The seasons change from here; the results section changes more of them
    // after this step, and a crash anywhere between leaves the mark. A mark
    // that an earlier run left still tells of its seasons after a run that
    // puts its own changes back.
    const bool earlierMark = FindRunMark(LongRun::ResultsImport).has_value();
    if (!MarkImportStarted(LongRun::ResultsImport, marks))
        return false;
    CRollback rollback;
    for (CPlannedSeason& plan : m_plans) {
        m_progress.SetStatusText(FormatCounterStatus(
            plan.created ? "Creating competition data (%ld/%ld)" : "Updating competition data (%ld/%ld)", plan.number,
            count));
        bool written = false;
        try {
            written = rollback.MakeFolder(GetDirectoryPart(plan.target));
            if (written) {
                rollback.KeepFile(plan.target);
                written = static_cast<bool>(
                    SaveCompetitionFile(plan.target, plan.season.header, plan.season.teams, plan.season.matches));
            }
        } catch (const CFileException&) {
            written = false; // the file to be replaced could not be kept
        }
        if (!written || !m_progress.KeepGoing()) {
            if (rollback.Undo() && !earlierMark)
                MarkRunEnded(LongRun::ResultsImport);
            return false;
        }
    }
    return true;
}

} // namespace

int ImportNewLeagues(CByteStream& file, std::string& dateText, int32_t& dateNumber, IUpdateProgress& progress,
                     CCompetitionFileFailures* leftAlone, const CImportMarks* marks)
{
    CBusyScope busy(progress);
    dateText.clear();
    progress.SetProgressRange(0, ToProgressPosition(file.GetLength()));

    CUpdateFileHeader header;
    std::vector<CNewLeagueRecord> records;
    CResultsSection results;
    uint64_t resultsPosition = 0;
    try {
        const int read = ReadUpdateFileHeader(file, header);
        if (read != kUpdateDone)
            return read;
        ReadNewLeaguesSection(file, records);
        if (!std::all_of(records.begin(), records.end(), HasSafeNames))
            return kUpdateFailed;
        resultsPosition = file.GetPosition();
        // The results section is checked too, so that a cut file changes
        // nothing at all.
        CheckResultsSection(file, results);
        ReturnToPosition(file, resultsPosition);
    } catch (const CControlCharacterName& refused) {
        ShowError(refused.GetRefusal(), "Error");
        return kUpdateFailed;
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
    const long count = static_cast<long>(records.size());
    for (long k = 0; k < count; ++k) {
        progress.SetStatusText(FormatCounterStatus("Analysing competition data (%ld/%ld)", k, count));
        if (!run.PlanRecord(records[static_cast<size_t>(k)], k))
            return kUpdateFailed;
        if (!progress.KeepGoing())
            return kUpdateFailed;
        progress.SetProgressPosition(ToProgressPosition(resultsPosition * static_cast<uint64_t>(k + 1) /
                                                        static_cast<uint64_t>(count)));
    }
    // The results that follow rename the seasons' teams: a new name among
    // them refuses the file before a season of this run is written.
    if (!CheckNewTeamNames(results, run.GetIndex(),
                           [&](const std::string& path) { return run.FindPlannedTeams(path); }))
        return kUpdateFailed;
    return run.Apply(count, marks) ? kUpdateDone : kUpdateFailed;
}
