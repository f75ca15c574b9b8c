/*
 * Imports average 1/X/2 odds from the companion's text files into the stored matches of linked
 * competitions. ImportAverageOddsFolder walks the data directory's sub-folders depth first. For
 * each entry a link names, ImportAverageOddsFile loads the competition through the hooks, builds a
 * CTeamLookup and hands each text line to ImportLine. ImportLine tokenizes the line, applies a
 * companion-match correction, splits and range-tests the date, and places the odds with
 * SetMatchOdds. All state is shared through globals (the open competition's arrays, the companion
 * tables, g_strCompetitionFile), so a lookup must be built only after its competition is loaded.
 */
#include "maintenance/average_odds_import.h"

#include "maintenance/competition_walks.h"

#include "maintenance/maintenance_report.h"
#include "maintenance/text_source.h"
#include "model/competition_list.h"
#include "model/globals.h"
#include "model/helpers.h"
#include "model/marvex_data.h"
#include "platform/directory_walk.h"
#include "platform/exceptions.h"
#include "platform/number_text.h"
#include "storage/competition_file.h"
#include "update/odds_fixtures_import.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace {

bool IsBlankOrTab(char c)
{
    return c == ' ' || c == '\t';
}

size_t FindBlankOrTab(const std::string& text, size_t from)
{
    return text.find_first_of(" \t", from);
}

// The odds of one line, home first; Swapped() gives them from the away side.
struct COddsTriple
{
    double home = 0.0;
    double draw = 0.0;
    double away = 0.0;

    // The draw stays in the middle: {1.5, 4.0, 6.0} becomes {6.0, 4.0, 1.5}.
    COddsTriple Swapped() const { return {away, draw, home}; }
};

// Gives the matches of the open competition the odds of one text line: the
// four tries in order, the first match found in the list's order wins.
bool SetMatchOdds(int date, int home, int away, const COddsTriple& odds)
{
    // Gives the first match of g_arrMatches that passes test, or nullptr. The pointer is only good
    // while g_arrMatches is not changed.
    const auto first = [](auto&& test) -> CMatchData* {
        for (CMatchData& match : g_arrMatches) {
            if (test(match))
                return &match;
        }
        return nullptr;
    };
    // Reversed tries (stored home and away exchanged, odds swapped) run only when IsNotPlainLeague
    // holds; otherwise only the line's own sides are tried.
    const bool reversedAllowed = IsNotPlainLeague();
    struct CTry
    {
        bool allowed;
        std::function<bool(const CMatchData&)> test;
        bool reversed;
    };
    // Every try scans the whole list before the next one starts. So an exact-date match always
    // wins over a near-date one, and same sides win over reversed ones at the same date test.
    const CTry tries[] = {
        {true, [&](const CMatchData& m) { return m.IsSameMatch(date, home, away); }, false},
        {reversedAllowed, [&](const CMatchData& m) { return m.IsSameMatch(date, away, home); }, true},
        {true, [&](const CMatchData& m) { return m.IsSameTeamsNearDate(date, home, away, false); }, false},
        {reversedAllowed, [&](const CMatchData& m) { return m.IsSameTeamsNearDate(date, away, home, true); }, true},
    };
    for (const CTry& attempt : tries) {
        if (!attempt.allowed)
            continue;
        if (CMatchData* match = first(attempt.test)) {
            // A reversed match gets swapped odds, so the home odds stay with the team that is at
            // home in the stored match.
            const COddsTriple taken = attempt.reversed ? odds.Swapped() : odds;
            match->SetAverageOdds(taken.home, taken.draw, taken.away);
            return true;
        }
    }
    return false;
}

// The open competition's teams as the lines name them, looked up once per
// competition: companion id -> mapped name -> first team of that name.
class CTeamLookup
{
public:
    // emplace keeps the first index of a name, so a name shared by several teams always maps to
    // the lowest index.
    CTeamLookup() : m_names(g_arrMarvexTeams, g_arrTeams)
    {
        for (size_t i = 0; i < g_arrTeams.size(); ++i)
            m_indexes.emplace(g_arrTeams[i].GetName(), static_cast<int>(i));
    }

    // The team of a companion id (shifted up by 100000 below it when the
    // folder asks so), with its mapped name; -1 when none.
    int Find(int32_t id, bool shift, int32_t& shiftedId, std::string& name) const
    {
        // With shift, id 42 becomes 100042, while 100042 stays. shiftedId is set even when the
        // result is -1, because the caller uses it to find corrections. Ids of zero or below fail
        // before any name lookup.
        shiftedId = shift && id < 100000 ? id + 100000 : id;
        if (shiftedId <= 0)
            return -1;
        name = m_names.Find(shiftedId);
        // An id without a mapped name counts as not found.
        if (name.empty())
            return -1;
        const auto found = m_indexes.find(name);
        return found == m_indexes.end() ? -1 : found->second;
    }

private:
    CMarvexTeamNameIndex m_names;
    std::unordered_map<std::string, int> m_indexes;
};

// The first companion league of the folder decides whether its team ids are shifted.
bool IsFolderIdShifted(const std::string& folderName)
{
    // Only the first league whose folder name matches decides; a folder without one is not
    // shifted.
    for (const CMarvexLeagueData& league : g_arrMarvexLeagues) {
        if (EqualsIgnoringCase(league.GetFolderName(), folderName))
            return league.IsIdShifted();
    }
    return false;
}

const CMarvexMatchData* FindCorrection(const std::string& folderName, const std::string& fileName, int32_t home,
                                       int32_t away, const std::string& dateText)
{
    // The first correction that matches wins. It is compared with the shifted ids and the line's
    // raw date text.
    for (const CMarvexMatchData& correction : g_arrMarvexMatches) {
        if (correction.IsSameMatch(folderName, fileName, home, away, dateText))
            return &correction;
    }
    return nullptr;
}

void LogTeamsWithoutCompanionId(const CLogWriter& log)
{
    // Logs one line for each team of the open competition whose name no companion team maps to;
    // teams that share a name are logged once each.
    std::unordered_set<std::string> mapped;
    for (const CMarvexTeamData& team : g_arrMarvexTeams)
        mapped.insert(team.GetMappedName());
    for (const CTeamData& team : g_arrTeams) {
        if (mapped.count(team.GetName()) == 0)
            log(team.GetName() + " !!! not found MarvexId !!!");
    }
}

// One line of the text into the open competition.
void ImportLine(const CLogWriter& log, const CTeamLookup& teams, bool shift, const std::string& folderName,
                const std::string& fileName, const std::string& line)
{
    CAverageOddsLine tokens;
    int32_t homeId = 0, awayId = 0;
    std::string homeName, awayName;
    int home = -1, away = -1;
    // The conditions short-circuit, so away stays -1 when home fails. Goals must not be negative
    // and each odd must exceed 1.0; any failure gives one " !!! not recognized !!!" line.
    const bool recognized = ReadAverageOddsLine(line, tokens) &&
                            (home = teams.Find(tokens.homeId, shift, homeId, homeName)) >= 0 &&
                            (away = teams.Find(tokens.awayId, shift, awayId, awayName)) >= 0 &&
                            tokens.homeGoals >= 0 && tokens.awayGoals >= 0 && tokens.odds1 > 1.0 &&
                            tokens.oddsX > 1.0 && tokens.odds2 > 1.0;
    if (!recognized) {
        log(line + " !!! not recognized !!!");
        return;
    }
    COddsTriple odds {tokens.odds1, tokens.oddsX, tokens.odds2};
    std::string date = tokens.dateText;
    // A corrected date replaces the line's text before it is parsed. A swapped correction
    // exchanges both the team indexes and the odds.
    if (const CMarvexMatchData* correction = FindCorrection(folderName, fileName, homeId, awayId, date)) {
        date = correction->GetCorrectedDate();
        if (correction->IsSwapped()) {
            std::swap(home, away);
            odds = odds.Swapped();
        }
    }
    int day = 0, month = 0, year = 0;
    // ParseDayMonthYear logs its own failure. It also consumes date, so below date holds only the
    // text after the second '.'.
    if (!ParseDayMonthYear(date, log, day, month, year))
        return;
    // Only broad bounds are tested: "31.02.2020" passes, because there is no per-month limit.
    if (month < 1 || month > 12 || day < 1 || day > 31 || year < 1900 || year > 2100) {
        log(date + " !!! date problem !!!");
        return;
    }
    if (!SetMatchOdds(MakeDateNumber(year, month, day), home, away, odds))
        log(line + " (" + homeName + ":" + awayName + ") !!! match not found !!!");
}

void AddProblem(std::vector<std::string>& problems, std::string problem)
{
    // A log that cannot be written fails every file after it the same way.
    if (std::find(problems.begin(), problems.end(), problem) == problems.end())
        problems.push_back(std::move(problem));
}

struct CFolderEntry
{
    std::string name;
    bool folder = false;
};

// The entries of a folder in byte order of their names, as the other walks
// take them; links to folders are not walked into, so a cycle cannot trap
// the walk. A folder that cannot be read has none.
std::vector<CFolderEntry> ListFolder(const std::string& path)
{
    namespace fs = std::filesystem;
    std::vector<CFolderEntry> entries;
    std::error_code error;
    // The walk stops at the first iteration error and keeps the entries read so far.
    // symlink_status makes a link to a folder a plain entry.
    for (fs::directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
        std::error_code statusError;
        const fs::file_status status = it->symlink_status(statusError);
        entries.push_back({it->path().filename().string(), !statusError && fs::is_directory(status)});
    }
    // std::string comparison is byte order, so "B" sorts before "a".
    std::sort(entries.begin(), entries.end(),
              [](const CFolderEntry& a, const CFolderEntry& b) { return a.name < b.name; });
    return entries;
}

void ImportAverageOddsFolder(const CLogWriter& log, const CAverageOddsImportHooks& hooks, const std::string& path,
                             const std::string& folderName, CAverageOddsImportOutcome& outcome)
{
    // A sub-folder is imported in full before the entries after it. It is then also matched
    // against the links as an entry of its own folder.
    for (const CFolderEntry& entry : ListFolder(path)) {
        const std::string entryPath = JoinPath(path, entry.name);
        if (entry.folder)
            ImportAverageOddsFolder(log, hooks, entryPath, entry.name, outcome);
        // folderName is empty only for the data directory itself, so its direct entries are never
        // imported.
        if (folderName.empty() || entry.name.empty())
            continue;
        // Every matching link is used, so one text can feed several competitions. lastImportedFile
        // ends with the last one written.
        for (const CMarvexLinkData& link : g_arrMarvexLinks) {
            if (!EqualsIgnoringCase(link.GetFileName(), entry.name) ||
                !EqualsIgnoringCase(link.GetFolderName(), folderName))
                continue;
            if (ImportAverageOddsFile(log, hooks, folderName, entry.name, entryPath, link.GetCompetitionFileName(),
                                      outcome.problems))
                outcome.lastImportedFile = g_strCompetitionFile;
        }
    }
}

} // namespace

bool ReadAverageOddsLine(const std::string& line, CAverageOddsLine& out)
{
    // Example "12 34 2 1 1.80 3.40 4.50 01.02.2020": seven tokens, then date "01.02.2020". A line
    // that ends right after token 7 fails, because token 7 finds no blank after it.
    std::string tokens[7];
    size_t position = 0;
    for (std::string& token : tokens) {
        const size_t end = FindBlankOrTab(line, position);
        if (end == std::string::npos || end == position)
            return false;
        token = line.substr(position, end - position);
        position = end + 1;
    }
    while (position < line.size() && IsBlankOrTab(line[position]))
        ++position;
    // With no blank after it, the date runs to the end of the line.
    const size_t dateEnd = std::min(FindBlankOrTab(line, position), line.size());
    if (dateEnd == position)
        return false;
    out.homeId = ParseLong(tokens[0].c_str());
    out.awayId = ParseLong(tokens[1].c_str());
    out.homeGoals = ParseLong(tokens[2].c_str());
    out.awayGoals = ParseLong(tokens[3].c_str());
    out.odds1 = ParseDouble(tokens[4].c_str());
    out.oddsX = ParseDouble(tokens[5].c_str());
    out.odds2 = ParseDouble(tokens[6].c_str());
    out.dateText = line.substr(position, dateEnd - position);
    return true;
}

bool ParseDayMonthYear(std::string& dateText, const CLogWriter& log, int& day, int& month, int& year)
{
    // Day comes first, then month; each takes the text before the first '.' and erases it through
    // that '.'. For "01.02.2020": day 1, leaving "02.2020"; month 2, leaving "2020"; year 2020.
    int* const parts[] = {&day, &month};
    for (int* part : parts) {
        const size_t point = dateText.find('.');
        if (point == std::string::npos || point == 0) {
            log(dateText + " !!! date problem !!!");
            return false;
        }
        *part = ParseLong(dateText.substr(0, point).c_str());
        dateText.erase(0, point + 1);
    }
    year = ParseLong(dateText.c_str());
    return true;
}

bool ImportAverageOddsFile(const CLogWriter& log, const CAverageOddsImportHooks& hooks, const std::string& folderName,
                           const std::string& fileName, const std::string& textPath,
                           const std::string& competitionFileName, std::vector<std::string>& problems)
{
    try {
        // The log line comes first, so a competition that is not listed is logged with an empty
        // path. It returns false without adding a problem.
        const std::string path = FindListedCompetitionFile(competitionFileName);
        log(path + " " + textPath + " " + competitionFileName);
        if (path.empty())
            return false;
        const CFileResult loaded = hooks.load(path);
        if (!loaded) {
            // Whatever is left in memory is not this competition's.
            hooks.forget();
            log(path + " !!! ERROR during opening !!!");
            AddProblem(problems, loaded.GetProblemText());
            return false;
        }
        log(path + " opened succesfully !");
        // Run after the load, because it reads the newly loaded teams.
        LogTeamsWithoutCompanionId(log);

        CTextSource text(textPath);
        const bool shift = IsFolderIdShifted(folderName);
        // Built here, after the load, because it copies the names and indexes of g_arrTeams.
        const CTeamLookup teams;
        std::string line;
        while (text.ReadLine(line))
            ImportLine(log, teams, shift, folderName, fileName, line);

        // Set before the competition is written again with OpenCompetitionFile(path, true); its
        // result decides whether the import counts as written.
        g_nOddsRecorded = 1;
        const CFileResult saved = OpenCompetitionFile(path, true);
        if (!saved) {
            AddProblem(problems, saved.GetProblemText());
            return false;
        }
        // Set only on success; the folder walk copies it into lastImportedFile.
        g_strCompetitionFile = path;
        return true;
    } catch (const CFileException& error) {
        const std::string problem = "File problem : " + error.GetFileName();
        AddProblem(problems, problem);
        try {
            log(problem);
        } catch (const CFileException&) {
            // The log itself failed: the problem is listed all the same.
        }
        return false;
    }
}

CAverageOddsImportOutcome RunAverageOddsImport(const CAverageOddsImportHooks& hooks)
{
    CAverageOddsImportOutcome outcome;
    // Held in an optional because creating the report can throw. A log that cannot be created ends
    // the import with that single problem.
    std::optional<CMaintenanceReport> report;
    try {
        report.emplace(kMaintenanceLogName);
    } catch (const CFileException& error) {
        outcome.problems.push_back("File problem : " + error.GetFileName());
        return outcome;
    }
    // log captures report by reference and is only used before this function returns.
    const CLogWriter log = [&report](const std::string& line) { report->WriteLine(line); };
    // The empty folder name marks the data directory's level, whose entries are skipped.
    ImportAverageOddsFolder(log, hooks, g_strDataDir, {}, outcome);
    try {
        // A failed close is added like any other problem, after the import has already run.
        report->Close();
    } catch (const CFileException& error) {
        AddProblem(outcome.problems, "File problem : " + error.GetFileName());
    }
    return outcome;
}
