// GfxFontCollection: a collection of font families. No operation makes or deletes a
// native collection; a collection object with handle 0 stands for the installed fonts
// wherever the drawing API takes a collection. GfxFont makes one for a moment when it
// creates a font from a family name.
#pragma once

#include "gfx/gfx_object.h"

class GfxFontCollection : public GfxObject {
public:
    // A native collection is never deleted by destroy.
    void destroy() override { }
    void storeHandle(uint32_t h) override
    {
        m_collection = h;
        store(h);
    }
    GfxFontCollection copy() const { return *this; }
    uint32_t collection() const { return m_collection; }

    // Class operations, in table order.

    // Nothing to store beyond the class handle.
    void store(uint32_t) { }

private:
    uint32_t m_collection = 0;
};
