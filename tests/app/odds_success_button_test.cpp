// "Odds Success" as the maintenance window runs it: the offer text asked for
// in the offer texts' folder, the statistics file in the data directory, and
// no competition or view left open, since the league headers replaced it.

#include "maintenance/check_fixture.h"
#include "maintenance_window_fixture.h"
#include "storage/competition_file.h"
#include "ui/main_commands.h"
#include "ui/window_registry.h"

#include <filesystem>

namespace {

// Each test starts from one Alpha season with a single match, a folder for offer texts under the
// data directory, and a configuration file that the offer text names.
class OddsSuccessButtonTest : public MaintenanceWindowFixture
{
protected:
    void WriteData() override
    {
        CCompetitionHeader header = MakeHeader("Alpha League", 1);
        CTeamArray teams = {MakeTeam(0, "Ash"), MakeTeam(1, "Birch")};
        CMatchArray matches = {MakeMatch(20240901, 2, 1)};
        ASSERT_TRUE(WriteCompetitionFile("Alpha 2024.qr", header, teams, matches));
        CActualCompetition alpha("Alpha League");
        alpha.AddPart("ALP", "Alpha 2024.qr", 1);
        g_arrActualCompetitions = {alpha};

        // Set before SetUp calls SaveConfiguration, so the window starts with this folder.
        g_strOddsTextFolder = m_data.File("Bets");
        std::filesystem::create_directories(g_strOddsTextFolder);
        // The offer text's first line names this file; its last two lines pair ASH and BIRCH with
        // the season's team names, which is how "ASH - BIRCH" becomes "Ash - Birch".
        WriteWholeFile(m_data.File("Nike.config"),
                       "HOME\n0\n0\n0\n0\nODDS1X2 0 1 2\nODDS12 0 2\n*DD.MM.YYYY\n%DAY|9|\t1\n"
                       "Alpha League@ALP\nASH#Ash\nBIRCH#Birch\n");
    }

    // Runs the tool on an offer text of those lines.
    void Run(const std::string& lines)
    {
        // The offer text is written again on each run as week.bets, and the statistics file is
        // named after it with the ODDS_STATS_ prefix.
        const std::string offerText = m_data.File("Bets/week.bets");
        WriteWholeFile(offerText, lines);
        m_messages.answer = offerText;
        // A competition and a view are opened first so ExpectNothingOpen can show that the tool
        // closed them.
        m_pWindow->OpenCompetition("Alpha 2024.qr", "Alpha League", -1);
        m_pWindow->GetButton(MainCommand::OverallTable).click();
        ASSERT_NE(GetViewWindow(kOverallTableWindow), nullptr);
        Click(MaintenanceCommand::OddsSuccess);
    }

    void ExpectNothingOpen(const std::string& folder)
    {
        // Exactly one question is asked, with the offer folder as starting folder, and the folder
        // global is unchanged by an answer inside that folder.
        EXPECT_EQ(m_messages.asked, (std::vector<std::string> {"Bets Files (*.bets)|*.bets||@" + folder}));
        EXPECT_EQ(g_strOddsTextFolder, folder);
        EXPECT_EQ(GetViewWindow(kOverallTableWindow), nullptr);
        EXPECT_EQ(g_strCompetitionFile, "");
        EXPECT_TRUE(g_arrTeams.empty());
    }
};

} // namespace

TEST_F(OddsSuccessButtonTest, WritesTheStatisticsAndClosesTheCompetition)
{
    const std::string folder = g_strOddsTextFolder;
    Run("Nike.config\r\nDAY 01.09.\r\nAlpha League\r\nASH - BIRCH 1.07 3.60 "
        "5.00\r\n");

    EXPECT_TRUE(TakeTexts().empty());
    ExpectNothingOpen(folder);
    const std::string stats = Bytes("ODDS_STATS_week.bets");
    // The statistics start with the matched offer line and its result, then rows in steps of 0.05
    // written with comma decimals; only the table's first and last rows are checked.
    EXPECT_TRUE(stats.starts_with("Ash - Birch 1.07 3.60 5.00 2:1\r\n"
                                  "\r\n"
                                  "1,05\t1\t1\t100,0\r\n"
                                  "1,10\t0\t0\t---\r\n"))
        << stats;
    EXPECT_TRUE(stats.ends_with("\r\n4,95\t0\t0\t---\r\n5,00\t1\t0\t0,0\r\n")) << stats;
}

TEST_F(OddsSuccessButtonTest, AMissingConfigurationIsAFileProblem)
{
    const std::string folder = g_strOddsTextFolder;
    // The second configuration name, under Sub with a backslash, points to a file that does not
    // exist.
    Run("Nike.config\r\nDAY 01.09.\r\nAlpha League\r\nASH - BIRCH 1.07 3.60 "
        "5.00\r\nSub\\Nike.config\r\n");

    // The message shows the path as m_data.File builds it, with a forward slash.
    EXPECT_EQ(TakeTexts(), (std::vector<std::string> {"Error: File problem : " + m_data.File("Sub/Nike.config")}));
    ExpectNothingOpen(folder);
    // What was handled before the missing file stays: only the match line, with no table after it.
    EXPECT_EQ(Bytes("ODDS_STATS_week.bets"), "Ash - Birch 1.07 3.60 5.00 2:1\r\n");
}
