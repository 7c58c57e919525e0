// GfxPen: one pen of the drawing API, for outlines and lines. The painters create it
// with a colour and width, hand it to GfxGraphics, and delete it in the same paint;
// the rest of the class sets and reads every other pen setting (caps, joins, dashes,
// compound bands, alignment, transform, fill).
#pragma once

#include "gfx/gfx_object.h"
#include "platform/draw/draw_status.h"

#include <vector>

class GfxNativeObject;
class GfxSolidBrush;

class GfxPen : public GfxObject {
public:
    void destroy() override { (void)deletePen(); }
    void storeHandle(uint32_t h) override { m_pen = static_cast<plat::GpPen>(h); }
    GfxPen copy() const { return *this; }
    plat::GpPen pen() const { return m_pen; }

    // Class operations, in table order. Setters and the others that report return 1
    // when the drawing call returned Ok, else 0; getters return the value read (0 when
    // the call failed). Every call leaves its status in lastGdiplusStatus. Enumerations
    // are GDI+'s values (GpUnit, GpLineCap, GpDashCap, GpLineJoin, GpPenAlignment,
    // GpDashStyle, GpPenType, GpMatrixOrder); `order` 0 prepends, 1 appends.

    // 0 without any call when no pen is held; otherwise deletes it and clears the handle.
    int32_t deletePen();
    // A pen of the ARGB colour and width in `unit` (a GpUnit value).
    int32_t createPen1(uint32_t argb, float width, int32_t unit = 0);
    // A pen filling with the brush.
    int32_t createPen2(const GfxSolidBrush& brush, float width, int32_t unit = 0);
    // A copy of this pen, handed to `target` (which then owns it).
    int32_t clonePen(GfxPen& target) const;
    float getPenWidth();
    int32_t setPenWidth(float width);
    int32_t getPenUnit();
    int32_t setPenUnit(int32_t unit);
    // Start, end and dash caps at once; the two entries do the same.
    int32_t setPenLineCap197819(int32_t startCap, int32_t endCap, int32_t dashCap);
    int32_t setPenLineCap(int32_t startCap, int32_t endCap, int32_t dashCap);
    int32_t setPenStartCap(int32_t cap);
    int32_t setPenEndCap(int32_t cap);
    int32_t setPenDashCap197819(int32_t cap);
    int32_t getPenStartCap();
    int32_t getPenEndCap();
    // The dash cap; the two entries do the same.
    int32_t getPenDashCap197819();
    int32_t getPenDashCap();
    int32_t setPenLineJoin(int32_t join);
    int32_t getPenLineJoin();
    // The pen keeps a copy of the custom cap (a GpCustomLineCap holder). Getting hands a
    // new copy to `target` (handle 0 when the pen has none there); its maker deletes it.
    int32_t setPenCustomStartCap(const GfxNativeObject& cap);
    int32_t getPenCustomStartCap(GfxNativeObject& target) const;
    int32_t setPenCustomEndCap(const GfxNativeObject& cap);
    int32_t getPenCustomEndCap(GfxNativeObject& target) const;
    int32_t setPenMiterLimit(float limit);
    float getPenMiterLimit();
    // Alignment: 0 centre, 1 inset.
    int32_t setPenMode(int32_t alignment);
    int32_t getPenMode();
    // The pen transform, with a matrix holder (GpMatrix); get writes into it.
    int32_t setPenTransform(const GfxNativeObject& matrix);
    int32_t getPenTransform(const GfxNativeObject& matrix);
    int32_t resetPenTransform();
    int32_t multiplyPenTransform(const GfxNativeObject& matrix, int32_t order = 0);
    int32_t rotatePenTransform(float angle, int32_t order = 0);
    int32_t scalePenTransform(float sx, float sy, int32_t order = 0);
    int32_t translatePenTransform(float dx, float dy, int32_t order = 0);
    uint32_t getPenColor();
    int32_t setPenColor(uint32_t argb);
    int32_t setPenBrushFill(const GfxSolidBrush& brush);
    // A new brush of the pen's fill, handed to `target`.
    int32_t getPenBrushFill(GfxSolidBrush& target) const;
    int32_t getPenFillType();
    int32_t setPenDashStyle(int32_t style);
    int32_t getPenDashStyle();
    float getPenDashOffset();
    int32_t setPenDashOffset(float offset);
    // The dash lengths into `dashes`, resized to their count (0 for a solid pen).
    int32_t getPenDashArray(std::vector<float>& dashes);
    // The first `count` lengths of `dashes` (a count past its size is refused: 2).
    int32_t setPenDashArray(const std::vector<float>& dashes, int32_t count);
    // The first `count` values (an even count, rising from 0 to 1).
    int32_t setPenCompoundArray(const std::vector<float>& values, int32_t count);
    // The compound values into `values`, resized to their count.
    int32_t getPenCompoundArray(std::vector<float>& values);

private:
    plat::GpPen m_pen {};
};
