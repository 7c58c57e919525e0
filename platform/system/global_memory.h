// Global memory blocks: numbered byte blocks with a lock count, shaped after the Win32
// global-memory functions. gfx's MemStream copies encoded images into one and opens a
// stream on it (memory_stream.h). User-interface thread only; nothing here is locked.
//
// Handles are 32-bit numbers of this file's own counter, never reused within a run; 0 is
// none. A call with a handle that names no live block (never made, or freed) fails
// without touching anything.
#pragma once

#include <cstddef>
#include <cstdint>

namespace plat {

using Hglobal = uint32_t;

constexpr uint32_t GMEM_FIXED = 0x0000;
constexpr uint32_t GMEM_MOVEABLE = 0x0002;
constexpr uint32_t GMEM_ZEROINIT = 0x0040;
constexpr uint32_t GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;

// The largest block: what a 32-bit program could ever hope to address. Larger
// requests fail as an exhausted heap does.
constexpr size_t globalMaxBytes = 0x7FFFFFFF;

// A new block of `bytes` bytes; 0 when memory (or the handle counter) is exhausted or the
// size is above globalMaxBytes. The content is zero-filled whatever the flags (so
// GMEM_ZEROINIT is always honoured); GMEM_FIXED and GMEM_MOVEABLE blocks behave alike, both
// reached through globalLock. A zero-size block is a valid block of size 0. The caller
// frees it with globalFree (or hands that duty to a stream, memory_stream.h).
[[nodiscard]] Hglobal globalAlloc(uint32_t flags, size_t bytes);

// The block's size in bytes; 0 for a zero-size block and for a handle that names no block.
size_t globalSize(Hglobal handle);

// Adds one to the block's lock count and returns the address of its first byte, valid
// until the block is freed or moved by globalReAlloc (which never moves a locked block).
// A zero-size block gives a non-null address that must not be read or written (so that
// copying 0 bytes to it is well defined). nullptr for a handle that names no block.
void* globalLock(Hglobal handle);

// Takes one from the lock count. Returns the count left (nonzero: still locked); 0 when
// the block is now unlocked, was not locked, or does not exist.
int globalUnlock(Hglobal handle);

// Frees the block, locked or not (an address from globalLock dangles afterwards). Returns 0
// when freed, and 0 for handle 0 (nothing to free); returns the handle itself, changing
// nothing, when it names no block (already freed, or never made).
Hglobal globalFree(Hglobal handle);

// Changes the block's size to `bytes`, keeping the content up to the smaller of the two
// sizes and zero-filling any bytes added. The handle stays the same. Returns the handle,
// or 0 with the block unchanged when memory is exhausted, the size is above
// globalMaxBytes, the handle names no block, or the block is locked and would have to move
// (unlike Win32, GMEM_MOVEABLE in `flags` does not allow that: the locked address would
// dangle). Shrinking, and growing within room kept from earlier, never moves the block.
[[nodiscard]] Hglobal globalReAlloc(Hglobal handle, size_t bytes, uint32_t flags);

// How many blocks are alive now. For tests and leak checks.
size_t globalLiveBlocks();

} // namespace plat
