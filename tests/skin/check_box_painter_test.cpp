// The check box painter: the width it computes from its text and writes to the record,
// the state's picture (own or built-in, check or radio look) in the 16 x 15 box, and
// the text at (20, 1).
#include "text_image_paint_fixture.h"

namespace textpaint {
namespace {

class CheckBoxPainterTest : public TextImagePaintTest { };

TEST_F(CheckBoxPainterTest, WidthFromTheTextIsWrittenToTheRecord)
{
    struct Case {
        const char* name;
        std::string text;
        int32_t fontSize;
        int32_t width;
    } cases[] = {
        { "6 bytes at the window's size 12: 6 x 7 + 20", "网络台", 0, 62 },
        { "4 bytes at size 13: 6.5 x 5 + 20 = 52.5, fraction dropped", "abcd", 13, 52 },
        { "empty text", "", 0, 16 },
        { "empty text at another size", "", 30, 16 },
    };
    const int32_t window = addSkinWindow(200, 120);
    int32_t y = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        y += 25; // each box on its own row
        SkinCheckBox box;
        box.rect = { 7, y, 150, 20 };
        box.text = c.text;
        box.font.size = c.fontSize;
        const int32_t index = add(window, box);
        painter.paintCheckBox(window, index, 0, 0);
        EXPECT_EQ(control<SkinCheckBox>(window, index).rect, (SkinRect { 7, y, c.width, 20 }));
        // Nothing is drawn beyond the new width.
        EXPECT_EQ(inkOf(grab(window, { 7 + c.width, y, 150 - c.width, 20 }), whiteColour).count, 0);
    }
}

TEST_F(CheckBoxPainterTest, OwnPictureByState)
{
    struct Case {
        const char* name;
        int32_t state;
        uint32_t expected;
    } cases[] = {
        { "unchecked", 0, 0xC02020 },
        { "unchecked after a click", 1, 0x20C020 },
        { "checked", 2, 0x2020C0 },
        { "disabled", -1, 0x808020 },
        { "unknown state: background only", 3, whiteColour },
    };
    const int32_t window = addSkinWindow(100, 40);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkinCheckBox box;
        box.rect = { 0, 0, 16, 20 };
        box.state = c.state;
        box.images = { flatPng(18, 18, 0xC02020), flatPng(18, 18, 0x20C020), flatPng(18, 18, 0x2020C0),
            flatPng(18, 18, 0x808020), 0 };
        painter.paintCheckBox(window, add(window, box), 0, 0);
        const Area area = grab(window, box.rect);
        EXPECT_EQ(area.at(8, 7), c.expected);
        EXPECT_EQ(area.at(3, 3), c.expected);
        // Stretched into 16 x 15: the rows below stay background.
        EXPECT_EQ(area.at(8, 16), whiteColour);
        EXPECT_EQ(area.at(8, 19), whiteColour);
    }
}

TEST_F(CheckBoxPainterTest, BuiltinPictureByLookAndState)
{
    struct Case {
        const char* name;
        int32_t radio;
        int32_t state;
        SkinBuiltinImage expected;
    } cases[] = {
        { "radio checked", 1, 2, SkinBuiltinImage::RadioOn },
        { "radio unchecked after a click", 1, 1, SkinBuiltinImage::RadioOff },
        { "radio unchecked", 1, 0, SkinBuiltinImage::RadioOff },
        { "radio disabled", 1, -1, SkinBuiltinImage::RadioDisabled },
        { "check checked", 0, 2, SkinBuiltinImage::CheckOn },
        { "check unchecked after a click", 0, 1, SkinBuiltinImage::CheckOff },
        { "check disabled", 0, -1, SkinBuiltinImage::CheckDisabled },
        { "radio 2 is the check look", 2, 2, SkinBuiltinImage::CheckOn },
    };
    const int32_t window = addSkinWindow(100, 60);
    const SkinRect boxRect { 0, 0, 16, 15 };
    const SkinRect referenceRect { 50, 30, 16, 15 };
    // The pictures compared must be told apart at this size.
    ASSERT_FALSE(pictureOf(window, referenceRect, bytesOf(SkinBuiltinImage::RadioOn))
        == pictureOf(window, referenceRect, bytesOf(SkinBuiltinImage::RadioOff)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkinCheckBox box;
        box.rect = boxRect;
        box.radio = c.radio;
        box.state = c.state;
        painter.paintCheckBox(window, add(window, box), 0, 0);
        EXPECT_TRUE(grab(window, boxRect) == pictureOf(window, referenceRect, bytesOf(c.expected)));
    }
}

TEST_F(CheckBoxPainterTest, TextStartsAt20And1)
{
    const int32_t window = addSkinWindow(200, 60);
    // A label 14 high starts its text at (0, 14 / 2 - 6) = (0, 1).
    SkinLabel label;
    label.rect = { 0, 30, 100, 14 };
    label.text = "网络台";
    painter.paintLabel(window, add(window, label), 0, 0);
    const Ink reference = inkOf(grab(window, label.rect), whiteColour);
    ASSERT_GT(reference.count, 0);

    SkinCheckBox box;
    box.rect = { 0, 0, 0, 28 };
    box.text = "网络台";
    box.images.normal = flatPng(16, 15, whiteColour); // only the text differs from white
    painter.paintCheckBox(window, add(window, box), 0, 0);
    const Ink ink = inkOf(grab(window, { 0, 0, 62, 28 }), whiteColour);
    EXPECT_EQ(ink.left - reference.left, 20);
    EXPECT_EQ(ink.top - reference.top, 0);
}

} // namespace
} // namespace textpaint
