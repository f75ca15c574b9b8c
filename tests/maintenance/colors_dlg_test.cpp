/*
 * Tests the colours dialog by finding its category list, description label and buttons by object
 * name and driving them as a user would. The global table g_arrColors is emptied before and after
 * each test, so every dialog starts from an empty table unless a test fills it first. m_messages
 * scripts the colour chooser through colorChoice, where an empty value means the chooser was
 * cancelled. It also records the colours the chooser was opened with and any messages shown. The
 * last test runs the dialog modally through RunColorsDlg, then saves the resulting table to
 * Colors.cfg in a temporary data folder and reads it back.
 */
#include "maintenance/colors_dlg.h"
#include "model/globals.h"
#include "storage/data_files.h"
#include "support/dialog_controls.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <filesystem>

namespace {

class ColorsDlgTest : public ::testing::Test
{
protected:
    // Clearing at both ends keeps entries from leaking between tests, because the dialog changes
    // this global table directly.
    void SetUp() override { g_arrColors.clear(); }
    void TearDown() override { g_arrColors.clear(); }

    // Child finds a widget by its object name, and these helpers name the three controls the tests
    // use.
    static QComboBox& Categories(QWidget& dialog) { return Child<QComboBox>(dialog, "category"); }
    static QLabel& Description(QWidget& dialog) { return Child<QLabel>(dialog, "description"); }
    static void SetColor(QWidget& dialog) { Child<QPushButton>(dialog, "setColor").click(); }

    CRecordingMessages m_messages;
};

} // namespace

TEST_F(ColorsDlgTest, OpensWithoutASelectionAndTheDescriptionFollowsIt)
{
    CColorsDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), "Colors");
    QComboBox& list = Categories(dialog);
    // The list holds 24 categories and starts with none chosen, so the label stays empty until a
    // selection is made.
    ASSERT_EQ(list.count(), 24);
    EXPECT_EQ(list.currentIndex(), -1);
    EXPECT_EQ(Description(dialog).text(), "");
    EXPECT_TRUE(Description(dialog).alignment() & Qt::AlignHCenter);

    // Each case pairs a list index with the category text and the label text that must appear once
    // that index is chosen; the descriptions are compared exactly as stored.
    const struct
    {
        int index;
        const char* text;
        const char* description;
    } cases[] = {
        {0, "Config file", "Najdeny konfig.subor stavkovej"},
        {2, "Warning 2", "Warning najdeny v konfigu v $"},
        {18, "Selected bookie diff", "Rozdiel oproti zvolenej kancelarii"},
        {21, "Corrupted config file", "konfig.subor nebol v poriadku nacitany"},
        {23, "Old match", "Stary zapas"},
    };
    for (const auto& c : cases) {
        list.setCurrentIndex(c.index);
        EXPECT_EQ(list.currentText(), c.text);
        EXPECT_EQ(Description(dialog).text(), c.description) << c.index;
    }
    // Going back to no selection must also clear the label, not leave the last description
    // showing.
    list.setCurrentIndex(-1);
    EXPECT_EQ(Description(dialog).text(), "");
}

TEST_F(ColorsDlgTest, SetColorChangesTheTableOnlyForAChosenColourOfASelectedCategory)
{
    // An entry differing in case is another category's.
    const CColorData otherCase("odds mismatch", 0x010101, 7);
    g_arrColors = {otherCase};
    CColorsDlg dialog;

    // With no category chosen, Set colour must not open the chooser at all, so nothing is recorded
    // even though a colour is scripted.
    m_messages.colorChoice = 0x0000FF;
    SetColor(dialog);
    EXPECT_TRUE(m_messages.colorsAskedWith.empty()) << "no category selected";

    Categories(dialog).setCurrentIndex(7);
    // An empty choice makes the chooser report a cancel, which must leave the table as it was.
    m_messages.colorChoice.reset();
    SetColor(dialog);
    EXPECT_EQ(g_arrColors, std::vector<CColorData> {otherCase}) << "the chooser was cancelled";

    m_messages.colorChoice = 0x0000FF;
    SetColor(dialog);
    // A chosen colour appends an entry named by the category's list text and carrying its index 7,
    // beside the entry that differs only in case.
    EXPECT_EQ(g_arrColors, (std::vector<CColorData> {otherCase, {"Odds mismatch", 0x0000FF, 7}}));

    // A second choice for the same category replaces that entry's colour instead of adding another
    // entry.
    m_messages.colorChoice = 0x00FF00;
    SetColor(dialog);
    EXPECT_EQ(g_arrColors, (std::vector<CColorData> {otherCase, {"Odds mismatch", 0x00FF00, 7}}));

    // The chooser never starts at the category's colour.
    EXPECT_EQ(m_messages.colorsAskedWith, std::vector<ColorRef>(3, kDefaultColor));
}

TEST_F(ColorsDlgTest, SaveEndsTrueAndItsColoursReadBackFromTheFile)
{
    // Escape closes the modal dialog without saving, so RunColorsDlg returns false.
    WhenModalRuns<CColorsDlg>([](CColorsDlg& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
    EXPECT_FALSE(RunColorsDlg(nullptr));

    m_messages.colorChoice = 0x00336699;
    // Choosing category 22, setting a colour and pressing Save must make RunColorsDlg return true
    // and leave exactly that one entry in the table.
    WhenModalRuns<CColorsDlg>([](CColorsDlg& dialog) {
        Categories(dialog).setCurrentIndex(22);
        SetColor(dialog);
        Child<QPushButton>(dialog, "save").click();
    });
    EXPECT_TRUE(RunColorsDlg(nullptr));
    const std::vector<CColorData> expected = {{"Today match", 0x00336699, 22}};
    EXPECT_EQ(g_arrColors, expected);

    // The data folder is switched to a temporary one only around SaveColors and LoadColors, and
    // restored before the checks, so that later code sees the real folder again.
    CTempFolder data;
    const std::string dataDir = g_strDataDir;
    g_strDataDir = data.Path();
    SaveColors();
    g_arrColors.clear();
    LoadColors();
    g_strDataDir = dataDir;
    EXPECT_TRUE(std::filesystem::exists(data.File("Colors.cfg")));
    EXPECT_EQ(g_arrColors, expected);
    // No message was shown at any point during the run.
    EXPECT_TRUE(m_messages.messages.empty());
}
