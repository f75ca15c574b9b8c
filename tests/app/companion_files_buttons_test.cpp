// The companion converters and the competitions' text exports as the
// maintenance strip runs them: the files left in the data directory, what
// the user is told, and what the open competition and its views go through.

#include "app/import_dlg.h"
#include "loopback_http_server.h"
#include "maintenance/companion_converters.h"
#include "maintenance/competition_text_exports.h"
#include "maintenance_window_fixture.h"
#include "storage/competition_file.h"
#include "ui/main_commands.h"
#include "ui/window_registry.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// A maintenance-mode main window over a data directory with one listed season.
class CompanionFilesButtonsTest : public MaintenanceWindowFixture
{
protected:
    // Writes one league season, "Alpha 2024.qr", with Ash and Birch and a single match won 2:1 by
    // Ash. It is then made the only listed competition, under the code "ALP".
    void WriteData() override
    {
        CCompetitionHeader header;
        header.strDisplayName = "Alpha League";
        header.nKind = kKindLeague;
        CTeamArray teams(2);
        teams[0].SetNameAndId(0, "Ash");
        teams[0].SetDisplayName("Ash");
        teams[1].SetNameAndId(1, "Birch");
        teams[1].SetDisplayName("Birch");
        CMatchArray matches(1);
        matches[0].SetDate(20240901);
        matches[0].SetTeams(0, 1);
        matches[0].SetGoals(2, 1, {}, {}, {}, {});
        ASSERT_TRUE(WriteCompetitionFile("Alpha 2024.qr", header, teams, matches));
        CActualCompetition alpha("Alpha League");
        alpha.AddPart("ALP", "Alpha 2024.qr", 1);
        // Replaces the whole global list, so no competition from another test stays listed.
        g_arrActualCompetitions = {alpha};
    }

    void Write(const std::string& name, const std::string& text) { WriteWholeFile(m_data.File(name), text); }

    // Opens the season and its overall table, so a test can check whether a command closes them or
    // leaves them open.
    void OpenAlphaWithItsTable()
    {
        m_pWindow->OpenCompetition("Alpha 2024.qr", "Alpha League", -1);
        m_pWindow->GetButton(MainCommand::OverallTable).click();
        ASSERT_NE(GetViewWindow(kOverallTableWindow), nullptr);
    }
};

} // namespace

TEST_F(CompanionFilesButtonsTest, CreateBookmakersWritesAListTheImportTakes)
{
    // Snapshots taken so the test can show that a rejected run changes neither the file nor the
    // table in memory.
    const std::vector<CBookmakerData> before = g_arrBookmakers;
    const std::string old = Bytes(kBookmakersFileName);

    // With no companies export present, the error names the missing file's path and ends with a
    // newline.
    Click(MaintenanceCommand::CreateBookmakers);
    EXPECT_EQ(TakeTexts(), (std::vector<std::string> {"Error: File problem (bookmakers file) : " +
                                                      m_data.File(kCompaniesExportName) + "\n"}));
    // An export whose only line yields no bookmaker leaves the existing bookmakers file byte for
    // byte as it was.
    Write(kCompaniesExportName, "name\tid\tmarket\tnumber\taddress\tx\t##key\n");
    Click(MaintenanceCommand::CreateBookmakers);
    EXPECT_EQ(TakeTexts(), (std::vector<std::string> {"Error: No bookmaker found in CompaniesDb.dat."}));
    EXPECT_EQ(Bytes(kBookmakersFileName), old);

    // The import (216) shows how these lines are read: market codes come back lower case ("WWW"
    // becomes "www"), and " ##Two" loses its space and "##" to become "Two".
    Write(kCompaniesExportName, "Bet One\t7\tWWW\t3\thttps://one.example\tx\t##One\n"
                                "Bet Two\t9\tSVK\t0\thttps://two.example\tx\t ##Two\n"
                                "Bet Three\t11\tcze\t1\thttps://three.example\tx\t##Three\n");
    Click(MaintenanceCommand::CreateBookmakers);
    EXPECT_TRUE(TakeTexts().empty());
    EXPECT_EQ(g_arrBookmakers, before) << "the table in memory waits for the next start";
    const std::string list = Bytes(kBookmakersFileName);
    ASSERT_GT(list.size(), 1000u);

    // Served as the bookmakers list of the download server.
    CLoopbackServer server({{"/download/bookmakers.dat", HttpResponse("200 OK", list)}});
    Write("Server.cfg", server.Url("") + "\n");
    fs::remove(m_data.File(kBookmakersFileName));
    CImportDlg dialog;
    dialog.findChild<QPushButton*>("bookmakersButton")->click();
    EXPECT_EQ(TakeTexts(), (std::vector<std::string> {"Info: Bookmakers import finished"}));
    EXPECT_EQ(g_arrBookmakers, (std::vector<CBookmakerData> {
                                   CBookmakerData("Bet One", "www", "https://one.example", 7, 3, "One"),
                                   CBookmakerData("Bet Two", "svk", "https://two.example", 9, 0, "Two"),
                                   CBookmakerData("Bet Three", "cze", "https://three.example", 11, 1, "Three")}));
    EXPECT_EQ(Bytes(kBookmakersFileName), list);
}

TEST_F(CompanionFilesButtonsTest, MxGenDataReplacesLeaguesDbOnlyWhenEveryLineLoads)
{
    Click(MaintenanceCommand::MxGenData);
    // Without the leagues export, no LeaguesDb.dat is created.
    EXPECT_EQ(TakeTexts(), (std::vector<std::string> {"Error: File problem : " + m_data.File(kLeaguesExportName)}));
    EXPECT_FALSE(fs::exists(m_data.File("LeaguesDb.dat")));

    Write("LeaguesDb.dat", "1#Old#Three#Folder#S\n");
    Write(kTeamsExportName, "");
    Write(kCountriesExportName, "");
    Write(kLeaguesExportName, "Premier\tkey\t12\tEngland\t\n"
                              "Liga\tkey\t14\tSpain\t\n");
    Click(MaintenanceCommand::MxGenData);
    EXPECT_EQ(TakeTexts(), (std::vector<std::string> {
                               "Error: LeaguesDb.dat was not replaced: 2 lines would not load (first: line 1)."}));
    EXPECT_EQ(Bytes("LeaguesDb.dat"), "1#Old#Three#Folder#S\n");

    // Builds the long line: 4 fields, then 12 tabs from the loop, then one more tab before
    // "Eng#S". That puts "Eng#S" in field 17, and it ends the output record
    // "12#Premier#England#Eng#S".
    std::string line = "Premier\tkey\t12\tEngland";
    for (int field = 5; field <= 16; ++field)
        line += "\t";
    Write(kLeaguesExportName, line + "\tEng#S\t\n");
    Click(MaintenanceCommand::MxGenData);
    EXPECT_TRUE(TakeTexts().empty());
    // Output lines end in "\r\n", whatever the input used.
    EXPECT_EQ(Bytes("LeaguesDb.dat"), "12#Premier#England#Eng#S\r\n");
}

TEST_F(CompanionFilesButtonsTest, StatesShortIdRewritesTheCompanionTeams)
{
    // The output keeps Ash (id 12) as it was and sets Birch's fourth field from "old" to "new".
    // Cedar, which the export does not list, is left out.
    Write("TeamsDb.dat", "12#Ash#Three#a#Five#Ash\n100001#Birch#B3#old#B5#Birch\n100002#Cedar#C3#old#C5#Cedar\n");
    Click(MaintenanceCommand::StatesShortid);
    EXPECT_EQ(TakeTexts(), (std::vector<std::string> {"Error: File problem : " + m_data.File(kTeamsExportName)}));
    // A missing export writes no output file at all.
    EXPECT_FALSE(fs::exists(m_data.File(kShortIdTeamsFileName)));

    Write(kTeamsExportName, "Birch\tBirch\t100001\tnew\t new one \n");
    Click(MaintenanceCommand::StatesShortid);
    EXPECT_TRUE(TakeTexts().empty());
    EXPECT_EQ(Bytes(kShortIdTeamsFileName), "12#Ash#Three#a#Five#Ash\r\n100001#Birch#B3#new#B5#Birch\r\n");
}

TEST_F(CompanionFilesButtonsTest, MarvexCheckClosesWhatWasOpenAndWritesEveryListedSeason)
{
    OpenAlphaWithItsTable();

    // The check closes the open competition and its table, empties the loaded file name and resets
    // the title, then writes "Alpha 2024.mxc".
    Click(MaintenanceCommand::MarvexCheck);

    EXPECT_TRUE(TakeTexts().empty());
    EXPECT_EQ(GetViewWindow(kOverallTableWindow), nullptr);
    EXPECT_TRUE(g_strCompetitionFile.empty());
    EXPECT_EQ(m_pWindow->windowTitle(), "Quorlin");
    EXPECT_EQ(Bytes("Alpha 2024.mxc"),
              " 1.                  Ash   1   1   0   0   2:  1   3\r\n"
              " 2.                Birch   1   0   0   1   1:  2   0\r\n"
              "\r\n\r\n\r\n"
              "01-Sep-2024                  Ash                Birch     ---     ---     ---  (0)\r\n");
}

// Unlike the check above, this command must leave the competition, its loaded teams and its table
// view open.
TEST_F(CompanionFilesButtonsTest, MdSrvLeavesTheOpenCompetitionAndItsViews)
{
    OpenAlphaWithItsTable();
    Click(MaintenanceCommand::MdSrv);
    EXPECT_EQ(TakeTexts(), (std::vector<std::string> {"Error: File problem : " + m_data.File(kMdServiceListName)}));

    Write(kMdServiceListName, "Alpha 2024.qr\n");
    Click(MaintenanceCommand::MdSrv);

    EXPECT_TRUE(TakeTexts().empty());
    EXPECT_NE(GetViewWindow(kOverallTableWindow), nullptr);
    EXPECT_EQ(g_strCompetitionFile, "Alpha 2024.qr");
    EXPECT_EQ(g_arrTeams.size(), 2u);
    EXPECT_EQ(Bytes(kMdServiceOutputName), "Alpha League;01-Sep-2024;Ash;Birch; 2:1; 0:0;GOALS;1.team;---;2.team;---;"
                                           "RED CARDS;1.team;---;2.team;---;\r\n"
                                           "\r\n");
}
