// Keys and the wheel: which window gets them, how wParam and lParam are packed, the
// modifier state, a focused text box keeping its keys, a child handing the wheel to
// its parent.
#include "platform/core/edit_control.h"
#include "platform/core/focus.h"
#include "platform/core/keyboard.h"
#include "window_test_fixture.h"

#include <algorithm>

namespace plattest {
namespace {

using namespace plat;

// Sends key and wheel input through the fixture's backend, or straight through keyPress and
// keyRelease, and checks what the window procedures wrote to the shared message log. A test builds
// its windows, sets the focus or the stacking order, and clears the log so that setup messages
// don't count. It then sends the input and picks out one kind of message with this helper. The
// helper copies the entries in log order, so index 0 is the earliest delivery and clearing the log
// later doesn't disturb the result.
std::vector<Logged> messagesOf(uint32_t message)
{
    std::vector<Logged> found;
    for (const Logged& entry : messageLog())
        if (entry.message == message)
            found.push_back(entry);
    return found;
}

TEST_F(WindowSystemTest, KeysGoToTheFocusWindowElseTheActiveOne)
{
    Hwnd first = makeWindow(0, 0, 100, 100);
    Hwnd second = makeWindow(200, 0, 100, 100);
    Hwnd child = makeWindow(10, 10, 20, 20, second);
    struct Case {
        const char* name;
        Hwnd focus; // 0: the focus goes nowhere, `second` stays active
        Hwnd expected;
    };
    const Case cases[] = {
        { "a top-level window has the focus", first, first },
        { "a child has it", child, child },
        { "no focus: the active window", 0, second },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with `second` active again, whatever the case before did with the
        // focus; the last case depends on it.
        activateWindow(second);
        setFocus(c.focus);
        messageLog().clear();
        backend.key(VK_SPACE);
        std::vector<Logged> downs = messagesOf(WM_KEYDOWN);
        std::vector<Logged> ups = messagesOf(WM_KEYUP);
        ASSERT_EQ(downs.size(), 1u);
        ASSERT_EQ(ups.size(), 1u);
        EXPECT_EQ(downs[0], (Logged { c.expected, WM_KEYDOWN, VK_SPACE, 1 }));
        EXPECT_EQ(ups[0].window, c.expected);
        // Bit 31 (released) and bit 30 (was down) over a repeat count of 1. The cast compares the
        // low 32 bits alone, so the sign of Lparam doesn't matter.
        EXPECT_EQ(static_cast<uint32_t>(ups[0].lParam), 0xC0000001u); // released, was down
    }
}

TEST_F(WindowSystemTest, NoWindowNoKeyAndNoBadKeyCode)
{
    keyPress(VK_RETURN, 0); // no window at all
    EXPECT_EQ(keyboardTarget(), 0u);
    Hwnd window = makeWindow(0, 0, 50, 50);
    setFocus(window);
    messageLog().clear();
    keyPress(0, 0);
    // Virtual-key codes end at 0xFF. Cutting this one down to a byte would deliver key 0xFF, so it
    // has to be dropped whole.
    keyPress(0x1FF, 0);
    keyRelease(0, 0);
    EXPECT_TRUE(messageLog().empty());
}

TEST_F(WindowSystemTest, AHeldKeyRepeatsWithItsPreviousStateAndAltSetsTheContextBit)
{
    Hwnd window = makeWindow(0, 0, 100, 100);
    setFocus(window);
    messageLog().clear();
    keyPress(VK_DOWN, 0);
    keyPress(VK_DOWN, 0);
    // The high bit of the 16-bit state means down, which makes the value negative.
    EXPECT_LT(getKeyState(static_cast<int32_t>(VK_DOWN)), 0);
    keyRelease(VK_DOWN, 0);
    // Exactly zero, so the low bit has to be clear as well as the high one.
    EXPECT_EQ(getKeyState(static_cast<int32_t>(VK_DOWN)), 0);
    // With Alt held the key still has to arrive as WM_KEYDOWN, or the count of three below fails.
    keyPress('Q', ModifierAlt);
    std::vector<Logged> downs = messagesOf(WM_KEYDOWN);
    ASSERT_EQ(downs.size(), 3u);
    EXPECT_EQ(downs[0].lParam, 1);
    // The second press came with no release between, so bit 30 is set; the repeat count stays 1
    // because each repeat is a message of its own.
    EXPECT_EQ(downs[1].lParam, 1 | (1 << 30));
    EXPECT_EQ(downs[2].lParam, 1 | (1 << 29));
}

// The modifier state is that of the key being handled, as a handler reads it.
int16_t controlSeen = 0;
int16_t shiftSeen = 0;
// Samples the state while the message is being handled, then passes it on to loggingProc so the
// log still fills. The two globals keep their values until the next key press or wheel message.
Lresult modifierReader(Hwnd window, uint32_t message, Wparam wParam, Lparam lParam)
{
    if (message == WM_KEYDOWN || message == WM_MOUSEWHEEL) {
        controlSeen = getKeyState(static_cast<int32_t>(VK_CONTROL));
        shiftSeen = getKeyState(static_cast<int32_t>(VK_SHIFT));
    }
    return loggingProc(window, message, wParam, lParam);
}

TEST_F(WindowSystemTest, GetKeyStateTellsTheModifiersOfTheKeyBeingHandled)
{
    WindowClass readerClass;
    readerClass.className = "ModifierReader";
    readerClass.windowProc = modifierReader;
    ASSERT_NE(registerClass(readerClass), 0u);
    Hwnd window = createWindow(0, "ModifierReader", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, 0, 0, nullptr);
    setFocus(window);
    struct Case {
        const char* name;
        uint32_t modifiers;
        bool control;
        bool shift;
    };
    const Case cases[] = {
        { "none", 0, false, false },
        { "Ctrl", ModifierControl, true, false },
        { "Shift", ModifierShift, false, true },
        { "Ctrl+Shift", ModifierControl | ModifierShift, true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend.key('Q', c.modifiers);
        EXPECT_EQ(controlSeen < 0, c.control);
        EXPECT_EQ(shiftSeen < 0, c.shift);
        backend.wheel(50, 50, 0); // nothing: a zero turn
        // This only queues the turn; runScript() delivers it, so the log can be cleared in
        // between.
        backend.scriptWheel(50, 50, WHEEL_DELTA, c.modifiers);
        messageLog().clear();
        backend.runScript();
        std::vector<Logged> wheels = messagesOf(WM_MOUSEWHEEL);
        ASSERT_EQ(wheels.size(), 1u);
        // The wheel message carries the modifiers in wParam too, besides what getKeyState tells.
        EXPECT_EQ((wheels[0].wParam & MK_CONTROL) != 0, c.control);
        EXPECT_EQ((wheels[0].wParam & MK_SHIFT) != 0, c.shift);
        EXPECT_EQ(controlSeen < 0, c.control);
    }
}

TEST_F(WindowSystemTest, TheWheelGoesToTheWindowUnderThePointerWithItsScreenPoint)
{
    Hwnd back = makeWindow(0, 0, 300, 300);
    Hwnd front = makeWindow(100, 100, 100, 100);
    setFocus(back); // the wheel goes by the pointer, not by the focus
    // The point 150,150 lies inside both windows, so the stacking order decides who gets the
    // wheel.
    bringWindowToTop(front);
    struct Case {
        const char* name;
        Point at;
        int32_t delta;
        Hwnd expected; // 0: no message
    };
    const Case cases[] = {
        { "over the front window, up a notch", { 150, 150 }, 120, front },
        { "over the back window, down two", { 20, 250 }, -240, back },
        { "a part of a notch", { 20, 20 }, 30, back },
        { "nothing under it", { 500, 500 }, 120, 0 },
        { "a huge turn is held to 16 bits", { 150, 150 }, 1000000, front },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messageLog().clear();
        backend.wheel(c.at.x, c.at.y, c.delta);
        std::vector<Logged> wheels = messagesOf(WM_MOUSEWHEEL);
        if (c.expected == 0) {
            EXPECT_TRUE(wheels.empty());
            continue;
        }
        ASSERT_EQ(wheels.size(), 1u);
        EXPECT_EQ(wheels[0].window, c.expected);
        // The turn travels as a signed 16-bit value: -240 comes back unchanged, 1000000 comes back
        // as 32767.
        EXPECT_EQ(wheelDeltaFromWparam(wheels[0].wParam), std::clamp(c.delta, -0x8000, 0x7FFF));
        // Screen coordinates: for the front window, placed at 100,100, the point stays 150,150 and
        // doesn't become 50,50.
        EXPECT_EQ(wheels[0].lParam, makePointLparam(c.at.x, c.at.y));
    }
}

TEST_F(WindowSystemTest, AChildHandsTheWheelToItsParentByDefault)
{
    Hwnd parent = makeWindow(0, 0, 200, 200);
    Hwnd child = makeWindow(50, 50, 50, 50, parent);
    messageLog().clear();
    backend.wheel(60, 60, -120);
    std::vector<Logged> wheels = messagesOf(WM_MOUSEWHEEL);
    ASSERT_EQ(wheels.size(), 2u);
    EXPECT_EQ(wheels[0].window, child);
    // The parent gets the same wParam and lParam; a screen point needs no translation on the way
    // up.
    EXPECT_EQ(wheels[1], (Logged { parent, WM_MOUSEWHEEL, wheels[0].wParam, wheels[0].lParam }));
}

TEST_F(WindowSystemTest, AFocusedTextBoxKeepsItsKeysAndItsParentSeesOnlyWhatWasTyped)
{
    Hwnd parent = makeWindow(0, 0, 300, 100);
    Hwnd edit = createWindow(0, "Edit", "", WS_CHILD | WS_VISIBLE, 10, 10, 200, 24, parent, 0, nullptr);
    ASSERT_NE(edit, 0u);
    backend.click(20, 20); // takes the focus into the edit
    ASSERT_EQ(getFocus(), edit);
    messageLog().clear();
    for (uint32_t key : { VK_SPACE, VK_UP, VK_ESCAPE, VK_RETURN })
        backend.key(key);
    backend.key('Q', ModifierControl);
    nativeEditTyped(edit, " q");
    EXPECT_TRUE(messagesOf(WM_KEYDOWN).empty()); // the log holds the parent's messages only
    // One for each character of " q". The space and Ctrl+Q sent as keys above must add none, or
    // the count would pass two.
    EXPECT_EQ(messagesOf(WM_CHAR).size(), 2u);
    EXPECT_EQ(getWindowText(edit), " q");
}

} // namespace
} // namespace plattest
