// GfxPen over the drawing API's pens (platform/draw/draw_objects.h).
#include "gfx/gfx_pen.h"

#include "gfx/gfx_status.h"
#include "platform/draw/draw_objects.h"

int32_t GfxPen::deletePen()
{
    if (m_pen == plat::GpPen {})
        return 0;
    int32_t ok = storeGdiplusStatus(plat::gdipDeletePen(m_pen));
    setHandle(0);
    return ok;
}

int32_t GfxPen::createPen1(uint32_t argb, float width, int32_t unit)
{
    plat::GpPen pen {};
    int32_t ok = storeGdiplusStatus(plat::gdipCreatePen1(argb, width, static_cast<plat::GpUnit>(unit), pen));
    setHandle(static_cast<uint32_t>(pen));
    return ok;
}

float GfxPen::getPenWidth()
{
    float width = 0;
    storeGdiplusStatus(plat::gdipGetPenWidth(m_pen, width));
    return width;
}

uint32_t GfxPen::getPenColor()
{
    plat::Argb colour = 0;
    storeGdiplusStatus(plat::gdipGetPenColor(m_pen, colour));
    return colour;
}
