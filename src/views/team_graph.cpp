/*
 * Computes the power graph of a match's two teams and the picture drawn from it. BuildGraphSeries
 * collects each team's overall and venue powers before its matches, its season averages and one
 * shared value range, then turns the values into pixel points inside the plot rectangle. The range
 * sits in series.lowest and series.highest, -1 while empty, is widened by every value and rounded
 * to multiples of 50 before any pixel row is computed, so collecting must finish first.
 * BuildGraphPicture then turns a series, the switches and the colours into frame, labels, grid,
 * smoothed curves with dots, average lines and legend pieces. Switches and colours are global
 * settings reached through fixed tables per curve.
 */
#include "views/team_graph.h"

#include "model/globals.h"
#include "model/record_sorts.h"

#include <algorithm>
#include <cstddef>

namespace {

// Every power drawn widens the axis; values <= 0 (no value, or a league-change
// mark in place of an average) do not.
void EnterRange(CGraphSeries& series, int value)
{
    // E.g. 1030, then 985, then 1120 leave lowest 985 and highest 1120.
    if (value <= 0)
        return;
    if (series.lowest == -1 || series.lowest > value)
        series.lowest = value;
    if (series.highest == -1 || series.highest < value)
        series.highest = value;
}

bool IsTeamIndex(const CTeamArray& teams, int team)
{
    return team >= 0 && static_cast<size_t>(team) < teams.size();
}

// One team's two curves: its overall power and its power at one venue.
struct CTeamPowers
{
    std::vector<int> overall;
    std::vector<int> venue;
};

// The team's powers before each of its matches dated before the limit,
// oldest first, then its current powers, which the limit does not cut. The
// venue curve (home power of the home team, away power of the away team)
// takes only the matches at that venue.
CTeamPowers CollectTeamPowers(const CTeamArray& teams, const CMatchArray& matches, int team, int dateLimit,
                              bool venueAtHome, CGraphSeries& series)
{
    CTeamPowers powers;
    // A team outside the array gets two empty curves and leaves the range untouched.
    if (!IsTeamIndex(teams, team))
        return powers;
    CMatchArray played;
    for (const CMatchData& match : matches) {
        // A dateLimit of 0 means no limit; a match dated on the limit itself is left out.
        if ((dateLimit == 0 || match.GetDate() < dateLimit) &&
            (match.GetHomeTeam() == team || match.GetAwayTeam() == team))
            played.push_back(match);
    }
    // Sorting a copy leaves the shared match array in its order.
    SortMatchesByDate(played, 0, static_cast<int>(played.size()) - 1, true);
    const auto take = [&series](std::vector<int>& curve, int value) {
        // Values of 0 or less are skipped, so a curve can have fewer points than the team has
        // matches.
        if (value > 0) {
            curve.push_back(value);
            EnterRange(series, value);
        }
    };
    for (const CMatchData& match : played) {
        const bool atHome = match.GetHomeTeam() == team;
        take(powers.overall, atHome ? match.GetHomeTeamOverallPower() : match.GetAwayTeamOverallPower());
        if (atHome == venueAtHome)
            take(powers.venue, atHome ? match.GetHomeTeamHomePower() : match.GetAwayTeamAwayPower());
    }
    const CTeamData& data = teams[static_cast<size_t>(team)];
    const auto appendCurrent = [&series](std::vector<int>& curve, int value) {
        // The current power is appended only to a curve that got a value from a past match, so a
        // team with no such match draws no lone point.
        if (!curve.empty()) {
            curve.push_back(value);
            EnterRange(series, value);
        }
    };
    appendCurrent(powers.overall, data.GetOverallPower());
    appendCurrent(powers.venue, venueAtHome ? data.GetHomePower() : data.GetAwayPower());
    return powers;
}

void SetAverages(const CTeamArray& teams, int team, GraphCurve overallCurve, GraphCurve venueCurve, bool venueAtHome,
                 CGraphSeries& series)
{
    if (!IsTeamIndex(teams, team))
        return;
    const CTeamData& data = teams[static_cast<size_t>(team)];
    // Averages go into the range too; those of 0 or less are neither entered nor drawn later.
    series.seasonAverages[overallCurve] = data.GetAverageOverallPower();
    series.lastSeasonAverages[overallCurve] = data.GetPrevOverallPower();
    series.seasonAverages[venueCurve] = venueAtHome ? data.GetAverageHomePower() : data.GetAverageAwayPower();
    series.lastSeasonAverages[venueCurve] = venueAtHome ? data.GetPrevHomePower() : data.GetPrevAwayPower();
    for (GraphCurve curve : {overallCurve, venueCurve}) {
        EnterRange(series, series.seasonAverages[curve]);
        EnterRange(series, series.lastSeasonAverages[curve]);
    }
}

// Whole multiples of 50 around the values, the top at least 50 above the
// highest value.
void RoundRange(CGraphSeries& series)
{
    // E.g. lowest 985 becomes 950 and highest 1120 becomes 1170 / 50 * 50 = 1150; a highest of
    // exactly 1100 also becomes 1150, leaving headroom above it.
    if (series.lowest > 0)
        series.lowest = series.lowest / 50 * 50;
    if (series.highest > 0)
        series.highest = (series.highest + 50) / 50 * 50;
}

// The label of a fraction of the axis, rounded to the nearest 25.
int GetLabelValue(const CGraphSeries& series, double fraction)
{
    // E.g. range 950 to 1150 at 0.8: 920 + 190 = 1110, and 1110 % 25 = 10 < 13 rounds down to
    // 1100; 1115 would give 15 and round up to 1125.
    const int value = static_cast<int>(series.highest * fraction + series.lowest * (1 - fraction));
    return value % 25 < 13 ? value / 25 * 25 : (value + 25) / 25 * 25;
}

int GetFractionRow(const CGraphRect& plot, double fraction)
{
    // Fraction 1 gives plot.top and 0 gives plot.bottom.
    return static_cast<int>(plot.top * fraction + plot.bottom * (1 - fraction));
}

CGraphLine MakeRowLine(int left, int right, int y)
{
    return {{left, y}, {right, y}};
}

void AddCurveSamples(const std::vector<CGraphPoint>& points, const CGraphRect& plot, CGraphCurvePicture& curve)
{
    std::vector<int> xs;
    std::vector<int> ys;
    for (const CGraphPoint& point : points) {
        xs.push_back(point.x);
        ys.push_back(point.y);
    }
    // Each pair of neighbouring points gives six samples from t = 0 to 1, so a segment's first
    // sample repeats the previous one's last; the last sample lands on the next point and also
    // becomes a dot. A curve of one point gives neither samples nor dots.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const std::array<int, 6> sampleXs = GetHermiteSamples(xs, i);
        const std::array<int, 6> sampleYs = GetHermiteSamples(ys, i);
        for (size_t k = 0; k < sampleXs.size(); ++k) {
            // The curve may swing past the bottom between two points; it is
            // kept inside the frame there.
            const CGraphPoint sample {sampleXs[k], std::min(sampleYs[k], plot.bottom)};
            curve.samples.push_back(sample);
            if (k + 1 == sampleXs.size())
                curve.dots.push_back(sample);
        }
    }
}

} // namespace

CGraphSeries BuildGraphSeries(const CTeamArray& teams, const CMatchArray& matches, int homeTeam, int awayTeam,
                              int dateLimit, const CGraphRect& plot)
{
    CGraphSeries series;
    // The start power always stands on the axis.
    EnterRange(series, 1000);
    // Both teams feed the same series so their curves share one axis; rounding comes only after
    // every value and average is in.
    const CTeamPowers home = CollectTeamPowers(teams, matches, homeTeam, dateLimit, true, series);
    SetAverages(teams, homeTeam, kHomeOverallCurve, kHomeHomeCurve, true, series);
    const CTeamPowers away = CollectTeamPowers(teams, matches, awayTeam, dateLimit, false, series);
    SetAverages(teams, awayTeam, kAwayOverallCurve, kAwayAwayCurve, false, series);
    RoundRange(series);

    // All curves share the step of the first one with values in this order,
    // so that the points of one match stand above each other.
    const std::pair<const std::vector<int>*, GraphCurve> curves[] = {{&home.overall, kHomeOverallCurve},
                                                                     {&home.venue, kHomeHomeCurve},
                                                                     {&away.overall, kAwayOverallCurve},
                                                                     {&away.venue, kAwayAwayCurve}};
    for (const auto& [values, curve] : curves) {
        if (values->empty())
            continue;
        if (series.step == 0)
            series.step = GetGraphStep(values->size(), plot.Width());
        std::vector<CGraphPoint>& points = series.points[curve];
        for (size_t i = 0; i < values->size(); ++i)
            points.push_back({plot.left + static_cast<int>(i) * series.step,
                              GetGraphPixelRow(series, plot, (*values)[i])});
    }
    return series;
}

int GetGraphStep(size_t pointCount, int width)
{
    // E.g. 11 points over width 300: 300 / 10 = 30, capped to 20; over width 150: 15. One point or
    // none: 20.
    if (pointCount <= 1)
        return 20;
    return std::min(width / static_cast<int>(pointCount - 1), 20);
}

int GetGraphPixelRow(const CGraphSeries& series, const CGraphRect& plot, int value)
{
    // A flat or empty range puts every value on the bottom row and avoids dividing by zero;
    // otherwise, with 950 to 1150, the value 1050 gives 0.5, halfway up.
    if (series.highest <= series.lowest)
        return plot.bottom;
    const double fraction =
        static_cast<double>(value - series.lowest) / static_cast<double>(series.highest - series.lowest);
    return GetFractionRow(plot, fraction);
}

std::array<int, 6> GetHermiteSamples(const std::vector<int>& values, size_t i)
{
    // Needs at least i + 2 values; each slope is half the difference of the neighbours on either
    // side, one-sided at the ends.
    const size_t last = values.size() - 1;
    // Integer halves, truncated toward zero as C++ divides.
    const int m0 = i == 0 ? (values[1] - values[0]) / 2 : (values[i + 1] - values[i - 1]) / 2;
    const int m1 = i + 1 == last ? (values[i + 1] - values[i]) / 2 : (values[i + 2] - values[i]) / 2;
    const double p0 = values[i];
    const double p1 = values[i + 1];
    constexpr double kTimes[] = {0.0, 0.2, 0.4, 0.6, 0.8, 1.0};
    std::array<int, 6> samples {};
    for (size_t k = 0; k < samples.size(); ++k) {
        const double t = kTimes[k];
        const double value =
            p0 + m0 * t + (3 * (p1 - p0) - 2 * m0 - m1) * t * t + (2 * (p0 - p1) + m0 + m1) * t * t * t;
        // The cast truncates toward zero.
        samples[k] = static_cast<int>(value);
    }
    return samples;
}

int& GetGraphSwitchSetting(int curve, GraphSwitch which)
{
    // Rows are indexed by curve number and hold the show, season-average and last-season-average
    // settings in GraphSwitch order; the row order must follow the curve numbering as the colour
    // table below does.
    static const std::array<std::array<int*, kGraphSwitchCount>, kGraphCurveCount> settings {{
        {&g_bGraphHomeOpShow, &g_bGraphHomeOpSeasonAvg, &g_bGraphHomeOpLastSeasonAvg},
        {&g_bGraphAwayOpShow, &g_bGraphAwayOpSeasonAvg, &g_bGraphAwayOpLastSeasonAvg},
        {&g_bGraphHomeHpShow, &g_bGraphHomeHpSeasonAvg, &g_bGraphHomeHpLastSeasonAvg},
        {&g_bGraphAwayApShow, &g_bGraphAwayApSeasonAvg, &g_bGraphAwayApLastSeasonAvg},
    }};
    // A reference into the global setting, so writing through it changes the setting itself.
    return *settings[static_cast<size_t>(curve)][which];
}

ColorRef& GetGraphColorSetting(int curve)
{
    static const std::array<ColorRef*, kGraphCurveCount> settings {&g_clrGraphHomeOp, &g_clrGraphAwayOp,
                                                                   &g_clrGraphHomeHp, &g_clrGraphAwayAp};
    return *settings[static_cast<size_t>(curve)];
}

CGraphSwitches GetConfiguredGraphSwitches()
{
    CGraphSwitches switches;
    // Every setting that is not 0 counts as on.
    for (int curve = 0; curve < kGraphCurveCount; ++curve) {
        for (int which = 0; which < kGraphSwitchCount; ++which)
            switches.on[static_cast<size_t>(curve)][static_cast<size_t>(which)] =
                GetGraphSwitchSetting(curve, static_cast<GraphSwitch>(which)) != 0;
    }
    return switches;
}

std::array<ColorRef, kGraphCurveCount> GetConfiguredGraphColors()
{
    std::array<ColorRef, kGraphCurveCount> colors {};
    for (int curve = 0; curve < kGraphCurveCount; ++curve)
        colors[static_cast<size_t>(curve)] = GetGraphColorSetting(curve);
    return colors;
}

CGraphPicture BuildGraphPicture(const CGraphSeries& series, const CGraphRect& plot, const CGraphSwitches& switches,
                                const std::array<ColorRef, kGraphCurveCount>& colors)
{
    CGraphPicture picture;
    // The frame ends at the overall curves' last point when that lies within
    // half a step of the plot's right edge.
    const int pointCount = static_cast<int>(
        std::max(series.points[kHomeOverallCurve].size(), series.points[kAwayOverallCurve].size()));
    const int lastX = pointCount > 1 ? plot.left + (pointCount - 1) * series.step : plot.left;
    const int right = (lastX <= plot.right && plot.right - series.step / 2 < lastX) ? lastX : plot.right;
    picture.frame = {{{plot.left, plot.top}, {plot.left, plot.bottom}, {right, plot.bottom}, {right, plot.top},
                      {plot.left, plot.top}}};

    std::vector<int> gridValues;
    // No labels or horizontal grid until both ends of the range are set.
    if (series.lowest > 0 && series.highest > 0) {
        const auto addLabel = [&](int value, double fraction) {
            std::string text = std::to_string(value);
            // Only texts that fit the margin left of the plot.
            if (text.size() != 3 && text.size() != 4)
                return;
            const int x = plot.left - (text.size() == 4 ? 43 : 35);
            // The label stands 10 pixels above its value's row.
            const int y = static_cast<int>(plot.top * fraction + plot.bottom * (1 - fraction) - 10);
            picture.labels.push_back({std::move(text), {x, y}});
        };
        addLabel(series.highest, 1.0);
        for (double fraction : {0.8, 0.6, 0.4, 0.2}) {
            gridValues.push_back(GetLabelValue(series, fraction));
            addLabel(gridValues.back(), fraction);
        }
        addLabel(series.lowest, 0.0);
    }

    for (int index = 0; index < kGraphCurveCount; ++index) {
        const auto curve = static_cast<size_t>(index);
        CGraphCurvePicture& drawn = picture.curves[curve];
        drawn.color = colors[curve];
        // With the curve switched off there are no samples, yet the legend line, boxes and dotted
        // lines are still laid out.
        if (switches.Get(index, kCurveSwitch))
            AddCurveSamples(series.points[curve], plot, drawn);
        const CGraphLegendPlace& place = kGraphLegendPlaces[curve];
        drawn.legendLine = MakeRowLine(place.line, place.line + 23, plot.bottom + kGraphLegendLineRow);
        if (switches.Get(index, kSeasonAverageSwitch) && series.seasonAverages[curve] > 0)
            drawn.seasonAverageLines.push_back(
                MakeRowLine(plot.left, plot.right, GetGraphPixelRow(series, plot, series.seasonAverages[curve])));
        drawn.legendBoxTopLeft = {place.boxLeft, plot.bottom + kGraphLegendBoxTop};
        drawn.legendBoxBottomRight = {place.boxRight, plot.bottom + kGraphLegendBoxBottom};
        // Dotted lines twice, one row apart, to be told from the solid ones.
        for (int row = 0; row < 2; ++row)
            drawn.dottedLegendLines[static_cast<size_t>(row)] =
                MakeRowLine(place.line + 1, place.line + 24, plot.bottom + kGraphDottedLegendRow + row);
        // The last season's average is drawn as two lines one row apart, so it looks thicker than
        // the season average.
        if (switches.Get(index, kLastSeasonAverageSwitch) && series.lastSeasonAverages[curve] > 0) {
            const int y = GetGraphPixelRow(series, plot, series.lastSeasonAverages[curve]);
            for (int row = 0; row < 2; ++row)
                drawn.lastSeasonLines.push_back(MakeRowLine(plot.left, plot.right, y + row));
        }
    }

    // Horizontal grid lines end at the frame's right edge, while average lines run to plot.right.
    for (int value : gridValues)
        picture.grid.push_back(MakeRowLine(plot.left, right, GetGraphPixelRow(series, plot, value)));
    // One vertical line at each point after the first, stopping at the frame's right edge.
    for (int k = 1; k < pointCount && plot.left + k * series.step <= right; ++k) {
        const int x = plot.left + k * series.step;
        picture.grid.push_back({{x, plot.bottom}, {x, plot.top}});
    }
    return picture;
}
