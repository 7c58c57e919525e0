// What every painter shares: colour conversion, the numeric conventions, and drawing
// helpers that make, use and delete their drawing objects within the call (nothing is
// cached between paints). Failures of the drawing layer leave that element undrawn.
#pragma once

#include "skin/engine/skin_records.h"
#include "skin/paint/builtin_images.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class GfxGraphics;

// COLORREF 0x00BBGGRR plus an alpha (255 when not given) as ARGB 0xAARRGGBB.
uint32_t toArgb(int32_t colour, int32_t alpha, int32_t alphaGiven);

// Comparisons with the painters' tolerance of 1e-7.
constexpr double paintTolerance = 1e-7;
constexpr bool paintLessEqual(double a, double b) { return a - b <= paintTolerance; }
constexpr bool paintGreaterEqual(double a, double b) { return a - b >= -paintTolerance; }
constexpr bool paintGreater(double a, double b) { return a - b > paintTolerance; }
// A computed count or width as an integer: the fraction dropped (6.9 -> 6, -0.5 -> 0).
int32_t truncateTowardZero(double value);

// The cell's bytes, or the built-in picture's when the cell is empty.
std::span<const uint8_t> imageOrBuiltin(const SkinImage& cell, SkinBuiltinImage builtin);
std::span<const uint8_t> builtinImage(SkinBuiltinImage builtin);

// Decodes the bytes and draws the whole image scaled into the rectangle (pixel units).
// Bytes that do not decode draw nothing.
void drawImageBytes(
    GfxGraphics& graphics, std::span<const uint8_t> bytes, double x, double y, double width, double height);
// The same at the image's own size with its top-left at (x, y); returns the width drawn
// (0 when the bytes do not decode).
int32_t drawImageBytesAtNaturalSize(
    GfxGraphics& graphics, std::span<const uint8_t> bytes, double x, double y);
// The image's width and height in pixels (0, 0 when the bytes do not decode).
void imageBytesSize(std::span<const uint8_t> bytes, int32_t& width, int32_t& height);

// Shapes with an ARGB colour. Outlines and lines with a pen of that width.
void fillRectangle(GfxGraphics& graphics, uint32_t argb, double x, double y, double width, double height);
void strokeRectangle(
    GfxGraphics& graphics, uint32_t argb, double penWidth, double x, double y, double width, double height);
void strokeLine(
    GfxGraphics& graphics, uint32_t argb, double penWidth, double x1, double y1, double x2, double y2);

// The window's frame pen colour: `colour`, or the text style's lineColour when 0, at
// lineAlpha; its width is lineWidth.
uint32_t borderArgb(const SkinWindowRecord& window, int32_t colour);
double borderWidth(const SkinWindowRecord& window);

// The font's size, or the window's fontSize when 0 (FS of the painters' geometry).
double effectiveFontSize(const SkinWindowRecord& window, const SkinFont& font);
// `colour`, or `fallback` when it is 0.
constexpr int32_t colourOr(int32_t colour, int32_t fallback) { return colour != 0 ? colour : fallback; }

// Draws the GBK text with its top-left at (x, y), unclipped, in the font's family (or
// the window's fontName), size (or fontSize) and style, with the colour at the window's
// textAlpha unless alpha is given. An empty text makes no font and no brush.
void drawSkinText(GfxGraphics& graphics, const SkinWindowRecord& window, const SkinFont& font,
    const std::string& text, int32_t colour, double x, double y, int32_t alpha = -1);
