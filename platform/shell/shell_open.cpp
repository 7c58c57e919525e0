// Opening addresses; see shell_open.h.
#include "platform/shell/shell_open.h"

#include "platform/backend/backend.h"
#include "platform/core/window_system.h"

namespace plat {

int32_t shellOpen(const std::string& uri)
{
    Backend* backend = installedBackend();
    if (!backend || uri.empty())
        return 0;
    for (char c : uri) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return 0;
    }
    return backend->openUri(uri) ? 1 : 0;
}

int32_t shellExecute(Hwnd, const std::string& operation, const std::string& file,
    const std::string& parameters, const std::string&, int32_t)
{
    if (!(operation.empty() || operation == "open") || !parameters.empty())
        return SE_ERR_NOASSOC;
    return shellOpen(file) ? SHELL_EXECUTE_OK : SE_ERR_FNF;
}

} // namespace plat
