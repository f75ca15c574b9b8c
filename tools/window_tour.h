#pragma once

// A tour of every window the main window opens, for the screenshots of the
// documentation, the benchmark of opening each window and a smoke test. The
// program is started on a sample data directory, for the punters or in the
// data editors' maintenance mode; each window of the tour is made and filled
// as its button would (a modal dialog is shown, not run, and a search or pass
// it offers is run once), so that it shows real content.

#include "platform/dates.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CQuorlinDlg;
class QWidget;

// The build day of the tour's sample data: the same day gives the same bytes.
inline constexpr int32_t kTourBuildDay = 20261212;

// Whom the program is started for: the punters, or the data editors with the
// maintenance strip under the main window (quorlin --maintenance).
enum class TourMode
{
    Punter,
    Maintenance,
};

// What a window of the tour needs open in the main window.
enum class TourCompetition
{
    // The newest "England Premier League" season with "Arsenal" and "Chelsea"
    // chosen and a date limit set: the largest sample season, with earlier ones.
    PremierLeague,
    // "Demo League", the sample competition that carries bookmakers' odds,
    // fixtures and goal details.
    DemoLeague,
};

struct CTourWindow
{
    std::string stem;    // file-name stem of its screenshot: "<stem>.png"
    std::string caption; // the window's name, as the documentation lists it
    TourCompetition competition;
    // Makes the window, fills it and shows it; returns its top-level widget,
    // which the caller owns (a view window leaves its registry slot when it
    // is deleted). Call only with the window's competition prepared.
    std::function<std::unique_ptr<QWidget>()> open;
};

// Every window of the tour of the mode. The punters': in the order of the main
// window's buttons, then the windows reached from other windows and the
// settings dialogs. The data editors': the dialogs of the maintenance tools
// and those that show more in maintenance mode. The stems of both tours and
// of the main window in both modes are distinct, as their screenshots share a folder.
const std::vector<CTourWindow>& GetTourWindows(TourMode mode = TourMode::Punter);

// The stem of the main window's screenshot in the mode.
const char* GetTourMainWindowStem(TourMode mode);

// What the screenshots show: the program started in the mode on fresh sample
// data of kTourBuildDay in a temporary folder, and run at that day, so that
// the windows that show today (the fixtures' period, the value bets' day of
// the week) show the same day on every day. Hands the main window and then
// every window of the mode's tour, each with the stem of its screenshot, to
// take. False, with the reasons, when the program cannot start, a window does
// not open or take returns false; the other windows are taken all the same.
using TourWindowTaker = std::function<bool(const std::string& stem, QWidget& window)>;
bool ShowTourWindows(TourMode mode, const std::string& resultsFolder, const TourWindowTaker& take,
                     std::string& error);

// The program started on a data directory with its main window shown, as the
// tour's windows need it. A QApplication must exist. One at a time: the
// program keeps its state in globals.
class CWindowTour
{
public:
    CWindowTour();
    ~CWindowTour();
    CWindowTour(const CWindowTour&) = delete;
    CWindowTour& operator=(const CWindowTour&) = delete;

    // Builds the sample data of kTourBuildDay from the results folder into the
    // data folder (an empty one), with the program's version check pointed at
    // a closed local port so that no tour goes to the network, and starts the
    // program there in the mode with its main window shown; its today is
    // kTourBuildDay as long as the tour lives. False, with the reason, when the
    // data cannot be built or the program cannot start.
    bool StartOnSampleData(const std::string& resultsFolder, const std::string& dataFolder, std::string& error,
                           TourMode mode = TourMode::Punter);
    // Null before Start.
    CQuorlinDlg* GetMainWindow() const { return m_pMainWindow.get(); }

    // Opens the competition in the main window and chooses its teams unless it
    // is the one open already (opening another closes every view window).
    // False, with the reason, when it cannot be opened.
    bool Prepare(TourCompetition competition, std::string& error);
    // Prepares the window's competition and opens the window; null, with the
    // reason, when either fails.
    std::unique_ptr<QWidget> Open(const CTourWindow& window, std::string& error);

private:
    // Declared first: the program's today is the build day until it has ended.
    std::optional<CFixedToday> m_buildDay;
    std::unique_ptr<CQuorlinDlg> m_pMainWindow;
    bool m_bStarted = false;
    bool m_bPrepared = false;
    TourCompetition m_prepared = TourCompetition::PremierLeague;
};
