/*
 * Builds the one-row prediction table for the selected home and away teams. ComputePredictionRow
 * takes power differences from the globals and, when enough matches exist or a setting forces it,
 * asks the archive predictor for odds, then formats them as percentages or odds according to the
 * view setting. SetupPredictionColumns lays out three power columns plus the prediction type's
 * columns, and ShowPrediction fills them in that same order, so both must agree on each type's
 * column count. ReadPredictionShortcut maps Ctrl with a digit, P or O to a type or a view.
 */
#include "app/prediction_row.h"

#include "app/list_helpers.h"
#include "model/globals.h"
#include "model/helpers.h"
#include "platform/messages.h"
#include "platform/qt/qt_ui_service.h"
#include "rating/current_power.h"
#include "rating/prediction_factors.h"
#include "rating/predictor.h"
#include "rating/season_replay.h"

#include <QKeyEvent>

#include <algorithm>

CPredictionRow ComputePredictionRow()
{
    CPredictionRow row;
    const int teamCount = static_cast<int>(g_arrTeams.size());
    const int home = g_nHomeTeam;
    const int away = g_nAwayTeam;
    // Returns an unshown, empty row when the league is not calculated, when either index is
    // outside g_arrTeams, or when both teams are the same.
    if (!IsCalculatedLeague() || home < 0 || away < 0 || home >= teamCount || away >= teamCount || home == away)
        return row;
    row.shown = true;
    const CTeamData& homeTeam = g_arrTeams[static_cast<size_t>(home)];
    const CTeamData& awayTeam = g_arrTeams[static_cast<size_t>(away)];
    const int limit = g_nMatchDateLimit;

    // With a date limit, both current powers are taken on the day before it, for example limit 120
    // gives day 119. Without one, each team uses its own last match date.
    const int homeDay = limit > 0 ? limit - 1 : homeTeam.GetLastMatchDate();
    const int awayDay = limit > 0 ? limit - 1 : awayTeam.GetLastMatchDate();
    const int cf = GetCurrentPower(home, homeDay) - GetCurrentPower(away, awayDay);

    // Only homeHome and awayAway feed ha; homeAway and awayHome are filled only by the dated
    // lookup and are never read.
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
    // Each difference is home minus away, so a positive value favours the home team: overall
    // powers 75 and 60 give af 15.
    const int af = homeOverall - awayOverall;
    const int ha = homeHome - awayAway;
    const int hia = CodePrevSeasonDifference(homeTeam.GetPrevOverallPower(), awayTeam.GetPrevOverallPower());
    const int hih = CodePrevSeasonDifference(homeTeam.GetPrevHomePower(), awayTeam.GetPrevAwayPower());
    row.overallDifference = af;
    row.currentDifference = cf;
    row.homeAwayDifference = ha;

    // Under/over always runs. Types 0 to 2 otherwise need enough matches: the smaller total of the
    // two teams, and the smaller of the home team's home count and the away team's away count. Any
    // other type gets no prediction.
    bool run = g_bAlwaysCalculatePredictions != 0 || g_nPredictionType == kPredictionUnderOver;
    if (!run && g_nPredictionType >= 0 && g_nPredictionType <= 2) {
        const CTeamMatchCounts homeCounts = CountTeamMatchesBefore(g_arrMatches, home, limit);
        const CTeamMatchCounts awayCounts = CountTeamMatchesBefore(g_arrMatches, away, limit);
        run = HasEnoughMatches(std::min(homeCounts.all, awayCounts.all), std::min(homeCounts.home, awayCounts.away));
    }

    std::string texts[5];
    if (run) {
        double o1, oX, o2, o1X, oX2;
        bool complete = false;
        PredictFromArchive(g_nPredictionType, o1, oX, o2, o1X, oX2, af, cf, ha, hia, hih, g_arrMatches, homeTeam,
                           awayTeam, g_bGoalDetails, limit, complete, g_strLeagueId);
        const double p1 = PercentToOdds(o1);
        const double pX = PercentToOdds(oX);
        // p2 is the remainder, so the three main percentages always add up to 100: 45 and 28 give
        // 27.
        const double p2 = 100.0 - p1 - pX;
        double p1X = PercentToOdds(o1X);
        double pX2 = PercentToOdds(oX2);
        // For the home/away type, the two double-chance percentages are split, and the odds are
        // rebuilt as 100 over each, so 40 becomes 2.50. A percentage of zero or below gives odds
        // 0.
        if (g_nPredictionType == kPredictionHomeAway && (p1X != 0.0 || pX2 != 0.0)) {
            SplitPercentages(p1X, pX2);
            o1X = p1X > 0.0 ? 100.0 / p1X : 0.0;
            oX2 = pX2 > 0.0 ? 100.0 / pX2 : 0.0;
        }
        // The percent view leaves every text empty when all three main odds are zero; the odds
        // view always formats all five.
        if (g_nPredictView == 0) {
            if (o1 > 0.0 || oX > 0.0 || o2 > 0.0) {
                const double percents[5] = {p1, pX, p2, p1X, pX2};
                for (int i = 0; i < 5; ++i)
                    texts[i] = FormatPercent(percents[i]);
            }
        } else {
            const double odds[5] = {o1, oX, o2, o1X, oX2};
            for (int i = 0; i < 5; ++i)
                texts[i] = FormatOdds(odds[i]);
        }
    } else if (g_nPredictView == 0) {
        // When no prediction runs, the percent view shows "---" in the three main columns, and the
        // odds view leaves all texts empty.
        texts[0] = texts[1] = texts[2] = "---";
    }

    // Picks the texts that match the columns of SetupPredictionColumns: 1, X and 2 for standard
    // and handicap, the two double chances for home/away, and 1 and 2 for under/over. Any other
    // type adds no values.
    switch (g_nPredictionType) {
    case kPredictionStandard:
    case kPredictionGoalsHandicap:
        row.values = {texts[0], texts[1], texts[2]};
        break;
    case kPredictionHomeAway:
        row.values = {texts[3], texts[4]};
        break;
    case kPredictionUnderOver:
        row.values = {texts[0], texts[2]};
        break;
    default:
        break;
    }
    return row;
}

void SetupPredictionColumns(CColorListCtrl& list)
{
    list.ResetColumns();
    struct Column
    {
        const char* text;
        int width;
    };
    std::vector<Column> columns = {{"Overall power", 85}, {"Current power", 85}, {"H.- A. power", 85}};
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
    CWaitCursor wait;
    list.DeleteAllColorItems();
    const CPredictionRow row = ComputePredictionRow();
    // When the row is not shown, the list is left empty after the deletion above.
    if (!row.shown)
        return;
    // The overall difference is the item itself. Current, home-away and the type's values follow
    // as subitems, in the order SetupPredictionColumns gave the headers.
    InsertColoredListItem(list, 0, false, false, false, 0, ToQString(FormatSignedInteger(row.overallDifference, false)),
                          kDefaultColor, false);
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
    // Both outputs start at -1 and at most one is set, so the caller applies whichever is not -1.
    // The return value is true only when a key was recognised.
    type = view = -1;
    // Only the main keyboard's digits: Ctrl with a digit of the numeric pad does nothing.
    if (!(event.modifiers() & Qt::ControlModifier) || (event.modifiers() & Qt::KeypadModifier))
        return false;
    switch (event.key()) {
    case Qt::Key_1: type = kPredictionStandard; return true;
    case Qt::Key_2: type = kPredictionHomeAway; return true;
    case Qt::Key_3: type = kPredictionGoalsHandicap; return true;
    case Qt::Key_4: type = kPredictionUnderOver; return true;
    case Qt::Key_P: view = 0; return true;
    case Qt::Key_O: view = 1; return true;
    default: return false;
    }
}
