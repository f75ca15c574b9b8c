#include "update/results_import.h"

#include "model/helpers.h"
#include "model/record_sorts.h"
#include "platform/exceptions.h"
#include "platform/messages.h"
#include "platform/number_text.h"
#include "storage/competition_file.h"
#include "storage/competition_file_walk.h"
#include "storage/data_files.h"
#include "update/import_support.h"
#include "update/results_section.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace {

// All the records that the file carries for one competition file, from every
// section that names it.
struct CSeasonRecords
{
    std::string fileName;
    std::vector<CImportMatchData> matches;
    uint64_t endPosition = 0;
};

std::vector<CSeasonRecords> GroupSeasons(std::vector<CResultsSeasonSection>& sections)
{
    std::vector<CSeasonRecords> seasons;
    std::vector<std::string> keys;
    for (CResultsSeasonSection& section : sections) {
        const std::string key = ToUpperAscii(section.fileName);
        const auto found = std::find(keys.begin(), keys.end(), key);
        CSeasonRecords* season;
        if (found == keys.end()) {
            keys.push_back(key);
            season = &seasons.emplace_back();
            season->fileName = section.fileName;
        } else {
            season = &seasons[static_cast<size_t>(found - keys.begin())];
        }
        std::move(section.matches.begin(), section.matches.end(), std::back_inserter(season->matches));
        season->endPosition = section.endPosition;
    }
    return seasons;
}

// The new competition list: a competition enters with all of its parts or not
// at all, and only when every part's file exists (a file found twice exists:
// the league stays listed while its seasons are left alone).
std::vector<CActualCompetition> MakeCompetitionList(const std::vector<CResultsCompetition>& competitions,
                                                    const CCompetitionFileIndex& index)
{
    std::vector<CActualCompetition> list;
    for (const CResultsCompetition& competition : competitions) {
        const bool allFound = std::all_of(competition.parts.begin(), competition.parts.end(),
                                          [&](const CResultsPart& part) { return index.Contains(part.fileName); });
        if (competition.name.empty() || competition.parts.empty() || !allFound)
            continue;
        CActualCompetition& entry = list.emplace_back(competition.name);
        for (const CResultsPart& part : competition.parts)
            entry.AddPart(part.leagueCode, part.fileName, part.goalDetails);
    }
    return list;
}

bool IsFavoriteFile(const std::string& fileName)
{
    return std::any_of(g_arrActualCompetitions.begin(), g_arrActualCompetitions.end(), [&](const CActualCompetition& c) {
        const auto& parts = c.GetParts();
        const bool hasFile = std::any_of(parts.begin(), parts.end(), [&](const CCompetitionPartData& part) {
            return EqualsIgnoringCase(part.GetFileName(), fileName);
        });
        return hasFile && std::any_of(g_arrFavoriteCompetitions.begin(), g_arrFavoriteCompetitions.end(),
                                      [&](const std::string& name) { return EqualsIgnoringCase(name, c.GetName()); });
    });
}

// The part of the file's list whose team names a season takes, with its
// place in the list for a refusal.
struct CTeamNamesPart
{
    const CResultsPart* part = nullptr;
    size_t competition = 0;
    size_t index = 0;

    bool HasNames() const { return part && !part->teamNames.empty(); }
};

// The first part of the file's list with the league code that the competition
// list gives the season's file (by its bare name).
CTeamNamesPart FindTeamNames(const std::vector<CResultsCompetition>& competitions,
                             const std::vector<CActualCompetition>& list, const std::string& fileName)
{
    const std::string code = GetLeagueIdOfFile(list, fileName);
    if (code.empty())
        return {};
    for (size_t c = 0; c < competitions.size(); ++c) {
        const std::vector<CResultsPart>& parts = competitions[c].parts;
        for (size_t p = 0; p < parts.size(); ++p) {
            if (parts[p].leagueCode == code)
                return {&parts[p], c, p};
        }
    }
    return {};
}

// Whether UpdateTeamNames gives the name at place i anew: it differs from the
// name of the team at its place, or, beyond the teams, it is appended as a
// team of its own (no team has taken it by its place).
bool IsNewTeamName(const CTeamArray& teams, const CStringArray& names, size_t i)
{
    if (i < teams.size())
        return names[i] != teams[i].GetName();
    const auto renamed = names.begin() + static_cast<std::ptrdiff_t>(teams.size());
    return std::find(names.begin(), renamed, names[i]) == renamed;
}

// False, with the refusal shown, when a name that the teams take anew holds a
// control character.
bool AcceptNewTeamNames(const CTeamArray& teams, const CTeamNamesPart& names)
{
    const CStringArray& list = names.part->teamNames;
    for (size_t t = 0; t < list.size(); ++t) {
        const auto record = [&] {
            return "competition " + std::to_string(names.competition + 1) + " of the competition list, part " +
                   std::to_string(names.index + 1) + ", team " + std::to_string(t + 1);
        };
        if (IsNewTeamName(teams, list, t) && !AcceptNewName(list[t], record))
            return false;
    }
    return true;
}

// The teams of a stored season, without its matches; false when it cannot be
// read (the run leaves such a season alone, so it takes no name).
bool ReadStoredTeams(const std::string& path, CTeamArray& teams)
{
    CCompetition season;
    CCompetitionOptions options;
    options.strFileName = CutToBareName(path);
    options.withoutMatches = true;
    if (!ReadCompetitionFile(path, season, options))
        return false;
    teams = std::move(season.teams);
    return true;
}

enum class SeasonOutcome { Stored, Skipped, Failed, Stopped };

class CResultsRun
{
public:
    CResultsRun(CResultsSection& section, const std::string& dateText, int32_t dateNumber, IUpdateProgress& progress,
                CCompetitionFileFailures& leftAlone)
        : m_section(section)
        , m_strDateText(dateText)
        , m_nDateNumber(dateNumber)
        , m_progress(progress)
        , m_leftAlone(leftAlone)
        , m_index(g_strDataDir)
    {
    }

    int Run(uint64_t length);
    const CCompetitionFileIndex& GetIndex() const { return m_index; }
    // True when the user asked to quit and the run stopped on the way.
    bool WasStopped() const { return m_bStopped; }

private:
    SeasonOutcome ImportSeason(CSeasonRecords& season);
    bool RebuildMatches(std::vector<CImportMatchData>& records);
    bool RedateOthers();

    CResultsSection& m_section;
    const std::string& m_strDateText;
    int32_t m_nDateNumber;
    IUpdateProgress& m_progress;
    CCompetitionFileFailures& m_leftAlone;
    CCompetitionFileIndex m_index;
    // Upper-case names of the files that this run stored, failed to store or
    // could not load: none is re-dated at the end.
    std::set<std::string> m_handled;
    bool m_bStopped = false;
};

int CResultsRun::Run(uint64_t length)
{
    g_arrActualCompetitions = MakeCompetitionList(m_section.competitions, m_index);
    m_progress.SetStatusText("Preparing competitions results update");
    const uint64_t end = length + length / 15;
    m_progress.SetProgressRange(0, ToProgressPosition(end));

    long partCount = 0;
    for (const CResultsCompetition& competition : m_section.competitions)
        partCount += static_cast<long>(competition.parts.size());

    int result = kUpdateDone;
    long counter = 0;
    for (CSeasonRecords& season : GroupSeasons(m_section.seasons)) {
        if (counter < partCount)
            ++counter;
        m_progress.SetStatusText(
            FormatCounterStatus("Checking and adding competitions matches (%ld/%ld)", counter, partCount));
        const SeasonOutcome outcome = ImportSeason(season);
        if (outcome == SeasonOutcome::Failed)
            result = kUpdateFailed;
        if (outcome == SeasonOutcome::Stopped || !m_progress.KeepGoing()) {
            m_bStopped = true;
            return kUpdateFailed;
        }
        m_progress.SetProgressPosition(ToProgressPosition(season.endPosition));
    }

    m_progress.SetStatusText("Finalizing results/new leagues update");
    if (g_nStartMode != kMaintenanceStartMode && !m_progress.IsOnlyFavorites() && !RedateOthers())
        result = kUpdateFailed;
    if (!SaveFixtures())
        result = kUpdateFailed;
    m_progress.SetProgressPosition(ToProgressPosition(end));
    return result;
}

SeasonOutcome CResultsRun::ImportSeason(CSeasonRecords& season)
{
    // A path names no season of the data directory; the file that carries
    // one is damaged or hostile, and the user must hear of it.
    if (IsOutwardPath(season.fileName)) {
        m_leftAlone.Add(CFileResult::Failed(FileStatus::Unreadable, season.fileName));
        return SeasonOutcome::Failed;
    }
    if (m_progress.IsOnlyFavorites() && !IsFavoriteFile(season.fileName))
        return SeasonOutcome::Skipped;
    const CFileResult found = m_index.LookUp(season.fileName, g_strCompetitionFile);
    if (found.status == FileStatus::Duplicate) {
        // Either copy may be the live one: both are left as they are.
        m_handled.insert(ToUpperAscii(season.fileName));
        m_leftAlone.Add(found);
        return SeasonOutcome::Failed;
    }
    if (g_strCompetitionFile.empty())
        return SeasonOutcome::Skipped;
    const std::string path = g_strCompetitionFile;
    const CFileResult loaded = LoadOpenCompetition(path);
    if (!loaded) {
        // Left alone, and never re-dated as if it had been imported.
        g_strCompetitionFile.clear();
        m_handled.insert(ToUpperAscii(season.fileName));
        m_leftAlone.Add(loaded, path);
        if (loaded.status != FileStatus::Damaged)
            ShowError("Not loaded : " + path, "Error");
        return SeasonOutcome::Failed;
    }

    // Judged before the run began (CheckNewTeamNames).
    const CTeamNamesPart names = FindTeamNames(m_section.competitions, g_arrActualCompetitions, CutToBareName(path));
    if (names.HasNames())
        UpdateTeamNames(names.part->teamNames);

    const CMatchArray stored = g_arrMatches;
    ResetCompetitionData();
    if (!RebuildMatches(season.matches))
        return SeasonOutcome::Stopped;
    MergeImportedOdds(stored);

    g_bGoalDetails = GetPartFlagOfFile(season.fileName);
    g_strLastResultsDate = m_strDateText;
    m_handled.insert(ToUpperAscii(season.fileName));
    const bool saved = m_leftAlone.Add(SaveCompetitionFile(path));
    RemovePlayedFixtures(m_nDateNumber);
    return saved ? SeasonOutcome::Stored : SeasonOutcome::Failed;
}

// Appends the records in date order, each but a repeated one, and replays the
// powers match by match. False when the user asked to quit.
bool CResultsRun::RebuildMatches(std::vector<CImportMatchData>& records)
{
    SortImportMatches(records, 0, static_cast<int>(records.size()) - 1);
    const bool eitherOrder = IsNotPlainLeague();
    const int teamCount = static_cast<int>(g_arrTeams.size());
    std::set<std::tuple<int, int, int>> appended;
    g_arrMatches.reserve(records.size());
    for (const CImportMatchData& record : records) {
        if (!m_progress.KeepGoing())
            return false;
        const int home = record.GetHomeTeam();
        const int away = record.GetAwayTeam();
        if (home < 0 || home >= teamCount || away < 0 || away >= teamCount)
            continue;
        const int date = record.GetDate();
        CTeamData& homeTeam = g_arrTeams[static_cast<size_t>(home)];
        CTeamData& awayTeam = g_arrTeams[static_cast<size_t>(away)];
        homeTeam.SetLastMatchDate(date);
        awayTeam.SetLastMatchDate(date);
        if (appended.count({date, home, away}) != 0 || (eitherOrder && appended.count({date, away, home}) != 0))
            continue;
        appended.insert({date, home, away});

        const int homeOverall = homeTeam.GetOverallPower();
        const int awayOverall = awayTeam.GetOverallPower();
        const int homeHome = homeTeam.GetHomePower();
        const int awayAway = awayTeam.GetAwayPower();
        g_arrMatches.emplace_back(record.GetHomeGoalEvents(), record.GetAwayGoalEvents(), record.GetHomeCardEvents(),
                                  record.GetAwayCardEvents(), record.GetFlag(), record.GetOvertimeKind(), date, home,
                                  away, record.GetHomeGoals(), record.GetAwayGoals(), homeOverall, awayOverall,
                                  homeHome, awayAway, 0.0, 0.0, 0.0, record.GetRound());
        const int difference = record.GetHomeGoals() - record.GetAwayGoals();
        homeTeam.UpdatePowers(homeOverall, awayOverall, homeHome, awayAway, difference, 0);
        awayTeam.UpdatePowers(homeOverall, awayOverall, homeHome, awayAway, difference, 1);
    }
    return true;
}

// Gives the listed seasons that the file does not carry the file's date.
// False when one of them could not be read whole or written: it keeps its old
// date and is named among the seasons left alone.
bool CResultsRun::RedateOthers()
{
    bool allWritten = true;
    for (const CActualCompetition& competition : g_arrActualCompetitions) {
        for (const CCompetitionPartData& part : competition.GetParts()) {
            const std::string key = ToUpperAscii(part.GetFileName());
            if (part.GetFileName().empty() || !m_handled.insert(key).second)
                continue;
            std::string path;
            if (m_index.LookUp(part.GetFileName(), path).status == FileStatus::Duplicate)
                allWritten = false; // said where its season was met, or left as the list's
            if (path.empty())
                continue;
            CCompetition season;
            CCompetitionOptions options;
            options.strFileName = part.GetFileName();
            options.deriveLeagueId = true;
            const CFileResult read = ReadCompetitionFile(path, season, options);
            if (!m_leftAlone.Add(read, path)) {
                allWritten = false;
                continue;
            }
            season.header.strLastResultsDate = m_strDateText;
            if (!m_leftAlone.Add(SaveCompetitionFile(path, season.header, season.teams, season.matches)))
                allWritten = false;
        }
    }
    return allWritten;
}

} // namespace

bool CheckNewTeamNames(const CResultsSection& section, const CCompetitionFileIndex& index,
                       const CPlannedTeams& planned)
{
    // The list as the run will make it, which gives each season its league code.
    const std::vector<CActualCompetition> list = MakeCompetitionList(section.competitions, index);
    std::set<std::string> judged;
    for (const CResultsSeasonSection& season : section.seasons) {
        if (IsOutwardPath(season.fileName) || !judged.insert(ToUpperAscii(season.fileName)).second)
            continue;
        std::string path;
        if (!index.LookUp(season.fileName, path) || path.empty())
            continue;
        const CTeamNamesPart names = FindTeamNames(section.competitions, list, CutToBareName(path));
        if (!names.HasNames())
            continue;
        CTeamArray stored;
        const CTeamArray* teams = planned ? planned(path) : nullptr;
        if (!teams) {
            if (!ReadStoredTeams(path, stored))
                continue;
            teams = &stored;
        }
        if (!AcceptNewTeamNames(*teams, names))
            return false;
    }
    return true;
}

int ImportResults(CByteStream& file, bool readHeader, std::string& dateText, int32_t& dateNumber,
                  IUpdateProgress& progress, CCompetitionFileFailures* leftAlone, CImportMarks* marks)
{
    CBusyScope busy(progress);
    g_strCompetitionFile.clear();
    CResultsSection section;
    try {
        if (readHeader) {
            CUpdateFileHeader header;
            const int read = ReadUpdateFileHeader(file, header);
            if (read != kUpdateDone)
                return read;
            dateText = header.dateText;
            dateNumber = header.date;
        }
        progress.SetStatusText("Checking and setting actual competitions");
        ReadResultsSection(file, section);
    } catch (const CControlCharacterName& refused) {
        ShowError(refused.GetRefusal(), "Error");
        return kUpdateFailed;
    } catch (const CArchiveException&) {
        return kUpdateFailed;
    } catch (const CFileException&) {
        return kUpdateFailed;
    }
    CCompetitionFileFailures ownList;
    CCompetitionFileFailures& failures = leftAlone ? *leftAlone : ownList;
    // From here seasons change one by one: a run killed on the way leaves
    // the mark, and the next start says that the import did not finish.
    CResultsRun run(section, dateText, dateNumber, progress, failures);
    // The list is rebuilt from the files found: one in a folder that could
    // not be listed would drop its competition.
    if (RefuseForUnlistedFolders(run.GetIndex(), &failures))
        return kUpdateFailed;
    if (!CheckNewTeamNames(section, run.GetIndex()))
        return kUpdateFailed;
    if (!MarkImportStarted(LongRun::ResultsImport, marks))
        return kUpdateFailed;
    const int result = run.Run(file.GetLength());
    if (!run.WasStopped())
        EndImportRun(LongRun::ResultsImport, marks);
    return result;
}

void UpdateTeamNames(CTeamArray& teams, const CStringArray& names)
{
    const size_t renamed = std::min(teams.size(), names.size());
    for (size_t i = 0; i < renamed; ++i) {
        teams[i].SetName(names[i]);
        teams[i].SetDisplayName(names[i]);
    }
    CStringArray unmatched;
    for (const std::string& name : names) {
        const bool known =
            std::any_of(teams.begin(), teams.end(), [&](const CTeamData& team) { return team.GetName() == name; });
        if (!known)
            unmatched.push_back(name);
    }
    for (const std::string& name : unmatched) {
        CTeamData team;
        team.SetNameAndId(static_cast<int>(teams.size()), name);
        teams.push_back(std::move(team));
    }
}

void UpdateTeamNames(const CStringArray& names)
{
    UpdateTeamNames(g_arrTeams, names);
}
