#include "update/odds_fixtures_import.h"

#include "model/globals.h"
#include "model/helpers.h"
#include "model/record_sorts.h"
#include "platform/directory_walk.h"
#include "platform/exceptions.h"
#include "platform/messages.h"
#include "platform/number_text.h"
#include "storage/competition_file.h"
#include "storage/data_files.h"
#include "update/import_support.h"
#include "update/odds_section.h"

#include <cstdio>
#include <memory>

const char* const kMaintenanceLogName = "MarvexLog.dat";

namespace {

// The records that no stored match or fixture takes, one line per odds entry,
// kept only in the maintenance mode for the data editors.
class CMaintenanceLog
{
public:
    explicit CMaintenanceLog(bool active)
    {
        // A log that cannot be created costs the editors their list, not the import.
        if (active)
            m_file.reset(std::fopen(JoinPath(g_strDataDir, kMaintenanceLogName).c_str(), "wb"));
    }

    void Write(const std::string& line)
    {
        if (m_file)
            std::fputs((line + "\r\n").c_str(), m_file.get());
    }

private:
    struct CCloser
    {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, CCloser> m_file;
};

// A team's name for the log; an index outside the team list shows as itself.
std::string LogTeamName(int index)
{
    if (index < 0 || index >= static_cast<int>(g_arrTeams.size()))
        return std::to_string(index);
    return g_arrTeams[static_cast<size_t>(index)].GetName();
}

enum class Place { Nowhere, Match, Fixture, Invalid };

// Where a record went: a match of g_arrMatches, or a fixture of a list of
// g_arrCompetitionFixtures, by position, since new fixtures move the lists.
struct CPlacement
{
    Place place = Place::Nowhere;
    size_t match = 0;
    size_t list = 0;
    size_t fixture = 0;
    bool reversed = false;
};

template <class Target>
void AddEntry(Target& target, const COddsUpdateEntry& e, bool reversed)
{
    if (reversed)
        target.AddOdds(e.bookmakerId, e.away, e.draw, e.home, e.startAway, e.startDraw, e.startHome, e.combination,
                       e.inOffer > 0);
    else
        target.AddOdds(e.bookmakerId, e.home, e.draw, e.away, e.startHome, e.startDraw, e.startAway, e.combination,
                       e.inOffer > 0);
}

enum class SectionOutcome { Done, Failed };

class COddsRun
{
public:
    COddsRun(const std::string& dateText, IUpdateProgress& progress, CMaintenanceLog& log)
        : m_strDateText(dateText), m_progress(progress), m_log(log), m_index(g_strDataDir)
    {
    }

    int Run(const std::vector<COddsUpdateSection>& sections, uint64_t length);
    const CCompetitionFileIndex& GetIndex() const { return m_index; }
    // True when the user asked to quit and the run stopped on the way.
    bool WasStopped() const { return m_bStopped; }

private:
    SectionOutcome ImportSection(const COddsUpdateSection& section);
    CPlacement PlaceRecord(const COddsUpdateRecord& record, int newest, const std::string& listName);
    bool FindMatch(const COddsUpdateRecord& record, CPlacement& placement) const;
    void PlaceAtFixture(const COddsUpdateRecord& record, const std::string& listName, CPlacement& placement);
    // Hands the record's entries to where it was placed; true when one was
    // aimed at a stored match.
    bool AddOdds(const COddsUpdateRecord& record, const CPlacement& placement);

    const std::string& m_strDateText;
    IUpdateProgress& m_progress;
    CMaintenanceLog& m_log;
    CCompetitionFileIndex m_index;
    bool m_bFixturesChanged = false;
    bool m_bStopped = false;
};

int COddsRun::Run(const std::vector<COddsUpdateSection>& sections, uint64_t length)
{
    const uint64_t end = length + length / 15;
    m_progress.SetProgressRange(0, ToProgressPosition(end));
    m_progress.SetProgressPosition(0);

    int result = kUpdateDone;
    const long count = static_cast<long>(sections.size());
    for (long i = 0; i < count; ++i) {
        m_progress.SetStatusText(FormatCounterStatus("Adding fixtures (%ld/%ld)", i, count));
        const COddsUpdateSection& section = sections[static_cast<size_t>(i)];
        if (ImportSection(section) == SectionOutcome::Failed)
            result = kUpdateFailed;
        if (!m_progress.KeepGoing()) {
            m_bStopped = true;
            return kUpdateFailed;
        }
        m_progress.SetProgressPosition(ToProgressPosition(section.endPosition));
    }

    m_progress.SetStatusText("Finalizing odds/fixtures update");
    if (m_bFixturesChanged) {
        // The reload makes the open fixtures' rows; after a failed write it
        // would only trade the new odds in memory for the old file.
        if (SaveFixtures())
            LoadFixtures();
        else
            result = kUpdateFailed;
    }
    m_progress.SetProgressPosition(ToProgressPosition(end));
    return result;
}

SectionOutcome COddsRun::ImportSection(const COddsUpdateSection& section)
{
    std::string path;
    const CFileResult found = m_index.LookUp(section.fileName, path);
    if (found.status == FileStatus::Duplicate) {
        // Either copy may be the live one: both are left as they are.
        ShowError(found.GetProblemText(), "Error");
        return SectionOutcome::Failed;
    }
    if (path.empty())
        return SectionOutcome::Done;
    const CFileResult loaded = LoadOpenCompetition(path);
    if (!loaded)
        return loaded.status == FileStatus::Damaged ? SectionOutcome::Failed : SectionOutcome::Done;

    int newest = -1;
    if (!g_arrMatches.empty()) {
        SortMatchesByDate(g_arrMatches, 0, static_cast<int>(g_arrMatches.size()) - 1, false);
        newest = g_arrMatches.front().GetDate();
    }
    bool matchesChanged = false;
    for (const COddsUpdateRecord& record : section.records) {
        const CPlacement placement = PlaceRecord(record, newest, section.fileName);
        if (AddOdds(record, placement))
            matchesChanged = true;
    }
    if (!matchesChanged)
        return SectionOutcome::Done;

    // The file's date becomes the competition's last-results date; the loaded
    // one stays in the globals.
    CCompetitionHeader header = GetOpenCompetitionHeader();
    header.strLastResultsDate = m_strDateText;
    return SaveCompetitionFile(path, header, g_arrTeams, g_arrMatches) ? SectionOutcome::Done
                                                                        : SectionOutcome::Failed;
}

CPlacement COddsRun::PlaceRecord(const COddsUpdateRecord& record, int newest, const std::string& listName)
{
    CPlacement placement;
    if (record.date <= newest && FindMatch(record, placement)) {
        // The record's round counts even when it has none: the server knows best.
        g_arrMatches[placement.match].SetRound(record.round);
        return placement;
    }
    // A record before the newest stored match that fits none of them is a
    // match the competition does not hold; it never becomes a fixture.
    if (newest != -1 && record.date < newest)
        return placement;
    PlaceAtFixture(record, listName, placement);
    if (placement.place == Place::Fixture)
        g_arrCompetitionFixtures[placement.list].m_arrFixtures[placement.fixture].SetRound(record.round);
    return placement;
}

bool COddsRun::FindMatch(const COddsUpdateRecord& record, CPlacement& placement) const
{
    // Newest first: the newest fitting match wins.
    const auto find = [&](bool reversed) {
        const int home = reversed ? record.awayTeam : record.homeTeam;
        const int away = reversed ? record.homeTeam : record.awayTeam;
        for (size_t m = 0; m < g_arrMatches.size(); ++m) {
            if (g_arrMatches[m].IsSameTeamsNearDate(record.date, home, away, reversed)) {
                placement = {Place::Match, m, 0, 0, reversed};
                return true;
            }
        }
        return false;
    };
    // Only in cups and leagues with overtime may the server list the teams
    // the other way round; then the days must agree more closely.
    return find(false) || (IsNotPlainLeague() && find(true));
}

void COddsRun::PlaceAtFixture(const COddsUpdateRecord& record, const std::string& listName, CPlacement& placement)
{
    size_t list = 0;
    while (list < g_arrCompetitionFixtures.size() &&
           !EqualsIgnoringCase(g_arrCompetitionFixtures[list].GetName(), listName))
        ++list;
    if (list < g_arrCompetitionFixtures.size()) {
        std::vector<CFixtureEntry>& fixtures = g_arrCompetitionFixtures[list].m_arrFixtures;
        const auto find = [&](bool reversed) {
            const int home = reversed ? record.awayTeam : record.homeTeam;
            const int away = reversed ? record.homeTeam : record.awayTeam;
            for (size_t f = 0; f < fixtures.size(); ++f) {
                if (fixtures[f].IsNearDate(record.date, home, away, reversed)) {
                    placement = {Place::Fixture, 0, list, f, reversed};
                    return true;
                }
            }
            return false;
        };
        if (find(false) || (IsNotPlainLeague() && find(true))) {
            // The fixture moves to the record's day and time; its teams keep their order.
            fixtures[placement.fixture].SetDate(record.date);
            fixtures[placement.fixture].SetTime(record.time);
            return;
        }
    }

    const int teamCount = static_cast<int>(g_arrTeams.size());
    if (record.homeTeam < 0 || record.homeTeam >= teamCount || record.awayTeam < 0 || record.awayTeam >= teamCount) {
        placement.place = Place::Invalid;
        return;
    }
    CFixtureEntry fixture;
    fixture.Set(record.homeTeam, record.awayTeam, g_arrTeams[static_cast<size_t>(record.homeTeam)].GetDisplayName(),
                g_arrTeams[static_cast<size_t>(record.awayTeam)].GetDisplayName(), record.date, record.time,
                record.round);
    if (list == g_arrCompetitionFixtures.size())
        g_arrCompetitionFixtures.emplace_back(listName);
    std::vector<CFixtureEntry>& fixtures = g_arrCompetitionFixtures[list].m_arrFixtures;
    fixtures.push_back(std::move(fixture));
    placement.place = Place::Fixture;
    placement.list = list;
    placement.fixture = fixtures.size() - 1;
}

bool COddsRun::AddOdds(const COddsUpdateRecord& record, const CPlacement& placement)
{
    switch (placement.place) {
    case Place::Match:
        // An entry aimed at a match changes the competition even when the
        // merge drops it: the round may have changed all the same.
        for (const COddsUpdateEntry& entry : record.odds)
            AddEntry(g_arrMatches[placement.match], entry, placement.reversed);
        return !record.odds.empty();
    case Place::Fixture:
        for (const COddsUpdateEntry& entry : record.odds)
            AddEntry(g_arrCompetitionFixtures[placement.list].m_arrFixtures[placement.fixture], entry,
                     placement.reversed);
        if (!record.odds.empty())
            m_bFixturesChanged = true;
        return false;
    case Place::Nowhere:
        for (size_t e = 0; e < record.odds.size(); ++e)
            m_log.Write(std::to_string(record.date) + " " + LogTeamName(record.homeTeam) + " : " +
                        LogTeamName(record.awayTeam) + " !!! not found !!!");
        return false;
    case Place::Invalid:
        return false;
    }
    return false;
}

} // namespace

int ImportOddsFixtures(CByteStream& file, IUpdateProgress& progress, CCompetitionFileFailures* leftAlone,
                       CImportMarks* marks)
{
    CBusyScope busy(progress);
    // Emptied before the header is read, so that even a run that stops at the
    // version check leaves no stale list behind.
    CMaintenanceLog log(g_nStartMode == kMaintenanceStartMode);
    CUpdateFileHeader header;
    std::vector<COddsUpdateSection> sections;
    try {
        const int read = ReadUpdateFileHeader(file, header);
        if (read != kUpdateDone)
            return read;
        ReadOddsSection(file, sections);
    } catch (const CArchiveException&) {
        return kUpdateFailed;
    } catch (const CFileException&) {
        return kUpdateFailed;
    }
    COddsRun run(header.dateText, progress, log);
    if (RefuseForUnlistedFolders(run.GetIndex(), leftAlone))
        return kUpdateFailed;
    // From here competitions take their odds one by one: a run killed on the
    // way leaves the mark, and the next start says that the odds are partly in.
    if (!MarkImportStarted(LongRun::OddsImport, marks))
        return kUpdateFailed;
    const int result = run.Run(sections, file.GetLength());
    if (!run.WasStopped())
        EndImportRun(LongRun::OddsImport, marks);
    return result;
}
