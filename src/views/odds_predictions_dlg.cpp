/*
 * Builds the odds-and-predictions dialog, mirrors each filter control in a member, and hands a
 * snapshot of the filters to FindOddsAndPredictions. The constructor sorts g_arrMatches by date
 * and sets the period from the first to the last match. After that, every control handler puts
 * back the Find text and works out again whether Find may be pressed. OnFindOddsAndPredictions
 * turns the same button into STOP while a run is going on. m_state and m_table outlive a stopped
 * run, so "Continue" resumes at the saved match index and appends rows after the ones already
 * shown.
 */
#include "views/odds_predictions_dlg.h"

#include "model/globals.h"
#include "model/helpers.h"
#include "model/record_sorts.h"
#include "platform/messages.h"
#include "platform/qt/busy_run.h"
#include "platform/qt/qt_ui_service.h"
#include "storage/data_files.h"
#include "ui/color_list_ctrl.h"
#include "ui/list_helpers.h"
#include "ui/prediction_row.h"
#include "ui/window_registry.h"
#include "views/column_captions.h"
#include "views/date_edit.h"
#include "views/table_view_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cstdlib>

namespace {

// The button's text also records the search state: OnFindOddsAndPredictions resumes only when it
// reads kContinueText, and ResetFindText puts kFindText back after any filter change, so the next
// click starts over.
const QString kFindText = QStringLiteral("Find odds and predictions");
const QString kContinueText = QStringLiteral("Continue");
const QString kStopText = QStringLiteral("STOP");

// The open ends of the lists at initialisation: odds From up to 10, To from
// 1.05; percentages From up to 90, To from 10.
constexpr double kOddsFromEnd = 10.0;
constexpr double kOddsToStart = 1.05;
constexpr double kPercentFromEnd = 90.0;
constexpr double kPercentToStart = 10.0;

// For example, ObjectName("from", 5) gives "from5", the same index as the switch row in
// OddsPredictionsFilterIndex.
QString ObjectName(const char* prefix, int index)
{
    return QString::fromLatin1(prefix) + QString::number(index);
}

// strtod reads the leading number and stops at the first character it cannot use, so "1.35" reads
// 1.35 and a text with no number reads 0.
double ChosenValue(const QComboBox& combo)
{
    // "25 %" reads 25.
    return std::strtod(ToStdString(combo.currentText()).c_str(), nullptr);
}

// In the enum order, switches 4 to 7 are the prediction rows, and only these can hold percentages.
bool IsPredictionRow(int index)
{
    return index >= kPredictionHomeFilter;
}

} // namespace

// Both dates start at today and keep that value only when the competition has no matches.
COddsPredictionsDlg::COddsPredictionsDlg(QWidget* parent)
    : CSearchDialog(parent), m_nFromDate(GetTodayDateNumber()), m_nToDate(GetTodayDateNumber())
{
    setObjectName(QStringLiteral("oddsPredictionsDialog"));
    BuildLayout();

    // SetupColumns also resets m_state, so the first run starts at match 0.
    SetupColumns();
    const int count = static_cast<int>(g_arrMatches.size());
    m_pProgress->setRange(0, count);
    m_pProgress->setValue(0);
    // Sorting with the last index count - 1 is done only when there is at least one match, since
    // an empty array would pass -1.
    if (count > 0) {
        SortMatchesByDate(g_arrMatches, 0, count - 1, true);
        m_nFromDate = g_arrMatches.front().GetDate();
        m_nToDate = g_arrMatches.back().GetDate();
    }
    {
        // The blockers stop OnDateChanged from running during setup, so the Find text and
        // enablement set below are not overridden.
        const QSignalBlocker blockFrom(m_pFromDate);
        const QSignalBlocker blockTo(m_pToDate);
        m_pFromDate->setDate(ToQDate(m_nFromDate));
        m_pToDate->setDate(ToQDate(m_nToDate));
    }
    m_bSelectedScope = false;
    m_nRole = 0;
    m_pAllTeams->setChecked(true);
    m_pRoles[0]->setChecked(true);
    setWindowTitle(ToQString("Odds and predictions overview (" + g_strCompetitionName + ")"));

    // Set before FillPredictionCombos reads it: a view of 0 makes the prediction lists
    // percentages, and any other view makes them odds.
    m_bPercentBounds = g_nPredictView == 0;
    // The four odds rows always offer odds, whatever the prediction view.
    for (int i = 0; i < kPredictionHomeFilter; ++i) {
        FillBoundCombo(*m_pFrom[static_cast<size_t>(i)], kOddsFromEnd, true, false, false);
        FillBoundCombo(*m_pTo[static_cast<size_t>(i)], kOddsToStart, false, false, false);
    }
    FillPredictionCombos();

    // The role buttons stay disabled until EnableSelectedControls turns them on for the Selected
    // scope.
    for (QRadioButton* role : m_pRoles)
        role->setEnabled(false);
    QStringList names;
    for (const CTeamData& team : g_arrTeams)
        names << ToQString(team.GetDisplayName());
    // OnRemove relies on this sorted order when it puts a team back, and no team is chosen at
    // first, so Add stays disabled.
    names.sort();
    m_pTeams->addItems(names);
    m_pTeams->setCurrentIndex(-1);

    // Without recorded odds, none of the odds switches can be turned on.
    if (g_nOddsRecorded <= 0) {
        for (int i = 0; i < kPredictionHomeFilter; ++i)
            m_pSwitches[static_cast<size_t>(i)]->setEnabled(false);
    }
    if (count == 0) {
        // Row index -1 marks a placeholder that belongs to no match; Find is disabled because
        // there is nothing to search.
        m_table.rows.push_back(CViewRow {-1, {}, {CViewCell("No past matches available")}});
        DrawViewRows(*m_pList, m_table);
        m_pFind->setEnabled(false);
    }
    if (g_bUseForCalculations == 0) {
        // When predictions are not used, the prediction switches are forced off as well as
        // disabled, so UpdateFindButton and MakeFilter never see them on.
        for (int i = kPredictionHomeFilter; i < kOddsPredictionsFilterCount; ++i) {
            m_switches[static_cast<size_t>(i)] = false;
            m_pSwitches[static_cast<size_t>(i)]->setEnabled(false);
            m_pFrom[static_cast<size_t>(i)]->setEnabled(false);
            m_pTo[static_cast<size_t>(i)]->setEnabled(false);
        }
    }
    // The check boxes take the state held in m_switches after the forcing above.
    for (size_t i = 0; i < m_pSwitches.size(); ++i)
        m_pSwitches[i]->setChecked(m_switches[i]);
}

// Widgets are created here but not filled; the constructor fills them afterwards, so the From/To
// lists start empty and disabled.
void COddsPredictionsDlg::BuildLayout()
{
    auto* layout = new QVBoxLayout(this);
    m_pList = new CColorListCtrl(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("F1 - Help"), this));
    // Over the three average odds, and over the predictions before the score.
    top->addWidget(new CColumnCaptions(*m_pList,
                                       {{QStringLiteral("Avg (all) bookmakers odds"), 4, 6},
                                        {QStringLiteral("Predictions"), 8, -2}},
                                       this),
                   1);
    layout->addLayout(top);

    m_pList->setObjectName(QStringLiteral("oddsPredictionsList"));
    // The results come first: the filters below must not squeeze them to a few rows.
    m_pList->setMinimumHeight(300);
    layout->addWidget(m_pList, 1);
    connect(m_pList, &CColorListCtrl::rightClicked, this, &COddsPredictionsDlg::ShowMenu);

    auto* controls = new QHBoxLayout;
    layout->addLayout(controls);
    const char* const switchTexts[4] = {"Home team", "Away team", "Draw", "Selected team(s)"};
    const char* const groupTexts[2] = {"Odds values", "Predictions values"};
    for (int group = 0; group < 2; ++group) {
        auto* box = new QGroupBox(QString::fromLatin1(groupTexts[group]), this);
        auto* grid = new QGridLayout(box);
        grid->addWidget(new QLabel(QStringLiteral("From"), box), 0, 1);
        grid->addWidget(new QLabel(QStringLiteral("To"), box), 0, 2);
        for (int k = 0; k < 4; ++k) {
            // The switch index is group * 4 + k, which matches the enum: for example, group 1, row
            // 2 gives 6, kPredictionDrawFilter.
            const int i = group * 4 + k;
            const size_t at = static_cast<size_t>(i);
            m_pSwitches[at] = new QCheckBox(QString::fromLatin1(switchTexts[k]), box);
            m_pSwitches[at]->setObjectName(ObjectName("switch", i));
            m_pFrom[at] = new QComboBox(box);
            m_pFrom[at]->setObjectName(ObjectName("from", i));
            m_pFrom[at]->setEnabled(false);
            m_pTo[at] = new QComboBox(box);
            m_pTo[at]->setObjectName(ObjectName("to", i));
            m_pTo[at]->setEnabled(false);
            grid->addWidget(m_pSwitches[at], k + 1, 0);
            grid->addWidget(m_pFrom[at], k + 1, 1);
            grid->addWidget(m_pTo[at], k + 1, 2);
            // Each lambda captures its row index, so one handler serves all eight rows.
            connect(m_pSwitches[at], &QCheckBox::clicked, this, [this, i] { OnSwitch(i); });
            connect(m_pFrom[at], &QComboBox::activated, this, [this, i] { OnFromChosen(i); });
            connect(m_pTo[at], &QComboBox::activated, this, [this, i] { OnToChosen(i); });
        }
        // The rows stay together at the top however tall the teams filter makes the box.
        grid->setRowStretch(5, 1);
        controls->addWidget(box);
    }
    // The two "Selected team(s)" switches only make sense once the Selected scope is chosen, which
    // EnableSelectedControls handles.
    m_pSwitches[kOddsSelectedFilter]->setEnabled(false);
    m_pSwitches[kPredictionSelectedFilter]->setEnabled(false);

    auto* teamsBox = new QGroupBox(QStringLiteral("Teams filter"), this);
    auto* teamsLayout = new QGridLayout(teamsBox);
    m_pSelected = new QRadioButton(QStringLiteral("Selected"), teamsBox);
    m_pSelected->setObjectName(QStringLiteral("selectedScope"));
    m_pAllTeams = new QRadioButton(QStringLiteral("All teams"), teamsBox);
    m_pAllTeams->setObjectName(QStringLiteral("allTeamsScope"));
    m_pTeams = new QComboBox(teamsBox);
    m_pTeams->setObjectName(QStringLiteral("teamCombo"));
    m_pTeams->setEnabled(false);
    m_pChosenTeams = new QListWidget(teamsBox);
    m_pChosenTeams->setObjectName(QStringLiteral("chosenTeams"));
    m_pChosenTeams->setSortingEnabled(true);
    m_pChosenTeams->setEnabled(false);
    auto* matchesBox = new QGroupBox(QStringLiteral("Matches"), teamsBox);
    auto* matchesLayout = new QHBoxLayout(matchesBox);
    const char* const roleTexts[3] = {"All", "Home", "Away"};
    // The button group makes the three role buttons exclusive among themselves.
    auto* roleGroup = new QButtonGroup(this);
    for (int role = 0; role < 3; ++role) {
        m_pRoles[static_cast<size_t>(role)] = new QRadioButton(QString::fromLatin1(roleTexts[role]), matchesBox);
        m_pRoles[static_cast<size_t>(role)]->setObjectName(ObjectName("role", role));
        roleGroup->addButton(m_pRoles[static_cast<size_t>(role)]);
        matchesLayout->addWidget(m_pRoles[static_cast<size_t>(role)]);
        connect(m_pRoles[static_cast<size_t>(role)], &QRadioButton::clicked, this, [this, role] { OnRole(role); });
    }
    m_pAdd = new QPushButton(QStringLiteral("Add"), teamsBox);
    m_pAdd->setObjectName(QStringLiteral("addTeam"));
    m_pAdd->setEnabled(false);
    m_pRemove = new QPushButton(QStringLiteral("Remove"), teamsBox);
    m_pRemove->setObjectName(QStringLiteral("removeTeam"));
    m_pRemove->setEnabled(false);
    teamsLayout->addWidget(m_pSelected, 0, 0);
    teamsLayout->addWidget(m_pAllTeams, 0, 1);
    teamsLayout->addWidget(m_pTeams, 1, 0, 1, 2);
    teamsLayout->addWidget(m_pChosenTeams, 2, 0, 1, 2);
    teamsLayout->addWidget(matchesBox, 3, 0, 1, 2);
    teamsLayout->addWidget(m_pAdd, 4, 0);
    teamsLayout->addWidget(m_pRemove, 4, 1);
    controls->addWidget(teamsBox);
    connect(m_pSelected, &QRadioButton::clicked, this, [this] { OnScope(true); });
    connect(m_pAllTeams, &QRadioButton::clicked, this, [this] { OnScope(false); });
    // A team chosen by the user enables Add; code that only sets the index does not, because
    // activated is not emitted then.
    connect(m_pTeams, &QComboBox::activated, this, [this] { m_pAdd->setEnabled(true); });
    connect(m_pChosenTeams, &QListWidget::itemSelectionChanged, this,
            [this] { m_pRemove->setEnabled(m_bSelectedScope && m_pChosenTeams->currentRow() >= 0); });
    connect(m_pAdd, &QPushButton::clicked, this, &COddsPredictionsDlg::OnAdd);
    connect(m_pRemove, &QPushButton::clicked, this, &COddsPredictionsDlg::OnRemove);

    auto* right = new QVBoxLayout;
    controls->addLayout(right);
    auto* periodBox = new QGroupBox(QStringLiteral("Period"), this);
    auto* periodLayout = new QGridLayout(periodBox);
    // The 1980 date is only a starting value; the constructor overwrites it with the period of the
    // matches.
    m_pFromDate = MakeDateEdit("fromDate", QDate(1980, 1, 1), periodBox);
    m_pToDate = MakeDateEdit("toDate", QDate(1980, 1, 1), periodBox);
    periodLayout->addWidget(new QLabel(QStringLiteral("From"), periodBox), 0, 0);
    periodLayout->addWidget(m_pFromDate, 0, 1);
    periodLayout->addWidget(new QLabel(QStringLiteral("To"), periodBox), 1, 0);
    periodLayout->addWidget(m_pToDate, 1, 1);
    periodLayout->setRowStretch(2, 1);
    right->addWidget(periodBox);
    connect(m_pFromDate, &QDateEdit::dateChanged, this, [this] { OnDateChanged(true); });
    connect(m_pToDate, &QDateEdit::dateChanged, this, [this] { OnDateChanged(false); });
    m_pProgress = new QProgressBar(this);
    m_pProgress->setObjectName(QStringLiteral("progress"));
    right->addWidget(m_pProgress);
    m_pFind = new QPushButton(kFindText, this);
    m_pFind->setObjectName(QStringLiteral("findButton"));
    // Close is the default button, so Enter closes the dialog rather than starting a search.
    m_pFind->setAutoDefault(false);
    right->addWidget(m_pFind);
    connect(m_pFind, &QPushButton::clicked, this, &COddsPredictionsDlg::OnFindOddsAndPredictions);
    m_pClose = new QPushButton(QStringLiteral("Close"), this);
    m_pClose->setObjectName(QStringLiteral("closeButton"));
    m_pClose->setDefault(true);
    right->addWidget(m_pClose);
    connect(m_pClose, &QPushButton::clicked, this, &COddsPredictionsDlg::OnClose);
}

// This also clears m_state and the rows, so a run after a column change can only start from the
// beginning; the columns depend on the match count and g_nPredictionType.
void COddsPredictionsDlg::SetupColumns()
{
    m_state = COddsPredictionsState();
    m_pList->DeleteAllColorItems();
    m_pList->ResetColumns();
    m_table.columns = BuildOddsPredictionsColumns(static_cast<int>(g_arrMatches.size()), g_nPredictionType);
    m_table.rows.clear();
    AddViewColumns(*m_pList, m_table);
}

// Refills a list without emitting signals and keeps the previous text only if keepChoice is set
// and that text is still among the new items. For example, a To list showing 1.20 that is refilled
// from 1.50 loses its choice, because findText returns -1.
void COddsPredictionsDlg::FillBoundCombo(QComboBox& combo, double bound, bool fromList, bool percentages,
                                         bool keepChoice)
{
    const QString chosen = combo.currentIndex() >= 0 ? combo.currentText() : QString();
    const QSignalBlocker block(&combo);
    combo.clear();
    for (const std::string& item : FillBoundValues(fromList, bound, percentages))
        combo.addItem(ToQString(item));
    combo.setCurrentIndex(keepChoice && !chosen.isEmpty() ? combo.findText(chosen) : -1);
}

// Choices are dropped because a switch between odds and percentages changes the unit of every
// item.
void COddsPredictionsDlg::FillPredictionCombos()
{
    for (int i = kPredictionHomeFilter; i < kOddsPredictionsFilterCount; ++i) {
        const size_t at = static_cast<size_t>(i);
        FillBoundCombo(*m_pFrom[at], m_bPercentBounds ? kPercentFromEnd : kOddsFromEnd, true, m_bPercentBounds,
                       false);
        FillBoundCombo(*m_pTo[at], m_bPercentBounds ? kPercentToStart : kOddsToStart, false, m_bPercentBounds,
                       false);
    }
}

void COddsPredictionsDlg::ResetFindText()
{
    m_pFind->setText(kFindText);
}

// Find stays disabled for the Selected scope with no team, or while any switch is on with neither
// bound chosen; one bound is enough.
void COddsPredictionsDlg::UpdateFindButton()
{
    bool enable = !(m_bSelectedScope && m_pChosenTeams->count() == 0);
    for (size_t i = 0; i < m_switches.size(); ++i) {
        // A switch counts even while its box is disabled.
        if (m_switches[i] && m_pFrom[i]->currentIndex() < 0 && m_pTo[i]->currentIndex() < 0)
            enable = false;
    }
    m_pFind->setEnabled(enable);
}

// The member follows the check box, and the row's lists can be used only while the switch is on.
void COddsPredictionsDlg::OnSwitch(int index)
{
    const size_t at = static_cast<size_t>(index);
    m_switches[at] = m_pSwitches[at]->isChecked();
    m_pFrom[at]->setEnabled(m_switches[at]);
    m_pTo[at]->setEnabled(m_switches[at]);
    ResetFindText();
    UpdateFindButton();
}

void COddsPredictionsDlg::OnFromChosen(int index)
{
    OnBoundChosen(index, true);
}

void COddsPredictionsDlg::OnToChosen(int index)
{
    OnBoundChosen(index, false);
}

// Choosing a bound narrows the row's other list. A From of 1.50 in an odds row refills To from
// 1.50 up to 20.00, and a To of 3.00 refills From up to the first value not below 3.00. The other
// list keeps its choice only if that value is still offered.
void COddsPredictionsDlg::OnBoundChosen(int index, bool from)
{
    const size_t at = static_cast<size_t>(index);
    const QComboBox& chosen = from ? *m_pFrom[at] : *m_pTo[at];
    if (chosen.currentIndex() >= 0) {
        // The other list of the row starts (To) or ends (From) at the value chosen.
        const bool percentages = IsPredictionRow(index) && m_bPercentBounds;
        FillBoundCombo(from ? *m_pTo[at] : *m_pFrom[at], ChosenValue(chosen), !from, percentages, true);
    }
    ResetFindText();
    UpdateFindButton();
}

// The Selected switches also need their data: recorded odds for the odds row, and predictions in
// use for the prediction row. Their lists open only while the switch is on.
void COddsPredictionsDlg::EnableSelectedControls()
{
    const bool selected = m_bSelectedScope;
    m_pChosenTeams->setEnabled(selected);
    m_pTeams->setEnabled(selected);
    m_pAdd->setEnabled(selected && m_pTeams->currentIndex() >= 0);
    m_pRemove->setEnabled(selected && m_pChosenTeams->currentRow() >= 0);
    for (QRadioButton* role : m_pRoles)
        role->setEnabled(selected);
    m_pSwitches[kOddsSelectedFilter]->setEnabled(selected && g_nOddsRecorded > 0);
    m_pSwitches[kPredictionSelectedFilter]->setEnabled(selected && g_bUseForCalculations != 0);
    for (size_t i : {static_cast<size_t>(kOddsSelectedFilter), static_cast<size_t>(kPredictionSelectedFilter)}) {
        m_pFrom[i]->setEnabled(selected && m_switches[i]);
        m_pTo[i]->setEnabled(selected && m_switches[i]);
    }
}

void COddsPredictionsDlg::OnScope(bool selected)
{
    m_bSelectedScope = selected;
    m_pSelected->setChecked(selected);
    m_pAllTeams->setChecked(!selected);
    EnableSelectedControls();
    ResetFindText();
    UpdateFindButton();
}

// The role only affects teams added afterwards; entries already listed keep the role written in
// their text.
void COddsPredictionsDlg::OnRole(int role)
{
    m_nRole = role;
}

// The team leaves the combo once added, so it cannot be listed twice.
void COddsPredictionsDlg::OnAdd()
{
    const QString name = m_pTeams->currentIndex() >= 0 ? m_pTeams->currentText() : QString();
    if (!name.isEmpty()) {
        m_pChosenTeams->addItem(ToQString(MakeTeamRoleEntry(ToStdString(name), m_nRole)));
        m_pTeams->removeItem(m_pTeams->currentIndex());
        m_pTeams->setCurrentIndex(-1);
    }
    m_pAdd->setEnabled(false);
    ResetFindText();
    UpdateFindButton();
}

// The name is read back from the entry text. Only when it parses and names an existing team does
// it go back into the combo and leave the list; otherwise the list is unchanged.
void COddsPredictionsDlg::OnRemove()
{
    const int row = m_pChosenTeams->currentRow();
    std::string name;
    int role = 0;
    if (row >= 0 && ParseTeamRoleEntry(ToStdString(m_pChosenTeams->item(row)->text()), name, role) &&
        std::any_of(g_arrTeams.begin(), g_arrTeams.end(),
                    [&](const CTeamData& team) { return team.GetDisplayName() == name; })) {
        // The combo stays sorted, as it was filled.
        int at = 0;
        // Moves to the first name not below this one, which keeps the combo in the order it was
        // filled.
        while (at < m_pTeams->count() && m_pTeams->itemText(at) < ToQString(name))
            ++at;
        m_pTeams->insertItem(at, ToQString(name));
        m_pTeams->setCurrentIndex(-1);
        delete m_pChosenTeams->takeItem(row);
    }
    m_pRemove->setEnabled(false);
    ResetFindText();
    UpdateFindButton();
}

// An invalid date leaves the stored number unchanged; Find is enabled either way.
void COddsPredictionsDlg::OnDateChanged(bool from)
{
    const QDate date = (from ? m_pFromDate : m_pToDate)->date();
    if (date.isValid())
        (from ? m_nFromDate : m_nToDate) = ToDateNumber(date);
    ResetFindText();
    m_pFind->setEnabled(true);
}

// A list with no choice leaves its text empty in the filter; switches are copied as they are, even
// when their control is disabled.
COddsPredictionsFilter COddsPredictionsDlg::MakeFilter() const
{
    COddsPredictionsFilter filter;
    filter.switches = m_switches;
    for (size_t i = 0; i < m_switches.size(); ++i) {
        if (m_pFrom[i]->currentIndex() >= 0)
            filter.fromTexts[i] = ToStdString(m_pFrom[i]->currentText());
        if (m_pTo[i]->currentIndex() >= 0)
            filter.toTexts[i] = ToStdString(m_pTo[i]->currentText());
    }
    filter.percentBounds = m_bPercentBounds;
    filter.selectedScope = m_bSelectedScope;
    for (int row = 0; row < m_pChosenTeams->count(); ++row)
        filter.teamEntries.push_back(ToStdString(m_pChosenTeams->item(row)->text()));
    filter.fromDate = m_nFromDate;
    filter.toDate = m_nToDate;
    return filter;
}

void COddsPredictionsDlg::OnFindOddsAndPredictions()
{
    // While a run is going on, the button reads STOP. The search lets input through before each
    // match, so this click arrives mid-run; it only raises m_bStop, which the search reads through
    // hooks.stop.
    if (m_bRunning) {
        m_bStop = true;
        return;
    }
    try {
        m_bRunning = true;
        m_bStop = false;
        // Of the windows, only this one, with its "STOP", takes input while
        // the search runs.
        const CBusyRun busy({this});
        // The guard runs on every way out, including the early return on Quit and a thrown
        // exception, so Close and the flags are always restored.
        const auto ended = qScopeGuard([this] {
            m_pClose->setEnabled(true);
            m_bRunning = false;
            m_bStop = false;
        });
        // Unless the button reads Continue, the run starts over; on Continue, the rows and m_state
        // are kept, so the search resumes at resumeIndex and appends at rowCount.
        if (m_pFind->text() != kContinueText) {
            m_pProgress->setValue(0);
            m_pList->DeleteAllColorItems();
            m_table.rows.clear();
            m_state = COddsPredictionsState();
        }
        m_pFind->setText(kStopText);
        m_pClose->setEnabled(false);

        COddsPredictionsHooks hooks;
        hooks.stop = &m_bStop;
        hooks.progress = [this](int index) { m_pProgress->setValue(index); };
        hooks.rowAdded = [this](int row) { InsertViewRow(*m_pList, m_table, row); };
        // The filters are read again on every run, but any change to them puts back the Find text,
        // so a Continue runs with the filters of the stopped run.
        const OddsPredictionsEnd end = FindOddsAndPredictions(MakeFilter(), m_table, m_state, hooks);
        // On a quit request, nothing else is touched apart from what the guard restores.
        if (end == OddsPredictionsEnd::Quit)
            return;
        if (end == OddsPredictionsEnd::Stopped) {
            m_pFind->setText(kContinueText);
            ShowMessage("Operation stopped !", "Information", MessageIcon::Information);
        } else {
            m_pFind->setText(kFindText);
            ShowMessage("Operation finished !", "Information", MessageIcon::Information);
            m_pProgress->setValue(0);
            // After a finished search, or one that found no matches, Find stays disabled until a
            // filter, date or prediction setting changes.
            m_pFind->setEnabled(false);
        }
    } catch (const std::exception& error) {
        ShowError(error.what(), "Error");
    }
}

// Uses the same global prediction type that SetupColumns used for the columns, so the header line
// matches them.
std::string COddsPredictionsDlg::FormatCsv() const
{
    return FormatOddsPredictionsCsv(m_table, g_nPredictionType);
}

void COddsPredictionsDlg::OnExportCsv()
{
    ExportCsv([this] { return FormatCsv(); });
}

QMenu* COddsPredictionsDlg::CreateMenu()
{
    return CreateViewMenu(this, {{"CSV format (Excel)", [this] { OnExportCsv(); }, "Export odds vs predictions"}});
}

// A negative type or view leaves that setting as it was. A new view refills the prediction lists
// in the new unit and drops their choices. SetupColumns clears the rows and m_state, so the next
// click starts a new search.
void COddsPredictionsDlg::SetPredictionShortcut(int type, int view)
{
    if (type >= 0)
        g_nPredictionType = type;
    if (view >= 0) {
        g_nPredictView = view;
        m_bPercentBounds = view == 0;
        FillPredictionCombos();
    }
    SetupColumns();
    m_pProgress->setValue(0);
    ResetFindText();
    m_pFind->setEnabled(true);
    // The main window's prediction row follows, and the choice is saved at once.
    if (IMainWindowSelection* main = GetMainWindow())
        main->SetPredictionShortcut(type, view);
    else
        SaveConfiguration();
}

// Without a main window, the dialog runs with a local fixture that nothing reads afterwards.
void RunOddsPredictions()
{
    // Nothing is chosen in the dialog: the main window is only busy meanwhile.
    const auto run = [](CChosenFixture&) {
        COddsPredictionsDlg dialog;
        dialog.exec();
        return false;
    };
    if (IMainWindowSelection* main = GetMainWindow()) {
        main->OnFixtures(run);
    } else {
        CChosenFixture chosen;
        run(chosen);
    }
}
