// What the GTK backend's end-to-end tests share: one backend per process on the
// private desktop, a window class whose procedure records what it gets and answers
// as the test asks, bounded waits that keep GTK and the core's queue running, and
// the screen's pixels.
#pragma once

#include "platform/backend/gtk/gtk_backend.h"
#include "platform/core/geometry.h"
#include "platform/core/handles.h"
#include "platform/gdi/colorref.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace gtke2e {

struct Recorded {
    plat::Hwnd window = 0;
    uint32_t message = 0;
    plat::Wparam wParam = 0;
    plat::Lparam lParam = 0;
};

// How the test window's procedure answers; reset before every test.
struct TestWindowBehaviour {
    plat::Colorref fill = plat::rgb(200, 40, 40); // WM_PAINT fills the window with it
    bool allowClose = true; // WM_CLOSE destroys the window
    int32_t pressHitCode = 0; // a press runs the move/resize loop with this code
    plat::Colorref editText = plat::CLR_INVALID; // WM_CTLCOLOREDIT's text colour
    plat::Colorref editBrush = plat::CLR_INVALID; // and brush colour
    bool destroyChildOnChar = false; // a WM_CHAR from a child destroys that child
};

class GtkBackendTest : public ::testing::Test {
public:
    static plat::gtk::GtkBackend& backend();
    static TestWindowBehaviour& behaviour();
    static std::vector<Recorded>& recorded();
    static const char* className() { return "GtkE2eWindow"; }

    // Runs GTK's events and the core's messages until `done` holds, at most timeoutMs.
    static bool pumpUntil(const std::function<bool()>& done, int timeoutMs = 5000);
    static void pumpFor(int milliseconds);

    // Saves the whole screen as <name>.png in the folder QUORLIN_GTK_ARTEFACTS names
    // (nothing without it), for a person to look at.
    static void saveScreenshot(const std::string& name);
    // The screen's pixel as COLORREF.
    static plat::Colorref screenPixel(int32_t x, int32_t y);
    // Where the native window is on the screen and its size.
    static plat::Rect nativeRect(plat::Hwnd window);
    static bool nativeMapped(plat::Hwnd window);
    static unsigned long nativeXid(plat::Hwnd window);

    // The messages the procedure got, of one kind.
    static std::vector<Recorded> messagesOf(uint32_t message);

    // A command run with the session's display (xdotool); true when it exited 0.
    static bool run(const std::string& command);

protected:
    void SetUp() override;
    void TearDown() override;

    // A top-level window of the test class, shown unless told otherwise, and mapped
    // on the screen when this returns (or the test has failed).
    plat::Hwnd makeWindow(const plat::Rect& rect, bool show = true);
};

// UTF-8 bytes of a u8 literal as std::string.
inline std::string utf8(const char8_t* text) { return std::string(reinterpret_cast<const char*>(text)); }

} // namespace gtke2e
