// GUIDs as text in the registry form, "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}": the
// conversions COM's StringFromGUID2 and CLSIDFromString make. The drawing API names
// image formats, codecs and frame dimensions by GUID; the gfx layer exchanges them
// as these texts.
#pragma once

#include "platform/draw/image/draw_image_types.h"
#include "platform/system/memory_stream.h"

#include <cstdint>
#include <string_view>

namespace plat {

constexpr HResult CO_E_CLASSSTRING = static_cast<HResult>(0x800401F3);

// Writes the 38 characters (upper-case hex) and a terminator into `buffer` of
// `capacity` units; the number of units written with the terminator (39), or 0
// (nothing written) when the buffer is too small.
int32_t stringFromGuid2(const Guid& guid, char16_t* buffer, int32_t capacity);

// Reads the braced registry form (hex digits of either case). S_OK; CO_E_CLASSSTRING
// for any other text, with `out` all zero.
HResult clsidFromString(std::u16string_view text, Guid& out);

} // namespace plat
