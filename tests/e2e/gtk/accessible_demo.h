// A window whose procedure answers an accessible tree as a skinned window will: a
// push button that plays and stops, the live status label it changes, a volume slider
// a list of two stations of which one is selected, and a table of two rows of a
// station's name and frequency. The GTK accessibility tests
// read it in process (ATK) and, through `e2e_gtk --accessible-demo`, over AT-SPI.
#pragma once

#include "platform/core/geometry.h"
#include "platform/core/handles.h"

#include <cstdint>

namespace gtke2e {

namespace demokeys {
constexpr uint32_t button = 1;
constexpr uint32_t status = 2;
constexpr uint32_t volume = 3;
constexpr uint32_t list = 4;
constexpr uint32_t firstStation = 5;
constexpr uint32_t secondStation = 6;
constexpr uint32_t table = 10;
constexpr uint32_t firstRow = 11; // rows 11, 12; their cells 13, 14 and 15, 16
} // namespace demokeys

struct AccessibleDemoState {
    bool playing = false;
    uint32_t selected = demokeys::firstStation;
    uint32_t selectedRow = 0;
    double volume = 30;
    bool thirdStation = false; // the list shows a third station, key 7
    bool statusAsButton = false; // the status label is shown as a push button
    int32_t clicks = 0;
    bool echo = false; // print "click" and "select <key>" on standard output
};

AccessibleDemoState& accessibleDemo();
// Registers the class (once per window system) and opens the window, shown, at `rect`
// with the title "Quorlin 无障碍".
plat::Hwnd openAccessibleDemo(const plat::Rect& rect);
// The demo alone on the display already there, for the AT-SPI script: prints "window"
// once the window is made and ends after `seconds` or when it is closed. Exit code.
int runAccessibleDemo(int seconds);

} // namespace gtke2e
