// The process-wide handle counter; see handle_counter.h.
#include "platform/core/handle_counter.h"

#include <atomic>

namespace plat {

namespace {
// Starts well above the small numbers (1, 2, ...) that callers pass by mistake, so a
// stray constant is never taken for a live handle.
std::atomic<Handle> nextHandle { 0x101 };
} // namespace

Handle newHandle() { return nextHandle.fetch_add(1, std::memory_order_relaxed); }

} // namespace plat
