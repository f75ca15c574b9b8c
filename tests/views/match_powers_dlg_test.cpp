/*
 * Drives the Qt power windows of modes 12 (current), 13 (overall) and 14 (home - away) over the
 * five-team season built by MakePowersSeason. Each test picks a pair of teams with ChooseTeams,
 * opens a window through OpenMatchPowers, and reads back its two lists, its text boxes and their
 * colours, and its title. Later steps go through the shared RefreshMatchWindows and
 * UpdateSelectionInWindows calls, or through the window's own column, sort, export, menu and
 * double-click handlers. The chosen teams, the date limit, the colours and the sort settings are
 * globals that the windows read, so SetUp and TearDown reset them. CSV exports go to a temporary
 * folder that is set as the data directory.
 */
#include "match_powers_fixtures.h"
#include "model/globals.h"
#include "platform/byte_stream.h"
#include "platform/qt/qt_ui_service.h"
#include "support/test_support.h"
#include "ui/color_list_ctrl.h"
#include "ui/main_commands.h"
#include "view_window_fixtures.h"
#include "views/match_details_dlg.h"
#include "views/match_powers_dlg.h"
#include "views/view_commands.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

// The season of match_powers_fixtures.h: Alpha 0, Beta 1, Gamma 2, Delta 3, Epsilon 4.
class MatchPowersDlgTest : public ::testing::Test
{
protected:
    // The default choice is Alpha at home against Beta away, with date limit 0, which cuts off no
    // match.
    void SetUp() override
    {
        SetDefaultConfiguration();
        // The data directory points at the temporary folder, so any file a window writes stays
        // inside it.
        g_strDataDir = m_folder.Path();
        g_strCompetitionName = "Test League";
        g_nMatchDateLimit = 0;
        MakePowersSeason();
        ChooseTeams(0, 1);
    }
    void TearDown() override
    {
        // Windows are closed with CloseOtherWindows(-1) before the season arrays are emptied.
        CloseOtherWindows(-1);
        g_arrTeams.clear();
        g_arrMatches.clear();
        // Resetting the choice to -1, -1 also empties both chosen names.
        ChooseTeams(-1, -1);
        g_nMatchDateLimit = 0;
    }

    // The main window's choice; names only for valid indexes, as it keeps them.
    static void ChooseTeams(int home, int away)
    {
        g_nHomeTeam = home;
        g_nAwayTeam = away;
        g_strHomeTeam = GetOpenTeamName(home);
        g_strAwayTeam = GetOpenTeamName(away);
    }

    // Returns null when GetViewWindow has nothing for the mode, or when what it has is not a
    // CMatchPowersDlg.
    static CMatchPowersDlg* Find(int mode) { return dynamic_cast<CMatchPowersDlg*>(GetViewWindow(mode)); }
    // Throws rather than returning null, so a test stops at once when OpenMatchPowers opens no
    // window for the current choice.
    static CMatchPowersDlg& Open(int mode)
    {
        OpenMatchPowers(mode);
        CMatchPowersDlg* window = Find(mode);
        if (!window)
            throw std::runtime_error("no power window");
        return *window;
    }
    static QString Box(CMatchPowersDlg& window, const char* name)
    {
        // The box is found by its object name; the seven names used by the tests are listed in the
        // first test.
        return window.findChild<QLineEdit*>(QLatin1String(name))->text();
    }
    static QColor BoxTextColor(CMatchPowersDlg& window, const char* name)
    {
        // The box's text colour is what a marker changes; boxes without a marker keep the
        // application palette's colour.
        return window.findChild<QLineEdit*>(QLatin1String(name))->palette().color(QPalette::Text);
    }

    CTempFolder m_folder;
};

} // namespace

TEST_F(MatchPowersDlgTest, EachModeShowsItsListsBoxesAndMarkers)
{
    // The application palette colour is what unmarked boxes keep; red and blue are the two marker
    // colours.
    const QColor normal = QApplication::palette().color(QPalette::Text);
    const QColor red(255, 0, 0);
    // Marker 1 from ComputeMatchPowers shows as red and marker 2 as blue: in the cases below,
    // modes 13 and 14 have home marker 1, and Gamma in mode 12 has marker 2.
    const QColor blue(50, 150, 250);
    struct Case
    {
        int mode, home, away;
        const char* title;
        QStringList homeDates, awayPowers;
        QStringList boxes; // home, away, difference, home lowest and highest, away lowest and highest
        QColor homeColor, awayColor;
    };
    // Dates run newest first. Only Gamma - Delta uses mode 12, so Delta's single away-list row
    // holds 1000, its current power.
    const Case cases[] = {
        {12, 2, 3, "Current power (Gamma - Delta)", {"04-Aug-2024", "03-Aug-2024", "02-Aug-2024"}, {"1000"},
         {"980", "1050", "-70", "903", "980", "1050", "1050"}, blue, normal},
        {13, 0, 1, "Overall power (Alpha - Beta)", {"06-Aug-2024", "04-Aug-2024", "02-Aug-2024", "01-Aug-2024"},
         {"985", "1029", "983", "1000"}, {"1004", "961", "43", "985", "1067", "950", "1029"}, red, red},
        {14, 0, 1, "Home - Away power (Alpha - Beta)", {"04-Aug-2024", "01-Aug-2024"}, {"950", "1000"},
         {"970", "907", "63", "970", "1050", "907", "950"}, red, normal},
    };
    // Windows are not closed between cases, so each mode's window stays open after the next one is
    // opened.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        ChooseTeams(c.home, c.away);
        CMatchPowersDlg& window = Open(c.mode);
        EXPECT_EQ(window.windowTitle(), c.title);
        // Column 0 of the home list holds the dates, and column 4 of the away list holds the away
        // side's power.
        EXPECT_EQ(ListColumn(window.GetList(true), 0), c.homeDates);
        EXPECT_EQ(ListColumn(window.GetList(false), 4), c.awayPowers);
        const char* const names[] = {"homePower",   "awayPower",  "difference", "homeLowest",
                                     "homeHighest", "awayLowest", "awayHighest"};
        QStringList boxes;
        for (const char* name : names)
            boxes << Box(window, name);
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_EQ(BoxTextColor(window, "homePower"), c.homeColor);
        EXPECT_EQ(BoxTextColor(window, "awayPower"), c.awayColor);
        // The difference box never takes a marker colour, whichever way the markers fall.
        EXPECT_EQ(BoxTextColor(window, "difference"), normal);
    }
    // The three windows stand side by side.
    EXPECT_NE(Find(12), nullptr);
    EXPECT_NE(Find(13), nullptr);
}

TEST_F(MatchPowersDlgTest, CellsAreColouredByResultAndChosenTeams)
{
    // Three different colours let each background below be traced to one result.
    g_clrHomeWin = MakeRgb(1, 1, 1);
    g_clrDraw = MakeRgb(2, 2, 2);
    g_clrAwayWin = MakeRgb(3, 3, 3);
    CMatchPowersDlg& window = Open(13);
    const CColorListModel& away = window.GetList(false).GetModel();
    // 06-Aug Beta-Alpha 1:1, 05-Aug Delta-Beta 2:1 (aet), 03-Aug Beta-Gamma 3:0.
    EXPECT_EQ(away.GetCell(0, 0)->crBack, g_clrDraw);
    EXPECT_EQ(away.GetCell(1, 5)->crBack, g_clrHomeWin);
    // Row 1 of Alpha's home list is 04-Aug Alpha-Gamma 0:1, an away win.
    EXPECT_EQ(window.GetList(true).GetModel().GetCell(1, 2)->crBack, g_clrAwayWin);
    // Beta is the chosen away team, Alpha the home team; Delta and the date
    // and score are nobody's.
    EXPECT_EQ(away.GetCell(0, 1)->crText, g_clrAwayTeamResultText);
    // Column 2 holds Beta's power and is bold, because Beta is one of the chosen teams.
    EXPECT_TRUE(away.GetCell(0, 2)->bBold);
    EXPECT_EQ(away.GetCell(0, 3)->crText, g_clrHomeTeamResultText);
    EXPECT_EQ(away.GetCell(0, 4)->crText, g_clrHomeTeamResultText);
    // Row 1, column 1 is Delta, which is not a chosen team, so it is not bold.
    EXPECT_FALSE(away.GetCell(1, 1)->bBold);
    EXPECT_FALSE(away.GetCell(0, 0)->bBold);
    EXPECT_FALSE(away.GetCell(0, 5)->bBold);
}

TEST_F(MatchPowersDlgTest, RefreshRecoloursTheSameChoiceAndRefillsAnother)
{
    CMatchPowersDlg& window = Open(13);
    // A change of data that only a refill would show.
    g_arrMatches[0].SetGoals(0, 4, {}, {}, {}, {});
    g_clrHomeWin = MakeRgb(9, 9, 9);
    // RefreshMatchWindows with the same pair and limit repaints with the new home-win colour but
    // keeps the rows it shows.
    RefreshMatchWindows();
    EXPECT_EQ(window.GetList(false).GetItemText(3, 5), "2:1") << "the same pair and limit only recolour";
    EXPECT_EQ(window.GetList(false).GetModel().GetCell(1, 0)->crBack, MakeRgb(9, 9, 9)) << "2:1 (aet) is a home win";
    // Row 3 still shows 2:1, so it is painted as a home win although the stored match is now 0:4:
    // colours follow the shown score.
    EXPECT_EQ(window.GetList(false).GetModel().GetCell(3, 0)->crBack, MakeRgb(9, 9, 9));

    // A limit of 6 August leaves out that day's match, so Beta's away list loses its 06-Aug row.
    g_nMatchDateLimit = 20240806;
    // A new limit makes the window rebuild its rows, so the stored 0:4 now appears.
    UpdateSelectionInWindows(true);
    EXPECT_EQ(window.GetDateLimit(), 20240806);
    EXPECT_EQ(ListColumn(window.GetList(false), 0), (QStringList{"05-Aug-2024", "03-Aug-2024", "01-Aug-2024"}));
    EXPECT_EQ(window.GetList(false).GetItemText(2, 5), "0:4") << "another limit refills";

    // Gamma as the away team changes the window's pair, title and away list; with the 6 August
    // limit, Gamma's matches on 04, 03 and 02 August remain.
    ChooseTeams(0, 2);
    UpdateSelectionInWindows(true);
    EXPECT_EQ(window.GetAwayTeam(), 2);
    EXPECT_EQ(window.windowTitle(), "Overall power (Alpha - Gamma)");
    EXPECT_EQ(ListColumn(window.GetList(false), 0), (QStringList{"04-Aug-2024", "03-Aug-2024", "02-Aug-2024"}));
}

TEST_F(MatchPowersDlgTest, OpeningComparesThePairOnly)
{
    // OpenMatchPowers finds an open window by mode and pair only; the reused window keeps the
    // limit it was opened with.
    CMatchPowersDlg* first = &Open(14);
    g_nMatchDateLimit = 20240806;
    EXPECT_EQ(&Open(14), first) << "the date limit plays no part";
    EXPECT_EQ(first->GetDateLimit(), 0);
    // The reversed pair counts as a different pair, so a second window opens and takes the current
    // limit.
    ChooseTeams(1, 0);
    CMatchPowersDlg& second = Open(14);
    EXPECT_EQ(second.GetHomeTeam(), 1);
    EXPECT_EQ(second.GetAwayTeam(), 0);
    EXPECT_EQ(second.GetDateLimit(), 20240806);
    // GetViewWindow for mode 14 now returns the window of the new pair.
    EXPECT_EQ(Find(14), &second);
}

// A cleared or impossible choice opens nothing, and an open window keeps its
// pair and rows (recoloured) until the next valid choice refills it.
TEST_F(MatchPowersDlgTest, InvalidChoiceOpensNothingAndKeepsTheWindow)
{
    // The power commands have to be registered before RunMainCommandOpener can reach them.
    RegisterViewCommands();
    // -1 on either side means no choice, and 5 lies past the five teams of the season.
    const std::pair<int, int> invalid[] = {{-1, 1}, {0, -1}, {0, 5}, {-1, -1}};
    const MainCommand commands[] = {MainCommand::CurrentPower, MainCommand::OverallPower, MainCommand::HomeAwayPower};
    for (const auto& [home, away] : invalid) {
        ChooseTeams(home, away);
        for (const MainCommand command : commands)
            EXPECT_TRUE(RunMainCommandOpener(command));
        for (const int mode : {12, 13, 14})
            EXPECT_EQ(Find(mode), nullptr) << home << " " << away << " " << mode;
    }

    // A valid pair opens all three windows, which the loop below keeps open across the invalid
    // choices.
    ChooseTeams(0, 1);
    for (const MainCommand command : commands)
        RunMainCommandOpener(command);
    for (const auto& [home, away] : invalid) {
        SCOPED_TRACE(std::to_string(home) + " " + std::to_string(away));
        ChooseTeams(home, away);
        // Each invalid pair gets a different draw colour, so every pass checks a fresh repaint.
        g_clrDraw = MakeRgb(7, 7, 7 + static_cast<unsigned>(home + away));
        UpdateSelectionInWindows(true);
        // Neither update call changes the pair or the rows while the choice is invalid; they only
        // repaint.
        RefreshMatchWindows();
        for (const int mode : {12, 13, 14}) {
            CMatchPowersDlg* window = Find(mode);
            ASSERT_NE(window, nullptr);
            EXPECT_EQ(window->GetHomeTeam(), 0);
            EXPECT_EQ(window->GetAwayTeam(), 1);
            // In mode 14, Alpha's latest home match is 04-Aug; the other modes list Alpha's 06-Aug
            // away match first.
            EXPECT_EQ(window->GetList(true).GetItemText(0, 0), mode == 14 ? "04-Aug-2024" : "06-Aug-2024");
        }
        ASSERT_EQ(Find(13)->GetList(true).GetItemCount(), 4);
        // Row 0 is the 06-Aug 1:1 draw, so it takes this pass's draw colour although its rows stay
        // the same.
        EXPECT_EQ(Find(13)->GetList(true).GetModel().GetCell(0, 0)->crBack, g_clrDraw);
        // 06-Aug Beta-Alpha: each name is marked while it is still a choice.
        EXPECT_EQ(Find(13)->GetList(true).GetModel().GetCell(0, 1)->bBold != 0, away == 1);
        EXPECT_EQ(Find(13)->GetList(true).GetModel().GetCell(0, 3)->bBold != 0, home == 0);
    }
    // The first valid choice after the invalid ones rebuilds every open window for Gamma - Delta.
    ChooseTeams(2, 3);
    UpdateSelectionInWindows(true);
    EXPECT_EQ(Find(12)->GetHomeTeam(), 2);
    EXPECT_EQ(Find(12)->GetList(false).GetItemText(0, 1), "Delta");
    EXPECT_EQ(Find(14)->windowTitle(), "Home - Away power (Gamma - Delta)");
}

TEST_F(MatchPowersDlgTest, DoubleClickOpensTheRowsMatch)
{
    CMatchPowersDlg& overall = Open(13);
    // Row 1 of Beta's away list is 05-Aug Delta-Beta; away-list rows number from 40000 by their
    // place, so it opens as 40001.
    DoubleClickCell(overall.GetList(false), 1, 1);
    auto* details = dynamic_cast<CMatchDetailsDlg*>(GetViewWindow(kMatchDetailsWindow));
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->GetMatchId(), 40001);
    EXPECT_EQ(details->GetDetails().dateText, "05-Aug-2024");
    EXPECT_EQ(details->GetDetails().homeTeamName, "Delta");

    // Row 0 of both home lists is 20000: 06-Aug Beta-Alpha here, 04-Aug
    // Alpha-Gamma in the home-away window.
    DoubleClickCell(overall.GetList(true), 0, 2);
    details = dynamic_cast<CMatchDetailsDlg*>(GetViewWindow(kMatchDetailsWindow));
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->GetMatchId(), 20000);
    EXPECT_EQ(details->GetDetails().dateText, "06-Aug-2024");
    CMatchPowersDlg& homeAway = Open(14);
    DoubleClickCell(homeAway.GetList(true), 0, 0);
    details = dynamic_cast<CMatchDetailsDlg*>(GetViewWindow(kMatchDetailsWindow));
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->GetMatchId(), 20000);
    EXPECT_EQ(details->GetDetails().dateText, "04-Aug-2024");
    EXPECT_EQ(details->GetDetails().awayTeamName, "Gamma");

    // A sorted list still numbers a match by its place among the window's matches.
    overall.OnColumnClick(true, 0);
    EXPECT_EQ(overall.GetList(true).GetItemText(0, 0), "01-Aug-2024");
    DoubleClickCell(overall.GetList(true), 0, 1);
    details = dynamic_cast<CMatchDetailsDlg*>(GetViewWindow(kMatchDetailsWindow));
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->GetMatchId(), 20003);
    EXPECT_EQ(details->GetDetails().dateText, "01-Aug-2024");
}

TEST_F(MatchPowersDlgTest, ColumnClicksKeepTheModesSortPairs)
{
    CMatchPowersDlg& window = Open(13);
    // A click on the away list's column 2 is saved in the overall mode's away sort globals; the
    // home pair stays at -1.
    window.OnColumnClick(false, 2);
    EXPECT_EQ(g_nOverallPowerAwaySortColumn, 2);
    EXPECT_EQ(g_nOverallPowerAwaySortOrder, 0);
    EXPECT_EQ(g_nOverallPowerHomeSortColumn, -1);
    // Column 2 is the home side's power, and order 0 puts the largest first: 1100, 1000, 980, 950.
    EXPECT_EQ(ListColumn(window.GetList(false), 2), (QStringList{"1100", "1000", "980", "950"}));

    // A refill keeps the saved order.
    ChooseTeams(0, 1);
    // The limit drops the 06-Aug row (980), and the refill applies the saved order again.
    g_nMatchDateLimit = 20240806;
    window.Refresh();
    EXPECT_EQ(ListColumn(window.GetList(false), 2), (QStringList{"1100", "1000", "950"}));

    // The default order resets both globals to -1 and lists by date, newest first.
    window.OnDefaultSortOrdering();
    EXPECT_EQ(g_nOverallPowerAwaySortColumn, -1);
    EXPECT_EQ(g_nOverallPowerAwaySortOrder, -1);
    EXPECT_EQ(ListColumn(window.GetList(false), 0), (QStringList{"05-Aug-2024", "03-Aug-2024", "01-Aug-2024"}));
}

TEST_F(MatchPowersDlgTest, CsvOfBothLists)
{
    CMatchPowersDlg& window = Open(14);
    // CScriptedDialogs answers the file dialog with the path set in answer, and records any
    // message in messages.
    CScriptedDialogs dialogs;
    const std::string header = "Date;Home team;Home team power;Away team;Away team power;Score\n";
    // Each export is a title with the team's name, an empty line, the header, then one line per
    // row, where the date and score cells begin with a space and each line ends with ';'.
    const std::pair<bool, std::string> lists[] = {
        {true, "Home power Alpha\n\n" + header +
                   " 04-Aug-2024;Alpha;1050;Gamma;920; 0:1;\n"
                   " 01-Aug-2024;Alpha;1000;Beta;1000; 2:1;\n"},
        {false, "Away power Beta\n\n" + header +
                    " 05-Aug-2024;Delta;1100;Beta;950; 2:1 (aet);\n"
                    " 01-Aug-2024;Alpha;1000;Beta;1000; 2:1;\n"},
    };
    for (const auto& [homeList, csv] : lists) {
        // The answer is set before each export, so the home and away lists go to separate files.
        dialogs.answer = m_folder.File(homeList ? "home.csv" : "away.csv");
        window.OnExportCsv(homeList);
        EXPECT_EQ(ReadWholeFile(dialogs.answer), csv);
    }
    // No message box was raised by either export.
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(MatchPowersDlgTest, MenuAndColourCommands)
{
    CMatchPowersDlg& window = Open(12);
    CMatchPowersDlg& other = Open(13);
    // The menu is owned here through unique_ptr and is released when the test ends.
    const std::unique_ptr<QMenu> menu(window.CreateMenu());
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << action->text();
    EXPECT_EQ(texts, (QStringList{"Colors", "Print home list", "Print away list", "Default sort-ordering",
                                  "Export home list", "Export away list"}));
    // The first entry, "Colors", is a submenu with one action per colour.
    QMenu* colors = menu->actions().front()->menu();
    ASSERT_NE(colors, nullptr);
    QStringList colorTexts;
    for (QAction* action : colors->actions())
        colorTexts << action->text();
    EXPECT_EQ(colorTexts,
              (QStringList{"Home win", "Draw", "Away win", "Home team match text", "Away team match text"}));

    // A colour chosen in one window repaints every power window.
    CScriptedDialogs dialogs;
    // The colour dialog will answer with this colour; action 1 of the submenu is "Draw".
    dialogs.colorAnswer = MakeRgb(4, 5, 6);
    colors->actions()[1]->trigger();
    EXPECT_EQ(g_clrDraw, MakeRgb(4, 5, 6));
    // The overall window's home row 0 is the 06-Aug 1:1 draw, and column 5 of the current window's
    // row 0 is the same match's score.
    EXPECT_EQ(other.GetList(true).GetModel().GetCell(0, 0)->crBack, MakeRgb(4, 5, 6));
    EXPECT_EQ(window.GetList(true).GetModel().GetCell(0, 5)->crBack, MakeRgb(4, 5, 6));
}
