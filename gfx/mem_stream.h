// MemStream: encoded image bytes copied into a movable global memory block with a
// stream opened on it, kept alive for as long as the image decoded from it exists.
// GfxImage owns one; it owns the block and one reference to the stream, and frees the
// block exactly once, in closeStream. UI thread only.
#pragma once

#include "platform/system/global_memory.h"
#include "platform/system/memory_stream.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

class MemStream {
public:
    // A closed stream: memory handle 0, stream 0.
    MemStream() = default;
    // Copies are made only with copy(), which says what they share.
    MemStream(const MemStream&) = delete;
    MemStream& operator=(const MemStream&) = delete;
    MemStream(MemStream&& other) noexcept;
    MemStream& operator=(MemStream&&) = delete;
    // Closes the stream if it is still open.
    ~MemStream();

    // closeStream.
    void destroy();
    // A new object with the same block and stream. The copy takes a reference of its
    // own on the stream, so either object may be closed (or destroyed) first and the
    // other's close stays harmless; but the first close frees the block both refer to.
    MemStream copy() const;

    // Closes any previous stream, then copies the bytes (the first `count` of them; a
    // count larger than the bytes is cut to their length) into a new movable block and
    // opens a stream on it, positioned at the start. Returns the stream, owned by this
    // object; null (and closed) when the block cannot be allocated.
    plat::Stream* openBytes(std::span<const uint8_t> bytes, std::optional<size_t> count = std::nullopt);
    // Releases this object's stream reference and frees the block; nothing when closed.
    void closeStream();

    // Size in bytes of the block; 0 when closed.
    size_t blockSize() const;
    plat::Stream* streamOf() const { return m_stream; }
    plat::Hglobal memoryHandle() const { return m_memory; }

    // Closes any previous stream, then takes over the caller's reference to `stream`
    // and the global block behind it (which this object then frees on close). Returns 1
    // when there is such a block, 0 when there is none (the stream is still taken and
    // released on close) or the stream is null.
    int32_t attachStream(plat::Stream* stream);

    // A copy of the block's whole content; empty when closed or the block is gone.
    std::vector<uint8_t> readAll() const;

private:
    plat::Hglobal m_memory = 0;
    mutable void* m_locked = nullptr; // address of the latest lock; meaningful only while locked
    plat::Stream* m_stream = nullptr;
};
