/*
 * The league table window for one table kind (overall, home or away). It keeps a
 * CLeagueTableOptions that its controls edit, and each change leads to a rebuild through
 * BuildTable, which calls BuildLeagueTable and then refills the combos from the new largest count.
 * InitTable sorts the matches by date, sets the date span to the first and last match, sets the
 * group range, builds, and then pushes the options into the check boxes and date edits. The
 * competition combo lists the table groups when there are two or more, otherwise the related
 * competition files, otherwise the open competition alone; choosing a file opens it and starts the
 * table over. A double-click on a count cell lists the matches behind it, and in maintenance start
 * mode a double-click on the team cell renames the team.
 */
#include "views/league_table_dlg.h"

#include "model/competition_list.h"
#include "model/globals.h"
#include "model/helpers.h"
#include "model/record_sorts.h"
#include "platform/qt/qt_ui_service.h"
#include "storage/competition_file.h"
#include "ui/color_list_ctrl.h"
#include "ui/list_helpers.h"
#include "ui/maintenance_commands.h"
#include "views/date_edit.h"
#include "views/table_matches_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

namespace {

// Each table kind keeps its own sort order and sort column in globals, and the window is handed
// pointers to them.
int* SortOrderOf(int kind)
{
    switch (kind) {
    case kHomeTable: return &g_nHomeTableSortOrder;
    case kAwayTable: return &g_nAwayTableSortOrder;
    default: return &g_nOverallTableSortOrder;
    }
}

int* SortColumnOf(int kind)
{
    switch (kind) {
    case kHomeTable: return &g_nHomeTableSortColumn;
    case kAwayTable: return &g_nAwayTableSortColumn;
    default: return &g_nOverallTableSortColumn;
    }
}

QComboBox* MakeCombo(const char* name, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    return combo;
}

} // namespace

CLeagueTableDlg::CLeagueTableDlg(int kind, QWidget* parent)
    : CTableViewWindow(kind, SortOrderOf(kind), SortColumnOf(kind), 0, 1, parent)
{
    setObjectName(QStringLiteral("leagueTable"));
    m_options.kind = kind;
    // Today is used until InitTable replaces both dates with the first and last match dates, which
    // it does only when there are matches.
    m_options.fromDate = m_options.toDate = GetTodayDateNumber();

    m_pHalfCombo = MakeCombo("tableType", this);
    m_pShowFirstCheck = new QCheckBox(QStringLiteral("Show first"), this);
    m_pShowFirstCheck->setObjectName(QStringLiteral("showFirst"));
    m_pFirstCombo = MakeCombo("firstRounds", this);
    m_pShowLastCheck = new QCheckBox(QStringLiteral("Show last"), this);
    m_pShowLastCheck->setObjectName(QStringLiteral("showLast"));
    m_pLastCombo = MakeCombo("lastRounds", this);
    // The count combos stay disabled until their box is checked; PushControls keeps them in step
    // with the boxes.
    m_pFirstCombo->setEnabled(false);
    m_pLastCombo->setEnabled(false);
    // Placeholder dates: InitTable ends in PushControls, which sets the real span before the
    // constructor returns.
    m_pStartDate = MakeDateEdit("startDate", QDate(1970, 1, 1), this);
    m_pEndDate = MakeDateEdit("endDate", QDate(1970, 1, 1), this);
    m_pCompetitionCombo = MakeCombo("competitionCombo", this);

    auto* controls = new QGridLayout;
    controls->addWidget(new QLabel(QStringLiteral("Table type"), this), 0, 0);
    controls->addWidget(m_pHalfCombo, 0, 1, 1, 3);
    controls->addWidget(m_pShowFirstCheck, 1, 0);
    controls->addWidget(m_pFirstCombo, 1, 1);
    controls->addWidget(new QLabel(QStringLiteral("round(s)"), this), 1, 2);
    controls->addWidget(m_pShowLastCheck, 1, 3);
    controls->addWidget(m_pLastCombo, 1, 4);
    controls->addWidget(new QLabel(QStringLiteral("round(s)"), this), 1, 5);
    controls->addWidget(new QLabel(QStringLiteral("Start date"), this), 2, 0);
    controls->addWidget(m_pStartDate, 2, 1, 1, 2);
    controls->addWidget(new QLabel(QStringLiteral("End date"), this), 2, 3);
    controls->addWidget(m_pEndDate, 2, 4, 1, 2);
    controls->addWidget(m_pCompetitionCombo, 3, 0, 1, 6);
    GetLayout().addLayout(controls);
    GetLayout().addWidget(new QLabel(QStringLiteral("F1 - Help"), this));

    // clicked and activated are user-only signals. dateChanged also fires when a date is set in
    // code, which is why PushControls blocks the date edits.
    connect(m_pShowLastCheck, &QCheckBox::clicked, this, &CLeagueTableDlg::OnShowLast);
    connect(m_pShowFirstCheck, &QCheckBox::clicked, this, &CLeagueTableDlg::OnShowFirst);
    connect(m_pLastCombo, &QComboBox::activated, this, &CLeagueTableDlg::OnLastCountChosen);
    connect(m_pFirstCombo, &QComboBox::activated, this, &CLeagueTableDlg::OnFirstCountChosen);
    connect(m_pHalfCombo, &QComboBox::activated, this, &CLeagueTableDlg::OnHalfChosen);
    connect(m_pStartDate, &QDateEdit::dateChanged, this, &CLeagueTableDlg::OnStartDateChanged);
    connect(m_pEndDate, &QDateEdit::dateChanged, this, &CLeagueTableDlg::OnEndDateChanged);
    connect(m_pCompetitionCombo, &QComboBox::activated, this, &CLeagueTableDlg::OnCompetitionChosen);

    GetList().SetHandCursorMode(1);
    InitTable();
    move(0, 0);
}

void CLeagueTableDlg::InitTable()
{
    // After the sort, front and back hold the earliest and latest match dates.
    SortMatchesByDate(g_arrMatches, 0, static_cast<int>(g_arrMatches.size()) - 1, true);
    if (!g_arrMatches.empty()) {
        m_options.fromDate = g_arrMatches.front().GetDate();
        m_options.toDate = g_arrMatches.back().GetDate();
    }
    SetGroupRange();
    Build();
    PushControls();
}

void CLeagueTableDlg::SetGroupRange()
{
    // The competition index serves as the group index. With fewer than two groups the range is the
    // whole list.
    const CTeamRange range =
        GetTableGroupRange(g_arrTableGroups, m_nCompetitionIndex, static_cast<int>(g_arrTeams.size()));
    m_options.groupFirst = range.first;
    m_options.groupLast = range.last;
}

CViewTable CLeagueTableDlg::BuildTable()
{
    // Without goal details there are no halves to count, and the type combo
    // offers the final score alone.
    if (!g_bGoalDetails)
        m_options.half = kFullScore;
    CLeagueTable table = BuildLeagueTable(m_options);
    // Kept for FillCombos, which offers counts 1 up to this value.
    m_nLargestCount = table.largestCount;
    FillCombos();
    return std::move(table.view);
}

void CLeagueTableDlg::FillCombos()
{
    // Blocked while it is cleared and refilled, so that rebuilding the items raises no selection
    // signals.
    const QSignalBlocker blockCompetition(m_pCompetitionCombo);
    m_pCompetitionCombo->clear();
    if (g_arrTableGroups.size() >= 2) {
        for (const CNamedValueData& group : g_arrTableGroups)
            m_pCompetitionCombo->addItem(ToQString(group.GetText()));
        if (m_nCompetitionIndex >= 0 && m_nCompetitionIndex < m_pCompetitionCombo->count())
            m_pCompetitionCombo->setCurrentIndex(m_nCompetitionIndex);
    } else if (!g_arrRelatedCompetitionFiles.empty()) {
        const std::string open = std::filesystem::path(g_strCompetitionFile).filename().string();
        // Index 0 is kept when the open file is not among the related files; the match is on the
        // file name alone.
        m_nCompetitionIndex = 0;
        for (size_t i = 0; i < g_arrRelatedCompetitionFiles.size(); ++i) {
            m_pCompetitionCombo->addItem(ToQString(StripCompetitionExtension(g_arrRelatedCompetitionFiles[i])));
            if (g_arrRelatedCompetitionFiles[i] == open)
                m_nCompetitionIndex = static_cast<int>(i);
        }
        m_pCompetitionCombo->setCurrentIndex(m_nCompetitionIndex);
    } else {
        m_pCompetitionCombo->addItem(ToQString(g_strCompetitionName));
        m_pCompetitionCombo->setCurrentIndex(0);
    }

    for (QComboBox* combo : {m_pLastCombo, m_pFirstCombo}) {
        const QSignalBlocker block(combo);
        combo->clear();
        for (int count = 1; count <= m_nLargestCount; ++count)
            combo->addItem(QString::number(count));
        // These are the counts after BuildLeagueTable clamped them. When no item shows that number
        // (0, or an empty combo), the selection is left as the refill left it.
        const int chosen = combo == m_pLastCombo ? m_options.lastCount : m_options.firstCount;
        const int index = combo->findText(QString::number(chosen));
        if (index >= 0)
            combo->setCurrentIndex(index);
    }

    const QSignalBlocker blockHalf(m_pHalfCombo);
    m_pHalfCombo->clear();
    m_pHalfCombo->addItem(QStringLiteral("Regular Time"));
    if (g_bGoalDetails) {
        m_pHalfCombo->addItem(QStringLiteral("1st Half"));
        m_pHalfCombo->addItem(QStringLiteral("2nd Half"));
    }
    // The item index and m_options.half are treated as the same number here and in OnHalfChosen.
    // Without goal details only item 0 exists.
    m_pHalfCombo->setCurrentIndex(g_bGoalDetails ? m_options.half : 0);
}

void CLeagueTableDlg::PushControls()
{
    // setDate would otherwise emit dateChanged and start a rebuild from inside a rebuild.
    const QSignalBlocker blockFirst(m_pShowFirstCheck);
    const QSignalBlocker blockLast(m_pShowLastCheck);
    const QSignalBlocker blockStart(m_pStartDate);
    const QSignalBlocker blockEnd(m_pEndDate);
    m_pShowFirstCheck->setChecked(m_options.showFirst);
    m_pShowLastCheck->setChecked(m_options.showLast);
    m_pFirstCombo->setEnabled(m_options.showFirst);
    m_pLastCombo->setEnabled(m_options.showLast);
    m_pStartDate->setDate(ToQDate(m_options.fromDate));
    m_pEndDate->setDate(ToQDate(m_options.toDate));
}

QString CLeagueTableDlg::GetTitle() const
{
    const char* start = GetKind() == kHomeTable ? "Home table" : (GetKind() == kAwayTable ? "Away table" : "Overall table");
    return QString::fromLatin1(start) + QStringLiteral(" (") + ToQString(g_strCompetitionName) + QStringLiteral(")");
}

std::vector<std::string> CLeagueTableDlg::GetCsvHeaderLines() const
{
    // No extra lines: FormatCsv writes its own title and type line.
    return {};
}

std::string CLeagueTableDlg::FormatCsv() const
{
    // The type line is the half combo's shown text, e.g. "1st Half".
    return FormatLeagueTableCsv(GetTable(), ToStdString(windowTitle()), ToStdString(m_pHalfCombo->currentText()));
}

std::vector<CViewMenuEntry> CLeagueTableDlg::GetMenuEntries()
{
    // The selection colour entries come first, then seven colour settings, each changed with the
    // league-table scope.
    std::vector<CViewMenuEntry> entries = GetSelectionColorEntries();
    const std::pair<const char*, ColorRef*> colors[] = {
        {"All matches columns", &g_clrAllMatchesColumns},
        {"Other matches columns", &g_clrOtherMatchesColumns},
        {"Goals columns", &g_clrGoalsColumns},
        {"Championship/Direct promotion", &g_clrChampionshipPromotion},
        {"UEFA/Promotion barage", &g_clrUefaPromotionBarage},
        {"Relegation barage", &g_clrRelegationBarage},
        {"Direct relegation", &g_clrDirectRelegation},
    };
    for (const auto& [text, color] : colors)
        entries.push_back({text, [this, color = color] { OnColorCommand(*color, ColorScope::LeagueTables); }});
    entries.push_back({"Print table", [this] { OnPrint(); }});
    entries.push_back({"Default sort-ordering", [this] { OnDefaultSortOrdering(); }});
    entries.push_back({"CSV format (Excel)", [this] { OnExportCsv(); }, "Export table"});
    return entries;
}

void CLeagueTableDlg::FitToRows()
{
    // With groups, the list is sized to the largest group when that size is positive and not above
    // the team count; otherwise to all teams.
    int rows = static_cast<int>(g_arrTeams.size());
    if (g_arrTableGroups.size() >= 2) {
        int largest = 0;
        for (const CNamedValueData& group : g_arrTableGroups)
            largest = std::max(largest, group.GetValue());
        if (largest > 0 && largest <= rows)
            rows = largest;
    }
    FitListToRows(rows);
}

void CLeagueTableDlg::OnShowLast(bool checked)
{
    // The two boxes exclude each other: checking one clears the other before the controls are
    // pushed and the table rebuilt.
    m_options.showLast = checked;
    if (m_options.showLast && m_options.showFirst)
        m_options.showFirst = false;
    PushControls();
    Build();
}

void CLeagueTableDlg::OnShowFirst(bool checked)
{
    m_options.showFirst = checked;
    if (m_options.showFirst && m_options.showLast)
        m_options.showLast = false;
    PushControls();
    Build();
}

void CLeagueTableDlg::OnLastCountChosen(int index)
{
    // The items are "1" upward, so the text is the count itself.
    m_options.lastCount = m_pLastCombo->itemText(index).toInt();
    Build();
}

void CLeagueTableDlg::OnFirstCountChosen(int index)
{
    m_options.firstCount = m_pFirstCombo->itemText(index).toInt();
    Build();
}

void CLeagueTableDlg::OnHalfChosen(int index)
{
    // The index is kept within the half values that the table understands.
    m_options.half = std::clamp(index, kFullScore, kSecondHalf);
    Build();
}

void CLeagueTableDlg::OnStartDateChanged()
{
    // An invalid date leaves the bound as it was, but the table is still rebuilt.
    if (m_pStartDate->date().isValid())
        m_options.fromDate = ToDateNumber(m_pStartDate->date());
    Build();
}

void CLeagueTableDlg::OnEndDateChanged()
{
    if (m_pEndDate->date().isValid())
        m_options.toDate = ToDateNumber(m_pEndDate->date());
    Build();
}

void CLeagueTableDlg::OnCompetitionChosen(int index)
{
    // Picking the entry already shown does nothing.
    if (index == m_nCompetitionIndex || index < 0)
        return;
    m_nCompetitionIndex = index;
    const std::string text = ToStdString(m_pCompetitionCombo->itemText(index));
    // A name found among the table groups switches the group within the open competition; any
    // other name is treated as a related file.
    const bool group = std::any_of(g_arrTableGroups.begin(), g_arrTableGroups.end(),
                                   [&text](const CNamedValueData& entry) { return entry.GetText() == text; });
    if (group) {
        SetGroupRange();
        Build();
        return;
    }
    OpenRelatedFile(text);
}

void CLeagueTableDlg::OpenRelatedFile(const std::string& name)
{
    CWaitCursor wait;
    // The name comes from the competition file: it is only ever looked up by
    // name below the data directory, never taken as a path.
    std::string folder;
    const std::string found = FindCompetitionFile(AddCompetitionExtension(name), folder, false);
    // The competition opens only when the file was found and a main window exists; it opens with
    // this window's table kind.
    if (!found.empty() && GetMainWindow()) {
        const std::string fileName = std::filesystem::path(found).filename().string();
        GetMainWindow()->OpenCompetition(fileName, GetCompetitionOfFile(found), GetKind());
    }
    // Runs whether or not a file was opened, starting the table over from the current globals.
    InitTable();
}

void CLeagueTableDlg::OnCellDoubleClicked(int row, int column)
{
    const CViewRow& clicked = GetTable().rows[static_cast<size_t>(row)];
    if (const std::optional<CTableCellRequest> request = DescribeCountCellDoubleClick(clicked, column, m_options)) {
        OpenMatchesBehindCell(*request);
        return;
    }
    // A double-click that is not on a count cell renames the team, but only on the team column and
    // only in maintenance start mode.
    if (column == kLeagueTableTeamColumn && g_nStartMode == kMaintenanceStartMode)
        RenameTeam(clicked.team);
}

void CLeagueTableDlg::RenameTeam(int team)
{
    if (team < 0 || static_cast<size_t>(team) >= g_arrTeams.size())
        return;
    // A copy of the team taken before the rename, used to restore both names if saving fails.
    const CTeamData before = g_arrTeams[static_cast<size_t>(team)];
    if (RunTeamRename(team, this)) {
        if (!SaveCompetitionFile(g_strCompetitionFile)) {
            // The file keeps the old name: so does the program.
            CTeamData& renamed = g_arrTeams[static_cast<size_t>(team)];
            renamed.SetName(before.GetName());
            renamed.SetDisplayName(before.GetDisplayName());
        }
        // The rebuild shows the new name, and the main window is told about renamed teams.
        Build();
        PushControls();
        if (IMainWindowSelection* main = GetMainWindow())
            main->ShowRenamedTeams();
    }
    // Raised again after the rename dialog, whether or not a rename took place.
    RaiseViewWindow(this);
}

void OpenLeagueTable(int kind)
{
    // The window is keyed by the table kind, and the factory captures that kind for the new
    // window.
    OpenViewWindow(kind, [kind] { return new CLeagueTableDlg(kind); });
}

void CLeagueTableDlg::OpenMatchesBehindCell(const CTableCellRequest& request)
{
    // Copies the request into the matches window's options, with firstN and lastN taken from the
    // table's effective limits.
    CTableMatchesOptions options;
    options.kind = request.kind;
    options.half = request.half;
    options.firstN = request.firstLimit;
    options.lastN = request.lastLimit;
    options.fromDate = request.fromDate;
    options.toDate = request.toDate;
    OpenTableMatches(request.team, request.column, options, this);
}
