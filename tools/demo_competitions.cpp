#include "demo_competitions.h"

#include "demo_random.h"

#include "model/competition_list.h"
#include "model/helpers.h"

#include <algorithm>
#include <utility>

namespace {

// Clubs 0..11 play the league; all sixteen play the cup.
const char* const kClubs[] = {
    "Amberford Rovers", "Brackwater Town",   "Coldmere United",  "Dunhollow Athletic", "Eastvale Wanderers",
    "Fernbridge City",  "Glenmarsh Albion",  "Harrowby Swifts",  "Ironmoor Harriers",  "Kestrelbay Rangers",
    "Larkspur Vale",    "Millbrook Pioneers", "Nettlecombe Miners", "Oakhurst Ramblers", "Pebblestone Sports",
    "Quarrytop Villa",
};
constexpr int kLeagueClubs = 12;
constexpr int kCupClubs = 16;

const char* const kFirstNames[] = {"Aldo", "Bram", "Caius", "Dorian", "Emric", "Fenn", "Gideon",
                                   "Hollis", "Ivo", "Jory", "Lucan", "Milo", "Noak"};
const char* const kSurnames[] = {"Ashcombe", "Brindle", "Carrow",  "Dunstan", "Elwick",  "Farrant", "Gorsedge",
                                 "Hallam",   "Inchley", "Jessop",  "Kettley", "Loxley",  "Marwood", "Nettleby",
                                 "Orrin",    "Pellow",  "Quennel", "Rudgard", "Stavely"};
constexpr int kPlayersPerClub = 8;
static_assert(kCupClubs * kPlayersPerClub <= static_cast<int>(std::size(kFirstNames) * std::size(kSurnames)));

constexpr int kLeagueRounds = 2 * (kLeagueClubs - 1);
// The rounds after the build day have no match records yet.
constexpr int kUnplayedRounds = 4;
constexpr int kPointsDeducted = 6;

constexpr int kSaturday = 6; // weekday of a date, 0 for Sunday

std::string PlayerName(int club, int player)
{
    // 13 first names and 19 surnames: the pairs of the first 247 players all
    // differ, and so do the surnames of the players of one club.
    const size_t number = static_cast<size_t>(club * kPlayersPerClub + player);
    return std::string(kFirstNames[number % std::size(kFirstNames)]) + " " + kSurnames[number % std::size(kSurnames)];
}

std::vector<int> SortedMinutes(CDemoRandom& random, int count, int from, int to)
{
    std::vector<int> minutes;
    for (int i = 0; i < count; ++i)
        minutes.push_back(random.Between(from, to));
    std::sort(minutes.begin(), minutes.end());
    return minutes;
}

// The goals of a club at those minutes: a few penalties, and now and then an
// own goal of the opponent, listed with the side that profited.
void AddGoals(CDemoRandom& random, CPlayerEventArray& goals, int club, int opponent, const std::vector<int>& minutes)
{
    for (int minute : minutes) {
        const int kind = random.Below(100);
        if (kind < 6)
            goals.emplace_back(minute, PlayerName(opponent, random.Below(kPlayersPerClub)) + " (og)");
        else if (kind < 16)
            goals.emplace_back(minute, PlayerName(club, random.Below(kPlayersPerClub)) + " (pen)");
        else
            goals.emplace_back(minute, PlayerName(club, random.Below(kPlayersPerClub)));
    }
}

CPlayerEventArray RedCards(CDemoRandom& random, int club)
{
    CPlayerEventArray cards;
    if (random.Chance(8))
        cards.emplace_back(random.Between(20, 90), PlayerName(club, random.Below(kPlayersPerClub)));
    return cards;
}

int HomeGoals(CDemoRandom& random) { return random.Weighted({24, 34, 24, 11, 5, 2}); }
int AwayGoals(CDemoRandom& random) { return random.Weighted({34, 36, 19, 8, 3}); }

CMatchData PlayedMatch(CDemoRandom& random, int date, int home, int away, int homeGoals, int awayGoals,
                       const std::vector<int>& homeMinutes, const std::vector<int>& awayMinutes)
{
    CPlayerEventArray homeScorers, awayScorers;
    AddGoals(random, homeScorers, home, away, homeMinutes);
    AddGoals(random, awayScorers, away, home, awayMinutes);
    CMatchData match;
    match.SetDate(date);
    match.SetTeams(home, away);
    match.SetGoals(homeGoals, awayGoals, homeScorers, awayScorers, RedCards(random, home), RedCards(random, away));
    return match;
}

CTeamArray MakeTeams(int count)
{
    CTeamArray teams;
    for (int club = 0; club < count; ++club) {
        CTeamData team;
        team.SetNameAndId(club, kClubs[club]);
        team.SetDisplayName(kClubs[club]);
        teams.push_back(team);
    }
    return teams;
}

std::vector<int> ShuffledClubs(CDemoRandom& random, int count)
{
    std::vector<int> clubs;
    for (int club = 0; club < count; ++club)
        clubs.push_back(club);
    for (int i = count - 1; i > 0; --i)
        std::swap(clubs[static_cast<size_t>(i)], clubs[static_cast<size_t>(random.Below(i + 1))]);
    return clubs;
}

int Weekday(int32_t date)
{
    // 1 January 1970 was a Thursday.
    return static_cast<int>(((DaysFromCivil(GetCivilDate(date)) + 4) % 7 + 7) % 7);
}

// The pairs of one round of a double round robin by the circle method: the
// last club stays put while the others turn; the second half repeats the first
// with home and away swapped.
std::vector<std::pair<int, int>> RoundPairs(const std::vector<int>& clubs, int round)
{
    const int turning = kLeagueClubs - 1;
    const int r = round % turning;
    std::vector<std::pair<int, int>> pairs;
    pairs.emplace_back(clubs[static_cast<size_t>(r)], clubs[static_cast<size_t>(turning)]);
    if (r % 2 == 1)
        std::swap(pairs.back().first, pairs.back().second);
    for (int i = 1; i < kLeagueClubs / 2; ++i) {
        pairs.emplace_back(clubs[static_cast<size_t>((r + i) % turning)],
                           clubs[static_cast<size_t>((r - i + turning) % turning)]);
        if (i % 2 == 0)
            std::swap(pairs.back().first, pairs.back().second);
    }
    if (round >= turning)
        for (auto& pair : pairs)
            std::swap(pair.first, pair.second);
    return pairs;
}

// A competition of the season with goal details and its clubs.
CDemoCompetition StartCompetition(const char* leagueCode, const char* name, int firstYear, int kind, int clubs)
{
    CDemoCompetition demo;
    demo.leagueCode = leagueCode;
    CCompetitionHeader& header = demo.competition.header;
    header.strDisplayName = std::string(name) + " " + std::to_string(firstYear) + "-" + std::to_string(firstYear + 1);
    header.nKind = kind;
    header.bGoalDetails = 1;
    header.nPredictionsRange = 250;
    // The generated odds are stored with the matches.
    header.nOddsRecorded = 1;
    demo.competition.teams = MakeTeams(clubs);
    return demo;
}

// The rounds up to the one of lastRoundDate are played a week apart; the
// rest follow weekly from firstFixtureDate, as fixtures or, for a finished
// season, played as well.
CDemoCompetition MakeLeague(CDemoRandom& random, int firstYear, int32_t lastRoundDate, int32_t firstFixtureDate,
                            bool finished)
{
    CDemoCompetition demo = StartCompetition(kDemoLeagueCode, "Demo League", firstYear, kKindLeague, kLeagueClubs);
    CCompetitionHeader& header = demo.competition.header;
    header.bUseForCalculations = 1;
    header.nPointsWin = 3;
    header.nPointsDraw = 1;
    header.nChampionsPromotionPlaces = 2;
    header.nUefaPromotionBaragePlaces = 2;
    header.nDirectRelegationPlaces = 2;

    CTableCorrections corrections {};
    corrections[kPointsCorrection] = -kPointsDeducted;
    demo.competition.teams[static_cast<size_t>(random.Below(kLeagueClubs))].SetTableCorrections(corrections);

    const std::vector<int> clubs = ShuffledClubs(random, kLeagueClubs);
    const int played = kLeagueRounds - kUnplayedRounds;
    // The home club of the first fixture to come won its last three home
    // matches: the odds finder's filter of a home team on such a run has a
    // fixture to find.
    const int onARun = finished ? -1 : RoundPairs(clubs, played).front().first;
    std::vector<int> runRounds;
    for (int round = played - 1; round >= 0 && runRounds.size() < 3; --round) {
        const std::vector<std::pair<int, int>> pairs = RoundPairs(clubs, round);
        if (std::any_of(pairs.begin(), pairs.end(), [&](const auto& pair) { return pair.first == onARun; }))
            runRounds.push_back(round);
    }
    for (int round = 0; round < kLeagueRounds; ++round) {
        const int32_t date = round < played ? AddDaysToDateNumber(lastRoundDate, -7L * (played - 1 - round))
                                            : AddDaysToDateNumber(firstFixtureDate, 7L * (round - played));
        const bool runRound = std::find(runRounds.begin(), runRounds.end(), round) != runRounds.end();
        for (const auto& [home, away] : RoundPairs(clubs, round)) {
            if (round < played || finished) {
                int homeGoals = HomeGoals(random);
                const int awayGoals = AwayGoals(random);
                if (runRound && home == onARun)
                    homeGoals = std::max(homeGoals, awayGoals + 1);
                // A league keeps no minute after 90: stoppage time counts as the 90th.
                demo.competition.matches.push_back(PlayedMatch(random, date, home, away, homeGoals, awayGoals,
                                                               SortedMinutes(random, homeGoals, 1, 90),
                                                               SortedMinutes(random, awayGoals, 1, 90)));
                continue;
            }
            CFixtureEntry fixture;
            fixture.Set(home, away, kClubs[home], kClubs[away], date, "15:00", 0);
            demo.fixtures.push_back(fixture);
        }
    }
    return demo;
}

enum class Finish { Regular, StoppageTime, ExtraTime, Penalties, Awarded };

// How each cup match ends, round by round: every kind at least once.
const Finish kCupFinishes[kCupClubs - 1] = {
    Finish::Regular,      Finish::ExtraTime, Finish::Regular, Finish::Awarded,   Finish::Regular,
    Finish::Penalties,    Finish::StoppageTime, Finish::Regular, // 1st Round
    Finish::Regular,      Finish::Penalties, Finish::Regular, Finish::ExtraTime, // Quarter Final
    Finish::StoppageTime, Finish::Regular,                                        // Semi Final
    Finish::ExtraTime,                                                            // Final
};
const int kCupRounds[] = {31, 47, 48, 49}; // "1st Round", "Quarter Final", "Semi Final", "Final"
// The history of each competition: editions before the current one.
constexpr int kEarlierCupEditions = 2;
constexpr int kEarlierLeagueSeasons = 1;

// A knock-out match; returns the winner.
int PlayCupMatch(CDemoRandom& random, CMatchArray& matches, int date, int round, int home, int away, Finish finish)
{
    const bool homeWins = random.Chance(50);
    const int winner = homeWins ? home : away;
    const int level = random.Between(0, 2); // the goals of each side that end level
    std::vector<int> winnerMinutes = SortedMinutes(random, level, 1, 89);
    const std::vector<int> loserMinutes = SortedMinutes(random, level, 1, 89);
    int winnerGoals = level + 1;
    switch (finish) {
    case Finish::Regular: {
        int homeGoals, awayGoals;
        do {
            homeGoals = HomeGoals(random);
            awayGoals = AwayGoals(random);
        } while (homeGoals == awayGoals);
        matches.push_back(PlayedMatch(random, date, home, away, homeGoals, awayGoals,
                                      SortedMinutes(random, homeGoals, 1, 90), SortedMinutes(random, awayGoals, 1, 90)));
        matches.back().SetRound(round);
        return homeGoals > awayGoals ? home : away;
    }
    case Finish::StoppageTime:
        winnerMinutes.push_back(random.Between(91, 95));
        break;
    case Finish::ExtraTime:
        winnerMinutes.push_back(random.Between(91, 120));
        break;
    case Finish::Penalties:
        // The shoot-out adds one goal to the winner's score, none to the goal list.
        break;
    case Finish::Awarded: {
        CMatchData match;
        match.SetDate(date);
        match.SetTeams(home, away);
        const CPlayerEventArray awarded(3, CPlayerEvent(-1, "<Awarded>"));
        match.SetGoals(homeWins ? 3 : 0, homeWins ? 0 : 3, homeWins ? awarded : CPlayerEventArray(),
                       homeWins ? CPlayerEventArray() : awarded, {}, {});
        match.SetRound(round);
        matches.push_back(match);
        return winner;
    }
    }
    const int loserGoals = level;
    matches.push_back(PlayedMatch(random, date, home, away, homeWins ? winnerGoals : loserGoals,
                                  homeWins ? loserGoals : winnerGoals, homeWins ? winnerMinutes : loserMinutes,
                                  homeWins ? loserMinutes : winnerMinutes));
    CMatchData& match = matches.back();
    match.SetRound(round);
    if (finish == Finish::ExtraTime || finish == Finish::Penalties) {
        match.SetOvertime(1);
        match.SetOvertimeKind(finish == Finish::ExtraTime ? 1 : 2);
    }
    return winner;
}

CDemoCompetition MakeCup(CDemoRandom& random, int firstYear, int32_t finalDate)
{
    CDemoCompetition demo = StartCompetition(kDemoCupCode, "Demo Cup", firstYear, kKindCupOvertime, kCupClubs);
    demo.competition.header.bOvertimeResults = 1;

    std::vector<int> clubs = ShuffledClubs(random, kCupClubs);
    const Finish* finish = kCupFinishes;
    for (size_t r = 0; r < std::size(kCupRounds); ++r) {
        // Four weeks between the rounds, midweek.
        const int32_t date = AddDaysToDateNumber(finalDate, -28L * static_cast<long>(std::size(kCupRounds) - 1 - r));
        std::vector<int> winners;
        for (size_t i = 0; i + 1 < clubs.size(); i += 2)
            winners.push_back(PlayCupMatch(random, demo.competition.matches, date, kCupRounds[r], clubs[i],
                                           clubs[i + 1], *finish++));
        clubs = winners;
    }
    return demo;
}

// Adds the editions make(1), make(2), ... make(count) (each that many years
// back) and chains every edition to the one before it.
template <typename MakeEdition>
void AddEarlierEditions(CDemoCompetition& demo, int count, MakeEdition make)
{
    for (int back = 1; back <= count; ++back)
        demo.earlierEditions.push_back(make(back).competition);
    CCompetitionHeader* later = &demo.competition.header;
    for (CCompetition& edition : demo.earlierEditions) {
        later->arrPreviousSeasonFiles = {edition.header.strDisplayName + kCompetitionExtension};
        later = &edition.header;
    }
}

} // namespace

std::vector<CDemoCompetition> MakeDemoCompetitions(int32_t buildDay)
{
    int year, month, day;
    SplitDateNumber(buildDay, year, month, day);
    const int firstYear = month >= 7 ? year : year - 1;
    // The last round was played in the week before the build day, on its Saturday.
    const int32_t dayBefore = AddDaysToDateNumber(buildDay, -1);
    const int32_t lastRoundDate = AddDaysToDateNumber(dayBefore, -((Weekday(dayBefore) - kSaturday + 7) % 7));

    // The next round a week on, or a week later when that is the build day itself.
    int32_t firstFixtureDate = AddDaysToDateNumber(lastRoundDate, 7);
    if (firstFixtureDate <= buildDay)
        firstFixtureDate = AddDaysToDateNumber(firstFixtureDate, 7);

    CDemoRandom random(20260714u);
    std::vector<CDemoCompetition> demos;
    demos.push_back(MakeLeague(random, firstYear, lastRoundDate, firstFixtureDate, /*finished=*/false));
    // The cup final on the Wednesday before the last league round.
    const int32_t finalDate = AddDaysToDateNumber(lastRoundDate, -3);
    demos.push_back(MakeCup(random, firstYear, finalDate));

    // The earlier editions come from generators of their own: the current
    // competitions, and those of the other competition, stay as they were
    // without them. A year back is 52 weeks, so the weekdays stay.
    CDemoRandom earlierLeagueRandom(20250715u);
    AddEarlierEditions(demos.front(), kEarlierLeagueSeasons, [&](int back) {
        return MakeLeague(earlierLeagueRandom, firstYear - back, AddDaysToDateNumber(lastRoundDate, -364L * back),
                          AddDaysToDateNumber(firstFixtureDate, -364L * back), /*finished=*/true);
    });
    CDemoRandom earlierCupRandom(20250714u);
    AddEarlierEditions(demos.back(), kEarlierCupEditions, [&](int back) {
        return MakeCup(earlierCupRandom, firstYear - back, AddDaysToDateNumber(finalDate, -364L * back));
    });
    return demos;
}
