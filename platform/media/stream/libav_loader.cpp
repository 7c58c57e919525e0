// Loading FFmpeg's libraries at run time; see libav_loader.h. The only place that names
// the libraries' files and the only one that sets FFmpeg's log callback; RtspSource and
// AudioDecoder call through the table.
#include "platform/media/stream/libav_loader.h"

#include "platform/media/stream/shared_library.h"

extern "C" {
#include <libavutil/macros.h>
#include <libavutil/version.h>
#include <libswresample/version.h>
}

#include <atomic>
#include <cstdarg>
#include <dlfcn.h>
#include <mutex>

namespace plat {

namespace {

// The handles one load holds, closed unless the load succeeds.
struct OpenLibraries {
    void* format = nullptr;
    void* codec = nullptr;
    void* util = nullptr;
    void* resample = nullptr;

    void close()
    {
        for (void** handle : { &format, &codec, &resample, &util })
            if (*handle) {
                dlclose(*handle);
                *handle = nullptr;
            }
    }
};

std::atomic<LibavLogSink> logSink { nullptr };
// Set before the callback is installed, never changed: the callback cannot ask for the
// process's table while the load that installs it is still running.
decltype(&::av_log_format_line2) formatLine = nullptr;

void logCallback(void* object, int level, const char* format, va_list args)
{
    LibavLogSink sink = logSink.load();
    if (!sink || level > AV_LOG_WARNING)
        return;
    char text[512];
    int prefix = 1;
    formatLine(object, level, format, args, text, sizeof text, &prefix);
    std::string_view line(text);
    while (!line.empty() && line.back() == '\n')
        line.remove_suffix(1);
    sink(level, line);
}

struct ProcessLoad {
    std::once_flag once;
    std::unique_ptr<LibavFunctions> functions;
    std::string error;
};

ProcessLoad& processLoad()
{
    // Never destroyed: a stream's thread may still decode while the process exits.
    static auto& load = *new ProcessLoad;
    std::call_once(load.once, [] {
        load.functions = loadLibav(libavSonames(), load.error);
        if (load.functions) {
            // Before anyone opens a stream: FFmpeg's default callback writes to stderr.
            formatLine = load.functions->av_log_format_line2;
            load.functions->av_log_set_callback(logCallback);
        }
    });
    return load;
}

} // namespace

LibavLibraries libavSonames()
{
    return {
        "libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR),
        "libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR),
        "libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR),
        "libswresample.so." AV_STRINGIFY(LIBSWRESAMPLE_VERSION_MAJOR),
    };
}

std::unique_ptr<LibavFunctions> loadLibav(const LibavLibraries& libraries, std::string& error)
{
    error.clear();
    OpenLibraries open;
    // In the order they depend on each other, so the first failure names the library
    // that is really missing.
    if (!(open.util = openSharedLibrary(libraries.util, error))
        || !(open.resample = openSharedLibrary(libraries.resample, error))
        || !(open.codec = openSharedLibrary(libraries.codec, error))
        || !(open.format = openSharedLibrary(libraries.format, error))) {
        open.close();
        return nullptr;
    }
    auto functions = std::make_unique<LibavFunctions>();
#define QUORLIN_LIBAV_LOOK_UP(library, name)                                                                 \
    functions->name = reinterpret_cast<decltype(functions->name)>(lookUpSymbol(open.library, #name, error));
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

void setLibavLogSink(LibavLogSink sink) { logSink.store(sink); }

} // namespace plat
