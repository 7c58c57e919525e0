// Matrices of the flat drawing API: a table of Cairo matrices; see draw_geometry.h.
// GDI+'s [m11 m12; m21 m22; dx dy] is Cairo's [xx yx; xy yy; x0 y0].
#include "platform/core/process_state.h"
#include "platform/draw/geometry/draw_geometry.h"
#include "platform/draw/geometry/draw_geometry_internal.h"
#include "platform/draw/graphics/draw_handle_table.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <type_traits>

namespace plat {

using namespace draw;

namespace {

struct MatrixRecord {
    cairo_matrix_t matrix;
};

HandleTable<GpMatrix, MatrixRecord>& matrixTable()
{
    static ProcessState<HandleTable<GpMatrix, MatrixRecord>> table;
    return table.get();
}

bool finiteAll(std::initializer_list<double> values)
{
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

GpStatus addMatrix(const cairo_matrix_t& matrix, GpMatrix& out)
{
    out = matrixTable().add(MatrixRecord { matrix });
    return GpStatus::Ok;
}

GpStatus combineWith(GpMatrix matrix, const cairo_matrix_t& by, GpMatrixOrder order)
{
    MatrixRecord* record = matrixTable().find(matrix);
    if (!record || !validOrder(order) || !finiteAll({ by.xx, by.yx, by.xy, by.yy, by.x0, by.y0 }))
        return GpStatus::InvalidParameter;
    combineMatrix(record->matrix, by, order);
    return GpStatus::Ok;
}

template <typename Point> GpStatus transformPoints(GpMatrix matrix, Point* points, int32_t count, bool vector)
{
    MatrixRecord* record = matrixTable().find(matrix);
    if (!record || !points || count < 1)
        return GpStatus::InvalidParameter;
    for (int32_t i = 0; i < count; ++i) {
        double x = points[i].x, y = points[i].y;
        if (vector)
            cairo_matrix_transform_distance(&record->matrix, &x, &y);
        else
            cairo_matrix_transform_point(&record->matrix, &x, &y);
        if constexpr (std::is_same_v<Point, PointI>) {
            points[i].x = static_cast<int32_t>(std::lround(std::clamp(x, -2.0e9, 2.0e9)));
            points[i].y = static_cast<int32_t>(std::lround(std::clamp(y, -2.0e9, 2.0e9)));
        } else {
            points[i].x = static_cast<float>(x);
            points[i].y = static_cast<float>(y);
        }
    }
    return GpStatus::Ok;
}

} // namespace

namespace draw {

bool matrixOf(GpMatrix matrix, cairo_matrix_t& out, bool noneIsIdentity)
{
    if (noneIsIdentity && matrix == GpMatrix {}) {
        cairo_matrix_init_identity(&out);
        return true;
    }
    const MatrixRecord* record = matrixTable().find(matrix);
    if (!record)
        return false;
    out = record->matrix;
    return true;
}

void combineMatrix(cairo_matrix_t& matrix, const cairo_matrix_t& by, GpMatrixOrder order)
{
    cairo_matrix_t result;
    // cairo_matrix_multiply(r, a, b) applies a first, then b.
    if (order == GpMatrixOrder::Append)
        cairo_matrix_multiply(&result, &matrix, &by);
    else
        cairo_matrix_multiply(&result, &by, &matrix);
    matrix = result;
}

bool validOrder(GpMatrixOrder order)
{
    return order == GpMatrixOrder::Prepend || order == GpMatrixOrder::Append;
}

bool invertible(const cairo_matrix_t& matrix)
{
    double det = matrix.xx * matrix.yy - matrix.yx * matrix.xy;
    if (!std::isfinite(det) || det == 0)
        return false;
    cairo_matrix_t inverse = matrix;
    return cairo_matrix_invert(&inverse) == CAIRO_STATUS_SUCCESS
        && finiteAll({ inverse.xx, inverse.yx, inverse.xy, inverse.yy, inverse.x0, inverse.y0 });
}

} // namespace draw

GpStatus gdipCreateMatrix(GpMatrix& out)
{
    cairo_matrix_t identity;
    cairo_matrix_init_identity(&identity);
    return addMatrix(identity, out);
}

GpStatus gdipCreateMatrix2(float m11, float m12, float m21, float m22, float dx, float dy, GpMatrix& out)
{
    if (!finiteAll({ m11, m12, m21, m22, dx, dy }))
        return GpStatus::InvalidParameter;
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, m11, m12, m21, m22, dx, dy);
    return addMatrix(matrix, out);
}

GpStatus gdipCreateMatrix3(const RectF& rect, const PointF* points, GpMatrix& out)
{
    if (!points || !finiteAll({ rect.x, rect.y, rect.width, rect.height }) || rect.width == 0
        || rect.height == 0)
        return GpStatus::InvalidParameter;
    for (int i = 0; i < 3; ++i)
        if (!finiteAll({ points[i].x, points[i].y }))
            return GpStatus::InvalidParameter;
    // Unit square -> parallelogram, after rect -> unit square.
    cairo_matrix_t toUnit;
    cairo_matrix_init(&toUnit, 1.0 / rect.width, 0, 0, 1.0 / rect.height,
        -rect.x / static_cast<double>(rect.width), -rect.y / static_cast<double>(rect.height));
    cairo_matrix_t toParallelogram;
    cairo_matrix_init(&toParallelogram, points[1].x - points[0].x, points[1].y - points[0].y,
        points[2].x - points[0].x, points[2].y - points[0].y, points[0].x, points[0].y);
    cairo_matrix_t matrix;
    cairo_matrix_multiply(&matrix, &toUnit, &toParallelogram);
    return addMatrix(matrix, out);
}

GpStatus gdipCreateMatrix3I(const RectI& rect, const PointI* points, GpMatrix& out)
{
    if (!points)
        return GpStatus::InvalidParameter;
    RectF r { static_cast<float>(rect.x), static_cast<float>(rect.y), static_cast<float>(rect.width),
        static_cast<float>(rect.height) };
    PointF p[3];
    for (int i = 0; i < 3; ++i)
        p[i] = { static_cast<float>(points[i].x), static_cast<float>(points[i].y) };
    return gdipCreateMatrix3(r, p, out);
}

GpStatus gdipCloneMatrix(GpMatrix matrix, GpMatrix& out)
{
    const MatrixRecord* record = matrixTable().find(matrix);
    if (!record)
        return GpStatus::InvalidParameter;
    return addMatrix(record->matrix, out);
}

GpStatus gdipDeleteMatrix(GpMatrix matrix)
{
    return matrixTable().remove(matrix) ? GpStatus::Ok : GpStatus::InvalidParameter;
}

GpStatus gdipSetMatrixElements(
    GpMatrix matrix, float m11, float m12, float m21, float m22, float dx, float dy)
{
    MatrixRecord* record = matrixTable().find(matrix);
    if (!record || !finiteAll({ m11, m12, m21, m22, dx, dy }))
        return GpStatus::InvalidParameter;
    cairo_matrix_init(&record->matrix, m11, m12, m21, m22, dx, dy);
    return GpStatus::Ok;
}

GpStatus gdipGetMatrixElements(GpMatrix matrix, float elements[6])
{
    const MatrixRecord* record = matrixTable().find(matrix);
    if (!record || !elements)
        return GpStatus::InvalidParameter;
    const cairo_matrix_t& m = record->matrix;
    double values[6] = { m.xx, m.yx, m.xy, m.yy, m.x0, m.y0 };
    for (int i = 0; i < 6; ++i)
        elements[i] = static_cast<float>(values[i]);
    return GpStatus::Ok;
}

GpStatus gdipMultiplyMatrix(GpMatrix matrix, GpMatrix other, GpMatrixOrder order)
{
    cairo_matrix_t by;
    if (!matrixOf(other, by))
        return GpStatus::InvalidParameter;
    return combineWith(matrix, by, order);
}

GpStatus gdipTranslateMatrix(GpMatrix matrix, float dx, float dy, GpMatrixOrder order)
{
    cairo_matrix_t by;
    cairo_matrix_init_translate(&by, dx, dy);
    return combineWith(matrix, by, order);
}

GpStatus gdipScaleMatrix(GpMatrix matrix, float sx, float sy, GpMatrixOrder order)
{
    cairo_matrix_t by;
    cairo_matrix_init_scale(&by, sx, sy);
    return combineWith(matrix, by, order);
}

GpStatus gdipRotateMatrix(GpMatrix matrix, float angle, GpMatrixOrder order)
{
    if (!std::isfinite(angle))
        return GpStatus::InvalidParameter;
    cairo_matrix_t by;
    double radians = std::fmod(static_cast<double>(angle), 360.0) * std::numbers::pi / 180.0;
    cairo_matrix_init_rotate(&by, radians);
    // Keep right angles exact, so a quarter turn maps whole numbers to whole numbers.
    auto snap = [](double v) { return std::fabs(v) < 1e-12 ? 0.0 : v; };
    by.xx = snap(by.xx);
    by.yx = snap(by.yx);
    by.xy = snap(by.xy);
    by.yy = snap(by.yy);
    return combineWith(matrix, by, order);
}

GpStatus gdipShearMatrix(GpMatrix matrix, float shearX, float shearY, GpMatrixOrder order)
{
    cairo_matrix_t by;
    cairo_matrix_init(&by, 1, shearY, shearX, 1, 0, 0);
    return combineWith(matrix, by, order);
}

GpStatus gdipInvertMatrix(GpMatrix matrix)
{
    MatrixRecord* record = matrixTable().find(matrix);
    if (!record || !invertible(record->matrix))
        return GpStatus::InvalidParameter;
    cairo_matrix_invert(&record->matrix);
    return GpStatus::Ok;
}

GpStatus gdipTransformMatrixPoints(GpMatrix matrix, PointF* points, int32_t count)
{
    return transformPoints(matrix, points, count, false);
}

GpStatus gdipTransformMatrixPointsI(GpMatrix matrix, PointI* points, int32_t count)
{
    return transformPoints(matrix, points, count, false);
}

GpStatus gdipVectorTransformMatrixPoints(GpMatrix matrix, PointF* points, int32_t count)
{
    return transformPoints(matrix, points, count, true);
}

GpStatus gdipVectorTransformMatrixPointsI(GpMatrix matrix, PointI* points, int32_t count)
{
    return transformPoints(matrix, points, count, true);
}

GpStatus gdipIsMatrixInvertible(GpMatrix matrix, bool& result)
{
    const MatrixRecord* record = matrixTable().find(matrix);
    if (!record)
        return GpStatus::InvalidParameter;
    result = invertible(record->matrix);
    return GpStatus::Ok;
}

GpStatus gdipIsMatrixIdentity(GpMatrix matrix, bool& result)
{
    const MatrixRecord* record = matrixTable().find(matrix);
    if (!record)
        return GpStatus::InvalidParameter;
    const cairo_matrix_t& m = record->matrix;
    result = m.xx == 1 && m.yx == 0 && m.xy == 0 && m.yy == 1 && m.x0 == 0 && m.y0 == 0;
    return GpStatus::Ok;
}

GpStatus gdipIsMatrixEqual(GpMatrix matrix, GpMatrix other, bool& result)
{
    const MatrixRecord* a = matrixTable().find(matrix);
    const MatrixRecord* b = matrixTable().find(other);
    if (!a || !b)
        return GpStatus::InvalidParameter;
    // Compared as the floats the elements are read back as.
    float ea[6], eb[6];
    (void)gdipGetMatrixElements(matrix, ea);
    (void)gdipGetMatrixElements(other, eb);
    result = std::equal(ea, ea + 6, eb);
    return GpStatus::Ok;
}

} // namespace plat
