// String formats and the layout draw string and measure string share: the settings
// round trip and refuse bad values, the generic formats, alignment and line
// alignment, wrapping, line limits, hot-key prefixes, tab stops, vertical text,
// ellipses, measure string agreeing with the ink, measurable character ranges,
// glyphs at positions and text contrast. Ink is compared by where it lies, never
// glyph by glyph.
#include "draw_test_canvas.h"
#include "platform/draw/flat_api.h"
#include "window_test_fixture.h"

#include <cmath>
#include <functional>
#include <string>

namespace plattest {
namespace {

using namespace plat;

constexpr uint32_t white = 0xFFFFFF;

struct Ink {
    int32_t left = 1 << 30, top = 1 << 30, right = -1, bottom = -1; // inclusive
    int32_t count = 0;
};

Ink inkOf(const DrawCanvas& canvas)
{
    Ink ink;
    for (int32_t y = 0; y < canvas.height; ++y)
        for (int32_t x = 0; x < canvas.width; ++x)
            if (canvas.pixel(x, y) != white) {
                ink.left = std::min(ink.left, x);
                ink.top = std::min(ink.top, y);
                ink.right = std::max(ink.right, x);
                ink.bottom = std::max(ink.bottom, y);
                ++ink.count;
            }
    return ink;
}

class DrawTextFormatTest : public WindowSystemTest {
protected:
    void SetUp() override
    {
        WindowSystemTest::SetUp();
        ASSERT_EQ(gdipCreateSolidFill(0xFF000000, brush), GpStatus::Ok);
        GpFontFamily family {};
        ASSERT_EQ(gdipCreateFontFamilyFromName(u"DejaVu Sans", family), GpStatus::Ok);
        ASSERT_EQ(gdipCreateFont(family, 12, FontStyleRegular, GpUnit::Pixel, font), GpStatus::Ok);
        ASSERT_EQ(gdipDeleteFontFamily(family), GpStatus::Ok);
        ASSERT_EQ(gdipCreateStringFormat(0, 0, format), GpStatus::Ok);
    }
    void TearDown() override
    {
        EXPECT_EQ(gdipDeleteStringFormat(format), GpStatus::Ok);
        EXPECT_EQ(gdipDeleteFont(font), GpStatus::Ok);
        EXPECT_EQ(gdipDeleteBrush(brush), GpStatus::Ok);
        WindowSystemTest::TearDown();
    }
    Ink draw(DrawCanvas& canvas, std::u16string_view text, RectF layout, GpStringFormat with)
    {
        canvas.fill(white);
        GpGraphics graphics {};
        EXPECT_EQ(gdipCreateFromHdc(canvas.dc, graphics), GpStatus::Ok);
        EXPECT_EQ(gdipSetSmoothingMode(graphics, GpSmoothingMode::HighQuality), GpStatus::Ok);
        EXPECT_EQ(gdipDrawString(graphics, text, font, layout, with, brush), GpStatus::Ok);
        EXPECT_EQ(gdipDeleteGraphics(graphics), GpStatus::Ok);
        return inkOf(canvas);
    }
    struct Measured {
        RectF box;
        int32_t fitted = -1;
        int32_t lines = -1;
    };
    Measured measure(const DrawCanvas& canvas, std::u16string_view text, RectF layout, GpStringFormat with)
    {
        GpGraphics graphics {};
        EXPECT_EQ(gdipCreateFromHdc(canvas.dc, graphics), GpStatus::Ok);
        Measured m;
        EXPECT_EQ(
            gdipMeasureString(graphics, text, font, layout, with, m.box, &m.fitted, &m.lines), GpStatus::Ok);
        EXPECT_EQ(gdipDeleteGraphics(graphics), GpStatus::Ok);
        return m;
    }
    GpBrush brush {};
    GpFont font {};
    GpStringFormat format {};
};

TEST_F(DrawTextFormatTest, SettingsRoundTripAndRefuseValuesOutsideTheirEnumerations)
{
    EXPECT_EQ(
        gdipSetStringFormatFlags(format, StringFormatFlagsNoWrap | StringFormatFlagsLineLimit), GpStatus::Ok);
    EXPECT_EQ(gdipSetStringFormatAlign(format, GpStringAlignment::Center), GpStatus::Ok);
    EXPECT_EQ(gdipSetStringFormatLineAlign(format, GpStringAlignment::Far), GpStatus::Ok);
    EXPECT_EQ(gdipSetStringFormatTrimming(format, GpStringTrimming::EllipsisWord), GpStatus::Ok);
    EXPECT_EQ(gdipSetStringFormatHotkeyPrefix(format, GpHotkeyPrefix::Hide), GpStatus::Ok);
    const float stops[] = { 20, 30 };
    EXPECT_EQ(gdipSetStringFormatTabStops(format, 5, 2, stops), GpStatus::Ok);
    EXPECT_EQ(gdipSetStringFormatDigitSubstitution(format, 0x0804, GpStringDigitSubstitute::National),
        GpStatus::Ok);
    const CharacterRange ranges[] = { { 0, 2 }, { 3, 1 } };
    EXPECT_EQ(gdipSetStringFormatMeasurableCharacterRanges(format, 2, ranges), GpStatus::Ok);

    // A clone carries everything and is independent of its original.
    GpStringFormat clone {};
    ASSERT_EQ(gdipCloneStringFormat(format, clone), GpStatus::Ok);
    EXPECT_EQ(gdipSetStringFormatAlign(format, GpStringAlignment::Near), GpStatus::Ok);
    int32_t flags = 0;
    GpStringAlignment align {}, lineAlign {};
    GpStringTrimming trimming {};
    GpHotkeyPrefix prefix {};
    int32_t tabCount = 0, rangeCount = 0;
    float first = 0, read[2] = {};
    uint16_t language = 0;
    GpStringDigitSubstitute method {};
    EXPECT_EQ(gdipGetStringFormatFlags(clone, flags), GpStatus::Ok);
    EXPECT_EQ(gdipGetStringFormatAlign(clone, align), GpStatus::Ok);
    EXPECT_EQ(gdipGetStringFormatLineAlign(clone, lineAlign), GpStatus::Ok);
    EXPECT_EQ(gdipGetStringFormatTrimming(clone, trimming), GpStatus::Ok);
    EXPECT_EQ(gdipGetStringFormatHotkeyPrefix(clone, prefix), GpStatus::Ok);
    EXPECT_EQ(gdipGetStringFormatTabStopCount(clone, tabCount), GpStatus::Ok);
    EXPECT_EQ(gdipGetStringFormatTabStops(clone, 2, first, read), GpStatus::Ok);
    EXPECT_EQ(gdipGetStringFormatDigitSubstitution(clone, &language, &method), GpStatus::Ok);
    EXPECT_EQ(gdipGetStringFormatMeasurableCharacterRangeCount(clone, rangeCount), GpStatus::Ok);
    EXPECT_EQ(flags, StringFormatFlagsNoWrap | StringFormatFlagsLineLimit);
    EXPECT_EQ(align, GpStringAlignment::Center);
    EXPECT_EQ(lineAlign, GpStringAlignment::Far);
    EXPECT_EQ(trimming, GpStringTrimming::EllipsisWord);
    EXPECT_EQ(prefix, GpHotkeyPrefix::Hide);
    EXPECT_EQ(tabCount, 2);
    EXPECT_EQ(first, 5.0f);
    EXPECT_EQ(read[0], 20.0f);
    EXPECT_EQ(read[1], 30.0f);
    EXPECT_EQ(language, 0x0804);
    EXPECT_EQ(method, GpStringDigitSubstitute::National);
    EXPECT_EQ(rangeCount, 2);
    EXPECT_EQ(gdipDeleteStringFormat(clone), GpStatus::Ok);

    CharacterRange many[maxMeasurableCharacterRanges + 1] = {};
    const CharacterRange negative[] = { { -1, 2 } };
    const float badStop[] = { -1 };
    struct Case {
        const char* name;
        GpStatus status;
        GpStatus expected;
    } cases[] = {
        { "alignment 3", gdipSetStringFormatAlign(format, GpStringAlignment { 3 }),
            GpStatus::InvalidParameter },
        { "line alignment -1", gdipSetStringFormatLineAlign(format, GpStringAlignment { -1 }),
            GpStatus::InvalidParameter },
        { "trimming 6", gdipSetStringFormatTrimming(format, GpStringTrimming { 6 }),
            GpStatus::InvalidParameter },
        { "prefix 3", gdipSetStringFormatHotkeyPrefix(format, GpHotkeyPrefix { 3 }),
            GpStatus::InvalidParameter },
        { "negative tab count", gdipSetStringFormatTabStops(format, 0, -1, stops),
            GpStatus::InvalidParameter },
        { "negative tab stop", gdipSetStringFormatTabStops(format, 0, 1, badStop),
            GpStatus::InvalidParameter },
        { "too many ranges",
            gdipSetStringFormatMeasurableCharacterRanges(format, maxMeasurableCharacterRanges + 1, many),
            GpStatus::ValueOverflow },
        { "range before the text", gdipSetStringFormatMeasurableCharacterRanges(format, 1, negative),
            GpStatus::InvalidParameter },
        { "dead format", gdipSetStringFormatFlags(clone, 0), GpStatus::InvalidParameter },
        { "deleting twice", gdipDeleteStringFormat(clone), GpStatus::InvalidParameter },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.status, c.expected);
    }
}

TEST_F(DrawTextFormatTest, GenericFormatsAreNewObjectsWithTheirSettings)
{
    GpStringFormat typographic {}, defaults {}, again {};
    ASSERT_EQ(gdipStringFormatGetGenericTypographic(typographic), GpStatus::Ok);
    ASSERT_EQ(gdipStringFormatGetGenericDefault(defaults), GpStatus::Ok);
    ASSERT_EQ(gdipStringFormatGetGenericDefault(again), GpStatus::Ok);
    EXPECT_NE(defaults, again);
    int32_t flags = -1;
    GpStringTrimming trimming {};
    EXPECT_EQ(gdipGetStringFormatFlags(typographic, flags), GpStatus::Ok);
    EXPECT_EQ(flags, 0x6004); // NoClip | LineLimit | NoFitBlackBox
    EXPECT_EQ(gdipGetStringFormatTrimming(typographic, trimming), GpStatus::Ok);
    EXPECT_EQ(trimming, GpStringTrimming::None);
    EXPECT_EQ(gdipGetStringFormatFlags(defaults, flags), GpStatus::Ok);
    EXPECT_EQ(flags, 0);
    EXPECT_EQ(gdipGetStringFormatTrimming(defaults, trimming), GpStatus::Ok);
    EXPECT_EQ(trimming, GpStringTrimming::Character);
    // Changing one generic format leaves the next one asked for alone.
    EXPECT_EQ(gdipSetStringFormatFlags(defaults, StringFormatFlagsNoWrap), GpStatus::Ok);
    EXPECT_EQ(gdipGetStringFormatFlags(again, flags), GpStatus::Ok);
    EXPECT_EQ(flags, 0);

    // The typographic format has no padding: its box is narrower by 2/6 em.
    DrawCanvas canvas(200, 40);
    Measured padded = measure(canvas, u"Radio", RectF { 0, 0, 0, 0 }, defaults);
    Measured tight = measure(canvas, u"Radio", RectF { 0, 0, 0, 0 }, typographic);
    EXPECT_NEAR(padded.box.width - tight.box.width, 4.0f, 0.01f);
    for (GpStringFormat f : { typographic, defaults, again })
        EXPECT_EQ(gdipDeleteStringFormat(f), GpStatus::Ok);
}

TEST_F(DrawTextFormatTest, AlignmentPlacesTheInkInTheRectangleOrAboutThePoint)
{
    struct Case {
        const char* name;
        GpStringAlignment align, lineAlign;
        RectF layout;
        int32_t centreX, centreY; // where the ink's centre must be, within tolerance
        int32_t tolerance;
    } cases[] = {
        { "near near", GpStringAlignment::Near, GpStringAlignment::Near, { 10, 10, 180, 60 }, 30, 18, 14 },
        { "centre centre", GpStringAlignment::Center, GpStringAlignment::Center, { 10, 10, 180, 60 }, 100, 40,
            3 },
        { "far far", GpStringAlignment::Far, GpStringAlignment::Far, { 10, 10, 180, 60 }, 170, 62, 14 },
        { "centred about a point", GpStringAlignment::Center, GpStringAlignment::Center, { 100, 40, 0, 0 },
            100, 40, 3 },
    };
    DrawCanvas canvas(200, 80);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(gdipSetStringFormatAlign(format, c.align), GpStatus::Ok);
        ASSERT_EQ(gdipSetStringFormatLineAlign(format, c.lineAlign), GpStatus::Ok);
        Ink ink = draw(canvas, u"RADIO", c.layout, format);
        ASSERT_GT(ink.count, 20);
        EXPECT_NEAR((ink.left + ink.right) / 2, c.centreX, c.tolerance);
        EXPECT_NEAR((ink.top + ink.bottom) / 2, c.centreY, c.tolerance);
        // Measuring finds the box the ink lies in.
        Measured m = measure(canvas, u"RADIO", c.layout, format);
        EXPECT_GE(ink.left, std::floor(m.box.x));
        EXPECT_LE(ink.right, std::ceil(m.box.x + m.box.width));
        EXPECT_GE(ink.top, std::floor(m.box.y));
        EXPECT_LE(ink.bottom, std::ceil(m.box.y + m.box.height));
        EXPECT_EQ(m.fitted, 5);
        EXPECT_EQ(m.lines, 1);
    }
    // Right-to-left text has its near edge on the right.
    ASSERT_EQ(gdipSetStringFormatAlign(format, GpStringAlignment::Near), GpStatus::Ok);
    ASSERT_EQ(gdipSetStringFormatLineAlign(format, GpStringAlignment::Near), GpStatus::Ok);
    ASSERT_EQ(gdipSetStringFormatFlags(format, StringFormatFlagsDirectionRightToLeft), GpStatus::Ok);
    EXPECT_GT(draw(canvas, u"RADIO", RectF { 10, 10, 180, 60 }, format).left, 100);
}

TEST_F(DrawTextFormatTest, WrappingLineLimitAndClippingDecideTheLinesShown)
{
    DrawCanvas canvas(120, 100);
    const std::u16string_view text = u"one two three four five six";
    Measured wrapped = measure(canvas, text, RectF { 0, 0, 60, 0 }, format);
    EXPECT_GE(wrapped.lines, 3);
    EXPECT_EQ(wrapped.fitted, static_cast<int32_t>(text.size()));
    EXPECT_LE(wrapped.box.width, 60.0f);

    ASSERT_EQ(gdipSetStringFormatFlags(format, StringFormatFlagsNoWrap), GpStatus::Ok);
    Measured oneLine = measure(canvas, text, RectF { 0, 0, 60, 0 }, format);
    EXPECT_EQ(oneLine.lines, 1);
    EXPECT_GT(oneLine.box.width, 60.0f);
    // Drawn without wrapping in a rectangle with a height: clipped to its width.
    Ink clipped = draw(canvas, text, RectF { 0, 0, 60, 30 }, format);
    EXPECT_LE(clipped.right, 60);
    ASSERT_EQ(
        gdipSetStringFormatFlags(format, StringFormatFlagsNoWrap | StringFormatFlagsNoClip), GpStatus::Ok);
    EXPECT_GT(draw(canvas, text, RectF { 0, 0, 60, 30 }, format).right, 60);

    // A height of one and a half lines shows two lines, or one with LineLimit.
    ASSERT_EQ(gdipSetStringFormatFlags(format, 0), GpStatus::Ok);
    float lineHeight = wrapped.box.height / static_cast<float>(wrapped.lines);
    RectF shortText { 0, 0, 60, lineHeight * 1.5f };
    Measured partial = measure(canvas, text, shortText, format);
    EXPECT_EQ(partial.lines, 2);
    EXPECT_LT(partial.fitted, wrapped.fitted);
    EXPECT_LE(partial.box.height, shortText.height + 0.01f);
    ASSERT_EQ(gdipSetStringFormatFlags(format, StringFormatFlagsLineLimit), GpStatus::Ok);
    Measured whole = measure(canvas, text, shortText, format);
    EXPECT_EQ(whole.lines, 1);
    EXPECT_LT(whole.fitted, partial.fitted);
    Ink limited = draw(canvas, text, shortText, format);
    EXPECT_LE(limited.bottom, static_cast<int32_t>(std::ceil(lineHeight)));

    // Trailing spaces count only when asked for.
    ASSERT_EQ(gdipSetStringFormatFlags(format, 0), GpStatus::Ok);
    float plain = measure(canvas, u"ab", RectF {}, format).box.width;
    EXPECT_NEAR(measure(canvas, u"ab   ", RectF {}, format).box.width, plain, 0.01f);
    ASSERT_EQ(gdipSetStringFormatFlags(format, StringFormatFlagsMeasureTrailingSpaces), GpStatus::Ok);
    EXPECT_GT(measure(canvas, u"ab   ", RectF {}, format).box.width, plain + 5);

    // The empty text is an empty box at the corner.
    Measured empty = measure(canvas, u"", RectF { 7, 9, 50, 50 }, format);
    EXPECT_EQ(empty.box.x, 7.0f);
    EXPECT_EQ(empty.box.y, 9.0f);
    EXPECT_EQ(empty.box.width, 0.0f);
    EXPECT_EQ(empty.lines, 0);
}

TEST_F(DrawTextFormatTest, HotkeyPrefixesHideAmpersandsAndUnderlineTheKey)
{
    DrawCanvas canvas(120, 30);
    float bare = measure(canvas, u"File", RectF {}, format).box.width;
    float withAmpersand = measure(canvas, u"&File", RectF {}, format).box.width;
    EXPECT_GT(withAmpersand, bare + 3) << "None draws the '&'";
    ASSERT_EQ(gdipSetStringFormatHotkeyPrefix(format, GpHotkeyPrefix::Hide), GpStatus::Ok);
    EXPECT_NEAR(measure(canvas, u"&File", RectF {}, format).box.width, bare, 0.01f);
    EXPECT_EQ(measure(canvas, u"&File", RectF {}, format).fitted, 5) << "the hidden '&' counts as fitted";
    EXPECT_NEAR(measure(canvas, u"A&&B", RectF {}, format).box.width,
        measure(canvas, u"A&B", RectF {}, GpStringFormat {}).box.width, 0.01f);
    Ink hidden = draw(canvas, u"&File", RectF {}, format);
    ASSERT_EQ(gdipSetStringFormatHotkeyPrefix(format, GpHotkeyPrefix::Show), GpStatus::Ok);
    Ink shown = draw(canvas, u"&File", RectF {}, format);
    EXPECT_GT(shown.count, hidden.count) << "the key is underlined";
    EXPECT_GE(shown.bottom, hidden.bottom);
}

TEST_F(DrawTextFormatTest, TabStopsMoveTheTextAfterATab)
{
    DrawCanvas canvas(200, 30);
    const float stop[] = { 100 };
    ASSERT_EQ(gdipSetStringFormatTabStops(format, 20, 1, stop), GpStatus::Ok);
    // "\tX" on the typographic-free default: X starts at the stop, 120 from the
    // line's start, which is 2 px (1/6 em) into the rectangle.
    Ink ink = draw(canvas, u"\tX", RectF { 0, 0, 0, 0 }, format);
    EXPECT_NEAR(ink.left, 122, 3);
}

TEST_F(DrawTextFormatTest, VerticalTextRunsDownTheRectangleFromItsRightEdge)
{
    DrawCanvas canvas(60, 160);
    ASSERT_EQ(gdipSetStringFormatFlags(format, StringFormatFlagsDirectionVertical), GpStatus::Ok);
    Ink ink = draw(canvas, u"RADIO STATION", RectF { 0, 0, 60, 160 }, format);
    ASSERT_GT(ink.count, 20);
    EXPECT_GT(ink.bottom - ink.top, 3 * (ink.right - ink.left));
    EXPECT_GT(ink.left, 40) << "the first line is at the right";
    Measured m = measure(canvas, u"RADIO STATION", RectF { 0, 0, 60, 160 }, format);
    EXPECT_GT(m.box.height, m.box.width);
    EXPECT_GE(ink.left, std::floor(m.box.x));
    EXPECT_LE(ink.bottom, std::ceil(m.box.y + m.box.height));
}

TEST_F(DrawTextFormatTest, EllipsisTrimmingEndsTheLastShownLine)
{
    DrawCanvas canvas(200, 30);
    const std::u16string_view text = u"a long station name that does not fit";
    ASSERT_EQ(gdipSetStringFormatFlags(format, StringFormatFlagsNoWrap), GpStatus::Ok);
    ASSERT_EQ(gdipSetStringFormatTrimming(format, GpStringTrimming::EllipsisCharacter), GpStatus::Ok);
    Measured m = measure(canvas, text, RectF { 0, 0, 80, 20 }, format);
    EXPECT_LE(m.box.width, 80.0f);
    EXPECT_EQ(m.lines, 1);
    ASSERT_EQ(
        gdipSetStringFormatFlags(format, StringFormatFlagsNoWrap | StringFormatFlagsNoClip), GpStatus::Ok);
    EXPECT_LE(draw(canvas, text, RectF { 0, 0, 80, 20 }, format).right, 80)
        << "cut by the ellipsis, not the clip";
}

TEST_F(DrawTextFormatTest, CharacterRangesMeasureWhereTheirCharactersLie)
{
    DrawCanvas canvas(200, 60);
    GpGraphics graphics {};
    ASSERT_EQ(gdipCreateFromHdc(canvas.dc, graphics), GpStatus::Ok);
    const CharacterRange ranges[] = { { 0, 2 }, { 4, 2 }, { 5, 0 } };
    ASSERT_EQ(gdipSetStringFormatMeasurableCharacterRanges(format, 3, ranges), GpStatus::Ok);
    GpRegion regions[3] = {};
    for (GpRegion& r : regions)
        ASSERT_EQ(gdipCreateRegion(r), GpStatus::Ok);
    const RectF layout { 10, 5, 0, 0 };
    ASSERT_EQ(
        gdipMeasureCharacterRanges(graphics, u"AB  CD", font, layout, format, 3, regions), GpStatus::Ok);
    RectF first {}, second {}, whole {};
    ASSERT_EQ(gdipGetRegionBounds(regions[0], graphics, first), GpStatus::Ok);
    ASSERT_EQ(gdipGetRegionBounds(regions[1], graphics, second), GpStatus::Ok);
    RectF box {};
    ASSERT_EQ(
        gdipMeasureString(graphics, u"AB  CD", font, layout, format, box, nullptr, nullptr), GpStatus::Ok);
    EXPECT_NEAR(first.x, 12, 1); // after the padding
    EXPECT_GT(first.width, 8);
    EXPECT_GT(second.x, first.x + first.width + 4) << "two spaces between";
    EXPECT_LE(second.x + second.width, box.x + box.width + 0.5f);
    EXPECT_NEAR(first.y, 5, 1);
    bool empty = false;
    EXPECT_EQ(gdipIsEmptyRegion(regions[2], graphics, empty), GpStatus::Ok);
    EXPECT_TRUE(empty) << "a zero-length range covers nothing";

    // Mismatched counts, a range past the text and dead regions change nothing.
    EXPECT_EQ(gdipMeasureCharacterRanges(graphics, u"AB  CD", font, layout, format, 2, regions),
        GpStatus::InvalidParameter);
    EXPECT_EQ(gdipMeasureCharacterRanges(graphics, u"AB", font, layout, format, 3, regions),
        GpStatus::InvalidParameter);
    ASSERT_EQ(gdipGetRegionBounds(regions[1], graphics, whole), GpStatus::Ok);
    EXPECT_EQ(whole.x, second.x);
    for (GpRegion r : regions)
        EXPECT_EQ(gdipDeleteRegion(r), GpStatus::Ok);
    EXPECT_EQ(gdipMeasureCharacterRanges(graphics, u"AB  CD", font, layout, format, 3, regions),
        GpStatus::InvalidParameter);
    EXPECT_EQ(gdipDeleteGraphics(graphics), GpStatus::Ok);
}

TEST_F(DrawTextFormatTest, DriverStringPutsGlyphsAtTheirPositions)
{
    DrawCanvas canvas(120, 40, white);
    GpGraphics graphics {};
    ASSERT_EQ(gdipCreateFromHdc(canvas.dc, graphics), GpStatus::Ok);
    const char16_t text[] = u"AB";
    const PointF positions[] = { { 10, 30 }, { 80, 30 } }; // baselines
    ASSERT_EQ(
        gdipDrawDriverString(graphics, text, 2, font, brush, positions, DriverStringOptionsCmapLookup, {}),
        GpStatus::Ok);
    Ink ink = inkOf(canvas);
    EXPECT_NEAR(ink.left, 10, 2);
    EXPECT_NEAR(ink.right, 88, 3);
    EXPECT_LE(ink.bottom, 30);
    EXPECT_GE(ink.top, 30 - 12);
    // Nothing between the two glyphs: each went to its own position.
    int32_t between = 0;
    for (int32_t y = 0; y < 40; ++y)
        for (int32_t x = 25; x < 75; ++x)
            between += canvas.pixel(x, y) != white;
    EXPECT_EQ(between, 0);

    // Realized advances set the glyphs side by side from the first position.
    canvas.fill(white);
    ASSERT_EQ(gdipDrawDriverString(graphics, text, 2, font, brush, positions,
                  DriverStringOptionsCmapLookup | DriverStringOptionsRealizedAdvance, {}),
        GpStatus::Ok);
    EXPECT_LT(inkOf(canvas).right, 30);
    EXPECT_EQ(
        gdipDrawDriverString(graphics, text, -1, font, brush, positions, 0, {}), GpStatus::InvalidParameter);
    EXPECT_EQ(
        gdipDrawDriverString(graphics, text, 2, font, brush, nullptr, 0, {}), GpStatus::InvalidParameter);
    EXPECT_EQ(gdipDrawDriverString(graphics, text, 2, font, brush, positions, 0, GpMatrix { 7 }),
        GpStatus::InvalidParameter);
    EXPECT_EQ(gdipDeleteGraphics(graphics), GpStatus::Ok);
}

TEST_F(DrawTextFormatTest, TextContrastIsKeptPerGraphicsObject)
{
    DrawCanvas canvas(4, 4);
    GpGraphics graphics {};
    ASSERT_EQ(gdipCreateFromHdc(canvas.dc, graphics), GpStatus::Ok);
    uint32_t contrast = 0;
    EXPECT_EQ(gdipGetTextContrast(graphics, contrast), GpStatus::Ok);
    EXPECT_EQ(contrast, 4u);
    EXPECT_EQ(gdipSetTextContrast(graphics, 12), GpStatus::Ok);
    EXPECT_EQ(gdipGetTextContrast(graphics, contrast), GpStatus::Ok);
    EXPECT_EQ(contrast, 12u);
    EXPECT_EQ(gdipSetTextContrast(graphics, 13), GpStatus::InvalidParameter);
    EXPECT_EQ(gdipDeleteGraphics(graphics), GpStatus::Ok);
    EXPECT_EQ(gdipGetTextContrast(graphics, contrast), GpStatus::InvalidParameter);
}

} // namespace
} // namespace plattest
