/*
 * Builds the league statistics window: two one-row summary lists, each with five read-only boxes,
 * a depth choice for the earlier seasons, and a statistic choice whose table fills the base
 * window's list. The constructor lays out these controls above the base layout, fills both
 * choices, then fills the summaries before the first build. FillSeasonSummaries sorts the shared
 * g_arrMatches oldest first before it summarises, so it reorders the array that the statistic
 * builder reads afterwards. BuildTable takes the statistic choice's current index as the kind and
 * records that kind's CSV headers before building.
 */
#include "views/league_statistics_dlg.h"

#include "model/competition_list.h"
#include "model/globals.h"
#include "model/record_sorts.h"
#include "platform/messages.h"
#include "platform/qt/qt_ui_service.h"
#include "ui/color_list_ctrl.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Object names of the actual season's boxes, in the order home-win %, draw %, away-win %, home
// goals, away goals; ShowSummary fills the boxes in that same order.
constexpr const char* kActualBoxNames[5] = {"actualHomeWinPercent", "actualDrawPercent", "actualAwayWinPercent",
                                            "actualHomeGoals", "actualAwayGoals"};
constexpr const char* kPreviousBoxNames[5] = {"previousHomeWinPercent", "previousDrawPercent",
                                              "previousAwayWinPercent", "previousHomeGoals", "previousAwayGoals"};

// A summary list of one row.
CColorListCtrl* MakeSummaryList(const char* name, bool overtimeResults, QWidget* parent)
{
    auto* list = new CColorListCtrl(parent);
    list->setObjectName(QLatin1String(name));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The columns come from summarising an empty match array, which gives the summary's columns
    // and no row, so the list's columns depend only on overtimeResults.
    AddViewColumns(*list, SummariseActualSeason({}, overtimeResults).table);
    // Header height plus exactly one row plus both frame edges: the list shows its single summary
    // row without a scroll bar.
    list->setFixedHeight(list->horizontalHeader()->sizeHint().height() +
                         list->verticalHeader()->defaultSectionSize() + 2 * list->frameWidth());
    return list;
}

// "Results perc. :" with three boxes and "Avg.goals per match :" with two.
QHBoxLayout* MakeSummaryBoxes(std::array<QLineEdit*, 5>& boxes, const char* const (&names)[5], QWidget* parent)
{
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Results perc. :"), parent));
    for (size_t box = 0; box < boxes.size(); ++box) {
        // The second label goes in before box 3, so boxes 0 to 2 follow the results label and
        // boxes 3 and 4 the goals label; the names array must keep that order.
        if (box == 3)
            row->addWidget(new QLabel(QStringLiteral("Avg.goals per match :"), parent));
        boxes[box] = new QLineEdit(parent);
        boxes[box]->setObjectName(QLatin1String(names[box]));
        boxes[box]->setReadOnly(true);
        boxes[box]->setAlignment(Qt::AlignCenter);
        boxes[box]->setFixedWidth(48);
        row->addWidget(boxes[box]);
    }
    row->addStretch(1);
    return row;
}

} // namespace

CLeagueStatisticsDlg::CLeagueStatisticsDlg(QWidget* parent)
    : CStatisticsWindow(kLeagueStatisticsWindow, "league statistics", parent)
{
    setObjectName(QStringLiteral("leagueStatistics"));
    const bool overtimeResults = HasOvertimeResults();

    auto* top = new QVBoxLayout;
    auto* heading = new QHBoxLayout;
    heading->addWidget(new QLabel(QStringLiteral("Actual season"), this));
    heading->addStretch(1);
    heading->addWidget(new QLabel(QStringLiteral("F1 - Help"), this));
    top->addLayout(heading);
    m_pActualList = MakeSummaryList("actualSeasonList", overtimeResults, this);
    top->addWidget(m_pActualList);
    top->addLayout(MakeSummaryBoxes(m_actualBoxes, kActualBoxNames, this));

    auto* previous = new QHBoxLayout;
    previous->addWidget(new QLabel(QStringLiteral("Previous season(s)"), this));
    m_pPreviousSeasonsChoice = MakeChoice("previousSeasonsChoice");
    previous->addWidget(m_pPreviousSeasonsChoice);
    previous->addStretch(1);
    top->addLayout(previous);
    m_pPreviousList = MakeSummaryList("previousSeasonsList", overtimeResults, this);
    top->addWidget(m_pPreviousList);
    top->addLayout(MakeSummaryBoxes(m_previousBoxes, kPreviousBoxNames, this));

    auto* statistic = new QHBoxLayout;
    statistic->addStretch(1);
    statistic->addWidget(new QLabel(QStringLiteral("Statistics"), this));
    m_pStatisticChoice = MakeChoice("statisticChoice");
    statistic->addWidget(m_pStatisticChoice);
    statistic->addStretch(1);
    top->addLayout(statistic);
    // Index 0 puts the summaries and choices above whatever the base window's layout already
    // holds.
    GetLayout().insertLayout(0, top);

    m_nDeepestPreviousSeason = ::GetDeepestPreviousSeason(g_arrHistorySeasons);
    m_nPreviousSeasons = GetDefaultPreviousSeasons(m_nDeepestPreviousSeason);
    // Items are "1" up to the deepest season, so item index is depth minus 1: with a deepest of 5
    // and a default of 3, index 2 is selected.
    for (int depth = 1; depth <= m_nDeepestPreviousSeason; ++depth)
        m_pPreviousSeasonsChoice->addItem(QString::number(depth));
    // With no earlier seasons the choice is empty, and -1 leaves it without a current item.
    m_pPreviousSeasonsChoice->setCurrentIndex(m_pPreviousSeasonsChoice->count() > 0 ? m_nPreviousSeasons - 1 : -1);
    for (const std::string& name : GetLeagueStatisticNames())
        m_pStatisticChoice->addItem(ToQString(name));
    m_pStatisticChoice->setCurrentIndex(0);
    // activated comes from the user only.
    connect(m_pPreviousSeasonsChoice, &QComboBox::activated, this, &CLeagueStatisticsDlg::OnSelEndOkPreviousSeasons);
    connect(m_pStatisticChoice, &QComboBox::activated, this, &CLeagueStatisticsDlg::OnSelEndOkStatistic);

    // The summaries come first: their date sort fixes the match order, which decides the name
    // spelling each statistic row keeps.
    FillSeasonSummaries();
    Build();
}

void CLeagueStatisticsDlg::FillSeasonSummaries()
{
    CWaitCursor wait;
    // The scorer rows keep a name as first met: oldest match first.
    SortMatchesByDate(g_arrMatches, 0, static_cast<int>(g_arrMatches.size()) - 1, true);
    const bool overtimeResults = HasOvertimeResults();
    // The overtime flag is read again at each fill, not kept from construction.
    ShowSummary(*m_pActualList, SummariseActualSeason(g_arrMatches, overtimeResults), m_actualBoxes);
    ShowSummary(*m_pPreviousList, SummarisePreviousSeasons(g_arrHistorySeasons, m_nPreviousSeasons, overtimeResults),
                m_previousBoxes);
}

void CLeagueStatisticsDlg::ShowSummary(CColorListCtrl& list, const CSeasonSummary& summary,
                                       const std::array<QLineEdit*, 5>& boxes)
{
    DrawViewRows(list, summary.table);
    // Pairs each summary text with the box at the same index; a summary without matches has empty
    // texts and so empties the boxes.
    const std::string* texts[5] = {&summary.homeWinPercent, &summary.drawPercent, &summary.awayWinPercent,
                                   &summary.homeGoalsPerMatch, &summary.awayGoalsPerMatch};
    for (size_t box = 0; box < boxes.size(); ++box)
        boxes[box]->setText(ToQString(*texts[box]));
}

void CLeagueStatisticsDlg::OnSelEndOkPreviousSeasons(int index)
{
    if (index < 0 || index >= m_pPreviousSeasonsChoice->count())
        return;
    m_pPreviousSeasonsChoice->setCurrentIndex(index);
    // The depth is read from the item's text; since the items are "1" upward, that text is the
    // index plus 1.
    m_nPreviousSeasons = m_pPreviousSeasonsChoice->itemText(index).toInt();
    // Both blocks are rebuilt, and the matches sorted again, even though only the previous-seasons
    // block reads the depth.
    FillSeasonSummaries();
}

void CLeagueStatisticsDlg::OnSelEndOkStatistic(int index)
{
    if (index < 0 || index >= m_pStatisticChoice->count())
        return;
    // The build reads currentIndex, so the choice must point at the new kind first.
    m_pStatisticChoice->setCurrentIndex(index);
    // Without goal details the list keeps "No statistics available".
    if (g_bGoalDetails != 0)
        Build();
}

std::vector<CViewColumn> CLeagueStatisticsDlg::SetupStatisticsColumns(int kind)
{
    // The headers are recorded before the columns are returned, so a CSV written later carries the
    // headers of the kind built last.
    RecordHeaders(GetStatisticsHeaders(kind, g_bGoalDetails != 0));
    return ::SetupStatisticsColumns(kind, g_bGoalDetails != 0);
}

CViewTable CLeagueStatisticsDlg::BuildTable()
{
    // The choice lists the statistic names in kind order, so its index is the kind.
    const int kind = m_pStatisticChoice->currentIndex();
    // Called for its recording of the CSV headers: the returned columns are dropped, and the table
    // brings its own.
    SetupStatisticsColumns(kind);
    return BuildLeagueStatistic(kind, g_arrMatches, g_arrTeams, g_bGoalDetails != 0);
}

QString CLeagueStatisticsDlg::GetTitle() const
{
    return QStringLiteral("League statistics (") + ToQString(g_strCompetitionName) + QStringLiteral(")");
}

std::string CLeagueStatisticsDlg::GetStatisticTitle() const
{
    // Joins the window title and the chosen statistic's text with " : ".
    return ToStdString(windowTitle()) + " : " + ToStdString(m_pStatisticChoice->currentText());
}

void OpenLeagueStatistics()
{
    OpenViewWindow(kLeagueStatisticsWindow, [] { return new CLeagueStatisticsDlg; });
}
