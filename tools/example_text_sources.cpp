/*
 * Builds the example text sources of the update-file builders from the stored seasons of every
 * listed competition. WriteExampleTextSources reads each part's competition file, turns it into a
 * new-league block, adds its code, file name, team names and flag to the competition list, and
 * hands the season to CSourceWriter. CSourceWriter gathers scorer report lines, free-text lines,
 * league-id lines and team-name dictionary lines in its public strings. Every text is built in
 * memory and only written at the end through WriteText, which turns each line end into CR LF.
 * LastRoundOf picks a season's matches of the four days up to its newest date.
 */
#include "example_text_sources.h"

#include "model/globals.h"
#include "model/helpers.h"
#include "platform/byte_stream.h"
#include "platform/dates.h"
#include "platform/directory_walk.h"
#include "storage/competition_file.h"
#include "update/new_leagues_section.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>
#include <utility>

// Relative to the data folder; WriteExampleTextSources joins each with it through JoinPath.
const char* const kExampleResultsSourcePath = "Maintenance/Example.tqri";
const char* const kExampleLeaguesSourcePath = "Maintenance/Example.tlqr";
const char* const kExampleNewLeaguesSourcePath = "Maintenance/Example.tnqr";
const char* const kExamplePureTextSourcePath = "Maintenance/Example.sqri";

namespace fs = std::filesystem;

namespace {

// The matches in date order, a day's matches in their stored order.
CMatchArray InDateOrder(CMatchArray matches)
{
    // stable_sort keeps the stored order of matches on the same date; std::sort would leave equal
    // dates in an unspecified order and the file's bytes could change.
    std::stable_sort(matches.begin(), matches.end(),
                     [](const CMatchData& a, const CMatchData& b) { return a.GetDate() < b.GetDate(); });
    return matches;
}

} // namespace

CMatchArray LastRoundOf(const CMatchArray& matches)
{
    // With no matches both loops find nothing and the round is empty.
    int32_t newest = 0;
    for (const CMatchData& match : matches)
        newest = std::max(newest, match.GetDate());
    // The newest day and the three before it: with a newest match on the 18th, matches dated the
    // 15th to the 18th are kept.
    const int32_t first = AddDaysToDateNumber(newest, -3);
    CMatchArray round;
    for (const CMatchData& match : matches) {
        if (match.GetDate() >= first)
            round.push_back(match);
    }
    return InDateOrder(std::move(round));
}

namespace {

// How the result texts spell a few clubs; the team-name dictionaries map them
// back. The others they write as the database does.
const std::map<std::string, std::string> kSourceSpellings = {
    {"Man United", "Manchester Utd"},  {"Man City", "Manchester City"}, {"Nott'm Forest", "Nottingham"},
    {"Wolves", "Wolverhampton"},       {"Ath Madrid", "Atl. Madrid"},   {"Ath Bilbao", "Athletic Club"},
    {"Inter", "Internazionale"},       {"Bayern Munich", "FC Bayern"},  {"Paris SG", "PSG"},
    {"Amberford Rovers", "Amberford R."},
};

// Players as a goals report might misspell them: the repair tools' mistakes.
const char kPlayerNameMistakes[] = "Quenell#Quennel\nStavley#Stavely\nJesop#Jessop\nAshcomb#Ashcombe\n";

// Indexed by month - 1 in FreeTextLine, so month must lie in 1..12.
const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};


std::string Upper(std::string text)
{
    // The cast to unsigned char keeps toupper away from negative char values, which it does not
    // accept.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::string Score(int home, int away)
{
    return std::to_string(home) + "-" + std::to_string(away);
}

// The minute text of a goal or card: extra time, penalties and own goals
// marked as the reports mark them.
std::string MinuteText(const CPlayerEvent& event, bool overtime, std::string& name)
{
    // "ET" only for a minute past the 90th of a match that went to overtime; a " (pen)" or " (og)"
    // tail is then cut off the name and marked, so "Smith (pen)" at 95 gives "ETPen 95" and leaves
    // the name "Smith". A name that is nothing but the tail is not cut.
    std::string marks = overtime && event.GetMinute() > 90 ? "ET" : "";
    for (const auto& [suffix, mark] : {std::pair<const char*, const char*>{" (pen)", "Pen"}, {" (og)", "Own"}}) {
        const std::string tail = suffix;
        if (name.size() > tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0) {
            name.resize(name.size() - tail.size());
            marks += mark;
        }
    }
    return (marks.empty() ? "" : marks + " ") + std::to_string(event.GetMinute());
}

// "(23) NAME" for the home side, "NAME(23)" for the away side.
std::string EventEntry(const CPlayerEvent& event, bool home, bool overtime)
{
    std::string name = event.GetPlayerName();
    const std::string minute = MinuteText(event, overtime, name);
    // The minute is taken first because MinuteText strips the marks from name before it is
    // upper-cased, giving "(ETPen 95) SMITH" rather than "SMITH (PEN)".
    return home ? "(" + minute + ") " + Upper(name) : Upper(name) + "(" + minute + ")";
}

class CSourceWriter
{
public:
    // The lines of every match of one season, oldest first, under its
    // competition lines. An update carries whole seasons, which the import
    // puts in place of the stored ones: a source of the last round alone
    // would build an update that takes every earlier round away.
    void AddCompetition(const std::string& key, const std::string& code, const CCompetition& season)
    {
        // Each competition adds a "key#code" line to the league ids, a "#key" heading to the
        // reports and an "@code key" heading to the free text, followed by one line per match.
        m_leagueIds += key + "#" + code + "\n";
        m_reports += "#" + key + "\n";
        m_freeText += "@" + code + " " + key + "\n";
        for (const CMatchData& match : InDateOrder(season.matches)) {
            // at() throws if a match names a team index outside the season's team list.
            const std::string home = Spelling(code, season.teams.at(static_cast<size_t>(match.GetHomeTeam())).GetName());
            const std::string away = Spelling(code, season.teams.at(static_cast<size_t>(match.GetAwayTeam())).GetName());
            m_reports += ReportLine(match, home, away) + "\n";
            m_freeText += FreeTextLine(match, home, away) + "\n";
        }
    }

    // Public so that WriteExampleTextSources can write them once every competition has been added.
    std::string m_reports;
    std::string m_freeText;
    std::string m_leagueIds;
    // Filled by Spelling with one "code#source spelling#database name" line per club respelt in a
    // competition.
    std::string m_teamNames;

private:
    std::string Spelling(const std::string& code, const std::string& name)
    {
        // Names missing from kSourceSpellings pass through unchanged; m_spelt makes a club that
        // plays many matches add its dictionary line only once per league code.
        const auto spelling = kSourceSpellings.find(name);
        if (spelling == kSourceSpellings.end())
            return name;
        if (m_spelt.insert(code + "#" + name).second)
            m_teamNames += code + "#" + spelling->second + "#" + name + "\n";
        return spelling->second;
    }

    // Date|x|Fin|x|x|home|away|x|score|extra-time score|penalties|SCORERS|goals..|RED CARDS|cards..|
    static std::string ReportLine(const CMatchData& match, const std::string& home, const std::string& away)
    {
        int year, month, day;
        SplitDateNumber(match.GetDate(), year, month, day);
        // An overtime kind of 2 is taken as a shoot-out, which only counts when the match went to
        // overtime.
        const bool overtime = match.GetOvertime() == 1;
        const bool penalties = overtime && match.GetOvertimeKind() == 2;
        int homeGoals = match.GetHomeGoals();
        int awayGoals = match.GetAwayGoals();
        // The stored score gives the shoot-out winner one goal more, which
        // the report's shoot-out score gives back.
        if (penalties)
            --(homeGoals > awayGoals ? homeGoals : awayGoals);
        std::string regular, extraTime, shootOut;
        if (overtime) {
            // The regular score counts only goals at minute 90 or earlier; the extra-time score is
            // the whole score after the shoot-out adjustment.
            regular = Score(RegularGoals(match.GetHomeScorers()), RegularGoals(match.GetAwayScorers()));
            extraTime = Score(homeGoals, awayGoals);
            if (penalties)
                shootOut = match.GetHomeGoals() > match.GetAwayGoals() ? "4-3" : "3-4";
        } else {
            regular = Score(homeGoals, awayGoals);
        }
        std::string line = FormatCivilDate({year, month, day}, "%Y-%m-%d") + "|x|Fin|x|x|" + home + "|" + away +
                            "|x|" + regular + "|" + extraTime + "|" + shootOut + "|SCORERS|";
        // The goals in the order of the match, each after the score it made.
        std::vector<std::pair<const CPlayerEvent*, bool>> goals;
        for (const CPlayerEvent& event : match.GetHomeScorers())
            goals.emplace_back(&event, true);
        for (const CPlayerEvent& event : match.GetAwayScorers())
            goals.emplace_back(&event, false);
        // Stable, and home goals are pushed first, so a home and an away goal in the same minute
        // keep home first.
        std::stable_sort(goals.begin(), goals.end(),
                         [](const auto& a, const auto& b) { return a.first->GetMinute() < b.first->GetMinute(); });
        int homeScore = 0, awayScore = 0;
        for (const auto& [event, side] : goals) {
            if (event->GetMinute() < 1)
                continue; // an awarded match names no scorer
            // Running score: a home goal at 12 and an away goal at 30 give "1-0|(12)
            // NAME|1-1|NAME(30)|".
            ++(side ? homeScore : awayScore);
            line += Score(homeScore, awayScore) + "|" + EventEntry(*event, side, overtime) + "|";
        }
        line += "RED CARDS|";
        for (const CPlayerEvent& card : match.GetHomeRedCards())
            line += EventEntry(card, true, overtime) + "|";
        // The "2.team" separator appears only when the away side has red cards.
        if (!match.GetAwayRedCards().empty())
            line += "2.team|";
        for (const CPlayerEvent& card : match.GetAwayRedCards())
            line += EventEntry(card, false, overtime) + "|";
        return line;
    }

    static int RegularGoals(const CPlayerEventArray& goals)
    {
        // Goals at minute 90 or earlier, used for the regular-time score of an overtime match.
        return static_cast<int>(std::count_if(goals.begin(), goals.end(), [](const CPlayerEvent& event) {
            return event.GetMinute() <= 90;
        }));
    }

    // "Home 2-1 ot Away 12 Jan,08": the score as stored.
    static std::string FreeTextLine(const CMatchData& match, const std::string& home, const std::string& away)
    {
        int year, month, day;
        SplitDateNumber(match.GetDate(), year, month, day);
        std::string score = Score(match.GetHomeGoals(), match.GetAwayGoals());
        if (match.GetOvertime() == 1)
            score += match.GetOvertimeKind() == 2 ? " pen" : " ot";
        // Two-digit year padded with a zero: 2008 gives "8", then ",08".
        const std::string yy = std::to_string(year % 100);
        return home + " " + score + " " + away + " " + (day < 10 ? "0" : "") + std::to_string(day) + " " +
               kMonths[month - 1] + "," + (yy.size() < 2 ? "0" : "") + yy;
    }

    // The "code#name" pairs already written to m_teamNames.
    std::set<std::string> m_spelt;
};

// The lines of a list: its count, then its texts.
void AppendList(std::string& text, const CStringArray& list)
{
    // The count line comes first, so an empty list is the single line "0".
    text += std::to_string(list.size()) + "\n";
    for (const std::string& line : list)
        text += line + "\n";
}

// A block of the new-league source: one line per field.
void AppendNewLeagueBlock(std::string& text, const CNewLeagueRecord& record)
{
    // Each field takes its own line in this fixed order; moving one shifts every following line of
    // the block.
    text += record.fileName + "\n" + std::to_string(record.kind) + "\n" + std::to_string(record.oddsRecorded) + "\n" +
            record.folder + "\n" + std::to_string(record.teams.size()) + "\n" + record.displayName + "\n" +
            std::to_string(record.overtimeResults) + "\n" + std::to_string(record.useForCalculations) + "\n" +
            std::to_string(record.goalDetails) + "\n";
    for (const CNewLeagueTeam& team : record.teams) {
        text += team.name + "|" + std::to_string(team.startOverall) + "|" + std::to_string(team.startHome) + "|" +
                std::to_string(team.startAway) + (team.alias.empty() ? "" : "|" + team.alias) + "\n";
    }
    text += std::to_string(record.corrections.size()) + "\n";
    for (const CNewLeagueCorrection& correction : record.corrections) {
        text += correction.teamName;
        for (int value : correction.values)
            text += "|" + std::to_string(value);
        text += "\n";
    }
    // The four point values and four place counts, one per line.
    for (int value : {record.pointsWin, record.pointsOvertimeWin, record.pointsDraw, record.pointsOvertimeLoss,
                      record.championsPromotionPlaces, record.uefaPromotionBaragePlaces, record.relegationBaragePlaces,
                      record.directRelegationPlaces})
        text += std::to_string(value) + "\n";
    for (const CStringArray* list : {&record.previousSeasonFiles, &record.fromHigherCompetition,
                                     &record.fromLowerCompetition, &record.texts1, &record.texts2, &record.texts3,
                                     &record.texts4})
        AppendList(text, *list);
    // Each table group is two lines: its value, then its text.
    text += std::to_string(record.tableGroups.size()) + "\n";
    for (const CNamedValueData& group : record.tableGroups)
        text += std::to_string(group.GetValue()) + "\n" + group.GetText() + "\n";
    AppendList(text, record.relatedFiles);
}

// The editors' texts end their lines with CR LF.
void WriteText(const std::string& path, const std::string& text)
{
    std::string bytes;
    for (char c : text)
        bytes += c == '\n' ? std::string("\r\n") : std::string(1, c);
    // Creates any missing folders of the path before the file is written.
    fs::create_directories(fs::path(path).parent_path());
    WriteWholeFile(path, bytes);
}

} // namespace

void WriteExampleTextSources(const std::string& dataFolder, const std::string& dateText)
{
    // The same header opens each of the four sources.
    const std::string header = "05.20\n" + dateText + "\n0\n";
    // Both the new-league blocks and the competition list open with the number of competitions.
    std::string blocks = std::to_string(g_arrActualCompetitions.size()) + "\n";
    std::string list = std::to_string(g_arrActualCompetitions.size()) + "\n";
    CSourceWriter sources;
    for (const CActualCompetition& competition : g_arrActualCompetitions) {
        list += competition.GetName() + "\n" + std::to_string(competition.GetPartCount()) + "\n";
        for (int p = 0; p < competition.GetPartCount(); ++p) {
            // A part whose file cannot be found or read aborts everything by throwing; since all
            // writing happens after the loop, no source is left half written.
            const std::string path = FindCompetitionFile(competition.GetPartFileName(p));
            CCompetition season;
            if (path.empty() || !ReadCompetitionFile(path, season))
                throw std::runtime_error("cannot read " + competition.GetPartFileName(p));
            // The folder relative to g_strDataDir with '/' separators, whatever the platform.
            const std::string folder = fs::path(path).parent_path().lexically_relative(g_strDataDir).generic_string();
            AppendNewLeagueBlock(blocks, MakeNewLeagueRecord(season, competition.GetPartFileName(p), folder));
            list += competition.GetPartLeagueCode(p) + "\n" + competition.GetPartFileName(p) + "\n" +
                    std::to_string(season.teams.size()) + "\n";
            for (const CTeamData& team : season.teams)
                list += team.GetName() + "\n";
            // The part's flag closes its entry, after the team names.
            list += std::to_string(competition.GetPartFlag(p)) + "\n";
            // A competition of several parts names each part in its key.
            const std::string key = competition.GetPartCount() == 1
                                        ? competition.GetName()
                                        : competition.GetName() + " " + competition.GetPartLeagueCode(p);
            sources.AddCompetition(key, competition.GetPartLeagueCode(p), season);
        }
    }
    list += "0\n0\n"; // reserved lists A and B

    // The ".tnqr" holds the blocks, the ".tqri" the list and report lines, the ".tlqr" both, and
    // the ".sqri" the list and free text.
    WriteText(JoinPath(dataFolder, kExampleNewLeaguesSourcePath), header + blocks);
    WriteText(JoinPath(dataFolder, kExampleResultsSourcePath), header + list + sources.m_reports);
    WriteText(JoinPath(dataFolder, kExampleLeaguesSourcePath), header + blocks + list + sources.m_reports);
    WriteText(JoinPath(dataFolder, kExamplePureTextSourcePath), header + list + sources.m_freeText);
    // The dictionaries carry no header; "Rnx.dat" and "RightNames.dat" receive the same lines.
    WriteText(JoinPath(dataFolder, "Rnx_ID.dat"), sources.m_leagueIds);
    WriteText(JoinPath(dataFolder, "Rnx.dat"), sources.m_teamNames);
    WriteText(JoinPath(dataFolder, "RightNames.dat"), sources.m_teamNames);
    WriteText(JoinPath(dataFolder, "PlayerNameMistakes.dat"), kPlayerNameMistakes);
}
