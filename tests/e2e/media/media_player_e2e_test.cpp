// The media player against real local peers: files and an endless stream over
// HTTP, playlists, MMS over HTTP from VLC's stream output (with and without a port),
// RTSP from VLC's RTSP output, ICY stations read by our own reader (titles in GBK,
// GB18030 and UTF-8, metadata out of step), live and ended HLS from ffmpeg's muxer
// read by our HLS reader, and servers that refuse, stay silent,
// answer 404 or 503, send garbage or cut a stream short, redirect or list local files
// and devices, or serve a playlist of 200,000 entries. Audio is checked for real: the decoded
// samples reach a sink that counts them and measures the tone's frequency. Each test
// runs in its own loopback-only network namespace (see e2e_main.cpp).
#include "local_peers.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/core/def_window_proc.h"
#include "platform/core/message_queue.h"
#include "platform/core/messages.h"
#include "platform/core/window.h"
#include "platform/core/window_class.h"
#include "platform/core/window_system.h"
#include "platform/media/stream/stream_media_player.h"
#include "tests/e2e/bounded_wait.h"
#include "tests/e2e/message_pump.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <mutex>
#include <set>
#include <sys/mount.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using e2e::TestHttpServer;
using Route = TestHttpServer::Route;
using Kind = TestHttpServer::Kind;

constexpr uint32_t statusMessage = plat::WM_USER + 5;
constexpr uint32_t titleMessage = plat::WM_USER + 6;
constexpr uint16_t livePort = 8001;
constexpr uint16_t refusedPort = 8009; // nothing listens there
constexpr int sampleRate = 44100;

// Counts decoded frames and sign changes of the left channel, and keeps the lowest
// level an audio device would have had (audio decoded minus real time since the first
// frame), on the playback thread.
class AudioProbe {
public:
    void feed(const int16_t* samples, uint32_t frames)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        Clock::time_point now = Clock::now();
        if (m_frames == 0) {
            m_first = now;
            m_lowest = 0.0;
        } else {
            double level = static_cast<double>(m_frames) / sampleRate
                - std::chrono::duration<double>(now - m_first).count();
            m_lowest = std::min(m_lowest, level);
        }
        for (uint32_t i = 0; i < frames; ++i) {
            int sign = samples[2 * i] > 64 ? 1 : samples[2 * i] < -64 ? -1 : 0;
            if (sign != 0) {
                if (m_sign != 0 && sign != m_sign)
                    ++m_crossings;
                m_sign = sign;
            }
        }
        m_frames += frames;
    }
    void reset()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_frames = 0;
        m_crossings = 0;
        m_sign = 0;
    }
    uint64_t frames()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_frames;
    }
    Clock::time_point firstAudio()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_first;
    }
    // Seconds; below zero, what a device would have missed in the worst moment since the
    // last reset.
    double lowestLevel()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lowest;
    }
    // The tone's frequency in Hz over what was fed since the last reset; 0 without audio.
    double frequency()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_frames ? m_crossings / 2.0 / (static_cast<double>(m_frames) / sampleRate) : 0.0;
    }

private:
    std::mutex m_mutex;
    uint64_t m_frames = 0;
    uint64_t m_crossings = 0;
    int m_sign = 0;
    Clock::time_point m_first {};
    double m_lowest = 0.0;
};

struct StatusEvent {
    int32_t state;
    int32_t playState;
    Clock::time_point at;
    uint64_t frames; // decoded frames when the event was handled
    size_t write; // how many URL writes came before it
};

class MediaPlayerE2e;
MediaPlayerE2e* fixture = nullptr;

class MediaPlayerE2e : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::resetWindowSystem();
        plat::installBackend(&backend);
        host = e2e::makeHostWindow("MediaE2eHost", hostProc);
        ASSERT_NE(host, 0u);
        fixture = this;
        ASSERT_FALSE(folder.path().empty());
        ASSERT_NE(http.start(), 0);
    }

    void TearDown() override
    {
        player.reset();
        EXPECT_TRUE(plat::StreamMediaPlayer::waitForTeardown(15s)) << "streams still stopping";
        http.stop();
        fixture = nullptr;
        plat::resetWindowSystem();
        plat::installBackend(nullptr);
        if (HasFailure())
            for (const std::string& line : plat::StreamMediaPlayer::recentLog())
                std::printf("  log| %s\n", line.c_str());
    }

    void makePlayer(std::chrono::milliseconds noAudioTimeout = plat::noAudioTimeout)
    {
        plat::StreamPlayerOptions options;
        std::shared_ptr<AudioProbe> sharedProbe = probe;
        options.audioSink = [sharedProbe](const int16_t* samples, uint32_t frames, int64_t) {
            sharedProbe->feed(samples, frames);
        };
        options.noAudioTimeout = noAudioTimeout;
        options.cushionGrowRate = growRate;
        player = std::make_unique<plat::StreamMediaPlayer>(options);
        ASSERT_EQ(player->setStatusChangeHandler(host, statusMessage), 1);
        ASSERT_EQ(player->setNowPlayingHandler(host, titleMessage), 1);
    }

    static plat::Lresult hostProc(
        plat::Hwnd window, uint32_t message, plat::Wparam wParam, plat::Lparam lParam)
    {
        if (message == statusMessage && fixture) {
            fixture->events.push_back({ static_cast<int32_t>(wParam), fixture->player->playState(),
                Clock::now(), fixture->probe->frames(), fixture->writes });
            return 0;
        }
        if (message == titleMessage && fixture) {
            fixture->titles.push_back(fixture->player->nowPlaying());
            return 0;
        }
        return plat::defWindowProc(window, message, wParam, lParam);
    }

    void write(const std::string& url)
    {
        ++writes;
        player->setUrl(url);
    }

    // Pumps the UI thread's messages until `done` holds or `timeout` passes.
    static bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout)
    {
        return e2e::pumpUntil(done, timeout);
    }
    bool seen(int32_t state, size_t from = 0) const
    {
        for (size_t i = from; i < events.size(); ++i)
            if (events[i].state == state)
                return true;
        return false;
    }
    bool waitForState(int32_t state, std::chrono::milliseconds timeout)
    {
        return pumpUntil([&] { return seen(state); }, timeout);
    }
    // Waits for the first of the final codes (3 playing, 8, 10) among the events from
    // index `from` on; -1 if none came.
    int32_t waitForOutcome(std::chrono::milliseconds timeout, size_t from = 0)
    {
        int32_t outcome = -1;
        pumpUntil(
            [&] {
                for (size_t i = from; i < events.size(); ++i)
                    if (int32_t state = events[i].state; state == 3 || state == 8 || state == 10) {
                        outcome = state;
                        return true;
                    }
                return false;
            },
            timeout);
        return outcome;
    }
    // Plays `url`, which must fail with 8 and never play a frame, then waits until the
    // attempt is torn down (whatever it opened is closed by then).
    void expectRefusedAndTornDown(const std::string& url)
    {
        events.clear();
        probe->reset();
        write(url);
        EXPECT_EQ(waitForOutcome(10s), 8) << "states: " << testing::PrintToString(states());
        EXPECT_FALSE(seen(3));
        EXPECT_EQ(probe->frames(), 0u);
        player->stop();
        ASSERT_TRUE(plat::StreamMediaPlayer::waitForTeardown(10s));
    }
    const StatusEvent* firstEvent(int32_t state) const
    {
        for (const StatusEvent& e : events)
            if (e.state == state)
                return &e;
        return nullptr;
    }
    std::vector<int32_t> states() const
    {
        std::vector<int32_t> list;
        for (const StatusEvent& e : events)
            list.push_back(e.state);
        return list;
    }

    // Plays for `span` after the first audio and checks that the tone is the right one
    // and that audio kept coming at the stream's pace.
    void expectTone(int frequency, std::chrono::milliseconds span = 1500ms)
    {
        ASSERT_TRUE(pumpUntil([&] { return probe->frames() > 0; }, 3s)) << "no decoded audio";
        probe->reset();
        auto start = Clock::now();
        pumpUntil([] { return false; }, span);
        double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        double frames = static_cast<double>(probe->frames());
        EXPECT_GT(frames, 0.4 * seconds * sampleRate) << "audio stopped coming";
        EXPECT_NEAR(probe->frequency(), frequency, frequency * 0.05);
    }

    void serveTone(const std::string& path, int frequency, double seconds, const char* type)
    {
        std::string name = path.substr(1);
        std::vector<std::string> codec = std::string(type) == "audio/ogg"
            ? std::vector<std::string> { "-c:a", "libvorbis", "-f", "ogg" }
            : std::vector<std::string> { "-c:a", "libmp3lame", "-b:a", "128k", "-f", "mp3" };
        ASSERT_TRUE(e2e::makeTone(folder.file(name), frequency, seconds, codec));
        http.route(path, Route::fromFile(folder.file(name), type));
    }

    bool startLiveStream(int frequency)
    {
        return live.start(e2e::liveMp3Server(livePort, frequency), folder.file("live.log"))
            && e2e::waitForListening(livePort, 10s);
    }
    std::string liveUrl() const { return "http://127.0.0.1:" + std::to_string(livePort) + "/live.mp3"; }

    // VLC, as nobody, streaming a looping tone file with a stream-output chain.
    bool startVlcServer(const std::string& file, const std::string& chain, uint16_t port)
    {
        if (geteuid() != 0)
            return false;
        std::vector<std::string> argv
            = e2e::asNobody({ "cvlc", "-q", "--no-interact", "--loop", file, "--sout", chain });
        return vlcServer.start(argv, folder.file("vlc.log")) && e2e::waitForListening(port, 10s);
    }

    plat::HeadlessBackend backend;
    plat::Hwnd host = 0;
    e2e::TempFolder folder;
    TestHttpServer http;
    e2e::ChildProcess live;
    e2e::ChildProcess vlcServer;
    std::shared_ptr<AudioProbe> probe = std::make_shared<AudioProbe>();
    std::unique_ptr<plat::StreamMediaPlayer> player;
    std::vector<StatusEvent> events;
    std::vector<std::string> titles; // nowPlaying() at each now-playing event
    size_t writes = 0;
    double growRate = plat::growRate; // of the next makePlayer()
};

// --- HTTP files and streams -------------------------------------------------------

TEST_F(MediaPlayerE2e, FilesOverHttpPlayTheirToneThenEnd)
{
    struct Case {
        const char* name;
        const char* path;
        const char* type;
        int frequency;
    };
    const Case cases[] = {
        { "mp3", "/tone.mp3", "audio/mpeg", 1000 },
        { "ogg", "/tone.ogg", "audio/ogg", 660 },
    };
    makePlayer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        serveTone(c.path, c.frequency, 3.0, c.type);
        events.clear();
        probe->reset();
        write(http.url(c.path));
        EXPECT_EQ(player->playState(), 9) << "opening as soon as the URL is written";
        ASSERT_EQ(waitForOutcome(10s), 3);
        expectTone(c.frequency, 1000ms);
        ASSERT_TRUE(waitForState(8, 10s)) << "the end of the file";
        EXPECT_EQ(events.front().state, 9);
        EXPECT_EQ(events.back().state, 8);
        EXPECT_EQ(player->playState(), 8);
    }
}

TEST_F(MediaPlayerE2e, EndlessStreamPlaysSteadilyAndStopsOnRequest)
{
    ASSERT_TRUE(startLiveStream(1000));
    makePlayer();
    write(liveUrl());
    ASSERT_EQ(waitForOutcome(10s), 3);
    const StatusEvent* playing = firstEvent(3);
    EXPECT_EQ(playing->playState, 3);
    expectTone(1000, 3000ms);

    player->stop();
    EXPECT_EQ(player->playState(), 1);
    ASSERT_TRUE(waitForState(1, 2s));
    ASSERT_TRUE(plat::StreamMediaPlayer::waitForTeardown(5s));
    uint64_t frames = probe->frames();
    pumpUntil([] { return false; }, 300ms);
    EXPECT_EQ(probe->frames(), frames) << "audio after stop";
    EXPECT_EQ(events.back().state, 1);
}

TEST_F(MediaPlayerE2e, PlayRestartsTheCurrentUrl)
{
    serveTone("/tone.mp3", 1000, 20.0, "audio/mpeg");
    makePlayer();
    write(http.url("/tone.mp3"));
    ASSERT_EQ(waitForOutcome(10s), 3);
    player->stop();
    ASSERT_TRUE(waitForState(1, 2s));
    events.clear();
    player->play();
    EXPECT_EQ(player->playState(), 9);
    EXPECT_EQ(player->url(), http.url("/tone.mp3"));
    ASSERT_EQ(waitForOutcome(10s), 3);
    EXPECT_EQ(http.requests("/tone.mp3"), 2);
    expectTone(1000, 800ms);
}

// A live stream (no length) that breaks off after it played is asked for again: the
// station comes back at once each time, so the listener hears on with no buffering
// shown; after three tries in a row the stream ends.
TEST_F(MediaPlayerE2e, ALiveStreamThatBreaksOffIsAskedForAgain)
{
    ASSERT_TRUE(e2e::makeTone(folder.file("long.mp3"), 1000, 10.0, { "-c:a", "libmp3lame", "-b:a", "128k" }));
    // About 1.5 s of a 10 s stream, sent without a length, then the connection closes.
    http.route("/cut.mp3", Route::cutShort(folder.file("long.mp3"), "audio/mpeg", 24000));
    makePlayer();
    write(http.url("/cut.mp3"));
    ASSERT_EQ(waitForOutcome(10s), 3);
    ASSERT_TRUE(pumpUntil([&] { return http.requests("/cut.mp3") >= 2; }, 10s)) << "asked for again";
    ASSERT_TRUE(waitForState(8, 30s));
    EXPECT_EQ(http.requests("/cut.mp3"), 4) << "the first connection and three more";
    EXPECT_GT(probe->frames(), 4 * 0.8 * sampleRate) << "the audio of every connection was played";
    EXPECT_EQ(states().front(), 9);
    EXPECT_FALSE(seen(6, 2)) << "quick reconnections show no buffering";
    EXPECT_EQ(events.back().state, 8);
}

// The station breaks off after it played for a while (in real time) and does not come
// back (it answers 503 from then on): the status shows buffering while it is asked
// again, then the end (8), within about ten seconds of the break.
TEST_F(MediaPlayerE2e, AStreamThatDoesNotComeBackEndsAfterItsTries)
{
    ASSERT_TRUE(e2e::makeTone(folder.file("tone.mp3"), 1000, 4.0, { "-c:a", "libmp3lame", "-b:a", "128k" }));
    http.route("/drops.mp3",
        Route::icy(folder.file("tone.mp3"), 8000, { "Live" }, e2e::TestHttpServer::IcyFlaw::Closes));
    makePlayer();
    write(http.url("/drops.mp3"));
    ASSERT_EQ(waitForOutcome(10s), 3);
    http.route("/drops.mp3", Route::status(503));
    const size_t playing = events.size();
    ASSERT_TRUE(waitForState(8, 30s)) << ::testing::PrintToString(states());
    const StatusEvent& end = events.back();
    EXPECT_EQ(end.state, 8);
    EXPECT_TRUE(seen(6, playing)) << "buffering while it is asked again";
    EXPECT_EQ(http.requests("/drops.mp3"), 4);
    EXPECT_LT(end.at - events[playing - 1].at, 16s);
}

// A never-connected address still fails at once: nothing is asked again.
TEST_F(MediaPlayerE2e, AnAddressThatNeverPlayedIsNotAskedAgain)
{
    http.route("/gone.mp3", Route::status(503));
    makePlayer();
    write(http.url("/gone.mp3"));
    EXPECT_EQ(waitForOutcome(10s), 10) << "a server error, as before";
    EXPECT_EQ(http.requests("/gone.mp3"), 1);
}

// --- playlists --------------------------------------------------------------------

TEST_F(MediaPlayerE2e, PlaylistsPlayTheirEntriesAndReportPlayingOnlyForRealAudio)
{
    serveTone("/tone.mp3", 880, 30.0, "audio/mpeg");
    std::string dead = "http://127.0.0.1:" + std::to_string(refusedPort) + "/dead.mp3";
    std::string alive = http.url("/tone.mp3");
    struct Case {
        const char* name;
        const char* path;
        const char* type;
        std::string body;
    };
    const Case cases[] = {
        { "asx, first entry dead", "/two.asx", "video/x-ms-asf",
            "<asx version=\"3.0\">\r\n<title>Test</title>\r\n<entry><ref href=\"" + dead
                + "\"/></entry>\r\n<entry><ref href=\"" + alive + "\"/></entry>\r\n</asx>\r\n" },
        { "m3u", "/one.m3u", "audio/x-mpegurl", "#EXTM3U\n#EXTINF:-1,Test\n" + alive + "\n" },
        { "pls, first entry dead", "/two.pls", "audio/x-scpls",
            "[playlist]\nNumberOfEntries=2\nFile1=" + dead + "\nFile2=" + alive + "\nVersion=2\n" },
    };
    makePlayer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        http.route(c.path, Route::fromText(c.body, c.type));
        events.clear();
        probe->reset();
        write(http.url(c.path));
        ASSERT_EQ(waitForOutcome(10s), 3) << "states so far: " << testing::PrintToString(states());
        const StatusEvent* playing = firstEvent(3);
        ASSERT_TRUE(pumpUntil([&] { return probe->frames() > 0; }, 2s));
        // Playing means decoded audio: the first samples follow the event at once (the
        // bound leaves room for a loaded machine; a playlist "playing" on its own would
        // bring no samples at all).
        EXPECT_LT(probe->firstAudio() - playing->at, 2000ms);
        expectTone(880, 800ms);
    }
}

TEST_F(MediaPlayerE2e, EndlessStreamBehindAnM3uPlaylist)
{
    ASSERT_TRUE(startLiveStream(1000));
    http.route("/live.m3u", Route::fromText(liveUrl() + "\n", "audio/x-mpegurl"));
    makePlayer();
    write(http.url("/live.m3u"));
    ASSERT_EQ(waitForOutcome(10s), 3);
    expectTone(1000, 1500ms);
}

// Whether a reader ever opens a FIFO: a writer's non-blocking open succeeds only while
// one has it open. Watched on a thread of its own until the watcher goes.
class FifoWatch {
public:
    explicit FifoWatch(std::string path)
        : m_path(std::move(path))
    {
        m_ok = mkfifo(m_path.c_str(), 0666) == 0;
        chmod(m_path.c_str(), 0666);
        m_thread = std::thread([this] {
            while (!m_stop.load()) {
                int fd = open(m_path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) {
                    m_opened = true;
                    close(fd);
                }
                e2e::waitUntil([this] { return m_stop.load(); }, 2ms, 1ms);
            }
        });
    }
    ~FifoWatch()
    {
        m_stop = true;
        m_thread.join();
    }
    bool ok() const { return m_ok; }
    // Whether it was opened since the last call.
    bool opened() { return m_opened.exchange(false); }

private:
    std::string m_path;
    bool m_ok = false;
    std::atomic<bool> m_stop { false };
    std::atomic<bool> m_opened { false };
    std::thread m_thread;
};

// --- HLS: read by our own HLS reader -----------------------------------------------

// How many segments the media playlist `path` lists now.
int listedSegments(const std::string& path)
{
    std::ifstream in(path);
    int count = 0;
    for (std::string line; std::getline(in, line);)
        count += line.rfind("#EXTINF:", 0) == 0;
    return count;
}

bool waitForSegments(const std::string& path, int count, std::chrono::milliseconds timeout)
{
    return e2e::waitUntil([&] { return listedSegments(path) >= count; }, timeout, 100ms);
}

std::string makeFolder(const e2e::TempFolder& folder, const std::string& name)
{
    std::string path = folder.file(name);
    mkdir(path.c_str(), 0755);
    return path;
}

// Puts an ID3 tag before the file's bytes, as packed audio segments carry their
// timestamp (a PRIV frame).
bool prependId3(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string audio((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (audio.empty())
        return false;
    std::string owner = "com.apple.streaming.transportStreamTimestamp";
    std::string frame = "PRIV" + std::string("\0\0\0", 3) + static_cast<char>(owner.size() + 9)
        + std::string("\0\0", 2) + owner + std::string(1, '\0') + std::string("\0\0\0\0\0\0\x1F\x40", 8);
    std::string tag = "ID3" + std::string("\x04\0\0\0\0\0", 6) + static_cast<char>(frame.size()) + frame;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << tag << audio;
    return true;
}

// A live stream of ffmpeg's HLS muxer, and a master playlist over two variants of it:
// the player starts a few segments behind the live edge (the oldest listed is never
// asked for), keeps up with the reloads, and plays the variant the rule picks (the
// lowest audio variant at or above 48 kbit/s; each variant has its own tone).
TEST_F(MediaPlayerE2e, LiveHlsPlaysThroughOurReaderNearTheLiveEdge)
{
    struct Case {
        const char* name;
        std::vector<int> frequencies;
        std::string playlist; // what the player is given
        std::string media; // the media playlist played
        std::string other; // a variant never asked for
        std::string firstSegment;
        int tone;
    };
    const Case cases[] = {
        { "media playlist", { 660 }, "out.m3u8", "out.m3u8", "", "seg0.ts", 660 },
        { "master playlist", { 440, 880 }, "master.m3u8", "v1.m3u8", "v0.m3u8", "v1_seg0.ts", 880 },
    };
    makePlayer();
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string name = "live" + std::to_string(++round);
        std::string dir = makeFolder(folder, name);
        std::string prefix = "/" + name + "/";
        http.route(prefix, Route::folder(dir));
        e2e::ChildProcess writer;
        ASSERT_TRUE(writer.start(e2e::liveHlsWriter(dir, c.frequencies), dir + ".log"));
        ASSERT_TRUE(waitForSegments(dir + "/" + c.media, 4, 20s)) << "ffmpeg wrote no live playlist";
        events.clear();
        probe->reset();
        write(http.url(prefix + c.playlist));
        ASSERT_EQ(waitForOutcome(10s), 3) << "states: " << testing::PrintToString(states());
        // Long enough for several reloads of a playlist of one-second segments.
        expectTone(c.tone, 3500ms);
        EXPECT_FALSE(seen(8));
        EXPECT_GE(http.requests(prefix + c.media), 3) << "the playlist was not reloaded";
        if (!c.other.empty()) {
            EXPECT_EQ(http.requests(prefix + c.other), 0);
        }
        EXPECT_EQ(http.requests(prefix + c.firstSegment), 0) << "started at the oldest segment listed";
        player->stop();
        ASSERT_TRUE(plat::StreamMediaPlayer::waitForTeardown(10s));
    }
}

// A live stream whose playlist stops growing (its writer was killed) plays what it has,
// shows buffering once that has run out, and then ends as a silent station does.
TEST_F(MediaPlayerE2e, ALiveHlsStreamThatStopsGrowingBuffersThenEnds)
{
    std::string dir = makeFolder(folder, "live");
    http.route("/live/", Route::folder(dir));
    e2e::ChildProcess writer;
    ASSERT_TRUE(writer.start(e2e::liveHlsWriter(dir, { 550 }), dir + ".log"));
    ASSERT_TRUE(waitForSegments(dir + "/out.m3u8", 4, 20s));
    makePlayer();
    write(http.url("/live/out.m3u8"));
    ASSERT_EQ(waitForOutcome(10s), 3) << "states: " << testing::PrintToString(states());
    expectTone(550, 1000ms);
    // Killed: a writer that is only stopped ends its playlist (#EXT-X-ENDLIST).
    kill(writer.pid(), SIGKILL);
    writer.stop();
    size_t playing = events.size();
    ASSERT_TRUE(pumpUntil([&] { return seen(6, playing); }, 10s)) << testing::PrintToString(states());
    EXPECT_EQ(waitForOutcome(20s, playing), 8) << testing::PrintToString(states());
}

// The server of a live stream refuses its playlist for a moment: the reader asks again
// and the audio goes on. When it keeps refusing, the stream ends after a few tries.
TEST_F(MediaPlayerE2e, ALiveHlsPlaylistRefusedForAMomentIsAskedAgain)
{
    std::string dir = makeFolder(folder, "live");
    http.route("/live/", Route::folder(dir));
    e2e::ChildProcess writer;
    ASSERT_TRUE(writer.start(e2e::liveHlsWriter(dir, { 990 }), dir + ".log"));
    ASSERT_TRUE(waitForSegments(dir + "/out.m3u8", 4, 20s));
    makePlayer();
    write(http.url("/live/out.m3u8"));
    ASSERT_EQ(waitForOutcome(10s), 3) << "states: " << testing::PrintToString(states());
    expectTone(990, 1000ms);

    http.route("/live/out.m3u8", Route::status(503));
    pumpUntil([] { return false; }, 1500ms);
    http.route("/live/out.m3u8", Route::fromFile(dir + "/out.m3u8", "application/vnd.apple.mpegurl"));
    expectTone(990, 3000ms);
    EXPECT_FALSE(seen(8)) << testing::PrintToString(states());

    http.route("/live/out.m3u8", Route::status(503));
    size_t before = events.size();
    EXPECT_EQ(waitForOutcome(20s, before), 8) << testing::PrintToString(states());
}

// A playlist that ends (#EXT-X-ENDLIST) plays from its first segment to its end: MPEG-TS
// segments, in the clear and encrypted, and packed AAC segments each behind an ID3 tag.
TEST_F(MediaPlayerE2e, EndedHlsPlaylistsPlayToTheirEnd)
{
    std::string ts = makeFolder(folder, "ts");
    ASSERT_TRUE(e2e::makeTone(ts + "/list.m3u8", 660, 4.0,
        { "-c:a", "aac", "-f", "hls", "-hls_time", "1", "-hls_list_size", "0", "-hls_segment_filename",
            ts + "/seg%d.ts" }));
    http.route("/ts/", Route::folder(ts));
    // Encrypted by ffmpeg with a key of ours, fetched from the playlist's key address.
    std::string aes = makeFolder(folder, "aes");
    folder.write("aes/key.bin", "0123456789abcdef");
    folder.write("aes.keyinfo", "key.bin\n" + aes + "/key.bin\n");
    ASSERT_TRUE(e2e::makeTone(aes + "/list.m3u8", 880, 4.0,
        { "-c:a", "aac", "-f", "hls", "-hls_time", "1", "-hls_list_size", "0", "-hls_key_info_file",
            folder.file("aes.keyinfo"), "-hls_segment_filename", aes + "/seg%d.ts" }));
    http.route("/aes/", Route::folder(aes));
    std::string packed = makeFolder(folder, "packed");
    ASSERT_TRUE(e2e::makeTone(packed + "/p%d.aac", 770, 4.0,
        { "-c:a", "aac", "-f", "segment", "-segment_time", "1", "-segment_format", "adts" }));
    std::string list = "#EXTM3U\n#EXT-X-TARGETDURATION:1\n";
    int parts = 0;
    for (; prependId3(packed + "/p" + std::to_string(parts) + ".aac"); ++parts)
        list += "#EXTINF:1.0,\np" + std::to_string(parts) + ".aac\n";
    ASSERT_GT(parts, 2);
    folder.write("packed/list.m3u8", list + "#EXT-X-ENDLIST\n");
    http.route("/packed/", Route::folder(packed));

    struct Case {
        const char* name;
        std::string path;
        std::string firstSegment;
        int tone;
    };
    const Case cases[] = {
        { "MPEG-TS", "/ts/list.m3u8", "/ts/seg0.ts", 660 },
        { "MPEG-TS encrypted by AES-128", "/aes/list.m3u8", "/aes/seg0.ts", 880 },
        { "packed AAC with ID3 tags", "/packed/list.m3u8", "/packed/p0.aac", 770 },
    };
    makePlayer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        probe->reset();
        write(http.url(c.path));
        ASSERT_EQ(waitForOutcome(10s), 3) << "states: " << testing::PrintToString(states());
        expectTone(c.tone, 1000ms);
        EXPECT_EQ(http.requests(c.firstSegment), 1);
        size_t playing = events.size();
        EXPECT_EQ(waitForOutcome(15s, playing), 8) << "no end: " << testing::PrintToString(states());
    }
}

// What an HLS playlist names is checked as any address from a server is: no segment,
// variant or redirect reaches a local file, a FIFO or another scheme, and what cannot
// be played (no usable key, too long, no target duration) fails at once. Each would play a
// real tone if it were opened.
TEST_F(MediaPlayerE2e, HlsNeverOpensLocalFilesAndRefusesWhatItCannotPlay)
{
    std::string vod = makeFolder(folder, "vod");
    ASSERT_TRUE(e2e::makeTone(vod + "/list.m3u8", 660, 4.0,
        { "-c:a", "aac", "-f", "hls", "-hls_time", "1", "-hls_list_size", "0", "-hls_segment_filename",
            vod + "/seg%d.ts" }));
    http.route("/vod/", Route::folder(vod));
    FifoWatch fifo(folder.file("fifo"));
    ASSERT_TRUE(fifo.ok());
    const std::string localSegment = "file://" + vod + "/seg0.ts";
    const std::string head = "#EXTM3U\n#EXT-X-TARGETDURATION:1\n";
    folder.write("local.m3u8", head + "#EXTINF:1,\n" + http.url("/vod/seg1.ts") + "\n#EXT-X-ENDLIST\n");
    http.route("/to-local.ts", Route::redirect(localSegment));
    // Played as a playlist, this would fetch the segment it names.
    http.route("/a-playlist-as-segment",
        Route::fromText(
            head + "#EXTINF:1,\n" + http.url("/vod/seg0.ts") + "\n#EXT-X-ENDLIST\n", "text/plain"));
    http.route(
        "/to-mms.ts", Route::redirect("mms://127.0.0.1:" + std::to_string(http.port()) + "/vod/seg0.ts"));
    std::string hugeList = head;
    while (hugeList.size() <= 256 * 1024)
        hugeList += "#EXTINF:1,\n/vod/seg0.ts\n";
    struct Case {
        const char* name;
        std::string body;
    };
    const Case cases[] = {
        { "segments naming a local file and a FIFO",
            head + "#EXTINF:1,\n" + localSegment + "\n#EXTINF:1,\nfile://" + folder.file("fifo")
                + "\n#EXTINF:1,\n" + vod + "/seg2.ts\n#EXT-X-ENDLIST\n" },
        { "a variant naming a local playlist",
            "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=64000,CODECS=\"mp4a.40.2\"\nfile://"
                + folder.file("local.m3u8") + "\n" },
        { "a segment redirected to a local file",
            head + "#EXTINF:1,\n" + http.url("/to-local.ts") + "\n#EXT-X-ENDLIST\n" },
        { "a segment redirected to mms://",
            head + "#EXTINF:1,\n" + http.url("/to-mms.ts") + "\n#EXT-X-ENDLIST\n" },
        { "a segment that is no audio but a playlist",
            head + "#EXTINF:1,\n/a-playlist-as-segment\n#EXT-X-ENDLIST\n" },
        { "an AES-128 key in a local file",
            head + "#EXT-X-KEY:METHOD=AES-128,URI=\"file://" + vod
                + "/seg1.ts\"\n#EXTINF:1,\n/vod/seg0.ts\n"
                  "#EXT-X-ENDLIST\n" },
        { "an AES-128 key that is no key",
            head + "#EXT-X-KEY:METHOD=AES-128,URI=\"" + http.url("/vod/list.m3u8")
                + "\"\n#EXTINF:1,\n/vod/seg0.ts\n#EXT-X-ENDLIST\n" },
        { "longer than a playlist may be", hugeList },
        { "no target duration",
            "#EXTM3U\n#EXT-X-MEDIA-SEQUENCE:0\n#EXTINF:1,\n/vod/seg0.ts\n#EXT-X-ENDLIST\n" },
    };
    makePlayer(3000ms);
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = "/hostile" + std::to_string(++round) + ".m3u8";
        http.route(path, Route::fromText(c.body, "application/vnd.apple.mpegurl"));
        expectRefusedAndTornDown(http.url(path));
        EXPECT_FALSE(fifo.opened()) << "the FIFO was opened";
        EXPECT_EQ(http.requests("/vod/seg0.ts") + http.requests("/vod/seg1.ts"), 0);
    }
}

// A manifest of another kind names its media by address, as an HLS playlist does; it
// is text, no audio, so it fails and nothing it names is fetched or opened.
TEST_F(MediaPlayerE2e, ManifestsThatNameOtherAddressesAreRefused)
{
    ASSERT_TRUE(e2e::makeTone(folder.file("local.m4a"), 660, 4.0, { "-c:a", "aac", "-f", "mp4" }));
    serveTone("/remote.m4a", 660, 4.0, "audio/mp4");
    FifoWatch fifo(folder.file("fifo"));
    ASSERT_TRUE(fifo.ok());
    auto dash = [](const std::string& address) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<MPD xmlns=\"urn:mpeg:dash:schema:mpd:2011\" type=\"static\" "
               "mediaPresentationDuration=\"PT4S\""
               " minBufferTime=\"PT1S\" profiles=\"urn:mpeg:dash:profile:isoff-on-demand:2011\">\n"
               " <Period><AdaptationSet mimeType=\"audio/mp4\" codecs=\"mp4a.40.2\">\n"
               "  <Representation id=\"a\" bandwidth=\"64000\"><BaseURL>"
            + address + "</BaseURL></Representation>\n </AdaptationSet></Period>\n</MPD>\n";
    };
    const std::string smooth
        = "<?xml version=\"1.0\"?>\n<SmoothStreamingMedia MajorVersion=\"2\" MinorVersion=\"0\""
          " Duration=\"40000000\"><StreamIndex Type=\"audio\" Url=\"file://"
        + folder.file("fifo")
        + "/{start time}\" Chunks=\"1\"><QualityLevel Bitrate=\"64000\" FourCC=\"AACL\""
          " SamplingRate=\"44100\" Channels=\"1\"/><c d=\"40000000\"/></StreamIndex>"
          "</SmoothStreamingMedia>\n";
    struct Case {
        const char* name;
        std::string body;
        const char* type;
    };
    const Case cases[] = {
        { "DASH naming a local file", dash("file://" + folder.file("local.m4a")), "application/dash+xml" },
        { "DASH naming a FIFO, served as audio", dash("file://" + folder.file("fifo")), "audio/mpeg" },
        { "DASH naming a local path, served as text", dash(folder.file("local.m4a")), "text/plain" },
        { "DASH naming a remote stream", dash(http.url("/remote.m4a")), "application/dash+xml" },
        { "Smooth Streaming naming a FIFO", smooth, "application/vnd.ms-sstr+xml" },
    };
    makePlayer(3000ms);
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = "/manifest" + std::to_string(++round);
        http.route(path, Route::fromText(c.body, c.type));
        expectRefusedAndTornDown(http.url(path));
        EXPECT_FALSE(fifo.opened()) << "the FIFO was opened";
        EXPECT_EQ(http.requests("/remote.m4a"), 0);
    }
}

// --- MMS and RTSP -----------------------------------------------------------------

TEST_F(MediaPlayerE2e, MmsUrlsRollOverToMmsOverHttp)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "VLC's stream output needs to be started as root, then runs as nobody";
    ASSERT_TRUE(e2e::makeTone(folder.file("tone.mp3"), 1000, 20.0, { "-c:a", "libmp3lame", "-b:a", "128k" }));
    struct Case {
        const char* name;
        uint16_t port;
        std::string url;
    };
    const Case cases[] = {
        { "explicit port", 8080, "mms://127.0.0.1:8080/" },
        { "default port", 80, "mms://127.0.0.1/" },
    };
    makePlayer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string chain = "#transcode{acodec=wma2,ab=96,channels=2,samplerate=44100}:std{access=mmsh,mux="
                            "asfh,dst=127.0.0.1:"
            + std::to_string(c.port) + "}";
        ASSERT_TRUE(startVlcServer(folder.file("tone.mp3"), chain, c.port));
        // The MMS-over-HTTP output has no stream header to give before its first
        // packets are muxed; a player asking earlier is refused.
        ASSERT_TRUE(e2e::waitForHttpBody(c.port, "/", "NSPlayer/7.10", 10s));
        events.clear();
        probe->reset();
        write(c.url);
        ASSERT_EQ(waitForOutcome(12s), 3) << "states: " << testing::PrintToString(states());
        expectTone(1000, 1000ms);
        auto log = plat::StreamMediaPlayer::recentLog();
        EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
            return line.find("our HTTP reader plays mmsh://") != std::string::npos;
        })) << "our reader reads MMS over HTTP, so the ASF preroll does not hold the start back";
        player->stop();
        vlcServer.stop();
    }
}

TEST_F(MediaPlayerE2e, RtspIsReadWithLibavformat)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "VLC's stream output needs to be started as root, then runs as nobody";
    ASSERT_TRUE(e2e::makeTone(folder.file("tone.mp3"), 1000, 20.0, { "-c:a", "libmp3lame", "-b:a", "128k" }));
    ASSERT_TRUE(startVlcServer(folder.file("tone.mp3"), "#rtp{sdp=rtsp://127.0.0.1:8554/radio}", 8554));
    ASSERT_TRUE(e2e::waitForRtspStream(8554, "rtsp://127.0.0.1:8554/radio", 10s));
    makePlayer();
    write("rtsp://127.0.0.1:8554/radio");
    ASSERT_EQ(waitForOutcome(12s), 3) << "states: " << testing::PrintToString(states());
    expectTone(1000, 1500ms);
    player->stop();
    ASSERT_TRUE(waitForState(1, 2s));
}

// Whether a shared object whose file name starts with `name` is mapped in this process.
bool mapped(const std::string& name)
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("/" + name) != std::string::npos)
            return true;
    return false;
}

TEST_F(MediaPlayerE2e, RtspFailuresGiveTheirCodes)
{
    // FFmpeg is loaded only for a server that takes the connection (unless an earlier
    // test of this process loaded it already).
    bool loadedBefore = mapped("libavformat.so");
    const struct {
        const char* name;
        std::string url;
    } cases[] = {
        { "refused", "rtsp://127.0.0.1:" + std::to_string(refusedPort) + "/radio" },
        { "no such host", "rtsp://quorlin-no-such-host.invalid/radio" },
    };
    makePlayer(3000ms);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        size_t from = events.size();
        write(c.url);
        EXPECT_EQ(waitForOutcome(10s, from), 8);
    }
    if (!loadedBefore) {
        EXPECT_FALSE(mapped("libavformat.so")) << "FFmpeg was loaded for servers that cannot be reached";
    }
}

// --- ICY stations, read by our own reader ------------------------------------------

// Narrow literals of our sources are GBK bytes; u8 literals stay UTF-8.
std::string utf8(std::u8string_view text) { return std::string(text.begin(), text.end()); }
std::string gbkTitleForRedirect() { return "电台"; }

// An MP3 tone a station can loop: no ID3 tag, no Xing frame in the middle of the stream.
bool makeStationTone(const std::string& path, int frequency)
{
    return e2e::makeTone(path, frequency, 30.0,
        { "-c:a", "libmp3lame", "-b:a", "128k", "-id3v2_version", "0", "-write_xing", "0", "-f", "mp3" });
}

// The head of a streaming server is taken as audio at once, so the player is made
// while the first audio is on its way; it still plays what comes, from its start.
TEST_F(MediaPlayerE2e, IcyStationWhoseAudioComesLongAfterTheHeadPlays)
{
    ASSERT_TRUE(makeStationTone(folder.file("station.mp3"), 1000));
    http.route("/late",
        Route::icy(folder.file("station.mp3"), 8000, { "first" }, TestHttpServer::IcyFlaw::LateAudio));
    makePlayer();
    write(http.url("/late"));
    ASSERT_EQ(waitForOutcome(10s), 3) << "states: " << testing::PrintToString(states());
    expectTone(1000, 1000ms);
    EXPECT_TRUE(pumpUntil([&] { return !titles.empty(); }, 10s));
    EXPECT_EQ(player->nowPlaying(), "first");
    EXPECT_EQ(http.requests("/late"), 1) << "the reader asked again instead of waiting for the audio";
}

TEST_F(MediaPlayerE2e, AStallShorterThanTheCushionIsNotHeard)
{
    ASSERT_TRUE(makeStationTone(folder.file("station.mp3"), 1000));
    struct Case {
        const char* name;
        size_t burst; // bytes at 16000 a second
        double growRate;
        bool heard;
    };
    const Case cases[] = {
        { "a station's burst is the cushion", 48000, plat::growRate, false },
        { "grown by playing slower while a server sends in real time", 0, 0.7, false },
        { "without a cushion the stall is heard", 0, 1.0, true },
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = "/stalls" + std::to_string(++n);
        Route route
            = Route::icy(folder.file("station.mp3"), 8000, { "Title" }, TestHttpServer::IcyFlaw::Pauses);
        route.burst = c.burst;
        http.route(path, route);
        growRate = c.growRate;
        makePlayer();
        events.clear();
        write(http.url(path));
        Clock::time_point connected = Clock::now();
        ASSERT_EQ(waitForOutcome(10s), 3) << "states: " << testing::PrintToString(states());
        ASSERT_TRUE(pumpUntil([&] { return probe->frames() > 0; }, 3s));
        probe->reset();
        // The server pauses six seconds of audio after the connection, for 1.5 s.
        pumpUntil([] { return false; },
            std::chrono::duration_cast<std::chrono::milliseconds>(connected + 9s - Clock::now()));
        double lowest = probe->lowestLevel();
        if (c.heard)
            EXPECT_LT(lowest, -0.5) << "the stall is heard: the test sees gaps";
        else
            EXPECT_GT(lowest, -0.15) << "a gap of " << -lowest << " s";
        EXPECT_NEAR(probe->frequency(), 1000, 50) << "playing slower keeps the pitch";
        EXPECT_EQ(player->playState(), 3);
        player.reset();
        ASSERT_TRUE(plat::StreamMediaPlayer::waitForTeardown(10s));
    }
}

TEST_F(MediaPlayerE2e, IcyTitlesInGbkGb18030AndUtf8ArriveAsUtf8)
{
    ASSERT_TRUE(makeStationTone(folder.file("station.mp3"), 1000));
    // Stations send their titles in GBK and GB18030 as well as UTF-8; each must arrive.
    const std::string gbk = "经典老歌：月亮代表我的心";
    // Tibetan KA and U+20000 take four bytes each in GB18030; GBK has neither.
    const std::string gb18030 = std::string("藏文 ") + "\x81\x32\xEE\x38" + " " + "\x95\x32\x82\x36";
    const std::string unicode = utf8(u8"爵士时光 – Jazz Hour");
    http.route("/station", Route::icy(folder.file("station.mp3"), 8000, { gbk, gb18030, unicode }));
    makePlayer();
    write(http.url("/station"));
    ASSERT_EQ(waitForOutcome(10s), 3) << "states: " << testing::PrintToString(states());
    expectTone(1000, 1000ms);
    const std::vector<std::string> expected
        = { utf8(u8"经典老歌：月亮代表我的心"), utf8(u8"藏文 ཀ 𠀀"), utf8(u8"爵士时光 – Jazz Hour") };
    EXPECT_TRUE(pumpUntil([&] { return titles.size() >= expected.size(); }, 10s));
    EXPECT_EQ(titles, expected);
    EXPECT_EQ(player->nowPlaying(), expected.back());
    EXPECT_EQ(player->playState(), 3);
    EXPECT_EQ(http.requests("/station"), 1) << "audio takes one request";

    // Stopping drops the title with the stream.
    player->stop();
    ASSERT_TRUE(waitForState(1, 2s));
    EXPECT_TRUE(pumpUntil([&] { return player->nowPlaying().empty(); }, 2s));
}

TEST_F(MediaPlayerE2e, IcyMetadataOutOfStepEndsTheStreamAsAFailure)
{
    ASSERT_TRUE(makeStationTone(folder.file("station.mp3"), 1000));
    using Flaw = TestHttpServer::IcyFlaw;
    struct Case {
        const char* name;
        const char* path;
        Flaw flaw;
    };
    const Case cases[] = {
        { "a block longer than announced", "/longer", Flaw::LongerThanAnnounced },
        { "a block cut off", "/cut", Flaw::CutOff },
    };
    makePlayer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        http.route(c.path, Route::icy(folder.file("station.mp3"), 8000, { "First", "Second title" }, c.flaw));
        events.clear();
        titles.clear();
        write(http.url(c.path));
        // The flawed block follows three seconds of audio, two of them in the burst.
        ASSERT_TRUE(waitForState(8, 10s)) << "states: " << testing::PrintToString(states());
        EXPECT_EQ(events.back().state, 8);
        for (const std::string& title : titles)
            EXPECT_TRUE(title == "First" || title == "Second title" || title.empty()) << title;
        EXPECT_TRUE(pumpUntil([&] { return player->nowPlaying().empty(); }, 2s));
    }
}

TEST_F(MediaPlayerE2e, HttpAnswersThatAreNoAudioAreReadOnceByOurReader)
{
    serveTone("/tone.mp3", 880, 30.0, "audio/mpeg");
    ASSERT_TRUE(makeStationTone(folder.file("station.mp3"), 1000));
    http.route("/station", Route::icy(folder.file("station.mp3"), 8000, { gbkTitleForRedirect() }));
    std::string entry = http.url("/tone.mp3") + "\n";
    struct Case {
        const char* name;
        std::string path;
        Route route;
        int frequency;
    };
    const Case cases[] = {
        { "a playlist by its type, not its name", "/listen", Route::fromText(entry, "audio/x-mpegurl"), 880 },
        { "a playlist served as audio", "/listen.mp3", Route::fromText("#EXTM3U\n" + entry, "audio/mpeg"),
            880 },
        { "a redirect to a station", "/moved", Route::redirect(http.url("/station")), 1000 },
    };
    makePlayer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        http.route(c.path, c.route);
        events.clear();
        probe->reset();
        write(http.url(c.path));
        ASSERT_EQ(waitForOutcome(10s), 3) << "states: " << testing::PrintToString(states());
        expectTone(c.frequency, 800ms);
        EXPECT_EQ(http.requests(c.path), 1) << "only our reader's one request";
    }
    EXPECT_TRUE(pumpUntil([&] { return player->nowPlaying() == utf8(u8"电台"); }, 5s))
        << "the station behind the redirect names its title";
}

// --- failures ---------------------------------------------------------------------

TEST_F(MediaPlayerE2e, FailuresGiveTheirCodesAndNeverPlaying)
{
    http.route("/404.mp3", Route::status(404));
    http.route("/503.mp3", Route::status(503));
    http.route("/silent.mp3", Route::of(Kind::Silent));
    http.route("/garbage.mp3", Route::of(Kind::Garbage));
    http.route("/noise.mp3", Route::fromText(std::string(30000, '\x5a'), "audio/mpeg"));
    std::string dead = "http://127.0.0.1:" + std::to_string(refusedPort) + "/dead.mp3";
    http.route("/dead.m3u", Route::fromText(dead + "\n" + http.url("/404.mp3") + "\n", "audio/x-mpegurl"));
    struct Case {
        const char* name;
        std::string url;
        int32_t code;
        std::chrono::milliseconds within;
    };
    const Case cases[] = {
        { "refused", dead, 8, 5s },
        { "404", http.url("/404.mp3"), 8, 5s },
        { "503", http.url("/503.mp3"), 10, 5s },
        { "garbage instead of HTTP", http.url("/garbage.mp3"), 8, 5s },
        { "200 with no audio in it", http.url("/noise.mp3"), 8, 5s },
        { "playlist of dead entries", http.url("/dead.m3u"), 8, 5s },
        { "accepts and stays silent: the watchdog", http.url("/silent.mp3"), 10, 6s },
        { "name not found", "http://no-such-host.invalid/live.mp3", 8, 8s },
        { "mms, nothing there", "mms://127.0.0.1:" + std::to_string(refusedPort) + "/live", 8, 8s },
    };
    makePlayer(2000ms);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        auto start = Clock::now();
        write(c.url);
        EXPECT_EQ(waitForOutcome(c.within), c.code) << "states: " << testing::PrintToString(states());
        EXPECT_LT(Clock::now() - start, c.within);
        EXPECT_FALSE(seen(3));
        EXPECT_EQ(probe->frames(), 0u);
    }
}

TEST_F(MediaPlayerE2e, CatalogueShapesOfUrls)
{
    serveTone("/tone.mp3", 1000, 20.0, "audio/mpeg");
    std::string good = http.url("/tone.mp3");
    struct Case {
        const char* name;
        std::string written;
        int32_t code;
        bool atOnce; // the failure shows before setUrl returns, the worker never sees it
    };
    const Case cases[] = {
        { "empty", "", 8, true },
        { "only blanks", "   ", 8, true },
        { "single slash", "mms:/127.0.0.1/live", 8, true },
        { "blank after //", "mms:// 127.0.0.1/live", 8, true },
        { "no scheme", "127.0.0.1/live", 8, true },
        { "blank-padded", "  " + good + " ", 3, false },
        { "URL: prefix", "URL:" + good, 3, false },
    };
    makePlayer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        write(c.written);
        EXPECT_EQ(player->url(), c.written) << "url() is what was written";
        if (c.atOnce) {
            EXPECT_EQ(player->playState(), c.code);
        }
        EXPECT_EQ(waitForOutcome(10s), c.code);
    }
}

// --- addresses from servers ------------------------------------------------------

// A server may only ever lead to the network: a redirect or a playlist entry naming a
// local file, a device or another scheme ends the attempt, and nothing opens it.
// The canaries show it: a FIFO nobody may open, and a local playlist whose entry (a
// real tone) nobody may fetch.
TEST_F(MediaPlayerE2e, AddressesFromServersNeverOpenLocalFiles)
{
    serveTone("/canary.mp3", 1000, 20.0, "audio/mpeg");
    FifoWatch fifo(folder.file("fifo"));
    ASSERT_TRUE(fifo.ok());
    folder.write("local.m3u", http.url("/canary.mp3") + "\n");
    std::string fifoUrl = "file://" + folder.file("fifo");
    std::string localList = "file://" + folder.file("local.m3u");
    std::string canary = http.url("/canary.mp3");
    http.route("/to-passwd", Route::redirect("file:///etc/passwd"));
    http.route("/to-zero", Route::redirect("file:///dev/zero"));
    http.route("/to-fifo", Route::redirect(fifoUrl));
    http.route("/to-local-list", Route::redirect(localList));
    http.route("/to-data", Route::redirect("data:audio/x-mpegurl," + canary));
    http.route("/to-v4l2", Route::redirect("v4l2:///dev/video0"));
    http.route("/to-list.mp3", Route::redirect(http.url("/local-entries.m3u")));
    http.route("/local-entries.m3u",
        Route::fromText("#EXTM3U\n" + fifoUrl + "\n" + localList + "\n" + folder.file("local.m3u") + "\n"
                + "../../../.." + folder.file("local.m3u") + "\nlocal.m3u\n",
            "audio/x-mpegurl"));
    http.route("/local-entries.pls",
        Route::fromText("[playlist]\nNumberOfEntries=2\nFile1=" + fifoUrl + "\nFile2=" + localList + "\n",
            "audio/x-scpls"));
    http.route("/local-entries.asx",
        Route::fromText("<asx version=\"3.0\"><entry><ref href=\"" + fifoUrl
                + "\"/></entry><entry><ref href=\"" + localList + "\"/></entry></asx>",
            "video/x-ms-asf"));
    http.route("/local-entries", Route::fromText(fifoUrl + "\n" + localList + "\n", "text/plain"));
    // No playlist our reader parses: it is text, no audio, so it fails and nothing it
    // names is opened.
    http.route("/local-entries.xspf",
        Route::fromText("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<playlist version=\"1\" "
                        "xmlns=\"http://xspf.org/ns/0/\"><trackList><track><location>"
                + fifoUrl + "</location></track><track><location>" + localList
                + "</location></track><track><location>local.m3u</location></track></trackList></playlist>\n",
            "application/xspf+xml"));
    struct Case {
        const char* name;
        std::string url;
    };
    const Case cases[] = {
        { "302 to /etc/passwd", http.url("/to-passwd") },
        { "302 to /dev/zero", http.url("/to-zero") },
        { "302 to a FIFO", http.url("/to-fifo") },
        { "302 to a local playlist", http.url("/to-local-list") },
        { "302 to data:", http.url("/to-data") },
        { "302 to v4l2://", http.url("/to-v4l2") },
        { "302 to a playlist of local entries", http.url("/to-list.mp3") },
        { "m3u of local and relative entries", http.url("/local-entries.m3u") },
        { "pls of local entries", http.url("/local-entries.pls") },
        { "asx of local entries", http.url("/local-entries.asx") },
        { "a list of local entries as text", http.url("/local-entries") },
        { "xspf of local and relative entries", http.url("/local-entries.xspf") },
        { "mmsh:// answering 302 to a local playlist",
            "mmsh://127.0.0.1:" + std::to_string(http.port()) + "/to-local-list" },
    };
    makePlayer(3000ms);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        probe->reset();
        int canaryBefore = http.requests("/canary.mp3");
        write(c.url);
        EXPECT_EQ(waitForOutcome(10s), 8) << "states: " << testing::PrintToString(states());
        EXPECT_FALSE(seen(3));
        EXPECT_EQ(probe->frames(), 0u);
        player->stop();
        ASSERT_TRUE(plat::StreamMediaPlayer::waitForTeardown(10s));
        EXPECT_FALSE(fifo.opened()) << "the FIFO was opened";
        EXPECT_EQ(http.requests("/canary.mp3"), canaryBefore) << "the local playlist was read";
    }
}

// A TLS server of the test's own (Python's ssl module) on 127.0.0.1:port: each path
// either serves a file as MP3 or redirects to an address.
constexpr const char* tlsServerScript = R"(
import http.server, ssl, sys
port, cert, key = int(sys.argv[1]), sys.argv[2], sys.argv[3]
routes = dict(zip(sys.argv[4::2], sys.argv[5::2]))
class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"
    def do_GET(self):
        target = routes.get(self.path)
        if target is None:
            self.send_error(404)
        elif target.startswith("serve:"):
            body = open(target[6:], "rb").read()
            self.send_response(200)
            self.send_header("Content-Type", "audio/mpeg")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
        else:
            self.send_response(302)
            self.send_header("Location", target)
            self.send_header("Content-Length", "0")
            self.end_headers()
    def log_message(self, *args):
        pass
server = http.server.ThreadingHTTPServer(("127.0.0.1", port), Handler)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(cert, key)
server.socket = context.wrap_socket(server.socket, server_side=True)
server.serve_forever()
)";

// Whether this process is in the mount namespace e2e_main.cpp made for it, so that a
// bind mount here is seen by nobody else.
bool ownMountNamespace()
{
    char mine[128] = {};
    const char* made = std::getenv("QUORLIN_E2E_MOUNTNS");
    return made && readlink("/proc/self/ns/mnt", mine, sizeof mine - 1) > 0 && std::string(mine) == made;
}

// https:// is read by our reader too: over TLS, the certificate checked, and its
// redirects held to the same rules. The test certificate is trusted through a CA
// bundle laid over the system's in this process's own mount namespace.
TEST_F(MediaPlayerE2e, HttpsIsReadByOurReaderAndItsRedirectsStayOnTheNetwork)
{
    if (!ownMountNamespace())
        GTEST_SKIP() << "no mount namespace of its own to trust the test certificate in";
    const std::string systemBundle = "/etc/ssl/certs/ca-certificates.crt";
    ASSERT_TRUE(e2e::runToEnd({ "openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout",
                                  folder.file("key.pem"), "-out", folder.file("cert.pem"), "-days", "1",
                                  "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1" },
        folder.file("openssl.log"), 30s));
    std::string bundle;
    {
        std::ifstream system(systemBundle);
        std::ifstream test(folder.file("cert.pem"));
        bundle = std::string(std::istreambuf_iterator<char>(system), {})
            + std::string(std::istreambuf_iterator<char>(test), {});
    }
    folder.write("ca-certificates.crt", bundle);
    ASSERT_EQ(
        mount(folder.file("ca-certificates.crt").c_str(), systemBundle.c_str(), nullptr, MS_BIND, nullptr), 0)
        << std::strerror(errno);

    serveTone("/canary.mp3", 1000, 20.0, "audio/mpeg");
    ASSERT_TRUE(e2e::makeTone(folder.file("tone.mp3"), 880, 20.0, { "-c:a", "libmp3lame", "-b:a", "128k" }));
    FifoWatch fifo(folder.file("fifo"));
    ASSERT_TRUE(fifo.ok());
    folder.write("local.m3u", http.url("/canary.mp3") + "\n");
    folder.write("tls_server.py", tlsServerScript);
    constexpr uint16_t tlsPort = 8443;
    e2e::ChildProcess tls;
    ASSERT_TRUE(
        tls.start({ "python3", folder.file("tls_server.py"), std::to_string(tlsPort), folder.file("cert.pem"),
                      folder.file("key.pem"), "/tone.mp3", "serve:" + folder.file("tone.mp3"), "/to-fifo",
                      "file://" + folder.file("fifo"), "/to-local-list", "file://" + folder.file("local.m3u"),
                      "/to-zero", "file:///dev/zero" },
            folder.file("tls.log")));
    ASSERT_TRUE(e2e::waitForListening(tlsPort, 10s));
    std::string origin = "https://127.0.0.1:" + std::to_string(tlsPort);
    struct Case {
        const char* name;
        std::string url;
        int32_t code;
    };
    const Case cases[] = {
        { "a tone over TLS plays", origin + "/tone.mp3", 3 },
        { "302 to a FIFO", origin + "/to-fifo", 8 },
        { "302 to a local playlist", origin + "/to-local-list", 8 },
        { "302 to /dev/zero", origin + "/to-zero", 8 },
        { "a name the certificate does not name",
            "https://localhost:" + std::to_string(tlsPort) + "/tone.mp3", 8 },
    };
    makePlayer(3000ms);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        probe->reset();
        write(c.url);
        EXPECT_EQ(waitForOutcome(10s), c.code) << "states: " << testing::PrintToString(states());
        if (c.code == 3)
            expectTone(880, 800ms);
        player->stop();
        ASSERT_TRUE(plat::StreamMediaPlayer::waitForTeardown(10s));
        EXPECT_FALSE(fifo.opened()) << "the FIFO was opened";
        EXPECT_EQ(http.requests("/canary.mp3"), 0) << "the local playlist was read";
    }
    umount2(systemBundle.c_str(), MNT_DETACH);
}

// Peak resident memory of this process, in KiB.
long peakResidentKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// A remote playlist of 200,000 entries once took about 380 MB; its figures are
// measured in bench/ (media_playlist_memory.py). The bound here is loose: the test's
// own server holds copies of the 7 MB body.
TEST_F(MediaPlayerE2e, LongRemotePlaylistEndsInBoundedMemory)
{
    {
        std::string body = "#EXTM3U\n";
        for (int i = 0; i < 200000; ++i)
            body += "http://127.0.0.1:" + std::to_string(refusedPort) + "/dead/" + std::to_string(i)
                + ".mp3\n";
        folder.write("long.m3u", body);
        http.route("/long.m3u", Route::fromText(body, "audio/x-mpegurl"));
        // The same list without a length: only the reader's own bound stops it.
        http.route("/closing.m3u", Route::cutShort(folder.file("long.m3u"), "audio/x-mpegurl", body.size()));
    }
    makePlayer(3000ms);
    for (const char* path : { "/long.m3u", "/closing.m3u" }) {
        SCOPED_TRACE(path);
        events.clear();
        long before = peakResidentKb();
        write(http.url(path));
        EXPECT_EQ(waitForOutcome(20s), 8) << "states: " << testing::PrintToString(states());
        EXPECT_LT(peakResidentKb() - before, 64 * 1024) << "KiB of peak memory for one playlist";
    }
}

// --- switching stations fast ------------------------------------------------------

TEST_F(MediaPlayerE2e, FastSwitchingNeverBlocksAndNeverDeliversStaleEvents)
{
    serveTone("/tone.mp3", 1000, 20.0, "audio/mpeg");
    http.route("/404.mp3", Route::status(404));
    http.route("/503.mp3", Route::status(503));
    http.route("/silent.mp3", Route::of(Kind::Silent));
    struct Station {
        std::string url;
        std::set<int32_t> allowed; // every state an event after writing it may carry
    };
    const Station stations[] = {
        { http.url("/404.mp3"), { 9, 6, 8 } },
        { http.url("/tone.mp3"), { 9, 6, 3 } },
        { http.url("/503.mp3"), { 9, 6, 10 } },
        { http.url("/silent.mp3"), { 9, 6 } },
        { "", { 8 } },
        { http.url("/tone.mp3"), { 9, 6, 3 } },
    };
    makePlayer();
    std::vector<const Station*> written;
    auto slowest = Clock::duration::zero();
    for (int i = 0; i < 60; ++i) {
        const Station& station = stations[i % std::size(stations)];
        auto before = Clock::now();
        write(station.url);
        slowest = std::max(slowest, Clock::now() - before);
        written.push_back(&station);
        // Ten clicks a second; every other time the UI thread is busy elsewhere, so
        // the reports of this station queue up behind the next write.
        if (i % 2)
            std::this_thread::sleep_for(100ms);
        else
            pumpUntil([] { return false; }, 100ms);
    }
    // The last station plays.
    size_t lastFrom = events.size();
    write(http.url("/tone.mp3"));
    static const Station last { {}, { 9, 6, 3 } };
    written.push_back(&last);
    EXPECT_EQ(waitForOutcome(10s, lastFrom), 3);
    // A write that waited for a stream to stop or be released takes seconds; the bound
    // leaves room for a loaded machine. The figures are measured in bench/.
    EXPECT_LT(slowest, 250ms) << "a URL write blocked the UI thread";
    for (const StatusEvent& e : events) {
        ASSERT_GE(e.write, 1u);
        const Station& station = *written[e.write - 1];
        EXPECT_TRUE(station.allowed.count(e.state)) << "state " << e.state << " after write " << e.write;
    }
    expectTone(1000, 800ms);
}

} // namespace
