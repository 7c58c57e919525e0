// Loading libpulse-simple, libpulse and libasound at run time; see pcm_output_libraries.h.
// The only place that names these libraries' files.
#include "platform/media/engine/pcm_output_libraries.h"

#include "platform/media/stream/shared_library.h"

#include <cstdarg>
#include <cstdio>
#include <dlfcn.h>
#include <memory>
#include <mutex>
#include <utility>

namespace plat {

namespace {

void closeAll(std::initializer_list<void*> handles)
{
    for (void* handle : handles)
        if (handle)
            dlclose(handle);
}

template <typename Functions> struct ProcessLoad {
    std::once_flag once;
    std::unique_ptr<Functions> functions;
    std::string error;
};

thread_local std::string alsaMessage;

// libasound's messages (a missing card, a bad configuration) kept for the error text
// instead of printed.
void keepAlsaMessage(const char*, int, const char*, int, const char* format, ...)
{
    if (!format)
        return;
    char text[256];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    alsaMessage = text;
}

std::unique_ptr<PulseFunctions> loadPulse(std::string& error)
{
    // libpulse first: libpulse-simple links it, so a missing libpulse is named as such.
    void* pulse = openSharedLibrary("libpulse.so.0", error);
    void* simple = pulse ? openSharedLibrary("libpulse-simple.so.0", error) : nullptr;
    auto functions = std::make_unique<PulseFunctions>();
#define QUORLIN_PULSE_LOOK_UP(library, name)                                                                 \
    functions->name = reinterpret_cast<decltype(functions->name)>(lookUpSymbol(library, #name, error));
    QUORLIN_PULSE_FUNCTIONS(QUORLIN_PULSE_LOOK_UP)
#undef QUORLIN_PULSE_LOOK_UP
    if (!error.empty()) {
        closeAll({ simple, pulse });
        return nullptr;
    }
    return functions;
}

std::unique_ptr<AlsaFunctions> loadAlsa(std::string& error)
{
    void* asound = openSharedLibrary("libasound.so.2", error);
    auto functions = std::make_unique<AlsaFunctions>();
#define QUORLIN_ALSA_LOOK_UP(library, name)                                                                  \
    functions->name = reinterpret_cast<decltype(functions->name)>(lookUpSymbol(library, #name, error));
    QUORLIN_ALSA_FUNCTIONS(QUORLIN_ALSA_LOOK_UP)
#undef QUORLIN_ALSA_LOOK_UP
    if (!error.empty()) {
        closeAll({ asound });
        return nullptr;
    }
    functions->snd_lib_error_set_handler(keepAlsaMessage);
    return functions;
}

} // namespace

const PulseFunctions* pulseFunctions(std::string& error)
{
    // Never destroyed: a stream's thread may still write while the process exits.
    static auto& load = *new ProcessLoad<PulseFunctions>;
    std::call_once(load.once, [] { load.functions = loadPulse(load.error); });
    error = load.error;
    return load.functions.get();
}

const AlsaFunctions* alsaFunctions(std::string& error)
{
    // Never destroyed: a stream's thread may still write while the process exits.
    static auto& load = *new ProcessLoad<AlsaFunctions>;
    std::call_once(load.once, [] { load.functions = loadAlsa(load.error); });
    error = load.error;
    return load.functions.get();
}

std::string takeAlsaMessage() { return std::exchange(alsaMessage, {}); }

} // namespace plat
