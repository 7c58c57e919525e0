// Regions of the drawing API: each combine mode's area, scans covering exactly the
// region's pixels, paths at whole-pixel resolution, transforms, bounds, equality,
// the region bytes round trip (and broken bytes refused), and dead-object statuses.
#include "draw_test_canvas.h"
#include "platform/draw/flat_api.h"
#include "window_test_fixture.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace plattest {
namespace {

using namespace plat;

class DrawRegionTest : public WindowSystemTest {
protected:
    void SetUp() override
    {
        WindowSystemTest::SetUp();
        canvas = std::make_unique<DrawCanvas>(16, 16);
        ASSERT_EQ(gdipCreateFromHdc(canvas->dc, graphics), GpStatus::Ok);
    }
    void TearDown() override
    {
        EXPECT_EQ(gdipDeleteGraphics(graphics), GpStatus::Ok);
        canvas.reset();
        WindowSystemTest::TearDown();
    }
    GpRegion rectRegion(float x, float y, float w, float h)
    {
        GpRegion region {};
        EXPECT_EQ(gdipCreateRegionRect({ x, y, w, h }, region), GpStatus::Ok);
        return region;
    }
    std::vector<RectI> scans(GpRegion region, GpMatrix matrix = GpMatrix {})
    {
        uint32_t count = 0;
        EXPECT_EQ(gdipGetRegionScansCount(region, count, matrix), GpStatus::Ok);
        std::vector<RectI> rects(count);
        int32_t filled = static_cast<int32_t>(count);
        EXPECT_EQ(gdipGetRegionScansI(region, rects.data(), filled, matrix), GpStatus::Ok);
        EXPECT_EQ(filled, static_cast<int32_t>(count));
        return rects;
    }
    // The region's pixels on a 16 x 16 grid as '#' and '.', one text per row, by
    // its scans.
    std::vector<std::string> picture(GpRegion region)
    {
        std::vector<std::string> rows(16, std::string(16, '.'));
        for (const RectI& r : scans(region))
            for (int32_t y = std::max(r.y, 0); y < std::min(r.y + r.height, 16); ++y)
                for (int32_t x = std::max(r.x, 0); x < std::min(r.x + r.width, 16); ++x)
                    rows[static_cast<size_t>(y)][static_cast<size_t>(x)] = '#';
        return rows;
    }
    bool holds(GpRegion region, float x, float y)
    {
        bool result = false;
        EXPECT_EQ(gdipIsVisibleRegionPoint(region, x, y, graphics, result), GpStatus::Ok);
        return result;
    }

    std::unique_ptr<DrawCanvas> canvas;
    GpGraphics graphics {};
};

TEST_F(DrawRegionTest, EachCombineModeKeepsItsArea)
{
    // Old (0, 0, 4, 2) and new (2, 0, 4, 2), one row each side of the overlap.
    struct Case {
        GpCombineMode mode;
        const char* row; // row 0 and 1 of the result, columns 0..7
    };
    const Case cases[] = {
        { GpCombineMode::Replace, "..####.." },
        { GpCombineMode::Intersect, "..##...." },
        { GpCombineMode::Union, "######.." },
        { GpCombineMode::Xor, "##..##.." },
        { GpCombineMode::Exclude, "##......" },
        { GpCombineMode::Complement, "....##.." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        GpRegion region = rectRegion(0, 0, 4, 2);
        ASSERT_EQ(gdipCombineRegionRect(region, { 2, 0, 4, 2 }, c.mode), GpStatus::Ok);
        std::vector<std::string> rows = picture(region);
        EXPECT_EQ(rows[0].substr(0, 8), c.row);
        EXPECT_EQ(rows[1].substr(0, 8), c.row);
        EXPECT_EQ(rows[2], std::string(16, '.'));
        EXPECT_EQ(gdipDeleteRegion(region), GpStatus::Ok);
    }
}

TEST_F(DrawRegionTest, ScansAreDisjointBandsCoveringExactlyTheArea)
{
    // An L shape: two rectangles giving two bands.
    GpRegion region = rectRegion(1, 1, 6, 2);
    ASSERT_EQ(gdipCombineRegionRectI(region, { 1, 3, 2, 4 }, GpCombineMode::Union), GpStatus::Ok);
    std::vector<RectI> rects = scans(region);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0].x, 1);
    EXPECT_EQ(rects[0].y, 1);
    EXPECT_EQ(rects[0].width, 6);
    EXPECT_EQ(rects[0].height, 2);
    EXPECT_EQ(rects[1].y, 3);
    EXPECT_EQ(rects[1].width, 2);
    EXPECT_EQ(rects[1].height, 4);

    // The float scans agree, and a short buffer gets the first ones only.
    RectF one[1];
    int32_t count = 1;
    ASSERT_EQ(gdipGetRegionScans(region, one, count, GpMatrix {}), GpStatus::Ok);
    EXPECT_EQ(count, 1);
    EXPECT_FLOAT_EQ(one[0].width, 6);

    // A point is in when x <= px < x + w.
    EXPECT_TRUE(holds(region, 1, 1));
    EXPECT_TRUE(holds(region, 6.9f, 2.9f));
    EXPECT_FALSE(holds(region, 7, 1));
    EXPECT_FALSE(holds(region, 3, 4));
    bool touches = false;
    ASSERT_EQ(gdipIsVisibleRegionRect(region, 3, 4, 2, 2, graphics, touches), GpStatus::Ok);
    EXPECT_FALSE(touches);
    ASSERT_EQ(gdipIsVisibleRegionRectI(region, 2, 4, 2, 2, graphics, touches), GpStatus::Ok);
    EXPECT_TRUE(touches);

    RectF bounds {};
    ASSERT_EQ(gdipGetRegionBounds(region, graphics, bounds), GpStatus::Ok);
    EXPECT_FLOAT_EQ(bounds.x, 1);
    EXPECT_FLOAT_EQ(bounds.y, 1);
    EXPECT_FLOAT_EQ(bounds.width, 6);
    EXPECT_FLOAT_EQ(bounds.height, 6);
    EXPECT_EQ(gdipDeleteRegion(region), GpStatus::Ok);
}

TEST_F(DrawRegionTest, APathRegionCoversThePixelsAFillOfThePathCovers)
{
    GpPath path {};
    ASSERT_EQ(gdipCreatePath(GpFillMode::Alternate, path), GpStatus::Ok);
    ASSERT_EQ(gdipAddPathEllipse(path, 1, 1, 12, 10), GpStatus::Ok);
    GpRegion region {};
    ASSERT_EQ(gdipCreateRegionPath(path, region), GpStatus::Ok);
    std::vector<std::string> rows = picture(region);
    // Each pixel is in exactly when its centre is inside the ellipse.
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 16; ++x) {
            double dx = (x - 7.0) / 6.0, dy = (y - 6.0) / 5.0;
            double r = dx * dx + dy * dy;
            if (std::fabs(r - 1) < 0.1)
                continue; // on the rim: flattening decides
            SCOPED_TRACE(testing::Message() << x << "," << y);
            EXPECT_EQ(rows[static_cast<size_t>(y)][static_cast<size_t>(x)], r < 1 ? '#' : '.');
        }
    // Alternate fill of two nested rectangles leaves a hole; Winding fills it.
    ASSERT_EQ(gdipResetPath(path), GpStatus::Ok);
    ASSERT_EQ(gdipAddPathRectangle(path, 0, 0, 6, 6), GpStatus::Ok);
    ASSERT_EQ(gdipAddPathRectangle(path, 2, 2, 2, 2), GpStatus::Ok);
    GpRegion holed {};
    ASSERT_EQ(gdipCreateRegionPath(path, holed), GpStatus::Ok);
    EXPECT_TRUE(holds(holed, 1, 1));
    EXPECT_FALSE(holds(holed, 2, 2));
    ASSERT_EQ(gdipSetPathFillMode(path, GpFillMode::Winding), GpStatus::Ok);
    ASSERT_EQ(gdipCombineRegionPath(holed, path, GpCombineMode::Replace), GpStatus::Ok);
    EXPECT_TRUE(holds(holed, 2, 2));
    EXPECT_EQ(gdipDeleteRegion(holed), GpStatus::Ok);
    EXPECT_EQ(gdipDeleteRegion(region), GpStatus::Ok);
    EXPECT_EQ(gdipDeletePath(path), GpStatus::Ok);
}

TEST_F(DrawRegionTest, TranslateTransformInfiniteEmptyAndEquality)
{
    GpRegion region = rectRegion(0, 0, 2, 2);
    ASSERT_EQ(gdipTranslateRegionI(region, 3, 4), GpStatus::Ok);
    EXPECT_TRUE(holds(region, 3, 4));
    EXPECT_FALSE(holds(region, 0, 0));
    GpMatrix scale {};
    ASSERT_EQ(gdipCreateMatrix2(2, 0, 0, 3, 0, 0, scale), GpStatus::Ok);
    ASSERT_EQ(gdipTransformRegion(region, scale), GpStatus::Ok);
    RectI bounds {};
    ASSERT_EQ(gdipGetRegionBoundsI(region, graphics, bounds), GpStatus::Ok);
    EXPECT_EQ(bounds.x, 6);
    EXPECT_EQ(bounds.y, 12);
    EXPECT_EQ(bounds.width, 4);
    EXPECT_EQ(bounds.height, 6);
    // Scans through a matrix do not change the region.
    std::vector<RectI> halved = scans(region, scale);
    ASSERT_EQ(halved.size(), 1u);
    EXPECT_EQ(halved[0].x, 12);
    EXPECT_EQ(halved[0].height, 18);

    // A rotation turns the rectangle into a path: a quarter turn of (0, 0, 4, 2).
    GpRegion turned = rectRegion(0, 0, 4, 2);
    GpMatrix quarter {};
    ASSERT_EQ(gdipCreateMatrix(quarter), GpStatus::Ok);
    ASSERT_EQ(gdipRotateMatrix(quarter, 90, GpMatrixOrder::Prepend), GpStatus::Ok);
    ASSERT_EQ(gdipTransformRegion(turned, quarter), GpStatus::Ok);
    GpRegion expected = rectRegion(-2, 0, 2, 4);
    bool equal = false;
    ASSERT_EQ(gdipIsEqualRegion(turned, expected, graphics, equal), GpStatus::Ok);
    EXPECT_TRUE(equal);
    ASSERT_EQ(gdipIsEqualRegion(turned, region, graphics, equal), GpStatus::Ok);
    EXPECT_FALSE(equal);

    bool infinite = false, empty = true;
    GpRegion everything {};
    ASSERT_EQ(gdipCreateRegion(everything), GpStatus::Ok);
    ASSERT_EQ(gdipIsInfiniteRegion(everything, graphics, infinite), GpStatus::Ok);
    EXPECT_TRUE(infinite);
    ASSERT_EQ(gdipTransformRegion(everything, scale), GpStatus::Ok); // stays infinite
    ASSERT_EQ(gdipIsInfiniteRegion(everything, graphics, infinite), GpStatus::Ok);
    EXPECT_TRUE(infinite);
    RectF all {};
    ASSERT_EQ(gdipGetRegionBounds(everything, graphics, all), GpStatus::Ok);
    EXPECT_FLOAT_EQ(all.x, -4194304);
    EXPECT_FLOAT_EQ(all.width, 8388608);
    Hgdiobj hrgn = 99;
    EXPECT_EQ(gdipGetRegionHRgn(everything, graphics, hrgn), GpStatus::Ok);
    EXPECT_EQ(hrgn, 0u);
    EXPECT_EQ(gdipGetRegionHRgn(region, graphics, hrgn), GpStatus::NotImplemented);
    ASSERT_EQ(gdipIsEmptyRegion(everything, graphics, empty), GpStatus::Ok);
    EXPECT_FALSE(empty);
    ASSERT_EQ(gdipCombineRegionRegion(everything, everything, GpCombineMode::Xor), GpStatus::Ok);
    ASSERT_EQ(gdipIsEmptyRegion(everything, graphics, empty), GpStatus::Ok);
    EXPECT_TRUE(empty);
    ASSERT_EQ(gdipSetInfinite(everything), GpStatus::Ok);
    ASSERT_EQ(gdipSetEmpty(everything), GpStatus::Ok);
    ASSERT_EQ(gdipGetRegionBounds(everything, graphics, all), GpStatus::Ok);
    EXPECT_FLOAT_EQ(all.width, 0);
    EXPECT_TRUE(scans(everything).empty());

    for (GpRegion r : { region, turned, expected, everything })
        EXPECT_EQ(gdipDeleteRegion(r), GpStatus::Ok);
    EXPECT_EQ(gdipDeleteMatrix(scale), GpStatus::Ok);
    EXPECT_EQ(gdipDeleteMatrix(quarter), GpStatus::Ok);
}

TEST_F(DrawRegionTest, DataRoundTripsAndBrokenDataIsRefused)
{
    GpPath path {};
    ASSERT_EQ(gdipCreatePath(GpFillMode::Winding, path), GpStatus::Ok);
    ASSERT_EQ(gdipAddPathEllipse(path, 2, 2, 8, 6), GpStatus::Ok);
    GpRegion region = rectRegion(0, 0, 12, 12);
    ASSERT_EQ(gdipCombineRegionPath(region, path, GpCombineMode::Exclude), GpStatus::Ok);
    uint32_t size = 0;
    ASSERT_EQ(gdipGetRegionDataSize(region, size), GpStatus::Ok);
    std::vector<uint8_t> data(size);
    uint32_t filled = 0;
    EXPECT_EQ(gdipGetRegionData(region, data.data(), size - 1, &filled), GpStatus::InsufficientBuffer);
    ASSERT_EQ(gdipGetRegionData(region, data.data(), size, &filled), GpStatus::Ok);
    EXPECT_EQ(filled, size);

    GpRegion copy {};
    ASSERT_EQ(gdipCreateRegionRgnData(data.data(), static_cast<int32_t>(size), copy), GpStatus::Ok);
    bool equal = false;
    ASSERT_EQ(gdipIsEqualRegion(region, copy, graphics, equal), GpStatus::Ok);
    EXPECT_TRUE(equal);
    EXPECT_FALSE(holds(copy, 6, 5)); // the ellipse's middle was cut out

    // Every single-byte change and every cut is refused, never read past.
    for (size_t i = 0; i < data.size(); ++i) {
        std::vector<uint8_t> broken = data;
        broken[i] ^= 0x40;
        GpRegion out {};
        EXPECT_EQ(gdipCreateRegionRgnData(broken.data(), static_cast<int32_t>(broken.size()), out),
            GpStatus::InvalidParameter)
            << i;
    }
    for (size_t n = 0; n < data.size(); n += 3) {
        GpRegion out {};
        EXPECT_EQ(
            gdipCreateRegionRgnData(data.data(), static_cast<int32_t>(n), out), GpStatus::InvalidParameter);
    }
    GpRegion none {};
    EXPECT_EQ(gdipCreateRegionRgnData(nullptr, 16, none), GpStatus::InvalidParameter);
    EXPECT_EQ(gdipDeleteRegion(copy), GpStatus::Ok);
    EXPECT_EQ(gdipDeleteRegion(region), GpStatus::Ok);
    EXPECT_EQ(gdipDeletePath(path), GpStatus::Ok);
}

TEST_F(DrawRegionTest, ManyCombinationsStayCheapAndCorrect)
{
    // A long chain of unions would make a deep tree; it is folded into its area.
    GpRegion region {};
    ASSERT_EQ(gdipCreateRegionRect({ 0, 0, 0, 0 }, region), GpStatus::Ok);
    for (int i = 0; i < 2000; ++i)
        ASSERT_EQ(gdipCombineRegionRectI(region, { i % 16, (i / 16) % 16, 1, 1 }, GpCombineMode::Xor),
            GpStatus::Ok);
    // 2000 = 7 * 256 + 208: the first 208 cells are toggled 8 times (out), the rest 7
    // times (in), so rows 13 to 15 remain.
    EXPECT_FALSE(holds(region, 0, 0));
    EXPECT_FALSE(holds(region, 15, 12));
    EXPECT_TRUE(holds(region, 0, 13));
    EXPECT_TRUE(holds(region, 15, 15));
    uint32_t size = 0;
    ASSERT_EQ(gdipGetRegionDataSize(region, size), GpStatus::Ok);
    std::vector<uint8_t> data(size);
    ASSERT_EQ(gdipGetRegionData(region, data.data(), size, nullptr), GpStatus::Ok);
    GpRegion copy {};
    ASSERT_EQ(gdipCreateRegionRgnData(data.data(), static_cast<int32_t>(size), copy), GpStatus::Ok);
    bool equal = false;
    ASSERT_EQ(gdipIsEqualRegion(region, copy, graphics, equal), GpStatus::Ok);
    EXPECT_TRUE(equal);
    EXPECT_EQ(gdipDeleteRegion(copy), GpStatus::Ok);
    EXPECT_EQ(gdipDeleteRegion(region), GpStatus::Ok);
}

TEST_F(DrawRegionTest, DeadObjectsAndGdiRegions)
{
    GpRegion region = rectRegion(0, 0, 1, 1);
    GpRegion dead {};
    bool result = false;
    RectF bounds {};
    uint32_t count = 0;
    struct Case {
        const char* name;
        GpStatus status;
        GpStatus expected;
    };
    const Case cases[] = {
        { "combine with dead", gdipCombineRegionRegion(region, dead, GpCombineMode::Union),
            GpStatus::InvalidParameter },
        { "combine mode 6", gdipCombineRegionRect(region, { 0, 0, 1, 1 }, static_cast<GpCombineMode>(6)),
            GpStatus::InvalidParameter },
        { "path dead", gdipCombineRegionPath(region, GpPath {}, GpCombineMode::Union),
            GpStatus::InvalidParameter },
        { "bounds dead graphics", gdipGetRegionBounds(region, GpGraphics {}, bounds),
            GpStatus::InvalidParameter },
        { "empty dead", gdipIsEmptyRegion(dead, graphics, result), GpStatus::InvalidParameter },
        { "scans dead matrix", gdipGetRegionScansCount(region, count, static_cast<GpMatrix>(12345)),
            GpStatus::InvalidParameter },
        { "translate nan", gdipTranslateRegion(region, NAN, 0), GpStatus::InvalidParameter },
        { "hrgn 0", gdipCreateRegionHrgn(0, dead), GpStatus::InvalidParameter },
        { "hrgn", gdipCreateRegionHrgn(77, dead), GpStatus::NotImplemented },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.status, c.expected);
    }
    EXPECT_EQ(gdipDeleteRegion(region), GpStatus::Ok);
    EXPECT_EQ(gdipDeleteRegion(region), GpStatus::InvalidParameter);
}

} // namespace
} // namespace plattest
