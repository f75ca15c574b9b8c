/*
 * Runs the odds finder dialog. The constructor builds the controls, fills them from the saved
 * globals with their signals blocked, and runs a first search over all competitions without the
 * filter. Each search goes through Search, which builds COddsFinderSettings from the members and
 * the series globals, hands a copy of the fixtures to FindOdds and draws the returned rows. The
 * ratio, outcome and series choices only store their value in a member and a global, and count
 * from the next search on. That next search is started by the set combo box, "Show all fixtures"
 * or "Apply filter". The odds selection and favourites choices search at once and rebuild the
 * matches windows.
 */
#include "views/odds_finder_dlg.h"

#include "model/globals.h"
#include "model/helpers.h"
#include "platform/messages.h"
#include "platform/qt/busy_run.h"
#include "platform/qt/qt_ui_service.h"
#include "ui/color_list_ctrl.h"
#include "ui/window_registry.h"
#include "views/column_captions.h"
#include "views/fav_bookmakers.h"
#include "views/fixtures_controls.h"
#include "views/table_view_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QVBoxLayout>


namespace {

// The lengths on offer. The chosen index is kept in g_nFinderSeriesLength and the number itself in
// m_nSeriesLength.
const char* const kSeriesLengths[] = {"3", "5", "7", "10", "15", "20", "25", "30"};

// A choice's number; "All" (or nothing) is 0.
double NumberOf(const QComboBox& combo)
{
    bool ok = false;
    // Any text that is not a number fails the conversion and gives 0, which the settings read as
    // the test switched off; "1.25" gives 1.25.
    const double value = combo.currentText().toDouble(&ok);
    return ok ? value : 0.0;
}

// Selects a stored index without emitting the combo box's signals. An index outside the list, such
// as -1 or one past the end, falls back to the first entry.
void SelectIndex(QComboBox& combo, int index)
{
    const QSignalBlocker block(&combo);
    combo.setCurrentIndex(index >= 0 && index < combo.count() ? index : 0);
}

} // namespace

// The favourites flag and the outcome come from the globals. The columns are sized for the
// fixtures count before the stored choices are put into the combo boxes.
COddsFinderDlg::COddsFinderDlg(QWidget* parent)
    : CFixturesDialog(parent, 3), m_bOnlyFavorites(g_bOnlyFavoriteBookmakers > 0), m_nOutcome(g_nFilterResultType)
{
    setObjectName(QStringLiteral("oddsFinderDialog"));
    BuildLayout();

    // An outcome outside 0 to 2 leaves every radio button unchecked.
    if (m_nOutcome >= 0 && m_nOutcome < 3)
        m_pOutcomes[m_nOutcome]->setChecked(true);
    m_nFixtureSet = kAllCompetitionsFixtures;
    CountFixtures();
    UpdateTitle();
    ResetList();

    SelectIndex(*m_pSeriesTeam, g_nFinderSeriesKind1);
    SelectIndex(*m_pSeriesKind, g_nFinderSeriesKind2);
    SelectIndex(*m_pSeriesLength, g_nFinderSeriesLength);
    SelectIndex(*m_pRatio, g_nFinderOddsDifference);
    SelectIndex(*m_pOddsSelection, g_nOddsSelection);
    // The set combo box is made to match m_nFixtureSet, whichever set was used last time.
    SelectIndex(*m_pFixtureSet, kAllCompetitionsFixtures);
    // The numbers are read back from the selected texts, so an "All" ratio becomes 0 and the first
    // length, index 0, becomes 3.
    m_nSeriesLength = static_cast<int>(NumberOf(*m_pSeriesLength));
    m_dRatioThreshold = NumberOf(*m_pRatio);
    FillOddsRangeCombos(*m_pOddsFrom, *m_pOddsTo);
    m_pOnlyFavoritesBox->setChecked(m_bOnlyFavorites);

    // The first search lists fixtures without the filter, whatever filter choices were stored.
    m_bFilterApplied = false;
    Search();
}

void COddsFinderDlg::BuildLayout()
{
    setWindowTitle(QStringLiteral("Odds Finder"));
    auto* layout = new QVBoxLayout(this);

    // The "Odds" caption spans the 1, X and 2 columns, from kOddsFinderOddsColumn to two columns
    // further on.
    AddList(*layout, "oddsFinderList", {{QStringLiteral("Odds"), kOddsFinderOddsColumn, kOddsFinderOddsColumn + 2}});

    auto* controls = new QHBoxLayout;
    layout->addLayout(controls);

    auto* left = new QVBoxLayout;
    controls->addLayout(left);
    auto* setGroup = new QGroupBox(QStringLiteral("Fixtures"), this);
    auto* setLayout = new QVBoxLayout(setGroup);
    m_pFixtureSet = MakeFixtureSetCombo(setGroup);
    setLayout->addWidget(m_pFixtureSet);
    left->addWidget(setGroup);
    auto* oddsGroup = new QGroupBox(QStringLiteral("Odds selection"), this);
    auto* oddsLayout = new QVBoxLayout(oddsGroup);
    m_pOddsSelection = MakeOddsSelectionCombo(oddsGroup);
    oddsLayout->addWidget(m_pOddsSelection);
    left->addWidget(oddsGroup);
    auto* favoritesGroup = new QGroupBox(this);
    auto* favoritesLayout = new QVBoxLayout(favoritesGroup);
    m_pOnlyFavoritesBox = new QCheckBox(QStringLiteral("Only favorite bookmakers odds"), favoritesGroup);
    m_pOnlyFavoritesBox->setObjectName(QStringLiteral("onlyFavorites"));
    auto* favoriteBookmakers = MakeDialogButton("Favorite bookmakers", "favoriteBookmakersButton", favoritesGroup);
    favoritesLayout->addWidget(m_pOnlyFavoritesBox);
    favoritesLayout->addWidget(favoriteBookmakers);
    left->addWidget(favoritesGroup);

    auto* filterGroup = new QGroupBox(QStringLiteral("Filter"), this);
    auto* filter = new QGridLayout(filterGroup);
    auto* ratioGroup = new QGroupBox(QStringLiteral("Odds difference"), filterGroup);
    auto* ratioLayout = new QVBoxLayout(ratioGroup);
    m_pRatio = MakeDialogCombo("ratioThreshold", ratioGroup);
    m_pRatio->addItem(QStringLiteral("All"));
    // Ratios run from 1.30 down to 1.05 in steps of 0.05 after "All"; index 1 is 1 + 0.05 x 6 =
    // 1.30.
    for (int k = 6; k >= 1; --k)
        m_pRatio->addItem(ToQString(FormatDecimal(1.0 + 0.05 * k, false)));
    ratioLayout->addWidget(new QLabel(QStringLiteral("Max / Avg odds >="), ratioGroup));
    ratioLayout->addWidget(m_pRatio);
    filter->addWidget(ratioGroup, 0, 0);

    auto* seriesGroup = new QGroupBox(QStringLiteral("Series"), filterGroup);
    auto* seriesLayout = new QHBoxLayout(seriesGroup);
    m_pSeriesTeam = MakeDialogCombo("seriesTeam", seriesGroup);
    // Index 0 is empty, matching kFinderSeriesNoTeam, and then home and away match
    // kFinderSeriesHomeTeam and kFinderSeriesAwayTeam.
    m_pSeriesTeam->addItems({QString(), QStringLiteral("Home team"), QStringLiteral("Away team")});
    m_pSeriesKind = MakeDialogCombo("seriesKind", seriesGroup);
    // The kind texts start with the empty entry for kind 0, so a combo index equals the series
    // kind passed in the settings.
    for (const std::string& text : GetFinderSeriesKindTexts())
        m_pSeriesKind->addItem(ToQString(text));
    m_pSeriesLength = MakeDialogCombo("seriesLength", seriesGroup);
    for (const char* length : kSeriesLengths)
        m_pSeriesLength->addItem(QString::fromLatin1(length));
    seriesLayout->addWidget(m_pSeriesTeam);
    seriesLayout->addWidget(m_pSeriesKind);
    seriesLayout->addWidget(m_pSeriesLength);
    filter->addWidget(seriesGroup, 0, 1, 1, 2);

    auto* rangeGroup = new QGroupBox(QStringLiteral("Odds"), filterGroup);
    auto* rangeLayout = new QGridLayout(rangeGroup);
    m_pOddsFrom = MakeDialogCombo("oddsFrom", rangeGroup);
    m_pOddsTo = MakeDialogCombo("oddsTo", rangeGroup);
    rangeLayout->addWidget(new QLabel(QStringLiteral("From"), rangeGroup), 0, 0);
    rangeLayout->addWidget(m_pOddsFrom, 0, 1);
    rangeLayout->addWidget(new QLabel(QStringLiteral("To"), rangeGroup), 1, 0);
    rangeLayout->addWidget(m_pOddsTo, 1, 1);
    filter->addWidget(rangeGroup, 1, 0);

    auto* outcomeGroup = new QGroupBox(QStringLiteral("Result type"), filterGroup);
    auto* outcomeLayout = new QVBoxLayout(outcomeGroup);
    auto* outcomes = new QButtonGroup(this);
    const char* const outcomeTexts[3] = {"Home win", "Draw", "Away win"};
    const char* const outcomeNames[3] = {"homeWinOutcome", "drawOutcome", "awayWinOutcome"};
    for (int i = 0; i < 3; ++i) {
        m_pOutcomes[i] = new QRadioButton(QString::fromLatin1(outcomeTexts[i]), outcomeGroup);
        m_pOutcomes[i]->setObjectName(QString::fromLatin1(outcomeNames[i]));
        outcomes->addButton(m_pOutcomes[i], i);
        outcomeLayout->addWidget(m_pOutcomes[i]);
    }
    filter->addWidget(outcomeGroup, 1, 1);
    auto* showAll = MakeDialogButton("Show all fixtures", "showAllButton", filterGroup);
    auto* applyFilter = MakeDialogButton("Apply filter", "applyFilterButton", filterGroup);
    auto* searchButtons = new QVBoxLayout;
    searchButtons->addWidget(showAll);
    searchButtons->addWidget(applyFilter);
    filter->addLayout(searchButtons, 1, 2);
    controls->addWidget(filterGroup, 1);

    auto* buttons = new QVBoxLayout;
    MakeOddsPreviewAndClose();
    buttons->addWidget(m_pOddsPreview);
    buttons->addStretch(1);
    buttons->addWidget(m_pClose);
    controls->addLayout(buttons);
    // Search disables these and enables them again when it ends. The odds preview button is not in
    // this list; Search disables it separately.
    m_filterControls = {setGroup, oddsGroup, favoritesGroup, filterGroup, m_pClose};

    // activated and clicked come from the user only, not from the set-up
    // that puts the settings into the controls.
    connect(m_pFixtureSet, &QComboBox::activated, this, &COddsFinderDlg::OnFixtureSet);
    connect(m_pOddsSelection, &QComboBox::activated, this, &COddsFinderDlg::OnOddsSelection);
    connect(m_pOnlyFavoritesBox, &QCheckBox::clicked, this, &COddsFinderDlg::OnOnlyFavorites);
    connect(favoriteBookmakers, &QPushButton::clicked, this, &COddsFinderDlg::OnFavoriteBookmakers);
    connect(m_pRatio, &QComboBox::activated, this, &COddsFinderDlg::OnRatio);
    connect(m_pSeriesTeam, &QComboBox::activated, this, &COddsFinderDlg::OnSeriesTeam);
    connect(m_pSeriesKind, &QComboBox::activated, this, &COddsFinderDlg::OnSeriesKind);
    connect(m_pSeriesLength, &QComboBox::activated, this, &COddsFinderDlg::OnSeriesLength);
    // Both range combo boxes go through one handler, which is told which of the two was chosen.
    connect(m_pOddsFrom, &QComboBox::activated, this, [this] { OnOddsRange(true); });
    connect(m_pOddsTo, &QComboBox::activated, this, [this] { OnOddsRange(false); });
    connect(outcomes, &QButtonGroup::idClicked, this, &COddsFinderDlg::OnOutcome);
    connect(showAll, &QPushButton::clicked, this, &COddsFinderDlg::OnShowAllFixtures);
    connect(applyFilter, &QPushButton::clicked, this, &COddsFinderDlg::OnApplyFilter);
    resize(900, 700);
}

void COddsFinderDlg::ResetList()
{
    // The columns depend on the fixtures count, so this runs after CountFixtures. The drawn items
    // and the table rows are emptied with them.
    m_pList->DeleteAllColorItems();
    m_pList->ResetColumns();
    m_table.columns = BuildOddsFinderColumns(m_nFixtureCount);
    m_table.rows.clear();
    AddViewColumns(*m_pList, m_table);
}

COddsFinderSettings COddsFinderDlg::MakeSettings() const
{
    COddsFinderSettings settings;
    settings.list.fixtureSet = m_nFixtureSet;
    settings.list.competitionName = m_strCompetitionName;
    settings.list.fixtureCount = m_nFixtureCount;
    settings.list.filterApplied = m_bFilterApplied;
    settings.list.outcome = m_nOutcome;
    settings.ratioThreshold = m_dRatioThreshold;
    settings.seriesLength = m_nSeriesLength;
    // Team and kind come from the globals that their handlers write. Ratio and length come from
    // members holding the parsed numbers.
    settings.seriesTeam = g_nFinderSeriesKind1;
    settings.seriesKind = g_nFinderSeriesKind2;
    return settings;
}

void COddsFinderDlg::EnableFilterControls(bool enable)
{
    for (QWidget* control : m_filterControls)
        control->setEnabled(enable);
}

void COddsFinderDlg::Search()
{
    // A second call made while the search lets input through returns at once.
    if (m_bSearching)
        return;
    m_pOddsPreview->setEnabled(false);
    // Results are emptied first, so a search that fails or is quit leaves none to show.
    m_results.clear();
    m_bSearching = true;
    // Of the windows, only this one, which guards its controls, takes input
    // while the search runs.
    const CBusyRun busy({this});
    EnableFilterControls(false);
    // Runs on every return below, including the error and quit paths, so the controls are enabled
    // again and the flag cleared.
    const auto searched = qScopeGuard([this] {
        EnableFilterControls(true);
        m_bSearching = false;
    });
    COddsFinderResult result;
    try {
        // The search lets input through: it works on the fixtures as they were.
        const std::vector<CFixtureData> fixtures = g_arrFixtures;
        result = FindOdds(MakeSettings(), fixtures);
    } catch (const std::exception& error) {
        // The error is shown and the list keeps the rows it had.
        ShowError(error.what(), "Error");
        return;
    }
    // After a quit request nothing is drawn and the partial result is dropped.
    if (result.quit)
        return;
    m_results = std::move(result.results);
    m_table.rows = std::move(result.table.rows);
    // The old items go before the new rows are drawn, so rows never pile up across searches.
    m_pList->DeleteAllColorItems();
    DrawViewRows(*m_pList, m_table);
}

void COddsFinderDlg::ChangeFixtureSet(int filterApplied)
{
    if (m_bSearching)
        return;
    CWaitCursor wait;
    m_pOddsPreview->setEnabled(false);
    // A combo box without a selection gives -1, which is taken as set 0.
    m_nFixtureSet = std::max(m_pFixtureSet->currentIndex(), 0);
    CountFixtures();
    UpdateTitle();
    ResetList();
    if (filterApplied >= 0)
        m_bFilterApplied = filterApplied > 0;
    Search();
}

void COddsFinderDlg::OnFixtureSet(int index)
{
    // The -1 of a combo box without a selection is ignored. Otherwise the filter flag stays as it
    // was.
    if (index >= 0)
        ChangeFixtureSet(-1);
}

void COddsFinderDlg::OnShowAllFixtures()
{
    ChangeFixtureSet(0);
}

void COddsFinderDlg::OnApplyFilter()
{
    ChangeFixtureSet(1);
}

void COddsFinderDlg::Refresh()
{
    CWaitCursor wait;
    // The favourites flag is re-read from the global so that the check box matches it. The search
    // then runs again with the same columns.
    m_bOnlyFavorites = g_bOnlyFavoriteBookmakers > 0;
    m_pOnlyFavoritesBox->setChecked(m_bOnlyFavorites);
    m_pList->DeleteAllColorItems();
    m_table.rows.clear();
    Search();
}

void COddsFinderDlg::OnOddsSelection(int index)
{
    if (m_bSearching || index < 0)
        return;
    // FindOdds and the matches windows both read this global, hence the rebuild after the search.
    g_nOddsSelection = index;
    Refresh();
    RebuildMatchesWindows();
}

void COddsFinderDlg::OnOnlyFavorites()
{
    if (m_bSearching) {
        // The click has already toggled the check box, so during a search it is set back to the
        // stored state.
        m_pOnlyFavoritesBox->setChecked(m_bOnlyFavorites);
        return;
    }
    // The stored state is toggled and the box set from it, so box, member and global agree.
    m_bOnlyFavorites = !m_bOnlyFavorites;
    g_bOnlyFavoriteBookmakers = m_bOnlyFavorites ? 1 : 0;
    m_pOnlyFavoritesBox->setChecked(m_bOnlyFavorites);
    ResetList();
    Search();
    RebuildMatchesWindows();
}

void COddsFinderDlg::OnFavoriteBookmakers()
{
    if (m_bSearching)
        return;
    // A change of the favourites rebuilds the matches windows itself.
    if (ChooseFavoriteBookmakers(this))
        Refresh();
}

void COddsFinderDlg::OnOddsRange(bool from)
{
    OnOddsRangeChosen(*m_pOddsFrom, *m_pOddsTo, from);
}

void COddsFinderDlg::OnRatio(int index)
{
    // A choice with no text changes nothing.
    if (index < 0 || m_pRatio->currentText().isEmpty())
        return;
    // The number and its index are stored only; the next search uses them.
    m_dRatioThreshold = NumberOf(*m_pRatio);
    g_nFinderOddsDifference = index;
}

void COddsFinderDlg::OnOutcome(int outcome)
{
    // No search runs here; the outcome counts from the next search on.
    m_nOutcome = outcome;
    g_nFilterResultType = outcome;
}

void COddsFinderDlg::OnSeriesTeam(int index)
{
    // Stored only in the global, which MakeSettings reads at the next search.
    if (index >= 0)
        g_nFinderSeriesKind1 = index;
}

void COddsFinderDlg::OnSeriesKind(int index)
{
    if (index >= 0)
        g_nFinderSeriesKind2 = index;
}

void COddsFinderDlg::OnSeriesLength(int index)
{
    // A choice with no text changes nothing. Otherwise the length and its index are stored for the
    // next search.
    if (index < 0 || m_pSeriesLength->currentText().isEmpty())
        return;
    m_nSeriesLength = static_cast<int>(NumberOf(*m_pSeriesLength));
    g_nFinderSeriesLength = index;
}

void RunOddsFinder()
{
    RunFixtureDialog<COddsFinderDlg>();
}
