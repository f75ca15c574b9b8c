/*
 * Defines the program-wide globals declared in the header. As static storage, each starts empty,
 * zero or -1. It also defines the two tables through which the configuration code reaches settings
 * by pointer. GetSortStates and GetColorSettings build their lists on first call and return the
 * same static list afterwards. SetDefaultConfiguration sets the scalar settings one by one, then
 * walks both tables to reset every sort state and copy every colour default. SetPowerChangeFactor
 * derives g_dPowerChangeFactor from g_nPowerCalculationType; nothing here recomputes the factor
 * when the type changes, so a caller that changes the type calls it afterwards.
 */
#include "model/globals.h"

// Starts empty; nothing in this file sets it.
std::string g_strDataDir;
int g_nStartMode = 0;

std::string g_strLatestVersion;
std::string g_strHomeTeam;
std::string g_strAwayTeam;
std::string g_strVersion;
CStringArray g_arrFavoriteCompetitions;
std::vector<int> g_arrFavoriteBookmakers;

std::string g_strCompetitionFolder;
std::string g_strToolFolder;
std::string g_strSpareFolder;
std::string g_strUpdateFileFolder;
std::string g_strOddsTextFolder;
std::string g_strOddsConfigFolder;

// These tables start empty, and SetDefaultConfiguration does not touch them.
std::vector<CActualCompetition> g_arrActualCompetitions;
CBookmakerArray g_arrBookmakers;
std::vector<CCompetitionFixtures> g_arrCompetitionFixtures;
std::vector<CFixtureData> g_arrFixtures;
// This list decides which factors CForecastData::HasSameFactors compares. Names that are not
// factor tags are ignored there.
std::vector<CFactorNameData> g_arrFactorNames;
// This is a CForecastArchive, not a plain vector, so every change goes through its members, which
// keep its packed lists in step with its entries.
CForecastArchive g_arrForecastArchive;
std::vector<CUnderOverData> g_arrUnderOverArchive;
std::vector<CColorData> g_arrColors;
std::vector<CMarvexTeamData> g_arrMarvexTeams;
std::vector<CMarvexLeagueData> g_arrMarvexLeagues;
std::vector<CMarvexLinkData> g_arrMarvexLinks;
std::vector<CMarvexMatchData> g_arrMarvexMatches;

CTeamArray g_arrTeams;
CMatchArray g_arrMatches;
std::vector<CSeasonData> g_arrHistorySeasons;
std::vector<CSeasonTeams> g_arrHistoryTeams;
CNamedValueArray g_arrTableGroups;

std::string g_strCompetitionFile;
std::string g_strCompetitionName;
std::string g_strLastResultsDate;
std::string g_strLastResultsUpdate;
std::string g_strLastOddsUpdate;
CStringArray g_arrCompetitionTexts1;
CStringArray g_arrCompetitionTexts2;
CStringArray g_arrCompetitionTexts3;
CStringArray g_arrCompetitionTexts4;
CStringArray g_arrRelatedCompetitionFiles;
CStringArray g_arrPreviousSeasonFiles;
std::string g_strLeagueId;
// A std::map holds one value per key and iterates in sorted key order.
std::map<std::string, std::string> g_mapFactorStatistics;

// Among the values of this group, SetDefaultConfiguration resets only the four point values. The
// kind, flags and place counts keep what they hold.
int g_nCompetitionKind = 0;
int g_bOvertimeResults = 0;
int g_bUseForCalculations = 0;
int g_bGoalDetails = 0;
int g_nOddsRecorded = 0;
int g_nPredictionsRange = 0;
int g_nPointsWin = 0;
int g_nPointsOvertimeWin = 0;
int g_nPointsDraw = 0;
int g_nPointsOvertimeLoss = 0;
int g_nChampionsPromotionPlaces = 0;
int g_nUefaPromotionBaragePlaces = 0;
int g_nRelegationBaragePlaces = 0;
int g_nDirectRelegationPlaces = 0;

// -1 means no team chosen; SetDefaultConfiguration leaves the team choice alone.
int g_nHomeTeam = -1;
int g_nAwayTeam = -1;
int g_nMatchDateLimit = 0;

// Written by SetPowerChangeFactor from g_nPowerCalculationType, and set directly to 1.0 by
// SetDefaultConfiguration.
double g_dPowerChangeFactor = 0.0;
int g_nFixturesHiddenChoice = 0;

int g_nPredictionType = 0;
// Read by CScoreData::GetHandicapDifference. Values 0 to 3 shift the goal difference by +1, +2, -1
// and -2; any other value leaves it unchanged.
int g_nGoalsHandicap = 0;
int g_nPredictView = 0;
double g_dUnderOverLine = 0.0;
int g_bAlwaysCalculatePredictions = 0;
int g_nPowerCalculationType = 0;
int g_nMaxPartOfMatchesSet = 0;
double g_dDeviationLimit = 0.0;
int g_nWeightPrevHomeAwayPower = 0;
int g_nWeightPrevOverallPower = 0;
int g_nWeightHomeAwayPower = 0;
int g_nWeightCurrentPower = 0;
int g_nWeightOverallPower = 0;
int g_bImportOnlyFavorites = 0;
int g_bOnlyFavoriteBookmakers = 0;
int g_nOddsSelection = 0;
int g_bShowOnlyWithFixtures = 0;
int g_bShowOnlyFavorites = 0;
int g_bHideExtraTimeResults = 0;
int g_nSureWinsMinimumWin = 0;
int g_bFixturesFirstRounds = 0;
int g_nFilterResultType = 0;
int g_nFilterPredictionFrom = 0;
int g_nFilterPredictionTo = 0;
double g_dFilterOddsFrom = 0.0;
double g_dFilterOddsTo = 0.0;
int g_nFinderSeriesKind1 = 0;
int g_nFinderSeriesKind2 = 0;
int g_nFinderSeriesLength = 0;
int g_nFinderOddsDifference = 0;
int g_nFixturesMinValueChoice = 0;

int g_bGraphAwayApLastSeasonAvg = 0;
int g_bGraphAwayApSeasonAvg = 0;
int g_bGraphAwayApShow = 0;
int g_bGraphHomeHpLastSeasonAvg = 0;
int g_bGraphHomeHpSeasonAvg = 0;
int g_bGraphHomeHpShow = 0;
int g_bGraphAwayOpLastSeasonAvg = 0;
int g_bGraphAwayOpSeasonAvg = 0;
int g_bGraphAwayOpShow = 0;
int g_bGraphHomeOpLastSeasonAvg = 0;
int g_bGraphHomeOpSeasonAvg = 0;
int g_bGraphHomeOpShow = 0;

// These pairs are declared in the exact reverse of their order in GetSortStates. The table order
// is the one that counts, and a sort state left out of the table is never reset by
// SetDefaultConfiguration.
int g_nBookmakersOddsSortOrder = 0, g_nBookmakersOddsSortColumn = 0;
int g_nOddsTableSortOrder = 0, g_nOddsTableSortColumn = 0;
int g_nSpareSortOrder1 = 0, g_nSpareSortColumn1 = 0;
int g_nSpareSortOrder2 = 0, g_nSpareSortColumn2 = 0;
int g_nTeamSettingsSortOrder = 0, g_nTeamSettingsSortColumn = 0;
int g_nOverallPowerAwaySortOrder = 0, g_nOverallPowerAwaySortColumn = 0;
int g_nOverallPowerHomeSortOrder = 0, g_nOverallPowerHomeSortColumn = 0;
int g_nCurrentPowerAwaySortOrder = 0, g_nCurrentPowerAwaySortColumn = 0;
int g_nCurrentPowerHomeSortOrder = 0, g_nCurrentPowerHomeSortColumn = 0;
int g_nHomeAwayPowerAwaySortOrder = 0, g_nHomeAwayPowerAwaySortColumn = 0;
int g_nHomeAwayPowerHomeSortOrder = 0, g_nHomeAwayPowerHomeSortColumn = 0;
int g_nCommonMatchesSortOrder = 0, g_nCommonMatchesSortColumn = 0;
int g_nHistorySortOrder = 0, g_nHistorySortColumn = 0;
int g_nSeriesSortOrder = 0, g_nSeriesSortColumn = 0;
int g_nPowerTableSortOrder = 0, g_nPowerTableSortColumn = 0;
int g_nAwayTeamMatchesSortOrder = 0, g_nAwayTeamMatchesSortColumn = 0;
int g_nHomeTeamMatchesSortOrder = 0, g_nHomeTeamMatchesSortColumn = 0;
int g_nAllMatchesSortOrder = 0, g_nAllMatchesSortColumn = 0;
int g_nSpareSortOrder3 = 0, g_nSpareSortColumn3 = 0;
int g_nAwayTableSortOrder = 0, g_nAwayTableSortColumn = 0;
int g_nHomeTableSortOrder = 0, g_nHomeTableSortColumn = 0;
int g_nOverallTableSortOrder = 0, g_nOverallTableSortColumn = 0;

// Every colour starts at 0 until SetDefaultConfiguration copies its default from GetColorSettings;
// all 42 colours appear in that table.
ColorRef g_clrInaccuratePredictions = 0;
ColorRef g_clrOddsPredictionsMark = 0;
ColorRef g_clrAwayTeamWin = 0;
ColorRef g_clrCommonDraw = 0;
ColorRef g_clrHomeTeamWin = 0;
ColorRef g_clrPowerAwayColumns = 0;
ColorRef g_clrPowerHomeColumns = 0;
ColorRef g_clrBetRatioLoss = 0;
ColorRef g_clrBetRatioProfit = 0;
ColorRef g_clrAvgOddsAwayMatches = 0;
ColorRef g_clrAvgOddsHomeMatches = 0;
ColorRef g_clrAvgOddsAllMatches = 0;
ColorRef g_clrAllHistoryAwayMatches = 0;
ColorRef g_clrAllHistoryHomeMatches = 0;
ColorRef g_clrPrevSeasonAwayMatches = 0;
ColorRef g_clrPrevSeasonHomeMatches = 0;
ColorRef g_clrAwaySeriesColumns = 0;
ColorRef g_clrHomeSeriesColumns = 0;
ColorRef g_clrAllSeriesColumns = 0;
ColorRef g_clrDirectRelegation = 0;
ColorRef g_clrRelegationBarage = 0;
ColorRef g_clrUefaPromotionBarage = 0;
ColorRef g_clrChampionshipPromotion = 0;
ColorRef g_clrGoalsColumns = 0;
ColorRef g_clrOtherMatchesColumns = 0;
ColorRef g_clrAllMatchesColumns = 0;
ColorRef g_clrAwayTeamResultText = 0;
ColorRef g_clrHomeTeamResultText = 0;
ColorRef g_clrAwayTeamText = 0;
ColorRef g_clrHomeTeamText = 0;
ColorRef g_clrRemovedOdds = 0;
ColorRef g_clrLowerStartingOdds = 0;
ColorRef g_clrHigherStartingOdds = 0;
ColorRef g_clrAwayWin = 0;
ColorRef g_clrDraw = 0;
ColorRef g_clrHomeWin = 0;
ColorRef g_clrAwayTeamBack = 0;
ColorRef g_clrHomeTeamBack = 0;
ColorRef g_clrGraphAwayAp = 0;
ColorRef g_clrGraphHomeHp = 0;
ColorRef g_clrGraphAwayOp = 0;
ColorRef g_clrGraphHomeOp = 0;

// The list holds pointers to globals with static storage, so the returned references and pointers
// stay valid for the whole run.
const std::vector<CSortStateRef>& GetSortStates()
{
    // A function-local static is built once, on the first call, and that initialisation is
    // thread-safe under the language rules.
    static const std::vector<CSortStateRef> states = {
        {&g_nOverallTableSortOrder, &g_nOverallTableSortColumn},
        {&g_nHomeTableSortOrder, &g_nHomeTableSortColumn},
        {&g_nAwayTableSortOrder, &g_nAwayTableSortColumn},
        {&g_nSpareSortOrder3, &g_nSpareSortColumn3},
        {&g_nAllMatchesSortOrder, &g_nAllMatchesSortColumn},
        {&g_nHomeTeamMatchesSortOrder, &g_nHomeTeamMatchesSortColumn},
        {&g_nAwayTeamMatchesSortOrder, &g_nAwayTeamMatchesSortColumn},
        {&g_nPowerTableSortOrder, &g_nPowerTableSortColumn},
        {&g_nSeriesSortOrder, &g_nSeriesSortColumn},
        {&g_nHistorySortOrder, &g_nHistorySortColumn},
        {&g_nCommonMatchesSortOrder, &g_nCommonMatchesSortColumn},
        {&g_nHomeAwayPowerHomeSortOrder, &g_nHomeAwayPowerHomeSortColumn},
        {&g_nHomeAwayPowerAwaySortOrder, &g_nHomeAwayPowerAwaySortColumn},
        {&g_nCurrentPowerHomeSortOrder, &g_nCurrentPowerHomeSortColumn},
        {&g_nCurrentPowerAwaySortOrder, &g_nCurrentPowerAwaySortColumn},
        {&g_nOverallPowerHomeSortOrder, &g_nOverallPowerHomeSortColumn},
        {&g_nOverallPowerAwaySortOrder, &g_nOverallPowerAwaySortColumn},
        {&g_nTeamSettingsSortOrder, &g_nTeamSettingsSortColumn},
        {&g_nSpareSortOrder2, &g_nSpareSortColumn2},
        {&g_nSpareSortOrder1, &g_nSpareSortColumn1},
        {&g_nOddsTableSortOrder, &g_nOddsTableSortColumn},
        {&g_nBookmakersOddsSortOrder, &g_nBookmakersOddsSortColumn},
    };
    return states;
}

const std::vector<CColorSetting>& GetColorSettings()
{
    // Labels are not unique: g_clrDraw and g_clrCommonDraw are both labelled "Draw". Entries
    // should therefore be matched by pointer, not by label.
    static const std::vector<CColorSetting> colors = {
        {&g_clrGraphHomeOp, "Home team OP", 0x0000FF},
        {&g_clrGraphAwayOp, "Away team OP", 0xFF0000},
        {&g_clrGraphHomeHp, "Home team HP", 0x808000},
        {&g_clrGraphAwayAp, "Away team AP", 0x0080FF},
        {&g_clrHomeTeamBack, "Home team row selection", 0x00FF00},
        {&g_clrAwayTeamBack, "Away team row selection", 0xFBBF24},
        {&g_clrHomeWin, "Home win", 0xFCFCE0},
        {&g_clrDraw, "Draw", 0xBFFFFF},
        {&g_clrAwayWin, "Away win", 0xD7E3FF},
        {&g_clrHomeTeamText, "Home team text", 0x2141F5},
        {&g_clrAwayTeamText, "Away team text", 0x004000},
        {&g_clrHomeTeamResultText, "Home team match text", 0x000080},
        {&g_clrAwayTeamResultText, "Away team match text", 0xE41B39},
        {&g_clrAllMatchesColumns, "All matches columns", 0xC6F4C7},
        {&g_clrOtherMatchesColumns, "Other matches columns", 0xC8F7F5},
        {&g_clrGoalsColumns, "Goals columns", 0xF5E8BC},
        {&g_clrChampionshipPromotion, "Championship/Direct promotion", 0xEDA5AC},
        {&g_clrUefaPromotionBarage, "UEFA/Promotion barage", 0x49EBE7},
        {&g_clrRelegationBarage, "Relegation barage", 0xB995FD},
        {&g_clrDirectRelegation, "Direct relegation", 0xB9ACA8},
        {&g_clrAllSeriesColumns, "All matches serie-columns", 0xFFD2D2},
        {&g_clrHomeSeriesColumns, "Home matches serie-columns", 0x8CE3F2},
        {&g_clrAwaySeriesColumns, "Away matches serie-columns", 0x9FFDC7},
        {&g_clrPrevSeasonHomeMatches, "Previous season home matches", 0xFFBFFF},
        {&g_clrPrevSeasonAwayMatches, "Previous season away matches", 0xE0FEB8},
        {&g_clrAllHistoryHomeMatches, "All history seasons home matches", 0xD8D8D8},
        {&g_clrAllHistoryAwayMatches, "All history seasons away matches", 0xD9F3CB},
        {&g_clrPowerHomeColumns, "Home matches columns", 0xE7CFCF},
        {&g_clrPowerAwayColumns, "Away matches columns", 0x9BCDFF},
        {&g_clrHomeTeamWin, "Win of home selected team", 0xEBD6D6},
        {&g_clrCommonDraw, "Draw", 0xB7FFFF},
        {&g_clrAwayTeamWin, "Win of away selected team", 0xC6C6FF},
        {&g_clrOddsPredictionsMark, "Odds and predictions marks", 0xE7CFCF},
        {&g_clrInaccuratePredictions, "Possibily inaccurate predictions (current power)", 0xD7E3FF},
        {&g_clrAvgOddsAllMatches, "Avg.odds all matches", 0xFFBFFF},
        {&g_clrAvgOddsHomeMatches, "Avg.odds home matches", 0xE0FEB8},
        {&g_clrAvgOddsAwayMatches, "Avg.odds away matches", 0xD8D8D8},
        {&g_clrBetRatioProfit, "Bet ratio profit", 0xFCFCE0},
        {&g_clrBetRatioLoss, "Bet ratio loss", 0x8CE3F2},
        {&g_clrHigherStartingOdds, "Higher starting odds", 0xD7E3FF},
        {&g_clrLowerStartingOdds, "Lower starting odds", 0xC6F4C7},
        {&g_clrRemovedOdds, "Removed odds", 0xAAAAB3},
    };
    return colors;
}

// For example, type 2 gives 1.5, while type 7 falls to the default and gives 1.0.
void SetPowerChangeFactor()
{
    switch (g_nPowerCalculationType) {
    case 0: g_dPowerChangeFactor = 0.5; break;
    case 2: g_dPowerChangeFactor = 1.5; break;
    default: g_dPowerChangeFactor = 1.0; break;
    }
}

// The scalar settings come first and the two table loops last. Settings that are in neither the
// assignments below nor the tables keep their current values.
void SetDefaultConfiguration()
{
    // The version text is written on every reset, so it does not survive a return to the defaults.
    g_strVersion = "06.03";
    // The competition name and the last results date are not cleared here.
    g_strCompetitionFile.clear();
    g_strLeagueId.clear();
    g_strLastResultsUpdate.clear();
    g_strLastOddsUpdate.clear();

    g_nPointsWin = 3;
    g_nPointsOvertimeWin = 2;
    g_nPointsDraw = 1;
    g_nPointsOvertimeLoss = 1;
    g_nFixturesHiddenChoice = 0;
    // Set directly instead of calling SetPowerChangeFactor. The 1.0 matches the default power
    // calculation type 1 assigned below.
    g_dPowerChangeFactor = 1.0;

    g_nPredictionType = 0;
    // Handicap 0 means that, under these defaults, a level score counts as a home win.
    g_nGoalsHandicap = 0;
    g_nPredictView = 0;
    // 2.5, the header's kDefaultUnderOverLine.
    g_dUnderOverLine = kDefaultUnderOverLine;
    g_bAlwaysCalculatePredictions = 0;
    // Type 1 maps to a factor of 1.0 in SetPowerChangeFactor, consistent with the value set above.
    g_nPowerCalculationType = 1;
    g_nMaxPartOfMatchesSet = 40;
    g_dDeviationLimit = 1.5;
    g_nWeightPrevHomeAwayPower = 1;
    g_nWeightPrevOverallPower = 2;
    g_nWeightHomeAwayPower = 3;
    g_nWeightCurrentPower = 1;
    g_nWeightOverallPower = 3;
    g_bImportOnlyFavorites = 0;
    g_bOnlyFavoriteBookmakers = 0;
    g_nOddsSelection = 0;
    g_bShowOnlyWithFixtures = 0;
    g_bShowOnlyFavorites = 0;
    // By default, results decided in extra time are hidden.
    g_bHideExtraTimeResults = 1;
    g_nSureWinsMinimumWin = 0;
    g_bFixturesFirstRounds = 0;
    g_nFilterResultType = 0;
    g_nFilterPredictionFrom = 0;
    // The prediction filter runs from 0 to 100, and the odds filter from 1.05 to 20.0.
    g_nFilterPredictionTo = 100;
    g_dFilterOddsFrom = 1.05;
    g_dFilterOddsTo = 20.0;
    g_nFinderSeriesKind1 = 0;
    g_nFinderSeriesKind2 = 0;
    g_nFinderSeriesLength = 0;
    g_nFinderOddsDifference = 0;
    g_nFixturesMinValueChoice = 0;

    g_bGraphAwayApLastSeasonAvg = 0;
    g_bGraphAwayApSeasonAvg = 0;
    g_bGraphAwayApShow = 0;
    g_bGraphHomeHpLastSeasonAvg = 0;
    g_bGraphHomeHpSeasonAvg = 0;
    g_bGraphHomeHpShow = 0;
    // Only the two OP curves and their average lines are shown by default; the AP and HP curves
    // are off.
    g_bGraphAwayOpLastSeasonAvg = 1;
    g_bGraphAwayOpSeasonAvg = 1;
    g_bGraphAwayOpShow = 1;
    g_bGraphHomeOpLastSeasonAvg = 1;
    g_bGraphHomeOpSeasonAvg = 1;
    g_bGraphHomeOpShow = 1;

    // Both values go to -1: the default order, and no column chosen.
    for (const CSortStateRef& state : GetSortStates()) {
        *state.pOrder = -1;
        *state.pColumn = -1;
    }
    // Each colour receives its own default through its pointer, so the table is the only place
    // where colour defaults are set.
    for (const CColorSetting& color : GetColorSettings())
        *color.pColor = color.clrDefault;
}
