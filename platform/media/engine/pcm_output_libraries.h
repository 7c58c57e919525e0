// The PulseAudio (simple API) and ALSA functions the system audio output calls, as two
// tables of pointers looked up with dlopen/dlsym when the first output is opened: the
// player does not link either library, so a start that plays nothing never maps them.
// Used by pcm_output.cpp only; every pointer has the type of the header's declaration.
#pragma once

#include <alsa/asoundlib.h>
#include <pulse/error.h>
#include <pulse/simple.h>
#include <string>

namespace plat {

// Every function of a table, with the library that holds it: X(library, name).
#define QUORLIN_PULSE_FUNCTIONS(X)                                                                           \
    X(pulse, pa_strerror)                                                                                    \
    X(simple, pa_simple_new)                                                                                 \
    X(simple, pa_simple_free)                                                                                \
    X(simple, pa_simple_write)                                                                               \
    X(simple, pa_simple_get_latency)                                                                         \
    X(simple, pa_simple_flush)

#define QUORLIN_ALSA_FUNCTIONS(X)                                                                            \
    X(asound, snd_strerror)                                                                                  \
    X(asound, snd_lib_error_set_handler)                                                                     \
    X(asound, snd_pcm_open)                                                                                  \
    X(asound, snd_pcm_close)                                                                                 \
    X(asound, snd_pcm_nonblock)                                                                              \
    X(asound, snd_pcm_set_params)                                                                            \
    X(asound, snd_pcm_get_params)                                                                            \
    X(asound, snd_pcm_sw_params_malloc)                                                                      \
    X(asound, snd_pcm_sw_params_free)                                                                        \
    X(asound, snd_pcm_sw_params_current)                                                                     \
    X(asound, snd_pcm_sw_params_set_start_threshold)                                                         \
    X(asound, snd_pcm_sw_params)                                                                             \
    X(asound, snd_pcm_writei)                                                                                \
    X(asound, snd_pcm_wait)                                                                                  \
    X(asound, snd_pcm_recover)                                                                               \
    X(asound, snd_pcm_resume)                                                                                \
    X(asound, snd_pcm_delay)                                                                                 \
    X(asound, snd_pcm_drop)                                                                                  \
    X(asound, snd_pcm_prepare)

#define QUORLIN_PCM_OUTPUT_MEMBER(library, name) decltype(&::name) name = nullptr;
struct PulseFunctions {
    QUORLIN_PULSE_FUNCTIONS(QUORLIN_PCM_OUTPUT_MEMBER)
};
struct AlsaFunctions {
    QUORLIN_ALSA_FUNCTIONS(QUORLIN_PCM_OUTPUT_MEMBER)
};
#undef QUORLIN_PCM_OUTPUT_MEMBER

// The process's tables, each loaded at its first call (thread-safe; RTLD_NOW |
// RTLD_LOCAL, kept loaded for the life of the process); the same table on every later
// call. Null when the load failed, then and ever after, with `error` saying which
// library or function was missing (dlerror's text). One library can be missing and the
// other still load.
const PulseFunctions* pulseFunctions(std::string& error);
// Loading libasound also installs its error handler: libasound prints its errors to
// stderr unless told otherwise, and the player keeps the terminal quiet.
const AlsaFunctions* alsaFunctions(std::string& error);

// The newest message libasound reported on this thread (its error handler keeps it);
// empty when none since the last call, which clears it.
std::string takeAlsaMessage();

} // namespace plat
