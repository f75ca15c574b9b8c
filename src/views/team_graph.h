#pragma once

// The team graph: the power history of two teams as smooth curves through
// the powers stored in their matches, with each team's season averages as
// lines across the plot. BuildGraphSeries turns the data into the curves'
// points; BuildGraphPicture turns those points, the switches and the colours
// into everything the window draws, so the window only paints.

#include "model/match_data.h"
#include "model/team_data.h"
#include "platform/color.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

// The four curves, in the order they are drawn and their switches stored.
enum GraphCurve
{
    kHomeOverallCurve,
    kAwayOverallCurve,
    kHomeHomeCurve,
    kAwayAwayCurve,
    kGraphCurveCount
};

// The plot in client pixels.
struct CGraphRect
{
    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;

    int Width() const { return right - left; }
};

struct CGraphPoint
{
    int x = 0;
    int y = 0;

    bool operator==(const CGraphPoint&) const = default;
};

struct CGraphLine
{
    CGraphPoint from;
    CGraphPoint to;

    bool operator==(const CGraphLine&) const = default;
};

// What the data gives the graph; rebuilt when the teams change, read by every paint.
struct CGraphSeries
{
    // The y axis, both -1 until a value entered it.
    int lowest = -1;
    int highest = -1;
    // Per curve this season's and the last season's average power as the
    // team records them (<= 0: none, or a league-change mark).
    std::array<int, kGraphCurveCount> seasonAverages {-1, -1, -1, -1};
    std::array<int, kGraphCurveCount> lastSeasonAverages {-1, -1, -1, -1};
    // Pixels between two points, one for every curve; 0 while no curve has a point.
    int step = 0;
    // Per curve its points, oldest match first, the team's current power last.
    std::array<std::vector<CGraphPoint>, kGraphCurveCount> points;
};

// The curves of homeTeam's overall and home power and awayTeam's overall and
// away power over the matches dated before dateLimit (all when it is 0),
// each ended by the team's current power. A team index outside the team
// array is a team without matches or averages. The matches keep their order.
CGraphSeries BuildGraphSeries(const CTeamArray& teams, const CMatchArray& matches, int homeTeam, int awayTeam,
                              int dateLimit, const CGraphRect& plot);

// The pixels between two points when the curve that sets them has pointCount
// points: the plot's width shared out, at most 20.
int GetGraphStep(size_t pointCount, int width);

// The pixel row of a power on the series' axis (truncated).
int GetGraphPixelRow(const CGraphSeries& series, const CGraphRect& plot, int value);

// The six samples at t = 0, 0.2 ... 1.0 of the cubic Hermite segment from
// value i to value i + 1 (i + 1 < size), its tangents the halved differences
// of the neighbours, truncated toward zero; the samples truncated to pixels.
std::array<int, 6> GetHermiteSamples(const std::vector<int>& values, size_t i);

// A curve's switches: the curve itself, its "Actual season average" line
// and its "Last season average" line.
enum GraphSwitch
{
    kCurveSwitch,
    kSeasonAverageSwitch,
    kLastSeasonAverageSwitch,
    kGraphSwitchCount
};

struct CGraphSwitches
{
    std::array<std::array<bool, kGraphSwitchCount>, kGraphCurveCount> on {};

    bool Get(int curve, GraphSwitch which) const { return on[static_cast<size_t>(curve)][which]; }
};

// The configuration values behind the switches and the curves' colours.
int& GetGraphSwitchSetting(int curve, GraphSwitch which);
ColorRef& GetGraphColorSetting(int curve);
// The switches and colours as the configuration holds them.
CGraphSwitches GetConfiguredGraphSwitches();
std::array<ColorRef, kGraphCurveCount> GetConfiguredGraphColors();

struct CGraphLabel
{
    std::string text;
    CGraphPoint topLeft;

    bool operator==(const CGraphLabel&) const = default;
};

// One curve's drawing: solid lines in the curve's colour 2 pixels wide,
// dotted ones 1 pixel wide.
struct CGraphCurvePicture
{
    ColorRef color = 0;
    // The joined samples of the curve; empty when it is switched off or has
    // fewer than two points.
    std::vector<CGraphPoint> samples;
    // The centres of the filled dots (radius 2) at the segments' ends.
    std::vector<CGraphPoint> dots;
    CGraphLine legendLine;                        // solid
    std::vector<CGraphLine> seasonAverageLines;   // solid, none or one
    // The legend box, filled in the curve's colour, outlined in black.
    CGraphPoint legendBoxTopLeft;
    CGraphPoint legendBoxBottomRight;
    std::array<CGraphLine, 2> dottedLegendLines;  // dotted
    std::vector<CGraphLine> lastSeasonLines;      // dotted, none or two
};

// The whole graph, in drawing order: frame, labels, curves, grid.
struct CGraphPicture
{
    // The frame, a black line 2 pixels wide through these points.
    std::array<CGraphPoint, 5> frame;
    // Texts in bold "Times New Roman" 20 pixels high.
    std::vector<CGraphLabel> labels;
    std::array<CGraphCurvePicture, kGraphCurveCount> curves;
    // Grey lines 1 pixel wide.
    std::vector<CGraphLine> grid;
};

CGraphPicture BuildGraphPicture(const CGraphSeries& series, const CGraphRect& plot, const CGraphSwitches& switches,
                                const std::array<ColorRef, kGraphCurveCount>& colors);

// The x where a legend line starts and where a legend box spans, per curve:
// the window places its controls beside them.
struct CGraphLegendPlace
{
    int line;
    int boxLeft;
    int boxRight;
};
inline constexpr std::array<CGraphLegendPlace, kGraphCurveCount> kGraphLegendPlaces {{
    {158, 75, 110},
    {336, 252, 287},
    {515, 431, 465},
    {692, 603, 638},
}};
// The legend's rows below the plot's bottom.
inline constexpr int kGraphLegendBoxTop = 35;
inline constexpr int kGraphLegendBoxBottom = 55;
inline constexpr int kGraphLegendLineRow = 72;
inline constexpr int kGraphDottedLegendRow = 92;
