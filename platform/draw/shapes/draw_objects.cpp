// Pens, solid fills and custom line caps: records in the drawing handle tables; see
// draw_objects.h. Drawing with them is in draw_shapes.cpp.
#include "platform/draw/shapes/draw_objects.h"

#include "platform/core/process_state.h"
#include "platform/draw/geometry/draw_geometry.h"
#include "platform/draw/graphics/draw_registry.h"

#include <cmath>
#include <numbers>

namespace plat::draw {

HandleTable<GpPen, PenRecord>& penTable()
{
    static ProcessState<HandleTable<GpPen, PenRecord>> table;
    return table.get();
}

HandleTable<GpBrush, BrushRecord>& brushTable()
{
    static ProcessState<HandleTable<GpBrush, BrushRecord>> table;
    return table.get();
}

HandleTable<GpCustomLineCap, CustomLineCapRecord>& customLineCapTable()
{
    static ProcessState<HandleTable<GpCustomLineCap, CustomLineCapRecord>> table;
    return table.get();
}

} // namespace plat::draw

namespace plat {

using namespace draw;

namespace {

bool validCap(GpLineCap cap)
{
    switch (cap) {
    case GpLineCap::Flat:
    case GpLineCap::Square:
    case GpLineCap::Round:
    case GpLineCap::Triangle:
    case GpLineCap::NoAnchor:
    case GpLineCap::SquareAnchor:
    case GpLineCap::RoundAnchor:
    case GpLineCap::DiamondAnchor:
    case GpLineCap::ArrowAnchor:
    case GpLineCap::Custom:
        return true;
    }
    return false;
}

bool validDashCap(GpDashCap cap)
{
    return cap == GpDashCap::Flat || cap == GpDashCap::Round || cap == GpDashCap::Triangle;
}

bool validJoin(GpLineJoin join)
{
    int32_t value = static_cast<int32_t>(join);
    return value >= 0 && value <= static_cast<int32_t>(GpLineJoin::MiterClipped);
}

bool validOrder(GpMatrixOrder order)
{
    return order == GpMatrixOrder::Prepend || order == GpMatrixOrder::Append;
}

// The preset patterns, in pen widths.
std::vector<float> presetDashes(GpDashStyle style)
{
    switch (style) {
    case GpDashStyle::Dash:
        return { 3, 1 };
    case GpDashStyle::Dot:
        return { 1, 1 };
    case GpDashStyle::DashDot:
        return { 3, 1, 1, 1 };
    case GpDashStyle::DashDotDot:
        return { 3, 1, 1, 1, 1, 1 };
    default:
        return {};
    }
}

// Row-vector affine matrices [m11 m12 m21 m22 dx dy]: a then b.
void multiply(const float a[6], const float b[6], float out[6])
{
    float r[6];
    r[0] = a[0] * b[0] + a[1] * b[2];
    r[1] = a[0] * b[1] + a[1] * b[3];
    r[2] = a[2] * b[0] + a[3] * b[2];
    r[3] = a[2] * b[1] + a[3] * b[3];
    r[4] = a[4] * b[0] + a[5] * b[2] + b[4];
    r[5] = a[4] * b[1] + a[5] * b[3] + b[5];
    for (int i = 0; i < 6; ++i)
        out[i] = r[i];
}

bool invertible(const float m[6])
{
    double det = static_cast<double>(m[0]) * m[3] - static_cast<double>(m[1]) * m[2];
    return std::isfinite(det) && det != 0;
}

// Combines the pen's transform with another: Prepend applies the other one first.
GpStatus combinePenTransform(GpPen pen, const float other[6], GpMatrixOrder order)
{
    PenRecord* record = penTable().find(pen);
    if (!record || !validOrder(order))
        return GpStatus::InvalidParameter;
    float result[6];
    if (order == GpMatrixOrder::Prepend)
        multiply(other, record->transform, result);
    else
        multiply(record->transform, other, result);
    for (float v : result)
        if (!std::isfinite(v))
            return GpStatus::InvalidParameter;
    if (!invertible(result))
        return GpStatus::InvalidParameter;
    for (int i = 0; i < 6; ++i)
        record->transform[i] = result[i];
    return GpStatus::Ok;
}

void deleteOwnedCap(GpCustomLineCap& cap)
{
    if (cap != GpCustomLineCap {})
        (void)gdipDeleteCustomLineCap(cap);
    cap = GpCustomLineCap {};
}

// A copy of a custom cap the pen will own; none for none.
GpCustomLineCap copyCap(GpCustomLineCap cap)
{
    GpCustomLineCap copy {};
    if (cap != GpCustomLineCap {})
        (void)gdipCloneCustomLineCap(cap, copy);
    return copy;
}

template <typename T, typename Field> GpStatus readPen(GpPen pen, T& out, Field field)
{
    PenRecord* record = penTable().find(pen);
    if (!record)
        return GpStatus::InvalidParameter;
    out = record->*field;
    return GpStatus::Ok;
}

} // namespace

// ---- Pens

GpStatus gdipCreatePen1(Argb colour, float width, GpUnit unit, GpPen& out)
{
    out = GpPen {};
    float scale = pixelsPerUnit(unit);
    if (!std::isfinite(width) || width < 0 || scale == 0)
        return GpStatus::InvalidParameter;
    PenRecord pen;
    pen.colour = colour;
    pen.width = width;
    pen.unit = unit;
    pen.pixelWidth = width == 0 ? 1.0f : width * scale;
    out = penTable().add(pen);
    return GpStatus::Ok;
}

GpStatus gdipCreatePen2(GpBrush brush, float width, GpUnit unit, GpPen& out)
{
    out = GpPen {};
    BrushRecord* fill = brushTable().find(brush);
    if (!fill)
        return GpStatus::InvalidParameter;
    return gdipCreatePen1(fill->colour, width, unit, out);
}

GpStatus gdipClonePen(GpPen pen, GpPen& out)
{
    PenRecord* record = penTable().find(pen);
    if (!record)
        return GpStatus::InvalidParameter;
    PenRecord copy = *record;
    copy.customStartCap = copyCap(record->customStartCap);
    copy.customEndCap = copyCap(record->customEndCap);
    out = penTable().add(std::move(copy));
    return GpStatus::Ok;
}

GpStatus gdipDeletePen(GpPen pen)
{
    PenRecord* record = penTable().find(pen);
    if (!record)
        return GpStatus::InvalidParameter;
    deleteOwnedCap(record->customStartCap);
    deleteOwnedCap(record->customEndCap);
    penTable().remove(pen);
    return GpStatus::Ok;
}

GpStatus gdipGetPenWidth(GpPen pen, float& width) { return readPen(pen, width, &PenRecord::width); }

GpStatus gdipSetPenWidth(GpPen pen, float width)
{
    PenRecord* record = penTable().find(pen);
    if (!record || !std::isfinite(width) || width < 0)
        return GpStatus::InvalidParameter;
    record->width = width;
    record->pixelWidth = width == 0 ? 1.0f : width * pixelsPerUnit(record->unit);
    return GpStatus::Ok;
}

GpStatus gdipGetPenUnit(GpPen pen, GpUnit& unit) { return readPen(pen, unit, &PenRecord::unit); }

GpStatus gdipSetPenUnit(GpPen pen, GpUnit unit)
{
    PenRecord* record = penTable().find(pen);
    float scale = pixelsPerUnit(unit);
    if (!record || scale == 0)
        return GpStatus::InvalidParameter;
    record->unit = unit;
    record->pixelWidth = record->width == 0 ? 1.0f : record->width * scale;
    return GpStatus::Ok;
}

GpStatus gdipSetPenLineCap197819(GpPen pen, GpLineCap startCap, GpLineCap endCap, GpDashCap dashCap)
{
    PenRecord* record = penTable().find(pen);
    if (!record || !validCap(startCap) || !validCap(endCap) || !validDashCap(dashCap))
        return GpStatus::InvalidParameter;
    record->startCap = startCap;
    record->endCap = endCap;
    record->dashCap = dashCap;
    return GpStatus::Ok;
}

GpStatus gdipSetPenStartCap(GpPen pen, GpLineCap cap)
{
    PenRecord* record = penTable().find(pen);
    if (!record || !validCap(cap))
        return GpStatus::InvalidParameter;
    record->startCap = cap;
    return GpStatus::Ok;
}

GpStatus gdipSetPenEndCap(GpPen pen, GpLineCap cap)
{
    PenRecord* record = penTable().find(pen);
    if (!record || !validCap(cap))
        return GpStatus::InvalidParameter;
    record->endCap = cap;
    return GpStatus::Ok;
}

GpStatus gdipSetPenDashCap197819(GpPen pen, GpDashCap cap)
{
    PenRecord* record = penTable().find(pen);
    if (!record || !validDashCap(cap))
        return GpStatus::InvalidParameter;
    record->dashCap = cap;
    return GpStatus::Ok;
}

GpStatus gdipGetPenStartCap(GpPen pen, GpLineCap& cap) { return readPen(pen, cap, &PenRecord::startCap); }

GpStatus gdipGetPenEndCap(GpPen pen, GpLineCap& cap) { return readPen(pen, cap, &PenRecord::endCap); }

GpStatus gdipGetPenDashCap197819(GpPen pen, GpDashCap& cap) { return readPen(pen, cap, &PenRecord::dashCap); }

GpStatus gdipSetPenLineJoin(GpPen pen, GpLineJoin join)
{
    PenRecord* record = penTable().find(pen);
    if (!record || !validJoin(join))
        return GpStatus::InvalidParameter;
    record->lineJoin = join;
    return GpStatus::Ok;
}

GpStatus gdipGetPenLineJoin(GpPen pen, GpLineJoin& join) { return readPen(pen, join, &PenRecord::lineJoin); }

GpStatus gdipSetPenCustomStartCap(GpPen pen, GpCustomLineCap cap)
{
    PenRecord* record = penTable().find(pen);
    if (!record || !customLineCapTable().find(cap))
        return GpStatus::InvalidParameter;
    deleteOwnedCap(record->customStartCap);
    record->customStartCap = copyCap(cap);
    record->startCap = GpLineCap::Custom;
    return GpStatus::Ok;
}

GpStatus gdipGetPenCustomStartCap(GpPen pen, GpCustomLineCap& cap)
{
    PenRecord* record = penTable().find(pen);
    if (!record)
        return GpStatus::InvalidParameter;
    cap = copyCap(record->customStartCap);
    return GpStatus::Ok;
}

GpStatus gdipSetPenCustomEndCap(GpPen pen, GpCustomLineCap cap)
{
    PenRecord* record = penTable().find(pen);
    if (!record || !customLineCapTable().find(cap))
        return GpStatus::InvalidParameter;
    deleteOwnedCap(record->customEndCap);
    record->customEndCap = copyCap(cap);
    record->endCap = GpLineCap::Custom;
    return GpStatus::Ok;
}

GpStatus gdipGetPenCustomEndCap(GpPen pen, GpCustomLineCap& cap)
{
    PenRecord* record = penTable().find(pen);
    if (!record)
        return GpStatus::InvalidParameter;
    cap = copyCap(record->customEndCap);
    return GpStatus::Ok;
}

GpStatus gdipSetPenMiterLimit(GpPen pen, float limit)
{
    PenRecord* record = penTable().find(pen);
    if (!record || !std::isfinite(limit))
        return GpStatus::InvalidParameter;
    record->miterLimit = limit < 1 ? 1.0f : limit;
    return GpStatus::Ok;
}

GpStatus gdipGetPenMiterLimit(GpPen pen, float& limit) { return readPen(pen, limit, &PenRecord::miterLimit); }

GpStatus gdipSetPenMode(GpPen pen, GpPenAlignment alignment)
{
    PenRecord* record = penTable().find(pen);
    if (!record || (alignment != GpPenAlignment::Center && alignment != GpPenAlignment::Inset))
        return GpStatus::InvalidParameter;
    record->alignment = alignment;
    return GpStatus::Ok;
}

GpStatus gdipGetPenMode(GpPen pen, GpPenAlignment& alignment)
{
    return readPen(pen, alignment, &PenRecord::alignment);
}

GpStatus gdipSetPenTransform(GpPen pen, GpMatrix matrix)
{
    PenRecord* record = penTable().find(pen);
    float elements[6];
    if (!record || gdipGetMatrixElements(matrix, elements) != GpStatus::Ok || !invertible(elements))
        return GpStatus::InvalidParameter;
    for (int i = 0; i < 6; ++i)
        record->transform[i] = elements[i];
    return GpStatus::Ok;
}

GpStatus gdipGetPenTransform(GpPen pen, GpMatrix matrix)
{
    PenRecord* record = penTable().find(pen);
    if (!record)
        return GpStatus::InvalidParameter;
    const float* m = record->transform;
    return gdipSetMatrixElements(matrix, m[0], m[1], m[2], m[3], m[4], m[5]);
}

GpStatus gdipResetPenTransform(GpPen pen)
{
    PenRecord* record = penTable().find(pen);
    if (!record)
        return GpStatus::InvalidParameter;
    const float identity[6] = { 1, 0, 0, 1, 0, 0 };
    for (int i = 0; i < 6; ++i)
        record->transform[i] = identity[i];
    return GpStatus::Ok;
}

GpStatus gdipMultiplyPenTransform(GpPen pen, GpMatrix matrix, GpMatrixOrder order)
{
    float elements[6];
    if (gdipGetMatrixElements(matrix, elements) != GpStatus::Ok)
        return GpStatus::InvalidParameter;
    return combinePenTransform(pen, elements, order);
}

GpStatus gdipRotatePenTransform(GpPen pen, float angle, GpMatrixOrder order)
{
    if (!std::isfinite(angle))
        return GpStatus::InvalidParameter;
    double radians = static_cast<double>(angle) * std::numbers::pi / 180.0;
    float c = static_cast<float>(std::cos(radians)), s = static_cast<float>(std::sin(radians));
    const float rotation[6] = { c, s, -s, c, 0, 0 };
    return combinePenTransform(pen, rotation, order);
}

GpStatus gdipScalePenTransform(GpPen pen, float sx, float sy, GpMatrixOrder order)
{
    const float scale[6] = { sx, 0, 0, sy, 0, 0 };
    return combinePenTransform(pen, scale, order);
}

GpStatus gdipTranslatePenTransform(GpPen pen, float dx, float dy, GpMatrixOrder order)
{
    const float translation[6] = { 1, 0, 0, 1, dx, dy };
    return combinePenTransform(pen, translation, order);
}

GpStatus gdipGetPenColor(GpPen pen, Argb& colour) { return readPen(pen, colour, &PenRecord::colour); }

GpStatus gdipSetPenColor(GpPen pen, Argb colour)
{
    PenRecord* record = penTable().find(pen);
    if (!record)
        return GpStatus::InvalidParameter;
    record->colour = colour;
    return GpStatus::Ok;
}

GpStatus gdipSetPenBrushFill(GpPen pen, GpBrush brush)
{
    PenRecord* record = penTable().find(pen);
    BrushRecord* fill = brushTable().find(brush);
    if (!record || !fill)
        return GpStatus::InvalidParameter;
    record->colour = fill->colour;
    return GpStatus::Ok;
}

GpStatus gdipGetPenBrushFill(GpPen pen, GpBrush& brush)
{
    PenRecord* record = penTable().find(pen);
    if (!record)
        return GpStatus::InvalidParameter;
    brush = brushTable().add(BrushRecord { record->colour });
    return GpStatus::Ok;
}

GpStatus gdipGetPenFillType(GpPen pen, GpPenType& type)
{
    if (!penTable().find(pen))
        return GpStatus::InvalidParameter;
    type = GpPenType::SolidColor;
    return GpStatus::Ok;
}

GpStatus gdipSetPenDashStyle(GpPen pen, GpDashStyle style)
{
    PenRecord* record = penTable().find(pen);
    int32_t value = static_cast<int32_t>(style);
    if (!record || value < 0 || value > static_cast<int32_t>(GpDashStyle::Custom))
        return GpStatus::InvalidParameter;
    record->dashStyle = style;
    // Custom keeps the array there is (empty strokes solid).
    if (style != GpDashStyle::Custom)
        record->dashArray = presetDashes(style);
    return GpStatus::Ok;
}

GpStatus gdipGetPenDashStyle(GpPen pen, GpDashStyle& style)
{
    return readPen(pen, style, &PenRecord::dashStyle);
}

GpStatus gdipGetPenDashOffset(GpPen pen, float& offset)
{
    return readPen(pen, offset, &PenRecord::dashOffset);
}

GpStatus gdipSetPenDashOffset(GpPen pen, float offset)
{
    PenRecord* record = penTable().find(pen);
    if (!record || !std::isfinite(offset))
        return GpStatus::InvalidParameter;
    record->dashOffset = offset;
    return GpStatus::Ok;
}

GpStatus gdipGetPenDashCount(GpPen pen, int32_t& count)
{
    PenRecord* record = penTable().find(pen);
    if (!record)
        return GpStatus::InvalidParameter;
    count = static_cast<int32_t>(record->dashArray.size());
    return GpStatus::Ok;
}

GpStatus gdipGetPenDashArray(GpPen pen, float* dashes, int32_t count)
{
    PenRecord* record = penTable().find(pen);
    if (!record || !dashes || count != static_cast<int32_t>(record->dashArray.size()))
        return GpStatus::InvalidParameter;
    for (int32_t i = 0; i < count; ++i)
        dashes[i] = record->dashArray[static_cast<size_t>(i)];
    return GpStatus::Ok;
}

GpStatus gdipSetPenDashArray(GpPen pen, const float* dashes, int32_t count)
{
    PenRecord* record = penTable().find(pen);
    if (!record || !dashes || count < 1)
        return GpStatus::InvalidParameter;
    for (int32_t i = 0; i < count; ++i)
        if (!std::isfinite(dashes[i]) || dashes[i] <= 0)
            return GpStatus::InvalidParameter;
    record->dashArray.assign(dashes, dashes + count);
    record->dashStyle = GpDashStyle::Custom;
    return GpStatus::Ok;
}

GpStatus gdipSetPenCompoundArray(GpPen pen, const float* values, int32_t count)
{
    PenRecord* record = penTable().find(pen);
    if (!record || !values || count < 2 || count % 2 != 0)
        return GpStatus::InvalidParameter;
    for (int32_t i = 0; i < count; ++i) {
        if (!std::isfinite(values[i]) || values[i] < 0 || values[i] > 1)
            return GpStatus::InvalidParameter;
        if (i > 0 && values[i] < values[i - 1])
            return GpStatus::InvalidParameter;
    }
    record->compoundArray.assign(values, values + count);
    return GpStatus::Ok;
}

GpStatus gdipGetPenCompoundCount(GpPen pen, int32_t& count)
{
    PenRecord* record = penTable().find(pen);
    if (!record)
        return GpStatus::InvalidParameter;
    count = static_cast<int32_t>(record->compoundArray.size());
    return GpStatus::Ok;
}

GpStatus gdipGetPenCompoundArray(GpPen pen, float* values, int32_t count)
{
    PenRecord* record = penTable().find(pen);
    if (!record || !values || count != static_cast<int32_t>(record->compoundArray.size()))
        return GpStatus::InvalidParameter;
    for (int32_t i = 0; i < count; ++i)
        values[i] = record->compoundArray[static_cast<size_t>(i)];
    return GpStatus::Ok;
}

// ---- Custom line caps

GpStatus gdipCreateCustomLineCap(
    GpPath fillPath, GpPath strokePath, GpLineCap baseCap, float baseInset, GpCustomLineCap& out)
{
    out = GpCustomLineCap {};
    bool hasFill = fillPath != GpPath {}, hasStroke = strokePath != GpPath {};
    if ((!hasFill && !hasStroke) || !validCap(baseCap) || baseCap == GpLineCap::Custom
        || !std::isfinite(baseInset))
        return GpStatus::InvalidParameter;
    CustomLineCapRecord record;
    record.baseCap = baseCap;
    record.baseInset = baseInset;
    if (hasFill && gdipClonePath(fillPath, record.fillPath) != GpStatus::Ok)
        return GpStatus::InvalidParameter;
    if (hasStroke && gdipClonePath(strokePath, record.strokePath) != GpStatus::Ok) {
        if (hasFill)
            (void)gdipDeletePath(record.fillPath);
        return GpStatus::InvalidParameter;
    }
    out = customLineCapTable().add(record);
    return GpStatus::Ok;
}

GpStatus gdipDeleteCustomLineCap(GpCustomLineCap cap)
{
    CustomLineCapRecord* record = customLineCapTable().find(cap);
    if (!record)
        return GpStatus::InvalidParameter;
    if (record->fillPath != GpPath {})
        (void)gdipDeletePath(record->fillPath);
    if (record->strokePath != GpPath {})
        (void)gdipDeletePath(record->strokePath);
    customLineCapTable().remove(cap);
    return GpStatus::Ok;
}

GpStatus gdipCloneCustomLineCap(GpCustomLineCap cap, GpCustomLineCap& out)
{
    CustomLineCapRecord* record = customLineCapTable().find(cap);
    if (!record)
        return GpStatus::InvalidParameter;
    CustomLineCapRecord copy = *record;
    copy.fillPath = GpPath {};
    copy.strokePath = GpPath {};
    if (record->fillPath != GpPath {} && gdipClonePath(record->fillPath, copy.fillPath) != GpStatus::Ok)
        return GpStatus::OutOfMemory;
    if (record->strokePath != GpPath {}
        && gdipClonePath(record->strokePath, copy.strokePath) != GpStatus::Ok) {
        if (copy.fillPath != GpPath {})
            (void)gdipDeletePath(copy.fillPath);
        return GpStatus::OutOfMemory;
    }
    out = customLineCapTable().add(copy);
    return GpStatus::Ok;
}

// ---- Brushes

GpStatus gdipCreateSolidFill(Argb colour, GpSolidFill& out)
{
    out = brushTable().add(BrushRecord { colour });
    return GpStatus::Ok;
}

GpStatus gdipSetSolidFillColor(GpSolidFill brush, Argb colour)
{
    BrushRecord* record = brushTable().find(brush);
    if (!record)
        return GpStatus::InvalidParameter;
    record->colour = colour;
    return GpStatus::Ok;
}

GpStatus gdipGetSolidFillColor(GpSolidFill brush, Argb& colour)
{
    BrushRecord* record = brushTable().find(brush);
    if (!record)
        return GpStatus::InvalidParameter;
    colour = record->colour;
    return GpStatus::Ok;
}

GpStatus gdipCloneBrush(GpBrush brush, GpBrush& out)
{
    BrushRecord* record = brushTable().find(brush);
    if (!record)
        return GpStatus::InvalidParameter;
    out = brushTable().add(*record);
    return GpStatus::Ok;
}

GpStatus gdipGetBrushType(GpBrush brush, GpBrushType& type)
{
    if (!brushTable().find(brush))
        return GpStatus::InvalidParameter;
    type = GpBrushType::SolidColor;
    return GpStatus::Ok;
}

GpStatus gdipDeleteBrush(GpBrush brush)
{
    return brushTable().remove(brush) ? GpStatus::Ok : GpStatus::InvalidParameter;
}

} // namespace plat
