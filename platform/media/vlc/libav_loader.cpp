// Loading libavformat, libavcodec and libavutil at run time; see libav_loader.h.
// The only place that names the libraries' files; RtspSource calls through the table.
#include "platform/media/vlc/libav_loader.h"

extern "C" {
#include <libavutil/macros.h>
#include <libavutil/version.h>
}

#include <dlfcn.h>
#include <mutex>

namespace plat {

namespace {

// The handles one load holds, closed unless the load succeeds.
struct OpenLibraries {
    void* format = nullptr;
    void* codec = nullptr;
    void* util = nullptr;

    void close()
    {
        for (void** handle : { &format, &codec, &util })
            if (*handle) {
                dlclose(*handle);
                *handle = nullptr;
            }
    }
};

void* openLibrary(const std::string& name, std::string& error)
{
    // Every symbol bound now: a library that lacks one fails here, not at a call.
    void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = dlerror();
        error = reason ? reason : "cannot open " + name;
    }
    return handle;
}

void* lookUp(void* library, const char* name, std::string& error)
{
    dlerror();
    void* address = dlsym(library, name);
    if (!address && error.empty()) {
        const char* reason = dlerror();
        error = reason ? reason : std::string("no function ") + name;
    }
    return address;
}

struct ProcessLoad {
    std::once_flag once;
    std::unique_ptr<LibavFunctions> functions;
    std::string error;
};

ProcessLoad& processLoad()
{
    static ProcessLoad load;
    std::call_once(load.once, [] { load.functions = loadLibav(libavSonames(), load.error); });
    return load;
}

} // namespace

LibavLibraries libavSonames()
{
    return {
        "libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR),
        "libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR),
        "libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR),
    };
}

std::unique_ptr<LibavFunctions> loadLibav(const LibavLibraries& libraries, std::string& error)
{
    error.clear();
    OpenLibraries open;
    // In the order they depend on each other, so the first failure names the library
    // that is really missing.
    if (!(open.util = openLibrary(libraries.util, error))
        || !(open.codec = openLibrary(libraries.codec, error))
        || !(open.format = openLibrary(libraries.format, error))) {
        open.close();
        return nullptr;
    }
    auto functions = std::make_unique<LibavFunctions>();
#define QUORLIN_LIBAV_LOOK_UP(library, name)                                                                 \
    functions->name = reinterpret_cast<decltype(functions->name)>(lookUp(open.library, #name, error));
    QUORLIN_LIBAV_FUNCTIONS(QUORLIN_LIBAV_LOOK_UP)
#undef QUORLIN_LIBAV_LOOK_UP
    if (!error.empty()) {
        open.close();
        return nullptr;
    }
    return functions;
}

const LibavFunctions* libavFunctions() { return processLoad().functions.get(); }

const std::string& libavLoadError() { return processLoad().error; }

bool preloadLibavcodec()
{
    // Never closed: the mapping is what is wanted, and dlopen counts references.
    return dlopen(libavSonames().codec.c_str(), RTLD_NOW | RTLD_LOCAL) != nullptr;
}

} // namespace plat
