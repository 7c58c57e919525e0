// Window creation, messages, re-entrancy, subclassing, destruction, the posted queue
// across threads, show states and window text.
#include "platform/core/focus.h"
#include "platform/core/message_payload.h"
#include "platform/core/native_events.h"
#include "window_test_fixture.h"

#include <atomic>
#include <thread>

namespace plattest {
namespace {

using namespace plat;

// --- creation ------------------------------------------------------------------------

void* seenCreateParam = nullptr;
std::string seenCreateName;

Lresult createRecordingProc(Hwnd window, uint32_t message, Wparam wParam, Lparam lParam)
{
    if (message == WM_CREATE) {
        const CreateStruct* create = createStructFrom(lParam);
        seenCreateParam = create ? create->createParam : nullptr;
        seenCreateName = create ? create->windowName : "";
    }
    return loggingProc(window, message, wParam, lParam);
}

Lresult refusingCreateProc(Hwnd window, uint32_t message, Wparam wParam, Lparam lParam)
{
    loggingProc(window, message, wParam, lParam);
    return message == WM_CREATE ? -1 : defWindowProc(window, message, wParam, lParam);
}

TEST_F(WindowSystemTest, CreationRunsTheCreateHandlerInsideCreateWithItsParameter)
{
    WindowClass windowClass;
    windowClass.className = "Recording";
    windowClass.windowProc = createRecordingProc;
    ASSERT_NE(registerClass(windowClass), 0u);
    int marker = 0;
    Hwnd window
        = createWindow(0, "recording", "网络广播", WS_POPUP | WS_VISIBLE, 50, 60, 300, 160, 0, 0, &marker);
    ASSERT_NE(window, 0u);
    EXPECT_EQ(seenCreateParam, &marker);
    EXPECT_EQ(seenCreateName, "网络广播");
    EXPECT_EQ(loggedMessages(window, true),
        (std::vector<uint32_t> { WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW, WM_SETFOCUS }));
    EXPECT_EQ(messageLog()[2].lParam, makePointLparam(300, 160));
    EXPECT_EQ(messageLog()[3].lParam, makePointLparam(50, 60));
    EXPECT_EQ(getWindowText(window), "网络广播");
    Rect rect;
    ASSERT_EQ(getWindowRect(window, rect), 1);
    EXPECT_EQ(rect, (Rect { 50, 60, 350, 220 }));
    EXPECT_EQ(isWindowVisible(window), 1);
}

TEST_F(WindowSystemTest, CreateReturningMinusOneFailsAndDestroysTheWindow)
{
    WindowClass windowClass;
    windowClass.className = "Refusing";
    windowClass.windowProc = refusingCreateProc;
    ASSERT_NE(registerClass(windowClass), 0u);
    EXPECT_EQ(createWindow(0, "Refusing", "", WS_POPUP, 0, 0, 10, 10, 0, 0, nullptr), 0u);
    EXPECT_EQ(loggedMessages(),
        (std::vector<uint32_t> { WM_NCCREATE, WM_CREATE, WM_DESTROY, WM_WINDOW_DESTROYED, WM_NCDESTROY }));
    EXPECT_EQ(isWindow(messageLog().front().window), 0);
}

TEST_F(WindowSystemTest, CreationIsRefusedForUnknownClassOrParent)
{
    EXPECT_EQ(createWindow(0, "NoSuchClass", "", WS_POPUP, 0, 0, 10, 10, 0, 0, nullptr), 0u);
    EXPECT_EQ(createWindow(0, "TestWindow", "", WS_CHILD, 0, 0, 10, 10, 0, 0, nullptr), 0u);
    EXPECT_EQ(createWindow(0, "TestWindow", "", WS_CHILD, 0, 0, 10, 10, 0xFFFFFF, 0, nullptr), 0u);
    WindowClass duplicate;
    duplicate.className = "testwindow";
    duplicate.windowProc = loggingProc;
    EXPECT_EQ(registerClass(duplicate), 0u);
    EXPECT_TRUE(messageLog().empty());
}

// --- re-entrancy -------------------------------------------------------------------------

Lresult countdownProc(Hwnd window, uint32_t message, Wparam wParam, Lparam lParam)
{
    if (message != WM_USER)
        return defWindowProc(window, message, wParam, lParam);
    messageLog().push_back(Logged { window, message, wParam, lParam });
    if (wParam == 0)
        return 0;
    // Re-enters this procedure before returning.
    return static_cast<Lresult>(wParam) + sendMessage(window, WM_USER, wParam - 1, 0);
}

TEST_F(WindowSystemTest, AProcedureMaySendToItselfAndResultsComeBackInOrder)
{
    Hwnd window = makeWindow(0, 0, 10, 10);
    setWindowProc(window, countdownProc);
    messageLog().clear();
    EXPECT_EQ(sendMessage(window, WM_USER, 5, 0), 5 + 4 + 3 + 2 + 1);
    std::vector<Wparam> depths;
    for (const Logged& entry : messageLog())
        depths.push_back(entry.wParam);
    EXPECT_EQ(depths, (std::vector<Wparam> { 5, 4, 3, 2, 1, 0 }));
}

Lresult sendAfterDestroy = 0;

Lresult selfDestroyingProc(Hwnd window, uint32_t message, Wparam wParam, Lparam lParam)
{
    messageLog().push_back(Logged { window, message, wParam, lParam });
    if (message == WM_USER || message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN) {
        destroyWindow(window);
        // The window is gone in the middle of its own message: sends are dropped.
        sendAfterDestroy = sendMessage(window, WM_USER + 1, 0, 0);
        return 7;
    }
    return defWindowProc(window, message, wParam, lParam);
}

TEST_F(WindowSystemTest, AHandlerDestroyingItsOwnWindowReturnsSafely)
{
    struct Case {
        const char* name;
        void (*trigger)(Hwnd, HeadlessBackend&);
    };
    const Case cases[] = {
        { "sendMessage",
            [](Hwnd window, HeadlessBackend&) { EXPECT_EQ(sendMessage(window, WM_USER, 0, 0), 7); } },
        { "posted",
            [](Hwnd window, HeadlessBackend&) {
                postMessage(window, WM_USER, 0, 0);
                pumpMessages();
            } },
        { "pointer move",
            [](Hwnd, HeadlessBackend& headless) {
                headless.scriptMove(15, 15);
                headless.runScript();
            } },
        { "pointer press",
            [](Hwnd, HeadlessBackend& headless) {
                headless.scriptPress(15, 15);
                headless.runScript();
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messageLog().clear();
        Hwnd window = makeWindow(10, 10, 20, 20);
        setWindowProc(window, selfDestroyingProc);
        sendAfterDestroy = -1;
        c.trigger(window, backend);
        EXPECT_EQ(isWindow(window), 0);
        EXPECT_EQ(sendAfterDestroy, 0);
        for (const Logged& entry : messageLog())
            EXPECT_NE(entry.message, WM_USER + 1);
        EXPECT_EQ(backend.nativeWindow(window), nullptr);
    }
}

// --- subclassing -------------------------------------------------------------------------

std::string chainTrace;
WndProc previousOfFirst = nullptr;
int32_t previousTokenOfSecond = 0;

Lresult firstSubclass(Hwnd window, uint32_t message, Wparam wParam, Lparam lParam)
{
    if (message == WM_USER)
        chainTrace += "first ";
    Lresult result = callWindowProc(previousOfFirst, window, message, wParam, lParam);
    return message == WM_USER ? result + 10 : result;
}

Lresult secondSubclass(Hwnd window, uint32_t message, Wparam wParam, Lparam lParam)
{
    if (message == WM_USER)
        chainTrace += "second ";
    Lresult result
        = callWindowProc(procedureFromToken(previousTokenOfSecond), window, message, wParam, lParam);
    return message == WM_USER ? result + 100 : result;
}

Lresult baseProc(Hwnd window, uint32_t message, Wparam wParam, Lparam lParam)
{
    if (message == WM_USER) {
        chainTrace += "base";
        return 1;
    }
    return defWindowProc(window, message, wParam, lParam);
}

TEST_F(WindowSystemTest, SubclassesChainThroughTheWindowLongAndCallWindowProc)
{
    Hwnd window = makeWindow(0, 0, 10, 10);
    ASSERT_EQ(setWindowProc(window, baseProc), loggingProc);
    previousOfFirst = setWindowProc(window, firstSubclass);
    EXPECT_EQ(previousOfFirst, baseProc);
    previousTokenOfSecond = setWindowLong(window, GWL_WNDPROC, procedureToken(secondSubclass));
    EXPECT_EQ(procedureFromToken(previousTokenOfSecond), firstSubclass);
    EXPECT_EQ(getWindowProc(window), secondSubclass);
    EXPECT_EQ(getWindowLong(window, GWL_WNDPROC), procedureToken(secondSubclass));

    chainTrace.clear();
    EXPECT_EQ(sendMessage(window, WM_USER, 0, 0), 111);
    EXPECT_EQ(chainTrace, "second first base");

    // Unknown tokens and null procedures change nothing.
    EXPECT_EQ(setWindowLong(window, GWL_WNDPROC, 12345), 0);
    EXPECT_EQ(setWindowProc(window, nullptr), nullptr);
    EXPECT_EQ(getWindowProc(window), secondSubclass);
    EXPECT_EQ(callWindowProc(nullptr, window, WM_USER, 0, 0), 0);
}

TEST_F(WindowSystemTest, WindowLongsKeepTheirValues)
{
    Hwnd window = makeWindow(0, 0, 10, 10);
    EXPECT_EQ(setWindowLong(window, GWL_USERDATA, 42), 0);
    EXPECT_EQ(setWindowLong(window, GWL_USERDATA, 43), 42);
    EXPECT_EQ(getWindowLong(window, GWL_USERDATA), 43);
    EXPECT_EQ(static_cast<uint32_t>(getWindowLong(window, GWL_STYLE)), WS_POPUP | WS_VISIBLE);
    showWindow(window, SW_HIDE);
    EXPECT_EQ(static_cast<uint32_t>(getWindowLong(window, GWL_STYLE)), WS_POPUP);
    EXPECT_EQ(getWindowLong(window, 99), 0);
}

// --- destruction ---------------------------------------------------------------------------

TEST_F(WindowSystemTest, DestroySendsDestroyMessagesParentFirstAndNcDestroyChildrenFirst)
{
    Hwnd parent = makeWindow(0, 0, 100, 100);
    Hwnd first = makeWindow(0, 0, 50, 50, parent);
    Hwnd grandchild = makeWindow(0, 0, 10, 10, first);
    Hwnd second = makeWindow(50, 50, 50, 50, parent);
    messageLog().clear();

    ASSERT_EQ(destroyWindow(parent), 1);
    std::vector<Logged> seen;
    for (const Logged& entry : messageLog()) {
        if (entry.message == WM_DESTROY || entry.message == WM_WINDOW_DESTROYED
            || entry.message == WM_NCDESTROY)
            seen.push_back(Logged { entry.window, entry.message, 0, 0 });
    }
    const std::vector<Logged> expected = {
        { parent, WM_DESTROY, 0, 0 },
        { parent, WM_WINDOW_DESTROYED, 0, 0 },
        { first, WM_DESTROY, 0, 0 },
        { first, WM_WINDOW_DESTROYED, 0, 0 },
        { grandchild, WM_DESTROY, 0, 0 },
        { grandchild, WM_WINDOW_DESTROYED, 0, 0 },
        { grandchild, WM_NCDESTROY, 0, 0 },
        { first, WM_NCDESTROY, 0, 0 },
        { second, WM_DESTROY, 0, 0 },
        { second, WM_WINDOW_DESTROYED, 0, 0 },
        { second, WM_NCDESTROY, 0, 0 },
        { parent, WM_NCDESTROY, 0, 0 },
    };
    EXPECT_EQ(seen, expected);
    for (Hwnd window : { parent, first, grandchild, second })
        EXPECT_EQ(isWindow(window), 0);
}

Lresult destroyAgainProc(Hwnd window, uint32_t message, Wparam wParam, Lparam lParam)
{
    loggingProc(window, message, wParam, lParam);
    // A second destroy from inside the destruction is refused, not run twice.
    if (message == WM_DESTROY) {
        EXPECT_EQ(destroyWindow(window), 0);
    }
    // The window still answers while it is being destroyed.
    if (message == WM_NCDESTROY) {
        EXPECT_EQ(isWindow(window), 1);
    }
    return 0;
}

TEST_F(WindowSystemTest, AWindowIsAliveUntilNcDestroyAndDestroyedOnlyOnce)
{
    Hwnd window = makeWindow(0, 0, 10, 10);
    setWindowProc(window, destroyAgainProc);
    messageLog().clear();
    EXPECT_EQ(destroyWindow(window), 1);
    EXPECT_EQ(
        loggedMessages(window), (std::vector<uint32_t> { WM_DESTROY, WM_WINDOW_DESTROYED, WM_NCDESTROY }));
}

TEST_F(WindowSystemTest, ADeadHandleDropsEveryMessage)
{
    Hwnd window = makeWindow(0, 0, 10, 10);
    ASSERT_EQ(postMessage(window, WM_USER, 1, 0), 1);
    destroyWindow(window);
    messageLog().clear();

    EXPECT_EQ(isWindow(window), 0);
    EXPECT_EQ(sendMessage(window, WM_USER, 2, 0), 0);
    EXPECT_EQ(postMessage(window, WM_USER, 3, 0), 0);
    EXPECT_EQ(pumpMessages(), 0); // the post made before destruction was discarded
    EXPECT_EQ(destroyWindow(window), 0);
    Rect rect;
    EXPECT_EQ(getWindowRect(window, rect), 0);
    EXPECT_EQ(moveWindow(window, 0, 0, 5, 5, 1), 0);
    EXPECT_EQ(showWindow(window, SW_SHOW), 0);
    EXPECT_EQ(setWindowText(window, "x"), 0);
    EXPECT_TRUE(messageLog().empty());
}

TEST_F(WindowSystemTest, WmCloseDestroysByDefault)
{
    Hwnd window = makeWindow(0, 0, 10, 10);
    sendMessage(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(isWindow(window), 0);
}

// --- the queue and the loop ------------------------------------------------------------------

TEST_F(WindowSystemTest, APostFromAnotherThreadWakesGetMessage)
{
    Hwnd window = makeWindow(0, 0, 10, 10);
    pumpMessages(); // the first paint
    backend.setIdleTimeout(10000);
    std::atomic<bool> posted { false };
    std::thread poster([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        posted = postMessage(window, WM_USER + 5, 11, 22) == 1;
    });
    Msg msg;
    int32_t result = getMessage(msg);
    poster.join();
    EXPECT_TRUE(posted);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(msg.hwnd, window);
    EXPECT_EQ(msg.message, WM_USER + 5);
    EXPECT_EQ(msg.wParam, 11u);
    EXPECT_EQ(msg.lParam, 22);
}

TEST_F(WindowSystemTest, TheLoopDispatchesPostsInOrderAndEndsWithTheQuitCode)
{
    Hwnd window = makeWindow(0, 0, 10, 10);
    pumpMessages();
    messageLog().clear();
    postMessage(window, WM_USER, 1, 0);
    postMessage(0, WM_USER, 99, 0); // a thread message reaches no window
    postMessage(window, WM_USER, 2, 0);
    postQuitMessage(3);
    EXPECT_EQ(runMessageLoop(), 3);
    ASSERT_EQ(messageLog().size(), 2u);
    EXPECT_EQ(messageLog()[0].wParam, 1u);
    EXPECT_EQ(messageLog()[1].wParam, 2u);
}

TEST_F(WindowSystemTest, GetMessageFailsWhenNothingCanArrive)
{
    Msg msg;
    EXPECT_EQ(getMessage(msg), -1); // headless, empty script, no wait
    installBackend(nullptr);
    EXPECT_EQ(getMessage(msg), -1);
    EXPECT_EQ(runMessageLoop(), -1);
}

TEST_F(WindowSystemTest, ScriptedInputReachesTheLoopThroughGetMessage)
{
    Hwnd window = makeWindow(10, 10, 50, 50);
    pumpMessages();
    messageLog().clear();
    backend.scriptMove(20, 30);
    backend.scriptCall([] { postQuitMessage(0); });
    EXPECT_EQ(runMessageLoop(), 0);
    EXPECT_EQ(loggedMessages(window), (std::vector<uint32_t> { WM_MOUSEMOVE }));
    EXPECT_EQ(messageLog()[0].lParam, makePointLparam(10, 20));
}

// --- show states, parents, focus -------------------------------------------------------------

TEST_F(WindowSystemTest, ShowCodesSetVisibilityAndTheMinimisedState)
{
    struct Case {
        int32_t code;
        bool visible;
        bool iconic;
        NativeShow native;
    };
    const Case cases[] = {
        { SW_SHOWMINNOACTIVE, true, true, NativeShow::Minimized },
        { SW_HIDE, false, true, NativeShow::Hidden },
        { SW_SHOW, true, true, NativeShow::Minimized },
        { SW_RESTORE, true, false, NativeShow::Normal },
        { SW_HIDE, false, false, NativeShow::Hidden },
        { SW_SHOWNORMAL, true, false, NativeShow::Normal },
        { SW_MINIMIZE, true, true, NativeShow::Minimized },
        { SW_SHOWNOACTIVATE, true, false, NativeShow::Normal },
    };
    Hwnd window = makeWindow(0, 0, 30, 20);
    bool wasVisible = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(showWindow(window, c.code), wasVisible ? 1 : 0);
        EXPECT_EQ(isWindowVisible(window), c.visible ? 1 : 0);
        EXPECT_EQ(isIconic(window), c.iconic ? 1 : 0);
        EXPECT_EQ(backend.nativeWindow(window)->show, c.native);
        wasVisible = c.visible;
    }
}

TEST_F(WindowSystemTest, MinimisingAndRestoringSendSizeMessages)
{
    Hwnd window = makeWindow(0, 0, 30, 20);
    messageLog().clear();
    showWindow(window, SW_SHOWMINNOACTIVE);
    showWindow(window, SW_RESTORE);
    std::vector<Wparam> sizeKinds;
    for (const Logged& entry : messageLog()) {
        if (entry.message == WM_SIZE)
            sizeKinds.push_back(entry.wParam);
    }
    EXPECT_EQ(sizeKinds, (std::vector<Wparam> { SIZE_MINIMIZED, SIZE_RESTORED }));
}

TEST_F(WindowSystemTest, MoveWindowSendsOnlyWhatChanged)
{
    Hwnd window = makeWindow(0, 0, 30, 20);
    messageLog().clear();
    moveWindow(window, 5, 5, 30, 20, 0);
    EXPECT_EQ(loggedMessages(window, true), (std::vector<uint32_t> { WM_MOVE }));
    messageLog().clear();
    moveWindow(window, 5, 5, 40, 20, 0);
    EXPECT_EQ(loggedMessages(window, true), (std::vector<uint32_t> { WM_SIZE }));
    EXPECT_EQ(messageLog()[0].lParam, makePointLparam(40, 20));
    messageLog().clear();
    moveWindow(window, 5, 5, -3, 20, 0);
    Rect rect;
    getWindowRect(window, rect);
    EXPECT_EQ(rect, (Rect { 5, 5, 5, 25 }));
}

TEST_F(WindowSystemTest, ChildrenAreInTheirParentsCoordinatesAndParentsCannotLoop)
{
    Hwnd parent = makeWindow(100, 200, 300, 300);
    Hwnd child = makeWindow(10, 20, 50, 50, parent);
    Hwnd grandchild = makeWindow(5, 5, 10, 10, child);
    Rect rect;
    getWindowRect(grandchild, rect);
    EXPECT_EQ(rect, (Rect { 115, 225, 125, 235 }));

    EXPECT_EQ(setParent(parent, grandchild), 0u);
    EXPECT_EQ(setParent(child, child), 0u);
    EXPECT_EQ(getParent(parent), 0u);

    Hwnd other = makeWindow(0, 0, 100, 100);
    EXPECT_EQ(setParent(child, other), parent);
    getWindowRect(grandchild, rect);
    EXPECT_EQ(rect, (Rect { 15, 25, 25, 35 }));
    EXPECT_EQ(backend.nativeWindow(child)->parent, other);
    EXPECT_EQ(setParent(child, 0), other);
    getWindowRect(child, rect);
    EXPECT_EQ(rect, (Rect { 10, 20, 60, 70 }));
}

TEST_F(WindowSystemTest, FocusMessagesNameTheOtherWindow)
{
    Hwnd first = makeWindow(0, 0, 10, 10);
    Hwnd second = makeWindow(20, 0, 10, 10);
    ASSERT_EQ(getFocus(), second); // shown last, so activated last
    messageLog().clear();

    EXPECT_EQ(setFocus(first), second);
    std::vector<Logged> expected = {
        { second, WM_KILLFOCUS, first, 0 },
        { first, WM_SETFOCUS, second, 0 },
    };
    EXPECT_EQ(messageLog(), expected);
    EXPECT_EQ(getActiveWindow(), first);
    EXPECT_EQ(backend.nativeFocus(), first);

    messageLog().clear();
    EXPECT_EQ(setFocus(first), first);
    EXPECT_TRUE(messageLog().empty());

    destroyWindow(first);
    EXPECT_EQ(getFocus(), 0u);
    EXPECT_EQ(setFocus(first), 0u);
}

TEST_F(WindowSystemTest, HidingTheFocusWindowTakesTheFocusAway)
{
    Hwnd window = makeWindow(0, 0, 10, 10);
    ASSERT_EQ(getFocus(), window);
    messageLog().clear();
    showWindow(window, SW_SHOWMINNOACTIVE);
    EXPECT_EQ(getFocus(), 0u);
    ASSERT_FALSE(messageLog().empty());
    EXPECT_EQ(messageLog().front(), (Logged { window, WM_KILLFOCUS, 0, 0 }));
}

TEST_F(WindowSystemTest, DesktopMadeChangesReachTheWindowWithoutEchoingBack)
{
    Hwnd window = makeWindow(10, 10, 30, 20);
    messageLog().clear();
    nativeWindowConfigured(window, Rect { 40, 50, 100, 90 });
    Rect rect;
    getWindowRect(window, rect);
    EXPECT_EQ(rect, (Rect { 40, 50, 100, 90 }));
    EXPECT_EQ(loggedMessages(window, true), (std::vector<uint32_t> { WM_SIZE, WM_MOVE }));
    EXPECT_EQ(backend.nativeWindow(window)->rect, (Rect { 10, 10, 40, 30 })); // not told back

    nativeShowChanged(window, NativeShow::Minimized);
    EXPECT_EQ(isIconic(window), 1);
    EXPECT_EQ(backend.nativeWindow(window)->show, NativeShow::Normal);

    nativeShowChanged(window, NativeShow::Normal);
    nativeActivated(window);
    EXPECT_EQ(getFocus(), window);
    nativeActivated(0);
    EXPECT_EQ(getFocus(), 0u);
    EXPECT_EQ(getActiveWindow(), 0u);

    nativeCloseRequested(window);
    EXPECT_EQ(isWindow(window), 0);
}

// --- text ------------------------------------------------------------------------------------

TEST_F(WindowSystemTest, WindowTextGoesThroughTheTextMessages)
{
    Hwnd window = makeWindow(0, 0, 10, 10);
    messageLog().clear();
    EXPECT_EQ(setWindowText(window, "选择电台 - Quorlin"), 1);
    EXPECT_EQ(getWindowText(window), "选择电台 - Quorlin");
    EXPECT_EQ(getWindowTextLength(window), 18);
    EXPECT_EQ(backend.nativeWindow(window)->title, "选择电台 - Quorlin");
    EXPECT_EQ(loggedMessages(window),
        (std::vector<uint32_t> { WM_SETTEXT, WM_GETTEXTLENGTH, WM_GETTEXT, WM_GETTEXTLENGTH }));
}

TEST_F(WindowSystemTest, GetTextNeverCopiesHalfACharacter)
{
    Hwnd window = makeWindow(0, 0, 10, 10);
    setWindowText(window, "a电台"); // 1 + 2 + 2 bytes
    struct Case {
        Wparam bufferSize;
        const char* expected;
    };
    const Case cases[] = { { 0, "" }, { 1, "" }, { 2, "a" }, { 3, "a" }, { 4, "a电" }, { 5, "a电" },
        { 6, "a电台" }, { 60, "a电台" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bufferSize);
        std::string buffer = "untouched";
        PayloadBinding binding(PayloadKind::TextBuffer, &buffer);
        Lresult copied = sendMessage(window, WM_GETTEXT, c.bufferSize, binding.token());
        if (c.bufferSize == 0) {
            EXPECT_EQ(copied, 0);
            EXPECT_EQ(buffer, "untouched");
        } else {
            EXPECT_EQ(buffer, c.expected);
            EXPECT_EQ(copied, static_cast<Lresult>(buffer.size()));
        }
    }
    // A token of another kind finds nothing.
    const std::string text = "x";
    PayloadBinding wrongKind(PayloadKind::Text, &text);
    EXPECT_EQ(sendMessage(window, WM_GETTEXT, 10, wrongKind.token()), 0);
}

} // namespace
} // namespace plattest
