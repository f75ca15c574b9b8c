#include "maintenance/odds_text_builder.h"

#include "maintenance/competition_walks.h"

#include "maintenance/import_text_source.h"
#include "maintenance/odds_outliers.h"
#include "maintenance/report_text.h"
#include "model/globals.h"
#include "model/helpers.h"
#include "model/record_sort.h"
#include "platform/byte_stream.h"
#include "platform/directory_walk.h"
#include "platform/exceptions.h"
#include "storage/competition_file.h"
#include "update/import_support.h"
#include "update/odds_section.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace {

using report_text::npos;
using report_text::ReadNumber;
using std::string_view;

std::string Trimmed(string_view text)
{
    return std::string(report_text::Trim(text));
}

// Cuts text at the first separator, which must follow at least one
// character: the part before goes to head, text keeps the rest.
bool SplitAt(string_view& text, string_view separator, string_view& head)
{
    const size_t at = text.find(separator);
    if (at == npos || at == 0)
        return false;
    head = text.substr(0, at);
    text.remove_prefix(at + separator.size());
    return true;
}

double ReadOdds(string_view text)
{
    return ParseDouble(std::string(text).c_str());
}

// The export time line "<T>d.m.yyyy hh:mm[:ss]"; any other line gives none
// (all 0), so no match is dropped for its time.
struct CExportTime
{
    int32_t date = 0;
    int hour = 0;
    int minute = 0;

    void Read(string_view line)
    {
        *this = CExportTime();
        if (line.substr(0, 3) != "<T>")
            return;
        line.remove_prefix(3);
        string_view dayText, monthText, yearText, hourText;
        if (!SplitAt(line, ".", dayText) || !SplitAt(line, ".", monthText) || !SplitAt(line, " ", yearText) ||
            !SplitAt(line, ":", hourText))
            return;
        const int day = ReadNumber(dayText), month = ReadNumber(monthText), year = ReadNumber(yearText);
        const std::optional<int32_t> composed = TryMakeDateNumber(year, month, day);
        if (day < 1 || month < 1 || year < 1 || !composed)
            return;
        date = *composed;
        hour = ReadNumber(hourText);
        minute = ReadNumber(line.substr(0, line.find(':')));
    }

    // A match that had not begun when the text was exported. A time text
    // without "hh.mm" is not compared.
    bool IsNotBegun(int32_t matchDate, string_view time) const
    {
        if (matchDate < 0 || matchDate < date)
            return false;
        string_view matchHour;
        if (matchDate != date || !SplitAt(time, ".", matchHour))
            return true;
        return std::pair(ReadNumber(matchHour), ReadNumber(time)) >= std::pair(hour, minute);
    }
};

// The companion teams by key and by id, indexed once per run: a text asks
// twice per match line.
class CMarvexTeamKeys
{
public:
    explicit CMarvexTeamKeys(const std::vector<CMarvexTeamData>& teams)
    {
        for (const CMarvexTeamData& team : teams) {
            m_ids[team.GetLastText()].push_back(team.GetId());
            m_names[team.GetId()].push_back(team.GetMappedName());
        }
    }

    std::vector<int32_t> GetIds(const std::string& key) const
    {
        const auto found = m_ids.find(key);
        return found == m_ids.end() ? std::vector<int32_t>() : found->second;
    }

    // The mapped names of the teams of those ids, for each id in table order.
    std::vector<std::string> GetMappedNames(const std::vector<int32_t>& ids) const
    {
        std::vector<std::string> names;
        for (const int32_t id : ids) {
            const auto found = m_names.find(id);
            if (found != m_names.end())
                names.insert(names.end(), found->second.begin(), found->second.end());
        }
        return names;
    }

private:
    std::unordered_map<std::string, std::vector<int32_t>> m_ids;
    std::unordered_map<int32_t, std::vector<std::string>> m_names;
};

// The path of a competition file that a companion table or "HistFiles.dat"
// names: a bare name is searched below the data directory; a name with a
// folder counts only when it stays inside the data directory. Empty when
// there is no such file.
std::string FindDataCompetitionFile(const std::string& name)
{
    const std::string path = FindListedCompetitionFile(name);
    std::error_code ignored;
    return !path.empty() && std::filesystem::is_regular_file(path, ignored) ? path : std::string();
}

std::string OddsFileProblem(const char* kind, const std::string& path)
{
    return std::string(kind) + " problem (odds data file) : " + path + "\n";
}

// The league being read: its competition files and the one open, which is
// the run's own copy, never the program's open competition.
class COddsTextRun
{
public:
    COddsTextRun(bool history, std::vector<CNamedStringList> historyFiles)
        : m_bHistory(history), m_historyFiles(std::move(historyFiles))
    {
    }

    bool HasCurrentFile() const { return !m_strCurrent.empty(); }
    const std::string& GetCurrentFile() const { return m_strCurrent; }
    CMatchArray& GetMatches() { return m_open.matches; }
    std::vector<std::string>& GetProblems() { return m_problems; }

    // A league line: loads every competition file of the league in turn; the
    // last one loaded stays open and current.
    void StartLeague(const std::string& key)
    {
        StoreOpen();
        m_files.clear();
        m_strCurrent.clear();
        if (m_bHistory) {
            for (const CNamedStringList& list : m_historyFiles) {
                if (list.GetName() != key)
                    continue;
                for (int i = 0; i < list.GetCount(); ++i)
                    LoadIntoList(list.GetValue(i));
            }
            return;
        }
        for (const CMarvexLeagueData& league : g_arrMarvexLeagues) {
            if (league.GetLeagueKey() != key || league.GetFolderName().empty())
                continue;
            for (const CMarvexLinkData& link : g_arrMarvexLinks) {
                if (EqualsIgnoringCase(link.GetFolderName(), league.GetFolderName()) &&
                    link.GetFileName().find("matches.dat") != std::string::npos)
                    LoadIntoList(link.GetCompetitionFileName());
            }
        }
    }

    // The team indexes of the companion ids, searched in the open file and,
    // when a team is missing there, in the league's other files, each of
    // which becomes the open one when it loads.
    bool ResolveMatchTeams(const std::vector<std::string>& homeNames, const std::vector<std::string>& awayNames,
                           int& home, int& away)
    {
        home = away = -1;
        if (homeNames.empty() || awayNames.empty())
            return false;
        if (FindTeamsByNames(homeNames, awayNames, m_open.teams, home, away) || m_files.size() < 2)
            return home >= 0 && away >= 0;
        StoreOpen();
        const std::string searched = m_strCurrent;
        for (const std::string& file : m_files) {
            if (file != searched && Load(file) && FindTeamsByNames(homeNames, awayNames, m_open.teams, home, away))
                return true;
        }
        return false;
    }

    // History mode: the open file, rid of odds far off their market, is
    // stored back.
    void StoreOpen()
    {
        if (!m_bHistory || m_strCurrent.empty())
            return;
        RemoveOddsOutliers(m_open.matches);
        const CFileResult written =
            WriteCompetitionFile(m_strCurrentPath, m_open.header, m_open.teams, m_open.matches);
        if (!written)
            m_problems.push_back(written.GetProblemText());
    }

private:
    void LoadIntoList(const std::string& name)
    {
        if (Load(name))
            m_files.push_back(name);
    }

    // A file becomes the open one only once it has been read whole, so that
    // nothing of another competition is ever stored under its name.
    bool Load(const std::string& name)
    {
        const std::string path = FindDataCompetitionFile(name);
        if (path.empty())
            return false;
        CCompetition competition;
        CCompetitionOptions options;
        options.strFileName = CutToBareName(path);
        const CFileResult read = ReadCompetitionFile(path, competition, options);
        if (!read) {
            if (!m_bHistory)
                throw CBuildError(OddsFileProblem(read.status == FileStatus::Damaged ? "Archive" : "File", read.path));
            m_problems.push_back(read.GetProblemText());
            return false;
        }
        m_open = std::move(competition);
        m_strCurrent = name;
        m_strCurrentPath = path;
        return true;
    }

    bool m_bHistory;
    std::vector<CNamedStringList> m_historyFiles;
    std::vector<std::string> m_files; // the league's files as named, that loaded
    std::string m_strCurrent;         // empty: none
    std::string m_strCurrentPath;
    CCompetition m_open;
    std::vector<std::string> m_problems;
};

// The match that the odds lines below a match line belong to.
struct CCurrentMatch
{
    bool valid = false;
    int home = -1;
    int away = -1;
    int32_t date = 0;
    std::string time;
    std::string file;
    int index = -1; // history mode: the stored match
    bool swapped = false;
};

// The match part of a normal-mode match line: "d.m.yyyy - hh.mm|...".
bool ReadComingMatch(string_view rest, const CExportTime& exported, CCurrentMatch& match)
{
    string_view dateText, timeText;
    if (!SplitAt(rest, " - ", dateText) || !SplitAt(rest, "|", timeText))
        return false;
    match.date = ParseDottedDate(std::string(dateText));
    match.time = Trimmed(timeText);
    return exported.IsNotBegun(match.date, match.time);
}

// The match part of a history-mode match line: "goals:goals|d.m.yyyy|...".
bool ReadPlayedMatch(string_view rest, const CMatchArray& matches, CCurrentMatch& match)
{
    string_view goals, homeGoals, dateText;
    if (!SplitAt(rest, "|", goals) || !SplitAt(goals, ":", homeGoals) || !SplitAt(rest, "|", dateText))
        return false;
    match.date = ParseDottedDate(std::string(dateText));
    if (match.date < 1)
        return false;
    match.index = FindStoredMatch(matches, match.date, match.home, match.away, match.swapped);
    return match.index >= 0;
}

struct COddsLine
{
    std::string bookmaker;
    std::string market;
    double home = 0.0, draw = 0.0, away = 0.0;
};

bool ReadOddsLine(string_view line, COddsLine& odds)
{
    string_view bookmaker, home, draw;
    if (!SplitAt(line, "|", bookmaker))
        return false;
    const size_t market = line.find('|');
    if (market == npos)
        return false;
    odds.bookmaker = bookmaker;
    odds.market = line.substr(0, market);
    line.remove_prefix(market + 1);
    if (!SplitAt(line, "|", home) || !SplitAt(line, "|", draw))
        return false;
    odds.home = ReadOdds(home);
    odds.draw = ReadOdds(draw);
    odds.away = ReadOdds(line.substr(0, line.find('|')));
    return true;
}

// The collected odds, sorted, as the sections of the odds update file: one
// per file name, one record per run of the same home team and date.
std::vector<COddsUpdateSection> MakeOddsSections(std::vector<CBookmakerOdds>& collected)
{
    SortBookmakerOdds(collected, 0, static_cast<int>(collected.size()) - 1);
    std::vector<COddsUpdateSection> sections;
    const CBookmakerOdds* first = nullptr;
    for (const CBookmakerOdds& odds : collected) {
        if (!first || odds.GetGroupText() != first->GetGroupText())
            sections.push_back({odds.GetGroupText(), {}, 0});
        if (!first || odds.GetGroupText() != first->GetGroupText() || odds.GetDate() != first->GetDate() ||
            odds.GetHomeTeam() != first->GetHomeTeam()) {
            first = &odds;
            sections.back().records.push_back(
                {odds.GetDate(), odds.GetTime(), odds.GetHomeTeam(), odds.GetAwayTeam(), odds.GetLast(), {}});
        }
        sections.back().records.back().odds.push_back(
            {odds.GetBookmakerId(), odds.GetHomeOdds(), odds.GetDrawOdds(), odds.GetAwayOdds(),
             odds.GetStartHomeOdds(), odds.GetStartDrawOdds(), odds.GetStartAwayOdds(), odds.GetCombination(),
             odds.IsInOffer()});
    }
    return sections;
}

// The log is the odds import's scratch file, which it truncates in place; the
// builder leaves it empty the same way (nothing in it is worth a safe write).
void EmptyLog(const std::string& path)
{
    std::FILE* log = std::fopen(path.c_str(), "wb");
    if (!log)
        throw CFileException(CFileException::generic, path);
    std::fclose(log);
}

std::vector<std::string> BuildOddsFile(CByteStream& out, CImportTextSource& source, bool history)
{
    EmptyLog(GetDataDirectoryFile(kOddsTextLogName));
    COddsTextRun run(history,
                     history ? ReadHistoryFileLists(GetDataDirectoryFile(kHistoryFilesName))
                             : std::vector<CNamedStringList>());
    const CMarvexTeamKeys keys(g_arrMarvexTeams);

    source.CopyHeader(out);
    std::string line;
    CExportTime exported;
    if (source.ReadLine(line))
        exported.Read(line);

    CCurrentMatch match;
    std::vector<CBookmakerOdds> collected;
    COddsLine odds;
    while (source.ReadLine(line)) {
        const string_view text(line);
        if (const size_t hash = text.find('#'); hash != npos) {
            match.valid = false;
            run.StartLeague(Trimmed(text.substr(hash + 1)));
            continue;
        }
        if (!run.HasCurrentFile() || text.size() <= 3)
            continue;
        if (text.substr(0, 3) == "<M>") {
            match = CCurrentMatch();
            string_view rest = report_text::Trim(text.substr(3));
            string_view teams, homeKey;
            if (!SplitAt(rest, "|", teams) || !SplitAt(teams, " - ", homeKey))
                continue;
            if (!run.ResolveMatchTeams(keys.GetMappedNames(keys.GetIds(Trimmed(homeKey))),
                                       keys.GetMappedNames(keys.GetIds(Trimmed(teams))), match.home, match.away) ||
                !run.HasCurrentFile())
                continue;
            match.file = run.GetCurrentFile();
            match.valid = history ? ReadPlayedMatch(rest, run.GetMatches(), match)
                                  : ReadComingMatch(rest, exported, match);
            continue;
        }
        if (!match.valid || (!history && match.time.empty()) || !ReadOddsLine(text, odds))
            continue;
        if (!odds.market.empty() && odds.market != "(www)")
            continue;
        const int bookmaker = FindBookmakerIdByName(odds.bookmaker);
        if (bookmaker <= 0 || odds.home <= 1.0 || odds.draw <= 1.0 || odds.away <= 1.0 || match.date <= 0)
            continue;
        if (history) {
            CMatchData& stored = run.GetMatches()[static_cast<size_t>(match.index)];
            if (match.swapped)
                stored.AddOdds(bookmaker, odds.away, odds.draw, odds.home, odds.away, odds.draw, odds.home, 0, true);
            else
                stored.AddOdds(bookmaker, odds.home, odds.draw, odds.away, odds.home, odds.draw, odds.away, 0, true);
        } else {
            CBookmakerOdds entry;
            entry.Set(bookmaker, odds.home, odds.draw, odds.away, odds.home, odds.draw, odds.away, 0, true,
                      match.home, match.away, match.date, match.time, match.file, 0);
            collected.push_back(std::move(entry));
        }
    }

    if (history)
        run.StoreOpen();
    else
        WriteOddsSection(out, MakeOddsSections(collected));
    return std::move(run.GetProblems());
}

} // namespace

void CNamedStringList::Set(const std::string& name, const std::string& first)
{
    m_strName = name;
    m_arrValues = {first};
}

void CNamedStringList::AddValue(const std::string& value)
{
    if (std::find(m_arrValues.begin(), m_arrValues.end(), value) == m_arrValues.end())
        m_arrValues.push_back(value);
}

std::vector<CNamedStringList> ReadHistoryFileLists(const std::string& path)
{
    std::vector<CNamedStringList> lists;
    CTextSource source(path);
    std::string line;
    while (source.ReadLine(line)) {
        const size_t hash = line.find('#');
        if (hash == std::string::npos || hash == 0)
            continue;
        const std::string key = line.substr(0, hash);
        const std::string file = line.substr(hash + 1);
        const auto list = std::find_if(lists.begin(), lists.end(),
                                       [&](const CNamedStringList& named) { return named.GetName() == key; });
        if (list == lists.end())
            lists.emplace_back().Set(key, file);
        else
            list->AddValue(file);
    }
    return lists;
}

int32_t ParseDottedDate(const std::string& text)
{
    string_view rest = report_text::Trim(text);
    string_view day, month;
    if (!SplitAt(rest, ".", day) || !SplitAt(rest, ".", month))
        return -1;
    return TryMakeDateNumber(ReadNumber(rest), ReadNumber(month), ReadNumber(day)).value_or(-1);
}

int FindBookmakerIdByName(const std::string& name)
{
    for (const CBookmakerData& bookmaker : g_arrBookmakers) {
        if (bookmaker.GetKeyName() == name)
            return bookmaker.GetId();
    }
    return 0;
}

void CollectMarvexTeamIds(const std::string& name, std::vector<int32_t>& ids)
{
    for (const CMarvexTeamData& team : g_arrMarvexTeams) {
        if (team.GetLastText() == name)
            ids.push_back(team.GetId());
    }
}

bool FindTeamsByNames(const std::vector<std::string>& homeNames, const std::vector<std::string>& awayNames,
                      const CTeamArray& teams, int& home, int& away)
{
    home = away = -1;
    const auto named = [](const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    for (size_t i = 0; i < teams.size() && (home < 0 || away < 0); ++i) {
        if (named(homeNames, teams[i].GetName()))
            home = static_cast<int>(i);
        if (named(awayNames, teams[i].GetName()))
            away = static_cast<int>(i);
    }
    return home >= 0 && away >= 0;
}

int FindStoredMatch(const CMatchArray& matches, int date, int home, int away, bool& swapped)
{
    for (size_t i = 0; i < matches.size(); ++i) {
        if (matches[i].IsSameTeamsNearDate(date, home, away, true) ||
            matches[i].IsSameTeamsNearDate(date, away, home, true)) {
            swapped = !matches[i].IsSameTeamsNearDate(date, home, away, true);
            return static_cast<int>(i);
        }
    }
    swapped = false;
    return -1;
}

void SortBookmakerOdds(std::vector<CBookmakerOdds>& odds, int first, int last)
{
    SortRecordsByKey(odds, first, last, [](const CBookmakerOdds& a, const CBookmakerOdds& b) {
        if (a.GetGroupText() != b.GetGroupText())
            return a.GetGroupText() < b.GetGroupText();
        if (a.GetDate() != b.GetDate())
            return a.GetDate() < b.GetDate();
        return a.GetHomeTeam() < b.GetHomeTeam();
    });
}

std::vector<std::string> BuildOddsImportFile(CByteStream& out, CImportTextSource& source, bool history)
{
    try {
        return BuildOddsFile(out, source, history);
    } catch (const CFileException& error) {
        throw CBuildError(OddsFileProblem("File", error.GetFileName()));
    } catch (const CArchiveException& error) {
        throw CBuildError(OddsFileProblem("Archive", error.GetFileName()));
    }
}

std::string FormatFailedHistoryFiles(const std::vector<std::string>& problems)
{
    std::string text = "Competition files without the odds :";
    for (const std::string& problem : problems)
        text += "\n" + problem;
    return text;
}
