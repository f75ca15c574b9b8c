/*
 * Builds the history window. The constructor picks the window id by kind, puts a help label and
 * block captions ahead of the base class's layout contents, adds a years combo and an extratime
 * check box below, and then builds once. Both controls change the same two members, m_nYears and
 * m_layout. BuildTable and GetCsvHeaderLines read those members, so the rows and the export
 * describe the same columns. The extratime choice is stored in the global g_bHideExtraTimeResults,
 * which ChooseHistoryLayout reads, and the seasons offered come from the size of
 * g_arrHistoryTeams.
 */
#include "views/history_dlg.h"

#include "model/competition_list.h"
#include "model/globals.h"
#include "platform/qt/qt_ui_service.h"
#include "ui/color_list_ctrl.h"
#include "views/column_captions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

} // namespace

// m_layout is computed from m_bOvertime. This works because the header declares m_bOvertime before
// m_layout, and members are initialised in declaration order; swapping those declarations would
// pass an unset flag.
CHistoryDlg::CHistoryDlg(HistoryKind kind, QWidget* parent)
    : CTableViewWindow(kind == HistoryKind::Cup ? kCompetitionHistoryWindow : kHistoryWindow, &g_nHistorySortOrder,
                       &g_nHistorySortColumn, 0, 1, parent)
    , m_kind(kind)
    , m_bOvertime(HasHistoryOvertime(kind))
    , m_layout(ChooseHistoryLayout(kind, m_bOvertime))
{
    const bool cup = kind == HistoryKind::Cup;
    setObjectName(cup ? QStringLiteral("competitionHistory") : QStringLiteral("history"));

    QVBoxLayout& layout = CTableViewWindow::GetLayout();
    // Counts insert positions, so the help label and each caption row land in the order they are
    // added here, ahead of what the base layout already holds.
    int place = 0;
    layout.insertWidget(place++, new QLabel(QStringLiteral("F1 - Help"), this));
    // Captions over the blocks of columns that spacer columns part.
    using Caption = CColumnCaption;
    if (cup) {
        // There are two cup captions, one per cup block. The numbers are the first and last block
        // each caption spans: 0 is the last competition and 1 the sum, as BuildHistoryTableRows
        // orders them.
        layout.insertWidget(place++, new CColumnCaptions(GetList(),
                                                         {Caption::Runs(QStringLiteral("Last season/competition"), 0, 0),
                                                          Caption::Runs(QStringLiteral("All previous seasons/competitions"), 1, 1)},
                                                         this));
    } else {
        // The four league blocks pair up: 0 and 1 are the last season's home and away blocks, and
        // 2 and 3 are the summed ones, so each group caption spans two blocks.
        layout.insertWidget(place++, new CColumnCaptions(GetList(),
                                                         {Caption::Runs(QStringLiteral("Last season"), 0, 1),
                                                          Caption::Runs(QStringLiteral("All previous seasons"), 2, 3)},
                                                         this));
        // A second caption row names each block's matches: even blocks are home and odd ones away,
        // matching the home, away, home, away order of the league blocks.
        std::vector<CColumnCaption> sides;
        for (int block = 0; block < 4; ++block)
            sides.push_back(Caption::Runs(block % 2 == 0 ? QStringLiteral("Home matches") : QStringLiteral("Away matches"),
                                          block, block));
        layout.insertWidget(place++, new CColumnCaptions(GetList(), std::move(sides), this));
    }

    auto* controls = new QHBoxLayout;
    controls->addWidget(new QLabel(QStringLiteral("History years :"), this));
    m_pYearsCombo = new QComboBox(this);
    m_pYearsCombo->setObjectName(QStringLiteral("historyYearsCombo"));
    controls->addWidget(m_pYearsCombo);
    m_pHideExtraTimeCheck = new QCheckBox(QStringLiteral("Hide extratime results"), this);
    m_pHideExtraTimeCheck->setObjectName(QStringLiteral("hideExtraTimeCheck"));
    controls->addWidget(m_pHideExtraTimeCheck);
    controls->addStretch(1);
    layout.addLayout(controls);

    // Without overtime results, ChooseHistoryLayout never gives overtime columns whatever the box
    // says, so the box is disabled instead of toggling nothing.
    m_pHideExtraTimeCheck->setEnabled(m_bOvertime);
    // The box is set and the combo filled before the connects below, so no slot runs during setup
    // and Build is called once, at the end.
    m_pHideExtraTimeCheck->setChecked(g_bHideExtraTimeResults != 0);
    const int seasons = static_cast<int>(g_arrHistoryTeams.size());
    // Entry i reads i + 1, so a combo index maps straight to a number of years; with no seasons
    // the combo stays empty.
    for (int year = 1; year <= seasons; ++year)
        m_pYearsCombo->addItem(QString::number(year));
    // For example, 5 seasons give 3 years and index 2, and 2 seasons give 2 and index 1. 0 seasons
    // give index -1, which leaves nothing selected.
    m_nYears = GetDefaultHistoryYears(seasons);
    m_pYearsCombo->setCurrentIndex(m_nYears - 1);

    connect(m_pYearsCombo, &QComboBox::activated, this, &CHistoryDlg::OnHistoryYearsChosen);
    connect(m_pHideExtraTimeCheck, &QCheckBox::toggled, this, &CHistoryDlg::OnHideExtraTimeToggled);
    Build();
}

void CHistoryDlg::OnHistoryYearsChosen(int index)
{
    // An index of -1 means no entry, and the rows stay as they are.
    if (index < 0)
        return;
    // Index 4 is the entry "5", so the table covers 5 years.
    m_nYears = index + 1;
    Build();
}

void CHistoryDlg::OnHideExtraTimeToggled(bool hide)
{
    // The setting is global, so it is written before ChooseHistoryLayout reads it. m_bOvertime
    // does not change, so only this setting can alter the layout here.
    g_bHideExtraTimeResults = hide ? 1 : 0;
    m_layout = ChooseHistoryLayout(m_kind, m_bOvertime);
    // The new layout's columns replace the old, with their sort states afresh.
    Build();
}

CViewTable CHistoryDlg::BuildTable()
{
    // The same layout and years feed GetCsvHeaderLines, so an export's captions fit these columns.
    return BuildHistoryTableRows(m_layout, m_nYears);
}

QString CHistoryDlg::GetTitle() const
{
    return QStringLiteral("History (") + ToQString(g_strCompetitionName) + QStringLiteral(")");
}

std::vector<std::string> CHistoryDlg::GetCsvHeaderLines() const
{
    return GetHistoryCsvHeaderLines(m_layout, m_nYears);
}

std::vector<CViewMenuEntry> CHistoryDlg::GetMenuEntries()
{
    // Team colours apply to all tables and block colours only to this view. A cup offers two block
    // colours, and they edit the home-match settings because the cup blocks draw with those.
    const bool cup = m_kind == HistoryKind::Cup;
    const char* const colors = "Colors";
    std::vector<CViewMenuEntry> entries;
    const std::pair<const char*, ColorRef*> selection[] = {
        {cup ? "First team row selection" : "Home team row selection", &g_clrHomeTeamBack},
        {cup ? "First team text" : "Home team text", &g_clrHomeTeamText},
        {cup ? "Second team row selection" : "Away team row selection", &g_clrAwayTeamBack},
        {cup ? "Second team text" : "Away team text", &g_clrAwayTeamText},
    };
    // The init-capture copies the pointer to the global colour, so the command keeps working after
    // this local array is gone.
    for (const auto& [text, color] : selection)
        entries.push_back({text, [this, color = color] { OnColorCommand(*color, ColorScope::AllTables); }, colors});
    std::vector<std::pair<const char*, ColorRef*>> blocks;
    if (cup) {
        blocks = {{"Previous competition matches", &g_clrPrevSeasonHomeMatches},
                  {"All history competitions matches", &g_clrAllHistoryHomeMatches}};
    } else {
        blocks = {{"Previous season home matches", &g_clrPrevSeasonHomeMatches},
                  {"Previous season away matches", &g_clrPrevSeasonAwayMatches},
                  {"All history seasons home matches", &g_clrAllHistoryHomeMatches},
                  {"All history seasons away matches", &g_clrAllHistoryAwayMatches}};
    }
    for (const auto& [text, color] : blocks)
        entries.push_back({text, [this, color = color] { OnColorCommand(*color, ColorScope::ThisView); }, colors});
    entries.push_back({"Print history table", [this] { OnPrint(); }});
    entries.push_back({"Default sort-ordering", [this] { OnDefaultSortOrdering(); }});
    entries.push_back({"CSV format (Excel)", [this] { OnExportCsv(); }, "Export history table"});
    return entries;
}

void CHistoryDlg::FitToRows()
{
    // Later builds from the combo or the check box skip the fitting.
    if (m_bFitted)
        return;
    m_bFitted = true;
    const int rows = static_cast<int>(GetTable().rows.size());
    // A history of, say, 45 teams is sized for 30 rows and scrolls.
    FitListToRows(rows, kHistoryMostShownRows);
    // Without rows the window stays where the system put it.
    if (rows > 0)
        move(0, 0);
}

void OpenHistoryTable()
{
    // A cup competition gets the subclass under its own window id, so the two kinds of history
    // window are opened and looked up separately.
    if (IsCupCompetition())
        OpenViewWindow(kCompetitionHistoryWindow, [] { return new CCompetitionHistoryDlg; });
    else
        OpenViewWindow(kHistoryWindow, [] { return new CHistoryDlg; });
}
