// GUIDs as the gfx layer exchanges them: 38-character texts in the registry form,
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", for image formats, encoder classes and
// frame dimensions. Used by GfxImage's encoding and metadata operations.
#pragma once

#include "platform/draw/image/draw_image_types.h"

#include <string>
#include <string_view>

// The GUID's text, upper-case hex (through a 39-unit UTF-16 buffer and fromWide).
std::string guidToText(const plat::Guid& guid);
// The GUID a text names; the all-zero GUID for a text that is not one.
plat::Guid textToGuid(std::string_view text);
