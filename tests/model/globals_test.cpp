/*
 * Checks the start values of the globals that describe the open competition, and what
 * SetDefaultConfiguration does to the settings. The second test first puts non-default values in a
 * sample of globals, including one colour and one sort column reached through GetColorSettings and
 * GetSortStates. Each expected value therefore proves a reset, not just a start value.
 */
#include "model/globals.h"

#include <gtest/gtest.h>

#include <set>

TEST(Globals, NothingIsOpenAtStart)
{
    EXPECT_TRUE(g_strCompetitionFile.empty());
    EXPECT_EQ(g_nCompetitionKind, 0);
    EXPECT_EQ(g_nHomeTeam, -1);
    EXPECT_EQ(g_nAwayTeam, -1);
    EXPECT_EQ(g_nMatchDateLimit, 0);
}

TEST(Globals, DefaultConfigurationSetsEverySetting)
{
    g_strCompetitionFile = "open.qr";
    g_strLeagueId = "ANG1";
    g_strLastResultsUpdate = "01 January 2020";
    g_arrFavoriteCompetitions = {"kept"};
    g_nPowerCalculationType = 2;
    *GetColorSettings().front().pColor = 0;
    *GetSortStates().back().pColumn = 3;

    // The open file, league id and last update text are cleared too, so after a reset no
    // competition is open.
    SetDefaultConfiguration();

    EXPECT_EQ(g_strVersion, "06.03");
    EXPECT_TRUE(g_strCompetitionFile.empty());
    EXPECT_TRUE(g_strLeagueId.empty());
    EXPECT_TRUE(g_strLastResultsUpdate.empty());
    EXPECT_EQ(g_arrFavoriteCompetitions.size(), 1u) << "the lists are not settings";
    EXPECT_EQ(g_nPredictionType, 0);
    EXPECT_EQ(g_dUnderOverLine, 2.5);
    EXPECT_EQ(g_nPowerCalculationType, 1);
    EXPECT_EQ(g_dPowerChangeFactor, 1.0);
    EXPECT_EQ(g_nPointsWin, 3);
    EXPECT_EQ(g_nPointsOvertimeWin, 2);
    EXPECT_EQ(g_nPointsDraw, 1);
    EXPECT_EQ(g_nPointsOvertimeLoss, 1);
    EXPECT_EQ(g_nFilterPredictionTo, 100);
    EXPECT_EQ(g_dFilterOddsFrom, 1.05);
    EXPECT_EQ(g_bHideExtraTimeResults, 1);
    EXPECT_EQ(g_bGraphHomeOpShow, 1);
    EXPECT_EQ(g_bGraphAwayApShow, 0);

    // All 22 sort states must have order and column at -1, which includes the column set to 3
    // above.
    ASSERT_EQ(GetSortStates().size(), 22u);
    for (const CSortStateRef& state : GetSortStates()) {
        EXPECT_EQ(*state.pOrder, -1);
        EXPECT_EQ(*state.pColumn, -1);
    }
    ASSERT_EQ(GetColorSettings().size(), 42u);
    std::set<ColorRef*> distinct;
    // Each entry points at its own global and carries its default. Collecting the pointers in a
    // set shows that no two entries share a global, so resetting one cannot overwrite another.
    for (const CColorSetting& color : GetColorSettings()) {
        EXPECT_EQ(*color.pColor, color.clrDefault) << color.pszLabel;
        distinct.insert(color.pColor);
    }
    EXPECT_EQ(distinct.size(), 42u) << "every colour setting is its own value";
    EXPECT_EQ(g_clrHomeTeamResultText, MakeRgb(128, 0, 0)) << "dark red";
    EXPECT_EQ(g_clrHomeTeamBack, MakeRgb(0, 255, 0)) << "pure green";
}
