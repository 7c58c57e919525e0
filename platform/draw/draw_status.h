// The value types of the flat 2-D drawing API: GDI+'s status codes, units, smoothing
// modes, font styles and layout rectangles, and the opaque handle types of its
// objects. Included by every draw_*.h and by the gfx layer that wraps them.
#pragma once

#include <cstdint>

namespace plat {

// GDI+'s documented status values; every flat operation returns one.
enum class GpStatus : int32_t {
    Ok = 0,
    GenericError = 1,
    InvalidParameter = 2,
    OutOfMemory = 3,
    ObjectBusy = 4,
    InsufficientBuffer = 5,
    NotImplemented = 6,
    Win32Error = 7,
    WrongState = 8,
    Aborted = 9,
    FileNotFound = 10,
    ValueOverflow = 11,
    AccessDenied = 12,
    UnknownImageFormat = 13,
    FontFamilyNotFound = 14,
    FontStyleNotFound = 15,
    NotTrueTypeFont = 16,
    UnsupportedGdiplusVersion = 17,
    GdiplusNotInitialized = 18,
    PropertyNotFound = 19,
    PropertyNotSupported = 20,
};

// Units of pens, fonts, source rectangles and pages. World units are what a graphics
// object's world and page transforms map to pixels (pixels by default); physical
// units convert at 96 pixels per inch.
enum class GpUnit : int32_t {
    World = 0,
    Display = 1,
    Pixel = 2,
    Point = 3,
    Inch = 4,
    Document = 5,
    Millimeter = 6,
};

// None, Default and HighSpeed draw aliased; HighQuality and the AntiAlias modes
// blend the edges.
enum class GpSmoothingMode : int32_t {
    Invalid = -1,
    Default = 0,
    HighSpeed = 1,
    HighQuality = 2,
    None = 3,
    AntiAlias = 4,
    AntiAlias8x4 = 5,
    AntiAlias8x8 = 6,
};

// Font style bits, summed.
constexpr int32_t FontStyleRegular = 0;
constexpr int32_t FontStyleBold = 1;
constexpr int32_t FontStyleItalic = 2;
constexpr int32_t FontStyleUnderline = 4;
constexpr int32_t FontStyleStrikeout = 8;

// Non-premultiplied 0xAARRGGBB.
using Argb = uint32_t;

struct RectF {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

// The integer forms the flat functions ending in I take, and points and sizes.
struct RectI {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};
struct PointF {
    float x = 0;
    float y = 0;
};
struct PointI {
    int32_t x = 0;
    int32_t y = 0;
};
struct SizeF {
    float width = 0;
    float height = 0;
};

// How a transform combines with the one there: Prepend applies the new one first.
enum class GpMatrixOrder : int32_t {
    Prepend = 0,
    Append = 1,
};

// Opaque handles: 32-bit ids, never reused within a run; the zero value is none.
// A deleted or made-up id is refused with InvalidParameter.
enum class GpGraphics : uint32_t {};
enum class GpPen : uint32_t {};
enum class GpBrush : uint32_t {};
using GpSolidFill = GpBrush; // a solid fill is a brush
enum class GpImage : uint32_t {};
enum class GpFontFamily : uint32_t {};
enum class GpFont : uint32_t {};
enum class GpStringFormat : uint32_t {};
enum class GpFontCollection : uint32_t {}; // none: the installed fonts
enum class GpMatrix : uint32_t {};
enum class GpPath : uint32_t {};
enum class GpRegion : uint32_t {};
enum class GpImageAttributes : uint32_t {};
enum class GpCustomLineCap : uint32_t {};
enum class GpCachedBitmap : uint32_t {};
enum class GpMetafile : uint32_t {};

} // namespace plat
