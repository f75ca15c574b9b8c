/*
 * Tests the reading of earlier seasons. A competition's header names its previous season files,
 * and ReadEarlierSeasons follows that chain level by level. It fills CEarlierSeasons with each
 * read season and one merged team list per level, and it writes previous-season averages into the
 * open competition's teams. A team is matched by name, ignoring case, or else by the position its
 * league-change mark gives in the first level's list; a negative mark stays as the value. The
 * tests also cover chains that loop back, a missing first file, the globals filled when a
 * competition is opened, and folders whose names contain a backslash.
 */
#include "competition_fixtures.h"
#include "storage_fixture.h"

#include "platform/directory_walk.h"

#include <filesystem>

namespace {

// Adds helpers that write a played season file and build the open competition's teams.
class EarlierSeasonsTest : public StorageTest
{
protected:
    // A season whose teams played one match each way; the home side wins both.
    static void WritePlayedSeason(const std::string& fileName, const CStringArray& previous,
                                  const std::vector<std::string>& names, int homePowerSum)
    {
        CCompetitionHeader header;
        header.strDisplayName = fileName + " shown";
        header.nKind = 1;
        header.bUseForCalculations = 1;
        // The previous-season file names in the header are what the reader follows to the next
        // level.
        header.arrPreviousSeasonFiles = previous;
        CTeamArray teams;
        for (size_t i = 0; i < names.size(); ++i) {
            CTeamData team;
            team.SetNameAndId(static_cast<int>(i), names[i]);
            team.SetHomeMatchCount(1);
            team.SetAwayMatchCount(1);
            // Adding the index gives each team its own home sum: with 1100, the first team has
            // 1100 and the second 1101. A check can then tell which team was used.
            team.SetHomePowerSum(homePowerSum + static_cast<int>(i));
            team.SetAwayPowerSum(900);
            // With one home and one away match, the checks expect an overall average of twice the
            // sum over two matches: 2 × 1100 / 2 = 1100.
            team.SetOverallPowerSum(2 * homePowerSum);
            teams.push_back(team);
        }
        CMatchData first, second;
        first.SetTeams(0, 1);
        // Team 0 beats team 1 at home 2–0, then team 1 beats team 0 at home 1–0. Each team
        // therefore has one home win and one away defeat.
        first.SetGoals(2, 0, {}, {}, {}, {});
        second.SetTeams(1, 0);
        second.SetGoals(1, 0, {}, {}, {}, {});
        CMatchArray matches = {first, second};
        ASSERT_TRUE(WriteCompetitionFile(fileName, header, teams, matches));
    }

    // A team's mark either points to a position in the first level's merged list or, when
    // negative, is the value its averages keep if no match is found.
    static CTeamArray OpenTeams(const std::vector<std::pair<std::string, int>>& namesAndMarks)
    {
        CTeamArray teams;
        for (const auto& [name, mark] : namesAndMarks) {
            CTeamData team;
            team.SetName(name);
            team.SetLeagueChangeMark(mark);
            teams.push_back(team);
        }
        return teams;
    }
};

} // namespace

TEST_F(EarlierSeasonsTest, TwoLevelsGiveTwoSeasonsAndThePreviousAverages)
{
    WritePlayedSeason("S2006.qr", {"S2005.qr"}, {"Milan", "Inter"}, 1100);
    WritePlayedSeason("S2005.qr", {}, {"Milan", "Lecce"}, 1300);

    CTeamArray teams = OpenTeams({{"MILAN", -3}, {"Genoa", -2}, {"Empoli", -3}});
    CEarlierSeasons seasons;
    const size_t walks = GetFolderWalkCount();
    // The open competition's own path is passed so that a chain leading back to it can stop there.
    // The file itself need not exist.
    ReadEarlierSeasons({"S2006.qr"}, teams, seasons, DataFile("S2007.qr"));
    // No walk is added: the seasons are found through the data directory's index.
    EXPECT_EQ(GetFolderWalkCount(), walks) << "the seasons are found in the data directory's index, walked before";

    ASSERT_EQ(seasons.seasons.size(), 2u);
    EXPECT_EQ(seasons.seasons[0].GetLevel(), 1);
    EXPECT_EQ(seasons.seasons[0].GetName(), DataFile("S2006.qr"));
    EXPECT_EQ(seasons.seasons[0].GetDisplayName(), "S2006.qr shown");
    EXPECT_EQ(seasons.seasons[0].GetMatches().size(), 2u);
    EXPECT_EQ(seasons.seasons[1].GetLevel(), 2);
    ASSERT_EQ(seasons.levelTeams.size(), 2u);

    // Milan's averages of the previous season, found ignoring case.
    EXPECT_EQ(teams[0].GetPrevHomePower(), 1100);
    EXPECT_EQ(teams[0].GetPrevAwayPower(), 900);
    EXPECT_EQ(teams[0].GetPrevOverallPower(), 1100);
    // Genoa has no namesake in S2006, and its mark is negative, so the mark -2 stays as its
    // previous value.
    EXPECT_EQ(teams[1].GetPrevOverallPower(), -2) << "came from a lower competition";
    EXPECT_EQ(teams[2].GetPrevOverallPower(), -3);

    // Level lists: counters of the level's matches, previous values from the level below.
    const CSeasonTeams& level1 = seasons.levelTeams[0];
    ASSERT_EQ(level1.size(), 2u);
    // kHomeWins and kAwayDefeats count the level's own two matches: Milan won at home and lost
    // away.
    EXPECT_EQ(level1[0].GetCounter(kHomeWins), 1);
    EXPECT_EQ(level1[0].GetCounter(kAwayDefeats), 1);
    const CSeasonTeams& level2 = seasons.levelTeams[1];
    EXPECT_EQ(level2[0].GetName(), "Milan");
    EXPECT_EQ(level2[0].GetPrevHomePower(), 1300) << "home power sum of the namesake";
}

TEST_F(EarlierSeasonsTest, APairedTeamTakesTheAveragesOfTheTeamAtItsMarksPosition)
{
    // The first level's merged list: Milan, Inter (of the first file), Lecce.
    WritePlayedSeason("North.qr", {}, {"Milan", "Inter"}, 1100);
    // Inter appears in both files. Only the first file's Inter enters the merged list, after Milan
    // and before Lecce.
    WritePlayedSeason("South.qr", {}, {"Lecce", "Inter"}, 1300);
    const struct
    {
        const char* name;
        int mark;
        int prevHome;
    } cases[] = {
        {"Genoa", 2, 1300},  // paired with Lecce
        {"Empoli", 0, 1100}, // paired with Milan
        {"INTER", 2, 1301},  // a namesake comes first (the later file's)
        {"Parma", 3, -3},    // no team there
        {"Bari", -1, -1},    {"Pisa", -3, -3},
    };
    std::vector<std::pair<std::string, int>> open;
    for (const auto& c : cases)
        open.emplace_back(c.name, c.mark);
    CTeamArray teams = OpenTeams(open);
    CEarlierSeasons seasons;
    ReadEarlierSeasons({"North.qr", "South.qr"}, teams, seasons, DataFile("Open.qr"));
    for (size_t i = 0; i < teams.size(); ++i) {
        EXPECT_EQ(teams[i].GetPrevHomePower(), cases[i].prevHome) << cases[i].name;
        // A team that was matched gets the away average 900. A team that was not matched keeps its
        // mark here as well.
        EXPECT_EQ(teams[i].GetPrevAwayPower(), cases[i].prevHome > 0 ? 900 : cases[i].prevHome) << cases[i].name;
        // Pairing by the mark leaves the mark unchanged.
        EXPECT_EQ(teams[i].GetLeagueChangeMark(), cases[i].mark) << cases[i].name;
    }

    // Read for a competition file, as its load would: the file itself is passed over.
    CEarlierSeasons forNorth;
    // When North's own earlier seasons are read, North is passed over, so the single level holds
    // only South's two teams, with Lecce first.
    ASSERT_TRUE(ReadEarlierSeasonsOf("North.qr", {"North.qr", "South.qr"}, forNorth).IsOk());
    ASSERT_EQ(forNorth.levelTeams.size(), 1u);
    EXPECT_EQ(forNorth.levelTeams[0].size(), 2u);
    EXPECT_EQ(forNorth.levelTeams[0][0].GetName(), "Lecce");
    // A competition file that does not exist is reported with a status instead of an exception.
    EXPECT_EQ(ReadEarlierSeasonsOf("Missing.qr", {"South.qr"}, forNorth).status, FileStatus::Missing);
}

TEST_F(EarlierSeasonsTest, ChainsThatComeBackEnd)
{
    WritePlayedSeason("A.qr", {"B.qr"}, {"x", "y"}, 1000);
    WritePlayedSeason("B.qr", {"A.qr"}, {"x", "y"}, 1000);
    WritePlayedSeason("Self.qr", {"Self.qr"}, {"x", "y"}, 1000);

    CTeamArray teams;
    CEarlierSeasons seasons;
    ReadEarlierSeasons({"A.qr"}, teams, seasons, DataFile("Open.qr"));
    // A file already read ends the chain, so the loop A, B, A stops after two seasons.
    EXPECT_EQ(seasons.seasons.size(), 2u) << "A -> B -> A reads A and B once";

    // The same seasons object is reused. Each call is checked against only its own seasons, which
    // shows the call replaces what the previous call left.
    ReadEarlierSeasons({"Self.qr"}, teams, seasons, DataFile("Open.qr"));
    EXPECT_EQ(seasons.seasons.size(), 1u);
    EXPECT_EQ(seasons.levelTeams.size(), 1u);

    // A chain back to the open competition itself.
    ReadEarlierSeasons({"B.qr"}, teams, seasons, DataFile("A.qr"));
    EXPECT_EQ(seasons.seasons.size(), 1u);
}

TEST_F(EarlierSeasonsTest, AMissingFirstNameEndsTheLevel)
{
    WritePlayedSeason("Exists.qr", {}, {"x", "y"}, 1000);
    CTeamArray teams;
    CEarlierSeasons seasons;
    // The first name of a level is missing, so nothing is read, even though the second file
    // exists.
    ReadEarlierSeasons({"Missing.qr", "Exists.qr"}, teams, seasons, "");
    EXPECT_TRUE(seasons.seasons.empty());
    EXPECT_TRUE(seasons.levelTeams.empty());

    // An empty list of names reads no seasons.
    ReadEarlierSeasons({}, teams, seasons, "");
    EXPECT_TRUE(seasons.seasons.empty());
}

TEST_F(EarlierSeasonsTest, OpeningACompetitionFillsTheGlobals)
{
    WritePlayedSeason("S2006.qr", {}, {"Milan", "Inter"}, 1100);
    WritePlayedSeason("S2007.qr", {"S2006.qr"}, {"Milan", "Inter"}, 1000);
    ASSERT_TRUE(OpenCompetitionFile("S2007.qr", false));
    EXPECT_EQ(g_arrHistorySeasons.size(), 1u);
    EXPECT_EQ(g_arrHistoryTeams.size(), 1u);
    // Inter is at index 1 in both seasons, so its S2006 home sum is 1100 + 1 = 1101.
    EXPECT_EQ(g_arrTeams[1].GetPrevHomePower(), 1101);

    // A read that does not follow the chain for other competitions.
    CCompetition cup;
    CEarlierSeasons seasons;
    WriteSeason("Cup.qr", {"a", "b"}, {"S2006.qr"}, 3, 0);
    CCompetitionOptions options;
    options.pEarlierSeasons = &seasons;
    // With this option on, no earlier season is read for Cup. With it off, S2006 is read as Cup's
    // one earlier season.
    options.chainOnlyForCalculatedLeagues = true;
    ASSERT_TRUE(ReadCompetitionFile("Cup.qr", cup, options));
    EXPECT_TRUE(seasons.seasons.empty());
    options.chainOnlyForCalculatedLeagues = false;
    ASSERT_TRUE(ReadCompetitionFile("Cup.qr", cup, options));
    EXPECT_EQ(seasons.seasons.size(), 1u);
}

// A backslash is a letter of a folder's name on disk: seasons kept in folders
// named "Old\" and "Old\/Older\" are read at their real paths, before and
// after the folders change under the data directory's index.
TEST_F(EarlierSeasonsTest, SeasonsInAFolderNamedWithABackslashAreReadOn)
{
    WritePlayedSeason("S2006.qr", {"S2005.qr"}, {"Milan", "Inter"}, 1100);
    WritePlayedSeason("S2005.qr", {}, {"Milan", "Lecce"}, 1300);
    // On this file system the backslash is an ordinary character in the name, and the slash after
    // it separates the folders.
    std::filesystem::create_directories(DataFile("Old\\/Older\\"));
    std::filesystem::rename(DataFile("S2006.qr"), DataFile("Old\\/S2006.qr"));
    std::filesystem::rename(DataFile("S2005.qr"), DataFile("Old\\/Older\\/S2005.qr"));

    // Reads the chain from the moved seasons and checks that both are found at their real paths
    // and that Milan's average still comes from S2006.
    const auto expectChain = [&] {
        CTeamArray teams = OpenTeams({{"Milan", -3}});
        CEarlierSeasons seasons;
        ReadEarlierSeasons({"S2006.qr"}, teams, seasons, DataFile("S2007.qr"));
        ASSERT_EQ(seasons.seasons.size(), 2u);
        EXPECT_EQ(seasons.seasons[0].GetName(), DataFile("Old\\/S2006.qr"));
        EXPECT_EQ(seasons.seasons[1].GetName(), DataFile("Old\\/Older\\/S2005.qr"));
        EXPECT_EQ(teams[0].GetPrevHomePower(), 1100);
    };
    expectChain();
    // Changes in the folders, seen by the index: a file made and removed, a
    // folder below made and removed.
    WriteWholeFile(DataFile("Old\\/Older\\/Other.qr"), "x");
    std::filesystem::create_directories(DataFile("Old\\/Gone\\"));
    expectChain();
    std::filesystem::remove(DataFile("Old\\/Older\\/Other.qr"));
    std::filesystem::remove_all(DataFile("Old\\/Gone\\"));
    expectChain();
}
