// GfxFont's creators and getters, GfxFontFamily and GfxFontCollection: fonts from a
// family object, the default GUI font, a device context, a GDI font and a LOGFONTA;
// clones and families that outlive their sources; the installed family list and its
// count check; every operation on an object without a native handle failing.
#include "gfx/gfx_font.h"
#include "gfx/gfx_font_collection.h"
#include "gfx/gfx_font_family.h"
#include "gfx/gfx_graphics.h"
#include "gfx/gfx_status.h"
#include "gfx_test_canvas.h"
#include "platform/gdi/font.h"

#include <cstring>
#include <functional>

namespace gfxtest {
namespace {

constexpr int32_t statusInvalidParameter = 2;
constexpr int32_t unitWorld = 0, unitPoint = 3;

class GfxFontTest : public GfxTest { };

TEST_F(GfxFontTest, FamiliesNameStyleAndMeasureTheirFaces)
{
    GfxFontFamily family;
    GfxFontCollection installed;
    ASSERT_EQ(family.createFromName("DejaVu Sans", installed), 1);
    EXPECT_EQ(family.getFamilyName(), "DejaVu Sans");
    EXPECT_EQ(family.isStyleAvailable(1), 1);
    EXPECT_EQ(family.getEmHeight(0), 2048);
    EXPECT_EQ(family.getCellAscent(0), 1901);
    EXPECT_EQ(family.getCellDescent(0), 483);
    EXPECT_EQ(family.getLineSpacing(0), 2384);
    GfxFontFamily clone;
    ASSERT_EQ(family.cloneFontFamily(clone), 1);
    family.destroy(); // a family is deleted only by its delete operation
    EXPECT_EQ(family.getFamilyName(), "DejaVu Sans");
    EXPECT_EQ(family.deleteFontFamily(), 1);
    EXPECT_EQ(family.deleteFontFamily(), 0);
    EXPECT_EQ(clone.getFamilyName(), "DejaVu Sans");
    EXPECT_EQ(clone.deleteFontFamily(), 1);

    GfxFontFamily song;
    ASSERT_EQ(song.createFromName("宋体", installed), 1);
    EXPECT_EQ(song.getFamilyName(), "宋体") << "back in GBK";
    EXPECT_EQ(song.deleteFontFamily(), 1);

    for (auto get : { &GfxFontFamily::getGenericFontFamilySansSerif,
             &GfxFontFamily::getGenericFontFamilySerif, &GfxFontFamily::getGenericFontFamilyMonospace }) {
        GfxFontFamily generic;
        ASSERT_EQ((generic.*get)(), 1);
        EXPECT_FALSE(generic.getFamilyName().empty());
        EXPECT_EQ(generic.deleteFontFamily(), 1);
    }
}

TEST_F(GfxFontTest, TheCollectionListsTheInstalledFamiliesAndChecksItsCount)
{
    GfxFontCollection installed;
    int32_t count = installed.getFontCollectionFamilyCount();
    ASSERT_GT(count, 2);
    std::vector<GfxFontFamily> families;
    ASSERT_EQ(installed.getFontCollectionFamilyList(count, families), 1);
    ASSERT_EQ(families.size(), static_cast<size_t>(count));
    int32_t dejavu = 0;
    for (GfxFontFamily& f : families) {
        dejavu += f.getFamilyName() == "DejaVu Sans";
        EXPECT_EQ(f.deleteFontFamily(), 1);
    }
    EXPECT_EQ(dejavu, 1);
    std::vector<GfxFontFamily> unchanged(2);
    lastGdiplusStatus = 0;
    EXPECT_EQ(installed.getFontCollectionFamilyList(0, unchanged), 0);
    EXPECT_EQ(lastGdiplusStatus, statusInvalidParameter);
    EXPECT_EQ(unchanged.size(), 2u);
}

TEST_F(GfxFontTest, FontsComeFromFamiliesContextsAndLogfonts)
{
    Canvas canvas(4, 4, 0xFFFFFF);
    GfxGraphics graphics;
    ASSERT_EQ(graphics.createFromHdc(canvas.dc()), 1);
    GfxFontFamily family;
    ASSERT_EQ(family.createFromName("DejaVu Sans", GfxFontCollection {}), 1);
    GfxFont font;
    ASSERT_EQ(font.createFont(family, 10, 2, unitPoint), 1);
    EXPECT_EQ(family.deleteFontFamily(), 1);
    EXPECT_EQ(font.getFontSize(), 10.0f);
    EXPECT_EQ(font.getFontStyle(), 2);
    EXPECT_EQ(font.getFontUnit(), unitPoint);
    EXPECT_NEAR(font.getFontHeight(graphics), 10.0f * 96 / 72 * 2384 / 2048, 0.01f);
    EXPECT_NEAR(font.getFontHeightGivenDpi(72), 10.0f * 2384 / 2048, 0.01f);
    plat::LogFontA logFont;
    ASSERT_EQ(font.getLogFontA(graphics, logFont), 1);
    EXPECT_EQ(logFont.lfHeight, -13);
    EXPECT_EQ(logFont.lfItalic, 1);
    GfxFont clone;
    ASSERT_EQ(font.cloneFont(clone), 1);
    GfxFontFamily ofFont;
    ASSERT_EQ(font.getFamily(ofFont), 1);
    font.destroy();
    EXPECT_EQ(clone.getFontSize(), 10.0f);
    EXPECT_EQ(ofFont.getFamilyName(), "DejaVu Sans");
    EXPECT_EQ(ofFont.deleteFontFamily(), 1);

    // The default GUI font and the context's own font are the 宋体 system font.
    GfxFont gui, fromDc, fromGdi, fromLogfont, fallback;
    ASSERT_EQ(gui.createFromDefaultGuiFont(), 1);
    ASSERT_EQ(fromDc.createFontFromDc(canvas.dc()), 1);
    EXPECT_EQ(gui.getFontSize(), fromDc.getFontSize());
    EXPECT_EQ(gui.getFontUnit(), unitWorld);
    plat::Hfont bold = plat::createFont(-20, 0, 0, 0, 700, 0, 0, 0, 134, 0, 0, 0, 0, "DejaVu Sans");
    ASSERT_EQ(fromGdi.createFromDcAndFont(canvas.dc(), bold), 1);
    EXPECT_EQ(fromGdi.getFontSize(), 20.0f);
    EXPECT_EQ(fromGdi.getFontStyle(), 1);
    ASSERT_EQ(fallback.createFromDcAndFont(canvas.dc(), 0), 1) << "no GDI font: the context's";
    EXPECT_EQ(fallback.getFontSize(), fromDc.getFontSize());
    logFont.lfHeight = -30;
    ASSERT_EQ(fromLogfont.createFromDcAndLogFont(canvas.dc(), &logFont), 1);
    EXPECT_EQ(fromLogfont.getFontSize(), 30.0f);
    GfxFont noLogfont;
    ASSERT_EQ(noLogfont.createFromDcAndLogFont(canvas.dc(), nullptr), 1);
    EXPECT_EQ(noLogfont.getFontSize(), fromDc.getFontSize());
    plat::deleteObject(bold);
    for (GfxFont* f : { &clone, &gui, &fromDc, &fromGdi, &fromLogfont, &fallback, &noLogfont }) {
        EXPECT_EQ(f->deleteFont(), 1);
        EXPECT_EQ(f->deleteFont(), 0);
    }
    graphics.destroy();
}

TEST_F(GfxFontTest, OperationsOnEmptyObjectsFailWithTheirStatus)
{
    GfxFont noFont;
    GfxFontFamily noFamily;
    GfxGraphics noGraphics;
    plat::LogFontA logFont;
    struct Case {
        const char* name;
        std::function<int32_t()> call;
    } cases[] = {
        { "font of no family",
            [&] {
                GfxFont f;
                return f.createFont(noFamily, 12);
            } },
        { "font from no context",
            [&] {
                GfxFont f;
                return f.createFontFromDc(0);
            } },
        { "clone of no font",
            [&] {
                GfxFont f;
                return noFont.cloneFont(f);
            } },
        { "family of no font",
            [&] {
                GfxFontFamily f;
                return noFont.getFamily(f);
            } },
        { "logfont of no font", [&] { return noFont.getLogFontA(noGraphics, logFont); } },
        { "style of no font", [&] { return noFont.getFontStyle(); } },
        { "height of no font", [&] { return static_cast<int32_t>(noFont.getFontHeightGivenDpi(96)); } },
        { "name of no family", [&] { return static_cast<int32_t>(noFamily.getFamilyName().size()); } },
        { "em of no family", [&] { return noFamily.getEmHeight(0); } },
        { "a collection that is not the installed one",
            [&] {
                GfxFontCollection other;
                other.setHandle(7);
                return other.getFontCollectionFamilyCount();
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lastGdiplusStatus = 0;
        EXPECT_EQ(c.call(), 0);
        EXPECT_EQ(lastGdiplusStatus, statusInvalidParameter);
    }
}

} // namespace
} // namespace gfxtest
