/*
 * Tests the League Info dialog both on its own and through RunLeagueInfo on an open competition.
 * On its own, the dialog enables Apply ID only for a non-empty code that no other listed file
 * holds, and enables Apply name by the name given when it is built. Through RunLeagueInfo, the
 * fixture writes a competition file, lists it in the configuration and opens it. The tests then
 * check that each apply button writes only its own value into the file, the globals or the
 * configuration. They also check that Enter, Escape, a failed save or a value holding a control
 * character leave everything as it was.
 */
#include "maintenance/league_info_dlg.h"
#include "model/globals.h"
#include "platform/byte_stream.h"
#include "platform/qt/qt_ui_service.h"
#include "storage/competition_file.h"
#include "storage/data_files.h"
#include "storage/field_cipher.h"
#include "support/dialog_controls.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>

#include <filesystem>

namespace {

const char* const kCompetition = "Czech Liga 2006-2007.qr";

QLineEdit& NameEdit(QWidget& dialog) { return Child<QLineEdit>(dialog, "name"); }
QLineEdit& IdEdit(QWidget& dialog) { return Child<QLineEdit>(dialog, "leagueId"); }
QCheckBox& CalcCheck(QWidget& dialog) { return Child<QCheckBox>(dialog, "useForCalculations"); }
QPushButton& Button(QWidget& dialog, const char* name) { return Child<QPushButton>(dialog, name); }

// A keyed cipher, a fresh data directory and no competition open.
class LeagueInfoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        // The keyed cipher is needed to write and read competition files; the globals are reset so
        // each test starts with no competition and a default configuration.
        ASSERT_TRUE(InitFieldCipher(error, 777u)) << error;
        g_strDataDir = m_data.Path();
        SetDefaultConfiguration();
        g_arrActualCompetitions.clear();
        g_arrFavoriteCompetitions.clear();
        g_strCompetitionFile.clear();
    }
    // Undoes SetUp and also clears the teams, matches and open header that OpenCompetition leaves
    // in the globals.
    void TearDown() override
    {
        ReleaseFieldCipher();
        g_strDataDir.clear();
        SetDefaultConfiguration();
        g_arrActualCompetitions.clear();
        g_strCompetitionFile.clear();
        g_arrTeams.clear();
        g_arrMatches.clear();
        SetOpenCompetitionHeader({});
    }

    // The Czech league listed under "CES", another league under "ANG", and the
    // Czech league open with its configuration saved.
    void OpenCompetition()
    {
        CCompetitionHeader header;
        header.strDisplayName = "Czech Liga";
        header.nKind = kKindLeague;
        header.bUseForCalculations = 1;
        header.nPointsWin = 3;
        header.nPointsDraw = 1;
        header.nPredictionsRange = 250;
        CTeamArray teams(2);
        teams[0].SetNameAndId(0, "Sparta");
        teams[1].SetNameAndId(1, "Slavia");
        CMatchArray matches;
        // The file lands in the data directory set in SetUp, where the byte checks later read it
        // through m_data.File.
        ASSERT_TRUE(WriteCompetitionFile(kCompetition, header, teams, matches));
        CActualCompetition czech("Czech");
        czech.AddPart("CES", kCompetition, 1);
        CActualCompetition england("England");
        england.AddPart("ANG", "England Premier League 2006-2007.qr", 1);
        g_arrActualCompetitions = {czech, england};
        // Saved before opening, so tests can compare the configuration file's bytes and reload it.
        SaveConfiguration();
        ASSERT_TRUE(OpenCompetitionFile(kCompetition, false));
        g_strCompetitionFile = kCompetition;
        // The header holds no code, so CES can only come from the listed part for this file.
        ASSERT_EQ(g_strLeagueId, "CES");
    }

    static CCompetitionHeader ReadBackHeader()
    {
        CCompetition competition;
        EXPECT_TRUE(ReadCompetitionFile(kCompetition, competition));
        return competition.header;
    }

    // Runs the dialog on the open competition, acted on as the user does.
    static void RunWith(std::function<void(CLeagueInfoDlg&)> action)
    {
        // Registers the action to run once the dialog is shown modally, then opens the dialog on
        // the open competition.
        WhenModalRuns<CLeagueInfoDlg>(std::move(action));
        RunLeagueInfo(nullptr);
    }

    CTempFolder m_data;
    CRecordingMessages m_messages;
};

} // namespace

TEST_F(LeagueInfoTest, ApplyIdFollowsTheTypedCodeAndApplyNameTheInitialName)
{
    CActualCompetition england("England");
    england.AddPart("ANG", "England Premier League 2006-2007.qr", 1);
    england.AddPart("CES", "Czech Liga 2006-2007.qr", 1);
    // Only England is listed here, with the Czech file as its second part under CES.
    g_arrActualCompetitions = {england};

    CLeagueInfoDlg dialog("Czech Liga", "/data/Czech Liga 2006-2007.qr", "", true);
    EXPECT_EQ(dialog.windowTitle(), "League Info");
    QPushButton& applyId = Button(dialog, "applyId");
    EXPECT_FALSE(applyId.isEnabled()) << "an empty code";
    // Typed in lower case, "ang" still matches England's ANG, so the code comparison ignores case.
    QTest::keyClicks(&IdEdit(dialog), "ang");
    EXPECT_FALSE(applyId.isEnabled()) << "another file's code";
    IdEdit(dialog).clear();
    QTest::keyClicks(&IdEdit(dialog), "ces");
    EXPECT_TRUE(applyId.isEnabled()) << "the open file's own code";
    // Typing "9" after "ces" gives "ces9", which no part holds.
    QTest::keyClicks(&IdEdit(dialog), "9");
    EXPECT_TRUE(applyId.isEnabled()) << "a code nobody has";
    EXPECT_TRUE(Button(dialog, "applyName").isEnabled());

    // kCompetition is the file listed under CES, so its own code counts as free; an empty starting
    // name keeps Apply name disabled whatever is typed later.
    CLeagueInfoDlg unnamed("", kCompetition, "CES", false);
    EXPECT_TRUE(Button(unnamed, "applyId").isEnabled());
    EXPECT_FALSE(Button(unnamed, "applyName").isEnabled());
    QTest::keyClicks(&NameEdit(unnamed), "Czech Liga");
    EXPECT_FALSE(Button(unnamed, "applyName").isEnabled()) << "the name given at the start decides";
}

// The editor sees the whole of a season's long name before applying a change.
TEST_F(LeagueInfoTest, TheNameIsShownWhole)
{
    // A long name measured in the edit's own font, so the check fails if the edit is too narrow to
    // show it.
    const QString name = QStringLiteral("England Premier League 2024-2025");
    CLeagueInfoDlg dialog(name.toStdString(), kCompetition, "ANG", true);
    dialog.show();
    QLineEdit& edit = NameEdit(dialog);
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.rect = edit.rect();
    option.lineWidth = edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit);
    const QRect contents = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    // A line edit keeps 2 pixels on either side of its text.
    EXPECT_GE(contents.width() - 2 * 2, edit.fontMetrics().horizontalAdvance(name));
}

TEST_F(LeagueInfoTest, EachWayOutEndsWithItsOwnResult)
{
    const struct
    {
        const char* button; // null: the key
        Qt::Key key;
        int result;
    } cases[] = {
        {"applyId", Qt::Key_unknown, 10},
        {"applyName", Qt::Key_unknown, 11},
        {"applyCalc", Qt::Key_unknown, 12},
        {nullptr, Qt::Key_Return, QDialog::Accepted},
        {nullptr, Qt::Key_Escape, QDialog::Rejected},
    };
    for (const auto& c : cases) {
        CLeagueInfoDlg dialog("Czech Liga", kCompetition, "", true);
        dialog.show();
        NameEdit(dialog).setText("Czech First League");
        IdEdit(dialog).setText("CZ1");
        CalcCheck(dialog).setChecked(false);
        // A case without a button sends its key to the name edit instead.
        if (c.button)
            Button(dialog, c.button).click();
        else
            QTest::keyClick(&NameEdit(dialog), c.key);
        EXPECT_EQ(dialog.result(), c.result) << (c.button ? c.button : "key");
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.GetLeagueName(), "Czech First League");
        EXPECT_EQ(dialog.GetLeagueId(), "CZ1");
        EXPECT_FALSE(dialog.GetUseForCalculations());
    }
}

TEST_F(LeagueInfoTest, ApplyNameAndApplyCalcWriteTheirValueIntoTheCompetitionFile)
{
    OpenCompetition();
    RunWith([](CLeagueInfoDlg& dialog) {
        EXPECT_EQ(NameEdit(dialog).text(), "Czech Liga");
        EXPECT_EQ(IdEdit(dialog).text(), "CES");
        EXPECT_TRUE(CalcCheck(dialog).isChecked());
        NameEdit(dialog).setText("Czech First League");
        CalcCheck(dialog).setChecked(false);
        Button(dialog, "applyName").click();
    });
    EXPECT_EQ(g_strCompetitionName, "Czech First League");
    EXPECT_EQ(ReadBackHeader().strDisplayName, "Czech First League");
    // Apply name writes only the name; the unchecked calculation box is not applied.
    EXPECT_EQ(g_bUseForCalculations, 1) << "only the name was applied";
    EXPECT_EQ(ReadBackHeader().bUseForCalculations, 1);

    RunWith([](CLeagueInfoDlg& dialog) {
        // The name typed here is dropped, because only Apply calc is pressed.
        NameEdit(dialog).setText("not applied");
        CalcCheck(dialog).setChecked(false);
        Button(dialog, "applyCalc").click();
    });
    EXPECT_EQ(g_bUseForCalculations, 0);
    // IsCalculatedLeague follows the calculation flag just written.
    EXPECT_FALSE(IsCalculatedLeague());
    const CCompetitionHeader header = ReadBackHeader();
    EXPECT_EQ(header.bUseForCalculations, 0);
    EXPECT_EQ(header.strDisplayName, "Czech First League");
    EXPECT_EQ(g_strCompetitionName, "Czech First League");
    EXPECT_TRUE(m_messages.messages.empty());
}

TEST_F(LeagueInfoTest, AFailedSaveKeepsWhatTheFileHolds)
{
    OpenCompetition();
    // A folder in the file's place: the competition cannot be written.
    std::filesystem::remove(m_data.File(kCompetition));
    std::filesystem::create_directory(m_data.File(kCompetition));
    RunWith([](CLeagueInfoDlg& dialog) {
        NameEdit(dialog).setText("Czech First League");
        Button(dialog, "applyName").click();
    });
    RunWith([](CLeagueInfoDlg& dialog) {
        CalcCheck(dialog).setChecked(false);
        Button(dialog, "applyCalc").click();
    });
    // Both applies failed, so the globals keep the file's values and each failure gives one
    // message, the first starting with the file problem text.
    EXPECT_EQ(g_strCompetitionName, "Czech Liga");
    EXPECT_EQ(g_bUseForCalculations, 1);
    ASSERT_EQ(m_messages.messages.size(), 2u);
    EXPECT_EQ(m_messages.messages[0].text.rfind("File problem : ", 0), 0u) << m_messages.messages[0].text;
}

TEST_F(LeagueInfoTest, ApplyIdGivesTheCodeToTheListedFileAndSavesTheConfiguration)
{
    OpenCompetition();
    RunWith([](CLeagueInfoDlg& dialog) {
        IdEdit(dialog).setText("CZ1");
        Button(dialog, "applyId").click();
    });
    // Only the part whose file is the open one takes the new code; England's part keeps ANG.
    EXPECT_EQ(g_strLeagueId, "CZ1");
    EXPECT_EQ(g_arrActualCompetitions[0].GetPartLeagueCode(0), "CZ1");
    EXPECT_EQ(g_arrActualCompetitions[1].GetPartLeagueCode(0), "ANG");

    g_arrActualCompetitions.clear();
    // Reloading shows the code was saved; the English entry is gone after loading because its file
    // was never written.
    LoadConfiguration();
    ASSERT_EQ(g_arrActualCompetitions.size(), 1u) << "the English file does not exist";
    EXPECT_EQ(g_arrActualCompetitions[0].GetPartFileName(0), kCompetition);
    EXPECT_EQ(g_arrActualCompetitions[0].GetPartLeagueCode(0), "CZ1");
    EXPECT_TRUE(m_messages.messages.empty());
}

// The display name and the league code are one line of text each: "Apply
// name" and "Apply ID" refuse one holding a line break, a tab or another
// control character with a message that names the field, and the dialog
// stays open; the competition file and the configuration keep their values.
TEST_F(LeagueInfoTest, ANameOrCodeHoldingAControlCharacterIsRefused)
{
    OpenCompetition();
    // Kept so the bytes can show that a refused value writes neither file.
    const std::string configuration = ReadWholeFile(m_data.File("Quorlin.cfg"));
    const std::string competition = ReadWholeFile(m_data.File(kCompetition));
    const struct
    {
        const char* button;
        const char* field;
        QString name;
        QString code;
    } cases[] = {
        {"applyName", "Name", QStringLiteral("Czech\nLiga"), QStringLiteral("CES")},
        {"applyName", "Name", QStringLiteral("Czech\tLiga"), QStringLiteral("CES")},
        {"applyId", "ID", QStringLiteral("Czech Liga"), QStringLiteral("CZ\r1")},
        {"applyId", "ID", QStringLiteral("Czech Liga"), QStringLiteral("CZ\u00851")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToStdString(c.name + " " + c.code));
        m_messages.messages.clear();
        bool open = false;
        RunWith([&](CLeagueInfoDlg& dialog) {
            NameEdit(dialog).setText(c.name);
            IdEdit(dialog).setText(c.code);
            Button(dialog, c.button).click();
            // Read before the reject below, which only closes the dialog so that RunWith can
            // return.
            open = dialog.isVisible();
            dialog.reject();
        });
        EXPECT_TRUE(open) << "the value is left to be mended";
        ASSERT_EQ(m_messages.messages.size(), 1u);
        EXPECT_EQ(m_messages.messages[0].text, std::string(c.field) +
                                                   " : a name may not hold a line break, a tab or another control "
                                                   "character");
        EXPECT_EQ(m_messages.messages[0].caption, "Error");
        EXPECT_EQ(g_strCompetitionName, "Czech Liga");
        EXPECT_EQ(g_strLeagueId, "CES");
        EXPECT_EQ(g_arrActualCompetitions[0].GetPartLeagueCode(0), "CES");
        EXPECT_EQ(ReadWholeFile(m_data.File(kCompetition)), competition);
        EXPECT_EQ(ReadWholeFile(m_data.File("Quorlin.cfg")), configuration);
    }
}

TEST_F(LeagueInfoTest, NothingChangesWithoutAListedFileOrAnApplyButton)
{
    OpenCompetition();
    const std::string configuration = m_data.File("Quorlin.cfg");
    const std::string savedConfiguration = ReadWholeFile(configuration);

    // Enter takes the controls' values into the dialog only; Esc drops them.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        RunWith([key](CLeagueInfoDlg& dialog) {
            NameEdit(dialog).setText("Czech First League");
            IdEdit(dialog).setText("CZ1");
            CalcCheck(dialog).setChecked(false);
            QTest::keyClick(&IdEdit(dialog), key);
        });
    }
    EXPECT_EQ(g_strCompetitionName, "Czech Liga");
    EXPECT_EQ(g_bUseForCalculations, 1);
    EXPECT_EQ(g_strLeagueId, "CES");
    EXPECT_EQ(ReadBackHeader().strDisplayName, "Czech Liga");

    // The open file missing from the list: no part takes the code.
    g_arrActualCompetitions.erase(g_arrActualCompetitions.begin());
    // The list without the Czech entry, kept to show that Apply ID leaves both it and the saved
    // configuration unchanged.
    const std::vector<CActualCompetition> list = g_arrActualCompetitions;
    RunWith([](CLeagueInfoDlg& dialog) {
        IdEdit(dialog).setText("CZ1");
        Button(dialog, "applyId").click();
    });
    EXPECT_EQ(g_strLeagueId, "CES");
    EXPECT_EQ(g_arrActualCompetitions, list);
    EXPECT_EQ(ReadWholeFile(configuration), savedConfiguration);
}
