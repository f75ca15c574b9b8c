/*
 * Checks that RecalculateAllPowers walks the data directory and its subfolders, and passes each
 * competition file to the progress callback. Only leagues marked for calculations are rewritten,
 * with powers replayed under the current type, and each file it cannot read or write is reported
 * with a path and a reason. The fixture writes three-team competitions replayed under the type in
 * force, and a test then switches type so that a rewritten league differs from its earlier bytes.
 */
#include "competition_fixtures.h"
#include "platform/directory_walk.h"
#include "rating/season_replay.h"
#include "storage/power_recalculation.h"
#include "storage_fixture.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

class PowerRecalculationTest : public StorageTest
{
protected:
    // A league or cup of three teams with a few results, replayed under the type in force.
    void WritePlayed(const std::string& path, int kind, int useForCalculations)
    {
        CCompetitionHeader header;
        header.nKind = kind;
        header.bUseForCalculations = useForCalculations;
        CTeamArray teams(3);
        for (int i = 0; i < 3; ++i)
            teams[static_cast<size_t>(i)].SetNameAndId(i, "T" + std::to_string(i));
        CMatchArray matches;
        // Each row holds date, home index, away index and home goals, and the away side scores 0,
        // so the rows give T0 3:0 T1, T1 0:0 T2 and T2 1:0 T0.
        const int results[][4] = {{20070101, 0, 1, 3}, {20070108, 1, 2, 0}, {20070115, 2, 0, 1}};
        for (const auto& r : results) {
            CMatchData match;
            match.SetDate(r[0]);
            match.SetTeams(r[1], r[2]);
            match.SetGoals(r[3], 0, {}, {}, {}, {});
            matches.push_back(match);
        }
        // Replaying before writing stores the powers of the type in force, so a later change of
        // type leaves them stale and gives the walk something to rewrite.
        RecalculateSeasonOfArrays(teams, matches);
        ASSERT_TRUE(WriteCompetitionFile(path, header, teams, matches));
    }

    static void SetType(int type)
    {
        g_nPowerCalculationType = type;
        SetPowerChangeFactor();
    }
};

} // namespace

TEST_F(PowerRecalculationTest, OnlyLeaguesUsedForCalculationsAreRewritten)
{
    fs::create_directories(DataFile("Leagues/Deep"));
    SetType(1);
    WritePlayed(DataFile("Leagues/Deep/League.qr"), 1, 1);
    WritePlayed(DataFile("Leagues/Capitals.QR"), 1, 1);
    WritePlayed(DataFile("Cup.qr"), 3, 0);
    WritePlayed(DataFile("Unused league.qr"), 1, 0);
    // It ends in .bak rather than .qr, so the walk does not visit it.
    WritePlayed(DataFile("League.qr.bak"), 1, 1);
    WriteWholeFile(DataFile("Damaged.qr"), std::string(200, 'x'));
    const auto before = [&](const char* name) { return ReadWholeFile(DataFile(name)); };
    const std::string cup = before("Cup.qr"), unused = before("Unused league.qr"), backup = before("League.qr.bak"),
                      damaged = before("Damaged.qr"), league = before("Leagues/Deep/League.qr");

    SetType(2);
    std::vector<std::string> seen;
    const auto failures = RecalculateAllPowers("", [&](const std::string& path) {
        // The callback gets the full path, and dropping the data directory and its separator
        // leaves the relative name. Returning true lets the walk go on.
        seen.push_back(path.substr(g_strDataDir.size() + 1));
        return true;
    });
    // The cup and the unused league are visited yet left unchanged below. The upper-case extension
    // is visited too.
    EXPECT_EQ(seen, (std::vector<std::string> {"Cup.qr", "Damaged.qr", "Leagues/Capitals.QR", "Leagues/Deep/League.qr",
                                               "Unused league.qr"}));
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].path, DataFile("Damaged.qr"));
    EXPECT_EQ(failures[0].reason.rfind("Archive problem : ", 0), 0u);
    EXPECT_EQ(before("Cup.qr"), cup);
    EXPECT_EQ(before("Unused league.qr"), unused);
    EXPECT_EQ(before("League.qr.bak"), backup);
    EXPECT_EQ(before("Damaged.qr"), damaged) << "a file that cannot be read is never written";
    EXPECT_NE(before("Leagues/Deep/League.qr"), league);

    // The league equals a replay under the new factor.
    CCompetition recalculated;
    ASSERT_TRUE(ReadCompetitionFile(DataFile("Leagues/Deep/League.qr"), recalculated));
    CTeamArray teams = recalculated.teams;
    CMatchArray matches = recalculated.matches;
    // Replaying a copy under the new type must change nothing, which shows the file already holds
    // exactly that replay.
    RecalculateSeasonOfArrays(teams, matches);
    EXPECT_EQ(recalculated.teams, teams);
    EXPECT_EQ(recalculated.matches, matches);
    EXPECT_EQ(recalculated.teams[0].GetMaxOverallPower(), 1120) << "a 3:0 win from 1000 under Aggresive";
    SetType(1);
}

TEST_F(PowerRecalculationTest, TheProgressCanStopTheWalk)
{
    WritePlayed(DataFile("A.qr"), 1, 1);
    WritePlayed(DataFile("B.qr"), 1, 1);
    int calls = 0;
    // ++calls < 1 is false on the first call, so the walk stops after one of the two files, and
    // calls staying 1 shows there is no second call.
    RecalculateAllPowers("", [&](const std::string&) { return ++calls < 1; });
    EXPECT_EQ(calls, 1);
}

TEST_F(PowerRecalculationTest, AFileThatCannotBeWrittenIsAFailure)
{
    fs::create_directories(DataFile("Locked"));
    SetType(1);
    WritePlayed(DataFile("Locked/League.qr"), 1, 1);
    WritePlayed(DataFile("Open.qr"), 1, 1);
    const std::string locked = ReadWholeFile(DataFile("Locked/League.qr"));
    SetType(2);
    // The folder takes no new file; the data directory does.
    SetPermissions(m_dataDir.Path(), 0777);
    // The league inside stays readable, so only its rewrite fails and Open.qr still goes through,
    // which gives the single failure checked below.
    SetPermissions(DataFile("Locked"), 0555);
    std::vector<CRecalculationFailure> failures;
    {
        // Root powers would pass over these permission bits, so the scope drops them for the walk
        // only, and the test skips where that cannot be done.
        const CWithoutRootPowers user;
        if (!user.IsEffective())
            GTEST_SKIP() << "file permissions cannot be made to bite here";
        failures = RecalculateAllPowers("", {});
    }
    SetPermissions(DataFile("Locked"), 0755);
    SetType(1);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].path, DataFile("Locked/League.qr"));
    EXPECT_EQ(failures[0].reason, "File problem : " + DataFile("Locked/League.qr"));
    EXPECT_EQ(ReadWholeFile(DataFile("Locked/League.qr")), locked);
}
