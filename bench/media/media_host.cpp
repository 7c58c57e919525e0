// A small host of the media-player component for bench/media_compare.py: a headless
// window system, one StreamMediaPlayer whose decoded audio goes to a counting sink (and
// optionally a WAV file), and three measurements:
//   play URL SECONDS [WAV]      time from writing the URL to the first decoded audio,
//                               underruns while playing, resident memory; WAV
//                               "system" plays through the system's audio output
//                               instead (bench/network_compare.py times it there)
//   switch COUNT MS URL...      COUNT station switches MS apart over the URLs, memory in
//                               use every 250 on the way, then the growth of resident
//                               memory
//   outcome URL SECONDS [WARM]  the first final state (3, 8 or 10) of one URL within
//                               SECONDS, and the peak resident memory before and after
//                               (after the URL WARM has ended first: FFmpeg's
//                               libraries and the engine's threads are then in place)
// It runs only in a private network namespace: loopback alone, or beside it only the
// benchmark's own tap devices (named qnb...) and no default route.
#include "platform/backend/headless/headless_backend.h"
#include "platform/core/def_window_proc.h"
#include "platform/core/message_queue.h"
#include "platform/core/messages.h"
#include "platform/core/window.h"
#include "platform/core/window_class.h"
#include "platform/core/window_system.h"
#include "platform/media/stream/stream_media_player.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <malloc.h>
#include <mutex>
#include <net/if.h>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr uint32_t statusMessage = plat::WM_USER + 9;
constexpr double rate = 44100.0;
// Switches between the readings of memory a switch run prints on its way.
constexpr int readingEvery = 250;

bool hasDefaultRoute()
{
    std::ifstream routes("/proc/net/route");
    std::string device, destination, line;
    std::getline(routes, line);
    while (routes >> device >> destination) {
        if (destination == "00000000")
            return true;
        std::getline(routes, line);
    }
    return false;
}

bool privateNetwork()
{
    struct if_nameindex* names = if_nameindex();
    if (!names)
        return false;
    bool onlyLoopback = true;
    bool onlyOurs = true;
    for (struct if_nameindex* n = names; n->if_index != 0; ++n) {
        onlyLoopback = onlyLoopback && std::strcmp(n->if_name, "lo") == 0;
        onlyOurs
            = onlyOurs && (std::strcmp(n->if_name, "lo") == 0 || std::strncmp(n->if_name, "qnb", 3) == 0);
    }
    if_freenameindex(names);
    return onlyLoopback || (onlyOurs && !hasDefaultRoute());
}

long residentKb(const char* field = "VmRSS:")
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::strtol(line.c_str() + std::strlen(field), nullptr, 10);
    return -1;
}

// The sink: first audio, the output level an audio device would have had (what was
// decoded minus what real time would have played) and its dips below zero, and the
// samples as a WAV file when asked.
class Sink {
public:
    explicit Sink(const std::string& wavPath)
    {
        if (!wavPath.empty()) {
            m_wav = std::fopen(wavPath.c_str(), "wb");
            if (m_wav) {
                unsigned char header[44] = { 'R', 'I', 'F', 'F', 0xFF, 0xFF, 0xFF, 0x7F, 'W', 'A', 'V', 'E',
                    'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0, 2, 0, 0x44, 0xAC, 0, 0, 0x10, 0xB1, 2, 0, 4, 0, 16,
                    0, 'd', 'a', 't', 'a', 0xFF, 0xFF, 0xFF, 0x7F };
                std::fwrite(header, 1, sizeof header, m_wav);
                std::fflush(m_wav);
            }
        }
    }
    ~Sink()
    {
        if (m_wav)
            std::fclose(m_wav);
    }
    void feed(const int16_t* samples, uint32_t frames)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        Clock::time_point now = Clock::now();
        if (m_frames == 0)
            m_first = now;
        double level = m_frames / rate - std::chrono::duration<double>(now - m_first).count();
        if (m_frames > 0) {
            m_minLevel = std::min(m_minLevel, level);
            if (level < -0.030 && !m_dry) {
                ++m_underruns;
                m_dry = true;
            } else if (level > 0.0) {
                m_dry = false;
            }
        }
        m_frames += frames;
        if (m_wav) {
            std::fwrite(samples, sizeof(int16_t), frames * 2, m_wav);
            std::fflush(m_wav);
        }
    }
    bool started()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_frames > 0;
    }
    Clock::time_point first()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_first;
    }
    uint64_t frames()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_frames;
    }
    int underruns()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_underruns;
    }
    double minLevel()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_minLevel;
    }

private:
    std::mutex m_mutex;
    std::FILE* m_wav = nullptr;
    uint64_t m_frames = 0;
    Clock::time_point m_first {};
    double m_minLevel = 1e9;
    int m_underruns = 0;
    bool m_dry = false;
};

plat::Lresult hostProc(plat::Hwnd window, uint32_t message, plat::Wparam wParam, plat::Lparam lParam)
{
    return plat::defWindowProc(window, message, wParam, lParam);
}

template <typename Done> bool pumpUntil(Done done, std::chrono::milliseconds timeout)
{
    auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
        plat::pumpMessages();
        if (done())
            return true;
        std::this_thread::sleep_for(2ms);
    }
    return false;
}

// The system's audio output: the script hears the first audio and the gaps there, as
// for the other players, so this only plays.
int playThroughSystem(plat::Hwnd host, const std::string& url, double seconds)
{
    auto player = std::make_unique<plat::StreamMediaPlayer>(plat::StreamPlayerOptions {});
    player->setStatusChangeHandler(host, statusMessage);
    player->setUrl(url);
    pumpUntil([] { return false; }, std::chrono::milliseconds(static_cast<long>(seconds * 1000)));
    std::printf("play_state=%d\n", player->playState());
    // The engine's notes, for a look at where a start went.
    for (const std::string& line : plat::StreamMediaPlayer::recentLog())
        std::printf("log| %s\n", line.c_str());
    player.reset();
    plat::StreamMediaPlayer::waitForTeardown(10s);
    return 0;
}

int play(plat::Hwnd host, const std::string& url, double seconds, const std::string& wav)
{
    if (wav == "system")
        return playThroughSystem(host, url, seconds);
    auto sink = std::make_shared<Sink>(wav);
    plat::StreamPlayerOptions options;
    options.audioSink
        = [sink](const int16_t* samples, uint32_t frames, int64_t) { sink->feed(samples, frames); };
    auto player = std::make_unique<plat::StreamMediaPlayer>(options);
    player->setStatusChangeHandler(host, statusMessage);
    Clock::time_point written = Clock::now();
    player->setUrl(url);
    auto setUrlUs = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - written).count();
    if (!pumpUntil([&] { return sink->started(); }, 15s)) {
        std::printf("first_audio_ms=-1\n");
        return 1;
    }
    double firstMs = std::chrono::duration<double, std::milli>(sink->first() - written).count();
    std::printf("first_audio_ms=%.1f\n", firstMs);
    std::fflush(stdout);
    long rssPeak = 0;
    pumpUntil(
        [&] {
            rssPeak = std::max(rssPeak, residentKb());
            return false;
        },
        std::chrono::milliseconds(static_cast<long>(seconds * 1000)));
    double played = std::chrono::duration<double>(Clock::now() - sink->first()).count();
    std::printf("set_url_us=%ld\nplayed_s=%.1f\ndecoded_s=%.2f\nunderruns=%d\n"
                "min_level_ms=%.1f\nrss_kb=%ld\nrss_peak_kb=%ld\nplay_state=%d\n",
        static_cast<long>(setUrlUs), played, sink->frames() / rate, sink->underruns(),
        sink->minLevel() * 1000.0, residentKb(), rssPeak, player->playState());
    // How the cushion of our HTTP reader grew (stream_cushion.h).
    for (const std::string& line : plat::StreamMediaPlayer::recentLog())
        if (line.find("cushion: ") != std::string::npos)
            std::printf("%s\n", line.c_str());
    player.reset();
    plat::StreamMediaPlayer::waitForTeardown(10s);
    return 0;
}

int switchStations(plat::Hwnd host, int count, int intervalMs, const std::vector<std::string>& urls)
{
    auto sink = std::make_shared<Sink>("");
    plat::StreamPlayerOptions options;
    options.audioSink
        = [sink](const int16_t* samples, uint32_t frames, int64_t) { sink->feed(samples, frames); };
    auto player = std::make_unique<plat::StreamMediaPlayer>(options);
    player->setStatusChangeHandler(host, statusMessage);
    auto run = [&](int switches, long& slowestUs, bool readings) {
        for (int i = 0; i < switches; ++i) {
            Clock::time_point before = Clock::now();
            player->setUrl(urls[static_cast<size_t>(i) % urls.size()]);
            slowestUs = std::max(slowestUs,
                static_cast<long>(
                    std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - before).count()));
            pumpUntil([] { return false; }, std::chrono::milliseconds(intervalMs));
            if (readings && (i + 1) % readingEvery == 0) {
                std::printf("reading switches=%d anon_kb=%ld heap_in_use_kb=%zu\n", i + 1,
                    residentKb("RssAnon:"), mallinfo2().uordblks / 1024);
                std::fflush(stdout); // seen as they come when the output is a file
            }
        }
        player->stop();
        plat::StreamMediaPlayer::waitForTeardown(30s);
        pumpUntil([] { return false; }, 500ms);
    };
    long slowestUs = 0;
    run(50, slowestUs, false); // warm-up: FFmpeg's libraries, the heap's arenas and caches
    long before = residentKb();
    slowestUs = 0;
    Clock::time_point start = Clock::now();
    run(count, slowestUs, true);
    double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    long after = residentKb();
    std::printf("switches=%d\nelapsed_s=%.1f\nslowest_set_url_us=%ld\nrss_before_kb=%ld\nrss_after_kb=%ld\n"
                "rss_growth_kb=%ld\n",
        count, elapsed, slowestUs, before, after, after - before);
    player.reset();
    plat::StreamMediaPlayer::waitForTeardown(10s);
    return 0;
}

int32_t lastState = -1;

plat::Lresult outcomeHostProc(plat::Hwnd window, uint32_t message, plat::Wparam wParam, plat::Lparam lParam)
{
    if (message == statusMessage) {
        int32_t state = static_cast<int32_t>(wParam);
        if (state == 3 || state == 8 || state == 10)
            lastState = state;
        return 0;
    }
    return plat::defWindowProc(window, message, wParam, lParam);
}

// The peak (VmHWM) is what a long playlist costs even when the memory is given back.
int outcome(plat::Hwnd host, const std::string& url, double seconds, const std::string& warmUp)
{
    plat::setWindowProc(host, outcomeHostProc);
    plat::StreamPlayerOptions options;
    options.audioSink = [](const int16_t*, uint32_t, int64_t) {};
    auto player = std::make_unique<plat::StreamMediaPlayer>(options);
    player->setStatusChangeHandler(host, statusMessage);
    if (!warmUp.empty()) {
        player->setUrl(warmUp);
        pumpUntil([] { return lastState >= 0; }, 30s);
        player->stop();
        plat::StreamMediaPlayer::waitForTeardown(10s);
        pumpUntil([] { return false; }, 300ms);
        lastState = -1;
    }
    long hwmBefore = residentKb("VmHWM:");
    long rssBefore = residentKb();
    Clock::time_point written = Clock::now();
    player->setUrl(url);
    bool ended = pumpUntil(
        [] { return lastState >= 0; }, std::chrono::milliseconds(static_cast<long>(seconds * 1000)));
    double elapsed = std::chrono::duration<double>(Clock::now() - written).count();
    std::printf("outcome=%d\nelapsed_s=%.2f\nhwm_before_kb=%ld\nhwm_after_kb=%ld\nhwm_growth_kb=%ld\n"
                "rss_before_kb=%ld\nrss_after_kb=%ld\n",
        ended ? lastState : -1, elapsed, hwmBefore, residentKb("VmHWM:"), residentKb("VmHWM:") - hwmBefore,
        rssBefore, residentKb());
    player.reset();
    plat::StreamMediaPlayer::waitForTeardown(10s);
    return ended ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (!privateNetwork()) {
        std::fprintf(stderr, "media_host: run it in a private network namespace (bench/media_compare.py)\n");
        return 2;
    }
    if (argc < 3) {
        std::fprintf(stderr,
            "usage: %s play URL SECONDS [WAV|system] | switch COUNT MS URL... | outcome URL SECONDS [WARM]\n",
            argv[0]);
        return 2;
    }
    plat::HeadlessBackend backend;
    plat::installBackend(&backend);
    plat::WindowClass hostClass;
    hostClass.className = "MediaHost";
    hostClass.windowProc = hostProc;
    plat::registerClass(hostClass);
    plat::Hwnd host = plat::createWindow(0, "MediaHost", "", plat::WS_POPUP, 0, 0, 100, 100, 0, 0, nullptr);
    int result = 2;
    std::string mode = argv[1];
    if (mode == "play" && argc >= 4)
        result = play(host, argv[2], std::atof(argv[3]), argc >= 5 ? argv[4] : "");
    else if (mode == "outcome" && argc >= 4)
        result = outcome(host, argv[2], std::atof(argv[3]), argc >= 5 ? argv[4] : "");
    else if (mode == "switch" && argc >= 5)
        result = switchStations(
            host, std::atoi(argv[2]), std::atoi(argv[3]), std::vector<std::string>(argv + 4, argv + argc));
    std::fflush(stdout);
    plat::resetWindowSystem();
    plat::installBackend(nullptr);
    return result;
}
