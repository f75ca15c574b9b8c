// Opening each window of the main window, offscreen on the sample data: made,
// filled as its button fills it (a dialog's search or pass included), shown
// with its first layout and paint, then closed. The windows of the real
// leagues work on the largest sample season, the newest "England Premier
// League" (380 matches, with its earlier seasons); the odds windows on
// "Demo League". One benchmark a window, named by its screenshot's stem.

#include "window_tour.h"

#include "model/globals.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

void OpenWindow(benchmark::State& state, CWindowTour& tour, const CTourWindow& window)
{
    std::string error;
    // Opening the competition is no part of opening the window.
    if (!tour.Prepare(window.competition, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    // A prediction pass keeps its predictions with the fixtures: each opening
    // starts from the fixtures as the program loaded them.
    const std::vector<CFixtureData> loaded = g_arrFixtures;
    for (auto _ : state) {
        state.PauseTiming();
        g_arrFixtures = loaded;
        state.ResumeTiming();
        std::unique_ptr<QWidget> opened = tour.Open(window, error);
        if (!opened) {
            state.SkipWithError(error.c_str());
            return;
        }
        QApplication::processEvents();
        opened.reset();
    }
}

} // namespace

int main(int argc, char* argv[])
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);

    QTemporaryDir data;
    CWindowTour tour;
    std::string error = "no temporary folder";
    if (!data.isValid() || !tour.StartOnSampleData(QUORLIN_SAMPLE_RESULTS, data.path().toStdString(), error)) {
        std::fprintf(stderr, "window_open_bench: %s\n", error.c_str());
        return 1;
    }
    for (const CTourWindow& window : GetTourWindows()) {
        benchmark::RegisterBenchmark(("BM_Open/" + window.stem).c_str(),
                                     [&tour, &window](benchmark::State& state) { OpenWindow(state, tour, window); })
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
