/*
 * Drives the bookmakers' odds dialog against a fixed table of bookmakers and one open season of
 * Rovers against City, checking what it shows, how it sorts, recolours, refills and exports. SetUp
 * copies the season's only match and appends three odds entries, so each test starts from the same
 * three rows. The sort pair and the favourites are globals: the dialog reads them when it is built
 * and writes them back on each sort click, so a dialog opened later in the same test sees what an
 * earlier one saved. Tests that open a modal chooser queue their answers on a zero-delay timer
 * before the click that starts it.
 */
#include "bookmakers_odds_fixtures.h"
#include "model/fixture_data.h"
#include "platform/byte_stream.h"
#include "platform/qt/qt_ui_service.h"
#include "ui/color_list_ctrl.h"
#include "view_fixtures.h"
#include "view_window_fixtures.h"
#include "views/bookmakers_odds_dlg.h"
#include "views/fav_bookmakers.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <memory>

namespace {

class BookmakersOddsDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetDefaultConfiguration();
        MakeTestBookmakers();
        g_arrFavoriteBookmakers.clear();
        // Minus one in both sort globals stands for the default order, names ascending, which
        // every dialog below starts from unless a test changes it.
        g_nBookmakersOddsSortOrder = -1;
        g_nBookmakersOddsSortColumn = -1;
        // One match, Rovers at home to City, ending 2:1 as the score label shows.
        MakeOpenSeason({"Rovers", "City"}, {{0, 1, 2, 1, 0}});
        // A copy, so the odds appended below never reach g_arrMatches; the bare match taken later
        // in the first test relies on the stored one still having none.
        m_match = g_arrMatches[0];
        // Bet Zone's starting home odds 2.30 lie above its actual 2.10 and take the higher colour,
        // Casa's 1.70 lie below 1.90 and take the lower one, and Alpha Bet is entered as out of
        // the offer, so its name cell takes the removed colour.
        m_match.AppendOdds(2, 2.10, 3.30, 3.40, 2.30, 0.0, 0.0, 1, true);
        m_match.AppendOdds(3, 1.90, 3.50, 3.80, 1.70, 0.0, 0.0, 2, true);
        m_match.AppendOdds(1, 2.50, 3.10, 3.00, 2.50, 0.0, 0.0, 1, false);
    }
    void TearDown() override
    {
        g_arrBookmakers.clear();
        g_arrTeams.clear();
        g_arrMatches.clear();
    }

    CMatchData m_match;
    // Gives the CSV test a folder to write into.
    CTempFolder m_folder;
};

} // namespace

TEST_F(BookmakersOddsDlgTest, ShowsTheRowsOfAMatchAndOfAFixture)
{
    CBookmakersOddsDlg dialog(m_match);
    EXPECT_EQ(dialog.windowTitle(), "Bookmakers odds (Rovers - City)");
    EXPECT_EQ(dialog.findChild<QLabel*>("score")->text(), "2:1");
    EXPECT_EQ(dialog.findChild<QLabel*>("date")->text(), "01-Aug-2024");
    CColorListCtrl& list = dialog.GetOddsList();
    // Nine columns: name, combination, three actual odds, a spacer and three starting odds,
    // matching the CSV header.
    EXPECT_EQ(list.GetHeaderColumnCount(), 9);
    EXPECT_EQ(ListColumn(list, 0), (QStringList{"Alpha Bet", "Bet Zone", "Casa"})) << "names ascending by default";
    // Column 6 is the starting home odds; Alpha Bet's starting 2.50 equals its actual 2.50, and a
    // starting price that did not move is left blank.
    EXPECT_EQ(ListColumn(list, 6), (QStringList{"", "2.30", "1.70"}));
    EXPECT_EQ(list.GetModel().GetCell(0, 0)->crBack, g_clrRemovedOdds);
    EXPECT_EQ(list.GetModel().GetCell(1, 6)->crBack, g_clrHigherStartingOdds);
    EXPECT_EQ(list.GetModel().GetCell(2, 6)->crBack, g_clrLowerStartingOdds);
    // Summary column 1 holds the home odds: average (2.10 + 1.90 + 2.50) / 3 = 2.1666, shown as
    // 2.17, then minimum 1.90 and maximum 2.50; the removed Alpha Bet still counts.
    EXPECT_EQ(ListColumn(dialog.GetSummaryList(), 1), (QStringList{"2.17", "1.90", "2.50"}));

    // A fixture carries a start time, which the date label appends after the date; its one odds
    // entry has no starting odds.
    CFixtureEntry entry;
    entry.Set(0, 1, "Home FC", "Away United", 20240817, "15:30", 0);
    entry.AppendOdds(2, 2.00, 3.20, 3.90, 0.0, 0.0, 0.0, 1, true);
    CFixtureData fixture;
    fixture.SetFromEntry("league.qr", entry);
    CBookmakersOddsDlg forFixture(fixture);
    EXPECT_EQ(forFixture.windowTitle(), "Bookmakers odds (Home FC - Away United)");
    EXPECT_EQ(forFixture.findChild<QLabel*>("date")->text(), "17-Aug-2024    Start : 15:30");
    EXPECT_EQ(ListColumn(forFixture.GetOddsList(), 0), (QStringList{"Bet Zone"}));
    EXPECT_EQ(ListColumn(forFixture.GetOddsList(), 2), (QStringList{"2.00"}));

    // The stored match has no odds, so the list falls back to a single column holding one message
    // row.
    CMatchData bare = g_arrMatches[0];
    CBookmakersOddsDlg noOdds(bare);
    EXPECT_EQ(noOdds.GetOddsList().GetHeaderColumnCount(), 1);
    EXPECT_EQ(ListColumn(noOdds.GetOddsList(), 0), (QStringList{"No bookmakers odds available"}));
}

TEST_F(BookmakersOddsDlgTest, SortClicksTheSavedPairAndTheDefaultOrder)
{
    {
        CBookmakersOddsDlg dialog(m_match);
        // The first click on a column sorts it descending and stores order 0 with that column; a
        // second click on the same column flips to ascending, order 1.
        dialog.OnColumnClick(2);
        EXPECT_EQ(ListColumn(dialog.GetOddsList(), 2), (QStringList{"2.50", "2.10", "1.90"})) << "first: descending";
        EXPECT_EQ(g_nBookmakersOddsSortOrder, 0);
        EXPECT_EQ(g_nBookmakersOddsSortColumn, 2);
        dialog.OnColumnClick(2);
        EXPECT_EQ(ListColumn(dialog.GetOddsList(), 2), (QStringList{"1.90", "2.10", "2.50"}));
        EXPECT_EQ(g_nBookmakersOddsSortOrder, 1);
        // The colours travel with their rows.
        EXPECT_EQ(dialog.GetOddsList().GetModel().GetCell(0, 6)->crBack, g_clrLowerStartingOdds);
    }
    // A new dialog sorts by the saved pair, ascending by column 2, without any click.
    CBookmakersOddsDlg reopened(m_match);
    EXPECT_EQ(ListColumn(reopened.GetOddsList(), 2), (QStringList{"1.90", "2.10", "2.50"}));
    // Sets both globals back to -1 and returns to names ascending.
    reopened.OnDefaultSortOrdering();
    EXPECT_EQ(ListColumn(reopened.GetOddsList(), 0), (QStringList{"Alpha Bet", "Bet Zone", "Casa"}));
    EXPECT_EQ(g_nBookmakersOddsSortOrder, -1);
    EXPECT_EQ(g_nBookmakersOddsSortColumn, -1);
}

TEST_F(BookmakersOddsDlgTest, OnlyAWebAddressReachesTheDesktop)
{
    CBookmakersOddsDlg dialog(m_match);
    dialog.show();
    CRecordingMessages shell;
    CColorListCtrl& list = dialog.GetOddsList();
    DoubleClickCell(list, 1, 0); // Bet Zone: https
    DoubleClickCell(list, 2, 0); // Casa: a file address
    DoubleClickCell(list, 0, 2); // not a name cell
    // Of the three double clicks only the one on Bet Zone's name opens anything, and the address
    // goes out as stored, upper-case scheme included.
    EXPECT_EQ(shell.openedTargets, (std::vector<std::string>{"HTTPS://zone.example/odds"}));
}

TEST_F(BookmakersOddsDlgTest, ColourCommandsRecolourOnlyAndTheCheckBoxRefills)
{
    CBookmakersOddsDlg dialog(m_match);
    // The caller owns the returned menu, so the unique_ptr deletes it.
    const std::unique_ptr<QMenu> menu(dialog.CreateMenu());
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << action->text();
    EXPECT_EQ(texts, (QStringList{"Colors", "Print match odds", "Default sort-ordering", "Export match odds"}));

    CColorListCtrl& list = dialog.GetOddsList();
    const QStringList before = ListColumn(list, 6);
    CScriptedDialogs dialogs;
    // The scripted picker answers 0x123456; OnColorCommand stores it in the colour global it is
    // given and recolours only the cells that had that colour, leaving texts and the
    // lower-starting colour alone.
    dialogs.colorAnswer = 0x123456;
    dialog.OnColorCommand(g_clrHigherStartingOdds);
    EXPECT_EQ(g_clrHigherStartingOdds, 0x123456u);
    EXPECT_EQ(list.GetModel().GetCell(1, 6)->crBack, 0x123456u);
    EXPECT_EQ(list.GetModel().GetCell(2, 6)->crBack, g_clrLowerStartingOdds);
    EXPECT_EQ(ListColumn(list, 6), before);
    dialogs.colorAnswer = 0x654321;
    dialog.OnColorCommand(g_clrRemovedOdds);
    EXPECT_EQ(list.GetModel().GetCell(0, 0)->crBack, 0x654321u);

    // With Casa (id 3) the only favourite, checking the box leaves one row, and all three summary
    // values become Casa's home 1.90.
    g_arrFavoriteBookmakers = {3};
    dialog.GetOnlyFavoritesBox().setChecked(true);
    EXPECT_EQ(g_bOnlyFavoriteBookmakers, 1);
    EXPECT_EQ(ListColumn(list, 0), (QStringList{"Casa"}));
    EXPECT_EQ(ListColumn(dialog.GetSummaryList(), 1), (QStringList{"1.90", "1.90", "1.90"}));
    // Cleared so that later dialogs start with the box unchecked.
    g_bOnlyFavoriteBookmakers = 0;
}

TEST_F(BookmakersOddsDlgTest, ANewChoiceOfFavouritesRefillsTheList)
{
    g_arrFavoriteBookmakers = {3};
    g_bOnlyFavoriteBookmakers = 1;
    CBookmakersOddsDlg dialog(m_match);
    CColorListCtrl& list = dialog.GetOddsList();
    ASSERT_EQ(ListColumn(list, 0), (QStringList{"Casa"}));
    // "Bet Zone" joins the favourites in the dialog the button opens.
    QTimer::singleShot(0, [] {
        // The timer fires inside the chooser's modal loop, so the active modal widget is the
        // chooser.
        auto* favorites = qobject_cast<FavBookmakers*>(QApplication::activeModalWidget());
        ASSERT_NE(favorites, nullptr);
        auto* others = favorites->findChild<QListWidget*>("nonFavoritesList");
        const QList<QListWidgetItem*> found = others->findItems("Bet Zone", Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        others->setCurrentItem(found.front());
        favorites->findChild<QPushButton*>("addFavoriteButton")->click();
        favorites->findChild<QPushButton*>("okButton")->click();
    });
    // click() runs the chooser modally; the queued lambda moves Bet Zone and presses OK, and when
    // the run ends the list is refilled with both favourites in name order.
    dialog.findChild<QPushButton*>("favoriteBookmakersButton")->click();
    EXPECT_EQ(ListColumn(list, 0), (QStringList{"Bet Zone", "Casa"}));
    g_bOnlyFavoriteBookmakers = 0;
    g_arrFavoriteBookmakers.clear();
}

TEST_F(BookmakersOddsDlgTest, CsvOfTheListAsShownAndAnUnwritablePath)
{
    CBookmakersOddsDlg dialog(m_match);
    // Sorted by home odds descending, so the CSV rows come out in the shown order: Alpha Bet 2.50,
    // Bet Zone 2.10, Casa 1.90.
    dialog.OnColumnClick(2);
    CScriptedDialogs dialogs;
    dialogs.answer = m_folder.File("odds.csv");
    dialog.OnExportCsv();
    // Each odds value is written after a space and each blank cell as a lone space, so the spacer
    // and the unmoved or missing starting odds still keep their columns.
    EXPECT_EQ(ReadWholeFile(dialogs.answer), "01-Aug-2024 Rovers - City 2:1\n\n"
                                             ";;;Actual odds;;;;Starting Odds;\n"
                                             "Bookmaker name;Comb;1;X;2;;1;X;2\n"
                                             "Alpha Bet;1; 2.50; 3.10; 3.00; ; ; ; ;\n"
                                             "Bet Zone;1; 2.10; 3.30; 3.40; ; 2.30; ; ;\n"
                                             "Casa;2; 1.90; 3.50; 3.80; ; 1.70; ; ;\n");
    EXPECT_TRUE(dialogs.messages.empty());
    // The shared helper checks that a path that cannot be written is reported, using the same
    // folder.
    ExpectUnwritableCsvReported(dialog, m_folder);
}

TEST_F(BookmakersOddsDlgTest, TheBookmakersTakeTheRoomAndTheSummaryKeepsItsThreeRows)
{
    CBookmakersOddsDlg dialog(m_match);
    dialog.resize(600, 700);
    dialog.show();
    QApplication::processEvents();
    CColorListCtrl& summary = dialog.GetSummaryList();
    const int rowHeight = summary.verticalHeader()->defaultSectionSize();
    // The summary is exactly its header, three rows and the frame on both sides, so it never
    // grows; the odds list takes the rest of the 700-pixel height, more than ten rows.
    EXPECT_EQ(summary.height(), summary.horizontalHeader()->sizeHint().height() + 3 * rowHeight +
                                    2 * summary.frameWidth());
    EXPECT_GT(dialog.GetOddsList().height(), 10 * rowHeight);
}
