// What the process's players share: the log ring of the engine's notes and the
// teardown thread that ends dropped streams. Thread-safe; never destroyed.
#pragma once

#include "platform/media/vlc/log_ring.h"
#include "platform/media/vlc/teardown_queue.h"

namespace plat {

class VlcEngine {
public:
    // The one engine; never destroyed (a stream may still be ending at exit).
    static VlcEngine& shared();

    LogRing& log() { return m_log; }
    TeardownQueue& teardown() { return m_teardown; }

private:
    VlcEngine();

    LogRing m_log;
    TeardownQueue m_teardown;
};

} // namespace plat
