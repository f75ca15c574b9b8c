#include "window_tour.h"

#include "sample_data.h"

#include "app/import_dlg.h"
#include "app/league_settings_dlg.h"
#include "app/predictions_settings_dlg.h"
#include "app/quorlin_app.h"
#include "app/quorlin_dlg.h"
#include "app/settings_dlg.h"
#include "app/team_settings_dlg.h"
#include "maintenance/avg_powers_dlg.h"
#include "maintenance/colors_dlg.h"
#include "maintenance/league_info_dlg.h"
#include "maintenance/maintenance_windows.h"
#include "maintenance/prediction_method_dlg.h"
#include "maintenance/team_name_change_dlg.h"
#include "maintenance/value_bet_finder_dlg.h"
#include "maintenance/value_history_dlg.h"
#include "model/competition_list.h"
#include "model/globals.h"
#include "model/helpers.h"
#include "platform/byte_stream.h"
#include "storage/field_cipher.h"
#include "ui/main_commands.h"
#include "ui/window_registry.h"
#include "update/http_download.h"
#include "views/archive_dlg.h"
#include "views/bookmakers_odds_dlg.h"
#include "views/fav_bookmakers.h"
#include "views/fixtures_dlg.h"
#include "views/match_details_dlg.h"
#include "views/odds_finder_dlg.h"
#include "views/odds_predictions_dlg.h"
#include "views/odds_statistics_dlg.h"
#include "views/removed_matches_dlg.h"
#include "views/sure_wins_dlg.h"
#include "views/view_commands.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLayout>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <exception>
#include <filesystem>

namespace {

constexpr const char* kPremierLeague = "England Premier League";
constexpr const char* kDemoLeague = "Demo League";
constexpr const char* kHomeTeam = "Arsenal";
constexpr const char* kAwayTeam = "Chelsea";

// The view window of a kind that a main-window command opens, as its button
// opens it.
std::function<std::unique_ptr<QWidget>()> ViewOf(MainCommand command, int kind)
{
    return [command, kind] {
        RunMainCommandOpener(command);
        return std::unique_ptr<QWidget>(GetViewWindow(kind));
    };
}

// A modal dialog shown without its event loop, after fill has run on it.
template <class Dialog>
std::function<std::unique_ptr<QWidget>()> DialogOf(std::function<void(Dialog&)> fill = {})
{
    return [fill] {
        auto dialog = std::make_unique<Dialog>();
        dialog->show();
        if (fill)
            fill(*dialog);
        return std::unique_ptr<QWidget>(std::move(dialog));
    };
}

// The match of the chosen pair whose windows show one: their newest meeting
// at the home team's ground, else the open competition's newest match with
// bookmakers' odds, else its newest match.
const CMatchData* ChosenMatch()
{
    const CMatchData* chosen = nullptr;
    for (const CMatchData& match : g_arrMatches) {
        if (match.GetHomeTeam() == g_nHomeTeam && match.GetAwayTeam() == g_nAwayTeam)
            chosen = &match;
    }
    if (chosen)
        return chosen;
    for (const CMatchData& match : g_arrMatches) {
        if (match.GetOddsCount() > 0)
            chosen = &match;
    }
    return chosen ? chosen : (g_arrMatches.empty() ? nullptr : &g_arrMatches.back());
}

std::unique_ptr<QWidget> OpenMatchDetailsOfChosenPair()
{
    const CMatchData* match = ChosenMatch();
    if (!match)
        return nullptr;
    return std::unique_ptr<QWidget>(OpenMatchDetails(static_cast<int>(match - g_arrMatches.data()), *match));
}

std::unique_ptr<QWidget> OpenBookmakersOddsOfChosenPair()
{
    const CMatchData* match = ChosenMatch();
    if (!match)
        return nullptr;
    auto dialog = std::make_unique<CBookmakersOddsDlg>(*match);
    dialog->show();
    return dialog;
}

// The open competition's header as "League Info" shows it.
std::unique_ptr<QWidget> OpenLeagueInfo()
{
    auto dialog = std::make_unique<CLeagueInfoDlg>(g_strCompetitionName, g_strCompetitionFile, g_strLeagueId,
                                                   g_bUseForCalculations != 0);
    dialog->show();
    return dialog;
}

// The rename of the chosen home team, a new name typed in.
std::unique_ptr<QWidget> OpenTeamNameChangeOfHomeTeam()
{
    if (g_nHomeTeam < 0)
        return nullptr;
    auto dialog = std::make_unique<CTeamNameChangeDlg>(g_nHomeTeam);
    dialog->show();
    dialog->GetNewNameEdit().setText(QStringLiteral("Arsenal FC"));
    return dialog;
}

std::vector<CTourWindow> MakeTourWindows()
{
    constexpr TourCompetition league = TourCompetition::PremierLeague;
    constexpr TourCompetition odds = TourCompetition::DemoLeague;
    return {
        {"overall-table", "Overall table", league, ViewOf(MainCommand::OverallTable, kOverallTableWindow)},
        {"home-table", "Home table", league, ViewOf(MainCommand::HomeTable, kHomeTableWindow)},
        {"away-table", "Away table", league, ViewOf(MainCommand::AwayTable, kAwayTableWindow)},
        {"competition-archive", "Archive", league, DialogOf<CArchiveDlg>()},
        {"series-table", "Series table", league, ViewOf(MainCommand::SeriesTable, kSeriesWindow)},
        {"power-table", "Power table", league, ViewOf(MainCommand::PowerTable, kPowerTableWindow)},
        {"history-table", "History", league, ViewOf(MainCommand::HistoryTable, kHistoryWindow)},
        // The real seasons are over: the demo league has the fixtures to predict.
        // The pass goes over every competition's fixtures, the demo cup's too,
        // so that the filter is usable, as a reader of the help is told to do.
        {"fixtures", "Fixtures overview", odds, DialogOf<CFixturesDlg>([](CFixturesDlg& dialog) {
             if (auto* set = dialog.findChild<QComboBox*>(QStringLiteral("fixtureSet"))) {
                 set->setCurrentIndex(kAllCompetitionsFixtures);
                 dialog.OnFixtureSet(kAllCompetitionsFixtures);
             }
             dialog.OnCreatePredictions();
         })},
        {"odds-table", "Bookmakers odds table", odds, ViewOf(MainCommand::OddsTable, kOddsTableWindow)},
        {"overall-power", "Overall power", league, ViewOf(MainCommand::OverallPower, kOverallPowerWindow)},
        {"home-away-power", "Home - Away power", league, ViewOf(MainCommand::HomeAwayPower, kHomeAwayPowerWindow)},
        {"current-power", "Current power", league, ViewOf(MainCommand::CurrentPower, kCurrentPowerWindow)},
        {"team-graph", "Team-Graph", league, ViewOf(MainCommand::Graph, kTeamGraphWindow)},
        {"sure-wins", "Sure wins", odds,
         DialogOf<CSureWinsDlg>([](CSureWinsDlg& dialog) { dialog.OnFindSureWins(); })},
        // The finder searches as it opens.
        {"odds-finder", "Odds Finder", odds, DialogOf<COddsFinderDlg>()},
        {"all-matches", "League matches", league, ViewOf(MainCommand::AllMatches, kAllMatchesWindow)},
        {"home-team-matches", "Team matches (home team)", league,
         ViewOf(MainCommand::HomeTeamMatches, kHomeTeamMatchesWindow)},
        {"away-team-matches", "Team matches (away team)", league,
         ViewOf(MainCommand::AwayTeamMatches, kAwayTeamMatchesWindow)},
        {"odds-predictions", "Odds and predictions overview", odds,
         DialogOf<COddsPredictionsDlg>(
             [](COddsPredictionsDlg& dialog) { dialog.OnFindOddsAndPredictions(); })},
        {"odds-statistics", "Odds and predictions statistics", odds,
         DialogOf<COddsPredictionsStatisticsDlg>(
             [](COddsPredictionsStatisticsDlg& dialog) { dialog.Calculate(); })},
        // The goal and red-card statistics and a match's goals want a
        // competition that records them: the real seasons' results have none.
        {"team-statistics", "Team statistics", odds, ViewOf(MainCommand::TeamStatistics, kTeamStatisticsWindow)},
        {"league-statistics", "League statistics", odds,
         ViewOf(MainCommand::LeagueStatistics, kLeagueStatisticsWindow)},
        {"match-details", "Match details", odds, OpenMatchDetailsOfChosenPair},
        {"bookmakers-odds", "Bookmakers odds", odds, OpenBookmakersOddsOfChosenPair},
        {"favorite-bookmakers", "Favorite bookmakers", odds, DialogOf<FavBookmakers>()},
        {"settings", "Settings", league, DialogOf<CSettingsDlg>()},
        {"league-settings", "League Settings", league, DialogOf<CLeagueSettingsDlg>()},
        {"predictions-settings", "Predictions calculating settings", league, DialogOf<CPredictionsSettingsDlg>()},
        {"team-settings", "Team settings", league, DialogOf<CTeamSettingsDlg>()},
        {"import", "Import", league, DialogOf<CImportDlg>()},
    };
}

std::vector<CTourWindow> MakeMaintenanceTourWindows()
{
    constexpr TourCompetition league = TourCompetition::PremierLeague;
    constexpr TourCompetition odds = TourCompetition::DemoLeague;
    return {
        // A category chosen, so that its description shows.
        {"colors", "Colors", league, DialogOf<CColorsDlg>([](CColorsDlg& dialog) {
             if (auto* category = dialog.findChild<QComboBox*>(QStringLiteral("category")))
                 category->setCurrentIndex(0);
         })},
        {"league-info", "League Info", league, OpenLeagueInfo},
        {"removed-matches", "Removed matches from bookmakers offer", odds,
         DialogOf<CRemovedMatchesDlg>([](CRemovedMatchesDlg& dialog) { dialog.OnFindMatches(); })},
        {"prediction-method", "Prediction method", league, DialogOf<CPredictionMethodDlg>()},
        {"value-bets", "Value bet finder", odds, DialogOf<CValueBetFinderDlg>()},
        {"avg-powers", "Avg Powers", league, DialogOf<CAvgPowersDlg>()},
        {"value-history", "Value history (Prev.season)", league, DialogOf<CValueHistoryDlg>()},
        {"team-name-change", "Team name change", league, OpenTeamNameChangeOfHomeTeam},
        {"maintenance-import", "Import (maintenance mode)", league, DialogOf<CImportDlg>()},
    };
}

// The listed competition whose name starts with the text, and its file.
bool FindListedCompetition(const std::string& prefix, std::string& name, std::string& file)
{
    for (const CActualCompetition& competition : g_arrActualCompetitions) {
        if (competition.GetName().rfind(prefix, 0) == 0 && competition.GetPartCount() > 0) {
            name = competition.GetName();
            file = competition.GetPartFileName(0);
            return true;
        }
    }
    return false;
}

// Chooses a team in a combo box of the main window as a user would.
bool Choose(QComboBox& combo, const QString& team)
{
    const int index = combo.findText(team);
    if (index < 0)
        return false;
    combo.setCurrentIndex(index);
    emit combo.activated(index);
    return true;
}

// The main window's date limit on or off; on, at that date (yyyymmdd).
void SetDateLimit(CQuorlinDlg& window, int date)
{
    auto* check = window.findChild<QCheckBox*>(QStringLiteral("matchDate"));
    auto* edit = window.findChild<QDateEdit*>(QStringLiteral("matchDateEdit"));
    if (!check || !edit)
        return;
    // A click is what applies the limit: the box is cleared quietly first.
    if (check->isChecked())
        check->setChecked(false);
    g_nMatchDateLimit = 0;
    if (date <= 0)
        return;
    edit->setDate(QDate(date / 10000, date / 100 % 100, date % 100));
    check->click();
}

// A date three quarters into the open season: the powers before it have a
// history, and later matches are left out.
int DateThreeQuartersIn()
{
    std::vector<int> dates;
    for (const CMatchData& match : g_arrMatches)
        dates.push_back(match.GetDate());
    if (dates.empty())
        return 0;
    std::sort(dates.begin(), dates.end());
    return dates[dates.size() * 3 / 4];
}

} // namespace

const std::vector<CTourWindow>& GetTourWindows(TourMode mode)
{
    static const std::vector<CTourWindow> punter = MakeTourWindows();
    static const std::vector<CTourWindow> maintenance = MakeMaintenanceTourWindows();
    return mode == TourMode::Maintenance ? maintenance : punter;
}

const char* GetTourMainWindowStem(TourMode mode)
{
    return mode == TourMode::Maintenance ? "maintenance-window" : "main-window";
}

namespace {

bool BuildTourDataDirectory(const std::string& resultsFolder, const std::string& dataFolder, std::string& error)
{
    if (!InitFieldCipher(error))
        return false;
    bool built = false;
    try {
        BuildSampleDataDirectory(resultsFolder, dataFolder, kTourBuildDay);
        built = true;
    } catch (const std::exception& problem) {
        error = problem.what();
    }
    ReleaseFieldCipher();
    if (built)
        WriteWholeFile((std::filesystem::path(dataFolder) / kServerSettingFile).string(), "http://127.0.0.1:9\n");
    return built;
}

} // namespace

CWindowTour::CWindowTour() = default;

CWindowTour::~CWindowTour()
{
    CloseOtherWindows(-1);
    SetMainWindow(nullptr);
    m_pMainWindow.reset();
    if (m_bStarted)
        ShutdownApplication();
}

bool CWindowTour::StartOnSampleData(const std::string& resultsFolder, const std::string& dataFolder,
                                    std::string& error, TourMode mode)
{
    if (m_pMainWindow) {
        error = "the program is started already";
        return false;
    }
    m_buildDay.emplace(GetCivilDate(kTourBuildDay));
    if (!BuildTourDataDirectory(resultsFolder, dataFolder, error))
        return false;
    const int startMode = mode == TourMode::Maintenance ? kMaintenanceStartMode : 0;
    if (!InitializeApplication(dataFolder, startMode, error))
        return false;
    m_bStarted = true;
    RegisterViewCommands();
    // The strip's buttons of the tools that open a dialog are enabled only
    // with the dialogs registered, as at the program's start.
    RegisterMaintenanceWindows();
    m_pMainWindow = std::make_unique<CQuorlinDlg>(startMode);
    m_pMainWindow->Initialize();
    m_pMainWindow->show();
    QApplication::setActiveWindow(m_pMainWindow.get());
    return true;
}

bool CWindowTour::Prepare(TourCompetition competition, std::string& error)
{
    if (!m_pMainWindow) {
        error = "the program is not started";
        return false;
    }
    if (m_bPrepared && m_prepared == competition && !g_strCompetitionFile.empty())
        return true;
    m_bPrepared = false;
    const bool premier = competition == TourCompetition::PremierLeague;
    std::string name, file;
    if (!FindListedCompetition(premier ? kPremierLeague : kDemoLeague, name, file)) {
        error = std::string("no competition \"") + (premier ? kPremierLeague : kDemoLeague) + "\" in the list";
        return false;
    }
    m_pMainWindow->OpenCompetition(file, name, -1);
    if (g_strCompetitionFile.empty()) {
        error = "cannot open " + file;
        return false;
    }
    QComboBox& home = m_pMainWindow->GetHomeCombo();
    QComboBox& away = m_pMainWindow->GetAwayCombo();
    if (premier) {
        if (!Choose(home, kHomeTeam) || !Choose(away, kAwayTeam)) {
            error = std::string("no ") + kHomeTeam + " or " + kAwayTeam + " in " + name;
            return false;
        }
        SetDateLimit(*m_pMainWindow, DateThreeQuartersIn());
    } else {
        // The teams of the newest match with odds, so that the windows of a
        // match have odds to show.
        SetDateLimit(*m_pMainWindow, 0);
        const CMatchData* match = ChosenMatch();
        if (!match || match->GetHomeTeam() < 0 || match->GetAwayTeam() < 0) {
            error = "no match in " + name;
            return false;
        }
        const auto teamName = [](int team) {
            return QString::fromStdString(g_arrTeams[static_cast<size_t>(team)].GetDisplayName());
        };
        if (!Choose(home, teamName(match->GetHomeTeam())) || !Choose(away, teamName(match->GetAwayTeam()))) {
            error = "the teams of a match of " + name + " cannot be chosen";
            return false;
        }
    }
    m_bPrepared = true;
    m_prepared = competition;
    return true;
}

std::unique_ptr<QWidget> CWindowTour::Open(const CTourWindow& window, std::string& error)
{
    if (!Prepare(window.competition, error))
        return nullptr;
    std::unique_ptr<QWidget> opened = window.open();
    if (!opened)
        error = window.caption + " did not open";
    return opened;
}

namespace {

void SettleWindow(QWidget& window)
{
    for (int quiet = 0, pass = 0; quiet < 3 && pass < 100; ++pass) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        bool settled = true;
        for (QLayout* layout : window.findChildren<QLayout*>()) {
            if (layout->isEnabled() && layout->parentWidget() && layout->parentWidget()->isVisible() &&
                layout->activate())
                settled = false; // activate() is true when it had to lay the widgets out again
        }
        quiet = settled ? quiet + 1 : 0;
    }
}

} // namespace

bool ShowTourWindows(TourMode mode, const std::string& resultsFolder, const TourWindowTaker& take,
                     std::string& error)
{
    QTemporaryDir data;
    CWindowTour tour;
    if (!data.isValid()) {
        error = "no temporary folder";
        return false;
    }
    if (!tour.StartOnSampleData(resultsFolder, data.path().toStdString(), error, mode) ||
        !tour.Prepare(TourCompetition::PremierLeague, error))
        return false;
    std::vector<std::string> problems;
    const auto takeSettled = [&](const std::string& stem, QWidget& window) {
        // The layouts settle and the lists paint first. One pass is not
        // enough: a pass can post more (a combo box that gets its items asks
        // its layout again), and on a loaded machine the window system's own
        // events come later, so the passes go on until a few of them in a row
        // found the window's layout with nothing left to do.
        SettleWindow(window);
        if (!take(stem, window))
            problems.push_back(stem + " was not taken");
    };
    takeSettled(GetTourMainWindowStem(mode), *tour.GetMainWindow());
    for (const CTourWindow& window : GetTourWindows(mode)) {
        std::string problem;
        if (std::unique_ptr<QWidget> opened = tour.Open(window, problem))
            takeSettled(window.stem, *opened);
        else
            problems.push_back(problem);
    }
    error.clear();
    for (const std::string& problem : problems)
        error += (error.empty() ? "" : "; ") + problem;
    return problems.empty();
}
