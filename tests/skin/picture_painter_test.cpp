// The picture painter: image and background over the whole control, or inset by one
// pixel inside a border when framed; an empty or undecodable image leaves the rest.
// Also the control opacity every control paint blends with, probed with a picture.
#include "text_image_paint_fixture.h"

namespace textpaint {
namespace {

constexpr uint32_t redColour = 0xC02020;
constexpr uint32_t blueColour = 0x2040C0;
constexpr uint32_t greenColour = 0x20A040;

class PicturePainterTest : public TextImagePaintTest { };

TEST_F(PicturePainterTest, ImageBackgroundAndFrame)
{
    const uint32_t line = plat::pixelFromColorref(defaultLineColour);
    const uint32_t fill = blend(blueColour, defaultFillAlpha, whiteColour);
    // A fill's first row and column, and its last ones when inset, are half covered
    // (pixel centres on integers): a corner pixel gets a quarter of the fill.
    const uint32_t quarterFill = blend(blueColour, defaultFillAlpha / 4, whiteColour);
    const SkinImage garbage(64, 0x5A);
    struct Case {
        const char* name;
        int32_t borderOn;
        int32_t backColour;
        int32_t borderColour;
        SkinImage image;
        uint32_t corner, inset, centre, last;
    } cases[] = {
        { "image over the whole control", 0, 0, 0, flatPng(8, 6, redColour), redColour, redColour, redColour,
            redColour },
        { "framed image: inset inside the border", 1, 0, 0, flatPng(8, 6, redColour),
            blend(line, 155, whiteColour), redColour, redColour, blend(line, 155, whiteColour) },
        { "framed, own border colour", 1, 0, colorrefOf(greenColour), flatPng(8, 6, redColour),
            blend(greenColour, 155, whiteColour), redColour, redColour,
            blend(greenColour, 155, whiteColour) },
        { "framed, no image: the background inset and the frame", 1, colorrefOf(blueColour), 0, {},
            blend(line, 155, whiteColour), quarterFill, fill, blend(line, 155, quarterFill) },
        { "background only", 0, colorrefOf(blueColour), 0, {}, quarterFill, fill, fill, fill },
        { "undecodable image over a background", 0, colorrefOf(blueColour), 0, garbage, quarterFill, fill,
            fill, fill },
        { "nothing", 0, 0, 0, {}, whiteColour, whiteColour, whiteColour, whiteColour },
        { "borderOn 2 is unframed", 2, 0, 0, flatPng(8, 6, redColour), redColour, redColour, redColour,
            redColour },
    };
    const int32_t window = addSkinWindow(100, 60);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkinPicture picture;
        picture.rect = { 10, 10, 40, 30 };
        picture.borderOn = c.borderOn;
        picture.backColour = c.backColour;
        picture.borderColour = c.borderColour;
        picture.image = c.image;
        painter.paintPicture(window, add(window, picture), 0, 0);
        const Area area = grab(window, picture.rect);
        EXPECT_THAT(area.at(0, 0), NearColour(c.corner, 3));
        EXPECT_THAT(area.at(1, 1), NearColour(c.inset, 3));
        EXPECT_THAT(area.at(20, 15), NearColour(c.centre, 2));
        EXPECT_THAT(area.at(39, 29), NearColour(c.last, 2));
        EXPECT_EQ(pixel(window, 50, 40), whiteColour);
    }
}

TEST_F(PicturePainterTest, ControlOpacityBlendsTheWholeControlOverItsBackground)
{
    struct Case {
        const char* name;
        int32_t controlAlpha;
        int32_t opacity, opacityGiven;
        int32_t expectedAlpha;
    } cases[] = {
        { "controlAlpha 128 halves the control", 128, 0, 0, 128 },
        { "opacity given wins over controlAlpha", 128, 64, 1, 64 },
        { "opacity without the flag is ignored", 255, 64, 0, 255 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t window = addSkinWindow(100, 60);
        windowRecord(window).textStyle.controlAlpha = c.controlAlpha;
        SkinPicture picture;
        picture.rect = { 10, 10, 40, 30 };
        picture.image = flatPng(40, 30, tealColour);
        painter.paintPicture(window, add(window, picture), c.opacity, c.opacityGiven);
        const Area area = grab(window, picture.rect);
        const uint32_t expected = blend(tealColour, c.expectedAlpha, whiteColour);
        EXPECT_EQ(inkOf(area, expected).count, 0) << std::hex << area.at(0, 0) << " vs " << expected;
        EXPECT_EQ(pixel(window, 9, 9), whiteColour);
    }
}

} // namespace
} // namespace textpaint
