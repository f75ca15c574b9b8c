/*
 * Drives CValueBetFinderDlg through its widgets, found by object name. The tests cover the start
 * values, the compare button following the day of the week, the interval fields being read-only
 * without "Bets interval", the lower limits on edited fields, and OnSortCfgFile rewriting a chosen
 * odds configuration. Today is pinned to a Sunday and g_strOddsConfigFolder to a temporary folder,
 * both restored in TearDown. CScriptedOpenFile answers the file question with a set path and
 * records each question and message.
 */
#include "maintenance/value_bet_finder_dlg.h"
#include "model/globals.h"
#include "platform/byte_stream.h"
#include "platform/dates.h"
#include "support/dialog_controls.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// A configuration with LF ends, the SPA league before the ANG one, and the special comment on a
// "|" line.
const char kUnsorted[] = "HOME\n0\n0\n0\n0\nODDS1X2 0 1 2\nODDS12 0 2\n|Specials\n"
                         "Liga@SPA\nBetis#Betis\nPremier League@ANG\nArsenal#Arsenal\n";

// The configuration written back: the header normalised, the leagues by code,
// the special comment as a "$" line only when special comments are on.
std::string Sorted(bool specialComments)
{
    // Written back with CRLF ends: the fifth header value becomes 0.00 and the ANG league comes
    // before the SPA league.
    return std::string("HOME\r\n0\r\n0\r\n0\r\n0.00\r\nODDS1X2\t0 1 2 \r\nODDS12\t0 2 \r\n\r\n\r\n\r\n\r\n") +
           (specialComments ? "$Specials\r\n" : "") +
           "\r\n\r\nPremier League@ANG\r\nArsenal#Arsenal\r\n\r\nLiga@SPA\r\nBetis#Betis\r\n\r\n";
}

class ValueBetFinderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Sunday is shown as day 7 of the week.
        SetTodayOverride({2026, 12, 13}); // a Sunday
        m_savedFolder = g_strOddsConfigFolder;
        g_strOddsConfigFolder = m_folder.Path();
    }
    void TearDown() override
    {
        ClearTodayOverride();
        g_strOddsConfigFolder = m_savedFolder;
    }

    static void Type(QWidget& dialog, const char* field, const QString& text)
    {
        // Selecting all text first makes the key clicks replace it; typing goes through key
        // events, so the dialog reacts as to an editor's typing.
        QLineEdit& edit = Child<QLineEdit>(dialog, field);
        edit.selectAll();
        QTest::keyClicks(&edit, text);
    }

    CTempFolder m_folder;
    CScriptedOpenFile m_service;
    std::string m_savedFolder;
};

} // namespace

TEST_F(ValueBetFinderTest, OpensWithTheSettingsAndTodaysDayOfTheWeek)
{
    CValueBetFinderDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), "Value bet finder");
    EXPECT_EQ(Child<QLineEdit>(dialog, "dayOfWeek").text(), "7");
    EXPECT_EQ(Child<QLineEdit>(dialog, "lowerOdds").text(), "1");
    EXPECT_EQ(Child<QLineEdit>(dialog, "upperOdds").text(), "99.9");
    EXPECT_EQ(Child<QLineEdit>(dialog, "compareToCalcs1").text(), "1.2") << "below its limit until edited";
    EXPECT_TRUE(Child<QCheckBox>(dialog, "specialComments").isChecked());
    EXPECT_FALSE(Child<QPushButton>(dialog, "findValueBetsButton").isEnabled());

    // "Compare bookies !" waits for a day of the week typed in.
    QPushButton& compare = Child<QPushButton>(dialog, "compareBookiesButton");
    EXPECT_FALSE(compare.isEnabled());
    // Only days 1 to 7 enable comparing, so 8 and 0 disable it again.
    Type(dialog, "dayOfWeek", "3");
    EXPECT_TRUE(compare.isEnabled());
    Type(dialog, "dayOfWeek", "8");
    EXPECT_FALSE(compare.isEnabled());
    Type(dialog, "dayOfWeek", "0");
    EXPECT_FALSE(compare.isEnabled());

    // The interval fields are editable only with "Bets interval".
    QCheckBox& interval = Child<QCheckBox>(dialog, "betsInterval");
    EXPECT_TRUE(Child<QLineEdit>(dialog, "lowerOdds").isReadOnly());
    interval.click();
    EXPECT_FALSE(Child<QLineEdit>(dialog, "lowerOdds").isReadOnly());
    EXPECT_FALSE(Child<QLineEdit>(dialog, "upperOdds").isReadOnly());
    interval.click();
    EXPECT_TRUE(Child<QLineEdit>(dialog, "upperOdds").isReadOnly());
}

TEST_F(ValueBetFinderTest, EditedFieldsAreHeldToTheirLowerLimits)
{
    CValueBetFinderDlg dialog;
    Type(dialog, "findDifferences1", "0.9");
    // 0.9 is below the lower limit of 1, so 1.0 is used.
    EXPECT_EQ(dialog.GetLimitedValue(CValueBetFinderDlg::kFindDifferences1), 1.0);
    EXPECT_EQ(Child<QLineEdit>(dialog, "findDifferences1").text(), "0.9") << "shown as typed until the next push";
    // Another control's commit reads the typed text again: the limit still holds.
    Child<QCheckBox>(dialog, "warnings").click();
    EXPECT_EQ(dialog.GetLimitedValue(CValueBetFinderDlg::kFindDifferences1), 1.0);
    Type(dialog, "compareToCalcs3", "3.25");
    EXPECT_EQ(dialog.GetLimitedValue(CValueBetFinderDlg::kCompareToCalcs3), 3.25);
    EXPECT_EQ(dialog.GetLimitedValue(CValueBetFinderDlg::kCompareToCalcs1), 1.2) << "not edited";

    // A configuration chosen: the members are shown, the corrected value with them.
    m_service.answer = m_folder.File("Book.config");
    WriteWholeFile(m_service.answer, kUnsorted);
    // Choosing a configuration refreshes the shown fields, which now show the limited value.
    dialog.OnSortCfgFile();
    EXPECT_EQ(Child<QLineEdit>(dialog, "findDifferences1").text(), "1");
}

TEST_F(ValueBetFinderTest, SortCfgFileRewritesTheChosenConfiguration)
{
    CTempFolder configs;
    const std::string path = configs.File("Book.config");
    const struct
    {
        bool specialComments;
        std::string expected;
    } cases[] = {{true, Sorted(true)}, {false, Sorted(false)}};
    for (const auto& c : cases) {
        WriteWholeFile(path, kUnsorted);
        CValueBetFinderDlg dialog;
        if (!c.specialComments)
            Child<QCheckBox>(dialog, "specialComments").click();
        m_service.asked.clear();
        m_service.answer = path;
        dialog.OnSortCfgFile();

        ASSERT_EQ(m_service.asked.size(), 1u);
        // The question holds the file filter and, after "@", the folder it starts in.
        EXPECT_TRUE(m_service.asked[0].starts_with("Config Files (*.config)|*.config||@")) << m_service.asked[0];
        EXPECT_EQ(ReadWholeFile(path), c.expected) << c.specialComments;
        EXPECT_EQ(Child<QLineEdit>(dialog, "configFile").text().toStdString(), path);
        EXPECT_EQ(dialog.GetConfigFile(), path);
    }
    // The question starts in the folder of the last chosen file.
    EXPECT_EQ(m_service.asked[0], "Config Files (*.config)|*.config||@" + configs.Path());
    EXPECT_EQ(g_strOddsConfigFolder, configs.Path());
    EXPECT_TRUE(m_service.messages.empty());

    // Cancelled: nothing changes.
    CValueBetFinderDlg dialog;
    // An empty answer stands for a cancelled question.
    m_service.answer.clear();
    dialog.OnSortCfgFile();
    EXPECT_EQ(dialog.GetConfigFile(), "");
    EXPECT_EQ(g_strOddsConfigFolder, configs.Path());
}

TEST_F(ValueBetFinderTest, AFileThatIsNoConfigurationOrCannotBeWrittenStaysAsItWas)
{
    const std::string noKeyword = m_folder.File("Notes.config");
    const std::string readOnly = m_folder.File("Locked.config");
    // The text has no ODDS line, so it is not taken as a configuration.
    WriteWholeFile(noKeyword, "HOME\n0\n0\n0\n0\nB@ANG\n");
    WriteWholeFile(readOnly, kUnsorted);
    // Read-only, so the rewrite cannot be saved.
    SetPermissions(readOnly, 0444);
    CValueBetFinderDlg dialog;

    m_service.answer = noKeyword;
    dialog.OnSortCfgFile();
    EXPECT_EQ(ReadWholeFile(noKeyword), "HOME\n0\n0\n0\n0\nB@ANG\n");
    EXPECT_TRUE(m_service.messages.empty()) << "no configuration, nothing said";

    m_service.answer = readOnly;
    dialog.OnSortCfgFile();
    EXPECT_EQ(ReadWholeFile(readOnly), kUnsorted);
    ASSERT_EQ(m_service.messages.size(), 1u);
    EXPECT_EQ(m_service.messages[0].text, "File problem : " + readOnly);
    EXPECT_EQ(m_service.messages[0].caption, "Error");
    // Made writable again before the test ends.
    SetPermissions(readOnly, 0644);
}
