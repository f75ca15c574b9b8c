// The main window's answers to a punter's clicks on a kept database: one
// league of ten seasons, each a double round robin of 20 teams (380 matches)
// with 20 bookmakers' odds a match, each season naming the one before as its
// earlier season. The newest season is opened with its chain; then a home team
// is chosen, an away team, the date limit is toggled and an earlier season is
// opened through the part combo. Offscreen, one process, each click with the
// events it causes.

#include "window_tour.h"

#include "bench_season.h"

#include "app/quorlin_dlg.h"
#include "model/globals.h"
#include "storage/competition_file.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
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
        std::filesystem::create_directories(std::filesystem::path(g_strDataDir) / "Bench");
        CActualCompetition entry(kLeague);
        for (int season = kSeasons - 1; season >= 0; --season) {
            CCompetition competition = MakeLeagueSeason(season);
            const std::string file = "Bench/" + SeasonFile(season);
            if (!WriteCompetitionFile(file, competition.header, competition.teams, competition.matches)) {
                error = "cannot write " + file;
                return false;
            }
            entry.AddPart("BEN", SeasonFile(season), 0);
        }
        g_arrActualCompetitions.push_back(entry);
        return true;
    }

    void OpenNewest()
    {
        window->OpenCompetition(SeasonFile(kSeasons - 1), kLeague, -1);
        QApplication::processEvents();
    }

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
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);

    CBenchProgram program;
    std::string error = "no temporary folder";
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
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
