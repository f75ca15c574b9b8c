#include "sample_data_fixture.h"

#include "demo_competitions.h"

#include "model/competition_list.h"
#include "model/globals.h"
#include "model/helpers.h"
#include "model/odds_rules.h"
#include "model/season_data.h"
#include "platform/dates.h"
#include "rating/league_table.h"
#include "platform/byte_stream.h"
#include "platform/directory_walk.h"
#include "storage/competition_file.h"
#include "storage/data_files.h"
#include "storage/field_cipher.h"
#include "views/competition_archive.h"
#include "support/test_support.h"
#include "views/fixtures_list.h"
#include "views/removed_matches.h"
#include "views/sure_wins.h"

#include "rating/season_replay.h"
#include "rating/series_replay.h"
#include "rating/start_powers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <set>
#include <vector>

namespace {

// Makes a folder the current one for the object's lifetime.
class CCurrentFolder
{
public:
    explicit CCurrentFolder(const std::string& folder)
        : m_previous(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    ~CCurrentFolder() { std::filesystem::current_path(m_previous); }

private:
    std::filesystem::path m_previous;
};

} // namespace

TEST_F(SampleDataTest, ASeasonReadsBackAsItsSource)
{
    g_strDataDir = s_pFolder->Path();
    CCompetition season;
    ASSERT_TRUE(ReadCompetitionFile("England Premier League 2018-2019.qr", season));
    EXPECT_EQ(season.header.strDisplayName, "England Premier League 2018-2019");
    EXPECT_EQ(season.header.nKind, 1);
    EXPECT_EQ(season.header.bUseForCalculations, 1);
    EXPECT_EQ(season.header.nPointsWin, 3);
    EXPECT_EQ(season.header.nPointsDraw, 1);
    EXPECT_EQ(season.header.strLastResultsDate, "12.05.2019");
    EXPECT_EQ(season.header.arrPreviousSeasonFiles, (CStringArray {"England Premier League 2017-2018.qr"}));
    ASSERT_EQ(season.teams.size(), 20u);
    ASSERT_EQ(season.matches.size(), 380u);

    const auto team = [&](const std::string& name) {
        const auto found = std::find_if(season.teams.begin(), season.teams.end(),
                                        [&](const CTeamData& t) { return t.GetName() == name; });
        EXPECT_NE(found, season.teams.end()) << name;
        return found == season.teams.end() ? CTeamData() : *found;
    };
    EXPECT_EQ(team("Cardiff").GetLeagueChangeMark(), -2) << "promoted in 2018";
    EXPECT_EQ(team("Liverpool").GetLeagueChangeMark(), -3);

    // 2018-08-10, Man United 2:1 Leicester (the first line of the source) and
    // the last line, 2019-05-12, Watford 1:4 West Ham.
    const CMatchData& first = season.matches.front();
    EXPECT_EQ(first.GetDate(), 20180810);
    EXPECT_EQ(season.teams[static_cast<size_t>(first.GetHomeTeam())].GetName(), "Man United");
    EXPECT_EQ(season.teams[static_cast<size_t>(first.GetAwayTeam())].GetName(), "Leicester");
    EXPECT_EQ(first.GetScoreText(), "2:1");
    EXPECT_EQ(first.GetHomeTeamOverallPower(), team("Man United").GetStartOverallPower())
        << "the powers are those of the replayed season";
    EXPECT_EQ(team("Man City").GetMatchCount(), 38);
    EXPECT_GT(team("Man City").GetOverallPower(), team("Huddersfield").GetOverallPower());
    const CMatchData& last = season.matches.back();
    EXPECT_EQ(last.GetDate(), 20190512);
    EXPECT_EQ(season.teams[static_cast<size_t>(last.GetHomeTeam())].GetName(), "Watford");
    EXPECT_EQ(last.GetScoreText(), "1:4");
}

TEST_F(SampleDataTest, ASeasonStartsFromTheAveragePowersOfTheSeasonBefore)
{
    const CCompetition before = Read("England Premier League 2017-2018.qr");
    const CCompetition season = Read("England Premier League 2018-2019.qr");
    const auto find = [](const CTeamArray& teams, const std::string& name) {
        const auto found = std::find_if(teams.begin(), teams.end(), [&](const CTeamData& t) { return t.GetName() == name; });
        return found == teams.end() ? nullptr : &*found;
    };
    // Liverpool stayed up; Cardiff came up in 2018 and so has no season before here.
    ASSERT_NE(find(before.teams, "Liverpool"), nullptr);
    ASSERT_EQ(find(before.teams, "Cardiff"), nullptr);
    for (const CTeamData& team : season.teams) {
        int overall = 1000, home = 1000, away = 1000;
        if (const CTeamData* previous = find(before.teams, team.GetName())) {
            overall = RoundPower(previous->GetAverageOverallPower(), kRoundOverallPower);
            home = RoundPower(previous->GetAverageHomePower(), kRoundHomePower);
            away = RoundPower(previous->GetAverageAwayPower(), kRoundAwayPower);
        } else {
            EXPECT_EQ(team.GetLeagueChangeMark(), kCameFromLowerCompetition) << team.GetName();
        }
        EXPECT_EQ(team.GetStartOverallPower(), overall) << team.GetName();
        EXPECT_EQ(team.GetStartHomePower(), home) << team.GetName();
        EXPECT_EQ(team.GetStartAwayPower(), away) << team.GetName();
    }
    EXPECT_GT(find(season.teams, "Liverpool")->GetStartOverallPower(), 1000) << "second the season before";
    EXPECT_EQ(find(season.teams, "Cardiff")->GetStartOverallPower(), 1000);

    // The stored powers are those of a replay from these start powers.
    CTeamArray teams = season.teams;
    CMatchArray matches = season.matches;
    RecalculateSeasonOfArrays(teams, matches);
    EXPECT_TRUE(teams == season.teams);
    EXPECT_TRUE(matches == season.matches);
    const CMatchData& first = season.matches.front();
    const CTeamData& away = season.teams[static_cast<size_t>(first.GetAwayTeam())];
    EXPECT_EQ(first.GetAwayTeamOverallPower(), away.GetStartOverallPower()) << away.GetName();
    EXPECT_EQ(first.GetAwayTeamAwayPower(), away.GetStartAwayPower()) << away.GetName();

    // The oldest season of each league has none before it.
    for (const char* oldest : {"England Premier League 2015-2016.qr", "Spanish Primera Division 2015-2016.qr",
                               "Italian Serie A 2015-2016.qr", "German Bundesliga 1 2015-2016.qr",
                               "French Ligue 1 2015-2016.qr"}) {
        const CCompetition oldestSeason = Read(oldest);
        EXPECT_TRUE(oldestSeason.header.arrPreviousSeasonFiles.empty()) << oldest;
        for (const CTeamData& team : oldestSeason.teams) {
            EXPECT_EQ(team.GetStartOverallPower(), 1000) << oldest << " " << team.GetName();
            EXPECT_EQ(team.GetStartHomePower(), 1000) << oldest << " " << team.GetName();
            EXPECT_EQ(team.GetStartAwayPower(), 1000) << oldest << " " << team.GetName();
        }
    }
}

TEST_F(SampleDataTest, LeagueTablesGiveTheKnownFinalStandings)
{
    g_strDataDir = s_pFolder->Path();
    struct Standing
    {
        const char* team;
        int points;
        int goalDifference;
    };
    struct Season
    {
        const char* file;
        std::vector<Standing> top;
    };
    const Season seasons[] = {
        {"England Premier League 2018-2019.qr",
         {{"Man City", 98, 72}, {"Liverpool", 97, 67}, {"Chelsea", 72, 24}, {"Tottenham", 71, 28}}},
        // Level on points: the goal difference decides.
        {"German Bundesliga 1 2022-2023.qr", {{"Bayern Munich", 71, 54}, {"Dortmund", 71, 39}, {"RB Leipzig", 66, 23}}},
    };
    for (const Season& season : seasons) {
        CCompetition competition;
        ASSERT_TRUE(ReadCompetitionFile(season.file, competition));
        const CTableRowArray rows = OverallTable(competition);
        for (size_t place = 0; place < season.top.size(); ++place) {
            const CTableRowData& row = rows.at(place);
            EXPECT_EQ(competition.teams[static_cast<size_t>(row.GetTeam())].GetName(), season.top[place].team)
                << season.file << " place " << place + 1;
            EXPECT_EQ(row.GetPoints(), season.top[place].points) << season.top[place].team;
            EXPECT_EQ(row.GetGoalDifference(), season.top[place].goalDifference) << season.top[place].team;
            EXPECT_EQ(row.GetMatches(), 34 + (competition.teams.size() == 20 ? 4 : 0));
        }
    }
}

TEST_F(SampleDataTest, TheConfigurationListsEachCompetitionOnceByItsNewestSeason)
{
    CRecordingMessages messages;
    LoadAsAtStartUp();
    EXPECT_TRUE(messages.messages.empty());
    std::vector<std::string> names, files, codes;
    for (const CActualCompetition& competition : g_arrActualCompetitions) {
        names.push_back(competition.GetName());
        ASSERT_EQ(competition.GetPartCount(), 1) << competition.GetName();
        files.push_back(competition.GetPartFileName(0));
        codes.push_back(competition.GetPartLeagueCode(0));
    }
    EXPECT_EQ(names, (std::vector<std::string> {"England Premier League 2024-2025", "Spanish Primera Division 2024-2025",
                                                "Italian Serie A 2024-2025", "German Bundesliga 1 2024-2025",
                                                "French Ligue 1 2024-2025", "Demo League 2026-2027",
                                                "Demo Cup 2026-2027"}));
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(files[i], names[i] + ".qr");
    EXPECT_EQ(codes, (std::vector<std::string> {"ANG", "SPA", "TAL", "NEM", "FRA", "DEMO", "DEMOC"}));
    EXPECT_EQ(g_arrBookmakers.size(), 12u);

    // The prediction archive built from the factor statistics of the seasons
    // (what goes in: see sample_archive_test.cpp).
    g_arrFactorNames.clear();
    g_arrForecastArchive.clear();
    LoadForecast();
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(g_arrFactorNames.size(), 5u);
    EXPECT_GT(g_arrForecastArchive.size(), 1000u);
    std::map<std::string, int> archived;
    for (const CForecastData& entry : g_arrForecastArchive)
        ++archived[entry.GetLeagueCode()];
    EXPECT_EQ(archived.count("ANG"), 1u);
}

TEST_F(SampleDataTest, TheSameSourcesGiveTheSameBytes)
{
    CTempFolder again;
    ASSERT_EQ(BuildSampleDataDirectory(kResults, again.Path(), kBuildDay), kCompetitionFiles);
    const auto first = FilesBelow(s_pFolder->Path());
    const auto second = FilesBelow(again.Path());
    EXPECT_EQ(first.size(), 97u) << "with the eleven files of the download folder, the colour table, the example "
                                    "configuration, the SVK thresholds, the four example sources and their four "
                                    "dictionaries, the twelve files of the companion database, the sample offer "
                                    "text with its configuration, and the under/over threshold";
    EXPECT_EQ(first.at("/UnderOver.dat"), "60\r\n");
    EXPECT_TRUE(first == second);
}

// The start script names both folders relative to the one it runs in.
TEST_F(SampleDataTest, RelativeFoldersGiveTheSameBytes)
{
    CTempFolder work;
    {
        CCurrentFolder current(work.Path());
        const std::string results = std::filesystem::relative(kResults, work.Path()).string();
        ASSERT_EQ(results.rfind("../", 0), 0u) << results;
        EXPECT_EQ(BuildSampleDataDirectory(results, "sample-data", kBuildDay), kCompetitionFiles);
    }
    EXPECT_TRUE(FilesBelow(work.File("sample-data")) == FilesBelow(s_pFolder->Path()));
}

namespace {

// Every text of the goal or red-card lists of the matches.
std::vector<std::string> EventNames(const CMatchArray& matches, bool goals)
{
    std::vector<std::string> names;
    for (const CMatchData& match : matches)
        for (const CPlayerEventArray* events : goals ? std::array {&match.GetHomeScorers(), &match.GetAwayScorers()}
                                                     : std::array {&match.GetHomeRedCards(), &match.GetAwayRedCards()})
            for (const CPlayerEvent& event : *events)
                names.push_back(event.GetPlayerName());
    return names;
}

bool AnyContains(const std::vector<std::string>& texts, const std::string& part)
{
    return std::any_of(texts.begin(), texts.end(), [&](const std::string& text) { return text.find(part) != std::string::npos; });
}

bool HasGoalAfter90(const CMatchData& match)
{
    for (const CPlayerEventArray* goals : {&match.GetHomeScorers(), &match.GetAwayScorers()})
        for (const CPlayerEvent& goal : *goals)
            if (goal.GetMinute() > 90)
                return true;
    return false;
}

} // namespace

TEST_F(SampleDataTest, TheDemoLeagueIsPlayedUpToTheWeekBeforeTheBuildDay)
{
    CCompetition league = Read("Demo League 2026-2027.qr");
    EXPECT_EQ(league.header.nKind, 1);
    EXPECT_EQ(league.header.bUseForCalculations, 1);
    EXPECT_EQ(league.header.bGoalDetails, 1);
    EXPECT_EQ(league.header.strLastResultsDate, "12.12.2026");
    ASSERT_EQ(league.teams.size(), 12u);

    // Played rounds on the Saturdays up to 12 December, six matches each, no
    // pairing twice; the rounds after them (up to 22) have no match records.
    std::set<int> dates;
    std::set<std::pair<int, int>> pairings;
    for (const CMatchData& match : league.matches) {
        dates.insert(match.GetDate());
        pairings.insert({match.GetHomeTeam(), match.GetAwayTeam()});
        EXPECT_EQ(match.GetOvertime(), 0);
    }
    ASSERT_FALSE(dates.empty()) << "no matches";
    EXPECT_EQ(*dates.rbegin(), 20261212);
    EXPECT_EQ(league.matches.size(), 6 * dates.size());
    EXPECT_EQ(pairings.size(), league.matches.size());
    EXPECT_GE(dates.size(), 12u) << "into the second half of the double round robin";
    EXPECT_LT(dates.size(), 22u);
    for (const CTeamData& team : league.teams)
        EXPECT_EQ(team.GetMatchCount(), static_cast<int>(dates.size())) << team.GetName() << ": powers replayed";
    EXPECT_EQ(league.matches.front().GetHomeTeamOverallPower(), 1000);

    // One club starts with points deducted, which the table counts.
    const auto deducted = std::find_if(league.teams.begin(), league.teams.end(),
                                       [](const CTeamData& team) { return team.GetPointsCorrection() != 0; });
    ASSERT_NE(deducted, league.teams.end());
    EXPECT_LT(deducted->GetPointsCorrection(), 0);
    EXPECT_EQ(std::count_if(league.teams.begin(), league.teams.end(),
                            [](const CTeamData& team) { return team.GetPointsCorrection() != 0; }),
              1);
    for (const CTableRowData& row : OverallTable(league))
        if (row.GetTeam() == deducted - league.teams.begin()) {
            EXPECT_EQ(row.GetPoints(), 3 * row.GetWins() + row.GetDraws() + deducted->GetPointsCorrection());
        }

    const std::vector<std::string> scorers = EventNames(league.matches, true);
    EXPECT_TRUE(AnyContains(scorers, " (pen)"));
    EXPECT_TRUE(AnyContains(scorers, " (og)"));
    EXPECT_FALSE(EventNames(league.matches, false).empty()) << "red cards";
    size_t goals = 0;
    for (const CMatchData& match : league.matches)
        goals += static_cast<size_t>(match.GetHomeGoals() + match.GetAwayGoals());
    EXPECT_EQ(scorers.size(), goals) << "every goal has its scorer";
}

namespace {

// The checks of one edition of the demo cup, all played before that day.
void ExpectKnockOutCup(const CCompetition& cup, int32_t before)
{
    EXPECT_EQ(cup.header.nKind, 4);
    EXPECT_EQ(cup.header.bOvertimeResults, 1);
    EXPECT_EQ(cup.header.bGoalDetails, 1);

    // Round by round, the winners of one round are the clubs of the next.
    const std::vector<std::string> roundNames = {"1st Round", "Quarter Final", "Semi Final", "Final"};
    std::map<std::string, std::vector<const CMatchData*>> rounds;
    for (const CMatchData& match : cup.matches) {
        EXPECT_LT(match.GetDate(), before);
        rounds[GetCupRoundName(match.GetRound())].push_back(&match);
    }
    ASSERT_EQ(rounds.size(), roundNames.size()) << cup.matches.size() << " matches";
    std::set<int> winners;
    for (size_t r = 0; r < roundNames.size(); ++r) {
        const auto& matches = rounds[roundNames[r]];
        ASSERT_EQ(matches.size(), 8u >> r) << roundNames[r];
        std::set<int> clubs, next;
        for (const CMatchData* match : matches) {
            clubs.insert({match->GetHomeTeam(), match->GetAwayTeam()});
            ASSERT_NE(match->GetGoalDifference(), 0) << "a knock-out match has a winner";
            next.insert(match->GetGoalDifference() > 0 ? match->GetHomeTeam() : match->GetAwayTeam());
        }
        EXPECT_EQ(clubs.size(), 2 * matches.size());
        if (r > 0) {
            EXPECT_EQ(clubs, winners) << roundNames[r];
        }
        winners = next;
    }
    EXPECT_EQ(GetCupRoundName(cup.matches.back().GetRound()), "Final");

    int extraTime = 0, penalties = 0, stoppageTime = 0, awarded = 0;
    for (const CMatchData& match : cup.matches) {
        const std::string score = match.GetScoreText();
        if (score.ends_with(" (aet)")) {
            ++extraTime;
            EXPECT_TRUE(HasGoalAfter90(match)) << score;
        }
        if (score.ends_with(" (ap)"))
            ++penalties;
        if (match.GetOvertime() == 0 && HasGoalAfter90(match))
            ++stoppageTime;
        if (AnyContains(EventNames({match}, true), "<Awarded>"))
            ++awarded;
    }
    EXPECT_GE(extraTime, 1);
    EXPECT_GE(penalties, 1);
    EXPECT_GE(stoppageTime, 1);
    EXPECT_EQ(awarded, 1);
}

} // namespace

// The current edition and the two before it, each naming the one before.
TEST_F(SampleDataTest, TheDemoCupEditionsAreKnockOutsWithOvertimeAndAnAwardedMatch)
{
    struct Edition
    {
        const char* file;
        CStringArray previous;
        int32_t before; // every match is played before this day
    };
    const Edition editions[] = {
        {"Demo Cup 2026-2027.qr", {"Demo Cup 2025-2026.qr"}, kBuildDay},
        {"Demo Cup 2025-2026.qr", {"Demo Cup 2024-2025.qr"}, 20260101},
        {"Demo Cup 2024-2025.qr", {}, 20250101},
    };
    for (const Edition& edition : editions) {
        SCOPED_TRACE(edition.file);
        ExpectKnockOutCup(Read(edition.file), edition.before);
        EXPECT_EQ(Read(edition.file).header.arrPreviousSeasonFiles, edition.previous);
    }
    CCompetition cup;
    CEarlierSeasons earlier;
    CCompetitionOptions options;
    options.pEarlierSeasons = &earlier;
    ASSERT_TRUE(ReadCompetitionFile("Demo Cup 2026-2027.qr", cup, options));
    EXPECT_EQ(earlier.seasons.size(), 2u);
}

// The newest season of a league offers itself and its nine earlier seasons;
// the demo league its season before, the demo cup its two earlier editions.
TEST_F(SampleDataTest, TheArchiveOfTheNewestSeasonListsItsEarlierSeasons)
{
    LoadAsAtStartUp();
    std::vector<std::string> premierLeague;
    for (int year = 2024; year >= 2015; --year)
        premierLeague.push_back("England Premier League " + std::to_string(year) + "-" + std::to_string(year + 1));
    EXPECT_EQ(BuildArchiveList("England Premier League 2024-2025.qr"), premierLeague);
    EXPECT_EQ(BuildArchiveList("Demo Cup 2026-2027.qr"),
              (std::vector<std::string> {"Demo Cup 2026-2027", "Demo Cup 2025-2026", "Demo Cup 2024-2025"}));
    EXPECT_EQ(BuildArchiveList("Demo League 2026-2027.qr"),
              (std::vector<std::string> {"Demo League 2026-2027", "Demo League 2025-2026"}));
    g_arrActualCompetitions.clear();
}

// Only the demo follows the build day: the seasons, the statistics and the
// prediction archive are those of any other day.
TEST_F(SampleDataTest, TheRealSeasonsDoNotDependOnTheBuildDay)
{
    CTempFolder later;
    ASSERT_EQ(BuildSampleDataDirectory(kResults, later.Path(), 20270910), kCompetitionFiles);
    const auto withoutDemo = [](std::map<std::string, std::string> files) {
        std::erase_if(files, [](const auto& file) { return file.first.find("Demo") != std::string::npos; });
        files.erase("/Quorlin.cfg");
        files.erase("/Fixtures.dat");
        // The updates offered for download carry the demo and the build day,
        // and every league file the build day.
        files.erase("/download/import_lqr.php");
        files.erase("/download/import_oqr.php");
        std::erase_if(files, [](const auto& file) { return file.first.ends_with(".cqr"); });
        // The example sources carry the build day and the demo's seasons,
        // and their dictionaries the demo's seasons and clubs.
        std::erase_if(files, [](const auto& file) {
            return file.first.starts_with("/Maintenance/Example.") && !file.first.ends_with(".config");
        });
        for (const char* dictionary : {"/Rnx.dat", "/Rnx_ID.dat", "/RightNames.dat", "/PlayerNameMistakes.dat"})
            files.erase(dictionary);
        // The companion's links name the demo's seasons, and its odds texts
        // carry the build day and the demo's fixtures.
        for (const char* companion :
             {"/Marvex2.dat", "/Maintenance/CompanionComing.dat", "/Maintenance/CompanionPast.dat"})
            files.erase(companion);
        return files;
    };
    const auto today = FilesBelow(s_pFolder->Path());
    const auto other = FilesBelow(later.Path());
    EXPECT_EQ(today.size(), other.size());
    EXPECT_EQ(other.count("/Demo/Cup/Demo Cup 2027-2028.qr"), 1u);
    EXPECT_EQ(today.count("/Demo/Cup/Demo Cup 2026-2027.qr"), 1u);
    // The example odds-text configuration names leagues, not seasons, and the
    // colour table is empty: both stay, as do the SVK thresholds and the
    // companion's tables but its links, its exports and the average odds of a
    // real season. The sample offer text with its configuration (a real
    // season's matches) and the under/over threshold stay too.
    EXPECT_EQ(withoutDemo(today).size(), 70u);
    EXPECT_EQ(today.at("/Bookmakers.dat"), other.at("/Bookmakers.dat"));
    EXPECT_TRUE(withoutDemo(today) == withoutDemo(other));
}

namespace {

// The odds of one match or fixture: each entry plausible, of a listed
// bookmaker, with its market taken from the list as it was added.
void ExpectDemoOdds(const COddsArray& odds, const std::map<int, int>& markets, const std::string& what)
{
    EXPECT_FALSE(odds.empty()) << what;
    for (const COddsEntry& entry : odds) {
        EXPECT_TRUE(IsValidOdds(entry.GetHomeOdds(), entry.GetDrawOdds(), entry.GetAwayOdds())) << what;
        EXPECT_TRUE(IsValidOdds(entry.GetStartHomeOdds(), entry.GetStartDrawOdds(), entry.GetStartAwayOdds())) << what;
        const auto market = markets.find(entry.GetBookmakerId());
        ASSERT_NE(market, markets.end()) << what << ": bookmaker " << entry.GetBookmakerId();
        EXPECT_EQ(entry.GetMarket(), market->second) << what;
    }
}

// Bookmaker id -> market number of the bookmakers file.
std::map<int, int> BookmakerMarkets()
{
    const std::map<std::string, int> numbers {{"WWW", 1}, {"SVK", 2}, {"CZE", 3}};
    std::map<int, int> markets;
    for (const CBookmakerData& bookmaker : g_arrBookmakers) {
        EXPECT_NE(bookmaker.GetWebAddress().find(".example"), std::string::npos) << bookmaker.GetName();
        EXPECT_EQ(numbers.count(bookmaker.GetMarketCode()), 1u) << bookmaker.GetName();
        markets[bookmaker.GetId()] = numbers.count(bookmaker.GetMarketCode()) ? numbers.at(bookmaker.GetMarketCode()) : -1;
    }
    return markets;
}

} // namespace

// Read with its chain, the demo league has one earlier season: the same clubs
// over the whole double round robin, every match priced, and the averages of
// which become the current clubs' previous-season powers.
TEST_F(SampleDataTest, TheDemoLeagueIsChainedToItsWholeSeasonBefore)
{
    g_strDataDir = s_pFolder->Path();
    CCompetition league;
    CEarlierSeasons earlier;
    CCompetitionOptions options;
    options.pEarlierSeasons = &earlier;
    ASSERT_TRUE(ReadCompetitionFile("Demo League 2026-2027.qr", league, options));
    EXPECT_EQ(league.header.arrPreviousSeasonFiles, (CStringArray {"Demo League 2025-2026.qr"}));
    ASSERT_EQ(earlier.seasons.size(), 1u);
    EXPECT_EQ(earlier.seasons[0].GetDisplayName(), "Demo League 2025-2026");

    const CCompetition before = Read("Demo League 2025-2026.qr");
    EXPECT_EQ(before.header.nKind, 1);
    EXPECT_EQ(before.header.bUseForCalculations, 1);
    EXPECT_EQ(before.header.bGoalDetails, 1);
    EXPECT_GT(before.header.nOddsRecorded, 0);
    EXPECT_TRUE(before.header.arrPreviousSeasonFiles.empty());
    // Its last round is that of the current season's last fixtures, 9 January 2027, 52 weeks back.
    EXPECT_EQ(before.header.strLastResultsDate, "10.01.2026");

    std::set<std::pair<int, int>> pairings;
    for (const CMatchData& match : before.matches) {
        pairings.insert({match.GetHomeTeam(), match.GetAwayTeam()});
        const std::string what = match.GetScoreText() + " on " + std::to_string(match.GetDate());
        EXPECT_FALSE(match.GetOddsArray().empty()) << what;
        EXPECT_GT(match.GetAverageHomeOdds(), 1.0) << what;
        EXPECT_GT(match.GetAverageDrawOdds(), 1.0) << what;
        EXPECT_GT(match.GetAverageAwayOdds(), 1.0) << what;
    }
    EXPECT_EQ(before.matches.size(), 12u * 11u);
    EXPECT_EQ(pairings.size(), before.matches.size());

    ASSERT_EQ(before.teams.size(), league.teams.size());
    std::set<int> powers;
    for (size_t i = 0; i < league.teams.size(); ++i) {
        const CTeamData& team = league.teams[i];
        const CTeamData& previous = before.teams[i];
        ASSERT_EQ(previous.GetName(), team.GetName());
        EXPECT_EQ(previous.GetMatchCount(), 22) << team.GetName();
        EXPECT_EQ(team.GetPrevOverallPower(), previous.GetAverageOverallPower()) << team.GetName();
        EXPECT_EQ(team.GetPrevHomePower(), previous.GetAverageHomePower()) << team.GetName();
        EXPECT_EQ(team.GetPrevAwayPower(), previous.GetAverageAwayPower()) << team.GetName();
        EXPECT_GT(team.GetPrevOverallPower(), 0) << team.GetName();
        powers.insert(team.GetPrevOverallPower());
    }
    EXPECT_GT(powers.size(), 1u) << "the season before was replayed";
}

TEST_F(SampleDataTest, OnlyTheDemoMatchesCarryOddsOfTheListedBookmakers)
{
    g_strDataDir = s_pFolder->Path();
    CRecordingMessages messages;
    LoadBookmakers();
    EXPECT_TRUE(messages.messages.empty());
    const std::map<int, int> markets = BookmakerMarkets();
    ASSERT_EQ(markets.size(), 12u) << "ids differ";
    EXPECT_EQ(markets.begin()->first, 1);
    EXPECT_EQ(markets.rbegin()->first, 12);
    EXPECT_GT(std::count_if(markets.begin(), markets.end(), [](const auto& m) { return m.second == 1; }), 6);

    int startLower = 0, startHigher = 0, outOfOffer = 0;
    for (const char* name : {"Demo League 2026-2027.qr", "Demo League 2025-2026.qr", "Demo Cup 2026-2027.qr",
                             "Demo Cup 2025-2026.qr", "Demo Cup 2024-2025.qr"}) {
        CCompetition demo = Read(name);
        EXPECT_EQ(demo.header.nOddsRecorded, 1) << name;
        for (const CMatchData& match : demo.matches) {
            const std::string what = std::string(name) + " " + match.GetScoreText();
            ExpectDemoOdds(match.GetOddsArray(), markets, what);
            // The stored averages are those the match computes from its entries.
            double home, draw, away;
            match.GetAverageOdds(home, draw, away);
            EXPECT_GT(home, 1.0) << what;
            EXPECT_EQ(match.GetAverageHomeOdds(), home) << what;
            for (const COddsEntry& entry : match.GetOddsArray()) {
                startLower += entry.GetStartHomeOdds() < entry.GetHomeOdds();
                startHigher += entry.GetStartHomeOdds() > entry.GetHomeOdds();
                outOfOffer += entry.IsInOffer() == 0;
            }
        }
    }
    EXPECT_GT(startLower, 0);
    EXPECT_GT(startHigher, 0);
    EXPECT_GT(outOfOffer, 0);

    for (const auto& [path, bytes] : FilesBelow(s_pFolder->Path())) {
        if (path.find("Demo") != std::string::npos || path.size() < 3 || path.substr(path.size() - 3) != ".qr")
            continue;
        CCompetition season = Read(std::filesystem::path(path).filename().string());
        EXPECT_EQ(season.header.nOddsRecorded, 0) << path;
        for (const CMatchData& match : season.matches)
            ASSERT_TRUE(match.GetOddsArray().empty() && match.GetAverageHomeOdds() == 0.0) << path;
    }
}

// Loaded as at start-up on the build day: the demo league's rounds still to
// come, after that day, with odds; together with the played matches they make
// the whole double round robin.
TEST_F(SampleDataTest, TheFixturesAreTheDemoLeaguesRoundsToCome)
{
    SetTodayOverride(GetCivilDate(kBuildDay));
    CRecordingMessages messages;
    LoadAsAtStartUp();
    ClearTodayOverride();
    EXPECT_TRUE(messages.messages.empty());
    const std::map<int, int> markets = BookmakerMarkets();

    const auto demoLeague = std::find_if(
        g_arrCompetitionFixtures.begin(), g_arrCompetitionFixtures.end(),
        [](const CCompetitionFixtures& competition) { return competition.GetName() == "Demo League 2026-2027.qr"; });
    ASSERT_NE(demoLeague, g_arrCompetitionFixtures.end());
    const CCompetitionFixtures& stored = *demoLeague;
    EXPECT_TRUE(stored.HasOpenFixtures());
    EXPECT_EQ(std::count_if(g_arrFixtures.begin(), g_arrFixtures.end(),
                            [](const CFixtureData& row) { return row.GetCompetitionName() == "Demo League 2026-2027.qr"; }),
              static_cast<long>(stored.m_arrFixtures.size()))
        << "every fixture is open";

    const CCompetition league = Read("Demo League 2026-2027.qr");
    std::set<std::pair<int, int>> pairings;
    for (const CMatchData& match : league.matches)
        pairings.insert({match.GetHomeTeam(), match.GetAwayTeam()});
    // The last four are priced by hand for the odds searches, a week after the last round.
    ASSERT_GT(stored.m_arrFixtures.size(), 4u);
    const std::vector<CFixtureEntry> rounds(stored.m_arrFixtures.begin(), stored.m_arrFixtures.end() - 4);
    for (const CFixtureEntry& fixture : rounds) {
        const std::string what = fixture.GetHomeTeamName() + " - " + fixture.GetAwayTeamName();
        EXPECT_GT(fixture.GetDate(), kBuildDay) << what;
        ASSERT_LT(fixture.GetAwayTeam(), static_cast<int>(league.teams.size())) << what;
        EXPECT_EQ(fixture.GetHomeTeamName(), league.teams[static_cast<size_t>(fixture.GetHomeTeam())].GetDisplayName());
        EXPECT_TRUE(pairings.insert({fixture.GetHomeTeam(), fixture.GetAwayTeam()}).second) << what << " twice";
        ExpectDemoOdds(fixture.GetOddsArray(), markets, what);
    }
    EXPECT_EQ(pairings.size(), 12u * 11u);
}

// The demo league's fixtures priced for the odds searches give what their
// prices promise, read from the files as the program reads them.
TEST_F(SampleDataTest, TheOddsSearchesFindTheFixturesPricedForThem)
{
    SetTodayOverride(GetCivilDate(kBuildDay));
    CRecordingMessages messages;
    LoadAsAtStartUp();
    ClearTodayOverride();
    const CCompetition league = Read("Demo League 2026-2027.qr");
    const auto name = [&](int team) { return league.teams.at(static_cast<size_t>(team)).GetDisplayName(); };

    // The fixture priced for the odds finder, whose best home odds lie far
    // above the others', may be a sure win as well.
    const std::vector<CSureWinData> sureWins = FindSureWins(g_arrCompetitionFixtures, 0);
    const auto sureWinOf = [&](int home) {
        const auto found = std::find_if(sureWins.begin(), sureWins.end(),
                                        [&](const CSureWinData& win) { return win.GetHomeTeam() == name(home); });
        return found == sureWins.end() ? -1.0 : found->GetSureWin();
    };
    EXPECT_GT(sureWinOf(2), 5.0);
    EXPECT_EQ(FormatTwoDecimals(sureWinOf(0)), "2.44");

    const auto rowsOf = [](const CViewTable& table) {
        std::vector<std::string> rows;
        for (const CViewRow& row : table.rows)
            rows.push_back(row.cells[1].text + "|" + row.cells[2].text);
        return rows;
    };
    const std::vector<std::string> removed =
        rowsOf(FindRemovedMatches(g_arrCompetitionFixtures, RemovedMatchesMode::Removed));
    EXPECT_NE(std::find(removed.begin(), removed.end(), name(4) + " - " + name(5) + "|4/6 (66.7%)"), removed.end());
    const std::vector<std::string> lowered =
        rowsOf(FindRemovedMatches(g_arrCompetitionFixtures, RemovedMatchesMode::Lowered));
    EXPECT_NE(std::find(lowered.begin(), lowered.end(), name(6) + " - " + name(7) + " (1)|4/5 (80.0%)"), lowered.end());
    g_arrFixtures.clear();
    g_arrCompetitionFixtures.clear();
}

// The real seasons are over: only the demo competitions have fixtures, in the
// fixtures file and in what the program loads from it. The favourite
// competition, a real league, has none.
TEST_F(SampleDataTest, OnlyTheDemoCompetitionsHaveFixtures)
{
    SetTodayOverride(GetCivilDate(kBuildDay));
    CRecordingMessages messages;
    LoadAsAtStartUp();
    ClearTodayOverride();
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_TRUE(IsFavoriteCompetitionFile("England Premier League 2024-2025.qr"));
    EXPECT_FALSE(IsFavoriteCompetitionFile("Demo League 2026-2027.qr"));

    std::set<std::string> stored, loaded;
    for (const CCompetitionFixtures& competition : g_arrCompetitionFixtures)
        stored.insert(competition.GetName());
    for (const CFixtureData& row : g_arrFixtures)
        loaded.insert(row.GetCompetitionName());
    const std::set<std::string> demos {"Demo Cup 2026-2027.qr", "Demo League 2026-2027.qr"};
    EXPECT_EQ(stored, demos);
    EXPECT_EQ(loaded, demos);
    g_arrFixtures.clear();
    g_arrCompetitionFixtures.clear();
}

// A prediction pass over all the fixtures predicts every demo league fixture
// from enough matches of both teams and, as the league chains to a previous
// season, which the predictor wants, above 0.
TEST_F(SampleDataTest, ThePredictionPassPredictsTheDemoLeaguesFixtures)
{
    SetTodayOverride(GetCivilDate(kBuildDay));
    CRecordingMessages messages;
    LoadAsAtStartUp();
    LoadForecast();
    ClearTodayOverride();
    EXPECT_TRUE(messages.messages.empty());

    CFixturesListSettings settings;
    settings.fixtureSet = kAllCompetitionsFixtures;
    settings.fixtureCount = static_cast<int>(g_arrFixtures.size());
    CViewTable table;
    table.columns = BuildFixtureColumns(settings.fixtureCount, settings.columnsType);
    CFixturesListState state;
    CFixtureCompetitions read;
    RunFixturesPass(true, settings, g_arrFixtures, table, state, read, {});
    const CFixturesPassResult result = RunFixturesPass(false, settings, g_arrFixtures, table, state, read, {});
    EXPECT_EQ(result.end, FixturesPassEnd::Finished);
    for (const CFixtureData& row : g_arrFixtures) {
        SCOPED_TRACE(row.GetFixture().GetHomeTeamName() + " - " + row.GetFixture().GetAwayTeamName());
        EXPECT_TRUE(row.AreValuesCached());
        // A cup is not predicted.
        if (row.GetCompetitionName() == "Demo Cup 2026-2027.qr") {
            EXPECT_FALSE(row.IsPredictionAvailable());
            continue;
        }
        EXPECT_TRUE(row.IsPredictionAvailable());
        EXPECT_TRUE(row.HasEnoughMatches());
        EXPECT_GT(row.GetPredictedValue(0), 0.0);
        EXPECT_GT(row.GetPredictedValue(1), 0.0);
    }
    g_arrFixtures.clear();
    g_arrCompetitionFixtures.clear();
}

// The generated fixtures give the odds finder something to find: best odds a
// tenth or more above the average, a home team that won its latest three home
// matches, and fixtures of both demo competitions.
TEST_F(SampleDataTest, TheFixturesServeTheOddsFinder)
{
    SetTodayOverride(GetCivilDate(kBuildDay));
    CRecordingMessages messages;
    LoadAsAtStartUp();
    ClearTodayOverride();
    const std::map<int, int> markets = BookmakerMarkets();
    std::set<std::string> competitions;
    bool wideOdds = false;
    bool homeRun = false;
    for (const CFixtureData& row : g_arrFixtures) {
        const CFixtureEntry& fixture = row.GetFixture();
        competitions.insert(row.GetCompetitionName());
        ExpectDemoOdds(fixture.GetOddsArray(), markets, fixture.GetHomeTeamName());
        std::array<double, 3> average {}, best {};
        row.GetAverageOdds(average[0], average[1], average[2]);
        row.GetMaxOdds(best[0], best[1], best[2]);
        for (size_t i = 0; i < 3; ++i)
            wideOdds = wideOdds || (average[i] > 1.0 && best[i] / average[i] >= 1.10);
        const CCompetition competition = Read(row.GetCompetitionName());
        for (const CSeriesData& record : ReplaySeries(competition.teams, competition.matches)) {
            homeRun = homeRun || (record.GetName() == fixture.GetHomeTeamName() &&
                                  record.GetLength(CSeriesData::kHomeMatches + CSeriesData::kWins) >= 3);
        }
    }
    EXPECT_TRUE(wideOdds);
    EXPECT_TRUE(homeRun);
    EXPECT_EQ(competitions.count("Demo League 2026-2027.qr"), 1u);
    EXPECT_EQ(competitions.count("Demo Cup 2026-2027.qr"), 1u);
    g_arrFixtures.clear();
    g_arrCompetitionFixtures.clear();
}

// The fixtures lie after the build day whatever its weekday, within the
// fixtures file's load window; the league's season before is played on the
// days of the current rounds, played or to come, 52 weeks back.
TEST(DemoCompetitionsTest, TheFixturesAndTheSeasonBeforeFollowTheBuildDay)
{
    for (const int32_t buildDay : {20261212, 20261213, 20261214, 20270101, 20270630}) {
        SCOPED_TRACE(buildDay);
        const std::vector<CDemoCompetition> demos = MakeDemoCompetitions(buildDay);
        ASSERT_EQ(demos.size(), 2u);
        EXPECT_TRUE(demos[1].fixtures.empty());
        ASSERT_FALSE(demos[0].fixtures.empty());
        std::multiset<int32_t> yearBefore;
        for (const CFixtureEntry& fixture : demos[0].fixtures) {
            EXPECT_GT(fixture.GetDate(), buildDay);
            EXPECT_LE(fixture.GetDate(), AddDaysToDateNumber(buildDay, 150));
            yearBefore.insert(AddDaysToDateNumber(fixture.GetDate(), -364));
        }
        for (const CMatchData& match : demos[0].competition.matches)
            yearBefore.insert(AddDaysToDateNumber(match.GetDate(), -364));

        ASSERT_EQ(demos[0].earlierEditions.size(), 1u);
        std::multiset<int32_t> earlierDates;
        for (const CMatchData& match : demos[0].earlierEditions[0].matches)
            earlierDates.insert(match.GetDate());
        EXPECT_EQ(earlierDates, yearBefore);
    }
}
