// The skin's built-in pictures: encoded bytes (PNG; the window background is a JPEG)
// compiled in from assets/skin. Painters draw them when a control's image cell is
// empty; window set-up and the maximise/restore exchange copy the caption-button ones
// into the records. Callers decode them on each use, as any other image.
#pragma once

#include <cstdint>
#include <string_view>

// Sizes in pixels; the painters stretch most of them into the control's rectangle.
enum class SkinBuiltinImage {
    ArrowUp, // 30 x 30, light square, dark triangle
    ArrowDown, // 30 x 30
    ArrowLeft, // 30 x 30
    ArrowRight, // 32 x 32 (the list view draws it scaled to 30 x 30)
    ArrowUpDark, // 30 x 30, dark square, white triangle: pressed scroll arrow
    ArrowDownDark, // 30 x 30
    CheckOn, // 18 x 18, rounded square with a tick
    CheckOff, // 18 x 18
    CheckDisabled, // 18 x 18
    RadioOn, // 18 x 18, circle with a dot
    RadioOff, // 18 x 18
    RadioDisabled, // 18 x 18
    ButtonNormal, // 79 x 30
    ButtonHover, // 79 x 30
    ButtonPressed, // 79 x 30
    WindowBackground, // 500 x 75 JPEG of 20113 bytes: the caption band, and a disabled button
    ComboBody, // 94 x 30
    ComboArrow, // 30 x 30
    ComboBodyDark, // 94 x 30, open combo box
    ComboArrowDark, // 30 x 30
    SwitchOn, // 70 x 30, thumb left, YES on the right
    SwitchOff, // 70 x 30, ON on the left, thumb right
    StarFace, // 30 x 30
    StarOn, // 16 x 16, on a transparent ground
    StarOff, // 16 x 16
    RatingBox, // 119 x 30
    SpinBox, // 50 x 30, arrows in a strip on the right
    ProgressFill, // 191 x 16
    ProgressEdge, // 1 x 16, RGB(93,173,234)
    SliderThumb, // 9 x 17
    TileCurrent, // 61 x 61 outline, transparent inside
    TileHover, // 61 x 61
    // Caption buttons, 28 x 20 (close: 39 x 20), with alpha. The window shows them at
    // y = -1, so their top row is never seen.
    CaptionMinimiseNormal,
    CaptionMinimiseHover,
    CaptionMinimisePressed,
    CaptionMaximiseNormal,
    CaptionMaximiseHover,
    CaptionMaximisePressed,
    CaptionRestoreNormal, // the maximise button's pictures while the window is maximised
    CaptionRestoreHover,
    CaptionRestorePressed,
    CaptionCloseNormal,
    CaptionCloseHover,
    CaptionClosePressed,
};

// How many values SkinBuiltinImage has (captionClosePressed is the last).
constexpr int32_t skinBuiltinImageCount = static_cast<int32_t>(SkinBuiltinImage::CaptionClosePressed) + 1;

// The encoded bytes of the picture, in static storage for the whole run; empty for a
// value outside the enumeration.
std::string_view builtinImageBytes(SkinBuiltinImage image);
