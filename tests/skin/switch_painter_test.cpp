// The switch painter: the on picture for value 1 only, own or built-in, stretched.
#include "text_image_paint_fixture.h"

namespace textpaint {
namespace {

class SwitchPainterTest : public TextImagePaintTest { };

TEST_F(SwitchPainterTest, PictureByValue)
{
    struct Case {
        const char* name;
        int32_t value;
        bool ownImages;
        SkinBuiltinImage builtin;
        uint32_t own;
    } cases[] = {
        { "on, own picture", 1, true, {}, 0x20C020 },
        { "off, own picture", 0, true, {}, 0xC02020 },
        { "2 is off", 2, true, {}, 0xC02020 },
        { "-1 is off", -1, true, {}, 0xC02020 },
        { "on, built-in", 1, false, SkinBuiltinImage::SwitchOn, 0 },
        { "off, built-in", 0, false, SkinBuiltinImage::SwitchOff, 0 },
        { "2, built-in off", 2, false, SkinBuiltinImage::SwitchOff, 0 },
    };
    const int32_t window = addSkinWindow(200, 100);
    const SkinRect rect { 10, 10, 70, 30 };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkinSwitch control;
        control.rect = rect;
        control.value = c.value;
        if (c.ownImages) {
            control.imageOff = flatPng(7, 3, 0xC02020);
            control.imageOn = flatPng(7, 3, 0x20C020);
        }
        painter.paintSwitch(window, add(window, control), 0, 0);
        const Area area = grab(window, rect);
        if (c.ownImages) {
            EXPECT_EQ(area.at(35, 15), c.own); // stretched over the whole switch
            EXPECT_EQ(area.at(2, 2), c.own);
            EXPECT_EQ(area.at(67, 27), c.own);
        } else {
            EXPECT_TRUE(area == pictureOf(window, { 100, 60, 70, 30 }, bytesOf(c.builtin)));
        }
    }
}

} // namespace
} // namespace textpaint
