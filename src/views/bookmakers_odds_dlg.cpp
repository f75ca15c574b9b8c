/*
 * Shows every bookmaker's odds for one match or fixture in a modal dialog: an odds list with
 * captions over its actual and starting odds groups, a fixed-height summary list beneath it, and
 * the favourites controls. Both public constructors turn their input into a CBookmakersOddsSource
 * and delegate to the private one, which builds the widgets, lays out the columns once and fills
 * the rows. FillOddsList rebuilds the rows from m_source.odds and m_bOnlyFavorites and keeps them
 * in m_odds, which sorting, recolouring, double-clicks and CSV export then read. The sort pair
 * lives in g_nBookmakersOddsSortColumn and g_nBookmakersOddsSortOrder, so a later dialog starts
 * from it; the favourites flag lives in g_bOnlyFavoriteBookmakers.
 */
#include "views/bookmakers_odds_dlg.h"

#include "model/fixture_data.h"
#include "model/globals.h"
#include "platform/messages.h"
#include "platform/qt/qt_ui_service.h"
#include "ui/color_list_ctrl.h"
#include "ui/list_helpers.h"
#include "ui/list_print_job.h"
#include "ui/window_registry.h"
#include "views/column_captions.h"
#include "views/fav_bookmakers.h"
#include "views/table_view_window.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

CBookmakersOddsDlg::CBookmakersOddsDlg(const CMatchData& match, QWidget* parent)
    : CBookmakersOddsDlg(GetMatchOddsSource(match), parent)
{
}

CBookmakersOddsDlg::CBookmakersOddsDlg(const CFixtureData& fixture, QWidget* parent)
    : CBookmakersOddsDlg(GetFixtureOddsSource(fixture), parent)
{
}

// The favourites flag starts from the global setting, where any positive value counts as on.
CBookmakersOddsDlg::CBookmakersOddsDlg(CBookmakersOddsSource source, QWidget* parent)
    : QDialog(parent), m_source(std::move(source)), m_bOnlyFavorites(g_bOnlyFavoriteBookmakers > 0)
{
    setObjectName(QStringLiteral("bookmakersOdds"));
    setWindowTitle(ToQString(GetBookmakersOddsTitle(m_source)));

    auto* layout = new QVBoxLayout(this);
    auto* teams = new QHBoxLayout;
    // Home and away labels share stretch factor 1, so the score label keeps its own width between
    // two equal halves.
    teams->addWidget(MakeHeaderLabel(m_source.homeTeam, "homeTeam", this), 1);
    teams->addWidget(MakeHeaderLabel(m_source.scoreText, "score", this));
    teams->addWidget(MakeHeaderLabel(m_source.awayTeam, "awayTeam", this), 1);
    layout->addLayout(teams);
    layout->addWidget(MakeHeaderLabel(m_source.dateText, "date", this));

    m_pOddsList = new CColorListCtrl(this);
    m_pOddsList->setObjectName(QStringLiteral("oddsList"));
    // The captions of the two groups of odds columns, above them.
    layout->addWidget(new CColumnCaptions(*m_pOddsList,
                                          {{QStringLiteral("Actual odds"), kOddsColumnActualHome, kOddsColumnActualHome + 2},
                                           {QStringLiteral("Starting odds"), kOddsColumnStartHome,
                                            kOddsColumnStartHome + 2}},
                                          this));
    // The bookmakers take the room; the summary's three rows keep theirs.
    m_pOddsList->setMinimumHeight(200);
    layout->addWidget(m_pOddsList, 1);
    m_pSummaryList = new CColorListCtrl(this);
    m_pSummaryList->setObjectName(QStringLiteral("summaryList"));
    layout->addWidget(m_pSummaryList, 0);

    auto* group = new QGroupBox(this);
    auto* groupLayout = new QHBoxLayout(group);
    m_pOnlyFavorites = new QCheckBox(QStringLiteral("Only favorite bookmakers odds"), group);
    m_pOnlyFavorites->setObjectName(QStringLiteral("onlyFavorites"));
    m_pOnlyFavorites->setChecked(m_bOnlyFavorites);
    groupLayout->addWidget(m_pOnlyFavorites);
    auto* favorites = new QPushButton(QStringLiteral("Favorite bookmakers"), group);
    favorites->setObjectName(QStringLiteral("favoriteBookmakersButton"));
    favorites->setAutoDefault(false);
    groupLayout->addWidget(favorites);
    layout->addWidget(group);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    layout->addWidget(buttons);

    // The columns depend only on whether there are odds at all, which the
    // copy never changes: they are laid out once.
    const CBookmakersOddsRows initial = BuildBookmakersOddsRows(m_source.odds, m_bOnlyFavorites);
    // These rows are built only to give each list its columns; FillOddsList draws the rows.
    AddViewColumns(*m_pOddsList, initial.odds);
    AddViewColumns(*m_pSummaryList, initial.summary);
    // Header height plus one default row height per summary row plus the frame on both sides, so
    // every summary row shows without scrolling; e.g. header 24, three rows of 20 and frame 1 give
    // 24 + 60 + 2 = 86.
    m_pSummaryList->setFixedHeight(m_pSummaryList->horizontalHeader()->sizeHint().height() +
                                   static_cast<int>(initial.summary.rows.size()) *
                                       m_pSummaryList->verticalHeader()->defaultSectionSize() +
                                   2 * m_pSummaryList->frameWidth());
    // Every column gets a sort state of -1 first, so that each column has a state before
    // SetSortState marks one of them.
    for (size_t column = 0; column < initial.odds.columns.size(); ++column)
        m_pOddsList->AddSortState(-1);
    if (!m_source.odds.empty()) {
        // The saved pair is used only when both values are non-negative and the column exists in
        // this layout; e.g. a saved column 9 over seven columns falls back to the name column with
        // state 1.
        if (g_nBookmakersOddsSortOrder >= 0 && g_nBookmakersOddsSortColumn >= 0 &&
            g_nBookmakersOddsSortColumn < m_pOddsList->GetHeaderColumnCount())
            m_pOddsList->SetSortState(g_nBookmakersOddsSortColumn, g_nBookmakersOddsSortOrder);
        else
            m_pOddsList->SetSortState(kOddsColumnName, 1);
        m_pOddsList->SetHandCursorMode(2);
    }
    FillOddsList();

    connect(m_pOddsList, &CColorListCtrl::columnClicked, this, &CBookmakersOddsDlg::OnColumnClick);
    connect(m_pOddsList, &CColorListCtrl::cellDoubleClicked, this, &CBookmakersOddsDlg::OnCellDoubleClicked);
    // The right-click signal and contextMenuEvent both go through CreateMenu, which hands
    // ownership to the caller; the unique_ptr deletes the menu once exec returns.
    connect(m_pOddsList, &CColorListCtrl::rightClicked, this, [this](const QPoint& position) {
        const std::unique_ptr<QMenu> menu(CreateMenu());
        menu->exec(position);
    });
    connect(m_pOnlyFavorites, &QCheckBox::toggled, this, &CBookmakersOddsDlg::OnOnlyFavoritesToggled);
    // A new choice of favourites changes what this list and the matches lists take.
    connect(favorites, &QPushButton::clicked, this, [this] {
        // The list is refilled only when the favourites really changed; ChooseFavoriteBookmakers
        // has then already rebuilt the matches windows.
        if (ChooseFavoriteBookmakers(this))
            FillOddsList();
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
}

const ColorRef* CBookmakersOddsDlg::GetStartingOddsColor(double actual, double starting)
{
    return ::GetStartingOddsColor(actual, starting);
}

void CBookmakersOddsDlg::FillOddsList()
{
    CWaitCursor wait;
    // The rows are rebuilt on every call because the favourites filter may have changed; the
    // summary is only drawn, not kept.
    CBookmakersOddsRows rows = BuildBookmakersOddsRows(m_source.odds, m_bOnlyFavorites);
    m_odds = std::move(rows.odds);
    if (!m_source.odds.empty()) {
        // The saved pair is applied before drawing, so the rows come out in the order a column
        // click would leave them; with -1, -1 this is the order that OnDefaultSortOrdering
        // restores.
        SortBookmakersOddsRows(m_odds, g_nBookmakersOddsSortOrder, g_nBookmakersOddsSortColumn);
        // This is the same bounds test as in the constructor: an invalid saved pair leaves the
        // header mark as it was.
        if (g_nBookmakersOddsSortOrder >= 0 && g_nBookmakersOddsSortColumn >= 0 &&
            g_nBookmakersOddsSortColumn < m_pOddsList->GetHeaderColumnCount())
            m_pOddsList->SetSortState(g_nBookmakersOddsSortColumn, g_nBookmakersOddsSortOrder);
    }
    DrawViewRows(*m_pOddsList, m_odds);
    DrawViewRows(*m_pSummaryList, rows.summary);
}

void CBookmakersOddsDlg::RecolorOddsList()
{
    CWaitCursor wait;
    // Only the colours are applied again from m_odds, so the texts and the row order stay as
    // shown.
    RecolorViewRows(*m_pOddsList, m_odds);
}

void CBookmakersOddsDlg::ApplyOrder(const std::vector<int>& order)
{
    // An empty order leaves the rows alone; otherwise the shown rows are reordered in place,
    // without drawing them again.
    if (!order.empty())
        m_pOddsList->GetModel().ReorderRows(order);
}

void CBookmakersOddsDlg::OnColumnClick(int column)
{
    // The lone message column of a match without odds is not sorted, so
    // that it leaves no saved order behind.
    if (m_source.odds.empty() || column < 0 || column >= m_pOddsList->GetHeaderColumnCount())
        return;
    // The next direction follows from the column's current state, and the pair is stored globally
    // before sorting, so the next FillOddsList and the next dialog reuse it.
    int state = m_pOddsList->GetSortState(column);
    NextSortDirection(state);
    g_nBookmakersOddsSortOrder = state;
    g_nBookmakersOddsSortColumn = column;
    m_pOddsList->SetSortState(column, state);
    // m_odds and the shown rows have to keep one order, since OnCellDoubleClicked looks up
    // m_odds.rows by the shown row index.
    ApplyOrder(SortViewRows(m_odds, column, state));
}

void CBookmakersOddsDlg::OnDefaultSortOrdering()
{
    // Clearing the saved pair makes the next dialog fall back to the name column mark.
    g_nBookmakersOddsSortOrder = -1;
    g_nBookmakersOddsSortColumn = -1;
    ApplyOrder(SortBookmakersOddsRows(m_odds, -1, -1));
}

void CBookmakersOddsDlg::OnCellDoubleClicked(int row, int column)
{
    // Only a name cell of an existing row opens a link; a match without odds ignores every
    // double-click.
    if (m_source.odds.empty() || column != kOddsColumnName || row < 0 ||
        static_cast<size_t>(row) >= m_odds.rows.size())
        return;
    const std::string link = GetBookmakerWebLink(m_odds.rows[static_cast<size_t>(row)].cells[kOddsColumnName].text);
    if (!link.empty())
        OpenWithShell(link);
}

void CBookmakersOddsDlg::OnColorCommand(ColorRef& color)
{
    // chosen starts as the current colour for AskColor to preselect; the global colour changes
    // only when the user confirms, and the rows are then recoloured.
    ColorRef chosen = color;
    if (!GetMessageService().AskColor(color, chosen))
        return;
    color = chosen;
    RecolorOddsList();
}

void CBookmakersOddsDlg::OnPrint()
{
    CListPrintJob job;
    // Only the odds list is printed, titled with the window title; the summary list is left out.
    job.m_pListCtrl = m_pOddsList;
    job.m_strTitle = windowTitle();
    job.Print();
}

void CBookmakersOddsDlg::OnExportCsv()
{
    // The CSV text is built inside the callback from m_odds, so it follows the rows' current
    // filter and order.
    ExportCsv([this] { return FormatBookmakersOddsCsv(m_source, m_odds); });
}

void CBookmakersOddsDlg::OnOnlyFavoritesToggled(bool checked)
{
    m_bOnlyFavorites = checked;
    // The global is stored as 1 or 0, so the constructor's > 0 test reads it back.
    g_bOnlyFavoriteBookmakers = checked ? 1 : 0;
    FillOddsList();
    // The matches lists' odds columns follow the same setting.
    RebuildMatchesWindows();
}

QMenu* CBookmakersOddsDlg::CreateMenu()
{
    return CreateViewMenu(this, {
        {"Removed odds", [this] { OnColorCommand(g_clrRemovedOdds); }, "Colors"},
        {"Lower starting odds", [this] { OnColorCommand(g_clrLowerStartingOdds); }, "Colors"},
        {"Higher starting odds", [this] { OnColorCommand(g_clrHigherStartingOdds); }, "Colors"},
        {"Print match odds", [this] { OnPrint(); }},
        {"Default sort-ordering", [this] { OnDefaultSortOrdering(); }},
        {"CSV format (Excel)", [this] { OnExportCsv(); }, "Export match odds"},
    });
}

// A right-click anywhere in the dialog, not only on the odds list, opens the same menu at the
// cursor.
void CBookmakersOddsDlg::contextMenuEvent(QContextMenuEvent* event)
{
    const std::unique_ptr<QMenu> menu(CreateMenu());
    menu->exec(event->globalPos());
}

void RunBookmakersOdds(const CMatchData& match)
{
    // The dialog has no parent and lives on the stack: exec blocks until it closes, and the dialog
    // is then destroyed along with its copy of the odds.
    CBookmakersOddsDlg dialog(match);
    dialog.exec();
}

void RunBookmakersOdds(const CFixtureData& fixture)
{
    CBookmakersOddsDlg dialog(fixture);
    dialog.exec();
}
