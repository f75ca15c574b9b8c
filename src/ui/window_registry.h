#pragma once

// The modeless view windows beside the main window: at most one window of
// each kind (0..99), each reached through its slot here, and the broadcasts
// that keep them in step with the main window's choice and the data.

#include <QPointer>
#include <QWidget>

#include <functional>
#include <string>

// Window kinds.
enum WindowKind {
    kCurrentPowerWindow = 12,
    kOverallPowerWindow = 13,
    kHomeAwayPowerWindow = 14,
    kOverallTableWindow = 20,
    kHomeTableWindow = 21,
    kAwayTableWindow = 22,
    kAllMatchesWindow = 30,
    kHomeTeamMatchesWindow = 31,
    kAwayTeamMatchesWindow = 32,
    kPowerTableWindow = 60,
    kOddsTableWindow = 61,
    kOddsTeamTableWindow = 62,
    kSeriesWindow = 65,
    kHistoryWindow = 70,
    kCompetitionHistoryWindow = 71,
    kLeagueStatisticsWindow = 75,
    kTeamStatisticsWindow = 76,
    kMatchDetailsWindow = 77,
    kTeamGraphWindow = 80,
    kMainWindow = 90,
    kWindowKindCount = 100
};

// A modeless view window. The entries below are what the broadcasts call;
// each view implements those of its kind.
class CViewWindow : public QWidget
{
public:
    explicit CViewWindow(int kind, QWidget* parent = nullptr);
    ~CViewWindow() override;

    int GetKind() const { return m_nKind; }

    // Power comparisons: refill for the main window's current choice.
    virtual void Refresh() {}
    // Tables: rebuild, or only recolour the chosen teams' rows.
    virtual void RefreshView(bool /*rebuild*/) {}
    // Match lists: refill, or only recolour.
    virtual void FillMatches(bool /*rebuild*/) {}
    // Team graph: take the main window's chosen teams.
    virtual void SelectTeams() {}

protected:
    // A view closed by the user (Escape, the close box) destroys itself and
    // leaves its slot empty.
    void closeEvent(QCloseEvent* event) override;

private:
    int m_nKind;
};

// A match chosen in a modal dialog (a fixture) for the main window to show:
// its competition's file name, its teams' indexes there and its date
// (yyyymmdd); -1 where nothing was chosen.
struct CChosenFixture
{
    std::string competitionFile;
    int homeTeam = -1;
    int awayTeam = -1;
    int date = -1;
};

// What the broadcasts need of the main window.
class IMainWindowSelection
{
public:
    virtual ~IMainWindowSelection() = default;
    // Refills the list of the chosen teams' common matches.
    virtual void RecolorCommonMatches(bool rebuild) = 0;
    // Closes the open competition and every view but keepKind's, and opens
    // the competition file (a name below the data directory) of that
    // competition; a failure is reported and leaves nothing open.
    virtual void OpenCompetition(const std::string& file, const std::string& competition, int keepKind) = 0;
    // Runs a dialog that may choose a fixture, modally with the main window
    // busy; run returns true when the dialog ended with OK. A chosen fixture's
    // competition is opened unless it is the open one, and its teams and date
    // are chosen.
    virtual void OnFixtures(const std::function<bool(CChosenFixture&)>& run)
    {
        CChosenFixture chosen;
        run(chosen);
    }
    // The prediction-type (0..3) and prediction-view (0 percentages, 1 odds)
    // shortcuts of the dialogs: -1 keeps the setting. The main window's
    // prediction row follows and the configuration is saved.
    virtual void SetPredictionShortcut(int /*type*/, int /*view*/) {}
    // A team of the open competition was renamed in place (its index kept):
    // the team lists show the new names, and the chosen teams stay chosen.
    virtual void ShowRenamedTeams() {}
};

// The main window (kind 90), never closed through the registry.
void SetMainWindow(IMainWindowSelection* window);
IMainWindowSelection* GetMainWindow();
// Runs a modal dialog that hands nothing back, with the main window busy
// meanwhile as for a dialog that may choose a fixture.
void RunBesideMainWindow(const std::function<void()>& run);

// The open view of a kind, or null.
CViewWindow* GetViewWindow(int kind);
// Shows the view of a kind: an open one is restored and raised, else one is
// made by create, shown and registered. Returns it.
template <class Create>
CViewWindow* OpenViewWindow(int kind, Create create);
void RegisterViewWindow(CViewWindow* window);
void RaiseViewWindow(CViewWindow* window);

void CloseOtherWindows(int keepKind);
void CloseWindowOfKind(int kind);
void UpdateSelectionInWindows(bool skipMain);
void UpdateSelectionInWindow(int kind, bool skipMain);
void RefreshTableWindows(bool rebuild, bool leagueTablesOnly);
void RefreshTableWindow(int kind, bool rebuild, bool leagueTablesOnly);
void RefreshMatchWindows();
void RefreshMatchWindow(int kind);
void RebuildMatchesWindows();

template <class Create>
CViewWindow* OpenViewWindow(int kind, Create create)
{
    if (CViewWindow* open = GetViewWindow(kind)) {
        RaiseViewWindow(open);
        return open;
    }
    CViewWindow* window = create();
    RegisterViewWindow(window);
    window->show();
    return window;
}
