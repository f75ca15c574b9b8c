/*
 * Drives the team settings dialog through its child widgets, found by object name, against four
 * fixed teams placed in the program's globals. The fixture saves each global it sets, installs the
 * teams, the home and away choice, an empty sort pair, the start mode, a league with calculations
 * and a temporary data directory, and puts the saved values back on teardown, so every test starts
 * from the same state. Helpers act as the user does: ChooseText confirms a combo entry,
 * TriggerMenu runs an entry of the dialog's context menu, and CScriptedSaveDialogs answers the
 * save prompt. The tests cover what the dialog shows, how edits reach only its working copy and
 * list, and how sorting, CSV, printing and the maintenance export behave.
 */
#include "app/team_settings_dlg.h"

#include "model/competition_list.h"
#include "model/globals.h"
#include "platform/byte_stream.h"
#include "platform/qt/qt_ui_service.h"
#include "support/dialog_controls.h"
#include "support/help_page_text.h"
#include "support/test_support.h"
#include "ui/color_list_ctrl.h"
#include "ui/list_helpers.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

// Answers the save-file dialog from a script and records how it was asked.
class CScriptedSaveDialogs : public CRecordingMessages
{
public:
    // One save prompt as it was asked: filter string, default extension and starting folder; the
    // caption is not kept.
    struct Request
    {
        std::string filter;
        std::string extension;
        std::string folder;
    };

    // Records each call in order and returns the scripted answer; the cancel case leaves the
    // answer empty, which the dialog takes as no file chosen.
    std::string AskSaveFileName(const std::string& /*caption*/, const std::string& filter,
                                const std::string& defaultExtension, const std::string& folder) override
    {
        requests.push_back({filter, defaultExtension, folder});
        return answer;
    }

    // One entry per prompt, so a test can check both how many prompts came and what each asked.
    std::vector<Request> requests;
    std::string answer;
};

// These helpers find a child of the dialog by object name, so the tests depend on those names and
// not on the layout.
CColorListCtrl& List(QWidget& dialog) { return Child<CColorListCtrl>(dialog, "teamList"); }
QComboBox& TeamCombo(QWidget& dialog) { return Child<QComboBox>(dialog, "teamCombo"); }
QComboBox& OverallCombo(QWidget& dialog) { return Child<QComboBox>(dialog, "overallPowerCombo"); }
QComboBox& HomeCombo(QWidget& dialog) { return Child<QComboBox>(dialog, "homePowerCombo"); }
QComboBox& AwayCombo(QWidget& dialog) { return Child<QComboBox>(dialog, "awayPowerCombo"); }
QLineEdit& NameEdit(QWidget& dialog) { return Child<QLineEdit>(dialog, "newTeamNameEdit"); }
QPushButton& ChangeNameButton(QWidget& dialog) { return Child<QPushButton>(dialog, "changeNameButton"); }

// Picks an entry as the user does: the selection is confirmed.
void ChooseText(QComboBox& combo, const std::string& text)
{
    // Exact and case-sensitive, so "chelsea" only matches the lower-case entry.
    const int index = combo.findText(ToQString(text), Qt::MatchExactly | Qt::MatchCaseSensitive);
    // An ASSERT in a helper returns from the helper only; the calling test goes on with the combo
    // left as it was.
    ASSERT_GE(index, 0) << text;
    combo.setCurrentIndex(index);
    // setCurrentIndex alone does not emit activated, which Qt sends only for user choices;
    // emitting it by hand runs the dialog's handler as a real pick would.
    emit combo.activated(index);
}

Texts ComboTexts(const QComboBox& combo)
{
    Texts texts;
    for (int i = 0; i < combo.count(); ++i)
        texts.push_back(ToStdString(combo.itemText(i)));
    return texts;
}

// Reads one row's shown texts across every header column, so after a sort it reflects the
// displayed order.
Texts Row(const CColorListCtrl& list, int row)
{
    Texts texts;
    for (int column = 0; column < list.GetHeaderColumnCount(); ++column)
        texts.push_back(ToStdString(list.GetItemText(row, column)));
    return texts;
}

// Reads one column top to bottom in displayed order; column 0 gives the team order on screen.
Texts Column(const CColorListCtrl& list, int column)
{
    Texts texts;
    for (int row = 0; row < list.GetItemCount(); ++row)
        texts.push_back(ToStdString(list.GetItemText(row, column)));
    return texts;
}

// Depth-first through submenus: returns the first action with that exact text, or null when none
// matches.
QAction* FindAction(const QMenu& menu, const QString& text)
{
    for (QAction* action : menu.actions()) {
        if (action->text() == text)
            return action;
        if (action->menu() != nullptr) {
            if (QAction* inner = FindAction(*action->menu(), text))
                return inner;
        }
    }
    return nullptr;
}

void TriggerMenu(CTeamSettingsDlg& dialog, const char* text)
{
    // A fresh menu each call: the dialog fills it, and it goes, with its actions, when this
    // function returns.
    QMenu menu;
    dialog.AddMenuActions(menu);
    QAction* action = FindAction(menu, QString::fromLatin1(text));
    ASSERT_NE(action, nullptr) << text;
    action->trigger();
}

// All teams get id 0; tests tell them apart by key name, shown name and position, never by id.
CTeamData MakeTeam(const std::string& name, const std::string& shown, int overall, int home, int away)
{
    CTeamData team;
    team.SetNameAndId(0, name);
    team.SetDisplayName(shown);
    team.SetStartPowers(overall, home, away);
    return team;
}

class TeamSettingsTest : public ::testing::Test
{
protected:
    // Members are built in declaration order, so m_folder exists before the body stores its path
    // as the data directory.
    TeamSettingsTest()
        : m_teams(g_arrTeams), m_home(g_strHomeTeam), m_away(g_strAwayTeam), m_sortOrder(g_nTeamSettingsSortOrder),
          m_sortColumn(g_nTeamSettingsSortColumn), m_startMode(g_nStartMode), m_kind(g_nCompetitionKind),
          m_useForCalculations(g_bUseForCalculations), m_competitionName(g_strCompetitionName),
          m_dataDir(g_strDataDir)
    {
        // Power 1525 is no choice of the combos, 2100 and 350 lie outside them.
        g_arrTeams = {MakeTeam("LIV", "Liverpool", 1500, 1550, 1450), MakeTeam("ARS", "Arsenal", 1600, 1650, 1525),
                      MakeTeam("CHE", "chelsea", 900, 950, 850), MakeTeam("EVE", "Everton", 2100, 350, 1000)};
        // Arsenal is row 1 and Everton row 3; the tests look for the home and away marks on those
        // rows.
        g_strHomeTeam = "Arsenal";
        g_strAwayTeam = "Everton";
        // Both -1 means no saved sort, so the list opens in team order.
        g_nTeamSettingsSortOrder = -1;
        g_nTeamSettingsSortColumn = -1;
        g_nStartMode = 0;
        g_nCompetitionKind = kKindLeague;
        // A plain league with calculations on: the only setting in these tests under which powers
        // are shown and can be chosen.
        g_bUseForCalculations = 1;
        g_strCompetitionName = "England Premier League";
        // Exports with a fixed file name land here, and the folder is empty at the start of each
        // test.
        g_strDataDir = m_folder.Path();
    }

    // Restores every global the constructor set, so one test's edits to teams, sort pair, mode or
    // kind never reach the next.
    ~TeamSettingsTest() override
    {
        g_arrTeams = m_teams;
        g_strHomeTeam = m_home;
        g_strAwayTeam = m_away;
        g_nTeamSettingsSortOrder = m_sortOrder;
        g_nTeamSettingsSortColumn = m_sortColumn;
        g_nStartMode = m_startMode;
        g_nCompetitionKind = m_kind;
        g_bUseForCalculations = m_useForCalculations;
        g_strCompetitionName = m_competitionName;
        g_strDataDir = m_dataDir;
    }

    // Temporary folder per test; the CSV, PDF and export files are written inside it.
    CTempFolder m_folder;

private:
    CTeamArray m_teams;
    std::string m_home;
    std::string m_away;
    int m_sortOrder;
    int m_sortColumn;
    int m_startMode;
    int m_kind;
    int m_useForCalculations;
    std::string m_competitionName;
    std::string m_dataDir;
};

} // namespace

// --- What the dialog shows --------------------------------------------------------

TEST_F(TeamSettingsTest, ListAndCombosShowTheTeamsWithTheChosenTeamsMarked)
{
    CTeamSettingsDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Team settings"));
    const CColorListCtrl& list = List(dialog);
    const CColorListModel& model = list.GetModel();
    // Asserted first so the loop below over four columns cannot read past the header.
    ASSERT_EQ(list.GetHeaderColumnCount(), 4);
    Texts headers;
    for (int column = 0; column < 4; ++column) {
        headers.push_back(ToStdString(model.GetHeaderText(column)));
        // -1 for every column: no sort arrow shows while the saved sort pair is empty.
        EXPECT_EQ(list.GetSortState(column), -1);
    }
    EXPECT_EQ(headers, (Texts{"Team", "Start OP", "Start HP", "Start AP"}));

    ASSERT_EQ(list.GetItemCount(), 4);
    EXPECT_EQ(Row(list, 0), (Texts{"Liverpool", "1500", "1550", "1450"}));
    EXPECT_EQ(Row(list, 1), (Texts{"Arsenal", "1600", "1650", "1525"}));
    EXPECT_EQ(Row(list, 2), (Texts{"chelsea", "900", "950", "850"}));
    EXPECT_EQ(Row(list, 3), (Texts{"Everton", "2100", "350", "1000"}));

    // Every cell of the home and away rows carries their marks.
    for (int column = 0; column < 4; ++column) {
        // Row 1 is Arsenal, the home team, row 3 Everton, the away team; all four cells of each
        // row must carry the mark, not only the name cell.
        EXPECT_EQ(model.GetCell(1, column)->crBack, g_clrHomeTeamBack) << column;
        EXPECT_EQ(model.GetCell(1, column)->crText, g_clrHomeTeamText) << column;
        EXPECT_TRUE(model.GetCell(1, column)->bBold) << column;
        EXPECT_EQ(model.GetCell(3, column)->crBack, g_clrAwayTeamBack) << column;
        // Liverpool is neither chosen team, so it keeps the default colour and normal weight.
        EXPECT_EQ(model.GetCell(0, column)->crBack, kDefaultColor) << column;
        EXPECT_FALSE(model.GetCell(0, column)->bBold) << column;
    }

    // Sorted ignoring case; nothing chosen yet.
    EXPECT_EQ(ComboTexts(TeamCombo(dialog)), (Texts{"Arsenal", "chelsea", "Everton", "Liverpool"}));
    EXPECT_EQ(TeamCombo(dialog).currentIndex(), -1);
    for (QComboBox* combo : {&OverallCombo(dialog), &HomeCombo(dialog), &AwayCombo(dialog)}) {
        const Texts values = ComboTexts(*combo);
        // 33 entries: 400 to 2000 in steps of 50, (2000 − 400) / 50 + 1 = 33.
        ASSERT_EQ(values.size(), 33u);
        EXPECT_EQ(values.front(), "400");
        EXPECT_EQ(values[1], "450");
        EXPECT_EQ(values.back(), "2000");
        EXPECT_EQ(combo->currentIndex(), -1);
        EXPECT_TRUE(combo->isEnabled());
    }
    // The edit is still empty, which the rename rules refuse, so the button starts disabled.
    EXPECT_FALSE(ChangeNameButton(dialog).isEnabled());
    // isHidden rather than isVisible: the dialog is never shown here, so isVisible would be false
    // for every child.
    EXPECT_TRUE(Child<QPushButton>(dialog, "exportButton").isHidden());
}

TEST_F(TeamSettingsTest, CompetitionsWithoutCalculationsShowNoPowers)
{
    struct Case
    {
        int kind;
        int useForCalculations;
    };
    // Only a league with calculations on shows powers; each case breaks that by kind, by the flag,
    // or both.
    const Case cases[] = {{kKindCup, 1}, {kKindLeague, 0}, {kKindLeagueOvertime, 1}, {kKindCupOvertime, 0}};
    for (const Case& c : cases) {
        g_nCompetitionKind = c.kind;
        g_bUseForCalculations = c.useForCalculations;
        CTeamSettingsDlg dialog;
        const CColorListCtrl& list = List(dialog);
        ASSERT_EQ(list.GetItemCount(), 4);
        for (int row = 0; row < 4; ++row)
            EXPECT_EQ(Row(list, row), (Texts{ToStdString(list.GetItemText(row, 0)), "---", "---", "---"})) << c.kind;
        EXPECT_FALSE(OverallCombo(dialog).isEnabled()) << c.kind;
        EXPECT_FALSE(HomeCombo(dialog).isEnabled()) << c.kind;
        EXPECT_FALSE(AwayCombo(dialog).isEnabled()) << c.kind;
        // The names can still be changed.
        EXPECT_TRUE(TeamCombo(dialog).isEnabled());
    }
    // Keeps the help page in step with the rule the loop above checks.
    EXPECT_NE(HelpPageSectionText("team-settings")
                  .find("for any other competition the list shows \"---\" and the start powers cannot be chosen"),
              std::string::npos);
}

// "Export" is a tool of the data editors: the punters' dialog has no such
// button, and the help page says so rather than promising one.
TEST_F(TeamSettingsTest, ExportIsThereInTheMaintenanceModeOnlyAsTheHelpPageSays)
{
    struct Case
    {
        int startMode;
        bool shown;
    };
    for (const Case& c : {Case {0, false}, Case {kMaintenanceStartMode, true}}) {
        g_nStartMode = c.startMode;
        CTeamSettingsDlg dialog;
        // isVisible is true only inside a shown window, so the dialog is shown before its button
        // is asked.
        dialog.show();
        EXPECT_EQ(Child<QPushButton>(dialog, "exportButton").isVisible(), c.shown) << c.startMode;
    }
    const std::string section = HelpPageSectionText("team-settings");
    EXPECT_NE(section.find("Export is there in the maintenance mode only: it writes every team's shown name to "
                           "TeamSettExp.dat"),
              std::string::npos)
        << section;
}

TEST_F(TeamSettingsTest, ListHeightFollowsTheTeamCountAndTheButtonsSitBelowIt)
{
    // Expected heights follow one rule: 150 up to nine rows, 15 more for each further row, so 12
    // rows give 150 + 3 × 15 = 195, with a cap of 390 reached at 25 rows.
    const std::pair<int, int> heights[] = {{0, 150},  {9, 150},  {10, 165}, {12, 195},
                                           {24, 375}, {25, 390}, {30, 390}, {100, 390}};
    for (const auto& [teams, height] : heights)
        EXPECT_EQ(GetListHeightForRows(teams), height) << teams;

    for (const int count : {12, 30}) {
        g_arrTeams.clear();
        for (int i = 0; i < count; ++i)
            g_arrTeams.push_back(MakeTeam("T" + std::to_string(i), "Team " + std::to_string(i), 1000, 1000, 1000));
        CTeamSettingsDlg dialog;
        // Activating the layout computes the geometries without showing the dialog.
        dialog.layout()->activate();
        const CColorListCtrl& list = List(dialog);
        EXPECT_EQ(list.height(), GetListHeightForRows(count));
        for (const char* name : {"applyButton", "cancelButton"}) {
            const QPushButton& button = Child<QPushButton>(dialog, name);
            // QRect::bottom() is top + height − 1, so subtracting 1 more gives the gap in pixels:
            // 15 between the list and each button.
            EXPECT_EQ(button.geometry().top() - list.geometry().bottom() - 1, 15) << name;
        }
        // The same 15-pixel margin below the lowest button.
        EXPECT_EQ(dialog.height() - Child<QPushButton>(dialog, "cancelButton").geometry().bottom() - 1, 15);
    }
}

// --- Choosing a team and editing it ------------------------------------------------

TEST_F(TeamSettingsTest, ChoosingATeamShowsItsValuesAndKeepsOffChoiceCombosAsTheyWere)
{
    CTeamSettingsDlg dialog;
    ChooseText(TeamCombo(dialog), "Liverpool");
    // Liverpool's three powers are all steps of the combos, so each combo shows its own value.
    EXPECT_EQ(OverallCombo(dialog).currentText(), QStringLiteral("1500"));
    EXPECT_EQ(HomeCombo(dialog).currentText(), QStringLiteral("1550"));
    EXPECT_EQ(AwayCombo(dialog).currentText(), QStringLiteral("1450"));
    EXPECT_EQ(NameEdit(dialog).text(), QStringLiteral("Liverpool"));
    EXPECT_FALSE(ChangeNameButton(dialog).isEnabled()); // its own name

    // 2100 and 350 lie outside the choices, 1525 is no step of 50.
    ChooseText(TeamCombo(dialog), "Everton");
    // Everton's 2100 and 350 are not in the combos, so those two keep Liverpool's entries; its
    // away 1000 is a step and is shown.
    EXPECT_EQ(OverallCombo(dialog).currentText(), QStringLiteral("1500"));
    EXPECT_EQ(HomeCombo(dialog).currentText(), QStringLiteral("1550"));
    EXPECT_EQ(AwayCombo(dialog).currentText(), QStringLiteral("1000"));
    ChooseText(TeamCombo(dialog), "Arsenal");
    EXPECT_EQ(OverallCombo(dialog).currentText(), QStringLiteral("1600"));
    EXPECT_EQ(HomeCombo(dialog).currentText(), QStringLiteral("1650"));
    // Arsenal's away 1525 is no step of 50, so the away combo keeps Everton's 1000.
    EXPECT_EQ(AwayCombo(dialog).currentText(), QStringLiteral("1000"));
    EXPECT_EQ(NameEdit(dialog).text(), QStringLiteral("Arsenal"));

    // Showing them stores nothing: the odd values come out as they were.
    EXPECT_EQ(dialog.GetStartOverallPower(3), 2100);
    EXPECT_EQ(dialog.GetStartHomePower(3), 350);
    EXPECT_EQ(dialog.GetStartAwayPower(1), 1525);
}

TEST_F(TeamSettingsTest, RenameRulesCountCharactersAndCase)
{
    const CTeamArray& teams = g_arrTeams;
    struct Case
    {
        int selected;
        std::string name;
        bool allowed;
    };
    // The rules: at least three characters, not bytes; not the chosen team's own name; and not
    // another team's name with the same case.
    const Case cases[] = {
        {0, "LFC", true},        {0, "Li", false},      {0, "", false},
        {0, "Liverpool", false}, {0, "Arsenal", false}, {0, "arsenal", true}, // case counts
        {0, "\xC3\x96l", false},                        // two characters in three bytes
        {0, "\xC3\x96lb", true}, {-1, "Arsenal", true}, // no team chosen: only the length counts
        {-1, "Ar", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CanRenameTeam(teams, c.selected, c.name), c.allowed) << c.selected << " " << c.name;

    CTeamSettingsDlg dialog;
    // No team chosen yet: seven characters are enough to enable the button.
    NameEdit(dialog).setText(QStringLiteral("Arsenal"));
    EXPECT_TRUE(ChangeNameButton(dialog).isEnabled());
    ChooseText(TeamCombo(dialog), "Liverpool");
    // Choosing Liverpool fills the edit with its own name, which the rules refuse.
    EXPECT_FALSE(ChangeNameButton(dialog).isEnabled());
    for (const Case& c : cases) {
        // Only the cases for index 0 apply, since the dialog now has Liverpool chosen.
        if (c.selected != 0)
            continue;
        NameEdit(dialog).setText(ToQString(c.name));
        EXPECT_EQ(ChangeNameButton(dialog).isEnabled(), c.allowed) << c.name;
    }
}

// A name longer than its 64-byte field cannot be typed or pasted: it is cut
// where it is entered, at a character boundary, and the rule is shown.
TEST_F(TeamSettingsTest, ANewNameStopsAtSixtyFourBytes)
{
    CTeamSettingsDlg dialog;
    ChooseText(TeamCombo(dialog), "Liverpool");
    QLineEdit& edit = NameEdit(dialog);
    EXPECT_TRUE(Child<QLabel>(dialog, "newTeamNameRule").text().contains("64 bytes"));

    edit.clear();
    QTest::keyClicks(&edit, QString(70, QChar('x')));
    // 64 one-byte characters fill the field exactly.
    EXPECT_EQ(edit.text(), QString(64, QChar('x'))) << "typed: the last six keys are refused";

    const QString accented = QString(40, QChar(0xE9)); // two bytes each in UTF-8
    edit.clear();
    edit.insert(accented);
    // 32 two-byte characters make 64 bytes; a 33rd would make 66.
    EXPECT_EQ(edit.text(), QString(32, QChar(0xE9))) << "pasted: cut between two characters";

    edit.clear();
    edit.insert(QString(63, QChar('y')) + QChar(0xE9));
    // 63 bytes plus a two-byte character would be 65, so the whole character is dropped.
    EXPECT_EQ(edit.text(), QString(63, QChar('y'))) << "a character that does not fit whole is left out";

    ChangeNameButton(dialog).click();
    // The cut text still passes the rename rules, so the click stores all 63 bytes.
    EXPECT_EQ(dialog.GetTeamDisplayName(0), std::string(63, 'y'));
}

TEST_F(TeamSettingsTest, RenamingChangesOnlyTheCopyAndKeepsTheHomeMark)
{
    const CTeamArray original = g_arrTeams;
    CTeamSettingsDlg dialog;
    ChooseText(TeamCombo(dialog), "Arsenal");
    NameEdit(dialog).setText(QStringLiteral("Gunners"));
    ASSERT_TRUE(ChangeNameButton(dialog).isEnabled());
    ChangeNameButton(dialog).click();

    EXPECT_EQ(dialog.GetTeamCount(), 4);
    EXPECT_EQ(dialog.GetTeamDisplayName(1), "Gunners");
    EXPECT_EQ(dialog.GetTeamName(1), "ARS"); // the matching key stays
    // The home choice follows the rename, since the dialog keeps it by shown name.
    EXPECT_EQ(dialog.GetSelectedHomeTeam(), "Gunners");
    EXPECT_EQ(dialog.GetSelectedAwayTeam(), "Everton");

    const CColorListCtrl& list = List(dialog);
    EXPECT_EQ(Row(list, 1), (Texts{"Gunners", "1600", "1650", "1525"}));
    EXPECT_EQ(list.GetModel().GetCell(1, 0)->crBack, g_clrHomeTeamBack);
    EXPECT_TRUE(list.GetModel().GetCell(1, 0)->bBold);
    // Re-sorted ignoring case with the new name, so Gunners moves between Everton and Liverpool.
    EXPECT_EQ(ComboTexts(TeamCombo(dialog)), (Texts{"chelsea", "Everton", "Gunners", "Liverpool"}));
    // The selection stays on the renamed team rather than falling back to none.
    EXPECT_EQ(TeamCombo(dialog).currentText(), QStringLiteral("Gunners"));

    // The renamed team can be chosen again by its new name and edited further.
    ChooseText(TeamCombo(dialog), "Gunners");
    ChooseText(OverallCombo(dialog), "1200");
    EXPECT_EQ(dialog.GetStartOverallPower(1), 1200);
    EXPECT_EQ(list.GetItemText(1, 1), QStringLiteral("1200"));

    Child<QPushButton>(dialog, "applyButton").click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Accepting leaves the globals as they were: the rename and the power change live only in the
    // dialog's copy.
    EXPECT_EQ(g_arrTeams, original);
    EXPECT_EQ(g_strHomeTeam, "Arsenal");
}

// A name is one line of text: one holding a line break, a tab or another
// control character, typed or pasted, is refused with a message that names
// the field, and the copy, the list and the team choice keep the old name.
TEST_F(TeamSettingsTest, ANameHoldingAControlCharacterIsRefused)
{
    // Collects each message the dialog raises, with its text and caption, so the test can count
    // them.
    CRecordingMessages messages;
    CTeamSettingsDlg dialog;
    ChooseText(TeamCombo(dialog), "Arsenal");
    const QString names[] = {
        QStringLiteral("Gun\nners"),        QStringLiteral("Gunners\r\n"),     QStringLiteral("Gun\tners"),
        QStringLiteral("Gun\x1Bners"),      QStringLiteral("Gunners\x7F"),      QStringLiteral("Gun\u0085ners"),
        QStringLiteral("Gun\u2028ners"),
    };
    for (const QString& name : names) {
        SCOPED_TRACE(ToStdString(name));
        // Cleared per name, so the size check below counts that name's message alone.
        messages.messages.clear();
        NameEdit(dialog).setText(name);
        // The edit takes the character; only the click refuses it.
        ASSERT_EQ(NameEdit(dialog).text(), name) << "the edit keeps what was pasted";
        // The button rules look at length and duplicates only, so it is enabled even for these
        // names.
        ASSERT_TRUE(ChangeNameButton(dialog).isEnabled());
        ChangeNameButton(dialog).click();
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].text,
                  "New team name : a name may not hold a line break, a tab or another control character");
        EXPECT_EQ(messages.messages[0].caption, "Error");
        EXPECT_EQ(dialog.GetTeamDisplayName(1), "Arsenal");
        EXPECT_EQ(dialog.GetSelectedHomeTeam(), "Arsenal");
        EXPECT_EQ(Column(List(dialog), 0), (Texts{"Liverpool", "Arsenal", "chelsea", "Everton"}));
        EXPECT_EQ(ComboTexts(TeamCombo(dialog)), (Texts{"Arsenal", "chelsea", "Everton", "Liverpool"}));
    }

    // Letters beyond ASCII are text.
    messages.messages.clear();
    NameEdit(dialog).setText(QStringLiteral("Ars\u00E9nal \u2026"));
    ChangeNameButton(dialog).click();
    EXPECT_TRUE(messages.messages.empty());
    // Stored as UTF-8 bytes: the expected string is the name's UTF-8 encoding.
    EXPECT_EQ(dialog.GetTeamDisplayName(1), "Ars\xC3\xA9nal \xE2\x80\xA6");
}

TEST_F(TeamSettingsTest, ChangeNameWithoutTeamOrNameDoesNothing)
{
    CTeamSettingsDlg dialog;
    NameEdit(dialog).setText(QStringLiteral("Someone"));
    // Called directly, so the guard inside the handler is tested, not only the disabled button.
    dialog.OnChangeName(); // no team chosen
    ChooseText(TeamCombo(dialog), "chelsea");
    NameEdit(dialog).clear();
    dialog.OnChangeName(); // no name
    for (int i = 0; i < dialog.GetTeamCount(); ++i)
        EXPECT_EQ(dialog.GetTeamDisplayName(i), g_arrTeams[static_cast<size_t>(i)].GetDisplayName());
    EXPECT_EQ(Column(List(dialog), 0), (Texts{"Liverpool", "Arsenal", "chelsea", "Everton"}));
}

TEST_F(TeamSettingsTest, ChosenStartPowersGoIntoTheCopyAndTheRow)
{
    const CTeamArray original = g_arrTeams;
    CTeamSettingsDlg dialog;
    ChooseText(HomeCombo(dialog), "800"); // no team chosen: nothing changes
    // Without a chosen team the power handler changes nothing in the copy.
    EXPECT_EQ(dialog.GetTeams(), original);

    ChooseText(TeamCombo(dialog), "Everton");
    ChooseText(HomeCombo(dialog), "1200");
    ChooseText(AwayCombo(dialog), "2000");
    EXPECT_EQ(dialog.GetStartHomePower(3), 1200);
    EXPECT_EQ(dialog.GetStartAwayPower(3), 2000);
    EXPECT_EQ(dialog.GetStartOverallPower(3), 2100); // not picked: the stored value stays
    // The current powers of the copy start from the new values too.
    EXPECT_EQ(dialog.GetTeams()[3].GetHomePower(), 1200);
    EXPECT_EQ(dialog.GetTeams()[3].GetAwayPower(), 2000);

    const CColorListCtrl& list = List(dialog);
    EXPECT_EQ(Row(list, 3), (Texts{"Everton", "2100", "1200", "2000"}));
    // Updating the row's texts keeps Everton's away mark in the edited cells too.
    EXPECT_EQ(list.GetModel().GetCell(3, 2)->crBack, g_clrAwayTeamBack);
    EXPECT_TRUE(list.GetModel().GetCell(3, 2)->bBold);

    Child<QPushButton>(dialog, "cancelButton").click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // Cancel leaves the globals unchanged as well.
    EXPECT_EQ(g_arrTeams, original);
}

// --- Sorting ---------------------------------------------------------------------

TEST_F(TeamSettingsTest, ColumnClicksSortAndStoreTheSortPair)
{
    struct Case
    {
        int savedColumn;
        int savedOrder;
        Texts shown;      // team column after opening
        int click;        // column clicked next, -1 for "Default sort-ordering"
        int column;       // sort pair afterwards
        int order;
        Texts afterClick; // team column afterwards
    };
    // Worked cases: Start OP descending gives 2100 Everton, 1600 Arsenal, 1500 Liverpool, 900
    // chelsea; saved column 2 ascending orders home powers 350, 950, 1550, 1650; Start AP
    // descending gives 1525, 1450, 1000, 850.
    const Case cases[] = {
        {-1, -1, {"Liverpool", "Arsenal", "chelsea", "Everton"}, 1, 1, 0,
         {"Everton", "Arsenal", "Liverpool", "chelsea"}},
        // A saved sort is applied, yet every column starts unsorted: the first
        // click sorts descending.
        {2, 1, {"Everton", "chelsea", "Liverpool", "Arsenal"}, 2, 2, 0, {"Arsenal", "Liverpool", "chelsea", "Everton"}},
        {2, -1, {"Liverpool", "Arsenal", "chelsea", "Everton"}, 3, 3, 0,
         {"Arsenal", "Liverpool", "Everton", "chelsea"}},
        // Names compare with case: lower case after upper case.
        {-1, -1, {"Liverpool", "Arsenal", "chelsea", "Everton"}, 0, 0, 0,
         {"chelsea", "Liverpool", "Everton", "Arsenal"}},
        {1, 0, {"Everton", "Arsenal", "Liverpool", "chelsea"}, -1, -1, -1,
         {"Arsenal", "Everton", "Liverpool", "chelsea"}},
    };
    for (const Case& c : cases) {
        // Set before the dialog is built, since the saved pair is read when it opens.
        g_nTeamSettingsSortColumn = c.savedColumn;
        g_nTeamSettingsSortOrder = c.savedOrder;
        CTeamSettingsDlg dialog;
        CColorListCtrl& list = List(dialog);
        EXPECT_EQ(Column(list, 0), c.shown) << c.savedColumn << c.savedOrder;
        if (c.click >= 0)
            emit list.columnClicked(c.click);
        else
            TriggerMenu(dialog, "Default sort-ordering");
        // The new sort pair is written back to the globals at once, not only on Apply.
        EXPECT_EQ(g_nTeamSettingsSortColumn, c.column) << c.click;
        EXPECT_EQ(g_nTeamSettingsSortOrder, c.order) << c.click;
        EXPECT_EQ(Column(list, 0), c.afterClick) << c.click;
        // The working copy keeps its order.
        EXPECT_EQ(dialog.GetTeamDisplayName(0), "Liverpool");
    }

    // Clicks on one column alternate descending and ascending.
    CTeamSettingsDlg dialog;
    CColorListCtrl& list = List(dialog);
    // Order 0 is descending and 1 ascending; four clicks end ascending, and in byte order
    // "chelsea" comes after the capitalised names.
    for (const int order : {0, 1, 0, 1}) {
        emit list.columnClicked(0);
        EXPECT_EQ(g_nTeamSettingsSortOrder, order);
    }
    EXPECT_EQ(Column(list, 0), (Texts{"Arsenal", "Everton", "Liverpool", "chelsea"}));
}

TEST_F(TeamSettingsTest, EditsAfterASortLandOnTheChosenTeamsRow)
{
    CTeamSettingsDlg dialog;
    CColorListCtrl& list = List(dialog);
    emit list.columnClicked(1); // Everton first
    ChooseText(TeamCombo(dialog), "Everton");
    emit list.columnClicked(1); // Everton last
    // The test expects this edit and the rename on Everton's current row 3, not on row 0 where it
    // stood when chosen.
    ChooseText(AwayCombo(dialog), "1100");
    NameEdit(dialog).setText(QStringLiteral("Toffees"));
    ChangeNameButton(dialog).click();

    // Only the away power changed: home stays at its odd 350.
    EXPECT_EQ(Row(list, 3), (Texts{"Toffees", "2100", "350", "1100"}));
    EXPECT_EQ(Row(list, 0), (Texts{"chelsea", "900", "950", "850"}));
    EXPECT_EQ(list.GetModel().GetCell(3, 0)->crBack, g_clrAwayTeamBack);
    EXPECT_EQ(dialog.GetSelectedAwayTeam(), "Toffees");
}

// --- Menu, CSV, print and export --------------------------------------------------

TEST_F(TeamSettingsTest, MenuOffersPrintSortAndCsv)
{
    CTeamSettingsDlg dialog;
    QMenu menu;
    dialog.AddMenuActions(menu);
    Texts entries;
    for (const QAction* action : menu.actions())
        entries.push_back(ToStdString(action->text()));
    // Three top-level entries; the last opens a submenu checked below.
    EXPECT_EQ(entries, (Texts{"Print team settings", "Default sort-ordering", "Export team settings"}));
    const QMenu* exportMenu = menu.actions().back()->menu();
    ASSERT_NE(exportMenu, nullptr);
    ASSERT_EQ(exportMenu->actions().size(), 1);
    EXPECT_EQ(exportMenu->actions().front()->text(), QStringLiteral("CSV format (Excel)"));
}

TEST_F(TeamSettingsTest, CsvHoldsTitleHeaderAndTheRowsAsShown)
{
    CScriptedSaveDialogs dialogs;
    dialogs.answer = m_folder.File("teams.csv");
    CTeamSettingsDlg dialog;
    // Start OP descending, so the CSV below must follow the shown order, not the team order.
    emit List(dialog).columnClicked(1);
    TriggerMenu(dialog, "CSV format (Excel)");

    ASSERT_EQ(dialogs.requests.size(), 1u);
    // The filter string as the dialog passes it to the save prompt.
    EXPECT_EQ(dialogs.requests[0].filter, "CSV Export Files (*.csv)|*.csv||");
    EXPECT_EQ(dialogs.requests[0].extension, "csv");
    // Row cells each get a leading space and a trailing semicolon, while the header is joined with
    // semicolons only; a blank line sits between title and header.
    EXPECT_EQ(ReadWholeFile(dialogs.answer), "Team settings : England Premier League\n"
                                             "\n"
                                             "Team;Start OP;Start HP;Start AP\n"
                                             " Everton; 2100; 350; 1000;\n"
                                             " Arsenal; 1600; 1650; 1525;\n"
                                             " Liverpool; 1500; 1550; 1450;\n"
                                             " chelsea; 900; 950; 850;\n");
    EXPECT_TRUE(dialogs.messages.empty());

    g_arrTeams.clear();
    g_bUseForCalculations = 0;
    CTeamSettingsDlg empty;
    // Called directly, with no prompt: no teams give title and header only, and the headers stay
    // even with calculations off.
    EXPECT_EQ(FormatTeamSettingsCsv(List(empty), empty.GetListTitle()),
              "Team settings : England Premier League\n\nTeam;Start OP;Start HP;Start AP\n");
}

TEST_F(TeamSettingsTest, CsvCancelledOrFailingWritesNothing)
{
    CScriptedSaveDialogs dialogs;
    CTeamSettingsDlg dialog;
    // The empty scripted answer counts as cancelled: no message and no file.
    dialog.OnExportCsv(); // cancelled
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(std::filesystem::is_empty(m_folder.Path()));

    // The folder "missing" does not exist, so writing fails and one error box reports the path.
    dialogs.answer = m_folder.File("missing/teams.csv");
    dialog.OnExportCsv();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "File problem : " + dialogs.answer);
    EXPECT_EQ(dialogs.messages[0].caption, "Error");
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Error);
}

TEST_F(TeamSettingsTest, PrintRunsThePrintDialogOverTheList)
{
    const std::string pdf = m_folder.File("teams.pdf");
    int dialogs = 0;
    // Stands in for the print dialog: counts calls, sends the printer to a PDF file and accepts.
    SetPrintDialogFunction([&](QPrinter& printer, QWidget*) {
        ++dialogs;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(ToQString(pdf));
        return true;
    });
    {
        CTeamSettingsDlg dialog;
        TriggerMenu(dialog, "Print team settings");
    }
    // Resets to the default so later tests get the real print dialog.
    SetPrintDialogFunction({});
    EXPECT_EQ(dialogs, 1);
    // A non-empty PDF shows the list was actually printed.
    EXPECT_GT(std::filesystem::file_size(pdf), 0u);
}

TEST_F(TeamSettingsTest, MaintenanceExportWritesTheStartPowersInTeamOrder)
{
    // Maintenance mode, where the export button is present.
    g_nStartMode = kMaintenanceStartMode;
    CScriptedSaveDialogs dialogs;
    const std::string exported = m_folder.File("TeamSettExp.dat");
    {
        CTeamSettingsDlg dialog;
        QPushButton& exportButton = Child<QPushButton>(dialog, "exportButton");
        EXPECT_FALSE(exportButton.isHidden());
        emit List(dialog).columnClicked(0); // the list's order does not matter
        ChooseText(TeamCombo(dialog), "chelsea");
        // Only chelsea's overall power changes to 950; its home power was 950 already.
        ChooseText(OverallCombo(dialog), "950");
        exportButton.click();
    }
    EXPECT_TRUE(dialogs.requests.empty()) << "the file has its fixed place in the data directory";
    // Rows in team order, fields joined by "|", carrying the 950 from the dialog's copy, which was
    // never applied.
    EXPECT_EQ(ReadWholeFile(exported), "Liverpool|1500|1550|1450\n"
                                       "Arsenal|1600|1650|1525\n"
                                       "chelsea|950|950|850\n"
                                       "Everton|2100|350|1000\n");

    // Without calculations only the names go out.
    g_nCompetitionKind = kKindCup;
    {
        CTeamSettingsDlg dialog;
        Child<QPushButton>(dialog, "exportButton").click();
    }
    EXPECT_EQ(ReadWholeFile(exported), "Liverpool\nArsenal\nchelsea\nEverton\n");
    EXPECT_TRUE(dialogs.messages.empty());

    // A file that cannot be written is reported.
    std::filesystem::remove(exported);
    // A directory with the file's name makes the write fail.
    std::filesystem::create_directories(exported);
    {
        CTeamSettingsDlg dialog;
        dialog.OnExport();
    }
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "File problem : " + exported);
}
