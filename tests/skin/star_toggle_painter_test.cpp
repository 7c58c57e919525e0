// The star toggle painter: the face (own or built-in) stretched over the control and
// one 16 x 16 star at (7, 7), filled for value 1 only.
#include "text_image_paint_fixture.h"

namespace textpaint {
namespace {

class StarTogglePainterTest : public TextImagePaintTest { };

TEST_F(StarTogglePainterTest, FaceAndStarByValue)
{
    struct Case {
        const char* name;
        int32_t value;
        bool ownFace;
        SkinRect rect;
        SkinBuiltinImage star;
    } cases[] = {
        { "filled", 1, true, { 0, 0, 30, 30 }, SkinBuiltinImage::StarOn },
        { "empty", 0, true, { 0, 0, 30, 30 }, SkinBuiltinImage::StarOff },
        { "2 is empty", 2, true, { 0, 0, 30, 30 }, SkinBuiltinImage::StarOff },
        { "a larger face keeps the star's box", 1, true, { 0, 0, 60, 44 }, SkinBuiltinImage::StarOn },
        { "built-in face", 1, false, { 0, 0, 30, 30 }, SkinBuiltinImage::StarOn },
        { "built-in face stretched", 0, false, { 0, 0, 50, 36 }, SkinBuiltinImage::StarOff },
    };
    const int32_t window = addSkinWindow(200, 100);
    ASSERT_FALSE(composite(16, 16, whiteColour, { { bytesOf(SkinBuiltinImage::StarOn), 0, 0, 16, 16 } })
        == composite(16, 16, whiteColour, { { bytesOf(SkinBuiltinImage::StarOff), 0, 0, 16, 16 } }));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkinStarToggle toggle;
        toggle.rect = c.rect;
        toggle.value = c.value;
        if (c.ownFace)
            toggle.faceImage = flatPng(30, 30, tealColour);
        painter.paintStarToggle(window, add(window, toggle), 0, 0);
        const SkinImage face = c.ownFace ? toggle.faceImage : bytesOf(SkinBuiltinImage::StarFace);
        EXPECT_TRUE(grab(window, c.rect)
            == composite(c.rect.width, c.rect.height, whiteColour,
                { { face, 0, 0, double(c.rect.width), double(c.rect.height) },
                    { bytesOf(c.star), 7, 7, 16, 16 } }));
    }
}

} // namespace
} // namespace textpaint
