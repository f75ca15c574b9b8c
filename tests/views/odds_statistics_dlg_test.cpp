/*
 * Tests the odds and predictions statistics dialog against the fixture's two stored seasons. It
 * covers the starting options, what a competition without odds or calculations enables, the From
 * and To lists that bound each other, and adding and removing selected teams. Calculate wraps each
 * run and checks that the season chain and files stay unchanged and that the dialog returns to
 * idle with its button reading "Calculate". Message-pump hooks on CSearchMessages change options,
 * close or stop the dialog mid-run. Results are read from the list's first row.
 */
#include "modal_dialog_fixtures.h"
#include "odds_statistics_fixtures.h"
#include "support/dialog_controls.h"
#include "support/help_page_text.h"
#include "ui/main_commands.h"
#include "view_window_fixtures.h"
#include "views/odds_statistics_dlg.h"
#include "views/view_commands.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <functional>

namespace {

QStringList Row(CColorListCtrl& list)
{
    // Reads the first eight columns of row 0, the single summary row a run leaves.
    QStringList texts;
    for (int column = 0; column < 8; ++column)
        texts << list.GetItemText(0, column);
    return texts;
}

class OddsStatisticsDlgTest : public OddsStatisticsTest
{
protected:
    void TearDown() override
    {
        // The main window set by the modal test is cleared before the base fixture restores its
        // globals.
        SetMainWindow(nullptr);
        OddsStatisticsTest::TearDown();
    }

    // Runs "Calculate", checking that the run left the files and the open competition alone.
    void Calculate(COddsPredictionsStatisticsDlg& dialog)
    {
        // The season chain is copied first so the run can be checked for leaving it equal.
        const std::vector<CSeasonData> seasons = g_arrHistorySeasons;
        RunLeavingDataAlone([&] { dialog.Calculate(); });
        EXPECT_EQ(g_arrHistorySeasons, seasons);
        EXPECT_FALSE(dialog.IsRunning());
        EXPECT_EQ(Child<QPushButton>(dialog, "calculateButton").text(), "Calculate");
    }

    CSearchMessages m_messages;
};

} // namespace

TEST_F(OddsStatisticsDlgTest, StartsWithTheDefaultsAndTheIncludableSeasons)
{
    COddsPredictionsStatisticsDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), "Odds and predictions statistics (Now League)");
    const QStringList from = Items(Child<QComboBox>(dialog, "fromCombo"));
    const QStringList to = Items(Child<QComboBox>(dialog, "toCombo"));
    ASSERT_FALSE(from.isEmpty());
    ASSERT_FALSE(to.isEmpty());
    // The From list holds 180 items ending at 10.00 and the To list 380 ending at 20.00, the same
    // lists FillBoundValues gives for From 10.0 and To 1.05.
    EXPECT_EQ(from.first(), "1.05");
    EXPECT_EQ(from.last(), "10.00");
    EXPECT_EQ(from.size(), 180);
    EXPECT_EQ(to.first(), "1.05");
    EXPECT_EQ(to.last(), "20.00");
    EXPECT_EQ(to.size(), 380);
    // No From value is chosen, and the combo stays disabled until its check box is ticked.
    EXPECT_EQ(Child<QComboBox>(dialog, "fromCombo").currentIndex(), -1);
    EXPECT_FALSE(Child<QComboBox>(dialog, "fromCombo").isEnabled());
    EXPECT_EQ(Items(Child<QComboBox>(dialog, "teamCombo")), (QStringList {"A", "B", "C"}));
    EXPECT_FALSE(Child<QComboBox>(dialog, "teamCombo").isEnabled());

    // "before.qr" records odds.
    QComboBox& include = Child<QComboBox>(dialog, "includeCombo");
    EXPECT_TRUE(include.isEnabled());
    // The fixture's chain holds one earlier season, which records odds; the list offers 0 and 1
    // and starts on 0.
    EXPECT_EQ(Items(include), (QStringList {"0", "1"}));
    EXPECT_EQ(include.currentText(), "0");

    for (const char* name : {"statisticsType0", "teamsFilter1", "matchesFilter0", "bettingStrategy0"})
        EXPECT_TRUE(Child<QRadioButton>(dialog, name).isChecked()) << name;
    EXPECT_TRUE(Child<QCheckBox>(dialog, "firstRounds").isChecked());
    for (const char* name : {"statisticsType1", "matchesFilter1", "matchesFilter2"})
        EXPECT_TRUE(Child<QRadioButton>(dialog, name).isEnabled()) << name;
    EXPECT_TRUE(Child<QPushButton>(dialog, "calculateButton").isEnabled());
}

TEST_F(OddsStatisticsDlgTest, WhatACompetitionWithoutOddsOrCalculationsOffers)
{
    // The button needs odds; the dialog on its own starts on the predictions.
    g_nOddsRecorded = 0;
    {
        COddsPredictionsStatisticsDlg dialog;
        // Without odds, the odds type and match filters 1 and 2 are disabled, so the dialog starts
        // on predictions and leaves the include list empty.
        EXPECT_TRUE(Child<QRadioButton>(dialog, "statisticsType1").isChecked());
        EXPECT_FALSE(Child<QRadioButton>(dialog, "statisticsType0").isEnabled());
        EXPECT_FALSE(Child<QRadioButton>(dialog, "matchesFilter1").isEnabled());
        EXPECT_FALSE(Child<QRadioButton>(dialog, "matchesFilter2").isEnabled());
        EXPECT_FALSE(Child<QComboBox>(dialog, "includeCombo").isEnabled());
        EXPECT_EQ(Child<QComboBox>(dialog, "includeCombo").count(), 0);
    }
    // No calculations: nothing predicted.
    g_nOddsRecorded = 1;
    g_bUseForCalculations = 0;
    COddsPredictionsStatisticsDlg dialog;
    for (const char* name : {"statisticsType1", "matchesFilter1", "matchesFilter2"})
        EXPECT_FALSE(Child<QRadioButton>(dialog, name).isEnabled()) << name;
    EXPECT_FALSE(Child<QCheckBox>(dialog, "firstRounds").isEnabled());
    // Without calculations, the predictions type, match filters 1 and 2 and the first-rounds box
    // are disabled, and the odds type is chosen; the help page states the same rule.
    EXPECT_TRUE(Child<QRadioButton>(dialog, "statisticsType0").isChecked());
    EXPECT_NE(HelpPageSectionText("odds-statistics")
                  .find("Like \"Predictions\" and those two filters, it is disabled for a competition that is not a "
                        "league used for calculations."),
              std::string::npos);
}

// "Don't use first 8 rounds matches ..." leaves out the matches before which
// a team has played fewer than 8, here every match, but only where the run
// predicts; the help page says so.
TEST_F(OddsStatisticsDlgTest, TheFirstRoundsBoxCountsOnlyWhereTheRunPredicts)
{
    // Every match is predicted at 2.00, 4.00 and 4.00 from a 60-entry archive.
    PredictEveryMatchAtTwoFourFour();
    struct Case
    {
        const char* type;
        const char* filter;
        bool predicts;
    };
    const Case cases[] = {
        {"statisticsType0", "matchesFilter0", false},
        {"statisticsType1", "matchesFilter0", true},
        {"statisticsType0", "matchesFilter1", true},
        {"statisticsType0", "matchesFilter2", true},
    };
    COddsPredictionsStatisticsDlg dialog;
    QCheckBox& firstRounds = Child<QCheckBox>(dialog, "firstRounds");
    // A league used for calculations offers the box whatever the statistics type.
    EXPECT_TRUE(firstRounds.isEnabled());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.filter);
        Child<QRadioButton>(dialog, c.type).click();
        Child<QRadioButton>(dialog, c.filter).click();
        EXPECT_TRUE(firstRounds.isEnabled());
        // The box is ticked first so that each case compares a ticked run with a cleared one.
        if (!firstRounds.isChecked())
            firstRounds.click();
        Calculate(dialog);
        const QStringList ticked = Row(dialog.GetList());
        firstRounds.click();
        Calculate(dialog);
        const QStringList cleared = Row(dialog.GetList());
        // Where the run predicts, every match comes before a team's eighth, so the ticked count is
        // 0 and clearing the box brings matches back; otherwise the box changes nothing.
        if (c.predicts) {
            EXPECT_EQ(ticked.first(), "0");
            EXPECT_NE(cleared.first(), "0");
        } else {
            EXPECT_EQ(ticked, cleared);
        }
    }
    const std::string section = HelpPageSectionText("odds-statistics");
    for (const char* said :
         {"It counts only where the run makes predictions: for \"Predictions\", or with \"Predictions <= Avg odds\" or "
          "\"Predictions % <= 100% based odds %\".",
          "With \"Avg (all) bookmakers odds\" and \"All matches\" it changes nothing."})
        EXPECT_NE(section.find(said), std::string::npos) << said;
}

TEST_F(OddsStatisticsDlgTest, LinkedRangeListsAndTheCalculateButton)
{
    COddsPredictionsStatisticsDlg dialog;
    QComboBox& from = Child<QComboBox>(dialog, "fromCombo");
    QComboBox& to = Child<QComboBox>(dialog, "toCombo");
    QPushButton& calculate = Child<QPushButton>(dialog, "calculateButton");
    Child<QCheckBox>(dialog, "toCheck").click();
    EXPECT_TRUE(to.isEnabled());
    // Ticking To without choosing a value disables Calculate until a value is picked.
    EXPECT_FALSE(calculate.isEnabled());

    // To 5.00: From ends there; then From 3.50: To starts there and keeps its 5.00.
    Choose(to, "5.00");
    // Choosing To 5.00 trims the From list so it ends at 5.00.
    EXPECT_EQ(from.itemText(from.count() - 1), "5.00");
    EXPECT_TRUE(calculate.isEnabled());
    Child<QCheckBox>(dialog, "fromCheck").click();
    EXPECT_FALSE(calculate.isEnabled());
    Choose(from, "3.50");
    // From 3.50 restarts the To list at 3.50, while it still ends at 20.00 and keeps 5.00
    // selected.
    EXPECT_EQ(to.itemText(0), "3.50");
    EXPECT_EQ(to.itemText(to.count() - 1), "20.00");
    EXPECT_EQ(to.currentText(), "5.00");
    EXPECT_TRUE(calculate.isEnabled());
    // To 3.50 keeps From's 3.50, the last value of its list now.
    Choose(to, "3.50");
    // To 3.50 cuts the From list so it ends at 3.50, and From keeps that value as its last item.
    EXPECT_EQ(from.currentText(), "3.50");
    EXPECT_EQ(from.currentIndex(), from.count() - 1);
    Child<QCheckBox>(dialog, "toCheck").click();
    EXPECT_FALSE(to.isEnabled());

    // "Selected" needs a team in the list.
    Child<QRadioButton>(dialog, "teamsFilter0").click();
    EXPECT_FALSE(calculate.isEnabled());
    QComboBox& teams = Child<QComboBox>(dialog, "teamCombo");
    QPushButton& add = Child<QPushButton>(dialog, "addTeam");
    EXPECT_FALSE(add.isEnabled());
    // Adding B moves it from the combo to the chosen list; removing it puts it back in A, B, C
    // order. With "Selected" and an empty chosen list, Calculate is disabled.
    Choose(teams, "B");
    ASSERT_TRUE(add.isEnabled());
    add.click();
    EXPECT_TRUE(calculate.isEnabled());
    EXPECT_EQ(Items(teams), (QStringList {"A", "C"}));
    QListWidget& chosen = Child<QListWidget>(dialog, "chosenTeams");
    chosen.setCurrentRow(0);
    Child<QPushButton>(dialog, "removeTeam").click();
    EXPECT_EQ(Items(teams), (QStringList {"A", "B", "C"}));
    EXPECT_EQ(chosen.count(), 0);
    EXPECT_FALSE(calculate.isEnabled());
    Child<QRadioButton>(dialog, "teamsFilter1").click();
    EXPECT_TRUE(calculate.isEnabled());
    EXPECT_FALSE(teams.isEnabled());
}

TEST_F(OddsStatisticsDlgTest, ARunTakesItsOptionsAtItsStart)
{
    COddsPredictionsStatisticsDlg dialog;
    // Including one earlier season adds before.qr's match to the count.
    Choose(Child<QComboBox>(dialog, "includeCombo"), "1");
    // "Draws" chosen while the run goes on counts from the next run.
    m_messages.onPump = [&](int pump) {
        if (pump == 2) {
            EXPECT_TRUE(dialog.IsRunning());
            EXPECT_EQ(Child<QPushButton>(dialog, "calculateButton").text(), "STOP");
            Child<QRadioButton>(dialog, "bettingStrategy1").click();
        }
    };
    Calculate(dialog);
    // Five matches have odds: four in now.qr and one in before.qr. 2.14 is the mean of the home
    // odds 2.00, 2.60, 3.00, 1.60 and 1.50. The two home wins give 40.0 % at mean odds (2.00 +
    // 1.50) / 2 = 1.75, and 3.50 returned on 5 stakes is 70.0. So "Draws", clicked mid-run, had no
    // effect on this run.
    EXPECT_EQ(Row(dialog.GetList()), (QStringList {"5", "2.14", "---", "2", "40.0", "1.75", "---", "70.0"}));
    m_messages.onPump = nullptr;
    Calculate(dialog);
    // This run uses Draws: 2 Aug's 1:1 at 3.00 and 4 Aug, a draw after regular time, at 3.40 give
    // a mean of 3.20.
    ASSERT_EQ(dialog.GetList().GetItemCount(), 1);
    // The draws of 3.00 and 3.40 won.
    EXPECT_EQ(dialog.GetList().GetItemText(0, 5), "3.20");
    // The match without odds was warned of once per run.
    EXPECT_EQ(m_messages.messages.size(), 2u);
}

TEST_F(OddsStatisticsDlgTest, StopLeavesTheListEmptyAndCloseWaits)
{
    COddsPredictionsStatisticsDlg dialog;
    // A first full run fills the row that the stopped run must then clear.
    Calculate(dialog);
    ASSERT_EQ(dialog.GetList().GetItemCount(), 1);
    m_messages.onPump = [&](int pump) {
        if (pump == 3) {
            // Closing mid-run leaves the run going; the STOP click that follows ends it, and the
            // dialog stays shown.
            dialog.OnClose();
            EXPECT_TRUE(dialog.IsRunning());
            Child<QPushButton>(dialog, "calculateButton").click();
        }
    };
    dialog.show();
    // The pump count restarts so the hook fires on the third pump of this run.
    m_messages.pumps = 0;
    Calculate(dialog);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.GetList().GetItemCount(), 0);
    EXPECT_EQ(m_messages.messages.back().text, "Operation stopped !");
    EXPECT_EQ(m_messages.messages.back().caption, "Information");
    EXPECT_EQ(Child<QProgressBar>(dialog, "progress").value(), 0);
}

TEST_F(OddsStatisticsDlgTest, OpensModallyWhileTheMainWindowIsBusy)
{
    CBusyMain main;
    SetMainWindow(&main);
    RegisterViewCommands();
    ASSERT_TRUE(IsMainCommandAvailable(MainCommand::OddsStatistics));
    bool seen = false;
    // The timer fires inside the dialog's modal loop, where main.busy is expected to be 1. There
    // it runs Calculate and closes the dialog. With include at 0, only now.qr's four matches with
    // odds count.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<COddsPredictionsStatisticsDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        seen = true;
        EXPECT_EQ(main.busy, 1);
        dialog->findChild<QPushButton*>("calculateButton")->click();
        EXPECT_EQ(dialog->GetList().GetItemText(0, 0), "4");
        dialog->findChild<QPushButton*>("closeButton")->click();
    });
    ASSERT_TRUE(RunMainCommandOpener(MainCommand::OddsStatistics));
    EXPECT_TRUE(seen);
}

TEST_F(OddsStatisticsDlgTest, NothingFoundLeavesTheRowOfZerosUnderItsMessage)
{
    COddsPredictionsStatisticsDlg dialog;
    // From and To both at 9.00 leave no match in the range.
    Child<QCheckBox>(dialog, "fromCheck").click();
    Choose(Child<QComboBox>(dialog, "fromCombo"), "9.00");
    Child<QCheckBox>(dialog, "toCheck").click();
    Choose(Child<QComboBox>(dialog, "toCombo"), "9.00");

    class CMessagesOverTheList : public CSearchMessages
    {
    public:
        explicit CMessagesOverTheList(CColorListCtrl& list) : m_list(list) {}
        MessageAnswer ShowMessage(const std::string& text, const std::string& caption, MessageIcon icon,
                                  MessageButtons buttons) override
        {
            // Records the list's row count at each message, to show that the row of zeros is
            // already in place when the error appears.
            rowsShown.push_back(m_list.GetItemCount());
            return CSearchMessages::ShowMessage(text, caption, icon, buttons);
        }
        std::vector<int> rowsShown;

    private:
        CColorListCtrl& m_list;
    } messages(dialog.GetList());
    Calculate(dialog);
    // Two messages: the run's one warning about the match without odds, then the error.
    ASSERT_EQ(messages.messages.size(), 2u);
    EXPECT_EQ(messages.messages[1].text, "No matches fulfilling selected conditions were found !");
    EXPECT_EQ(messages.messages[1].caption, "Error");
    EXPECT_EQ(messages.rowsShown[1], 1);
    EXPECT_EQ(Row(dialog.GetList()), (QStringList {"0", "---", "---", "0", "---", "---", "---", "---"}));
}
