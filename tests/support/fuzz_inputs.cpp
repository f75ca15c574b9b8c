/*
 * Builds the damaged inputs of the robustness tests from one valid image, and holds the
 * largest-allocation counter that the replaced operator new raises. ForEachDamagedCopy draws every
 * random choice from one mt19937 seeded by the caller, so the same seed and plan give the same
 * inputs in the same order. The inputs run as short truncations, sampled truncations, single-bit
 * flips, byte overwrites, random files and count words.
 */
#include "support/fuzz_inputs.h"

#include <algorithm>
#include <atomic>
#include <random>

// Defined here, so programs without allocation_watch.cpp still link and read zero.
std::atomic<size_t> g_nLargestAllocation{0};

size_t GetLargestAllocation()
{
    return g_nLargestAllocation.load();
}

void ResetLargestAllocation()
{
    g_nLargestAllocation.store(0);
}

namespace {

// The engine's raw output with a modulo, not a distribution: the standard
// leaves distributions to each library, and the inputs must not depend on it.
size_t Below(std::mt19937& random, size_t bound)
{
    // A zero bound yields 0 instead of a division by zero.
    return bound == 0 ? 0 : random() % bound;
}

} // namespace

size_t ForEachDamagedCopy(const std::string& valid, uint32_t seed, const CFuzzPlan& plan,
                          const std::function<void(const std::string&)>& tryInput)
{
    std::mt19937 random(seed);
    size_t tried = 0;
    auto run = [&](const std::string& input) {
        ++tried;
        tryInput(input);
    };

    // The prefix is capped at the image's size: for a 10-byte image and the default 48, lengths 0
    // to 9 are tried and no sampled truncation follows.
    const size_t prefix = std::min(plan.truncatedPrefix, valid.size());
    for (size_t length = 0; length < prefix; ++length)
        run(valid.substr(0, length));
    if (valid.size() > prefix) {
        for (size_t i = 0; i < plan.sampledTruncations; ++i)
            run(valid.substr(0, prefix + Below(random, valid.size() - prefix)));
    }
    // An empty image has no byte to flip or overwrite.
    if (!valid.empty()) {
        for (size_t i = 0; i < plan.bitFlips; ++i) {
            std::string copy = valid;
            copy[Below(random, copy.size())] ^= static_cast<char>(1u << Below(random, 8));
            run(copy);
        }
        for (size_t i = 0; i < plan.overwrites; ++i) {
            std::string copy = valid;
            const size_t bytes = 1 + Below(random, 8);
            for (size_t b = 0; b < bytes; ++b)
                copy[Below(random, copy.size())] = static_cast<char>(random());
            run(copy);
        }
    }
    for (size_t i = 0; i < plan.randomFiles; ++i) {
        // The length runs from 0 to maxRandomLength inclusive.
        std::string bytes(Below(random, plan.maxRandomLength + 1), '\0');
        for (char& c : bytes)
            c = static_cast<char>(random());
        run(bytes);
    }
    for (const std::string& word : plan.countWords) {
        const size_t range = std::min(plan.countWordRange, valid.size());
        // The word goes at offsets 0, stride, 2*stride and so on while it fits within the range.
        // With stride 4, range 256 and a 4-byte word, that makes 64 copies.
        for (size_t at = 0; at + word.size() <= range; at += plan.wordStride) {
            std::string copy = valid;
            copy.replace(at, word.size(), word);
            run(copy);
        }
    }
    return tried;
}
