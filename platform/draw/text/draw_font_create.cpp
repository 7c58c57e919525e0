// Fonts: made from a family, a LOGFONTA or a device context's font, cloned, and
// read back (family, style, size, unit, line height, LOGFONTA); see draw_text.h.
#include "platform/core/process_state.h"
#include "platform/draw/graphics/draw_registry.h"
#include "platform/draw/text/draw_text.h"
#include "platform/draw/text/draw_text_records.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/font.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/text/code_page.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace plat::draw {

// Keeps fonts as records in a handle table and brings the different ways of asking for one to a
// single kind of record. Creation from a family, from a LOGFONTA and by cloning ends in addFont,
// which checks the size, works out the pixel size and builds the Pango description before the
// record enters the table; a device context's font is first rewritten as a LOGFONTA. The getters
// look the handle up and copy fields out, while the height functions also measure the face through
// designMetrics. A handle stays usable until gdipDeleteFont removes its record.
HandleTable<GpFont, FontRecord>& fontTable()
{
    static ProcessState<HandleTable<GpFont, FontRecord>> table;
    return table.get();
}

// Bold and italic are the style bits that count here; underline and strikeout have no effect on
// the description, so code that draws must take them from the font's style.
FontDescriptionPtr describeFont(const std::string& family, float pixelSize, int32_t style)
{
    FontDescriptionPtr description(pango_font_description_new());
    pango_font_description_set_family(description.get(), family.c_str());
    // The absolute size makes Pango read device units instead of points, so no resolution comes
    // in. Pango counts in 1/1024 of a unit: 16 pixels are passed as 16384.
    pango_font_description_set_absolute_size(description.get(), pixelSize * PANGO_SCALE);
    pango_font_description_set_weight(
        description.get(), (style & FontStyleBold) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(
        description.get(), (style & FontStyleItalic) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return description;
}

} // namespace plat::draw

namespace plat {

using namespace draw;

namespace {

// The default GUI font's face and cell height, for what a LOGFONTA leaves open.
constexpr const char defaultFace[] = "宋体";
constexpr int32_t defaultCellHeight = 12;
constexpr uint8_t defaultCharset = 1; // DEFAULT_CHARSET

// `size` is in `unit`; the record keeps it as given, for the getters and clones, next to the pixel
// size derived from it. `out` is written on success alone, so the callers clear it first.
GpStatus addFont(const std::string& family, float size, int32_t style, GpUnit unit, GpFont& out)
{
    float scale = pixelsPerUnit(unit);
    if (!std::isfinite(size) || size <= 0 || scale == 0)
        return GpStatus::InvalidParameter;
    float pixelSize = size * scale;
    // A finite size can still overflow when scaled, hence the second test. The cap keeps the size
    // in Pango units well inside an int: 1.0e8 / 1024 is about 97656 pixels.
    if (!std::isfinite(pixelSize) || pixelSize * PANGO_SCALE > 1.0e8f)
        return GpStatus::InvalidParameter;
    FontRecord font;
    font.family = family;
    font.size = size;
    font.style = style;
    font.unit = unit;
    font.pixelSize = pixelSize;
    font.description = describeFont(family, pixelSize, style);
    out = fontTable().add(std::move(font));
    return GpStatus::Ok;
}

// BITSPIXEL serves as a probe: a context that reports 0 bits per pixel counts as dead.
bool liveContext(Hdc hdc) { return hdc != 0 && getDeviceCaps(hdc, BITSPIXEL) != 0; }

// The line spacing of the font in its own unit (em size x spacing / em height).
bool lineSpacingInUnits(const FontRecord& record, double& spacing)
{
    DesignMetrics metrics;
    if (!designMetrics(record.family, record.style, metrics) || metrics.emHeight <= 0)
        return false;
    // A size of 10 on a face with line spacing 1200 and em height 1000 gives 10 x 1200 / 1000 = 12
    // units. The em height was checked above, as it is the divisor.
    spacing = static_cast<double>(record.size) * metrics.lineSpacing / metrics.emHeight;
    return true;
}

} // namespace

// The font takes a copy of the family's name, not its handle, so the family may be deleted while
// the font lives on.
GpStatus gdipCreateFont(GpFontFamily family, float emSize, int32_t style, GpUnit unit, GpFont& out)
{
    out = GpFont {};
    const FontFamilyRecord* familyRecord = fontFamilyTable().find(family);
    if (!familyRecord)
        return GpStatus::InvalidParameter;
    return addFont(familyRecord->name, emSize, style, unit, out);
}

GpStatus gdipDeleteFont(GpFont font)
{
    return fontTable().remove(font) ? GpStatus::Ok : GpStatus::InvalidParameter;
}

GpStatus gdipCloneFont(GpFont font, GpFont& out)
{
    out = GpFont {};
    const FontRecord* record = fontTable().find(font);
    if (!record)
        return GpStatus::InvalidParameter;
    // Goes through the whole of addFont again, so the clone gets a Pango description of its own.
    // The family is passed as a reference into the source record; addFont last reads it before the
    // table gains the new entry.
    return addFont(record->family, record->size, record->style, record->unit, out);
}

// Settles the face first, then the style, then the em size, because turning a cell height into an
// em needs the metrics of that face in that style. Width, escapement, orientation and character
// set are not read.
GpStatus gdipCreateFontFromLogfontA(Hdc hdc, const LogFontA& logFont, GpFont& out)
{
    out = GpFont {};
    if (!liveContext(hdc))
        return GpStatus::InvalidParameter;
    // The face name may fill all 32 bytes without a terminator.
    std::string face(logFont.lfFaceName, strnlen(logFont.lfFaceName, sizeof logFont.lfFaceName));
    std::string family = gbkToUtf8(face.empty() ? std::string(defaultFace) : face);
    GpFontFamily familyHandle {};
    // A short-lived family handle puts the face through the same installed-font check and naming
    // as any other family. A face that is not installed ends the call here with
    // FontFamilyNotFound.
    GpStatus status
        = gdipCreateFontFamilyFromName(gbkToUtf16(face.empty() ? defaultFace : face), familyHandle);
    if (status != GpStatus::Ok)
        return status;
    // The name must be copied out before the handle is deleted, as its record goes with it.
    family = fontFamilyTable().find(familyHandle)->name;
    (void)gdipDeleteFontFamily(familyHandle);

    int32_t style = FontStyleRegular;
    // Weights fall into two classes: 500 stays regular, 600 and 700 both become bold.
    if (logFont.lfWeight >= 600)
        style |= FontStyleBold;
    if (logFont.lfItalic)
        style |= FontStyleItalic;
    if (logFont.lfUnderline)
        style |= FontStyleUnderline;
    if (logFont.lfStrikeOut)
        style |= FontStyleStrikeout;
    double emPixels;
    // A negative height is the em itself: -16 means 16 pixels. Widening before the sign change
    // keeps the lowest 32-bit value from overflowing.
    if (logFont.lfHeight < 0) {
        emPixels = -static_cast<double>(logFont.lfHeight);
    } else {
        // A cell height: the em is the part of it the face's em takes.
        double cell = logFont.lfHeight > 0 ? logFont.lfHeight : defaultCellHeight;
        DesignMetrics metrics;
        // With cell 20, em 1000, ascent 900 and descent 300, the em is 20 x 1000 / 1200, about
        // 16.7. Without usable metrics the whole cell is taken as the em.
        if (designMetrics(family, style, metrics) && metrics.cellAscent + metrics.cellDescent > 0)
            emPixels = cell * metrics.emHeight / (metrics.cellAscent + metrics.cellDescent);
        else
            emPixels = cell;
    }
    return addFont(family, static_cast<float>(emPixels), style, GpUnit::World, out);
}

// Copies the selected font's description into a LOGFONTA, so that the face, weight and height
// rules of gdipCreateFontFromLogfontA hold here too.
GpStatus gdipCreateFontFromDc(Hdc hdc, GpFont& out)
{
    out = GpFont {};
    if (!liveContext(hdc))
        return GpStatus::InvalidParameter;
    FontDescription description;
    // Every context has a font selected (the system font at first).
    if (!getFontDescription(getCurrentObject(hdc, OBJ_FONT), description))
        return GpStatus::GenericError;
    LogFontA logFont;
    logFont.lfHeight = description.height;
    logFont.lfWidth = description.width;
    logFont.lfEscapement = description.escapement;
    logFont.lfOrientation = description.orientation;
    logFont.lfWeight = description.weight;
    logFont.lfItalic = static_cast<uint8_t>(description.italic);
    logFont.lfUnderline = static_cast<uint8_t>(description.underline);
    logFont.lfStrikeOut = static_cast<uint8_t>(description.strikeOut);
    logFont.lfCharSet = static_cast<uint8_t>(description.charSet);
    size_t n = std::min(description.faceName.size(), sizeof logFont.lfFaceName - 1);
    std::memcpy(logFont.lfFaceName, description.faceName.data(), n);
    return gdipCreateFontFromLogfontA(hdc, logFont, out);
}

GpStatus gdipGetFamily(GpFont font, GpFontFamily& out)
{
    out = GpFontFamily {};
    const FontRecord* record = fontTable().find(font);
    if (!record)
        return GpStatus::InvalidParameter;
    // A new handle, separate from the one the font was made with; the caller deletes it.
    out = fontFamilyTable().add(FontFamilyRecord { record->family });
    return GpStatus::Ok;
}

GpStatus gdipGetFontStyle(GpFont font, int32_t& style)
{
    style = 0;
    const FontRecord* record = fontTable().find(font);
    if (!record)
        return GpStatus::InvalidParameter;
    style = record->style;
    return GpStatus::Ok;
}

GpStatus gdipGetFontSize(GpFont font, float& size)
{
    size = 0;
    const FontRecord* record = fontTable().find(font);
    if (!record)
        return GpStatus::InvalidParameter;
    size = record->size;
    return GpStatus::Ok;
}

GpStatus gdipGetFontUnit(GpFont font, GpUnit& unit)
{
    unit = GpUnit::World;
    const FontRecord* record = fontTable().find(font);
    if (!record)
        return GpStatus::InvalidParameter;
    unit = record->unit;
    return GpStatus::Ok;
}

// Without a graphics the height is in the font's own unit, with one it is in pixels: a spacing of
// 12 units at 1.5 pixels per unit gives 12 or 18. The graphics is checked for being alive, but
// none of its settings are read.
GpStatus gdipGetFontHeight(GpFont font, GpGraphics graphics, float& height)
{
    height = 0;
    const FontRecord* record = fontTable().find(font);
    if (!record || (graphics != GpGraphics {} && !graphicsTable().find(graphics)))
        return GpStatus::InvalidParameter;
    double spacing = 0;
    if (!lineSpacingInUnits(*record, spacing))
        return GpStatus::GenericError;
    height = static_cast<float>(graphics == GpGraphics {} ? spacing : spacing * pixelsPerUnit(record->unit));
    return GpStatus::Ok;
}

GpStatus gdipGetFontHeightGivenDpi(GpFont font, float dpi, float& height)
{
    height = 0;
    const FontRecord* record = fontTable().find(font);
    if (!record || !std::isfinite(dpi) || dpi <= 0)
        return GpStatus::InvalidParameter;
    double spacing = 0;
    if (!lineSpacingInUnits(*record, spacing))
        return GpStatus::GenericError;
    // Pixels per unit at 96 dpi, rescaled for the physical units.
    double perUnit = pixelsPerUnit(record->unit);
    // World and Pixel sizes do not depend on the resolution. For the other units 144 dpi
    // multiplies the factor by 1.5.
    if (record->unit != GpUnit::World && record->unit != GpUnit::Pixel)
        perUnit *= dpi / 96.0;
    height = static_cast<float>(spacing * perUnit);
    return GpStatus::Ok;
}

GpStatus gdipGetLogFontA(GpFont font, GpGraphics graphics, LogFontA& logFont)
{
    const FontRecord* record = fontTable().find(font);
    if (!record || !graphicsTable().find(graphics))
        return GpStatus::InvalidParameter;
    logFont = LogFontA {};
    // Negative, so that gdipCreateFontFromLogfontA reads it back as an em height. The fraction is
    // lost on the way: 13.33 pixels become -13.
    logFont.lfHeight = -static_cast<int32_t>(std::lround(record->pixelSize));
    logFont.lfWeight = (record->style & FontStyleBold) ? 700 : 400;
    logFont.lfItalic = (record->style & FontStyleItalic) ? 1 : 0;
    logFont.lfUnderline = (record->style & FontStyleUnderline) ? 1 : 0;
    logFont.lfStrikeOut = (record->style & FontStyleStrikeout) ? 1 : 0;
    logFont.lfCharSet = defaultCharset;
    std::string face = utf8ToGbk(record->family);
    // At most 31 bytes, never half of a two-byte character.
    size_t n = 0;
    while (n < face.size()) {
        // A two-byte character starting at offset 30 would end at 32, past the 31 allowed, and is
        // left out whole. A lead byte with nothing after it counts as one byte.
        size_t step = isGbkLeadByte(static_cast<unsigned char>(face[n])) && n + 1 < face.size() ? 2 : 1;
        if (n + step > sizeof logFont.lfFaceName - 1)
            break;
        n += step;
    }
    std::memcpy(logFont.lfFaceName, face.data(), n);
    return GpStatus::Ok;
}

} // namespace plat
