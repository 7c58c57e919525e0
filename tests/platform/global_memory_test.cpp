// Global memory blocks: allocation (zero-size included), zero fill, lock counts, handles
// never reused, freeing exactly once, and resizing that never moves a locked block.
#include "platform/system/global_memory.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace {

using plat::Hglobal;

bool allZero(const void* data, size_t count)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < count; ++i) {
        if (bytes[i] != 0)
            return false;
    }
    return true;
}

void fill(Hglobal handle, uint8_t first)
{
    auto* bytes = static_cast<uint8_t*>(plat::globalLock(handle));
    ASSERT_NE(bytes, nullptr);
    for (size_t i = 0; i < plat::globalSize(handle); ++i)
        bytes[i] = static_cast<uint8_t>(first + i);
    plat::globalUnlock(handle);
}

std::vector<uint8_t> content(Hglobal handle)
{
    const auto* bytes = static_cast<const uint8_t*>(plat::globalLock(handle));
    if (bytes == nullptr)
        return {};
    std::vector<uint8_t> copy(bytes, bytes + plat::globalSize(handle));
    plat::globalUnlock(handle);
    return copy;
}

TEST(GlobalMemory, BlocksStartZeroFilledAtTheirSize)
{
    struct Case {
        const char* name;
        uint32_t flags;
        size_t bytes;
    };
    const Case cases[] = {
        { "moveable, zero-filled", plat::GHND, 4096 },
        { "one byte", plat::GHND, 1 },
        { "zero size", plat::GHND, 0 },
        { "fixed", plat::GMEM_FIXED, 100 },
        { "moveable without the zero flag", plat::GMEM_MOVEABLE, 100 },
    };
    const size_t liveBefore = plat::globalLiveBlocks();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Hglobal handle = plat::globalAlloc(c.flags, c.bytes);
        ASSERT_NE(handle, 0u);
        EXPECT_EQ(plat::globalSize(handle), c.bytes);
        EXPECT_EQ(plat::globalLiveBlocks(), liveBefore + 1);
        // A zero-size block still gives an address, so copying 0 bytes to it is defined.
        void* data = plat::globalLock(handle);
        ASSERT_NE(data, nullptr);
        EXPECT_TRUE(allZero(data, c.bytes));
        EXPECT_EQ(plat::globalUnlock(handle), 0);
        EXPECT_EQ(plat::globalFree(handle), 0u);
        EXPECT_EQ(plat::globalLiveBlocks(), liveBefore);
    }
}

TEST(GlobalMemory, HandlesAreNeverReused)
{
    std::set<Hglobal> seen;
    for (int i = 0; i < 200; ++i) {
        const Hglobal handle = plat::globalAlloc(plat::GHND, 8);
        ASSERT_NE(handle, 0u);
        EXPECT_TRUE(seen.insert(handle).second) << "handle " << handle << " handed out twice";
        ASSERT_EQ(plat::globalFree(handle), 0u);
    }
}

TEST(GlobalMemory, LocksNestAndUnlockCountsDown)
{
    const Hglobal handle = plat::globalAlloc(plat::GHND, 16);
    void* first = plat::globalLock(handle);
    void* second = plat::globalLock(handle);
    EXPECT_EQ(first, second);
    EXPECT_EQ(plat::globalUnlock(handle), 1);
    EXPECT_EQ(plat::globalUnlock(handle), 0);
    EXPECT_EQ(plat::globalUnlock(handle), 0) << "unlocking an unlocked block";
    EXPECT_EQ(plat::globalFree(handle), 0u);
}

TEST(GlobalMemory, EachBlockIsFreedOnce)
{
    const size_t liveBefore = plat::globalLiveBlocks();
    const Hglobal handle = plat::globalAlloc(plat::GHND, 32);
    const Hglobal other = plat::globalAlloc(plat::GHND, 32);
    fill(other, 7);

    EXPECT_EQ(plat::globalFree(handle), 0u);
    // Failures return the handle and leave every other block alone.
    EXPECT_EQ(plat::globalFree(handle), handle) << "second free";
    EXPECT_EQ(plat::globalFree(0xDEADBEEF), 0xDEADBEEFu) << "never made";
    EXPECT_EQ(plat::globalFree(0), 0u) << "nothing to free";
    EXPECT_EQ(plat::globalLiveBlocks(), liveBefore + 1);
    EXPECT_EQ(content(other)[31], 7 + 31);

    // A freed handle names nothing any more.
    EXPECT_EQ(plat::globalSize(handle), 0u);
    EXPECT_EQ(plat::globalLock(handle), nullptr);
    EXPECT_EQ(plat::globalUnlock(handle), 0);
    EXPECT_EQ(plat::globalReAlloc(handle, 64, plat::GHND), 0u);

    // A locked block is freed all the same.
    ASSERT_NE(plat::globalLock(other), nullptr);
    EXPECT_EQ(plat::globalFree(other), 0u);
    EXPECT_EQ(plat::globalLiveBlocks(), liveBefore);
}

TEST(GlobalMemory, ReAllocKeepsTheContentAndZeroFillsWhatIsAdded)
{
    const Hglobal handle = plat::globalAlloc(plat::GHND, 4);
    fill(handle, 1);

    ASSERT_EQ(plat::globalReAlloc(handle, 8, plat::GHND), handle);
    EXPECT_EQ(content(handle), (std::vector<uint8_t> { 1, 2, 3, 4, 0, 0, 0, 0 }));

    fill(handle, 10);
    ASSERT_EQ(plat::globalReAlloc(handle, 2, plat::GHND), handle);
    EXPECT_EQ(content(handle), (std::vector<uint8_t> { 10, 11 }));
    // Growing again inside the room the block already has: the bytes the shrink cut off
    // must not come back.
    ASSERT_EQ(plat::globalReAlloc(handle, 6, plat::GHND), handle);
    EXPECT_EQ(content(handle), (std::vector<uint8_t> { 10, 11, 0, 0, 0, 0 }));

    ASSERT_EQ(plat::globalReAlloc(handle, 0, plat::GHND), handle);
    EXPECT_EQ(plat::globalSize(handle), 0u);
    EXPECT_NE(plat::globalLock(handle), nullptr);
    plat::globalUnlock(handle);
    EXPECT_EQ(plat::globalFree(handle), 0u);
}

TEST(GlobalMemory, ALockedBlockIsNeverMoved)
{
    const Hglobal handle = plat::globalAlloc(plat::GHND, 64);
    fill(handle, 0);
    auto* locked = static_cast<uint8_t*>(plat::globalLock(handle));

    EXPECT_EQ(plat::globalReAlloc(handle, 1 << 20, plat::GHND), 0u) << "growth would move it";
    EXPECT_EQ(plat::globalSize(handle), 64u);
    EXPECT_EQ(plat::globalReAlloc(handle, 32, plat::GHND), handle) << "shrinking stays in place";
    // The address still holds the block (ASan reports it if it was freed).
    EXPECT_EQ(locked[31], 31);
    EXPECT_EQ(plat::globalLock(handle), locked);
    plat::globalUnlock(handle);
    plat::globalUnlock(handle);

    EXPECT_EQ(plat::globalReAlloc(handle, 1 << 20, plat::GHND), handle) << "unlocked, it may move";
    EXPECT_EQ(content(handle)[31], 31);
    EXPECT_EQ(plat::globalFree(handle), 0u);
}

TEST(GlobalMemory, RequestsAboveTheLimitFail)
{
    const size_t liveBefore = plat::globalLiveBlocks();
    EXPECT_EQ(plat::globalAlloc(plat::GHND, plat::globalMaxBytes + 1), 0u);
    EXPECT_EQ(plat::globalAlloc(plat::GHND, SIZE_MAX), 0u);
    EXPECT_EQ(plat::globalLiveBlocks(), liveBefore);

    const Hglobal handle = plat::globalAlloc(plat::GHND, 10);
    EXPECT_EQ(plat::globalReAlloc(handle, SIZE_MAX, plat::GHND), 0u);
    EXPECT_EQ(plat::globalSize(handle), 10u);
    EXPECT_EQ(plat::globalFree(handle), 0u);
}

} // namespace
