// GfxStringFormat: deleting the only kind of format there is, the null one.
#include "gfx/gfx_string_format.h"

#include "gfx/gfx_status.h"

int32_t GfxStringFormat::deleteStringFormat()
{
    if (m_format == plat::GpStringFormat {})
        return 0;
    setHandle(0);
    return storeGdiplusStatus(plat::GpStatus::InvalidParameter);
}
