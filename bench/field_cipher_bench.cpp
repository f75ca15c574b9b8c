// Deciphering throughput of the field readers against raw Blowfish over the
// same bytes: the difference is what parsing and the archive cost.

#include "storage/field_cipher.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace {

constexpr int kFields = 4096;

// Keys the global cipher in its constructor; on failure it prints the error and exits with status
// 1.
struct Keyed
{
    Keyed()
    {
        std::string error;
        if (!InitFieldCipher(error)) {
            std::fprintf(stderr, "cipher set-up failed: %s\n", error.c_str());
            std::exit(1);
        }
    }
};

// A function-local static, so the cipher is keyed once, on the first call, before any image is
// written or read.
const Keyed& EnsureKeyed()
{
    static const Keyed keyed;
    return keyed;
}

// Stores kFields fields through write into a memory file; the archive is closed before the bytes
// are taken, so the image holds its finished output.
std::string Image(const std::function<void(CArchive&, int)>& write)
{
    EnsureKeyed();
    CMemoryFile file("bench");
    CArchive ar(file, CArchive::Mode::Store);
    for (int i = 0; i < kFields; ++i)
        write(ar, i);
    ar.Close();
    return file.GetBytes();
}

void RawDecipher(benchmark::State& state, const std::string& image)
{
    // Decipher works in place, so each iteration first restores the enciphered copy; that copy is
    // part of the timed work.
    std::string work = image;
    for (auto _ : state) {
        work = image;
        g_pCipherContext->Decipher(reinterpret_cast<unsigned char*>(work.data()), work.size());
        benchmark::DoNotOptimize(work.data());
    }
    // Throughput counts the image's bytes once per iteration.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(image.size()));
}

// Each iteration reads all kFields fields from a fresh file and archive, so every pass starts at
// the first field; value is reset once per pass, not per field.
template <class Value, class Reader>
void ReadFields(benchmark::State& state, const std::string& image, Reader reader)
{
    for (auto _ : state) {
        CMemoryFile file("bench", image);
        CArchive ar(file, CArchive::Mode::Load);
        Value value {};
        for (int i = 0; i < kFields; ++i) {
            reader(ar, value);
            benchmark::DoNotOptimize(value);
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(image.size()));
}

const std::string& IntImage()
{
    // Each image is a function-local static, built on first use and shared by the raw and the read
    // benchmark, so both work on the same bytes.
    static const std::string image = Image([](CArchive& ar, int i) { WriteCipherInt(ar, 20050807 + i); });
    return image;
}
const std::string& DoubleImage()
{
    static const std::string image = Image([](CArchive& ar, int i) { WriteCipherDouble(ar, 1.5 + i * 0.01); });
    return image;
}
const std::string& StringImage()
{
    static const std::string image = Image([](CArchive& ar, int i) { WriteCipherString(ar, "Team " + std::to_string(i)); });
    return image;
}
const std::string& TextImage()
{
    static const std::string image = Image([](CArchive& ar, int i) { WriteCipherText(ar, "Player " + std::to_string(i)); });
    return image;
}

void BM_RawDecipher_IntBytes(benchmark::State& state) { RawDecipher(state, IntImage()); }
void BM_ReadCipherInt(benchmark::State& state) { ReadFields<int32_t>(state, IntImage(), ReadCipherInt); }
void BM_RawDecipher_DoubleBytes(benchmark::State& state) { RawDecipher(state, DoubleImage()); }
void BM_ReadCipherDouble(benchmark::State& state) { ReadFields<double>(state, DoubleImage(), ReadCipherDouble); }
void BM_RawDecipher_StringBytes(benchmark::State& state) { RawDecipher(state, StringImage()); }
void BM_ReadCipherString(benchmark::State& state) { ReadFields<std::string>(state, StringImage(), ReadCipherString); }
void BM_RawDecipher_TextBytes(benchmark::State& state) { RawDecipher(state, TextImage()); }
void BM_ReadCipherText(benchmark::State& state) { ReadFields<std::string>(state, TextImage(), ReadCipherText); }

void BM_WriteCipherInt(benchmark::State& state)
{
    // Keyed explicitly because no image is built before this benchmark writes.
    EnsureKeyed();
    for (auto _ : state) {
        CMemoryFile file("bench");
        CArchive ar(file, CArchive::Mode::Store);
        for (int i = 0; i < kFields; ++i)
            WriteCipherInt(ar, 20050807 + i);
        ar.Close();
        benchmark::DoNotOptimize(file.GetBytes().data());
    }
    // Counts 8 bytes per field, so 4096 fields give 32,768 bytes per iteration whatever size the
    // stored file actually has.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kFields * 8);
}

} // namespace

// Registered in pairs so that each raw decipher is reported beside the reader it bounds.
BENCHMARK(BM_RawDecipher_IntBytes);
BENCHMARK(BM_ReadCipherInt);
BENCHMARK(BM_RawDecipher_DoubleBytes);
BENCHMARK(BM_ReadCipherDouble);
BENCHMARK(BM_RawDecipher_StringBytes);
BENCHMARK(BM_ReadCipherString);
BENCHMARK(BM_RawDecipher_TextBytes);
BENCHMARK(BM_ReadCipherText);
BENCHMARK(BM_WriteCipherInt);

BENCHMARK_MAIN();
