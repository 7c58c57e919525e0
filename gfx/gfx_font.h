// GfxFont: one font of the drawing API, for draw string and measure string. The
// painters create it from a skin's GBK family name and a pixel size for one paint
// and delete it again; the other creators take a family object, the default GUI
// font, a device context's font or a LOGFONTA.
#pragma once

#include "gfx/gfx_object.h"
#include "platform/core/handles.h"
#include "platform/draw/draw_status.h"
#include "platform/draw/text/draw_text.h"

#include <string>

class GfxFontFamily;
class GfxGraphics;

class GfxFont : public GfxObject {
public:
    void destroy() override { (void)deleteFont(); }
    void storeHandle(uint32_t h) override { m_font = static_cast<plat::GpFont>(h); }
    GfxFont copy() const { return *this; }
    plat::GpFont font() const { return m_font; }

    // Class operations, in table order. Results 1 on Ok, else 0; statuses go to
    // lastGdiplusStatus. Units and styles are GpUnit values and FontStyle* bits.

    // 0 without any call when no font is held; otherwise deletes it, clears the handle.
    int32_t deleteFont();
    // A font of the family object at `size` in `unit` with the style bits.
    int32_t createFont(const GfxFontFamily& family, float size, int32_t style = 0, int32_t unit = 0);
    // The default GUI font (its LOGFONTA, made on the screen's context). 0 with
    // Win32Error when the stock font cannot be read.
    int32_t createFromDefaultGuiFont();
    // A font of the installed family with the GBK name, at `size` in `unit` (a GpUnit
    // value; 0, World, is pixels) with the style bits. An unknown family leaves the
    // handle 0 and returns 0 (the status is that of the font creation refusing the
    // missing family). The family is made and deleted again within the call.
    int32_t createFromFamilyName(const std::string& name, float size, int32_t style = 0, int32_t unit = 0);
    // The font selected into the device context.
    int32_t createFontFromDc(plat::Hdc hdc);
    // The GDI font's LOGFONTA on the context; the context's own font when `font` is
    // 0 or cannot be read.
    int32_t createFromDcAndFont(plat::Hdc hdc, plat::Hfont font);
    // The LOGFONTA on the context; the context's own font when it is null.
    int32_t createFromDcAndLogFont(plat::Hdc hdc, const plat::LogFontA* logFont);
    // A copy of this font into `target`.
    int32_t cloneFont(GfxFont& target) const;
    // A new family object of this font's face into `target` (delete it with
    // deleteFontFamily).
    int32_t getFamily(GfxFontFamily& target) const;
    // The style bits; 0 when the call failed.
    int32_t getFontStyle();
    // The em size; 0 when the call failed.
    float getFontSize();
    // The unit; 0 when the call failed.
    int32_t getFontUnit();
    // The line spacing in pixels of the graphics object (an empty one: in the
    // font's unit); 0 when the call failed.
    float getFontHeight(const GfxGraphics& graphics);
    // The line spacing in pixels at the resolution; 0 when the call failed.
    float getFontHeightGivenDpi(float dpi);
    // The font as a LOGFONTA into `logFont` (its face name in GBK).
    int32_t getLogFontA(const GfxGraphics& graphics, plat::LogFontA& logFont);

private:
    plat::GpFont m_font {};
};
