// The message box; see message_box.h.
#include "platform/shell/message_box.h"

#include "platform/backend/backend.h"
#include "platform/core/window.h"
#include "platform/core/window_system.h"

namespace plat {

int32_t messageBox(Hwnd owner, const std::string& text, const std::string& caption, uint32_t type)
{
    Backend* backend = installedBackend();
    if (!backend || (owner != 0 && !isWindow(owner)))
        return 0;
    return backend->messageBox(owner, text, caption, type);
}

} // namespace plat
