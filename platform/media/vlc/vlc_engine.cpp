// The libVLC instance, its options and its log callback; see vlc_engine.h.
#include "platform/media/vlc/vlc_engine.h"

#include "platform/media/vlc/libav_loader.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vlc/vlc.h>

namespace plat {

namespace {

thread_local int32_t threadHttpStatus = 0;

// libVLC's log levels: 0 debug, 2 notice, 3 warning, 4 error. Debug and notice lines
// are many and say nothing a user of the player needs, so they are not even formatted.
void logCallback(void* data, int level, const libvlc_log_t* context, const char* format, va_list args)
{
    if (level < LIBVLC_WARNING || !format)
        return;
    char text[512];
    vsnprintf(text, sizeof text, format, args);
    // "HTTP %d error": the status of a failed HTTP request, on the input thread.
    int status = 0;
    if (std::strncmp(format, "HTTP %d error", 13) == 0 && std::sscanf(text, "HTTP %d", &status) == 1)
        threadHttpStatus = status;
    const char* module = nullptr;
    const char* header = nullptr;
    uintptr_t id = 0;
    libvlc_log_get_object(context, &module, &header, &id);
    std::string line = level >= LIBVLC_ERROR ? "error " : "warning ";
    line += module ? module : "?";
    line += ": ";
    line += text;
    auto* engine = static_cast<VlcEngine*>(data);
    engine->log().add(line);
    engine->onLogLine(module, text);
}

} // namespace

VlcEngine& VlcEngine::shared()
{
    // Never destroyed: libVLC's threads may still be stopping players at exit.
    static VlcEngine* engine = new VlcEngine;
    return *engine;
}

VlcEngine::VlcEngine()
    : m_log(256)
{
}

libvlc_instance_t* VlcEngine::instance()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_tried)
        return m_instance;
    m_tried = true;
    std::string caching = "--network-caching=" + std::to_string(networkCachingMs);
    const char* args[] = {
        "--quiet", // nothing on the terminal before the log callback is set
        "--no-video",
        "--no-xlib",
        "--no-interact", // no dialogs
        "--no-lua", // the Lua playlist probes only cost time; .asx, .m3u and .pls are built in
        "--no-metadata-network-access",
        "--no-sub-autodetect-file",
        "--no-snapshot-preview",
        "--no-osd",
        "--no-spu",
        caching.c_str(),
        // libVLC's read-ahead of a pipe (its prefetch filter) would take 16 MiB of a
        // burst, out of our cushion's bound and out of its sight; one page of it keeps
        // nearly all the audio not yet played in our cushion (stream_cushion.h).
        "--prefetch-buffer-size=4",
        "--prefetch-read-size=4096",
        // The time stretch that keeps the pitch while the cushion grows works in 10 ms
        // strides: with its default 30 ms the output fell 30 ms behind when the rate changed.
        "--scaletempo-stride=10",
    };
    // The plugin cache (plugins.dat) is kept: scanning the plugins costs seconds.
    m_instance = libvlc_new(static_cast<int>(std::size(args)), args);
    if (m_instance) {
        libvlc_log_set(m_instance, logCallback, this);
        // While the first stream connects. Not before libvlc_new: the dynamic loader
        // takes one load at a time, and libVLC loads its own modules in there.
        std::thread([] { preloadLibavcodec(); }).detach();
    } else
        m_log.add("error engine: libVLC did not start");
    return m_instance;
}

void VlcEngine::watchAudioOutput(const std::shared_ptr<WorkerInbox>& inbox, uint64_t attempt)
{
    std::lock_guard<std::mutex> lock(m_watchMutex);
    m_audioInbox = inbox;
    m_audioAttempt = attempt;
}

void VlcEngine::onLogLine(const char* module, const char* text)
{
    // The decoder's own words when neither PulseAudio nor ALSA (nor any other output
    // module) could be opened; its audio then goes nowhere while the input plays on.
    if (!module || !text || std::strcmp(module, "decoder") != 0
        || std::strcmp(text, "failed to create audio output") != 0)
        return;
    std::lock_guard<std::mutex> lock(m_watchMutex);
    if (std::shared_ptr<WorkerInbox> inbox = m_audioInbox.lock())
        inbox->pushEvent(AttemptEvent { m_audioAttempt, AttemptEvent::Kind::AudioOutputFailed, {} });
}

int32_t VlcEngine::takeThreadHttpStatus()
{
    int32_t status = threadHttpStatus;
    threadHttpStatus = 0;
    return status;
}

} // namespace plat
