// The skin's built-in pictures: encoded bytes (PNG; the window background is a JPEG)
// compiled in from assets/skin. Painters draw them when a control's image cell is
// empty; window set-up and the maximise/restore exchange copy the caption-button ones
// into the records. Callers decode them on each use, as any other image.
#pragma once

#include <cstdint>
#include <string_view>

// Sizes in pixels; the painters stretch most of them into the control's rectangle.
enum class SkinBuiltinImage {
    arrowUp, // 30 x 30, light square, dark triangle
    arrowDown, // 30 x 30
    arrowLeft, // 30 x 30
    arrowRight, // 32 x 32 (the list view draws it scaled to 30 x 30)
    arrowUpDark, // 30 x 30, dark square, white triangle: pressed scroll arrow
    arrowDownDark, // 30 x 30
    checkOn, // 18 x 18, rounded square with a tick
    checkOff, // 18 x 18
    checkDisabled, // 18 x 18
    radioOn, // 18 x 18, circle with a dot
    radioOff, // 18 x 18
    radioDisabled, // 18 x 18
    buttonNormal, // 79 x 30
    buttonHover, // 79 x 30
    buttonPressed, // 79 x 30
    windowBackground, // 500 x 75 JPEG of 20113 bytes: the caption band, and a disabled button
    comboBody, // 94 x 30
    comboArrow, // 30 x 30
    comboBodyDark, // 94 x 30, open combo box
    comboArrowDark, // 30 x 30
    switchOn, // 70 x 30, thumb left, YES on the right
    switchOff, // 70 x 30, ON on the left, thumb right
    starFace, // 30 x 30
    starOn, // 16 x 16, on a transparent ground
    starOff, // 16 x 16
    ratingBox, // 119 x 30
    spinBox, // 50 x 30, arrows in a strip on the right
    progressFill, // 191 x 16
    progressEdge, // 1 x 16, RGB(93,173,234)
    sliderThumb, // 9 x 17
    tileCurrent, // 61 x 61 outline, transparent inside
    tileHover, // 61 x 61
    // Caption buttons, 28 x 20 (close: 39 x 20), with alpha. The window shows them at
    // y = -1, so their top row is never seen.
    captionMinimiseNormal,
    captionMinimiseHover,
    captionMinimisePressed,
    captionMaximiseNormal,
    captionMaximiseHover,
    captionMaximisePressed,
    captionRestoreNormal, // the maximise button's pictures while the window is maximised
    captionRestoreHover,
    captionRestorePressed,
    captionCloseNormal,
    captionCloseHover,
    captionClosePressed,
};

// How many values SkinBuiltinImage has (captionClosePressed is the last).
constexpr int32_t kSkinBuiltinImageCount = static_cast<int32_t>(SkinBuiltinImage::captionClosePressed) + 1;

// The encoded bytes of the picture, in static storage for the whole run; empty for a
// value outside the enumeration.
std::string_view builtinImageBytes(SkinBuiltinImage image);
