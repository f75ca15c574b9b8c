#include "platform/memory_policy.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

// A read's many small blocks (a season's odds lists), freed together, stay
// with the program for the next read instead of going back to the system.
TEST(MemoryPolicyTest, TheBlocksOfAFreedReadStayForTheNext)
{
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "only the C library's own heap keeps freed memory";
#else
    KeepFreedMemoryForReuse();
    constexpr size_t kBlocks = 4000;
    constexpr size_t kBlockBytes = 1440; // the odds of 20 bookmakers
    const size_t before = mallinfo2().arena;
    std::vector<std::unique_ptr<char[]>> blocks;
    blocks.reserve(kBlocks);
    for (size_t i = 0; i < kBlocks; ++i) {
        blocks.emplace_back(new char[kBlockBytes]);
        blocks.back()[0] = 1;
    }
    blocks.clear();
    blocks.shrink_to_fit();
    EXPECT_GE(mallinfo2().arena, before + kBlocks * kBlockBytes);
#endif
}
