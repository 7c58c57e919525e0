// GfxStringFormat and GfxGraphics's text operations: the format's operations keep
// their settings and the handle rules of the layer, draw string honours a real
// format, measure string agrees with the ink, character ranges come back as
// regions, glyphs land at their positions, and every operation on an object
// without a native handle fails with the drawing call's status.
#include "gfx/gfx_font.h"
#include "gfx/gfx_graphics.h"
#include "gfx/gfx_native_object.h"
#include "gfx/gfx_region.h"
#include "gfx/gfx_solid_brush.h"
#include "gfx/gfx_status.h"
#include "gfx/gfx_string_format.h"
#include "gfx_test_canvas.h"
#include "platform/draw/geometry/draw_geometry.h"

#include <cmath>
#include <functional>

namespace gfxtest {
namespace {

constexpr uint32_t white = 0xFFFFFF;
constexpr int32_t statusInvalidParameter = 2;

class GfxTextTest : public GfxTest {
protected:
    void SetUp() override
    {
        GfxTest::SetUp();
        ASSERT_EQ(font.createFromFamilyName("DejaVu Sans", 12, 0, 2), 1);
        ASSERT_EQ(brush.createSolidFill(0xFF000000), 1);
    }
    void TearDown() override
    {
        font.destroy();
        brush.destroy();
        GfxTest::TearDown();
    }
    GfxFont font;
    GfxSolidBrush brush;
};

TEST_F(GfxTextTest, StringFormatOperationsKeepTheirSettings)
{
    GfxStringFormat format;
    ASSERT_EQ(format.createStringFormat(plat::StringFormatFlagsNoWrap, 0x0804), 1);
    EXPECT_EQ(format.getHandle(), static_cast<uint32_t>(format.format()));
    EXPECT_EQ(format.setStringFormatAlign(2), 1);
    EXPECT_EQ(format.setStringFormatLineAlign(1), 1);
    EXPECT_EQ(format.setStringFormatTrimming(3), 1);
    EXPECT_EQ(format.setStringFormatHotkeyPrefix(1), 1);
    EXPECT_EQ(format.setStringFormatTabStops(4, { 10, 20, 30 }), 1);
    EXPECT_EQ(format.setStringFormatDigitSubstitution(0x0409, 1), 1);
    EXPECT_EQ(format.setStringFormatMeasurableCharacterRanges({ { 0, 1 }, { 2, 3 } }), 1);
    GfxStringFormat clone;
    ASSERT_EQ(format.cloneStringFormat(clone), 1);
    EXPECT_NE(clone.getHandle(), format.getHandle());
    EXPECT_EQ(format.deleteStringFormat(), 1);
    EXPECT_EQ(clone.getStringFormatFlags(), plat::StringFormatFlagsNoWrap);
    EXPECT_EQ(clone.getStringFormatAlign(), 2);
    EXPECT_EQ(clone.getStringFormatLineAlign(), 1);
    EXPECT_EQ(clone.getStringFormatTrimming(), 3);
    EXPECT_EQ(clone.getStringFormatHotkeyPrefix(), 1);
    std::vector<float> stops { 99 };
    float first = 0;
    EXPECT_EQ(clone.getStringFormatTabStops(stops, first), 3);
    EXPECT_EQ(stops, (std::vector<float> { 10, 20, 30 }));
    EXPECT_EQ(first, 4.0f);
    int32_t language = 0;
    EXPECT_EQ(clone.getStringFormatDigitSubstitution(language), 1);
    EXPECT_EQ(language, 0x0409);
    EXPECT_EQ(clone.getStringFormatMeasurableCharacterRangeCount(), 2);
    EXPECT_EQ(clone.setStringFormatAlign(3), 0);
    EXPECT_EQ(lastGdiplusStatus, statusInvalidParameter);

    GfxStringFormat typographic;
    ASSERT_EQ(typographic.stringFormatGetGenericTypographic(), 1);
    EXPECT_EQ(typographic.getStringFormatFlags(), 0x6004);
    GfxStringFormat defaults;
    ASSERT_EQ(defaults.stringFormatGetGenericDefault(), 1);
    EXPECT_EQ(defaults.getStringFormatTrimming(), 1);
    for (GfxStringFormat* f : { &clone, &typographic, &defaults }) {
        EXPECT_EQ(f->deleteStringFormat(), 1);
        EXPECT_EQ(f->deleteStringFormat(), 0);
    }
}

TEST_F(GfxTextTest, DrawStringHonoursTheFormatAndMeasureStringAgrees)
{
    Canvas canvas(160, 40, white);
    GfxGraphics graphics;
    ASSERT_EQ(graphics.createFromHdc(canvas.dc()), 1);
    GfxStringFormat format;
    ASSERT_EQ(format.createStringFormat(0), 1);
    ASSERT_EQ(format.setStringFormatAlign(2), 1); // far: the right edge
    const plat::RectF layout { 0, 0, 160, 40 };
    ASSERT_EQ(graphics.drawString("电台 FM", font, layout, format, brush), 1);
    int32_t left = 1 << 30, right = -1;
    for (int32_t y = 0; y < 40; ++y)
        for (int32_t x = 0; x < 160; ++x)
            if (canvas.pixel(x, y) != white) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GE(right, 0);
    EXPECT_GT(left, 80);
    plat::RectF box {};
    int32_t fitted = -1, lines = -1;
    ASSERT_EQ(graphics.measureString("电台 FM", font, layout, format, box, fitted, lines), 1);
    EXPECT_EQ(fitted, 5) << "UTF-16 units, not GBK bytes";
    EXPECT_EQ(lines, 1);
    EXPECT_GE(left, std::floor(box.x));
    EXPECT_LE(right, std::ceil(box.x + box.width));
    EXPECT_NEAR(box.x + box.width, 160, 0.5f);
    format.destroy();
    graphics.destroy();
}

TEST_F(GfxTextTest, CharacterRangesBecomeRegions)
{
    Canvas canvas(100, 30, white);
    GfxGraphics graphics;
    ASSERT_EQ(graphics.createFromHdc(canvas.dc()), 1);
    GfxStringFormat format;
    ASSERT_EQ(format.createStringFormat(0), 1);
    ASSERT_EQ(format.setStringFormatMeasurableCharacterRanges({ { 0, 1 }, { 1, 1 } }), 1);
    std::vector<GfxRegion> regions(5);
    ASSERT_EQ(graphics.measureCharacterRanges("AB", font, plat::RectF { 0, 0, 0, 0 }, format, 2, regions), 1);
    ASSERT_EQ(regions.size(), 2u);
    plat::RectF a {}, b {};
    ASSERT_EQ(plat::gdipGetRegionBounds(regions[0].region(), graphics.graphics(), a), plat::GpStatus::Ok);
    ASSERT_EQ(plat::gdipGetRegionBounds(regions[1].region(), graphics.graphics(), b), plat::GpStatus::Ok);
    EXPECT_NEAR(a.x + a.width, b.x, 0.5f) << "B follows A";
    for (GfxRegion& r : regions)
        EXPECT_EQ(r.deleteRegion(), 1);

    std::vector<GfxRegion> untouched(1);
    lastGdiplusStatus = 0;
    EXPECT_EQ(graphics.measureCharacterRanges("AB", font, plat::RectF {}, format, 0, untouched), 0);
    EXPECT_EQ(lastGdiplusStatus, statusInvalidParameter);
    EXPECT_EQ(graphics.measureCharacterRanges("AB", font, plat::RectF {}, format, 3, untouched), 0);
    EXPECT_EQ(lastGdiplusStatus, statusInvalidParameter) << "the format has two ranges";
    EXPECT_EQ(untouched.size(), 1u);
    format.destroy();
    graphics.destroy();
}

TEST_F(GfxTextTest, DriverStringAndContrast)
{
    Canvas canvas(60, 30, white);
    GfxGraphics graphics;
    ASSERT_EQ(graphics.createFromHdc(canvas.dc()), 1);
    GfxNativeObject noMatrix;
    EXPECT_EQ(graphics.drawDriverString(
                  u"Q", font, brush, { { 20, 20 } }, plat::DriverStringOptionsCmapLookup, noMatrix),
        1);
    EXPECT_GT(canvas.countOther(white), 5);
    EXPECT_EQ(graphics.drawDriverString(u"QQ", font, brush, { { 20, 20 } }, 0, noMatrix), 0)
        << "two glyphs need two positions";
    EXPECT_EQ(lastGdiplusStatus, statusInvalidParameter);
    EXPECT_EQ(graphics.getTextContrast(), 4u);
    EXPECT_EQ(graphics.setTextContrast(0), 1);
    EXPECT_EQ(graphics.getTextContrast(), 0u);
    graphics.destroy();
}

TEST_F(GfxTextTest, OperationsOnEmptyObjectsFailWithTheirStatus)
{
    Canvas canvas(10, 10, white);
    GfxGraphics graphics;
    ASSERT_EQ(graphics.createFromHdc(canvas.dc()), 1);
    GfxGraphics noGraphics;
    GfxFont noFont;
    GfxStringFormat noFormat;
    GfxNativeObject noMatrix;
    plat::RectF box {};
    int32_t fitted = 0, lines = 0;
    std::vector<float> stops;
    float first = 0;
    std::vector<GfxRegion> regions;
    struct Case {
        const char* name;
        std::function<int32_t()> call;
    } cases[] = {
        { "measure on no graphics",
            [&] {
                return noGraphics.measureString("x", font, plat::RectF {}, noFormat, box, fitted, lines);
            } },
        { "measure with no font",
            [&] {
                return graphics.measureString("x", noFont, plat::RectF {}, noFormat, box, fitted, lines);
            } },
        { "ranges with the default format",
            [&] {
                return graphics.measureCharacterRanges("x", font, plat::RectF {}, noFormat, 1, regions);
            } },
        { "driver string with no font",
            [&] {
                return graphics.drawDriverString(u"x", noFont, brush, { { 0, 0 } }, 1, noMatrix);
            } },
        { "contrast on no graphics", [&] { return noGraphics.setTextContrast(1); } },
        { "format flags", [&] { return noFormat.setStringFormatFlags(0); } },
        { "format tab stops", [&] { return noFormat.getStringFormatTabStops(stops, first); } },
        { "format clone",
            [&] {
                GfxStringFormat target;
                return noFormat.cloneStringFormat(target);
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lastGdiplusStatus = 0;
        EXPECT_EQ(c.call(), 0);
        EXPECT_EQ(lastGdiplusStatus, statusInvalidParameter);
    }
    EXPECT_EQ(noFormat.getStringFormatAlign(), 0);
    EXPECT_EQ(canvas.countOther(white), 0);
    graphics.destroy();
}

} // namespace
} // namespace gfxtest
