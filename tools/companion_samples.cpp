#include "companion_samples.h"

#include "demo_competitions.h"
#include "demo_odds.h"
#include "example_text_sources.h"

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
#include <stdexcept>

const char* const kCompanionComingOddsPath = "Maintenance/CompanionComing.dat";
const char* const kCompanionPastOddsPath = "Maintenance/CompanionPast.dat";
const char* const kCompanionAverageOddsPath = "Companion/ANG/ANG_season.txt";

namespace fs = std::filesystem;

namespace {

// The companion numbers the real leagues' teams from here; their texts write
// the ids without it, which the "S" of their league records adds back.
constexpr int32_t kLongIdBase = 100000;

// A season of the competition list as the companion knows it.
struct CCompanionLeague
{
    int32_t id = 0;
    std::string key;  // the league key of the odds texts
    std::string code; // league code, also the companion's folder name
    std::string file; // competition file
    bool longIds = false;
    CCompetition season;
};

struct CCompanionTeam
{
    int32_t id = 0;
    std::string key;
};

// "England Premier League 2024-2025" -> "England Premier League": the
// companion's leagues outlive the seasons.
std::string LeagueKeyOf(const std::string& competition)
{
    const size_t blank = competition.rfind(' ');
    if (blank == std::string::npos || competition.find('-', blank) == std::string::npos)
        return competition;
    return competition.substr(0, blank);
}

std::string CompanionDottedDate(int32_t date)
{
    int year, month, day;
    SplitDateNumber(date, year, month, day);
    return FormatCivilDate({year, month, day}, "%d.%m.%Y");
}

std::string Odds(double value)
{
    return FormatFixed(value, 2);
}

bool HasBookmakersOdds(const CCompetition& season)
{
    for (const CMatchData& match : season.matches)
        if (!match.GetOddsArray().empty())
            return true;
    return false;
}

class CCompanionWriter
{
public:
    explicit CCompanionWriter(int32_t buildDay)
        : m_buildDay(buildDay)
        , m_random(20261201u)
    {
        int32_t nextLong = kLongIdBase, nextShort = 0;
        for (const CActualCompetition& competition : g_arrActualCompetitions) {
            for (int p = 0; p < competition.GetPartCount(); ++p) {
                CCompanionLeague league;
                league.id = static_cast<int32_t>(m_leagues.size()) + 1;
                league.key = LeagueKeyOf(competition.GetName());
                if (competition.GetPartCount() > 1)
                    league.key += " " + competition.GetPartLeagueCode(p);
                league.code = competition.GetPartLeagueCode(p);
                league.file = competition.GetPartFileName(p);
                league.longIds = league.code != kDemoLeagueCode && league.code != kDemoCupCode;
                const std::string path = FindCompetitionFile(league.file);
                if (path.empty() || !ReadCompetitionFile(path, league.season))
                    throw std::runtime_error("cannot read " + league.file);
                for (const CTeamData& team : league.season.teams) {
                    if (m_teams.count(team.GetName()) != 0)
                        continue;
                    const int32_t id = league.longIds ? ++nextLong : ++nextShort;
                    m_teams[team.GetName()] = {id, ToUpperAscii(team.GetName())};
                    // id#key#league code#other names#companion league#mapped name
                    m_teamLines += std::to_string(id) + "#" + ToUpperAscii(team.GetName()) + "#" + league.code + "#" +
                                   team.GetDisplayName() + "#" + std::to_string(league.id) + "#" + team.GetName() + "\n";
                    // The export's name, key, number, other names twice (the
                    // text that "States shortid" takes) and country.
                    m_exportTeams += team.GetName() + "\t" + ToUpperAscii(team.GetName()) + "\t" + std::to_string(id) +
                                     "\t" + team.GetDisplayName() + "\t" + team.GetDisplayName() + "\t" +
                                     std::to_string(CountryOf(path)) + "\t\n";
                }
                // id#key#third text#folder#id-range marker
                const std::string tail = league.code + "#" + (league.longIds ? "S" : "N");
                m_leagueLines += std::to_string(league.id) + "#" + league.key + "#" + league.code + "#" + tail + "\n";
                // "MX gen data" writes field 3, 1, 4 and 17 of the export as
                // the line above.
                m_exportLeagues += league.key + "\t" + league.code + "\t" + std::to_string(league.id) + "\t" +
                                   league.code + std::string(13, '\t') + tail + "\t\n";
                m_linkLines += league.code + "#" + league.code + "_matches.dat#" + league.file + "\n";
                m_leagues.push_back(std::move(league));
            }
        }
    }

    void Write(const std::string& dataFolder)
    {
        std::vector<const CCompanionLeague*> withoutOdds;
        for (const CCompanionLeague& league : m_leagues)
            if (!HasBookmakersOdds(league.season))
                withoutOdds.push_back(&league);
        if (withoutOdds.size() < 2)
            throw std::runtime_error("no two listed seasons without bookmakers' odds");

        const std::string averages = AverageOddsText(*withoutOdds[0]);
        const std::string past = PastOddsText(*withoutOdds[1]);
        Put(dataFolder, kCompanionAverageOddsPath, averages);
        Put(dataFolder, kCompanionPastOddsPath, past);
        Put(dataFolder, kCompanionComingOddsPath, ComingOddsText());
        Put(dataFolder, "HistFiles.dat", withoutOdds[1]->key + "#" + withoutOdds[1]->file + "\n");
        Put(dataFolder, "TeamsDb.dat", m_teamLines);
        Put(dataFolder, "LeaguesDb.dat", m_leagueLines);
        Put(dataFolder, "Marvex2.dat", m_linkLines);
        Put(dataFolder, "Marvex3.dat", m_correctionLines);
        Put(dataFolder, "CompaniesDb.dat", CompaniesText());
        Put(dataFolder, "leagues.dat", "name_svk\tcode\tid\tthird" + std::string(13, '\t') + "league\t\n" + m_exportLeagues);
        Put(dataFolder, "teams.dat", "name_svk\tkey\tid\tnames\tname\tcountry\t\n" + m_exportTeams);
        std::string countries = "name_svk\tcode\tid\t\n";
        for (size_t c = 0; c < m_countries.size(); ++c)
            countries += m_countries[c] + "\t" + ToUpperAscii(m_countries[c].substr(0, 3)) + "\t" +
                         std::to_string(c + 1) + "\t\n";
        Put(dataFolder, "countries.dat", countries);
    }

private:
    static void Put(const std::string& dataFolder, const std::string& name, const std::string& text)
    {
        const std::string path = JoinPath(dataFolder, name);
        fs::create_directories(fs::path(path).parent_path());
        WriteWholeFile(path, text);
    }

    // The number of the country of a competition file: its top folder below
    // the data directory, numbered in the order of first appearance.
    int CountryOf(const std::string& path)
    {
        const fs::path relative = fs::path(path).lexically_relative(g_strDataDir);
        const std::string country = relative.begin()->string();
        const auto known = std::find(m_countries.begin(), m_countries.end(), country);
        if (known != m_countries.end())
            return static_cast<int>(known - m_countries.begin()) + 1;
        m_countries.push_back(country);
        return static_cast<int>(m_countries.size());
    }

    int32_t TeamId(const CCompetition& season, int team) const
    {
        return m_teams.at(season.teams.at(static_cast<size_t>(team)).GetName()).id;
    }

    const std::string& TeamKey(const CCompetition& season, int team) const
    {
        return m_teams.at(season.teams.at(static_cast<size_t>(team)).GetName()).key;
    }

    // The demo bookmakers' odds of the season's matches, from a copy.
    CMatchArray Priced(const CMatchArray& matches)
    {
        CMatchArray priced = matches;
        AddDemoOdds(m_random, priced);
        return priced;
    }

    // The header of the builders' texts, dated the build day, and the export
    // time: noon of that day.
    std::string OddsTextHeader() const
    {
        return "05.20\n" + CompanionDottedDate(m_buildDay) + "\n0\n<T>" + CompanionDottedDate(m_buildDay) + " 12:00\n";
    }

    // "home away home-goals away-goals 1 X 2 date", ids as the league's folder
    // writes them. The season's first match is written a week late and its
    // second with the teams swapped, each set right by a line of "Marvex3.dat".
    std::string AverageOddsText(const CCompanionLeague& league)
    {
        const fs::path path(kCompanionAverageOddsPath);
        // The import takes the folder's name for the league's companion folder.
        if (path.parent_path().filename() != league.code)
            throw std::runtime_error("the average odds of " + league.file + " would lie in another league's folder");
        const std::string fileName = path.filename().string();
        m_linkLines += league.code + "#" + fileName + "#" + league.file + "\n";
        const int32_t shift = league.longIds ? kLongIdBase : 0;
        std::string text;
        int written = 0;
        for (const CMatchData& match : Priced(league.season.matches)) {
            double home, draw, away;
            match.GetAverageOdds(home, draw, away);
            if (home <= 1.0 || draw <= 1.0 || away <= 1.0)
                continue;
            int32_t homeId = TeamId(league.season, match.GetHomeTeam());
            int32_t awayId = TeamId(league.season, match.GetAwayTeam());
            int homeGoals = match.GetHomeGoals(), awayGoals = match.GetAwayGoals();
            std::string date = CompanionDottedDate(match.GetDate());
            const std::string prefix = league.code + "#" + fileName + "#";
            if (written == 0) {
                const std::string late = CompanionDottedDate(AddDaysToDateNumber(match.GetDate(), 7));
                m_correctionLines += prefix + std::to_string(homeId) + "#" + std::to_string(awayId) + "##" + late + "#" +
                                     date + "\n";
                date = late;
            } else if (written == 1) {
                std::swap(homeId, awayId);
                std::swap(homeGoals, awayGoals);
                std::swap(home, away);
                m_correctionLines += prefix + std::to_string(homeId) + "#" + std::to_string(awayId) + "#S#" + date +
                                     "#" + date + "#0#0\n";
            }
            text += std::to_string(homeId - shift) + " " + std::to_string(awayId - shift) + " " +
                    std::to_string(homeGoals) + " " + std::to_string(awayGoals) + " " + Odds(home) + " " +
                    Odds(draw) + " " + Odds(away) + " " + date + "\n";
            ++written;
        }
        return text;
    }

    // "bookmaker|market|1|X|2": the web bookmakers' market as "(www)", the
    // others' by their code, which the builder leaves out.
    static std::string OddsLines(const COddsArray& entries, bool onlyInOffer)
    {
        std::string text;
        for (const COddsEntry& odds : entries) {
            if (onlyInOffer && odds.IsInOffer() == 0)
                continue;
            const auto bookmaker = std::find_if(g_arrBookmakers.begin(), g_arrBookmakers.end(),
                                                [&](const CBookmakerData& b) { return b.GetId() == odds.GetBookmakerId(); });
            if (bookmaker == g_arrBookmakers.end())
                continue;
            const std::string market =
                bookmaker->GetMarketCode() == "WWW" ? std::string("(www)") : bookmaker->GetMarketCode();
            text += bookmaker->GetKeyName() + "|" + market + "|" + Odds(odds.GetHomeOdds()) + "|" +
                    Odds(odds.GetDrawOdds()) + "|" + Odds(odds.GetAwayOdds()) + "\n";
        }
        return text;
    }

    // The offered odds of every fixture of a listed season, under its league.
    std::string ComingOddsText() const
    {
        std::string text = OddsTextHeader();
        for (const CCompanionLeague& league : m_leagues) {
            for (const CCompetitionFixtures& fixtures : g_arrCompetitionFixtures) {
                if (fixtures.GetName() != league.file || fixtures.m_arrFixtures.empty())
                    continue;
                text += "#" + league.key + "\n";
                for (const CFixtureEntry& fixture : fixtures.m_arrFixtures) {
                    std::string time = fixture.GetTime();
                    std::replace(time.begin(), time.end(), ':', '.');
                    text += "<M>" + TeamKey(league.season, fixture.GetHomeTeam()) + " - " +
                            TeamKey(league.season, fixture.GetAwayTeam()) + "|" + CompanionDottedDate(fixture.GetDate()) +
                            " - " + time + "|\n" + OddsLines(fixture.GetOddsArray(), true);
                }
            }
        }
        return text;
    }

    // The bookmakers' odds of the season's last round, with the results.
    std::string PastOddsText(const CCompanionLeague& league)
    {
        std::string text = OddsTextHeader() + "#" + league.key + "\n";
        for (const CMatchData& match : Priced(LastRoundOf(league.season.matches))) {
            text += "<M>" + TeamKey(league.season, match.GetHomeTeam()) + " - " +
                    TeamKey(league.season, match.GetAwayTeam()) + "|" + std::to_string(match.GetHomeGoals()) + ":" +
                    std::to_string(match.GetAwayGoals()) + "|" + CompanionDottedDate(match.GetDate()) + "|\n" +
                    OddsLines(match.GetOddsArray(), false);
        }
        return text;
    }

    // The tab-separated export of the bookmakers: name, id, market, carried
    // number, web address, a field of its own, and "##" with the key name.
    static std::string CompaniesText()
    {
        std::string text = "name\tid\tmarket\tcarried\taddress\tactive\t##key\n";
        for (const CBookmakerData& bookmaker : g_arrBookmakers) {
            text += bookmaker.GetName() + "\t" + std::to_string(bookmaker.GetId()) + "\t" + bookmaker.GetMarketCode() +
                    "\t" + std::to_string(bookmaker.GetCarried()) + "\t" + bookmaker.GetWebAddress() + "\t1\t##" +
                    bookmaker.GetKeyName() + "\n";
        }
        return text;
    }

    int32_t m_buildDay;
    CDemoRandom m_random;
    std::vector<CCompanionLeague> m_leagues;
    std::map<std::string, CCompanionTeam> m_teams; // by mapped name
    std::string m_teamLines, m_leagueLines, m_linkLines, m_correctionLines;
    // The tab-separated exports that the converters read.
    std::string m_exportLeagues, m_exportTeams;
    std::vector<std::string> m_countries;
};

} // namespace

void WriteCompanionSamples(const std::string& dataFolder, int32_t buildDay)
{
    CCompanionWriter writer(buildDay);
    writer.Write(dataFolder);
}
