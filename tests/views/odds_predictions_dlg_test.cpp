/*
 * Tests the odds and predictions dialog on a nine-match open competition of teams A, B and C,
 * which SetUp builds with recorded average odds and a temporary data folder. The tests click its
 * switches, bound combos, scope, role and team controls, or call its handlers directly. They then
 * read the list, its headers, the CSV text and the messages that m_messages keeps. A search is
 * interrupted from inside through m_messages.onPump, which receives the pump count. Every search
 * must leave the open competition's teams and matches as they were, which
 * ExpectOpenCompetitionUnchanged checks.
 */
#include "model/competition_list.h"
#include "model/globals.h"
#include "rating/predictor.h"
#include "storage/field_cipher.h"
#include "support/dialog_controls.h"
#include "support/test_support.h"
#include "ui/color_list_ctrl.h"
#include "ui/main_commands.h"
#include "view_fixtures.h"
#include "view_window_fixtures.h"
#include "views/odds_predictions_dlg.h"
#include "views/view_commands.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

namespace {

// Finds a child by its object name; a missing child records a failure that names it.
template <class Widget>
Widget& NamedChild(QWidget& parent, const QString& name)
{
    auto* widget = parent.findChild<Widget*>(name);
    EXPECT_NE(widget, nullptr) << name.toStdString();
    return *widget;
}

// Bound combos are named from<i> and to<i>; index 0 offers odds and index 4 offers percentages.
QComboBox& From(QWidget& dialog, int index)
{
    return NamedChild<QComboBox>(dialog, QStringLiteral("from%1").arg(index));
}
QComboBox& To(QWidget& dialog, int index)
{
    return NamedChild<QComboBox>(dialog, QStringLiteral("to%1").arg(index));
}
QPushButton& FindButton(QWidget& dialog)
{
    return NamedChild<QPushButton>(dialog, QStringLiteral("findButton"));
}

class OddsPredictionsDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetDefaultConfiguration();
        std::string error;
        ASSERT_TRUE(InitFieldCipher(error, 777u)) << error;
        g_strDataDir = m_folder.Path();
        // The competition kind is saved here for TearDown to restore.
        m_nKind = g_nCompetitionKind;
        g_nOddsRecorded = 1;
        g_bUseForCalculations = 0;
        g_nCompetitionKind = kKindLeague;
        g_nPredictionType = kPredictionStandard;
        g_nPredictView = 0;
        g_strCompetitionName = "Hand League";
        // Nine matches of A, B, C, dated 1 to 9 August 2024, home odds 1.50 up by 0.25.
        std::vector<CHandResult> results;
        // Match i has home team i % 3 and away team (i + 1) % 3, so each team is at home three
        // times.
        for (int i = 0; i < 9; ++i)
            results.push_back({i % 3, (i + 1) % 3, i % 4, i % 3, 0});
        MakeOpenSeason({"A", "B", "C"}, results);
        // Home odds grow by 0.25 per index, from 1.50 at index 0 to 3.50 at index 8; draw and away
        // odds stay at 3.30 and 3.00.
        for (size_t i = 0; i < g_arrMatches.size(); ++i)
            g_arrMatches[i].SetAverageOdds(1.50 + 0.25 * static_cast<double>(i), 3.30, 3.00);
        // Kept so that ExpectOpenCompetitionUnchanged can detect added or lost matches.
        m_matchCount = g_arrMatches.size();
    }
    void TearDown() override
    {
        SetDefaultConfiguration();
        g_arrTeams.clear();
        g_arrMatches.clear();
        g_nOddsRecorded = 0;
        g_nCompetitionKind = m_nKind;
        g_strCompetitionName.clear();
    }

    // The search left the open competition as it was, newest first.
    void ExpectOpenCompetitionUnchanged()
    {
        // Dates must fall strictly from each index to the next, so a search that left the matches
        // in another order fails here.
        ASSERT_EQ(g_arrMatches.size(), m_matchCount);
        ASSERT_EQ(g_arrTeams.size(), 3u);
        EXPECT_EQ(g_arrTeams[0].GetDisplayName(), "A");
        for (size_t i = 1; i < g_arrMatches.size(); ++i)
            EXPECT_GT(g_arrMatches[i - 1].GetDate(), g_arrMatches[i].GetDate());
    }

    CTempFolder m_folder;
    CSearchMessages m_messages;
    size_t m_matchCount = 0;
    int m_nKind = 0;
};

} // namespace

TEST_F(OddsPredictionsDlgTest, BandRowsStayTogetherUnderTheirHeadings)
{
    COddsPredictionsDlg dialog;
    // Shown and processed so that the layout has given the widgets their real geometry.
    dialog.show();
    QApplication::processEvents();
    // The first switch of each box sits right under its "From" heading, the
    // last right under the one before, whatever the height of the box.
    for (int group = 0; group < 2; ++group) {
        auto& first = NamedChild<QCheckBox>(dialog, QStringLiteral("switch%1").arg(group * 4));
        auto& last = NamedChild<QCheckBox>(dialog, QStringLiteral("switch%1").arg(group * 4 + 3));
        // One combo's height serves as the row unit, so the limits scale with the widgets' size.
        const int rowHeight = From(dialog, group * 4).height();
        EXPECT_LT(last.geometry().bottom() - first.geometry().top(), 6 * rowHeight) << group;
        EXPECT_LT(first.geometry().top(), 3 * rowHeight) << group;
    }
    // The end date must also sit within the top four rows.
    EXPECT_LT(NamedChild<QDateEdit>(dialog, QStringLiteral("toDate")).geometry().top(),
              4 * NamedChild<QDateEdit>(dialog, QStringLiteral("toDate")).height());
}

TEST_F(OddsPredictionsDlgTest, LinkedBoundLists)
{
    COddsPredictionsDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), "Odds and predictions overview (Hand League)");
    // From keeps 180 items later even after a To is chosen, because its list ends at 10.00.
    EXPECT_EQ(From(dialog, 0).count(), 180);
    EXPECT_EQ(To(dialog, 0).count(), 380);
    EXPECT_EQ(From(dialog, 4).itemText(0), "5 %");
    EXPECT_EQ(To(dialog, 4).itemText(To(dialog, 4).count() - 1), "95 %");

    // Turns on the first odds row so that its bounds can be chosen.
    dialog.findChild<QCheckBox*>("switch0")->click();
    // A To choice made before.
    To(dialog, 0).setCurrentIndex(To(dialog, 0).findText("2.50"));
    Choose(From(dialog, 0), "3.00");
    // Unlike in the odds finder, To's list here starts at the From value itself; the earlier 2.50
    // is left unselected rather than replaced by an open end.
    EXPECT_EQ(To(dialog, 0).itemText(0), "3.00");
    EXPECT_EQ(To(dialog, 0).currentIndex(), -1) << "2.50 is no longer offered";
    Choose(To(dialog, 0), "4.00");
    // Choosing From again while To 4.00 is still offered keeps To.
    Choose(From(dialog, 0), "3.00");
    EXPECT_EQ(To(dialog, 0).currentText(), "4.00");
    Choose(To(dialog, 0), "15.00");
    EXPECT_EQ(Items(From(dialog, 0)).back(), "10.00");
    EXPECT_EQ(From(dialog, 0).count(), 180);

    // Percentages: 95 % as To lets From reach 95 %, which leaves To empty.
    g_bUseForCalculations = 1;
    COddsPredictionsDlg percent;
    percent.findChild<QCheckBox*>("switch4")->click();
    Choose(From(percent, 4), "40 %");
    EXPECT_EQ(Items(To(percent, 4)).front(), "40 %");
    EXPECT_EQ(Items(To(percent, 4)).back(), "95 %");
    Choose(To(percent, 4), "95 %");
    EXPECT_EQ(Items(From(percent, 4)).back(), "95 %");
    Choose(From(percent, 4), "95 %");
    EXPECT_EQ(To(percent, 4).count(), 0);
}

TEST_F(OddsPredictionsDlgTest, FindButtonRules)
{
    COddsPredictionsDlg dialog;
    QPushButton& find = FindButton(dialog);
    EXPECT_TRUE(find.isEnabled());
    // A switch on with no bound chosen disables the search, also when its box
    // is disabled by the scope "All teams".
    dialog.OnScope(true);
    NamedChild<QComboBox>(dialog, "teamCombo").setCurrentIndex(0);
    dialog.OnAdd();
    dialog.findChild<QCheckBox*>("switch3")->click();
    EXPECT_FALSE(find.isEnabled());
    dialog.OnScope(false);
    // OnScope(false) disables the switch's box, but its empty bound still blocks the search.
    EXPECT_FALSE(dialog.findChild<QCheckBox*>("switch3")->isEnabled());
    EXPECT_FALSE(find.isEnabled());
    dialog.OnScope(true);
    Choose(From(dialog, 3), "2.00");
    EXPECT_TRUE(find.isEnabled()) << "one bound is enough";

    // "Selected" with no team disables it; a change of the period enables it,
    // and the search then lists nothing.
    NamedChild<QListWidget>(dialog, "chosenTeams").setCurrentRow(0);
    // Removing the only team returns it to the combo, which holds three teams again, and leaves
    // the chosen list empty.
    dialog.OnRemove();
    EXPECT_EQ(NamedChild<QComboBox>(dialog, "teamCombo").count(), 3);
    EXPECT_FALSE(find.isEnabled());
    NamedChild<QDateEdit>(dialog, "fromDate").setDate(QDate(2024, 8, 2));
    EXPECT_TRUE(find.isEnabled());
    // The team scope with no team finds nothing, and the finished search disables the button.
    dialog.OnFindOddsAndPredictions();
    EXPECT_EQ(dialog.GetList().GetItemCount(), 0);
    EXPECT_FALSE(find.isEnabled()) << "finished";
    EXPECT_EQ(m_messages.messages.back().text, "Operation finished !");
    ExpectOpenCompetitionUnchanged();
}

TEST_F(OddsPredictionsDlgTest, HomeMatchesOfATeamWithItsBand)
{
    COddsPredictionsDlg dialog;
    dialog.OnScope(true);
    dialog.OnRole(1);
    // Role 1 shows on the chosen team as "(Home matches)".
    Choose(NamedChild<QComboBox>(dialog, "teamCombo"), "A");
    dialog.OnAdd();
    EXPECT_EQ(NamedChild<QListWidget>(dialog, "chosenTeams").item(0)->text(), "A (Home matches)");
    dialog.findChild<QCheckBox*>("switch3")->click();
    // In the band 2.00-3.00, A's home odds of 1.50 drop out, while 2.25 and 3.00 stay because the
    // upper end counts; the newest match is listed first.
    Choose(From(dialog, 3), "2.00");
    Choose(To(dialog, 3), "3.00");
    dialog.OnFindOddsAndPredictions();
    // A is at home on 1, 4 and 7 August, with home odds 1.50, 2.25 and 3.00.
    EXPECT_EQ(ListColumn(dialog.GetList(), 0), QStringList({"07-Aug-2024", "04-Aug-2024"}));
    ExpectOpenCompetitionUnchanged();
}

TEST_F(OddsPredictionsDlgTest, StopThenContinue)
{
    QStringList whole;
    {
        COddsPredictionsDlg dialog;
        // With no switch on, the search lists all nine matches; this reference list is compared
        // after the stop-and-continue runs.
        dialog.OnFindOddsAndPredictions();
        whole = ListColumn(dialog.GetList(), 0);
        ASSERT_EQ(whole.size(), 9u);
    }
    COddsPredictionsDlg dialog;
    QPushButton& find = FindButton(dialog);
    // pumps counts the message pumps of the next search, and onPump receives that count.
    m_messages.pumps = 0;
    // "STOP" pressed while the fourth match is examined; Close and Escape are ignored.
    m_messages.onPump = [&](int pump) {
        // At pump 4 the button reads STOP and Close is off; OnClose and the Ctrl+2 shortcut must
        // do nothing, and the click stops the search.
        if (pump == 4) {
            EXPECT_EQ(find.text(), "STOP");
            EXPECT_FALSE(NamedChild<QPushButton>(dialog, "closeButton").isEnabled());
            dialog.OnClose();
            QTest::keyClick(&dialog.GetList(), Qt::Key_2, Qt::ControlModifier);
            EXPECT_EQ(g_nPredictionType, kPredictionStandard) << "no shortcut during a search";
            find.click();
        }
    };
    dialog.OnFindOddsAndPredictions();
    EXPECT_EQ(find.text(), "Continue");
    EXPECT_EQ(m_messages.messages.back().text, "Operation stopped !");
    // Three matches were listed before the stop; Continue resumes after them, so the finished list
    // equals the reference.
    EXPECT_EQ(dialog.GetList().GetItemCount(), 3);
    m_messages.onPump = nullptr;
    dialog.OnFindOddsAndPredictions();
    EXPECT_EQ(ListColumn(dialog.GetList(), 0), whole);
    ExpectOpenCompetitionUnchanged();

    // Stop, change a switch, press: the list starts afresh.
    m_messages.onPump = [&](int pump) {
        if (pump == 2)
            find.click();
    };
    // The finished search left the button disabled; enabling it lets the test start the next
    // search.
    find.setEnabled(true);
    m_messages.pumps = 0;
    dialog.OnFindOddsAndPredictions();
    // Stopped at pump 2 with one row listed.
    EXPECT_EQ(dialog.GetList().GetItemCount(), 1);
    // Turning the switch on and off leaves the settings as they were, yet the change still resets
    // the button, so the next search starts over instead of continuing.
    dialog.findChild<QCheckBox*>("switch1")->click();
    dialog.findChild<QCheckBox*>("switch1")->click();
    EXPECT_EQ(find.text(), "Find odds and predictions");
    m_messages.onPump = nullptr;
    dialog.OnFindOddsAndPredictions();
    EXPECT_EQ(ListColumn(dialog.GetList(), 0), whole);
}

TEST_F(OddsPredictionsDlgTest, PredictionShortcutRewritesConfiguration)
{
    COddsPredictionsDlg dialog;
    dialog.OnFindOddsAndPredictions();
    const std::filesystem::path configuration = m_folder.File("Quorlin.cfg");
    // Removed so that the shortcut's configuration write shows as the file reappearing.
    std::filesystem::remove(configuration);
    // Ctrl+2 on the list switches to home/away predictions, clears the list and renames columns 8
    // to 10.
    QTest::keyClick(&dialog.GetList(), Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(g_nPredictionType, kPredictionHomeAway);
    EXPECT_EQ(dialog.GetList().GetItemCount(), 0);
    EXPECT_EQ(dialog.GetList().GetModel().GetHeaderText(8), "Home");
    EXPECT_EQ(dialog.GetList().GetModel().GetHeaderText(9), "Away");
    EXPECT_EQ(dialog.GetList().GetModel().GetHeaderText(10), "Score");
    EXPECT_TRUE(std::filesystem::exists(configuration));
    // The button is enabled again, so the new prediction type can be searched at once.
    EXPECT_TRUE(FindButton(dialog).isEnabled());

    dialog.OnFindOddsAndPredictions();
    std::istringstream csv(dialog.FormatCsv());
    std::string header, row;
    std::getline(csv, header);
    std::getline(csv, row);
    // Headings carry no leading space, while date, odds and prediction cells do; team names and
    // the score do not, and every cell ends with ';'.
    EXPECT_EQ(header, "Date;Home team;Away team;;Odds 1;Odds X;Odds 2;;Pred 1X;Pred X2;Score;");
    // The newest match comes first: match 8 of SetUp, home C and away A, with home odds 1.50 + 8 ×
    // 0.25 = 3.50.
    EXPECT_EQ(row, " 09-Aug-2024;C;A;; 3.50; 3.30; 3.00;; ---; ---; 0:2;");
}

TEST_F(OddsPredictionsDlgTest, OpenerRunsTheDialogModally)
{
    RegisterViewCommands();
    bool shown = false;
    // The zero timer runs inside the modal loop that the opener starts; Escape on the list closes
    // the dialog so that the opener returns.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<COddsPredictionsDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        shown = true;
        // The opener runs the dialog without a parent widget.
        EXPECT_EQ(dialog->parentWidget(), nullptr);
        QTest::keyClick(&dialog->GetList(), Qt::Key_Escape);
    });
    RunMainCommandOpener(MainCommand::OddsVsPredictions);
    // shown proves that the dialog was the active modal widget while the opener ran.
    EXPECT_TRUE(shown);
}
