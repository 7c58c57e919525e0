// Text through Pango: the layout draw string and measure string share (hot-key
// prefixes, wrapping, trimming, tab stops, alignment, the lines shown), measurable
// character ranges, glyphs at given positions, and text contrast; see draw_text.h.
// The layout is built line by line in a frame whose x runs along the lines and y
// across them, so the vertical direction is the same layout turned a quarter turn.
#include "platform/draw/text/draw_text.h"

#include "platform/draw/geometry/draw_geometry.h"
#include "platform/draw/geometry/draw_geometry_internal.h"
#include "platform/draw/graphics/draw_registry.h"
#include "platform/draw/text/draw_text_records.h"
#include "platform/draw/text/font_config.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <pango/pangocairo.h>

namespace plat::draw {

namespace {

// Stands in for an unpaired surrogate, which has no UTF-8 form; Pango takes valid UTF-8 only.
constexpr char32_t replacementCharacter = 0xFFFD;

// Writes one code point as one to four bytes: the lead byte tells the length and each later byte
// carries six bits. U+5B8B becomes E5 AE 8B. A surrogate value would give invalid UTF-8 here, so
// prepareText combines or replaces them first.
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

} // namespace

// The text as Pango gets it, with where each UTF-16 unit of the caller's text went.
struct PreparedText {
    std::string utf8;
    // units + 1 entries: the byte where unit i's character starts (a hidden '&' maps
    // to the character after it); the last is the end of the text.
    std::vector<int32_t> byteOfUnit;
    // Each pair is start and end byte, end excluded, the form Pango's attributes take.
    std::vector<std::pair<int32_t, int32_t>> underlined; // byte ranges, hot keys shown
    int32_t units = 0; // up to the first NUL

    // How many units lie before the byte.
    int32_t unitsBefore(int32_t byte) const
    {
        // The entries never decrease, so a binary search works; the closing entry is left out,
        // which caps the result at `units`. With entries {0, 1, 1, 2} for "a&b", byte 1 gives 1
        // and byte 2 gives 3, the hidden '&' included.
        auto end = byteOfUnit.begin() + units;
        return static_cast<int32_t>(std::lower_bound(byteOfUnit.begin(), end, byte) - byteOfUnit.begin());
    }
};

namespace {

// Builds the UTF-8 and the unit-to-byte map in one pass, so later steps can go between Pango's
// byte indices and the caller's units. For "a&b" with Show the text is "ab", the map {0, 1, 1, 2}
// and the underlined range bytes 1 to 2.
PreparedText prepareText(std::u16string_view text, GpHotkeyPrefix prefix)
{
    size_t nul = text.find(u'\0');
    if (nul != std::u16string_view::npos)
        text = text.substr(0, nul);
    PreparedText out;
    out.units = static_cast<int32_t>(text.size());
    out.byteOfUnit.assign(text.size() + 1, 0);
    // Three bytes a unit is the upper bound: a single unit takes at most three, and a surrogate
    // pair takes four for its two units. The string does not grow again in the loop.
    out.utf8.reserve(text.size() * 3);
    bool underlineNext = false;
    for (size_t i = 0; i < text.size();) {
        char32_t unit = text[i];
        int32_t start = static_cast<int32_t>(out.utf8.size());
        // A '&' at the very end has no partner either, so it is hidden and underlines nothing. In
        // "&&&b" the first two make one '&' and the third is the prefix of 'b'.
        if (prefix != GpHotkeyPrefix::None && unit == u'&' && !(i + 1 < text.size() && text[i + 1] == u'&')) {
            // A lone '&' is hidden; Show underlines the character after it.
            out.byteOfUnit[i] = start;
            underlineNext = prefix == GpHotkeyPrefix::Show;
            ++i;
            continue;
        }
        size_t count = 1;
        char32_t c = unit;
        if (prefix != GpHotkeyPrefix::None && unit == u'&') {
            count = 2; // "&&" is one '&'
        } else if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00
            && text[i + 1] <= 0xDFFF) {
            // Joins the ten low bits of each half: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
            // 0x1F600.
            c = 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            count = 2;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            c = replacementCharacter;
        }
        // Both units of a pair, or of "&&", map to the same start byte, so a range that begins at
        // the second unit still takes in the whole character.
        for (size_t k = i; k < i + count; ++k)
            out.byteOfUnit[k] = start;
        appendUtf8(out.utf8, c);
        if (underlineNext) {
            out.underlined.emplace_back(start, static_cast<int32_t>(out.utf8.size()));
            underlineNext = false;
        }
        i += count;
    }
    // The closing entry lets a range that ends at the text's end be looked up like any other.
    out.byteOfUnit[text.size()] = static_cast<int32_t>(out.utf8.size());
    return out;
}

} // namespace

// With no prefix handling each '&' is kept; the text still stops at its first NUL and unpaired
// surrogates become U+FFFD.
std::string utf8FromUtf16(std::u16string_view text) { return prepareText(text, GpHotkeyPrefix::None).utf8; }

} // namespace plat::draw

namespace plat {

using namespace draw;

namespace {

constexpr uint32_t maxTextContrast = 12;
// Tab stops past the format's own repeat at its last distance, this many in all.
constexpr int32_t tabStopCount = 64;

struct LayoutDeleter {
    void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
struct AttrListDeleter {
    void operator()(PangoAttrList* list) const { pango_attr_list_unref(list); }
};
struct TabArrayDeleter {
    void operator()(PangoTabArray* tabs) const { pango_tab_array_free(tabs); }
};

// One shown line, in the frame: x along the line from the layout's near edge, y
// across the lines from its top.
struct LaidLine {
    // Valid while the TextLayout holds its layout and the layout is not changed, since a change
    // makes Pango drop its lines.
    PangoLayoutLine* line = nullptr; // owned by the layout
    double x = 0; // where the glyphs start
    double top = 0;
    double height = 0;
    double baseline = 0; // below top
    double width = 0; // of the glyphs, trailing spaces aside unless measured
    int32_t startByte = 0;
    int32_t endByte = 0;
};

// What buildLayout works out for one call. Drawing, measuring and character ranges all read their
// positions from it and turn them into page coordinates through toPage and boxToPage.
struct TextLayout {
    std::unique_ptr<PangoLayout, LayoutDeleter> layout;
    PreparedText text;
    std::vector<LaidLine> lines; // the shown ones
    // Counts the lines left out too; gdipMeasureString compares it with lines.size() to tell
    // whether the whole text is shown.
    int32_t allLines = 0;
    RectF rect;
    double padding = 0;
    bool vertical = false;
    bool clip = false;

    // A point of the frame on the page.
    PointF toPage(double x, double y) const
    {
        // Lines run down the page and stack leftwards from the right edge. In a rectangle at 0,0
        // of 100 by 200, the frame's point (10, 16) lands at (84, 10). The translate and rotate in
        // gdipDrawString must stay the same mapping.
        if (vertical)
            return PointF { static_cast<float>(rect.x + rect.width - y), static_cast<float>(rect.y + x) };
        return PointF { static_cast<float>(rect.x + x), static_cast<float>(rect.y + y) };
    }
    // A box of the frame (x0..x1 along, y0..y1 across) on the page.
    RectF boxToPage(double x0, double y0, double x1, double y1) const
    {
        // The quarter turn makes the frame's near corner the right one on the page, so the edges
        // are sorted again to keep width and height from going negative.
        PointF a = toPage(x0, y0), b = toPage(x1, y1);
        float left = std::min(a.x, b.x), top = std::min(a.y, b.y);
        return RectF { left, top, std::max(a.x, b.x) - left, std::max(a.y, b.y) - top };
    }
};

const StringFormatRecord& defaultFormat()
{
    // One shared record that lives as long as the program, so the pointer textArguments hands out
    // stays valid.
    static const StringFormatRecord format;
    return format;
}

// Tests the one character that ends at byte `end` and sets `start` to where it begins; `start` is
// untouched when the answer is false. Callers repeat it with end = start to peel off a run of
// spaces.
bool isTrailingSpace(const std::string& text, int32_t end, int32_t& start)
{
    if (end <= 0)
        return false;
    // Looking at a single byte is enough for these: in UTF-8 the bytes of longer characters are
    // all 0x80 or more.
    unsigned char last = static_cast<unsigned char>(text[static_cast<size_t>(end - 1)]);
    if (last == ' ' || last == '\t' || last == '\n' || last == '\r') {
        start = end - 1;
        return true;
    }
    // U+3000, the ideographic space.
    if (end >= 3 && text.compare(static_cast<size_t>(end - 3), 3, "\xE3\x80\x80") == 0) {
        start = end - 3;
        return true;
    }
    return false;
}

// Pango's context set up for drawing on `cr`, or for measuring at an identity
// transform when there is none.
PangoContext* contextFor(cairo_t* cr)
{
    // The context is updated on both paths, so measuring does not work with a transform set for an
    // earlier draw. Callers do not release it.
    PangoContext* context = textContext();
    if (cr) {
        pango_cairo_update_context(cr, context);
    } else {
        // The one-pixel surface is made once and kept; the cairo context on it is made and
        // destroyed on each measuring call.
        static cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
        cairo_t* measuring = cairo_create(scratch);
        pango_cairo_update_context(measuring, context);
        cairo_destroy(measuring);
    }
    return context;
}

// Fills `out` in a fixed order: text and frame sizes, then Pango's attributes, tabs and width,
// then the lines, then their alignment. Pango only breaks and shapes the lines; their place in the
// rectangle is worked out here. When no line is shown, `lines` stays empty and callers must test
// that before using a line.
void buildLayout(cairo_t* cr, std::u16string_view text, const FontRecord& font, const RectF& rect,
    const StringFormatRecord& format, TextLayout& out)
{
    out.rect = rect;
    out.vertical = format.flags & StringFormatFlagsDirectionVertical;
    // A sixth of an em on each side: a 12-pixel font has 2 pixels, so a 100-pixel rectangle leaves
    // 96 for the glyphs.
    out.padding = format.typographic ? 0.0 : font.pixelSize / 6.0;
    out.text = prepareText(text, format.hotkeyPrefix);
    // For vertical text the rectangle's height limits the line length and its width limits the
    // stack of lines.
    const double along = out.vertical ? rect.height : rect.width;
    const double across = out.vertical ? rect.width : rect.height;
    // Clipping needs both sizes: zero means no limit, and a clip to an empty rectangle would hide
    // all the text.
    out.clip = along > 0 && across > 0 && !(format.flags & StringFormatFlagsNoClip);
    // The layout stays null here, for an empty text as well as for one that held just a hidden
    // '&'.
    if (out.text.utf8.empty())
        return;

    out.layout.reset(pango_layout_new(contextFor(cr)));
    PangoLayout* layout = out.layout.get();
    pango_layout_set_font_description(layout, font.description.get());
    pango_layout_set_text(layout, out.text.utf8.data(), static_cast<int>(out.text.utf8.size()));
    // The list takes over each attribute inserted. The layout holds its own reference to the list,
    // so ours can be dropped at the end of the function.
    std::unique_ptr<PangoAttrList, AttrListDeleter> attributes(pango_attr_list_new());
    // A new attribute covers the whole text until its indices are set, which is what a font style
    // needs.
    if (font.style & FontStyleUnderline)
        pango_attr_list_insert(attributes.get(), pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    if (font.style & FontStyleStrikeout)
        pango_attr_list_insert(attributes.get(), pango_attr_strikethrough_new(TRUE));
    if (format.flags & StringFormatFlagsNoFontFallback)
        pango_attr_list_insert(attributes.get(), pango_attr_fallback_new(FALSE));
    for (auto [start, end] : out.text.underlined) {
        PangoAttribute* underline = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
        underline->start_index = static_cast<guint>(start);
        underline->end_index = static_cast<guint>(end);
        pango_attr_list_insert(attributes.get(), underline);
    }
    pango_layout_set_attributes(layout, attributes.get());

    if (!format.tabStops.empty()) {
        // FALSE means the positions are in Pango units, not pixels.
        std::unique_ptr<PangoTabArray, TabArrayDeleter> tabs(pango_tab_array_new(tabStopCount, FALSE));
        double position = format.firstTabOffset;
        for (int32_t i = 0; i < tabStopCount; ++i) {
            // Distances add up, and the last one repeats. With a first offset of 10 and distances
            // {50, 20} the stops lie at 60, 80, 100, 120 and so on.
            size_t k = std::min(static_cast<size_t>(i), format.tabStops.size() - 1);
            position += format.tabStops[k];
            // A million pixels times PANGO_SCALE (1024) is about 1.02e9, which still fits an int.
            double clamped = std::clamp(position, 0.0, 1.0e6);
            pango_tab_array_set_tab(tabs.get(), i, PANGO_TAB_LEFT, static_cast<gint>(clamped * PANGO_SCALE));
        }
        pango_layout_set_tabs(layout, tabs.get());
    }

    const bool noWrap = format.flags & StringFormatFlagsNoWrap;
    const bool ellipsis = format.trimming == GpStringTrimming::EllipsisCharacter
        || format.trimming == GpStringTrimming::EllipsisWord
        || format.trimming == GpStringTrimming::EllipsisPath;
    if (along > 0) {
        // Pango reads a negative width as no limit, so a rectangle narrower than its padding gets
        // a width of one pixel instead. The cap below keeps the cast within an int.
        double lineWidth = std::max(1.0, along - 2 * out.padding);
        int width = static_cast<int>(std::min(lineWidth * PANGO_SCALE, 1.0e9));
        // With NoWrap and no ellipsis the width is left unset, and long lines run on past the
        // rectangle.
        if (!noWrap) {
            pango_layout_set_width(layout, width);
            pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        }
        // Pango ellipsizes lines cut by the width (no wrapping: every line is one
        // paragraph) or the last line that fits the height.
        if (ellipsis && (noWrap || across > 0)) {
            pango_layout_set_width(layout, width);
            pango_layout_set_ellipsize(layout,
                format.trimming == GpStringTrimming::EllipsisPath ? PANGO_ELLIPSIZE_MIDDLE
                                                                  : PANGO_ELLIPSIZE_END);
            if (!noWrap)
                pango_layout_set_height(layout, static_cast<int>(std::min(across * PANGO_SCALE, 1.0e9)));
        }
    }

    const bool measureTrailing = format.flags & StringFormatFlagsMeasureTrailingSpaces;
    const bool lineLimit = format.flags & StringFormatFlagsLineLimit;
    // The iterator comes after all the settings above, because the line pointers kept below belong
    // to the layout as it is now.
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    do {
        PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iter, nullptr, &logical);
        LaidLine laid;
        laid.line = line;
        laid.top = static_cast<double>(logical.y) / PANGO_SCALE;
        laid.height = static_cast<double>(logical.height) / PANGO_SCALE;
        // Pango counts the baseline from the layout's top; taking off the line's top makes it an
        // offset that stays right when the line is shifted later.
        laid.baseline = static_cast<double>(pango_layout_iter_get_baseline(iter) - logical.y) / PANGO_SCALE;
        laid.startByte = line->start_index;
        laid.endByte = line->start_index + line->length;
        ++out.allLines;
        // With 40 pixels across and lines of 16, the tops are 0, 16 and 32. The third is shown
        // normally, as 32 < 40, but dropped with LineLimit, as 48 > 40. The small tolerance keeps
        // rounding from dropping a line that just fits. `continue` still runs the loop's
        // condition, so the iterator moves on.
        if (across > 0 && (lineLimit ? laid.top + laid.height > across + 1e-3 : laid.top >= across))
            continue;
        if (measureTrailing) {
            laid.width = static_cast<double>(logical.width) / PANGO_SCALE;
        } else {
            // Spaces are peeled off down to the line's start at most; a line of nothing but spaces
            // has width 0.
            int32_t end = laid.endByte, start = 0;
            while (end > laid.startByte && isTrailingSpace(out.text.utf8, end, start))
                end = start;
            int x = 0;
            pango_layout_line_index_to_x(line, end, FALSE, &x);
            laid.width = end > laid.startByte ? std::max(0.0, static_cast<double>(x) / PANGO_SCALE) : 0.0;
        }
        out.lines.push_back(laid);
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
    if (out.lines.empty())
        return;

    // Alignment, in the frame; right-to-left text has its near edge on the right.
    GpStringAlignment align = format.align;
    if (format.flags & StringFormatFlagsDirectionRightToLeft) {
        if (align == GpStringAlignment::Near)
            align = GpStringAlignment::Far;
        else if (align == GpStringAlignment::Far)
            align = GpStringAlignment::Near;
    }
    double textHeight = out.lines.back().top + out.lines.back().height - out.lines.front().top;
    // Taking off the first top makes the block start at 0. Two lines of 16 centred in 100 are then
    // shifted by (100 - 32) / 2 = 34. With no height limit `across` is 0 and the shift is -16,
    // which centres the block about the rectangle's y.
    double shift = -out.lines.front().top;
    if (format.lineAlign == GpStringAlignment::Center)
        shift += (across - textHeight) / 2;
    else if (format.lineAlign == GpStringAlignment::Far)
        shift += across - textHeight;
    // Whole pixels keep hinted glyphs crisp (the frame's origin is the page's when
    // the text runs across the page).
    auto snap = [&](double value, double origin) {
        // The page position is what gets rounded, then the origin is taken off again: origin 10.3
        // and value 2.4 make 12.7, rounded to 13, so 2.7 is returned.
        return out.vertical ? value : std::round(origin + value) - origin;
    };
    for (LaidLine& laid : out.lines) {
        double x = out.padding;
        // With no width limit `along` is 0, so x becomes minus half the line's width and the line
        // is centred about the rectangle's x. Padding does not enter, being equal on both sides.
        if (align == GpStringAlignment::Center)
            x = (along - laid.width) / 2;
        else if (align == GpStringAlignment::Far)
            x = along - out.padding - laid.width;
        laid.x = snap(x, rect.x);
        laid.top = snap(laid.top + shift, rect.y);
    }
}

// The shown lines' box with their padding, on the page, within the rectangle when
// drawing clips to it.
RectF boundingBoxOf(const TextLayout& laid)
{
    if (laid.lines.empty())
        return RectF { laid.rect.x, laid.rect.y, 0, 0 };
    // The bounds start inside out, so the first line sets all four.
    double x0 = 1e30, y0 = 1e30, x1 = -1e30, y1 = -1e30;
    for (const LaidLine& line : laid.lines) {
        x0 = std::min(x0, line.x - laid.padding);
        x1 = std::max(x1, line.x + line.width + laid.padding);
        y0 = std::min(y0, line.top);
        y1 = std::max(y1, line.top + line.height);
    }
    RectF box = laid.boxToPage(x0, y0, x1, y1);
    if (laid.clip) {
        // Intersects with the layout rectangle; sizes are held at 0 when the two do not meet.
        float left = std::max(box.x, laid.rect.x), top = std::max(box.y, laid.rect.y);
        float right = std::min(box.x + box.width, laid.rect.x + laid.rect.width);
        float bottom = std::min(box.y + box.height, laid.rect.y + laid.rect.height);
        box = RectF { left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top) };
    }
    return box;
}

bool finiteRect(const RectF& r)
{
    // Zero and negative sizes pass; buildLayout treats a size that is not above 0 as no limit.
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

// The records a text call needs, or InvalidParameter.
GpStatus textArguments(GpFont font, GpStringFormat format, const RectF& layout, const FontRecord*& fontRecord,
    const StringFormatRecord*& formatRecord)
{
    // Both pointers are written even on failure, and either may then be null, so callers must look
    // at the status first.
    fontRecord = fontTable().find(font);
    formatRecord = format == GpStringFormat {} ? &defaultFormat() : stringFormatTable().find(format);
    if (!fontRecord || !formatRecord || !finiteRect(layout))
        return GpStatus::InvalidParameter;
    return GpStatus::Ok;
}

// Tells the target which device pixels a user-space box may have changed.
void reportDrawn(DrawTarget& target, double x0, double y0, double x1, double y1)
{
    cairo_t* cr = target.cr();
    // All four corners are converted, since under a rotation or shear any of them can be the
    // outermost in device space.
    double xs[4] = { x0, x1, x0, x1 }, ys[4] = { y0, y0, y1, y1 };
    double left = 1e30, top = 1e30, right = -1e30, bottom = -1e30;
    for (int i = 0; i < 4; ++i) {
        cairo_user_to_device(cr, &xs[i], &ys[i]);
        left = std::min(left, xs[i]);
        right = std::max(right, xs[i]);
        top = std::min(top, ys[i]);
        bottom = std::max(bottom, ys[i]);
    }
    // One pixel more on each side takes in the antialiased edges.
    target.drawn(left - 1, top - 1, right + 1, bottom + 1);
}

} // namespace

GpStatus gdipDrawString(GpGraphics graphics, std::u16string_view text, GpFont font, const RectF& layout,
    GpStringFormat format, GpBrush brush)
{
    DrawTarget target(graphics);
    if (target.status() != GpStatus::Ok)
        return target.status();
    const FontRecord* fontRecord = nullptr;
    const StringFormatRecord* formatRecord = nullptr;
    const BrushRecord* brushRecord = brushTable().find(brush);
    if (textArguments(font, format, layout, fontRecord, formatRecord) != GpStatus::Ok || !brushRecord)
        return GpStatus::InvalidParameter;
    cairo_t* cr = target.cr();
    // With no cairo context there is nothing to draw on, but bad arguments have already been
    // reported by now.
    if (!cr)
        return GpStatus::Ok;
    // The origin is held within four million because cairo's 24.8 fixed-point device coordinates
    // reach only about 8.4 million. The sizes are passed on unchanged.
    RectF rect { std::clamp(layout.x, -4.0e6f, 4.0e6f), std::clamp(layout.y, -4.0e6f, 4.0e6f), layout.width,
        layout.height };
    TextLayout laid;
    buildLayout(cr, text, *fontRecord, rect, *formatRecord, laid);
    if (laid.lines.empty())
        return GpStatus::Ok;

    // The clip, colour and frame transform below end with the matching restore. The clip is set
    // first, while the rectangle's page coordinates still apply.
    cairo_save(cr);
    if (laid.clip) {
        cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
        cairo_clip(cr);
    }
    setSourceArgb(cr, brushRecord->colour);
    if (laid.vertical) {
        // Moves the origin to the top right corner and turns the x axis to point down the page, as
        // TextLayout::toPage does. Lines are then drawn in frame coordinates in both directions.
        cairo_translate(cr, rect.x + rect.width, rect.y);
        cairo_rotate(cr, std::numbers::pi / 2);
    } else {
        cairo_translate(cr, rect.x, rect.y);
    }
    double x0 = 1e30, y0 = 1e30, x1 = -1e30, y1 = -1e30;
    for (const LaidLine& line : laid.lines) {
        cairo_move_to(cr, line.x, line.top + line.baseline);
        pango_cairo_show_layout_line(cr, line.line);
        PangoRectangle ink;
        // The ink box is relative to the line's start on the baseline, so its y is usually
        // negative. Ink is used rather than the line's width because slanted or overhanging glyphs
        // can reach past it.
        pango_layout_line_get_pixel_extents(line.line, &ink, nullptr);
        x0 = std::min(x0, line.x + ink.x);
        x1 = std::max(x1, line.x + ink.x + ink.width);
        y0 = std::min(y0, line.top + line.baseline + ink.y);
        y1 = std::max(y1, line.top + line.baseline + ink.y + ink.height);
    }
    cairo_restore(cr);
    if (x1 > x0 && y1 > y0) {
        // This comes after the restore: boxToPage already does the quarter turn, and reportDrawn
        // applies the context's current transform on top.
        RectF inked = laid.boxToPage(x0, y0, x1, y1);
        reportDrawn(target, inked.x, inked.y, inked.x + inked.width, inked.y + inked.height);
    }
    return GpStatus::Ok;
}

GpStatus gdipMeasureString(GpGraphics graphics, std::u16string_view text, GpFont font, const RectF& layout,
    GpStringFormat format, RectF& boundingBox, int32_t* codepointsFitted, int32_t* linesFilled)
{
    // The results are cleared before the checks, so a failed call leaves zeros.
    boundingBox = RectF {};
    if (codepointsFitted)
        *codepointsFitted = 0;
    if (linesFilled)
        *linesFilled = 0;
    const FontRecord* fontRecord = nullptr;
    const StringFormatRecord* formatRecord = nullptr;
    if (!graphicsTable().find(graphics)
        || textArguments(font, format, layout, fontRecord, formatRecord) != GpStatus::Ok)
        return GpStatus::InvalidParameter;
    TextLayout laid;
    buildLayout(nullptr, text, *fontRecord, layout, *formatRecord, laid);
    boundingBox = boundingBoxOf(laid);
    int32_t fitted = 0;
    // When all lines are shown the count is the whole text, including units that lie in no line,
    // such as a hidden '&' at the end. Otherwise it is the units before the end of the last shown
    // line. With no lines it stays 0.
    if (!laid.lines.empty())
        fitted = static_cast<int32_t>(laid.lines.size()) == laid.allLines
            ? laid.text.units
            : laid.text.unitsBefore(laid.lines.back().endByte);
    if (codepointsFitted)
        *codepointsFitted = fitted;
    if (linesFilled)
        *linesFilled = static_cast<int32_t>(laid.lines.size());
    return GpStatus::Ok;
}

GpStatus gdipMeasureCharacterRanges(GpGraphics graphics, std::u16string_view text, GpFont font,
    const RectF& layout, GpStringFormat format, int32_t count, GpRegion* regions)
{
    const FontRecord* fontRecord = nullptr;
    const StringFormatRecord* formatRecord = nullptr;
    if (!graphicsTable().find(graphics)
        || textArguments(font, format, layout, fontRecord, formatRecord) != GpStatus::Ok || !regions
        || count != static_cast<int32_t>(formatRecord->ranges.size()))
        return GpStatus::InvalidParameter;
    // All regions are checked here and all areas are worked out before the first region is
    // written, so a failure on a later range leaves every region as it was.
    for (int32_t i = 0; i < count; ++i)
        if (!regionTreeOf(regions[i]))
            return GpStatus::InvalidParameter;
    TextLayout laid;
    buildLayout(nullptr, text, *fontRecord, layout, *formatRecord, laid);
    std::vector<std::vector<RectF>> areas(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        const CharacterRange& range = formatRecord->ranges[static_cast<size_t>(i)];
        // A negative length reaches backwards: first 5 and length -2 cover units 3 to 5. The sums
        // are in 64 bits so that extreme values cannot overflow.
        int64_t first = range.length < 0 ? int64_t(range.first) + range.length : range.first;
        int64_t end = first + std::abs(int64_t(range.length));
        if (end > laid.text.units)
            return GpStatus::InvalidParameter;
        // An empty range keeps an empty list of areas, and its region is set to that below.
        if (end == first)
            continue;
        int32_t startByte = laid.text.byteOfUnit[static_cast<size_t>(first)];
        int32_t endByte = laid.text.byteOfUnit[static_cast<size_t>(end)];
        for (const LaidLine& line : laid.lines) {
            // The part of the range on this line, in bytes; a range across a line break gives a
            // box on each line it touches.
            int32_t a = std::max(startByte, line.startByte), b = std::min(endByte, line.endByte);
            if (a >= b)
                continue;
            int* xRanges = nullptr;
            int n = 0;
            // Mixed text directions can split one stretch of bytes into several pieces, so there
            // may be more than one pair. The array is ours to free.
            pango_layout_line_get_x_ranges(line.line, a, b, &xRanges, &n);
            for (int k = 0; k < n; ++k) {
                double x0 = line.x + static_cast<double>(xRanges[2 * k]) / PANGO_SCALE;
                double x1 = line.x + static_cast<double>(xRanges[2 * k + 1]) / PANGO_SCALE;
                if (x1 > x0)
                    areas[static_cast<size_t>(i)].push_back(
                        laid.boxToPage(x0, line.top, x1, line.top + line.height));
            }
            g_free(xRanges);
        }
    }
    for (int32_t i = 0; i < count; ++i) {
        // The temporary region carries the boxes into the caller's region, which keeps its handle,
        // and is then deleted.
        GpRegion area = newRegionFromRects(areas[static_cast<size_t>(i)]);
        (void)gdipCombineRegionRegion(regions[i], area, GpCombineMode::Replace);
        (void)gdipDeleteRegion(area);
    }
    return GpStatus::Ok;
}

GpStatus gdipDrawDriverString(GpGraphics graphics, const char16_t* text, int32_t length, GpFont font,
    GpBrush brush, const PointF* positions, int32_t flags, GpMatrix matrix)
{
    DrawTarget target(graphics);
    if (target.status() != GpStatus::Ok)
        return target.status();
    const FontRecord* fontRecord = fontTable().find(font);
    const BrushRecord* brushRecord = brushTable().find(brush);
    cairo_matrix_t glyphMatrix;
    if (!fontRecord || !brushRecord || length < 0 || (length > 0 && (!text || !positions))
        || !matrixOf(matrix, glyphMatrix, true))
        return GpStatus::InvalidParameter;
    const bool realized = flags & DriverStringOptionsRealizedAdvance;
    // With RealizedAdvance just the first position is read, so the caller's array may hold a
    // single point.
    int32_t given = realized ? std::min(length, 1) : length;
    for (int32_t i = 0; i < given; ++i)
        if (!std::isfinite(positions[i].x) || !std::isfinite(positions[i].y))
            return GpStatus::InvalidParameter;
    cairo_t* cr = target.cr();
    if (!cr || length == 0)
        return GpStatus::Ok;

    PangoContext* context = contextFor(cr);
    PangoFont* loaded = pango_context_load_font(context, fontRecord->description.get());
    if (!loaded)
        return GpStatus::GenericError;
    // One glyph per unit: a glyph index as given, or the face's glyph of the character.
    PangoGlyphString* glyphs = pango_glyph_string_new();
    pango_glyph_string_set_size(glyphs, length);
    hb_font_t* shaper = pango_font_get_hb_font(loaded);
    for (int32_t i = 0; i < length; ++i) {
        PangoGlyph glyph = text[i];
        if (flags & DriverStringOptionsCmapLookup) {
            hb_codepoint_t found = 0;
            // A character the face lacks becomes the empty glyph, which draws nothing; no other
            // font is tried. Each unit is looked up alone, so surrogate pairs are not joined.
            glyph = shaper && hb_font_get_nominal_glyph(shaper, text[i], &found) ? found : PANGO_GLYPH_EMPTY;
        }
        glyphs->glyphs[i].glyph = glyph;
        glyphs->glyphs[i].geometry = PangoGlyphGeometry { 0, 0, 0 };
        glyphs->glyphs[i].attr.is_cluster_start = 1;
        glyphs->log_clusters[i] = i;
    }
    setSourceArgb(cr, brushRecord->colour);
    double penX = length > 0 ? positions[0].x : 0, penY = length > 0 ? positions[0].y : 0;
    double x0 = 1e30, y0 = 1e30, x1 = -1e30, y1 = -1e30;
    for (int32_t i = 0; i < length; ++i) {
        // Given positions replace the pen for each glyph, which discards the advance added at the
        // end of the previous turn.
        if (!realized && i > 0) {
            penX = positions[i].x;
            penY = positions[i].y;
        }
        // Glyphs are drawn one at a time because each has its own origin for the matrix.
        PangoGlyphString* one = pango_glyph_string_new();
        pango_glyph_string_set_size(one, 1);
        one->glyphs[0] = glyphs->glyphs[i];
        one->log_clusters[0] = 0;
        PangoRectangle ink, logical;
        pango_font_get_glyph_extents(loaded, one->glyphs[0].glyph, &ink, &logical);
        cairo_save(cr);
        // The order matters: cairo applies the transform added last to the glyph first, so the
        // matrix acts about the glyph's own origin and does not move the pen position.
        cairo_translate(cr, penX, penY);
        cairo_transform(cr, &glyphMatrix);
        cairo_move_to(cr, 0, 0);
        pango_cairo_show_glyph_string(cr, loaded, one);
        cairo_restore(cr);
        // Ink box of the glyph, transformed, as a bound of what changed.
        double gx[4] = { ink.x / double(PANGO_SCALE), (ink.x + ink.width) / double(PANGO_SCALE),
            ink.x / double(PANGO_SCALE), (ink.x + ink.width) / double(PANGO_SCALE) };
        double gy[4] = { ink.y / double(PANGO_SCALE), ink.y / double(PANGO_SCALE),
            (ink.y + ink.height) / double(PANGO_SCALE), (ink.y + ink.height) / double(PANGO_SCALE) };
        // The matrix may turn or shear the box, so all four corners go into the bounds, each
        // offset by the pen as in the drawing above.
        for (int k = 0; k < 4; ++k) {
            cairo_matrix_transform_point(&glyphMatrix, &gx[k], &gy[k]);
            x0 = std::min(x0, penX + gx[k]);
            x1 = std::max(x1, penX + gx[k]);
            y0 = std::min(y0, penY + gy[k]);
            y1 = std::max(y1, penY + gy[k]);
        }
        pango_glyph_string_free(one);
        // The advance is the font's own, without the matrix: a matrix that doubles the glyphs does
        // not double their spacing.
        if (flags & DriverStringOptionsVertical)
            penY += static_cast<double>(logical.height) / PANGO_SCALE;
        else
            penX += static_cast<double>(logical.width) / PANGO_SCALE;
    }
    pango_glyph_string_free(glyphs);
    g_object_unref(loaded);
    // A string without ink, such as one of spaces, leaves the bounds empty, and no change is
    // reported.
    if (x1 > x0 && y1 > y0)
        reportDrawn(target, x0, y0, x1, y1);
    return GpStatus::Ok;
}

GpStatus gdipSetTextContrast(GpGraphics graphics, uint32_t contrast)
{
    GraphicsRecord* record = graphicsTable().find(graphics);
    if (!record || contrast > maxTextContrast)
        return GpStatus::InvalidParameter;
    // Nothing in the drawing code here reads the value; it is kept for gdipGetTextContrast.
    record->textContrast = contrast;
    return GpStatus::Ok;
}

GpStatus gdipGetTextContrast(GpGraphics graphics, uint32_t& contrast)
{
    // Set first, so a dead graphics object gives 0 and not a stale value.
    contrast = 0;
    const GraphicsRecord* record = graphicsTable().find(graphics);
    if (!record)
        return GpStatus::InvalidParameter;
    contrast = record->textContrast;
    return GpStatus::Ok;
}

} // namespace plat
