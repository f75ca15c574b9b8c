#pragma once

// The program-wide state: the open competition, the tables loaded from the
// other data files, the settings kept in "Quorlin.cfg" and the team choice of
// the main window. Every part of the program reads and writes these directly.
//
// Flags that the files store as integers (BOOL) are ints: a few callers test
// them as "> 0" and keep whatever value was read.

#include "model/bookmaker_data.h"
#include "model/color_data.h"
#include "model/competition_list.h"
#include "model/fixture_data.h"
#include "model/forecast_data.h"
#include "model/marvex_data.h"
#include "model/match_data.h"
#include "model/named_value.h"
#include "model/season_data.h"
#include "model/team_data.h"
#include "platform/color.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

using CStringArray = std::vector<std::string>;

// --- Data directory and process-wide values -------------------------------

extern std::string g_strDataDir;

constexpr int kMaintenanceStartMode = 345;
extern int g_nStartMode;

// --- Texts ------------------------------------------------------------------

extern std::string g_strLatestVersion;
extern std::string g_strHomeTeam;
extern std::string g_strAwayTeam;
extern std::string g_strVersion;
extern CStringArray g_arrFavoriteCompetitions;
extern std::vector<int> g_arrFavoriteBookmakers;

// Last folders of the file dialogs; each starts at the data directory.
extern std::string g_strCompetitionFolder;
extern std::string g_strToolFolder;
extern std::string g_strSpareFolder;
extern std::string g_strUpdateFileFolder;
extern std::string g_strOddsTextFolder;
extern std::string g_strOddsConfigFolder;

// --- Tables of the other data files -------------------------------------------

extern std::vector<CActualCompetition> g_arrActualCompetitions;
extern CBookmakerArray g_arrBookmakers;
extern std::vector<CCompetitionFixtures> g_arrCompetitionFixtures;
extern std::vector<CFixtureData> g_arrFixtures;
extern std::vector<CFactorNameData> g_arrFactorNames;
extern CForecastArchive g_arrForecastArchive;
extern std::vector<CUnderOverData> g_arrUnderOverArchive;
extern std::vector<CColorData> g_arrColors;

// The companion odds database, loaded at start-up in maintenance mode only.
extern std::vector<CMarvexTeamData> g_arrMarvexTeams;
extern std::vector<CMarvexLeagueData> g_arrMarvexLeagues;
extern std::vector<CMarvexLinkData> g_arrMarvexLinks;
extern std::vector<CMarvexMatchData> g_arrMarvexMatches;

// --- The open competition ---------------------------------------------------

extern CTeamArray g_arrTeams;
extern CMatchArray g_arrMatches;
extern std::vector<CSeasonData> g_arrHistorySeasons;
extern std::vector<CSeasonTeams> g_arrHistoryTeams;
extern CNamedValueArray g_arrTableGroups;

extern std::string g_strCompetitionFile;
extern std::string g_strCompetitionName;
extern std::string g_strLastResultsDate;
extern std::string g_strLastResultsUpdate;
extern std::string g_strLastOddsUpdate;
extern CStringArray g_arrCompetitionTexts1;
extern CStringArray g_arrCompetitionTexts2;
extern CStringArray g_arrCompetitionTexts3;
extern CStringArray g_arrCompetitionTexts4;
extern CStringArray g_arrRelatedCompetitionFiles;
extern CStringArray g_arrPreviousSeasonFiles;
extern std::string g_strLeagueId;

// Factor statistics: factor key -> value text.
extern std::map<std::string, std::string> g_mapFactorStatistics;

extern int g_nCompetitionKind;
extern int g_bOvertimeResults;
extern int g_bUseForCalculations;
extern int g_bGoalDetails;
extern int g_nOddsRecorded;
extern int g_nPredictionsRange;
extern int g_nPointsWin;
extern int g_nPointsOvertimeWin;
extern int g_nPointsDraw;
extern int g_nPointsOvertimeLoss;
extern int g_nChampionsPromotionPlaces;
extern int g_nUefaPromotionBaragePlaces;
extern int g_nRelegationBaragePlaces;
extern int g_nDirectRelegationPlaces;

// --- Team choice of the main window -----------------------------------------

extern int g_nHomeTeam;         // index into the team list, -1 none
extern int g_nAwayTeam;         // index into the team list, -1 none
extern int g_nMatchDateLimit;   // yyyymmdd, 0 none

// --- Settings ----------------------------------------------------------------

extern double g_dPowerChangeFactor;
extern int g_nFixturesHiddenChoice;

extern int g_nPredictionType;
extern int g_nGoalsHandicap;
extern int g_nPredictView;
// The under/over line of a new configuration.
constexpr double kDefaultUnderOverLine = 2.5;
extern double g_dUnderOverLine;
extern int g_bAlwaysCalculatePredictions;
extern int g_nPowerCalculationType;
extern int g_nMaxPartOfMatchesSet;
extern double g_dDeviationLimit;
extern int g_nWeightPrevHomeAwayPower;
extern int g_nWeightPrevOverallPower;
extern int g_nWeightHomeAwayPower;
extern int g_nWeightCurrentPower;
extern int g_nWeightOverallPower;
extern int g_bImportOnlyFavorites;
extern int g_bOnlyFavoriteBookmakers;
extern int g_nOddsSelection;
extern int g_bShowOnlyWithFixtures;
extern int g_bShowOnlyFavorites;
extern int g_bHideExtraTimeResults;
extern int g_nSureWinsMinimumWin;
extern int g_bFixturesFirstRounds;
extern int g_nFilterResultType;
extern int g_nFilterPredictionFrom;
extern int g_nFilterPredictionTo;
extern double g_dFilterOddsFrom;
extern double g_dFilterOddsTo;
extern int g_nFinderSeriesKind1;
extern int g_nFinderSeriesKind2;
extern int g_nFinderSeriesLength;
extern int g_nFinderOddsDifference;
extern int g_nFixturesMinValueChoice;

// Team graph: per curve its "Last season average" line, its "Actual season
// average" line and the curve itself.
extern int g_bGraphAwayApLastSeasonAvg;
extern int g_bGraphAwayApSeasonAvg;
extern int g_bGraphAwayApShow;
extern int g_bGraphHomeHpLastSeasonAvg;
extern int g_bGraphHomeHpSeasonAvg;
extern int g_bGraphHomeHpShow;
extern int g_bGraphAwayOpLastSeasonAvg;
extern int g_bGraphAwayOpSeasonAvg;
extern int g_bGraphAwayOpShow;
extern int g_bGraphHomeOpLastSeasonAvg;
extern int g_bGraphHomeOpSeasonAvg;
extern int g_bGraphHomeOpShow;

// Sort state of the lists: order (-1 default, 0 descending, 1 ascending) and column.
extern int g_nBookmakersOddsSortOrder, g_nBookmakersOddsSortColumn;
extern int g_nOddsTableSortOrder, g_nOddsTableSortColumn;
extern int g_nSpareSortOrder1, g_nSpareSortColumn1;
extern int g_nSpareSortOrder2, g_nSpareSortColumn2;
extern int g_nTeamSettingsSortOrder, g_nTeamSettingsSortColumn;
extern int g_nOverallPowerAwaySortOrder, g_nOverallPowerAwaySortColumn;
extern int g_nOverallPowerHomeSortOrder, g_nOverallPowerHomeSortColumn;
extern int g_nCurrentPowerAwaySortOrder, g_nCurrentPowerAwaySortColumn;
extern int g_nCurrentPowerHomeSortOrder, g_nCurrentPowerHomeSortColumn;
extern int g_nHomeAwayPowerAwaySortOrder, g_nHomeAwayPowerAwaySortColumn;
extern int g_nHomeAwayPowerHomeSortOrder, g_nHomeAwayPowerHomeSortColumn;
extern int g_nCommonMatchesSortOrder, g_nCommonMatchesSortColumn;
extern int g_nHistorySortOrder, g_nHistorySortColumn;
extern int g_nSeriesSortOrder, g_nSeriesSortColumn;
extern int g_nPowerTableSortOrder, g_nPowerTableSortColumn;
extern int g_nAwayTeamMatchesSortOrder, g_nAwayTeamMatchesSortColumn;
extern int g_nHomeTeamMatchesSortOrder, g_nHomeTeamMatchesSortColumn;
extern int g_nAllMatchesSortOrder, g_nAllMatchesSortColumn;
extern int g_nSpareSortOrder3, g_nSpareSortColumn3;
extern int g_nAwayTableSortOrder, g_nAwayTableSortColumn;
extern int g_nHomeTableSortOrder, g_nHomeTableSortColumn;
extern int g_nOverallTableSortOrder, g_nOverallTableSortColumn;

// One sort state: where its two values live.
struct CSortStateRef
{
    int* pOrder;
    int* pColumn;
};
// The 22 sort states in the order of their fields in "Quorlin.cfg".
const std::vector<CSortStateRef>& GetSortStates();

// Colours of the lists, tables and graph.
extern ColorRef g_clrInaccuratePredictions;
extern ColorRef g_clrOddsPredictionsMark;
extern ColorRef g_clrAwayTeamWin;
extern ColorRef g_clrCommonDraw;
extern ColorRef g_clrHomeTeamWin;
extern ColorRef g_clrPowerAwayColumns;
extern ColorRef g_clrPowerHomeColumns;
extern ColorRef g_clrBetRatioLoss;
extern ColorRef g_clrBetRatioProfit;
extern ColorRef g_clrAvgOddsAwayMatches;
extern ColorRef g_clrAvgOddsHomeMatches;
extern ColorRef g_clrAvgOddsAllMatches;
extern ColorRef g_clrAllHistoryAwayMatches;
extern ColorRef g_clrAllHistoryHomeMatches;
extern ColorRef g_clrPrevSeasonAwayMatches;
extern ColorRef g_clrPrevSeasonHomeMatches;
extern ColorRef g_clrAwaySeriesColumns;
extern ColorRef g_clrHomeSeriesColumns;
extern ColorRef g_clrAllSeriesColumns;
extern ColorRef g_clrDirectRelegation;
extern ColorRef g_clrRelegationBarage;
extern ColorRef g_clrUefaPromotionBarage;
extern ColorRef g_clrChampionshipPromotion;
extern ColorRef g_clrGoalsColumns;
extern ColorRef g_clrOtherMatchesColumns;
extern ColorRef g_clrAllMatchesColumns;
extern ColorRef g_clrAwayTeamResultText;
extern ColorRef g_clrHomeTeamResultText;
extern ColorRef g_clrAwayTeamText;
extern ColorRef g_clrHomeTeamText;
extern ColorRef g_clrRemovedOdds;
extern ColorRef g_clrLowerStartingOdds;
extern ColorRef g_clrHigherStartingOdds;
extern ColorRef g_clrAwayWin;
extern ColorRef g_clrDraw;
extern ColorRef g_clrHomeWin;
extern ColorRef g_clrAwayTeamBack;
extern ColorRef g_clrHomeTeamBack;
extern ColorRef g_clrGraphAwayAp;
extern ColorRef g_clrGraphHomeHp;
extern ColorRef g_clrGraphAwayOp;
extern ColorRef g_clrGraphHomeOp;

// One colour setting: where it lives, its label and its default.
struct CColorSetting
{
    ColorRef* pColor;
    const char* pszLabel;
    ColorRef clrDefault;
};
// The 42 colour settings in the order of their fields in "Quorlin.cfg".
const std::vector<CColorSetting>& GetColorSettings();

// The power-update factor of the power calculation type: 0.5, 1.0 or 1.5
// for types 0, 1 and 2; 1.0 for any other type.
void SetPowerChangeFactor();

// Puts every setting to its default, empties the open competition's file name,
// league code and the two last-update dates, and sets the version text. The
// competition list and the two favourite lists are left as they are.
void SetDefaultConfiguration();
