// GfxObject: the base of every Gfx class, holding one native handle of the drawing
// API twice, as the base operations see it (generic) and as the class's own operations
// use it (class handle, kept by the derived class). The painters make Gfx objects on
// the stack for one paint operation and call destroy before it ends: the C++
// destructor does not delete the native object.
#pragma once

#include <cstddef>
#include <cstdint>

class GfxObject {
public:
    virtual ~GfxObject() = default;

    // The base operations, in table order. `copy` is each class's own (it returns the
    // class): a new object with the same cells, sharing the native handle.

    // Deletes the native object through the class's delete operation (nothing for the
    // classes whose native objects are deleted only explicitly).
    virtual void destroy() = 0;
    uint32_t getHandle() const { return m_handle; }
    // Stores h as the generic handle, then as the class handle (storeHandle).
    void setHandle(uint32_t h)
    {
        m_handle = h;
        storeHandle(h);
    }
    virtual void storeHandle(uint32_t h) = 0;
    // Memory for the drawing API's own use (a LOGFONTA it reads, say); null when none
    // is left. Freed with gdipRelease, which takes null too.
    static void* gdipAllocate(size_t size);
    static void gdipRelease(void* address);

protected:
    GfxObject() = default;
    GfxObject(const GfxObject&) = default;
    GfxObject& operator=(const GfxObject&) = default;

private:
    uint32_t m_handle = 0;
};
