#include "views/team_graph.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A plot 600 pixels wide whose height (403) puts the label rows off whole numbers.
CGraphRect MakePlot()
{
    CGraphRect plot;
    plot.top = 20;
    plot.bottom = 423;
    plot.left = 50;
    plot.right = 650;
    return plot;
}

CTeamArray MakeTeams(int count)
{
    CTeamArray teams;
    for (int id = 0; id < count; ++id) {
        CTeamData team;
        team.SetNameAndId(id, "Team " + std::to_string(id));
        teams.push_back(team);
    }
    return teams;
}

CMatchData MakeMatch(int date, int home, int away, int homeOverall, int awayOverall, int homeHome, int awayAway)
{
    CMatchData match;
    match.SetDate(date);
    match.SetTeams(home, away);
    match.SetPreMatchPowers(homeOverall, awayOverall, homeHome, awayAway);
    return match;
}

CGraphSwitches AllOn()
{
    CGraphSwitches switches;
    for (auto& curve : switches.on)
        curve.fill(true);
    return switches;
}

const std::array<ColorRef, kGraphCurveCount> kColors {1, 2, 3, 4};

std::vector<CGraphLabel> Labels(const std::vector<std::pair<std::string, int>>& texts)
{
    std::vector<CGraphLabel> labels;
    for (const auto& [text, y] : texts)
        labels.push_back({text, {text.size() == 4 ? 7 : 15, y}});
    return labels;
}

CGraphLine GraphRow(int left, int right, int y)
{
    return {{left, y}, {right, y}};
}

} // namespace

// Teams without matches, or indexes that are no team of the array (a choice
// cleared to -1), draw only the axis around the start power: 1000 to 1050.
TEST(TeamGraphTest, TeamsWithoutMatchesShowTheStartPowerAxis)
{
    const CTeamArray teams = MakeTeams(2);
    // Matches of indexes beyond the array must not count for them.
    const CMatchArray matches = {MakeMatch(20240801, 2, 3, 1300, 1300, 1300, 1300)};
    const std::pair<int, int> pairs[] = {{0, 1}, {2, 3}, {-1, -1}, {-1, 1}};
    for (const auto& [home, away] : pairs) {
        SCOPED_TRACE(std::to_string(home) + " " + std::to_string(away));
        const CGraphSeries series = BuildGraphSeries(teams, matches, home, away, 0, MakePlot());
        EXPECT_EQ(series.lowest, 1000);
        EXPECT_EQ(series.highest, 1050);
        EXPECT_EQ(series.step, 0);
        for (const auto& points : series.points)
            EXPECT_TRUE(points.empty());

        const CGraphPicture picture = BuildGraphPicture(series, MakePlot(), AllOn(), kColors);
        EXPECT_EQ(picture.labels, Labels({{"1050", 10}, {"1050", 90}, {"1025", 171}, {"1025", 251}, {"1000", 332},
                                          {"1000", 413}}));
        EXPECT_EQ(picture.grid, (std::vector<CGraphLine> {GraphRow(50, 650, 20), GraphRow(50, 650, 221), GraphRow(50, 650, 221),
                                                          GraphRow(50, 650, 423)}));
        for (const CGraphCurvePicture& curve : picture.curves) {
            EXPECT_TRUE(curve.samples.empty());
            EXPECT_TRUE(curve.seasonAverageLines.empty());
            EXPECT_TRUE(curve.lastSeasonLines.empty());
        }
    }
}

// Averages widen the axis (league-change marks do not); a team's current
// power is no point of a curve without matches.
TEST(TeamGraphTest, AveragesSetTheAxisAndItsLabels)
{
    CTeamArray teams = MakeTeams(2);
    teams[0].SetHomeMatchCount(2);
    teams[0].SetAwayMatchCount(1);
    teams[0].SetOverallPowerSum(3 * 1110);
    teams[0].SetHomePowerSum(2 * 1125);
    teams[0].SetPrevOverallPower(1090);
    teams[0].SetPrevHomePower(-2);
    teams[0].SetCurrentPowers(1300, 1300, 1300);
    teams[1].SetHomeMatchCount(1);
    teams[1].SetAwayMatchCount(2);
    teams[1].SetOverallPowerSum(3 * 940);
    teams[1].SetAwayPowerSum(2 * 955);
    teams[1].SetPrevOverallPower(-2);
    teams[1].SetPrevAwayPower(870);

    const CGraphSeries series = BuildGraphSeries(teams, {}, 0, 1, 0, MakePlot());
    // 870 rounds down to 850, 1125 up to 1150.
    EXPECT_EQ(series.lowest, 850);
    EXPECT_EQ(series.highest, 1150);
    EXPECT_EQ(series.seasonAverages, (std::array<int, kGraphCurveCount> {1110, 940, 1125, 955}));
    EXPECT_EQ(series.lastSeasonAverages, (std::array<int, kGraphCurveCount> {1090, -2, -2, 870}));

    const CGraphPicture picture = BuildGraphPicture(series, MakePlot(), AllOn(), kColors);
    // 1090 -> 1100, 1030 -> 1025, 970 -> 975, 910 -> 900; "850" has three characters.
    EXPECT_EQ(picture.labels, Labels({{"1150", 10}, {"1100", 90}, {"1025", 171}, {"975", 251}, {"900", 332},
                                      {"850", 413}}));
    EXPECT_EQ(picture.grid, (std::vector<CGraphLine> {GraphRow(50, 650, 87), GraphRow(50, 650, 187), GraphRow(50, 650, 255),
                                                      GraphRow(50, 650, 355)}));
    const auto& homeOverall = picture.curves[kHomeOverallCurve];
    EXPECT_EQ(homeOverall.seasonAverageLines, (std::vector<CGraphLine> {GraphRow(50, 650, 73)}));
    EXPECT_EQ(homeOverall.lastSeasonLines, (std::vector<CGraphLine> {GraphRow(50, 650, 100), GraphRow(50, 650, 101)}));
    EXPECT_TRUE(picture.curves[kAwayOverallCurve].lastSeasonLines.empty()) << "promoted: no last season";
    EXPECT_TRUE(picture.curves[kHomeHomeCurve].lastSeasonLines.empty());
    EXPECT_EQ(picture.curves[kAwayAwayCurve].lastSeasonLines,
              (std::vector<CGraphLine> {GraphRow(50, 650, 396), GraphRow(50, 650, 397)}));

    // Switched-off lines are not drawn, but the axis stays the same.
    CGraphSwitches off = AllOn();
    off.on[kHomeOverallCurve][kSeasonAverageSwitch] = false;
    off.on[kHomeOverallCurve][kLastSeasonAverageSwitch] = false;
    const CGraphPicture hidden = BuildGraphPicture(series, MakePlot(), off, kColors);
    EXPECT_TRUE(hidden.curves[kHomeOverallCurve].seasonAverageLines.empty());
    EXPECT_TRUE(hidden.curves[kHomeOverallCurve].lastSeasonLines.empty());
    EXPECT_EQ(hidden.labels, picture.labels);
}

// The home team's away matches and the away team's home matches give only an
// overall power; each curve runs oldest first and ends at the current power,
// which the date limit does not cut.
TEST(TeamGraphTest, CurvesOfAHandMadeSeason)
{
    CTeamArray teams = MakeTeams(3);
    teams[0].SetCurrentPowers(1060, 1080, 1040);
    teams[1].SetCurrentPowers(980, 1000, 960);
    const CMatchArray matches = {
        MakeMatch(20240810, 0, 2, 1000, 1000, 1000, 1000),
        MakeMatch(20240805, 1, 0, 1010, 1030, 1020, 1040),
        MakeMatch(20240815, 2, 1, 1000, 990, 1000, 970),
        MakeMatch(20240820, 0, 1, 1050, 985, 1070, 965),
        // On the limit's day: left out.
        MakeMatch(20240825, 0, 1, 1200, 800, 1200, 800),
    };
    const CGraphSeries series = BuildGraphSeries(teams, matches, 0, 1, 20240825, MakePlot());
    // 960 .. 1080 round to 950 .. 1100; a row is 423 - 403 (v - 950) / 150.
    EXPECT_EQ(series.lowest, 950);
    EXPECT_EQ(series.highest, 1100);
    EXPECT_EQ(series.step, 20);
    using Points = std::vector<CGraphPoint>;
    EXPECT_EQ(series.points[kHomeOverallCurve], (Points {{50, 208}, {70, 288}, {90, 154}, {110, 127}}));
    EXPECT_EQ(series.points[kHomeHomeCurve], (Points {{50, 288}, {70, 100}, {90, 73}}));
    EXPECT_EQ(series.points[kAwayOverallCurve], (Points {{50, 261}, {70, 315}, {90, 328}, {110, 342}}));
    EXPECT_EQ(series.points[kAwayAwayCurve], (Points {{50, 369}, {70, 382}, {90, 396}}));
    // No counted matches: averages of 0, and no earlier season (-3).
    EXPECT_EQ(series.seasonAverages, (std::array<int, kGraphCurveCount> {0, 0, 0, 0}));
    EXPECT_EQ(series.lastSeasonAverages, (std::array<int, kGraphCurveCount> {-3, -3, -3, -3}));

    const CGraphPicture picture = BuildGraphPicture(series, MakePlot(), AllOn(), kColors);
    EXPECT_EQ(picture.frame[2], (CGraphPoint {650, 423})) << "four points end far from the right edge";
    // Four grey rows of the labels 1075, 1050, 1000, 975, then the columns of points 2 to 4.
    ASSERT_EQ(picture.grid.size(), 7u);
    EXPECT_EQ(picture.grid[0], GraphRow(50, 650, 87));
    EXPECT_EQ(picture.grid[4], (CGraphLine {{70, 423}, {70, 20}}));
    EXPECT_EQ(picture.grid[6], (CGraphLine {{110, 423}, {110, 20}}));
    for (const CGraphCurvePicture& curve : picture.curves)
        EXPECT_TRUE(curve.seasonAverageLines.empty());
    EXPECT_EQ(picture.curves[kAwayAwayCurve].color, 4u);
    EXPECT_EQ(picture.curves[kAwayAwayCurve].legendLine, GraphRow(692, 715, 495));
    EXPECT_EQ(picture.curves[kAwayAwayCurve].legendBoxTopLeft, (CGraphPoint {603, 458}));
    EXPECT_EQ(picture.curves[kAwayAwayCurve].legendBoxBottomRight, (CGraphPoint {638, 478}));
    EXPECT_EQ(picture.curves[kAwayAwayCurve].dottedLegendLines[1], GraphRow(693, 716, 516));

    // Without a limit the last match counts and lifts the axis.
    EXPECT_EQ(BuildGraphSeries(teams, matches, 0, 1, 0, MakePlot()).highest, 1250);
}

TEST(TeamGraphTest, StepForTheFirstCurveWithPoints)
{
    struct Case
    {
        size_t points;
        int step;
    } const cases[] = {{1, 20}, {2, 20}, {30, 20}, {31, 20}, {32, 19}, {61, 10}, {62, 9}};
    for (const Case& c : cases)
        EXPECT_EQ(GetGraphStep(c.points, 600), c.step) << c.points;

    // The away team's 60 matches make 61 points: a step of 10.
    const CTeamArray teams = MakeTeams(3);
    CMatchArray matches;
    for (int day = 1; day <= 60; ++day)
        matches.push_back(MakeMatch(20240800 + day, 1, 2, 1000, 1000, 1000, 1000));
    EXPECT_EQ(BuildGraphSeries(teams, matches, 0, 1, 0, MakePlot()).step, 10);
    // Only 29 of them: 30 points and a step of 20.
    EXPECT_EQ(BuildGraphSeries(teams, matches, 0, 1, 20240830, MakePlot()).step, 20);

    // A home team whose 40 home matches hold home powers but no overall
    // power: its home-power curve (41 points) sets the step before the away
    // team's overall curve, for every curve.
    for (int day = 1; day <= 40; ++day)
        matches.push_back(MakeMatch(20240900 + day, 0, 2, -1, 1000, 1000, 1000));
    const CGraphSeries series = BuildGraphSeries(teams, matches, 0, 1, 0, MakePlot());
    EXPECT_TRUE(series.points[kHomeOverallCurve].empty());
    ASSERT_EQ(series.points[kHomeHomeCurve].size(), 41u);
    EXPECT_EQ(series.step, 15);
    ASSERT_EQ(series.points[kAwayOverallCurve].size(), 61u);
    EXPECT_EQ(series.points[kAwayOverallCurve].back().x, 50 + 60 * 15);
}

// The frame ends at the overall curves' last point when that lies within half
// a step left of the plot's right edge.
TEST(TeamGraphTest, FrameRightEdge)
{
    struct Case
    {
        size_t homePoints, awayPoints;
        int step, right, frameRight, columns;
    } const cases[] = {
        {31, 0, 20, 655, 650, 30}, // last x 650: within 10 of 655
        {0, 31, 20, 661, 661, 30}, // 661 - 10 = 651 is not left of 650
        {31, 4, 20, 650, 650, 30}, // on the edge
        {31, 0, 20, 640, 640, 29}, // beyond the edge: the columns stop there
        {4, 0, 20, 650, 650, 3},
        {1, 0, 20, 650, 650, 0},
        {0, 0, 0, 650, 650, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.homePoints) + " " + std::to_string(c.right));
        CGraphRect plot = MakePlot();
        plot.right = c.right;
        CGraphSeries series;
        series.lowest = 1000;
        series.highest = 1050;
        series.step = c.step;
        series.points[kHomeOverallCurve].resize(c.homePoints);
        series.points[kAwayOverallCurve].resize(c.awayPoints);
        const CGraphPicture picture = BuildGraphPicture(series, plot, {}, kColors);
        EXPECT_EQ(picture.frame, (std::array<CGraphPoint, 5> {{{50, 20}, {50, 423}, {c.frameRight, 423},
                                                               {c.frameRight, 20}, {50, 20}}}));
        EXPECT_EQ(picture.grid.size(), 4u + static_cast<size_t>(c.columns));
        EXPECT_EQ(picture.grid[0].to.x, c.frameRight);
    }
}

// Tangents are halved differences truncated toward zero: the last tangent of
// 287 - 400 is -56 (flooring would give -57 and the samples 379 and 309).
TEST(TeamGraphTest, HermiteSamplesKeepAboveTheBottom)
{
    EXPECT_EQ(GetHermiteSamples({100, 400, 287}, 0), (std::array<int, 6> {100, 147, 218, 295, 361, 400}));
    EXPECT_EQ(GetHermiteSamples({100, 400, 287}, 1), (std::array<int, 6> {400, 401, 378, 343, 308, 287}));
    EXPECT_EQ(GetHermiteSamples({50, 70, 90}, 0), (std::array<int, 6> {50, 52, 56, 61, 65, 70}));
    EXPECT_EQ(GetHermiteSamples({50, 70, 90}, 1), (std::array<int, 6> {70, 74, 78, 83, 87, 90}));

    CGraphRect plot = MakePlot();
    plot.bottom = 400;
    CGraphSeries series;
    series.lowest = 1000;
    series.highest = 1050;
    series.step = 20;
    series.points[kHomeOverallCurve] = {{50, 100}, {70, 400}, {90, 287}};
    series.points[kAwayOverallCurve] = {{50, 200}};
    const CGraphPicture picture = BuildGraphPicture(series, plot, AllOn(), kColors);
    using Points = std::vector<CGraphPoint>;
    const auto& curve = picture.curves[kHomeOverallCurve];
    // The sample at 401 swings below the plot and is drawn on its bottom.
    EXPECT_EQ(curve.samples, (Points {{50, 100}, {52, 147}, {56, 218}, {61, 295}, {65, 361}, {70, 400},
                                      {70, 400}, {74, 400}, {78, 378}, {83, 343}, {87, 308}, {90, 287}}));
    EXPECT_EQ(curve.dots, (Points {{70, 400}, {90, 287}}));
    EXPECT_TRUE(picture.curves[kAwayOverallCurve].samples.empty()) << "one point draws nothing";
    EXPECT_TRUE(picture.curves[kAwayOverallCurve].dots.empty());

    CGraphSwitches hidden = AllOn();
    hidden.on[kHomeOverallCurve][kCurveSwitch] = false;
    const CGraphPicture without = BuildGraphPicture(series, plot, hidden, kColors);
    EXPECT_TRUE(without.curves[kHomeOverallCurve].samples.empty());
    EXPECT_TRUE(without.curves[kHomeOverallCurve].dots.empty());
    EXPECT_EQ(without.curves[kHomeOverallCurve].legendLine, curve.legendLine) << "the legend stays";
}
