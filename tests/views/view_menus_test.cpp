/*
 * Checks that view windows keep the colour entries of their right-click menus where the help page
 * says, and that the statistics lists offer only print and export. For each case, the first test
 * looks up a phrase in a help page section. It then sets the competition kind, opens the window
 * through its opener and builds its menu. Finally it collects the top-level texts and those under
 * "Colors", and checks the colour entry's place. The second test builds the statistics windows
 * directly and also checks that their headers cannot be clicked.
 */
#include "model/competition_list.h"
#include "model/globals.h"
#include "support/help_page_text.h"
#include "view_window_fixtures.h"
#include "views/history_dlg.h"
#include "views/league_statistics_dlg.h"
#include "views/league_table_dlg.h"
#include "views/matches_dlg.h"
#include "views/power_table_dlg.h"
#include "views/series_dlg.h"
#include "views/team_statistics_dlg.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QMenu>

#include <memory>
#include <string>

namespace {

class ViewMenusTest : public CViewWindowTest
{
protected:
    void TearDown() override
    {
        CViewWindowTest::TearDown();
        // The cases overwrite the global kind, so it is reset after the base teardown has closed
        // every view; otherwise a later test would start with whatever kind the last case set.
        g_nCompetitionKind = 0;
    }
};

} // namespace

// Where each list keeps its colours in its right-click menu, beside what the
// help page tells a reader to look for: a colour searched for under "Colors"
// in a league table is not found there.
TEST_F(ViewMenusTest, EachListKeepsItsColoursWhereThePageSays)
{
    // topLevel chooses between two checks: the colour at the top level with no "Colors" entry, or
    // the colour inside "Colors" and not at the top level.
    const struct
    {
        const char* name;
        int competitionKind;
        int windowKind;
        void (*open)();
        const char* color; // one of the list's colour entries
        bool topLevel;     // at the menu's top level, else under "Colors"
        const char* section;
        const char* phrase;
    } cases[] = {
        {"overall table", kKindLeague, kOverallTableWindow, [] { OpenLeagueTable(kOverallTableWindow); },
         "Goals columns", true, "overall-table", "at the menu's top level, the colours of the chosen teams"},
        {"home table", kKindLeague, kHomeTableWindow, [] { OpenLeagueTable(kHomeTableWindow); },
         "Direct relegation", true, "lists",
         "The league tables, SERIES TABLE and POWER TABLE list their colours at the menu's top level"},
        {"away table", kKindLeague, kAwayTableWindow, [] { OpenLeagueTable(kAwayTableWindow); },
         "Home team row selection", true, "lists",
         "The league tables, SERIES TABLE and POWER TABLE list their colours at the menu's top level"},
        {"series table", kKindLeague, kSeriesWindow, OpenSeriesTable, "All matches serie-columns", true, "lists",
         "The league tables, SERIES TABLE and POWER TABLE list their colours at the menu's top level"},
        {"power table", kKindLeague, kPowerTableWindow, OpenPowerTable, "Away matches columns", true, "lists",
         "The league tables, SERIES TABLE and POWER TABLE list their colours at the menu's top level"},
        {"history of a league", kKindLeague, kHistoryWindow, OpenHistoryTable, "Previous season home matches", false,
         "history-table", "The right mouse button's \"Colors\" holds the colours of the chosen teams' rows"},
        {"history of a cup", kKindCup, kCompetitionHistoryWindow, OpenHistoryTable, "First team row selection", false,
         "history-table", "(for a cup \"First team ...\" and \"Second team ...\")"},
        {"all matches", kKindLeague, kAllMatchesWindow, [] { OpenMatchesWindow(kAllMatchesWindow); }, "Home win",
         false, "lists", "the other lists keep them under \"Colors\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The help page must hold the phrase even when the menu check below passes, so the page
        // and the menu are held to each other.
        EXPECT_NE(HelpPageSectionText(c.section).find(c.phrase), std::string::npos);

        // Both history cases use the same opener; with the cup kind set, the window looked up is
        // kCompetitionHistoryWindow instead of kHistoryWindow.
        g_nCompetitionKind = c.competitionKind;
        // Throws when no window of that kind is open or it is of another class, which ends the
        // test with an error.
        auto& window = OpenViewWindowOf<CTableViewWindow>(c.windowKind, c.open);
        QStringList topTexts;
        QStringList colorTexts;
        {
            // The menu is the window's child: gone before the window is.
            const std::unique_ptr<QMenu> menu(window.CreateMenu());
            for (const QAction* action : menu->actions()) {
                topTexts << action->text();
                // Only one level is searched: the submenu of an entry whose text is exactly
                // "Colors".
                if (action->text() == "Colors" && action->menu()) {
                    for (const QAction* entry : action->menu()->actions())
                        colorTexts << entry->text();
                }
            }
        }
        if (c.topLevel) {
            EXPECT_TRUE(topTexts.contains(c.color)) << topTexts.join('|').toStdString();
            EXPECT_FALSE(topTexts.contains("Colors"));
        } else {
            EXPECT_TRUE(colorTexts.contains(c.color)) << colorTexts.join('|').toStdString();
            EXPECT_FALSE(topTexts.contains(c.color));
        }
        // Closing and pumping events lets the window go away before the next case opens another of
        // the same kind.
        window.close();
        QApplication::processEvents();
    }
}

// The statistics lists keep the order they are built in: the page's lists
// section names them among those without "Default sort-ordering", and their
// menus print and export only, their headers no sort buttons.
TEST_F(ViewMenusTest, TheStatisticsListsOfferNoDefaultSortOrderingAsThePageSays)
{
    const std::string lists = HelpPageSectionText("lists");
    // Both sentences must be found; each is searched for as one exact string across its line
    // break.
    EXPECT_NE(lists.find("A list grouped under headings keeps its order: FIXTURES, ODDS FINDER, LEAGUE STATISTICS, "
                         "TEAM STATISTICS"),
              std::string::npos);
    EXPECT_NE(lists.find("FIXTURES, ODDS FINDER, LEAGUE STATISTICS and TEAM STATISTICS have no \"Default "
                         "sort-ordering\""),
              std::string::npos);

    const struct
    {
        const char* name;
        // These windows are not opened through the registry; each one is owned here and destroyed
        // at the end of its iteration.
        std::unique_ptr<CTableViewWindow> (*make)();
        QStringList entries;
    } cases[] = {
        {"league statistics", [] { return std::unique_ptr<CTableViewWindow>(new CLeagueStatisticsDlg); },
         {"Print league statistics", "Export league statistics"}},
        {"team statistics", [] { return std::unique_ptr<CTableViewWindow>(new CTeamStatisticsDlg); },
         {"Print team statistics", "Export team statistics"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<CTableViewWindow> window = c.make();
        QStringList entries;
        {
            const std::unique_ptr<QMenu> menu(window->CreateMenu());
            for (const QAction* action : menu->actions())
                entries << action->text();
        }
        // The comparison includes order and count, so an extra entry such as a sort entry, or the
        // two swapped, fails.
        EXPECT_EQ(entries, c.entries);
        // Headers whose sections cannot be clicked give no sort buttons.
        EXPECT_FALSE(window->GetList().horizontalHeader()->sectionsClickable());
    }
}
