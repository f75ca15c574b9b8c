/*
 * Builds and drives the fixtures overview dialog. It lists the fixtures of the opened, favourite
 * or all competitions, filtered by dates, odds, prediction percentages, the odds-to-prediction
 * ratio and the outcome, and its "Create predictions" button computes predictions into rows
 * already laid out. Each change of filter or set goes through SetupColumns, which clears the list,
 * the pass state and the columns, and then through FillFixtures, which runs RunFixturesPass over
 * g_arrFixtures into m_table and m_state. A build pass draws every row at the end, while the
 * prediction pass redraws each row as it is written. Most handlers check IsLocked, m_bFilling or
 * m_bBusy, and restore their control instead of acting while a pass runs.
 */
#include "views/fixtures_dlg.h"

#include "model/globals.h"
#include "model/helpers.h"
#include "platform/messages.h"
#include "platform/qt/busy_run.h"
#include "platform/number_text.h"
#include "platform/qt/qt_ui_service.h"
#include "storage/data_files.h"
#include "ui/color_list_ctrl.h"
#include "ui/list_helpers.h"
#include "ui/list_print_job.h"
#include "ui/prediction_row.h"
#include "ui/window_registry.h"
#include "views/bookmakers_odds_dlg.h"
#include "views/column_captions.h"
#include "views/date_edit.h"
#include "views/fav_bookmakers.h"
#include "views/fixtures_controls.h"
#include "views/table_view_window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cstdio>
#include <memory>

namespace {

// Formats a count of hundredths as a decimal: 125 gives "1.25" and 85 gives "0.85".
std::string FormatHundredths(int hundredths)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d.%02d", hundredths / 100, hundredths % 100);
    return text;
}

// The ratio choices: "All", three of one decimal, then nine of two decimals
// from base + 0.45 down by 0.05.
QStringList RatioChoices(const char* first, const char* second, const char* third, int baseHundredths)
{
    QStringList items = {QStringLiteral("All"), QString::fromLatin1(first), QString::fromLatin1(second),
                         QString::fromLatin1(third)};
    // With base 80 the loop adds 1.25, 1.20 and so on down to 0.85; with base 50 it adds 0.95 down
    // to 0.55.
    for (int k = 9; k >= 1; --k)
        items << ToQString(FormatHundredths(baseHundredths + 5 * k));
    return items;
}

// A ratio choice's number; "All" (or nothing) is 0.
double RatioOf(const QComboBox& combo)
{
    // "All" does not parse as a number, so it yields 0.
    bool ok = false;
    const double value = combo.currentText().toDouble(&ok);
    return ok ? value : 0.0;
}

// A saved choice index outside the list selects nothing (-1). Both -1 and index 0 ("All") give a
// ratio of 0; otherwise the ratio is the selected number.
void SelectRatio(QComboBox& combo, int index, double& ratio)
{
    const QSignalBlocker block(&combo);
    combo.setCurrentIndex(index >= 0 && index < combo.count() ? index : -1);
    ratio = combo.currentIndex() > 0 ? RatioOf(combo) : 0.0;
}

// The busy state of a prediction pass, ended however the pass ends.
class CBusyGuard
{
public:
    // Sets busy and clears stop. The destructor clears both and runs the end action, so the button
    // text and the controls come back even when the pass returns early or throws.
    CBusyGuard(bool& busy, bool& stop, std::function<void()> end)
        : m_bBusy(busy), m_bStop(stop), m_end(std::move(end))
    {
        m_bBusy = true;
        m_bStop = false;
    }
    ~CBusyGuard()
    {
        m_bBusy = false;
        m_bStop = false;
        m_end();
    }
    CBusyGuard(const CBusyGuard&) = delete;
    CBusyGuard& operator=(const CBusyGuard&) = delete;

private:
    bool& m_bBusy;
    bool& m_bStop;
    std::function<void()> m_end;
};

} // namespace

// Column 6 holds the away team's name. BuildLayout runs first because every later step uses the
// controls it creates.
CFixturesDlg::CFixturesDlg(QWidget* parent)
    : CFixturesDialog(parent, 6)
    , m_nFromDate(GetTodayDateNumber())
    , m_nToDate(GetTodayDateNumber())
    , m_bOnlyFavorites(g_bOnlyFavoriteBookmakers > 0)
    , m_bFirstRounds(g_bFixturesFirstRounds != 0)
    , m_nOutcome(g_nFilterResultType)
{
    setObjectName(QStringLiteral("fixturesDialog"));
    BuildLayout();

    // The column layout depends on the prediction type and on whether the program started in
    // maintenance mode.
    m_nColumnsType = GetFixtureColumnsType(g_nPredictionType, g_nStartMode == kMaintenanceStartMode);
    m_nFixtureSet = kOpenedCompetitionFixtures;
    CountFixtures();
    UpdateTitle();
    SetupColumns();

    // The ratios are restored from their saved choice indexes, and each ratio value is taken from
    // the restored item.
    SelectRatio(*m_pMinimumRatio, g_nFixturesMinValueChoice, m_dMinimumRatio);
    SelectRatio(*m_pMaximumRatio, g_nFixturesHiddenChoice, m_dMaximumRatio);
    FillRangeCombos();
    {
        const QSignalBlocker blockSet(m_pFixtureSet);
        const QSignalBlocker blockOdds(m_pOddsSelection);
        m_pFixtureSet->setCurrentIndex(0);
        // A saved odds selection of 1 means "Maximum odds"; any other value selects "Average
        // odds".
        m_pOddsSelection->setCurrentIndex(g_nOddsSelection == 1 ? 1 : 0);
    }
    m_pOnlyFavoritesBox->setChecked(m_bOnlyFavorites);
    m_pFirstRoundsBox->setChecked(m_bFirstRounds);
    // A saved outcome outside 0 to 2 leaves every outcome radio button unchecked.
    if (m_nOutcome >= 0 && m_nOutcome < 3)
        m_pOutcomes[m_nOutcome]->setChecked(true);

    // The filter stays disabled until a pass reports it as enabled through result.filterEnabled.
    EnableFilterControls(false);
    m_bFilterApplied = false;
    FillFixtures(true);
}

void CFixturesDlg::BuildLayout()
{
    setWindowTitle(QStringLiteral("Fixtures"));
    auto* layout = new QVBoxLayout(this);

    // Over the bookmakers' 1, X and 2 and over the predictions, the last columns.
    AddList(*layout, "fixturesList",
            {{QStringLiteral("Odds"), kFixturesOddsColumn, kFixturesOddsColumn + 2},
             {QStringLiteral("Predictions"), kFixturesOddsColumn + 4, -1}});

    auto* controls = new QHBoxLayout;
    layout->addLayout(controls);

    auto* left = new QVBoxLayout;
    controls->addLayout(left);
    auto* oddsGroup = new QGroupBox(QStringLiteral("Odds selection"), this);
    auto* oddsLayout = new QVBoxLayout(oddsGroup);
    m_pOddsSelection = MakeOddsSelectionCombo(oddsGroup);
    oddsLayout->addWidget(m_pOddsSelection);
    left->addWidget(oddsGroup);

    auto* setGroup = new QGroupBox(QStringLiteral("Fixtures"), this);
    auto* setLayout = new QVBoxLayout(setGroup);
    m_pFixtureSet = MakeFixtureSetCombo(setGroup);
    m_pOnlyFavoritesBox = new QCheckBox(QStringLiteral("Only favorite bookmakers odds"), setGroup);
    m_pOnlyFavoritesBox->setObjectName(QStringLiteral("onlyFavorites"));
    m_pFavoriteBookmakers = MakeDialogButton("Favorite bookmakers", "favoriteBookmakersButton", setGroup);
    setLayout->addWidget(m_pFixtureSet);
    setLayout->addWidget(m_pOnlyFavoritesBox);
    setLayout->addWidget(m_pFavoriteBookmakers);
    left->addWidget(setGroup);

    auto* dateGroup = new QGroupBox(QStringLiteral("Date"), this);
    auto* dateLayout = new QGridLayout(dateGroup);
    m_pNoDateFilter = new QCheckBox(QStringLiteral("No date fiter"), dateGroup);
    m_pNoDateFilter->setObjectName(QStringLiteral("noDateFilter"));
    m_pNoDateFilter->setChecked(true);
    // Both dates start at today's date, taken from the constructor. They are disabled because the
    // no-date-filter box is checked here; OnNoDateFilter toggles them.
    m_pFromDate = MakeDateEdit("fromDate", QDate(1980, 1, 1), dateGroup);
    m_pToDate = MakeDateEdit("toDate", QDate(1980, 1, 1), dateGroup);
    m_pFromDate->setDate(ToQDate(m_nFromDate));
    m_pToDate->setDate(ToQDate(m_nToDate));
    m_pFromDate->setEnabled(false);
    m_pToDate->setEnabled(false);
    dateLayout->addWidget(m_pNoDateFilter, 0, 0, 1, 2);
    dateLayout->addWidget(new QLabel(QStringLiteral("From"), dateGroup), 1, 0);
    dateLayout->addWidget(m_pFromDate, 1, 1);
    dateLayout->addWidget(new QLabel(QStringLiteral("To"), dateGroup), 2, 0);
    dateLayout->addWidget(m_pToDate, 2, 1);
    controls->addWidget(dateGroup);

    m_pFilterGroup = new QGroupBox(QStringLiteral("Filter (Note : Feature is enabled after calculating all predictions)"),
                                   this);
    m_pFilterGroup->setObjectName(QStringLiteral("filterGroup"));
    auto* filter = new QGridLayout(m_pFilterGroup);
    filter->addWidget(new QLabel(QStringLiteral("Odd / Prediction >="), m_pFilterGroup), 0, 0);
    m_pMinimumRatio = MakeDialogCombo("minimumRatio", m_pFilterGroup);
    m_pMinimumRatio->addItems(RatioChoices("1.5", "1.4", "1.3", 80));
    m_pMaximumRatio = MakeDialogCombo("maximumRatio", m_pFilterGroup);
    m_pMaximumRatio->addItems(RatioChoices("1.2", "1.1", "1.0", 50));
    // Hidden but still live: its choice is restored, read into m_dMaximumRatio and passed on in
    // MakeSettings.
    m_pMaximumRatio->hide();
    filter->addWidget(m_pMinimumRatio, 0, 1);
    m_pFirstRoundsBox = new QCheckBox(QStringLiteral("Get also first 8 rounds matches"), m_pFilterGroup);
    m_pFirstRoundsBox->setObjectName(QStringLiteral("firstRounds"));
    filter->addWidget(m_pFirstRoundsBox, 0, 2, 1, 2);

    // A range of the filter: a From and a To choice.
    const auto addRange = [&](const char* title, const char* fromName, const char* toName, QComboBox*& from,
                              QComboBox*& to, int column) {
        auto* group = new QGroupBox(QString::fromLatin1(title), m_pFilterGroup);
        auto* groupLayout = new QGridLayout(group);
        from = MakeDialogCombo(fromName, group);
        to = MakeDialogCombo(toName, group);
        groupLayout->addWidget(new QLabel(QStringLiteral("From"), group), 0, 0);
        groupLayout->addWidget(from, 0, 1);
        groupLayout->addWidget(new QLabel(QStringLiteral("To"), group), 1, 0);
        groupLayout->addWidget(to, 1, 1);
        filter->addWidget(group, 1, column, 1, 2);
    };
    addRange("Odds", "oddsFrom", "oddsTo", m_pOddsFrom, m_pOddsTo, 0);
    addRange("Prediction percentages", "percentFrom", "percentTo", m_pPercentFrom, m_pPercentTo, 2);

    auto* outcomes = new QButtonGroup(this);
    const char* const outcomeTexts[3] = {"Home win", "Draw", "Away win"};
    const char* const outcomeNames[3] = {"homeWinOutcome", "drawOutcome", "awayWinOutcome"};
    for (int i = 0; i < 3; ++i) {
        m_pOutcomes[i] = new QRadioButton(QString::fromLatin1(outcomeTexts[i]), m_pFilterGroup);
        m_pOutcomes[i]->setObjectName(QString::fromLatin1(outcomeNames[i]));
        // The button id equals its index, which idClicked passes to OnOutcome and which the
        // constructor uses to check m_pOutcomes[m_nOutcome].
        outcomes->addButton(m_pOutcomes[i], i);
        filter->addWidget(m_pOutcomes[i], 2, i);
    }
    m_pShowAll = MakeDialogButton("Show all fixtures", "showAllButton", m_pFilterGroup);
    m_pApplyFilter = MakeDialogButton("Apply filter", "applyFilterButton", m_pFilterGroup);
    filter->addWidget(m_pShowAll, 3, 0);
    filter->addWidget(m_pApplyFilter, 3, 1);
    controls->addWidget(m_pFilterGroup, 1);

    auto* buttons = new QVBoxLayout;
    m_pCreatePredictions = MakeDialogButton("Create predictions", "createPredictionsButton", this);
    MakeOddsPreviewAndClose();
    buttons->addWidget(m_pCreatePredictions);
    buttons->addWidget(m_pOddsPreview);
    buttons->addStretch(1);
    buttons->addWidget(m_pClose);
    controls->addLayout(buttons);

    // activated and clicked come from the user only, not from the set-up
    // that puts the settings into the controls.
    connect(m_pOddsSelection, &QComboBox::activated, this, &CFixturesDlg::OnOddsSelection);
    connect(m_pFixtureSet, &QComboBox::activated, this, &CFixturesDlg::OnFixtureSet);
    connect(m_pOnlyFavoritesBox, &QCheckBox::clicked, this, &CFixturesDlg::OnOnlyFavorites);
    connect(m_pFavoriteBookmakers, &QPushButton::clicked, this, &CFixturesDlg::OnFavoriteBookmakers);
    connect(m_pNoDateFilter, &QCheckBox::clicked, this, &CFixturesDlg::OnNoDateFilter);
    // dateChanged, unlike activated, also fires on programmatic changes. The dates were set above
    // before these connections, so the set-up triggers no fill.
    connect(m_pFromDate, &QDateEdit::dateChanged, this, [this] { OnDateChanged(true); });
    connect(m_pToDate, &QDateEdit::dateChanged, this, [this] { OnDateChanged(false); });
    connect(m_pMinimumRatio, &QComboBox::activated, this, &CFixturesDlg::OnMinimumRatio);
    connect(m_pMaximumRatio, &QComboBox::activated, this, &CFixturesDlg::OnMaximumRatio);
    connect(m_pOddsFrom, &QComboBox::activated, this, [this] { OnOddsRange(true); });
    connect(m_pOddsTo, &QComboBox::activated, this, [this] { OnOddsRange(false); });
    connect(m_pPercentFrom, &QComboBox::activated, this, [this] { OnPercentRange(true); });
    connect(m_pPercentTo, &QComboBox::activated, this, [this] { OnPercentRange(false); });
    connect(m_pFirstRoundsBox, &QCheckBox::clicked, this, &CFixturesDlg::OnFirstRounds);
    connect(outcomes, &QButtonGroup::idClicked, this, &CFixturesDlg::OnOutcome);
    connect(m_pShowAll, &QPushButton::clicked, this, &CFixturesDlg::OnShowAllFixtures);
    connect(m_pApplyFilter, &QPushButton::clicked, this, &CFixturesDlg::OnApplyFilter);
    connect(m_pCreatePredictions, &QPushButton::clicked, this, &CFixturesDlg::OnCreatePredictions);
    resize(1000, 700);
}

// Resets the pass state, the competition list, the list items and the columns. The columns depend
// on m_nFixtureCount and m_nColumnsType, so any change to either must come through here before
// FillFixtures.
void CFixturesDlg::SetupColumns()
{
    m_state.rowCounter = 0;
    m_state.resumeIndex = 0;
    m_state.headerCompetition.clear();
    m_competitions.Clear();
    m_pList->DeleteAllColorItems();
    m_pList->ResetColumns();
    m_table.columns = BuildFixtureColumns(m_nFixtureCount, m_nColumnsType);
    m_table.rows.clear();
    AddViewColumns(*m_pList, m_table);
}

// A snapshot of the dialog's filter state, given to each RunFixturesPass.
CFixturesListSettings CFixturesDlg::MakeSettings() const
{
    CFixturesListSettings settings;
    settings.fixtureSet = m_nFixtureSet;
    settings.competitionName = m_strCompetitionName;
    settings.fixtureCount = m_nFixtureCount;
    settings.noDateFilter = m_bNoDateFilter;
    settings.fromDate = m_nFromDate;
    settings.toDate = m_nToDate;
    settings.filterApplied = m_bFilterApplied;
    settings.minimumRatio = m_dMinimumRatio;
    settings.maximumRatio = m_dMaximumRatio;
    settings.outcome = m_nOutcome;
    settings.firstRounds = m_bFirstRounds;
    settings.columnsType = m_nColumnsType;
    return settings;
}

// Rows beyond the table or the list are ignored. Each column is redrawn with its resolved colours
// and weight, and an empty text is used where the row has fewer cells than columns.
void CFixturesDlg::DrawRow(int row)
{
    if (row < 0 || static_cast<size_t>(row) >= m_table.rows.size() || row >= m_pList->GetItemCount())
        return;
    const CViewRow& viewRow = m_table.rows[static_cast<size_t>(row)];
    for (size_t column = 0; column < m_table.columns.size(); ++column) {
        const CCellLook look = ResolveCellLook(m_table, viewRow, column);
        const QString text = column < viewRow.cells.size() ? ToQString(viewRow.cells[column].text) : QString();
        m_pList->SetColorItemText(row, static_cast<int>(column), text, look.text, look.back);
        m_pList->SetCellBold(row, static_cast<int>(column), look.bold);
    }
    FitColumnsToRow(*m_pList, row);
}

// With build set, the pass lays out all rows and they are drawn once at the end. Otherwise the
// pass writes predictions into the existing rows, redrawing each one through rowWritten, and
// hooks.stop lets a second click on "STOP" end it.
void CFixturesDlg::FillFixtures(bool build)
{
    // The pass lets input through: nothing may rebuild the list under it.
    m_bFilling = true;
    const auto filled = qScopeGuard([this] { m_bFilling = false; });
    // Of the windows, only this one, which guards its controls and keeps its
    // "STOP", takes input while the pass runs.
    const CBusyRun busy({this});
    m_pOddsPreview->setEnabled(false);
    CFixturesPassHooks hooks;
    hooks.stop = &m_bStop;
    if (!build)
        hooks.rowWritten = [this](int row) { DrawRow(row); };
    const CFixturesPassResult result =
        RunFixturesPass(build, MakeSettings(), g_arrFixtures, m_table, m_state, m_competitions, hooks);
    // On a quit request the controls are left as they are.
    if (result.end == FixturesPassEnd::Quit)
        return;
    if (build)
        DrawViewRows(*m_pList, m_table);
    // A stopped pass keeps the button's state, and a pass without fixtures keeps the filter's
    // state.
    if (result.end != FixturesPassEnd::Stopped)
        m_pCreatePredictions->setEnabled(result.createEnabled);
    if (result.end != FixturesPassEnd::NoFixtures)
        EnableFilterControls(result.filterEnabled);
}

void CFixturesDlg::EnableFilterControls(bool enable)
{
    m_pFilterGroup->setEnabled(enable);
}

// A selected text that the new items do not offer gives findText -1, so nothing is selected.
void CFixturesDlg::FillRangeCombo(QComboBox& combo, const std::vector<std::string>& items, const QString& selected)
{
    const QSignalBlocker block(&combo);
    combo.clear();
    for (const std::string& item : items)
        combo.addItem(ToQString(item));
    combo.setCurrentIndex(combo.findText(selected));
}

// Each percentage list is bounded by the other end's setting and selects its own setting.
void CFixturesDlg::FillRangeCombos()
{
    FillOddsRangeCombos(*m_pOddsFrom, *m_pOddsTo);
    FillRangeCombo(*m_pPercentFrom, FillPercentRangeCombo(true, g_nFilterPredictionTo),
                   QString::number(g_nFilterPredictionFrom));
    FillRangeCombo(*m_pPercentTo, FillPercentRangeCombo(false, g_nFilterPredictionFrom),
                   QString::number(g_nFilterPredictionTo));
}

// filterApplied is -1 to keep m_bFilterApplied, 0 to clear it ("Show all fixtures") and 1 to set
// it ("Apply filter"). The set index is clamped to 0 when the combo shows nothing.
void CFixturesDlg::ChangeFixtureSet(int filterApplied)
{
    CWaitCursor wait;
    m_pOddsPreview->setEnabled(false);
    m_nFixtureSet = std::max(m_pFixtureSet->currentIndex(), 0);
    CountFixtures();
    UpdateTitle();
    SetupColumns();
    if (filterApplied >= 0)
        m_bFilterApplied = filterApplied > 0;
    FillFixtures(true);
}

void CFixturesDlg::OnFixtureSet(int index)
{
    if (IsLocked() || index < 0)
        return;
    ChangeFixtureSet(-1);
}

void CFixturesDlg::OnShowAllFixtures()
{
    if (IsLocked())
        return;
    ChangeFixtureSet(0);
}

void CFixturesDlg::OnApplyFilter()
{
    if (IsLocked())
        return;
    ChangeFixtureSet(1);
}

// Rebuilds only the rows and keeps the columns, unlike SetupColumns. It re-reads
// g_bOnlyFavoriteBookmakers so that the box matches the global.
void CFixturesDlg::RefreshList()
{
    CWaitCursor wait;
    m_bOnlyFavorites = g_bOnlyFavoriteBookmakers > 0;
    m_pOnlyFavoritesBox->setChecked(m_bOnlyFavorites);
    m_pList->DeleteAllColorItems();
    m_table.rows.clear();
    m_state.rowCounter = 0;
    m_state.resumeIndex = 0;
    m_state.headerCompetition.clear();
    FillFixtures(true);
}

void CFixturesDlg::OnOddsSelection(int index)
{
    if (IsLocked() || index < 0)
        return;
    // The global also drives the other matches windows, which are rebuilt to follow it.
    g_nOddsSelection = index;
    RefreshList();
    RebuildMatchesWindows();
}

void CFixturesDlg::OnOnlyFavorites()
{
    // The click has already toggled the box, so it is set back to the state it held before.
    if (IsLocked()) {
        m_pOnlyFavoritesBox->setChecked(m_bOnlyFavorites);
        return;
    }
    // Toggles from the member rather than from the box, and keeps the global, the box and the
    // columns in step.
    m_bOnlyFavorites = !m_bOnlyFavorites;
    g_bOnlyFavoriteBookmakers = m_bOnlyFavorites ? 1 : 0;
    m_pOnlyFavoritesBox->setChecked(m_bOnlyFavorites);
    SetupColumns();
    FillFixtures(true);
    RebuildMatchesWindows();
}

void CFixturesDlg::OnFavoriteBookmakers()
{
    if (IsLocked())
        return;
    // A change of the favourites rebuilds the matches windows itself.
    if (ChooseFavoriteBookmakers(this))
        RefreshList();
}

void CFixturesDlg::OnDateChanged(bool from)
{
    QDateEdit* picker = from ? m_pFromDate : m_pToDate;
    int& date = from ? m_nFromDate : m_nToDate;
    if (IsLocked()) {
        // The pass writes into the rows it laid out: they stay until it ends.
        const QSignalBlocker block(picker);
        picker->setDate(ToQDate(date));
        return;
    }
    // An invalid date keeps the previous date number, but the list is still rebuilt.
    if (picker->date().isValid())
        date = ToDateNumber(picker->date());
    CWaitCursor wait;
    SetupColumns();
    FillFixtures(true);
}

void CFixturesDlg::OnNoDateFilter()
{
    // The click has already toggled the box; it is set back to the stored state.
    if (IsLocked()) {
        m_pNoDateFilter->setChecked(m_bNoDateFilter);
        return;
    }
    m_bNoDateFilter = m_pNoDateFilter->isChecked();
    m_pFromDate->setEnabled(!m_bNoDateFilter);
    m_pToDate->setEnabled(!m_bNoDateFilter);
    SetupColumns();
    FillFixtures(true);
}

void CFixturesDlg::OnMinimumRatio(int index)
{
    OnRatio(*m_pMinimumRatio, index, m_dMinimumRatio, g_nFixturesMinValueChoice);
}

void CFixturesDlg::OnMaximumRatio(int index)
{
    OnRatio(*m_pMaximumRatio, index, m_dMaximumRatio, g_nFixturesHiddenChoice);
}

// Stores the ratio and its index for the next session without rebuilding, so the new ratio applies
// at the next "Apply filter" or set change.
void CFixturesDlg::OnRatio(const QComboBox& combo, int index, double& ratio, int& choice)
{
    if (index < 0 || combo.currentText().isEmpty())
        return;
    ratio = RatioOf(combo);
    choice = index;
}

void CFixturesDlg::OnOddsRange(bool from)
{
    OnOddsRangeChosen(*m_pOddsFrom, *m_pOddsTo, from);
}

void CFixturesDlg::OnPercentRange(bool from)
{
    QComboBox& changed = from ? *m_pPercentFrom : *m_pPercentTo;
    QComboBox& other = from ? *m_pPercentTo : *m_pPercentFrom;
    if (changed.currentIndex() < 0)
        return;
    // The other list keeps its current text if the new range still offers it. For example,
    // choosing 60 in From sets g_nFilterPredictionFrom to 60 and refills To from
    // FillPercentRangeCombo(false, 60).
    const QString kept = other.currentText();
    int& setting = from ? g_nFilterPredictionFrom : g_nFilterPredictionTo;
    setting = changed.currentText().toInt();
    FillRangeCombo(other, FillPercentRangeCombo(!from, setting), kept);
}

void CFixturesDlg::OnFirstRounds()
{
    // Toggles from the member and saves the value to the global. Like OnOutcome, it does not check
    // the lock and does not refill the list.
    m_bFirstRounds = !m_bFirstRounds;
    m_pFirstRoundsBox->setChecked(m_bFirstRounds);
    g_bFixturesFirstRounds = m_bFirstRounds ? 1 : 0;
}

void CFixturesDlg::OnOutcome(int outcome)
{
    m_nOutcome = outcome;
    g_nFilterResultType = outcome;
}

void CFixturesDlg::EnableBusyControls(bool enable)
{
    // These are the controls that could end the dialog or rebuild the list under a running
    // prediction pass.
    for (QWidget* control : std::initializer_list<QWidget*> {m_pClose, m_pOddsSelection, m_pFixtureSet,
                                                             m_pOnlyFavoritesBox, m_pFavoriteBookmakers})
        control->setEnabled(enable);
}

void CFixturesDlg::OnCreatePredictions()
{
    // The same button starts and stops a pass: while busy, a click only sets m_bStop, which the
    // pass reads through hooks.stop.
    if (m_bBusy) {
        m_bStop = true;
        return;
    }
    if (m_bFilling)
        return;
    bool stopped = false;
    try {
        const CBusyGuard busy(m_bBusy, m_bStop, [this] {
            m_pCreatePredictions->setText(QStringLiteral("Create predictions"));
            m_pOddsPreview->setEnabled(false);
            EnableBusyControls(true);
        });
        m_pCreatePredictions->setText(QStringLiteral("STOP"));
        m_pOddsPreview->setEnabled(false);
        EnableBusyControls(false);
        FillFixtures(false);
        // On a quit request it returns without a message; the guard still restores the button and
        // the controls.
        if (IsQuitRequested())
            return;
        stopped = m_bStop;
        ShowMessage(stopped ? "Operation stopped !" : "Operation finished !", "Information",
                    MessageIcon::Information);
    } catch (const std::exception& error) {
        ShowError(error.what(), "Error");
        return;
    }
    // After a completed pass the button stays disabled; a stopped pass leaves it enabled so it can
    // be run again.
    if (!stopped)
        m_pCreatePredictions->setEnabled(false);
}

void CFixturesDlg::OnInaccurateColor()
{
    if (IsLocked())
        return;
    ColorRef chosen = g_clrInaccuratePredictions;
    // If the colour dialog is cancelled, nothing changes. Otherwise the list is rebuilt to repaint
    // rows in the new colour.
    if (!GetMessageService().AskColor(g_clrInaccuratePredictions, chosen))
        return;
    g_clrInaccuratePredictions = chosen;
    RefreshList();
}

QMenu* CFixturesDlg::CreateMenu()
{
    return CreateViewMenu(
        this, {
                  {"Possibily inaccurate predictions (current power)", [this] { OnInaccurateColor(); }, "Colors"},
                  {"Print matches", [this] { OnPrint(); }},
                  {"CSV format (Excel)", [this] { OnExportCsv(); }, "Export matches"},
              });
}

void CFixturesDlg::SetPredictionShortcut(int type, int view)
{
    // A negative type or view leaves that setting unchanged; in either case the columns and rows
    // are rebuilt.
    if (type >= 0) {
        g_nPredictionType = type;
        m_nColumnsType = GetFixtureColumnsType(type, g_nStartMode == kMaintenanceStartMode);
    }
    if (view >= 0)
        g_nPredictView = view;
    SetupColumns();
    FillFixtures(true);
    // The main window's prediction row follows, and the choice is saved at once.
    if (IMainWindowSelection* main = GetMainWindow())
        main->SetPredictionShortcut(type, view);
    else
        SaveConfiguration();
}

void RunFixturesOverview()
{
    // Runs the dialog modally through RunFixtureDialog, which passes a double-clicked fixture on
    // to the main window.
    RunFixtureDialog<CFixturesDlg>();
}
