/*
 * Builds the main window's single prediction row from global state: the chosen home and away
 * teams, the match date limit, and the prediction type and view settings. ComputePredictionRow
 * derives three power differences and, when the teams have played enough matches or a setting
 * forces it, asks the archive predictor for odds and formats them into the type's cells.
 * SetupPredictionColumns lays out the headers (three difference columns followed by the type's
 * own), and ShowPrediction writes the computed row under them, so both must be driven by the same
 * g_nPredictionType. ReadPredictionShortcut only decodes Ctrl key presses into a type or view;
 * applying them is left to the caller.
 */
#include "ui/prediction_row.h"

#include "model/globals.h"
#include "model/helpers.h"
#include "platform/messages.h"
#include "platform/qt/qt_ui_service.h"
#include "rating/current_power.h"
#include "rating/match_prediction.h"
#include "rating/prediction_factors.h"
#include "rating/predictor.h"
#include "rating/season_replay.h"
#include "ui/list_helpers.h"

#include <QKeyEvent>

#include <algorithm>
#include <array>

CPredictionRow ComputePredictionRow()
{
    CPredictionRow row;
    const int teamCount = static_cast<int>(g_arrTeams.size());
    const int home = g_nHomeTeam;
    const int away = g_nAwayTeam;
    // Any failed guard returns a row with shown false and no values. Examples are a league not
    // used for calculations, an index outside the team list, or the same team chosen twice (home
    // 3, away 3).
    if (!IsCalculatedLeague() || home < 0 || away < 0 || home >= teamCount || away >= teamCount || home == away)
        return row;
    row.shown = true;
    const CTeamData& homeTeam = g_arrTeams[static_cast<size_t>(home)];
    const CTeamData& awayTeam = g_arrTeams[static_cast<size_t>(away)];
    // A limit above 0 reads powers as of that limit; 0 or less reads each team's latest stored
    // powers.
    const int limit = g_nMatchDateLimit;

    // With a limit, both teams' current power is read at one below the limit. Without one, each
    // team is read at its own last match date, so the two can be read at different days.
    const int homeDay = limit > 0 ? limit - 1 : homeTeam.GetLastMatchDate();
    const int awayDay = limit > 0 ? limit - 1 : awayTeam.GetLastMatchDate();
    // Home minus away. For example, current powers of 1520 and 1480 give cf = +40.
    const int cf = GetCurrentPower(home, homeDay) - GetCurrentPower(away, awayDay);

    // With a limit, all six powers are filled. Without one, only the four used below are set.
    int homeOverall, homeHome, homeAway, awayOverall, awayHome, awayAway;
    if (limit > 0) {
        GetTeamPowersAtDate(limit, home, homeOverall, homeHome, homeAway);
        GetTeamPowersAtDate(limit, away, awayOverall, awayHome, awayAway);
    } else {
        homeOverall = homeTeam.GetOverallPower();
        homeHome = homeTeam.GetHomePower();
        awayOverall = awayTeam.GetOverallPower();
        awayAway = awayTeam.GetAwayPower();
    }
    const int af = homeOverall - awayOverall;
    // Home team's home power against the away team's away power, not overall against overall.
    const int ha = homeHome - awayAway;
    const int hia = CodePrevSeasonDifference(homeTeam.GetPrevOverallPower(), awayTeam.GetPrevOverallPower());
    const int hih = CodePrevSeasonDifference(homeTeam.GetPrevHomePower(), awayTeam.GetPrevAwayPower());
    row.overallDifference = af;
    row.currentDifference = cf;
    row.homeAwayDifference = ha;

    // The predictor always runs when the setting forces it or the type is under/over. For types 0
    // to 2 it runs only when the match counts are enough.
    bool run = g_bAlwaysCalculatePredictions != 0 || g_nPredictionType == kPredictionUnderOver;
    if (!run && g_nPredictionType >= 0 && g_nPredictionType <= 2) {
        const CTeamMatchCounts homeCounts = CountTeamMatchesBefore(g_arrMatches, home, limit);
        const CTeamMatchCounts awayCounts = CountTeamMatchesBefore(g_arrMatches, away, limit);
        // Both checks use the weaker team. For example, a home team with 10 matches (6 at home)
        // and an away team with 8 matches (3 away) give HasEnoughMatches(8, 3).
        run = HasEnoughMatches(std::min(homeCounts.all, awayCounts.all), std::min(homeCounts.home, awayCounts.away));
    }

    std::array<std::string, 5> texts;
    if (run) {
        std::array<double, 5> odds {};
        bool complete = false;
        PredictFromArchive(g_nPredictionType, odds[0], odds[1], odds[2], odds[3], odds[4], af, cf, ha, hia, hih,
                           g_arrMatches, homeTeam, awayTeam, g_bGoalDetails, limit, complete, g_strLeagueId);
        texts = FormatPrediction(g_nPredictionType, g_nPredictView, odds, GetPredictionPercentages(odds));
    } else if (g_nPredictView == 0) {
        // Without a prediction, percentage view shows "---" in the first three texts; odds view
        // leaves them empty.
        texts[0] = texts[1] = texts[2] = "---";
    }
    // For a type outside the known range, values stays empty and the row shows only the three
    // differences.
    if (g_nPredictionType >= kPredictionStandard && g_nPredictionType <= kPredictionUnderOver)
        row.values = GetPredictionCells(g_nPredictionType, texts);
    return row;
}

void SetupPredictionColumns(CColorListCtrl& list)
{
    // Clears the old columns first, so switching the type does not leave the previous type's
    // headers behind.
    list.ResetColumns();
    struct Column
    {
        const char* text;
        int width;
    };
    std::vector<Column> columns = {{"Overall power", 85}, {"Current power", 85}, {"H.- A. power", 85}};
    // An unknown type falls to default and keeps only the three difference columns.
    switch (g_nPredictionType) {
    case kPredictionStandard: columns.insert(columns.end(), {{"1", 46}, {"X", 46}, {"2", 46}}); break;
    case kPredictionHomeAway: columns.insert(columns.end(), {{"Home", 69}, {"Away", 69}}); break;
    case kPredictionGoalsHandicap: columns.insert(columns.end(), {{"1(H)", 46}, {"X(H)", 46}, {"2(H)", 46}}); break;
    case kPredictionUnderOver: columns.insert(columns.end(), {{"Under", 69}, {"Over", 69}}); break;
    default: break;
    }
    int index = 0;
    for (const Column& column : columns)
        AddListColumn(list, index, column.text, column.width, kFormatCenter);
}

void ShowPrediction(CColorListCtrl& list)
{
    // The busy cursor lasts for the whole function, including the early return.
    CWaitCursor wait;
    // Cleared before computing, so a row that is not shown leaves the list empty rather than
    // stale.
    list.DeleteAllColorItems();
    const CPredictionRow row = ComputePredictionRow();
    if (!row.shown)
        return;
    InsertColoredListItem(list, 0, false, false, false, 0, ToQString(FormatSignedInteger(row.overallDifference, false)),
                          kDefaultColor, false);
    // Column 0 holds the overall difference inserted above, so the sub-items start at column 1.
    int column = 1;
    SetColoredListSubItem(list, 0, column, false, false, false, 0,
                          ToQString(FormatSignedInteger(row.currentDifference, false)), kDefaultColor);
    SetColoredListSubItem(list, 0, column, false, false, false, 0,
                          ToQString(FormatSignedInteger(row.homeAwayDifference, false)), kDefaultColor);
    for (const std::string& value : row.values)
        SetColoredListSubItem(list, 0, column, false, false, false, 0, ToQString(value), kDefaultColor);
}

bool ReadPredictionShortcut(const QKeyEvent& event, int& type, int& view)
{
    // Both are reset first, so a false return or a key that sets only one setting leaves -1 in the
    // other.
    type = view = -1;
    // Only the main keyboard's digits: Ctrl with a digit of the numeric pad does nothing.
    if (!(event.modifiers() & Qt::ControlModifier) || (event.modifiers() & Qt::KeypadModifier))
        return false;
    switch (event.key()) {
    case Qt::Key_1: type = kPredictionStandard; return true;
    case Qt::Key_2: type = kPredictionHomeAway; return true;
    case Qt::Key_3: type = kPredictionGoalsHandicap; return true;
    case Qt::Key_4: type = kPredictionUnderOver; return true;
    // P and O change only the view (0 percentages, 1 odds), so type stays -1.
    case Qt::Key_P: view = 0; return true;
    case Qt::Key_O: view = 1; return true;
    default: return false;
    }
}
