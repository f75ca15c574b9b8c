// "Repair goals", "Rep cups" and "OddsClean" as the maintenance window runs
// them: nothing open around the run, the files that could not be changed
// listed once at the end, and nothing at all outside the maintenance mode.

#include "maintenance_window_fixture.h"
#include "storage/competition_file.h"

#include <filesystem>

namespace {

// Writes a two-team season with one match that already holds one set of odds. The loop below
// rewrites it each round so every tool starts from the same file.
void WriteSeason(const std::string& fileName, int kind)
{
    CCompetitionHeader header;
    header.strDisplayName = fileName;
    header.nKind = kind;
    CTeamArray teams(2);
    teams[0].SetNameAndId(0, "Ash");
    teams[1].SetNameAndId(1, "Birch");
    CMatchArray matches = {CMatchData({}, {}, {}, {}, 0, 0, 20060503, 0, 1, 1, 0, 1000, 1000, 1000, 1000, 2.5, 3.0,
                                      2.8, 21)};
    matches[0].AppendOdds(7, 2.5, 3.0, 2.8, 0, 0, 0, 0, true);
    ASSERT_TRUE(WriteCompetitionFile(fileName, header, teams, matches));
}

// Returns the first match read back, or a default match when there is none; a failed read counts
// as a test failure but still returns.
CMatchData ReadMatch(const std::string& fileName)
{
    CCompetition competition;
    EXPECT_TRUE(ReadCompetitionFile(fileName, competition));
    return competition.matches.empty() ? CMatchData() : competition.matches[0];
}

// One tool per entry: the file it reads, a line about the good competition, and a check that the
// tool changed the match.
struct CButtonCase
{
    MaintenanceCommand command;
    const char* list;     // the list or repair file
    const char* goodLine; // a line of the good competition
    bool (*changed)(const CMatchData& match);
};

// Going by the checks, RepairGoals leaves four home goals, RepCups leaves round 47 and OddsClean
// leaves no odds.
const CButtonCase kButtons[] = {
    {MaintenanceCommand::RepairGoals, "Sources/fix.trgq", "R|Good|03.05.2006|Ash|Birch|4-0|x|Full Time|GOALS|",
     [](const CMatchData& m) { return m.GetHomeGoals() == 4; }},
    {MaintenanceCommand::RepCups, "CupRoundsFix.txt", "GOOD#3.5.2006#Ash#Birch#47",
     [](const CMatchData& m) { return m.GetRound() == 47; }},
    {MaintenanceCommand::OddsClean, "OddsCleaner.txt", "GOOD#3.5.2006#Ash#Birch",
     [](const CMatchData& m) { return m.GetOddsCount() == 0; }},
};

class MatchRepairsButtonsTest : public MaintenanceWindowFixture
{
protected:
    // Bad is listed before Good, and Bad.qr holds bytes that are not a season at all, so every
    // tool fails on it.
    void WriteData() override
    {
        WriteSeason("Good.qr", 1);
        CActualCompetition bad("Bad");
        bad.AddPart("BAD", "Bad.qr", 0);
        CActualCompetition good("Good");
        good.AddPart("GOOD", "Good.qr", 0);
        g_arrActualCompetitions = {bad, good};
        WriteWholeFile(m_data.File("Bad.qr"), "damaged");
        // RightIDs.dat maps both names to their short names; the two dictionaries only need to
        // exist, even empty.
        WriteWholeFile(m_data.File("RightIDs.dat"), "Bad#BAD\nGood#GOOD\n");
        WriteWholeFile(m_data.File("RightNamesVer3.dat"), "");
        WriteWholeFile(m_data.File("PlayerNameMistakes.dat"), "");
        std::filesystem::create_directories(m_data.File("Sources"));
    }
};

} // namespace

TEST_F(MatchRepairsButtonsTest, EachToolRepairsTheGoodFileAndListsTheDamagedOneOnce)
{
    for (const CButtonCase& button : kButtons) {
        WriteSeason("Good.qr", 1);
        // A RepairGoals line names the competition in its second field. The other tools' lines
        // start with the short name, so "GOOD" in the first four characters becomes "BAD".
        const std::string badLine = button.command == MaintenanceCommand::RepairGoals
                                        ? "R|Bad|03.05.2006|Ash|Birch|4-0|x|Full Time|GOALS|"
                                        : std::string(button.goodLine).replace(0, 4, "BAD");
        // The bad line appears twice around the good one, yet the message must list Bad.qr only
        // once.
        WriteWholeFile(m_data.File(button.list), badLine + "\n" + button.goodLine + "\n" + badLine + "\n");
        m_messages.answer = m_data.File(button.list);
        m_messages.asked.clear();
        m_messages.messages.clear();
        // Reset each round so the RepairGoals check of the starting folder holds.
        g_strToolFolder = m_data.Path();
        // Good is opened before the run so the check below can see the tool close it.
        m_pWindow->OpenCompetition("Good.qr", "Good", -1);

        m_pWindow->GetMaintenanceButton(button.command).click();

        EXPECT_TRUE(button.changed(ReadMatch("Good.qr"))) << button.list;
        EXPECT_EQ(ReadWholeFile(m_data.File("Bad.qr")), "damaged");
        ASSERT_EQ(m_messages.messages.size(), 1u) << button.list;
        EXPECT_EQ(m_messages.messages[0].text,
                  "These files were not changed :\nArchive problem : " + m_data.File("Bad.qr"));
        EXPECT_EQ(m_messages.messages[0].caption, "Error");
        EXPECT_TRUE(g_strCompetitionFile.empty()) << "the tool's last competition is not left open";
        EXPECT_TRUE(g_arrMatches.empty()) << button.list;
        if (button.command == MaintenanceCommand::RepairGoals) {
            ASSERT_EQ(m_messages.asked.size(), 1u);
            EXPECT_EQ(m_messages.asked[0], "Quorlin Repair Goals Files (*.trgq)|*.trgq||@" + m_data.Path());
            EXPECT_EQ(g_strToolFolder, m_data.File("Sources"));
        }
    }
}

TEST_F(MatchRepairsButtonsTest, OutsideTheMaintenanceModeTheButtonsDoNothing)
{
    for (const CButtonCase& button : kButtons) {
        WriteWholeFile(m_data.File(button.list), std::string(button.goodLine) + "\n");
        m_messages.answer = m_data.File(button.list);
        const std::string before = ReadWholeFile(m_data.File("Good.qr"));
        // In start mode 0 the buttons are hidden, and clicking one runs nothing.
        CQuorlinDlg window(0);

        window.GetMaintenanceButton(button.command).click();

        EXPECT_EQ(ReadWholeFile(m_data.File("Good.qr")), before) << button.list;
    }
    // No file question was asked in any of the runs.
    EXPECT_TRUE(m_messages.asked.empty());
}
