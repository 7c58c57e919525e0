// Pointer input: targets, coordinates, capture, activation, class cursors and the
// double-click rule.
#include "platform/core/focus.h"
#include "platform/core/input.h"
#include "window_test_fixture.h"

namespace plattest {
namespace {

using namespace plat;

std::vector<Logged> pointerMessages()
{
    std::vector<Logged> pointer;
    for (const Logged& entry : messageLog()) {
        if (entry.message >= WM_MOUSEMOVE && entry.message <= WM_LBUTTONDBLCLK)
            pointer.push_back(entry);
    }
    return pointer;
}

TEST_F(WindowSystemTest, ASecondPressBecomesADoubleClickWithinTimeAndDistance)
{
    // Two windows side by side: a second press just across the edge is on another
    // window and starts a new sequence.
    Hwnd left = makeWindow(0, 0, 22, 40);
    Hwnd right = makeWindow(22, 0, 40, 40);
    struct Case {
        const char* name;
        Point second;
        uint32_t elapsed;
        uint32_t expected;
    };
    const Case cases[] = {
        { "same place at once", { 20, 20 }, 0, WM_LBUTTONDBLCLK },
        { "same place, 499 ms", { 20, 20 }, 499, WM_LBUTTONDBLCLK },
        { "same place, 500 ms", { 20, 20 }, 500, WM_LBUTTONDBLCLK },
        { "same place, 501 ms", { 20, 20 }, 501, WM_LBUTTONDOWN },
        { "4 px up and left", { 16, 16 }, 100, WM_LBUTTONDBLCLK },
        { "4 px down", { 20, 24 }, 100, WM_LBUTTONDBLCLK },
        { "5 px left", { 15, 20 }, 100, WM_LBUTTONDOWN },
        { "5 px down", { 20, 25 }, 100, WM_LBUTTONDOWN },
        { "other window, 2 px away", { 22, 20 }, 100, WM_LBUTTONDOWN },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend.scriptWait(10000); // forget any earlier sequence
        backend.scriptPress(20, 20);
        backend.scriptRelease(20, 20);
        backend.scriptWait(c.elapsed);
        backend.scriptPress(c.second.x, c.second.y);
        backend.scriptRelease(c.second.x, c.second.y);
        messageLog().clear();
        backend.runScript();
        std::vector<Logged> seen = pointerMessages();
        ASSERT_EQ(seen.size(), 4u);
        EXPECT_EQ(seen[0].message, WM_LBUTTONDOWN);
        EXPECT_EQ(seen[2].message, c.expected);
        EXPECT_EQ(seen[2].window, c.second.x >= 22 ? right : left);
        EXPECT_EQ(seen[3].message, WM_LBUTTONUP);
    }
}

TEST_F(WindowSystemTest, APressAfterADoubleClickStartsANewSequence)
{
    makeWindow(0, 0, 40, 40);
    for (int i = 0; i < 4; ++i) {
        backend.scriptPress(10, 10);
        backend.scriptRelease(10, 10);
        backend.scriptWait(50);
    }
    messageLog().clear();
    backend.runScript();
    std::vector<uint32_t> presses;
    for (const Logged& entry : pointerMessages()) {
        if (entry.message != WM_LBUTTONUP)
            presses.push_back(entry.message);
    }
    EXPECT_EQ(presses,
        (std::vector<uint32_t> { WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN, WM_LBUTTONDBLCLK }));
}

TEST_F(WindowSystemTest, PointerMessagesGoToTheTopmostShowingWindowInItsCoordinates)
{
    Hwnd bottom = makeWindow(100, 100, 200, 200);
    Hwnd top = makeWindow(150, 150, 100, 100);
    Hwnd child = makeWindow(10, 10, 30, 30, top);
    Hwnd strayChild = makeWindow(90, 90, 50, 50, top); // mostly outside its parent
    Hwnd hidden = makeWindow(0, 0, 1920, 1080, 0, false);
    (void)hidden;
    struct Case {
        Point at;
        Hwnd expected;
        Point local;
    };
    const Case cases[] = {
        { { 120, 120 }, bottom, { 20, 20 } },
        { { 155, 155 }, top, { 5, 5 } },
        { { 165, 170 }, child, { 5, 10 } },
        { { 245, 245 }, strayChild, { 5, 5 } },
        { { 255, 255 }, bottom, { 155, 155 } }, // the stray child is clipped by its parent
        { { 5, 5 }, 0, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        EXPECT_EQ(windowFromPoint(c.at), c.expected);
        messageLog().clear();
        backend.scriptMove(c.at.x, c.at.y);
        backend.runScript();
        std::vector<Logged> seen = pointerMessages();
        if (c.expected == 0) {
            EXPECT_TRUE(seen.empty());
            continue;
        }
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0], (Logged { c.expected, WM_MOUSEMOVE, 0, makePointLparam(c.local.x, c.local.y) }));
    }
    showWindow(top, SW_SHOWMINNOACTIVE);
    EXPECT_EQ(windowFromPoint({ 155, 155 }), bottom);
}

TEST_F(WindowSystemTest, APressActivatesAndRaisesItsWindowBeforeThePress)
{
    Hwnd lower = makeWindow(0, 0, 100, 100);
    Hwnd upper = makeWindow(50, 50, 100, 100);
    ASSERT_EQ(windowFromPoint({ 60, 60 }), upper);
    pumpMessages();
    messageLog().clear();
    backend.scriptPress(10, 10);
    backend.runScript();
    const std::vector<Logged> expected = {
        { upper, WM_KILLFOCUS, lower, 0 },
        { lower, WM_SETFOCUS, upper, 0 },
        { lower, WM_LBUTTONDOWN, MK_LBUTTON, makePointLparam(10, 10) },
    };
    EXPECT_EQ(messageLog(), expected);
    EXPECT_EQ(windowFromPoint({ 60, 60 }), lower);
    EXPECT_EQ(backend.raised().back(), lower);
}

TEST_F(WindowSystemTest, CaptureTakesEveryPointerMessageWithSignedCoordinates)
{
    Hwnd captor = makeWindow(100, 100, 50, 50);
    Hwnd other = makeWindow(300, 300, 50, 50);
    EXPECT_EQ(setCapture(captor), 0u);
    messageLog().clear();
    backend.scriptMove(310, 310);
    backend.scriptMove(90, 80);
    backend.runScript();
    std::vector<Logged> seen = pointerMessages();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].window, captor);
    EXPECT_EQ(pointXFromLparam(seen[0].lParam), 210);
    EXPECT_EQ(pointXFromLparam(seen[1].lParam), -10);
    EXPECT_EQ(pointYFromLparam(seen[1].lParam), -20);

    EXPECT_EQ(setCapture(other), captor);
    EXPECT_EQ(messageLog().back(), (Logged { captor, WM_CAPTURECHANGED, 0, static_cast<Lparam>(other) }));
    EXPECT_EQ(releaseCapture(), 1);
    EXPECT_EQ(getCapture(), 0u);
    EXPECT_EQ(setCapture(0xFFFFFF), 0u);
}

TEST_F(WindowSystemTest, MovesCarryTheButtonState)
{
    makeWindow(0, 0, 100, 100);
    backend.scriptMove(10, 10);
    backend.scriptPress(10, 10);
    backend.scriptMove(20, 10);
    backend.scriptRelease(20, 10);
    backend.scriptMove(30, 10);
    messageLog().clear();
    backend.runScript();
    std::vector<Wparam> moveStates;
    for (const Logged& entry : pointerMessages()) {
        if (entry.message == WM_MOUSEMOVE)
            moveStates.push_back(entry.wParam);
    }
    EXPECT_EQ(moveStates, (std::vector<Wparam> { 0, MK_LBUTTON, 0 }));
    EXPECT_EQ(getCursorPos(), (Point { 30, 10 }));
}

Lresult cursorSettingProc(Hwnd window, uint32_t message, Wparam wParam, Lparam lParam)
{
    if (message == WM_MOUSEMOVE)
        setClassLong(window, GCL_HCURSOR, static_cast<uint32_t>(pointXFromLparam(lParam)));
    return defWindowProc(window, message, wParam, lParam);
}

TEST_F(WindowSystemTest, TheClassCursorSetDuringAMoveShowsAtOnce)
{
    Hwnd window = makeWindow(0, 0, 100, 100);
    setWindowProc(window, cursorSettingProc);
    backend.scriptMove(42, 5);
    backend.runScript();
    EXPECT_EQ(backend.nativeWindow(window)->cursor, 42u);
    EXPECT_EQ(getClassLong(window, GCL_HCURSOR), 42u);
    backend.scriptMove(7, 5);
    backend.runScript();
    EXPECT_EQ(backend.nativeWindow(window)->cursor, 7u);
}

} // namespace
} // namespace plattest
