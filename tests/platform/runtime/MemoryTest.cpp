#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>

#include "platform/runtime/Device.h"

namespace runtime {
namespace {

constexpr std::size_t MB = 1 << 20;

// Called through pointers that the optimiser cannot see through, since it may leave out a block that is never read.
void* (*volatile const allocate)(std::size_t) = std::malloc;
void (*volatile const release)(void*) = std::free;

TEST(MemoryTest, ALargeBlockGoesBackToTheSystemWhenFreedEvenAfterALargerOneWas) {
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "The sanitizer's allocator keeps freed blocks in quarantine.";
#endif
#endif
    EXPECT_GT(memoryFigures().privateMemory, 0);
    release(allocate(16 * MB));  // a picture page decoded for its upload, then freed
    const std::size_t mappedBefore = mallinfo2().hblkhd;
    void* smaller = allocate(4 * MB);
    EXPECT_GE(mallinfo2().hblkhd, mappedBefore + 4 * MB);
    release(smaller);
}

}  // namespace
}  // namespace runtime
