// The one counter behind every handle of the platform (windows, device contexts,
// drawing objects, classes, message payloads). Handles are never reused within a run.
#pragma once

#include "platform/core/handles.h"

namespace plat {

// A new handle, never 0 and never handed out before in this process. Thread-safe.
Handle newHandle();

} // namespace plat
