// GfxRegion: each operation forwards to its region call (areas, scans, bytes, bounds
// read back through the class), and every operation on an object without a native
// region fails with the documented status.
#include "gfx/gfx_graphics.h"
#include "gfx/gfx_native_object.h"
#include "gfx/gfx_region.h"
#include "gfx/gfx_status.h"
#include "gfx_test_canvas.h"
#include "platform/draw/geometry/draw_geometry.h"

#include <functional>
#include <string>
#include <vector>

namespace gfxtest {
namespace {

constexpr int32_t statusOk = 0, statusInvalidParameter = 2, statusNotImplemented = 6;
constexpr int32_t modeUnion = 2, modeExclude = 4;

class GfxRegionTest : public GfxTest {
protected:
    void SetUp() override
    {
        GfxTest::SetUp();
        canvas = std::make_unique<Canvas>(8, 8, 0);
        ASSERT_EQ(graphics.createFromHdc(canvas->dc()), 1);
    }
    void TearDown() override
    {
        graphics.destroy();
        canvas.reset();
        GfxTest::TearDown();
    }
    std::unique_ptr<Canvas> canvas;
    GfxGraphics graphics;
};

TEST_F(GfxRegionTest, OperationsForwardAndReadBack)
{
    GfxRegion region;
    ASSERT_EQ(region.createRegionRect({ 0, 0, 4, 2 }), 1);
    ASSERT_EQ(region.combineRegionRectI({ 0, 2, 2, 2 }, modeUnion), 1);
    ASSERT_EQ(region.combineRegionRect({ 1, 0, 1, 1 }, modeExclude), 1);
    EXPECT_EQ(region.isVisibleRegionPoint(0, 0, graphics), 1);
    EXPECT_EQ(region.isVisibleRegionPointI(1, 0, graphics), 0);
    EXPECT_EQ(lastGdiplusStatus, statusOk); // a false answer is no failure
    EXPECT_EQ(region.isVisibleRegionRect(2, 2, 2, 2, graphics), 0);
    EXPECT_EQ(region.isVisibleRegionRectI(1, 3, 2, 2, graphics), 1);

    GfxNativeObject none;
    std::vector<plat::RectI> scans { { 9, 9, 9, 9 } }; // replaced
    EXPECT_EQ(region.getRegionScansCount(none), 4u);
    ASSERT_EQ(region.regionScansI(scans, none), 4u);
    ASSERT_EQ(scans.size(), 4u);
    EXPECT_EQ(scans[0].x, 0); // row 0: the cell at 1 cut out
    EXPECT_EQ(scans[0].width, 1);
    EXPECT_EQ(scans[1].x, 2);
    EXPECT_EQ(scans[3].y, 2);
    EXPECT_EQ(scans[3].height, 2);
    std::vector<plat::RectF> floats;
    EXPECT_EQ(region.regionScans(floats, none), 4u);

    plat::RectI bounds = region.getRegionBoundsI(graphics);
    EXPECT_EQ(bounds.width, 4);
    EXPECT_EQ(bounds.height, 4);
    EXPECT_FLOAT_EQ(region.getRegionBounds(graphics).height, 4);

    // Bytes through the class give an equal region; a translated clone differs.
    uint32_t size = region.getRegionDataSize();
    ASSERT_GT(size, 8u);
    uint32_t filled = 0;
    std::vector<uint8_t> data = region.regionData(size, filled);
    EXPECT_EQ(filled, size);
    GfxRegion copy, clone;
    ASSERT_EQ(copy.createRegionRgnData(data), 1);
    EXPECT_EQ(region.isEqualRegion(copy, graphics), 1);
    ASSERT_EQ(region.cloneRegion(clone), 1);
    ASSERT_EQ(clone.translateRegionI(1, 0), 1);
    ASSERT_EQ(clone.translateRegion(-0.5f, 0), 1);
    EXPECT_EQ(region.isEqualRegion(clone, graphics), 0);
    EXPECT_TRUE(region.regionData(size - 1, filled).empty());
    EXPECT_EQ(filled, 0u);
    EXPECT_EQ(lastGdiplusStatus, 5); // InsufficientBuffer

    // Paths and matrices come as native objects.
    plat::GpPath path {};
    ASSERT_EQ(plat::gdipCreatePath(plat::GpFillMode::Alternate, path), plat::GpStatus::Ok);
    ASSERT_EQ(plat::gdipAddPathRectangle(path, 0, 0, 8, 8), plat::GpStatus::Ok);
    GfxNativeObject pathObject(static_cast<uint32_t>(path));
    GfxRegion fromPath;
    ASSERT_EQ(fromPath.createRegionPath(pathObject), 1);
    ASSERT_EQ(fromPath.combineRegionPath(pathObject, modeExclude), 1);
    EXPECT_EQ(fromPath.isEmptyRegion(graphics), 1);
    plat::GpMatrix matrix {};
    ASSERT_EQ(plat::gdipCreateMatrix2(2, 0, 0, 2, 0, 0, matrix), plat::GpStatus::Ok);
    GfxNativeObject matrixObject(static_cast<uint32_t>(matrix));
    EXPECT_EQ(region.getRegionScansCount(matrixObject), 4u);
    ASSERT_EQ(region.transformRegion(matrixObject), 1);
    EXPECT_EQ(region.getRegionBoundsI(graphics).width, 8);

    ASSERT_EQ(fromPath.setInfinite(), 1);
    EXPECT_EQ(fromPath.isInfiniteRegion(graphics), 1);
    EXPECT_EQ(fromPath.getRegionHRgn(graphics), 0u);
    EXPECT_EQ(lastGdiplusStatus, statusOk);
    EXPECT_EQ(region.getRegionHRgn(graphics), 0u);
    EXPECT_EQ(lastGdiplusStatus, statusNotImplemented);
    ASSERT_EQ(fromPath.setEmpty(), 1);
    ASSERT_EQ(fromPath.combineRegionRegion(region, modeUnion), 1);
    EXPECT_EQ(fromPath.isEqualRegion(region, graphics), 1);

    EXPECT_EQ(plat::gdipDeleteMatrix(matrix), plat::GpStatus::Ok);
    EXPECT_EQ(plat::gdipDeletePath(path), plat::GpStatus::Ok);
    for (GfxRegion* r : { &region, &copy, &clone, &fromPath })
        EXPECT_EQ(r->deleteRegion(), 1);
}

TEST_F(GfxRegionTest, WithoutANativeRegionEveryOperationFails)
{
    GfxRegion empty;
    GfxRegion other;
    GfxNativeObject none;
    std::vector<plat::RectF> floats { { 1, 1, 1, 1 } };
    std::vector<plat::RectI> ints { { 1, 1, 1, 1 } };
    uint32_t filled = 7;
    struct Case {
        const char* name;
        std::function<int64_t()> call;
    };
    const Case cases[] = {
        { "clone", [&] { return empty.cloneRegion(other); } },
        { "setInfinite", [&] { return empty.setInfinite(); } },
        { "setEmpty", [&] { return empty.setEmpty(); } },
        { "combineRect",
            [&] {
                return empty.combineRegionRect({ 0, 0, 1, 1 }, 1);
            } },
        { "combineRectI",
            [&] {
                return empty.combineRegionRectI({ 0, 0, 1, 1 }, 1);
            } },
        { "combineRegion", [&] { return empty.combineRegionRegion(other, 1); } },
        { "combinePath", [&] { return empty.combineRegionPath(none, 1); } },
        { "translate", [&] { return empty.translateRegion(1, 1); } },
        { "translateI", [&] { return empty.translateRegionI(1, 1); } },
        { "transform", [&] { return empty.transformRegion(none); } },
        { "bounds", [&] { return static_cast<int64_t>(empty.getRegionBounds(graphics).width); } },
        { "boundsI", [&] { return empty.getRegionBoundsI(graphics).width; } },
        { "dataSize", [&] { return empty.getRegionDataSize(); } },
        { "data", [&] { return static_cast<int64_t>(empty.regionData(16, filled).size() + filled); } },
        { "hrgn", [&] { return empty.getRegionHRgn(graphics); } },
        { "isEmpty", [&] { return empty.isEmptyRegion(graphics); } },
        { "isInfinite", [&] { return empty.isInfiniteRegion(graphics); } },
        { "isEqual", [&] { return empty.isEqualRegion(other, graphics); } },
        { "point", [&] { return empty.isVisibleRegionPoint(0, 0, graphics); } },
        { "pointI", [&] { return empty.isVisibleRegionPointI(0, 0, graphics); } },
        { "rect", [&] { return empty.isVisibleRegionRect(0, 0, 1, 1, graphics); } },
        { "rectI", [&] { return empty.isVisibleRegionRectI(0, 0, 1, 1, graphics); } },
        { "scansCount", [&] { return empty.getRegionScansCount(none); } },
        { "scans", [&] { return empty.regionScans(floats, none) + floats.size(); } },
        { "scansI", [&] { return empty.regionScansI(ints, none) + ints.size(); } },
        { "createPath", [&] { return other.createRegionPath(none) + other.getHandle(); } },
        { "createRgnData",
            [&] {
                return other.createRegionRgnData({ 1, 2, 3 }) + other.getHandle();
            } },
        { "createHrgn 0", [&] { return other.createRegionHrgn(0) + other.getHandle(); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lastGdiplusStatus = -1;
        EXPECT_EQ(c.call(), 0);
        EXPECT_EQ(lastGdiplusStatus, statusInvalidParameter);
    }
    EXPECT_EQ(other.createRegionHrgn(5), 0);
    EXPECT_EQ(lastGdiplusStatus, statusNotImplemented);

    // Deleting twice: the second call returns 0 and calls nothing.
    ASSERT_EQ(other.createRegion(), 1);
    EXPECT_EQ(other.deleteRegion(), 1);
    lastGdiplusStatus = -1;
    EXPECT_EQ(other.deleteRegion(), 0);
    EXPECT_EQ(lastGdiplusStatus, -1);
    EXPECT_EQ(other.getHandle(), 0u);
}

} // namespace
} // namespace gfxtest
