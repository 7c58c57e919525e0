// Paint scheduling: WM_PAINT only when the queue is empty, one for many invalidations,
// validated by beginPaint, never for windows that are not showing.
#include "platform/core/paint.h"
#include "window_test_fixture.h"

namespace plattest {
namespace {

using namespace plat;

int paintsSeen = 0;
bool validateInPaint = true;

Lresult paintCountingProc(Hwnd window, uint32_t message, Wparam wParam, Lparam lParam)
{
    messageLog().push_back(Logged { window, message, wParam, lParam });
    if (message == WM_PAINT) {
        ++paintsSeen;
        if (validateInPaint) {
            PaintStruct paint;
            EXPECT_NE(beginPaint(window, paint), 0u);
            endPaint(window, paint);
        }
        return 0;
    }
    return defWindowProc(window, message, wParam, lParam);
}

class PaintTest : public WindowSystemTest {
protected:
    void SetUp() override
    {
        WindowSystemTest::SetUp();
        paintsSeen = 0;
        validateInPaint = true;
    }
    Hwnd makePaintWindow(int32_t w = 40, int32_t h = 30)
    {
        Hwnd window = makeWindow(0, 0, w, h);
        setWindowProc(window, paintCountingProc);
        return window;
    }
};

TEST_F(PaintTest, PaintComesOnlyOnceTheQueueIsEmpty)
{
    Hwnd window = makePaintWindow();
    messageLog().clear();
    postMessage(window, WM_USER, 1, 0);
    postMessage(window, WM_USER, 2, 0);
    Msg msg;
    std::vector<uint32_t> order;
    while (peekMessage(msg, PM_REMOVE) && order.size() < 10) {
        order.push_back(msg.message);
        dispatchMessage(msg);
    }
    EXPECT_EQ(order, (std::vector<uint32_t> { WM_USER, WM_USER, WM_PAINT }));
}

TEST_F(PaintTest, ManyInvalidationsMakeOnePaintWithTheirUnion)
{
    Hwnd window = makePaintWindow();
    pumpMessages();
    paintsSeen = 0;
    const Rect a { 1, 2, 5, 6 };
    const Rect b { 10, 3, 12, 20 };
    invalidateRect(window, &a, 0);
    invalidateRect(window, &b, 0);
    invalidateRect(window, &a, 0);
    Rect dirty;
    ASSERT_EQ(getUpdateRect(window, &dirty, 0), 1);
    EXPECT_EQ(dirty, (Rect { 1, 2, 12, 20 }));
    EXPECT_EQ(pumpMessages(), 1);
    EXPECT_EQ(paintsSeen, 1);
    EXPECT_EQ(getUpdateRect(window, &dirty, 0), 0);
}

TEST_F(PaintTest, BeginPaintValidatesAndReportsTheDirtyRectangle)
{
    Hwnd window = makePaintWindow(40, 30);
    pumpMessages();
    const Rect outside { 30, 20, 100, 100 };
    invalidateRect(window, &outside, 1);
    PaintStruct paint;
    ASSERT_NE(beginPaint(window, paint), 0u);
    EXPECT_EQ(paint.paint, (Rect { 30, 20, 40, 30 })); // clipped to the window
    EXPECT_EQ(paint.erase, 1);
    EXPECT_EQ(endPaint(window, paint), 1);
    EXPECT_EQ(windowNeedingPaint(), 0u);
}

TEST_F(PaintTest, APaintHandlerThatDoesNotValidateIsPaintedAgain)
{
    Hwnd window = makePaintWindow();
    validateInPaint = false;
    EXPECT_EQ(pumpMessages(5), 5);
    EXPECT_EQ(paintsSeen, 5);
    validateRect(window, nullptr);
    EXPECT_EQ(pumpMessages(), 0);
}

TEST_F(PaintTest, DefaultProcedureValidates)
{
    Hwnd window = makeWindow(0, 0, 10, 10);
    messageLog().clear();
    EXPECT_EQ(pumpMessages(), 1);
    EXPECT_EQ(loggedMessages(window), (std::vector<uint32_t> { WM_PAINT }));
    EXPECT_EQ(windowNeedingPaint(), 0u);
}

TEST_F(PaintTest, OnlyShowingWindowsArePainted)
{
    Hwnd hidden = makeWindow(0, 0, 10, 10, 0, false);
    Hwnd parent = makeWindow(0, 0, 50, 50);
    Hwnd child = makeWindow(0, 0, 10, 10, parent);
    pumpMessages();
    messageLog().clear();

    invalidateRect(hidden, nullptr, 0);
    showWindow(parent, SW_SHOWMINNOACTIVE);
    invalidateRect(child, nullptr, 0);
    EXPECT_EQ(pumpMessages(), 0);

    // Showing them again paints what was waiting.
    showWindow(hidden, SW_SHOWNA);
    showWindow(parent, SW_RESTORE);
    messageLog().clear();
    EXPECT_EQ(pumpMessages(), 3);
    EXPECT_EQ(loggedMessages(), (std::vector<uint32_t> { WM_PAINT, WM_PAINT, WM_PAINT }));
}

TEST_F(PaintTest, MoveWithRepaintInvalidatesAndUpdateWindowPaintsAtOnce)
{
    Hwnd window = makePaintWindow();
    pumpMessages();
    paintsSeen = 0;
    moveWindow(window, 5, 5, 40, 30, 0);
    EXPECT_EQ(windowNeedingPaint(), 0u);
    moveWindow(window, 5, 5, 60, 30, 1);
    EXPECT_EQ(windowNeedingPaint(), window);
    EXPECT_EQ(updateWindow(window), 1);
    EXPECT_EQ(paintsSeen, 1);
    EXPECT_EQ(windowNeedingPaint(), 0u);
}

TEST_F(PaintTest, DestroyedWindowsAreNotPainted)
{
    Hwnd window = makePaintWindow();
    destroyWindow(window);
    EXPECT_EQ(pumpMessages(), 0);
    EXPECT_EQ(paintsSeen, 0);
    PaintStruct paint;
    EXPECT_EQ(beginPaint(window, paint), 0u);
    EXPECT_EQ(invalidateRect(window, nullptr, 0), 0);
}

} // namespace
} // namespace plattest
