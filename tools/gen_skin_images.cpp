// Draws the skin's built-in pictures, caption-button pictures and border cursors with
// Cairo and writes them under an assets folder: PNGs (8-bit RGBA, straight alpha, no time
// chunk), the window background as a JPEG padded to its fixed size, and .cur files holding
// one 48 x 48 PNG with its hot spot. Same bytes on every run; the outputs are committed.
// Usage: gen_skin_images <assets folder> [--contact-sheet <file.png>]
//
// [SECTION] Palette
// [SECTION] Drawing helpers
// [SECTION] Encoders: PNG, JPEG, .cur
// [SECTION] Letters drawn as strokes (no font needed)
// [SECTION] Control pictures
// [SECTION] Caption buttons
// [SECTION] Window background
// [SECTION] Border cursors
// [SECTION] Contact sheet
// [SECTION] Main

#include "tools/picture_kit.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <jpeglib.h>
#include <memory>
#include <numbers>
#include <png.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace picture;

// [SECTION] Palette

constexpr Rgb whiteColour = hex(0xFFFFFF);
constexpr Rgb faceTop = hex(0xFBFBFB); // near-white faces: top of the gradient
constexpr Rgb faceBottom = hex(0xF0F0F0);
constexpr Rgb hoverTop = hex(0xF0F0F0); // hovered button, one step darker
constexpr Rgb hoverBottom = hex(0xE0E0E0);
constexpr Rgb borderColour = hex(0xB4B4B4); // thin borders, grip lines
constexpr Rgb darkColour = hex(0x5A5A5A); // glyphs on light faces, pressed and open faces
constexpr Rgb darkBorder = hex(0x4A4A4A);
constexpr Rgb disabledColour = hex(0xD8D8D8);
constexpr Rgb disabledBorder = hex(0xC4C4C4);
constexpr Rgb softLine = hex(0xDCDCDC); // the line between the spin box's arrows
constexpr Rgb switchGreyTop = hex(0xA4A4A4); // the lettered half of the switch
constexpr Rgb switchGreyBottom = hex(0x9A9A9A);
constexpr Rgb starOff = hex(0xC8C8C8);
constexpr Rgb accent = hex(0x82BAE3); // RGB(130,186,227): hover and selection
constexpr Rgb progressTop = hex(0xCFE7F8); // progress fill: light blue down to the accent
constexpr Rgb progressMiddle = hex(0xA9D2F0);
constexpr Rgb progressEdgeColour = hex(0x5DADEA); // RGB(93,173,234)
constexpr Rgb captionHoverTop = hex(0x8CC1E9); // caption buttons: light to dark blue
constexpr Rgb captionHoverBottom = hex(0x6AA8D9);
constexpr Rgb captionPressedTop = hex(0x5C9BCC);
constexpr Rgb captionPressedBottom = hex(0x417DAF);
constexpr Rgb closeHover = hex(0xE81123);
constexpr Rgb closePressed = hex(0xB40D1B);
constexpr Rgb backgroundTop = hex(0xF9FAFB); // window background band
constexpr Rgb backgroundBottom = hex(0xECEFEF); // the default window colour below it
constexpr Rgb windowFrame = hex(0x808080); // the frame line a window draws (previews only)

// [SECTION] Drawing helpers

// How a face is filled: a vertical gradient (top to bottom) or one flat colour.
struct Fill {
    Rgb top;
    Rgb bottom;
};
constexpr Fill flat(Rgb colour) { return { colour, colour }; }

// A face filling the rectangle (x, y, w, h) whose 1-pixel border lies on its outermost
// pixels. Strokes run through pixel centres, so straight edges stay crisp.
void face(
    cairo_t* cr, double x, double y, double w, double h, Fill fill, const Rgb* border, double radius = 0)
{
    PatternPtr gradient = verticalGradient(y, h, fill.top, fill.bottom);
    cairo_set_source(cr, gradient.get());
    if (border == nullptr) {
        roundedRectangle(cr, x, y, w, h, radius);
        cairo_fill(cr);
        return;
    }
    roundedRectangle(cr, x + 0.5, y + 0.5, w - 1, h - 1, radius);
    cairo_fill_preserve(cr);
    setColour(cr, *border);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}

void face(cairo_t* cr, const Canvas& canvas, Fill fill, const Rgb* border, double radius = 0)
{
    face(cr, 0, 0, canvas.width, canvas.height, fill, border, radius);
}

enum class Direction { Up, Down, Left, Right };

// A solid isosceles triangle pointing in `direction`, `base` wide and `depth` deep,
// centred across on `cx` (or `cy`) and along on the other coordinate. The base lies on
// a pixel edge, nudged toward the centre, so it stays crisp and the triangle looks
// centred (its weight sits near the base).
void triangle(cairo_t* cr, double cx, double cy, double base, double depth, Direction direction, Rgb colour)
{
    double half = base / 2;
    double offset = std::floor(depth / 2);
    switch (direction) {
    case Direction::Up:
        cairo_move_to(cr, cx - half, cy + offset);
        cairo_line_to(cr, cx + half, cy + offset);
        cairo_line_to(cr, cx, cy + offset - depth);
        break;
    case Direction::Down:
        cairo_move_to(cr, cx - half, cy - offset);
        cairo_line_to(cr, cx + half, cy - offset);
        cairo_line_to(cr, cx, cy - offset + depth);
        break;
    case Direction::Left:
        cairo_move_to(cr, cx + offset, cy - half);
        cairo_line_to(cr, cx + offset, cy + half);
        cairo_line_to(cr, cx + offset - depth, cy);
        break;
    case Direction::Right:
        cairo_move_to(cr, cx - offset, cy - half);
        cairo_line_to(cr, cx - offset, cy + half);
        cairo_line_to(cr, cx - offset + depth, cy);
        break;
    }
    cairo_close_path(cr);
    setColour(cr, colour);
    cairo_fill(cr);
}

// A 1-pixel line between two points (use pixel centres for crisp lines).
void line(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb colour, double width = 1.0)
{
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    setColour(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// [SECTION] Encoders: PNG, JPEG, .cur

// Straight-alpha RGBA rows of an ARGB32 surface (Cairo keeps colour premultiplied).
std::vector<uint8_t> straightRgba(cairo_surface_t* surface)
{
    cairo_surface_flush(surface);
    int width = cairo_image_surface_get_width(surface);
    int height = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            uint32_t pixel = row[x];
            uint32_t alpha = pixel >> 24;
            auto unpremultiply = [alpha](uint32_t channel) -> uint8_t {
                return alpha == 0 ? 0 : static_cast<uint8_t>((channel * 255 + alpha / 2) / alpha);
            };
            uint8_t* out
                = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
            out[0] = unpremultiply((pixel >> 16) & 0xFF);
            out[1] = unpremultiply((pixel >> 8) & 0xFF);
            out[2] = unpremultiply(pixel & 0xFF);
            out[3] = static_cast<uint8_t>(alpha);
        }
    }
    return rgba;
}

// An 8-bit RGBA PNG of the surface with no ancillary chunks: nothing that varies
// between runs. Empty on failure.
Bytes encodePng(cairo_surface_t* surface)
{
    int width = cairo_image_surface_get_width(surface);
    int height = cairo_image_surface_get_height(surface);
    std::vector<uint8_t> rgba = straightRgba(surface);
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        rows[static_cast<size_t>(y)] = &rgba[static_cast<size_t>(y) * static_cast<size_t>(width) * 4];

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
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
        PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

// A baseline JPEG of an RGB24 or ARGB32 surface at the given quality, 4:4:4, optimised
// Huffman tables; when `commentLength` is at least 0 a COM segment of that many data
// bytes follows the JFIF header (4 more bytes of marker and length). libjpeg's default
// error handler ends the program on failure, which suits a generator.
Bytes encodeJpeg(cairo_surface_t* surface, int quality, int commentLength)
{
    cairo_surface_flush(surface);
    int width = cairo_image_surface_get_width(surface);
    int height = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);

    jpeg_compress_struct cinfo {};
    jpeg_error_mgr jerr {};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    cinfo.optimize_coding = TRUE;
    for (int i = 0; i < cinfo.num_components; ++i) {
        cinfo.comp_info[i].h_samp_factor = 1;
        cinfo.comp_info[i].v_samp_factor = 1;
    }
    jpeg_start_compress(&cinfo, TRUE);
    if (commentLength >= 0) {
        // Filler, so the picture has its fixed byte size whatever the coder produced.
        std::string comment = "Quorlin skin: default window background.";
        comment.resize(static_cast<size_t>(commentLength), ' ');
        jpeg_write_marker(&cinfo, JPEG_COM, reinterpret_cast<const JOCTET*>(comment.data()),
            static_cast<unsigned int>(comment.size()));
    }
    std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
    while (cinfo.next_scanline < cinfo.image_height) {
        const auto* pixels
            = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(cinfo.next_scanline) * stride);
        for (int x = 0; x < width; ++x) {
            row[static_cast<size_t>(x) * 3] = static_cast<uint8_t>(pixels[x] >> 16);
            row[static_cast<size_t>(x) * 3 + 1] = static_cast<uint8_t>(pixels[x] >> 8);
            row[static_cast<size_t>(x) * 3 + 2] = static_cast<uint8_t>(pixels[x]);
        }
        JSAMPROW rows[1] = { row.data() };
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    Bytes out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

constexpr int jpegCommentOverhead = 4; // FF FE and the two length bytes

// The JPEG of exactly `target` bytes: the best quality whose plain coding leaves room for
// a COM segment, padded with that segment. Empty when no quality fits.
Bytes encodeJpegOfSize(cairo_surface_t* surface, size_t target)
{
    for (int quality = 100; quality >= 50; --quality) {
        size_t plain = encodeJpeg(surface, quality, -1).size();
        if (plain + jpegCommentOverhead > target || target - plain - jpegCommentOverhead > 65533)
            continue;
        return encodeJpeg(surface, quality, static_cast<int>(target - plain - jpegCommentOverhead));
    }
    return {};
}

// A .cur file: icon directory of type 2 with one entry whose planes and bit-count fields
// carry the hot spot, followed by the PNG.
Bytes cursorFile(const Bytes& png, int width, int height, int hotX, int hotY)
{
    Bytes out;
    putU16(out, 0); // reserved
    putU16(out, 2); // type: cursor
    putU16(out, 1); // one image
    out.push_back(static_cast<uint8_t>(width)); // 0 would mean 256
    out.push_back(static_cast<uint8_t>(height));
    out.push_back(0); // colour count
    out.push_back(0); // reserved
    putU16(out, static_cast<uint32_t>(hotX));
    putU16(out, static_cast<uint32_t>(hotY));
    putU32(out, static_cast<uint32_t>(png.size()));
    putU32(out, 6 + 16); // the image follows the directory
    out.insert(out.end(), png.begin(), png.end());
    return out;
}

// [SECTION] Letters drawn as strokes (no font needed)
//
// The switch's words are drawn from strokes through pixel centres, so they look the same
// on every machine. Each letter fills a box `width` wide from `top` to `bottom` (stroke
// centre lines) starting at x, and returns its width.

constexpr double letterStroke = 1.5;
constexpr double letterGap = 2.0;

enum class Letter { E, N, O, S, Y };

double letterWidth(Letter letter)
{
    switch (letter) {
    case Letter::E:
        return 5;
    case Letter::N:
        return 7;
    case Letter::O:
        return 8;
    case Letter::S:
        return 6;
    case Letter::Y:
        return 8;
    }
    return 0;
}

// An arc of the ellipse centred on (cx, cy) with radii rx, ry added to the path; the
// stroke width stays round because the scale is undone before stroking.
void ellipseArc(
    cairo_t* cr, double cx, double cy, double rx, double ry, double from, double to, bool negative)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    if (negative)
        cairo_arc_negative(cr, 0, 0, 1, from, to);
    else
        cairo_arc(cr, 0, 0, 1, from, to);
    cairo_restore(cr);
}

void drawLetter(cairo_t* cr, Letter letter, double x, double top, double bottom)
{
    double w = letterWidth(letter);
    double middle = (top + bottom) / 2;
    constexpr double degree = std::numbers::pi / 180;
    cairo_new_path(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    // Bevelled joins keep the sharp corners of N and Y inside the letter's box.
    cairo_set_line_join(cr, letter == Letter::E ? CAIRO_LINE_JOIN_MITER : CAIRO_LINE_JOIN_BEVEL);
    switch (letter) {
    case Letter::E:
        cairo_move_to(cr, x + w, top);
        cairo_line_to(cr, x, top);
        cairo_line_to(cr, x, bottom);
        cairo_line_to(cr, x + w, bottom);
        cairo_move_to(cr, x, middle - 0.5);
        cairo_line_to(cr, x + w - 1, middle - 0.5);
        break;
    case Letter::N:
        cairo_move_to(cr, x, bottom);
        cairo_line_to(cr, x, top);
        cairo_line_to(cr, x + w, bottom);
        cairo_line_to(cr, x + w, top);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        break;
    case Letter::O:
        cairo_new_sub_path(cr);
        ellipseArc(cr, x + w / 2, middle, w / 2, (bottom - top) / 2, 0, 2 * std::numbers::pi, false);
        cairo_close_path(cr);
        break;
    case Letter::S: {
        // Two bowls meeting in the middle: the upper one drawn anticlockwise from its
        // upper-right end, the lower one clockwise to its lower-left end.
        double ry = (bottom - top) / 4;
        double rx = w / 2;
        ellipseArc(cr, x + rx, top + ry, rx, ry, -35 * degree, -270 * degree, true);
        ellipseArc(cr, x + rx, bottom - ry, rx, ry, -90 * degree, 145 * degree, false);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        break;
    }
    case Letter::Y:
        cairo_move_to(cr, x, top);
        cairo_line_to(cr, x + w / 2, middle);
        cairo_line_to(cr, x + w, top);
        cairo_move_to(cr, x + w / 2, middle);
        cairo_line_to(cr, x + w / 2, bottom);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        break;
    }
    cairo_set_line_width(cr, letterStroke);
    cairo_stroke(cr);
}

// A word centred on cx, its strokes from top to bottom, in the current source colour.
void drawWord(cairo_t* cr, const std::vector<Letter>& word, double cx, double top, double bottom)
{
    double total = 0;
    for (Letter letter : word)
        total += letterWidth(letter);
    total += letterGap * static_cast<double>(word.size() - 1);
    // Start on a pixel centre so vertical strokes stay sharp.
    double x = static_cast<int>(cx - total / 2) + 0.5;
    cairo_pattern_t* source = cairo_get_source(cr);
    cairo_pattern_reference(source);
    for (Letter letter : word) {
        cairo_set_source(cr, source);
        drawLetter(cr, letter, x, top, bottom);
        x += letterWidth(letter) + letterGap;
    }
    cairo_pattern_destroy(source);
}

// [SECTION] Control pictures

// A light arrow button: gradient face, thin border, dark triangle (30 x 30; 32 x 32 for
// the right arrow, which the list view draws scaled to 30 x 30).
Canvas arrowButton(int size, Direction direction)
{
    Canvas c = makeCanvas(size, size);
    face(c.cr(), c, { faceTop, faceBottom }, &borderColour);
    triangle(c.cr(), size / 2.0, size / 2.0, 10, 5, direction, darkColour);
    return c;
}

// The pressed scroll arrow: dark face, white triangle.
Canvas darkArrowButton(Direction direction)
{
    Canvas c = makeCanvas(30, 30);
    face(c.cr(), c, flat(darkColour), &darkBorder);
    triangle(c.cr(), 15, 15, 10, 5, direction, whiteColour);
    return c;
}

enum class Mark { None, Tick, Dot };

// The 18 x 18 check box (rounded square) or radio button (circle).
Canvas checkMark(bool radio, Mark mark, bool disabled)
{
    Canvas c = makeCanvas(18, 18);
    cairo_t* cr = c.cr();
    Fill fill = disabled ? flat(disabledColour) : Fill { faceTop, faceBottom };
    const Rgb& border = disabled ? disabledBorder : borderColour;
    if (radio) {
        cairo_arc(cr, 9, 9, 8, 0, 2 * std::numbers::pi);
        PatternPtr gradient = verticalGradient(0, 18, fill.top, fill.bottom);
        cairo_set_source(cr, gradient.get());
        cairo_fill_preserve(cr);
        setColour(cr, border);
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
    } else {
        face(cr, c, fill, &border, 2.5);
    }
    if (mark == Mark::Tick) {
        cairo_move_to(cr, 4.5, 9.0);
        cairo_line_to(cr, 7.5, 12.0);
        cairo_line_to(cr, 13.5, 6.0);
        setColour(cr, darkColour);
        cairo_set_line_width(cr, 2.0);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    } else if (mark == Mark::Dot) {
        cairo_arc(cr, 9, 9, 3.5, 0, 2 * std::numbers::pi);
        setColour(cr, darkColour);
        cairo_fill(cr);
    }
    return c;
}

Canvas buttonFace(int width, int height, Fill fill, const Rgb* border)
{
    Canvas c = makeCanvas(width, height);
    face(c.cr(), c, fill, border);
    return c;
}

// The closed combo box's arrow: the body to its left draws the dividing line, so the
// arrow has a border on three sides only.
Canvas comboArrow(bool dark)
{
    Canvas c = makeCanvas(30, 30);
    cairo_t* cr = c.cr();
    face(cr, c, dark ? flat(darkColour) : Fill { faceTop, faceBottom }, nullptr);
    const Rgb& border = dark ? darkBorder : borderColour;
    cairo_move_to(cr, 0, 0.5);
    cairo_line_to(cr, 29.5, 0.5);
    cairo_line_to(cr, 29.5, 29.5);
    cairo_line_to(cr, 0, 29.5);
    setColour(cr, border);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    triangle(cr, 15, 15, 8, 4, Direction::Down, dark ? whiteColour : darkColour);
    return c;
}

// The 70 x 30 switch: a light thumb with grip lines on one half, the grey half with its
// word on the other. `thumbLeft` is the "on" picture (thumb left, YES on the right).
Canvas switchPicture(bool thumbLeft)
{
    Canvas c = makeCanvas(70, 30);
    cairo_t* cr = c.cr();
    constexpr double radius = 3;
    roundedRectangle(cr, 0.5, 0.5, 69, 29, radius);
    cairo_clip(cr);
    // The picture is symmetric: the off picture is the on picture's mirror image, words
    // apart. Thumb: columns 0..34 with its divider on column 34 (on) or 35 (off).
    double thumbX = thumbLeft ? 0 : 35;
    double greyX = thumbLeft ? 35 : 0;
    PatternPtr grey = verticalGradient(0, 30, switchGreyTop, switchGreyBottom);
    cairo_rectangle(cr, greyX, 0, 35, 30);
    cairo_set_source(cr, grey.get());
    cairo_fill(cr);
    PatternPtr light = verticalGradient(0, 30, faceTop, faceBottom);
    cairo_rectangle(cr, thumbX, 0, 35, 30);
    cairo_set_source(cr, light.get());
    cairo_fill(cr);
    double divider = thumbLeft ? 34.5 : 35.5;
    line(cr, divider, 0, divider, 30, borderColour);
    // Grip: three short lines centred on the thumb's middle column.
    double grip = thumbLeft ? 17.5 : 52.5;
    for (int i = -1; i <= 1; ++i)
        line(cr, grip + 3 * i, 10, grip + 3 * i, 20, borderColour);
    cairo_reset_clip(cr);
    roundedRectangle(cr, 0.5, 0.5, 69, 29, radius);
    setColour(cr, borderColour);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);

    setColour(cr, whiteColour);
    if (thumbLeft)
        drawWord(cr, { Letter::Y, Letter::E, Letter::S }, 52.5, 10.5, 19.5);
    else
        drawWord(cr, { Letter::O, Letter::N }, 17.5, 10.5, 19.5);
    return c;
}

// A five-pointed star filling the 16 x 16 picture, point up.
Canvas star(Rgb colour)
{
    Canvas c = makeCanvas(16, 16);
    cairo_t* cr = c.cr();
    constexpr double outer = 7.9;
    constexpr double inner = outer * 0.42;
    // The star is 1.81 outer radii high; centre it vertically.
    double cy = (16 - outer * (1 + std::cos(std::numbers::pi / 5))) / 2 + outer;
    for (int k = 0; k < 10; ++k) {
        double angle = -std::numbers::pi / 2 + k * std::numbers::pi / 5;
        double r = k % 2 == 0 ? outer : inner;
        double x = 8 + r * std::cos(angle);
        double y = cy + r * std::sin(angle);
        if (k == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    setColour(cr, colour);
    cairo_fill(cr);
    return c;
}

// The 50 x 30 spin box: the number sits on the left, the arrows in a strip from column 34
// on, where the pointer code looks for them (upper half and lower half).
Canvas spinBox()
{
    Canvas c = makeCanvas(50, 30);
    cairo_t* cr = c.cr();
    face(cr, c, { faceTop, faceBottom }, &borderColour);
    line(cr, 33.5, 1, 33.5, 29, borderColour);
    line(cr, 34, 15.5, 49, 15.5, softLine);
    triangle(cr, 41.5, 8, 7, 4, Direction::Up, darkColour);
    triangle(cr, 41.5, 22, 7, 4, Direction::Down, darkColour);
    return c;
}

Canvas progressFill()
{
    Canvas c = makeCanvas(191, 16);
    cairo_t* cr = c.cr();
    PatternPtr gradient(cairo_pattern_create_linear(0, 0, 0, 16));
    for (auto [offset, colour] : { std::pair { 0.0, progressTop }, { 0.5, progressMiddle }, { 1.0, accent } })
        cairo_pattern_add_color_stop_rgb(gradient.get(), offset, colour.r, colour.g, colour.b);
    cairo_rectangle(cr, 0, 0, 191, 16);
    cairo_set_source(cr, gradient.get());
    cairo_fill(cr);
    return c;
}

Canvas progressEdge()
{
    Canvas c = makeCanvas(1, 16);
    cairo_rectangle(c.cr(), 0, 0, 1, 16);
    setColour(c.cr(), progressEdgeColour);
    cairo_fill(c.cr());
    return c;
}

// The 9 x 17 slider grip: a light rounded face with a column of dark dots.
Canvas sliderThumb()
{
    Canvas c = makeCanvas(9, 17);
    cairo_t* cr = c.cr();
    face(cr, c, { faceTop, faceBottom }, &borderColour, 1.5);
    setColour(cr, darkColour);
    for (int row = 4; row <= 12; row += 2) {
        cairo_rectangle(cr, 4, row, 1, 1);
        cairo_fill(cr);
    }
    return c;
}

// The 61 x 61 page-tab outline, transparent inside.
Canvas tileOutline(Rgb colour)
{
    Canvas c = makeCanvas(61, 61);
    cairo_t* cr = c.cr();
    roundedRectangle(cr, 0.5, 0.5, 60, 60, 3);
    setColour(cr, colour);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    return c;
}

// [SECTION] Caption buttons
//
// 28 x 20 (minimise, maximise, restore) and 39 x 20 (close). The window places them at
// y = -1, so row 0 is never seen; glyphs are centred in rows 1..19. Normal: a dark glyph on
// a transparent ground, so the caption band shows through. Hover and pressed: a white
// glyph on a light-to-dark blue fill (close: on red).

enum class CaptionGlyph { Minimise, Maximise, Restore, Close };
enum class CaptionState { Normal, Hover, Pressed };

Canvas captionButton(CaptionGlyph glyph, CaptionState state)
{
    int width = glyph == CaptionGlyph::Close ? 39 : 28;
    Canvas c = makeCanvas(width, 20);
    cairo_t* cr = c.cr();
    Rgb ink = darkColour;
    if (state != CaptionState::Normal) {
        ink = whiteColour;
        Fill fill = glyph == CaptionGlyph::Close
            ? flat(state == CaptionState::Hover ? closeHover : closePressed)
            : (state == CaptionState::Hover ? Fill { captionHoverTop, captionHoverBottom }
                                            : Fill { captionPressedTop, captionPressedBottom });
        face(cr, c, fill, nullptr);
    }
    setColour(cr, ink);
    cairo_set_line_width(cr, 1.0);
    switch (glyph) {
    case CaptionGlyph::Minimise:
        cairo_rectangle(cr, 9, 10, 10, 1);
        cairo_fill(cr);
        break;
    case CaptionGlyph::Maximise:
        cairo_rectangle(cr, 9.5, 5.5, 9, 9);
        cairo_stroke(cr);
        break;
    case CaptionGlyph::Restore:
        // The back window shows only where the front one does not cover it.
        cairo_save(cr);
        cairo_rectangle(cr, 0, 0, width, 20);
        cairo_rectangle(cr, 9, 7, 8, 8);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_clip(cr);
        cairo_rectangle(cr, 11.5, 5.5, 7, 7);
        cairo_stroke(cr);
        cairo_restore(cr);
        setColour(cr, ink);
        cairo_rectangle(cr, 9.5, 7.5, 7, 7);
        cairo_stroke(cr);
        break;
    case CaptionGlyph::Close:
        // Two one-pixel diagonals of 11 pixels crossing on pixel (19, 10).
        for (int i = 0; i <= 10; ++i) {
            cairo_rectangle(cr, 14 + i, 5 + i, 1, 1);
            cairo_rectangle(cr, 24 - i, 5 + i, 1, 1);
        }
        cairo_fill(cr);
        break;
    }
    return c;
}

// [SECTION] Window background
//
// 500 x 75, stretched over the caption band (24 to 80 pixels high in practice): a soft
// light gradient ending in the default window colour, a fine paper grain, and faint
// concentric radio waves on the right, clear of the title at the top left.

Canvas windowBackground()
{
    Canvas c = makeCanvas(500, 75);
    cairo_t* cr = c.cr();
    PatternPtr gradient = verticalGradient(0, 75, backgroundTop, backgroundBottom);
    cairo_rectangle(cr, 0, 0, 500, 75);
    cairo_set_source(cr, gradient.get());
    cairo_fill(cr);
    // Waves: arcs round a centre below the right end of the band, fading leftwards.
    PatternPtr fade(cairo_pattern_create_linear(180, 0, 500, 0));
    cairo_pattern_add_color_stop_rgba(fade.get(), 0, accent.r, accent.g, accent.b, 0.0);
    cairo_pattern_add_color_stop_rgba(fade.get(), 1, accent.r, accent.g, accent.b, 0.22);
    cairo_set_line_width(cr, 1.5);
    for (int ring = 0; ring < 12; ++ring) {
        cairo_new_path(cr);
        cairo_arc(cr, 455, 110, 36 + ring * 17, 0, 2 * std::numbers::pi);
        cairo_set_source(cr, fade.get());
        cairo_stroke(cr);
    }
    // Grain: +-2 levels of brightness, the same for all three channels.
    cairo_surface_flush(c.surface.get());
    unsigned char* data = cairo_image_surface_get_data(c.surface.get());
    int stride = cairo_image_surface_get_stride(c.surface.get());
    for (int y = 0; y < 75; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < 500; ++x) {
            int delta
                = static_cast<int>(grainHash(static_cast<uint32_t>(x), static_cast<uint32_t>(y)) % 5) - 2;
            uint32_t pixel = row[x];
            uint32_t out = 0xFF000000u;
            for (int shift = 0; shift <= 16; shift += 8) {
                int channel = static_cast<int>((pixel >> shift) & 0xFF) + delta;
                channel = channel < 0 ? 0 : (channel > 255 ? 255 : channel);
                out |= static_cast<uint32_t>(channel) << shift;
            }
            row[x] = out;
        }
    }
    cairo_surface_mark_dirty(c.surface.get());
    return c;
}

// [SECTION] Border cursors
//
// 48 x 48, transparent: black shapes with a 1-pixel white outline. The outline is a
// 2-pixel white stroke of the shape's edge, half of which the black fill then covers.

void outlinedShape(cairo_t* cr)
{
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_set_line_width(cr, 2.0);
    setColour(cr, whiteColour);
    cairo_stroke_preserve(cr);
    setColour(cr, hex(0x000000));
    cairo_fill(cr);
}

// The pointer arrow with its tip on pixel (1, 0): the left edge runs down column 1.
Canvas arrowCursor()
{
    Canvas c = makeCanvas(48, 48);
    cairo_t* cr = c.cr();
    struct Point {
        double x;
        double y;
    };
    // Edges vertical, horizontal or at 45 degrees where they can be; the tail's two
    // sides are parallel, two down for one across.
    const Point shape[] = { { 0, 0 }, { 0, 17 }, { 4, 13 }, { 7, 19 }, { 9.5, 18 }, { 6.5, 12 }, { 12, 12 } };
    for (const Point& p : shape)
        cairo_line_to(cr, 1 + p.x, p.y);
    cairo_close_path(cr);
    outlinedShape(cr);
    return c;
}

// The shape of a double-headed arrow along the x axis, centred on 0.
struct DoubleArrow {
    double half; // centre to tip
    double depth; // head length
    double wing; // head half-width
    double shaft; // shaft half-width
};

// Straight: tips and the heads' back edges on pixel edges, a one-pixel shaft through
// the hot spot's row or column.
constexpr DoubleArrow straightArrow { 11.5, 5, 4.5, 0.5 };
// Diagonal: right-angled heads whose sides, once turned by 45 degrees, run along pixel
// edges 6 pixels long, tips 7.5 pixels from the hot spot's centre in x and y.
constexpr DoubleArrow diagonalArrow { 7.5 * std::numbers::sqrt2, 3 * std::numbers::sqrt2,
    3 * std::numbers::sqrt2, 0.7 };

// A double-headed arrow centred on the middle of pixel (hotX, hotY), turned by `angle`
// from the horizontal.
Canvas resizeCursor(int hotX, int hotY, double angle, DoubleArrow arrow)
{
    Canvas c = makeCanvas(48, 48);
    cairo_t* cr = c.cr();
    double h = arrow.half;
    double back = arrow.half - arrow.depth;
    const double shape[][2] = { { h, 0 }, { back, arrow.wing }, { back, arrow.shaft }, { -back, arrow.shaft },
        { -back, arrow.wing }, { -h, 0 }, { -back, -arrow.wing }, { -back, -arrow.shaft },
        { back, -arrow.shaft }, { back, -arrow.wing } };
    cairo_save(cr);
    cairo_translate(cr, hotX + 0.5, hotY + 0.5);
    cairo_rotate(cr, angle);
    for (const auto& p : shape)
        cairo_line_to(cr, p[0], p[1]);
    cairo_close_path(cr);
    cairo_restore(cr);
    outlinedShape(cr);
    return c;
}

// [SECTION] Contact sheet
//
// Every picture at 4 x zoom, nearest neighbour, on a checkerboard (transparency shows),
// with its name; cursors with their hot spot framed in red; and two caption bands laid
// out as a window shows them. For looking at the artwork only: not an asset.

struct Output {
    std::string path; // relative to the assets folder
    Canvas canvas;
    Bytes bytes;
    int hotX = -1; // cursors only
    int hotY = -1;
};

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

void paintScaled(
    cairo_t* cr, cairo_surface_t* picture, double x, double y, double sx, double sy, bool nearest)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, sx, sy);
    cairo_set_source_surface(cr, picture, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), nearest ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

const Output* findOutput(const std::vector<Output>& outputs, const std::string& path)
{
    for (const Output& output : outputs)
        if (output.path == path)
            return &output;
    return nullptr;
}

// A window's caption band at 1:1 (drawn then zoomed): the background stretched into
// width x captionHeight over the window colour, the grey frame and separator, and the
// given caption buttons at their layout positions.
Canvas captionPreview(const std::vector<Output>& outputs, int width, int height, int captionHeight,
    const std::vector<std::pair<std::string, int>>& buttons)
{
    Canvas c = makeCanvas(width, height);
    cairo_t* cr = c.cr();
    setColour(cr, backgroundBottom);
    cairo_paint(cr);
    const Output* background = findOutput(outputs, "skin/window-background.jpg");
    if (background != nullptr)
        paintScaled(cr, background->canvas.surface.get(), 0, 0, width / 500.0, captionHeight / 75.0, false);
    cairo_rectangle(cr, 0.5, 0.5, width - 1, height - 1);
    setColour(cr, windowFrame);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    line(cr, 0, captionHeight + 0.5, width, captionHeight + 0.5, windowFrame);
    for (const auto& [path, x] : buttons) {
        const Output* button = findOutput(outputs, path);
        if (button != nullptr)
            paintScaled(cr, button->canvas.surface.get(), x, -1, 1, 1, true);
    }
    return c;
}

bool writeContactSheet(const std::vector<Output>& outputs, const std::string& file)
{
    constexpr int zoom = 4;
    constexpr int sheetWidth = 2100;
    constexpr int margin = 16;
    constexpr int label = 18;
    std::vector<Canvas> previews;
    previews.push_back(captionPreview(outputs, 200, 100, 80,
        { { "skin/caption-minimise-normal.png", 105 }, { "skin/caption-maximise-hover.png", 133 },
            { "skin/caption-close-normal.png", 161 } }));
    previews.push_back(captionPreview(outputs, 200, 100, 80,
        { { "skin/caption-minimise-pressed.png", 105 }, { "skin/caption-restore-normal.png", 133 },
            { "skin/caption-close-hover.png", 161 } }));
    previews.push_back(captionPreview(outputs, 400, 40, 24, { { "skin/caption-close-normal.png", 361 } }));

    struct Item {
        const Canvas* canvas;
        std::string name;
        int hotX;
        int hotY;
    };
    std::vector<Item> items;
    for (const Output& output : outputs)
        items.push_back({ &output.canvas, output.path, output.hotX, output.hotY });
    for (const Canvas& preview : previews)
        items.push_back({ &preview, "preview", -1, -1 });

    // Flow layout: left to right, a new row when the next item does not fit.
    struct Place {
        int x;
        int y;
    };
    std::vector<Place> places;
    int x = margin;
    int y = margin;
    int rowHeight = 0;
    for (const Item& item : items) {
        int w = item.canvas->width * zoom;
        int h = item.canvas->height * zoom + label;
        if (x + w + margin > sheetWidth && x > margin) {
            x = margin;
            y += rowHeight + margin;
            rowHeight = 0;
        }
        places.push_back({ x, y });
        x += std::max(w, 200) + margin;
        rowHeight = std::max(rowHeight, h);
    }
    int sheetHeight = y + rowHeight + margin;

    Canvas sheet = makeCanvas(sheetWidth, sheetHeight);
    cairo_t* cr = sheet.cr();
    setColour(cr, hex(0xC8CCD0));
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 12);
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        double px = places[i].x;
        double py = places[i].y + label;
        double w = item.canvas->width * zoom;
        double h = item.canvas->height * zoom;
        checkerboard(cr, px, py, w, h);
        paintScaled(cr, item.canvas->surface.get(), px, py, zoom, zoom, true);
        if (item.hotX >= 0) {
            cairo_rectangle(cr, px + item.hotX * zoom + 0.5, py + item.hotY * zoom + 0.5, zoom - 1, zoom - 1);
            setColour(cr, hex(0xFF0000));
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
        setColour(cr, hex(0x202020));
        cairo_move_to(cr, px, places[i].y + 13);
        std::string name = item.name;
        if (name.starts_with("skin/"))
            name = name.substr(5);
        cairo_show_text(cr, name.c_str());
    }
    return cairo_surface_write_to_png(sheet.surface.get(), file.c_str()) == CAIRO_STATUS_SUCCESS;
}

// [SECTION] Main

constexpr size_t backgroundJpegSize = 20113;

void addPng(std::vector<Output>& outputs, const std::string& name, Canvas canvas)
{
    Output output;
    output.path = "skin/" + name + ".png";
    output.bytes = encodePng(canvas.surface.get());
    output.canvas = std::move(canvas);
    outputs.push_back(std::move(output));
}

void addCursor(std::vector<Output>& outputs, const std::string& name, Canvas canvas, int hotX, int hotY)
{
    Output output;
    output.path = "cursors/cursor-" + name + ".cur";
    output.bytes = cursorFile(encodePng(canvas.surface.get()), canvas.width, canvas.height, hotX, hotY);
    output.canvas = std::move(canvas);
    output.hotX = hotX;
    output.hotY = hotY;
    outputs.push_back(std::move(output));
}

std::vector<Output> drawEverything()
{
    std::vector<Output> out;
    addPng(out, "arrow-up", arrowButton(30, Direction::Up));
    addPng(out, "arrow-down", arrowButton(30, Direction::Down));
    addPng(out, "arrow-left", arrowButton(30, Direction::Left));
    addPng(out, "arrow-right", arrowButton(32, Direction::Right));
    addPng(out, "arrow-up-dark", darkArrowButton(Direction::Up));
    addPng(out, "arrow-down-dark", darkArrowButton(Direction::Down));
    addPng(out, "check-on", checkMark(false, Mark::Tick, false));
    addPng(out, "check-off", checkMark(false, Mark::None, false));
    addPng(out, "check-disabled", checkMark(false, Mark::None, true));
    addPng(out, "radio-on", checkMark(true, Mark::Dot, false));
    addPng(out, "radio-off", checkMark(true, Mark::None, false));
    addPng(out, "radio-disabled", checkMark(true, Mark::None, true));
    addPng(out, "button-normal", buttonFace(79, 30, { faceTop, faceBottom }, &borderColour));
    addPng(out, "button-hover", buttonFace(79, 30, { hoverTop, hoverBottom }, &borderColour));
    addPng(out, "button-pressed", buttonFace(79, 30, flat(darkColour), nullptr));

    Output background;
    background.path = "skin/window-background.jpg";
    background.canvas = windowBackground();
    background.bytes = encodeJpegOfSize(background.canvas.surface.get(), backgroundJpegSize);
    out.push_back(std::move(background));

    addPng(out, "combo-body", buttonFace(94, 30, { faceTop, faceBottom }, &borderColour));
    addPng(out, "combo-arrow", comboArrow(false));
    addPng(out, "combo-body-dark", buttonFace(94, 30, flat(darkColour), &darkBorder));
    addPng(out, "combo-arrow-dark", comboArrow(true));
    addPng(out, "switch-on", switchPicture(true));
    addPng(out, "switch-off", switchPicture(false));
    addPng(out, "star-face", buttonFace(30, 30, { faceTop, faceBottom }, &borderColour));
    addPng(out, "star-on", star(darkColour));
    addPng(out, "star-off", star(starOff));
    addPng(out, "rating-box", buttonFace(119, 30, { faceTop, faceBottom }, &borderColour));
    addPng(out, "spin-box", spinBox());
    addPng(out, "progress-fill", progressFill());
    addPng(out, "progress-edge", progressEdge());
    addPng(out, "slider-thumb", sliderThumb());
    addPng(out, "tile-current", tileOutline(borderColour));
    addPng(out, "tile-hover", tileOutline(accent));

    const struct {
        const char* name;
        CaptionGlyph glyph;
    } glyphs[] = { { "minimise", CaptionGlyph::Minimise }, { "maximise", CaptionGlyph::Maximise },
        { "restore", CaptionGlyph::Restore }, { "close", CaptionGlyph::Close } };
    const struct {
        const char* name;
        CaptionState state;
    } states[] = { { "normal", CaptionState::Normal }, { "hover", CaptionState::Hover },
        { "pressed", CaptionState::Pressed } };
    for (const auto& glyph : glyphs)
        for (const auto& state : states)
            addPng(out, std::string("caption-") + glyph.name + "-" + state.name,
                captionButton(glyph.glyph, state.state));

    addCursor(out, "arrow", arrowCursor(), 1, 0);
    addCursor(out, "we", resizeCursor(17, 7, 0, straightArrow), 17, 7);
    addCursor(out, "ns", resizeCursor(7, 17, std::numbers::pi / 2, straightArrow), 7, 17);
    addCursor(out, "nwse", resizeCursor(12, 12, std::numbers::pi / 4, diagonalArrow), 12, 12);
    addCursor(out, "nesw", resizeCursor(12, 12, -std::numbers::pi / 4, diagonalArrow), 12, 12);
    return out;
}

bool writeFile(const std::filesystem::path& path, const Bytes& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

} // namespace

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

    std::vector<Output> outputs = drawEverything();
    // Everything is checked before anything is written.
    for (const Output& output : outputs) {
        if (output.bytes.empty()) {
            std::fprintf(stderr, "gen_skin_images: could not encode %s\n", output.path.c_str());
            return 1;
        }
    }
    const Output* background = findOutput(outputs, "skin/window-background.jpg");
    if (background == nullptr || background->bytes.size() != backgroundJpegSize) {
        std::fprintf(stderr, "gen_skin_images: the window background is not %zu bytes\n", backgroundJpegSize);
        return 1;
    }

    for (const char* sub : { "skin", "cursors" }) {
        std::error_code error;
        std::filesystem::create_directories(folder / sub, error);
        if (error) {
            std::fprintf(stderr, "gen_skin_images: cannot create %s: %s\n", (folder / sub).c_str(),
                error.message().c_str());
            return 1;
        }
    }
    for (const Output& output : outputs) {
        if (!writeFile(folder / output.path, output.bytes)) {
            std::fprintf(stderr, "gen_skin_images: cannot write %s\n", (folder / output.path).c_str());
            return 1;
        }
    }
    if (!contactSheet.empty() && !writeContactSheet(outputs, contactSheet)) {
        std::fprintf(stderr, "gen_skin_images: cannot write %s\n", contactSheet.c_str());
        return 1;
    }
    return 0;
}
