#pragma once

// The main window: open a competition, choose a home and an away team, read
// their prediction row and common matches, and reach every other window.

#include "maintenance/competition_walks.h"
#include "storage/competition_file_walk.h"
#include "storage/file_result.h"
#include "ui/color_list_ctrl.h"
#include "ui/main_commands.h"
#include "ui/maintenance_commands.h"
#include "ui/window_registry.h"

#include <QDialog>

#include <array>
#include <functional>
#include <string>

class CByteStream;
class CImportTextSource;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QKeyEvent;
class QLabel;
class QMouseEvent;
class QMenu;
class QPushButton;

// The window's ready flag is down while one of its handlers runs a dialog, so
// that Escape does not ask to leave from under it.
// A maintenance tool's run over competition files: it reports the files it
// reads through progress and collects those it could not change; the result
// is a failure that ended it.
using CCompetitionFileTool =
    std::function<CFileResult(const CWalkProgress& progress, CCompetitionFileFailures& failures)>;

class CNotReady
{
public:
    explicit CNotReady(bool& ready) : m_bReady(ready) { m_bReady = false; }
    ~CNotReady() { m_bReady = true; }
    CNotReady(const CNotReady&) = delete;
    CNotReady& operator=(const CNotReady&) = delete;

private:
    bool& m_bReady;
};

class CQuorlinDlg : public QDialog, public IMainWindowSelection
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
    // Loads the companion odds database (maintenance mode); a file that cannot
    // be read is reported once and leaves the later tables empty.
    void LoadMarvexData();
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
    CFileResult LoadCompetition(const std::string& file, bool fillControls, bool disableTeamButtons, int keepKind);
    void CloseCompetition(int keepKind);
    void ClearCompetition();
    void ClearLists();
    // Writes the open competition to the file; a failure is reported.
    CFileResult SaveCompetition(const std::string& file);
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

    // The exit path: asks, saves the configuration, closes every view and ends the window.
    void OnCancel();

    CColorListCtrl& GetPredictionList() { return *m_pPredictionList; }
    CColorListCtrl& GetCommonMatchesList() { return *m_pCommonMatchesList; }
    QComboBox& GetHomeCombo() { return *m_pHomeCombo; }
    QComboBox& GetAwayCombo() { return *m_pAwayCombo; }
    QPushButton& GetButton(MainCommand command) const { return *m_buttons[static_cast<size_t>(command)]; }
    QPushButton& GetMaintenanceButton(MaintenanceCommand command) const
    {
        return *m_maintenanceButtons[static_cast<size_t>(command)];
    }
    // Whether the tool is built: the main window runs it, and the window it
    // opens (if any) is registered. The others' buttons stay disabled.
    static bool IsMaintenanceCommandAvailable(MaintenanceCommand command);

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
    void SetTitle();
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

    // The maintenance strip's tools (quorlin_dlg_maintenance.cpp).
    void BuildMaintenanceStrip();
    using MaintenanceHandler = void (CQuorlinDlg::*)();
    static MaintenanceHandler GetMaintenanceHandler(MaintenanceCommand command);
    void EnableMaintenanceCommand(MaintenanceCommand command, bool enable);
    // A check tool's run under the wait cursor with every view closed; the
    // competition it left loaded is closed, and a failure reported.
    void RunCheckReport(const std::function<CFileResult()>& run);
    // A tool over the competition list, loading each part as the window does.
    void RunCatalogueCheck(CFileResult (*run)(const CCompetitionLoader&));
    // An update-file builder's run from its chosen source: build writes the
    // unpacked "<name>_" of the data directory, which is then packed to
    // "<name>" and proved. A failed build is reported and packs nothing.
    void BuildAndPackUpdateFile(const std::string& sourcePath, const std::string& name,
                                const std::function<void(CImportTextSource&, CByteStream&)>& build);
    // Packs and proves every file below the folder into the log; an empty
    // folder means the data directory, and is set to it.
    void PackFolderFiles(CByteStream& log, std::string& folder);
    void OnCompPack();
    void OnColors();
    void OnRemovedMatches();
    void OnValueBets();
    void OnCheckLastSeason();
    void OnTableCheck();
    void OnCheckGoals();
    void OnZeroMatches();
    void OnStartPowers();
    void OnCheckPlayers();
    void OnCupRoundsCheck();
    void OnRoundsPrev();
    // "Make bin_imp": a results text (".tqri") to "import.qri".
    void OnMakeBinImp();
    // "Soccerway": a pure-text source (".sqri") to "socc.lqr".
    void OnSoccerway();
    // The update files built from the local database (quorlin_dlg_database_files.cpp).
    void OnBuildImpOdds();
    void OnFlImport();
    // "Make bin new table": a new-league text (".tnqr") to "import.nqr".
    void OnMakeBinNewTable();
    // "Right matches" and "Comp lqr": a league text (".tlqr") to "import.lqr",
    // with the database's matches or the text's report lines.
    void OnRightMatches();
    void OnCompLqr();
    // "Import odds (avg)": average odds from the companion's odds texts
    // (quorlin_dlg_average_odds.cpp).
    void OnImportOddsAvg();
    // The companion database's exports converted, and competitions exported
    // as text (quorlin_dlg_companion_files.cpp).
    void OnMxGenData();
    void OnCreateBookmakers();
    void OnStatesShortId();
    void OnMarvexCheck();
    void OnMdSrv();
    // Runs a tool that reads or rewrites many competition files, under the
    // wait cursor and, with showWaitWindow, the wait window naming each file
    // the tool reports through its progress. The open competition and every
    // view are closed before and after: the tool may load and rewrite any
    // file, and the last one it loaded is not one the user opened. afterRun
    // runs before any message, told whether the run completed. The files
    // left as they were are said once, then a failure that ended the run.
    // Returns whether the run completed.
    bool RunCompetitionFileTool(const CCompetitionFileTool& run, bool showWaitWindow = false,
                                const std::function<void(bool complete)>& afterRun = {});
    // "Comp Oqr" and "histoods": a companion odds text (".dat") to
    // "import.oqr", or its past odds into the competition files
    // (quorlin_dlg_companion_odds.cpp).
    void OnCompOqr();
    void OnHistOdds();
    // The repairs over every competition file and the prediction method
    // (quorlin_dlg_database_repairs.cpp).
    void OnFixDatabase();
    void OnRepairPowers();
    // "Repair powers" without its question: at the button, or to finish a
    // run that was interrupted.
    void RepairAllPowers();
    void OnChangeFiles();
    void OnPredictionMethod();
    // The header fixes and odds checks over many competition files
    // (quorlin_dlg_header_fixes.cpp).
    void OnCommCompetit();
    void OnHistFiles();
    void OnOddsOff();
    void OnOddsCorr();
    void OnOddFix();
    void OnCheckOdds();
    void OnOddsAv();
    void OnClearAllOdds();
    // "Repair goals" (a ".trgq" repair file), "Rep cups" and "OddsClean" (list
    // files of the data directory) (quorlin_dlg_match_repairs.cpp).
    void OnRepairGoals();
    void OnRepCups();
    void OnOddsClean();
    // "Odds Success": one bookmaker's offered odds against the stored results
    // (quorlin_dlg_odds_success.cpp).
    void OnOddsSuccess();
    // "SVK Book" over the stored matches of every competition file and "SVK
    // Finder" over the stored fixtures (quorlin_dlg_svk.cpp).
    void OnSvkBook();
    void OnSvkFinder();
    // "CheFi" and "RepFi": the oldest date of the stored fixtures, and their
    // removal up to the date of "RepFi.dat" (quorlin_dlg_fixture_dates.cpp).
    void OnCheFi();
    void OnRepFi();
    // "UnOv" and "SeriesRes": the under/over prediction and the home-value
    // bet checked against every stored match (quorlin_dlg_evaluations.cpp).
    void OnUnderOver();
    void OnSeriesRes();
    // "Prev.season": the value history dialog over the open competition, which
    // is stored when it ends with OK and loaded again in every case
    // (quorlin_dlg_prev_season.cpp).
    void OnPrevSeason();
    // "Avg Powers": the open competition's start powers from its previous
    // season (quorlin_dlg_avg_powers.cpp).
    void OnAvgPowers();
    // League Info: a double-click on a free area of the window, in the
    // maintenance mode with a competition open.
    void OnLButtonDblClk();

    bool m_bReady = false;
    bool m_bClosing = false;
    int m_nStartMode;
    std::string m_strOpenPartName;
    std::string m_strActualCompetition;

    std::array<QPushButton*, kMainCommandCount> m_buttons {};
    std::array<QPushButton*, kMaintenanceCommandCount> m_maintenanceButtons {};
    QComboBox* m_pHomeCombo = nullptr;
    QComboBox* m_pAwayCombo = nullptr;
    QComboBox* m_pPartCombo = nullptr;
    QCheckBox* m_pMatchDateCheck = nullptr;
    QDateEdit* m_pMatchDateEdit = nullptr;
    CColorListCtrl* m_pPredictionList = nullptr;
    CColorListCtrl* m_pCommonMatchesList = nullptr;
    QWidget* m_pMaintenanceStrip = nullptr;
};
