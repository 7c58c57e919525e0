// The button painter: its caption's place (centred from 6 pixels a byte, with the
// font's offset, or beside an image at its natural size), the state's picture and
// caption colour with their defaults, and the border that noFrame suppresses.
#include "text_image_paint_fixture.h"

namespace textpaint {
namespace {

constexpr const char* fourBytes = "网络";

class ButtonPainterTest : public TextImagePaintTest {
protected:
    // A button whose four state pictures are one flat colour and which has no border,
    // so only its caption differs from that colour.
    SkinButton flatButton(SkinRect rect, uint32_t rgb, const std::string& text)
    {
        SkinButton button;
        button.rect = rect;
        button.text = text;
        const SkinImage flat = flatPng(rect.width, rect.height, rgb);
        button.images = { flat, flat, flat, flat, 1 };
        return button;
    }
    // The ink box of a plain label with that text: its text starts at (0, h/2 - 6).
    Ink labelInk(int32_t window, SkinRect rect, const std::string& text)
    {
        SkinLabel label;
        label.rect = rect;
        label.text = text;
        painter.paintLabel(window, add(window, label), 0, 0);
        return inkOf(grab(window, rect), whiteColour);
    }
};

TEST_F(ButtonPainterTest, CaptionPlacement)
{
    struct Case {
        const char* name;
        SkinOffset offset;
        int32_t dx, dy; // against a label's text at (0, 9)
    } cases[] = {
        { "centred: x = 25 - 12 - 1, y = 15 - 7", { 0, 0 }, 12, -1 },
        { "with the font's offset", { 4, 3 }, 16, 2 },
        { "with a negative offset", { -5, -2 }, 7, -3 },
    };
    const int32_t window = addSkinWindow(200, 100);
    const Ink reference = labelInk(window, { 100, 50, 50, 30 }, fourBytes);
    ASSERT_GT(reference.count, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkinButton button = flatButton({ 0, 0, 50, 30 }, whiteColour, fourBytes);
        button.font.offset = c.offset;
        painter.paintButton(window, add(window, button), 0, 0);
        const Ink ink = inkOf(grab(window, button.rect), whiteColour);
        EXPECT_EQ(ink.left - reference.left, c.dx);
        EXPECT_EQ(ink.top - reference.top, c.dy);
    }
}

TEST_F(ButtonPainterTest, IconLayoutDrawsThePictureAtItsSizeAndTheCaptionBesideIt)
{
    const int32_t window = addSkinWindow(200, 100);
    const Ink reference = labelInk(window, { 100, 50, 80, 30 }, fourBytes);
    SkinButton button;
    button.rect = { 0, 0, 80, 30 };
    button.text = fourBytes;
    button.iconLayout = 1;
    button.images.normal = flatPng(20, 24, 0xC02020);
    button.images.noFrame = 1;
    painter.paintButton(window, add(window, button), 0, 0);
    const Area area = grab(window, button.rect);
    EXPECT_EQ(area.at(0, 0), 0xC02020u);
    EXPECT_EQ(area.at(19, 23), 0xC02020u);
    EXPECT_EQ(area.at(20, 0), whiteColour); // not stretched
    EXPECT_EQ(area.at(0, 24), whiteColour);
    // Caption at x = 20 + 3, y = 15 - 7.
    const Ink ink = inkOf(area, whiteColour, { 20, 0, 60, 30 });
    EXPECT_EQ(ink.left - reference.left, 23);
    EXPECT_EQ(ink.top - reference.top, -1);
}

TEST_F(ButtonPainterTest, CaptionColourByState)
{
    const uint32_t text = plat::pixelFromColorref(defaultTextColour);
    struct Case {
        const char* name;
        int32_t state;
        int32_t colourHover;
        uint32_t expected;
    } cases[] = {
        { "normal: the window's text colour", skinStateNormal, 0, text },
        { "hover: RGB(128, 0, 0) by default", skinStateHover, 0, 0x800000 },
        { "hover: the font's colour", skinStateHover, colorrefOf(0x20C040), 0x20C040 },
        { "pressed: RGB(236, 236, 236) by default", skinStatePressed, 0, 0xECECEC },
        { "disabled: the window's text colour", skinStateDisabled, 0, text },
    };
    const int32_t window = addSkinWindow(100, 60);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkinButton button = flatButton({ 0, 0, 60, 50 }, blackColour, "■");
        button.state = c.state;
        button.font.size = 30;
        button.font.colourHover = c.colourHover;
        painter.paintButton(window, add(window, button), 0, 0);
        const Area area = grab(window, button.rect);
        const Ink ink = inkOf(area, blackColour);
        ASSERT_GT(ink.count, 0);
        EXPECT_THAT(area.at((ink.left + ink.right) / 2, (ink.top + ink.bottom) / 2),
            NearColour(blend(c.expected, defaultTextAlpha, blackColour), 3));
    }
}

TEST_F(ButtonPainterTest, StatePicture)
{
    struct Case {
        const char* name;
        int32_t state;
        SkinBuiltinImage builtin;
        uint32_t own;
    } cases[] = {
        { "normal", skinStateNormal, SkinBuiltinImage::ButtonNormal, 0xC02020 },
        { "hover", skinStateHover, SkinBuiltinImage::ButtonHover, 0x20C020 },
        { "pressed", skinStatePressed, SkinBuiltinImage::ButtonPressed, 0x2020C0 },
        { "disabled", skinStateDisabled, SkinBuiltinImage::WindowBackground, 0x808020 },
    };
    const int32_t window = addSkinWindow(200, 100);
    const SkinRect rect { 0, 0, 79, 30 };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkinButton own;
        own.rect = rect;
        own.state = c.state;
        own.images = { flatPng(10, 10, 0xC02020), flatPng(10, 10, 0x20C020), flatPng(10, 10, 0x2020C0),
            flatPng(10, 10, 0x808020), 1 };
        painter.paintButton(window, add(window, own), 0, 0);
        EXPECT_EQ(pixel(window, 40, 15), c.own);

        SkinButton builtin;
        builtin.rect = rect;
        builtin.state = c.state;
        builtin.images.noFrame = 1;
        painter.paintButton(window, add(window, builtin), 0, 0);
        EXPECT_TRUE(grab(window, rect) == pictureOf(window, { 100, 50, 79, 30 }, bytesOf(c.builtin)));
    }
}

TEST_F(ButtonPainterTest, UnknownStateDrawsOnlyTheBorder)
{
    const int32_t window = addSkinWindow(100, 40);
    SkinButton button;
    button.rect = { 0, 0, 60, 30 };
    button.text = fourBytes;
    button.state = 5;
    painter.paintButton(window, add(window, button), 0, 0);
    const Area area = grab(window, button.rect);
    EXPECT_THAT(
        area.at(0, 0), NearColour(blend(plat::pixelFromColorref(defaultLineColour), 155, whiteColour), 2));
    EXPECT_EQ(inkOf(area, whiteColour, { 1, 1, 58, 28 }).count, 0); // no picture, invisible caption
}

TEST_F(ButtonPainterTest, BorderUnlessNoFrame)
{
    const uint32_t line = plat::pixelFromColorref(defaultLineColour);
    struct Case {
        const char* name;
        int32_t noFrame;
        int32_t borderColour;
        uint32_t edge;
    } cases[] = {
        { "line colour", 0, 0, blend(line, 155, 0x2020C0) },
        { "own colour", 0, colorrefOf(0xE0E020), blend(0xE0E020, 155, 0x2020C0) },
        { "noFrame", 1, 0, 0x2020C0 },
    };
    const int32_t window = addSkinWindow(100, 40);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkinButton button = flatButton({ 0, 0, 60, 30 }, 0x2020C0, "");
        button.images.noFrame = c.noFrame;
        button.borderColour = c.borderColour;
        painter.paintButton(window, add(window, button), 0, 0);
        const Area area = grab(window, button.rect);
        EXPECT_THAT(area.at(0, 0), NearColour(c.edge, 2));
        EXPECT_THAT(area.at(59, 15), NearColour(c.edge, 2));
        EXPECT_THAT(area.at(30, 29), NearColour(c.edge, 2));
        EXPECT_EQ(area.at(1, 1), 0x2020C0u);
        EXPECT_EQ(area.at(58, 28), 0x2020C0u);
    }
}

} // namespace
} // namespace textpaint
