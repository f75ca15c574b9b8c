/*
 * Shows one match in a window made of header labels (date, both team names, score), a goals list,
 * a red-cards list and an OK button. Everything is filled once, in the constructor, from a
 * CMatchDetails copy taken then. The lists' right-click and the window's context menu open the
 * same menu with two CSV exports built from that copy. OpenMatchDetails keeps a single window of
 * this kind: it raises the open one for the same match, and otherwise closes it and makes a new
 * one.
 */
#include "views/match_details_dlg.h"

#include "model/globals.h"
#include "platform/messages.h"
#include "platform/qt/qt_ui_service.h"
#include "ui/color_list_ctrl.h"
#include "ui/list_helpers.h"
#include "views/table_view_window.h"

#include <QContextMenuEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

CMatchDetailsDlg::CMatchDetailsDlg(int matchId, const CMatchData& match, QWidget* parent)
    : CViewWindow(kMatchDetailsWindow, parent)
    , m_details(MakeMatchDetails(match))
    , m_nMatchId(matchId)
{
    setObjectName(QStringLiteral("matchDetails"));
    setWindowTitle(QStringLiteral("Match details"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeHeaderLabel(m_details.dateText, "dateText", this));
    auto* teams = new QHBoxLayout;
    teams->addWidget(MakeHeaderLabel(m_details.homeTeamName, "homeTeam", this), 1);
    teams->addWidget(MakeHeaderLabel(m_details.awayTeamName, "awayTeam", this), 1);
    layout->addLayout(teams);
    layout->addWidget(MakeHeaderLabel(m_details.scoreText, "scoreText", this));
    {
        // The block limits wait's lifetime to the filling of both lists.
        CWaitCursor wait;
        m_pGoalsList = AddList(BuildMatchGoalRows(m_details), "goalsList");
        layout->addWidget(m_pGoalsList, 1);
        layout->addWidget(MakeHeaderLabel("Red Cards", "redCardsCaption", this));
        m_pRedCardsList = AddList(BuildMatchRedCardRows(m_details), "redCardsList");
        layout->addWidget(m_pRedCardsList, 1);
    }
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QWidget::close);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    resize(420, 380);
}

// Builds a list's columns and rows from the table and routes its right-click to ShowMenu, so both
// lists offer the same menu as the window.
CColorListCtrl* CMatchDetailsDlg::AddList(const CViewTable& table, const char* objectName)
{
    auto* list = new CColorListCtrl(this);
    list->setObjectName(QLatin1String(objectName));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    AddViewColumns(*list, table);
    DrawViewRows(*list, table);
    connect(list, &CColorListCtrl::rightClicked, this, &CMatchDetailsDlg::ShowMenu);
    return list;
}

void CMatchDetailsDlg::ExportMatchDetailsCsv()
{
    // The text comes from the stored copy, so the export matches what the window shows even if the
    // competition has changed since.
    ExportCsv([this] { return FormatMatchDetailsCsv(m_details); });
}

void CMatchDetailsDlg::ExportSummaryCsv()
{
    // The competition's name as it is at the time of the export.
    ExportCsv([this] { return FormatMatchSummaryCsv(m_details, g_strCompetitionName); });
}

QMenu* CMatchDetailsDlg::CreateMenu()
{
    auto* menu = new QMenu(QStringLiteral("Menu"), this);
    menu->setObjectName(QStringLiteral("matchDetailsMenu"));
    menu->addMenu(QStringLiteral("Export match details"))
        ->addAction(QStringLiteral("CSV format (Excel)"), this, &CMatchDetailsDlg::ExportMatchDetailsCsv);
    menu->addMenu(QStringLiteral("Export summary match informations"))
        ->addAction(QStringLiteral("CSV format (Excel)"), this, &CMatchDetailsDlg::ExportSummaryCsv);
    return menu;
}

void CMatchDetailsDlg::ShowMenu(const QPoint& position)
{
    // The unique_ptr deletes the menu when exec returns, so a fresh menu is built on each
    // right-click and none pile up as children of the window.
    const std::unique_ptr<QMenu> menu(CreateMenu());
    menu->exec(position);
}

void CMatchDetailsDlg::keyPressEvent(QKeyEvent* event)
{
    // Escape and the default button "OK" both close the window.
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter: close(); return;
    // Other keys go to the base window unchanged.
    default: CViewWindow::keyPressEvent(event); return;
    }
}

void CMatchDetailsDlg::contextMenuEvent(QContextMenuEvent* event)
{
    ShowMenu(event->globalPos());
}

CMatchDetailsDlg* OpenMatchDetails(int matchId, const CMatchData& match)
{
    // open is null when no window of this kind is registered or when that window is not a
    // CMatchDetailsDlg.
    auto* open = dynamic_cast<CMatchDetailsDlg*>(GetViewWindow(kMatchDetailsWindow));
    if (open && IsSameMatch(open->GetDetails(), match)) {
        RaiseViewWindow(open);
        return open;
    }
    // Another match, even one that its opener numbers alike, replaces it.
    CloseWindowOfKind(kMatchDetailsWindow);
    auto* window = new CMatchDetailsDlg(matchId, match);
    // Registered so that the next OpenMatchDetails call finds it through GetViewWindow.
    RegisterViewWindow(window);
    RaiseViewWindow(window);
    return window;
}
