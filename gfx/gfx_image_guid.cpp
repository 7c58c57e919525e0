// GUID texts both ways over the drawing API's registry-form conversions.
#include "gfx/gfx_image_guid.h"

#include "gfx/gfx_status.h"
#include "platform/draw/encoding/draw_guid.h"

std::string guidToText(const plat::Guid& guid)
{
    char16_t buffer[39] = {};
    if (plat::stringFromGuid2(guid, buffer, 39) == 0)
        return {};
    return fromWide(buffer);
}

plat::Guid textToGuid(std::string_view text)
{
    plat::Guid guid;
    (void)plat::clsidFromString(toWide(text), guid); // leaves guid zero when unparsable
    return guid;
}
