// Draws the main window's pictures (background, play switch, four buttons) and the
// window icon with Cairo and Pango, and writes them under <assets folder>/app/: PNGs of
// 16 bits per channel RGBA (straight alpha, no time chunk) and a .ico of four 32-bit
// DIBs, and the icon's four images again as PNGs for the desktop's icon theme (icon-N.png).
// Same bytes on every run; the outputs are committed and embedded by app/.
// Usage: gen_app_images <assets folder> [--contact-sheet <file.png>]
//
// [SECTION] Palette
// [SECTION] Drawing helpers
// [SECTION] Text (AR PL UMing CN and DejaVu Sans through Pango)
// [SECTION] Pictures of 16 bits per channel
// [SECTION] Encoders: PNG, .ico
// [SECTION] Round buttons
// [SECTION] Lettered buttons
// [SECTION] Main window background
// [SECTION] Window icon
// [SECTION] Contact sheet
// [SECTION] Main

#include "tools/picture_kit.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <pango/pangocairo.h>
#include <png.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace picture;

// [SECTION] Palette
//
// A dark slate panel, light metal buttons, green lettered buttons that turn blue under
// the pointer, and a pale display strip for the status text.

constexpr Rgb whiteColour = hex(0xFFFFFF);
constexpr Rgb blackColour = hex(0x000000);
// The panel.
constexpr Rgb panelTop = hex(0x2A3340);
constexpr Rgb panelBottom = hex(0x11151B);
constexpr Rgb bandTop = hex(0x37424F);
constexpr Rgb bandBottom = hex(0x232B35);
constexpr Rgb groove = hex(0x07090C); // engraved lines and the rims of the sockets
constexpr Rgb socketColour = hex(0x0D1116);
constexpr Rgb glowColour = hex(0x3F7FBF); // the soft light behind the play switch
constexpr Rgb titleColour = hex(0xF0F4F8);
constexpr Rgb host = hex(0x8FA5BA);
// The light metal of the round buttons.
constexpr Rgb metalTop = hex(0xFFFFFF);
constexpr Rgb metalBottom = hex(0xCDD5DD);
constexpr Rgb metalRim = hex(0x7D8893);
constexpr Rgb glyphDark = hex(0x27303A);
// The black play switch.
constexpr Rgb blackTop = hex(0x3A3F45);
constexpr Rgb blackBottom = hex(0x050607);
constexpr Rgb blackRim = hex(0x30343A); // a dark metal rim, so the disc stands off its socket
// Green and blue faces.
constexpr Rgb greenTop = hex(0x5CC46F);
constexpr Rgb greenBottom = hex(0x2E8C43);
constexpr Rgb greenRim = hex(0x1D5F2C);
constexpr Rgb blueTop = hex(0x5AA8EC);
constexpr Rgb blueBottom = hex(0x2B6FC0);
constexpr Rgb blueRim = hex(0x1B4A86);
// The display strip behind the status text: light enough for dark default text.
constexpr Rgb displayTop = hex(0xE9F1F5);
constexpr Rgb displayBottom = hex(0xCBDAE3);
constexpr Rgb displayShade = hex(0x9FB0BD);

// [SECTION] Drawing helpers

Rgb mix(Rgb a, Rgb b, double t)
{
    return { a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t };
}

void disc(cairo_t* cr, double cx, double cy, double radius)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * std::numbers::pi);
    cairo_close_path(cr);
}

// A horizontal 1-pixel line on row y from x0 to x1 (pixel edges).
void rowLine(cairo_t* cr, double x0, double x1, int y, Rgb colour, double alpha)
{
    cairo_rectangle(cr, x0, y, x1 - x0, 1);
    setColour(cr, colour, alpha);
    cairo_fill(cr);
}

// [SECTION] Text (AR PL UMing CN and DejaVu Sans through Pango)
//
// Chinese is set in AR PL UMing CN; Latin letters (the product's name, the host) in
// DejaVu Sans, whose shapes stay clear at small sizes where UMing's Latin letters blur
// ("l" reads as "1"). Rendering options are fixed (greyscale antialiasing, slight
// hinting, hinted metrics) so the system's font settings cannot change the pictures.
// A word the fonts cannot set whole is an error, never a silent fallback.

constexpr const char* chineseFont = "AR PL UMing CN";
constexpr const char* latinFont = "DejaVu Sans";

struct LayoutDeleter {
    void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
struct FontDescriptionDeleter {
    void operator()(PangoFontDescription* description) const { pango_font_description_free(description); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, LayoutDeleter>;
using FontDescriptionPtr = std::unique_ptr<PangoFontDescription, FontDescriptionDeleter>;

// Set when a word was not set in our fonts; main reports it and writes nothing.
std::string gTextError;

const char* utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// True when every run of the layout uses one of our two fonts and no glyph is missing.
bool setInOurFonts(PangoLayout* layout)
{
    if (pango_layout_get_unknown_glyphs_count(layout) != 0)
        return false;
    bool ours = true;
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    do {
        PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
        if (run == nullptr)
            continue;
        FontDescriptionPtr used(pango_font_describe(run->item->analysis.font));
        const char* family = pango_font_description_get_family(used.get());
        ours = ours && family != nullptr
            && (std::strcmp(family, chineseFont) == 0 || std::strcmp(family, latinFont) == 0);
    } while (pango_layout_iter_next_run(iter));
    pango_layout_iter_free(iter);
    return ours;
}

enum class Script { Chinese, Mixed };

// A one-line layout of `text` (UTF-8) at `pixels` high on cr. Mixed text takes its
// Latin letters from latinFont and the rest from chineseFont.
LayoutPtr makeLayout(cairo_t* cr, const char* text, double pixels, Script script = Script::Chinese)
{
    LayoutPtr layout(pango_cairo_create_layout(cr));
    PangoContext* context = pango_layout_get_context(layout.get());
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    cairo_font_options_set_subpixel_order(options, CAIRO_SUBPIXEL_ORDER_DEFAULT);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_cairo_context_set_resolution(context, 96);
    std::string families = script == Script::Mixed ? std::string(latinFont) + "," + chineseFont : chineseFont;
    FontDescriptionPtr description(pango_font_description_new());
    pango_font_description_set_family(description.get(), families.c_str());
    pango_font_description_set_absolute_size(description.get(), pixels * PANGO_SCALE);
    pango_layout_set_font_description(layout.get(), description.get());
    pango_layout_set_text(layout.get(), text, -1);
    pango_layout_context_changed(layout.get());
    if (!setInOurFonts(layout.get()) && gTextError.empty())
        gTextError = std::string("\"") + text + "\" is not set in " + families;
    return layout;
}

struct TextBox {
    double x; // of the ink, from the layout's origin
    double y;
    double width;
    double height;
};

TextBox inkBox(PangoLayout* layout)
{
    PangoRectangle ink;
    pango_layout_get_pixel_extents(layout, &ink, nullptr);
    return { double(ink.x), double(ink.y), double(ink.width), double(ink.height) };
}

// How a word is inked: its colour, an optional 1-pixel drop shadow, and a thin outline
// of its own colour that thickens the font's light strokes.
struct Ink {
    Rgb colour;
    double shadowAlpha = 0; // 0: no shadow
    Rgb shadow = blackColour;
    double weight = 0; // width of the thickening outline; 0: as the font draws it
};

void inkLayout(cairo_t* cr, PangoLayout* layout, double x, double y, Rgb colour, double alpha, double weight)
{
    cairo_save(cr);
    cairo_move_to(cr, x, y);
    setColour(cr, colour, alpha);
    if (weight <= 0) {
        pango_cairo_show_layout(cr, layout);
    } else {
        pango_cairo_layout_path(cr, layout);
        cairo_set_line_width(cr, weight);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_fill_preserve(cr);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// Draws `text` with its ink centred on (cx, cy), the layout origin on whole pixels so
// hinted stems stay crisp.
void centredText(cairo_t* cr, const char8_t* text, double pixels, double cx, double cy, const Ink& ink,
    Script script = Script::Chinese)
{
    LayoutPtr layout = makeLayout(cr, utf8(text), pixels, script);
    TextBox box = inkBox(layout.get());
    double x = std::round(cx - box.width / 2 - box.x);
    double y = std::round(cy - box.height / 2 - box.y);
    if (ink.shadowAlpha > 0)
        inkLayout(cr, layout.get(), x, y + 1, ink.shadow, ink.shadowAlpha, ink.weight);
    inkLayout(cr, layout.get(), x, y, ink.colour, 1, ink.weight);
}

// [SECTION] Pictures of 16 bits per channel
//
// Cairo draws 8-bit premultiplied pixels; the files hold 16-bit straight RGBA. The
// conversion keeps the extra precision where un-premultiplying needs it, and the
// background's grain is added at 16 bits, finer than one 8-bit step.

struct Picture {
    std::string path; // relative to the assets folder
    int width = 0;
    int height = 0;
    std::vector<uint16_t> rgba; // straight alpha, width * height * 4, top row first
};

uint16_t clamp16(double value) { return static_cast<uint16_t>(std::clamp(std::round(value), 0.0, 65535.0)); }

Picture pictureOf(const Canvas& canvas, std::string path)
{
    cairo_surface_t* surface = canvas.surface.get();
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    Picture picture;
    picture.path = std::move(path);
    picture.width = canvas.width;
    picture.height = canvas.height;
    picture.rgba.resize(static_cast<size_t>(canvas.width) * static_cast<size_t>(canvas.height) * 4);
    for (int y = 0; y < canvas.height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < canvas.width; ++x) {
            uint32_t pixel = row[x];
            double alpha = pixel >> 24;
            uint16_t* out = &picture.rgba[(static_cast<size_t>(y) * static_cast<size_t>(canvas.width)
                                              + static_cast<size_t>(x))
                * 4];
            for (int i = 0; i < 3; ++i) {
                double channel = (pixel >> (16 - 8 * i)) & 0xFF;
                out[i] = alpha == 0 ? 0 : clamp16(channel * 65535.0 / alpha);
            }
            out[3] = static_cast<uint16_t>((pixel >> 24) * 257);
        }
    }
    return picture;
}

// Adds a fine luminance grain to an opaque picture: the mean of two hashes gives a soft,
// triangular spread of +-`amplitude` 8-bit steps.
void addGrain(Picture& picture, double amplitude)
{
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            auto ux = static_cast<uint32_t>(x);
            auto uy = static_cast<uint32_t>(y);
            double a = (grainHash(ux, uy, 1) & 0xFFFF) / 65535.0;
            double b = (grainHash(ux, uy, 2) & 0xFFFF) / 65535.0;
            double delta = (a + b - 1) * amplitude * 257;
            uint16_t* pixel
                = &picture.rgba[(static_cast<size_t>(y) * static_cast<size_t>(picture.width) + ux) * 4];
            for (int i = 0; i < 3; ++i)
                pixel[i] = clamp16(pixel[i] + delta);
        }
    }
}

// A premultiplied ARGB32 surface of the picture (8 bits), for previews.
SurfacePtr surfaceOf(const Picture& picture)
{
    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height));
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < picture.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < picture.width; ++x) {
            const uint16_t* p = &picture.rgba[(static_cast<size_t>(y) * static_cast<size_t>(picture.width)
                                                  + static_cast<size_t>(x))
                * 4];
            uint32_t alpha = p[3] / 257u;
            uint32_t out = alpha << 24;
            for (int i = 0; i < 3; ++i)
                out |= static_cast<uint32_t>(std::lround(p[i] / 65535.0 * alpha)) << (16 - 8 * i);
            row[x] = out;
        }
    }
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

// [SECTION] Encoders: PNG, .ico

// A PNG of 16-bit RGBA with no ancillary chunks: nothing that varies between runs.
// Empty on failure.
Bytes encodePng(const Picture& picture)
{
    size_t rowBytes = static_cast<size_t>(picture.width) * 8;
    std::vector<uint8_t> bigEndian(rowBytes * static_cast<size_t>(picture.height));
    for (size_t i = 0; i < picture.rgba.size(); ++i) {
        bigEndian[2 * i] = static_cast<uint8_t>(picture.rgba[i] >> 8);
        bigEndian[2 * i + 1] = static_cast<uint8_t>(picture.rgba[i]);
    }
    std::vector<png_bytep> rows(static_cast<size_t>(picture.height));
    for (size_t y = 0; y < rows.size(); ++y)
        rows[y] = &bigEndian[y * rowBytes];

    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return {};
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, appendPngData, nullptr);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height),
        16, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
        PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

constexpr size_t icoHeader = 6;
constexpr size_t icoEntry = 16;
constexpr size_t dibHeader = 40; // BITMAPINFOHEADER

// One icon image: BITMAPINFOHEADER (height doubled for the mask), 32-bit BGRA rows
// bottom-up with straight alpha, then the 1-bit AND mask (1 = transparent) in rows
// padded to 32 bits, also bottom-up.
Bytes iconDib(const Picture& picture)
{
    auto width = static_cast<uint32_t>(picture.width);
    auto height = static_cast<uint32_t>(picture.height);
    uint32_t maskStride = (width + 31) / 32 * 4;
    uint32_t imageBytes = width * height * 4 + maskStride * height;
    Bytes out;
    putU32(out, dibHeader);
    putU32(out, width);
    putU32(out, height * 2);
    putU16(out, 1); // planes
    putU16(out, 32); // bits per pixel
    putU32(out, 0); // BI_RGB
    putU32(out, imageBytes);
    putU32(out, 0); // resolution
    putU32(out, 0);
    putU32(out, 0); // colours used
    putU32(out, 0); // colours important
    auto at = [&](uint32_t x, uint32_t y) { return &picture.rgba[(static_cast<size_t>(y) * width + x) * 4]; };
    for (uint32_t row = height; row-- > 0;) {
        for (uint32_t x = 0; x < width; ++x) {
            const uint16_t* p = at(x, row);
            for (int i : { 2, 1, 0, 3 })
                out.push_back(static_cast<uint8_t>((p[i] + 128) / 257));
        }
    }
    for (uint32_t row = height; row-- > 0;) {
        Bytes mask(maskStride, 0);
        for (uint32_t x = 0; x < width; ++x)
            if ((at(x, row)[3] + 128) / 257 == 0)
                mask[x / 8] = static_cast<uint8_t>(mask[x / 8] | (0x80 >> (x % 8)));
        out.insert(out.end(), mask.begin(), mask.end());
    }
    return out;
}

// A .ico file: the directory (type 1, one 16-byte entry per image) and the images in
// the given order.
Bytes iconFile(const std::vector<const Picture*>& images)
{
    std::vector<Bytes> dibs;
    for (const Picture* image : images)
        dibs.push_back(iconDib(*image));
    Bytes out;
    putU16(out, 0); // reserved
    putU16(out, 1); // type: icon
    putU16(out, static_cast<uint32_t>(images.size()));
    size_t offset = icoHeader + icoEntry * images.size();
    for (size_t i = 0; i < images.size(); ++i) {
        out.push_back(static_cast<uint8_t>(images[i]->width)); // 0 would mean 256
        out.push_back(static_cast<uint8_t>(images[i]->height));
        out.push_back(0); // colour count: not a palette image
        out.push_back(0); // reserved
        putU16(out, 1); // planes
        putU16(out, 32); // bits per pixel
        putU32(out, static_cast<uint32_t>(dibs[i].size()));
        putU32(out, static_cast<uint32_t>(offset));
        offset += dibs[i].size();
    }
    for (const Bytes& dib : dibs)
        out.insert(out.end(), dib.begin(), dib.end());
    return out;
}

// [SECTION] Round buttons
//
// A disc filling its square picture: a 1-pixel rim, a face lit from above, a bright
// inner edge along the top and a soft gloss over the upper half, and a glyph.

struct RoundLook {
    Rgb top;
    Rgb bottom;
    Rgb rim;
    Rgb glyph;
    double gloss; // opacity of the gloss at its brightest
};

constexpr RoundLook lightLook { metalTop, metalBottom, metalRim, glyphDark, 0.55 };
constexpr RoundLook blackLook { blackTop, blackBottom, blackRim, whiteColour, 0.22 };
constexpr RoundLook greenLook { greenTop, greenBottom, greenRim, whiteColour, 0.35 };

void roundFace(cairo_t* cr, double size, const RoundLook& look)
{
    double c = size / 2;
    disc(cr, c, c, c);
    PatternPtr rim
        = verticalGradient(0, size, mix(look.rim, whiteColour, 0.15), mix(look.rim, blackColour, 0.25));
    cairo_set_source(cr, rim.get());
    cairo_fill(cr);
    disc(cr, c, c, c - 1);
    PatternPtr face = verticalGradient(1, size - 2, look.top, look.bottom);
    cairo_set_source(cr, face.get());
    cairo_fill(cr);
    // A bright edge just inside the rim, strongest at the top, gone by the middle.
    cairo_new_path(cr);
    cairo_arc(cr, c, c, c - 1.5, 0, 2 * std::numbers::pi);
    PatternPtr edge = verticalGradient(1, size * 0.55, whiteColour, whiteColour, 0.7, 0);
    cairo_set_source(cr, edge.get());
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // Gloss: an ellipse over the upper half, fading downwards.
    cairo_save(cr);
    cairo_translate(cr, c, c - size * 0.2);
    cairo_scale(cr, size * 0.36, size * 0.26);
    disc(cr, 0, 0, 1);
    cairo_restore(cr);
    PatternPtr gloss = verticalGradient(size * 0.06, size * 0.42, whiteColour, whiteColour, look.gloss, 0);
    cairo_set_source(cr, gloss.get());
    cairo_fill(cr);
}

// A right-pointing (dx = 1) or left-pointing (dx = -1) triangle whose upright base lies
// on the pixel edge `baseX`, its tip `depth` away, `half` above and below cy. Drawn with
// slightly rounded corners.
void arrowHead(
    cairo_t* cr, double baseX, double cy, double depth, double half, int dx, Rgb colour, double alpha)
{
    constexpr double round = 1.2; // corner rounding: a stroke of this width inside the shape
    double inset = round / 2;
    cairo_new_path(cr);
    cairo_move_to(cr, baseX + dx * inset, cy - half + inset * 1.6);
    cairo_line_to(cr, baseX + dx * inset, cy + half - inset * 1.6);
    cairo_line_to(cr, baseX + dx * (depth - inset * 1.9), cy);
    cairo_close_path(cr);
    setColour(cr, colour, alpha);
    cairo_set_line_width(cr, round);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
}

// The 54 x 54 play switch: a play triangle set where it looks centred on the disc.
Canvas playButton(const RoundLook& look)
{
    Canvas c = makeCanvas(54, 54);
    cairo_t* cr = c.cr();
    roundFace(cr, 54, look);
    // Depth 17 from a base on x = 22: the centroid lies a third of the way along, near 27.7,
    // which looks centred because the eye weighs the upright base. A lit (or shaded) copy
    // one pixel lower presses the glyph into the face.
    bool darkGlyph = look.glyph.r < 0.5;
    arrowHead(cr, 22, 28, 17, 10, 1, darkGlyph ? whiteColour : blackColour, darkGlyph ? 0.8 : 0.5);
    arrowHead(cr, 22, 27, 17, 10, 1, look.glyph, 1);
    return c;
}

// The 54 x 54 switch while a station connects or plays: the light face with a square,
// the stop a click makes. 16 pixels a side, centred, pressed in like the triangle.
Canvas stopButton(const RoundLook& look)
{
    Canvas c = makeCanvas(54, 54);
    cairo_t* cr = c.cr();
    roundFace(cr, 54, look);
    bool darkGlyph = look.glyph.r < 0.5;
    for (int pass = 0; pass < 2; ++pass) {
        Rgb colour = pass == 0 ? (darkGlyph ? whiteColour : blackColour) : look.glyph;
        double alpha = pass == 0 ? (darkGlyph ? 0.8 : 0.5) : 1;
        cairo_rectangle(cr, 19, 19 + (pass == 0 ? 1 : 0), 16, 16);
        cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, alpha);
        cairo_fill(cr);
    }
    return c;
}

// The 35 x 35 previous / next buttons: two heads one behind the other, overlapping by a
// pixel, the pair centred on the disc.
Canvas stepButton(const RoundLook& look, int dx)
{
    Canvas c = makeCanvas(35, 35);
    cairo_t* cr = c.cr();
    roundFace(cr, 35, look);
    bool darkGlyph = look.glyph.r < 0.5;
    for (int pass = 0; pass < 2; ++pass) {
        double cy = 17.5 + (pass == 0 ? 1 : 0);
        Rgb colour = pass == 0 ? (darkGlyph ? whiteColour : blackColour) : look.glyph;
        double alpha = pass == 0 ? (darkGlyph ? 0.8 : 0.35) : 1;
        // Pointing left: bases on x = 18 and 23, tips 6.5 further left; pointing right:
        // bases on 17 and 12. Either pair spans the disc's middle symmetrically.
        double first = dx < 0 ? 18 : 17;
        double second = dx < 0 ? 23 : 12;
        arrowHead(cr, first, cy, 6.5, 6, dx, colour, alpha);
        arrowHead(cr, second, cy, 6.5, 6, dx, colour, alpha);
    }
    return c;
}

// [SECTION] Lettered buttons
//
// 66 x 28 rounded buttons: a dark rim, a lit face with a bright top edge, and the word
// in white with a soft shadow. Transparent corners let the panel show through.

struct FlatLook {
    Rgb top;
    Rgb bottom;
    Rgb rim;
};

constexpr FlatLook greenButton { greenTop, greenBottom, greenRim };
constexpr FlatLook blueButton { blueTop, blueBottom, blueRim };

Canvas letteredButton(const char8_t* word, const FlatLook& look)
{
    Canvas c = makeCanvas(66, 28);
    cairo_t* cr = c.cr();
    constexpr double radius = 6;
    roundedRectangle(cr, 0, 0, 66, 28, radius);
    setColour(cr, look.rim);
    cairo_fill(cr);
    roundedRectangle(cr, 1, 1, 64, 26, radius - 1);
    PatternPtr face = verticalGradient(1, 26, look.top, look.bottom);
    cairo_set_source(cr, face.get());
    cairo_fill(cr);
    // The upper half a little brighter: a soft glassy step across the middle.
    roundedRectangle(cr, 1, 1, 64, 13, radius - 1);
    PatternPtr gloss = verticalGradient(1, 13, whiteColour, whiteColour, 0.28, 0.08);
    cairo_set_source(cr, gloss.get());
    cairo_fill(cr);
    rowLine(cr, radius, 66 - radius, 1, whiteColour, 0.45);
    centredText(cr, word, 13, 33, 14, Ink { whiteColour, 0.45, mix(look.rim, blackColour, 0.3), 0.35 });
    return c;
}

// [SECTION] Main window background
//
// 300 x 160, opaque. A title band (rows 0..44) carries the product title and the
// web-site host; below it the panel holds recessed sockets for the previous, play and
// next buttons, and along the bottom a pale display strip behind the status text
// between the two lettered buttons. Everything the controls cover is plain panel, so
// their transparent corners blend into it.

constexpr int bandHeight = 44;

// A recessed ring for a round button of `radius` centred on (cx, cy): dark above, lit
// below, as if cut into the panel.
void socket(cairo_t* cr, double cx, double cy, double radius)
{
    double outer = radius + 3;
    disc(cr, cx, cy, outer);
    PatternPtr lip = verticalGradient(cy - outer, 2 * outer, groove, hex(0x4A5563), 0.9, 0.9);
    cairo_set_source(cr, lip.get());
    cairo_fill(cr);
    disc(cr, cx, cy, outer - 1);
    setColour(cr, socketColour);
    cairo_fill(cr);
}

// A small broadcast sign: a dot with two waves to each side.
void broadcastSign(cairo_t* cr, double cx, double cy, Rgb dot, Rgb waves)
{
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, waves);
    cairo_set_line_width(cr, 1.3);
    for (int ring = 1; ring <= 2; ++ring) {
        double r = 2.6 + 2.6 * ring;
        constexpr double spread = 0.75;
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, r, -spread, spread);
        cairo_stroke(cr);
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, r, std::numbers::pi - spread, std::numbers::pi + spread);
        cairo_stroke(cr);
    }
    setColour(cr, dot);
    disc(cr, cx, cy, 2);
    cairo_fill(cr);
    cairo_restore(cr);
}

Picture mainBackground()
{
    Canvas c = makeCanvas(300, 160);
    cairo_t* cr = c.cr();
    PatternPtr panel = verticalGradient(bandHeight, 160 - bandHeight, panelTop, panelBottom);
    cairo_rectangle(cr, 0, 0, 300, 160);
    cairo_set_source(cr, panel.get());
    cairo_fill(cr);

    // Light behind the play switch, spreading across the panel.
    PatternPtr glow(cairo_pattern_create_radial(150, 82, 0, 150, 82, 120));
    cairo_pattern_add_color_stop_rgba(glow.get(), 0, glowColour.r, glowColour.g, glowColour.b, 0.30);
    cairo_pattern_add_color_stop_rgba(glow.get(), 0.5, glowColour.r, glowColour.g, glowColour.b, 0.08);
    cairo_pattern_add_color_stop_rgba(glow.get(), 1, glowColour.r, glowColour.g, glowColour.b, 0);
    cairo_save(cr);
    cairo_scale(cr, 1, 0.6);
    cairo_translate(cr, 0, 82 / 0.6 - 82);
    cairo_rectangle(cr, 0, 0, 300, 300);
    cairo_set_source(cr, glow.get());
    cairo_fill(cr);
    cairo_restore(cr);

    // Faint waves spreading from the play switch, clipped to the panel.
    cairo_save(cr);
    cairo_rectangle(cr, 0, bandHeight + 2, 300, 160 - bandHeight - 2);
    cairo_clip(cr);
    cairo_set_line_width(cr, 1);
    for (int ring = 0; ring < 9; ++ring) {
        double r = 40 + ring * 14;
        cairo_new_path(cr);
        cairo_arc(cr, 150, 82, r, 0, 2 * std::numbers::pi);
        setColour(cr, whiteColour, 0.035 - ring * 0.003);
        cairo_stroke(cr);
    }
    cairo_restore(cr);

    // The title band, engraved off from the panel: a dark groove and a lit line below.
    PatternPtr band = verticalGradient(0, bandHeight, bandTop, bandBottom);
    cairo_rectangle(cr, 0, 0, 300, bandHeight);
    cairo_set_source(cr, band.get());
    cairo_fill(cr);
    rowLine(cr, 0, 300, 0, whiteColour, 0.10);
    rowLine(cr, 0, 300, bandHeight, groove, 0.9);
    rowLine(cr, 0, 300, bandHeight + 1, whiteColour, 0.07);

    // Title with the broadcast sign before it, the host centred below.
    LayoutPtr title = makeLayout(cr, utf8(u8"Quorlin在线广播电台"), 16, Script::Mixed);
    TextBox titleBox = inkBox(title.get());
    constexpr double signWidth = 18;
    constexpr double gap = 6;
    double left = std::round(150 - (signWidth + gap + titleBox.width) / 2);
    double titleX = left + signWidth + gap - titleBox.x;
    double titleY = std::round(15 - titleBox.height / 2 - titleBox.y);
    inkLayout(cr, title.get(), titleX, titleY + 1, blackColour, 0.55, 0.3);
    inkLayout(cr, title.get(), titleX, titleY, titleColour, 1, 0.3);
    broadcastSign(cr, left + signWidth / 2, titleY + titleBox.y + titleBox.height / 2, greenTop, host);
    centredText(cr, u8"www.quorlin.example", 11, 150, 34, Ink { host, 0.5 }, Script::Mixed);

    // Sockets for the round buttons.
    socket(cr, 150, 82, 27);
    socket(cr, 83.5, 82.5, 17.5);
    socket(cr, 217.5, 82.5, 17.5);
    // A groove joining them, behind the sockets' rims.
    for (auto [x0, x1] : { std::pair { 104.0, 120.0 }, std::pair { 180.0, 196.0 } }) {
        rowLine(cr, x0, x1, 82, groove, 0.9);
        rowLine(cr, x0, x1, 83, whiteColour, 0.07);
    }

    // The bottom shelf: an engraved line above the lettered buttons and the display.
    constexpr int shelf = 118;
    PatternPtr shelfShade = verticalGradient(shelf, 160 - shelf, blackColour, blackColour, 0.0, 0.25);
    cairo_rectangle(cr, 0, shelf, 300, 160 - shelf);
    cairo_set_source(cr, shelfShade.get());
    cairo_fill(cr);
    rowLine(cr, 0, 300, shelf, groove, 0.8);
    rowLine(cr, 0, 300, shelf + 1, whiteColour, 0.06);

    // The display strip: recessed and pale, covering the status text's rectangle
    // (80..220 x 132..152) with its rounded corners outside it; centred on the text the
    // label draws (rows 136..148), so it sits a little lower than the buttons.
    constexpr double dx = 80, dy = 127, dw = 140, dh = 28, radius = 3;
    roundedRectangle(cr, dx - 1, dy - 1, dw + 2, dh + 2, radius + 1);
    PatternPtr bezel = verticalGradient(dy - 1, dh + 2, groove, hex(0x56626F), 0.95, 0.95);
    cairo_set_source(cr, bezel.get());
    cairo_fill(cr);
    roundedRectangle(cr, dx, dy, dw, dh, radius);
    PatternPtr display = verticalGradient(dy, dh, displayTop, displayBottom);
    cairo_set_source(cr, display.get());
    cairo_fill(cr);
    // An inner shadow along the top edge, as if the strip were set into the panel.
    rowLine(cr, dx + radius, dx + dw - radius, static_cast<int>(dy), displayShade, 0.9);
    rowLine(cr, dx + 1, dx + dw - 1, static_cast<int>(dy) + 1, displayShade, 0.35);

    Picture picture = pictureOf(c, "app/main-background.png");
    addGrain(picture, 3.0);
    return picture;
}

// [SECTION] Window icon
//
// A dark rounded tile like the main window's panel bearing a broadcast mast: a light
// tapered tower, a green beacon on its top and green waves to each side. Each size has
// its own geometry, centres on pixel edges, so the small images stay clear.

struct IconGeometry {
    int size;
    double radius; // of the tile's corners
    double beaconY; // centre of the beacon; the tile's centre line across
    double beacon; // beacon radius (white ring, green inside)
    double waves[2]; // wave radii; 0: none
    double stroke; // wave width
    double mastHalf; // half the tower's width at its foot
    double foot; // y of the tower's foot
};

constexpr IconGeometry iconGeometry[] = {
    { 128, 26, 50, 10, { 27, 45 }, 8, 21, 108 },
    { 48, 10, 19, 4, { 10.5, 17 }, 3.2, 8, 40 },
    { 32, 7, 13, 3, { 7, 11.5 }, 2.2, 5.5, 27 },
    { 16, 3.5, 6.5, 1.6, { 4.5, 0 }, 1.3, 2.5, 14 },
};

Canvas windowIcon(const IconGeometry& g)
{
    Canvas c = makeCanvas(g.size, g.size);
    cairo_t* cr = c.cr();
    double s = g.size;
    roundedRectangle(cr, 0, 0, s, s, g.radius);
    setColour(cr, groove);
    cairo_fill(cr);
    roundedRectangle(cr, 1, 1, s - 2, s - 2, g.radius - 1);
    PatternPtr tile = verticalGradient(0, s, hex(0x4A5665), panelBottom);
    cairo_set_source(cr, tile.get());
    cairo_fill(cr);
    if (g.size >= 32) {
        // A bright edge along the top, as on the buttons.
        roundedRectangle(cr, 1.5, 1.5, s - 3, s - 3, g.radius - 1.5);
        PatternPtr edge = verticalGradient(0, s * 0.5, whiteColour, whiteColour, 0.3, 0);
        cairo_set_source(cr, edge.get());
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }

    double cx = s / 2;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, g.stroke);
    constexpr double spread = 0.78; // each wave's half-angle
    for (int ring = 0; ring < 2; ++ring) {
        if (g.waves[ring] <= 0)
            continue;
        setColour(cr, ring == 0 ? greenTop : mix(greenTop, greenBottom, 0.35));
        for (double middle : { 0.0, std::numbers::pi }) {
            cairo_new_path(cr);
            cairo_arc(cr, cx, g.beaconY, g.waves[ring], middle - spread, middle + spread);
            cairo_stroke(cr);
        }
    }
    // The tower: a slim triangle from the beacon to its foot, lit from the left.
    cairo_new_path(cr);
    cairo_move_to(cr, cx, g.beaconY);
    cairo_line_to(cr, cx + g.mastHalf, g.foot);
    cairo_line_to(cr, cx - g.mastHalf, g.foot);
    cairo_close_path(cr);
    PatternPtr metal(cairo_pattern_create_linear(cx - g.mastHalf, 0, cx + g.mastHalf, 0));
    cairo_pattern_add_color_stop_rgb(metal.get(), 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(metal.get(), 1, metalBottom.r, metalBottom.g, metalBottom.b);
    cairo_set_source(cr, metal.get());
    cairo_fill(cr);
    if (g.size >= 48) {
        // Cross-bracing: the tile shows through two slits across the tower.
        for (double t : { 0.45, 0.72 }) {
            double y = g.beaconY + (g.foot - g.beaconY) * t;
            double half = g.mastHalf * t;
            cairo_rectangle(cr, cx - half, y, 2 * half, std::max(1.0, s * 0.025));
        }
        PatternPtr behind = verticalGradient(0, s, hex(0x4A5665), panelBottom);
        cairo_set_source(cr, behind.get());
        cairo_fill(cr);
    }
    // Large beacons are a white ring round a green light; a small one is just the light,
    // which a ring would merge into the tower.
    disc(cr, cx, g.beaconY, g.beacon);
    setColour(cr, g.size >= 32 ? whiteColour : greenTop);
    cairo_fill(cr);
    if (g.size >= 32) {
        disc(cr, cx, g.beaconY, g.beacon * 0.6);
        setColour(cr, greenTop);
        cairo_fill(cr);
    }
    return c;
}

// [SECTION] Contact sheet
//
// For looking at the artwork only, never an asset: the main window put together as the
// skin shows it (background, switch, buttons, a status text in the default dark style),
// in its normal and hovered looks, at 1x and 3x; then every picture at 1x and 4x on a
// checkerboard, and the icon's four images on dark and light ground.

void checkerboard(cairo_t* cr, double x, double y, double w, double h)
{
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    for (int row = 0; row * 8 < h; ++row) {
        for (int col = 0; col * 8 < w; ++col) {
            setColour(cr, (row + col) % 2 == 0 ? hex(0xFFFFFF) : hex(0xE4E4E4));
            cairo_rectangle(cr, x + col * 8, y + row * 8, 8, 8);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

void paintScaled(cairo_t* cr, cairo_surface_t* picture, double x, double y, double zoom)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, zoom, zoom);
    cairo_set_source_surface(cr, picture, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
}

const Picture* findPicture(const std::vector<Picture>& pictures, const std::string& path)
{
    for (const Picture& picture : pictures)
        if (picture.path == path)
            return &picture;
    return nullptr;
}

Canvas windowPreview(const std::vector<Picture>& pictures, bool hovered, const char8_t* status)
{
    Canvas c = makeCanvas(300, 160);
    cairo_t* cr = c.cr();
    auto place = [&](const char* name, double x, double y) {
        const Picture* picture = findPicture(pictures, std::string("app/") + name + ".png");
        if (picture == nullptr)
            return;
        SurfacePtr surface = surfaceOf(*picture);
        paintScaled(cr, surface.get(), x, y, 1);
    };
    place("main-background", 0, 0);
    place(hovered ? "play-off" : "play-on", 123, 55);
    place(hovered ? "previous-hover" : "previous-normal", 66, 65);
    place(hovered ? "next-hover" : "next-normal", 200, 65);
    place(hovered ? "more-hover" : "more-normal", 10, 125);
    place(hovered ? "choose-hover" : "choose-normal", 226, 125);
    // The status label: 12-pixel text, black, centred by the label's own estimate.
    LayoutPtr layout = makeLayout(cr, utf8(status), 12);
    double bytes = 0;
    for (const char8_t* p = status; *p != 0; ++p)
        bytes += (*p & 0xC0) != 0x80 ? ((*p & 0x80) != 0 ? 2 : 1) : 0;
    inkLayout(cr, layout.get(), 80 + 70 - 12 * bytes / 4, 132 + 10 - 6, blackColour, 1, 0);
    return c;
}

bool writeContactSheet(
    const std::vector<Picture>& pictures, const std::vector<Picture>& icons, const std::string& file)
{
    constexpr int sheetWidth = 1900;
    constexpr int margin = 16;
    constexpr int label = 18;
    Canvas normal = windowPreview(pictures, false, u8"选择你喜欢的电台吧");
    Canvas hovered = windowPreview(pictures, true, u8"正在缓冲: 45%");

    struct Item {
        cairo_surface_t* surface;
        int width;
        int height;
        int zoom;
        std::string name;
        bool checker;
    };
    std::vector<SurfacePtr> owned;
    std::vector<Item> items;
    items.push_back({ normal.surface.get(), 300, 160, 1, "window 1x", false });
    items.push_back({ hovered.surface.get(), 300, 160, 1, "hover, play-off 1x", false });
    items.push_back({ normal.surface.get(), 300, 160, 3, "window 3x", false });
    items.push_back({ hovered.surface.get(), 300, 160, 3, "hover, play-off 3x", false });
    for (const Picture& picture : pictures) {
        owned.push_back(surfaceOf(picture));
        std::string name = picture.path.substr(4);
        if (picture.width < 300) {
            items.push_back({ owned.back().get(), picture.width, picture.height, 1, name, true });
            items.push_back({ owned.back().get(), picture.width, picture.height, 4, name + " 4x", true });
        }
    }
    for (const Picture& icon : icons) {
        owned.push_back(surfaceOf(icon));
        std::string name = "icon " + std::to_string(icon.width);
        items.push_back({ owned.back().get(), icon.width, icon.height, 1, name, false });
        items.push_back({ owned.back().get(), icon.width, icon.height, 1, name, true });
        if (icon.width <= 48)
            items.push_back({ owned.back().get(), icon.width, icon.height, 4, name + " 4x", true });
    }

    // Flow layout: left to right, a new row when the next item does not fit.
    std::vector<std::pair<int, int>> places;
    int x = margin;
    int y = margin;
    int rowHeight = 0;
    for (const Item& item : items) {
        int w = item.width * item.zoom;
        int h = item.height * item.zoom + label;
        if (x + w + margin > sheetWidth && x > margin) {
            x = margin;
            y += rowHeight + margin;
            rowHeight = 0;
        }
        places.emplace_back(x, y);
        x += std::max(w, 90) + margin;
        rowHeight = std::max(rowHeight, h);
    }
    Canvas sheet = makeCanvas(sheetWidth, y + rowHeight + margin);
    cairo_t* cr = sheet.cr();
    setColour(cr, hex(0x50565E));
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 12);
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        double px = places[i].first;
        double py = places[i].second + label;
        if (item.checker)
            checkerboard(cr, px, py, item.width * item.zoom, item.height * item.zoom);
        paintScaled(cr, item.surface, px, py, item.zoom);
        setColour(cr, hex(0xF0F0F0));
        cairo_move_to(cr, px, places[i].second + 13);
        cairo_show_text(cr, item.name.c_str());
    }
    return cairo_surface_write_to_png(sheet.surface.get(), file.c_str()) == CAIRO_STATUS_SUCCESS;
}

// [SECTION] Main

std::vector<Picture> drawPictures()
{
    std::vector<Picture> out;
    out.push_back(mainBackground());
    out.push_back(pictureOf(stopButton(lightLook), "app/play-on.png"));
    out.push_back(pictureOf(playButton(blackLook), "app/play-off.png"));
    out.push_back(pictureOf(stepButton(lightLook, -1), "app/previous-normal.png"));
    out.push_back(pictureOf(stepButton(greenLook, -1), "app/previous-hover.png"));
    out.push_back(pictureOf(stepButton(lightLook, 1), "app/next-normal.png"));
    out.push_back(pictureOf(stepButton(greenLook, 1), "app/next-hover.png"));
    out.push_back(pictureOf(letteredButton(u8"更多功能", greenButton), "app/more-normal.png"));
    out.push_back(pictureOf(letteredButton(u8"更多功能", blueButton), "app/more-hover.png"));
    out.push_back(pictureOf(letteredButton(u8"选择电台", greenButton), "app/choose-normal.png"));
    out.push_back(pictureOf(letteredButton(u8"选择电台", blueButton), "app/choose-hover.png"));
    return out;
}

// The icon's images, largest first, as the file lists them.
std::vector<Picture> drawIcons()
{
    std::vector<Picture> out;
    for (const IconGeometry& g : iconGeometry)
        out.push_back(pictureOf(windowIcon(g), "icon"));
    return out;
}

constexpr size_t iconFileSize = 82726; // four 32-bit images of 128, 48, 32 and 16 pixels

bool writeFile(const std::filesystem::path& path, const Bytes& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

} // namespace

// Pango and fontconfig keep process-lifetime caches that LeakSanitizer reports as
// leaks at exit in a sanitizer build; this hook only takes effect under LSan.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions()
{
    return "leak:libpango-1.0.so\n"
           "leak:libpangoft2-1.0.so\n"
           "leak:libpangocairo-1.0.so\n"
           "leak:libfontconfig.so\n";
}

int main(int argc, char** argv)
{
    std::string contactSheet;
    if (argc == 4 && std::strcmp(argv[2], "--contact-sheet") == 0)
        contactSheet = argv[3];
    else if (argc != 2) {
        std::fprintf(stderr, "usage: %s <assets folder> [--contact-sheet <file.png>]\n", argv[0]);
        return 2;
    }
    std::filesystem::path folder = argv[1];

    std::vector<Picture> pictures = drawPictures();
    std::vector<Picture> icons = drawIcons();
    if (!gTextError.empty()) {
        std::fprintf(stderr, "gen_app_images: %s\n", gTextError.c_str());
        return 1;
    }
    // Everything is encoded and checked before anything is written.
    std::vector<std::pair<std::string, Bytes>> files;
    for (const Picture& picture : pictures) {
        files.emplace_back(picture.path, encodePng(picture));
        if (files.back().second.empty()) {
            std::fprintf(stderr, "gen_app_images: could not encode %s\n", picture.path.c_str());
            return 1;
        }
    }
    std::vector<const Picture*> iconImages;
    for (const Picture& icon : icons)
        iconImages.push_back(&icon);
    // The same images as PNGs for the desktop's icon theme (the installed copy).
    for (const Picture& icon : icons)
        files.emplace_back("app/icon-" + std::to_string(icon.width) + ".png", encodePng(icon));
    files.emplace_back("app/quorlin.ico", iconFile(iconImages));
    if (files.back().second.size() != iconFileSize) {
        std::fprintf(stderr, "gen_app_images: the icon is %zu bytes, not %zu\n", files.back().second.size(),
            iconFileSize);
        return 1;
    }

    std::error_code error;
    std::filesystem::create_directories(folder / "app", error);
    if (error) {
        std::fprintf(stderr, "gen_app_images: cannot create %s: %s\n", (folder / "app").c_str(),
            error.message().c_str());
        return 1;
    }
    for (const auto& [path, bytes] : files) {
        if (!writeFile(folder / path, bytes)) {
            std::fprintf(stderr, "gen_app_images: cannot write %s\n", (folder / path).c_str());
            return 1;
        }
    }
    if (!contactSheet.empty() && !writeContactSheet(pictures, icons, contactSheet)) {
        std::fprintf(stderr, "gen_app_images: cannot write %s\n", contactSheet.c_str());
        return 1;
    }
    return 0;
}
