// GfxFontFamily: one font family of the drawing API, found by name or generic. Its
// native family is deleted only by deleteFontFamily, never by destroy. GfxFont makes
// one for a moment when it creates a font from a family name.
#pragma once

#include "gfx/gfx_font_collection.h"
#include "gfx/gfx_object.h"
#include "platform/draw/draw_status.h"

#include <string>

class GfxFontFamily : public GfxObject {
public:
    void destroy() override { }
    void storeHandle(uint32_t h) override { m_family = static_cast<plat::GpFontFamily>(h); }
    GfxFontFamily copy() const { return *this; }
    plat::GpFontFamily family() const { return m_family; }

    // Class operations, in table order. Results 1 on Ok, else 0; statuses go to
    // lastGdiplusStatus. Styles are FontStyle* bits.

    // 0 without any call when no family is held; otherwise deletes it, clears the handle.
    int32_t deleteFontFamily();
    // The family of the GBK name among the installed fonts. Only the installed fonts
    // exist here: a collection with a native handle is refused with InvalidParameter.
    int32_t createFromName(const std::string& name, const GfxFontCollection& collection);
    // A new family: the installed face fontconfig picks for the generic name.
    int32_t getGenericFontFamilySansSerif();
    int32_t getGenericFontFamilySerif();
    int32_t getGenericFontFamilyMonospace();
    // A new family of the same face into `target`.
    int32_t cloneFontFamily(GfxFontFamily& target) const;
    // The family's name in GBK (read into 32 UTF-16 units); empty when the call failed.
    std::string getFamilyName();
    // 1 when the family has a face of the style, else 0 (also when the call failed).
    int32_t isStyleAvailable(int32_t style);
    // Design units of the face of the style; 0 when the call failed.
    int32_t getEmHeight(int32_t style);
    int32_t getCellAscent(int32_t style);
    int32_t getCellDescent(int32_t style);
    int32_t getLineSpacing(int32_t style);

private:
    plat::GpFontFamily m_family {};
};
