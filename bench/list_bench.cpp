// Filling and sorting a list of 20,000 rows, as the largest views do.

#include "model/globals.h"
#include "model/helpers.h"
#include "ui/list_helpers.h"

#include <benchmark/benchmark.h>

#include <QApplication>

namespace {

// Each fill inserts exactly this many rows, and both sort benchmarks work on the list that the
// last fill left behind.
constexpr int kRows = 20000;

void Fill(CColorListCtrl& list)
{
    // Clearing first keeps the list at kRows rows however many times Fill runs on the one shared
    // list.
    list.DeleteAllColorItems();
    uint32_t state = 99;
    for (int row = 0; row < kRows; ++row) {
        // A linear congruential step. Unsigned arithmetic wraps modulo 2^32, so every run produces
        // the same rows from the seed 99.
        state = state * 1664525u + 1013904223u;
        // The date is shifted by 0 to 8999 days, so the date column holds many distinct values to
        // sort.
        const int date = AddDaysToDateNumber(20000101, static_cast<long>(state % 9000));
        // The shifted state is at most 4095, so goals is 0 to 4, and goals - 2 is passed on as -2
        // to 2.
        const int goals = static_cast<int>(state >> 20) % 5;
        // The two flags are set on every 17th and every 19th row; row 0 and row 323 have both.
        InsertColoredListItem(list, row, row % 17 == 0, row % 19 == 0, true, goals - 2,
                              QString::fromStdString(FormatDateNumber(date)), kDefaultColor, false);
        // The same column variable, not a literal, goes to each of the four sub-item calls after
        // the date.
        int column = 1;
        SetColoredListSubItem(list, row, column, false, false, true, goals - 2, QString("Team %1").arg(row % 20),
                              kDefaultColor);
        SetColoredListSubItem(list, row, column, false, false, true, goals - 2, QString("Team %1").arg(row % 13),
                              kDefaultColor);
        SetColoredListSubItem(list, row, column, false, false, true, goals - 2, QString("%1:%2").arg(goals).arg(2),
                              kDefaultColor);
        // (state >> 8) % 500 / 100.0 gives 0.00 to 4.99, so the odds text runs from "1.50" to
        // "6.49". For example, 237 gives "3.87".
        SetColoredListSubItem(list, row, column, false, false, false, 0,
                              QString::number(1.5 + (state >> 8) % 500 / 100.0, 'f', 2), kDefaultColor);
    }
}

// The list is built on the first call, inside a benchmark and so after main has made the
// QApplication. It is never deleted, and all three benchmarks share it.
CColorListCtrl& List()
{
    static CColorListCtrl* list = [] {
        auto* created = new CColorListCtrl;
        int column = 0;
        for (const char* header : {"Date", "Home", "Away", "Score", "Odds"})
            AddListColumn(*created, column, header, 80, kFormatCenter);
        return created;
    }();
    return *list;
}

void BM_FillList(benchmark::State& state)
{
    SetDefaultConfiguration();
    for (auto _ : state)
        Fill(List());
}

void BM_SortListByDate(benchmark::State& state)
{
    // The fill is outside the timed loop, so only the sorting is measured.
    Fill(List());
    int direction = 0;
    for (auto _ : state) {
        SortListRows(List(), 0, direction, 0, -1);
        // The direction flips between 0 and 1, so consecutive sorts ask for opposite orders.
        direction = 1 - direction;
    }
}

void BM_SortListByNumber(benchmark::State& state)
{
    Fill(List());
    int direction = 0;
    for (auto _ : state) {
        // Column 4 is the odds column, which holds the numeric text.
        SortListRows(List(), 4, direction, 0, -1);
        direction = 1 - direction;
    }
}

} // namespace

BENCHMARK(BM_FillList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortListByDate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortListByNumber)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // A display-less platform is chosen only when none is already set, and it has to be set before
    // QApplication is built.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // QApplication removes the Qt options from argc/argv first, so the benchmark library parses
    // only what remains.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
