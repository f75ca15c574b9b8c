/*
 * Shows the sure wins dialog: a list beside controls for the minimum win, the favourite-bookmaker
 * filter and the search. The minimum and the filter live in globals (g_nSureWinsMinimumWin,
 * g_bOnlyFavoriteBookmakers) that FindSureWins reads, so the controls write them directly and the
 * next search uses them. Changing the filter also rebuilds the matches windows at once. A search
 * replaces m_table and redraws the list, and a double click on a bookmaker name opens that
 * bookmaker's web link through the shell.
 */
#include "views/sure_wins_dlg.h"

#include "model/globals.h"
#include "platform/messages.h"
#include "platform/qt/qt_ui_service.h"
#include "ui/color_list_ctrl.h"
#include "ui/window_registry.h"
#include "views/bookmakers_odds.h"
#include "views/dialog_controls.h"
#include "views/fav_bookmakers.h"
#include "views/sure_wins.h"
#include "views/table_view_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The choices are 0 ("All"), 5, 10 and 15 per cent.
constexpr int kMinimumWinStep = 5;
constexpr int kMinimumWinChoices = 4;

} // namespace

// The filter flag starts from the global, with any positive value counting as on.
CSureWinsDlg::CSureWinsDlg(QWidget* parent) : QDialog(parent), m_bOnlyFavorites(g_bOnlyFavoriteBookmakers > 0)
{
    setWindowTitle(QStringLiteral("Sure wins"));
    BuildLayout();
    m_table.columns = BuildSureWinsColumns();
    AddViewColumns(*m_pList, m_table);
    // A saved minimum that is no choice shows none; searches still use it.
    const int choice = g_nSureWinsMinimumWin / kMinimumWinStep;
    // Examples: a saved 10 gives index 2, the "10%" item; a saved 7 gives 1 and shows "5%" while
    // searches use 7; a saved 25 gives 5, out of range, so no item shows.
    m_pMinimumWin->setCurrentIndex(choice >= 0 && choice < kMinimumWinChoices ? choice : -1);
    m_pList->SetHandCursorMode(3);
    m_pOnlyFavoritesBox->setChecked(m_bOnlyFavorites);
}

void CSureWinsDlg::BuildLayout()
{
    m_pList = MakeDialogList("sureWinsList", this);
    // Double clicks go to OnCellDoubleClicked, which only reacts to bookmaker rows.
    connect(m_pList, &CColorListCtrl::cellDoubleClicked, this, &CSureWinsDlg::OnCellDoubleClicked);

    m_pMinimumWin = new QComboBox(this);
    m_pMinimumWin->setObjectName(QStringLiteral("minimumWin"));
    m_pMinimumWin->addItem(QStringLiteral("All"));
    for (int k = 1; k < kMinimumWinChoices; ++k)
        m_pMinimumWin->addItem(QStringLiteral("%1%").arg(kMinimumWinStep * k));
    // activated fires only on a user's choice, so the constructor's setCurrentIndex does not
    // overwrite the saved minimum.
    connect(m_pMinimumWin, qOverload<int>(&QComboBox::activated), this, &CSureWinsDlg::OnMinimumWin);

    m_pOnlyFavoritesBox = new QCheckBox(QStringLiteral("Only favorite bookmakers odds"), this);
    m_pOnlyFavoritesBox->setObjectName(QStringLiteral("onlyFavorites"));
    // clicked is used rather than toggled because the handler flips its own flag and then sets the
    // box to match.
    connect(m_pOnlyFavoritesBox, &QCheckBox::clicked, this, &CSureWinsDlg::OnOnlyFavorites);
    QPushButton* favorites = MakeDialogButton("Favorite bookmakers", "favoriteBookmakersButton", this);
    connect(favorites, &QPushButton::clicked, this, &CSureWinsDlg::OnFavoriteBookmakers);
    auto* group = new QGroupBox(this);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(m_pOnlyFavoritesBox);
    groupLayout->addWidget(favorites);

    QPushButton* find = MakeDialogButton("Find sure wins", "findSureWinsButton", this);
    connect(find, &QPushButton::clicked, this, &CSureWinsDlg::OnFindSureWins);
    QPushButton* close = MakeDialogButton("Close", "closeButton", this);
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* minimum = new QHBoxLayout;
    minimum->addWidget(new QLabel(QStringLiteral("Minimum win"), this));
    minimum->addWidget(m_pMinimumWin);
    minimum->addStretch();
    auto* controls = new QVBoxLayout;
    controls->addLayout(minimum);
    controls->addWidget(group);
    controls->addStretch();
    controls->addWidget(find);
    controls->addWidget(close);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_pList, 1);
    layout->addLayout(controls);
}

void CSureWinsDlg::OnMinimumWin(int index)
{
    // An index of -1, meaning no item, is clamped to 0 ("All"); index 3 stores 15.
    g_nSureWinsMinimumWin = kMinimumWinStep * std::max(index, 0);
}

void CSureWinsDlg::OnFindSureWins()
{
    // The search uses the global minimum, which can be a saved value that no item shows.
    m_table = BuildSureWinsTable(FindSureWins(g_arrCompetitionFixtures, g_nSureWinsMinimumWin));
    DrawViewRows(*m_pList, m_table);
}

void CSureWinsDlg::OnOnlyFavorites()
{
    // The flag is toggled from its own state rather than read from the box, and setChecked keeps
    // the box in step with it.
    m_bOnlyFavorites = !m_bOnlyFavorites;
    g_bOnlyFavoriteBookmakers = m_bOnlyFavorites ? 1 : 0;
    m_pOnlyFavoritesBox->setChecked(m_bOnlyFavorites);
    // The matches windows depend on the filter and are rebuilt at once; this list waits for the
    // next search.
    RebuildMatchesWindows();
}

void CSureWinsDlg::OnFavoriteBookmakers()
{
    // A change of the favourites rebuilds the matches windows itself; the
    // list here waits for the next search.
    ChooseFavoriteBookmakers(this);
}

void CSureWinsDlg::OnCellDoubleClicked(int row, int column)
{
    // Rows of m_table match the drawn list's rows by index; only clicks on the first column inside
    // the table count.
    if (column != 0 || row < 0 || static_cast<size_t>(row) >= m_table.rows.size())
        return;
    const CViewRow& clicked = m_table.rows[static_cast<size_t>(row)];
    if (!IsSureWinsBookmakerRow(clicked))
        return;
    // The bookmaker is looked up by its shown name; an empty link opens nothing.
    const std::string link = GetBookmakerWebLink(clicked.cells[0].text);
    if (!link.empty())
        OpenWithShell(link);
}

void RunSureWins()
{
    // The dialog is constructed and run inside the callback, so it lives only for the modal exec.
    RunBesideMainWindow([] {
        CSureWinsDlg dialog;
        dialog.exec();
    });
}
