#include <gtest/gtest.h>
#include <malloc.h>

#include <vector>

#include "platform/runtime/Device.h"

namespace runtime {
namespace {

constexpr std::size_t MB = 1 << 20;

TEST(MemoryTest, ALargeBlockGoesBackToTheSystemWhenFreedEvenAfterALargerOneWas) {
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "The sanitizer's allocator keeps freed blocks in quarantine.";
#endif
#endif
    EXPECT_GT(memoryFigures().privateMemory, 0);
    {
        const std::vector<char> page(16 * MB, 1);  // a picture page decoded for its upload, then freed
    }
    const std::size_t mappedBefore = mallinfo2().hblkhd;
    const std::vector<char> smaller(4 * MB, 1);
    EXPECT_GE(mallinfo2().hblkhd, mappedBefore + smaller.size());
}

}  // namespace
}  // namespace runtime
