/*
 * Tests the team graph window that the Graph main command opens for the chosen pair in g_nHomeTeam
 * and g_nAwayTeam. SetUp starts the field cipher, points the data folder at a temporary folder,
 * builds three teams and five matches on consecutive days with stored pre-match powers, chooses
 * pair 0-1 and registers the view commands; TearDown closes windows and clears that state again.
 * The tests compare the window's series with BuildGraphSeries for the same data and plot, count
 * rendered pixels, round-trip switches and colours through the saved configuration, check that a
 * cleared or out-of-range choice leaves an open graph untouched, and check the layout of the
 * legend captions.
 */
#include "model/globals.h"
#include "platform/qt/qt_ui_service.h"
#include "storage/data_files.h"
#include "storage/field_cipher.h"
#include "support/test_support.h"
#include "ui/main_commands.h"
#include "view_window_fixtures.h"
#include "views/team_graph_dlg.h"
#include "views/view_commands.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QPushButton>

namespace {

class TeamGraphDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(InitFieldCipher(error, 777u)) << error;
        SetDefaultConfiguration();
        g_strDataDir = m_folder.Path();
        g_nMatchDateLimit = 0;
        // Three teams with stored powers before each match.
        g_arrTeams.clear();
        for (const char* name : {"Alpha", "Beta", "Gamma"}) {
            CTeamData team;
            // Ids follow push order, so Alpha, Beta and Gamma are 0, 1 and 2.
            team.SetNameAndId(static_cast<int>(g_arrTeams.size()), name);
            team.SetCurrentPowers(1040, 1060, 1020);
            g_arrTeams.push_back(team);
        }
        g_arrMatches.clear();
        // Team 0 plays four of these matches, teams 1 and 2 three each.
        const int pairs[][2] = {{0, 1}, {1, 2}, {2, 0}, {1, 0}, {0, 2}};
        int date = 20240801;
        for (const auto& pair : pairs) {
            CMatchData match;
            // The post-increment gives the match the current date and leaves date one day on, so
            // the powers below use the next day: the 1 August match gets 20240802 % 7 = 1 and % 5
            // = 2, hence 1010 and 980.
            match.SetDate(date++);
            match.SetTeams(pair[0], pair[1]);
            match.SetPreMatchPowers(1000 + date % 7 * 10, 1000 - date % 5 * 10, 1010, 990);
            g_arrMatches.push_back(match);
        }
        Choose(0, 1);
        RegisterViewCommands();
    }
    void TearDown() override
    {
        CloseOtherWindows(-1);
        g_arrTeams.clear();
        g_arrMatches.clear();
        // No pair stays chosen for the next test.
        Choose(-1, -1);
        ReleaseFieldCipher();
        g_strDataDir.clear();
    }

    static void Choose(int home, int away)
    {
        g_nHomeTeam = home;
        g_nAwayTeam = away;
    }
    // Null while no window of kTeamGraphWindow is open or if that window is of another type.
    static CTeamGraphDlg* Graph() { return dynamic_cast<CTeamGraphDlg*>(GetViewWindow(kTeamGraphWindow)); }
    // Throws rather than asserting, because gtest's ASSERT macros only work in functions returning
    // void and this one returns a reference.
    static CTeamGraphDlg& Open()
    {
        RunMainCommandOpener(MainCommand::Graph);
        if (!Graph())
            throw std::runtime_error("no graph");
        return *Graph();
    }
    // Throws with the missing object name, for the same reason as Open.
    template <class Control>
    static Control& Find(CTeamGraphDlg& window, const char* name)
    {
        auto* control = window.findChild<Control*>(QString::fromLatin1(name));
        if (!control)
            throw std::runtime_error(name);
        return *control;
    }

    CTempFolder m_folder;
};

// Flattens all curves into one list, so two series compare point by point regardless of how points
// split into curves.
std::vector<CGraphPoint> AllPoints(const CGraphSeries& series)
{
    std::vector<CGraphPoint> points;
    for (const auto& curve : series.points)
        points.insert(points.end(), curve.begin(), curve.end());
    return points;
}

} // namespace

TEST_F(TeamGraphDlgTest, OpensForThePairAndDrawsItsSeries)
{
    CTeamGraphDlg& window = Open();
    EXPECT_EQ(window.windowTitle(), "Team-Graph");
    EXPECT_EQ(window.GetHomeTeam(), 0);
    EXPECT_EQ(window.GetAwayTeam(), 1);
    EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "a fixed size";
    const CGraphRect& plot = window.GetPlot();
    // The plot keeps margins of 50 left, 20 top, 40 right and 130 bottom inside the fixed window.
    EXPECT_EQ(plot.left, 50);
    EXPECT_EQ(plot.top, 20);
    EXPECT_EQ(plot.right, window.width() - 40);
    EXPECT_EQ(plot.bottom, window.height() - 130);
    EXPECT_EQ(AllPoints(window.GetSeries()), AllPoints(BuildGraphSeries(g_arrTeams, g_arrMatches, 0, 1, 0, plot)));
    EXPECT_EQ(Find<QGroupBox>(window, "awayApGroup").title(), "Away team AP");

    // The same pair raises the window; another replaces it.
    EXPECT_EQ(&Open(), &window);
    // A different home team makes the next Open rebuild for pair 2-1.
    Choose(2, 1);
    CTeamGraphDlg& other = Open();
    EXPECT_EQ(other.GetHomeTeam(), 2);
    EXPECT_EQ(AllPoints(other.GetSeries()), AllPoints(BuildGraphSeries(g_arrTeams, g_arrMatches, 2, 1, 0, plot)));
}

TEST_F(TeamGraphDlgTest, PaintingDrawsTheFrameCurvesAndLegends)
{
    // Distinct colours let the pixel counts below tell the home curve and the away legend apart.
    g_clrGraphHomeOp = MakeRgb(200, 10, 30);
    g_clrGraphAwayOp = MakeRgb(20, 40, 220);
    CTeamGraphDlg& window = Open();
    QImage image(window.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    window.render(&image);

    // Later lines may cross a pixel: count them instead of probing one.
    const auto count = [&image](QRect area, const QColor& color) {
        int found = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x)
                found += image.pixelColor(x, y) == color ? 1 : 0;
        }
        return found;
    };
    const CGraphRect& plot = window.GetPlot();
    const int height = plot.bottom - plot.top;
    // A one-pixel-wide column on the plot's left edge must be black over more than half its
    // height.
    EXPECT_GT(count(QRect(plot.left, plot.top, 1, height), Qt::black), height / 2) << "the frame's left side";
    const CGraphPicture picture = window.GetPicture();
    ASSERT_GE(picture.curves[kHomeOverallCurve].samples.size(), 6u);
    // More than 40 pixels of the home colour inside the plot show the curve was drawn.
    EXPECT_GT(count(QRect(plot.left, plot.top, plot.right - plot.left, height), ToQColor(g_clrGraphHomeOp)), 40)
        << "the home team's curve";
    const CGraphCurvePicture& away = picture.curves[kAwayOverallCurve];
    const QRect box(QPoint(away.legendBoxTopLeft.x, away.legendBoxTopLeft.y),
                    QPoint(away.legendBoxBottomRight.x, away.legendBoxBottomRight.y));
    // The centre pixel of the away curve's legend box, taken from the picture's coordinates, must
    // have the away colour.
    EXPECT_EQ(image.pixelColor(box.center()), ToQColor(g_clrGraphAwayOp)) << "the legend box";
}

// The switches and colours are the configuration's: what the user sets is
// saved with it and read back by the next graph.
TEST_F(TeamGraphDlgTest, SwitchesAndColoursSurviveAConfigurationSaveAndLoad)
{
    CTeamGraphDlg& window = Open();
    EXPECT_TRUE(Find<QCheckBox>(window, "homeOpShow").isChecked());
    QCheckBox& awayApSeason = Find<QCheckBox>(window, "awayApSeasonAvg");
    EXPECT_FALSE(awayApSeason.isChecked());
    // One click sets both the window's switch and the configuration global.
    awayApSeason.click();
    EXPECT_TRUE(window.GetSwitches().Get(kAwayAwayCurve, kSeasonAverageSwitch));
    EXPECT_EQ(g_bGraphAwayApSeasonAvg, 1);
    Find<QCheckBox>(window, "homeOpShow").click();
    EXPECT_EQ(g_bGraphHomeOpShow, 0);
    EXPECT_TRUE(window.GetPicture().curves[kHomeOverallCurve].samples.empty()) << "the curve is hidden at once";

    {
        // The scripted dialogs answer the colour picker with RGB 1, 2, 3 only inside this scope.
        CScriptedDialogs dialogs;
        dialogs.colorAnswer = MakeRgb(1, 2, 3);
        Find<QPushButton>(window, "homeHpColor").click();
    }
    EXPECT_EQ(g_clrGraphHomeHp, MakeRgb(1, 2, 3));
    EXPECT_EQ(window.GetPicture().curves[kHomeHomeCurve].color, MakeRgb(1, 2, 3));

    // The window is closed first, so the reopened one below must read its state from the loaded
    // configuration.
    CloseWindowOfKind(kTeamGraphWindow);
    {
        // Collects any message shown while saving and loading; none may appear.
        CRecordingMessages messages;
        SaveConfiguration();
        SetDefaultConfiguration();
        // Defaults reset the switch to 0, so the 1 read after loading comes from the saved file.
        EXPECT_EQ(g_bGraphAwayApSeasonAvg, 0);
        LoadConfiguration();
        EXPECT_TRUE(messages.messages.empty());
    }
    EXPECT_EQ(g_bGraphAwayApSeasonAvg, 1);
    EXPECT_EQ(g_bGraphHomeOpShow, 0);
    EXPECT_EQ(g_clrGraphHomeHp, MakeRgb(1, 2, 3));
    CTeamGraphDlg& reopened = Open();
    EXPECT_TRUE(Find<QCheckBox>(reopened, "awayApSeasonAvg").isChecked());
    EXPECT_FALSE(Find<QCheckBox>(reopened, "homeOpShow").isChecked());
    EXPECT_FALSE(reopened.GetSwitches().Get(kHomeOverallCurve, kCurveSwitch));
}

// A choice cleared to -1 (or an index past the teams) opens nothing and
// leaves an open graph as it is; the next real choice rebuilds it.
TEST_F(TeamGraphDlgTest, AClearedChoiceKeepsTheGraph)
{
    // Either team -1, the away team 3 (one past the three teams), or both -1.
    const std::pair<int, int> cleared[] = {{-1, 1}, {0, -1}, {0, 3}, {-1, -1}};
    for (const auto& [home, away] : cleared) {
        Choose(home, away);
        RunMainCommandOpener(MainCommand::Graph);
        // With no graph open, none of these choices opens one.
        EXPECT_EQ(Graph(), nullptr) << home << " " << away;
    }

    Choose(0, 1);
    CTeamGraphDlg& window = Open();
    const std::vector<CGraphPoint> shown = AllPoints(window.GetSeries());
    // Data that changed under a cleared choice must not show until a pair is chosen.
    g_arrMatches.front().SetPreMatchPowers(1400, 1400, 1400, 1400);
    for (const auto& [home, away] : cleared) {
        Choose(home, away);
        // A selection update under a cleared choice must neither retarget nor redraw the open
        // window.
        UpdateSelectionInWindows(true);
        RunMainCommandOpener(MainCommand::Graph);
        ASSERT_EQ(Graph(), &window);
        EXPECT_EQ(window.GetHomeTeam(), 0);
        EXPECT_EQ(window.GetAwayTeam(), 1);
        EXPECT_EQ(AllPoints(window.GetSeries()), shown);
    }

    Choose(1, 2);
    // A valid pair rebuilds the open window through the selection update alone, with no opener
    // call.
    UpdateSelectionInWindows(true);
    ASSERT_EQ(Graph(), &window);
    EXPECT_EQ(window.GetHomeTeam(), 1);
    EXPECT_EQ(window.GetAwayTeam(), 2);
    EXPECT_EQ(AllPoints(window.GetSeries()),
              AllPoints(BuildGraphSeries(g_arrTeams, g_arrMatches, 1, 2, 0, window.GetPlot())));
    // The series now reflects the 1400 powers set while the choice was cleared.
    EXPECT_EQ(window.GetSeries().highest, 1450);
}

// The captions of the average switches show whole, each ending before its
// legend line, and every curve's controls lie inside the window.
TEST_F(TeamGraphDlgTest, TheLegendsCaptionsFitBesideTheirLines)
{
    CTeamGraphDlg& window = Open();
    const char* const curves[] = {"homeOp", "awayOp", "homeHp", "awayAp"};
    for (size_t curve = 0; curve < std::size(curves); ++curve) {
        const QString name = QString::fromLatin1(curves[curve]);
        auto& group = Find<QGroupBox>(window, (name + "Group").toLatin1().constData());
        EXPECT_LE(group.geometry().right(), window.width() - 1) << curves[curve];
        for (const char* suffix : {"SeasonAvg", "LastSeasonAvg"}) {
            auto& box = Find<QCheckBox>(window, (name + suffix).toLatin1().constData());
            SCOPED_TRACE(box.text().toStdString() + " of " + curves[curve]);
            // A size hint wider than the box means the caption is clipped.
            EXPECT_LE(box.sizeHint().width(), box.width()) << "the caption is cut off";
            const int right = box.mapTo(&window, QPoint(box.width() - 1, 0)).x();
            // kGraphLegendPlaces is indexed in the order of curves above, and each caption's right
            // edge in window coordinates must lie left of its curve's legend line.
            EXPECT_LT(right, kGraphLegendPlaces[curve].line);
        }
    }
}
