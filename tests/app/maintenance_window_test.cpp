// The maintenance mode's main window: its strip of tools, the check tools as
// the window runs them, the colours and the league information.

#include "app/import_dlg.h"
#include "app/quorlin_app.h"
#include "app/quorlin_dlg.h"
#include "maintenance/colors_dlg.h"
#include "maintenance/league_info_dlg.h"
#include "maintenance/maintenance_windows.h"
#include "maintenance_window_fixture.h"
#include "model/globals.h"
#include "model/marvex_data.h"
#include "platform/byte_stream.h"
#include "storage/competition_file.h"
#include "storage/data_files.h"
#include "support/dialog_controls.h"
#include "support/help_page_text.h"
#include "support/test_support.h"
#include "ui/maintenance_commands.h"
#include "ui/window_registry.h"
#include "views/view_commands.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <set>

namespace {

// Writes a season of a kind with one match between its first two teams.
void WriteSeasonFile(const std::string& fileName, const std::string& shownName, const std::vector<std::string>& teamNames)
{
    // Builds the whole season in memory and writes it once at the end. The ASSERT inside this void
    // helper only returns from the helper, so a failed write is reported as a test failure while
    // the calling WriteData carries on.
    CCompetitionHeader header;
    header.strDisplayName = shownName;
    header.nKind = 1;
    header.bUseForCalculations = 1;
    CTeamArray teams;
    // Ids follow the order of teamNames from zero, so SetTeams(0, 1) below pairs the first two
    // names. With three names the third team plays no match, which is why the zero-matches report
    // names Cedar. A list of fewer than two names would break the teams[1] access.
    for (size_t i = 0; i < teamNames.size(); ++i) {
        CTeamData team;
        team.SetNameAndId(static_cast<int>(i), teamNames[i]);
        team.SetDisplayName(teamNames[i]);
        teams.push_back(team);
    }
    CMatchArray matches;
    CMatchData match;
    match.SetDate(20240901);
    match.SetTeams(0, 1);
    match.SetGoals(2, 1, {}, {}, {}, {});
    matches.push_back(match);
    // The match counts are kept in step with the match array by hand: one home match for team 0
    // and one away match for team 1, as set by SetTeams(0, 1).
    teams[0].SetHomeMatchCount(1);
    teams[1].SetAwayMatchCount(1);
    ASSERT_TRUE(WriteCompetitionFile(fileName, header, teams, matches));
}

// Starts each test from two competitions of one season file each: Alpha with three teams and Beta
// with two.
class MaintenanceWindowTest : public MaintenanceWindowFixture
{
protected:
    void WriteData() override
    {
        // The files and the list are ready before the fixture's SetUp calls SaveConfiguration, so
        // the window starts with exactly this competition list.
        WriteSeasonFile("Alpha 2024.qr", "Alpha League", {"Ash", "Birch", "Cedar"});
        WriteSeasonFile("Beta 2024.qr", "Beta League", {"Dune", "Elm"});
        g_arrActualCompetitions.clear();
        // Alpha's short name ALP is what the window title shows, as in "Quorlin - Alpha League
        // (ALP)" below.
        CActualCompetition alpha("Alpha League");
        alpha.AddPart("ALP", "Alpha 2024.qr", 1);
        CActualCompetition beta("Beta League");
        beta.AddPart("BET", "Beta 2024.qr", 0);
        g_arrActualCompetitions = {alpha, beta};
    }
};

} // namespace

TEST_F(MaintenanceWindowTest, TheStripShowsEveryToolAndEnablesTheBuiltOnes)
{
    // These are the tools whose buttons must be enabled. Any command from GetMaintenanceCommands
    // that is not in this set must show a disabled button. PrevSeason is left out because its
    // state follows the open competition.
    const std::set<MaintenanceCommand> built = {
        MaintenanceCommand::CompPack,     MaintenanceCommand::Colors,      MaintenanceCommand::CheckLastSeason,
        MaintenanceCommand::AvgPowers,
        MaintenanceCommand::TableCheck,   MaintenanceCommand::CheckGoals,  MaintenanceCommand::ZeroMatches,
        MaintenanceCommand::StartPowers,  MaintenanceCommand::CheckPlayers, MaintenanceCommand::CupRnd,
        MaintenanceCommand::RoundsPrev,   MaintenanceCommand::RemovedMatches, MaintenanceCommand::ValueBets,
        MaintenanceCommand::MakeBinImp,   MaintenanceCommand::Soccerway,   MaintenanceCommand::BuildImpodds,
        MaintenanceCommand::FlImport,     MaintenanceCommand::MakeBinNewTable, MaintenanceCommand::RightMatches,
        MaintenanceCommand::CompLqr,      MaintenanceCommand::ImportOddsAvg, MaintenanceCommand::MxGenData,
        MaintenanceCommand::CreateBookmakers, MaintenanceCommand::StatesShortid, MaintenanceCommand::MarvexCheck,
        MaintenanceCommand::MdSrv,        MaintenanceCommand::CompOqr,     MaintenanceCommand::Histoods,
        MaintenanceCommand::FixDatabase,  MaintenanceCommand::RepairPowers, MaintenanceCommand::ChangeFiles,
        MaintenanceCommand::PredictionMethod, MaintenanceCommand::CommCompetit, MaintenanceCommand::HistFiles,
        MaintenanceCommand::OddsOff,      MaintenanceCommand::OddsCorr,    MaintenanceCommand::OddFix,
        MaintenanceCommand::CheckOdds,    MaintenanceCommand::OddsAv,      MaintenanceCommand::ClearAllOdds,
        MaintenanceCommand::OddsSuccess, MaintenanceCommand::SvkBook, MaintenanceCommand::SvkFinder,
        MaintenanceCommand::RepairGoals, MaintenanceCommand::RepCups, MaintenanceCommand::OddsClean,
        MaintenanceCommand::CheFi, MaintenanceCommand::RepFi, MaintenanceCommand::UnOv,
        MaintenanceCommand::SeriesRes};
    // Every command the strip declares is checked for caption, visibility and enablement, so a new
    // command needs either an entry in built or a disabled button.
    for (const CMaintenanceCommandInfo& info : GetMaintenanceCommands()) {
        const QPushButton& button = m_pWindow->GetMaintenanceButton(info.id);
        EXPECT_EQ(button.text(), QString::fromLatin1(info.caption));
        // isVisibleTo is used because the window is never shown in this test; it tells whether the
        // button would show if the window did.
        EXPECT_TRUE(button.isVisibleTo(m_pWindow)) << info.caption;
        EXPECT_EQ(button.isEnabled(), built.count(info.id) == 1) << info.caption;
    }
    // One caption is also checked against a literal, so a wrong entry in the command table cannot
    // pass just by matching itself.
    EXPECT_EQ(m_pWindow->GetMaintenanceButton(MaintenanceCommand::ValueBets).text(), "Value bets");

    // "Prev.season" waits for a competition, and goes off again when it closes.
    m_pWindow->OpenCompetition("Alpha 2024.qr", "Alpha League", -1);
    EXPECT_TRUE(m_pWindow->GetMaintenanceButton(MaintenanceCommand::PrevSeason).isEnabled());
    m_pWindow->CloseCompetition(-1);
    EXPECT_FALSE(m_pWindow->GetMaintenanceButton(MaintenanceCommand::PrevSeason).isEnabled());

    // A start mode 0 window still builds every button but hides them all, so GetMaintenanceButton
    // returns a button for each command.
    CQuorlinDlg ordinary(0);
    for (const CMaintenanceCommandInfo& info : GetMaintenanceCommands())
        EXPECT_FALSE(ordinary.GetMaintenanceButton(info.id).isVisibleTo(&ordinary)) << info.caption;
}

TEST_F(MaintenanceWindowTest, TheCompanionDatabaseLoadsAtStartUpInMaintenanceModeOnly)
{
    // Three of the four companion files exist with one record each; Marvex2.dat is written only
    // later in the test.
    WriteWholeFile(m_data.File("TeamsDb.dat"), "12#Key#Three#a,b#Five#Ash\n");
    WriteWholeFile(m_data.File("LeaguesDb.dat"), "5#Key#Three#Folder#S\n");
    WriteWholeFile(m_data.File("Marvex3.dat"), "Folder#a.txt#12#7#S#1.2.2024#3.2.2024\n");
    {
        // "Marvex2.dat" is missing: one message, whichever file failed, and
        // the program goes on with the tables read before it.
        CQuorlinDlg window(kMaintenanceStartMode);
        // The companion files have been read by the time Initialize returns, and any messages it
        // raises go to the fixture's recorder.
        window.Initialize();
        // Messages are counted rather than asserted as a whole, because start-up may raise other
        // messages; only the companion-file problem must appear exactly once.
        int problems = 0;
        for (const CRecordingMessages::Message& message : m_messages.messages)
            if (message.text == "Marvex team data file problem") {
                ++problems;
                EXPECT_EQ(message.caption, "Error");
                EXPECT_EQ(message.icon, MessageIcon::Error);
            }
        EXPECT_EQ(problems, 1);
        // Only one file is missing, yet two tables keep their single record and two stay empty.
        EXPECT_EQ(g_arrMarvexTeams.size(), 1u);
        EXPECT_EQ(g_arrMarvexLeagues.size(), 1u);
        EXPECT_TRUE(g_arrMarvexLinks.empty());
        EXPECT_TRUE(g_arrMarvexMatches.empty());
    }
    EXPECT_TRUE(g_arrMarvexTeams.empty()) << "the window empties the tables when it goes";

    // With the fourth file in place, the same start-up raises no message and fills the link and
    // match tables with one record each.
    WriteWholeFile(m_data.File("Marvex2.dat"), "Folder#a.txt#Alpha 2024.qr\n");
    // Cleared so the earlier run's error cannot fail the emptiness check below.
    m_messages.messages.clear();
    {
        CQuorlinDlg window(kMaintenanceStartMode);
        window.Initialize();
        EXPECT_TRUE(m_messages.messages.empty());
        EXPECT_EQ(g_arrMarvexLinks.size(), 1u);
        EXPECT_EQ(g_arrMarvexMatches.size(), 1u);
    }
    {
        // A start mode 0 window loads none of the companion tables, even though all four files now
        // exist.
        CQuorlinDlg ordinary(0);
        ordinary.Initialize();
        EXPECT_TRUE(g_arrMarvexTeams.empty());
        EXPECT_TRUE(g_arrMarvexMatches.empty());
    }
}

TEST_F(MaintenanceWindowTest, ACheckClosesTheViewsAndEndsWithNoCompetitionOpen)
{
    // A competition and a view are opened first so the check can be seen closing them.
    m_pWindow->OpenCompetition("Alpha 2024.qr", "Alpha League", -1);
    m_pWindow->GetButton(MainCommand::OverallTable).click();
    ASSERT_NE(GetViewWindow(kOverallTableWindow), nullptr);

    // ZeroMatches reads every listed season, so the competition that was open is replaced, and
    // none is open afterwards.
    Click(MaintenanceCommand::ZeroMatches);

    EXPECT_EQ(GetViewWindow(kOverallTableWindow), nullptr);
    EXPECT_TRUE(g_arrTeams.empty());
    EXPECT_TRUE(g_strCompetitionFile.empty());
    // The bare title means no competition is open; with one open, the title carries its name and
    // short name.
    EXPECT_EQ(m_pWindow->windowTitle(), "Quorlin");
    EXPECT_FALSE(m_pWindow->GetButton(MainCommand::OverallTable).isEnabled());
    // Only Cedar has no match in Alpha. Beta's two teams play each other, so Beta adds no line.
    // Each report line ends in CRLF.
    EXPECT_EQ(ReadWholeFile(m_data.File("ZeroMatches.txt")), "Alpha 2024.qr : Cedar\r\n");
    // A clean run raises no message at all.
    EXPECT_TRUE(m_messages.messages.empty());
}

TEST_F(MaintenanceWindowTest, AFileThatCannotBeReadEndsTheToolAndTheReportKeepsItsLines)
{
    // FindCompetitionFile gives the full path, and the error message quotes that path.
    const std::string beta = FindCompetitionFile("Beta 2024.qr");
    const std::string bytes = ReadWholeFile(beta);
    // Keeping only the first half leaves a truncated archive that cannot be read back.
    WriteWholeFile(beta, bytes.substr(0, bytes.size() / 2));

    Click(MaintenanceCommand::ZeroMatches);

    // The Alpha line found before the failure stays in the report; stopping at Beta does not
    // remove it.
    EXPECT_EQ(ReadWholeFile(m_data.File("ZeroMatches.txt")), "Alpha 2024.qr : Cedar\r\n");
    ASSERT_EQ(m_messages.messages.size(), 1u);
    // A single message names the full path after "Archive problem : ".
    EXPECT_EQ(m_messages.messages[0].text, "Archive problem : " + beta);
    EXPECT_EQ(m_messages.messages[0].caption, "Error");
    // Even after a failure, no competition is left open.
    EXPECT_TRUE(g_strCompetitionFile.empty());
}

TEST_F(MaintenanceWindowTest, TheReportsGoToTheDataDirectoryWhereverTheWorkingDirectoryIs)
{
    // The working directory is moved to an empty folder for the two clicks. The folder is still
    // empty afterwards, which shows that no report went there.
    CTempFolder elsewhere;
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(elsewhere.Path());
    Click(MaintenanceCommand::StartPowers);
    Click(MaintenanceCommand::TableCheck);
    // Restored right after the clicks, so the checks and any later test run from the former
    // working directory.
    std::filesystem::current_path(before);

    EXPECT_TRUE(std::filesystem::exists(m_data.File("StartPowers.txt")));
    EXPECT_TRUE(std::filesystem::exists(m_data.File("TablesCheck.txt")));
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere.Path()));
}

TEST_F(MaintenanceWindowTest, ColoursAreWrittenOnlyAfterSave)
{
    // Removed first, so any Colors.cfg found later can only have come from the Save below.
    const std::string colors = m_data.File("Colors.cfg");
    std::filesystem::remove(colors);
    // The scripted recorder gives this value whenever the dialog asks for a colour; setColor
    // applies it to the chosen category.
    m_messages.colorChoice = 0x00112233;
    // Index 0 is the first category, which the last check shows as "Config file".
    const auto setFirstColour = [](CColorsDlg& dialog) {
        Child<QComboBox>(dialog, "category").setCurrentIndex(0);
        Child<QPushButton>(dialog, "setColor").click();
    };

    // WhenModalRuns arms the action for the next modal CColorsDlg, so it must be set before the
    // click that opens the dialog.
    WhenModalRuns<CColorsDlg>([&](CColorsDlg& dialog) {
        setFirstColour(dialog);
        // reject closes the dialog without Save.
        dialog.reject();
    });
    Click(MaintenanceCommand::Colors);
    EXPECT_FALSE(std::filesystem::exists(colors)) << "closed without Save";
    // The change is held in memory without a file, and the second run saves it from there.
    ASSERT_EQ(g_arrColors.size(), 1u) << "the change stays in memory";

    // The second run only presses Save; the colour chosen in the first run is still in
    // g_arrColors.
    WhenModalRuns<CColorsDlg>([](CColorsDlg& dialog) { Child<QPushButton>(dialog, "save").click(); });
    Click(MaintenanceCommand::Colors);
    // The list is cleared before LoadColors, so the check reads only what the file holds.
    g_arrColors.clear();
    LoadColors();
    ASSERT_EQ(g_arrColors.size(), 1u);
    // The equality covers the name, the colour and the third value, which is stored as 0.
    EXPECT_EQ(g_arrColors[0], CColorData("Config file", 0x00112233, 0));
}

// F1 in a data editors' dialog opens the help page, as everywhere else.
// "Your last update" is blank from the start of the maintenance mode, and its
// exit saves the dates so: the next ordinary start shows them blank too, as
// the help page warns, though an ordinary run had saved both before.
TEST_F(MaintenanceWindowTest, ItsExitSavesTheLastUpdateDatesBlankForTheNextOrdinaryStart)
{
    // The help text is checked alongside the behaviour, so the warning quoted here must stay true
    // to what the mode does.
    EXPECT_NE(HelpPageSectionText("import").find(
                  "In the maintenance mode both are blank at every start, until an import of that run, and the mode "
                  "saves them so: after a run of the maintenance mode without an import the next ordinary start "
                  "shows them blank too, until the next import."),
              std::string::npos);
    // Reads both date labels of a newly built import dialog, joined by '|'; "|" means both are
    // blank.
    const auto shownDates = [] {
        CImportDlg dialog;
        return dialog.findChild<QLabel*>("lastResultsUpdate")->text() + "|" +
               dialog.findChild<QLabel*>("lastOddsUpdate")->text();
    };
    // The fixture's maintenance window and application are ended first, because the ordinary run
    // needs its own start. m_pWindow is set to null so TearDown's delete does nothing.
    delete m_pWindow;
    m_pWindow = nullptr;
    ShutdownApplication();
    std::string error;
    // An ordinary run in start mode 0 saves two dates that are not blank.
    ASSERT_TRUE(InitializeApplication(m_data.Path(), 0, error)) << error;
    g_strLastResultsUpdate = "01 December 2026";
    g_strLastOddsUpdate = "02 December 2026";
    SaveConfiguration();
    ShutdownApplication();

    // The maintenance start must show them blank, even though the saved configuration holds them.
    ASSERT_TRUE(InitializeApplication(m_data.Path(), kMaintenanceStartMode, error)) << error;
    m_pWindow = new CQuorlinDlg(kMaintenanceStartMode);
    m_pWindow->Initialize();
    m_pWindow->show();
    EXPECT_EQ(shownDates(), "|");
    // Escape asks to exit and the scripted Yes confirms it; that exit is what saves the blank
    // dates.
    m_messages.answers = {MessageAnswer::Yes};
    QTest::keyClick(m_pWindow, Qt::Key_Escape);
    ASSERT_FALSE(m_pWindow->isVisible()) << "the exit was not taken";
    // The application is shut down again so the next start reads what the exit saved.
    delete m_pWindow;
    m_pWindow = nullptr;
    ShutdownApplication();

    ASSERT_TRUE(InitializeApplication(m_data.Path(), 0, error)) << error;
    // The ordinary start now shows blanks, not the dates it had saved itself.
    EXPECT_EQ(shownDates(), "|");
}

TEST_F(MaintenanceWindowTest, F1InAMaintenanceDialogOpensTheHelpPage)
{
    // The help file must exist in the data directory, and the opened target is its full path.
    WriteWholeFile(m_data.File("quorlin.html"), "<html></html>");
    WhenModalRuns<CColorsDlg>([](CColorsDlg& dialog) {
        // F1 is sent to a child control, and the help page still opens.
        QTest::keyClick(&Child<QComboBox>(dialog, "category"), Qt::Key_F1);
        dialog.reject();
    });
    Click(MaintenanceCommand::Colors);
    // The recorder lists each target the program asked to open; here that is exactly one, the help
    // page.
    EXPECT_EQ(m_messages.openedTargets, std::vector<std::string> {m_data.File("quorlin.html")});
}

TEST_F(MaintenanceWindowTest, ADoubleClickOnTheWindowOpensLeagueInfoForTheOpenCompetition)
{
    // Counts how often the League Info dialog actually opened.
    int runs = 0;
    const auto applyName = [&runs](const char* name) {
        // The action is armed before each double-click. It renames the competition through the
        // dialog's name field and applyName button.
        WhenModalRuns<CLeagueInfoDlg>([&runs, name](CLeagueInfoDlg& dialog) {
            ++runs;
            Child<QLineEdit>(dialog, "name").setText(QString::fromLatin1(name));
            Child<QPushButton>(dialog, "applyName").click();
        });
    };
    // A point near the top-left corner, assumed to be clear of the window's controls so the
    // double-click lands on the window itself.
    const QPoint freeArea(2, 2);

    // No competition open: nothing to show.
    QTest::mouseDClick(m_pWindow, Qt::LeftButton, {}, freeArea);
    // Nothing is armed yet; runs stays 0 because no dialog opened.
    EXPECT_EQ(runs, 0);

    m_pWindow->OpenCompetition("Alpha 2024.qr", "Alpha League", -1);
    // Before the rename, the title carries the display name and the short name.
    EXPECT_EQ(m_pWindow->windowTitle(), "Quorlin - Alpha League (ALP)");
    applyName("Alpha Premier");
    QTest::mouseDClick(m_pWindow, Qt::LeftButton, {}, freeArea);
    EXPECT_EQ(runs, 1);
    // applyName changes the title at once, while the short name stays the same.
    EXPECT_EQ(m_pWindow->windowTitle(), "Quorlin - Alpha Premier (ALP)");
    CCompetition stored;
    // The new name is written to the season file as well, not kept only in memory.
    ASSERT_TRUE(ReadCompetitionFile("Alpha 2024.qr", stored));
    EXPECT_EQ(stored.header.strDisplayName, "Alpha Premier");

    // The ordinary mode has no League Info.
    CQuorlinDlg ordinary(0);
    QTest::mouseDClick(&ordinary, Qt::LeftButton, {}, freeArea);
    // processEvents lets any queued reaction to the double-click run before runs is checked.
    QApplication::processEvents();
    EXPECT_EQ(runs, 1);
}

TEST_F(MaintenanceWindowTest, TheLeagueBuildersPackAGoodSourceAndNothingOfABrokenOne)
{
    const std::string sources = m_data.File("Sources");
    std::filesystem::create_directories(sources);
    // The text sources are assembled from these pieces and are checked only through each tool's
    // result.
    const std::string header = "05.20\n14.12.2026\n0\n";
    const std::string block = "Gamma 2025.qr\n1\n0\nGamma\n1\nGamma League\n0\n0\n0\nFir|1200\n";
    const std::string rest = "3\n2\n1\n1\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n";
    const std::string list = "1\nAlpha League\n1\nALP\nAlpha 2024.qr\n3\nAsh\nBirch\nCedar\n1\n0\n0\n";
    // Each case pairs a tool with its output file, its open-file filter, the folder global it
    // remembers, a good and a broken source, and the error text that follows the source path.
    const struct
    {
        MaintenanceCommand command;
        const char* output;
        std::string filter;
        std::string* folder;
        std::string good;
        std::string broken;
        std::string message;
    } cases[] = {
        {MaintenanceCommand::MakeBinNewTable, "import.nqr", "Quorlin Text New League Files (*.tnqr)|*.tnqr||",
         &g_strUpdateFileFolder, header + "1\n" + block + "0\n" + rest,
         header + "1\n../x.qr" + block.substr(block.find('\n')) + "0\n" + rest,
         ", line 5: the competition file name \"../x.qr\" is not a plain name"},
        {MaintenanceCommand::RightMatches, "import.lqr",
         "Quorlin Text Complete Leagues/Matches Files (*.tlqr)|*.tlqr||", &g_strToolFolder,
         header + "1\n" + block + "1\nFir|1|2|3|4|5|6|7|8|9|10|11\n" + rest + list,
         header + "1\n" + block + "1\nFir|1|2|3\n" + rest + list,
         ", line 16: a correction line needs a team name and eleven values"},
        {MaintenanceCommand::CompLqr, "import.lqr", "Quorlin Text Complete Leagues/Matches Files (*.tlqr)|*.tlqr||",
         &g_strUpdateFileFolder, header + "0\n" + list + "#Alpha\n2024-09-01|x|Fin|x|x|Ash|Birch|x|2-1|||SCORERS|\n",
         header + "1\n" + block + "1\nFir|1|2|3\n" + rest + list,
         ", line 16: a correction line needs a team name and eleven values"},
    };
    // The results builder reads the data editors' dictionaries.
    for (const char* dictionary : {"Rnx.dat", "Rnx_ID.dat", "PlayerNameMistakes.dat"})
        WriteWholeFile(m_data.File(dictionary), "Alpha#ALP\n");
    for (const auto& c : cases) {
        const std::string output = m_data.File(c.output);
        SCOPED_TRACE(c.output);
        // A fresh recorder for each case takes this case's answer and records its questions and
        // messages.
        CScriptedOpenFile answers;
        *c.folder = m_data.Path();
        // A competition is opened before each case so the test can see the tool close it.
        m_pWindow->OpenCompetition("Alpha 2024.qr", "Alpha League", -1);

        answers.answer = sources + "/broken.txt";
        // For MakeBinNewTable the broken source replaces the first line of block with "../x.qr",
        // the name the error quotes.
        WriteWholeFile(answers.answer, c.broken);
        // An output from an older run is written first; its absence afterwards shows that a failed
        // build removes it.
        WriteWholeFile(output, "an older run's file");
        Click(c.command);
        ASSERT_EQ(answers.messages.size(), 1u);
        EXPECT_EQ(answers.messages[0].text, answers.answer + c.message);
        EXPECT_EQ(answers.messages[0].caption, "Error");
        EXPECT_FALSE(std::filesystem::exists(output));
        // No temporary file with a trailing underscore is left either.
        EXPECT_FALSE(std::filesystem::exists(output + "_"));
        // One question is asked: the filter and the data directory as starting folder, joined by
        // '@'.
        EXPECT_EQ(answers.asked, (std::vector<std::string> {std::string(c.filter) + "@" + m_data.Path()}));
        // The folder global moves to the source's folder even when the build fails.
        EXPECT_EQ(*c.folder, sources);
        EXPECT_TRUE(g_strCompetitionFile.empty());
        EXPECT_EQ(m_pWindow->windowTitle(), "Quorlin");

        answers.messages.clear();
        answers.answer = sources + "/good.txt";
        WriteWholeFile(answers.answer, c.good);
        Click(c.command);
        ASSERT_EQ(answers.messages.size(), 1u);
        // A good build ends with one message and the output file in place.
        EXPECT_EQ(answers.messages[0].text, "Packed file is ok");
        EXPECT_TRUE(std::filesystem::exists(output));
    }
}

TEST_F(MaintenanceWindowTest, ImportOddsAvgReplacesWhatWasOpenAndEndsWithTheLastImportedCompetitionOpen)
{
    // Gamma is written whole and then cut to its first 300 bytes so it cannot be read.
    WriteSeasonFile("Gamma 2024.qr", "Gamma League", {"Fir", "Gum"});
    const std::string gamma = FindCompetitionFile("Gamma 2024.qr");
    // The cut bytes are kept to show that the tool leaves the damaged file as it was.
    const std::string gammaBytes = ReadWholeFile(gamma).substr(0, 300);
    WriteWholeFile(gamma, gammaBytes);
    std::filesystem::create_directories(m_data.File("Texts"));
    // Links are added in this order, so Alpha, linked from zeta.txt, is the last competition
    // imported.
    const char* const texts[][3] = {{"beta.txt", "Beta 2024.qr", "3 4 2 1 2.20 3.10 3.40 01.09.2024"},
                                    {"gamma.txt", "Gamma 2024.qr", "5 6 2 1 2.20 3.10 3.40 01.09.2024"},
                                    {"zeta.txt", "Alpha 2024.qr", "1 2 2 1 1.80 3.50 4.75 01.09.2024"}};
    for (const auto& text : texts) {
        WriteWholeFile(m_data.File(std::string("Texts/") + text[0]), std::string(text[2]) + "\r\n");
        CMarvexLinkData link;
        link.Set("Texts", text[0], text[1]);
        g_arrMarvexLinks.push_back(link);
    }
    int id = 0;
    for (const char* name : {"Ash", "Birch", "Dune", "Elm", "Fir", "Gum"}) {
        CMarvexTeamData team;
        // Ids run from 1 to 6 in this order, so Ash is 1 and Gum is 6.
        team.Set(++id, "key", "third", {}, "fifth", name);
        g_arrMarvexTeams.push_back(team);
    }
    m_pWindow->OpenCompetition("Beta 2024.qr", "Beta League", -1);
    m_pWindow->GetButton(MainCommand::OverallTable).click();
    ASSERT_NE(GetViewWindow(kOverallTableWindow), nullptr);

    Click(MaintenanceCommand::ImportOddsAvg);
    // The tables filled by hand are emptied right after the click so they do not carry into later
    // tests.
    g_arrMarvexLinks.clear();
    g_arrMarvexTeams.clear();

    EXPECT_EQ(GetViewWindow(kOverallTableWindow), nullptr);
    // The unreadable file is left byte for byte as it was.
    EXPECT_EQ(ReadWholeFile(gamma), gammaBytes);
    ASSERT_EQ(m_messages.messages.size(), 1u);
    EXPECT_EQ(m_messages.messages[0].text, "Archive problem : " + gamma);
    EXPECT_EQ(m_messages.messages[0].caption, "Error");
    // Alpha is open as the user opens a competition: title, teams, buttons.
    EXPECT_EQ(g_strCompetitionFile, FindCompetitionFile("Alpha 2024.qr"));
    EXPECT_EQ(m_pWindow->windowTitle(), "Quorlin - Alpha League (ALP)");
    // The home combo holds Alpha's three teams.
    EXPECT_EQ(m_pWindow->GetHomeCombo().count(), 3);
    EXPECT_TRUE(m_pWindow->GetButton(MainCommand::OddsTable).isEnabled());
    ASSERT_EQ(g_arrMatches.size(), 1u);
    // 4.75 is the last of the three odds in zeta's line, and it reaches the open Alpha match as
    // its away odds.
    EXPECT_DOUBLE_EQ(g_arrMatches[0].GetAverageAwayOdds(), 4.75);
    CCompetition beta;
    ASSERT_TRUE(ReadCompetitionFile("Beta 2024.qr", beta).IsOk());
    // Beta was imported before Gamma failed: its match carries 2.20, the first odds value of
    // beta.txt, as home odds.
    EXPECT_DOUBLE_EQ(beta.matches[0].GetAverageHomeOdds(), 2.20);
    // The tool writes its log to the data directory.
    EXPECT_TRUE(std::filesystem::exists(m_data.File("MarvexLog.dat")));
}
