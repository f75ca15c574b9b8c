#pragma once

// Damaged copies of a valid file image for the readers' robustness tests. The
// copies are drawn from a fixed seed, so a failure names an input that comes
// back on every run.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct CFuzzPlan
{
    // Every truncation up to this length, then this many more lengths drawn
    // from the rest of the file.
    size_t truncatedPrefix = 48;
    size_t sampledTruncations = 24;
    // Copies with one bit flipped at a random position.
    size_t bitFlips = 96;
    // Copies with a few random bytes overwritten.
    size_t overwrites = 48;
    // Random bytes of random length up to maxRandomLength.
    size_t randomFiles = 24;
    size_t maxRandomLength = 600;
    // Each word of countWords written at every multiple of wordStride below
    // countWordRange: the image of a huge or negative count.
    std::vector<std::string> countWords;
    size_t wordStride = 8;
    size_t countWordRange = 256;
};

// Calls tryInput with each damaged copy of valid; returns how many there were.
size_t ForEachDamagedCopy(const std::string& valid, uint32_t seed, const CFuzzPlan& plan,
                          const std::function<void(const std::string&)>& tryInput);

// The largest single request to operator new since the last reset. Counted
// only in test programs that link allocation_watch.cpp; zero elsewhere.
size_t GetLargestAllocation();
void ResetLargestAllocation();
