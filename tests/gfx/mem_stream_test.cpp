// MemStream: the bytes given come back, every block is freed exactly once (whether by
// closeStream, a second openBytes, a copy or the destructor), counts larger than the
// bytes are cut, and attaching streams with and without a global block behind them.
#include "gfx/mem_stream.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using plat::globalLiveBlocks;

const std::vector<uint8_t> someBytes = { 0x89, 'P', 'N', 'G', 0, 1, 2, 0xFF };

TEST(MemStreamTest, OpenBytesHoldsACopyReadFromTheStart)
{
    size_t before = globalLiveBlocks();
    MemStream stream;
    plat::Stream* opened = stream.openBytes(someBytes);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened, stream.streamOf());
    EXPECT_NE(stream.memoryHandle(), 0u);
    EXPECT_EQ(stream.blockSize(), someBytes.size());
    EXPECT_EQ(stream.readAll(), someBytes);
    EXPECT_EQ(globalLiveBlocks(), before + 1);

    std::vector<uint8_t> read(someBytes.size() + 4, 0xAA);
    uint32_t done = 0;
    EXPECT_EQ(opened->read(read.data(), static_cast<uint32_t>(read.size()), &done), plat::S_OK);
    read.resize(done);
    EXPECT_EQ(read, someBytes);

    stream.closeStream();
    EXPECT_EQ(stream.memoryHandle(), 0u);
    EXPECT_EQ(stream.streamOf(), nullptr);
    EXPECT_EQ(globalLiveBlocks(), before);
    stream.closeStream(); // closed already: nothing happens
    EXPECT_EQ(globalLiveBlocks(), before);
}

TEST(MemStreamTest, CountIsCutToTheBytes)
{
    struct Case {
        const char* name;
        std::optional<size_t> count;
        size_t expected;
    } cases[] = {
        { "no count", std::nullopt, someBytes.size() },
        { "smaller", 3, 3 },
        { "zero", 0, 0 },
        { "larger than the bytes", someBytes.size() + 100, someBytes.size() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemStream stream;
        ASSERT_NE(stream.openBytes(someBytes, c.count), nullptr);
        EXPECT_EQ(stream.blockSize(), c.expected);
        EXPECT_EQ(stream.readAll(), std::vector<uint8_t>(someBytes.begin(), someBytes.begin() + c.expected));
    }
}

TEST(MemStreamTest, EmptyBytesMakeAZeroSizeBlockThatIsFreed)
{
    size_t before = globalLiveBlocks();
    {
        MemStream stream;
        ASSERT_NE(stream.openBytes({}), nullptr);
        EXPECT_NE(stream.memoryHandle(), 0u);
        EXPECT_EQ(stream.blockSize(), 0u);
        EXPECT_TRUE(stream.readAll().empty());
        EXPECT_EQ(globalLiveBlocks(), before + 1);
    }
    EXPECT_EQ(globalLiveBlocks(), before);
}

TEST(MemStreamTest, OpenBytesOnAnOpenStreamFreesThePreviousBlock)
{
    size_t before = globalLiveBlocks();
    MemStream stream;
    ASSERT_NE(stream.openBytes(someBytes), nullptr);
    plat::Hglobal first = stream.memoryHandle();
    const std::vector<uint8_t> other = { 7, 8, 9 };
    ASSERT_NE(stream.openBytes(other), nullptr);
    EXPECT_NE(stream.memoryHandle(), first);
    EXPECT_EQ(plat::globalLock(first), nullptr) << "the first block is still alive";
    EXPECT_EQ(globalLiveBlocks(), before + 1);
    EXPECT_EQ(stream.readAll(), other);
    stream.destroy();
    EXPECT_EQ(globalLiveBlocks(), before);
}

// A copy refers to the same block and stream; closing both (the original first or the
// copy first) must neither free the block twice nor release the stream past its end.
TEST(MemStreamTest, ClosingACopyAndTheOriginalFreesTheBlockOnce)
{
    for (bool copyFirst : { true, false }) {
        SCOPED_TRACE(copyFirst ? "copy closed first" : "original closed first");
        size_t before = globalLiveBlocks();
        MemStream original;
        ASSERT_NE(original.openBytes(someBytes), nullptr);
        MemStream copy = original.copy();
        EXPECT_EQ(copy.memoryHandle(), original.memoryHandle());
        EXPECT_EQ(copy.streamOf(), original.streamOf());
        EXPECT_EQ(copy.readAll(), someBytes);
        MemStream& first = copyFirst ? copy : original;
        MemStream& second = copyFirst ? original : copy;
        first.closeStream();
        EXPECT_EQ(globalLiveBlocks(), before);
        EXPECT_TRUE(second.readAll().empty()); // its block is gone
        second.closeStream();
        EXPECT_EQ(globalLiveBlocks(), before);
    }
}

TEST(MemStreamTest, AttachStreamTakesTheBlockBehindAGlobalStream)
{
    size_t before = globalLiveBlocks();
    plat::Hglobal block = plat::globalAlloc(plat::GHND, 4);
    ASSERT_NE(block, 0u);
    plat::Stream* onBlock = nullptr;
    ASSERT_EQ(plat::createStreamOnHGlobal(block, 0, &onBlock), plat::S_OK);

    MemStream stream;
    ASSERT_NE(stream.openBytes(someBytes), nullptr);
    EXPECT_EQ(stream.attachStream(onBlock), 1);
    EXPECT_EQ(stream.memoryHandle(), block);
    EXPECT_EQ(stream.streamOf(), onBlock);
    EXPECT_EQ(stream.blockSize(), 4u);
    EXPECT_EQ(globalLiveBlocks(), before + 1) << "the opened block was not freed";
    stream.closeStream();
    EXPECT_EQ(globalLiveBlocks(), before);
}

TEST(MemStreamTest, AttachStreamWithoutAGlobalBlockReturnsZero)
{
    size_t before = globalLiveBlocks();
    plat::Stream* buffer = nullptr;
    ASSERT_EQ(plat::createBufferStream(someBytes, &buffer), plat::S_OK);
    MemStream stream;
    EXPECT_EQ(stream.attachStream(buffer), 0);
    EXPECT_EQ(stream.memoryHandle(), 0u);
    EXPECT_EQ(stream.streamOf(), buffer);
    EXPECT_EQ(stream.blockSize(), 0u);
    EXPECT_TRUE(stream.readAll().empty());
    stream.closeStream(); // releases the stream it took over
    EXPECT_EQ(stream.streamOf(), nullptr);
    EXPECT_EQ(globalLiveBlocks(), before);

    EXPECT_EQ(stream.attachStream(nullptr), 0);
    EXPECT_EQ(stream.streamOf(), nullptr);
}

} // namespace
