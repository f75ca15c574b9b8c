// The odds finder hands a double-clicked fixture to the main window, which
// opens its competition and chooses its teams.

#include "app/quorlin_dlg.h"
#include "support/dialog_controls.h"
#include "ui/main_commands.h"
#include "views/odds_finder_dlg.h"
#include "views/odds_finder_dlg_fixtures.h"
#include "views/view_commands.h"

#include <gtest/gtest.h>


#include <map>
#include <string>

TEST_F(OddsFinderDlgTest, DoubleClickHandsTheFixtureToTheMainWindow)
{
    ASSERT_TRUE(OpenCompetitionFile("alpha.qr", false));
    g_strCompetitionFile = "alpha.qr";
    const std::map<std::string, std::string> files = m_pBefore->files;
    {
        RegisterViewCommands();
        CQuorlinDlg window(0);
        SetMainWindow(&window);
        ASSERT_TRUE(window.GetButton(MainCommand::OddsFinder).isEnabled());
        const COpenCompetitionRecord before(m_folder.Path());

        // Close leaves the main window's competition and teams.
        WhenModalRuns<COddsFinderDlg>([](COddsFinderDlg& dialog) { Button(dialog, "closeButton").click(); });
        RunMainCommandOpener(MainCommand::OddsFinder);
        EXPECT_TRUE(COpenCompetitionRecord(m_folder.Path()) == before);
        EXPECT_EQ(g_nHomeTeam, -1);

        WhenModalRuns<COddsFinderDlg>([](COddsFinderDlg& dialog) { DoubleClickCell(dialog.GetList(), 4, 2); });
        RunMainCommandOpener(MainCommand::OddsFinder);
        SetMainWindow(nullptr);
        EXPECT_EQ(g_strCompetitionFile, "beta.qr");
        EXPECT_EQ(g_strHomeTeam, "B1");
        EXPECT_EQ(g_strAwayTeam, "B2");
    }
    // The main window opened beta, as asked; no competition file changed.
    m_pBefore = std::make_unique<COpenCompetitionRecord>(m_folder.Path());
    EXPECT_EQ(m_pBefore->files, files);
}
