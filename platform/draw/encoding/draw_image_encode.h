// Saving images of the flat 2-D drawing API: the five built-in encoders (BMP, JPEG,
// GIF, TIFF, PNG) and their parameter lists, saving the current frame to a file or a
// stream, and multi-frame GIF and TIFF files built with save-add. GDI+'s numbers and
// block layouts; UI thread only. See draw_image_types.h for the types.
#pragma once

#include "platform/draw/draw_status.h"
#include "platform/draw/image/draw_image_types.h"
#include "platform/system/memory_stream.h"

#include <cstdint>
#include <string_view>

namespace plat {

// The encoders: how many, and the bytes their ImageCodecInfo entries with the texts
// and signatures they point to take.
[[nodiscard]] GpStatus gdipGetImageEncodersSize(uint32_t& numEncoders, uint32_t& size);
// Fills `buffer` (`size` bytes, aligned as an ImageCodecInfo) with numEncoders
// entries followed by their texts and signature bytes. InvalidParameter unless both
// numbers are the ones gdipGetImageEncodersSize gave, or for a null buffer.
[[nodiscard]] GpStatus gdipGetImageEncoders(uint32_t numEncoders, uint32_t size, ImageCodecInfo* buffer);
// The same for the decoders (the five formats again: every codec reads and writes).
[[nodiscard]] GpStatus gdipGetImageDecodersSize(uint32_t& numDecoders, uint32_t& size);
[[nodiscard]] GpStatus gdipGetImageDecoders(uint32_t numDecoders, uint32_t size, ImageCodecInfo* buffer);

// The parameters an encoder takes: JPEG transformation, quality and the two
// quantisation tables; TIFF compression, colour depth and the save flag; GIF the save
// flag. NotImplemented for the encoders without parameters (BMP, PNG); FileNotFound
// for a class id that is no encoder; InvalidParameter for a dead image.
[[nodiscard]] GpStatus gdipGetEncoderParameterListSize(
    GpImage image, const Guid& clsidEncoder, uint32_t& size);
// Fills `buffer` (`size` bytes, exactly the size above) with the list and the value
// bytes its entries point to.
[[nodiscard]] GpStatus gdipGetEncoderParameterList(
    GpImage image, const Guid& clsidEncoder, uint32_t size, EncoderParameters* buffer);

// Encodes the current frame with the encoder and writes the file (GBK-free UTF-16
// name) or the stream from its position. Parameters may be null. A save flag of
// MultiFrame (GIF, TIFF) starts a multi-frame file that gdipSaveAdd and
// gdipSaveAddImage grow. Statuses: InvalidParameter for a dead image, an empty name,
// a null stream or a parameter of the wrong type, count or value; FileNotFound for
// a class id that is no encoder (nothing is written); Win32Error when the file
// cannot be written or the stream refuses the bytes.
[[nodiscard]] GpStatus gdipSaveImageToFile(GpImage image, std::u16string_view fileName,
    const Guid& clsidEncoder, const EncoderParameters* parameters);
[[nodiscard]] GpStatus gdipSaveImageToStream(
    GpImage image, Stream* stream, const Guid& clsidEncoder, const EncoderParameters* parameters);
// Adds the image's current frame to the multi-frame file its last save started and
// writes the file again; a save flag of Flush ends the file instead (LastFrame adds
// and ends). WrongState when no multi-frame save is open.
[[nodiscard]] GpStatus gdipSaveAdd(GpImage image, const EncoderParameters* parameters);
// The same with another image's current frame as the new frame.
[[nodiscard]] GpStatus gdipSaveAddImage(GpImage image, GpImage newImage, const EncoderParameters* parameters);

} // namespace plat
