#include "maintenance/database_repairs.h"

#include "maintenance/competition_walks.h"
#include "maintenance/maintenance_report.h"
#include "model/competition_list.h"
#include "model/helpers.h"
#include "model/record_sorts.h"
#include "platform/directory_walk.h"
#include "rating/prediction_factors.h"
#include "storage/power_recalculation.h"

#include <optional>

const char* const kFixDatabaseListName = "spracovane.lst";

namespace {

std::string FolderOf(const std::string& path)
{
    const size_t separator = path.rfind('/');
    return separator == std::string::npos ? std::string() : path.substr(0, separator);
}

// The list of the files a "Fix database" run has visited since it last
// reached a new folder. The walk tells only of files, so a folder counts as
// reached with its first competition file; going back up to a folder already
// reached keeps the list.
class CVisitedFilesList
{
public:
    explicit CVisitedFilesList(const std::string& startFolder) : m_strFolder(startFolder)
    {
        m_list.emplace(kFixDatabaseListName);
    }

    void Add(const std::string& path)
    {
        const std::string folder = FolderOf(path);
        // The walk joins with '/': a backslash is a letter of a folder's name.
        const bool backUp = m_strFolder.size() > folder.size() && m_strFolder.compare(0, folder.size(), folder) == 0 &&
                            m_strFolder[folder.size()] == '/';
        if (folder != m_strFolder && !backUp) {
            // The old list goes into place before the new, empty one replaces it.
            m_list.reset();
            m_list.emplace(kFixDatabaseListName);
        }
        m_strFolder = folder;
        m_list->WriteLine(path);
    }
    void Close() { m_list->Close(); }

private:
    std::string m_strFolder;
    std::optional<CMaintenanceReport> m_list;
};

void AddCompetitionToStatistics(CFactorStatisticsMap& statistics, const std::vector<CFactorNameData>& names,
                                CCompetition& competition, const std::string& leagueId)
{
    // The recent-form test and the current powers read the matches in date order.
    SortMatchesByDate(competition.matches, 0, static_cast<int>(competition.matches.size()) - 1, true);
    int count = 0;
    for (int i = 0; i < static_cast<int>(competition.matches.size()); ++i)
        AddMatchToFactorStatisticsOf(statistics, names, count, competition.matches, competition.teams, i, leagueId);
}

} // namespace

void FixDatabaseFolder(const std::string& folder, CFactorStatisticsMap& statistics, const CWalkProgress& progress,
                       CCompetitionFileFailures& failures)
{
    statistics.clear();
    std::vector<CFactorNameData> names;
    BuildAllFactorNames(names);
    const std::string start = folder.empty() ? g_strDataDir : folder;
    CVisitedFilesList visited(start);
    CWholeFileWalkOptions options;
    options.earlierSeasons = true;
    // Only the counted leagues need the previous-season factors.
    options.chainOnlyForCalculatedLeagues = true;
    WalkCompetitionFilesWhole(
        start, options,
        [&](const std::string& path) {
            if (progress && !progress(path))
                return false;
            visited.Add(path);
            return true;
        },
        [&](CWholeCompetition& read) {
            CCompetitionHeader& header = read.competition.header;
            if (!IsCalculatedLeagueOf(header.nKind, header.bUseForCalculations) || header.bOvertimeResults)
                return CFileResult::Done(read.path);
            AddCompetitionToStatistics(statistics, names, read.competition, GetLeagueIdOfPath(read.path));
            return WriteCompetitionFile(read.path, header, read.competition.teams, read.competition.matches);
        },
        failures);
    visited.Close();
}

void RepairPowersFolder(const std::string& folder, const CWalkProgress& progress, CCompetitionFileFailures& failures)
{
    CWholeFileWalkOptions options;
    options.earlierSeasons = true;
    ReplayCompetitionFiles(folder, options, [](const CCompetitionHeader& header) {
        return header.bUseForCalculations && !header.bOvertimeResults;
    }, progress, failures);
}

void ChangeFilesFolder(const std::string& folder, const CWalkProgress& progress, CCompetitionFileFailures& failures)
{
    WalkCompetitionFilesWhole(folder, {}, progress, [](CWholeCompetition& read) {
        CCompetition& competition = read.competition;
        return WriteCompetitionFile(read.path, competition.header, competition.teams, competition.matches);
    }, failures);
}
