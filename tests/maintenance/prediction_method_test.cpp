// "Prediction method": the choice of factors, when OK may be pressed, and what
// OK does with and without statistics in memory.

#include "maintenance/prediction_method_dlg.h"
#include "model/globals.h"
#include "support/help_page_text.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QCheckBox>
#include <QPushButton>

namespace {

// Object names of the five factor boxes; the tests address them by index in this order.
const char* const kBoxes[5] = {"overallSeasonForm", "currentForm", "homeAwayForm", "historyOverallForm",
                               "historyHomeAwayForm"};

std::vector<std::string> FactorNames()
{
    std::vector<std::string> names;
    for (const CFactorNameData& name : g_arrFactorNames)
        names.push_back(name.GetName());
    return names;
}

class PredictionMethodTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_strDataDir = m_data.Path();
        // Two names in force, which the dialog shows as boxes 1 and 4 checked on opening.
        g_arrFactorNames = {CFactorNameData("_CF_"), CFactorNameData("_HIH_")};
        CForecastData entry;
        // One archive entry, so the tests can see whether OK keeps or rebuilds the archive.
        entry.Set("OLD", 1, 2, 3, 4, 5, 1, 1, 1, {CScoreData(1, 0)});
        g_arrForecastArchive = {entry};
        // Empty statistics are the state in which OK only reports and changes nothing.
        g_mapFactorStatistics.clear();
    }
    void TearDown() override
    {
        g_arrFactorNames.clear();
        g_arrForecastArchive.clear();
        g_mapFactorStatistics.clear();
        g_strDataDir.clear();
    }

    static QCheckBox& Box(QWidget& dialog, int index) { return *dialog.findChild<QCheckBox*>(kBoxes[index]); }
    static QPushButton& Ok(QWidget& dialog) { return *dialog.findChild<QPushButton*>("ok"); }

    CTempFolder m_data;
    CRecordingMessages m_messages;
};

} // namespace

// Boxes 0 to 2 are the current-season factors. OK is enabled whenever one of them is checked, and
// disabled when none is checked or only history boxes 3 and 4 are.
TEST_F(PredictionMethodTest, OkNeedsACurrentSeasonFactor)
{
    CPredictionMethodDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), "Prediction method");
    // It opens with the names in force checked.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Box(dialog, i).isChecked(), i == 1 || i == 4) << kBoxes[i];
    EXPECT_TRUE(Ok(dialog).isEnabled());

    const struct
    {
        std::vector<int> checked;
        bool ok;
    } cases[] = {
        {{}, false}, {{3, 4}, false}, {{0}, true}, {{2, 3}, true}, {{1}, true},
    };
    // Every box is set in each round, so a case's result does not depend on the one before.
    for (const auto& c : cases) {
        for (int i = 0; i < 5; ++i)
            Box(dialog, i).setChecked(std::find(c.checked.begin(), c.checked.end(), i) != c.checked.end());
        EXPECT_EQ(Ok(dialog).isEnabled(), c.ok) << c.checked.size();
    }
    // Its section says the same: a reader ticking the history factors alone
    // must not look for a fault.
    const std::string section = HelpPageSectionText("prediction-method");
    EXPECT_NE(section.find("OK needs one of the first three (the two history factors alone leave it disabled)"),
              std::string::npos)
        << section;
}

TEST_F(PredictionMethodTest, WithoutStatisticsOkSaysSoAndChangesNothing)
{
    // Copied so the archive can be shown unchanged after OK.
    const std::vector<CForecastData> archive = g_arrForecastArchive;
    CPredictionMethodDlg dialog;
    Box(dialog, 0).setChecked(true);
    Ok(dialog).click();

    // Exactly one message is expected, and the dialog must end rejected.
    ASSERT_EQ(m_messages.messages.size(), 1u);
    EXPECT_EQ(m_messages.messages[0].text, "No statistics in memory: run Fix database first.");
    EXPECT_EQ(m_messages.messages[0].caption, "Info");
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(FactorNames(), (std::vector<std::string> {"_CF_", "_HIH_"}));
    EXPECT_EQ(g_arrForecastArchive, archive);
}

// The boxes are toggled out of order, yet the names come out in box order, _AF_ before _HIA_. OK
// also rebuilds the archive from g_mapFactorStatistics into one ALP entry holding both stored
// results.
TEST_F(PredictionMethodTest, OkSetsTheCheckedNamesInTheirOrderAndRebuildsTheArchive)
{
    g_mapFactorStatistics = {
        {"5001_AF_5000_CF_5000_HA_5000_HIA_5000_HIH_ALP", "1-0-0-0-0-0-0#3:0"},
        {"5001_AF_5007_CF_5000_HA_5000_HIA_5000_HIH_ALP", "0-0-0-1-0-0-0#1:1"},
    };
    CPredictionMethodDlg dialog;
    Box(dialog, 1).setChecked(false);
    Box(dialog, 4).setChecked(false);
    Box(dialog, 3).setChecked(true);
    Box(dialog, 0).setChecked(true);
    Ok(dialog).click();

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(m_messages.messages.empty());
    EXPECT_EQ(FactorNames(), (std::vector<std::string> {"_AF_", "_HIA_"}));
    ASSERT_EQ(g_arrForecastArchive.size(), 1u);
    EXPECT_EQ(g_arrForecastArchive[0].GetLeagueCode(), "ALP");
    EXPECT_EQ(g_arrForecastArchive[0].GetHomeWins(), 1);
    EXPECT_EQ(g_arrForecastArchive[0].GetDraws(), 1);
    EXPECT_EQ(g_arrForecastArchive[0].GetResults(), (CScoreArray {CScoreData(3, 0), CScoreData(1, 1)}));
}
