#include "platform/memory_policy.h"

#include <cstdlib> // defines __GLIBC__ on the C library that has the setting

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// More than a league's newest season with nine earlier ones and every
// bookmaker's odds takes.
constexpr int kHeapStepBytes = 16 * 1024 * 1024;

} // namespace

void KeepFreedMemoryForReuse()
{
#if defined(__GLIBC__)
    mallopt(M_TOP_PAD, kHeapStepBytes);
#endif
}
