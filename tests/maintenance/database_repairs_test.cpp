// "Fix database", "Repair powers" and "Change files" over a hand-made data
// directory: which files each rewrites, what "Fix database" counts, and a
// damaged file left as it was while the files after it are done.

#include "check_fixture.h"
#include "maintenance/database_repairs.h"
#include "platform/directory_walk.h"
#include "rating/season_replay.h"

#include <map>

namespace {

// Eight teams whose ids are their places in this list, 0 for A to 7 for H.
const CStringArray kTeamNames = {"A", "B", "C", "D", "E", "F", "G", "H"};

CTeamArray MakeTeams()
{
    CTeamArray teams;
    for (size_t i = 0; i < kTeamNames.size(); ++i)
        teams.push_back(MakeTeam(static_cast<int>(i), kTeamNames[i]));
    return teams;
}

// Only the home overall power can be changed here; it is what sets E-F's factor key apart on the
// ninth day.
CMatchData MakePlayed(int date, int home, int away, int homeGoals, int awayGoals, int homeOverallPower = 1000)
{
    return CMatchData({}, {}, {}, {}, 0, 0, date, home, away, homeGoals, awayGoals, homeOverallPower, 1000, 1000,
                      1000, 0, 0, 0, 0);
}

// Eight days on which A plays C, B plays D, E plays G and F plays H, home and
// away in turn with equal results: A and B, C and D, E and F, G and H come to
// the ninth day with the same form, so every current-form difference there is
// 0. On the ninth day A-B 2:0 and C-D 1:1 have all powers equal, E-F 0:3 has
// the home side 100 up overall.
CMatchArray MakeCountedSeason()
{
    CMatchArray matches;
    for (int day = 1; day <= 8; ++day) {
        // Even days swap home and away, so day 1 has A at home to C and day 2 has C at home to A.
        // Dates run from 20240301 to 20240308, and every result is 1:1.
        const bool swap = day % 2 == 0;
        for (const auto& [first, second] : {std::pair {0, 2}, {1, 3}, {4, 6}, {5, 7}})
            matches.push_back(MakePlayed(20240300 + day, swap ? second : first, swap ? first : second, 1, 1));
    }
    matches.push_back(MakePlayed(20240309, 0, 1, 2, 0));
    matches.push_back(MakePlayed(20240309, 2, 3, 1, 1));
    // E hosts F with an overall power of 1100 against 1000.
    matches.push_back(MakePlayed(20240309, 4, 5, 0, 3, 1100));
    return matches;
}

// The old points 2, 1, 1, 0 are what the store rules replace, and the previous-season file links
// every season to Alpha 2023.qr.
CCompetitionHeader MakeOldPointsHeader(const std::string& name, int kind, int overtimeResults, int useForCalculations)
{
    CCompetitionHeader header = MakeHeader(name, kind, overtimeResults, useForCalculations);
    header.nPointsWin = 2;
    header.nPointsOvertimeWin = 1;
    header.nPointsDraw = 1;
    header.nPointsOvertimeLoss = 0;
    header.arrPreviousSeasonFiles = {"Alpha 2023.qr"};
    return header;
}

class DatabaseRepairsTest : public CheckFixture
{
protected:
    void SetUp() override
    {
        CheckFixture::SetUp();
        // The store rules of the maintenance mode (points 3, 2, 1, 1) show which files were rewritten.
        g_nStartMode = kMaintenanceStartMode;
    }

    // Every team of the earlier season averaged 1000 at home, away and overall,
    // so both previous-season differences are 0.
    void WriteEarlierSeason()
    {
        CTeamArray teams = MakeTeams();
        for (CTeamData& team : teams) {
            team.SetHomeMatchCount(1);
            team.SetAwayMatchCount(1);
            team.SetHomePowerSum(1000);
            team.SetAwayPowerSum(1000);
            // One home and one away match at 1000 give an overall sum of 2000.
            team.SetOverallPowerSum(2000);
        }
        // The earlier season has no matches and is not used for calculations; it only supplies
        // previous-season values, and Fix database leaves its bytes alone.
        WriteCompetition("Alpha 2023.qr", MakeHeader("Alpha 2023", 1, 0, 0), teams, {});
    }

    void WriteSeason(const std::string& path, int kind, int overtimeResults, int useForCalculations)
    {
        WriteCompetition(path, MakeOldPointsHeader(path, kind, overtimeResults, useForCalculations), MakeTeams(),
                         MakeCountedSeason());
    }

    void WriteDamaged(const std::string& path)
    {
        std::filesystem::create_directories(std::filesystem::path(DataFile(path)).parent_path());
        // Three hundred x bytes are not a competition file, so each command reports the file as
        // its one failure and leaves it as it is.
        WriteWholeFile(DataFile(path), std::string(300, 'x'));
    }

    // Maps each relative path to its bytes; an equal snapshot after a command shows those files
    // were not written.
    std::map<std::string, std::string> Snapshot(const std::vector<std::string>& paths) const
    {
        std::map<std::string, std::string> bytes;
        for (const std::string& path : paths)
            bytes[path] = ReadWholeFile(DataFile(path));
        return bytes;
    }

    CCompetition ReadBack(const std::string& path) const
    {
        CCompetition competition;
        EXPECT_TRUE(ReadCompetitionFile(DataFile(path), competition)) << path;
        return competition;
    }

    static std::vector<int> Points(const CCompetition& competition)
    {
        const CCompetitionHeader& header = competition.header;
        return {header.nPointsWin, header.nPointsOvertimeWin, header.nPointsDraw, header.nPointsOvertimeLoss};
    }

    void ExpectOnlyFailure(const CCompetitionFileFailures& failures, const std::string& path) const
    {
        ASSERT_EQ(failures.GetFailures().size(), 1u);
        EXPECT_EQ(failures.GetFailures()[0].path, DataFile(path));
    }
};

} // namespace

TEST_F(DatabaseRepairsTest, FixDatabaseCountsOnlyTheCalculatedLeaguesAndStoresThem)
{
    WriteEarlierSeason();
    WriteSeason("Alpha 2024.qr", 1, 0, 1);
    WriteSeason("Beta 2024.qr", 1, 0, 1);
    WriteSeason("Cup.qr", 3, 0, 1);
    WriteSeason("Overtime.qr", 1, 1, 1);
    WriteSeason("Unused.qr", 1, 0, 0);
    WriteDamaged("Old/Damaged.qr");
    // Equal factor codes in two leagues: the league code keeps them apart.
    AddCompetition("Alpha League", {CCompetitionPartData("ALP", "Alpha 2024.qr", 0)});
    AddCompetition("Beta League", {CCompetitionPartData("BET", "Beta 2024.qr", 0)});
    const std::vector<std::string> untouched = {"Alpha 2023.qr", "Cup.qr", "Overtime.qr", "Unused.qr",
                                                "Old/Damaged.qr"};
    const auto before = Snapshot(untouched);

    CFactorStatisticsMap statistics = {{"stale", "1-0-0-0-0-0-0#1:0"}};
    std::vector<std::string> shown;
    CCompetitionFileFailures failures;
    const size_t walks = GetFolderWalkCount();
    // The callback gets each full path; cutting the data directory and its separator gives the
    // relative paths compared below.
    FixDatabaseFolder("", statistics, [&](const std::string& path) {
        shown.push_back(path.substr(g_strDataDir.size() + 1));
        return true;
    }, failures);
    // The walk counter moves by exactly one, so looking up each league's previous seasons starts
    // no walk of its own.
    EXPECT_EQ(GetFolderWalkCount() - walks, 1u) << "its own walk: each league's chain is found in the one index";

    // With all powers and forms equal every factor value is 5000, while E's 100-point overall lead
    // makes the first one 5100. A-B 2:0 and C-D 1:1 share the equal key with both scores listed,
    // E-F 0:3 has the other, and the stale entry is gone.
    const std::string equal = "5000_AF_5000_CF_5000_HA_5000_HIA_5000_HIH_";
    const std::string homeUp = "5100_AF_5000_CF_5000_HA_5000_HIA_5000_HIH_";
    const CFactorStatisticsMap expected = {
        {equal + "ALP", "0-1-0-1-0-0-0#2:0|1:1"}, {homeUp + "ALP", "0-0-0-0-0-0-1#0:3"},
        {equal + "BET", "0-1-0-1-0-0-0#2:0|1:1"}, {homeUp + "BET", "0-0-0-0-0-0-1#0:3"},
    };
    EXPECT_EQ(statistics, expected);
    // Every file is shown, including the damaged one and those not counted.
    EXPECT_EQ(shown, (std::vector<std::string> {"Alpha 2023.qr", "Alpha 2024.qr", "Beta 2024.qr", "Cup.qr",
                                                "Old/Damaged.qr", "Overtime.qr", "Unused.qr"}));
    ExpectOnlyFailure(failures, "Old/Damaged.qr");
    EXPECT_EQ(Snapshot(untouched), before);
    // Only the two counted leagues are stored again: their points become 3, 2, 1, 1 and their
    // matches are unchanged.
    for (const char* league : {"Alpha 2024.qr", "Beta 2024.qr"}) {
        const CCompetition stored = ReadBack(league);
        EXPECT_EQ(Points(stored), (std::vector<int> {3, 2, 1, 1})) << league;
        EXPECT_EQ(stored.matches, MakeCountedSeason()) << league;
    }
    // The list starts again in each new folder, and goes on when the walk comes back up.
    EXPECT_EQ(ReadWholeFile(DataFile(kFixDatabaseListName)),
              DataFile("Old/Damaged.qr") + "\r\n" + DataFile("Overtime.qr") + "\r\n" + DataFile("Unused.qr") + "\r\n");
}

TEST_F(DatabaseRepairsTest, RepairPowersReplaysEveryKindUsedForCalculationsWithoutOvertimeResults)
{
    struct Case
    {
        const char* path;
        int kind;
        int overtimeResults;
        int useForCalculations;
        bool replayed;
    };
    // Kinds 1, 3 and 2 are replayed when used for calculations without overtime results; a file
    // with overtime results, or one not used, keeps its bytes.
    const Case cases[] = {
        {"League.qr", 1, 0, 1, true},       {"Cup.qr", 3, 0, 1, true},
        {"Overtime kind.qr", 2, 0, 1, true}, {"Overtime results.qr", 1, 1, 1, false},
        {"Unused.qr", 1, 0, 0, false},
    };
    WriteEarlierSeason();
    WriteDamaged("A damaged.qr");
    for (const Case& c : cases)
        WriteSeason(c.path, c.kind, c.overtimeResults, c.useForCalculations);
    std::vector<std::string> paths = {"A damaged.qr"};
    for (const Case& c : cases)
        paths.push_back(c.path);
    const auto before = Snapshot(paths);

    CCompetitionFileFailures failures;
    RepairPowersFolder("", {}, failures);

    ExpectOnlyFailure(failures, "A damaged.qr");
    EXPECT_EQ(ReadWholeFile(DataFile("A damaged.qr")), before.at("A damaged.qr"));
    for (const Case& c : cases) {
        if (!c.replayed) {
            EXPECT_EQ(ReadWholeFile(DataFile(c.path)), before.at(c.path)) << c.path;
            continue;
        }
        // The expected file is the replay of fresh arrays by RecalculateSeasonOfArrays, which is
        // the same season the file was written with.
        CTeamArray teams = MakeTeams();
        CMatchArray matches = MakeCountedSeason();
        RecalculateSeasonOfArrays(teams, matches);
        const CCompetition stored = ReadBack(c.path);
        EXPECT_EQ(stored.matches, matches) << c.path;
        EXPECT_EQ(stored.teams, teams) << c.path;
        // Guards against a replay that leaves the matches as written, which would make the
        // equality above prove nothing.
        EXPECT_NE(stored.matches, MakeCountedSeason()) << "the stored powers were not a replay";
    }
}

TEST_F(DatabaseRepairsTest, ChangeFilesStoresEveryFileAgainUnderTheStoreRules)
{
    // A cup with overtime results that is not used for calculations and a league two folders down
    // are both stored again. The damaged file between them stays as it is, and the walk goes on
    // past it.
    WriteSeason("Cup.qr", 3, 1, 0);
    WriteDamaged("Deep/Damaged.qr");
    WriteSeason("Deep/Later/League.qr", 1, 0, 1);
    const std::string damaged = ReadWholeFile(DataFile("Deep/Damaged.qr"));

    CCompetitionFileFailures failures;
    ChangeFilesFolder("", {}, failures);

    ExpectOnlyFailure(failures, "Deep/Damaged.qr");
    EXPECT_EQ(ReadWholeFile(DataFile("Deep/Damaged.qr")), damaged);
    for (const char* path : {"Cup.qr", "Deep/Later/League.qr"}) {
        const CCompetition stored = ReadBack(path);
        EXPECT_EQ(Points(stored), (std::vector<int> {3, 2, 1, 1})) << path;
        EXPECT_EQ(stored.matches, MakeCountedSeason()) << "matches keep their order and powers";
    }
}
