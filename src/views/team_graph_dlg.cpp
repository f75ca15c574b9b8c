/*
 * Builds the Team-Graph window and paints it. The constructor lays out a fixed client area, the
 * plot rectangle and, for each curve, a group with three switches and a Color button, then a
 * canvas child over everything, and finally computes the series once. Every paint asks GetPicture
 * for a fresh picture made from the stored series, the switches kept in m_switches and the colours
 * read from the configuration, and Paint only hands its parts to QPainter. Switch clicks and
 * colour choices write the configuration and repaint without rebuilding the series; only
 * SelectTeams rebuilds it. OpenTeamGraph opens, raises or replaces the window.
 */
#include "views/team_graph_dlg.h"

#include "model/globals.h"
#include "platform/messages.h"
#include "platform/qt/qt_ui_service.h"

#include <QCheckBox>
#include <QFont>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPolygon>
#include <QPushButton>

namespace {

// The window cannot be resized, so the plot, the groups and the help label are placed at fixed
// offsets from these two values.
constexpr int kClientWidth = 730;
constexpr int kClientHeight = 560;

struct CCurveControls
{
    const char* caption;
    const char* name; // the prefix of the controls' object names
};

constexpr std::array<CCurveControls, kGraphCurveCount> kCurveControls {{
    {"Home team OP", "homeOp"},
    {"Away team OP", "awayOp"},
    {"Home team HP", "homeHp"},
    {"Away team AP", "awayAp"},
}};

// Indexed by GraphSwitch and appended to the curve's prefix, e.g. curve 0's season switch is named
// "homeOpSeasonAvg".
constexpr const char* kSwitchNames[kGraphSwitchCount] = {"Show", "SeasonAvg", "LastSeasonAvg"};

// The captions of the average switches end before the legend line beside
// them: both take the largest font, from 11 pixels down, in which the longer
// one, this season's, shows whole, whatever font the system gives.
const QString kSeasonAverageCaption = QStringLiteral("Actual season average");
constexpr int kLargestCaptionPixels = 11;
constexpr int kSmallestCaptionPixels = 8;

// Returns the largest pixel size, from 11 down to 8, at which the box showing longest has a size
// hint no wider than width; if even 8 is too wide, the loop ends at 8 and that size is returned.
// The box's own caption is put back, but its font stays at the last size tried.
QFont FitCaptionFont(QCheckBox& box, const QString& longest, int width)
{
    const QString text = box.text();
    box.setText(longest);
    QFont font = box.font();
    for (int pixels = kLargestCaptionPixels; pixels >= kSmallestCaptionPixels; --pixels) {
        font.setPixelSize(pixels);
        box.setFont(font);
        if (box.sizeHint().width() <= width)
            break;
    }
    box.setText(text);
    return font;
}

QString ControlName(int curve, const char* suffix)
{
    return QString::fromLatin1(kCurveControls[static_cast<size_t>(curve)].name) + QString::fromLatin1(suffix);
}

QPoint ToQPoint(const CGraphPoint& point)
{
    return {point.x, point.y};
}

void DrawLines(QPainter& painter, const std::vector<CGraphLine>& lines)
{
    for (const CGraphLine& line : lines)
        painter.drawLine(ToQPoint(line.from), ToQPoint(line.to));
}

QPolygon ToPolygon(const std::vector<CGraphPoint>& points)
{
    QPolygon polygon;
    for (const CGraphPoint& point : points)
        polygon << ToQPoint(point);
    return polygon;
}

// The brush is set to the curve's colour before the dots and the legend box are drawn, so both are
// filled; the box keeps that fill while only the pen changes to the black outline.
void DrawCurve(QPainter& painter, const CGraphCurvePicture& curve)
{
    const QColor color = ToQColor(curve.color);
    painter.setPen(QPen(color, 2));
    painter.setBrush(color);
    painter.drawPolyline(ToPolygon(curve.samples));
    for (const CGraphPoint& dot : curve.dots)
        painter.drawEllipse(ToQPoint(dot), 2, 2);
    painter.drawLine(ToQPoint(curve.legendLine.from), ToQPoint(curve.legendLine.to));
    DrawLines(painter, curve.seasonAverageLines);
    painter.setPen(QPen(Qt::black, 2));
    painter.drawRect(QRect(ToQPoint(curve.legendBoxTopLeft), ToQPoint(curve.legendBoxBottomRight)));
    painter.setPen(QPen(color, 1, Qt::DotLine));
    DrawLines(painter, {curve.dottedLegendLines.begin(), curve.dottedLegendLines.end()});
    DrawLines(painter, curve.lastSeasonLines);
}

// The graph is drawn over the controls, so that a style that shades its group
// boxes does not shade the legends inside them; clicks go through it.
class CGraphCanvas : public QWidget
{
public:
    explicit CGraphCanvas(CTeamGraphDlg* graph)
        : QWidget(graph)
        , m_pGraph(graph)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        QPainter painter(this);
        m_pGraph->Paint(painter);
    }

private:
    const CTeamGraphDlg* m_pGraph;
};

// A negative index such as -1, or one at or past g_arrTeams.size(), is not a team.
bool IsLeagueTeam(int team)
{
    return team >= 0 && static_cast<size_t>(team) < g_arrTeams.size();
}

} // namespace

bool IsTeamPairChosen()
{
    return IsLeagueTeam(g_nHomeTeam) && IsLeagueTeam(g_nAwayTeam);
}

CTeamGraphDlg::CTeamGraphDlg(QWidget* parent)
    : CViewWindow(kTeamGraphWindow, parent)
    , m_nHomeTeam(g_nHomeTeam)
    , m_nAwayTeam(g_nAwayTeam)
    , m_switches(GetConfiguredGraphSwitches())
{
    setObjectName(QStringLiteral("teamGraph"));
    setWindowTitle(QStringLiteral("Team-Graph"));
    setFixedSize(kClientWidth, kClientHeight);
    // The plot leaves room for the axis labels on the left and for the
    // curves' controls and legends below.
    m_plot.left = 50;
    // With the 730×560 client the plot spans x 50 to 690 and y 20 to 430, leaving 130 pixels below
    // it for the legend groups.
    m_plot.top = 20;
    m_plot.right = kClientWidth - 40;
    m_plot.bottom = kClientHeight - 130;
    for (int curve = 0; curve < kGraphCurveCount; ++curve)
        CreateCurveControls(curve);
    auto* help = new QLabel(QStringLiteral("F1 - Help"), this);
    help->setGeometry(kClientWidth - 80, kClientHeight - 15, 75, 14);
    // The canvas must exist before Rebuild, whose Repaint calls m_pCanvas->update(); creating it
    // after the controls and raising it puts it above them.
    m_pCanvas = new CGraphCanvas(this);
    m_pCanvas->setGeometry(rect());
    m_pCanvas->raise();
    Rebuild();
}

// The group of a curve frames its legend: the box beside the curve's switch
// and "Color", the solid line after "Actual season average", the dotted one
// after "Last season average".
void CTeamGraphDlg::CreateCurveControls(int curve)
{
    // Every group starts 152 pixels left of its legend line: curve 0, with its line at 158, gets
    // groupLeft 6, and with the plot bottom at 430 every group spans y 442 to 546.
    const CGraphLegendPlace& place = kGraphLegendPlaces[static_cast<size_t>(curve)];
    const int groupLeft = place.line - 152;
    const int groupTop = m_plot.bottom + 12;
    auto* group = new QGroupBox(QString::fromLatin1(kCurveControls[static_cast<size_t>(curve)].caption), this);
    group->setObjectName(ControlName(curve, "Group"));
    group->setGeometry(groupLeft, groupTop, 178, 104);

    const auto boxAt = [&](GraphSwitch which, const QString& text, int x, int legendRow, int width) {
        auto* box = new QCheckBox(text, group);
        box->setObjectName(ControlName(curve, kSwitchNames[which]));
        // Child geometry is relative to the group; each box is 18 pixels high and centred on its
        // legend row, e.g. curve 0's switch on row 45 sits at x 5, y 430 + 45 - 9 - 442 = 24
        // inside the group.
        box->setGeometry(x - groupLeft, m_plot.bottom + legendRow - 9 - groupTop, width, 18);
        if (!text.isEmpty())
            box->setFont(FitCaptionFont(*box, kSeasonAverageCaption, width));
        box->setChecked(m_switches.Get(curve, which));
        connect(box, &QCheckBox::clicked, this, [this, curve, which] { OnSwitchClicked(curve, which); });
        m_pSwitchBoxes[static_cast<size_t>(curve)][which] = box;
    };
    const int boxMiddle = (kGraphLegendBoxTop + kGraphLegendBoxBottom) / 2;
    const int boxLeft = groupLeft + 5;
    boxAt(kCurveSwitch, QString(), boxLeft, boxMiddle, 20);
    // line - 2 - boxLeft is 152 - 2 - 5 = 145 for every curve, so each average caption ends 2
    // pixels before its legend line.
    const int textWidth = place.line - 2 - boxLeft;
    boxAt(kSeasonAverageSwitch, kSeasonAverageCaption, boxLeft, kGraphLegendLineRow, textWidth);
    boxAt(kLastSeasonAverageSwitch, QStringLiteral("Last season average"), boxLeft, kGraphDottedLegendRow, textWidth);

    auto* color = new QPushButton(QStringLiteral("Color"), group);
    color->setObjectName(ControlName(curve, "Color"));
    // The button starts 8 pixels right of the legend box, ends at groupLeft + 170 and reaches 3
    // pixels past the box above and below; for curve 0 that is x 118 to 176 and y 462 to 488 in
    // the window.
    color->setGeometry(place.boxRight + 8 - groupLeft, m_plot.bottom + kGraphLegendBoxTop - 3 - groupTop,
                       groupLeft + 170 - (place.boxRight + 8), 26);
    connect(color, &QPushButton::clicked, this, [this, curve] { OnColor(curve); });
}

void CTeamGraphDlg::Rebuild()
{
    CWaitCursor wait;
    m_series = BuildGraphSeries(g_arrTeams, g_arrMatches, m_nHomeTeam, m_nAwayTeam, g_nMatchDateLimit, m_plot);
    Repaint();
}

void CTeamGraphDlg::SelectTeams()
{
    if (!IsTeamPairChosen())
        return;
    m_nHomeTeam = g_nHomeTeam;
    m_nAwayTeam = g_nAwayTeam;
    Rebuild();
}

void CTeamGraphDlg::OnSwitchClicked(int curve, GraphSwitch which)
{
    // Every check box is read back, not only the clicked one, so m_switches always equals what the
    // boxes show.
    for (size_t index = 0; index < m_pSwitchBoxes.size(); ++index) {
        for (size_t box = 0; box < m_pSwitchBoxes[index].size(); ++box)
            m_switches.on[index][box] = m_pSwitchBoxes[index][box]->isChecked();
    }
    // Only the clicked switch is written to its configuration value, as 1 or 0.
    GetGraphSwitchSetting(curve, which) = m_switches.Get(curve, which) ? 1 : 0;
    Repaint();
}

void CTeamGraphDlg::OnColor(int curve)
{
    ColorRef& color = GetGraphColorSetting(curve);
    ColorRef chosen = color;
    // When AskColor returns false, the configured colour stays as it was and nothing is repainted.
    if (!GetMessageService().AskColor(color, chosen))
        return;
    color = chosen;
    Repaint();
}

CGraphPicture CTeamGraphDlg::GetPicture() const
{
    // Colours are read from the configuration on every call; the switches come from m_switches and
    // the series from the last Rebuild.
    return BuildGraphPicture(m_series, m_plot, m_switches, GetConfiguredGraphColors());
}

void CTeamGraphDlg::Paint(QPainter& painter) const
{
    const CGraphPicture picture = GetPicture();
    painter.setPen(QPen(Qt::black, 2));
    painter.drawPolyline(ToPolygon({picture.frame.begin(), picture.frame.end()}));

    QFont font(QStringLiteral("Times New Roman"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(20);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(palette().color(QPalette::WindowText));
    for (const CGraphLabel& label : picture.labels)
        painter.drawText(QRect(ToQPoint(label.topLeft), QSize(60, 30)), Qt::AlignLeft | Qt::AlignTop,
                         ToQString(label.text));

    for (const CGraphCurvePicture& curve : picture.curves)
        DrawCurve(painter, curve);

    // Drawn last, so the grid lies over the curves; the brush that DrawCurve left in a curve
    // colour is cleared first.
    painter.setPen(QPen(QColor(100, 100, 100), 1));
    painter.setBrush(Qt::NoBrush);
    DrawLines(painter, picture.grid);
}

void CTeamGraphDlg::Repaint()
{
    m_pCanvas->update();
}

void CTeamGraphDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    CViewWindow::keyPressEvent(event);
}

void OpenTeamGraph()
{
    // A choice cleared by a reload leaves the button enabled: it opens nothing.
    if (!IsTeamPairChosen())
        return;
    // The cast yields null when no window of this kind is open or it is not a CTeamGraphDlg; then
    // a new window is opened.
    if (auto* open = dynamic_cast<CTeamGraphDlg*>(GetViewWindow(kTeamGraphWindow))) {
        if (open->GetHomeTeam() == g_nHomeTeam && open->GetAwayTeam() == g_nAwayTeam) {
            RaiseViewWindow(open);
            return;
        }
        CloseWindowOfKind(kTeamGraphWindow);
    }
    OpenViewWindow(kTeamGraphWindow, [] { return new CTeamGraphDlg; });
}
