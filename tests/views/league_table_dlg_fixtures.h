/*
 * Fixture for the league table window tests, built on the corrected four-team season kept in a
 * temporary data folder. SetUp resets the configuration, starts the field cipher and clears the
 * selection, group and related-file globals. It then builds the season and gives it one champions
 * place and one direct relegation place. TearDown closes the windows and clears the same globals
 * again. Open fetches a table window of a kind, RunMenuCommand fires a context-menu entry by its
 * text, and StoreAndOpen saves the open season to a file and reopens it from there.
 */
#pragma once

// A league table over a corrected season in a data folder of its own, for the
// table's own tests and for the team rename that its team cell opens.

#include "league_table_fixtures.h"
#include "model/globals.h"
#include "platform/qt/qt_ui_service.h"
#include "storage/competition_file.h"
#include "storage/field_cipher.h"
#include "support/test_support.h"
#include "ui/color_list_ctrl.h"
#include "view_window_fixtures.h"
#include "views/league_table_dlg.h"

#include <gtest/gtest.h>

#include <QMenu>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

class LeagueTableDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetDefaultConfiguration();
        std::string error;
        // A fatal failure in SetUp skips the test body, so no test runs without the cipher.
        ASSERT_TRUE(InitFieldCipher(error, 777u)) << error;
        g_strDataDir = m_folder.Path();
        g_strCompetitionName = "T";
        g_strCompetitionFile.clear();
        g_strHomeTeam.clear();
        g_strAwayTeam.clear();
        g_arrTableGroups.clear();
        g_arrRelatedCompetitionFiles.clear();
        g_nStartMode = 0;
        MakeCorrectedSeason();
        // Set after SetDefaultConfiguration so its values do not override them: the first of the
        // four rows gets the champions zone and the last the direct relegation zone.
        g_nChampionsPromotionPlaces = 1;
        g_nUefaPromotionBaragePlaces = 0;
        g_nRelegationBaragePlaces = 0;
        g_nDirectRelegationPlaces = 1;
    }
    void TearDown() override
    {
        // Windows are closed before the main window is unset and the cipher released.
        CloseOtherWindows(-1);
        SetMainWindow(nullptr);
        ReleaseFieldCipher();
        g_arrTeams.clear();
        g_arrMatches.clear();
        g_arrTableGroups.clear();
        g_arrRelatedCompetitionFiles.clear();
        g_strHomeTeam.clear();
        g_strAwayTeam.clear();
        g_nStartMode = 0;
    }

    // Throws instead of using ASSERT, since ASSERT only works in functions returning void; gtest
    // reports the uncaught exception as a failure of the test.
    static CLeagueTableDlg& Open(int kind = kOverallTableWindow)
    {
        OpenLeagueTable(kind);
        auto* window = dynamic_cast<CLeagueTableDlg*>(GetViewWindow(kind));
        if (!window)
            throw std::runtime_error("no league table");
        return *window;
    }
    static QStringList Column(CColorListCtrl& list, int column) { return ListColumn(list, column); }
    static void RunMenuCommand(CTableViewWindow& window, const QString& text)
    {
        // The menu is owned here and deleted on return. findChildren searches recursively, so
        // actions held by submenus are found too.
        const std::unique_ptr<QMenu> menu(window.CreateMenu());
        for (QAction* action : menu->findChildren<QAction*>()) {
            if (action->text() == text) {
                action->trigger();
                return;
            }
        }
        ADD_FAILURE() << "no menu entry " << ToStdString(text);
    }
    // Writes the open season as a competition file of the data directory and opens it from there.
    void StoreAndOpen(const std::string& file, const std::string& name)
    {
        // The header starts from the open competition and is made a league with 3 points for a win
        // and 1 for a draw; the file name is taken relative to g_strDataDir.
        CCompetitionHeader header = GetOpenCompetitionHeader();
        header.strDisplayName = name;
        header.nKind = kKindLeague;
        header.nPointsWin = 3;
        header.nPointsDraw = 1;
        ASSERT_TRUE(WriteCompetitionFile(file, header, g_arrTeams, g_arrMatches));
        g_strCompetitionFile = file;
        ASSERT_TRUE(OpenCompetitionFile(file, false));
    }

    CTempFolder m_folder;
};

} // namespace
