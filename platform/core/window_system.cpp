// The installed backend; see window_system.h. Reset lives with the registry
// (window_lifecycle.cpp).
#include "platform/core/window_system.h"

#include <atomic>

namespace plat {

namespace {
// Atomic because postMessage reads it from other threads to wake the backend.
std::atomic<Backend*> currentBackend { nullptr };
} // namespace

void installBackend(Backend* backend) { currentBackend.store(backend, std::memory_order_release); }

Backend* installedBackend() { return currentBackend.load(std::memory_order_acquire); }

} // namespace plat
