#pragma once

// The maintenance strip at the foot of the main window: a button for each of
// the data editors' tools (ui/maintenance_commands.h), and the tools' runs.
// A tool's work lies in the maintenance library; a run here asks for its
// input, closes what the tool could change under the user, runs it and tells
// the outcome. The strip knows the main window only as IMaintenanceHost.

#include "app/maintenance_host.h"
#include "maintenance/competition_walks.h"
#include "storage/competition_file_walk.h"
#include "storage/file_result.h"
#include "ui/maintenance_commands.h"

#include <QWidget>

#include <array>
#include <functional>
#include <string>

class CByteStream;
class CImportTextSource;
class QPushButton;

// A maintenance tool's run over competition files: it reports the files it
// reads through progress and collects those it could not change; the result
// is a failure that ended it.
using CCompetitionFileTool =
    std::function<CFileResult(const CWalkProgress& progress, CCompetitionFileFailures& failures)>;

class CMaintenanceStrip : public QWidget
{
public:
    // In the ordinary mode (startMode 0) the tools that change the database do
    // nothing; the window does not show the strip then.
    CMaintenanceStrip(IMaintenanceHost& host, int startMode, QWidget* parent);

    QPushButton& GetButton(MaintenanceCommand command) const { return *m_buttons[static_cast<size_t>(command)]; }
    // Whether the tool is built: the strip runs it, and the window it opens
    // (if any) is registered. The others' buttons stay disabled.
    static bool IsCommandAvailable(MaintenanceCommand command);
    void EnableCommand(MaintenanceCommand command, bool enable);

    // "Repair powers" without its question: at the button, or to finish a
    // run that was interrupted.
    void RepairAllPowers();
    // League Info: a double-click on a free area of the main window, in the
    // maintenance mode with a competition open.
    void OnLButtonDblClk();

private:
    using Handler = void (CMaintenanceStrip::*)();
    static Handler GetHandler(MaintenanceCommand command);

    // The main window's part in a run.
    QWidget* Window() { return m_host.GetWindow(); }
    void CloseCompetition(int keepKind) { m_host.CloseCompetition(keepKind); }
    CFileResult LoadCompetition(const std::string& file, bool fillControls, bool disableTeamButtons, int keepKind)
    {
        return m_host.LoadCompetition(file, fillControls, disableTeamButtons, keepKind);
    }
    void OpenCompetition(const std::string& file, const std::string& competition, int keepKind)
    {
        m_host.OpenCompetition(file, competition, keepKind);
    }
    CFileResult SaveCompetition(const std::string& file) { return m_host.SaveCompetition(file); }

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
    // The update files built from the local database (maintenance_strip_database_files.cpp).
    void OnBuildImpOdds();
    void OnFlImport();
    // "Make bin new table": a new-league text (".tnqr") to "import.nqr".
    void OnMakeBinNewTable();
    // "Right matches" and "Comp lqr": a league text (".tlqr") to "import.lqr",
    // with the database's matches or the text's report lines.
    void OnRightMatches();
    void OnCompLqr();
    // "Import odds (avg)": average odds from the companion's odds texts
    // (maintenance_strip_average_odds.cpp).
    void OnImportOddsAvg();
    // The companion database's exports converted, and competitions exported
    // as text (maintenance_strip_companion_files.cpp).
    void OnMxGenData();
    void OnCreateBookmakers();
    void OnStatesShortId();
    void OnMarvexCheck();
    void OnMdSrv();
    // "Comp Oqr" and "histoods": a companion odds text (".dat") to
    // "import.oqr", or its past odds into the competition files
    // (maintenance_strip_companion_odds.cpp).
    void OnCompOqr();
    void OnHistOdds();
    // The repairs over every competition file and the prediction method
    // (maintenance_strip_database_repairs.cpp).
    void OnFixDatabase();
    void OnRepairPowers();
    void OnChangeFiles();
    void OnPredictionMethod();
    // The header fixes and odds checks over many competition files
    // (maintenance_strip_header_fixes.cpp).
    void OnCommCompetit();
    void OnHistFiles();
    void OnOddsOff();
    void OnOddsCorr();
    void OnOddFix();
    void OnCheckOdds();
    void OnOddsAv();
    void OnClearAllOdds();
    // "Repair goals" (a ".trgq" repair file), "Rep cups" and "OddsClean" (list
    // files of the data directory) (maintenance_strip_match_repairs.cpp).
    void OnRepairGoals();
    void OnRepCups();
    void OnOddsClean();
    // "Odds Success": one bookmaker's offered odds against the stored results
    // (maintenance_strip_odds_success.cpp).
    void OnOddsSuccess();
    // "SVK Book" over the stored matches of every competition file and "SVK
    // Finder" over the stored fixtures (maintenance_strip_svk.cpp).
    void OnSvkBook();
    void OnSvkFinder();
    // "CheFi" and "RepFi": the oldest date of the stored fixtures, and their
    // removal up to the date of "RepFi.dat" (maintenance_strip_fixture_dates.cpp).
    void OnCheFi();
    void OnRepFi();
    // "UnOv" and "SeriesRes": the under/over prediction and the home-value
    // bet checked against every stored match (maintenance_strip_evaluations.cpp).
    void OnUnderOver();
    void OnSeriesRes();
    // "Prev.season": the value history dialog over the open competition, which
    // is stored when it ends with OK and loaded again in every case
    // (maintenance_strip_prev_season.cpp).
    void OnPrevSeason();
    // "Avg Powers": the open competition's start powers from its previous
    // season (maintenance_strip_avg_powers.cpp).
    void OnAvgPowers();

    IMaintenanceHost& m_host;
    int m_nStartMode;
    std::array<QPushButton*, kMaintenanceCommandCount> m_buttons {};
};
