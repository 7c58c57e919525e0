// Font families, fonts and text drawing through Pango; see draw_text.h.
#include "platform/draw/draw_text.h"

#include "platform/draw/draw_registry.h"
#include "platform/draw/font_config.h"

#include <algorithm>
#include <cmath>
#include <pango/pangocairo.h>

namespace plat::draw {

HandleTable<GpFontFamily, FontFamilyRecord>& fontFamilyTable()
{
    static HandleTable<GpFontFamily, FontFamilyRecord> table;
    return table;
}

HandleTable<GpFont, FontRecord>& fontTable()
{
    static HandleTable<GpFont, FontRecord> table;
    return table;
}

} // namespace plat::draw

namespace plat {

using namespace draw;

namespace {

constexpr char32_t replacementCharacter = 0xFFFD;

void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// UTF-16 to UTF-8 up to the first NUL; an unpaired surrogate becomes U+FFFD, so
// Pango always gets valid text.
std::string utf8FromUtf16(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size() * 3);
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t unit = text[i];
        if (unit == 0)
            break;
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00
            && text[i + 1] <= 0xDFFF) {
            appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            appendUtf8(out, replacementCharacter);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

struct LayoutDeleter {
    void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};

struct AttrListDeleter {
    void operator()(PangoAttrList* list) const { pango_attr_list_unref(list); }
};

} // namespace

GpStatus gdipCreateFontFamilyFromName(std::u16string_view name, GpFontFamily& out)
{
    out = GpFontFamily {};
    std::string family = utf8FromUtf16(name);
    if (family.empty())
        return GpStatus::InvalidParameter;
    if (!fontFamilyExists(family))
        return GpStatus::FontFamilyNotFound;
    out = fontFamilyTable().add(FontFamilyRecord { std::move(family) });
    return GpStatus::Ok;
}

GpStatus gdipDeleteFontFamily(GpFontFamily family)
{
    return fontFamilyTable().remove(family) ? GpStatus::Ok : GpStatus::InvalidParameter;
}

GpStatus gdipCreateFont(GpFontFamily family, float emSize, int32_t style, GpUnit unit, GpFont& out)
{
    out = GpFont {};
    const FontFamilyRecord* familyRecord = fontFamilyTable().find(family);
    float scale = pixelsPerUnit(unit);
    if (!familyRecord || !std::isfinite(emSize) || emSize <= 0 || scale == 0)
        return GpStatus::InvalidParameter;
    float pixelSize = emSize * scale;
    if (!std::isfinite(pixelSize) || pixelSize * PANGO_SCALE > 1.0e8f)
        return GpStatus::InvalidParameter;
    FontRecord font;
    font.family = familyRecord->name;
    font.size = emSize;
    font.style = style;
    font.unit = unit;
    font.pixelSize = pixelSize;
    font.description.reset(pango_font_description_new());
    pango_font_description_set_family(font.description.get(), font.family.c_str());
    pango_font_description_set_absolute_size(font.description.get(), pixelSize * PANGO_SCALE);
    pango_font_description_set_weight(
        font.description.get(), (style & FontStyleBold) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(
        font.description.get(), (style & FontStyleItalic) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    out = fontTable().add(std::move(font));
    return GpStatus::Ok;
}

GpStatus gdipDeleteFont(GpFont font)
{
    return fontTable().remove(font) ? GpStatus::Ok : GpStatus::InvalidParameter;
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

GpStatus gdipDrawString(GpGraphics graphics, std::u16string_view text, GpFont font, const RectF& layout,
    GpStringFormat format, GpBrush brush)
{
    DrawTarget target(graphics);
    if (target.status() != GpStatus::Ok)
        return target.status();
    const FontRecord* fontRecord = fontTable().find(font);
    const BrushRecord* brushRecord = brushTable().find(brush);
    if (!fontRecord || !brushRecord || format != GpStringFormat {} || !std::isfinite(layout.x)
        || !std::isfinite(layout.y) || !std::isfinite(layout.width) || !std::isfinite(layout.height))
        return GpStatus::InvalidParameter;
    cairo_t* cr = target.cr();
    std::string utf8 = utf8FromUtf16(text);
    if (!cr || utf8.empty())
        return GpStatus::Ok;

    PangoContext* context = textContext();
    pango_cairo_update_context(cr, context);
    std::unique_ptr<PangoLayout, LayoutDeleter> pangoLayout(pango_layout_new(context));
    pango_layout_set_font_description(pangoLayout.get(), fontRecord->description.get());
    pango_layout_set_text(pangoLayout.get(), utf8.data(), static_cast<int>(utf8.size()));
    if (fontRecord->style & (FontStyleUnderline | FontStyleStrikeout)) {
        std::unique_ptr<PangoAttrList, AttrListDeleter> attributes(pango_attr_list_new());
        if (fontRecord->style & FontStyleUnderline)
            pango_attr_list_insert(attributes.get(), pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
        if (fontRecord->style & FontStyleStrikeout)
            pango_attr_list_insert(attributes.get(), pango_attr_strikethrough_new(TRUE));
        pango_layout_set_attributes(pangoLayout.get(), attributes.get());
    }

    double padding = fontRecord->pixelSize / 6.0;
    if (layout.width > 0) {
        double wrapWidth = std::max(1.0, layout.width - 2 * padding);
        pango_layout_set_width(pangoLayout.get(), static_cast<int>(std::min(wrapWidth * PANGO_SCALE, 1.0e9)));
        pango_layout_set_wrap(pangoLayout.get(), PANGO_WRAP_WORD_CHAR);
    }
    if (layout.width > 0 && layout.height > 0) {
        cairo_rectangle(cr, layout.x, layout.y, layout.width, layout.height);
        cairo_clip(cr);
    }
    // Whole pixels keep the hinted glyphs crisp.
    double originX = std::round(std::clamp(layout.x + padding, -4.0e6, 4.0e6));
    double originY = std::round(std::clamp(static_cast<double>(layout.y), -4.0e6, 4.0e6));
    setSourceArgb(cr, brushRecord->colour);
    cairo_move_to(cr, originX, originY);
    pango_cairo_show_layout(cr, pangoLayout.get());

    PangoRectangle ink;
    pango_layout_get_pixel_extents(pangoLayout.get(), &ink, nullptr);
    target.drawn(originX + ink.x, originY + ink.y, originX + ink.x + ink.width, originY + ink.y + ink.height);
    return GpStatus::Ok;
}

} // namespace plat
