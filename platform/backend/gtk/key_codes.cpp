// GDK keys as virtual keys; see key_codes.h.
#include "platform/backend/gtk/key_codes.h"

#include "platform/core/keyboard.h"
#include "platform/core/messages.h"

#include <array>
#include <cmath>
#include <utility>

namespace plat::gtk {

namespace {

constexpr std::array<std::pair<guint, uint32_t>, 29> namedKeys { {
    // Shift+Tab arrives as ISO_Left_Tab; the Shift modifier says which way it goes.
    { GDK_KEY_Tab, VK_TAB },
    { GDK_KEY_ISO_Left_Tab, VK_TAB },
    { GDK_KEY_KP_Tab, VK_TAB },
    { GDK_KEY_Return, VK_RETURN },
    { GDK_KEY_KP_Enter, VK_RETURN },
    { GDK_KEY_Escape, VK_ESCAPE },
    { GDK_KEY_space, VK_SPACE },
    { GDK_KEY_KP_Space, VK_SPACE },
    { GDK_KEY_Page_Up, VK_PRIOR },
    { GDK_KEY_KP_Page_Up, VK_PRIOR },
    { GDK_KEY_Page_Down, VK_NEXT },
    { GDK_KEY_KP_Page_Down, VK_NEXT },
    { GDK_KEY_End, VK_END },
    { GDK_KEY_KP_End, VK_END },
    { GDK_KEY_Home, VK_HOME },
    { GDK_KEY_KP_Home, VK_HOME },
    { GDK_KEY_Left, VK_LEFT },
    { GDK_KEY_KP_Left, VK_LEFT },
    { GDK_KEY_Up, VK_UP },
    { GDK_KEY_KP_Up, VK_UP },
    { GDK_KEY_Right, VK_RIGHT },
    { GDK_KEY_KP_Right, VK_RIGHT },
    { GDK_KEY_Down, VK_DOWN },
    { GDK_KEY_KP_Down, VK_DOWN },
    { GDK_KEY_AudioPlay, VK_MEDIA_PLAY_PAUSE },
    { GDK_KEY_AudioPause, VK_MEDIA_PLAY_PAUSE },
    { GDK_KEY_AudioStop, VK_MEDIA_STOP },
    { GDK_KEY_AudioNext, VK_MEDIA_NEXT_TRACK },
    { GDK_KEY_AudioPrev, VK_MEDIA_PREV_TRACK },
} };

} // namespace

uint32_t virtualKeyOf(guint keyval)
{
    if (keyval >= GDK_KEY_a && keyval <= GDK_KEY_z)
        return 'A' + (keyval - GDK_KEY_a);
    if (keyval >= GDK_KEY_A && keyval <= GDK_KEY_Z)
        return 'A' + (keyval - GDK_KEY_A);
    if (keyval >= GDK_KEY_0 && keyval <= GDK_KEY_9)
        return '0' + (keyval - GDK_KEY_0);
    for (const auto& [gdkKey, virtualKey] : namedKeys)
        if (gdkKey == keyval)
            return virtualKey;
    return 0;
}

uint32_t keyModifiersOf(guint state)
{
    return ((state & GDK_SHIFT_MASK) ? ModifierShift : 0u)
        | ((state & GDK_CONTROL_MASK) ? ModifierControl : 0u) | ((state & GDK_MOD1_MASK) ? ModifierAlt : 0u);
}

int32_t WheelAccumulator::add(const GdkEventScroll& event)
{
    switch (event.direction) {
    case GDK_SCROLL_UP:
        m_pending = 0;
        return WHEEL_DELTA;
    case GDK_SCROLL_DOWN:
        m_pending = 0;
        return -WHEEL_DELTA;
    case GDK_SCROLL_SMOOTH:
        break;
    default:
        return 0; // sideways: no list scrolls sideways by the wheel
    }
    // A touchpad reports fractions of a notch; a stray NaN or a huge jump is dropped.
    if (!std::isfinite(event.delta_y) || std::fabs(event.delta_y) > 100.0)
        return 0;
    m_pending += event.delta_y;
    // Sums of fractions land a hair short of a whole notch (0.4 * 3 - 1 - 0.2 != 0).
    constexpr double slack = 1e-9;
    const double whole = std::trunc(m_pending + std::copysign(slack, m_pending));
    if (whole == 0)
        return 0;
    m_pending -= whole;
    return static_cast<int32_t>(-whole) * WHEEL_DELTA;
}

} // namespace plat::gtk
