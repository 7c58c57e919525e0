// The one bounded wait of the end-to-end programs: look until a fact holds or the time
// is up. message_pump.h pumps the UI thread's messages with it; the harnesses wait with
// it for their servers, children and desktops.
#pragma once

#include <chrono>
#include <thread>

namespace e2e {

// Asks `done` until it holds (true) or `timeout` passes (false), again every `slice`.
template <typename Done>
bool waitUntil(Done&& done, std::chrono::milliseconds timeout,
    std::chrono::microseconds slice = std::chrono::milliseconds(5))
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (done())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(slice);
    }
}

} // namespace e2e
