/*
 * Shows one of three match lists (all matches, the home team's or the away team's) in a table
 * window. The window has a match filter, a date filter, the odds choice, and buttons for a row's
 * details or its bookmakers' odds. Each build runs SelectListedMatches on m_selection, keeps the
 * result in m_arrListedMatches and turns it into rows. A row leads back to its match by its date
 * text and team names, looked up in m_arrListedMatches, so the rows and that array must come from
 * the same build. The odds choice and the favourites flag are globals: a change here writes the
 * global and rebuilds the matches windows, and FillMatches brings the controls back in step.
 */
#include "views/matches_dlg.h"

#include "model/competition_list.h"
#include "model/globals.h"
#include "model/helpers.h"
#include "model/record_sorts.h"
#include "platform/messages.h"
#include "platform/qt/qt_ui_service.h"
#include "ui/color_list_ctrl.h"
#include "views/bookmakers_odds_dlg.h"
#include "views/column_captions.h"
#include "views/date_edit.h"
#include "views/fav_bookmakers.h"
#include "views/fixtures_controls.h"
#include "views/match_details_dlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Each window kind keeps its sort order in its own global, handed to the base window as a pointer;
// any kind but the home or away team's shares the all-matches one.
int* MatchesSortOrderOf(int kind)
{
    switch (kind) {
    case kHomeTeamMatchesWindow: return &g_nHomeTeamMatchesSortOrder;
    case kAwayTeamMatchesWindow: return &g_nAwayTeamMatchesSortOrder;
    default: return &g_nAllMatchesSortOrder;
    }
}

int* MatchesSortColumnOf(int kind)
{
    switch (kind) {
    case kHomeTeamMatchesWindow: return &g_nHomeTeamMatchesSortColumn;
    case kAwayTeamMatchesWindow: return &g_nAwayTeamMatchesSortColumn;
    default: return &g_nAllMatchesSortColumn;
    }
}

// The team whose matches a window of the kind follows: the main window's choice.
int GetChosenTeamOf(int kind)
{
    // -1 for the all-matches kind, which the selection reads as every match.
    switch (kind) {
    case kHomeTeamMatchesWindow: return g_nHomeTeam;
    case kAwayTeamMatchesWindow: return g_nAwayTeam;
    default: return -1;
    }
}

QPushButton* MakeButton(const char* text, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(QString::fromLatin1(text), parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

} // namespace

// The layout flag is read once here and then used by the rows, the row lookup and the CSV alike,
// so all three agree for the window's life.
CMatchesDlg::CMatchesDlg(int team, int kind, QWidget* parent)
    : CTableViewWindow(kind, MatchesSortOrderOf(kind), MatchesSortColumnOf(kind), 0, 0, parent)
    , m_nTeam(team)
    , m_bPowerLayout(UsesPowerLayout())
    , m_bOnlyFavorites(g_bOnlyFavoriteBookmakers > 0)
{
    setObjectName(QStringLiteral("matchesList"));
    m_selection.team = team;

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("F1 - Help"), this));
    // Over the three odds columns, the last of the list.
    top->addWidget(new CColumnCaptions(GetList(), {{QStringLiteral("Odds"), -3, -1}}, this), 1);
    GetLayout().insertLayout(0, top);

    // "Match filter": which of the team's matches; meaningless for all matches.
    m_pFilterGroup = new QGroupBox(QStringLiteral("Match filter"), this);
    auto* filterLayout = new QVBoxLayout(m_pFilterGroup);
    // The button ids are the filter values 0 to 2, so idClicked hands OnMatchFilter the filter
    // itself.
    auto* filterButtons = new QButtonGroup(this);
    const char* const filterTexts[3] = {"All matches", "Home matches", "Away matches"};
    const char* const filterNames[3] = {"allMatchesFilter", "homeMatchesFilter", "awayMatchesFilter"};
    for (int filter = 0; filter < 3; ++filter) {
        m_pFilterButtons[filter] = new QRadioButton(QString::fromLatin1(filterTexts[filter]), m_pFilterGroup);
        m_pFilterButtons[filter]->setObjectName(QString::fromLatin1(filterNames[filter]));
        filterButtons->addButton(m_pFilterButtons[filter], filter);
        filterLayout->addWidget(m_pFilterButtons[filter]);
    }
    m_pFilterButtons[kAllMatchesFilter]->setChecked(true);
    // A window of all matches has no team, and IsSelected ignores the filter without one.
    m_pFilterGroup->setEnabled(kind != kAllMatchesWindow);
    connect(filterButtons, &QButtonGroup::idClicked, this, &CMatchesDlg::OnMatchFilter);

    auto* dates = new QGridLayout;
    m_pDateFilter = new QCheckBox(QStringLiteral("Date filter"), this);
    m_pDateFilter->setObjectName(QStringLiteral("dateFilter"));
    // These dates are replaced below by the competition's first and last match date.
    m_pFromDate = MakeDateEdit("fromDate", QDate(1980, 1, 1), this);
    m_pToDate = MakeDateEdit("toDate", QDate(1980, 1, 1), this);
    dates->addWidget(m_pDateFilter, 0, 0, 1, 2);
    dates->addWidget(new QLabel(QStringLiteral("From"), this), 1, 0);
    dates->addWidget(m_pFromDate, 1, 1);
    dates->addWidget(new QLabel(QStringLiteral("To"), this), 2, 0);
    dates->addWidget(m_pToDate, 2, 1);
    // clicked brings the box's new state, which OnDateFilter stores and applies to the date edits.
    connect(m_pDateFilter, &QCheckBox::clicked, this, &CMatchesDlg::OnDateFilter);

    auto* rowButtons = new QVBoxLayout;
    m_pMatchDetails = MakeButton("Match details", "matchDetailsButton", this);
    m_pOddsPreview = MakeButton("Odds preview", "oddsPreviewButton", this);
    rowButtons->addWidget(m_pMatchDetails);
    rowButtons->addWidget(m_pOddsPreview);
    rowButtons->addStretch(1);
    connect(m_pMatchDetails, &QPushButton::clicked, this, &CMatchesDlg::OnMatchDetails);
    connect(m_pOddsPreview, &QPushButton::clicked, this, &CMatchesDlg::OnOddsPreview);

    auto* oddsGroup = new QGroupBox(QStringLiteral("Odds selection"), this);
    auto* oddsLayout = new QVBoxLayout(oddsGroup);
    m_pOddsSelection = MakeOddsSelectionCombo(oddsGroup);
    m_pOnlyFavoritesBox = new QCheckBox(QStringLiteral("Only favorite bookmakers odds"), oddsGroup);
    m_pOnlyFavoritesBox->setObjectName(QStringLiteral("onlyFavorites"));
    auto* favorites = MakeButton("Favorite bookmakers", "favoriteBookmakersButton", oddsGroup);
    oddsLayout->addWidget(m_pOddsSelection);
    oddsLayout->addWidget(m_pOnlyFavoritesBox);
    oddsLayout->addWidget(favorites);
    // activated and clicked come from the user only, not from the refresh
    // that sets the controls from the settings.
    connect(m_pOddsSelection, &QComboBox::activated, this, &CMatchesDlg::OnOddsSelection);
    connect(m_pOnlyFavoritesBox, &QCheckBox::clicked, this, &CMatchesDlg::OnOnlyFavorites);
    connect(favorites, &QPushButton::clicked, this, &CMatchesDlg::OnFavoriteBookmakers);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_pFilterGroup);
    bottom->addLayout(dates);
    bottom->addLayout(rowButtons);
    bottom->addStretch(1);
    bottom->addWidget(oddsGroup);
    GetLayout().addLayout(bottom);

    // The list opens on the whole season: from its oldest match to its newest.
    SortMatchesByDate(g_arrMatches, 0, static_cast<int>(g_arrMatches.size()) - 1, false);
    // Both are 0 when the competition has no match; both bounds then become today so the date
    // edits hold a real date.
    GetMatchDateSpan(m_selection.fromDate, m_selection.toDate);
    if (m_selection.fromDate == 0)
        m_selection.fromDate = m_selection.toDate = GetTodayDateNumber();
    {
        // No dateChanged reaches OnDatesChanged for these starting values, which m_selection
        // already holds.
        const QSignalBlocker fromBlocker(m_pFromDate);
        const QSignalBlocker toBlocker(m_pToDate);
        m_pFromDate->setDate(ToQDate(m_selection.fromDate));
        m_pToDate->setDate(ToQDate(m_selection.toDate));
    }
    // The bounds can be edited only while the date filter is on; OnDateFilter turns them on and
    // off.
    m_pFromDate->setEnabled(false);
    m_pToDate->setEnabled(false);
    connect(m_pFromDate, &QDateEdit::dateChanged, this, &CMatchesDlg::OnDatesChanged);
    connect(m_pToDate, &QDateEdit::dateChanged, this, &CMatchesDlg::OnDatesChanged);
    UpdateOddsControls();

    connect(GetList().selectionModel(), &QItemSelectionModel::selectionChanged, this, &CMatchesDlg::OnRowClicked);
    Build();
}

MatchesListKind CMatchesDlg::GetListKind() const
{
    switch (GetKind()) {
    case kHomeTeamMatchesWindow: return MatchesListKind::HomeTeam;
    case kAwayTeamMatchesWindow: return MatchesListKind::AwayTeam;
    default: return MatchesListKind::All;
    }
}

// Each build starts with the row buttons off until OnRowClicked sees a match row selected.
// SelectListedMatches also re-sorts the global matches newest first.
CViewTable CMatchesDlg::BuildTable()
{
    EnableRowButtons(false);
    m_arrListedMatches = SelectListedMatches(m_selection);
    return BuildMatchListRows(m_arrListedMatches, m_bPowerLayout);
}

QString CMatchesDlg::GetTitle() const
{
    return ToQString(GetMatchesTitle(GetListKind(), m_nTeam));
}

std::vector<std::string> CMatchesDlg::GetCsvHeaderLines() const
{
    // No lines come before the table: FormatCsv passes its own header line.
    return {};
}

std::string CMatchesDlg::FormatCsv() const
{
    return FormatMatchesCsv(GetTable(), ToStdString(windowTitle()), m_bPowerLayout);
}

std::vector<CViewMenuEntry> CMatchesDlg::GetMenuEntries()
{
    std::vector<CViewMenuEntry> entries = GetResultColorEntries();
    entries.insert(entries.end(), {
                                      {"Print matches", [this] { OnPrint(); }},
                                      {"Default sort-ordering", [this] { OnDefaultSortOrdering(); }},
                                      {"CSV format (Excel)", [this] { OnExportCsv(); }, "Export matches"},
                                  });
    return entries;
}

void CMatchesDlg::FitToRows()
{
    // The window keeps one size whatever a filter leaves in the list.
    FitListToRows(26);
}

bool CMatchesDlg::KeepsBuiltOrder() const
{
    // With overtime results the list is grouped under its round headers.
    return !HasNoOvertime();
}

void CMatchesDlg::FillMatches(bool rebuild)
{
    UpdateOddsControls();
    // The team is read again from the main window's choice; the all-matches kind always gets -1.
    m_nTeam = GetChosenTeamOf(GetKind());
    m_selection.team = m_nTeam;
    setWindowTitle(GetTitle());
    // A team window with no chosen team is only refreshed. With g_nHomeTeam at -1, the home team
    // window takes the title "Team matches" and keeps its last rows.
    if (rebuild && (GetKind() == kAllMatchesWindow || m_nTeam >= 0))
        Build();
    else
        RefreshView(false);
}

void CMatchesDlg::UpdateOddsControls()
{
    // The local flag follows the global one, which OnOnlyFavorites in any matches window may have
    // toggled.
    m_bOnlyFavorites = g_bOnlyFavoriteBookmakers > 0;
    const QSignalBlocker comboBlocker(m_pOddsSelection);
    const QSignalBlocker boxBlocker(m_pOnlyFavoritesBox);
    // GetShownOddsMode gives 0 or 1, the combo's index for average or maximum odds.
    m_pOddsSelection->setCurrentIndex(GetShownOddsMode());
    m_pOnlyFavoritesBox->setChecked(m_bOnlyFavorites);
}

int CMatchesDlg::GetSelectedRow()
{
    const QModelIndexList rows = GetList().selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
}

// Cell 0 is the date and cell 1 the home team in both layouts; the away team sits in column 2, or
// 3 with the power columns. position stays -1 when FindListedMatch finds nothing.
int CMatchesDlg::FindRowMatch(int row) const
{
    const std::vector<CViewRow>& rows = GetTable().rows;
    if (row < 0 || static_cast<size_t>(row) >= rows.size())
        return -1;
    const std::vector<CViewCell>& cells = rows[static_cast<size_t>(row)].cells;
    int position = -1;
    FindListedMatch(m_arrListedMatches, cells[0].text, cells[1].text, cells[GetAwayTeamColumn(m_bPowerLayout)].text,
                    position);
    return position;
}

void CMatchesDlg::EnableRowButtons(bool enable)
{
    m_pMatchDetails->setEnabled(enable);
    m_pOddsPreview->setEnabled(enable);
}

void CMatchesDlg::OnRowClicked()
{
    const int row = GetSelectedRow();
    const std::vector<CViewRow>& rows = GetTable().rows;
    // A round header has no away team and so no match to show.
    EnableRowButtons(row >= 0 && static_cast<size_t>(row) < rows.size() &&
                     !rows[static_cast<size_t>(row)].cells[GetAwayTeamColumn(m_bPowerLayout)].text.empty());
}

// The arguments are not used: the selected row decides, and a round header opens nothing because
// FindRowMatch gives -1 for it.
void CMatchesDlg::OnCellDoubleClicked(int /*row*/, int /*column*/)
{
    const int selected = GetSelectedRow();
    EnableRowButtons(selected >= 0);
    if (selected >= 0)
        ShowMatchDetails(selected);
}

// Without a selection the user is told; a selected round header opens nothing and shows no
// message.
void CMatchesDlg::OnMatchDetails()
{
    const int selected = GetSelectedRow();
    if (selected < 0) {
        ShowMessage("Select match first !", "Error", MessageIcon::Error);
        return;
    }
    ShowMatchDetails(selected);
}

void CMatchesDlg::ShowMatchDetails(int row)
{
    const int position = FindRowMatch(row);
    if (position >= 0)
        OpenMatchDetails(position, m_arrListedMatches[static_cast<size_t>(position)]);
}

// No message is shown without a selection: FindRowMatch(-1) gives -1 and the command ends.
void CMatchesDlg::OnOddsPreview()
{
    const int selected = GetSelectedRow();
    EnableRowButtons(selected >= 0);
    const int position = FindRowMatch(selected);
    if (position < 0)
        return;
    RunBookmakersOdds(m_arrListedMatches[static_cast<size_t>(position)]);
    RaiseViewWindow(this);
}

void CMatchesDlg::OnMatchFilter(int filter)
{
    m_selection.filter = filter;
    Build();
}

void CMatchesDlg::OnDateFilter(bool on)
{
    m_selection.dateFilter = on;
    // Setting the box as well keeps it in step when this is called directly rather than by a
    // click.
    m_pDateFilter->setChecked(on);
    m_pFromDate->setEnabled(on);
    m_pToDate->setEnabled(on);
    Build();
}

void CMatchesDlg::OnDatesChanged()
{
    // Both bounds are read each time as yyyymmdd numbers; a from date after the to date leaves the
    // list empty, since IsSelected then lets no date through.
    m_selection.fromDate = ToDateNumber(m_pFromDate->date());
    m_selection.toDate = ToDateNumber(m_pToDate->date());
    // The dates only narrow the list while the filter is on.
    if (m_selection.dateFilter)
        Build();
}

void CMatchesDlg::OnOddsSelection(int index)
{
    // A combo with no current item reports -1, which changes nothing.
    if (index < 0)
        return;
    g_nOddsSelection = index;
    RebuildMatchesWindows();
}

void CMatchesDlg::OnOnlyFavorites()
{
    // The flag flips from its own last value. UpdateOddsControls then re-reads the global, so the
    // box shows the new state before the windows are rebuilt.
    m_bOnlyFavorites = !m_bOnlyFavorites;
    g_bOnlyFavoriteBookmakers = m_bOnlyFavorites ? 1 : 0;
    UpdateOddsControls();
    RebuildMatchesWindows();
}

void CMatchesDlg::OnFavoriteBookmakers()
{
    // A change of the favourites rebuilds the matches windows itself.
    ChooseFavoriteBookmakers(nullptr);
    RaiseViewWindow(this);
}

void OpenMatchesWindow(int kind)
{
    // The factory below captures the team, so a window keeps the team chosen when it was made. If
    // the home team window shows team 4 and the main window now has team 7, that window is closed
    // and a new one opened for team 7; with team 4 still chosen it is only raised.
    const int team = GetChosenTeamOf(kind);
    if (auto* open = dynamic_cast<CMatchesDlg*>(GetViewWindow(kind))) {
        if (open->GetTeam() == team) {
            RaiseViewWindow(open);
            return;
        }
        CloseWindowOfKind(kind);
    }
    OpenViewWindow(kind, [kind, team] { return new CMatchesDlg(team, kind); });
}
