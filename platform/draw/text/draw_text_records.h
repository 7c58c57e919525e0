// The records behind font families, fonts and string formats (see draw_registry.h
// for the tables' rules), and the text helpers the draw_text / draw_font files share.
// Internal to platform/draw.
#pragma once

#include "platform/draw/draw_status.h"
#include "platform/draw/graphics/draw_handle_table.h"
#include "platform/draw/text/draw_string_format.h"

#include <memory>
#include <pango/pango.h>
#include <string>
#include <string_view>
#include <vector>

namespace plat::draw {

struct FontDescriptionDeleter {
    void operator()(PangoFontDescription* description) const { pango_font_description_free(description); }
};
using FontDescriptionPtr = std::unique_ptr<PangoFontDescription, FontDescriptionDeleter>;

struct FontFamilyRecord {
    std::string name; // UTF-8, as fontconfig spells it (an alias as we spell it: fontconfig maps it)
};

struct FontRecord {
    std::string family;
    float size = 0;
    int32_t style = 0;
    GpUnit unit = GpUnit::World;
    float pixelSize = 0; // the em size in pixels
    FontDescriptionPtr description;
};

struct StringFormatRecord {
    int32_t flags = 0;
    uint16_t language = 0;
    GpStringAlignment align = GpStringAlignment::Near;
    GpStringAlignment lineAlign = GpStringAlignment::Near;
    GpStringTrimming trimming = GpStringTrimming::Character;
    GpHotkeyPrefix hotkeyPrefix = GpHotkeyPrefix::None;
    float firstTabOffset = 0;
    std::vector<float> tabStops;
    uint16_t digitLanguage = 0;
    GpStringDigitSubstitute digitMethod = GpStringDigitSubstitute::User;
    std::vector<CharacterRange> ranges;
    // The generic typographic format and its clones lay lines out without the
    // 1/6 em padding before and after them.
    bool typographic = false;
};

HandleTable<GpFontFamily, FontFamilyRecord>& fontFamilyTable();
HandleTable<GpFont, FontRecord>& fontTable();
HandleTable<GpStringFormat, StringFormatRecord>& stringFormatTable();

// UTF-16 to UTF-8 up to the first NUL; an unpaired surrogate becomes U+FFFD, so
// Pango always gets valid text.
std::string utf8FromUtf16(std::u16string_view text);

// A font's Pango description for the family, pixel size and style bits.
FontDescriptionPtr describeFont(const std::string& family, float pixelSize, int32_t style);

// A family's metrics in design units, as GDI+ reports them: the em height, the
// ascent and descent of the cell (the font's clipping ascent and descent) and the
// line spacing (the cell, or the ascender-to-descender height plus the line gap
// when that is more). False when no face can be loaded for the family.
struct DesignMetrics {
    int32_t emHeight = 0;
    int32_t cellAscent = 0;
    int32_t cellDescent = 0;
    int32_t lineSpacing = 0;
};
bool designMetrics(const std::string& family, int32_t style, DesignMetrics& out);

} // namespace plat::draw
