// GfxPen and GfxSolidBrush: every pen setting set and read back through the layer,
// arrays resized to their counts, clones and fills handed to target objects, and
// every operation on an object without a native pen failing with InvalidParameter.
#include "gfx/gfx_native_object.h"
#include "gfx/gfx_pen.h"
#include "gfx/gfx_solid_brush.h"
#include "gfx/gfx_status.h"
#include "gfx_test_canvas.h"
#include "platform/draw/flat_api.h"

#include <functional>

namespace gfxtest {
namespace {

class GfxPenBrushTest : public GfxTest { };

TEST_F(GfxPenBrushTest, EverySettingReadsBackWhatWasSet)
{
    GfxPen pen;
    ASSERT_EQ(pen.createPen1(0xFF102030, 2, 2), 1);
    struct Case {
        const char* name;
        std::function<int32_t()> set;
        std::function<int32_t()> read;
        int32_t expected;
    };
    const Case cases[] = {
        { "unit", [&] { return pen.setPenUnit(3); }, [&] { return pen.getPenUnit(); }, 3 },
        { "start cap", [&] { return pen.setPenStartCap(2); }, [&] { return pen.getPenStartCap(); }, 2 },
        { "end cap", [&] { return pen.setPenEndCap(0x14); }, [&] { return pen.getPenEndCap(); }, 0x14 },
        { "dash cap", [&] { return pen.setPenDashCap197819(3); }, [&] { return pen.getPenDashCap197819(); },
            3 },
        { "all caps", [&] { return pen.setPenLineCap197819(1, 3, 2); }, [&] { return pen.getPenEndCap(); },
            3 },
        { "all caps, second entry", [&] { return pen.setPenLineCap(3, 1, 0); },
            [&] { return pen.getPenDashCap(); }, 0 },
        { "join", [&] { return pen.setPenLineJoin(2); }, [&] { return pen.getPenLineJoin(); }, 2 },
        { "mode", [&] { return pen.setPenMode(1); }, [&] { return pen.getPenMode(); }, 1 },
        { "dash style", [&] { return pen.setPenDashStyle(3); }, [&] { return pen.getPenDashStyle(); }, 3 },
        { "fill type", [] { return 1; }, [&] { return pen.getPenFillType(); }, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.set(), 1);
        EXPECT_EQ(c.read(), c.expected);
        EXPECT_EQ(lastGdiplusStatus, 0);
    }
    EXPECT_EQ(pen.setPenWidth(5), 1);
    EXPECT_EQ(pen.getPenWidth(), 5.0f);
    EXPECT_EQ(pen.setPenMiterLimit(0.5f), 1);
    EXPECT_EQ(pen.getPenMiterLimit(), 1.0f); // below 1 is taken as 1
    EXPECT_EQ(pen.setPenDashOffset(1.5f), 1);
    EXPECT_EQ(pen.getPenDashOffset(), 1.5f);
    EXPECT_EQ(pen.setPenColor(0x80FF0000), 1);
    EXPECT_EQ(pen.getPenColor(), 0x80FF0000u);

    // Values outside the enumerations are refused and change nothing.
    EXPECT_EQ(pen.setPenStartCap(7), 0);
    EXPECT_EQ(lastGdiplusStatus, 2);
    EXPECT_EQ(pen.getPenStartCap(), 3);
    EXPECT_EQ(pen.setPenDashStyle(6), 0);
    EXPECT_EQ(pen.setPenUnit(1), 0);
    pen.destroy();
}

TEST_F(GfxPenBrushTest, DashAndCompoundArraysComeBackResizedToTheirCount)
{
    GfxPen pen;
    ASSERT_EQ(pen.createPen1(0xFFFFFFFF, 1), 1);
    std::vector<float> dashes { 9, 9, 9 };
    EXPECT_EQ(pen.getPenDashArray(dashes), 1);
    EXPECT_TRUE(dashes.empty()); // solid

    EXPECT_EQ(pen.setPenDashStyle(1), 1);
    EXPECT_EQ(pen.getPenDashArray(dashes), 1);
    EXPECT_EQ(dashes, (std::vector<float> { 3, 1 }));

    const std::vector<float> custom { 4, 2, 1, 2, 7 };
    EXPECT_EQ(pen.setPenDashArray(custom, 4), 1);
    EXPECT_EQ(pen.getPenDashStyle(), 5);
    EXPECT_EQ(pen.getPenDashArray(dashes), 1);
    EXPECT_EQ(dashes, (std::vector<float> { 4, 2, 1, 2 }));
    // A count past the array, a zero length or no count at all: refused.
    EXPECT_EQ(pen.setPenDashArray(custom, 6), 0);
    EXPECT_EQ(lastGdiplusStatus, 2);
    EXPECT_EQ(pen.setPenDashArray({ 1, 0 }, 2), 0);
    EXPECT_EQ(pen.setPenDashArray(custom, 0), 0);
    EXPECT_EQ(pen.getPenDashArray(dashes), 1);
    EXPECT_EQ(dashes.size(), 4u);

    std::vector<float> values { 5 };
    EXPECT_EQ(pen.getPenCompoundArray(values), 1);
    EXPECT_TRUE(values.empty());
    EXPECT_EQ(pen.setPenCompoundArray({ 0, 0.2f, 0.7f, 1 }, 4), 1);
    EXPECT_EQ(pen.getPenCompoundArray(values), 1);
    EXPECT_EQ(values, (std::vector<float> { 0, 0.2f, 0.7f, 1 }));
    for (const std::vector<float>& bad :
        std::vector<std::vector<float>> { { 0, 0.5f, 1 }, { 0.5f, 0.2f }, { 0, 1.5f }, { -0.1f, 1 } }) {
        EXPECT_EQ(pen.setPenCompoundArray(bad, static_cast<int32_t>(bad.size())), 0);
        EXPECT_EQ(lastGdiplusStatus, 2);
    }
    EXPECT_EQ(pen.getPenCompoundArray(values), 1);
    EXPECT_EQ(values.size(), 4u);
    pen.destroy();
}

TEST_F(GfxPenBrushTest, ClonesFillsTransformsAndCustomCapsGoToTargetObjects)
{
    GfxSolidBrush brush;
    ASSERT_EQ(brush.createSolidFill(0xFF00FF00), 1);
    EXPECT_EQ(brush.getBrushType(), 0);
    GfxSolidBrush brushCopy;
    ASSERT_EQ(brush.cloneBrush(brushCopy), 1);
    EXPECT_NE(brushCopy.getHandle(), brush.getHandle());
    EXPECT_EQ(brushCopy.getSolidFillColor(), 0xFF00FF00u);
    EXPECT_EQ(brushCopy.setSolidFillColor(0xFF0000FF), 1);
    EXPECT_EQ(brush.getSolidFillColor(), 0xFF00FF00u);

    GfxPen pen;
    ASSERT_EQ(pen.createPen2(brush, 3, 2), 1);
    EXPECT_EQ(pen.getPenColor(), 0xFF00FF00u);
    EXPECT_EQ(pen.setPenBrushFill(brushCopy), 1);
    EXPECT_EQ(pen.getPenColor(), 0xFF0000FFu);
    GfxSolidBrush fill;
    ASSERT_EQ(pen.getPenBrushFill(fill), 1);
    EXPECT_EQ(fill.getSolidFillColor(), 0xFF0000FFu);

    // The pen transform, through a matrix holder.
    plat::GpMatrix made {};
    ASSERT_EQ(plat::gdipCreateMatrix2(2, 0, 0, 3, 0, 0, made), plat::GpStatus::Ok);
    GfxNativeObject matrix(static_cast<uint32_t>(made));
    EXPECT_EQ(pen.setPenTransform(matrix), 1);
    EXPECT_EQ(pen.rotatePenTransform(90, 1), 1);
    EXPECT_EQ(pen.translatePenTransform(1, 1), 1);
    EXPECT_EQ(pen.getPenTransform(matrix), 1);
    float m[6] {};
    ASSERT_EQ(plat::gdipGetMatrixElements(made, m), plat::GpStatus::Ok);
    EXPECT_NEAR(m[0], 0, 1e-5);
    EXPECT_NEAR(m[1], 2, 1e-5);
    EXPECT_NEAR(m[2], -3, 1e-5);
    EXPECT_NEAR(m[3], 0, 1e-5);
    EXPECT_NEAR(m[4], -3, 1e-5); // the prepended translation, through the rotated scale
    EXPECT_NEAR(m[5], 2, 1e-5);
    EXPECT_EQ(pen.scalePenTransform(0, 1), 0); // no inverse
    EXPECT_EQ(lastGdiplusStatus, 2);
    EXPECT_EQ(pen.resetPenTransform(), 1);
    EXPECT_EQ(pen.multiplyPenTransform(matrix, 0), 1);
    ASSERT_EQ(plat::gdipSetMatrixElements(made, 0, 0, 0, 0, 0, 0), plat::GpStatus::Ok);
    EXPECT_EQ(pen.setPenTransform(matrix), 0);
    EXPECT_EQ(plat::gdipDeleteMatrix(made), plat::GpStatus::Ok);

    // A custom cap: the pen keeps its own copy and gives out new ones.
    plat::GpPath path {};
    ASSERT_EQ(plat::gdipCreatePath(plat::GpFillMode::Alternate, path), plat::GpStatus::Ok);
    ASSERT_EQ(plat::gdipAddPathRectangle(path, -1, -1, 2, 2), plat::GpStatus::Ok);
    plat::GpCustomLineCap cap {};
    ASSERT_EQ(plat::gdipCreateCustomLineCap(path, {}, plat::GpLineCap::Flat, 0, cap), plat::GpStatus::Ok);
    GfxNativeObject capHolder(static_cast<uint32_t>(cap));
    GfxNativeObject got;
    EXPECT_EQ(pen.getPenCustomEndCap(got), 1);
    EXPECT_EQ(got.getHandle(), 0u);
    EXPECT_EQ(pen.setPenCustomEndCap(capHolder), 1);
    EXPECT_EQ(pen.getPenEndCap(), 0xFF);
    EXPECT_EQ(plat::gdipDeleteCustomLineCap(cap), plat::GpStatus::Ok);
    EXPECT_EQ(pen.getPenCustomEndCap(got), 1);
    EXPECT_NE(got.getHandle(), 0u);
    EXPECT_NE(got.getHandle(), capHolder.getHandle());
    EXPECT_EQ(pen.setPenCustomStartCap(got), 1);
    EXPECT_EQ(pen.setPenCustomStartCap(capHolder), 0); // deleted
    EXPECT_EQ(plat::gdipDeleteCustomLineCap(static_cast<plat::GpCustomLineCap>(got.getHandle())),
        plat::GpStatus::Ok);
    EXPECT_EQ(plat::gdipDeletePath(path), plat::GpStatus::Ok);

    // A clone has every setting and caps of its own.
    EXPECT_EQ(pen.setPenDashStyle(2), 1);
    GfxPen clone;
    ASSERT_EQ(pen.clonePen(clone), 1);
    EXPECT_NE(clone.getHandle(), pen.getHandle());
    EXPECT_EQ(clone.getPenWidth(), 3.0f);
    EXPECT_EQ(clone.getPenDashStyle(), 2);
    EXPECT_EQ(clone.getPenStartCap(), 0xFF);
    EXPECT_EQ(pen.deletePen(), 1);
    GfxNativeObject cloneCap;
    EXPECT_EQ(clone.getPenCustomStartCap(cloneCap), 1);
    EXPECT_NE(cloneCap.getHandle(), 0u);
    EXPECT_EQ(plat::gdipDeleteCustomLineCap(static_cast<plat::GpCustomLineCap>(cloneCap.getHandle())),
        plat::GpStatus::Ok);
    for (GfxObject* object : std::initializer_list<GfxObject*> { &clone, &fill, &brush, &brushCopy })
        object->destroy();
}

TEST_F(GfxPenBrushTest, OperationsWithoutANativePenFailWithInvalidParameter)
{
    GfxPen empty;
    GfxSolidBrush noBrush;
    GfxNativeObject none;
    GfxPen target;
    std::vector<float> values { 1 };
    const std::function<int32_t()> operations[] = {
        [&] { return empty.clonePen(target); },
        [&] { return empty.setPenWidth(1); },
        [&] { return empty.setPenUnit(2); },
        [&] { return empty.setPenLineCap197819(0, 0, 0); },
        [&] { return empty.setPenStartCap(0); },
        [&] { return empty.setPenEndCap(0); },
        [&] { return empty.setPenDashCap197819(0); },
        [&] { return empty.setPenLineJoin(0); },
        [&] { return empty.setPenCustomStartCap(none); },
        [&] { return empty.getPenCustomEndCap(none); },
        [&] { return empty.setPenMiterLimit(2); },
        [&] { return empty.setPenMode(0); },
        [&] { return empty.setPenTransform(none); },
        [&] { return empty.resetPenTransform(); },
        [&] { return empty.rotatePenTransform(10); },
        [&] { return empty.setPenColor(0); },
        [&] { return empty.setPenBrushFill(noBrush); },
        [&] { return empty.getPenBrushFill(noBrush); },
        [&] { return empty.setPenDashStyle(1); },
        [&] { return empty.setPenDashOffset(1); },
        [&] { return empty.getPenDashArray(values); },
        [&] { return empty.setPenDashArray(values, 1); },
        [&] {
            return empty.setPenCompoundArray({ 0, 1 }, 2);
        },
        [&] { return empty.getPenCompoundArray(values); },
        [&] { return empty.createPen2(noBrush, 1); },
        [&] { return noBrush.cloneBrush(noBrush); },
    };
    for (size_t i = 0; i < std::size(operations); ++i) {
        SCOPED_TRACE(i);
        lastGdiplusStatus = 0;
        EXPECT_EQ(operations[i](), 0);
        EXPECT_EQ(lastGdiplusStatus, 2);
    }
    EXPECT_EQ(values, std::vector<float> { 1 });
    EXPECT_EQ(target.getHandle(), 0u);
    // Getters give 0 and say why.
    EXPECT_EQ(empty.getPenWidth(), 0.0f);
    EXPECT_EQ(lastGdiplusStatus, 2);
    EXPECT_EQ(empty.getPenDashStyle(), 0);
    EXPECT_EQ(noBrush.getBrushType(), 0);
    EXPECT_EQ(lastGdiplusStatus, 2);
    EXPECT_EQ(empty.deletePen(), 0);
}

} // namespace
} // namespace gfxtest
