// Opening an address in the user's browser (the "open" verb of the shell). The
// address goes to the backend as one text, never through a command line, so
// nothing in it is ever run as a command. UI thread only.
#pragma once

#include "platform/core/handles.h"

#include <cstdint>
#include <string>

namespace plat {

// ShellExecute's results: above 32 is success.
constexpr int32_t SE_ERR_FNF = 2;
constexpr int32_t SE_ERR_NOASSOC = 31;
constexpr int32_t SHELL_EXECUTE_OK = 42;

// Hands the address (GBK; usually plain ASCII) to the desktop. 1 when the backend
// accepted it, 0 for an empty address, one holding control characters (a NUL, CR or
// LF would let one text stand for two), or no backend.
int32_t shellOpen(const std::string& uri);

// The shell call as the application makes it: `operation` "open" (or empty) with no
// parameters opens `file` as shellOpen does; `owner`, `directory` and `showCode` are
// accepted and not needed. SHELL_EXECUTE_OK when accepted, SE_ERR_FNF when the
// address was refused, SE_ERR_NOASSOC for another operation or any parameters.
int32_t shellExecute(Hwnd owner, const std::string& operation, const std::string& file,
    const std::string& parameters, const std::string& directory, int32_t showCode);

} // namespace plat
