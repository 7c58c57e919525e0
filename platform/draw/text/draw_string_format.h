// String formats of the flat 2-D drawing API: how draw string and measure string lay
// text out in its rectangle (flags, alignment, trimming, hot-key prefix, tab stops,
// digit substitution, measurable character ranges). The gfx layer's GfxStringFormat
// wraps them; a none format (0) everywhere means the generic default. UI thread only.
#pragma once

#include "platform/draw/draw_status.h"

#include <cstdint>

namespace plat {

// Format flag bits, summed.
constexpr int32_t StringFormatFlagsDirectionRightToLeft = 0x0001;
constexpr int32_t StringFormatFlagsDirectionVertical = 0x0002;
constexpr int32_t StringFormatFlagsNoFitBlackBox = 0x0004;
constexpr int32_t StringFormatFlagsDisplayFormatControl = 0x0020;
constexpr int32_t StringFormatFlagsNoFontFallback = 0x0400;
constexpr int32_t StringFormatFlagsMeasureTrailingSpaces = 0x0800;
constexpr int32_t StringFormatFlagsNoWrap = 0x1000;
constexpr int32_t StringFormatFlagsLineLimit = 0x2000;
constexpr int32_t StringFormatFlagsNoClip = 0x4000;

// Near is the left (top) edge in left-to-right text, the right edge in right-to-left.
enum class GpStringAlignment : int32_t {
    Near = 0,
    Center = 1,
    Far = 2,
};

// What happens to text that does not fit the layout rectangle: None and Character
// and Word cut the last line (Character and Word end it at the last whole character
// or word that fits on it); the Ellipsis modes end it with an ellipsis, Path keeps
// the end of the text and puts the ellipsis in the middle.
enum class GpStringTrimming : int32_t {
    None = 0,
    Character = 1,
    Word = 2,
    EllipsisCharacter = 3,
    EllipsisWord = 4,
    EllipsisPath = 5,
};

// '&' in the text: None draws it; Show hides it and underlines the next character;
// Hide hides it. "&&" is one '&' in Show and Hide.
enum class GpHotkeyPrefix : int32_t {
    None = 0,
    Show = 1,
    Hide = 2,
};

enum class GpStringDigitSubstitute : int32_t {
    User = 0,
    None = 1,
    National = 2,
    Traditional = 3,
};

// A run of UTF-16 units: `first` and `length` (a negative length runs backwards
// from first, as the range [first + length, first)).
struct CharacterRange {
    int32_t first = 0;
    int32_t length = 0;
};

// The most ranges one format holds, as in GDI+.
constexpr int32_t maxMeasurableCharacterRanges = 32;

// A new format: the generic default's settings with the flags and language given
// (the language is stored; text is laid out the same whatever it is).
[[nodiscard]] GpStatus gdipCreateStringFormat(int32_t flags, uint16_t language, GpStringFormat& out);
// InvalidParameter for a dead format (deleting twice, say).
[[nodiscard]] GpStatus gdipDeleteStringFormat(GpStringFormat format);
// Each call makes a NEW format with the generic settings, owned and deleted by the
// caller (so changing one never changes what another caller gets). Default: no
// flags, Near, Near, Character trimming, 1/6 em padding before and after each line.
// Typographic: NoFitBlackBox | LineLimit | NoClip, no trimming, no padding.
[[nodiscard]] GpStatus gdipStringFormatGetGenericDefault(GpStringFormat& out);
[[nodiscard]] GpStatus gdipStringFormatGetGenericTypographic(GpStringFormat& out);
[[nodiscard]] GpStatus gdipCloneStringFormat(GpStringFormat format, GpStringFormat& out);

// Setters and getters: InvalidParameter for a dead format or a value outside its
// enumeration; a getter's output is 0 then.
[[nodiscard]] GpStatus gdipSetStringFormatFlags(GpStringFormat format, int32_t flags);
[[nodiscard]] GpStatus gdipGetStringFormatFlags(GpStringFormat format, int32_t& flags);
[[nodiscard]] GpStatus gdipSetStringFormatAlign(GpStringFormat format, GpStringAlignment align);
[[nodiscard]] GpStatus gdipGetStringFormatAlign(GpStringFormat format, GpStringAlignment& align);
[[nodiscard]] GpStatus gdipSetStringFormatLineAlign(GpStringFormat format, GpStringAlignment align);
[[nodiscard]] GpStatus gdipGetStringFormatLineAlign(GpStringFormat format, GpStringAlignment& align);
[[nodiscard]] GpStatus gdipSetStringFormatTrimming(GpStringFormat format, GpStringTrimming trimming);
[[nodiscard]] GpStatus gdipGetStringFormatTrimming(GpStringFormat format, GpStringTrimming& trimming);
[[nodiscard]] GpStatus gdipSetStringFormatHotkeyPrefix(GpStringFormat format, GpHotkeyPrefix prefix);
[[nodiscard]] GpStatus gdipGetStringFormatHotkeyPrefix(GpStringFormat format, GpHotkeyPrefix& prefix);

// Tab stops: the first lies `firstTabOffset` + tabStops[0] from the line's start,
// each next one tabStops[i] after the one before; past the last, stops repeat at the
// last distance. Count 0 clears them (tabs then advance to the next multiple of
// eight spaces). InvalidParameter for a negative count, a null array with a count,
// or a non-finite or negative value.
[[nodiscard]] GpStatus gdipSetStringFormatTabStops(
    GpStringFormat format, float firstTabOffset, int32_t count, const float* tabStops);
[[nodiscard]] GpStatus gdipGetStringFormatTabStopCount(GpStringFormat format, int32_t& count);
// Writes min(count, stored) stops; InvalidParameter for a negative count.
[[nodiscard]] GpStatus gdipGetStringFormatTabStops(
    GpStringFormat format, int32_t count, float& firstTabOffset, float* tabStops);

// Stored and read back; digits are drawn as they are whatever the method.
[[nodiscard]] GpStatus gdipSetStringFormatDigitSubstitution(
    GpStringFormat format, uint16_t language, GpStringDigitSubstitute method);
[[nodiscard]] GpStatus gdipGetStringFormatDigitSubstitution(
    GpStringFormat format, uint16_t* language, GpStringDigitSubstitute* method);

// Replaces the format's ranges (count 0 clears them). InvalidParameter for a
// negative count, a null array with a count, or a range whose first unit is
// negative; ValueOverflow for more than maxMeasurableCharacterRanges.
[[nodiscard]] GpStatus gdipSetStringFormatMeasurableCharacterRanges(
    GpStringFormat format, int32_t count, const CharacterRange* ranges);
[[nodiscard]] GpStatus gdipGetStringFormatMeasurableCharacterRangeCount(
    GpStringFormat format, int32_t& count);

} // namespace plat
