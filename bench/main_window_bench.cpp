// The main window's answers to a punter's clicks on a kept database: one
// league of ten seasons, each a double round robin of 20 teams (380 matches)
// with 20 bookmakers' odds a match, each season naming the one before as its
// earlier season. The newest season is opened with its chain; then a home team
// is chosen, an away team, the date limit is toggled and an earlier season is
// opened through the part combo. Offscreen, one process, each click with the
// events it causes. And the first open of the league in a program just
// started: each time a fresh process, started on a data directory built once,
// opens it and reports how long the open took.

#include "window_tour.h"

#include "bench_season.h"

#include "sample_data.h"

#include "app/quorlin_app.h"
#include "app/quorlin_dlg.h"
#include "maintenance/maintenance_windows.h"
#include "model/globals.h"
#include "platform/byte_stream.h"
#include "platform/directory_walk.h"
#include "platform/memory_policy.h"
#include "storage/competition_file.h"
#include "storage/field_cipher.h"
#include "ui/window_registry.h"
#include "update/http_download.h"
#include "views/view_commands.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

constexpr int kSeasons = 10;
constexpr int kFirstYear = 2015;
constexpr int kBookmakers = 20;
const char* const kLeague = "Bench League";

std::string SeasonFile(int season)
{
    return std::string(kLeague) + " " + std::to_string(kFirstYear + season) + ".qr";
}

// Season k of the league: the bench season moved to its year, with every
// bookmaker's odds on every match.
CCompetition MakeLeagueSeason(int season)
{
    CCompetition competition;
    competition.header.strDisplayName = std::string(kLeague) + " " + std::to_string(kFirstYear + season);
    competition.header.nKind = 1;
    competition.header.bUseForCalculations = 1;
    competition.header.nOddsRecorded = 1;
    if (season > 0)
        competition.header.arrPreviousSeasonFiles.push_back(SeasonFile(season - 1));
    MakeSeason(competition.teams, competition.matches);
    const int yearShift = (kFirstYear + season - 2023) * 10000;
    int n = 0;
    for (CMatchData& match : competition.matches) {
        match.SetDate(match.GetDate() + yearShift);
        for (int b = 0; b < kBookmakers; ++b) {
            const double lean = ((n + b) % 7) * 0.05;
            match.AppendOdds(b + 1, 1.9 + lean, 3.3, 3.9 - lean, 2.0, 3.2, 3.8, 0, true);
        }
        match.RecalculateAverageOdds();
        ++n;
    }
    return competition;
}

// Writes the league's seasons into the folder "Bench" of the data directory.
bool WriteBenchLeague(std::string& error)
{
    std::filesystem::create_directories(std::filesystem::path(g_strDataDir) / "Bench");
    for (int season = kSeasons - 1; season >= 0; --season) {
        CCompetition competition = MakeLeagueSeason(season);
        const std::string file = "Bench/" + SeasonFile(season);
        if (!WriteCompetitionFile(file, competition.header, competition.teams, competition.matches)) {
            error = "cannot write " + file;
            return false;
        }
    }
    return true;
}

// The league in the competition list the program has read, as the user finds
// it there.
void ListBenchLeague()
{
    CActualCompetition entry(kLeague);
    for (int season = kSeasons - 1; season >= 0; --season)
        entry.AddPart("BEN", SeasonFile(season), 0);
    g_arrActualCompetitions.push_back(entry);
}

void OpenNewestIn(CQuorlinDlg& window)
{
    window.OpenCompetition(SeasonFile(kSeasons - 1), kLeague, -1);
    QApplication::processEvents();
}

struct CBenchProgram
{
    QTemporaryDir data;
    CWindowTour tour;
    CQuorlinDlg* window = nullptr;

    bool Start(std::string& error)
    {
        if (!data.isValid() || !tour.StartOnSampleData(QUORLIN_SAMPLE_RESULTS, data.path().toStdString(), error))
            return false;
        window = tour.GetMainWindow();
        if (!WriteBenchLeague(error))
            return false;
        ListBenchLeague();
        return true;
    }

    void OpenNewest() { OpenNewestIn(*window); }

    QComboBox& Combo(const char* name) { return *window->findChild<QComboBox*>(name); }

    void Choose(const char* comboName, const QString& team)
    {
        QComboBox& combo = Combo(comboName);
        const int index = combo.findText(team);
        combo.setCurrentIndex(index);
        emit combo.activated(index);
        QApplication::processEvents();
    }
};

CBenchProgram* g_pProgram = nullptr;

void BM_OpenNewestSeasonWithItsChain(benchmark::State& state)
{
    for (auto _ : state)
        g_pProgram->OpenNewest();
    if (g_arrHistorySeasons.size() != kSeasons - 1)
        state.SkipWithError("the chain of earlier seasons was not read");
}

// The first open of the league: nothing of it has been read before.
void BM_OpenNewestSeasonFirstTime(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        g_pProgram->window->CloseCompetition(-1);
        state.ResumeTiming();
        g_pProgram->OpenNewest();
    }
}

// The data directory of the fresh processes: the sample data with the league,
// as the program in this process has it, built before that program starts
// (the program holds its own data directory).
QTemporaryDir* g_pFreshData = nullptr;

bool BuildFreshData(const std::string& folder, std::string& error)
{
    if (!InitFieldCipher(error))
        return false;
    bool built = false;
    try {
        BuildSampleDataDirectory(QUORLIN_SAMPLE_RESULTS, folder, kTourBuildDay);
        g_strDataDir = folder;
        built = WriteBenchLeague(error);
    } catch (const std::exception& problem) {
        error = problem.what();
    }
    ReleaseFieldCipher();
    g_strDataDir.clear();
    // No version check goes to the network.
    if (built)
        WriteWholeFile(JoinPath(folder, kServerSettingFile), "http://127.0.0.1:9\n");
    return built;
}

// The child: the program started on the data directory as its main() starts
// it, the main window shown, then the league opened. Prints the open's
// milliseconds; a non-zero status when the program could not start or the
// league did not open with its chain.
int RunFreshOpen(const std::string& folder)
{
    std::string error;
    if (!InitializeApplication(folder, 0, error)) {
        std::fprintf(stderr, "main_window_bench: %s\n", error.c_str());
        return 1;
    }
    RegisterViewCommands();
    RegisterMaintenanceWindows();
    int status = 0;
    {
        CQuorlinDlg window(0);
        window.Initialize();
        window.show();
        QApplication::setActiveWindow(&window);
        QApplication::processEvents();
        ListBenchLeague();
        const auto start = std::chrono::steady_clock::now();
        OpenNewestIn(window);
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        if (g_arrHistorySeasons.size() == kSeasons - 1)
            std::printf("%.6f\n", took.count());
        else
            status = 1;
        CloseOtherWindows(-1);
        SetMainWindow(nullptr);
    }
    ShutdownApplication();
    return status;
}

// Starts this program as the child on the fresh data directory; the open's
// milliseconds, or a negative value when it failed.
double MeasureFreshOpen()
{
    int output[2];
    if (pipe(output) != 0)
        return -1.0;
    const std::string folder = "--fresh-open=" + g_pFreshData->path().toStdString();
    const pid_t child = fork();
    if (child == 0) {
        dup2(output[1], STDOUT_FILENO);
        close(output[0]);
        close(output[1]);
        execl("/proc/self/exe", "main_window_bench", folder.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(output[1]);
    std::string text;
    char buffer[256];
    for (ssize_t got; (got = read(output[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(got));
    close(output[0]);
    int status = 1;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1.0;
    return std::strtod(text.c_str(), nullptr);
}

void BM_OpenNewestSeasonInFreshProcess(benchmark::State& state)
{
    for (auto _ : state) {
        const double milliseconds = MeasureFreshOpen();
        if (milliseconds < 0.0) {
            state.SkipWithError("the fresh program did not open the league with its chain");
            return;
        }
        state.SetIterationTime(milliseconds / 1000.0);
    }
}

// Each click chooses another team on one side, the other side's team staying,
// so that every one fills the lists anew. The bench season's schedule pairs
// team 0 with teams 1 and 3 four times.
void ChooseOneSide(benchmark::State& state, const char* staying, const char* changing)
{
    g_pProgram->OpenNewest();
    g_pProgram->Choose(staying, "Team 0");
    int n = 0;
    for (auto _ : state)
        g_pProgram->Choose(changing, n++ % 2 ? "Team 1" : "Team 3");
    if (g_pProgram->window->GetCommonMatchesList().GetItemCount() != 4 * kSeasons)
        state.SkipWithError("the common matches are not those of all ten seasons");
}

void BM_ChooseHomeTeam(benchmark::State& state)
{
    ChooseOneSide(state, "awayTeam", "homeTeam");
}

void BM_ChooseAwayTeam(benchmark::State& state)
{
    ChooseOneSide(state, "homeTeam", "awayTeam");
}

void BM_ToggleDateLimit(benchmark::State& state)
{
    g_pProgram->OpenNewest();
    g_pProgram->Choose("homeTeam", "Team 0");
    g_pProgram->Choose("awayTeam", "Team 1");
    auto* check = g_pProgram->window->findChild<QCheckBox*>("matchDate");
    for (auto _ : state) {
        check->click();
        QApplication::processEvents();
    }
    if (check->isChecked())
        check->click();
}

// Alternates between the newest season and the one before: each click opens
// a season with its own chain.
void BM_SwitchSeasonThroughThePartCombo(benchmark::State& state)
{
    g_pProgram->OpenNewest();
    int n = 0;
    for (auto _ : state) {
        const QString part = QString::fromStdString(std::string(kLeague) + " " +
                                                    std::to_string(kFirstYear + kSeasons - 1 - (++n % 2)));
        g_pProgram->Choose("partCombo", part);
    }
    if (g_strCompetitionFile.empty())
        state.SkipWithError("the season did not open");
}

} // namespace

int main(int argc, char* argv[])
{
    // As the program's main() starts, here and in every fresh process.
    KeepFreedMemoryForReuse();
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    constexpr const char* kFreshOpen = "--fresh-open=";
    if (argc == 2 && std::strncmp(argv[1], kFreshOpen, std::strlen(kFreshOpen)) == 0)
        return RunFreshOpen(argv[1] + std::strlen(kFreshOpen));
    benchmark::Initialize(&argc, argv);

    std::string error = "no temporary folder";
    QTemporaryDir freshData;
    if (!freshData.isValid() || !BuildFreshData(freshData.path().toStdString(), error)) {
        std::fprintf(stderr, "main_window_bench: %s\n", error.c_str());
        return 1;
    }
    g_pFreshData = &freshData;
    CBenchProgram program;
    if (!program.Start(error)) {
        std::fprintf(stderr, "main_window_bench: %s\n", error.c_str());
        return 1;
    }
    g_pProgram = &program;
    const std::pair<const char*, void (*)(benchmark::State&)> benches[] = {
        {"BM_OpenNewestSeasonWithItsChain", BM_OpenNewestSeasonWithItsChain},
        {"BM_OpenNewestSeasonFirstTime", BM_OpenNewestSeasonFirstTime},
        {"BM_ChooseHomeTeam", BM_ChooseHomeTeam},
        {"BM_ChooseAwayTeam", BM_ChooseAwayTeam},
        {"BM_ToggleDateLimit", BM_ToggleDateLimit},
        {"BM_SwitchSeasonThroughThePartCombo", BM_SwitchSeasonThroughThePartCombo},
    };
    for (const auto& [name, run] : benches)
        benchmark::RegisterBenchmark(name, run)->Unit(benchmark::kMillisecond);
    // A second and more to start each process: a few of them a repetition.
    benchmark::RegisterBenchmark("BM_OpenNewestSeasonInFreshProcess", BM_OpenNewestSeasonInFreshProcess)
        ->UseManualTime()
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
