// Font families and the installed font collection over fontconfig, and the design
// metrics of a family's faces through HarfBuzz; see draw_text.h.
#include "platform/core/process_state.h"
#include "platform/draw/text/draw_text.h"
#include "platform/draw/text/draw_text_records.h"
#include "platform/draw/text/font_config.h"

#include <algorithm>
#include <cstdlib>
#include <hb-ot.h>
#include <hb.h>
#include <pango/pangocairo.h>

namespace plat::draw {

// Hands out family handles that stand for a font name and measures the faces behind such names. A
// name given by a caller is checked against the installed fonts and put in canonical form before
// it becomes a record; generic families, clones and the collection list go straight to addFamily.
// The metric getters pass through familyMetric to designMetrics, which asks Pango for the face on
// each call and reads its tables through HarfBuzz, so a family record holds no font object.
HandleTable<GpFontFamily, FontFamilyRecord>& fontFamilyTable()
{
    static ProcessState<HandleTable<GpFontFamily, FontFamilyRecord>> table;
    return table.get();
}

// Gives the metrics in the face's design units, as positive numbers. Returns false and leaves
// `out` alone when Pango finds no font or the face has no em size.
bool designMetrics(const std::string& family, int32_t style, DesignMetrics& out)
{
    // A large size keeps Pango's own rounding out of the face it loads.
    FontDescriptionPtr description = describeFont(family, 1000, style);
    PangoFont* font = pango_context_load_font(textContext(), description.get());
    if (!font)
        return false;
    // Both the HarfBuzz font and its face are borrowed from the Pango font, so that one must be
    // kept until the metrics are read.
    hb_font_t* shaped = pango_font_get_hb_font(font);
    hb_face_t* face = shaped ? hb_font_get_face(shaped) : nullptr;
    bool ok = face && hb_face_get_upem(face) > 0;
    if (ok) {
        // A font made on the face alone is scaled to its em: positions come in
        // design units.
        hb_font_t* unscaled = hb_font_create(face);
        // Asks for the first metric and falls back to the second where the face lacks it; with
        // neither the result is 0. The sign is dropped because HarfBuzz gives depths below the
        // baseline as negative: -300 becomes 300.
        auto metric = [&](hb_ot_metrics_tag_t tag, hb_ot_metrics_tag_t fallback) {
            hb_position_t value = 0;
            if (!hb_ot_metrics_get_position(unscaled, tag, &value))
                (void)hb_ot_metrics_get_position(unscaled, fallback, &value);
            return std::abs(static_cast<int32_t>(value));
        };
        out.emHeight = static_cast<int32_t>(hb_face_get_upem(face));
        out.cellAscent
            = metric(HB_OT_METRICS_TAG_HORIZONTAL_CLIPPING_ASCENT, HB_OT_METRICS_TAG_HORIZONTAL_ASCENDER);
        out.cellDescent
            = metric(HB_OT_METRICS_TAG_HORIZONTAL_CLIPPING_DESCENT, HB_OT_METRICS_TAG_HORIZONTAL_DESCENDER);
        // Read again on their own, since the cell values above may have come from the clipping
        // metrics. One that is missing stays 0.
        hb_position_t ascender = 0, descender = 0, gap = 0;
        (void)hb_ot_metrics_get_position(unscaled, HB_OT_METRICS_TAG_HORIZONTAL_ASCENDER, &ascender);
        (void)hb_ot_metrics_get_position(unscaled, HB_OT_METRICS_TAG_HORIZONTAL_DESCENDER, &descender);
        (void)hb_ot_metrics_get_position(unscaled, HB_OT_METRICS_TAG_HORIZONTAL_LINE_GAP, &gap);
        int32_t typographic
            = std::abs(ascender) + std::abs(descender) + std::max(0, static_cast<int32_t>(gap));
        // The larger of the two sums wins: a cell of 950 + 250 = 1200 against 800 + 200 with a gap
        // of 250 gives 1250. A negative gap counts as 0.
        out.lineSpacing = std::max(out.cellAscent + out.cellDescent, typographic);
        if (out.cellAscent + out.cellDescent == 0) {
            // A face without metrics tables: the em stands for the cell.
            out.cellAscent = out.emHeight * 4 / 5;
            // Taken as the remainder, so the two parts add up to the em despite the rounding: 2048
            // splits into 1638 and 410.
            out.cellDescent = out.emHeight - out.cellAscent;
            out.lineSpacing = std::max(out.lineSpacing, out.emHeight);
        }
        hb_font_destroy(unscaled);
    }
    // Drops the reference pango_context_load_font gave, also when the face had no em. It comes
    // after the last use of the borrowed face.
    g_object_unref(font);
    return ok;
}

} // namespace plat::draw

namespace plat {

using namespace draw;

namespace {

// Stores the name as it stands; checking it is up to the caller.
GpStatus addFamily(std::string name, GpFontFamily& out)
{
    out = fontFamilyTable().add(FontFamilyRecord { std::move(name) });
    return GpStatus::Ok;
}

GpStatus genericFamily(std::string_view generic, GpFontFamily& out)
{
    out = GpFontFamily {};
    std::string family = genericFontFamily(generic);
    if (family.empty())
        return GpStatus::FontFamilyNotFound;
    return addFamily(std::move(family), out);
}

// Loads the whole set of metrics and picks one through the member pointer, so the four public
// getters share their checks and errors. `value` is 0 on failure.
GpStatus familyMetric(GpFontFamily family, int32_t style, uint16_t& value, int32_t DesignMetrics::*field)
{
    value = 0;
    const FontFamilyRecord* record = fontFamilyTable().find(family);
    if (!record)
        return GpStatus::InvalidParameter;
    DesignMetrics metrics;
    if (!designMetrics(record->name, style, metrics))
        return GpStatus::FontFamilyNotFound;
    // Clamped because a plain cast would wrap: 70000 becomes 65535, not 4464.
    value = static_cast<uint16_t>(std::clamp(metrics.*field, 0, 0xFFFF));
    return GpStatus::Ok;
}

} // namespace

// An empty name is InvalidParameter, while a name that no installed family answers to is
// FontFamilyNotFound; callers can tell the two apart.
GpStatus gdipCreateFontFamilyFromName(std::u16string_view name, GpFontFamily& out)
{
    out = GpFontFamily {};
    std::string family = utf8FromUtf16(name);
    if (family.empty())
        return GpStatus::InvalidParameter;
    if (!fontFamilyExists(family))
        return GpStatus::FontFamilyNotFound;
    return addFamily(canonicalFontFamily(family), out);
}

GpStatus gdipCreateFontFamilyFromName(
    std::u16string_view name, GpFontCollection collection, GpFontFamily& out)
{
    out = GpFontFamily {};
    // The zero handle stands for the installed fonts, and is the one collection accepted.
    if (collection != GpFontCollection {})
        return GpStatus::InvalidParameter;
    return gdipCreateFontFamilyFromName(name, out);
}

GpStatus gdipDeleteFontFamily(GpFontFamily family)
{
    return fontFamilyTable().remove(family) ? GpStatus::Ok : GpStatus::InvalidParameter;
}

GpStatus gdipGetGenericFontFamilySansSerif(GpFontFamily& out) { return genericFamily("sans-serif", out); }
GpStatus gdipGetGenericFontFamilySerif(GpFontFamily& out) { return genericFamily("serif", out); }
GpStatus gdipGetGenericFontFamilyMonospace(GpFontFamily& out) { return genericFamily("monospace", out); }

GpStatus gdipCloneFontFamily(GpFontFamily family, GpFontFamily& out)
{
    out = GpFontFamily {};
    const FontFamilyRecord* record = fontFamilyTable().find(family);
    if (!record)
        return GpStatus::InvalidParameter;
    return addFamily(record->name, out);
}

// The buffer must have room for familyNameLength units, terminator included; longer names are cut
// to fit. The language argument is ignored.
GpStatus gdipGetFamilyName(GpFontFamily family, char16_t name[familyNameLength], uint16_t)
{
    const FontFamilyRecord* record = fontFamilyTable().find(family);
    if (!record || !name)
        return GpStatus::InvalidParameter;
    // UTF-8 to UTF-16 through GLib, which the text stack stands on anyway.
    glong units = 0;
    gunichar2* wide = g_utf8_to_utf16(record->name.c_str(), -1, nullptr, &units, nullptr);
    // If the conversion fails, `wide` is null and n is 0, so the caller gets an empty name with
    // Ok.
    size_t n = wide ? std::min<size_t>(static_cast<size_t>(units), familyNameLength - 1) : 0;
    // Cutting is what can split a pair, hence the test that n is below the full length. If the
    // last unit kept is a high surrogate such as 0xD83D, it is dropped as well.
    if (n > 0 && n < static_cast<size_t>(units) && wide[n - 1] >= 0xD800 && wide[n - 1] <= 0xDBFF)
        --n; // never half a surrogate pair
    for (size_t i = 0; i < n; ++i)
        name[i] = static_cast<char16_t>(wide[i]);
    name[n] = 0;
    g_free(wide);
    return GpStatus::Ok;
}

GpStatus gdipIsStyleAvailable(GpFontFamily family, int32_t style, bool& available)
{
    available = false;
    const FontFamilyRecord* record = fontFamilyTable().find(family);
    if (!record)
        return GpStatus::InvalidParameter;
    FontFaceStyles styles = fontFaceStyles(record->name);
    bool bold = style & FontStyleBold, italic = style & FontStyleItalic;
    // Bold and italic together pick one of four faces: a family with separate bold and italic
    // faces but no combined one answers false for both bits at once. Underline and strikeout bits
    // do not matter.
    available = bold ? (italic ? styles.boldItalic : styles.bold) : (italic ? styles.italic : styles.regular);
    return GpStatus::Ok;
}

GpStatus gdipGetEmHeight(GpFontFamily family, int32_t style, uint16_t& emHeight)
{
    return familyMetric(family, style, emHeight, &DesignMetrics::emHeight);
}

GpStatus gdipGetCellAscent(GpFontFamily family, int32_t style, uint16_t& ascent)
{
    return familyMetric(family, style, ascent, &DesignMetrics::cellAscent);
}

GpStatus gdipGetCellDescent(GpFontFamily family, int32_t style, uint16_t& descent)
{
    return familyMetric(family, style, descent, &DesignMetrics::cellDescent);
}

GpStatus gdipGetLineSpacing(GpFontFamily family, int32_t style, uint16_t& lineSpacing)
{
    return familyMetric(family, style, lineSpacing, &DesignMetrics::lineSpacing);
}

GpStatus gdipGetFontCollectionFamilyCount(GpFontCollection collection, int32_t& count)
{
    count = 0;
    if (collection != GpFontCollection {})
        return GpStatus::InvalidParameter;
    count = static_cast<int32_t>(installedFontFamilies().size());
    return GpStatus::Ok;
}

// Makes a new family for each entry written, which the caller deletes. Entries past `found` are
// left untouched, and a count of 0 may come with a null array.
GpStatus gdipGetFontCollectionFamilyList(
    GpFontCollection collection, int32_t sought, GpFontFamily* families, int32_t& found)
{
    found = 0;
    if (collection != GpFontCollection {} || sought < 0 || (sought > 0 && !families))
        return GpStatus::InvalidParameter;
    std::vector<std::string> installed = installedFontFamilies();
    // The list is fetched anew here, so it need not match an earlier count; the smaller number
    // bounds the loop.
    int32_t n = std::min(sought, static_cast<int32_t>(installed.size()));
    for (int32_t i = 0; i < n; ++i)
        (void)addFamily(installed[static_cast<size_t>(i)], families[i]);
    found = n;
    return GpStatus::Ok;
}

} // namespace plat
