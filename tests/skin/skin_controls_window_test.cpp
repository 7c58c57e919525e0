// The caption-button actions: minimise, maximise/restore with the taskbar and the
// shared restore rectangle, close; the caption hook first, also when switched off.
#include "platform/core/focus.h"
#include "platform/core/paint.h"
#include "skin/paint/builtin_images.h"
#include "tests/skin/skin_controls_fixture.h"

namespace {

using skintest::imageText;
using skintest::SkinControlsTest;

struct HookCall {
    int32_t window;
    int32_t button;
    int32_t value;
    friend bool operator==(const HookCall&, const HookCall&) = default;
};

std::vector<HookCall>& hookCalls()
{
    static std::vector<HookCall> calls;
    return calls;
}

void recordHook(int32_t window, int32_t button, int32_t value)
{
    hookCalls().push_back({ window, button, value });
}

std::string builtin(SkinBuiltinImage image) { return std::string(builtinImageBytes(image)); }

class CaptionActionTest : public SkinControlsTest {
protected:
    void SetUp() override
    {
        SkinControlsTest::SetUp();
        hookCalls().clear();
        backend.setScreen(1024, 768, 40);
        host = makeHost(50, 60, 300, 200);
        skin(makeHost()); // the host is window 2
        skin(host);
        windowOf(host).hooks.captionHook = recordHook;
    }
    plat::Rect rect()
    {
        plat::Rect out;
        plat::getWindowRect(host, out);
        return out;
    }
    std::string maximiseImages()
    {
        const SkinCaptionButton& button = windowOf(host).captionButtons[1];
        return imageText(button.imageNormal) + imageText(button.imageHover) + imageText(button.imagePressed);
    }

    plat::Hwnd host = 0;
};

TEST_F(CaptionActionTest, ToggleMaximizeFillsTheScreenAboveTheTaskbarAndRestores)
{
    EXPECT_EQ(controls.toggleMaximize(host), 1);
    EXPECT_EQ(rect(), plat::rectFromSize(0, 0, 1024, 728));
    EXPECT_EQ(windowOf(host).windowState, skinWindowMaximised);
    EXPECT_EQ(restoreRect.left, 50);
    EXPECT_EQ(restoreRect.top, 60);
    EXPECT_EQ(restoreRect.right, 350);
    EXPECT_EQ(restoreRect.bottom, 260);
    EXPECT_EQ(maximiseImages(),
        builtin(SkinBuiltinImage::CaptionRestoreNormal) + builtin(SkinBuiltinImage::CaptionRestoreHover)
            + builtin(SkinBuiltinImage::CaptionRestorePressed));
    // The move repaints the window, which redraws the caption buttons.
    plat::Rect dirty;
    EXPECT_EQ(plat::getUpdateRect(host, &dirty, 0), 1);

    EXPECT_EQ(controls.toggleMaximize(host), 1);
    EXPECT_EQ(rect(), plat::rectFromSize(50, 60, 300, 200));
    EXPECT_EQ(windowOf(host).windowState, skinWindowNormal);
    EXPECT_EQ(maximiseImages(),
        builtin(SkinBuiltinImage::CaptionMaximiseNormal) + builtin(SkinBuiltinImage::CaptionMaximiseHover)
            + builtin(SkinBuiltinImage::CaptionMaximisePressed));

    EXPECT_EQ(hookCalls(), (std::vector<HookCall> { { 2, 2, 0 }, { 2, 2, 0 } }));
}

TEST_F(CaptionActionTest, AWindowAlreadyOfTheWorkAreaSizeGoesToTheSavedRectangle)
{
    // Nothing saved yet: the restore rectangle is all zeros.
    plat::moveWindow(host, 10, 10, 1024, 728, 0);
    EXPECT_EQ(controls.toggleMaximize(host), 1);
    EXPECT_EQ(rect(), plat::rectFromSize(0, 0, 0, 0));
    EXPECT_EQ(windowOf(host).windowState, skinWindowNormal);

    // The rectangle saved by another window is shared.
    restoreRect = SkinRestoreRect { 5, 6, 205, 106 };
    plat::moveWindow(host, 0, 0, 1024, 728, 0);
    EXPECT_EQ(controls.toggleMaximize(host), 1);
    EXPECT_EQ(rect(), plat::rectFromSize(5, 6, 200, 100));
}

// A side taskbar costs its width: subtracting its height (the screen's) left a window
// of no height.
TEST_F(CaptionActionTest, MaximisingFillsTheScreenLessTheTaskbarWhereverItIsDocked)
{
    struct Case {
        const char* name;
        plat::Rect taskbar;
        plat::Rect maximised;
    };
    const Case cases[] = {
        { "bottom", plat::Rect { 0, 728, 1024, 768 }, plat::rectFromSize(0, 0, 1024, 728) },
        { "top", plat::Rect { 0, 0, 1024, 30 }, plat::rectFromSize(0, 0, 1024, 738) },
        { "left", plat::Rect { 0, 0, 60, 768 }, plat::rectFromSize(60, 0, 964, 768) },
        { "right", plat::Rect { 964, 0, 1024, 768 }, plat::rectFromSize(0, 0, 964, 768) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend.setTaskbar(c.taskbar);
        plat::moveWindow(host, 50, 60, 300, 200, 0);
        EXPECT_EQ(controls.toggleMaximize(host), 1);
        EXPECT_EQ(rect(), c.maximised);
        EXPECT_EQ(controls.toggleMaximize(host), 1);
        EXPECT_EQ(rect(), plat::rectFromSize(50, 60, 300, 200));
    }
}

TEST_F(CaptionActionTest, MinimiseShowsTheWindowMinimisedWithoutActivating)
{
    plat::Hwnd other = makeHost();
    plat::activateWindow(other);
    EXPECT_EQ(controls.minimizeWindow(host), 1);
    EXPECT_EQ(plat::isIconic(host), 1);
    EXPECT_EQ(plat::getActiveWindow(), other);
    EXPECT_EQ(hookCalls(), (std::vector<HookCall> { { 2, 1, 0 } }));
}

TEST_F(CaptionActionTest, CloseSendsCloseToTheHost)
{
    EXPECT_EQ(controls.closeWindow(host), 1);
    // The host's procedure passes WM_CLOSE to the default one, which destroys it.
    EXPECT_EQ(plat::isWindow(host), 0);
    EXPECT_EQ(hookCalls(), (std::vector<HookCall> { { 2, 3, 0 } }));
}

TEST_F(CaptionActionTest, TheHookRunsEvenWhenTheActionIsSwitchedOff)
{
    SkinFrameStyle& frame = windowOf(host).frameStyle;
    frame.noMinimize = frame.noMaximize = frame.noClose = 1;
    EXPECT_EQ(controls.minimizeWindow(host), 1);
    EXPECT_EQ(controls.toggleMaximize(host), 1);
    EXPECT_EQ(controls.closeWindow(host), 1);
    EXPECT_EQ(hookCalls(), (std::vector<HookCall> { { 2, 1, 0 }, { 2, 2, 0 }, { 2, 3, 0 } }));
    EXPECT_EQ(plat::isWindow(host), 1);
    EXPECT_EQ(plat::isIconic(host), 0);
    EXPECT_EQ(rect(), plat::rectFromSize(50, 60, 300, 200));
    EXPECT_EQ(windowOf(host).windowState, skinWindowNormal);
    EXPECT_EQ(restoreRect.right, 0);
}

TEST_F(CaptionActionTest, OnlyFlagOneSwitchesAnActionOff)
{
    windowOf(host).frameStyle.noMinimize = 2;
    EXPECT_EQ(controls.minimizeWindow(host), 1);
    EXPECT_EQ(plat::isIconic(host), 1);
}

TEST_F(CaptionActionTest, AnUnskinnedHostIsRefusedWithoutCallingAnything)
{
    plat::Hwnd stranger = makeHost();
    EXPECT_EQ(controls.toggleMaximize(stranger), 0);
    EXPECT_EQ(controls.closeWindow(stranger), 0);
    EXPECT_EQ(plat::isWindow(stranger), 1);
    EXPECT_TRUE(hookCalls().empty());
    captionButtonAction(3, 2, 0); // no window 3
    captionButtonAction(0, 2, 0);
    EXPECT_TRUE(hookCalls().empty());
}

TEST_F(CaptionActionTest, TheActionPassesItsButtonAndValueToTheHookOnly)
{
    captionButtonAction(2, 4, 9); // no such button: the hook alone
    captionButtonAction(2, 2, 5);
    EXPECT_EQ(hookCalls(), (std::vector<HookCall> { { 2, 4, 9 }, { 2, 2, 5 } }));
    EXPECT_EQ(rect(), plat::rectFromSize(0, 0, 1024, 728));
}

// A destroyed host whose record is not purged yet: the hook still hears of it, but its
// missing rectangle must not overwrite the one saved for the other windows.
TEST_F(CaptionActionTest, ADestroyedHostKeepsTheSavedRectangle)
{
    restoreRect = SkinRestoreRect { 1, 2, 3, 4 };
    windowOf(host).windowState = skinWindowDestroyed;
    plat::destroyWindow(host);
    EXPECT_EQ(controls.toggleMaximize(host), 1);
    EXPECT_EQ(hookCalls(), (std::vector<HookCall> { { 2, 2, 0 } }));
    EXPECT_EQ(restoreRect.left, 1);
    EXPECT_EQ(restoreRect.bottom, 4);
    EXPECT_EQ(windowOf(host).windowState, skinWindowDestroyed);
}

void destroyingHook(int32_t window, int32_t, int32_t)
{
    SkinWindowRecord* record = skinGlobals().registry->window(window);
    plat::destroyWindow(record->hostWindow);
    record->windowState = skinWindowDestroyed;
    skinGlobals().registry->purgeDestroyed(0);
}

void purgingHook(int32_t, int32_t, int32_t)
{
    // Window 1 goes: the host becomes window 1.
    skinGlobals().registry->window(1)->windowState = skinWindowDestroyed;
    skinGlobals().registry->purgeDestroyed(0);
}

TEST_F(CaptionActionTest, AHookThatDestroysOrRenumbersTheWindowIsSurvived)
{
    windowOf(host).hooks.captionHook = purgingHook;
    EXPECT_EQ(controls.toggleMaximize(host), 1);
    EXPECT_EQ(registry.count(), 1);
    EXPECT_EQ(rect(), plat::rectFromSize(0, 0, 1024, 728));
    EXPECT_EQ(windowOf(host).windowState, skinWindowMaximised);

    windowOf(host).hooks.captionHook = destroyingHook;
    EXPECT_EQ(controls.toggleMaximize(host), 1);
    EXPECT_EQ(registry.count(), 0);
    EXPECT_EQ(restoreRect.right, 350);
}

} // namespace
