// MemStream over the platform's global memory blocks and the streams on them. Every
// block this file allocates is freed by closeStream and nowhere else.
#include "gfx/mem_stream.h"

#include <algorithm>
#include <cstring>
#include <utility>

MemStream::MemStream(MemStream&& other) noexcept
    : m_memory(std::exchange(other.m_memory, 0))
    , m_locked(std::exchange(other.m_locked, nullptr))
    , m_stream(std::exchange(other.m_stream, nullptr))
{
}

MemStream::~MemStream() { closeStream(); }

void MemStream::destroy() { closeStream(); }

MemStream MemStream::copy() const
{
    MemStream twin;
    twin.m_memory = m_memory;
    twin.m_locked = m_locked;
    twin.m_stream = m_stream;
    if (m_stream)
        m_stream->addRef();
    return twin;
}

plat::Stream* MemStream::openBytes(std::span<const uint8_t> bytes, std::optional<size_t> count)
{
    closeStream();
    size_t size = std::min(count.value_or(bytes.size()), bytes.size());
    m_memory = plat::globalAlloc(plat::GMEM_MOVEABLE | plat::GMEM_ZEROINIT, size);
    // Handle 0 would make the stream allocate a block of its own that nobody frees.
    if (m_memory == 0)
        return nullptr;
    if (plat::createStreamOnHGlobal(m_memory, 0, &m_stream) != plat::S_OK) {
        m_stream = nullptr;
        plat::globalFree(m_memory);
        m_memory = 0;
        return nullptr;
    }
    m_locked = plat::globalLock(m_memory);
    if (m_locked && size > 0)
        std::memcpy(m_locked, bytes.data(), size);
    plat::globalUnlock(m_memory);
    return m_stream;
}

void MemStream::closeStream()
{
    if (!m_stream)
        return;
    m_stream->release();
    plat::globalFree(m_memory);
    m_stream = nullptr;
    m_memory = 0;
    m_locked = nullptr;
}

size_t MemStream::blockSize() const { return plat::globalSize(m_memory); }

int32_t MemStream::attachStream(plat::Stream* stream)
{
    closeStream();
    plat::Hglobal memory = 0;
    if (stream)
        (void)plat::getHGlobalFromStream(stream, &memory);
    m_stream = stream;
    m_memory = memory;
    return memory != 0 ? 1 : 0;
}

std::vector<uint8_t> MemStream::readAll() const
{
    std::vector<uint8_t> bytes;
    m_locked = plat::globalLock(m_memory);
    if (!m_locked)
        return bytes;
    const auto* data = static_cast<const uint8_t*>(m_locked);
    bytes.assign(data, data + plat::globalSize(m_memory));
    plat::globalUnlock(m_memory);
    return bytes;
}
