// Packing and unpacking a 50 MB results update file (the common header and
// import match records) with the program's functions, against plain zlib
// deflating and inflating the same bytes in memory.

#include "maintenance/update_packer.h"
#include "platform/byte_stream.h"
#include "platform/directory_walk.h"
#include "storage/field_cipher.h"
#include "storage/import_match_file.h"
#include "update/gzip_file.h"
#include "update/update_file.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>

namespace {

// The fixture stops adding records once the memory file reaches this length, so the file ends
// slightly above it. The value is in decimal megabytes, matching the 1e6 divisor of the MB/s
// counter.
constexpr size_t kUpdateFileBytes = 50 * 1000 * 1000;

// UnpackUpdateFile needs a progress sink. This one ignores status text, so the timing covers only
// the unpacking.
class CNoProgress : public IUpdateProgress
{
public:
    void SetStatusText(const std::string&) override {}
};

// Built once on the first call to Get(). It holds the temporary folder, the paths of the unpacked
// and gzipped files, and the unpacked bytes in memory for the zlib benchmarks. It is destroyed at
// program exit, which removes the folder.
struct Fixture
{
    std::string folder;
    std::string source;
    std::string packed;
    std::string bytes;

    Fixture()
    {
        std::string error;
        // Every setup failure aborts the whole run instead of timing against absent data.
        if (!InitFieldCipher(error))
            std::abort();
        folder = (std::filesystem::temp_directory_path() / "quorlin-bench-update-file").string();
        // Removing the folder first discards files left by a run that ended before its destructor
        // ran.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        source = JoinPath(folder, "import.lqr_");
        packed = JoinPath(folder, "import.lqr");

        // A season's worth of real-looking results, repeated up to the size.
        CMemoryFile file("import.lqr_");
        WriteUpdateFileHeader(file, "14.12.2026");
        // The length is checked before each record is written. For i = 1 the record is home 1
        // against away 10, and for i = 2 it is home 2 against away 17. Home and away differ for
        // every i, because 6i + 3 is odd and so never a multiple of 20. Every sixth match (i % 6
        // == 0) also gets a "Sent Off" event.
        for (int i = 0; file.GetLength() < kUpdateFileBytes; ++i) {
            CImportMatchData match;
            match.Set(i % 20, (i * 7 + 3) % 20, 20260801 + i % 300, i % 5, (i / 5) % 4, 0, 0, 0,
                      {CPlayerEvent(1 + i % 90, "Player " + std::to_string(i % 400))},
                      {CPlayerEvent(2 + i % 88, "Player " + std::to_string((i + 37) % 400))},
                      i % 6 ? CPlayerEventArray{} : CPlayerEventArray{CPlayerEvent(60, "Sent Off")}, {});
            WriteImportMatch(file, match);
        }
        // These bytes are kept so that the in-memory zlib benchmarks compress exactly what the
        // file holds.
        bytes = file.GetBytes();
        WriteWholeFile(source, bytes);
        // The gzipped copy is made once, so each unpack iteration reads the same input.
        if (!GzipFile(source, packed))
            std::abort();
    }
    ~Fixture() { std::filesystem::remove_all(folder); }
};

Fixture& Get()
{
    static Fixture fixture;
    return fixture;
}

// Both figures are measured against the uncompressed size, even for inflating, so all five
// benchmarks can be compared directly. kIsIterationInvariantRate multiplies the counter by the
// iteration count and divides by the elapsed time.
void SetRate(benchmark::State& state)
{
    const double bytes = static_cast<double>(Get().bytes.size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
    state.counters["MB/s"] = benchmark::Counter(bytes / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

// The packer as the builders call it: pack, unpack again and compare.
void BM_PackUpdateFile(benchmark::State& state)
{
    const Fixture& f = Get();
    // Every iteration overwrites the same target file.
    const std::string target = JoinPath(f.folder, "packed.lqr");
    for (auto _ : state)
        PackUpdateFile(f.source, target, false);
    SetRate(state);
}

void BM_GzipFileOnly(benchmark::State& state)
{
    const Fixture& f = Get();
    const std::string target = JoinPath(f.folder, "packed.lqr");
    for (auto _ : state)
        benchmark::DoNotOptimize(GzipFile(f.source, target));
    SetRate(state);
}

void BM_UnpackUpdateFile(benchmark::State& state)
{
    const Fixture& f = Get();
    CNoProgress progress;
    for (auto _ : state) {
        // A new CBinaryFile each iteration keeps state from carrying over; the unpacked copy is
        // written beside the packed file, with "_" added to its name.
        CBinaryFile copy;
        if (UnpackUpdateFile(copy, f.packed, f.packed + "_", progress) != kUpdateDone)
            state.SkipWithError("unpacking failed");
    }
    SetRate(state);
}

void BM_ZlibDeflateInMemory(benchmark::State& state)
{
    const Fixture& f = Get();
    // The buffer is sized once to compressBound's worst case, outside the loop, so its allocation
    // is not timed.
    std::string out(compressBound(static_cast<uLong>(f.bytes.size())), '\0');
    for (auto _ : state) {
        // compress2 overwrites the size with the actual compressed length, so it is reset before
        // each call.
        uLongf size = static_cast<uLongf>(out.size());
        if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(f.bytes.data()),
                      static_cast<uLong>(f.bytes.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
            state.SkipWithError("deflate failed");
        benchmark::DoNotOptimize(out.data());
    }
    SetRate(state);
}

void BM_ZlibInflateInMemory(benchmark::State& state)
{
    const Fixture& f = Get();
    std::string packed(compressBound(static_cast<uLong>(f.bytes.size())), '\0');
    uLongf packedSize = static_cast<uLongf>(packed.size());
    // Compressed once before the loop, so that only inflating is timed.
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(f.bytes.data()),
              static_cast<uLong>(f.bytes.size()), Z_DEFAULT_COMPRESSION);
    std::string out(f.bytes.size(), '\0');
    for (auto _ : state) {
        // uncompress writes the produced length back into the size, so it is reset each iteration.
        uLongf size = static_cast<uLongf>(out.size());
        if (uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(packed.data()),
                       packedSize) != Z_OK)
            state.SkipWithError("inflate failed");
        benchmark::DoNotOptimize(out.data());
    }
    SetRate(state);
}

} // namespace

// Each iteration handles about 50 MB, so a fixed count of three keeps the run time bounded.
BENCHMARK(BM_PackUpdateFile)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GzipFileOnly)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_UnpackUpdateFile)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ZlibDeflateInMemory)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ZlibInflateInMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
