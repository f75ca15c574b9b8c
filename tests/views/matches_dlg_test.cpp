/*
 * Drives the matches window through its Qt widgets, covering the all-matches and the home and away
 * team views, against a three-team league built fresh in SetUp. Each test opens windows with Open,
 * works buttons, filters, combo boxes, header clicks and menus, then reads the list cells, the
 * window titles and the shared settings that the windows write back. CScriptedDialogs answers the
 * file, colour and message prompts. A zero-delay timer queued before a click checks any modal
 * window that opens. TearDown closes every window and empties the shared arrays, so no window or
 * choice carries over to the next test.
 */
#include "bookmakers_odds_fixtures.h"
#include "model/competition_list.h"
#include "model/globals.h"
#include "platform/byte_stream.h"
#include "platform/qt/qt_ui_service.h"
#include "support/help_page_text.h"
#include "support/test_support.h"
#include "ui/color_list_ctrl.h"
#include "view_fixtures.h"
#include "view_window_fixtures.h"
#include "views/bookmakers_odds_dlg.h"
#include "views/match_details_dlg.h"
#include "views/matches_dlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {

// One day apart from 1 August 2024 (home, away, score):
//   01-Aug Alpha-Beta 2:1, 02-Aug Gamma-Alpha 1:1, 03-Aug Beta-Gamma 2:1 (aet),
//   04-Aug Alpha-Gamma 0:1
class MatchesDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The data folder and the competition settings are set before MakeOpenSeason, so the
        // season is built under a league that is used for calculations.
        SetDefaultConfiguration();
        g_strDataDir = m_folder.Path();
        g_strCompetitionName = "Test League";
        g_nCompetitionKind = kKindLeague;
        g_bUseForCalculations = 1;
        // -1 with empty names means no team is chosen; ChooseTeams sets both the index and the
        // shown name.
        g_nHomeTeam = g_nAwayTeam = -1;
        g_strHomeTeam.clear();
        g_strAwayTeam.clear();
        MakeOpenSeason({"Alpha", "Beta", "Gamma"}, {{0, 1, 2, 1, 0}, {2, 0, 1, 1, 0}, {1, 2, 2, 1, 1}, {0, 2, 0, 1, 0}});
        // Marks the 03-Aug Beta-Gamma match as won in extra time.
        g_arrMatches[2].SetOvertimeKind(1);
        MakeTestBookmakers();
        // Only bookmaker 2 counts when the favourites box is ticked, so its 2.10/3.00/3.60 tell
        // favourite odds apart from the best (2.10/3.20/4.00) and the average (2.0/3.1/3.8).
        g_arrFavoriteBookmakers = {2};
        for (CMatchData& match : g_arrMatches) {
            match.SetOdds(MakeOddsArray({{1, 1.90, 3.20, 4.00, 0, 0, 0}, {2, 2.10, 3.00, 3.60, 0, 0, 0}}));
            match.SetAverageOdds(2.0, 3.1, 3.8);
        }
    }
    void TearDown() override
    {
        // Closes every view window so no window, and no window lookup by kind, outlives the test.
        CloseOtherWindows(-1);
        g_arrTeams.clear();
        g_arrMatches.clear();
        g_arrBookmakers.clear();
        g_arrFavoriteBookmakers.clear();
        g_nHomeTeam = g_nAwayTeam = -1;
        g_strHomeTeam.clear();
        g_strAwayTeam.clear();
    }

    // The shown names come from the team array, so the index must be -1 or inside g_arrTeams.
    static void ChooseTeams(int home, int away)
    {
        g_nHomeTeam = home;
        g_nAwayTeam = away;
        g_strHomeTeam = home >= 0 ? g_arrTeams[static_cast<size_t>(home)].GetDisplayName() : std::string();
        g_strAwayTeam = away >= 0 ? g_arrTeams[static_cast<size_t>(away)].GetDisplayName() : std::string();
    }

    // OpenMatchesWindow either raises an existing window of that kind or makes one. Throwing when
    // none is registered turns a failed open into a test error instead of a null dereference.
    static CMatchesDlg& Open(int kind)
    {
        OpenMatchesWindow(kind);
        auto* window = dynamic_cast<CMatchesDlg*>(GetViewWindow(kind));
        if (!window)
            throw std::runtime_error("no matches window");
        return *window;
    }
    static QStringList Column(CMatchesDlg& window, int column) { return ListColumn(window.GetList(), column); }

    static void ClickRow(CColorListCtrl& list, int row)
    {
        // Clicks the centre of the row's column-1 cell. Mouse events go to the viewport, which is
        // the widget that receives them for an item view.
        const QPoint point = list.visualRect(list.GetModel().index(row, 1)).center();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, point);
    }
    static QPushButton& Button(CMatchesDlg& window, const char* name)
    {
        // Dereferences the lookup directly, so the object name must match a button in the window.
        return *window.findChild<QPushButton*>(QString::fromLatin1(name));
    }
    // The home-win odds of every row.
    static QStringList HomeOdds(CMatchesDlg& window)
    {
        // The three odds columns are the last three, so the home-win column sits three from the
        // end whatever the layout.
        return Column(window, window.GetList().GetHeaderColumnCount() - 3);
    }

    CTempFolder m_folder;
};

} // namespace

TEST_F(MatchesDlgTest, AllMatchesInTheCalculatedLeagueLayoutAndCsv)
{
    CMatchesDlg& window = Open(kAllMatchesWindow);
    EXPECT_EQ(window.windowTitle(), "League matches (Test League)");
    CColorListCtrl& list = window.GetList();
    // A league used for calculations shows the power layout's ten columns. The rows run newest
    // first.
    ASSERT_EQ(list.GetHeaderColumnCount(), 10);
    EXPECT_EQ(Column(window, 0), (QStringList {"04-Aug-2024", "03-Aug-2024", "02-Aug-2024", "01-Aug-2024"}));
    // All matches take no venue filter; the row buttons wait for a row.
    EXPECT_FALSE(window.findChild<QGroupBox*>()->isEnabled());
    EXPECT_FALSE(Button(window, "matchDetailsButton").isEnabled());
    EXPECT_FALSE(Button(window, "oddsPreviewButton").isEnabled());

    // The scripted answer is the path the export dialog returns. The file written must equal
    // FormatCsv, which starts with the title, a blank line and the header line.
    CScriptedDialogs dialogs;
    dialogs.answer = m_folder.File("matches.csv");
    window.OnExportCsv();
    EXPECT_EQ(ReadWholeFile(dialogs.answer), window.FormatCsv());
    EXPECT_EQ(window.FormatCsv().rfind("League matches (Test League)\n\nDate;Home team;Home team power;", 0), 0u);
    ExpectUnwritableCsvReported(window, m_folder);
}

// The help page tells a reader that "Match details" and "Odds preview" wait
// for a clicked match; each of the three windows must behave so, also after
// a filter rebuilt its list.
TEST_F(MatchesDlgTest, RowButtonsWaitForAMatchAsTheHelpPageSays)
{
    const std::string allMatches = HelpPageSectionText("all-matches");
    EXPECT_NE(allMatches.find("Both stay disabled until you click a match; a click on a cup round's heading row "
                              "leaves them disabled."),
              std::string::npos);
    // The help section must not quote the error message, since the buttons stay disabled instead
    // of showing it.
    EXPECT_EQ(allMatches.find("Select match first !"), std::string::npos);

    const struct
    {
        int kind;
        const char* anchor;
        const char* sameAs; // how the section refers back to ALL MATCHES
    } cases[] = {
        {kAllMatchesWindow, "all-matches", "Match details"},
        {kHomeTeamMatchesWindow, "home-team-matches", "the same list and controls as ALL MATCHES"},
        {kAwayTeamMatchesWindow, "away-team-matches", "The same window"},
    };
    // Alpha is home and Gamma away, so both team windows have rows to click.
    ChooseTeams(0, 2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.anchor);
        EXPECT_NE(HelpPageSectionText(c.anchor).find(c.sameAs), std::string::npos);
        CMatchesDlg& window = Open(c.kind);
        QPushButton& details = Button(window, "matchDetailsButton");
        QPushButton& odds = Button(window, "oddsPreviewButton");
        EXPECT_FALSE(details.isEnabled());
        EXPECT_FALSE(odds.isEnabled());
        // A single click on a match row enables both row buttons.
        ClickRow(window.GetList(), 0);
        EXPECT_TRUE(details.isEnabled());
        EXPECT_TRUE(odds.isEnabled());
        // A new list has no clicked match.
        window.findChild<QCheckBox*>("dateFilter")->click();
        EXPECT_FALSE(details.isEnabled());
        EXPECT_FALSE(odds.isEnabled());
    }
}

TEST_F(MatchesDlgTest, TeamWindowsFollowTheChoiceFilterAndGetReplaced)
{
    ChooseTeams(0, 2);
    // Gamma's window lists its three matches, 02, 03 and 04 August, newest first.
    CMatchesDlg& away = Open(kAwayTeamMatchesWindow);
    EXPECT_EQ(away.windowTitle(), "Team matches - Gamma");
    EXPECT_EQ(Column(away, 0), (QStringList {"04-Aug-2024", "03-Aug-2024", "02-Aug-2024"}));
    // "Home matches" in the away team's window: Gamma's home matches.
    away.findChild<QRadioButton*>("homeMatchesFilter")->click();
    // Of those, only 02-Aug Gamma-Alpha has Gamma at home.
    EXPECT_EQ(Column(away, 0), (QStringList {"02-Aug-2024"}));

    // The date filter with From = To: that day only.
    away.findChild<QRadioButton*>("allMatchesFilter")->click();
    auto* dateFilter = away.findChild<QCheckBox*>("dateFilter");
    auto* from = away.findChild<QDateEdit*>("fromDate");
    auto* to = away.findChild<QDateEdit*>("toDate");
    // The dates start at the first and last match days and stay disabled until the date filter is
    // ticked.
    EXPECT_EQ(from->date(), QDate(2024, 8, 1));
    EXPECT_EQ(to->date(), QDate(2024, 8, 4));
    EXPECT_FALSE(from->isEnabled());
    dateFilter->click();
    EXPECT_TRUE(from->isEnabled());
    from->setDate(QDate(2024, 8, 3));
    to->setDate(QDate(2024, 8, 3));
    // Both bounds are inclusive, so From = To = 3 August keeps the single 03-Aug match.
    EXPECT_EQ(Column(away, 0), (QStringList {"03-Aug-2024"}));

    // The same team's button raises the window; another team's replaces it.
    OpenMatchesWindow(kAwayTeamMatchesWindow);
    EXPECT_EQ(GetViewWindow(kAwayTeamMatchesWindow), &away);
    // A different away team (Beta) makes the next open replace the window instead of raising it.
    ChooseTeams(0, 1);
    CMatchesDlg& replaced = Open(kAwayTeamMatchesWindow);
    EXPECT_EQ(replaced.GetTeam(), 1);
    EXPECT_EQ(replaced.windowTitle(), "Team matches - Beta");

    // A choice cleared in the main window keeps the rows under the plain title.
    ChooseTeams(-1, -1);
    // The cleared choice only renames the window. Beta's two matches, 01 and 03 August, stay
    // listed.
    UpdateSelectionInWindows(true);
    EXPECT_EQ(replaced.windowTitle(), "Team matches");
    EXPECT_EQ(replaced.GetList().GetItemCount(), 2);
}

TEST_F(MatchesDlgTest, TeamWindowWithoutChosenTeamListsEveryMatch)
{
    CMatchesDlg& home = Open(kHomeTeamMatchesWindow);
    EXPECT_EQ(home.windowTitle(), "Team matches");
    home.findChild<QRadioButton*>("awayMatchesFilter")->click();
    // With no team chosen, the away filter is ignored and all four matches remain.
    EXPECT_EQ(home.GetList().GetItemCount(), 4);
}

TEST_F(MatchesDlgTest, OddsControlsRebuildAllThreeLists)
{
    ChooseTeams(0, 1);
    CMatchesDlg& all = Open(kAllMatchesWindow);
    CMatchesDlg& home = Open(kHomeTeamMatchesWindow);
    CMatchesDlg& away = Open(kAwayTeamMatchesWindow);
    EXPECT_EQ(HomeOdds(all), QStringList(4, "2.00"));

    auto* combo = all.findChild<QComboBox*>("oddsSelection");
    combo->setCurrentIndex(1);
    // setCurrentIndex alone does not emit activated, which fires only on a user choice, so the
    // signal is sent by hand to run the window's handler.
    emit combo->activated(1);
    EXPECT_EQ(g_nOddsSelection, 1);
    for (CMatchesDlg* window : {&all, &home, &away}) {
        EXPECT_EQ(window->findChild<QComboBox*>("oddsSelection")->currentIndex(), 1);
        // Selection 1 shows the best home odds across the bookmakers, 2.10 from bookmaker 2,
        // instead of the 2.00 average. All three windows follow the shared setting.
        EXPECT_EQ(HomeOdds(*window), QStringList(window->GetList().GetItemCount(), "2.10"));
    }

    // The favourites' odds (bookmaker 2 only) from the away team's box.
    away.findChild<QCheckBox*>("onlyFavorites")->click();
    EXPECT_EQ(g_bOnlyFavoriteBookmakers, 1);
    const int last = all.GetList().GetHeaderColumnCount() - 1;
    for (CMatchesDlg* window : {&all, &home, &away}) {
        EXPECT_TRUE(window->findChild<QCheckBox*>("onlyFavorites")->isChecked());
        // With favourites only, the away column shows bookmaker 2's 3.60 in every window,
        // whichever window's box was clicked.
        EXPECT_EQ(Column(*window, last), QStringList(window->GetList().GetItemCount(), "3.60"));
    }
}

TEST_F(MatchesDlgTest, ColumnClicksSortALeagueButNotACup)
{
    CMatchesDlg& league = Open(kAllMatchesWindow);
    // The header signal is emitted directly. Column 1 with order 0 is stored in the shared sort
    // settings and lists the home names Gamma, Beta, Alpha, Alpha.
    league.GetList().horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(g_nAllMatchesSortColumn, 1);
    EXPECT_EQ(g_nAllMatchesSortOrder, 0);
    EXPECT_EQ(Column(league, 1), (QStringList {"Gamma", "Beta", "Alpha", "Alpha"}));
    CloseWindowOfKind(kAllMatchesWindow);

    // A cup with overtime keeps its round order whatever the click.
    g_nCompetitionKind = kKindCupOvertime;
    g_bUseForCalculations = 0;
    // The league's list left the matches newest first.
    for (CMatchData& match : g_arrMatches)
        match.SetRound(match.GetDate() == 20240801 ? 47 : match.GetDate() == 20240802 ? 48 : 0);
    g_nAllMatchesSortColumn = g_nAllMatchesSortOrder = -1;
    CMatchesDlg& cup = Open(kAllMatchesWindow);
    const QStringList built = Column(cup, 1);
    // The two matches without a round come first, then a heading row for each round with its match
    // under it, six rows in all.
    EXPECT_EQ(built, (QStringList {"Alpha", "Beta", "Semi Final", "Gamma", "Quarter Final", "Alpha"}));
    cup.GetList().horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(Column(cup, 1), built);
    // A cup ignores the click and leaves the stored sort column at -1.
    EXPECT_EQ(g_nAllMatchesSortColumn, -1);

    // A saved pair from elsewhere does not reorder a cup; the default order
    // clears it and rebuilds the rounds.
    g_nAllMatchesSortColumn = 1;
    g_nAllMatchesSortOrder = 1;
    // FillMatches rebuilds the rows from the stored settings, yet the cup keeps its built order
    // even with column 1 stored.
    cup.FillMatches(true);
    EXPECT_EQ(Column(cup, 1), built);
    cup.OnDefaultSortOrdering();
    EXPECT_EQ(g_nAllMatchesSortColumn, -1);
    EXPECT_EQ(g_nAllMatchesSortOrder, -1);
    EXPECT_EQ(Column(cup, 1), built);

    // A round header is no match: no buttons, no details.
    ClickRow(cup.GetList(), 2);
    EXPECT_FALSE(Button(cup, "matchDetailsButton").isEnabled());
    ClickRow(cup.GetList(), 3);
    EXPECT_TRUE(Button(cup, "matchDetailsButton").isEnabled());
    // A double-click on the heading opens no details window, because the heading is not a match.
    DoubleClickCell(cup.GetList(), 2, 1);
    EXPECT_EQ(GetViewWindow(kMatchDetailsWindow), nullptr);
}

// A double-click enables both buttons on whatever row it falls, a cup round's
// heading too, as the help page warns: the heading is no match, so pressing
// them then opens nothing and says nothing.
TEST_F(MatchesDlgTest, ADoubleClickOnARoundHeadingEnablesButtonsThatThenDoNothing)
{
    EXPECT_NE(HelpPageSectionText("all-matches")
                  .find("A double-click on a heading row enables both all the same, but the heading is no match: "
                        "pressing them then does nothing."),
              std::string::npos);

    g_nCompetitionKind = kKindCupOvertime;
    g_bUseForCalculations = 0;
    for (CMatchData& match : g_arrMatches)
        match.SetRound(match.GetDate() == 20240801 ? 47 : match.GetDate() == 20240802 ? 48 : 0);
    CMatchesDlg& cup = Open(kAllMatchesWindow);
    ASSERT_EQ(cup.GetList().GetItemText(2, 1), "Semi Final");
    // Row 2 is the heading: its name is in column 1 and its date cell is empty.
    ASSERT_TRUE(cup.GetList().GetItemText(2, 0).isEmpty());
    QPushButton& details = Button(cup, "matchDetailsButton");
    QPushButton& odds = Button(cup, "oddsPreviewButton");

    CScriptedDialogs dialogs;
    DoubleClickCell(cup.GetList(), 2, 1);
    EXPECT_TRUE(details.isEnabled());
    EXPECT_TRUE(odds.isEnabled());

    // Pressing details on a heading opens no window and, as the last check shows, shows no
    // message.
    details.click();
    // The odds window runs modally: one that opened is seen and closed.
    bool oddsShown = false;
    // The timer is queued before the click, so if the odds window opens modally the timer runs
    // inside its event loop and closes it. If nothing opens, processEvents runs the timer and
    // finds no modal widget.
    QTimer::singleShot(0, [&oddsShown] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            oddsShown = true;
            modal->close();
        }
    });
    odds.click();
    QApplication::processEvents();
    EXPECT_EQ(GetViewWindow(kMatchDetailsWindow), nullptr);
    EXPECT_FALSE(oddsShown);
    // No "Select match first !" or other message is shown for a heading.
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(MatchesDlgTest, ExtraTimeWinKeepsTheDrawColourAfterAColourChange)
{
    g_nCompetitionKind = kKindLeagueOvertime;
    // The overtime league not used for calculations has the plain layout, so column 4 holds the
    // score.
    g_bUseForCalculations = 0;
    CMatchesDlg& window = Open(kAllMatchesWindow);
    ASSERT_EQ(window.GetList().GetItemText(1, 4), "2:1 (aet)");
    CScriptedDialogs dialogs;
    // The scripted colour dialog returns this value when the Draw colour item is picked from the
    // context menu's Colors submenu.
    dialogs.colorAnswer = 0x123456;
    std::unique_ptr<QMenu> menu(window.CreateMenu());
    QMenu* colors = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->text() == "Colors")
            colors = action->menu();
    }
    ASSERT_NE(colors, nullptr);
    for (QAction* action : colors->actions()) {
        if (action->text() == "Draw")
            action->trigger();
    }
    EXPECT_EQ(g_clrDraw, 0x123456u);
    // The extra-time win was level after regular time, so its score cell takes the new draw colour
    // instead of a win colour.
    const QModelIndex cell = window.GetList().GetModel().index(1, 4);
    EXPECT_EQ(window.GetList().GetModel().data(cell, Qt::BackgroundRole).value<QColor>(),
              ToQColor(0x123456));
}

TEST_F(MatchesDlgTest, MatchDetailsFromTheSameRowComeForward)
{
    CMatchesDlg& window = Open(kAllMatchesWindow);
    CScriptedDialogs dialogs;
    // With no row selected, the handler shows one error message and opens no window.
    window.OnMatchDetails();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "Select match first !");
    EXPECT_EQ(dialogs.messages[0].caption, "Error");
    EXPECT_EQ(GetViewWindow(kMatchDetailsWindow), nullptr);

    DoubleClickCell(window.GetList(), 1, 0);
    auto* details = dynamic_cast<CMatchDetailsDlg*>(GetViewWindow(kMatchDetailsWindow));
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->GetMatchId(), 1);
    const QPointer<CMatchDetailsDlg> first = details;
    DoubleClickCell(window.GetList(), 1, 0);
    // A second double-click on the same row brings the existing details window forward instead of
    // making a new one.
    EXPECT_EQ(GetViewWindow(kMatchDetailsWindow), first.data());
    DoubleClickCell(window.GetList(), 2, 0);
    // Lets a deferred deletion of the first window run before the lookup. The QPointer then either
    // is null or no longer equals the window now registered.
    QApplication::processEvents();
    auto* other = dynamic_cast<CMatchDetailsDlg*>(GetViewWindow(kMatchDetailsWindow));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->GetMatchId(), 2);
    EXPECT_TRUE(first.isNull() || first.data() != other);
}

TEST_F(MatchesDlgTest, OddsPreviewShowsTheRowsMatch)
{
    CMatchesDlg& window = Open(kAllMatchesWindow);
    // Row 3 is the oldest match, 01-Aug Alpha-Beta.
    ClickRow(window.GetList(), 3);
    ASSERT_TRUE(Button(window, "oddsPreviewButton").isEnabled());
    int rows = -1;
    // Queued before the click so it runs inside the modal odds dialog's loop, reads its list and
    // rejects it so the click returns.
    QTimer::singleShot(0, [&rows] {
        auto* odds = qobject_cast<CBookmakersOddsDlg*>(QApplication::activeModalWidget());
        if (!odds)
            return;
        rows = odds->GetOddsList().GetItemCount();
        odds->reject();
    });
    Button(window, "oddsPreviewButton").click();
    // Both bookmakers' odds rows are listed for the match.
    EXPECT_EQ(rows, 2);
}
