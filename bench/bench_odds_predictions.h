#pragma once

// The odds-and-predictions search (type 0, no filter) over the open
// competition's matches between two dates, once an iteration.

#include "model/globals.h"
#include "rating/predictor.h"
#include "views/odds_predictions.h"

#include <benchmark/benchmark.h>

inline void SearchOddsAndPredictions(benchmark::State& state, int fromDate, int toDate)
{
    g_nPredictionType = kPredictionStandard;
    g_nPredictView = 0;
    COddsPredictionsFilter filter;
    filter.fromDate = fromDate;
    filter.toDate = toDate;
    size_t rows = 0;
    for (auto _ : state) {
        CViewTable table;
        table.columns = BuildOddsPredictionsColumns(static_cast<int>(g_arrMatches.size()), kPredictionStandard);
        COddsPredictionsState search;
        FindOddsAndPredictions(filter, table, search, {});
        rows = table.rows.size();
        benchmark::DoNotOptimize(table);
    }
    state.counters["rows"] = static_cast<double>(rows);
}
