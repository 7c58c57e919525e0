// GfxSolidBrush over the drawing API's solid fills (platform/draw/shapes/draw_objects.h).
#include "gfx/gfx_solid_brush.h"

#include "gfx/gfx_status.h"
#include "platform/draw/shapes/draw_objects.h"

int32_t GfxSolidBrush::deleteBrush()
{
    if (m_brush == plat::GpBrush {})
        return 0;
    int32_t ok = storeGdiplusStatus(plat::gdipDeleteBrush(m_brush));
    setHandle(0);
    return ok;
}

int32_t GfxSolidBrush::cloneBrush(GfxSolidBrush& target) const
{
    plat::GpBrush clone {};
    int32_t ok = storeGdiplusStatus(plat::gdipCloneBrush(m_brush, clone));
    target.setHandle(static_cast<uint32_t>(clone));
    return ok;
}

int32_t GfxSolidBrush::getBrushType()
{
    plat::GpBrushType type = plat::GpBrushType::SolidColor;
    storeGdiplusStatus(plat::gdipGetBrushType(m_brush, type));
    return static_cast<int32_t>(type);
}

int32_t GfxSolidBrush::createSolidFill(uint32_t argb)
{
    plat::GpSolidFill fill {};
    int32_t ok = storeGdiplusStatus(plat::gdipCreateSolidFill(argb, fill));
    setHandle(static_cast<uint32_t>(fill));
    return ok;
}

int32_t GfxSolidBrush::setSolidFillColor(uint32_t argb)
{
    return storeGdiplusStatus(plat::gdipSetSolidFillColor(m_fill, argb));
}

uint32_t GfxSolidBrush::getSolidFillColor()
{
    plat::Argb colour = 0;
    storeGdiplusStatus(plat::gdipGetSolidFillColor(m_fill, colour));
    return colour;
}
