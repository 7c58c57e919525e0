// What the end-to-end programs that run the platform's message loop by hand share: the
// bounded wait (bounded_wait.h) pumping the UI thread's messages until a fact holds, and
// a hidden top-level window whose procedure receives what a component posts.
#pragma once

#include "platform/core/message_queue.h"
#include "platform/core/window.h"
#include "platform/core/window_class.h"
#include "tests/e2e/bounded_wait.h"

#include <chrono>
#include <functional>
#include <string>

namespace e2e {

// Pumps the messages until `done` holds (true) or `timeout` passes (false), looking
// again every `slice`.
inline bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout,
    std::chrono::microseconds slice = std::chrono::milliseconds(5))
{
    return waitUntil(
        [&] {
            plat::pumpMessages();
            return done();
        },
        timeout, slice);
}

// Registers `className` with `procedure` and makes a 100 x 100 pop-up of it; 0 on failure.
inline plat::Hwnd makeHostWindow(const std::string& className, plat::WndProc procedure)
{
    plat::WindowClass hostClass;
    hostClass.className = className;
    hostClass.windowProc = procedure;
    if (!plat::registerClass(hostClass))
        return 0;
    return plat::createWindow(0, className, "", plat::WS_POPUP, 0, 0, 100, 100, 0, 0, nullptr);
}

} // namespace e2e
