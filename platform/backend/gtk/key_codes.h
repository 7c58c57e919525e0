// GDK's keys and modifier states as the core's virtual keys and KeyModifier bits.
// Used by the top-level windows' key and scroll handlers.
#pragma once

#include <cstdint>
#include <gtk/gtk.h>

namespace plat::gtk {

// The virtual key of a GDK key value: letters and digits as 'A'..'Z' and '0'..'9'
// (any case), the keypad's as the main keys, the desktop's play / next / previous keys
// as the media keys; 0 for a key the program does not answer (Tab, say, which GTK keeps
// for moving the focus into a text box).
uint32_t virtualKeyOf(guint keyval);

// Shift, Control and Alt of a GDK modifier state.
uint32_t keyModifiersOf(guint state);

// Turns GDK scroll events into whole wheel notches: a discrete step is one notch, smooth
// deltas (1.0 a notch, down positive) add up until a notch is complete. Returns the
// wheel delta to report (120 a notch, up positive), 0 while a notch is still partial.
class WheelAccumulator {
public:
    int32_t add(const GdkEventScroll& event);

private:
    double m_pending = 0; // smooth notches not yet reported, down positive
};

} // namespace plat::gtk
