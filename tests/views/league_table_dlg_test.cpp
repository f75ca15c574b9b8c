/*
 * Tests the league table window over the corrected season, whose overall order is A 7, D 4, C 2, B
 * 1. The cases cover the titles of the three kinds and the CSV export, and recolouring on a team
 * choice while the place cell keeps its zone. Further cases check that a league colour change
 * leaves the power table alone, header sorting with its saved column and order pair, and the
 * exclusive first and last round filters. Others cover switching to a related competition file and
 * the double-click on a count cell that opens the matches behind it, whose list neither sorts nor
 * shows a menu.
 */
#include "league_table_dlg_fixtures.h"
#include "model/competition_list.h"
#include "model/globals.h"
#include "platform/byte_stream.h"
#include "platform/qt/qt_ui_service.h"
#include "storage/competition_file.h"
#include "storage/field_cipher.h"
#include "support/help_page_text.h"
#include "support/test_support.h"
#include "ui/color_list_ctrl.h"
#include "views/league_table_dlg.h"
#include "views/power_table_dlg.h"
#include "views/table_matches_dlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <filesystem>

TEST_F(LeagueTableDlgTest, TitlesAndTheCsvBytes)
{
    const struct
    {
        int kind;
        const char* title;
    } kinds[] = {{kOverallTableWindow, "Overall table (T)"},
                 {kHomeTableWindow, "Home table (T)"},
                 {kAwayTableWindow, "Away table (T)"}};
    for (const auto& k : kinds)
        EXPECT_EQ(Open(k.kind).windowTitle(), k.title);

    CLeagueTableDlg& window = Open();
    // Answers the save dialog with `answer` and collects every message shown; an empty list after
    // the export means no error was reported.
    CScriptedDialogs dialogs;
    dialogs.answer = m_folder.File("table.csv");
    window.OnExportCsv();
    EXPECT_EQ(ReadWholeFile(dialogs.answer), kCorrectedSeasonCsv);
    EXPECT_TRUE(dialogs.messages.empty());

    ExpectUnwritableCsvReported(window, m_folder);
}

TEST_F(LeagueTableDlgTest, ATeamChoiceRecoloursWithoutChangingTheTextsAndThePlaceKeepsItsZone)
{
    // C is third by points, so the team column reads A, D, "", B.
    g_arrTeams[2].SetDisplayName(""); // C: a team without a shown name
    CLeagueTableDlg& window = Open();
    CColorListCtrl& list = window.GetList();
    const QStringList before = Column(list, 1);
    ASSERT_EQ(before, (QStringList {"A", "D", "", "B"}));
    g_strHomeTeam = "A";
    g_strAwayTeam = "A"; // both: the away team's colours win
    UpdateSelectionInWindows(true);
    EXPECT_EQ(Column(list, 1), before);
    // Columns 1, 2, 6 and 10 of A's row take the away colour and bold, while the place cell keeps
    // the champions zone and stays plain. D's row (row 1) keeps the column colour.
    for (int column : {1, 2, 6, 10}) {
        EXPECT_EQ(list.GetModel().GetCell(0, column)->crBack, g_clrAwayTeamBack) << column;
        EXPECT_TRUE(list.GetModel().GetCell(0, column)->bBold) << column;
    }
    EXPECT_EQ(list.GetModel().GetCell(0, 0)->crBack, g_clrChampionshipPromotion);
    EXPECT_FALSE(list.GetModel().GetCell(0, 0)->bBold);
    EXPECT_EQ(list.GetModel().GetCell(1, 3)->crBack, g_clrOtherMatchesColumns);
    EXPECT_EQ(list.GetModel().GetCell(3, 0)->crBack, g_clrDirectRelegation);

    // Nobody chosen: no row is marked, not even the one without a name.
    g_strHomeTeam.clear();
    g_strAwayTeam.clear();
    UpdateSelectionInWindows(true);
    for (int row = 0; row < list.GetItemCount(); ++row)
        EXPECT_FALSE(list.GetModel().GetCell(row, 1)->bBold) << row;
}

TEST_F(LeagueTableDlgTest, ALeagueTableColourLeavesThePowerTableAlone)
{
    // The power table is opened first so that its cell (0, 5) can be compared after the league
    // table command.
    OpenPowerTable();
    CTableViewWindow& power = *dynamic_cast<CTableViewWindow*>(GetViewWindow(kPowerTableWindow));
    CLeagueTableDlg& table = Open();
    const ColorRef powerBefore = power.GetList().GetModel().GetCell(0, 5)->crBack;
    // Changed behind the windows' backs: only a recolour of the power table would show it.
    g_clrPowerHomeColumns = 0x010203;
    CScriptedDialogs dialogs;
    // Answers the colour dialog. "Goals columns" stores the colour in g_clrGoalsColumns and
    // recolours column 6 of the league table, while the power table keeps its old cell colour
    // despite the changed power global.
    dialogs.colorAnswer = 0x0A0B0C;
    RunMenuCommand(table, "Goals columns");
    EXPECT_EQ(g_clrGoalsColumns, 0x0A0B0C);
    EXPECT_EQ(table.GetList().GetModel().GetCell(0, 6)->crBack, 0x0A0B0C);
    EXPECT_EQ(power.GetList().GetModel().GetCell(0, 5)->crBack, powerBefore);

    // A selection colour reaches every table.
    RunMenuCommand(table, "Home team row selection");
    EXPECT_EQ(power.GetList().GetModel().GetCell(0, 5)->crBack, 0x010203);
}

TEST_F(LeagueTableDlgTest, SortClicksDefaultOrderAndTheSavedPair)
{
    CLeagueTableDlg& window = Open();
    CColorListCtrl& list = window.GetList();
    // The first click on a column sorts descending, the second ascending. The saved pair becomes
    // column 1 with order 1, and -1 with -1 stands for the default order.
    window.OnColumnClick(1);
    EXPECT_EQ(Column(list, 1), (QStringList {"D", "C", "B", "A"})) << "first click: descending";
    window.OnColumnClick(1);
    EXPECT_EQ(Column(list, 1), (QStringList {"A", "B", "C", "D"}));
    EXPECT_EQ(g_nOverallTableSortColumn, 1);
    EXPECT_EQ(g_nOverallTableSortOrder, 1);
    // The zones go with the places, wherever the rows stand.
    EXPECT_EQ(list.GetModel().GetCell(1, 0)->crBack, g_clrDirectRelegation) << "B, fourth";
    EXPECT_EQ(list.GetModel().GetCell(3, 0)->crBack, kDefaultColor) << "D, second";

    window.close();
    QApplication::processEvents();
    // The reopened table shows the saved ascending name order.
    CLeagueTableDlg& reopened = Open();
    EXPECT_EQ(Column(reopened.GetList(), 1), (QStringList {"A", "B", "C", "D"}));
    reopened.OnDefaultSortOrdering();
    EXPECT_EQ(Column(reopened.GetList(), 0), (QStringList {"1", "2", "3", "4"}));
    EXPECT_EQ(g_nOverallTableSortColumn, -1);
    EXPECT_EQ(g_nOverallTableSortOrder, -1);
    // The other kinds keep their own pairs.
    EXPECT_EQ(g_nHomeTableSortColumn, -1);
}

TEST_F(LeagueTableDlgTest, ShowFirstAndShowLastExcludeEachOther)
{
    CLeagueTableDlg& window = Open();
    auto* showLast = window.findChild<QCheckBox*>("showLast");
    auto* showFirst = window.findChild<QCheckBox*>("showFirst");
    auto* lastCombo = window.findChild<QComboBox*>("lastRounds");
    auto* firstCombo = window.findChild<QComboBox*>("firstRounds");
    ASSERT_TRUE(showLast && showFirst && lastCombo && firstCombo);
    // Each team played three matches, so the round counts offered are 1 to 3.
    EXPECT_EQ(lastCombo->count(), 3);
    EXPECT_EQ(lastCombo->currentText(), "3") << "the first build offers the largest count";

    showLast->click();
    EXPECT_TRUE(lastCombo->isEnabled());
    // setCurrentIndex does not emit activated, so the signal is sent by hand as a user's choice
    // would send it. The index 1 entry makes the last limit 2. With the corrections, the last-two
    // points are A 4, D 1+2=3, B 4-3=1 and C 1, and B's +2 difference puts it above C's -2.
    lastCombo->setCurrentIndex(1);
    emit lastCombo->activated(1);
    EXPECT_EQ(window.GetOptions().GetLastLimit(), 2);
    EXPECT_EQ(Column(window.GetList(), 1), (QStringList {"A", "D", "B", "C"}));

    // Checking showFirst unchecks showLast and disables its combo; the last limit drops to 0 and
    // the first limit takes the largest count, 3.
    showFirst->click();
    EXPECT_FALSE(showLast->isChecked());
    EXPECT_FALSE(lastCombo->isEnabled());
    EXPECT_TRUE(firstCombo->isEnabled());
    EXPECT_EQ(window.GetOptions().GetLastLimit(), 0);
    EXPECT_EQ(window.GetOptions().GetFirstLimit(), 3);
}

TEST_F(LeagueTableDlgTest, ARelatedFileSwitchKeepsTheTableAndClosesTheRest)
{
    // Records in `opened` each competition file the window asks the main window to open.
    CStandInMain main;
    SetMainWindow(&main);
    g_arrRelatedCompetitionFiles = {"Alpha 2024.qr", "Beta 2024.qr", "../Outside 2024.qr"};
    // A competition file outside the data directory, named by a path.
    const std::string data = m_folder.File("data");
    std::filesystem::create_directories(data);
    g_strDataDir = m_folder.Path();
    StoreAndOpen("Outside 2024.qr", "Outside");
    g_strDataDir = data;
    // Beta has one match, East 0 West 4, so West heads its table.
    MakeOpenSeason({"East", "West"}, {{0, 1, 0, 4, 0}});
    StoreAndOpen("Beta 2024.qr", "Beta League");
    MakeOpenSeason({"A", "B", "C", "D"}, {{0, 1, 2, 0, 0}});
    StoreAndOpen("Alpha 2024.qr", "Alpha League");

    OpenPowerTable();
    CLeagueTableDlg& window = Open();
    auto* combo = window.findChild<QComboBox*>("competitionCombo");
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 3);
    // The combo shows the file names without their ".qr" extension.
    EXPECT_EQ(combo->itemText(1), "Beta 2024");
    EXPECT_EQ(combo->currentIndex(), 0);

    // A path from the file is never followed: nothing is opened.
    window.OnCompetitionChosen(2);
    EXPECT_TRUE(main.opened.empty());
    EXPECT_EQ(window.windowTitle(), "Overall table (Alpha League)");

    window.OnCompetitionChosen(1);
    EXPECT_EQ(main.opened, (std::vector<std::string> {"Beta 2024.qr||20"}));
    // The switch closes the power table but keeps this window, which is rebuilt with Beta's teams
    // and title.
    EXPECT_EQ(GetViewWindow(kPowerTableWindow), nullptr);
    EXPECT_EQ(GetViewWindow(kOverallTableWindow), &window);
    EXPECT_EQ(window.windowTitle(), "Overall table (Beta League)");
    EXPECT_EQ(Column(window.GetList(), 1), (QStringList {"West", "East"}));
    EXPECT_EQ(combo->currentIndex(), 1);
}

TEST_F(LeagueTableDlgTest, ADoubleClickOnACountListsTheMatchesBehindIt)
{
    CLeagueTableDlg& window = Open();
    CColorListCtrl& list = window.GetList();
    const int rowOfA = static_cast<int>(Column(list, 1).indexOf("A"));
    ASSERT_GE(rowOfA, 0);
    // A's "W" (column 3): its wins over B and D; a real double-click.
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    DoubleClickCell(list, rowOfA, 3);
    auto* matches = window.findChild<CTableMatchesDlg*>();
    ASSERT_NE(matches, nullptr);
    ASSERT_EQ(matches->GetMatches().size(), 2u);
    for (const CMatchData& match : matches->GetMatches())
        EXPECT_TRUE((match.GetHomeTeam() == 0 && match.IsHomeWin()) || (match.GetAwayTeam() == 0 && match.IsAwayWin()));
    matches->close();
    QApplication::processEvents();

    // The team name and "Pos" open nothing outside the maintenance mode.
    emit list.cellDoubleClicked(rowOfA, 1);
    emit list.cellDoubleClicked(rowOfA, 0);
    EXPECT_EQ(window.findChild<CTableMatchesDlg*>(), nullptr);
}

// The matches behind a count stay in the order they were listed in and have
// no menu, as the page's lists section tells: no header click sorts them and
// a right-click, on the list or on the window, opens nothing.
TEST_F(LeagueTableDlgTest, TheMatchesBehindACountKeepTheirOrderAndHaveNoMenu)
{
    // The help page text is checked alongside the behaviour it describes.
    const std::string lists = HelpPageSectionText("lists");
    EXPECT_NE(lists.find("Match details, COMPETITION ARCHIVE and the matches behind a count."), std::string::npos);
    EXPECT_NE(lists.find("COMPETITION ARCHIVE and the matches behind a count have no menu."), std::string::npos);

    CLeagueTableDlg& table = Open();
    table.show();
    // A's three matches.
    CTableMatchesDlg* matches = OpenTableMatches(0, TableCountColumn::Matches, CTableMatchesOptions {}, &table);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(matches));
    CColorListCtrl& list = matches->GetList();
    ASSERT_EQ(list.GetItemCount(), 3);
    // Joins every column into one list, so any change of row order changes the result.
    const auto rows = [&list] {
        QStringList texts;
        for (int column = 0; column < list.GetHeaderColumnCount(); ++column)
            texts << Column(list, column);
        return texts;
    };
    const QStringList listed = rows();
    // Twice each: a sort would turn the order round at one of the two.
    for (int click = 0; click < 2 * list.GetHeaderColumnCount(); ++click) {
        emit list.horizontalHeader()->sectionClicked(click / 2);
        EXPECT_EQ(rows(), listed) << "column " << click / 2;
    }

    for (QWidget* target : {static_cast<QWidget*>(list.viewport()), static_cast<QWidget*>(matches)}) {
        bool menuShown = false;
        // A menu opened with exec blocks inside the event handler. This zero timer then fires
        // within that loop, records the popup and closes it; with no menu, it fires during
        // processEvents and finds nothing.
        QTimer::singleShot(0, [&menuShown] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                menuShown = true;
                menu->close();
            }
        });
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), target->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(target, &click);
        QApplication::processEvents();
        EXPECT_FALSE(menuShown) << target->objectName().toStdString();
    }
    matches->close();
    QApplication::processEvents();
}
