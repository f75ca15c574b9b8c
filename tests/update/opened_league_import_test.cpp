/*
 * Tests ImportOpenedLeague, which reads a league file for the open competition and merges it into
 * that season's stored file and the open globals. SetUp writes and opens a three-team season kept
 * in m_open. ServerSeason builds the server's four-team version with other ids, names, start
 * powers and counters, LeagueBytes serialises it and Run imports it. The tests check which team
 * fields come from the file and which stay. They also check that bad match indices, a cut file, a
 * stop request or an older format version change neither files nor globals, and how
 * GetLeagueFileName derives the league file's name.
 */
#include "update/opened_league_import.h"

#include "import_fixture.h"
#include "model/globals.h"
#include "update/import_support.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <tuple>

namespace {

// Relative to the data directory: WriteOpenSeason writes it through DataFile, and ReadSeason reads
// it back from there.
const char* const kSeason = "Data/Test/League2026.qr";

// The fifteen values that a league file brings to a team already open.
std::array<int, 15> MatchCounters(const CTeamData& team)
{
    // The order is fixed so two whole sets compare in one EXPECT_EQ.
    return {team.GetLastMatchDate(),  team.GetHomeMatchCount(),  team.GetAwayMatchCount(),
            team.GetHomePowerSum(),    team.GetAwayPowerSum(),    team.GetOverallPowerSum(),
            team.GetOverallPower(),    team.GetMinOverallPower(), team.GetMaxOverallPower(),
            team.GetHomePower(),       team.GetMinHomePower(),    team.GetMaxHomePower(),
            team.GetAwayPower(),       team.GetMinAwayPower(),    team.GetMaxAwayPower()};
}

void SetMatchCounters(CTeamData& team, int base)
{
    // Every counter gets a distinct value from base so a swapped or missed one shows. For example,
    // base 50 (the server's Beta) gives home count 51, overall power 1056 and last date 20260800 +
    // 50 % 30 = 20260820.
    team.SetLastMatchDate(20260800 + base % 30);
    team.SetHomeMatchCount(base + 1);
    team.SetAwayMatchCount(base + 2);
    team.SetHomePowerSum(base * 100 + 3);
    team.SetAwayPowerSum(base * 100 + 4);
    team.SetOverallPowerSum(base * 100 + 5);
    team.SetOverallPower(base + 1006);
    team.SetMinOverallPower(base + 907);
    team.SetMaxOverallPower(base + 1108);
    team.SetHomePower(base + 1009);
    team.SetMinHomePower(base + 910);
    team.SetMaxHomePower(base + 1111);
    team.SetAwayPower(base + 1012);
    team.SetMinAwayPower(base + 913);
    team.SetMaxAwayPower(base + 1114);
}

// Who a team is and where it started: what the open competition keeps.
auto Identity(const CTeamData& team)
{
    // A tuple lets all nine fields compare in one expectation, and a mismatch prints every value.
    return std::make_tuple(team.GetId(), team.GetLeagueChangeMark(), team.GetAlias(), team.GetName(),
                           team.GetDisplayName(), team.GetStartOverallPower(), team.GetStartHomePower(),
                           team.GetStartAwayPower(), team.GetTableCorrections());
}

CTeamData MakeTeam(int id, const std::string& name, int start, int counters, int correction, int mark)
{
    CTeamData team;
    team.SetNameAndId(id, name);
    team.SetDisplayName(name + " FC");
    team.SetAlias(name.substr(0, 3));
    // Start powers are overall start, home start + 10 and away start - 10.
    team.SetStartPowers(start, start + 10, start - 10);
    team.SetLeagueChangeMark(mark);
    CTableCorrections corrections{};
    // Only the points and home goals-for corrections are set, to correction and correction + 1.
    // The rest of the zero-initialised array stays zero.
    corrections[kPointsCorrection] = correction;
    corrections[kHomeGoalsForCorrection] = correction + 1;
    team.SetTableCorrections(corrections);
    SetMatchCounters(team, counters);
    return team;
}

CMatchData MakeMatch(int date, int home, int away, int homeGoals, int awayGoals)
{
    // No events and no overtime, powers of 1000, 990, 1010 and 980, zero odds and round 0.
    CMatchData match({}, {}, {}, {}, 0, 0, date, home, away, homeGoals, awayGoals, 1000, 990, 1010, 980, 0.0, 0.0,
                     0.0, 0);
    return match;
}

class OpenedLeagueImportTest : public ImportTest
{
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        // The open season as stored here: three teams, the second under a
        // name that the server no longer uses, and one match of its own.
        m_open.header.strLastResultsDate = "01.07.2026";
        m_open.header.strDisplayName = "Our League";
        m_open.header.nKind = kKindLeagueOvertime;
        m_open.header.nPointsWin = 2;
        m_open.header.nPredictionsRange = 300;
        m_open.header.arrPreviousSeasonFiles = {"League2025.qr"};
        m_open.header.bOvertimeResults = 1;
        m_open.header.nOddsRecorded = 1;
        m_open.header.arrTexts2 = {"kept"};
        m_open.teams = {MakeTeam(0, "Alpha", 1100, 1, 2, kCameFromHigherCompetition),
                        MakeTeam(1, "Beta Old", 1000, 2, 0, kNoLeagueChange),
                        MakeTeam(2, "Gamma", 950, 3, -1, kCameFromLowerCompetition)};
        // The open season's own match, which the import replaces with the server's.
        m_open.matches = {MakeMatch(20260720, 2, 1, 0, 0)};
        WriteOpenSeason();
    }

    void WriteOpenSeason()
    {
        std::filesystem::create_directories(DataFile("Data/Test"));
        CCompetition open = m_open;
        // A failed ASSERT here returns from this helper only, not from the calling test.
        ASSERT_TRUE(WriteCompetitionFile(DataFile(kSeason), open.header, open.teams, open.matches));
        // Loading makes this season the open competition that ImportOpenedLeague works on.
        ASSERT_TRUE(LoadOpenCompetition(DataFile(kSeason)));
    }

    // The season as the server keeps it: its own names, start powers and
    // corrections, newer counters, a fourth team and three matches with
    // scorers, cards, overtime and odds.
    CCompetition ServerSeason() const
    {
        CCompetition season;
        season.header = m_open.header;
        // Only the display name differs from the open header, so the test can see that "Our
        // League" is kept.
        season.header.strDisplayName = "Server League";
        season.teams = {MakeTeam(10, "Alpha", 1300, 40, 7, kNoLeagueChange),
                        MakeTeam(11, "Beta", 1200, 50, 8, kNoLeagueChange),
                        MakeTeam(12, "Gamma", 1100, 60, 9, kNoLeagueChange),
                        MakeTeam(13, "Delta", 900, 70, 5, kCameFromLowerCompetition)};
        // A home scorer at minute 105 and overtime kind 2 check that such values pass through
        // unchanged.
        CMatchData first({CPlayerEvent(12, "Home One"), CPlayerEvent(105, "Home Late")}, {CPlayerEvent(50, "Away One")},
                         {}, {CPlayerEvent(70, "Away Red")}, 1, 2, 20260801, 0, 1, 2, 1, 1100, 990, 1050, 995, 1.8,
                         3.4, 4.5, 3);
        COddsArray odds(1);
        odds[0].SetWithMarket(7, kMarketUnknown, 1.8, 3.4, 4.5, 1.9, 3.3, 4.4, 0, true);
        first.SetOdds(odds);
        // The matches are not in date order (1, 8, then 1 August), and the stored copy must equal
        // this list, order included.
        season.matches = {first, MakeMatch(20260808, 3, 2, 0, 0), MakeMatch(20260801, 1, 0, 1, 3)};
        return season;
    }

    static std::string LeagueBytes(const std::string& date, const CCompetition& season)
    {
        CMemoryFile file("League2026.cqr_");
        WriteLeagueFile(file, date, season);
        return file.GetBytes();
    }

    static int Run(const std::string& bytes, CScriptedProgress& progress)
    {
        CMemoryFile file("League2026.cqr_", bytes);
        return ImportOpenedLeague(file, progress);
    }

    std::map<std::string, std::string> FileContents() const
    {
        std::map<std::string, std::string> contents;
        // Directories map to an empty string, so added, removed or changed paths all show in one
        // comparison.
        for (const std::string& path : AllFiles())
            contents[path] = std::filesystem::is_regular_file(path) ? ReadWholeFile(path) : std::string();
        return contents;
    }

    CCompetition m_open;
};

} // namespace

TEST_F(OpenedLeagueImportTest, TheServersMatchesAndCountersArriveAndTheOpenTeamsKeepWhoTheyAre)
{
    const CCompetition server = ServerSeason();
    CScriptedProgress progress;
    ASSERT_EQ(Run(LeagueBytes("08.08.2026", server), progress), kUpdateDone);
    EXPECT_TRUE(m_messages.messages.empty());
    EXPECT_EQ(progress.busyChanges, (std::vector<bool>{true, false}));
    EXPECT_EQ(progress.statusTexts, (std::vector<std::string>{"Updating competition"}));

    const CCompetition stored = ReadSeason(kSeason);
    // The season's settings stay; only its date comes from the file.
    CCompetitionHeader expectedHeader = m_open.header;
    expectedHeader.strLastResultsDate = "08.08.2026";
    EXPECT_EQ(stored.header, expectedHeader);

    // Positions pair the teams, whatever their names.
    ASSERT_EQ(stored.teams.size(), 4u);
    for (size_t p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        // Index p names the same team in both lists even where ids and names differ, such as 1 and
        // 11, or "Beta Old" and "Beta".
        EXPECT_EQ(Identity(stored.teams[p]), Identity(m_open.teams[p]));
        EXPECT_EQ(MatchCounters(stored.teams[p]), MatchCounters(server.teams[p]));
    }
    EXPECT_EQ(stored.teams[1].GetName(), "Beta Old");
    // 1056 is the server Beta's overall power (base 50 + 1006), now under the open name.
    EXPECT_EQ(stored.teams[1].GetOverallPower(), 1056);
    // The fourth team comes whole, league-change mark included.
    EXPECT_EQ(stored.teams[3], server.teams[3]);
    EXPECT_EQ(stored.teams[3].GetLeagueChangeMark(), kCameFromLowerCompetition);

    // The matches are the server's, the powers before each as it gives them.
    EXPECT_EQ(stored.matches, server.matches);
    ASSERT_EQ(stored.matches.size(), 3u);
    EXPECT_EQ(stored.matches[0].GetHomeScorers()[1].GetMinute(), 105);
    EXPECT_EQ(stored.matches[0].GetOvertime(), 1);
    EXPECT_EQ(stored.matches[0].GetOvertimeKind(), 2);
    EXPECT_EQ(stored.matches[0].GetOddsCount(), 1);
    // 1000 is the first power MakeMatch gave this match, kept as the file gives it.
    EXPECT_EQ(stored.matches[2].GetHomeTeamOverallPower(), 1000);

    // The open competition in memory is the stored one.
    EXPECT_EQ(g_arrTeams, stored.teams);
    EXPECT_EQ(g_arrMatches, stored.matches);
    EXPECT_EQ(g_strLastResultsDate, "08.08.2026");
}

TEST_F(OpenedLeagueImportTest, AMatchMayNameEveryTeamOfTheOutcomeAndNothingElse)
{
    // Each case sets a match index against the file's team count and the open season's three
    // teams. An index is valid below the larger of the two counts, so index 2 with two file teams
    // passes and index 3 with two fails. The 520 header bytes of keepFirst equal the 2 * 256 + 8
    // that OnlyTheCurrentFormatVersionIsRead skips.
    const struct
    {
        const char* name;
        size_t fileTeams;
        int home;
        int away;
        size_t dropLast;  // bytes cut off the end
        size_t keepFirst; // bytes kept, 0 for all
        int stopAfter;
        int expected;
    } cases[] = {
        {"a team that the file appends", 4, 3, 0, 0, 0, -1, kUpdateDone},
        {"an open team beyond the file's teams", 2, 0, 2, 0, 0, -1, kUpdateDone},
        {"past both team counts", 4, 0, 4, 0, 0, -1, kUpdateFailed},
        {"past both, the open count the larger", 2, 3, 0, 0, 0, -1, kUpdateFailed},
        {"a negative index", 4, -1, 0, 0, 0, -1, kUpdateFailed},
        {"a file cut inside its last match", 4, 0, 1, 8, 0, -1, kUpdateFailed},
        // The header, the two counts and one team and a half.
        {"a team count beyond the bytes left", 4, 0, 1, 0, 520 + 16 + 660, -1, kUpdateFailed},
        {"a stop while the teams are read", 4, 0, 1, 0, 0, 2, kUpdateFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_messages.messages.clear();
        // Rewriting and reloading the open season first keeps each case independent of the one
        // before.
        WriteOpenSeason();
        CCompetition server = ServerSeason();
        server.teams.resize(c.fileTeams);
        server.matches = {MakeMatch(20260801, 0, 1, 1, 0), MakeMatch(20260808, c.home, c.away, 2, 2)};
        std::string bytes = LeagueBytes("08.08.2026", server);
        // A non-zero keepFirst wins over dropLast.
        bytes.resize(c.keepFirst > 0 ? c.keepFirst : bytes.size() - c.dropLast);

        // Files, teams, matches and header are captured so a failed case can be shown to change
        // nothing.
        const std::map<std::string, std::string> files = FileContents();
        const CTeamArray teams = g_arrTeams;
        const CMatchArray matches = g_arrMatches;
        const CCompetitionHeader header = GetOpenCompetitionHeader();
        CScriptedProgress progress;
        progress.stopAfter = c.stopAfter;
        EXPECT_EQ(Run(bytes, progress), c.expected);
        // No case shows a message, failed ones included.
        EXPECT_TRUE(m_messages.messages.empty());
        if (c.expected == kUpdateDone) {
            EXPECT_EQ(ReadSeason(kSeason).matches, server.matches);
            // The outcome has as many teams as the larger list: three, or four when the file
            // brings a fourth.
            EXPECT_EQ(g_arrTeams.size(), 3u + (c.fileTeams > 3 ? 1u : 0u));
            continue;
        }
        EXPECT_EQ(FileContents(), files);
        EXPECT_EQ(g_arrTeams, teams);
        EXPECT_EQ(g_arrMatches, matches);
        EXPECT_EQ(GetOpenCompetitionHeader(), header);
    }
}

TEST_F(OpenedLeagueImportTest, OnlyTheCurrentFormatVersionIsRead)
{
    CMemoryFile older("League2026.cqr_");
    WriteFileCipherText(older, "05.2");
    WriteFileCipherText(older, "08.08.2026");
    WriteFileCipherInt(older, 0);
    // Skips the current file's version, date and integer fields, so the older file carries the
    // same body behind its own version text "05.2".
    const std::string body = LeagueBytes("08.08.2026", ServerSeason()).substr(2 * 256 + 8);
    older.Write(body.data(), body.size());
    const std::string stored = Bytes(kSeason);

    CScriptedProgress progress;
    EXPECT_EQ(Run(older.GetBytes(), progress), kUpdateOldVersion);
    ASSERT_EQ(m_messages.messages.size(), 1u);
    EXPECT_EQ(m_messages.messages[0].text, GetOldVersionMessage());
    // The run is rejected before any change: the stored file keeps its bytes and the open season
    // its one match.
    EXPECT_EQ(Bytes(kSeason), stored);
    EXPECT_EQ(g_arrMatches.size(), 1u);
}

TEST(LeagueFileName, IsTheCompetitionFileNameCutBeforeItsExtension)
{
    // Directories are dropped and the ".qr" extension becomes ".cqr". The spaces and hyphenated
    // years in the name stay.
    EXPECT_EQ(GetLeagueFileName("Data/England/England Premier League 2007-2008.qr"),
              "England Premier League 2007-2008.cqr");
    EXPECT_EQ(GetLeagueFileName("League2026.qr"), "League2026.cqr");
}
