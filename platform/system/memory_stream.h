// Streams of bytes, shaped after COM's IStream as far as the image loaders need it: a
// stream on a global memory block (gfx's MemStream hands one to the image decoder) and a
// plain in-memory stream that has no block behind it. User-interface thread only.
//
// Results are HRESULT values with their documented numbers: S_OK (0) on success, a
// negative code on failure. Positions and sizes count bytes from the start of the stream.
#pragma once

#include "platform/system/global_memory.h"

#include <cstdint>
#include <span>

namespace plat {

using HResult = int32_t;

constexpr HResult S_OK = 0;
constexpr HResult E_HANDLE = static_cast<HResult>(0x80070006);
constexpr HResult E_OUTOFMEMORY = static_cast<HResult>(0x8007000E);
constexpr HResult E_INVALIDARG = static_cast<HResult>(0x80070057);
constexpr HResult STG_E_INVALIDFUNCTION = static_cast<HResult>(0x80030001);
constexpr HResult STG_E_INVALIDPOINTER = static_cast<HResult>(0x80030009);
constexpr HResult STG_E_MEDIUMFULL = static_cast<HResult>(0x80030070);

constexpr uint32_t STREAM_SEEK_SET = 0;
constexpr uint32_t STREAM_SEEK_CUR = 1;
constexpr uint32_t STREAM_SEEK_END = 2;

struct StreamStat {
    uint64_t size = 0; // bytes in the stream
};

// A reference-counted stream with its own seek position. Made with a reference count of
// 1; the last release() destroys it. Clones share the bytes, not the position.
class Stream {
public:
    // The new reference count.
    virtual uint32_t addRef() = 0;
    // The reference count left; at 0 the stream is destroyed and must not be used again.
    virtual uint32_t release() = 0;

    // Copies up to `count` bytes from the position into `buffer` and moves the position
    // past them. Fewer bytes (none at or past the end) is still S_OK; `done` (may be null)
    // says how many. STG_E_INVALIDPOINTER for a null buffer with a nonzero count.
    virtual HResult read(void* buffer, uint32_t count, uint32_t* done) = 0;
    // Copies `count` bytes to the position, growing the stream as needed (a gap left by a
    // seek past the end reads as zeros), and moves the position past them. Nothing is
    // written and `done` is 0 on STG_E_MEDIUMFULL: no room (memory exhausted, the size
    // limit of global_memory.h, or a block a caller holds locked that would have to move).
    virtual HResult write(const void* data, uint32_t count, uint32_t* done) = 0;
    // Moves the position to `move` bytes from the start, the current position or the end
    // (STREAM_SEEK_SET / CUR / END) and stores it in `newPosition` (may be null). A
    // position past the end is allowed; one before the start, or an unknown origin, gives
    // STG_E_INVALIDFUNCTION and leaves the position as it was.
    virtual HResult seek(int64_t move, uint32_t origin, uint64_t* newPosition) = 0;
    // Cuts or extends (with zeros) the stream to `size` bytes; the position stays where it
    // is. STG_E_MEDIUMFULL when there is no room, changing nothing.
    virtual HResult setSize(uint64_t size) = 0;
    virtual HResult stat(StreamStat* out) = 0;
    // A new stream (count 1) on the same bytes, at the same position. The bytes live until
    // the stream and all its clones are released.
    virtual HResult clone(Stream** out) = 0;

protected:
    Stream() = default;
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    virtual ~Stream() = default;
};

// Opens a stream on global block `handle`, whose bytes and size become the stream's, at
// position 0. Handle 0: a new zero-size block is made for it. With deleteOnRelease
// nonzero the block is freed when the stream and its clones are all released; with 0 it
// stays the caller's to free with globalFree (get a block made for handle 0 with
// getHGlobalFromStream). The stream finds its block by handle on every call: once the
// block is freed behind its back, reads and writes give E_HANDLE. *out gets the stream
// (count 1) and S_OK; E_INVALIDARG (*out null) for a null out or a handle that names no
// block; E_OUTOFMEMORY when no block could be made.
[[nodiscard]] HResult createStreamOnHGlobal(Hglobal handle, int deleteOnRelease, Stream** out);

// Stores the handle of the block behind a stream made by createStreamOnHGlobal (or a
// clone of one). E_INVALIDARG, *handle 0, for any other stream or a null stream.
HResult getHGlobalFromStream(Stream* stream, Hglobal* handle);

// A stream on bytes of its own, starting as a copy of `initial`, growable, with no global
// block behind it. *out gets the stream (count 1) and S_OK; E_INVALIDARG for a null out,
// E_OUTOFMEMORY when the copy cannot be made.
[[nodiscard]] HResult createBufferStream(std::span<const uint8_t> initial, Stream** out);

} // namespace plat
