// Predictions over archives as the program writes them, each beside the scan
// alone of the same archive in the same run (its floor): the sample's own
// archive; 50,000 entries in the order "Prediction method" stores, the same
// entries shuffled, and the stored ones with candidates that tie heavily at
// the cut-off; and the growth from 12,500 to 100,000 entries in stored order.
// The archive of heavy ties is what "Prediction method" makes of all the
// statistics with "Overall Season Form" alone chosen: an entry a league and
// value of that factor, so that every distance is shared by both sides of the
// match's value in every league.
// One iteration predicts a set of matches whose factors lie among the sample's
// own (the five values of entries drawn across the sample's archive, each in
// its entry's league), with the default settings' weights and range; the time
// given is per prediction.

#include "bench_archives.h"
#include "rating/archive_scan.h"
#include "rating/predictor.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

constexpr int kQueries = 32;

struct CQuery
{
    std::array<int, 5> values;
    std::string league;
};

CBenchArchives& Archives()
{
    // Sample and nine copies: about 110,000 statistics entries.
    static CBenchArchives archives(9);
    return archives;
}

std::vector<CQuery> MakeQueries()
{
    const std::vector<CForecastData>& sample = Archives().sample;
    std::vector<CQuery> queries;
    for (int i = 0; i < kQueries; ++i) {
        const CForecastData& entry = sample[sample.size() * static_cast<size_t>(2 * i + 1) / (2 * kQueries)];
        queries.push_back({{entry.GetAfValue(), entry.GetCfValue(), entry.GetHaValue(), entry.GetHiaValue(),
                            entry.GetHihValue()},
                           entry.GetLeagueCode()});
    }
    return queries;
}

// The archive of one shape, made once.
const std::vector<CForecastData>& ArchiveOf(const std::string& shape, size_t entries)
{
    static std::map<std::string, std::unique_ptr<std::vector<CForecastData>>> made;
    auto& archive = made[shape + std::to_string(entries)];
    if (!archive) {
        if (shape == "sample") {
            archive = std::make_unique<std::vector<CForecastData>>(Archives().sample);
        } else if (shape == "ties") {
            archive = std::make_unique<std::vector<CForecastData>>(
                Archives().StoredArchive(entries, {CFactorNameData(kFactorTags[0])}));
        } else {
            archive = std::make_unique<std::vector<CForecastData>>(Archives().StoredArchive(entries));
            if (shape == "shuffled")
                CBenchArchives::Shuffle(*archive, 29);
        }
    }
    return *archive;
}

// The factor names that the archive was made with.
void UseDefaultSettings(const std::string& shape)
{
    SetDefaultConfiguration();
    if (shape == "ties")
        g_arrFactorNames = {CFactorNameData(kFactorTags[0])};
    else
        BuildAllFactorNames(g_arrFactorNames);
    g_nPredictionType = kPredictionStandard;
}

void BM_Predict(benchmark::State& state, const std::string& shape, size_t entries)
{
    UseDefaultSettings(shape);
    g_arrForecastArchive = ArchiveOf(shape, entries);
    const std::vector<CQuery> queries = MakeQueries();
    int predicted = 0;
    for (auto _ : state) {
        predicted = 0;
        for (const CQuery& query : queries) {
            double out1, outX, out2, out1X, outX2;
            bool complete = false;
            const auto& v = query.values;
            PredictFromArchive(kPredictionStandard, out1, outX, out2, out1X, outX2, v[0], v[1], v[2], v[3], v[4], {},
                               CTeamData(), CTeamData(), 0, 0, complete, query.league);
            predicted += out1 != 0.0;
            benchmark::DoNotOptimize(out1);
        }
    }
    state.counters["entries"] = static_cast<double>(g_arrForecastArchive.size());
    state.counters["predicted"] = predicted;
    state.SetItemsProcessed(state.iterations() * kQueries);
}

// The floor: the scan alone of the same archive for the same matches.
void BM_Scan(benchmark::State& state, const std::string& shape, size_t entries)
{
    UseDefaultSettings(shape);
    const CForecastArchive archive(ArchiveOf(shape, entries));
    const std::vector<CQuery> queries = MakeQueries();
    std::vector<CArchiveCandidate<int32_t>> same(archive.size() + kCandidateListSlack);
    std::vector<CArchiveCandidate<int32_t>> other(archive.size() + kCandidateListSlack);
    for (auto _ : state) {
        for (const CQuery& query : queries) {
            CArchiveQuery scan;
            scan.value = query.values;
            scan.weight = {g_nWeightOverallPower, g_nWeightCurrentPower, g_nWeightHomeAwayPower,
                           g_nWeightPrevOverallPower, g_nWeightPrevHomeAwayPower};
            scan.skipUnknown = {false, false, false, true, true};
            if (shape == "ties")
                scan.weight = {g_nWeightOverallPower, 0, 0, 0, 0};
            const CCandidateCounts counts = CollectArchiveCandidates(archive, scan, archive.FindLeague(query.league),
                                                                     same.data(), other.data());
            benchmark::DoNotOptimize(counts);
        }
    }
    state.counters["entries"] = static_cast<double>(archive.size());
    state.SetItemsProcessed(state.iterations() * kQueries);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    const struct
    {
        const char* shape;
        size_t entries;
    } archives[] = {
        {"sample", 0},     {"stored", 50000}, {"shuffled", 50000}, {"ties", 1000000},
        {"stored", 12500}, {"stored", 25000}, {"stored", 100000},
    };
    for (const auto& archive : archives) {
        const std::string name = std::string(archive.shape) +
                                 (archive.entries && archive.entries < 1000000 ? "/" + std::to_string(archive.entries) : "");
        const std::string shape = archive.shape;
        const size_t entries = archive.entries;
        benchmark::RegisterBenchmark(("BM_Predict/" + name).c_str(),
                                     [=](benchmark::State& state) { BM_Predict(state, shape, entries); })
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_Scan/" + name).c_str(),
                                     [=](benchmark::State& state) { BM_Scan(state, shape, entries); })
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
