// What the end-to-end programs that run the platform's message loop by hand share: a
// bounded wait that pumps the UI thread's messages until a fact holds, and a hidden
// top-level window whose procedure receives what a component posts.
#pragma once

#include "platform/core/message_queue.h"
#include "platform/core/window.h"
#include "platform/core/window_class.h"

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace e2e {

// Pumps the messages until `done` holds (true) or `timeout` passes (false), looking
// again every `slice`.
inline bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout,
    std::chrono::microseconds slice = std::chrono::milliseconds(5))
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        plat::pumpMessages();
        if (done())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(slice);
    }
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
