// Streams on global blocks and on their own bytes: exact bytes through write/seek/read,
// refused seeks, growth, clones, and who frees the block (once) with and without
// delete-on-release. Every test checks that it leaves no global block alive.
#include "platform/system/memory_stream.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

using plat::Hglobal;
using plat::HResult;
using plat::Stream;
using Bytes = std::vector<uint8_t>;

Bytes bytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

Bytes readUpTo(Stream* stream, uint32_t count, HResult* result = nullptr)
{
    Bytes buffer(count);
    uint32_t done = 0xFFFFFFFF;
    const HResult hr = stream->read(buffer.data(), count, &done);
    if (result)
        *result = hr;
    EXPECT_LE(done, count);
    buffer.resize(std::min(done, count));
    return buffer;
}

HResult writeBytes(Stream* stream, const Bytes& bytes)
{
    uint32_t done = 0xFFFFFFFF;
    const HResult hr = stream->write(bytes.data(), static_cast<uint32_t>(bytes.size()), &done);
    EXPECT_EQ(done, hr == plat::S_OK ? bytes.size() : 0u);
    return hr;
}

uint64_t positionOf(Stream* stream)
{
    uint64_t position = 0;
    EXPECT_EQ(stream->seek(0, plat::STREAM_SEEK_CUR, &position), plat::S_OK);
    return position;
}

uint64_t sizeOf(Stream* stream)
{
    plat::StreamStat stat;
    EXPECT_EQ(stream->stat(&stat), plat::S_OK);
    return stat.size;
}

Bytes blockContent(Hglobal handle)
{
    const auto* data = static_cast<const uint8_t*>(plat::globalLock(handle));
    if (data == nullptr)
        return {};
    Bytes copy(data, data + plat::globalSize(handle));
    plat::globalUnlock(handle);
    return copy;
}

// The two kinds of stream, each holding `initial` at position 0.
Stream* onOwnBlock(const Bytes& initial)
{
    Stream* stream = nullptr;
    EXPECT_EQ(plat::createStreamOnHGlobal(0, 1, &stream), plat::S_OK);
    if (stream && !initial.empty()) {
        EXPECT_EQ(writeBytes(stream, initial), plat::S_OK);
        EXPECT_EQ(stream->seek(0, plat::STREAM_SEEK_SET, nullptr), plat::S_OK);
    }
    return stream;
}

Stream* onBuffer(const Bytes& initial)
{
    Stream* stream = nullptr;
    EXPECT_EQ(plat::createBufferStream(initial, &stream), plat::S_OK);
    return stream;
}

struct Kind {
    const char* name;
    Stream* (*make)(const Bytes&);
};
const Kind kinds[] = { { "global block", onOwnBlock }, { "buffer", onBuffer } };

class MemoryStream : public testing::Test {
protected:
    void SetUp() override { m_liveBefore = plat::globalLiveBlocks(); }
    void TearDown() override
    {
        EXPECT_EQ(plat::globalLiveBlocks(), m_liveBefore) << "a block was left alive";
    }

private:
    size_t m_liveBefore = 0;
};

// [SECTION] Behaviour both kinds share

TEST_F(MemoryStream, ReadsBackExactlyTheBytesWritten)
{
    const Bytes first = bytesOf("\x89PNG\r\n\x1a\n");
    const Bytes second = { 0, 0, 0, 13, 0xFF, 0 };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        Stream* stream = kind.make({});
        ASSERT_NE(stream, nullptr);
        ASSERT_EQ(writeBytes(stream, first), plat::S_OK);
        ASSERT_EQ(writeBytes(stream, second), plat::S_OK);
        Bytes all = first;
        all.insert(all.end(), second.begin(), second.end());
        EXPECT_EQ(sizeOf(stream), all.size());

        uint64_t position = 99;
        ASSERT_EQ(stream->seek(0, plat::STREAM_SEEK_SET, &position), plat::S_OK);
        EXPECT_EQ(position, 0u);
        EXPECT_EQ(readUpTo(stream, 5), Bytes(all.begin(), all.begin() + 5));
        // A read running past the end gives what is left, still S_OK, then nothing.
        HResult hr = -1;
        EXPECT_EQ(readUpTo(stream, 100, &hr), Bytes(all.begin() + 5, all.end()));
        EXPECT_EQ(hr, plat::S_OK);
        EXPECT_EQ(readUpTo(stream, 100, &hr), Bytes {});
        EXPECT_EQ(hr, plat::S_OK);

        ASSERT_EQ(stream->seek(-4, plat::STREAM_SEEK_END, &position), plat::S_OK);
        EXPECT_EQ(position, all.size() - 4);
        EXPECT_EQ(readUpTo(stream, 10), Bytes(all.end() - 4, all.end()));
        EXPECT_EQ(stream->release(), 0u);
    }
}

TEST_F(MemoryStream, SeeksBeforeTheStartAreRefused)
{
    constexpr int64_t int64Max = std::numeric_limits<int64_t>::max();
    struct Case {
        const char* name;
        int64_t move;
        uint32_t origin;
        HResult result;
        uint64_t position; // after the call; 4 (unchanged) when refused
    };
    const Case cases[] = {
        { "start", 0, plat::STREAM_SEEK_SET, plat::S_OK, 0 },
        { "the end from the start", 10, plat::STREAM_SEEK_SET, plat::S_OK, 10 },
        { "past the end", 25, plat::STREAM_SEEK_SET, plat::S_OK, 25 },
        { "back to the start", -4, plat::STREAM_SEEK_CUR, plat::S_OK, 0 },
        { "the start from the end", -10, plat::STREAM_SEEK_END, plat::S_OK, 0 },
        { "past the end from the end", 3, plat::STREAM_SEEK_END, plat::S_OK, 13 },
        { "before the start", -1, plat::STREAM_SEEK_SET, plat::STG_E_INVALIDFUNCTION, 4 },
        { "before the start from here", -5, plat::STREAM_SEEK_CUR, plat::STG_E_INVALIDFUNCTION, 4 },
        { "before the start from the end", -11, plat::STREAM_SEEK_END, plat::STG_E_INVALIDFUNCTION, 4 },
        { "beyond every position", int64Max, plat::STREAM_SEEK_CUR, plat::STG_E_INVALIDFUNCTION, 4 },
        { "unknown origin", 0, 3, plat::STG_E_INVALIDFUNCTION, 4 },
    };
    for (const Kind& kind : kinds) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind.name) + ": " + c.name);
            Stream* stream = kind.make(bytesOf("0123456789"));
            ASSERT_NE(stream, nullptr);
            ASSERT_EQ(stream->seek(4, plat::STREAM_SEEK_SET, nullptr), plat::S_OK);
            uint64_t reported = 777;
            EXPECT_EQ(stream->seek(c.move, c.origin, &reported), c.result);
            if (c.result == plat::S_OK) {
                EXPECT_EQ(reported, c.position);
            }
            EXPECT_EQ(positionOf(stream), c.position);
            EXPECT_EQ(sizeOf(stream), 10u) << "a seek never changes the size";
            stream->release();
        }
    }
}

TEST_F(MemoryStream, WritingPastTheEndFillsTheGapWithZeros)
{
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        Stream* stream = kind.make(bytesOf("abc"));
        ASSERT_EQ(stream->seek(6, plat::STREAM_SEEK_SET, nullptr), plat::S_OK);
        ASSERT_EQ(writeBytes(stream, bytesOf("x")), plat::S_OK);
        EXPECT_EQ(positionOf(stream), 7u);
        ASSERT_EQ(stream->seek(0, plat::STREAM_SEEK_SET, nullptr), plat::S_OK);
        EXPECT_EQ(readUpTo(stream, 20), (Bytes { 'a', 'b', 'c', 0, 0, 0, 'x' }));
        stream->release();
    }
}

TEST_F(MemoryStream, SetSizeCutsAndExtendsWithZerosAndKeepsThePosition)
{
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        Stream* stream = kind.make(bytesOf("abcdefgh"));
        ASSERT_EQ(stream->seek(5, plat::STREAM_SEEK_SET, nullptr), plat::S_OK);
        ASSERT_EQ(stream->setSize(2), plat::S_OK);
        EXPECT_EQ(sizeOf(stream), 2u);
        EXPECT_EQ(positionOf(stream), 5u);
        EXPECT_EQ(readUpTo(stream, 4), Bytes {});

        // The bytes cut off must not come back when the stream grows again.
        ASSERT_EQ(stream->setSize(6), plat::S_OK);
        ASSERT_EQ(stream->seek(0, plat::STREAM_SEEK_SET, nullptr), plat::S_OK);
        EXPECT_EQ(readUpTo(stream, 10), (Bytes { 'a', 'b', 0, 0, 0, 0 }));
        stream->release();
    }
}

TEST_F(MemoryStream, NoRoomIsReportedAndChangesNothing)
{
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        Stream* stream = kind.make(bytesOf("abc"));
        EXPECT_EQ(stream->setSize(uint64_t(1) << 40), plat::STG_E_MEDIUMFULL);
        EXPECT_EQ(sizeOf(stream), 3u);
        // A write whose end lies past the limit is refused before anything is allocated.
        ASSERT_EQ(stream->seek(plat::globalMaxBytes, plat::STREAM_SEEK_SET, nullptr), plat::S_OK);
        EXPECT_EQ(writeBytes(stream, bytesOf("z")), plat::STG_E_MEDIUMFULL);
        EXPECT_EQ(sizeOf(stream), 3u);
        EXPECT_EQ(positionOf(stream), plat::globalMaxBytes);
        stream->release();
    }
}

TEST_F(MemoryStream, NullBuffersAreRefused)
{
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        Stream* stream = kind.make(bytesOf("abc"));
        uint32_t done = 5;
        EXPECT_EQ(stream->read(nullptr, 1, &done), plat::STG_E_INVALIDPOINTER);
        EXPECT_EQ(done, 0u);
        EXPECT_EQ(stream->write(nullptr, 1, &done), plat::STG_E_INVALIDPOINTER);
        EXPECT_EQ(stream->read(nullptr, 0, nullptr), plat::S_OK);
        EXPECT_EQ(stream->write(nullptr, 0, nullptr), plat::S_OK);
        EXPECT_EQ(stream->stat(nullptr), plat::STG_E_INVALIDPOINTER);
        EXPECT_EQ(stream->clone(nullptr), plat::STG_E_INVALIDPOINTER);
        EXPECT_EQ(sizeOf(stream), 3u);
        EXPECT_EQ(positionOf(stream), 0u);
        stream->release();
    }
}

TEST_F(MemoryStream, ClonesShareTheBytesButNotThePosition)
{
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        Stream* stream = kind.make(bytesOf("abcdef"));
        ASSERT_EQ(stream->seek(2, plat::STREAM_SEEK_SET, nullptr), plat::S_OK);
        Stream* copy = nullptr;
        ASSERT_EQ(stream->clone(&copy), plat::S_OK);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(positionOf(copy), 2u);

        ASSERT_EQ(writeBytes(copy, bytesOf("XYZWVU")), plat::S_OK);
        EXPECT_EQ(positionOf(stream), 2u);
        EXPECT_EQ(sizeOf(stream), 8u);
        EXPECT_EQ(readUpTo(stream, 3), bytesOf("XYZ"));

        // Either may go first; the bytes live until both are released.
        EXPECT_EQ(stream->release(), 0u);
        ASSERT_EQ(copy->seek(0, plat::STREAM_SEEK_SET, nullptr), plat::S_OK);
        EXPECT_EQ(readUpTo(copy, 20), bytesOf("abXYZWVU"));
        EXPECT_EQ(copy->release(), 0u);
    }
}

TEST_F(MemoryStream, ReferencesAreCounted)
{
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        Stream* stream = kind.make(bytesOf("a"));
        EXPECT_EQ(stream->addRef(), 2u);
        EXPECT_EQ(stream->addRef(), 3u);
        EXPECT_EQ(stream->release(), 2u);
        EXPECT_EQ(stream->release(), 1u);
        EXPECT_EQ(readUpTo(stream, 1), bytesOf("a"));
        EXPECT_EQ(stream->release(), 0u);
    }
}

// [SECTION] Streams on global blocks

// The image loader's way: a zero-filled block, a stream on it that leaves the block to
// its owner, then the bytes copied in through a lock.
TEST_F(MemoryStream, AStreamOnAGivenBlockReadsItsBytesAndLeavesItToTheOwner)
{
    const Bytes image = bytesOf("\x89PNG\r\n\x1a\n\0\0\0\rIHDR");
    const Hglobal handle = plat::globalAlloc(plat::GHND, image.size());
    ASSERT_NE(handle, 0u);
    Stream* stream = nullptr;
    ASSERT_EQ(plat::createStreamOnHGlobal(handle, 0, &stream), plat::S_OK);
    void* data = plat::globalLock(handle);
    std::memcpy(data, image.data(), image.size());
    plat::globalUnlock(handle);

    EXPECT_EQ(sizeOf(stream), image.size());
    EXPECT_EQ(readUpTo(stream, 100), image);
    Hglobal behind = 0;
    EXPECT_EQ(plat::getHGlobalFromStream(stream, &behind), plat::S_OK);
    EXPECT_EQ(behind, handle);

    const size_t live = plat::globalLiveBlocks();
    EXPECT_EQ(stream->release(), 0u);
    EXPECT_EQ(plat::globalLiveBlocks(), live) << "release freed a block it does not own";
    EXPECT_EQ(blockContent(handle), image);
    EXPECT_EQ(plat::globalFree(handle), 0u);
    EXPECT_EQ(plat::globalFree(handle), handle) << "freed twice";
}

TEST_F(MemoryStream, DeleteOnReleaseFreesTheBlockWithTheLastReference)
{
    const Hglobal handle = plat::globalAlloc(plat::GHND, 4);
    Stream* stream = nullptr;
    ASSERT_EQ(plat::createStreamOnHGlobal(handle, 1, &stream), plat::S_OK);
    Stream* copy = nullptr;
    ASSERT_EQ(stream->clone(&copy), plat::S_OK);
    Hglobal behindCopy = 0;
    EXPECT_EQ(plat::getHGlobalFromStream(copy, &behindCopy), plat::S_OK);
    EXPECT_EQ(behindCopy, handle);

    stream->addRef();
    stream->release();
    stream->release();
    EXPECT_EQ(plat::globalSize(handle), 4u) << "the clone still holds the block";
    copy->release();
    EXPECT_EQ(plat::globalLock(handle), nullptr) << "the block outlived its last stream";
    EXPECT_EQ(plat::globalFree(handle), handle);
}

TEST_F(MemoryStream, ABlockMadeForTheStreamCanBeLeftToTheCaller)
{
    Stream* stream = nullptr;
    ASSERT_EQ(plat::createStreamOnHGlobal(0, 0, &stream), plat::S_OK);
    Hglobal handle = 0;
    ASSERT_EQ(plat::getHGlobalFromStream(stream, &handle), plat::S_OK);
    EXPECT_EQ(plat::globalSize(handle), 0u);
    ASSERT_EQ(writeBytes(stream, bytesOf("abc")), plat::S_OK);
    stream->release();
    EXPECT_EQ(blockContent(handle), bytesOf("abc"));
    EXPECT_EQ(plat::globalFree(handle), 0u);
}

TEST_F(MemoryStream, TheBlockGrowsWithTheStream)
{
    Stream* stream = nullptr;
    ASSERT_EQ(plat::createStreamOnHGlobal(0, 1, &stream), plat::S_OK);
    Bytes expected;
    for (int i = 0; i < 2000; ++i) {
        const Bytes piece = { uint8_t(i), uint8_t(i >> 8), 1, 2, 3, 4, 5 };
        ASSERT_EQ(writeBytes(stream, piece), plat::S_OK);
        expected.insert(expected.end(), piece.begin(), piece.end());
    }
    Hglobal handle = 0;
    ASSERT_EQ(plat::getHGlobalFromStream(stream, &handle), plat::S_OK);
    // The block is exactly the stream: readers of the block take its whole size.
    EXPECT_EQ(plat::globalSize(handle), expected.size());
    EXPECT_EQ(blockContent(handle), expected);
    stream->release();
}

TEST_F(MemoryStream, AZeroSizeBlockIsAnEmptyStream)
{
    const Hglobal handle = plat::globalAlloc(plat::GHND, 0);
    Stream* stream = nullptr;
    ASSERT_EQ(plat::createStreamOnHGlobal(handle, 1, &stream), plat::S_OK);
    EXPECT_EQ(sizeOf(stream), 0u);
    HResult hr = -1;
    EXPECT_EQ(readUpTo(stream, 8, &hr), Bytes {});
    EXPECT_EQ(hr, plat::S_OK);
    ASSERT_EQ(writeBytes(stream, bytesOf("ab")), plat::S_OK);
    EXPECT_EQ(plat::globalSize(handle), 2u);
    stream->release();
}

TEST_F(MemoryStream, ABlockTheCallerHoldsLockedIsNotMovedByAWrite)
{
    const Hglobal handle = plat::globalAlloc(plat::GHND, 4);
    Stream* stream = nullptr;
    ASSERT_EQ(plat::createStreamOnHGlobal(handle, 1, &stream), plat::S_OK);
    auto* locked = static_cast<uint8_t*>(plat::globalLock(handle));
    locked[3] = 'q';

    ASSERT_EQ(stream->seek(0, plat::STREAM_SEEK_END, nullptr), plat::S_OK);
    EXPECT_EQ(writeBytes(stream, Bytes(4096, 'w')), plat::STG_E_MEDIUMFULL);
    EXPECT_EQ(locked[3], 'q') << "the locked address must still hold the block";
    EXPECT_EQ(sizeOf(stream), 4u);

    plat::globalUnlock(handle);
    EXPECT_EQ(writeBytes(stream, Bytes(4096, 'w')), plat::S_OK);
    EXPECT_EQ(plat::globalSize(handle), 4100u);
    stream->release();
}

TEST_F(MemoryStream, ABlockFreedBehindTheStreamsBackIsReportedNotTouched)
{
    const Hglobal handle = plat::globalAlloc(plat::GHND, 8);
    Stream* stream = nullptr;
    ASSERT_EQ(plat::createStreamOnHGlobal(handle, 1, &stream), plat::S_OK);
    ASSERT_EQ(plat::globalFree(handle), 0u);

    uint8_t buffer[8];
    plat::StreamStat stat;
    EXPECT_EQ(stream->read(buffer, 8, nullptr), plat::E_HANDLE);
    EXPECT_EQ(stream->write(buffer, 8, nullptr), plat::E_HANDLE);
    EXPECT_EQ(stream->stat(&stat), plat::E_HANDLE);
    EXPECT_EQ(stream->seek(0, plat::STREAM_SEEK_END, nullptr), plat::E_HANDLE);
    EXPECT_EQ(stream->setSize(2), plat::E_HANDLE);
    // Its delete-on-release finds nothing left to free.
    EXPECT_EQ(stream->release(), 0u);
}

TEST_F(MemoryStream, BadArgumentsMakeNoStream)
{
    Stream* stream = reinterpret_cast<Stream*>(uintptr_t(1));
    EXPECT_EQ(plat::createStreamOnHGlobal(0xDEADBEEF, 1, &stream), plat::E_INVALIDARG);
    EXPECT_EQ(stream, nullptr);
    // No block made for a stream that could not be handed out.
    EXPECT_EQ(plat::createStreamOnHGlobal(0, 1, nullptr), plat::E_INVALIDARG);
    EXPECT_EQ(plat::createStreamOnHGlobal(0, 0, nullptr), plat::E_INVALIDARG);
    EXPECT_EQ(plat::createBufferStream({}, nullptr), plat::E_INVALIDARG);
}

TEST_F(MemoryStream, OnlyStreamsOnGlobalBlocksHaveOne)
{
    Stream* buffer = onBuffer(bytesOf("abc"));
    Hglobal handle = 0x1234;
    EXPECT_EQ(plat::getHGlobalFromStream(buffer, &handle), plat::E_INVALIDARG);
    EXPECT_EQ(handle, 0u);
    Stream* copy = nullptr;
    ASSERT_EQ(buffer->clone(&copy), plat::S_OK);
    EXPECT_EQ(plat::getHGlobalFromStream(copy, &handle), plat::E_INVALIDARG);
    EXPECT_EQ(plat::getHGlobalFromStream(nullptr, &handle), plat::E_INVALIDARG);
    EXPECT_EQ(plat::getHGlobalFromStream(buffer, nullptr), plat::E_INVALIDARG);
    copy->release();
    buffer->release();
}

} // namespace
