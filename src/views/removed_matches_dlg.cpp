/*
 * Runs the removed-matches dialog and its two searches. The constructor lays out the list and
 * three buttons, with the list's columns taken from BuildRemovedMatchesColumns. Each search
 * empties the list, replaces m_table with the result of FindRemovedMatches over
 * g_arrCompetitionFixtures and draws it. The Lowered search then also writes that same table to
 * the lowering-odds file. RunRemovedMatches shows the dialog modally through RunBesideMainWindow.
 */
#include "views/removed_matches_dlg.h"

#include "model/globals.h"
#include "platform/messages.h"
#include "ui/color_list_ctrl.h"
#include "ui/window_registry.h"
#include "views/dialog_controls.h"
#include "views/table_view_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CRemovedMatchesDlg::CRemovedMatchesDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Removed matches from bookmakers offer"));
    m_pList = MakeDialogList("removedMatchesList", this);
    // The columns are set in m_table before AddViewColumns, so the list's header is built from the
    // same column set that later searches draw into.
    m_table.columns = BuildRemovedMatchesColumns();
    AddViewColumns(*m_pList, m_table);

    m_pFindMatches = MakeDialogButton("Find matches", "findMatchesButton", this);
    connect(m_pFindMatches, &QPushButton::clicked, this, &CRemovedMatchesDlg::OnFindMatches);
    m_pLowered = MakeDialogButton("Lowered", "loweredButton", this);
    // The Lowered button is created and connected in every start mode; only its visibility depends
    // on g_nStartMode.
    m_pLowered->setVisible(g_nStartMode == kMaintenanceStartMode);
    connect(m_pLowered, &QPushButton::clicked, this, &CRemovedMatchesDlg::OnLowered);
    QPushButton* close = MakeDialogButton("Close", "closeButton", this);
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new QLabel(QStringLiteral("F1 - Help"), this));
    buttons->addStretch();
    buttons->addWidget(m_pFindMatches);
    buttons->addWidget(m_pLowered);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pList, 1);
    layout->addLayout(buttons);
}

void CRemovedMatchesDlg::Show(RemovedMatchesMode mode)
{
    // The list is emptied before the new table is drawn, so a repeated Lowered search shows only
    // its own rows.
    m_pList->DeleteAllColorItems();
    m_table = FindRemovedMatches(g_arrCompetitionFixtures, mode);
    DrawViewRows(*m_pList, m_table);
}

void CRemovedMatchesDlg::OnFindMatches()
{
    Show(RemovedMatchesMode::Removed);
    // Disabling after the first run makes Find matches a one-time search per dialog, while Lowered
    // stays usable.
    m_pFindMatches->setEnabled(false);
}

void CRemovedMatchesDlg::OnLowered()
{
    Show(RemovedMatchesMode::Lowered);
    // The file gets the table just drawn, so its lines match the list; a failed write leaves the
    // list as it is.
    const CFileResult written = WriteLoweringOddsFile(m_table);
    if (!written)
        ShowError(written.GetProblemText(), "Error");
}

void RunRemovedMatches()
{
    RunBesideMainWindow([] {
        CRemovedMatchesDlg dialog;
        dialog.exec();
    });
}
