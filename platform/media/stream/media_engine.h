// What the process's players share: the log ring of the engine's notes and the
// teardown thread that ends dropped streams. Thread-safe; never destroyed.
#pragma once

#include "platform/media/stream/log_ring.h"
#include "platform/media/stream/teardown_queue.h"

namespace plat {

class MediaEngine {
public:
    // The one engine; never destroyed (a stream may still be ending at exit).
    static MediaEngine& shared();

    LogRing& log() { return m_log; }
    TeardownQueue& teardown() { return m_teardown; }

private:
    MediaEngine();

    LogRing m_log;
    TeardownQueue m_teardown;
};

} // namespace plat
