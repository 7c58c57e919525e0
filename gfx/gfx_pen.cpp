// GfxPen over the drawing API's pens (platform/draw/shapes/draw_objects.h).
#include "gfx/gfx_pen.h"

#include "gfx/gfx_native_object.h"
#include "gfx/gfx_solid_brush.h"
#include "gfx/gfx_status.h"
#include "platform/draw/shapes/draw_objects.h"

using namespace plat;

namespace {

GpMatrix matrixOf(const GfxNativeObject& matrix) { return static_cast<GpMatrix>(matrix.getHandle()); }

GpMatrixOrder orderOf(int32_t order) { return static_cast<GpMatrixOrder>(order); }

} // namespace

int32_t GfxPen::deletePen()
{
    if (m_pen == GpPen {})
        return 0;
    int32_t ok = storeGdiplusStatus(gdipDeletePen(m_pen));
    setHandle(0);
    return ok;
}

int32_t GfxPen::createPen1(uint32_t argb, float width, int32_t unit)
{
    GpPen pen {};
    int32_t ok = storeGdiplusStatus(gdipCreatePen1(argb, width, static_cast<GpUnit>(unit), pen));
    setHandle(static_cast<uint32_t>(pen));
    return ok;
}

int32_t GfxPen::createPen2(const GfxSolidBrush& brush, float width, int32_t unit)
{
    GpPen pen {};
    int32_t ok = storeGdiplusStatus(gdipCreatePen2(brush.brush(), width, static_cast<GpUnit>(unit), pen));
    setHandle(static_cast<uint32_t>(pen));
    return ok;
}

int32_t GfxPen::clonePen(GfxPen& target) const
{
    GpPen clone {};
    int32_t ok = storeGdiplusStatus(gdipClonePen(m_pen, clone));
    target.setHandle(static_cast<uint32_t>(clone));
    return ok;
}

float GfxPen::getPenWidth()
{
    float width = 0;
    storeGdiplusStatus(gdipGetPenWidth(m_pen, width));
    return width;
}

int32_t GfxPen::setPenWidth(float width) { return storeGdiplusStatus(gdipSetPenWidth(m_pen, width)); }

int32_t GfxPen::getPenUnit()
{
    GpUnit unit {};
    storeGdiplusStatus(gdipGetPenUnit(m_pen, unit));
    return static_cast<int32_t>(unit);
}

int32_t GfxPen::setPenUnit(int32_t unit)
{
    return storeGdiplusStatus(gdipSetPenUnit(m_pen, static_cast<GpUnit>(unit)));
}

int32_t GfxPen::setPenLineCap197819(int32_t startCap, int32_t endCap, int32_t dashCap)
{
    return storeGdiplusStatus(gdipSetPenLineCap197819(m_pen, static_cast<GpLineCap>(startCap),
        static_cast<GpLineCap>(endCap), static_cast<GpDashCap>(dashCap)));
}

int32_t GfxPen::setPenLineCap(int32_t startCap, int32_t endCap, int32_t dashCap)
{
    return setPenLineCap197819(startCap, endCap, dashCap);
}

int32_t GfxPen::setPenStartCap(int32_t cap)
{
    return storeGdiplusStatus(gdipSetPenStartCap(m_pen, static_cast<GpLineCap>(cap)));
}

int32_t GfxPen::setPenEndCap(int32_t cap)
{
    return storeGdiplusStatus(gdipSetPenEndCap(m_pen, static_cast<GpLineCap>(cap)));
}

int32_t GfxPen::setPenDashCap197819(int32_t cap)
{
    return storeGdiplusStatus(gdipSetPenDashCap197819(m_pen, static_cast<GpDashCap>(cap)));
}

int32_t GfxPen::getPenStartCap()
{
    GpLineCap cap {};
    storeGdiplusStatus(gdipGetPenStartCap(m_pen, cap));
    return static_cast<int32_t>(cap);
}

int32_t GfxPen::getPenEndCap()
{
    GpLineCap cap {};
    storeGdiplusStatus(gdipGetPenEndCap(m_pen, cap));
    return static_cast<int32_t>(cap);
}

int32_t GfxPen::getPenDashCap197819()
{
    GpDashCap cap {};
    storeGdiplusStatus(gdipGetPenDashCap197819(m_pen, cap));
    return static_cast<int32_t>(cap);
}

int32_t GfxPen::getPenDashCap() { return getPenDashCap197819(); }

int32_t GfxPen::setPenLineJoin(int32_t join)
{
    return storeGdiplusStatus(gdipSetPenLineJoin(m_pen, static_cast<GpLineJoin>(join)));
}

int32_t GfxPen::getPenLineJoin()
{
    GpLineJoin join {};
    storeGdiplusStatus(gdipGetPenLineJoin(m_pen, join));
    return static_cast<int32_t>(join);
}

int32_t GfxPen::setPenCustomStartCap(const GfxNativeObject& cap)
{
    return storeGdiplusStatus(gdipSetPenCustomStartCap(m_pen, static_cast<GpCustomLineCap>(cap.getHandle())));
}

int32_t GfxPen::getPenCustomStartCap(GfxNativeObject& target) const
{
    GpCustomLineCap cap {};
    int32_t ok = storeGdiplusStatus(gdipGetPenCustomStartCap(m_pen, cap));
    target.setHandle(static_cast<uint32_t>(cap));
    return ok;
}

int32_t GfxPen::setPenCustomEndCap(const GfxNativeObject& cap)
{
    return storeGdiplusStatus(gdipSetPenCustomEndCap(m_pen, static_cast<GpCustomLineCap>(cap.getHandle())));
}

int32_t GfxPen::getPenCustomEndCap(GfxNativeObject& target) const
{
    GpCustomLineCap cap {};
    int32_t ok = storeGdiplusStatus(gdipGetPenCustomEndCap(m_pen, cap));
    target.setHandle(static_cast<uint32_t>(cap));
    return ok;
}

int32_t GfxPen::setPenMiterLimit(float limit)
{
    return storeGdiplusStatus(gdipSetPenMiterLimit(m_pen, limit));
}

float GfxPen::getPenMiterLimit()
{
    float limit = 0;
    storeGdiplusStatus(gdipGetPenMiterLimit(m_pen, limit));
    return limit;
}

int32_t GfxPen::setPenMode(int32_t alignment)
{
    return storeGdiplusStatus(gdipSetPenMode(m_pen, static_cast<GpPenAlignment>(alignment)));
}

int32_t GfxPen::getPenMode()
{
    GpPenAlignment alignment {};
    storeGdiplusStatus(gdipGetPenMode(m_pen, alignment));
    return static_cast<int32_t>(alignment);
}

int32_t GfxPen::setPenTransform(const GfxNativeObject& matrix)
{
    return storeGdiplusStatus(gdipSetPenTransform(m_pen, matrixOf(matrix)));
}

int32_t GfxPen::getPenTransform(const GfxNativeObject& matrix)
{
    return storeGdiplusStatus(gdipGetPenTransform(m_pen, matrixOf(matrix)));
}

int32_t GfxPen::resetPenTransform() { return storeGdiplusStatus(gdipResetPenTransform(m_pen)); }

int32_t GfxPen::multiplyPenTransform(const GfxNativeObject& matrix, int32_t order)
{
    return storeGdiplusStatus(gdipMultiplyPenTransform(m_pen, matrixOf(matrix), orderOf(order)));
}

int32_t GfxPen::rotatePenTransform(float angle, int32_t order)
{
    return storeGdiplusStatus(gdipRotatePenTransform(m_pen, angle, orderOf(order)));
}

int32_t GfxPen::scalePenTransform(float sx, float sy, int32_t order)
{
    return storeGdiplusStatus(gdipScalePenTransform(m_pen, sx, sy, orderOf(order)));
}

int32_t GfxPen::translatePenTransform(float dx, float dy, int32_t order)
{
    return storeGdiplusStatus(gdipTranslatePenTransform(m_pen, dx, dy, orderOf(order)));
}

uint32_t GfxPen::getPenColor()
{
    Argb colour = 0;
    storeGdiplusStatus(gdipGetPenColor(m_pen, colour));
    return colour;
}

int32_t GfxPen::setPenColor(uint32_t argb) { return storeGdiplusStatus(gdipSetPenColor(m_pen, argb)); }

int32_t GfxPen::setPenBrushFill(const GfxSolidBrush& brush)
{
    return storeGdiplusStatus(gdipSetPenBrushFill(m_pen, brush.brush()));
}

int32_t GfxPen::getPenBrushFill(GfxSolidBrush& target) const
{
    GpBrush brush {};
    int32_t ok = storeGdiplusStatus(gdipGetPenBrushFill(m_pen, brush));
    target.setHandle(static_cast<uint32_t>(brush));
    return ok;
}

int32_t GfxPen::getPenFillType()
{
    GpPenType type = GpPenType::SolidColor;
    storeGdiplusStatus(gdipGetPenFillType(m_pen, type));
    return static_cast<int32_t>(type);
}

int32_t GfxPen::setPenDashStyle(int32_t style)
{
    return storeGdiplusStatus(gdipSetPenDashStyle(m_pen, static_cast<GpDashStyle>(style)));
}

int32_t GfxPen::getPenDashStyle()
{
    GpDashStyle style {};
    storeGdiplusStatus(gdipGetPenDashStyle(m_pen, style));
    return static_cast<int32_t>(style);
}

float GfxPen::getPenDashOffset()
{
    float offset = 0;
    storeGdiplusStatus(gdipGetPenDashOffset(m_pen, offset));
    return offset;
}

int32_t GfxPen::setPenDashOffset(float offset)
{
    return storeGdiplusStatus(gdipSetPenDashOffset(m_pen, offset));
}

int32_t GfxPen::getPenDashArray(std::vector<float>& dashes)
{
    int32_t count = 0;
    if (!storeGdiplusStatus(gdipGetPenDashCount(m_pen, count)))
        return 0;
    dashes.assign(static_cast<size_t>(count), 0.0f);
    if (count == 0)
        return 1;
    return storeGdiplusStatus(gdipGetPenDashArray(m_pen, dashes.data(), count));
}

int32_t GfxPen::setPenDashArray(const std::vector<float>& dashes, int32_t count)
{
    // Never read past the caller's array.
    if (count < 0 || static_cast<size_t>(count) > dashes.size())
        return storeGdiplusStatus(GpStatus::InvalidParameter);
    return storeGdiplusStatus(gdipSetPenDashArray(m_pen, count == 0 ? nullptr : dashes.data(), count));
}

int32_t GfxPen::setPenCompoundArray(const std::vector<float>& values, int32_t count)
{
    if (count < 0 || static_cast<size_t>(count) > values.size())
        return storeGdiplusStatus(GpStatus::InvalidParameter);
    return storeGdiplusStatus(gdipSetPenCompoundArray(m_pen, count == 0 ? nullptr : values.data(), count));
}

int32_t GfxPen::getPenCompoundArray(std::vector<float>& values)
{
    int32_t count = 0;
    if (!storeGdiplusStatus(gdipGetPenCompoundCount(m_pen, count)))
        return 0;
    values.assign(static_cast<size_t>(count), 0.0f);
    if (count == 0)
        return 1;
    return storeGdiplusStatus(gdipGetPenCompoundArray(m_pen, values.data(), count));
}
