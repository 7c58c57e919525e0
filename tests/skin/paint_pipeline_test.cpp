// The whole-window paint and the common frame of control paints, read back from the
// window's surface.
#include "platform/gdi/blit.h"
#include "platform/gdi/device_context.h"
#include "skin/engine/skin_defaults.h"
#include "skin/paint/control_surface.h"
#include "skin/paint/paint_support.h"
#include "skin/paint/skin_painter.h"
#include "tests/platform/window_test_fixture.h"
#include "tests/skin/skin_test_registry.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32_t frameGrey = 0x808080; // the frame line, as COLORREF
constexpr int32_t width = 200;
constexpr int32_t height = 120;

int32_t afterPaintCalls = 0;
int32_t afterPaintDc = 0;
void countAfterPaint(int32_t, int32_t memoryDc)
{
    ++afterPaintCalls;
    afterPaintDc = memoryDc;
}

class PaintPipelineTest : public plattest::WindowSystemTest {
protected:
    void SetUp() override
    {
        WindowSystemTest::SetUp();
        saved = skinGlobals();
        skinGlobals().registry = &registry;
        skinGlobals().painter = &painter;
        afterPaintCalls = 0;
        host = makeWindow(10, 10, width, height);
    }
    void TearDown() override
    {
        for (int32_t n = 1; n <= registry.count(); ++n)
            releaseBackBuffer(registry.window(n)->hostWindow, registry.window(n)->backBuffer);
        skinGlobals() = saved;
        WindowSystemTest::TearDown();
    }

    // A skinned record for the host with the default styles, changed by `adjust`.
    int32_t skin(void (*adjust)(SkinWindowRecord&) = nullptr)
    {
        SkinWindowRecord record;
        record.hostWindow = host;
        record.frameStyle = frameStyleWithDefaults(SkinFrameStyle {}, 0);
        record.textStyle = textStyleWithDefaults(SkinTextStyle {});
        record.hooks.afterPaintHook = countAfterPaint;
        if (adjust)
            adjust(record);
        return registry.append(record);
    }

    uint32_t pixel(int32_t x, int32_t y)
    {
        const plat::Hdc dc = plat::getDc(host);
        const uint32_t colour = plat::getPixel(dc, x, y);
        plat::releaseDc(host, dc);
        return colour;
    }

    SkinRegistry registry;
    SkinPainter painter;
    SkinGlobals saved;
    plat::Hwnd host = 0;
};

TEST(ToArgb, SwapsRedAndBlueAndTakesTheAlphaOnlyWhenGiven)
{
    struct Case {
        int32_t colour, alpha, given;
        uint32_t argb;
    };
    for (const Case& c : { Case { 0x00E3BA82, 250, 1, 0xFA82BAE3 }, Case { 0x00FF0000, 7, 0, 0xFF0000FF },
             Case { 0x000000FF, 0, 1, 0x00FF0000 }, Case { 0x7F123456, 128, 1, 0x80563412 } })
        EXPECT_EQ(toArgb(c.colour, c.alpha, c.given), c.argb) << std::hex << c.colour;
}

TEST(PaintNumbers, TruncateTowardZeroAndCompareWithTolerance)
{
    EXPECT_EQ(truncateTowardZero(6.9), 6);
    EXPECT_EQ(truncateTowardZero(-0.5), 0);
    EXPECT_EQ(truncateTowardZero(52.5), 52);
    EXPECT_TRUE(paintLessEqual(1.00000005, 1.0));
    EXPECT_FALSE(paintGreater(1.00000005, 1.0));
    EXPECT_TRUE(paintGreaterEqual(0.99999995, 1.0));
}

TEST_F(PaintPipelineTest, TheFrameIsColourImageBorderAndSeparator)
{
    const int32_t n = skin([](SkinWindowRecord& w) {
        w.frameStyle.noTitle = 1;
        w.frameStyle.captionHeight = 40;
    });
    painter.paintWindow(n);
    EXPECT_EQ(pixel(0, 0), frameGrey);
    EXPECT_EQ(pixel(width - 1, height - 1), frameGrey);
    EXPECT_EQ(pixel(width / 2, 40), frameGrey); // the separator under the caption image
    EXPECT_EQ(pixel(width / 2, 80), 0xEFEFECu); // the background colour below the image
    EXPECT_NE(pixel(width / 2, 20), 0xEFEFECu); // the built-in picture in the caption band
}

TEST_F(PaintPipelineTest, WithoutTheImageTheBorderHasNoSeparator)
{
    const int32_t n = skin([](SkinWindowRecord& w) {
        w.frameStyle.noTitle = 1;
        w.frameStyle.noBackgroundImage = 1;
    });
    painter.paintWindow(n);
    EXPECT_EQ(pixel(0, 50), frameGrey);
    EXPECT_EQ(pixel(width / 2, 80), 0xEFEFECu); // no line at the caption height
    EXPECT_EQ(pixel(width / 2, 20), 0xEFEFECu);
}

TEST_F(PaintPipelineTest, AFrameWithEverythingSwitchedOffCopiesTheNewBitmapAsItIs)
{
    const int32_t n = skin([](SkinWindowRecord& w) {
        w.frameStyle.noTitle = w.frameStyle.noFrameLine = 1;
        w.frameStyle.noBackgroundColour = w.frameStyle.noBackgroundImage = 1;
    });
    painter.paintWindow(n);
    EXPECT_EQ(pixel(0, 0), 0u);
    EXPECT_EQ(pixel(width / 2, height / 2), 0u);
}

TEST_F(PaintPipelineTest, APanelPaintsOnlyItsColour)
{
    const int32_t n = skin([](SkinWindowRecord& w) {
        w.panelMode = 1;
        w.frameStyle.backgroundColour = 0x00336699;
    });
    painter.paintWindow(n);
    EXPECT_EQ(pixel(0, 0), 0x336699u);
    EXPECT_EQ(pixel(width / 2, 20), 0x336699u);
}

TEST_F(PaintPipelineTest, EveryWholePaintCallsTheHookOnceWithTheBackBuffer)
{
    const int32_t n = skin();
    painter.paintWindow(n);
    EXPECT_EQ(afterPaintCalls, 1);
    EXPECT_EQ(static_cast<uint32_t>(afterPaintDc), registry.window(n)->backBuffer.memoryDc);
}

TEST_F(PaintPipelineTest, ADestroyedWindowPaintsNothingAndTakesNoContext)
{
    const int32_t n = skin([](SkinWindowRecord& w) { w.windowState = skinWindowDestroyed; });
    painter.paintWindow(n);
    painter.paintCaptionButton(n, 3, 0, 0);
    EXPECT_EQ(registry.window(n)->backBuffer.windowDc, 0u);
    EXPECT_EQ(afterPaintCalls, 0);
    EXPECT_EQ(pixel(0, 0), 0u);
}

TEST_F(PaintPipelineTest, CaptionButtonsDrawTheirStatePictureUnlessHidden)
{
    const int32_t n = skin([](SkinWindowRecord& w) {
        w.frameStyle.noTitle = w.frameStyle.noBackgroundImage = w.frameStyle.noFrameLine = 1;
        w.frameStyle.noMaximize = 1;
        for (int32_t b = 0; b < 3; ++b) {
            w.captionButtons[b].rect = SkinRect { 10 + 40 * b, 10, 28, 20 };
            w.captionButtons[b].imageNormal
                = std::vector<uint8_t>(builtinImage(SkinBuiltinImage::ButtonPressed).begin(),
                    builtinImage(SkinBuiltinImage::ButtonPressed).end());
        }
    });
    painter.paintWindow(n);
    EXPECT_NE(pixel(10 + 14, 20), 0xEFEFECu); // minimise: its picture
    EXPECT_EQ(pixel(50 + 14, 20), 0xEFEFECu); // maximise hidden by the frame style
    EXPECT_NE(pixel(90 + 14, 20), 0xEFEFECu); // close
}

TEST_F(PaintPipelineTest, AControlPaintBeforeTheFirstWholePaintDrawsNothing)
{
    const int32_t n = skin();
    {
        ControlSurface surface(*registry.window(n), SkinRect { 5, 5, 20, 20 }, 0, 0);
        EXPECT_FALSE(surface.ready());
    }
    painter.paintWindow(n);
    ControlSurface surface(*registry.window(n), SkinRect { 5, 5, 20, 20 }, 0, 0);
    EXPECT_TRUE(surface.ready());
}

TEST_F(PaintPipelineTest, AControlIsBlendedAtTheWindowsControlAlpha)
{
    const int32_t n = skin([](SkinWindowRecord& w) {
        w.frameStyle.noTitle = w.frameStyle.noBackgroundImage = w.frameStyle.noFrameLine = 1;
        w.frameStyle.backgroundColour = 0x00FFFFFF;
        w.textStyle.controlAlpha = 128;
    });
    painter.paintWindow(n);
    {
        ControlSurface surface(*registry.window(n), SkinRect { 20, 20, 40, 30 }, 0, 0);
        ASSERT_TRUE(surface.ready());
        fillRectangle(surface.graphics(), 0xFF000000, 0, 0, 40, 30);
    }
    EXPECT_EQ(pixel(30, 30), 0x7F7F7Fu); // black over white at 128/255
    EXPECT_EQ(pixel(10, 10), 0xFFFFFFu); // outside the control
}

} // namespace
