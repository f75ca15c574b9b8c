/*
 * A Qt dialog that collects the statistics options, turns them into a COddsStatisticsRun and shows
 * the single result row. m_options mirrors the radio buttons and check boxes: each click handler
 * copies them in with TakeOptions, ShowOptions writes them back at construction, and
 * UpdateCalculateButton reads m_options with the combos to enable Calculate. The From and To
 * combos rebuild each other's list from the value chosen, and teams move between the team combo
 * and the chosen list. Calculate runs CalculateOddsStatistics on the UI thread, pumping messages
 * from the beforeMatch hook, while the same button reads STOP and sets m_bStop, which the hook
 * reads before the next match.
 */
#include "views/odds_statistics_dlg.h"

#include "model/competition_list.h"
#include "model/globals.h"
#include "model/team_data.h"
#include "platform/messages.h"
#include "platform/qt/busy_run.h"
#include "platform/qt/qt_ui_service.h"
#include "storage/data_files.h"
#include "ui/color_list_ctrl.h"
#include "ui/sorted_lists.h"
#include "ui/window_registry.h"
#include "views/dialog_controls.h"
#include "views/odds_predictions.h"
#include "views/table_view_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cstdlib>

namespace {

// The button shows kStatisticsStopText while a run goes and this text again when it ends.
const QString kCalculateText = QStringLiteral("Calculate");
const QString kStatisticsStopText = QStringLiteral("STOP");

// The open ends of the range lists: From up to 10, To from 1.05.
constexpr double kFromEnd = 10.0;
constexpr double kToStart = 1.05;

// The number a combo shows, 0 without a choice.
double ChosenNumber(const QComboBox& combo)
{
    // Text not starting with a number yields 0, which a run treats as an open bound; e.g. "1.50"
    // gives 1.5.
    if (combo.currentIndex() < 0 || combo.currentText().isEmpty())
        return 0.0;
    return std::strtod(ToStdString(combo.currentText()).c_str(), nullptr);
}

// The same test as ChosenNumber's; used to keep Calculate disabled while a checked bound has no
// value.
bool HasNoChoice(const QComboBox& combo)
{
    return combo.currentIndex() < 0 || combo.currentText().isEmpty();
}

// The buttons join a QButtonGroup owned by the box, so only one can be checked; each gets name
// plus its index as object name, e.g. "statisticsType1", and is stored in buttons for TakeOptions
// and ShowOptions to read.
template <size_t N>
QGroupBox* MakeRadioGroup(const char* title, const std::array<const char*, N>& texts, const char* name,
                          std::array<QRadioButton*, N>& buttons, QWidget* parent)
{
    auto* box = new QGroupBox(QString::fromLatin1(title), parent);
    auto* layout = new QVBoxLayout(box);
    auto* group = new QButtonGroup(box);
    for (size_t i = 0; i < N; ++i) {
        buttons[i] = new QRadioButton(QString::fromLatin1(texts[i]), box);
        buttons[i]->setObjectName(QString::fromLatin1(name) + QString::number(i));
        group->addButton(buttons[i]);
        layout->addWidget(buttons[i]);
    }
    return box;
}

} // namespace

// BuildLayout must come first, since every later step uses its widgets; m_options starts from its
// struct defaults.
COddsPredictionsStatisticsDlg::COddsPredictionsStatisticsDlg(QWidget* parent) : CSearchDialog(parent)
{
    setObjectName(QStringLiteral("oddsStatisticsDialog"));
    BuildLayout();
    m_table.columns = BuildOddsStatisticsColumns();
    AddViewColumns(*m_pList, m_table);
    setWindowTitle(ToQString("Odds and predictions statistics (" + g_strCompetitionName + ")"));

    // Both lists start with no choice, and their boxes start unchecked and disabled.
    FillValueCombo(*m_pFrom, kFromEnd, true);
    FillValueCombo(*m_pTo, kToStart, false);
    // Every team of the open competition starts in the combo, sorted; the chosen list starts
    // empty.
    for (const CTeamData& team : g_arrTeams)
        InsertSorted(*m_pTeams, ToQString(team.GetDisplayName()));
    // No team is picked, so Add stays off until one is activated.
    m_pTeams->setCurrentIndex(-1);

    const bool odds = g_nOddsRecorded > 0;
    // Without odds the type and matches filter are moved off the odds options before ShowOptions
    // checks buttons.
    if (!odds) {
        m_options.statisticsType = 1;
        m_options.matchesFilter = 0;
    }
    // Predictions need a plain league used for calculations; the filters that
    // hold them against the odds need odds too.
    const bool predictions = g_bUseForCalculations != 0 && IsCalculatedLeague();
    // E.g. without odds but with a calculated league, only "Predictions" and matches filter "All
    // matches" can be chosen.
    m_pTypes[0]->setEnabled(odds);
    m_pTypes[1]->setEnabled(predictions);
    m_pMatchesFilters[1]->setEnabled(predictions && odds);
    m_pMatchesFilters[2]->setEnabled(predictions && odds);
    m_pFirstRounds->setEnabled(predictions);
    ShowOptions();
    // With the default options, no bound checked and "All teams", Calculate starts enabled.
    UpdateCalculateButton();
    CountIncludableSeasons();
}

void COddsPredictionsStatisticsDlg::BuildLayout()
{
    m_pList = MakeDialogList("statisticsList", this);
    m_pList->setMinimumHeight(60);
    m_pProgress = new QProgressBar(this);
    m_pProgress->setObjectName(QStringLiteral("progress"));
    m_pProgress->setValue(0);

    auto* includeRow = new QHBoxLayout;
    m_pInclude = new QComboBox(this);
    m_pInclude->setObjectName(QStringLiteral("includeCombo"));
    includeRow->addWidget(new QLabel(QStringLiteral("Include"), this));
    includeRow->addWidget(m_pInclude);
    includeRow->addWidget(new QLabel(QStringLiteral("previous competition(s) to use for calculations"), this));
    includeRow->addStretch(1);
    includeRow->addWidget(new QLabel(QStringLiteral("F1 - Help"), this));

    QGroupBox* typeBox = MakeRadioGroup<2>(
        "Statistics type", {"Avg (all) bookmakers odds", "Predictions"}, "statisticsType", m_pTypes, this);
    auto* valuesBox = new QGroupBox(QStringLiteral("Values"), this);
    auto* valuesLayout = new QGridLayout(valuesBox);
    m_pFromCheck = new QCheckBox(QStringLiteral("From"), valuesBox);
    m_pFromCheck->setObjectName(QStringLiteral("fromCheck"));
    m_pToCheck = new QCheckBox(QStringLiteral("To"), valuesBox);
    m_pToCheck->setObjectName(QStringLiteral("toCheck"));
    m_pFrom = new QComboBox(valuesBox);
    m_pFrom->setObjectName(QStringLiteral("fromCombo"));
    m_pFrom->setEnabled(false);
    m_pTo = new QComboBox(valuesBox);
    m_pTo->setObjectName(QStringLiteral("toCombo"));
    m_pTo->setEnabled(false);
    valuesLayout->addWidget(m_pFromCheck, 0, 0);
    valuesLayout->addWidget(m_pFrom, 0, 1);
    valuesLayout->addWidget(m_pToCheck, 1, 0);
    valuesLayout->addWidget(m_pTo, 1, 1);

    QGroupBox* teamsBox =
        MakeRadioGroup<2>("Teams filter", {"Selected", "All teams"}, "teamsFilter", m_pTeamsFilters, this);
    // The cast relies on MakeRadioGroup giving each box a QVBoxLayout.
    auto* teamsLayout = static_cast<QVBoxLayout*>(teamsBox->layout());
    m_pTeams = new QComboBox(teamsBox);
    m_pTeams->setObjectName(QStringLiteral("teamCombo"));
    m_pTeams->setEnabled(false);
    m_pChosenTeams = new QListWidget(teamsBox);
    m_pChosenTeams->setObjectName(QStringLiteral("chosenTeams"));
    // The chosen list sorts itself, so added names land in order.
    m_pChosenTeams->setSortingEnabled(true);
    m_pChosenTeams->setEnabled(false);
    m_pAdd = MakeDialogButton("Add", "addTeam", teamsBox);
    m_pAdd->setEnabled(false);
    m_pRemove = MakeDialogButton("Remove", "removeTeam", teamsBox);
    m_pRemove->setEnabled(false);
    auto* teamButtons = new QHBoxLayout;
    teamButtons->addWidget(m_pAdd);
    teamButtons->addWidget(m_pRemove);
    teamsLayout->addWidget(m_pTeams);
    teamsLayout->addWidget(m_pChosenTeams);
    teamsLayout->addLayout(teamButtons);

    QGroupBox* matchesBox = MakeRadioGroup<3>(
        "Matches filter", {"All matches", "Predictions <= Avg odds", "Predictions % <= 100% based odds %"},
        "matchesFilter", m_pMatchesFilters, this);
    QGroupBox* strategyBox = MakeRadioGroup<3>("Betting strategy", {"Home wins", "Draws", "Away wins"},
                                               "bettingStrategy", m_pStrategies, this);
    m_pFirstRounds = new QCheckBox(QStringLiteral("Don't use first 8 rounds matches for calculations (these matches "
                                                  "predictions can be not accurate because of current power)"),
                                   this);
    m_pFirstRounds->setObjectName(QStringLiteral("firstRounds"));

    m_pCalculate = MakeDialogButton("Calculate", "calculateButton", this);
    QPushButton* close = MakeDialogButton("Close", "closeButton", this);
    close->setDefault(true);

    auto* left = new QVBoxLayout;
    left->addWidget(typeBox);
    left->addWidget(valuesBox);
    left->addStretch(1);
    auto* middle = new QVBoxLayout;
    middle->addWidget(matchesBox);
    middle->addWidget(strategyBox);
    middle->addStretch(1);
    auto* buttons = new QVBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_pCalculate);
    buttons->addWidget(close);
    auto* controls = new QHBoxLayout;
    controls->addLayout(left);
    controls->addWidget(teamsBox);
    controls->addLayout(middle);
    controls->addLayout(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(includeRow);
    layout->addWidget(m_pList, 1);
    layout->addWidget(m_pProgress);
    layout->addLayout(controls);
    layout->addWidget(m_pFirstRounds);

    // These clicks only copy widget state into m_options; the teams filter has its own handler
    // because it changes which controls are enabled.
    for (QRadioButton* button : m_pTypes)
        connect(button, &QRadioButton::clicked, this, &COddsPredictionsStatisticsDlg::OnOptionClicked);
    for (QRadioButton* button : m_pMatchesFilters)
        connect(button, &QRadioButton::clicked, this, &COddsPredictionsStatisticsDlg::OnOptionClicked);
    for (QRadioButton* button : m_pStrategies)
        connect(button, &QRadioButton::clicked, this, &COddsPredictionsStatisticsDlg::OnOptionClicked);
    connect(m_pFirstRounds, &QCheckBox::clicked, this, &COddsPredictionsStatisticsDlg::OnOptionClicked);
    connect(m_pTeamsFilters[0], &QRadioButton::clicked, this, [this] { OnTeamsFilter(true); });
    connect(m_pTeamsFilters[1], &QRadioButton::clicked, this, [this] { OnTeamsFilter(false); });
    connect(m_pFromCheck, &QCheckBox::clicked, this, &COddsPredictionsStatisticsDlg::OnFromCheck);
    connect(m_pToCheck, &QCheckBox::clicked, this, &COddsPredictionsStatisticsDlg::OnToCheck);
    // activated is emitted only on user choices, so the setCurrentIndex calls in the handlers do
    // not call them again.
    connect(m_pFrom, &QComboBox::activated, this, &COddsPredictionsStatisticsDlg::OnSelendokFrom);
    connect(m_pTo, &QComboBox::activated, this, &COddsPredictionsStatisticsDlg::OnSelendokTo);
    connect(m_pTeams, &QComboBox::activated, this, [this] { m_pAdd->setEnabled(true); });
    connect(m_pChosenTeams, &QListWidget::itemSelectionChanged, this,
            [this] { m_pRemove->setEnabled(m_pChosenTeams->isEnabled() && m_pChosenTeams->currentRow() >= 0); });
    connect(m_pAdd, &QPushButton::clicked, this, &COddsPredictionsStatisticsDlg::OnAdd);
    connect(m_pRemove, &QPushButton::clicked, this, &COddsPredictionsStatisticsDlg::OnRemove);
    // The same button starts a run and, while one runs, asks it to stop.
    connect(m_pCalculate, &QPushButton::clicked, this, &COddsPredictionsStatisticsDlg::Calculate);
    connect(close, &QPushButton::clicked, this, &COddsPredictionsStatisticsDlg::OnClose);
}

// Signals are blocked while the list is cleared and refilled; FillBoundValues builds the values
// from x, the other bound's value or the list's open end, and the combo ends with no choice.
void COddsPredictionsStatisticsDlg::FillValueCombo(QComboBox& combo, double x, bool from)
{
    const QSignalBlocker block(&combo);
    combo.clear();
    for (const std::string& value : FillBoundValues(from, x, false))
        combo.addItem(ToQString(value));
    combo.setCurrentIndex(-1);
}

// Without odds in the open competition the combo is left empty and disabled, so MakeRun includes
// no earlier season; otherwise it offers 0 to usable, e.g. usable 3 gives 0, 1, 2 and 3, starting
// at 0.
void COddsPredictionsStatisticsDlg::CountIncludableSeasons()
{
    m_earlierSeasons.clear();
    m_pInclude->clear();
    if (g_nOddsRecorded < 1) {
        m_pInclude->setEnabled(false);
        return;
    }
    // The copy is kept so the run takes its files from the same list that was counted.
    m_earlierSeasons = g_arrHistorySeasons;
    const int usable = CountEarlierSeasonsWithOdds(m_earlierSeasons);
    m_pInclude->setEnabled(true);
    // In numeric order: a list of ten or more reads wrongly sorted as text.
    for (int count = 0; count <= usable; ++count)
        m_pInclude->addItem(QString::number(count));
    m_pInclude->setCurrentIndex(0);
}

// A group with no checked button keeps its previous value in m_options.
void COddsPredictionsStatisticsDlg::TakeOptions()
{
    const auto checked = [](const auto& buttons, int fallback) {
        for (size_t i = 0; i < buttons.size(); ++i) {
            if (buttons[i]->isChecked())
                return static_cast<int>(i);
        }
        return fallback;
    };
    m_options.statisticsType = checked(m_pTypes, m_options.statisticsType);
    m_options.teamsFilter = checked(m_pTeamsFilters, m_options.teamsFilter);
    m_options.matchesFilter = checked(m_pMatchesFilters, m_options.matchesFilter);
    m_options.bettingStrategy = checked(m_pStrategies, m_options.bettingStrategy);
    m_options.fromCheck = m_pFromCheck->isChecked() ? 1 : 0;
    m_options.toCheck = m_pToCheck->isChecked() ? 1 : 0;
    m_options.firstRounds = m_pFirstRounds->isChecked() ? 1 : 0;
}

// An out-of-range stored value checks no button in its group.
void COddsPredictionsStatisticsDlg::ShowOptions()
{
    const auto check = [](const auto& buttons, int chosen) {
        if (chosen >= 0 && static_cast<size_t>(chosen) < buttons.size())
            buttons[static_cast<size_t>(chosen)]->setChecked(true);
    };
    check(m_pTypes, m_options.statisticsType);
    check(m_pTeamsFilters, m_options.teamsFilter);
    check(m_pMatchesFilters, m_options.matchesFilter);
    check(m_pStrategies, m_options.bettingStrategy);
    m_pFromCheck->setChecked(m_options.fromCheck != 0);
    m_pToCheck->setChecked(m_options.toCheck != 0);
    m_pFirstRounds->setChecked(m_options.firstRounds != 0);
}

// Reads m_options, so callers run TakeOptions first; Calculate is off while a checked bound has no
// value or "Selected" has no team.
void COddsPredictionsStatisticsDlg::UpdateCalculateButton()
{
    const bool missingFrom = m_options.fromCheck != 0 && HasNoChoice(*m_pFrom);
    const bool missingTo = m_options.toCheck != 0 && HasNoChoice(*m_pTo);
    const bool noTeams = m_options.teamsFilter == 0 && m_pChosenTeams->count() == 0;
    m_pCalculate->setEnabled(!missingFrom && !missingTo && !noTeams);
}

// The To list is rebuilt from the new From value and its previous text reselected; when that text
// is gone findText gives -1, To is left empty and, if checked, Calculate turns off.
void COddsPredictionsStatisticsDlg::OnSelendokFrom()
{
    if (HasNoChoice(*m_pFrom))
        return;
    TakeOptions();
    const QString kept = m_pTo->currentText();
    FillValueCombo(*m_pTo, ChosenNumber(*m_pFrom), false);
    m_pTo->setCurrentIndex(kept.isEmpty() ? -1 : m_pTo->findText(kept));
    UpdateCalculateButton();
}

// The mirror of OnSelendokFrom: the From list is rebuilt from the chosen To value.
void COddsPredictionsStatisticsDlg::OnSelendokTo()
{
    if (HasNoChoice(*m_pTo))
        return;
    TakeOptions();
    const QString kept = m_pFrom->currentText();
    FillValueCombo(*m_pFrom, ChosenNumber(*m_pTo), true);
    m_pFrom->setCurrentIndex(kept.isEmpty() ? -1 : m_pFrom->findText(kept));
    UpdateCalculateButton();
}

// Unchecking keeps the combo's value, but MakeRun ignores it and leaves the bound open.
void COddsPredictionsStatisticsDlg::OnFromCheck()
{
    TakeOptions();
    m_pFrom->setEnabled(m_options.fromCheck != 0);
    UpdateCalculateButton();
}

void COddsPredictionsStatisticsDlg::OnToCheck()
{
    TakeOptions();
    m_pTo->setEnabled(m_options.toCheck != 0);
    UpdateCalculateButton();
}

// Add needs a picked team and Remove a current row, besides the "Selected" filter.
void COddsPredictionsStatisticsDlg::EnableTeamControls()
{
    const bool selected = m_options.teamsFilter == 0;
    m_pTeams->setEnabled(selected);
    m_pChosenTeams->setEnabled(selected);
    m_pAdd->setEnabled(selected && m_pTeams->currentIndex() >= 0);
    m_pRemove->setEnabled(selected && m_pChosenTeams->currentRow() >= 0);
}

void COddsPredictionsStatisticsDlg::OnTeamsFilter(bool selected)
{
    m_pTeamsFilters[selected ? 0 : 1]->setChecked(true);
    TakeOptions();
    EnableTeamControls();
    UpdateCalculateButton();
}

// The team leaves the combo as it enters the list, so a name cannot be chosen twice.
void COddsPredictionsStatisticsDlg::OnAdd()
{
    const QString name = m_pTeams->currentIndex() >= 0 ? m_pTeams->currentText() : QString();
    if (!name.isEmpty()) {
        m_pChosenTeams->addItem(name);
        m_pTeams->removeItem(m_pTeams->currentIndex());
        m_pTeams->setCurrentIndex(-1);
    }
    m_pAdd->setEnabled(false);
    UpdateCalculateButton();
}

// takeItem hands the item to the caller, so it is deleted here after its name goes back into the
// sorted combo.
void COddsPredictionsStatisticsDlg::OnRemove()
{
    const int row = m_pChosenTeams->currentRow();
    if (row >= 0 && !m_pChosenTeams->item(row)->text().isEmpty()) {
        InsertSorted(*m_pTeams, m_pChosenTeams->item(row)->text());
        m_pTeams->setCurrentIndex(-1);
        delete m_pChosenTeams->takeItem(row);
    }
    m_pRemove->setEnabled(false);
    UpdateCalculateButton();
}

void COddsPredictionsStatisticsDlg::OnOptionClicked()
{
    TakeOptions();
}

COddsStatisticsRun COddsPredictionsStatisticsDlg::MakeRun() const
{
    COddsStatisticsRun run;
    run.options = m_options;
    // The combo holds counts as text, e.g. "2" includes the first two earlier seasons; an empty
    // combo gives 0.
    const int include = m_pInclude->currentIndex() >= 0 ? m_pInclude->currentText().toInt() : 0;
    run.files = GetOddsStatisticsFiles(g_strCompetitionFile, m_earlierSeasons, include);
    if (m_options.teamsFilter == 0) {
        for (int row = 0; row < m_pChosenTeams->count(); ++row)
            run.selectedTeams.push_back(ToStdString(m_pChosenTeams->item(row)->text()));
    }
    // An unchecked bound becomes 0, which the run treats as open.
    run.from = m_options.fromCheck != 0 ? ChosenNumber(*m_pFrom) : 0.0;
    run.to = m_options.toCheck != 0 ? ChosenNumber(*m_pTo) : 0.0;
    // The prediction type is read when the run is built, so a shortcut change affects the next
    // run.
    run.predictionType = g_nPredictionType;
    run.openRecordsOdds = g_nOddsRecorded > 0;
    return run;
}

void COddsPredictionsStatisticsDlg::Calculate()
{
    // A click during a run lands here through PumpMessages; the flag is seen by beforeMatch before
    // the next match.
    if (m_bRunning) {
        m_bStop = true;
        return;
    }
    try {
        m_bRunning = true;
        m_bStop = false;
        // Of the windows, only this one, with its "STOP", takes input while
        // the calculation runs.
        const CBusyRun busy({this});
        const CWaitCursor wait;
        // Restores the button, the flags and the progress bar on every exit, including an
        // exception, since the guard is destroyed before the catch block runs.
        const auto ended = qScopeGuard([this] {
            m_pCalculate->setText(kCalculateText);
            m_bRunning = false;
            m_bStop = false;
            m_pProgress->setValue(0);
        });
        m_pCalculate->setText(kStatisticsStopText);
        // The previous row is cleared first, so a stopped run leaves the list empty.
        m_pList->DeleteAllColorItems();
        m_table.rows.clear();
        // Read again so the run uses the buttons as they are now.
        TakeOptions();

        COddsStatisticsHooks hooks;
        // At least 1, since a range of 0 to 0 makes QProgressBar show a busy indicator instead of
        // progress.
        hooks.counted = [this](int total) { m_pProgress->setRange(0, std::max(total, 1)); };
        hooks.beforeMatch = [this](int handled) {
            m_pProgress->setValue(handled);
            // Lets STOP clicks and quit requests reach the dialog between matches.
            PumpMessages();
            // A quit request wins over a stop.
            if (IsQuitRequested())
                return OddsStatisticsStep::Quit;
            return m_bStop ? OddsStatisticsStep::Stop : OddsStatisticsStep::Go;
        };
        const COddsStatisticsResult result = CalculateOddsStatistics(MakeRun(), hooks);
        // Only a stop is announced; a quit ends silently, and neither draws a row.
        if (result.end == OddsStatisticsEnd::Stopped)
            ShowMessage("Operation stopped !", "Information", MessageIcon::Information);
        if (result.end != OddsStatisticsEnd::Finished)
            return;
        CViewRow row;
        for (const std::string& text : result.cells)
            row.cells.emplace_back(text);
        m_table.rows.push_back(std::move(row));
        DrawViewRows(*m_pList, m_table);
        // The row of zeros stays under the message.
        if (result.nothingFound)
            ShowMessage("No matches fulfilling selected conditions were found !", "Error", MessageIcon::Error);
    } catch (const std::exception& error) {
        // The button and flags were already restored by the guard.
        ShowError(error.what(), "Error");
    }
}

void COddsPredictionsStatisticsDlg::SetPredictionShortcut(int type, int view)
{
    // The next run predicts with the type chosen; the main window's row follows.
    if (type >= 0)
        g_nPredictionType = type;
    // A negative type or view leaves the matching global as it is.
    if (view >= 0)
        g_nPredictView = view;
    // With a main window it takes both values; without one the configuration is saved here.
    if (IMainWindowSelection* main = GetMainWindow())
        main->SetPredictionShortcut(type, view);
    else
        SaveConfiguration();
}

void RunOddsStatistics()
{
    // The dialog lives on the stack and is destroyed once exec returns.
    RunBesideMainWindow([] {
        COddsPredictionsStatisticsDlg dialog;
        dialog.exec();
    });
}
