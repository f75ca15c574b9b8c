#include "example_odds_config.h"

#include "demo_odds.h"
#include "demo_random.h"

#include "model/globals.h"
#include "model/helpers.h"
#include "platform/byte_stream.h"
#include "platform/dates.h"
#include "platform/directory_walk.h"
#include "platform/number_text.h"
#include "storage/competition_file.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>

const char* const kExampleOddsConfigPath = "Maintenance/Example.config";
const char* const kSampleOddsConfigPath = "Maintenance/Nike.Sample.config";
const char* const kSampleOfferTextPath = "Maintenance/Sample.bets";

namespace {

// How the invented bookmaker spells the clubs whose names the results files
// shorten; the others it writes as they are.
const std::map<std::string, std::string> kBookmakerSpellings = {
    {"Man City", "Manchester City"},
    {"Man United", "Manchester United"},
    {"Nott'm Forest", "Nottingham Forest"},
    {"Wolves", "Wolverhampton"},
    {"Newcastle", "Newcastle United"},
    {"West Ham", "West Ham United"},
    {"Tottenham", "Tottenham Hotspur"},
    {"Brighton", "Brighton & Hove Albion"},
    {"Leicester", "Leicester City"},
    {"Ipswich", "Ipswich Town"},
    {"Ath Bilbao", "Athletic Bilbao"},
    {"Ath Madrid", "Atletico Madrid"},
    {"Betis", "Real Betis"},
    {"Celta", "Celta Vigo"},
    {"Espanol", "Espanyol"},
    {"Sociedad", "Real Sociedad"},
    {"Vallecano", "Rayo Vallecano"},
    {"Inter", "Inter Milan"},
    {"Milan", "AC Milan"},
    {"Verona", "Hellas Verona"},
    {"Roma", "AS Roma"},
    {"Bayern Munich", "Bayern Munchen"},
    {"Dortmund", "Borussia Dortmund"},
    {"Ein Frankfurt", "Eintracht Frankfurt"},
    {"M'gladbach", "Borussia Monchengladbach"},
    {"Leverkusen", "Bayer Leverkusen"},
    {"Mainz", "Mainz 05"},
    {"St Pauli", "St. Pauli"},
    {"Paris SG", "Paris Saint-Germain"},
    {"St Etienne", "Saint-Etienne"},
    {"Lyon", "Olympique Lyon"},
    {"Marseille", "Olympique Marseille"},
};

// The second group of the first competition: the short forms of its live
// betting page.
const std::map<std::string, std::string> kLiveSpellings = {
    {"Man United", "Man Utd"},
    {"Tottenham", "Spurs"},
    {"Nott'm Forest", "Nottm Forest"},
    {"Wolves", "Wolves"},
};

const char* const kDayNames[] = {"MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY", "SUNDAY"};

// A day header of each day of the week with the date marker: "%MONDAY|9|", a
// tab and the day's number, 1 to 7.
std::string DayHeaderLines()
{
    std::string lines;
    for (int day = 1; day <= 7; ++day)
        lines += std::string("%") + kDayNames[day - 1] + "|9|\t" + std::to_string(day) + "\n";
    return lines;
}

const char kHeader[] =
    "HOME // the kind of offer text: HOME, AWAY, CZECH, TIPEX or another word\n"
    "0 // 1: team names compared as written; 0: compared in capitals\n"
    "0 // 1: the bookmaker may shorten team names\n"
    "0 // kept, no use\n"
    "1.00 // kept, no use\n"
    "ODDS1X2\t6 0 1 2 3 4 // the fields after both teams: time, 1, X, 2, 1X, X2\n"
    "ODDS12\t6 0 2 // two-way lines: time, 1, 2\n"
    "// An example configuration of an invented bookmaker's offer text for the\n"
    "// leagues of the sample data: generated, not a bookmaker's file.\n"
    "*DD.MM.YYYY // how the date of a day header is written\n";

// The rest of the example's header, after its day headers.
const char kHeaderEnd[] =
    "$Outright winner // sections to ignore\n"
    "$Top goalscorer\n"
    "|Player specials // ignored only with special comments\n"
    "~Bet of the day // lines to ignore\n"
    "~Odds subject to change\n"
    "/*\n"
    "Leagues no longer offered wait here, unread:\n"
    "Scottish Premiership@SCO\n"
    "*/\n";

// "England Premier League 2024-2025" -> "England Premier League".
std::string LeagueName(const std::string& competition)
{
    const size_t blank = competition.rfind(' ');
    const bool season = blank != std::string::npos && competition.size() - blank == 10 && competition[blank + 5] == '-';
    return season ? competition.substr(0, blank) : competition;
}

// How the invented bookmakers write a team of the results files.
std::string BookmakerSpelling(const CTeamData& team)
{
    const auto spelling = kBookmakerSpellings.find(team.GetName());
    return spelling != kBookmakerSpellings.end() ? spelling->second : team.GetName();
}

void AppendPairs(std::string& text, const CTeamArray& teams, const std::map<std::string, std::string>& spellings,
                 bool everyTeam)
{
    for (const CTeamData& team : teams) {
        const auto spelling = spellings.find(team.GetName());
        if (spelling != spellings.end())
            text += spelling->second + "#" + team.GetName() + "\n";
        else if (everyTeam)
            text += team.GetName() + "#" + team.GetName() + "\n";
    }
}

// Writes a text below the data folder, making its folder. The configurations
// end their lines as the data editors' other texts do (CR LF).
void WriteSampleText(const std::string& dataFolder, const char* relativePath, const std::string& text, bool crLf)
{
    std::string bytes;
    for (char c : text)
        bytes += c == '\n' && crLf ? std::string("\r\n") : std::string(1, c);
    const std::string path = JoinPath(dataFolder, relativePath);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    WriteWholeFile(path, bytes);
}

// The configuration of "Nike.": the plainest kind, names compared in
// capitals and never shortened, three-way fields 1, X and 2 and two-way
// fields 1 and 2, and one block for the league. A day header's date is day
// and month only: "Odds Success" reads the month from the date's last two
// characters.
const char kNikeHeader[] =
    "OTHER\n"
    "0\n"
    "0\n"
    "0\n"
    "1.00\n"
    "ODDS1X2\t0 1 2\n"
    "ODDS12\t0 2\n"
    "// The configuration of an invented bookmaker's offer text for the sample\n"
    "// data: generated, not a bookmaker's file.\n"
    "*DD.MM\n";

// The teams whose spelling, in capitals, holds another team's or lies inside
// it: a line naming one of them could be read as naming the other.
std::set<int> TeamsOfNestedSpellings(const CTeamArray& teams)
{
    std::set<int> nested;
    for (size_t a = 0; a < teams.size(); ++a) {
        for (size_t b = 0; b < teams.size(); ++b) {
            if (a != b && ToUpperAscii(BookmakerSpelling(teams[a])).find(ToUpperAscii(BookmakerSpelling(teams[b]))) !=
                              std::string::npos) {
                nested.insert(static_cast<int>(a));
                nested.insert(static_cast<int>(b));
            }
        }
    }
    return nested;
}

} // namespace

void WriteExampleOddsConfig(const std::string& dataFolder)
{
    std::string text = kHeader + DayHeaderLines() + kHeaderEnd;
    CTeamArray firstTeams;
    std::string firstCode, firstName;
    for (const CActualCompetition& competition : g_arrActualCompetitions) {
        if (competition.GetPartCount() == 0)
            continue;
        CCompetition season;
        if (!ReadCompetitionFile(competition.GetPartFileName(0), season))
            throw std::runtime_error("cannot read " + competition.GetPartFileName(0));
        const std::string code = competition.GetPartLeagueCode(0);
        const std::string name = LeagueName(competition.GetName());
        // Two headers of one league make one group: both take its names.
        text += "\n" + name + "@" + code + "\n";
        text += "Football - " + name + "@" + code + "\n";
        AppendPairs(text, season.teams, kBookmakerSpellings, true);
        if (firstCode.empty()) {
            firstCode = code;
            firstName = name;
            firstTeams = season.teams;
        }
    }
    // A second group of a code already used: "Sort Cfg File" writes the names
    // of both groups under the code's blocks.
    if (!firstCode.empty()) {
        text += "\nLive - " + firstName + "@" + firstCode + "\n";
        AppendPairs(text, firstTeams, kLiveSpellings, false);
    }
    WriteSampleText(dataFolder, kExampleOddsConfigPath, text, true);
}

void WriteSampleOfferText(const std::string& dataFolder)
{
    const auto listed = std::find_if(g_arrActualCompetitions.begin(), g_arrActualCompetitions.end(),
                                     [](const CActualCompetition& c) { return c.GetPartCount() > 0; });
    if (listed == g_arrActualCompetitions.end())
        return;
    CCompetition season;
    if (!ReadCompetitionFile(listed->GetPartFileName(0), season))
        throw std::runtime_error("cannot read " + listed->GetPartFileName(0));
    const std::string league = LeagueName(listed->GetName());
    std::string config = kNikeHeader + DayHeaderLines();
    config += "\n" + league + "@" + listed->GetPartLeagueCode(0) + "\n";
    AppendPairs(config, season.teams, kBookmakerSpellings, true);
    WriteSampleText(dataFolder, kSampleOddsConfigPath, config, true);

    // The switch line is the configuration's path as the data editors' tools
    // write it.
    std::string offer = kSampleOddsConfigPath;
    std::replace(offer.begin(), offer.end(), '/', '\\');
    offer += "\n" + league + "\n";
    CMatchArray matches = season.matches;
    std::stable_sort(matches.begin(), matches.end(),
                     [](const CMatchData& a, const CMatchData& b) { return a.GetDate() < b.GetDate(); });
    const int32_t lastDate = matches.empty() ? 0 : matches.back().GetDate();
    const int32_t firstDate = AddDaysToDateNumber(lastDate, -27);
    const std::set<int> nested = TeamsOfNestedSpellings(season.teams);
    CDemoRandom random(20261215u);
    int32_t headerDate = 0;
    for (const CMatchData& match : matches) {
        if (match.GetDate() < firstDate || nested.count(match.GetHomeTeam()) != 0 ||
            nested.count(match.GetAwayTeam()) != 0)
            continue;
        if (match.GetDate() != headerDate) {
            headerDate = match.GetDate();
            int year, month, day;
            SplitDateNumber(headerDate, year, month, day);
            const CCivilDate date {year, month, day};
            offer += std::string(kDayNames[GetIsoWeekday(date) - 1]) + " " + FormatCivilDate(date, "%d.%m") + "\n";
        }
        const CDemoOddsLine odds = DrawDemoOddsLine(random, match, 60);
        offer += BookmakerSpelling(season.teams.at(static_cast<size_t>(match.GetHomeTeam()))) + " - " +
                 BookmakerSpelling(season.teams.at(static_cast<size_t>(match.GetAwayTeam()))) + " " +
                 FormatFixed(odds.home, 2) + " " + FormatFixed(odds.draw, 2) + " " + FormatFixed(odds.away, 2) + "\n";
    }
    // Line feeds only: the switch line is a path, whole as read.
    WriteSampleText(dataFolder, kSampleOfferTextPath, offer, false);
}
