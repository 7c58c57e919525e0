// The move and resize loops: WM_NCLBUTTONDOWN from a press runs the loop inside the
// call in the headless backend, with and without full-window dragging.
#include "platform/core/input.h"
#include "platform/core/metrics.h"
#include "platform/core/move_size.h"
#include "platform/gdi/surface.h"
#include "window_test_fixture.h"

namespace plattest {
namespace {

using namespace plat;

int32_t hitCodeToStart = HTCAPTION;
bool loopReturned = false;

// Starts the system loop on a press, as the skin engine does.
Lresult draggingProc(Hwnd window, uint32_t message, Wparam wParam, Lparam lParam)
{
    messageLog().push_back(Logged { window, message, wParam, lParam });
    if (message == WM_LBUTTONDOWN) {
        sendMessage(window, WM_NCLBUTTONDOWN, static_cast<Wparam>(hitCodeToStart), 0);
        loopReturned = true;
        return 0;
    }
    return defWindowProc(window, message, wParam, lParam);
}

class MoveSizeTest : public WindowSystemTest {
protected:
    Hwnd makeDraggable()
    {
        Hwnd window = makeWindow(100, 100, 300, 160);
        setWindowProc(window, draggingProc);
        pumpMessages();
        messageLog().clear();
        loopReturned = false;
        return window;
    }
    Rect rectOf(Hwnd window)
    {
        Rect rect;
        getWindowRect(window, rect);
        return rect;
    }
};

TEST_F(MoveSizeTest, TheCaptionLoopMovesTheWindowWithEveryPointerMove)
{
    Hwnd window = makeDraggable();
    hitCodeToStart = HTCAPTION;
    std::vector<Rect> during;
    backend.scriptMove(150, 120);
    backend.scriptPress(150, 120);
    backend.scriptMove(160, 125);
    backend.scriptCall([&] { during.push_back(rectOf(window)); });
    backend.scriptMove(200, 180);
    backend.scriptCall([&] { during.push_back(rectOf(window)); });
    backend.scriptRelease(200, 180);
    backend.scriptCall([&] { EXPECT_TRUE(loopReturned); });
    // After the loop: this move is an ordinary pointer move again.
    backend.scriptMove(210, 180);
    backend.runScript();

    EXPECT_EQ(during, (std::vector<Rect> { { 110, 105, 410, 265 }, { 150, 160, 450, 320 } }));
    EXPECT_EQ(rectOf(window), (Rect { 150, 160, 450, 320 }));
    EXPECT_EQ(backend.nativeWindow(window)->rect, (Rect { 150, 160, 450, 320 }));
    EXPECT_EQ(backend.moveSizeLoops(), 1);
    EXPECT_FALSE(isPointerButtonDown());
    // The loop swallowed the moves and the release; WM_MOUSEMOVE before and after.
    std::vector<uint32_t> pointer;
    for (uint32_t message : loggedMessages(window)) {
        if (message >= WM_MOUSEMOVE && message <= WM_LBUTTONDBLCLK)
            pointer.push_back(message);
    }
    EXPECT_EQ(pointer, (std::vector<uint32_t> { WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_MOUSEMOVE }));
    std::vector<uint32_t> all = loggedMessages(window);
    EXPECT_NE(std::find(all.begin(), all.end(), WM_ENTERSIZEMOVE), all.end());
    EXPECT_NE(std::find(all.begin(), all.end(), WM_EXITSIZEMOVE), all.end());
}

TEST_F(MoveSizeTest, WithFullWindowDraggingOffOnlyTheOutlineFollowsUntilRelease)
{
    Hwnd window = makeDraggable();
    hitCodeToStart = HTCAPTION;
    setDragFullWindows(0);
    std::vector<Rect> during;
    backend.scriptMove(150, 120);
    backend.scriptPress(150, 120);
    backend.scriptMove(250, 220);
    backend.scriptCall([&] {
        during.push_back(rectOf(window));
        during.push_back(backend.lastOutline());
    });
    backend.scriptRelease(260, 230);
    backend.runScript();
    EXPECT_EQ(during, (std::vector<Rect> { { 100, 100, 400, 260 }, { 200, 200, 500, 360 } }));
    EXPECT_EQ(rectOf(window), (Rect { 210, 210, 510, 370 }));
    EXPECT_EQ(backend.lastOutline(), (Rect { 210, 210, 510, 370 }));
}

TEST_F(MoveSizeTest, EachBorderHitCodeMovesItsOwnEdges)
{
    struct Case {
        int32_t hitCode;
        Rect expected; // start (100, 100, 400, 260), pointer moved by (+10, +20)
    };
    const Case cases[] = {
        { HTLEFT, { 110, 100, 400, 260 } },
        { HTRIGHT, { 100, 100, 410, 260 } },
        { HTTOP, { 100, 120, 400, 260 } },
        { HTTOPLEFT, { 110, 120, 400, 260 } },
        { HTTOPRIGHT, { 100, 120, 410, 260 } },
        { HTBOTTOM, { 100, 100, 400, 280 } },
        { HTBOTTOMLEFT, { 110, 100, 400, 280 } },
        { HTBOTTOMRIGHT, { 100, 100, 410, 280 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hitCode);
        Hwnd window = makeDraggable();
        hitCodeToStart = c.hitCode;
        backend.drag({ 200, 150 }, { 210, 170 }, 3);
        EXPECT_EQ(rectOf(window), c.expected);
        EXPECT_EQ(backend.lastHitCode(), c.hitCode);
        // The surface follows the size.
        EXPECT_EQ(windowSurface(window)->width(), c.expected.width());
        EXPECT_EQ(windowSurface(window)->height(), c.expected.height());
        destroyWindow(window);
    }
}

TEST_F(MoveSizeTest, OtherHitCodesRunNoLoop)
{
    Hwnd window = makeDraggable();
    for (int32_t hitCode : { HTCLIENT, 0, 9, 18, 20 }) {
        hitCodeToStart = hitCode;
        backend.drag({ 200, 150 }, { 260, 190 }, 2);
    }
    EXPECT_EQ(backend.moveSizeLoops(), 0);
    EXPECT_EQ(rectOf(window), (Rect { 100, 100, 400, 260 }));
}

TEST_F(MoveSizeTest, AScriptEndingWithoutReleaseStillEndsTheLoop)
{
    Hwnd window = makeDraggable();
    hitCodeToStart = HTCAPTION;
    backend.scriptPress(150, 120);
    backend.scriptMove(170, 130);
    backend.runScript();
    EXPECT_TRUE(loopReturned);
    EXPECT_EQ(rectOf(window), (Rect { 120, 110, 420, 270 }));
    EXPECT_FALSE(isPointerButtonDown());
}

TEST(MoveSizeRect, ADraggedEdgeStopsAtTheOppositeOne)
{
    const Rect start { 10, 10, 50, 40 };
    EXPECT_EQ(moveSizeRect(start, HTLEFT, 100, 0), (Rect { 50, 10, 50, 40 }));
    EXPECT_EQ(moveSizeRect(start, HTTOP, 0, 100), (Rect { 10, 40, 50, 40 }));
    EXPECT_EQ(moveSizeRect(start, HTRIGHT, -100, 0), (Rect { 10, 10, 10, 40 }));
    EXPECT_EQ(moveSizeRect(start, HTBOTTOMRIGHT, -5, -100), (Rect { 10, 10, 45, 10 }));
    EXPECT_EQ(moveSizeRect(start, HTCAPTION, -20, 5), (Rect { -10, 15, 30, 45 }));
}

TEST_F(WindowSystemTest, FullWindowDraggingIsOnByDefaultAndReadableAsASystemParameter)
{
    int32_t value = -1;
    ASSERT_EQ(systemParametersInfo(SPI_GETDRAGFULLWINDOWS, 0, &value, 0), 1);
    EXPECT_EQ(value, 1);
    ASSERT_EQ(systemParametersInfo(SPI_SETDRAGFULLWINDOWS, 0, nullptr, 0), 1);
    systemParametersInfo(SPI_GETDRAGFULLWINDOWS, 0, &value, 0);
    EXPECT_EQ(value, 0);
    resetWindowSystem();
    EXPECT_EQ(getDragFullWindows(), 1);
}

} // namespace
} // namespace plattest
