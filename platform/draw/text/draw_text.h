// Font families, font collections, fonts and text of the flat 2-D drawing API, over
// Pango and the program's own fontconfig setup (font_config.h). The painters create
// a family and a font from a skin's font name for each paint and draw UTF-16 text
// with the default string format; the rest completes the API for the gfx layer.
// UI thread only.
#pragma once

#include "platform/core/handles.h"
#include "platform/draw/draw_status.h"
#include "platform/draw/text/draw_string_format.h"

#include <cstdint>
#include <string_view>

namespace plat {

// Win32's LOGFONTA, byte for byte: the face name is GBK, NUL-terminated.
struct LogFontA {
    int32_t lfHeight = 0; // cell height in pixels when positive, em height when negative
    int32_t lfWidth = 0;
    int32_t lfEscapement = 0;
    int32_t lfOrientation = 0;
    int32_t lfWeight = 0; // 0 and below 600: regular; 600 and more: bold
    uint8_t lfItalic = 0;
    uint8_t lfUnderline = 0;
    uint8_t lfStrikeOut = 0;
    uint8_t lfCharSet = 0;
    uint8_t lfOutPrecision = 0;
    uint8_t lfClipPrecision = 0;
    uint8_t lfQuality = 0;
    uint8_t lfPitchAndFamily = 0;
    char lfFaceName[32] = {};
};
static_assert(sizeof(LogFontA) == 60);

constexpr int32_t familyNameLength = 32; // LF_FACESIZE, terminator included

// ---- Families

// A family of the installed fonts, found by name ("宋体" and "SimSun" always exist:
// they stand for a Song-style CJK face). FontFamilyNotFound for any other name
// fontconfig does not know exactly (no fallback to a similar face); InvalidParameter
// for an empty name. `out` is none unless Ok.
[[nodiscard]] GpStatus gdipCreateFontFamilyFromName(std::u16string_view name, GpFontFamily& out);
// The same in a collection: only the installed fonts exist here, so `collection`
// must be none (InvalidParameter otherwise).
[[nodiscard]] GpStatus gdipCreateFontFamilyFromName(
    std::u16string_view name, GpFontCollection collection, GpFontFamily& out);
[[nodiscard]] GpStatus gdipDeleteFontFamily(GpFontFamily family);
// The installed family fontconfig picks for "sans-serif", "serif" or "monospace";
// a new family each call. FontFamilyNotFound when there is none.
[[nodiscard]] GpStatus gdipGetGenericFontFamilySansSerif(GpFontFamily& out);
[[nodiscard]] GpStatus gdipGetGenericFontFamilySerif(GpFontFamily& out);
[[nodiscard]] GpStatus gdipGetGenericFontFamilyMonospace(GpFontFamily& out);
[[nodiscard]] GpStatus gdipCloneFontFamily(GpFontFamily family, GpFontFamily& out);
// The family's name in `name`, cut to familyNameLength - 1 units and terminated
// (never inside a surrogate pair). The language is accepted and ignored.
[[nodiscard]] GpStatus gdipGetFamilyName(
    GpFontFamily family, char16_t name[familyNameLength], uint16_t language);
// True when a face of the family has the style's weight and slant (underline and
// strikeout are always available: they are drawn lines).
[[nodiscard]] GpStatus gdipIsStyleAvailable(GpFontFamily family, int32_t style, bool& available);
// Design units of the face of that style (the nearest face when it has none).
[[nodiscard]] GpStatus gdipGetEmHeight(GpFontFamily family, int32_t style, uint16_t& emHeight);
[[nodiscard]] GpStatus gdipGetCellAscent(GpFontFamily family, int32_t style, uint16_t& ascent);
[[nodiscard]] GpStatus gdipGetCellDescent(GpFontFamily family, int32_t style, uint16_t& descent);
[[nodiscard]] GpStatus gdipGetLineSpacing(GpFontFamily family, int32_t style, uint16_t& lineSpacing);

// ---- Collections: none is the installed fonts, the only collection there is.

// The installed families: every family fontconfig lists (by its first name), in
// name order, letter case aside. InvalidParameter for a collection that is not none.
[[nodiscard]] GpStatus gdipGetFontCollectionFamilyCount(GpFontCollection collection, int32_t& count);
// The first min(sought, count) families, each a NEW family the caller deletes.
// InvalidParameter for a negative count or a null array with a count.
[[nodiscard]] GpStatus gdipGetFontCollectionFamilyList(
    GpFontCollection collection, int32_t sought, GpFontFamily* families, int32_t& found);

// ---- Fonts

// A font of the family at the em size in `unit` (World and Pixel are pixels, Point
// 1/72 inch at 96 dpi, ...) with the style bits (FontStyle*). The font keeps what it
// needs of the family, which may be deleted at once. InvalidParameter for a dead
// family, a size that is not a positive finite number, or the Display unit.
[[nodiscard]] GpStatus gdipCreateFont(
    GpFontFamily family, float emSize, int32_t style, GpUnit unit, GpFont& out);
[[nodiscard]] GpStatus gdipDeleteFont(GpFont font);
[[nodiscard]] GpStatus gdipCloneFont(GpFont font, GpFont& out);
// The font of the LOGFONTA on a live device context (any, the screen's too), in
// World units of pixels: a negative height is the em size, a positive one the cell
// height (ascent plus descent), 0 the 12-pixel cell of the default GUI font. An
// empty face name is the default GUI font's face. InvalidParameter for a dead
// context; FontFamilyNotFound for a face that is not installed.
[[nodiscard]] GpStatus gdipCreateFontFromLogfontA(Hdc hdc, const LogFontA& logFont, GpFont& out);
// The font selected into the context, as gdipCreateFontFromLogfontA makes it.
[[nodiscard]] GpStatus gdipCreateFontFromDc(Hdc hdc, GpFont& out);
// A NEW family of the font's face, which the caller deletes.
[[nodiscard]] GpStatus gdipGetFamily(GpFont font, GpFontFamily& out);
[[nodiscard]] GpStatus gdipGetFontStyle(GpFont font, int32_t& style);
[[nodiscard]] GpStatus gdipGetFontSize(GpFont font, float& size);
[[nodiscard]] GpStatus gdipGetFontUnit(GpFont font, GpUnit& unit);
// The line spacing of the font (em size x line spacing / em height). With a live
// graphics object in pixels (its device is 96 dpi); with none in the font's unit.
// InvalidParameter for a dead font or graphics object.
[[nodiscard]] GpStatus gdipGetFontHeight(GpFont font, GpGraphics graphics, float& height);
// The line spacing in pixels at `dpi` (which only matters for the physical units).
[[nodiscard]] GpStatus gdipGetFontHeightGivenDpi(GpFont font, float dpi, float& height);
// The font as a LOGFONTA: the em height in pixels, negated; weight 400 or 700;
// italic, underline and strike-out bytes; DEFAULT_CHARSET; the face name in GBK.
// `graphics` must be live.
[[nodiscard]] GpStatus gdipGetLogFontA(GpFont font, GpGraphics graphics, LogFontA& logFont);

// ---- Text
//
// Layout, common to drawing and measuring: the text (up to its first NUL) is laid
// out in lines in the layout rectangle. Width 0 means no width limit (no wrapping,
// and the alignment is about the point x); height 0 means no height limit (the line
// alignment is about the point y). A width wraps the text at word or character
// boundaries (unless NoWrap) within the width less the padding of 1/6 em before
// and after each line (none with the generic typographic format). With a height,
// the lines whose tops lie inside it are shown (only those wholly inside with
// LineLimit) and, with a width too, drawing is clipped to the rectangle (unless
// NoClip). Trailing spaces count in a line's width only with MeasureTrailingSpaces.
// DirectionVertical turns the layout a quarter turn: lines run down the rectangle
// and stack from its right edge leftwards. A none format is the generic default.

// Draws the text with the brush. InvalidParameter for dead objects or non-finite
// layout values.
[[nodiscard]] GpStatus gdipDrawString(GpGraphics graphics, std::u16string_view text, GpFont font,
    const RectF& layout, GpStringFormat format, GpBrush brush);
// The box the laid-out text takes (its shown lines with their padding, within the
// rectangle when drawing clips to it), the UTF-16 units in those lines and the
// number of lines; the empty text is an empty box at the layout's corner. The two
// counts may be null. Same statuses as drawing.
[[nodiscard]] GpStatus gdipMeasureString(GpGraphics graphics, std::u16string_view text, GpFont font,
    const RectF& layout, GpStringFormat format, RectF& boundingBox, int32_t* codepointsFitted,
    int32_t* linesFilled);
// Sets each region to the area its range of the format's measurable character ranges
// takes in the laid-out text (empty when the range is not shown). `count` must
// equal the format's range count and every region must be live, else
// InvalidParameter and no region changes. A range past the text's end is
// InvalidParameter too.
[[nodiscard]] GpStatus gdipMeasureCharacterRanges(GpGraphics graphics, std::u16string_view text, GpFont font,
    const RectF& layout, GpStringFormat format, int32_t count, GpRegion* regions);

// Options of draw driver string, summed.
constexpr int32_t DriverStringOptionsCmapLookup = 1; // the text is characters, not glyph indices
constexpr int32_t DriverStringOptionsVertical = 2;
constexpr int32_t DriverStringOptionsRealizedAdvance = 4; // only the first position is used
constexpr int32_t DriverStringOptionsLimitSubpixel = 8;

// Draws `length` glyphs (glyph indices of the font's face, or characters with
// CmapLookup), each with its baseline origin at its position (or, with
// RealizedAdvance, the first there and each next one its advance on). Vertical
// steps the realized advances downwards. `matrix` (none for none) transforms each
// glyph about its origin. InvalidParameter for dead objects, a negative length, null
// text or positions with a length, non-finite positions or a dead matrix.
[[nodiscard]] GpStatus gdipDrawDriverString(GpGraphics graphics, const char16_t* text, int32_t length,
    GpFont font, GpBrush brush, const PointF* positions, int32_t flags, GpMatrix matrix);

// The gamma of antialiased text, 0..12 (4 unless set); stored and read back: the
// glyphs' coverage is drawn as the font library gives it. InvalidParameter above 12.
[[nodiscard]] GpStatus gdipSetTextContrast(GpGraphics graphics, uint32_t contrast);
[[nodiscard]] GpStatus gdipGetTextContrast(GpGraphics graphics, uint32_t& contrast);

} // namespace plat
