// skinWindow and the engine's window procedure on real headless host windows: the
// record and its defaults, the host layout, the paint cycle, the destroyed
// notification, the purge, text-box colours and characters, focus loss, the caption
// double-click and the tail through the message hook.
#include "platform/core/edit_control.h"
#include "platform/core/focus.h"
#include "platform/core/paint.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_objects.h"
#include "skin/engine/skin_defaults.h"
#include "skin/engine/window_procedure.h"
#include "skin/paint/builtin_images.h"
#include "tests/skin/skin_engine_fixture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using namespace enginetest;
using SkinWindowTest = SkinEngineTest;

struct Hooked {
    int32_t window;
    int32_t message;
    int32_t wParam;
    int32_t lParam;
    friend bool operator==(const Hooked&, const Hooked&) = default;
};

std::vector<Hooked>& hookLog()
{
    static std::vector<Hooked> log;
    return log;
}
void messageHook(int32_t window, int32_t message, int32_t wParam, int32_t lParam)
{
    hookLog().push_back(Hooked { window, message, wParam, lParam });
}

std::vector<int32_t>& paintHookLog()
{
    static std::vector<int32_t> log;
    return log;
}
void afterPaintHook(int32_t window, int32_t) { paintHookLog().push_back(window); }

SkinImage builtin(SkinBuiltinImage image)
{
    const std::string_view bytes = builtinImageBytes(image);
    return SkinImage(bytes.begin(), bytes.end());
}

int countOf(const std::vector<uint32_t>& messages, uint32_t message)
{
    return static_cast<int>(std::count(messages.begin(), messages.end(), message));
}

class WindowProcedureTest : public SkinEngineTest {
protected:
    void SetUp() override
    {
        SkinEngineTest::SetUp();
        hookLog().clear();
        paintHookLog().clear();
    }
    // A host skinned with both hooks recorded.
    int32_t hookedHost(int32_t width, int32_t height, const SkinFrameStyle& frame = {})
    {
        host = makeWindow(100, 100, width, height);
        engine.skinWindow(host, 0, frame, SkinTextStyle {}, afterPaintHook, messageHook, recordCall<Caption>);
        plattest::messageLog().clear();
        return registry.count();
    }
};

TEST_F(SkinWindowTest, TheNewRecordTakesTheDefaultsAndTheHostsProcedure)
{
    host = makeWindow(100, 100, 300, 200, 0, false);
    plattest::messageLog().clear();
    const uint32_t token = engine.skinWindow(host, 0, SkinFrameStyle {}, SkinTextStyle {});
    ASSERT_EQ(registry.count(), 1);
    const SkinWindowRecord& record = window();
    EXPECT_EQ(record.hostWindow, host);
    EXPECT_EQ(record.gdiplusToken, token);
    EXPECT_EQ(record.previousWindowProc, plattest::loggingProc);
    EXPECT_EQ(plat::getWindowProc(host), skinWindowProcedure);
    EXPECT_EQ(record.windowState, skinWindowNormal);
    EXPECT_EQ(record.borderCursor, 0);
    EXPECT_EQ(record.panelMode, 0);
    EXPECT_EQ(record.frameStyle.backgroundColour, defaultBackgroundColour);
    EXPECT_EQ(record.frameStyle.captionHeight, defaultCaptionHeight);
    EXPECT_EQ(record.textStyle.fontSize, defaultFontSize);
    EXPECT_EQ(record.textStyle.fontName, "宋体");
    EXPECT_EQ(record.textStyle.controlAlpha, defaultControlAlpha);
    EXPECT_EQ(record.captionButtons[0].imageNormal, builtin(SkinBuiltinImage::CaptionMinimiseNormal));
    EXPECT_EQ(record.captionButtons[1].imageHover, builtin(SkinBuiltinImage::CaptionMaximiseHover));
    EXPECT_EQ(record.captionButtons[2].imagePressed, builtin(SkinBuiltinImage::CaptionClosePressed));
    for (const SkinCaptionButton& button : record.captionButtons)
        EXPECT_EQ(button.state, skinStateNormal);
    EXPECT_NE(record.hooks.messageHook, nullptr);
    EXPECT_NE(record.hooks.afterPaintHook, nullptr);
    EXPECT_NE(record.hooks.captionHook, nullptr);
    // Skinning neither shows nor paints.
    EXPECT_EQ(plat::isWindowVisible(host), 0);
    EXPECT_EQ(plattest::loggedMessages(host), std::vector<uint32_t> {});
}

TEST_F(SkinWindowTest, CallersSettingsWinExceptInPanelMode)
{
    SkinFrameStyle frame;
    frame.backgroundColour = 0x123456;
    frame.captionHeight = 30;
    frame.noTitle = 1;
    skinnedHost(300, 200, frame, 1);
    const SkinFrameStyle& style = window().frameStyle;
    EXPECT_EQ(style.backgroundColour, 0x123456);
    EXPECT_EQ(style.captionHeight, 30);
    EXPECT_EQ(style.noTitle, 1);
    EXPECT_EQ(style.noFrameLine, 0);
    for (int32_t flag : { style.noResize, style.noMinimize, style.noMaximize, style.noClose, style.noDrag })
        EXPECT_EQ(flag, 1);
    EXPECT_EQ(window().panelMode, 1);
}

TEST_F(SkinWindowTest, CaptionButtonsPackAgainstTheRightEdge)
{
    struct Case {
        const char* name;
        int32_t width;
        int32_t noMaximize;
        int32_t noClose;
        int32_t minimiseX, maximiseX, closeX;
    };
    const Case cases[] = {
        { "all three shown", 200, 0, 0, 105, 133, 161 },
        { "no maximise", 200, 1, 0, 133, 161, 161 },
        { "no close", 200, 0, 1, 144, 172, 161 },
        { "no maximise, no close", 200, 1, 1, 172, 200, 161 },
        { "wide", 500, 0, 0, 405, 433, 461 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        registry.clear();
        SkinFrameStyle frame;
        frame.noMaximize = c.noMaximize;
        frame.noClose = c.noClose;
        skinnedHost(c.width, 150, frame);
        const auto& buttons = window().captionButtons;
        EXPECT_EQ(buttons[0].rect, (SkinRect { c.minimiseX, -1, 28, 20 }));
        EXPECT_EQ(buttons[1].rect, (SkinRect { c.maximiseX, -1, 28, 20 }));
        EXPECT_EQ(buttons[2].rect, (SkinRect { c.closeX, -1, 39, 20 }));
    }
}

TEST_F(SkinWindowTest, ASizeMessageLaysTheHostOutAgainWithItsPages)
{
    SkinFrameStyle frame;
    frame.captionHeight = 40;
    skinnedHost(200, 150, frame);
    const plat::Hwnd page = makeWindow(0, 0, 10, 10);
    engine.addPageTab(host, "页", SkinImage {}, SkinFont {}, page, nullptr);
    EXPECT_EQ(plat::getParent(page), host);
    EXPECT_EQ(plat::isWindowVisible(page), 0);
    plat::Rect placed;
    plat::getWindowRect(page, placed);
    EXPECT_EQ(placed, plat::rectFromSize(103, 143, 194, 104)); // screen: the host is at (100, 100)

    plat::moveWindow(host, 100, 100, 300, 250, 0);
    EXPECT_EQ(window().captionButtons[2].rect.x, 261);
    EXPECT_EQ(window().captionButtons[0].rect.x, 205);
    plat::getWindowRect(page, placed);
    EXPECT_EQ(placed, plat::rectFromSize(103, 143, 294, 204));
}

TEST_F(WindowProcedureTest, APaintMessagePaintsTheWholeWindowOnceThenReachesThePreviousProcedure)
{
    const int32_t n = hookedHost(120, 90);
    send(plat::WM_PAINT);
    EXPECT_EQ(paintHookLog(), std::vector<int32_t> { n });
    EXPECT_EQ(countOf(plattest::loggedMessages(host), plat::WM_PAINT), 1);
    // (The frame's title is read with WM_GETTEXT, which is passed on as well.)
    std::vector<Hooked> paintsHooked;
    for (const Hooked& hooked : hookLog())
        if (hooked.message == static_cast<int32_t>(plat::WM_PAINT))
            paintsHooked.push_back(hooked);
    EXPECT_EQ(paintsHooked, (std::vector<Hooked> { { n, static_cast<int32_t>(plat::WM_PAINT), 0, 0 } }));
    const SkinBackBuffer first = window().backBuffer;
    ASSERT_NE(first.bitmap, 0u);
    EXPECT_EQ(plat::getUpdateRect(host, nullptr, 0), 0);

    // The next paint gives the previous buffer back before it builds a new one.
    send(plat::WM_PAINT);
    EXPECT_EQ(paintHookLog().size(), 2u);
    EXPECT_EQ(plat::getObjectType(first.bitmap), 0u);
    EXPECT_EQ(plat::getObjectType(first.memoryDc), 0u);
    EXPECT_NE(window().backBuffer.bitmap, first.bitmap);
}

TEST_F(WindowProcedureTest, OtherMessagesReachTheHookThenThePreviousProcedure)
{
    const int32_t n = hookedHost(120, 90);
    send(plat::WM_USER + 5, 7, 9);
    EXPECT_EQ(hookLog(), (std::vector<Hooked> { { n, static_cast<int32_t>(plat::WM_USER + 5), 7, 9 } }));
    EXPECT_EQ(plattest::messageLog().back(), (plattest::Logged { host, plat::WM_USER + 5, 7, 9 }));
}

TEST_F(WindowProcedureTest, AfterTheDestroyedNotificationNothingIsPassedOn)
{
    const int32_t n = hookedHost(120, 90);
    // The notification itself reaches the previous procedure, not the hook.
    skinWindowProcedure(host, plat::WM_WINDOW_DESTROYED, 0, 0);
    EXPECT_EQ(window(n).windowState, skinWindowDestroyed);
    EXPECT_EQ(plattest::loggedMessages(host), std::vector<uint32_t> { plat::WM_WINDOW_DESTROYED });
    EXPECT_TRUE(hookLog().empty());

    plattest::messageLog().clear();
    for (uint32_t message : { plat::WM_SIZE, plat::WM_PAINT, plat::WM_USER }) {
        EXPECT_EQ(skinWindowProcedure(host, message, 0, 0), 0);
    }
    EXPECT_TRUE(hookLog().empty());
    EXPECT_TRUE(paintHookLog().empty());
    EXPECT_TRUE(plattest::messageLog().empty());
}

TEST_F(WindowProcedureTest, DestroyingTheHostFreesWhatItsRecordHeld)
{
    hookedHost(120, 90);
    send(plat::WM_PAINT);
    const SkinBackBuffer buffer = window().backBuffer;
    plat::destroyWindow(host);
    EXPECT_EQ(window().windowState, skinWindowDestroyed);
    EXPECT_EQ(plat::getObjectType(buffer.bitmap), 0u);
    EXPECT_EQ(plat::getObjectType(buffer.memoryDc), 0u);
    EXPECT_EQ(window().backBuffer.bitmap, 0u);
}

TEST_F(SkinWindowTest, TheNextMessageOfAnotherWindowPurgesAndRenumbers)
{
    const plat::Hwnd hosts[3]
        = { makeWindow(0, 0, 100, 100), makeWindow(0, 0, 100, 100), makeWindow(0, 0, 100, 100) };
    for (plat::Hwnd each : hosts)
        engine.skinWindow(each, 0, SkinFrameStyle {}, SkinTextStyle {});
    skinWindowProcedure(hosts[0], plat::WM_WINDOW_DESTROYED, 0, 0);

    // A message for the destroyed host itself keeps its record.
    skinWindowProcedure(hosts[0], plat::WM_USER, 0, 0);
    EXPECT_EQ(registry.count(), 3);

    plat::sendMessage(hosts[2], plat::WM_USER, 0, 0);
    ASSERT_EQ(registry.count(), 2);
    EXPECT_EQ(registry.window(1)->hostWindow, hosts[1]);
    EXPECT_EQ(registry.window(2)->hostWindow, hosts[2]);
    EXPECT_EQ(lookup.findSkinWindow(hosts[2], 0, 0), 2);
}

TEST_F(SkinWindowTest, AHostSkinnedTwiceIsServedByItsFirstRecordAndDiesCleanly)
{
    host = makeWindow(0, 0, 100, 100);
    engine.skinWindow(host, 0, SkinFrameStyle {}, SkinTextStyle {});
    engine.skinWindow(host, 0, SkinFrameStyle {}, SkinTextStyle {});
    ASSERT_EQ(registry.count(), 2);
    EXPECT_EQ(registry.window(2)->previousWindowProc, plattest::loggingProc);
    plattest::messageLog().clear();
    send(plat::WM_USER);
    EXPECT_EQ(plattest::loggedMessages(host), std::vector<uint32_t> { plat::WM_USER });

    // Both records turn destroyed; the final messages are not handed round in a loop.
    plat::destroyWindow(host);
    EXPECT_EQ(registry.window(1)->windowState, skinWindowDestroyed);
    EXPECT_EQ(registry.window(2)->windowState, skinWindowDestroyed);
}

TEST_F(SkinWindowTest, TextBoxesGetTheirColoursFromOneBrushEach)
{
    skinnedHost(300, 200);
    engine.addEdit(host, 10, 100, 120, 24, "", 0, 0, 0, 0, nullptr, 0, 0, 0x00336699, 0x00112233, 0, "");
    const plat::Hwnd child = window().controls.of<SkinEdit>()[0].editWindow;
    ASSERT_NE(child, 0u);
    const plat::Hdc dc = plat::getDc(child);

    const auto brush
        = static_cast<plat::Hbrush>(send(plat::WM_CTLCOLOREDIT, dc, static_cast<plat::Lparam>(child)));
    ASSERT_NE(brush, 0u);
    plat::Colorref colour = 0;
    ASSERT_EQ(plat::getBrushColour(brush, colour), 1);
    EXPECT_EQ(colour, 0x00336699u);
    EXPECT_EQ(plat::getBkColor(dc), 0x00336699u);
    EXPECT_EQ(plat::getTextColor(dc), 0x00112233u);
    EXPECT_EQ(plat::getCurrentObject(dc, plat::OBJ_BRUSH), brush);

    // Asked again, the same brush; after a colour change, a new one and the old freed.
    for (uint32_t message : { plat::WM_CTLCOLOREDIT, plat::WM_CTLCOLORSTATIC, plat::WM_CTLCOLORLISTBOX })
        EXPECT_EQ(static_cast<plat::Hbrush>(send(message, dc, static_cast<plat::Lparam>(child))), brush);
    window().controls.of<SkinEdit>()[0].backColour = 0x00445566;
    const auto recoloured
        = static_cast<plat::Hbrush>(send(plat::WM_CTLCOLOREDIT, dc, static_cast<plat::Lparam>(child)));
    EXPECT_NE(recoloured, brush);
    plat::releaseDc(child, dc);
    EXPECT_EQ(plat::getObjectType(brush), 0u);
    ASSERT_EQ(plat::getBrushColour(recoloured, colour), 1);
    EXPECT_EQ(colour, 0x00445566u);
}

TEST_F(SkinWindowTest, AColourRequestOfAnotherChildIsAnsweredByThePreviousProcedure)
{
    skinnedHost(300, 200);
    const plat::Hwnd stranger = makeWindow(0, 0, 10, 10, host);
    plattest::messageLog().clear();
    EXPECT_EQ(send(plat::WM_CTLCOLOREDIT, 0, static_cast<plat::Lparam>(stranger)), 0);
    EXPECT_EQ(plattest::loggedMessages(host), std::vector<uint32_t> { plat::WM_CTLCOLOREDIT });
}

TEST_F(SkinWindowTest, TypingIntoATextBoxReachesItsOnChar)
{
    const int32_t n = skinnedHost(300, 200);
    engine.addEdit(host, 10, 100, 120, 24, "", 0, 0, 0, 0, nullptr, 0, 0, 0, 0, 0, "");
    engine.addEdit(host, 10, 140, 120, 24, "", 0, 0, 0, 0, recordCall<Char>, 0, 0, 0, 0, 0, "");
    const plat::Hwnd second = window().controls.of<SkinEdit>()[1].editWindow;
    plat::sendMessage(second, plat::WM_CHAR, 'a', 0);
    EXPECT_EQ(calls(), (std::vector<Call> { { Char, n, 2, 'a' } }));
    EXPECT_EQ(plat::getWindowText(second), "a");

    // A character of the host's own (key data, no child handle) reaches no text box.
    calls().clear();
    send(plat::WM_CHAR, 'b', 0);
    EXPECT_TRUE(calls().empty());
}

TEST_F(SkinWindowTest, ADoubleClickInTheCaptionBandMaximisesOrRestores)
{
    SkinFrameStyle frame;
    frame.captionHeight = 40;
    const int32_t n = skinnedHost(300, 200, frame);
    send(plat::WM_LBUTTONDBLCLK, 0, plat::makePointLparam(150, 60));
    EXPECT_TRUE(calls().empty());
    send(plat::WM_LBUTTONDBLCLK, 0, plat::makePointLparam(150, 39));
    EXPECT_EQ(calls(), (std::vector<Call> { { Caption, n, captionMaximise, 0 } }));
    EXPECT_EQ(window().windowState, skinWindowMaximised);
}

TEST_F(SkinWindowTest, WithNoMaximizeTheDoubleClickOnlyReachesTheCaptionHook)
{
    SkinFrameStyle frame;
    frame.noMaximize = 1;
    const int32_t n = skinnedHost(300, 200, frame);
    send(plat::WM_LBUTTONDBLCLK, 0, plat::makePointLparam(150, 10));
    EXPECT_EQ(calls(), (std::vector<Call> { { Caption, n, captionMaximise, 0 } }));
    EXPECT_EQ(window().windowState, skinWindowNormal);
    plat::Rect bounds;
    plat::getWindowRect(host, bounds);
    EXPECT_EQ(bounds.width(), 300);
}

TEST_F(SkinWindowTest, LosingTheFocusClearsHoverButKeepsPressedButtonsAndTheCurrentTab)
{
    skinnedHost(300, 200);
    engine.addButton(host, 10, 100, 50, 30, "", nullptr, 1, SkinImageSet {}, SkinFont {}, 0, 0);
    engine.addButton(host, 70, 100, 50, 30, "", nullptr, 2, SkinImageSet {}, SkinFont {}, 0, 0);
    engine.addPageTab(host, "", SkinImage {}, SkinFont {}, 0, nullptr);
    engine.addPageTab(host, "", SkinImage {}, SkinFont {}, 0, nullptr);
    auto& record = window();
    record.captionButtons[0].state = skinStateHover;
    record.captionButtons[1].state = skinStatePressed;
    record.captionButtons[2].state = skinStateDisabled;
    record.controls.of<SkinPageTab>()[0].state = skinStateHover;
    record.controls.of<SkinPageTab>()[1].state = skinStatePressed;

    send(plat::WM_KILLFOCUS);
    EXPECT_EQ(window().captionButtons[0].state, skinStateNormal);
    EXPECT_EQ(window().captionButtons[1].state, skinStateNormal);
    EXPECT_EQ(window().captionButtons[2].state, skinStateDisabled);
    EXPECT_EQ(window().controls.of<SkinButton>()[0].state, skinStateNormal);
    EXPECT_EQ(window().controls.of<SkinButton>()[1].state, skinStatePressed);
    EXPECT_EQ(window().controls.of<SkinPageTab>()[0].state, skinStateNormal);
    EXPECT_EQ(window().controls.of<SkinPageTab>()[1].state, skinStatePressed);
}

TEST_F(SkinWindowTest, WithoutARegistryTheProcedureAnswersZero)
{
    skinnedHost(100, 100);
    skinGlobals().registry = nullptr;
    plattest::messageLog().clear();
    EXPECT_EQ(send(plat::WM_USER), 0);
    EXPECT_TRUE(plattest::messageLog().empty());
    EXPECT_EQ(engine.skinWindow(makeWindow(0, 0, 10, 10), 0, SkinFrameStyle {}, SkinTextStyle {}), 0u);
}

} // namespace
