// Global memory blocks: the handle table, each block's bytes and its lock count.
// Called by the streams on global blocks (memory_stream.cpp) and by gfx's MemStream.
// A block's bytes live in their own heap array, so a locked address stays put while the
// table grows; only globalReAlloc moves them, and never while the block is locked.
#include "platform/system/global_memory.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <unordered_map>

namespace plat {

namespace {

// Far from 0 and from small integers, so a size or an index passed by mistake names no block.
constexpr Hglobal firstHandle = 0x00010000;

struct Block {
    std::unique_ptr<uint8_t[]> bytes; // at least one byte, so even a zero-size block has an address
    size_t size = 0;
    size_t capacity = 0; // bytes allocated; size <= capacity
    uint32_t lockCount = 0;
};

struct Table {
    std::unordered_map<Hglobal, Block> blocks;
    Hglobal nextHandle = firstHandle;
};

// Built on first use and kept to the end of the run, so blocks freed by static
// destructors of other files still find it.
Table& table()
{
    static Table* const instance = new Table;
    return *instance;
}

Block* find(Hglobal handle)
{
    if (handle == 0)
        return nullptr;
    auto it = table().blocks.find(handle);
    return it == table().blocks.end() ? nullptr : &it->second;
}

// Zero-filled storage of max(capacity, 1) bytes; null when the heap is exhausted.
std::unique_ptr<uint8_t[]> allocateStorage(size_t capacity)
{
    return std::unique_ptr<uint8_t[]>(new (std::nothrow) uint8_t[std::max<size_t>(capacity, 1)]());
}

} // namespace

Hglobal globalAlloc(uint32_t, size_t bytes)
{
    Table& t = table();
    if (bytes > globalMaxBytes || t.nextHandle == 0)
        return 0;
    Block block;
    block.bytes = allocateStorage(bytes);
    if (!block.bytes)
        return 0;
    block.size = bytes;
    block.capacity = bytes;
    const Hglobal handle = t.nextHandle;
    // Wraps to 0 after the last handle: from then on every allocation fails rather than
    // hand out a number that was used before.
    ++t.nextHandle;
    t.blocks.emplace(handle, std::move(block));
    return handle;
}

size_t globalSize(Hglobal handle)
{
    const Block* block = find(handle);
    return block ? block->size : 0;
}

void* globalLock(Hglobal handle)
{
    Block* block = find(handle);
    if (!block)
        return nullptr;
    ++block->lockCount;
    return block->bytes.get();
}

int globalUnlock(Hglobal handle)
{
    Block* block = find(handle);
    if (!block || block->lockCount == 0)
        return 0;
    --block->lockCount;
    return static_cast<int>(std::min<uint32_t>(block->lockCount, 0x7FFFFFFF));
}

Hglobal globalFree(Hglobal handle)
{
    if (handle == 0)
        return 0;
    return table().blocks.erase(handle) == 1 ? 0 : handle;
}

Hglobal globalReAlloc(Hglobal handle, size_t bytes, uint32_t)
{
    Block* block = find(handle);
    if (!block || bytes > globalMaxBytes)
        return 0;
    if (bytes <= block->capacity) {
        // In place. Bytes past the old size may hold what an earlier, larger size left.
        if (bytes > block->size)
            std::memset(block->bytes.get() + block->size, 0, bytes - block->size);
        block->size = bytes;
        return handle;
    }
    if (block->lockCount != 0)
        return 0;
    // Room to spare, so a stream written a little at a time is not copied on every write.
    const size_t capacity = std::max(bytes, std::min(globalMaxBytes, block->capacity * 2));
    std::unique_ptr<uint8_t[]> storage = allocateStorage(capacity);
    if (!storage)
        return 0;
    std::memcpy(storage.get(), block->bytes.get(), block->size);
    block->bytes = std::move(storage);
    block->size = bytes;
    block->capacity = capacity;
    return handle;
}

size_t globalLiveBlocks() { return table().blocks.size(); }

} // namespace plat
