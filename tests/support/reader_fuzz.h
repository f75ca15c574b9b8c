#pragma once

// The common run of the readers' robustness tests: damaged copies of a valid
// image handed to a reader, each one's largest allocation checked, and the
// number of inputs reported (printed and recorded as a test property).

#include "platform/archive.h"
#include "platform/byte_stream.h"
#include "storage/field_cipher.h"
#include "support/fuzz_inputs.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

// Room for an archive's read buffer, a gzip chunk and ordinary bookkeeping; a
// count that escaped its check asks for far more.
inline constexpr size_t kReaderAllocationAllowance = 1u << 20;

// Huge and negative counts as the files store them: enciphered integer
// fields (the cipher must be keyed), and plain little-endian integers.
inline std::vector<std::string> StoredCountWords()
{
    std::vector<std::string> words;
    for (int32_t value : {99999999, -9999999}) {
        CMemoryFile field("count");
        CArchive ar(field, CArchive::Mode::Store);
        WriteCipherInt(ar, value);
        ar.Close();
        words.push_back(field.GetBytes());
    }
    words.push_back(std::string("\xFF\xFF\xFF\x7F", 4));
    words.push_back(std::string("\xFF\xFF\xFF\xFF", 4));
    return words;
}

inline CFuzzPlan StoredFilePlan()
{
    CFuzzPlan plan;
    plan.countWords = StoredCountWords();
    plan.wordStride = 4;
    return plan;
}

// Runs tryInput over the damaged copies of valid that plan draws from seed;
// tryInput says whether the reader took the input as whole. Some inputs must
// be refused, or the damage never reached the reader's checks.
inline void FuzzReader(const std::string& reader, const std::string& valid, uint32_t seed, const CFuzzPlan& plan,
                       const std::function<bool(const std::string&)>& tryInput)
{
    size_t largest = 0;
    size_t refused = 0;
    const size_t tried = ForEachDamagedCopy(valid, seed, plan, [&](const std::string& input) {
        ResetLargestAllocation();
        if (!tryInput(input))
            ++refused;
        largest = std::max(largest, GetLargestAllocation());
        EXPECT_LE(GetLargestAllocation(), kReaderAllocationAllowance + 64 * input.size())
            << reader << " on " << input.size() << " bytes: " << ToHex(input.substr(0, 64));
    });
    EXPECT_GT(largest, 0u) << "the allocation watch is not linked in";
    EXPECT_GT(refused, 0u) << reader;
    std::cout << "[ fuzz ] " << reader << ": " << tried << " inputs, " << refused << " refused\n";
    ::testing::Test::RecordProperty(reader, static_cast<int>(tried));
}

inline void FuzzReader(const std::string& reader, const std::string& valid, uint32_t seed,
                       const std::function<bool(const std::string&)>& tryInput)
{
    FuzzReader(reader, valid, seed, StoredFilePlan(), tryInput);
}

// A damaged file put in place without the safe write's flush to the disk:
// hundreds of them are written, and none has to survive a power cut.
inline void PutFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}
