// Graphics objects' state: the mode settings, world and page transforms moving what
// is drawn in the documented order, points between coordinate spaces, clips
// restricting drawing, saved states and containers, graphics on windows and images,
// and a device context out (ObjectBusy).
#include "draw_test_canvas.h"
#include "platform/draw/flat_api.h"
#include "window_test_fixture.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace plattest {
namespace {

using namespace plat;

constexpr uint32_t white = 0xFFFFFF;
constexpr uint32_t black = 0x000000;

class DrawStateTest : public WindowSystemTest {
protected:
    void SetUp() override
    {
        WindowSystemTest::SetUp();
        canvas = std::make_unique<DrawCanvas>(12, 12);
        ASSERT_EQ(gdipCreateFromHdc(canvas->dc, graphics), GpStatus::Ok);
        ASSERT_EQ(gdipCreateSolidFill(0xFFFFFFFF, brush), GpStatus::Ok);
    }
    void TearDown() override
    {
        EXPECT_EQ(gdipDeleteBrush(brush), GpStatus::Ok);
        EXPECT_EQ(gdipDeleteGraphics(graphics), GpStatus::Ok);
        canvas.reset();
        WindowSystemTest::TearDown();
    }
    // The canvas as '#' (white) and '.' (black) rows.
    std::vector<std::string> picture() const
    {
        std::vector<std::string> rows;
        for (int32_t y = 0; y < canvas->height; ++y) {
            std::string row;
            for (int32_t x = 0; x < canvas->width; ++x) {
                uint32_t p = canvas->pixel(x, y);
                row += p == white ? '#' : p == black ? '.' : '?';
            }
            rows.push_back(row);
        }
        return rows;
    }
    // The white pixels' bounding box as {x, y, w, h}; all 0 when none.
    RectI whiteBox() const
    {
        int32_t x0 = 99, y0 = 99, x1 = -1, y1 = -1;
        for (int32_t y = 0; y < canvas->height; ++y)
            for (int32_t x = 0; x < canvas->width; ++x)
                if (canvas->pixel(x, y) == white) {
                    x0 = std::min(x0, x);
                    y0 = std::min(y0, y);
                    x1 = std::max(x1, x);
                    y1 = std::max(y1, y);
                }
        if (x1 < 0)
            return {};
        return { x0, y0, x1 - x0 + 1, y1 - y0 + 1 };
    }
    void fill(float x, float y, float w, float h)
    {
        ASSERT_EQ(gdipFillRectangle(graphics, brush, x, y, w, h), GpStatus::Ok);
    }

    std::unique_ptr<DrawCanvas> canvas;
    GpGraphics graphics {};
    GpBrush brush {};
};

void expectBox(const RectI& box, int32_t x, int32_t y, int32_t w, int32_t h)
{
    EXPECT_EQ(box.x, x);
    EXPECT_EQ(box.y, y);
    EXPECT_EQ(box.width, w);
    EXPECT_EQ(box.height, h);
}

TEST_F(DrawStateTest, ModeSettingsKeepTheirValuesAndRefuseOthers)
{
    struct Case {
        const char* name;
        int32_t good; // a value to set and read back
        int32_t bad; // a value refused
        GpStatus (*set)(GpGraphics, int32_t);
        int32_t (*get)(GpGraphics, GpStatus&);
    };
#define MODE_CASE(name, Type, good, bad, setter, getter)                                                     \
    Case                                                                                                     \
    {                                                                                                        \
        name, good, bad, [](GpGraphics g, int32_t v) { return setter(g, static_cast<Type>(v)); },            \
            [](GpGraphics g, GpStatus& s) {                                                                  \
                Type t {};                                                                                   \
                s = getter(g, t);                                                                            \
                return static_cast<int32_t>(t);                                                              \
            }                                                                                                \
    }
    const Case cases[] = {
        MODE_CASE(
            "compositing mode", GpCompositingMode, 1, 2, gdipSetCompositingMode, gdipGetCompositingMode),
        MODE_CASE("compositing quality", GpCompositingQuality, 2, -1, gdipSetCompositingQuality,
            gdipGetCompositingQuality),
        MODE_CASE("smoothing", GpSmoothingMode, 4, -1, gdipSetSmoothingMode, gdipGetSmoothingMode),
        MODE_CASE("text hint", GpTextRenderingHint, 5, 6, gdipSetTextRenderingHint, gdipGetTextRenderingHint),
        MODE_CASE(
            "interpolation", GpInterpolationMode, 5, 8, gdipSetInterpolationMode, gdipGetInterpolationMode),
        MODE_CASE("pixel offset", GpPixelOffsetMode, 4, -1, gdipSetPixelOffsetMode, gdipGetPixelOffsetMode),
        MODE_CASE("page unit", GpUnit, 6, 0, gdipSetPageUnit, gdipGetPageUnit),
    };
#undef MODE_CASE
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GpStatus status = GpStatus::GenericError;
        EXPECT_EQ(c.set(graphics, c.good), GpStatus::Ok);
        EXPECT_EQ(c.get(graphics, status), c.good);
        EXPECT_EQ(status, GpStatus::Ok);
        EXPECT_EQ(c.set(graphics, c.bad), GpStatus::InvalidParameter);
        EXPECT_EQ(c.get(graphics, status), c.good);
        EXPECT_EQ(c.set(GpGraphics {}, c.good), GpStatus::InvalidParameter);
        c.get(GpGraphics {}, status);
        EXPECT_EQ(status, GpStatus::InvalidParameter);
    }

    int32_t x = 0, y = 0;
    ASSERT_EQ(gdipSetRenderingOrigin(graphics, 3, -4), GpStatus::Ok);
    ASSERT_EQ(gdipGetRenderingOrigin(graphics, x, y), GpStatus::Ok);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, -4);
    float dpi = 0, scale = 0;
    ASSERT_EQ(gdipGetDpiX(graphics, dpi), GpStatus::Ok);
    EXPECT_FLOAT_EQ(dpi, 96);
    ASSERT_EQ(gdipGetDpiY(graphics, dpi), GpStatus::Ok);
    EXPECT_FLOAT_EQ(dpi, 96);
    EXPECT_EQ(gdipSetPageScale(graphics, 0), GpStatus::InvalidParameter);
    ASSERT_EQ(gdipGetPageScale(graphics, scale), GpStatus::Ok);
    EXPECT_FLOAT_EQ(scale, 1);
    Argb colour = 0x80123456;
    ASSERT_EQ(gdipGetNearestColor(graphics, colour), GpStatus::Ok);
    EXPECT_EQ(colour, 0x80123456u);
    EXPECT_EQ(gdipFlush(graphics, GpFlushIntention::Sync), GpStatus::Ok);
    EXPECT_EQ(gdipComment(graphics, 0, nullptr), GpStatus::Ok);
    EXPECT_EQ(gdipComment(graphics, 4, nullptr), GpStatus::InvalidParameter);
}

TEST_F(DrawStateTest, WorldTransformsMoveDrawingInTheOrderAsked)
{
    struct Case {
        const char* name;
        void (*apply)(GpGraphics);
        RectI box; // where fill(1, 1, 2, 2) lands
    };
    const Case cases[] = {
        { "identity", [](GpGraphics) {}, { 1, 1, 2, 2 } },
        { "translate",
            [](GpGraphics g) { (void)gdipTranslateWorldTransform(g, 3, 4, GpMatrixOrder::Prepend); },
            { 4, 5, 2, 2 } },
        // Scale applied first, then the translation: (2..6) + 3.
        { "scale prepended",
            [](GpGraphics g) {
                (void)gdipTranslateWorldTransform(g, 3, 0, GpMatrixOrder::Prepend);
                (void)gdipScaleWorldTransform(g, 2, 2, GpMatrixOrder::Prepend);
            },
            { 5, 2, 4, 4 } },
        // Translation first, then the scale: (4..6) * 2.
        { "scale appended",
            [](GpGraphics g) {
                (void)gdipTranslateWorldTransform(g, 3, 0, GpMatrixOrder::Prepend);
                (void)gdipScaleWorldTransform(g, 2, 2, GpMatrixOrder::Append);
            },
            { 8, 2, 4, 4 } },
        // A quarter turn clockwise maps (x, y) to (-y, x); shifted back into view.
        { "rotate",
            [](GpGraphics g) {
                (void)gdipRotateWorldTransform(g, 90, GpMatrixOrder::Prepend);
                (void)gdipTranslateWorldTransform(g, 10, 0, GpMatrixOrder::Append);
            },
            { 7, 1, 2, 2 } },
        { "page scale",
            [](GpGraphics g) {
                (void)gdipSetPageUnit(g, GpUnit::Pixel);
                (void)gdipSetPageScale(g, 3);
            },
            { 3, 3, 6, 6 } },
        // The page transform comes after the world transform: (1 + 1) * 3.
        { "world then page",
            [](GpGraphics g) {
                (void)gdipTranslateWorldTransform(g, 1, 0, GpMatrixOrder::Prepend);
                (void)gdipSetPageScale(g, 3);
            },
            { 6, 3, 6, 6 } },
        // 72 points are an inch, 96 pixels: 0.75 points per pixel.
        { "points",
            [](GpGraphics g) {
                (void)gdipSetPageUnit(g, GpUnit::Point);
                (void)gdipSetPageScale(g, 0.75f);
            },
            { 1, 1, 2, 2 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        canvas->fill(black);
        ASSERT_EQ(gdipResetWorldTransform(graphics), GpStatus::Ok);
        ASSERT_EQ(gdipSetPageUnit(graphics, GpUnit::Display), GpStatus::Ok);
        ASSERT_EQ(gdipSetPageScale(graphics, 1), GpStatus::Ok);
        c.apply(graphics);
        fill(1, 1, 2, 2);
        expectBox(whiteBox(), c.box.x, c.box.y, c.box.width, c.box.height);
        EXPECT_EQ(canvas->pixel(c.box.x, c.box.y), white);
    }

    // Set, get and multiply with matrices; a singular one is refused.
    GpMatrix m {}, read {};
    ASSERT_EQ(gdipCreateMatrix2(1, 0, 0, 1, 2, 0, m), GpStatus::Ok);
    ASSERT_EQ(gdipCreateMatrix(read), GpStatus::Ok);
    ASSERT_EQ(gdipSetWorldTransform(graphics, m), GpStatus::Ok);
    ASSERT_EQ(gdipMultiplyWorldTransform(graphics, m, GpMatrixOrder::Append), GpStatus::Ok);
    ASSERT_EQ(gdipGetWorldTransform(graphics, read), GpStatus::Ok);
    float e[6];
    ASSERT_EQ(gdipGetMatrixElements(read, e), GpStatus::Ok);
    EXPECT_FLOAT_EQ(e[4], 4);
    ASSERT_EQ(gdipSetMatrixElements(m, 0, 0, 0, 0, 0, 0), GpStatus::Ok);
    EXPECT_EQ(gdipSetWorldTransform(graphics, m), GpStatus::InvalidParameter);
    EXPECT_EQ(gdipScaleWorldTransform(graphics, 0, 1, GpMatrixOrder::Prepend), GpStatus::InvalidParameter);
    EXPECT_EQ(gdipMultiplyWorldTransform(graphics, GpMatrix {}, GpMatrixOrder::Prepend),
        GpStatus::InvalidParameter);
    ASSERT_EQ(gdipGetWorldTransform(graphics, read), GpStatus::Ok);
    ASSERT_EQ(gdipGetMatrixElements(read, e), GpStatus::Ok);
    EXPECT_FLOAT_EQ(e[4], 4); // unchanged by the refused calls
    EXPECT_EQ(gdipDeleteMatrix(m), GpStatus::Ok);
    EXPECT_EQ(gdipDeleteMatrix(read), GpStatus::Ok);
}

TEST_F(DrawStateTest, PointsMoveBetweenCoordinateSpaces)
{
    ASSERT_EQ(gdipTranslateWorldTransform(graphics, 10, 0, GpMatrixOrder::Prepend), GpStatus::Ok);
    ASSERT_EQ(gdipSetPageUnit(graphics, GpUnit::Inch), GpStatus::Ok);
    struct Case {
        GpCoordinateSpace dest, src;
        PointF in, out;
    };
    const Case cases[] = {
        { GpCoordinateSpace::Page, GpCoordinateSpace::World, { 1, 2 }, { 11, 2 } },
        { GpCoordinateSpace::Device, GpCoordinateSpace::Page, { 1, 2 }, { 96, 192 } },
        { GpCoordinateSpace::Device, GpCoordinateSpace::World, { 1, 0 }, { 1056, 0 } },
        { GpCoordinateSpace::World, GpCoordinateSpace::Device, { 1056, 96 }, { 1, 1 } },
        { GpCoordinateSpace::World, GpCoordinateSpace::World, { 5, 5 }, { 5, 5 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.dest) << " <- " << static_cast<int>(c.src));
        PointF p = c.in;
        ASSERT_EQ(gdipTransformPoints(graphics, c.dest, c.src, &p, 1), GpStatus::Ok);
        EXPECT_NEAR(p.x, c.out.x, 1e-3);
        EXPECT_NEAR(p.y, c.out.y, 1e-3);
    }
    PointI pi { 1, 1 };
    ASSERT_EQ(gdipTransformPointsI(graphics, GpCoordinateSpace::Device, GpCoordinateSpace::World, &pi, 1),
        GpStatus::Ok);
    EXPECT_EQ(pi.x, 1056);
    EXPECT_EQ(pi.y, 96);
    PointF p {};
    EXPECT_EQ(gdipTransformPoints(graphics, GpCoordinateSpace::Device, GpCoordinateSpace::World, &p, 0),
        GpStatus::InvalidParameter);
    EXPECT_EQ(
        gdipTransformPoints(graphics, static_cast<GpCoordinateSpace>(3), GpCoordinateSpace::World, &p, 1),
        GpStatus::InvalidParameter);
}

TEST_F(DrawStateTest, ClipsRestrictDrawingAndStayWhereTheyWereSet)
{
    ASSERT_EQ(gdipSetClipRect(graphics, 2, 2, 6, 6, GpCombineMode::Replace), GpStatus::Ok);
    ASSERT_EQ(gdipSetClipRectI(graphics, 4, 0, 8, 12, GpCombineMode::Intersect), GpStatus::Ok);
    fill(0, 0, 12, 12);
    expectBox(whiteBox(), 4, 2, 4, 6);

    // Exclude cuts a hole; a later transform does not move the clip.
    canvas->fill(black);
    ASSERT_EQ(gdipSetClipRect(graphics, 5, 3, 1, 1, GpCombineMode::Exclude), GpStatus::Ok);
    ASSERT_EQ(gdipTranslateWorldTransform(graphics, 1, 1, GpMatrixOrder::Prepend), GpStatus::Ok);
    fill(-1, -1, 12, 12);
    EXPECT_EQ(canvas->pixel(5, 3), black);
    EXPECT_EQ(canvas->pixel(6, 3), white);
    expectBox(whiteBox(), 4, 2, 4, 6);

    // Read back in today's world coordinates: shifted by the translation.
    RectF bounds {};
    ASSERT_EQ(gdipGetClipBounds(graphics, bounds), GpStatus::Ok);
    EXPECT_FLOAT_EQ(bounds.x, 3);
    EXPECT_FLOAT_EQ(bounds.y, 1);
    EXPECT_FLOAT_EQ(bounds.width, 4);
    EXPECT_FLOAT_EQ(bounds.height, 6);
    GpRegion clip {};
    ASSERT_EQ(gdipCreateRegionRect({ 0, 0, 1, 1 }, clip), GpStatus::Ok);
    ASSERT_EQ(gdipGetClip(graphics, clip), GpStatus::Ok);
    bool in = true;
    ASSERT_EQ(gdipIsVisibleRegionPoint(clip, 4, 2, graphics, in), GpStatus::Ok);
    EXPECT_FALSE(in); // the hole, at device (5, 3)
    ASSERT_EQ(gdipIsVisibleRegionPoint(clip, 3, 1, graphics, in), GpStatus::Ok);
    EXPECT_TRUE(in);
    ASSERT_EQ(gdipIsVisiblePoint(graphics, 3, 1, in), GpStatus::Ok);
    EXPECT_TRUE(in);
    ASSERT_EQ(gdipIsVisiblePointI(graphics, 0, 0, in), GpStatus::Ok);
    EXPECT_FALSE(in);
    ASSERT_EQ(gdipIsVisibleRect(graphics, -5, -5, 7, 7, in), GpStatus::Ok);
    EXPECT_FALSE(in); // reaches device (2, 2) only, outside the clip's columns
    ASSERT_EQ(gdipIsVisibleRectI(graphics, -5, -5, 9, 9, in), GpStatus::Ok);
    EXPECT_TRUE(in);

    // Translating the clip moves it by a world offset; resetting makes it infinite.
    ASSERT_EQ(gdipResetWorldTransform(graphics), GpStatus::Ok);
    ASSERT_EQ(gdipTranslateClipI(graphics, 2, 0), GpStatus::Ok);
    canvas->fill(black);
    fill(0, 0, 12, 12);
    expectBox(whiteBox(), 6, 2, 4, 6);
    ASSERT_EQ(gdipResetClip(graphics), GpStatus::Ok);
    bool empty = true;
    ASSERT_EQ(gdipIsClipEmpty(graphics, empty), GpStatus::Ok);
    EXPECT_FALSE(empty);
    ASSERT_EQ(gdipGetClipBounds(graphics, bounds), GpStatus::Ok);
    EXPECT_FLOAT_EQ(bounds.x, -4194304);
    // The visible clip is the surface.
    RectI visible {};
    ASSERT_EQ(gdipGetVisibleClipBoundsI(graphics, visible), GpStatus::Ok);
    expectBox(visible, 0, 0, 12, 12);
    ASSERT_EQ(gdipSetClipRect(graphics, 20, 20, 5, 5, GpCombineMode::Replace), GpStatus::Ok);
    ASSERT_EQ(gdipIsClipEmpty(graphics, empty), GpStatus::Ok);
    EXPECT_FALSE(empty);
    ASSERT_EQ(gdipIsVisibleClipEmpty(graphics, empty), GpStatus::Ok);
    EXPECT_TRUE(empty); // off the surface
    canvas->fill(black);
    fill(0, 0, 12, 12);
    expectBox(whiteBox(), 0, 0, 0, 0);
    EXPECT_EQ(gdipDeleteRegion(clip), GpStatus::Ok);
}

TEST_F(DrawStateTest, ClipToPathsRegionsAndOtherGraphics)
{
    GpPath path {};
    ASSERT_EQ(gdipCreatePath(GpFillMode::Alternate, path), GpStatus::Ok);
    PointF triangle[3] = { { 0, 0 }, { 12, 0 }, { 0, 12 } };
    ASSERT_EQ(gdipAddPathPolygon(path, triangle, 3), GpStatus::Ok);
    ASSERT_EQ(gdipSetClipPath(graphics, path, GpCombineMode::Replace), GpStatus::Ok);
    fill(0, 0, 12, 12);
    EXPECT_EQ(canvas->pixel(1, 1), white);
    EXPECT_EQ(canvas->pixel(10, 10), black);
    EXPECT_EQ(canvas->pixel(4, 6), white);
    EXPECT_EQ(canvas->pixel(7, 6), black);

    // Another graphics object's clip, then a region's.
    GpGraphics other {};
    ASSERT_EQ(gdipCreateFromHdc(canvas->dc, other), GpStatus::Ok);
    ASSERT_EQ(gdipSetClipGraphics(other, graphics, GpCombineMode::Replace), GpStatus::Ok);
    GpRegion region {};
    ASSERT_EQ(gdipCreateRegionRect({ 0, 0, 3, 12 }, region), GpStatus::Ok);
    ASSERT_EQ(gdipSetClipRegion(other, region, GpCombineMode::Intersect), GpStatus::Ok);
    canvas->fill(black);
    ASSERT_EQ(gdipFillRectangle(other, brush, 0, 0, 12, 12), GpStatus::Ok);
    expectBox(whiteBox(), 0, 0, 3, 12);
    EXPECT_EQ(canvas->pixel(3, 10), black); // beyond the triangle's edge
    EXPECT_EQ(canvas->pixel(2, 9), white);

    EXPECT_EQ(gdipSetClipHrgn(other, 0, GpCombineMode::Replace), GpStatus::InvalidParameter);
    EXPECT_EQ(gdipSetClipHrgn(other, 5, GpCombineMode::Replace), GpStatus::NotImplemented);
    EXPECT_EQ(gdipSetClipRegion(other, GpRegion {}, GpCombineMode::Replace), GpStatus::InvalidParameter);
    EXPECT_EQ(gdipSetClipPath(other, GpPath {}, GpCombineMode::Replace), GpStatus::InvalidParameter);
    EXPECT_EQ(gdipSetClipGraphics(other, GpGraphics {}, GpCombineMode::Replace), GpStatus::InvalidParameter);
    EXPECT_EQ(gdipSetClipRect(other, 0, 0, 1, 1, static_cast<GpCombineMode>(9)), GpStatus::InvalidParameter);
    EXPECT_EQ(gdipDeleteGraphics(other), GpStatus::Ok);
    EXPECT_EQ(gdipDeleteRegion(region), GpStatus::Ok);
    EXPECT_EQ(gdipDeletePath(path), GpStatus::Ok);
}

TEST_F(DrawStateTest, SavedStatesAndContainersRestoreEverything)
{
    GraphicsState first = 0, second = 0;
    ASSERT_EQ(gdipSetClipRect(graphics, 0, 0, 6, 12, GpCombineMode::Replace), GpStatus::Ok);
    ASSERT_EQ(gdipSaveGraphics(graphics, first), GpStatus::Ok);
    ASSERT_EQ(gdipTranslateWorldTransform(graphics, 5, 0, GpMatrixOrder::Prepend), GpStatus::Ok);
    ASSERT_EQ(gdipSetSmoothingMode(graphics, GpSmoothingMode::AntiAlias), GpStatus::Ok);
    ASSERT_EQ(gdipResetClip(graphics), GpStatus::Ok);
    ASSERT_EQ(gdipSaveGraphics(graphics, second), GpStatus::Ok);
    EXPECT_NE(first, second);
    ASSERT_EQ(gdipRestoreGraphics(graphics, first), GpStatus::Ok);
    // Restoring the first forgot the second.
    EXPECT_EQ(gdipRestoreGraphics(graphics, second), GpStatus::InvalidParameter);
    GpSmoothingMode mode {};
    ASSERT_EQ(gdipGetSmoothingMode(graphics, mode), GpStatus::Ok);
    EXPECT_EQ(mode, GpSmoothingMode::Default);
    fill(0, 0, 12, 12);
    expectBox(whiteBox(), 0, 0, 6, 12);

    // A container maps its source rectangle onto the destination and keeps the
    // outer clip; inside, the clip reads as infinite.
    canvas->fill(black);
    GraphicsContainer container = 0;
    ASSERT_EQ(
        gdipBeginContainer(graphics, { 2, 2, 8, 8 }, { 0, 0, 4, 4 }, GpUnit::Pixel, container), GpStatus::Ok);
    bool empty = true;
    RectF bounds {};
    ASSERT_EQ(gdipGetClipBounds(graphics, bounds), GpStatus::Ok);
    EXPECT_FLOAT_EQ(bounds.width, 8388608);
    fill(0, 0, 4, 4); // lands on (2, 2, 8, 8), cut at x = 6 by the outer clip
    expectBox(whiteBox(), 2, 2, 4, 8);
    // Nested: BeginContainer2 keeps the mapping; inner clips add to the outer ones.
    GraphicsContainer inner = 0;
    ASSERT_EQ(gdipBeginContainer2(graphics, inner), GpStatus::Ok);
    ASSERT_EQ(gdipSetClipRect(graphics, 0, 0, 1, 1, GpCombineMode::Replace), GpStatus::Ok);
    canvas->fill(black);
    fill(0, 0, 4, 4);
    expectBox(whiteBox(), 2, 2, 2, 2);
    ASSERT_EQ(gdipIsClipEmpty(graphics, empty), GpStatus::Ok);
    EXPECT_FALSE(empty);
    ASSERT_EQ(gdipEndContainer(graphics, inner), GpStatus::Ok);
    ASSERT_EQ(gdipEndContainer(graphics, container), GpStatus::Ok);
    EXPECT_EQ(gdipEndContainer(graphics, container), GpStatus::InvalidParameter);
    canvas->fill(black);
    fill(0, 0, 12, 12);
    expectBox(whiteBox(), 0, 0, 6, 12);

    GraphicsState saved = 0;
    ASSERT_EQ(gdipSaveGraphics(graphics, saved), GpStatus::Ok);
    EXPECT_EQ(gdipEndContainer(graphics, saved), GpStatus::InvalidParameter); // not a container
    GraphicsContainer bad = 0;
    EXPECT_EQ(gdipBeginContainer(graphics, { 0, 0, 1, 1 }, { 0, 0, 0, 1 }, GpUnit::Pixel, bad),
        GpStatus::InvalidParameter);
    EXPECT_EQ(gdipBeginContainerI(graphics, { 0, 0, 1, 1 }, { 0, 0, 1, 1 }, GpUnit::Display, bad),
        GpStatus::InvalidParameter);
}

TEST_F(DrawStateTest, GraphicsOnWindowsImagesAndAContextOut)
{
    // A window's own graphics object draws where the window shows it.
    Hwnd window = makeWindow(0, 0, 8, 8);
    GpGraphics onWindow {};
    ASSERT_EQ(gdipCreateFromHwnd(window, onWindow), GpStatus::Ok);
    ASSERT_EQ(gdipFillRectangle(onWindow, brush, 2, 2, 2, 2), GpStatus::Ok);
    EXPECT_EQ(backend.windowPixel(window, 2, 2), 0xFFFFFFu);
    EXPECT_EQ(backend.windowPixel(window, 4, 4), 0x000000u);
    EXPECT_EQ(gdipDeleteGraphics(onWindow), GpStatus::Ok);
    GpGraphics none {};
    EXPECT_EQ(gdipCreateFromHwndIcm(0, none), GpStatus::InvalidParameter);
    EXPECT_EQ(gdipCreateFromHdc2(0, 0, none), GpStatus::InvalidParameter);

    // While the context is out every call is ObjectBusy, until it is released.
    Hdc hdc = 0;
    ASSERT_EQ(gdipGetDC(graphics, hdc), GpStatus::Ok);
    EXPECT_EQ(hdc, canvas->dc);
    EXPECT_EQ(gdipFillRectangle(graphics, brush, 0, 0, 1, 1), GpStatus::ObjectBusy);
    EXPECT_EQ(gdipResetClip(graphics), GpStatus::ObjectBusy);
    EXPECT_EQ(gdipDeleteGraphics(graphics), GpStatus::ObjectBusy);
    EXPECT_EQ(gdipReleaseDC(graphics, hdc + 1), GpStatus::InvalidParameter);
    ASSERT_EQ(gdipReleaseDC(graphics, hdc), GpStatus::Ok);
    EXPECT_EQ(gdipReleaseDC(graphics, hdc), GpStatus::InvalidParameter);
    EXPECT_EQ(canvas->pixel(0, 0), black);

    // An image's graphics draws into its pixels; SourceCopy replaces alpha too, so
    // the image then shows the canvas through.
    std::vector<uint8_t> png = pngOf(4, 4, std::vector<uint32_t>(16, 0xFFFF0000));
    GpImage image {};
    ASSERT_EQ(gdipLoadImageFromBytes(png, image), GpStatus::Ok);
    GpGraphics onImage {};
    ASSERT_EQ(gdipGetImageGraphicsContext(image, onImage), GpStatus::Ok);
    GpBrush clear {};
    ASSERT_EQ(gdipCreateSolidFill(0x00000000, clear), GpStatus::Ok);
    ASSERT_EQ(gdipFillRectangle(onImage, clear, 0, 0, 2, 4), GpStatus::Ok); // SourceOver: no change
    ASSERT_EQ(gdipSetCompositingMode(onImage, GpCompositingMode::SourceCopy), GpStatus::Ok);
    ASSERT_EQ(gdipFillRectangle(onImage, clear, 2, 0, 2, 4), GpStatus::Ok);
    EXPECT_EQ(gdipGetDC(onImage, hdc), GpStatus::NotImplemented);
    canvas->fill(white);
    ASSERT_EQ(gdipDrawImageRect(graphics, image, 0, 0, 4, 4), GpStatus::Ok);
    EXPECT_EQ(canvas->pixel(0, 0), 0xFF0000u);
    EXPECT_EQ(canvas->pixel(3, 0), white);
    EXPECT_EQ(gdipDeleteGraphics(onImage), GpStatus::Ok);
    EXPECT_EQ(gdipDeleteBrush(clear), GpStatus::Ok);
    ASSERT_EQ(gdipGetImageGraphicsContext(image, onImage), GpStatus::Ok);
    ASSERT_EQ(gdipDisposeImage(image), GpStatus::Ok);
    EXPECT_EQ(gdipFillRectangle(onImage, brush, 0, 0, 1, 1), GpStatus::InvalidParameter);
    EXPECT_EQ(gdipDeleteGraphics(onImage), GpStatus::Ok);
    EXPECT_EQ(gdipGetImageGraphicsContext(image, onImage), GpStatus::InvalidParameter);
}

TEST_F(DrawStateTest, PixelOffsetModeMovesAntialiasedEdgesOntoPixelEdges)
{
    // Pixel centres on integers (the default) half-cover the edge pixels of an
    // antialiased fill of (2, 2, 4, 4); Half puts the edges on pixel edges.
    ASSERT_EQ(gdipSetSmoothingMode(graphics, GpSmoothingMode::AntiAlias), GpStatus::Ok);
    fill(2, 2, 4, 4);
    EXPECT_EQ(canvas->pixel(3, 3), white);
    uint32_t edge = canvas->pixel(2, 3);
    EXPECT_GT(redOf(edge), 100);
    EXPECT_LT(redOf(edge), 155);
    canvas->fill(black);
    ASSERT_EQ(gdipSetPixelOffsetMode(graphics, GpPixelOffsetMode::Half), GpStatus::Ok);
    fill(2, 2, 4, 4);
    EXPECT_EQ(canvas->pixel(2, 3), white);
    EXPECT_EQ(canvas->pixel(1, 3), black);
    expectBox(whiteBox(), 2, 2, 4, 4);
}

} // namespace
} // namespace plattest
