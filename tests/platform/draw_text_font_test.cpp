// Font families, the installed collection and fonts beyond creation from a name:
// generic families, clones, names, styles and design metrics (DejaVu Sans's are
// known numbers), the family list, fonts from LOGFONTA records and device contexts,
// and the read-back of size, unit, style, height and LOGFONTA.
#include "draw_test_canvas.h"
#include "platform/draw/flat_api.h"
#include "platform/draw/text/font_config.h"
#include "platform/gdi/font.h"
#include "window_test_fixture.h"

#include <cmath>
#include <cstring>
#include <string>

namespace plattest {
namespace {

using namespace plat;

class DrawTextFontTest : public WindowSystemTest {
protected:
    GpFontFamily family(std::u16string_view name)
    {
        GpFontFamily made {};
        EXPECT_EQ(gdipCreateFontFamilyFromName(name, made), GpStatus::Ok);
        return made;
    }
    std::u16string nameOf(GpFontFamily f)
    {
        char16_t name[familyNameLength];
        std::memset(name, 0xFF, sizeof name);
        EXPECT_EQ(gdipGetFamilyName(f, name, 0), GpStatus::Ok);
        return std::u16string(name);
    }
};

TEST_F(DrawTextFontTest, FamiliesKnowTheirNamesStylesAndDesignMetrics)
{
    GpFontFamily dejavu = family(u"dejavu sans");
    EXPECT_EQ(nameOf(dejavu), u"DejaVu Sans") << "fontconfig's spelling";
    uint16_t em = 0, ascent = 0, descent = 0, spacing = 0;
    EXPECT_EQ(gdipGetEmHeight(dejavu, FontStyleRegular, em), GpStatus::Ok);
    EXPECT_EQ(gdipGetCellAscent(dejavu, FontStyleRegular, ascent), GpStatus::Ok);
    EXPECT_EQ(gdipGetCellDescent(dejavu, FontStyleRegular, descent), GpStatus::Ok);
    EXPECT_EQ(gdipGetLineSpacing(dejavu, FontStyleRegular, spacing), GpStatus::Ok);
    EXPECT_EQ(em, 2048);
    EXPECT_EQ(ascent, 1901);
    EXPECT_EQ(descent, 483);
    EXPECT_EQ(spacing, 2384);
    bool available = false;
    EXPECT_EQ(gdipIsStyleAvailable(dejavu, FontStyleBold | FontStyleItalic, available), GpStatus::Ok);
    EXPECT_TRUE(available);

    // The Song alias keeps its name; its one face has no bold.
    GpFontFamily song = family(u"宋体");
    EXPECT_EQ(nameOf(song), u"宋体");
    EXPECT_EQ(gdipIsStyleAvailable(song, FontStyleRegular | FontStyleUnderline, available), GpStatus::Ok);
    EXPECT_TRUE(available);
    EXPECT_EQ(gdipIsStyleAvailable(song, FontStyleBold, available), GpStatus::Ok);
    EXPECT_FALSE(available);

    GpFontFamily clone {};
    ASSERT_EQ(gdipCloneFontFamily(dejavu, clone), GpStatus::Ok);
    EXPECT_EQ(gdipDeleteFontFamily(dejavu), GpStatus::Ok);
    EXPECT_EQ(nameOf(clone), u"DejaVu Sans") << "the clone outlives its original";
    for (GpFontFamily f : { song, clone })
        EXPECT_EQ(gdipDeleteFontFamily(f), GpStatus::Ok);
    EXPECT_EQ(gdipGetEmHeight(clone, 0, em), GpStatus::InvalidParameter);
    EXPECT_EQ(em, 0);
    EXPECT_EQ(gdipCreateFontFamilyFromName(u"DejaVu Sans", GpFontCollection { 3 }, clone),
        GpStatus::InvalidParameter);
}

TEST_F(DrawTextFontTest, GenericFamiliesAreInstalledFamilies)
{
    using Getter = GpStatus (*)(GpFontFamily&);
    for (Getter get : { Getter(gdipGetGenericFontFamilySansSerif), Getter(gdipGetGenericFontFamilySerif),
             Getter(gdipGetGenericFontFamilyMonospace) }) {
        GpFontFamily generic {}, other {};
        ASSERT_EQ(get(generic), GpStatus::Ok);
        ASSERT_EQ(get(other), GpStatus::Ok);
        EXPECT_NE(generic, other) << "a new family each call";
        std::u16string name = nameOf(generic);
        GpFontFamily byName {};
        EXPECT_EQ(gdipCreateFontFamilyFromName(name, byName), GpStatus::Ok);
        for (GpFontFamily f : { generic, other, byName })
            EXPECT_EQ(gdipDeleteFontFamily(f), GpStatus::Ok);
    }
}

TEST_F(DrawTextFontTest, TheInstalledCollectionListsEveryFamilyOnce)
{
    int32_t count = 0;
    ASSERT_EQ(gdipGetFontCollectionFamilyCount(GpFontCollection {}, count), GpStatus::Ok);
    ASSERT_GT(count, 2);
    EXPECT_EQ(count, static_cast<int32_t>(draw::installedFontFamilies().size()));
    std::vector<GpFontFamily> families(static_cast<size_t>(count) + 3);
    int32_t found = 0;
    ASSERT_EQ(gdipGetFontCollectionFamilyList(GpFontCollection {}, count + 3, families.data(), found),
        GpStatus::Ok);
    EXPECT_EQ(found, count);
    bool sawDejaVu = false;
    for (int32_t i = 0; i < found; ++i) {
        std::u16string name = nameOf(families[static_cast<size_t>(i)]);
        sawDejaVu |= name == u"DejaVu Sans";
        GpFontFamily again {};
        EXPECT_EQ(gdipCreateFontFamilyFromName(name, again), GpStatus::Ok) << i;
        (void)gdipDeleteFontFamily(again);
        EXPECT_EQ(gdipDeleteFontFamily(families[static_cast<size_t>(i)]), GpStatus::Ok);
    }
    EXPECT_TRUE(sawDejaVu);
    EXPECT_EQ(gdipGetFontCollectionFamilyList(GpFontCollection {}, -1, families.data(), found),
        GpStatus::InvalidParameter);
    EXPECT_EQ(gdipGetFontCollectionFamilyCount(GpFontCollection { 9 }, count), GpStatus::InvalidParameter);
}

TEST_F(DrawTextFontTest, FontsFromLogfontsAndContextsTakeTheirHeightAndStyle)
{
    DrawCanvas canvas(4, 4);
    LogFontA logFont;
    logFont.lfHeight = -16;
    logFont.lfWeight = 700;
    logFont.lfItalic = 1;
    std::strcpy(logFont.lfFaceName, "DejaVu Sans");
    GpFont font {};
    ASSERT_EQ(gdipCreateFontFromLogfontA(canvas.dc, logFont, font), GpStatus::Ok);
    float size = 0;
    int32_t style = 0;
    GpUnit unit = GpUnit::Pixel;
    EXPECT_EQ(gdipGetFontSize(font, size), GpStatus::Ok);
    EXPECT_EQ(gdipGetFontStyle(font, style), GpStatus::Ok);
    EXPECT_EQ(gdipGetFontUnit(font, unit), GpStatus::Ok);
    EXPECT_EQ(size, 16.0f);
    EXPECT_EQ(style, FontStyleBold | FontStyleItalic);
    EXPECT_EQ(unit, GpUnit::World);

    // A positive height is the cell: 2384 / 2048 of the em for DejaVu Sans.
    logFont.lfHeight = 24;
    GpFont byCell {};
    ASSERT_EQ(gdipCreateFontFromLogfontA(canvas.dc, logFont, byCell), GpStatus::Ok);
    EXPECT_EQ(gdipGetFontSize(byCell, size), GpStatus::Ok);
    EXPECT_NEAR(size, 24.0f * 2048 / (1901 + 483), 0.01f);

    // Line height: em x 2384 / 2048, in pixels for a graphics object and at a dpi.
    GpGraphics graphics {};
    ASSERT_EQ(gdipCreateFromHdc(canvas.dc, graphics), GpStatus::Ok);
    float height = 0;
    EXPECT_EQ(gdipGetFontHeight(font, graphics, height), GpStatus::Ok);
    EXPECT_NEAR(height, 16.0f * 2384 / 2048, 0.01f);
    GpFontFamily dejavu {};
    ASSERT_EQ(gdipCreateFontFamilyFromName(u"DejaVu Sans", dejavu), GpStatus::Ok);
    GpFont inPoints {};
    ASSERT_EQ(gdipCreateFont(dejavu, 12, FontStyleRegular, GpUnit::Point, inPoints), GpStatus::Ok);
    EXPECT_EQ(gdipGetFontHeightGivenDpi(inPoints, 144, height), GpStatus::Ok);
    EXPECT_NEAR(height, 12.0f * 2 * 2384 / 2048, 0.01f);
    EXPECT_EQ(gdipGetFontHeight(inPoints, GpGraphics {}, height), GpStatus::Ok);
    EXPECT_NEAR(height, 12.0f * 2384 / 2048, 0.01f) << "in points without a graphics object";

    // The LOGFONTA read back, and the family of a font.
    LogFontA back;
    ASSERT_EQ(gdipGetLogFontA(font, graphics, back), GpStatus::Ok);
    EXPECT_EQ(back.lfHeight, -16);
    EXPECT_EQ(back.lfWeight, 700);
    EXPECT_EQ(back.lfItalic, 1);
    EXPECT_STREQ(back.lfFaceName, "DejaVu Sans");
    GpFontFamily ofFont {};
    ASSERT_EQ(gdipGetFamily(font, ofFont), GpStatus::Ok);
    char16_t name[familyNameLength];
    ASSERT_EQ(gdipGetFamilyName(ofFont, name, 0), GpStatus::Ok);
    EXPECT_EQ(std::u16string(name), u"DejaVu Sans");

    // A clone is its own font with the same settings.
    GpFont clone {};
    ASSERT_EQ(gdipCloneFont(font, clone), GpStatus::Ok);
    EXPECT_EQ(gdipDeleteFont(font), GpStatus::Ok);
    EXPECT_EQ(gdipGetFontStyle(clone, style), GpStatus::Ok);
    EXPECT_EQ(style, FontStyleBold | FontStyleItalic);

    // The context's own font: the system font, 宋体 with a 12-pixel cell.
    GpFont fromDc {};
    ASSERT_EQ(gdipCreateFontFromDc(canvas.dc, fromDc), GpStatus::Ok);
    EXPECT_EQ(gdipGetFontSize(fromDc, size), GpStatus::Ok);
    EXPECT_GT(size, 9.0f);
    EXPECT_LE(size, 12.0f);
    ASSERT_EQ(gdipGetLogFontA(fromDc, graphics, back), GpStatus::Ok);
    EXPECT_STREQ(back.lfFaceName, "宋体");

    std::strcpy(logFont.lfFaceName, "No Such Face At All");
    GpFont missing {};
    EXPECT_EQ(gdipCreateFontFromLogfontA(canvas.dc, logFont, missing), GpStatus::FontFamilyNotFound);
    EXPECT_EQ(missing, GpFont {});
    EXPECT_EQ(gdipCreateFontFromLogfontA(0, logFont, missing), GpStatus::InvalidParameter);
    EXPECT_EQ(gdipGetLogFontA(clone, GpGraphics {}, back), GpStatus::InvalidParameter);
    for (GpFont f : { byCell, inPoints, clone, fromDc })
        EXPECT_EQ(gdipDeleteFont(f), GpStatus::Ok);
    for (GpFontFamily f : { dejavu, ofFont })
        EXPECT_EQ(gdipDeleteFontFamily(f), GpStatus::Ok);
    EXPECT_EQ(gdipDeleteGraphics(graphics), GpStatus::Ok);
}

} // namespace
} // namespace plattest
