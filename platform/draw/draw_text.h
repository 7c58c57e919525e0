// Font families, fonts and text drawing of the flat 2-D drawing API, over Pango and
// the program's own fontconfig setup (font_config.h). The painters create a family
// and a font from a skin's font name for each paint and draw UTF-16 text with the
// default string format. UI thread only.
#pragma once

#include "platform/draw/draw_status.h"

#include <string_view>

namespace plat {

// A family of the installed fonts, found by name ("宋体" and "SimSun" always exist:
// they stand for a Song-style CJK face). FontFamilyNotFound for any other name
// fontconfig does not know exactly (no fallback to a similar face); InvalidParameter
// for an empty name. `out` is none unless Ok.
[[nodiscard]] GpStatus gdipCreateFontFamilyFromName(std::u16string_view name, GpFontFamily& out);
[[nodiscard]] GpStatus gdipDeleteFontFamily(GpFontFamily family);

// A font of the family at the em size in `unit` (World and Pixel are pixels, Point
// 1/72 inch at 96 dpi, ...) with the style bits (FontStyle*). The font keeps what it
// needs of the family, which may be deleted at once. InvalidParameter for a dead
// family, a size that is not a positive finite number, or the Display unit.
[[nodiscard]] GpStatus gdipCreateFont(
    GpFontFamily family, float emSize, int32_t style, GpUnit unit, GpFont& out);
[[nodiscard]] GpStatus gdipDeleteFont(GpFont font);
[[nodiscard]] GpStatus gdipGetFontSize(GpFont font, float& size);

// Draws the text (up to its first NUL, if any) with the default string format:
// left- and top-aligned, with a leading and trailing padding of 1/6 em. A layout
// rectangle of zero width and height is a point: the text's top-left goes there,
// unwrapped and unclipped. A wider rectangle wraps the text at its width and, when
// it has a height too, clips to it. `format` must be none, the only format there is.
// InvalidParameter for dead objects or non-finite layout values.
[[nodiscard]] GpStatus gdipDrawString(GpGraphics graphics, std::u16string_view text, GpFont font,
    const RectF& layout, GpStringFormat format, GpBrush brush);

} // namespace plat
