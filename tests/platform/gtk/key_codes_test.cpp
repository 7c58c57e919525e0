// GDK keys as virtual keys, modifier states, and scroll events as whole wheel notches.
#include "platform/backend/gtk/key_codes.h"
#include "platform/core/keyboard.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

using namespace plat;
using namespace plat::gtk;

TEST(GtkKeyCodes, KeysTheProgramAnswersHaveTheirVirtualKeys)
{
    struct Case {
        const char* name;
        guint keyval;
        uint32_t expected;
    };
    const Case cases[] = {
        { "q", GDK_KEY_q, 'Q' },
        { "Q", GDK_KEY_Q, 'Q' },
        { "z", GDK_KEY_z, 'Z' },
        { "7", GDK_KEY_7, '7' },
        { "space", GDK_KEY_space, VK_SPACE },
        { "Return", GDK_KEY_Return, VK_RETURN },
        { "keypad Enter", GDK_KEY_KP_Enter, VK_RETURN },
        { "Escape", GDK_KEY_Escape, VK_ESCAPE },
        { "Tab", GDK_KEY_Tab, VK_TAB },
        { "Shift+Tab", GDK_KEY_ISO_Left_Tab, VK_TAB },
        { "Page_Up", GDK_KEY_Page_Up, VK_PRIOR },
        { "Page_Down", GDK_KEY_Page_Down, VK_NEXT },
        { "Home", GDK_KEY_Home, VK_HOME },
        { "keypad End", GDK_KEY_KP_End, VK_END },
        { "Left", GDK_KEY_Left, VK_LEFT },
        { "keypad Up", GDK_KEY_KP_Up, VK_UP },
        { "Right", GDK_KEY_Right, VK_RIGHT },
        { "Down", GDK_KEY_Down, VK_DOWN },
        { "AudioPlay", GDK_KEY_AudioPlay, VK_MEDIA_PLAY_PAUSE },
        { "AudioNext", GDK_KEY_AudioNext, VK_MEDIA_NEXT_TRACK },
        { "AudioPrev", GDK_KEY_AudioPrev, VK_MEDIA_PREV_TRACK },
        { "F10 stays GTK's", GDK_KEY_F10, 0 },
        { "a modifier alone", GDK_KEY_Control_L, 0 },
        { "a Chinese character", 0x1004E2D, 0 },
        { "no key", GDK_KEY_VoidSymbol, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(virtualKeyOf(c.keyval), c.expected);
    }
    EXPECT_EQ(keyModifiersOf(GDK_CONTROL_MASK | GDK_LOCK_MASK), ModifierControl);
    EXPECT_EQ(keyModifiersOf(GDK_SHIFT_MASK | GDK_MOD1_MASK), ModifierShift | ModifierAlt);
}

GdkEventScroll scroll(GdkScrollDirection direction, double deltaY = 0)
{
    GdkEventScroll event {};
    event.type = GDK_SCROLL;
    event.direction = direction;
    event.delta_y = deltaY;
    return event;
}

TEST(GtkKeyCodes, ScrollEventsBecomeWholeNotchesUpPositive)
{
    WheelAccumulator wheel;
    EXPECT_EQ(wheel.add(scroll(GDK_SCROLL_UP)), 120);
    EXPECT_EQ(wheel.add(scroll(GDK_SCROLL_DOWN)), -120);
    EXPECT_EQ(wheel.add(scroll(GDK_SCROLL_LEFT)), 0);
    // A touchpad: fractions add up to a notch, the rest waits for the next.
    EXPECT_EQ(wheel.add(scroll(GDK_SCROLL_SMOOTH, 0.4)), 0);
    EXPECT_EQ(wheel.add(scroll(GDK_SCROLL_SMOOTH, 0.4)), 0);
    EXPECT_EQ(wheel.add(scroll(GDK_SCROLL_SMOOTH, 0.4)), -120);
    EXPECT_EQ(wheel.add(scroll(GDK_SCROLL_SMOOTH, -0.2)), 0);
    EXPECT_EQ(wheel.add(scroll(GDK_SCROLL_SMOOTH, -2.0)), 240);
    // A wheel's smooth notch is 1.0.
    EXPECT_EQ(wheel.add(scroll(GDK_SCROLL_SMOOTH, -1.0)), 120);
    // A discrete step drops a partial notch.
    EXPECT_EQ(wheel.add(scroll(GDK_SCROLL_SMOOTH, 0.9)), 0);
    EXPECT_EQ(wheel.add(scroll(GDK_SCROLL_UP)), 120);
    EXPECT_EQ(wheel.add(scroll(GDK_SCROLL_SMOOTH, 0.2)), 0);
    EXPECT_EQ(wheel.add(scroll(GDK_SCROLL_SMOOTH, std::numeric_limits<double>::quiet_NaN())), 0);
    EXPECT_EQ(wheel.add(scroll(GDK_SCROLL_SMOOTH, 1e300)), 0);
}

} // namespace
