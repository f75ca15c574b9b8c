#include "example_odds_config.h"

#include "model/globals.h"
#include "platform/byte_stream.h"
#include "platform/directory_walk.h"
#include "storage/competition_file.h"

#include <filesystem>
#include <map>
#include <stdexcept>

const char* const kExampleOddsConfigPath = "Maintenance/Example.config";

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
    "*DD.MM.YYYY // how the date of a day header is written\n"
    "%MONDAY|9|\t1\n"
    "%TUESDAY|9|\t2\n"
    "%WEDNESDAY|9|\t3\n"
    "%THURSDAY|9|\t4\n"
    "%FRIDAY|9|\t5\n"
    "%SATURDAY|9|\t6\n"
    "%SUNDAY|9|\t7\n"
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

} // namespace

void WriteExampleOddsConfig(const std::string& dataFolder)
{
    std::string text = kHeader;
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
    // Lines end as in the data editors' other texts.
    std::string bytes;
    for (char c : text)
        bytes += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const std::string path = JoinPath(dataFolder, kExampleOddsConfigPath);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    WriteWholeFile(path, bytes);
}
