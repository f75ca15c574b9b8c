#include "sample_data.h"

#include "companion_samples.h"
#include "demo_competitions.h"
#include "demo_odds.h"
#include "example_odds_config.h"
#include "example_text_sources.h"
#include "sample_download.h"

#include "model/competition_list.h"
#include "model/globals.h"
#include "model/helpers.h"
#include "platform/byte_stream.h"
#include "platform/directory_walk.h"
#include "platform/number_text.h"
#include "storage/competition_file.h"
#include "storage/data_files.h"
#include "maintenance/database_repairs.h"
#include "maintenance/forecast_list.h"
#include "rating/prediction_factors.h"
#include "rating/season_replay.h"
#include "rating/start_powers.h"
#include "rating/under_over_percentages.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

struct CLeague
{
    const char* source;  // folder of the CSV files
    const char* folder;  // folder of the competition files
    const char* name;    // competition name; the league code follows from it
    int zones[4];        // champions, UEFA, relegation barage, direct relegation places
};

const char kDemoFolder[] = "Demo";

const CLeague kLeagues[] = {
    {"premier-league", "England", "England Premier League", {4, 2, 0, 3}},
    {"la-liga", "Spain", "Spanish Primera Division", {4, 2, 0, 3}},
    {"serie-a", "Italy", "Italian Serie A", {4, 2, 0, 3}},
    {"bundesliga", "Germany", "German Bundesliga 1", {4, 2, 1, 2}},
    {"ligue-1", "France", "French Ligue 1", {3, 3, 1, 2}},
};

struct CResultRow
{
    int date;
    std::string home;
    std::string away;
    int homeGoals;
    int awayGoals;
};

std::vector<std::string> SplitCsvLine(const std::string& line)
{
    std::vector<std::string> fields;
    std::string field;
    std::istringstream stream(line);
    while (std::getline(stream, field, ','))
        fields.push_back(field);
    return fields;
}

std::vector<CResultRow> ReadResults(const std::string& path)
{
    std::istringstream text(ReadWholeFile(path));
    std::string line;
    std::getline(text, line); // header
    std::vector<CResultRow> rows;
    while (std::getline(text, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        const std::vector<std::string> fields = SplitCsvLine(line);
        if (fields.size() < 5 || fields[0].size() != 10)
            throw std::runtime_error("unexpected line in " + path + ": " + line);
        const int date = MakeDateNumber(ParseLong(fields[0].substr(0, 4).c_str()), ParseLong(fields[0].substr(5, 2).c_str()),
                                        ParseLong(fields[0].substr(8, 2).c_str()));
        rows.push_back({date, fields[1], fields[2], ParseLong(fields[3].c_str()), ParseLong(fields[4].c_str())});
    }
    return rows;
}

// "season-1516.csv" -> 2015
int FirstYearOf(const std::string& fileName)
{
    return 2000 + ParseLong(fileName.substr(7, 2).c_str());
}

std::string SeasonName(const CLeague& league, int firstYear)
{
    return std::string(league.name) + " " + std::to_string(firstYear) + "-" + std::to_string(firstYear + 1);
}

std::string DottedDate(int date)
{
    int year, month, day;
    SplitDateNumber(date, year, month, day);
    return FormatCivilDate({year, month, day}, "%d.%m.%Y");
}

// Writes a replayed season into the folder and returns its entry of the
// competition list, with the league code given or, when that is empty, the one
// derived from the file name.
CActualCompetition WriteSeason(const std::string& folder, const std::string& leagueCode, CCompetitionHeader& header,
                               CTeamArray& teams, CMatchArray& matches)
{
    int lastDate = 0;
    for (const CMatchData& match : matches)
        lastDate = std::max(lastDate, match.GetDate());
    header.strLastResultsDate = DottedDate(lastDate);

    const std::string fileName = header.strDisplayName + kCompetitionExtension;
    const std::string path = JoinPath(folder, fileName);
    if (!WriteCompetitionFile(path, header, teams, matches))
        throw std::runtime_error("cannot write " + path);
    CActualCompetition competition(header.strDisplayName);
    // A part's flag is its competition's goal-details setting, which an update carries.
    competition.AddPart(leagueCode.empty() ? header.strLeagueId : leagueCode, fileName, header.bGoalDetails);
    return competition;
}

// The file of a league's newest season in the competition list.
std::string NewestSeasonFile(const CLeague& league)
{
    std::string newest;
    for (const CActualCompetition& competition : g_arrActualCompetitions) {
        for (const CCompetitionPartData& part : competition.GetParts()) {
            if (part.GetFileName().rfind(league.name, 0) == 0)
                newest = std::max(newest, part.GetFileName());
        }
    }
    return newest;
}

// Adds every match of a competition as the under/over archive holds it: the
// percentages that the predictor computes for a match it predicts on that
// match's day, under the default line, and the goals as the predictor counts
// them. A match whose teams have no sample yet, in this season or the
// previous one, is left out: the predictor could not measure a distance to it.
void AddUnderOverEntries(const CCompetition& competition, const std::vector<CSeasonData>& earlierSeasons)
{
    const int goalDetails = competition.header.bGoalDetails;
    for (const CMatchData& match : competition.matches) {
        const CTeamData* home = FindTeamAt(competition.teams, match.GetHomeTeam());
        const CTeamData* away = FindTeamAt(competition.teams, match.GetAwayTeam());
        if (home == nullptr || away == nullptr)
            continue;
        const std::optional<CUnderOverPercentages> percentages =
            ComputeUnderOverPercentages(competition.matches, *home, *away, goalDetails, match.GetDate(),
                                        kDefaultUnderOverLine, earlierSeasons);
        // Without a previous season no match of the competition has percentages.
        if (!percentages)
            return;
        if (!percentages->HasTeamSample())
            continue;
        CUnderOverData entry;
        entry.Set(competition.header.strLeagueId, percentages->team, percentages->previousSeason,
                  percentages->league, match.GetTotalGoals(goalDetails));
        g_arrUnderOverArchive.push_back(entry);
    }
}

// The under/over archive of the finished directory's own results: the matches
// of every competition file below it, each file read as the program opens it
// (its league id and its earlier seasons).
void BuildUnderOverArchive()
{
    g_arrUnderOverArchive.clear();
    // The seasons are one another's earlier seasons: each file is read once.
    CCompetitionReads reads;
    WalkDirectoryTree(g_strDataDir, [&reads](const std::string& path, const std::string& name) {
        if (!IsCompetitionFileName(name))
            return false;
        CCompetition competition;
        CEarlierSeasons earlier;
        CCompetitionOptions options;
        options.strFileName = name;
        options.deriveLeagueId = true;
        options.pEarlierSeasons = &earlier;
        options.pReads = &reads;
        const CFileResult result = ReadCompetitionFile(path, competition, options);
        if (!result)
            throw std::runtime_error(result.GetProblemText());
        AddUnderOverEntries(competition, earlier.seasons);
        return false;
    });
}

// The factor statistics and the prediction archive as the data editors make
// them on the finished directory: "Fix database" over every competition file
// below it, then "Prediction method" with all five factors, through the same
// functions, so that the shipped "Statistics.dat" and "Forecast.dat" are
// those of their own run. Their progress lists are no sample data. No tool
// of the program makes an under/over archive: the sample's is made from its
// results as the predictor would have described them.
void BuildPredictionArchive()
{
    CCompetitionFileFailures failures;
    FixDatabaseFolder(g_strDataDir, g_mapFactorStatistics, {}, failures);
    if (!failures.IsEmpty())
        throw std::runtime_error(failures.FormatText());
    SaveStatistics();
    std::vector<CFactorNameData> names;
    BuildAllFactorNames(names);
    RebuildPredictionArchive(std::move(names));
    BuildUnderOverArchive();
    SaveForecast();
    fs::remove(JoinPath(g_strDataDir, kFixDatabaseListName));
    fs::remove(JoinPath(g_strDataDir, kForecastProgressListName));
}

// A competition season as written, under its file name.
struct CWrittenSeason
{
    std::string file;
    CCompetition competition;
};

CCompetitionFixtures& GetFixturesOf(const std::string& file)
{
    for (CCompetitionFixtures& fixtures : g_arrCompetitionFixtures) {
        if (fixtures.GetName() == file)
            return fixtures;
    }
    g_arrCompetitionFixtures.emplace_back(file);
    return g_arrCompetitionFixtures.back();
}

// Fixtures for the odds finder's filters, from the day of the demo league's
// next round: the first demo league fixture's best home odds a fifth above the
// average (one bookmaker's) and a fixture of the demo cup.
void AddFinderFixtures(CDemoRandom& random, const CWrittenSeason& league, const CWrittenSeason& cup, int32_t date)
{
    std::vector<CFixtureEntry>& leagueFixtures = GetFixturesOf(league.file).m_arrFixtures;
    if (!leagueFixtures.empty()) {
        CFixtureEntry& fixture = leagueFixtures.front();
        double home, draw, away;
        fixture.GetAverageOdds(home, draw, away);
        const COddsArray& entries = fixture.GetOddsArray();
        const auto first = std::find_if(entries.begin(), entries.end(),
                                        [](const COddsEntry& odds) { return odds.GetBookmakerId() == 1; });
        if (first != entries.end()) {
            // A fifth above the average; the draw and away odds of that
            // bookmaker shortened as far as a book above 100 % asks.
            const COddsEntry odds = *first;
            const double best = std::round(home * 120.0) / 100.0;
            double drawOdds = odds.GetDrawOdds(), awayOdds = odds.GetAwayOdds();
            const double rest = 1.0 / drawOdds + 1.0 / awayOdds;
            if (1.0 / best + rest <= 1.01) {
                const double shorten = (1.01 - 1.0 / best) / rest;
                drawOdds = std::floor(drawOdds / shorten * 100.0) / 100.0;
                awayOdds = std::floor(awayOdds / shorten * 100.0) / 100.0;
            }
            fixture.AddOdds(1, best, drawOdds, awayOdds, odds.GetStartHomeOdds(), odds.GetStartDrawOdds(),
                            odds.GetStartAwayOdds(), odds.GetCombination(), odds.IsInOffer() != 0);
        }
    }

    const CTeamArray& cupTeams = cup.competition.teams;
    if (cupTeams.size() >= 2) {
        std::vector<CFixtureEntry> entries(1);
        entries[0].Set(0, 1, cupTeams[0].GetDisplayName(), cupTeams[1].GetDisplayName(), date, "20:00", 0);
        AddDemoOdds(random, entries, cupTeams);
        GetFixturesOf(cup.file).m_arrFixtures.push_back(entries[0]);
    }

}

// The thresholds of "SVK Book" and "SVK Finder". The demo's SVK bookmakers
// price with wider margins than the web ones, so their best odds rarely beat
// the web average: a coefficient just below 1 lists a few demo matches and
// fixtures, where a data editor's file would ask for more.
void WriteSvkThresholds(const std::string& dataFolder)
{
    WriteWholeFile(JoinPath(dataFolder, "SVKParam.txt"), "0.99\r\n1.50\r\n5.00\r\n5\r\n");
}

} // namespace

int BuildSampleDataDirectory(const std::string& resultsFolder, const std::string& folder, int32_t buildDay)
{
    // The storage code takes a relative path as one below the data directory,
    // and some of its paths already contain that directory: a relative data
    // directory would be prefixed twice.
    const std::string dataFolder = fs::absolute(folder).lexically_normal().string();
    fs::create_directories(dataFolder);
    g_strDataDir = dataFolder;
    SetDefaultConfiguration();
    g_arrActualCompetitions.clear();
    g_arrFavoriteCompetitions.clear();
    g_arrFavoriteBookmakers.clear();

    int written = 0;
    for (const CLeague& league : kLeagues) {
        std::vector<std::string> seasons;
        for (const auto& entry : fs::directory_iterator(JoinPath(resultsFolder, league.source))) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("season-", 0) == 0 && name.size() == 15)
                seasons.push_back(name);
        }
        std::sort(seasons.begin(), seasons.end());
        if (seasons.empty())
            throw std::runtime_error(std::string("no seasons for ") + league.source);
        fs::create_directories(JoinPath(dataFolder, league.folder));

        std::set<std::string> previousTeams;
        // The season before as replayed and written: its average powers give
        // the next season's start powers, as "Avg Powers" gives them in a kept
        // database. The oldest season starts every team at 1000.
        CTeamArray previousSeason;
        std::vector<CActualCompetition> entries;
        for (size_t s = 0; s < seasons.size(); ++s) {
            const int firstYear = FirstYearOf(seasons[s]);
            const std::vector<CResultRow> rows = ReadResults(JoinPath(JoinPath(resultsFolder, league.source), seasons[s]));
            if (rows.empty())
                throw std::runtime_error("no matches in " + seasons[s]);

            std::set<std::string> names;
            for (const CResultRow& row : rows) {
                names.insert(row.home);
                names.insert(row.away);
            }
            std::map<std::string, int> index;
            CTeamArray teams;
            for (const std::string& name : names) {
                CTeamData team;
                team.SetNameAndId(static_cast<int>(teams.size()), name);
                team.SetDisplayName(name);
                // A team not in the previous season came up from the division below.
                if (s > 0 && previousTeams.count(name) == 0)
                    team.SetLeagueChangeMark(kCameFromLowerCompetition);
                index[name] = static_cast<int>(teams.size());
                teams.push_back(team);
            }
            CMatchArray matches;
            for (const CResultRow& row : rows) {
                CMatchData match;
                match.SetDate(row.date);
                match.SetTeams(index[row.home], index[row.away]);
                match.SetGoals(row.homeGoals, row.awayGoals, {}, {}, {}, {});
                matches.push_back(match);
            }

            CCompetitionHeader header;
            header.strDisplayName = SeasonName(league, firstYear);
            header.nKind = kKindLeague;
            header.bUseForCalculations = 1;
            header.nPredictionsRange = 250;
            header.nPointsWin = 3;
            header.nPointsDraw = 1;
            header.nChampionsPromotionPlaces = league.zones[0];
            header.nUefaPromotionBaragePlaces = league.zones[1];
            header.nRelegationBaragePlaces = league.zones[2];
            header.nDirectRelegationPlaces = league.zones[3];
            if (s > 0)
                header.arrPreviousSeasonFiles = {SeasonName(league, FirstYearOf(seasons[s - 1])) + kCompetitionExtension};
            // A promoted team has no namesake there and keeps 1000.
            SetStartPowersFromPreviousSeason(previousSeason, teams);
            RecalculateSeasonOfArrays(teams, matches);
            entries.push_back(WriteSeason(league.folder, "", header, teams, matches));
            ++written;
            previousTeams = names;
            previousSeason = teams;
        }
        // A league is listed once, by its newest season; the earlier ones are
        // reached through its chain of previous seasons.
        g_arrActualCompetitions.push_back(entries.back());
    }

    // Odds only on the invented matches: the bookmakers are invented as well.
    // Each entry takes its bookmaker's market from the list as it is added.
    g_arrBookmakers = MakeDemoBookmakers();
    g_arrCompetitionFixtures.clear();
    CDemoRandom oddsRandom(20261101u);
    int32_t nextRoundDate = 0;
    CWrittenSeason demoLeague, demoCup;
    const int32_t day = buildDay == 0 ? GetTodayDateNumber() : buildDay;
    for (CDemoCompetition& demo : MakeDemoCompetitions(day)) {
        // A folder of its own for each competition, as the archive of a
        // competition lists the entry of the first listed file of its folder.
        const std::string folder = JoinPath(kDemoFolder, demo.leagueCode == kDemoCupCode ? "Cup" : "League");
        fs::create_directories(JoinPath(dataFolder, folder));
        CCompetition& competition = demo.competition;
        RecalculateSeasonOfArrays(competition.teams, competition.matches);
        AddDemoOdds(oddsRandom, competition.matches);
        g_arrActualCompetitions.push_back(
            WriteSeason(folder, demo.leagueCode, competition.header, competition.teams, competition.matches));
        ++written;
        (demo.leagueCode == kDemoCupCode ? demoCup : demoLeague) = {g_arrActualCompetitions.back().GetPartFileName(0),
                                                                    competition};
        if (!demo.fixtures.empty()) {
            // The fixtures are priced from the powers the teams have now.
            AddDemoOdds(oddsRandom, demo.fixtures, competition.teams);
            AppendOddsSearchFixtures(demo.fixtures, competition.teams);
            CCompetitionFixtures fixtures(g_arrActualCompetitions.back().GetPartFileName(0));
            fixtures.m_arrFixtures = demo.fixtures;
            g_arrCompetitionFixtures.push_back(fixtures);
            nextRoundDate = demo.fixtures.front().GetDate();
        }
        // Earlier editions lie beside the current one, unlisted, priced by a
        // generator of their own (one per competition) so that the odds of the
        // current editions, and of the other competition's, do not depend on
        // them.
        CDemoRandom earlierOddsRandom(demo.leagueCode == kDemoCupCode ? 20251101u : 20251102u);
        for (CCompetition& edition : demo.earlierEditions) {
            RecalculateSeasonOfArrays(edition.teams, edition.matches);
            AddDemoOdds(earlierOddsRandom, edition.matches);
            WriteSeason(folder, demo.leagueCode, edition.header, edition.teams, edition.matches);
            ++written;
        }
    }
    BuildPredictionArchive();
    // The first real league, whose clubs have a whole season and a previous
    // one behind them, is the favourite competition. Its season is over: like
    // every real season it has no fixtures.
    g_arrFavoriteCompetitions.push_back(GetCompetitionOfFile(NewestSeasonFile(kLeagues[0])));
    if (nextRoundDate > 0)
        AddFinderFixtures(oddsRandom, demoLeague, demoCup, nextRoundDate);
    SaveConfiguration();
    SaveBookmakers();
    SaveFixtures();
    // The maintenance mode reads the colour table at start-up: an empty one
    // spares a data editor's first start the message of a missing file.
    g_arrColors.clear();
    SaveColors();
    WriteExampleOddsConfig(dataFolder);
    WriteSvkThresholds(dataFolder);
    WriteSampleOfferText(dataFolder);
    // The under/over evaluation's threshold, in per cent.
    WriteWholeFile(JoinPath(dataFolder, "UnderOver.dat"), "60\r\n");
    WriteExampleTextSources(dataFolder, DottedDate(day));
    WriteCompanionSamples(dataFolder, day);
    WriteSampleDownloads(DottedDate(day));
    return written;
}
