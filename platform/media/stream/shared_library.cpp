// Run-time loading of shared libraries; see shared_library.h.
#include "platform/media/stream/shared_library.h"

#include <dlfcn.h>

namespace plat {

void* openSharedLibrary(const std::string& name, std::string& error)
{
    void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    // An error text already there is kept, so a caller passing one string through several calls
    // ends up with the first failure.
    if (!handle && error.empty()) {
        const char* reason = dlerror();
        error = reason ? reason : "cannot open " + name;
    }
    return handle;
}

void* lookUpSymbol(void* library, const char* name, std::string& error)
{
    if (!library)
        return nullptr;
    // Clears any older error, so that the text read after a null result belongs to this lookup.
    dlerror();
    void* address = dlsym(library, name);
    if (!address && error.empty()) {
        const char* reason = dlerror();
        error = reason ? reason : std::string("no function ") + name;
    }
    return address;
}

} // namespace plat
