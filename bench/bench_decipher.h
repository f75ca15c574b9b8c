#pragma once

// The floor of every read of an enciphered file: its bytes deciphered and
// nothing more.

#include "storage/field_cipher.h"

#include <benchmark/benchmark.h>

#include <string>

inline void RawDecipher(benchmark::State& state, const std::string& bytes)
{
    std::string work;
    for (auto _ : state) {
        work = bytes;
        g_pCipherContext->Decipher(reinterpret_cast<unsigned char*>(work.data()), work.size() / 8 * 8);
        benchmark::DoNotOptimize(work.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
