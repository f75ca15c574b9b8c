/*
 * Builds and drives the power comparison window: two sortable lists side by side (the home team's
 * matches left, the away team's right) over seven read-only boxes. The constructor makes the lists
 * and boxes, then FillLists computes a CMatchPowersView through ComputeMatchPowers and draws its
 * rows and box texts into them. Refresh follows the main window's chosen pair and date limit,
 * either refilling or only recolouring. Each list reads and writes its sort state through pointers
 * to the mode's global settings, so a click or a reset carries over to later windows of that mode.
 */
#include "views/match_powers_dlg.h"

#include "model/globals.h"
#include "platform/qt/qt_ui_service.h"
#include "ui/color_list_ctrl.h"
#include "ui/list_helpers.h"
#include "ui/list_print_job.h"
#include "views/match_details_dlg.h"
#include "views/table_view_window.h"

#include <QContextMenuEvent>
#include <QFont>
#include <QGridLayout>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>

#include <memory>
#include <tuple>
#include <utility>

namespace {

// How many rows each list's minimum height leaves room for below its header.
constexpr int kListRows = 9;

// Negative indexes and indexes at or past the size of g_arrTeams are rejected.
bool IsTeamIndex(int team)
{
    return team >= 0 && static_cast<size_t>(team) < g_arrTeams.size();
}

bool IsValidChoice()
{
    return IsTeamIndex(g_nHomeTeam) && IsTeamIndex(g_nAwayTeam);
}

// The saved sort pair (order, column) of a mode's home or away list.
std::pair<int*, int*> GetSortPair(int mode, bool homeList)
{
    switch (mode) {
    case kCurrentPowerWindow:
        return homeList ? std::pair{&g_nCurrentPowerHomeSortOrder, &g_nCurrentPowerHomeSortColumn}
                        : std::pair{&g_nCurrentPowerAwaySortOrder, &g_nCurrentPowerAwaySortColumn};
    case kHomeAwayPowerWindow:
        return homeList ? std::pair{&g_nHomeAwayPowerHomeSortOrder, &g_nHomeAwayPowerHomeSortColumn}
                        : std::pair{&g_nHomeAwayPowerAwaySortOrder, &g_nHomeAwayPowerAwaySortColumn};
    default:
        return homeList ? std::pair{&g_nOverallPowerHomeSortOrder, &g_nOverallPowerHomeSortColumn}
                        : std::pair{&g_nOverallPowerAwaySortOrder, &g_nOverallPowerAwaySortColumn};
    }
}

// A saved order counts only when both values are 0 or more and the column exists in the header; -1
// in either means nothing is saved.
bool HasSavedOrder(const int* sortOrder, const int* sortColumn, const CColorListCtrl& list)
{
    return *sortOrder >= 0 && *sortColumn >= 0 && *sortColumn < list.GetHeaderColumnCount();
}

// The colour of a power box's text for its marker: near the lowest red, near
// the highest blue.
void ShowMarker(QLineEdit& box, int marker)
{
    // Starting from the parent's palette rather than the box's own means a marker of 0 puts back
    // the plain text colour after an earlier red or blue one.
    QPalette colors = box.parentWidget()->palette();
    if (marker == 1)
        colors.setColor(QPalette::Text, QColor(255, 0, 0));
    else if (marker == 2)
        colors.setColor(QPalette::Text, QColor(50, 150, 250));
    box.setPalette(colors);
}

QLabel* MakeLabel(const char* text, QWidget* parent)
{
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

// The window keeps the teams it was given and the date limit current when it is made; Refresh
// compares these with the globals to decide whether to refill.
CMatchPowersDlg::CMatchPowersDlg(int homeTeam, int awayTeam, int mode, QWidget* parent)
    : CViewWindow(mode, parent)
    , m_nHomeTeam(homeTeam)
    , m_nAwayTeam(awayTeam)
    , m_nDateLimit(g_nMatchDateLimit)
{
    setObjectName(QStringLiteral("matchPowers"));
    auto* layout = new QVBoxLayout(this);
    auto* lists = new QHBoxLayout;
    lists->addWidget(AddList(true, "homeList"), 1);
    lists->addWidget(AddList(false, "awayList"), 1);
    layout->addLayout(lists, 1);

    auto* boxes = new QGridLayout;
    m_pHomeLowest = AddBox("homeLowest");
    m_pHomePower = AddBox("homePower");
    m_pHomeHighest = AddBox("homeHighest");
    m_pDifference = AddBox("difference");
    m_pAwayLowest = AddBox("awayLowest");
    m_pAwayPower = AddBox("awayPower");
    m_pAwayHighest = AddBox("awayHighest");
    // Pairs in shown order, home lowest, power and highest, the difference, then the away three;
    // each label goes on grid row 0 above its box on row 1.
    const std::pair<const char*, QLineEdit*> shown[] = {
        {"Min.Value", m_pHomeLowest}, {"Home Team", m_pHomePower}, {"Max.Value", m_pHomeHighest},
        {"Difference", m_pDifference}, {"Min.Value", m_pAwayLowest}, {"Away Team", m_pAwayPower},
        {"Max.Value", m_pAwayHighest}};
    int column = 0;
    for (const auto& [text, box] : shown) {
        boxes->addWidget(MakeLabel(text, this), 0, column);
        boxes->addWidget(box, 1, column);
        ++column;
    }
    layout->addLayout(boxes);
    auto* help = new QLabel(QStringLiteral("F1 - Help"), this);
    layout->addWidget(help, 0, Qt::AlignRight);

    // Must come after the lists and boxes exist, as FillLists draws into the lists and ShowBoxes
    // writes the boxes.
    FillLists();
    UpdateTitle();
}

CColorListCtrl* CMatchPowersDlg::AddList(bool homeList, const char* objectName)
{
    CSide& side = Side(homeList);
    side.list = new CColorListCtrl(this);
    side.list->setObjectName(QLatin1String(objectName));
    side.list->setSelectionMode(QAbstractItemView::SingleSelection);
    // The pointers go into the mode's global settings, so an order chosen here is what the next
    // window of the same mode starts with.
    std::tie(side.sortOrder, side.sortColumn) = GetSortPair(GetMode(), homeList);
    CViewTable headers;
    headers.columns = GetMatchPowersColumns(GetMode());
    AddViewColumns(*side.list, headers);
    // One sort state per column, each unsorted (-1), before one of them gets the saved or default
    // state.
    for (size_t index = 0; index < headers.columns.size(); ++index)
        side.list->AddSortState(-1);
    // Without a saved order the rows stand newest first, as they arrive.
    if (HasSavedOrder(side.sortOrder, side.sortColumn, *side.list))
        side.list->SetSortState(*side.sortColumn, *side.sortOrder);
    else
        side.list->SetSortState(0, 0);
    // Header height plus kListRows default rows plus the frame at top and bottom; a 20-pixel
    // header, 18-pixel rows and a 1-pixel frame give 20 + 162 + 2 = 184 pixels.
    side.list->setMinimumHeight(side.list->horizontalHeader()->sizeHint().height() +
                                kListRows * side.list->verticalHeader()->defaultSectionSize() +
                                2 * side.list->frameWidth());
    // Each lambda captures homeList, so one handler serves both lists.
    connect(side.list, &CColorListCtrl::columnClicked, this,
            [this, homeList](int clicked) { OnColumnClick(homeList, clicked); });
    connect(side.list, &CColorListCtrl::cellDoubleClicked, this, [this, homeList] { OnMatchDetails(homeList); });
    connect(side.list, &CColorListCtrl::rightClicked, this, [this](const QPoint& position) {
        // The caller owns what CreateMenu returns; the unique_ptr deletes the menu once exec
        // returns.
        const std::unique_ptr<QMenu> menu(CreateMenu());
        menu->exec(position);
    });
    return side.list;
}

QLineEdit* CMatchPowersDlg::AddBox(const char* objectName)
{
    auto* box = new QLineEdit(this);
    box->setObjectName(QLatin1String(objectName));
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignCenter);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(10);
    font.setStyleHint(QFont::SansSerif);
    box->setFont(font);
    return box;
}

void CMatchPowersDlg::FillLists()
{
    CWaitCursor wait;
    // The view is replaced whole, so each list's rows and its matches always come from the same
    // computation.
    m_view = ComputeMatchPowers(GetMode(), m_nHomeTeam, m_nAwayTeam, m_nDateLimit);
    for (const bool homeList : {true, false}) {
        CSide& side = Side(homeList);
        DrawViewRows(*side.list, Table(homeList));
        // A saved order resorts the list and its Table together, so the table's rows stay in the
        // order shown, which OnMatchDetails indexes by.
        if (HasSavedOrder(side.sortOrder, side.sortColumn, *side.list)) {
            side.list->SetSortState(*side.sortColumn, *side.sortOrder);
            SortViewList(*side.list, Table(homeList), *side.sortColumn, *side.sortOrder);
        }
    }
    ShowBoxes();
}

void CMatchPowersDlg::ShowBoxes()
{
    const std::pair<QLineEdit*, const std::string*> texts[] = {
        {m_pHomePower, &m_view.homePower},   {m_pAwayPower, &m_view.awayPower},
        {m_pDifference, &m_view.difference}, {m_pHomeLowest, &m_view.homeLowest},
        {m_pHomeHighest, &m_view.homeHighest}, {m_pAwayLowest, &m_view.awayLowest},
        {m_pAwayHighest, &m_view.awayHighest}};
    for (const auto& [box, text] : texts)
        box->setText(ToQString(*text));
    // Only the two power boxes get a marker colour; the lowest, highest and difference boxes keep
    // theirs.
    ShowMarker(*m_pHomePower, m_view.homeMarker);
    ShowMarker(*m_pAwayPower, m_view.awayMarker);
}

void CMatchPowersDlg::UpdateTitle()
{
    setWindowTitle(ToQString(GetMatchPowersTitle(GetMode()) + " (" + g_strHomeTeam + " - " + g_strAwayTeam + ")"));
}

void CMatchPowersDlg::Refresh()
{
    // A cleared choice leaves the window with its own pair until the next one.
    if (!IsValidChoice()) {
        Recolor();
        return;
    }
    UpdateTitle();
    // Same teams and date limit: the rows stay as they are and only their colours are redone.
    if (m_nHomeTeam == g_nHomeTeam && m_nAwayTeam == g_nAwayTeam && m_nDateLimit == g_nMatchDateLimit) {
        Recolor();
        return;
    }
    // The fields are set before FillLists, which computes from them.
    m_nHomeTeam = g_nHomeTeam;
    m_nAwayTeam = g_nAwayTeam;
    m_nDateLimit = g_nMatchDateLimit;
    FillLists();
}

void CMatchPowersDlg::Recolor()
{
    CWaitCursor wait;
    for (const bool homeList : {true, false}) {
        // Results are read back from each row's score text, so recolouring needs no matches and
        // follows the rows in their shown order.
        ReadResultsFromScores(Table(homeList));
        RecolorViewRows(*Side(homeList).list, Table(homeList));
    }
}

void CMatchPowersDlg::OnColumnClick(bool homeList, int column)
{
    CSide& side = Side(homeList);
    // The pointers to the mode's globals are passed on, so the clicked order is saved for later
    // windows of the mode.
    SortViewListByClick(*side.list, Table(homeList), side.sortOrder, side.sortColumn, column);
}

void CMatchPowersDlg::OnDefaultSortOrdering()
{
    for (const bool homeList : {true, false}) {
        CSide& side = Side(homeList);
        *side.sortOrder = -1;
        *side.sortColumn = -1;
        // The same state a list starts with when nothing is saved: column 0, order 0.
        side.list->SetSortState(0, 0);
        SortViewList(*side.list, Table(homeList), 0, 0);
    }
}

void CMatchPowersDlg::OnPrint(bool homeList)
{
    CListPrintJob job;
    job.m_pListCtrl = Side(homeList).list;
    // The print title is the mode's list title, " - " and the name of the list's team, taken from
    // the globals.
    job.m_strTitle = ToQString(GetMatchPowersPrintTitle(GetMode(), homeList) + " - " +
                               (homeList ? g_strHomeTeam : g_strAwayTeam));
    job.Print();
}

std::string CMatchPowersDlg::FormatCsv(bool homeList) const
{
    // The CSV is built from the table in its shown order, under the mode's CSV title, a blank and
    // the list's team name.
    return FormatMatchPowersCsv(Table(homeList), GetMatchPowersCsvTitle(GetMode(), homeList) + " " +
                                                     (homeList ? g_strHomeTeam : g_strAwayTeam));
}

void CMatchPowersDlg::OnExportCsv(bool homeList)
{
    ExportCsv([this, homeList] { return FormatCsv(homeList); });
}

void CMatchPowersDlg::OnMatchDetails(bool homeList)
{
    // Without a selected row no details open.
    const QModelIndexList selected = Side(homeList).list->selectionModel()->selectedRows();
    if (selected.isEmpty())
        return;
    const std::vector<CViewRow>& rows = Table(homeList).rows;
    // The selected view row is used as an index into the table's rows, which holds only while both
    // share one order; a row past the end opens nothing.
    const size_t row = static_cast<size_t>(selected.front().row());
    if (row >= rows.size())
        return;
    const CMatchArray& matches = homeList ? m_view.homeMatches : m_view.awayMatches;
    // The row is matched back to its match by date and names rather than by index, since sorting
    // reorders rows but not the match array; -1 opens nothing.
    const int position = FindMatchPowersRowMatch(matches, rows[row]);
    if (position >= 0)
        OpenMatchDetails(GetMatchPowersMatchId(homeList, position), matches[static_cast<size_t>(position)]);
}

QMenu* CMatchPowersDlg::CreateMenu()
{
    // The result colour entries come first, then the window's own commands.
    std::vector<CViewMenuEntry> entries = GetResultColorEntries();
    entries.insert(entries.end(), {
                                      {"Print home list", [this] { OnPrint(true); }},
                                      {"Print away list", [this] { OnPrint(false); }},
                                      {"Default sort-ordering", [this] { OnDefaultSortOrdering(); }},
                                      {"CSV format (Excel)", [this] { OnExportCsv(true); }, "Export home list"},
                                      {"CSV format (Excel)", [this] { OnExportCsv(false); }, "Export away list"},
                                  });
    return CreateViewMenu(this, entries);
}

void CMatchPowersDlg::keyPressEvent(QKeyEvent* event)
{
    // Escape closes the window; every other key goes to CViewWindow.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    CViewWindow::keyPressEvent(event);
}

void CMatchPowersDlg::contextMenuEvent(QContextMenuEvent* event)
{
    const std::unique_ptr<QMenu> menu(CreateMenu());
    menu->exec(event->globalPos());
}

void OpenMatchPowers(int mode)
{
    // Nothing opens unless both chosen team indexes are in range.
    if (!IsValidChoice())
        return;
    // An open window of the mode showing the same pair is raised without refilling, as its date
    // limit is not compared here; one with another pair is closed and replaced.
    if (auto* open = dynamic_cast<CMatchPowersDlg*>(GetViewWindow(mode))) {
        if (open->GetHomeTeam() == g_nHomeTeam && open->GetAwayTeam() == g_nAwayTeam) {
            RaiseViewWindow(open);
            return;
        }
        CloseWindowOfKind(mode);
    }
    // The lambda reads the chosen pair when it is called, not when it is made.
    OpenViewWindow(mode, [mode] { return new CMatchPowersDlg(g_nHomeTeam, g_nAwayTeam, mode); });
}
