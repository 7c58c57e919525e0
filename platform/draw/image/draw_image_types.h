// The value types of the drawing API's image encoding and metadata: GUIDs and the
// format, frame-dimension and encoder-parameter identifiers, pixel formats, image
// flags, the codec, encoder-parameter, property-item and palette blocks, with GDI+'s
// documented numbers and layouts. Included by draw_image_encode.h and
// draw_image_metadata.h and by the gfx layer that wraps them.
#pragma once

#include <cstdint>

namespace plat {

struct Guid {
    uint32_t data1 = 0;
    uint16_t data2 = 0;
    uint16_t data3 = 0;
    uint8_t data4[8] = {};
    friend bool operator==(const Guid&, const Guid&) = default;
};

// Image file formats (what gdipGetImageRawFormat reports and codecs' FormatID).
inline constexpr Guid ImageFormatUndefined { 0xB96B3CA9, 0x0728, 0x11D3,
    { 0x9D, 0x7B, 0, 0, 0xF8, 0x1E, 0xF3, 0x2E } };
inline constexpr Guid ImageFormatMemoryBMP { 0xB96B3CAA, 0x0728, 0x11D3,
    { 0x9D, 0x7B, 0, 0, 0xF8, 0x1E, 0xF3, 0x2E } };
inline constexpr Guid ImageFormatBMP { 0xB96B3CAB, 0x0728, 0x11D3,
    { 0x9D, 0x7B, 0, 0, 0xF8, 0x1E, 0xF3, 0x2E } };
inline constexpr Guid ImageFormatEMF { 0xB96B3CAC, 0x0728, 0x11D3,
    { 0x9D, 0x7B, 0, 0, 0xF8, 0x1E, 0xF3, 0x2E } };
inline constexpr Guid ImageFormatWMF { 0xB96B3CAD, 0x0728, 0x11D3,
    { 0x9D, 0x7B, 0, 0, 0xF8, 0x1E, 0xF3, 0x2E } };
inline constexpr Guid ImageFormatJPEG { 0xB96B3CAE, 0x0728, 0x11D3,
    { 0x9D, 0x7B, 0, 0, 0xF8, 0x1E, 0xF3, 0x2E } };
inline constexpr Guid ImageFormatPNG { 0xB96B3CAF, 0x0728, 0x11D3,
    { 0x9D, 0x7B, 0, 0, 0xF8, 0x1E, 0xF3, 0x2E } };
inline constexpr Guid ImageFormatGIF { 0xB96B3CB0, 0x0728, 0x11D3,
    { 0x9D, 0x7B, 0, 0, 0xF8, 0x1E, 0xF3, 0x2E } };
inline constexpr Guid ImageFormatTIFF { 0xB96B3CB1, 0x0728, 0x11D3,
    { 0x9D, 0x7B, 0, 0, 0xF8, 0x1E, 0xF3, 0x2E } };
inline constexpr Guid ImageFormatEXIF { 0xB96B3CB2, 0x0728, 0x11D3,
    { 0x9D, 0x7B, 0, 0, 0xF8, 0x1E, 0xF3, 0x2E } };
inline constexpr Guid ImageFormatIcon { 0xB96B3CB5, 0x0728, 0x11D3,
    { 0x9D, 0x7B, 0, 0, 0xF8, 0x1E, 0xF3, 0x2E } };

// Frame dimensions: GIF animations run in time, TIFF pages (and single-frame images)
// in pages.
inline constexpr Guid FrameDimensionTime { 0x6AEDBD6D, 0x3FB5, 0x418A,
    { 0x83, 0xA6, 0x7F, 0x45, 0x22, 0x9D, 0xC8, 0x72 } };
inline constexpr Guid FrameDimensionResolution { 0x84236F7B, 0x3BD3, 0x428F,
    { 0x8D, 0xAB, 0x4E, 0xA1, 0x43, 0x9C, 0xA3, 0x15 } };
inline constexpr Guid FrameDimensionPage { 0x7462DC86, 0x6180, 0x4C7E,
    { 0x8E, 0x3F, 0xEE, 0x73, 0x33, 0xA7, 0xA4, 0x83 } };

// Encoder parameter categories.
inline constexpr Guid EncoderCompression { 0xE09D739D, 0xCCD4, 0x44EE,
    { 0x8E, 0xBA, 0x3F, 0xBF, 0x8B, 0xE4, 0xFC, 0x58 } };
inline constexpr Guid EncoderColorDepth { 0x66087055, 0xAD66, 0x4C7C,
    { 0x9A, 0x18, 0x38, 0xA2, 0x31, 0x0B, 0x83, 0x37 } };
inline constexpr Guid EncoderScanMethod { 0x3A4E2661, 0x3109, 0x4E56,
    { 0x85, 0x36, 0x42, 0xC1, 0x56, 0xE7, 0xDC, 0xFA } };
inline constexpr Guid EncoderVersion { 0x24D18C76, 0x814A, 0x41A4,
    { 0xBF, 0x53, 0x1C, 0x21, 0x9C, 0xCC, 0xF7, 0x97 } };
inline constexpr Guid EncoderRenderMethod { 0x6D42C53A, 0x229A, 0x4825,
    { 0x8B, 0xB7, 0x5C, 0x99, 0xE2, 0xB9, 0xA8, 0xB8 } };
inline constexpr Guid EncoderQuality { 0x1D5BE4B5, 0xFA4A, 0x452D,
    { 0x9C, 0xDD, 0x5D, 0xB3, 0x51, 0x05, 0xE7, 0xEB } };
inline constexpr Guid EncoderTransformation { 0x8D0EB2D1, 0xA58E, 0x4EA8,
    { 0xAA, 0x14, 0x10, 0x80, 0x74, 0xB7, 0xB6, 0xF9 } };
inline constexpr Guid EncoderLuminanceTable { 0xEDB33BCE, 0x0266, 0x4A77,
    { 0xB9, 0x04, 0x27, 0x21, 0x60, 0x99, 0xE7, 0x17 } };
inline constexpr Guid EncoderChrominanceTable { 0xF2E455DC, 0x09B3, 0x4316,
    { 0x82, 0x60, 0x67, 0x6A, 0xDA, 0x32, 0x48, 0x1C } };
inline constexpr Guid EncoderSaveFlag { 0x292266FC, 0xAC40, 0x47BF,
    { 0x8C, 0xFC, 0xA8, 0x5B, 0x89, 0xA6, 0x55, 0xDE } };

// Values of the encoder parameters (EncoderValue).
enum EncoderValue : uint32_t {
    EncoderValueColorTypeCMYK = 0,
    EncoderValueColorTypeYCCK = 1,
    EncoderValueCompressionLZW = 2,
    EncoderValueCompressionCCITT3 = 3,
    EncoderValueCompressionCCITT4 = 4,
    EncoderValueCompressionRle = 5,
    EncoderValueCompressionNone = 6,
    EncoderValueScanMethodInterlaced = 7,
    EncoderValueScanMethodNonInterlaced = 8,
    EncoderValueVersionGif87 = 9,
    EncoderValueVersionGif89 = 10,
    EncoderValueRenderProgressive = 11,
    EncoderValueRenderNonProgressive = 12,
    EncoderValueTransformRotate90 = 13,
    EncoderValueTransformRotate180 = 14,
    EncoderValueTransformRotate270 = 15,
    EncoderValueTransformFlipHorizontal = 16,
    EncoderValueTransformFlipVertical = 17,
    EncoderValueMultiFrame = 18,
    EncoderValueLastFrame = 19,
    EncoderValueFlush = 20,
    EncoderValueFrameDimensionTime = 21,
    EncoderValueFrameDimensionResolution = 22,
    EncoderValueFrameDimensionPage = 23,
};

// Types of encoder parameter values and of property items (the TIFF field types).
enum ValueType : uint16_t {
    ValueTypeByte = 1,
    ValueTypeASCII = 2,
    ValueTypeShort = 3,
    ValueTypeLong = 4,
    ValueTypeRational = 5,
    ValueTypeLongRange = 6, // encoder parameters only
    ValueTypeUndefined = 7,
    ValueTypeRationalRange = 8, // encoder parameters only
    ValueTypeSLong = 9, // property items only
    ValueTypeSRational = 10, // property items only
};

// One encoder parameter: `numberOfValues` values of `type` at `value` (a rational or
// a range is two 32-bit numbers, a rational range four).
struct EncoderParameter {
    Guid guid;
    uint32_t numberOfValues = 0;
    uint32_t type = 0;
    void* value = nullptr;
};

// GDI+'s variable-length block: `count` parameters laid out from `parameter` on.
// Callers allocate room for count entries; index it through the pointer.
struct EncoderParameters {
    uint32_t count = 0;
    EncoderParameter parameter[1];
};

// Codec flags.
constexpr uint32_t ImageCodecFlagsEncoder = 0x1;
constexpr uint32_t ImageCodecFlagsDecoder = 0x2;
constexpr uint32_t ImageCodecFlagsSupportBitmap = 0x4;
constexpr uint32_t ImageCodecFlagsSupportVector = 0x8;
constexpr uint32_t ImageCodecFlagsSeekableEncode = 0x10;
constexpr uint32_t ImageCodecFlagsBlockingDecode = 0x20;
constexpr uint32_t ImageCodecFlagsBuiltin = 0x10000;

// One codec; the texts and signature bytes point into the buffer the entry was
// filled into. The DLL name of a built-in codec is null.
struct ImageCodecInfo {
    Guid clsid;
    Guid formatId;
    const char16_t* codecName = nullptr;
    const char16_t* dllName = nullptr;
    const char16_t* formatDescription = nullptr;
    const char16_t* filenameExtension = nullptr;
    const char16_t* mimeType = nullptr;
    uint32_t flags = 0;
    uint32_t version = 0;
    uint32_t sigCount = 0;
    uint32_t sigSize = 0;
    const uint8_t* sigPattern = nullptr;
    const uint8_t* sigMask = nullptr;
};

// Pixel formats: bits 8-15 the bits per pixel, the rest GDI+'s kind flags.
using PixelFormat = uint32_t;
constexpr PixelFormat PixelFormatUndefined = 0;
constexpr PixelFormat PixelFormat1bppIndexed = 0x00030101;
constexpr PixelFormat PixelFormat4bppIndexed = 0x00030402;
constexpr PixelFormat PixelFormat8bppIndexed = 0x00030803;
constexpr PixelFormat PixelFormat16bppGrayScale = 0x00101004;
constexpr PixelFormat PixelFormat16bppRGB555 = 0x00021005;
constexpr PixelFormat PixelFormat16bppRGB565 = 0x00021006;
constexpr PixelFormat PixelFormat16bppARGB1555 = 0x00061007;
constexpr PixelFormat PixelFormat24bppRGB = 0x00021808;
constexpr PixelFormat PixelFormat32bppRGB = 0x00022009;
constexpr PixelFormat PixelFormat32bppARGB = 0x0026200A;
constexpr PixelFormat PixelFormat32bppPARGB = 0x000E200B;
constexpr PixelFormat PixelFormat48bppRGB = 0x0010300C;
constexpr PixelFormat PixelFormat64bppARGB = 0x0034400D;
constexpr PixelFormat PixelFormat64bppPARGB = 0x001C400E;
constexpr PixelFormat PixelFormat32bppCMYK = 0x0000200F;
constexpr PixelFormat PixelFormatIndexed = 0x00010000;

// Image flags.
constexpr uint32_t ImageFlagsNone = 0;
constexpr uint32_t ImageFlagsScalable = 0x1;
constexpr uint32_t ImageFlagsHasAlpha = 0x2;
constexpr uint32_t ImageFlagsHasTranslucent = 0x4;
constexpr uint32_t ImageFlagsPartiallyScalable = 0x8;
constexpr uint32_t ImageFlagsColorSpaceRGB = 0x10;
constexpr uint32_t ImageFlagsColorSpaceCMYK = 0x20;
constexpr uint32_t ImageFlagsColorSpaceGRAY = 0x40;
constexpr uint32_t ImageFlagsColorSpaceYCBCR = 0x80;
constexpr uint32_t ImageFlagsColorSpaceYCCK = 0x100;
constexpr uint32_t ImageFlagsHasRealDPI = 0x1000;
constexpr uint32_t ImageFlagsHasRealPixelSize = 0x2000;
constexpr uint32_t ImageFlagsReadOnly = 0x10000;
constexpr uint32_t ImageFlagsCaching = 0x20000;

enum class ImageType : int32_t { Unknown = 0, Bitmap = 1, Metafile = 2 };

// Clockwise rotation, then a horizontal flip (the Y flips are the same eight values).
enum class RotateFlipType : int32_t {
    RotateNoneFlipNone = 0,
    Rotate90FlipNone = 1,
    Rotate180FlipNone = 2,
    Rotate270FlipNone = 3,
    RotateNoneFlipX = 4,
    Rotate90FlipX = 5,
    Rotate180FlipX = 6,
    Rotate270FlipX = 7,
};

// One property item: `length` bytes of `type` values at `value`, numbers in native
// byte order.
struct PropertyItem {
    uint32_t id = 0;
    uint32_t length = 0;
    uint16_t type = 0;
    void* value = nullptr;
};

// Property tags this API fills in or reads.
constexpr uint32_t PropertyTagImageDescription = 0x010E;
constexpr uint32_t PropertyTagEquipMake = 0x010F;
constexpr uint32_t PropertyTagEquipModel = 0x0110;
constexpr uint32_t PropertyTagOrientation = 0x0112;
constexpr uint32_t PropertyTagXResolution = 0x011A;
constexpr uint32_t PropertyTagYResolution = 0x011B;
constexpr uint32_t PropertyTagResolutionUnit = 0x0128;
constexpr uint32_t PropertyTagSoftwareUsed = 0x0131;
constexpr uint32_t PropertyTagDateTime = 0x0132;
constexpr uint32_t PropertyTagArtist = 0x013B;
constexpr uint32_t PropertyTagWhitePoint = 0x013E;
constexpr uint32_t PropertyTagPrimaryChromaticities = 0x013F;
constexpr uint32_t PropertyTagCopyright = 0x8298;
constexpr uint32_t PropertyTagExifIFD = 0x8769;
constexpr uint32_t PropertyTagGpsIFD = 0x8825;
constexpr uint32_t PropertyTagGamma = 0x0301;
constexpr uint32_t PropertyTagImageTitle = 0x0320;
constexpr uint32_t PropertyTagPixelUnit = 0x5110;
constexpr uint32_t PropertyTagPixelPerUnitX = 0x5111;
constexpr uint32_t PropertyTagPixelPerUnitY = 0x5112;
constexpr uint32_t PropertyTagFrameDelay = 0x5100;
constexpr uint32_t PropertyTagLoopCount = 0x5101;
constexpr uint32_t PropertyTagExifDTOrig = 0x9003;

// Palette flags.
constexpr uint32_t PaletteFlagsHasAlpha = 0x1;
constexpr uint32_t PaletteFlagsGrayScale = 0x2;
constexpr uint32_t PaletteFlagsHalftone = 0x4;

// GDI+'s variable-length palette: `count` ARGB entries from `entries` on.
struct ColorPalette {
    uint32_t flags = 0;
    uint32_t count = 0;
    uint32_t entries[1] = {};
};

} // namespace plat
