// GfxFontCollection: a collection of font families. No operation makes or deletes a
// native collection; a collection object with handle 0 stands for the installed fonts
// wherever the drawing API takes a collection. GfxFont makes one for a moment when it
// creates a font from a family name.
#pragma once

#include "gfx/gfx_object.h"

#include <vector>

class GfxFontFamily;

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

    // Class operations, in table order. Statuses go to lastGdiplusStatus.

    // Nothing to store beyond the class handle.
    void store(uint32_t) { }
    // How many families the collection has; 0 when the call failed.
    int32_t getFontCollectionFamilyCount();
    // Replaces `families` with `count` new family objects holding the collection's
    // first `count` families (objects past the families there are stay empty); the
    // caller deletes each with deleteFontFamily. A count below 1 stores
    // InvalidParameter and returns 0, leaving the array as it was. 1 on Ok, else 0.
    int32_t getFontCollectionFamilyList(int32_t count, std::vector<GfxFontFamily>& families);

private:
    uint32_t m_collection = 0;
};
