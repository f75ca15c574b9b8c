/*
 * Keeps one guarded pointer per window kind for the modeless views and routes refresh broadcasts
 * to them by kind. A view enters its slot through RegisterViewWindow. The slot is emptied by
 * CloseWindowOfKind, by the view's destructor, or by QPointer nulling itself when the widget is
 * destroyed. The broadcasts loop over every kind from 0 to 99, and the kind groups decide which
 * virtual entry each window receives. The main window is held apart through IMainWindowSelection,
 * set by SetMainWindow, and never occupies a slot.
 */
#include "ui/window_registry.h"

#include <QCloseEvent>

#include <array>

namespace {

std::array<QPointer<CViewWindow>, kWindowKindCount>& Slots()
{
    // QPointer entries turn null when their widget is deleted, so GetViewWindow never returns a
    // destroyed window.
    static std::array<QPointer<CViewWindow>, kWindowKindCount> windows;
    return windows;
}

// Not owned here, and null until SetMainWindow is called, so every use checks it first.
IMainWindowSelection* g_pMainWindow = nullptr;

bool IsViewKind(int kind)
{
    // Excludes kind 90 and anything outside 0 to 99, so the main window kind never gets a slot.
    return kind >= 0 && kind < kWindowKindCount && kind != kMainWindow;
}

} // namespace

CViewWindow::CViewWindow(int kind, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_nKind(kind)
{
    // Closing deletes the widget, which runs the destructor below.
    setAttribute(Qt::WA_DeleteOnClose);
}

CViewWindow::~CViewWindow()
{
    // Clears the slot only if it still points at this window, so a newer window of the same kind
    // registered since is kept.
    if (IsViewKind(m_nKind) && Slots()[static_cast<size_t>(m_nKind)] == this)
        Slots()[static_cast<size_t>(m_nKind)] = nullptr;
}

void CViewWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
}

void SetMainWindow(IMainWindowSelection* window)
{
    g_pMainWindow = window;
}

IMainWindowSelection* GetMainWindow()
{
    return g_pMainWindow;
}

void RunBesideMainWindow(const std::function<void()>& run)
{
    if (g_pMainWindow == nullptr) {
        run();
        return;
    }
    // The callback returns false, which OnFixtures takes as a dialog not ended with OK, so no
    // fixture is opened afterwards.
    g_pMainWindow->OnFixtures([&run](CChosenFixture&) {
        run();
        return false;
    });
}

CViewWindow* GetViewWindow(int kind)
{
    if (!IsViewKind(kind))
        return nullptr;
    return Slots()[static_cast<size_t>(kind)].data();
}

void RegisterViewWindow(CViewWindow* window)
{
    // Null windows and non-view kinds are ignored. A window already in the slot is replaced there,
    // not closed.
    if (window && IsViewKind(window->GetKind()))
        Slots()[static_cast<size_t>(window->GetKind())] = window;
}

void RaiseViewWindow(CViewWindow* window)
{
    // A minimized window is restored first; show, raise and activateWindow then bring it to the
    // front with focus.
    if (window->isMinimized())
        window->showNormal();
    window->show();
    window->raise();
    window->activateWindow();
}

void CloseOtherWindows(int keepKind)
{
    for (int kind = 0; kind < kWindowKindCount; ++kind) {
        if (kind != keepKind)
            CloseWindowOfKind(kind);
    }
}

void CloseWindowOfKind(int kind)
{
    CViewWindow* window = GetViewWindow(kind);
    if (!window)
        return;
    // The slot is emptied before the delete, so the destructor's check finds another value and
    // leaves the slot alone.
    Slots()[static_cast<size_t>(kind)] = nullptr;
    window->hide();
    delete window;
}

void UpdateSelectionInWindows(bool skipMain)
{
    for (int kind = 0; kind < kWindowKindCount; ++kind)
        UpdateSelectionInWindow(kind, skipMain);
}

namespace {

bool IsPowerComparison(int kind)
{
    return kind == kCurrentPowerWindow || kind == kOverallPowerWindow || kind == kHomeAwayPowerWindow;
}

bool IsLeagueTable(int kind)
{
    return kind == kOverallTableWindow || kind == kHomeTableWindow || kind == kAwayTableWindow;
}

// The tables besides the league tables.
bool IsOtherTable(int kind)
{
    return kind == kPowerTableWindow || kind == kOddsTableWindow || kind == kOddsTeamTableWindow ||
           kind == kSeriesWindow || kind == kHistoryWindow || kind == kCompetitionHistoryWindow;
}

bool IsMatchList(int kind)
{
    return kind == kAllMatchesWindow || kind == kHomeTeamMatchesWindow || kind == kAwayTeamMatchesWindow;
}

} // namespace

void UpdateSelectionInWindow(int kind, bool skipMain)
{
    if (kind == kMainWindow) {
        // Kind 90 recolours the common matches with rebuild true, unless skipMain asks to leave
        // the main window out.
        if (!skipMain && g_pMainWindow)
            g_pMainWindow->RecolorCommonMatches(true);
        return;
    }
    CViewWindow* window = GetViewWindow(kind);
    if (!window)
        return;
    // Kinds in no group (the statistics and match details views) get nothing from this broadcast.
    if (IsPowerComparison(kind))
        window->Refresh();
    else if (IsLeagueTable(kind) || IsOtherTable(kind))
        window->RefreshView(false);
    else if (IsMatchList(kind))
        // The lists of one team follow the new choice; all matches only recolour.
        window->FillMatches(kind != kAllMatchesWindow);
    else if (kind == kTeamGraphWindow)
        window->SelectTeams();
}

void RefreshTableWindows(bool rebuild, bool leagueTablesOnly)
{
    for (int kind = 0; kind < kWindowKindCount; ++kind)
        RefreshTableWindow(kind, rebuild, leagueTablesOnly);
}

void RefreshTableWindow(int kind, bool rebuild, bool leagueTablesOnly)
{
    CViewWindow* window = GetViewWindow(kind);
    // League tables always refresh; the other tables refresh only when leagueTablesOnly is false.
    if (window && (IsLeagueTable(kind) || (IsOtherTable(kind) && !leagueTablesOnly)))
        window->RefreshView(rebuild);
}

void RefreshMatchWindows()
{
    for (int kind = 0; kind < kWindowKindCount; ++kind)
        RefreshMatchWindow(kind);
}

void RefreshMatchWindow(int kind)
{
    CViewWindow* window = GetViewWindow(kind);
    if (!window)
        return;
    // Power comparisons refill, while match lists only recolour, since FillMatches gets false.
    if (IsPowerComparison(kind))
        window->Refresh();
    else if (IsMatchList(kind))
        window->FillMatches(false);
}

void RebuildMatchesWindows()
{
    // Rebuilds the three match lists in full, unlike RefreshMatchWindows, which only recolours
    // them.
    for (int kind : {kAllMatchesWindow, kHomeTeamMatchesWindow, kAwayTeamMatchesWindow}) {
        if (CViewWindow* window = GetViewWindow(kind))
            window->FillMatches(true);
    }
}
