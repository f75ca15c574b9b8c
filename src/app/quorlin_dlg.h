#pragma once

// The main window: open a competition, choose a home and an away team, read
// their prediction row and common matches, and reach every other window. The
// window builds its controls, keeps the choice of teams and hands every
// command to its handler: the views through the openers they register
// (ui/main_commands.h), its own dialogs (quorlin_dlg_commands.cpp), the open
// competition (quorlin_dlg_competition.cpp) and the data editors' tools of the
// maintenance strip (maintenance_strip.h).

#include "app/maintenance_host.h"
#include "storage/file_result.h"
#include "ui/color_list_ctrl.h"
#include "ui/main_commands.h"
#include "ui/maintenance_commands.h"
#include "ui/window_registry.h"

#include <QDialog>

#include <array>
#include <functional>
#include <string>

class CMaintenanceStrip;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QKeyEvent;
class QMouseEvent;
class QMenu;
class QPushButton;

class CQuorlinDlg : public QDialog, public IMainWindowSelection, public IMaintenanceHost
{
    Q_OBJECT

public:
    explicit CQuorlinDlg(int startMode, QWidget* parent = nullptr);
    ~CQuorlinDlg() override;

    // The start-up loads and the window's first state; call once before the window is shown.
    void Initialize();
    // The runs over many seasons that an earlier run of the program left
    // unfinished (storage/unfinished_runs.h), said at start-up: a power
    // recalculation is finished at once, "Repair powers" is offered in the
    // maintenance mode, and an interrupted "Fix database" or results import is
    // named until a run of it reaches its end (quorlin_dlg_unfinished_runs.cpp).
    void FinishInterruptedRuns();
    // Shows the window and runs the program's event loop until the exit path
    // ends it; returns the window's result. The window is not modal: the view
    // windows beside it, which have no parent, must take the user's input too.
    int Run();

    // The user-level open: closes the current competition, loads the file and
    // reports a failure. A file that cannot be read leaves nothing open.
    void OpenCompetition(const std::string& file, const std::string& competition, int keepKind) override;
    // Loads a competition file into the program state and, with fillControls,
    // sets the window up for it. On a failure the program state is as before
    // the call (but the forgotten selection) and nothing is reported here.
    CFileResult LoadCompetition(const std::string& file, bool fillControls, bool disableTeamButtons,
                                int keepKind) override;
    void CloseCompetition(int keepKind) override;
    void ClearCompetition();
    void ClearLists();
    // Writes the open competition to the file; a failure is reported.
    CFileResult SaveCompetition(const std::string& file) override;
    // Rebuilds the factor statistics from the open competition and saves it:
    // the repair of the data editors' tools. With ask, asks first; with report,
    // says when it is done.
    void RepairData(bool ask, bool report, bool addFactorKeys);

    // Chooses both teams at once (a fixture's teams) and, in a league used for
    // calculations, the fixture's date as the date limit.
    void SelectFixtureTeams(int homeTeam, int awayTeam, int date);

    void RecolorCommonMatches(bool rebuild) override;
    void ShowPrediction();
    // FIXTURES: the dialog runs with the window busy; its chosen fixture is
    // shown (SelectFixtureTeams), its competition opened first when another.
    void OnFixtures(const std::function<bool(CChosenFixture&)>& run) override;
    void SetPredictionShortcut(int type, int view) override;
    void ShowRenamedTeams() override;

    // What the maintenance strip needs of the window.
    QWidget* GetWindow() override { return this; }
    void SetReady(bool ready) override { m_bReady = ready; }
    const std::string& GetOpenedCompetition() const override { return m_strActualCompetition; }
    void ShowTitle() override;

    // The exit path: asks, saves the configuration, closes every view and ends the window.
    void OnCancel();

    CColorListCtrl& GetPredictionList() { return *m_pPredictionList; }
    CColorListCtrl& GetCommonMatchesList() { return *m_pCommonMatchesList; }
    QComboBox& GetHomeCombo() { return *m_pHomeCombo; }
    QComboBox& GetAwayCombo() { return *m_pAwayCombo; }
    QPushButton& GetButton(MainCommand command) const { return *m_buttons[static_cast<size_t>(command)]; }
    QPushButton& GetMaintenanceButton(MaintenanceCommand command) const;

    // The right-click menu of the common matches (also of the window itself).
    // The caller owns it.
    QMenu* CreateCommonMatchesMenu();

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildLayout();
    QPushButton* AddButton(MainCommand command);
    void ConnectCommands();
    // CloseCompetition, but the kept reads of the earlier seasons stay.
    void CloseKeepingEarlierSeasons(int keepKind);
    void ResetSelection(bool disableTeamButtons);
    // Both team lists: every team of the open competition by its shown name, none chosen.
    void FillTeamCombos();
    void EnableCommand(MainCommand command, bool enable);
    void EnableCompetitionCommands();
    void EnableTeamButtons();
    void FillPartCombo(const std::string& competition, const std::string& file);
    void SelectTeamOnSide(bool home);
    // Chooses the teams of those names (the matching key, not the shown name)
    // in both combo boxes; a name without a team chooses nothing.
    void ChooseTeamsByName(const std::string& homeName, const std::string& awayName);
    void ApplyMatchDate();
    // The keys the window answers whatever control has the focus; true when handled.
    bool OnKeyDown(const QKeyEvent& event);
    bool RunModal(QDialog& dialog);

    void OnOpenCompetition();
    void OnSelEndOkPart(int index);
    void OnMatchDate();
    void OnMatchDateChanged();
    void OnColumnClickCommonMatches(int column);
    void OnContextMenuCommonMatches(const QPoint& position);
    void OnColor(ColorRef& color);
    void OnPrintCommonMatches();
    void OnExportCommonMatchesCsv();
    void OnDefaultSortOrdering();
    void OnHelp();
    void OnAbout();
    void OnSettings();
    void OnImport();
    void OnTeamSettings();

    bool m_bReady = false;
    bool m_bClosing = false;
    int m_nStartMode;
    std::string m_strOpenPartName;
    std::string m_strActualCompetition;

    std::array<QPushButton*, kMainCommandCount> m_buttons {};
    QComboBox* m_pHomeCombo = nullptr;
    QComboBox* m_pAwayCombo = nullptr;
    QComboBox* m_pPartCombo = nullptr;
    QCheckBox* m_pMatchDateCheck = nullptr;
    QDateEdit* m_pMatchDateEdit = nullptr;
    CColorListCtrl* m_pPredictionList = nullptr;
    CColorListCtrl* m_pCommonMatchesList = nullptr;
    CMaintenanceStrip* m_pMaintenanceStrip = nullptr;
};
