// The drawing API's font families, fonts and text: the Chinese skin font alias, no
// fallback for unknown families, where text lands, styles, layout rectangles, and
// the statuses of bad arguments. Pixel checks of text look at extents and ink, never
// at exact glyph pixels, which change with the installed fonts.
#include "draw_test_canvas.h"
#include "platform/draw/flat_api.h"
#include "platform/draw/text/font_config.h"
#include "window_test_fixture.h"

#include <cmath>
#include <string>

namespace plattest {
namespace {

using namespace plat;

constexpr uint32_t white = 0xFFFFFF;

// The box of the pixels that are not the background, and how many there are.
struct Ink {
    int32_t left = 1 << 30, top = 1 << 30, right = -1, bottom = -1; // inclusive
    int32_t count = 0;
};

Ink inkOf(const DrawCanvas& canvas, uint32_t background = white)
{
    Ink ink;
    for (int32_t y = 0; y < canvas.height; ++y)
        for (int32_t x = 0; x < canvas.width; ++x)
            if (canvas.pixel(x, y) != background) {
                ink.left = std::min(ink.left, x);
                ink.top = std::min(ink.top, y);
                ink.right = std::max(ink.right, x);
                ink.bottom = std::max(ink.bottom, y);
                ++ink.count;
            }
    return ink;
}

class DrawTextTest : public WindowSystemTest {
protected:
    void SetUp() override
    {
        WindowSystemTest::SetUp();
        ASSERT_EQ(gdipCreateSolidFill(0xFF000000, blackBrush), GpStatus::Ok);
    }
    void TearDown() override
    {
        EXPECT_EQ(gdipDeleteBrush(blackBrush), GpStatus::Ok);
        WindowSystemTest::TearDown();
    }
    // A font made the way the painters make one: family from the name, font from the
    // family, family deleted at once.
    GpFont font(
        std::u16string_view name, float size, int32_t style = FontStyleRegular, GpUnit unit = GpUnit::Pixel)
    {
        GpFontFamily family {};
        EXPECT_EQ(gdipCreateFontFamilyFromName(name, family), GpStatus::Ok);
        GpFont made {};
        EXPECT_EQ(gdipCreateFont(family, size, style, unit, made), GpStatus::Ok);
        EXPECT_EQ(gdipDeleteFontFamily(family), GpStatus::Ok);
        return made;
    }
    // Draws the text at the point (or into the rectangle) on a white canvas.
    Ink draw(DrawCanvas& canvas, std::u16string_view text, GpFont drawn, RectF layout)
    {
        GpGraphics graphics {};
        EXPECT_EQ(gdipCreateFromHdc(canvas.dc, graphics), GpStatus::Ok);
        EXPECT_EQ(gdipSetSmoothingMode(graphics, GpSmoothingMode::HighQuality), GpStatus::Ok);
        EXPECT_EQ(gdipDrawString(graphics, text, drawn, layout, GpStringFormat {}, blackBrush), GpStatus::Ok);
        EXPECT_EQ(gdipDeleteGraphics(graphics), GpStatus::Ok);
        return inkOf(canvas);
    }
    GpBrush blackBrush {};
};

TEST_F(DrawTextTest, ChineseSkinFontNamesAliasTheSongFace)
{
    for (std::u16string_view name : { std::u16string_view(u"宋体"), std::u16string_view(u"SimSun") }) {
        GpFontFamily family {};
        EXPECT_EQ(gdipCreateFontFamilyFromName(name, family), GpStatus::Ok);
        EXPECT_EQ(gdipDeleteFontFamily(family), GpStatus::Ok);
    }
    EXPECT_EQ(draw::matchedFontFamily(reinterpret_cast<const char*>(u8"宋体")).rfind("AR PL UMing", 0), 0u);
    EXPECT_EQ(draw::matchedFontFamily("SimSun").rfind("AR PL UMing", 0), 0u);
}

TEST_F(DrawTextTest, OnlyFamiliesFontconfigKnowsByThatNameExist)
{
    struct Case {
        const char* name;
        std::u16string family;
        GpStatus expected;
    };
    const Case cases[] = {
        { "installed", u"DejaVu Sans", GpStatus::Ok },
        { "installed, other case", u"dejavu sans", GpStatus::Ok },
        { "the alias target itself", u"AR PL UMing CN", GpStatus::Ok },
        { "unknown", u"Quorlin No Such Face", GpStatus::FontFamilyNotFound },
        { "a prefix of an installed family", u"DejaVu", GpStatus::FontFamilyNotFound },
        { "a generic name fontconfig would substitute", u"sans-serif", GpStatus::FontFamilyNotFound },
        { "empty", u"", GpStatus::InvalidParameter },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GpFontFamily family { 99 };
        EXPECT_EQ(gdipCreateFontFamilyFromName(c.family, family), c.expected);
        if (c.expected == GpStatus::Ok)
            EXPECT_EQ(gdipDeleteFontFamily(family), GpStatus::Ok);
        else
            EXPECT_EQ(family, GpFontFamily {});
    }
}

TEST_F(DrawTextTest, ChineseTextAtAPointLandsBelowAndRightOfIt)
{
    DrawCanvas canvas(120, 40, white);
    GpFont song = font(u"宋体", 12);
    Ink ink = draw(canvas, u"网络广播电台", song, RectF { 10, 10, 0, 0 });
    ASSERT_GT(ink.count, 60);
    EXPECT_GT(ink.left, 10);
    EXPECT_GT(ink.top, 10);
    // About 1/6 em of padding before the first glyph, six glyphs of about 1 em.
    EXPECT_LE(ink.left, 10 + 4);
    EXPECT_LE(ink.top, 10 + 5);
    EXPECT_NEAR(ink.right - ink.left + 1, 6 * 12, 8);
    EXPECT_LE(ink.bottom - ink.top + 1, 13);
    EXPECT_EQ(gdipDeleteFont(song), GpStatus::Ok);
}

TEST_F(DrawTextTest, SizeUnitAndStylesChangeTheInk)
{
    DrawCanvas canvas(200, 60, white);
    GpFont regular = font(u"宋体", 16);
    Ink plain = draw(canvas, u"广播 Radio", regular, RectF { 0, 0, 0, 0 });

    canvas.fill(white);
    GpFont inPoints = font(u"宋体", 12, FontStyleRegular, GpUnit::Point); // 16 px
    Ink points = draw(canvas, u"广播 Radio", inPoints, RectF { 0, 0, 0, 0 });
    EXPECT_EQ(points.right, plain.right);
    EXPECT_EQ(points.bottom, plain.bottom);

    canvas.fill(white);
    GpFont bold = font(u"宋体", 16, FontStyleBold);
    EXPECT_GT(draw(canvas, u"广播 Radio", bold, RectF { 0, 0, 0, 0 }).count, plain.count * 11 / 10);

    canvas.fill(white);
    GpFont underlined = font(u"宋体", 16, FontStyleUnderline);
    Ink under = draw(canvas, u"广播 Radio", underlined, RectF { 0, 0, 0, 0 });
    EXPECT_GE(under.bottom, plain.bottom);
    EXPECT_GT(under.count, plain.count);

    canvas.fill(white);
    GpFont large = font(u"宋体", 24);
    Ink big = draw(canvas, u"广播 Radio", large, RectF { 0, 0, 0, 0 });
    EXPECT_GT(big.right - big.left, (plain.right - plain.left) * 4 / 3);
    for (GpFont f : { regular, inPoints, bold, underlined, large })
        EXPECT_EQ(gdipDeleteFont(f), GpStatus::Ok);
}

TEST_F(DrawTextTest, ALayoutRectangleWrapsAndClips)
{
    DrawCanvas canvas(100, 60, white);
    GpFont song = font(u"宋体", 12);
    Ink wrapped = draw(canvas, u"网络广播电台网络广播电台", song, RectF { 0, 0, 40, 60 });
    EXPECT_LE(wrapped.right, 40);
    EXPECT_GE(wrapped.bottom, 24); // several lines

    canvas.fill(white);
    Ink clipped = draw(canvas, u"网络广播电台网络广播电台", song, RectF { 5, 5, 40, 8 });
    EXPECT_GE(clipped.left, 5);
    EXPECT_GE(clipped.top, 5);
    EXPECT_LE(clipped.right, 44);
    EXPECT_LE(clipped.bottom, 12);
    EXPECT_EQ(gdipDeleteFont(song), GpStatus::Ok);
}

TEST_F(DrawTextTest, TextStopsAtANulAndBrokenUtf16StillDraws)
{
    DrawCanvas canvas(100, 30, white);
    GpFont song = font(u"宋体", 12);
    Ink whole = draw(canvas, u"广播", song, RectF { 0, 0, 0, 0 });
    canvas.fill(white);
    Ink cut = draw(canvas, std::u16string_view(u"广播\0电台", 5), song, RectF { 0, 0, 0, 0 });
    EXPECT_EQ(cut.right, whole.right);
    canvas.fill(white);
    const char16_t lone[] = { u'A', 0xD800, u'B' };
    EXPECT_GT(draw(canvas, std::u16string_view(lone, 3), song, RectF { 0, 0, 0, 0 }).count, 0);
    EXPECT_EQ(gdipDeleteFont(song), GpStatus::Ok);
}

TEST_F(DrawTextTest, BadArgumentsAreRefused)
{
    DrawCanvas canvas(20, 20, white);
    GpGraphics graphics {};
    ASSERT_EQ(gdipCreateFromHdc(canvas.dc, graphics), GpStatus::Ok);
    GpFontFamily family {};
    ASSERT_EQ(gdipCreateFontFamilyFromName(u"宋体", family), GpStatus::Ok);
    GpFont song {};
    ASSERT_EQ(gdipCreateFont(family, 12, FontStyleRegular, GpUnit::World, song), GpStatus::Ok);
    GpFont deadFont {};
    ASSERT_EQ(gdipCreateFont(family, 12, FontStyleRegular, GpUnit::World, deadFont), GpStatus::Ok);
    ASSERT_EQ(gdipDeleteFont(deadFont), GpStatus::Ok);
    GpBrush deadBrush {};
    ASSERT_EQ(gdipCreateSolidFill(0xFF000000, deadBrush), GpStatus::Ok);
    ASSERT_EQ(gdipDeleteBrush(deadBrush), GpStatus::Ok);
    GpFont made {};
    const RectF point {};
    struct Case {
        const char* name;
        GpStatus status;
    };
    const Case cases[] = {
        { "deleted font", gdipDrawString(graphics, u"x", deadFont, point, GpStringFormat {}, blackBrush) },
        { "deleted brush", gdipDrawString(graphics, u"x", song, point, GpStringFormat {}, deadBrush) },
        { "a format that does not exist",
            gdipDrawString(graphics, u"x", song, point, GpStringFormat { 5 }, blackBrush) },
        { "no graphics", gdipDrawString(GpGraphics {}, u"x", song, point, GpStringFormat {}, blackBrush) },
        { "NaN layout",
            gdipDrawString(
                graphics, u"x", song, RectF { std::nanf(""), 0, 0, 0 }, GpStringFormat {}, blackBrush) },
        { "zero size", gdipCreateFont(family, 0, FontStyleRegular, GpUnit::Pixel, made) },
        { "negative size", gdipCreateFont(family, -12, FontStyleRegular, GpUnit::Pixel, made) },
        { "display unit", gdipCreateFont(family, 12, FontStyleRegular, GpUnit::Display, made) },
        { "no family", gdipCreateFont(GpFontFamily {}, 12, FontStyleRegular, GpUnit::Pixel, made) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.status, GpStatus::InvalidParameter);
    }
    EXPECT_EQ(made, GpFont {});
    EXPECT_EQ(inkOf(canvas).count, 0);
    EXPECT_EQ(gdipDrawString(graphics, u"", song, point, GpStringFormat {}, blackBrush), GpStatus::Ok);

    EXPECT_EQ(gdipDeleteFont(song), GpStatus::Ok);
    EXPECT_EQ(gdipDeleteFont(song), GpStatus::InvalidParameter);
    EXPECT_EQ(gdipDeleteFontFamily(family), GpStatus::Ok);
    EXPECT_EQ(gdipDeleteFontFamily(family), GpStatus::InvalidParameter);
    EXPECT_EQ(gdipDeleteGraphics(graphics), GpStatus::Ok);
}

// Writes the Chinese sample at 12 and 16 px to the test temporary folder, for a
// person to look at when fonts or hinting change.
TEST_F(DrawTextTest, WritesAChineseSampleForLooking)
{
    DrawCanvas canvas(260, 56, white);
    GpFont small = font(u"宋体", 12);
    GpFont medium = font(u"宋体", 16);
    draw(canvas, u"Quorlin在线广播电台 网络广播", small, RectF { 4, 6, 0, 0 });
    Ink ink = draw(canvas, u"Quorlin在线广播电台 网络广播", medium, RectF { 4, 26, 0, 0 });
    EXPECT_GT(ink.count, 200);
    std::string path = ::testing::TempDir() + "draw_text_sample.png";
    EXPECT_EQ(canvas.surface().writePng(path.c_str()), 1);
    EXPECT_EQ(gdipDeleteFont(small), GpStatus::Ok);
    EXPECT_EQ(gdipDeleteFont(medium), GpStatus::Ok);
}

} // namespace
} // namespace plattest
