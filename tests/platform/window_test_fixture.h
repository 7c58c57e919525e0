// The fixture of the window-system tests: a fresh headless backend per test, the
// window system reset before and after, and a message log that plain window
// procedures write to.
#pragma once

#include "platform/backend/headless/headless_backend.h"
#include "platform/core/def_window_proc.h"
#include "platform/core/message_queue.h"
#include "platform/core/messages.h"
#include "platform/core/window.h"
#include "platform/core/window_class.h"
#include "platform/core/window_system.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace plattest {

struct Logged {
    plat::Hwnd window;
    uint32_t message;
    plat::Wparam wParam;
    plat::Lparam lParam;
    friend bool operator==(const Logged&, const Logged&) = default;
};

// Every message a logging procedure saw, in order.
inline std::vector<Logged>& messageLog()
{
    static std::vector<Logged> log;
    return log;
}

// The messages of the log, optionally only those of one window and leaving out the
// chatter (WM_MOVE, WM_SIZE, WM_SHOWWINDOW, focus) a test does not look at.
inline std::vector<uint32_t> loggedMessages(plat::Hwnd window = 0, bool withChatter = false)
{
    std::vector<uint32_t> messages;
    for (const Logged& entry : messageLog()) {
        if (window != 0 && entry.window != window)
            continue;
        bool chatter = entry.message == plat::WM_MOVE || entry.message == plat::WM_SIZE
            || entry.message == plat::WM_SHOWWINDOW || entry.message == plat::WM_SETFOCUS
            || entry.message == plat::WM_KILLFOCUS;
        if (chatter && !withChatter)
            continue;
        messages.push_back(entry.message);
    }
    return messages;
}

// Logs and passes everything to the default procedure.
inline plat::Lresult loggingProc(
    plat::Hwnd window, uint32_t message, plat::Wparam wParam, plat::Lparam lParam)
{
    messageLog().push_back(Logged { window, message, wParam, lParam });
    return plat::defWindowProc(window, message, wParam, lParam);
}

class WindowSystemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::resetWindowSystem();
        plat::installBackend(&backend);
        messageLog().clear();
        plat::WindowClass windowClass;
        windowClass.className = "TestWindow";
        windowClass.windowProc = loggingProc;
        ASSERT_NE(plat::registerClass(windowClass), 0u);
    }
    void TearDown() override
    {
        plat::resetWindowSystem();
        plat::installBackend(nullptr);
        messageLog().clear();
    }

    // A visible top-level window (or a child of `parent`) of the logging class.
    plat::Hwnd makeWindow(
        int32_t x, int32_t y, int32_t w, int32_t h, plat::Hwnd parent = 0, bool visible = true)
    {
        uint32_t style = (parent ? plat::WS_CHILD : plat::WS_POPUP) | (visible ? plat::WS_VISIBLE : 0);
        return plat::createWindow(0, "TestWindow", "", style, x, y, w, h, parent, 0, nullptr);
    }

    plat::HeadlessBackend backend;
};

} // namespace plattest
