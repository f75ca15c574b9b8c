#include "maintenance/team_name_change_dlg.h"
#include "maintenance/team_rename.h"
#include "model/globals.h"
#include "platform/qt/qt_ui_service.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QLineEdit>

namespace {

CTeamArray MakeTeams(const std::vector<std::pair<std::string, std::string>>& names)
{
    CTeamArray teams;
    for (const auto& [name, shown] : names) {
        CTeamData team;
        team.SetNameAndId(static_cast<int>(teams.size()), name);
        team.SetDisplayName(shown);
        teams.push_back(team);
    }
    return teams;
}

class TeamNameChangeTest : public ::testing::Test
{
protected:
    void SetUp() override { g_arrTeams = MakeTeams({{"Arsenal", "Arsenal"}, {"Man Utd", "Manchester United"}}); }
    void TearDown() override { g_arrTeams.clear(); }
};

} // namespace

TEST_F(TeamNameChangeTest, TheClashTestLeavesTheRenamedTeamOut)
{
    const struct
    {
        const char* name;
        int team;
        bool taken;
    } cases[] = {
        {"arsenal", 1, true},            // another team's name, any case
        {"MANCHESTER UNITED", 0, true},  // another team's shown name
        {"ARSENAL", 0, false},           // its own name in another case
        {"Manchester United", 1, false}, // its own shown name
        {"Chelsea", 0, false},
        {"Arsenal", -1, true},           // no team left out
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsTeamNameTaken(g_arrTeams, c.name, c.team), c.taken) << c.name << " for " << c.team;
}

TEST_F(TeamNameChangeTest, RenameTeamChangesTheTeamAtItsIndexOnly)
{
    // Two names differing in case: the index, not a name search, picks the team.
    CTeamArray teams = MakeTeams({{"Rovers", "Rovers"}, {"ROVERS", "ROVERS"}});
    EXPECT_TRUE(RenameTeam(teams, 1, "Town"));
    EXPECT_EQ(teams[0].GetName(), "Rovers");
    EXPECT_EQ(teams[1].GetName(), "Town");
    EXPECT_EQ(teams[1].GetDisplayName(), "Town");
    const CTeamArray before = teams;
    EXPECT_FALSE(RenameTeam(teams, 2, "City"));
    EXPECT_FALSE(RenameTeam(teams, -1, "City"));
    EXPECT_FALSE(RenameTeam(teams, 0, ""));
    EXPECT_EQ(teams, before);
}

// The accented letter at the limit of the 64-byte field does not fit whole:
// "<63 n>\xC3\xA9 City" would be stored as the other team's "<63 n>".
TEST_F(TeamNameChangeTest, ANameIsTakenWhenItsStoredFormIs)
{
    const std::string stem(63, 'n');
    CTeamArray teams = MakeTeams({{"Rovers", stem}, {"Town", "Town"}});
    const CTeamArray before = teams;
    EXPECT_TRUE(IsTeamNameTaken(teams, stem + "\xC3\xA9 City", 1));
    EXPECT_FALSE(RenameTeam(teams, 1, stem + "\xC3\xA9 City"));
    EXPECT_EQ(teams, before);

    // A long name that keeps apart is taken as its field stores it.
    const std::string shorter(62, 'n');
    EXPECT_TRUE(RenameTeam(teams, 1, shorter + "\xC3\xA9 City"));
    EXPECT_EQ(teams[1].GetName(), shorter + "\xC3\xA9");
    EXPECT_EQ(teams[1].GetDisplayName(), shorter + "\xC3\xA9");
}

TEST_F(TeamNameChangeTest, OkFollowsTheNewNameAndRenamesTheShownTeam)
{
    CTeamNameChangeDlg dialog(1);
    EXPECT_EQ(dialog.findChild<QLineEdit*>("oldName")->text(), "Manchester United");
    EXPECT_FALSE(dialog.IsOkEnabled()) << "an empty name";
    QLineEdit& edit = dialog.GetNewNameEdit();
    edit.setText("ARSENAL");
    EXPECT_FALSE(dialog.IsOkEnabled()) << "another team's name";
    edit.setText("Man United");
    EXPECT_TRUE(dialog.IsOkEnabled());
    edit.clear();
    EXPECT_FALSE(dialog.IsOkEnabled());

    // Typed beyond the 64 bytes of the stored field: cut where it is typed.
    edit.insert(QString(70, QLatin1Char('x')));
    EXPECT_EQ(edit.text().size(), 64);
    edit.setText("Man United");
    dialog.OnOK();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(g_arrTeams[1].GetName(), "Man United");
    EXPECT_EQ(g_arrTeams[1].GetDisplayName(), "Man United");
    EXPECT_EQ(g_arrTeams[0].GetName(), "Arsenal");
}

// A name is one line of text: OK refuses one that holds a line break, a tab
// or another control character, naming the field, and the dialog stays open
// with the team's names as they were.
TEST_F(TeamNameChangeTest, ANameHoldingAControlCharacterIsRefused)
{
    CRecordingMessages messages;
    const CTeamArray before = g_arrTeams;
    for (const QString& name : {QStringLiteral("Man\nUnited"), QStringLiteral("Man\tUnited"),
                                QStringLiteral("Man United\x7F"), QStringLiteral("Man\u2029United")}) {
        SCOPED_TRACE(ToStdString(name));
        messages.messages.clear();
        CTeamNameChangeDlg dialog(1);
        dialog.GetNewNameEdit().setText(name);
        ASSERT_TRUE(dialog.IsOkEnabled());
        dialog.OnOK();
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].text,
                  "New name : a name may not hold a line break, a tab or another control character");
        EXPECT_EQ(messages.messages[0].caption, "Error");
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.GetNewNameEdit().text(), name) << "left to be mended";
        EXPECT_EQ(g_arrTeams, before);
    }
}

TEST_F(TeamNameChangeTest, TypingGoesIntoTheNewName)
{
    // The old name is only shown: what the editor types at once is the new one.
    CTeamNameChangeDlg dialog(0);
    dialog.show();
    EXPECT_EQ(dialog.focusWidget(), &dialog.GetNewNameEdit());
}
