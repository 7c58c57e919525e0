// What the registry tells the posted queue: which handles are live, so posts to a
// dead window are refused and queued ones discarded at destruction. Core only.
#pragma once

#include "platform/core/handles.h"

namespace plat {

void queueWindowCreated(Hwnd window);
void queueWindowRemoved(Hwnd window);

} // namespace plat
