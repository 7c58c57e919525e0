// Streams on global memory blocks and on bytes of their own: one stream class with the
// read/write/seek logic, over a shared store of bytes that is either a global block
// (found by handle on every call) or an owned array. Called by gfx's MemStream and the
// image decoders; creates and frees global blocks only through global_memory.h.
#include "platform/system/memory_stream.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace plat {

namespace {

// [SECTION] Stores of bytes, shared by a stream and its clones

class Store {
public:
    virtual ~Store() = default;

    void retain() { ++m_users; }
    // Destroys the store when the last stream on it lets go.
    void letGo()
    {
        if (--m_users == 0)
            delete this;
    }

    // The bytes and their count, valid until endView(); false when the bytes are gone
    // (a global block freed behind the stream's back).
    virtual bool view(uint8_t** data, uint64_t* size) = 0;
    virtual void endView() { }
    // New size, zeros added; false (nothing changed) when there is no room. Never called
    // inside a view.
    virtual bool resize(uint64_t size) = 0;
    // The global block behind the bytes; 0 when there is none.
    virtual Hglobal globalHandle() const { return 0; }

private:
    uint32_t m_users = 1;
};

class GlobalStore final : public Store {
public:
    GlobalStore(Hglobal handle, bool deleteOnRelease)
        : m_handle(handle)
        , m_deleteOnRelease(deleteOnRelease)
    {
    }
    ~GlobalStore() override
    {
        if (m_deleteOnRelease)
            (void)globalFree(m_handle);
    }

    bool view(uint8_t** data, uint64_t* size) override
    {
        *data = static_cast<uint8_t*>(globalLock(m_handle));
        if (*data == nullptr)
            return false;
        *size = globalSize(m_handle);
        return true;
    }
    void endView() override { (void)globalUnlock(m_handle); }
    bool resize(uint64_t size) override
    {
        return size <= globalMaxBytes && globalReAlloc(m_handle, static_cast<size_t>(size), GHND) != 0;
    }
    Hglobal globalHandle() const override { return m_handle; }

private:
    Hglobal m_handle;
    bool m_deleteOnRelease;
};

class OwnStore final : public Store {
public:
    bool view(uint8_t** data, uint64_t* size) override
    {
        *data = m_bytes.get();
        *size = m_size;
        return true;
    }
    bool resize(uint64_t size) override
    {
        if (size > globalMaxBytes)
            return false;
        if (size > m_capacity) {
            const uint64_t capacity
                = std::max<uint64_t>(size, std::min<uint64_t>(globalMaxBytes, m_capacity * 2));
            std::unique_ptr<uint8_t[]> bytes(new (std::nothrow) uint8_t[capacity]());
            if (!bytes)
                return false;
            if (m_size != 0)
                std::memcpy(bytes.get(), m_bytes.get(), m_size);
            m_bytes = std::move(bytes);
            m_capacity = capacity;
        } else if (size > m_size) {
            std::memset(m_bytes.get() + m_size, 0, size - m_size);
        }
        m_size = size;
        return true;
    }

private:
    std::unique_ptr<uint8_t[]> m_bytes; // null while the capacity is 0
    uint64_t m_size = 0;
    uint64_t m_capacity = 0;
};

// [SECTION] The stream

class ByteStream final : public Stream {
public:
    // Takes over one use of `store`.
    ByteStream(Store* store, uint64_t position)
        : m_store(store)
        , m_position(position)
    {
    }

    uint32_t addRef() override { return ++m_references; }
    uint32_t release() override
    {
        const uint32_t left = --m_references;
        if (left == 0)
            delete this;
        return left;
    }

    HResult read(void* buffer, uint32_t count, uint32_t* done) override
    {
        if (done)
            *done = 0;
        if (count != 0 && buffer == nullptr)
            return STG_E_INVALIDPOINTER;
        uint8_t* data = nullptr;
        uint64_t size = 0;
        if (!m_store->view(&data, &size))
            return E_HANDLE;
        const uint64_t available = m_position < size ? size - m_position : 0;
        const uint32_t n = static_cast<uint32_t>(std::min<uint64_t>(count, available));
        if (n != 0)
            std::memcpy(buffer, data + m_position, n);
        m_store->endView();
        m_position += n;
        if (done)
            *done = n;
        return S_OK;
    }

    HResult write(const void* bytes, uint32_t count, uint32_t* done) override
    {
        if (done)
            *done = 0;
        if (count != 0 && bytes == nullptr)
            return STG_E_INVALIDPOINTER;
        uint64_t size = 0;
        if (!currentSize(&size))
            return E_HANDLE;
        if (count == 0)
            return S_OK;
        // The position is at most INT64_MAX, so this cannot wrap.
        const uint64_t end = m_position + count;
        if (end > size && !m_store->resize(end))
            return STG_E_MEDIUMFULL;
        uint8_t* data = nullptr;
        if (!m_store->view(&data, &size))
            return E_HANDLE;
        std::memcpy(data + m_position, bytes, count);
        m_store->endView();
        m_position = end;
        if (done)
            *done = count;
        return S_OK;
    }

    HResult seek(int64_t move, uint32_t origin, uint64_t* newPosition) override
    {
        int64_t base = 0;
        if (origin == STREAM_SEEK_CUR) {
            base = static_cast<int64_t>(m_position);
        } else if (origin == STREAM_SEEK_END) {
            uint64_t size = 0;
            if (!currentSize(&size))
                return E_HANDLE;
            base = static_cast<int64_t>(size);
        } else if (origin != STREAM_SEEK_SET) {
            return STG_E_INVALIDFUNCTION;
        }
        int64_t position = 0;
        if (__builtin_add_overflow(base, move, &position) || position < 0)
            return STG_E_INVALIDFUNCTION;
        m_position = static_cast<uint64_t>(position);
        if (newPosition)
            *newPosition = m_position;
        return S_OK;
    }

    HResult setSize(uint64_t size) override
    {
        uint64_t current = 0;
        if (!currentSize(&current))
            return E_HANDLE;
        return size == current || m_store->resize(size) ? S_OK : STG_E_MEDIUMFULL;
    }

    HResult stat(StreamStat* out) override
    {
        if (out == nullptr)
            return STG_E_INVALIDPOINTER;
        uint64_t size = 0;
        if (!currentSize(&size))
            return E_HANDLE;
        out->size = size;
        return S_OK;
    }

    HResult clone(Stream** out) override
    {
        if (out == nullptr)
            return STG_E_INVALIDPOINTER;
        *out = nullptr;
        ByteStream* copy = new (std::nothrow) ByteStream(m_store, m_position);
        if (copy == nullptr)
            return E_OUTOFMEMORY;
        m_store->retain();
        *out = copy;
        return S_OK;
    }

    Hglobal globalHandle() const { return m_store->globalHandle(); }

private:
    ~ByteStream() override { m_store->letGo(); }

    bool currentSize(uint64_t* size)
    {
        uint8_t* data = nullptr;
        if (!m_store->view(&data, size))
            return false;
        m_store->endView();
        return true;
    }

    Store* m_store;
    uint64_t m_position;
    uint32_t m_references = 1;
};

// Wraps `store` (one use) in a new stream at position 0; on failure the store is let go.
HResult openStream(Store* store, Stream** out)
{
    ByteStream* stream = new (std::nothrow) ByteStream(store, 0);
    if (stream == nullptr) {
        store->letGo();
        return E_OUTOFMEMORY;
    }
    *out = stream;
    return S_OK;
}

} // namespace

// [SECTION] Public operations

HResult createStreamOnHGlobal(Hglobal handle, int deleteOnRelease, Stream** out)
{
    if (out == nullptr)
        return E_INVALIDARG;
    *out = nullptr;
    const bool madeHere = handle == 0;
    if (madeHere) {
        handle = globalAlloc(GHND, 0);
        if (handle == 0)
            return E_OUTOFMEMORY;
    } else {
        if (globalLock(handle) == nullptr)
            return E_INVALIDARG;
        (void)globalUnlock(handle);
    }
    GlobalStore* store = new (std::nothrow) GlobalStore(handle, deleteOnRelease != 0);
    if (store == nullptr) {
        // A block made here and never handed out would be lost.
        if (madeHere)
            (void)globalFree(handle);
        return E_OUTOFMEMORY;
    }
    return openStream(store, out);
}

HResult getHGlobalFromStream(Stream* stream, Hglobal* handle)
{
    if (handle == nullptr)
        return E_INVALIDARG;
    *handle = 0;
    const ByteStream* ours = dynamic_cast<const ByteStream*>(stream);
    if (ours == nullptr || ours->globalHandle() == 0)
        return E_INVALIDARG;
    *handle = ours->globalHandle();
    return S_OK;
}

HResult createBufferStream(std::span<const uint8_t> initial, Stream** out)
{
    if (out == nullptr)
        return E_INVALIDARG;
    *out = nullptr;
    OwnStore* store = new (std::nothrow) OwnStore;
    if (store == nullptr)
        return E_OUTOFMEMORY;
    uint8_t* data = nullptr;
    uint64_t size = 0;
    if (!store->resize(initial.size())) {
        store->letGo();
        return E_OUTOFMEMORY;
    }
    if (!initial.empty() && store->view(&data, &size))
        std::memcpy(data, initial.data(), initial.size());
    return openStream(store, out);
}

} // namespace plat
