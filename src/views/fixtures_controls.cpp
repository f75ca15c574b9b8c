/*
 * Implements the controls shared by the fixture dialogs: drop-down factories, the pair of
 * odds-range lists kept in step with the global filter settings, and the CFixturesDialog base.
 * That base owns the list, the "Odds preview" and "Close" buttons, the chosen fixture, and the
 * print and CSV actions. A subclass calls AddList and MakeOddsPreviewAndClose while building its
 * layout, then CountFixtures and UpdateTitle whenever its fixture set changes. Clicks on the list
 * reach OnListClicked, OnRowDoubleClicked and ShowMenu. The selected row is mapped back to fixture
 * data by FindSelected, using the row's cell texts and the subclass's settings and shown fixtures.
 */
#include "views/fixtures_controls.h"

#include "model/globals.h"
#include "platform/qt/qt_ui_service.h"
#include "ui/color_list_ctrl.h"
#include "ui/list_helpers.h"
#include "ui/list_print_job.h"
#include "views/bookmakers_odds_dlg.h"
#include "views/table_view_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Fills one odds list from ChooseOddsRange, bounded by the other end's setting: the From list gets
// g_dFilterOddsTo and the To list gets g_dFilterOddsFrom.
void FillOddsRangeCombo(QComboBox& combo, bool fromList)
{
    double& setting = fromList ? g_dFilterOddsFrom : g_dFilterOddsTo;
    const COddsRangeChoice choice = ChooseOddsRange(fromList, fromList ? g_dFilterOddsTo : g_dFilterOddsFrom, setting);
    // Blocks signals so that clearing and refilling the list emits no change signals to connected
    // handlers.
    const QSignalBlocker block(&combo);
    combo.clear();
    for (const std::string& item : choice.items)
        combo.addItem(ToQString(item));
    // With no items there is no current item (index -1), which OnOddsRangeChosen treats as nothing
    // chosen.
    combo.setCurrentIndex(choice.items.empty() ? -1 : choice.selected);
}

} // namespace

QComboBox* MakeDialogCombo(const char* name, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    return combo;
}

QComboBox* MakeOddsSelectionCombo(QWidget* parent)
{
    QComboBox* combo = MakeDialogCombo("oddsSelection", parent);
    combo->addItems({QStringLiteral("Average odds"), QStringLiteral("Maximum odds")});
    return combo;
}

QComboBox* MakeFixtureSetCombo(QWidget* parent)
{
    QComboBox* combo = MakeDialogCombo("fixtureSet", parent);
    combo->addItems({QStringLiteral("Opened competition fixtures"), QStringLiteral("Favorite competitions fixtures"),
                     QStringLiteral("All competitions fixtures")});
    return combo;
}

void FillOddsRangeCombos(QComboBox& from, QComboBox& to)
{
    FillOddsRangeCombo(from, true);
    FillOddsRangeCombo(to, false);
}

void OnOddsRangeChosen(QComboBox& from, QComboBox& to, bool fromChanged)
{
    // The changed end's text becomes its setting, and the other list is refilled against it. For
    // example, choosing 2.5 in From sets g_dFilterOddsFrom to 2.5, and the To list is rebuilt with
    // 2.5 as its bound.
    const QComboBox& changed = fromChanged ? from : to;
    if (changed.currentIndex() < 0)
        return;
    (fromChanged ? g_dFilterOddsFrom : g_dFilterOddsTo) = changed.currentText().toDouble();
    FillOddsRangeCombo(fromChanged ? to : from, !fromChanged);
}

// Without a main window the run still executes, but whatever it writes into the local chosen
// fixture is discarded.
void RunChoosingFixture(const std::function<bool(CChosenFixture&)>& run)
{
    if (IMainWindowSelection* main = GetMainWindow()) {
        main->OnFixtures(run);
    } else {
        CChosenFixture chosen;
        run(chosen);
    }
}

// The away column, together with columns 0 and 2, is the set of cells that FindSelected and
// OnListClicked read to identify a fixture row.
CFixturesDialog::CFixturesDialog(QWidget* parent, int awayColumn) : CSearchDialog(parent), m_nAwayColumn(awayColumn) {}

void CFixturesDialog::AddList(QVBoxLayout& layout, const char* name, std::vector<CColumnCaption> captions)
{
    m_pList = new CColorListCtrl(this);
    m_pList->setObjectName(QString::fromLatin1(name));
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("F1 - Help"), this));
    top->addWidget(new CColumnCaptions(*m_pList, std::move(captions), this), 1);
    layout.addLayout(top);
    layout.addWidget(m_pList, 1);
    // Wrapped in a lambda because OnListClicked takes no arguments.
    connect(m_pList, &CColorListCtrl::cellClicked, this, [this] { OnListClicked(); });
    connect(m_pList, &CColorListCtrl::rowDoubleClicked, this, &CFixturesDialog::OnRowDoubleClicked);
    connect(m_pList, &CColorListCtrl::rightClicked, this, &CFixturesDialog::ShowMenu);
}

void CFixturesDialog::MakeOddsPreviewAndClose()
{
    m_pOddsPreview = MakeDialogButton("Odds preview", "oddsPreviewButton", this);
    m_pOddsPreview->setEnabled(false);
    m_pClose = MakeDialogButton("Close", "closeButton", this);
    m_pClose->setDefault(true);
    connect(m_pOddsPreview, &QPushButton::clicked, this, &CFixturesDialog::OnOddsPreview);
    connect(m_pClose, &QPushButton::clicked, this, &CFixturesDialog::OnClose);
}

void CFixturesDialog::CountFixtures()
{
    m_nFixtureCount = CountFixturesOfSet(m_nFixtureSet, m_strCompetitionName);
}

void CFixturesDialog::UpdateTitle()
{
    switch (m_nFixtureSet) {
    case kFavoriteCompetitionsFixtures: setWindowTitle(QStringLiteral("Favorite competitions fixtures overview")); break;
    case kAllCompetitionsFixtures: setWindowTitle(QStringLiteral("All competitions fixtures overview")); break;
    default: setWindowTitle(QStringLiteral("Fixtures overview (") + ToQString(g_strCompetitionName) + ")"); break;
    }
}

const CFixtureData* CFixturesDialog::FindSelected() const
{
    // Only the first selected row is used. Its texts in columns 0, 2 and the away column, together
    // with the subclass's list settings, find the fixture in g_arrFixtures, and FindShownFixture
    // then matches it among the shown fixtures.
    const QModelIndexList rows = m_pList->selectionModel()->selectedRows();
    if (rows.isEmpty() || m_nFixtureCount < 1)
        return nullptr;
    const int row = rows.front().row();
    const auto cell = [&](int column) { return ToStdString(m_pList->GetItemText(row, column)); };
    const CSelectedFixture selected =
        FindSelectedFixture(row, cell(0), cell(2), cell(m_nAwayColumn), MakeListSettings(), g_arrFixtures);
    return FindShownFixture(selected, GetShownFixtures());
}

const CFixtureData* CFixturesDialog::TakeSelected()
{
    if (IsLocked())
        return nullptr;
    // Reset before the lookup, so a failed lookup leaves the getters at -1 rather than an earlier
    // row's values. When locked, the previous values are kept.
    m_nChosenHomeTeam = m_nChosenAwayTeam = m_nChosenDate = -1;
    return FindSelected();
}

void CFixturesDialog::OnListClicked()
{
    const QModelIndexList rows = m_pList->selectionModel()->selectedRows();
    // The button needs a selected row, at least one fixture, no lock, and non-empty text in
    // columns 0, 2 and the away column.
    bool enable = !rows.isEmpty() && m_nFixtureCount > 0 && !IsLocked();
    if (enable) {
        const int row = rows.front().row();
        for (int column : {0, 2, m_nAwayColumn})
            enable = enable && !m_pList->GetItemText(row, column).isEmpty();
    }
    m_pOddsPreview->setEnabled(enable);
}

void CFixturesDialog::OnRowDoubleClicked(int /*row*/)
{
    const CFixtureData* fixture = TakeSelected();
    if (fixture == nullptr)
        return;
    m_nChosenHomeTeam = fixture->GetFixture().GetHomeTeam();
    m_nChosenAwayTeam = fixture->GetFixture().GetAwayTeam();
    m_nChosenDate = fixture->GetFixture().GetDate();
    m_strCompetitionName = fixture->GetCompetitionName();
    // Ends the modal exec with Accepted, which is what makes RunFixtureDialog read the getters set
    // just above.
    accept();
}

void CFixturesDialog::OnOddsPreview()
{
    const CFixtureData* fixture = TakeSelected();
    if (fixture == nullptr)
        return;
    // The preview works on its own copy of the fixture rather than on the pointer into the list's
    // data.
    const CFixtureData shown = *fixture;
    RunBookmakersOdds(shown);
    // The button stays off until the list is clicked again, and the dialog is brought back in
    // front of the preview.
    m_pOddsPreview->setEnabled(false);
    raise();
    activateWindow();
}

void CFixturesDialog::OnPrint()
{
    CListPrintJob job;
    job.m_pListCtrl = m_pList;
    job.m_strTitle = windowTitle();
    job.Print();
}

std::string CFixturesDialog::FormatCsv() const
{
    // The CSV is built from the table behind the list, under the window title; the last argument
    // says whether the set has any fixtures.
    return FormatFixturesCsv(m_table, ToStdString(windowTitle()), m_nFixtureCount > 0);
}

void CFixturesDialog::OnExportCsv()
{
    ExportCsv([this] { return FormatCsv(); });
}

QMenu* CFixturesDialog::CreateMenu()
{
    return CreateViewMenu(this, {
                                    {"Print matches", [this] { OnPrint(); }},
                                    {"CSV format (Excel)", [this] { OnExportCsv(); }, "Export matches"},
                                });
}
