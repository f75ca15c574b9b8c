/*
 * Shows the odds tables in a table-view window. The layout given at construction fixes the window
 * kind, the column captions and the colour menu, while the mode combo decides what each rebuild
 * shows. Every rebuild reads the combo in BuildTable, stores the mode in m_mode and hands the work
 * to BuildOddsTableRows. The title then follows that stored mode, and the CSV follows the fixed
 * layout. The sort column and order are kept in the globals handed to the base class.
 */
#include "views/odds_table_dlg.h"

#include "model/competition_list.h"
#include "model/globals.h"
#include "platform/qt/qt_ui_service.h"
#include "views/column_captions.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

int GetOddsTableKind(OddsTableLayout layout)
{
    // The kind is needed before the base class is constructed, which is why it comes from a free
    // function and not a member.
    return layout == OddsTableLayout::Cup ? kOddsTeamTableWindow : kOddsTableWindow;
}

} // namespace

CBookmakersOddsTableDlg::CBookmakersOddsTableDlg(OddsTableLayout layout, QWidget* parent)
    : CTableViewWindow(GetOddsTableKind(layout), &g_nOddsTableSortOrder, &g_nOddsTableSortColumn, kOddsTableDefaultColumn,
                       kOddsTableDefaultDirection, parent)
    , m_layout(layout)
{
    setObjectName(layout == OddsTableLayout::Cup ? QStringLiteral("oddsTeamTable") : QStringLiteral("oddsTable"));
    // The captions of the column groups, each above its three value columns.
    std::vector<CColumnCaption> captions {CColumnCaption::Runs(QStringLiteral("All team matches"), 0, 0)};
    // Only the league has home and away groups; the indices 1 and 2 follow the group order of
    // BuildOddsTableRows: all, home, away.
    if (layout == OddsTableLayout::League) {
        captions.push_back(CColumnCaption::Runs(QStringLiteral("Team home matches"), 1, 1));
        captions.push_back(CColumnCaption::Runs(QStringLiteral("Team away matches"), 2, 2));
    }
    GetLayout().insertWidget(0, new CColumnCaptions(GetList(), std::move(captions), this));
    m_pModeCombo = new QComboBox(this);
    m_pModeCombo->setObjectName(QStringLiteral("tableModeCombo"));
    // The item order must match OddsTableMode: index 0 is average odds and index 1 is bet ratios,
    // as BuildTable maps them.
    m_pModeCombo->addItem(layout == OddsTableLayout::Cup ? QStringLiteral("Average bookmakers odds")
                                                         : QStringLiteral("Average (all) bookmakers odds"));
    m_pModeCombo->addItem(QStringLiteral("Bet Ratios (betting only given team matches)"));
    m_pModeCombo->setCurrentIndex(0);
    GetLayout().addWidget(m_pModeCombo, 0, Qt::AlignLeft);
    GetLayout().addWidget(new QLabel(QStringLiteral("F1 - Help"), this));
    // Choosing the shown mode again builds the table anew as well.
    connect(m_pModeCombo, &QComboBox::activated, this, [this] { RefreshView(true); });
    // Build comes after the combo is created because BuildTable reads m_pModeCombo; an earlier
    // build would dereference a null pointer.
    Build();
    move(0, 0);
}

void CBookmakersOddsTableDlg::RefreshView(bool rebuild)
{
    // An index of -1 means no item is chosen; a rebuild is skipped then, but a recolour still goes
    // through.
    if (rebuild && m_pModeCombo->currentIndex() < 0)
        return;
    CTableViewWindow::RefreshView(rebuild);
}

CViewTable CBookmakersOddsTableDlg::BuildTable()
{
    // Any index but 1 gives the average-odds mode, so index 0 and an unset combo both build
    // averages.
    m_mode = m_pModeCombo->currentIndex() == static_cast<int>(OddsTableMode::BetRatios) ? OddsTableMode::BetRatios
                                                                                          : OddsTableMode::AverageOdds;
    return BuildOddsTableRows(m_layout, m_mode);
}

QString CBookmakersOddsTableDlg::GetTitle() const
{
    // Reads m_mode from the last build rather than the combo, so the title names the shown table
    // even if the combo has changed since.
    const QString prefix = m_mode == OddsTableMode::BetRatios ? QStringLiteral("Bet ratios (")
                                                              : QStringLiteral("Bookmakers odds (");
    return prefix + ToQString(g_strCompetitionName) + QStringLiteral(")");
}

std::vector<std::string> CBookmakersOddsTableDlg::GetCsvHeaderLines() const
{
    return GetOddsTableCsvHeaderLines(m_layout);
}

std::string CBookmakersOddsTableDlg::FormatCsv() const
{
    // The window title serves as the CSV's title line.
    return FormatOddsTableCsv(GetTable(), ToStdString(windowTitle()), m_layout);
}

std::vector<CViewMenuEntry> CBookmakersOddsTableDlg::GetMenuEntries()
{
    const auto color = [this](ColorRef& setting) {
        // The setting is captured by reference, so the command edits that very object when it
        // runs.
        return [this, &setting] { OnColorCommand(setting, ColorScope::ThisView); };
    };
    std::vector<CViewMenuEntry> entries;
    entries.push_back({"Avg.odds all matches", color(g_clrAvgOddsAllMatches), "Colors"});
    if (m_layout == OddsTableLayout::League) {
        entries.push_back({"Avg.odds home matches", color(g_clrAvgOddsHomeMatches), "Colors"});
        entries.push_back({"Avg.odds away matches", color(g_clrAvgOddsAwayMatches), "Colors"});
    }
    // An entry with no label and no action sits between the average-odds colours and the bet-ratio
    // colours in the Colors group.
    entries.push_back({"", nullptr, "Colors"});
    entries.push_back({"Bet ratio profit", color(g_clrBetRatioProfit), "Colors"});
    entries.push_back({"Bet ratio loss", color(g_clrBetRatioLoss), "Colors"});
    entries.push_back({"Print odds table", [this] { OnPrint(); }});
    entries.push_back({"Default sort-ordering", [this] { OnDefaultSortOrdering(); }});
    entries.push_back({"CSV format (Excel)", [this] { OnExportCsv(); }, "Export odds table"});
    return entries;
}

CBookmakersOddsTeamTableDlg::CBookmakersOddsTeamTableDlg(QWidget* parent)
    : CBookmakersOddsTableDlg(OddsTableLayout::Cup, parent)
{
}

void OpenOddsTable()
{
    // The layout follows the competition that is open at the time of the call.
    if (IsCupCompetition())
        OpenViewWindow(kOddsTeamTableWindow, [] { return new CBookmakersOddsTeamTableDlg; });
    else
        OpenViewWindow(kOddsTableWindow, [] { return new CBookmakersOddsTableDlg; });
}
