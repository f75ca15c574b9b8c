// The start-up's load of "Forecast.dat" with the program's own event pump and
// a window on screen (offscreen), over the sample's archive and over one of
// 70,000 entries as "Prediction method" writes it; each beside the raw
// decipher of the same bytes, its floor.

#include "bench_archives.h"
#include "bench_decipher.h"
#include "platform/byte_stream.h"
#include "platform/qt/qt_ui_service.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLabel>

#include <map>

namespace {

// A data directory holding only "Forecast.dat" of that archive; its bytes.
struct CForecastFolder
{
    std::string folder;
    std::string bytes;
};

CBenchArchives& Archives()
{
    static CBenchArchives archives(9);
    return archives;
}

const CForecastFolder& FolderOf(size_t entries)
{
    static std::map<size_t, CForecastFolder> made;
    CForecastFolder& data = made[entries];
    if (data.folder.empty()) {
        data.folder = JoinPath(Archives().folder, "forecast " + std::to_string(entries));
        std::filesystem::create_directories(data.folder);
        if (entries == 0) {
            // The sample's own file, its under/over archive included.
            std::filesystem::copy_file(JoinPath(Archives().SampleFolder(), kForecastFileName),
                                       JoinPath(data.folder, kForecastFileName));
        } else {
            // Drawn first: drawing reads the copies' own folders.
            std::vector<CForecastData> archive = Archives().StoredArchive(entries);
            g_strDataDir = data.folder;
            BuildAllFactorNames(g_arrFactorNames);
            g_arrForecastArchive = std::move(archive);
            g_arrUnderOverArchive.clear();
            SaveForecast();
        }
        data.bytes = ReadWholeFile(JoinPath(data.folder, kForecastFileName));
    }
    g_strDataDir = data.folder;
    return data;
}

void BM_LoadForecast(benchmark::State& state)
{
    const size_t entries = static_cast<size_t>(state.range(0));
    FolderOf(entries);
    for (auto _ : state) {
        LoadForecast();
        benchmark::DoNotOptimize(g_arrForecastArchive.size());
    }
    state.counters["entries"] = static_cast<double>(g_arrForecastArchive.size());
    state.counters["under/over entries"] = static_cast<double>(g_arrUnderOverArchive.size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FolderOf(entries).bytes.size()));
}

// The floor: the file's bytes deciphered and nothing more.
void BM_RawDecipherOfForecast(benchmark::State& state)
{
    RawDecipher(state, FolderOf(static_cast<size_t>(state.range(0))).bytes);
}

} // namespace

// 0 stands for the sample's own archive.
BENCHMARK(BM_LoadForecast)->Arg(0)->Arg(70000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawDecipherOfForecast)->Arg(0)->Arg(70000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    CQtUiService service;
    SetMessageService(&service);
    // The loading window the start-up shows while the archive loads.
    QLabel window("Loading, please wait ..");
    window.show();
    QApplication::processEvents();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SetMessageService(nullptr);
    return 0;
}
