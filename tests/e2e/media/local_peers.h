// The local peers of the media player's end-to-end tests, all on 127.0.0.1 inside the
// tests' private network namespace: a scratch folder with generated tones, child
// processes (ffmpeg, VLC's stream output) stopped by their PID, and a small HTTP server
// of our own that serves files, playlists, redirects, ICY stations with titles in any
// encoding and misbehaviour (refusal codes, silence, garbage, a stream cut short, ICY
// metadata out of step). Every wait here is bounded.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace e2e {

using namespace std::chrono_literals;

// A folder under /tmp, readable by every user (VLC runs as nobody), removed at the end.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }
    void write(const std::string& name, const std::string& content) const;

private:
    std::string m_path;
};

// A child process with its output in a log file; stopped (TERM, then KILL) by its PID.
class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess() { stop(); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool start(const std::vector<std::string>& argv, const std::string& logPath);
    void stop();
    bool running();
    // Waits at most `timeout` for the process to end; true and its exit code if it did.
    bool wait(std::chrono::milliseconds timeout, int& exitCode);
    pid_t pid() const { return m_pid; }

private:
    pid_t m_pid = -1;
};

// Runs a program to its end (at most `timeout`); true when it exited with 0.
bool runToEnd(
    const std::vector<std::string>& argv, const std::string& logPath, std::chrono::milliseconds timeout);

// Whether a TCP socket of this namespace listens on 127.0.0.1:port (or any address),
// read from /proc so that a server that accepts one client only is not disturbed.
bool isListening(uint16_t port);
bool waitForListening(uint16_t port, std::chrono::milliseconds timeout);

// Whether GET `path` on 127.0.0.1:port (with that User-Agent) answers 200 with a
// body, tried every 200 ms until `timeout`.
bool waitForHttpBody(
    uint16_t port, const std::string& path, const std::string& userAgent, std::chrono::milliseconds timeout);

// Whether an RTSP DESCRIBE of `url` on 127.0.0.1:port answers 200, tried every 200 ms
// until `timeout` (a stream output accepts connections before its stream exists).
bool waitForRtspStream(uint16_t port, const std::string& url, std::chrono::milliseconds timeout);

// Writes a sine tone with ffmpeg (codec arguments such as {"-c:a", "libmp3lame"}).
bool makeTone(const std::string& path, int frequency, double seconds, const std::vector<std::string>& codec);

// Arguments of ffmpeg serving an endless real-time MP3 tone to one HTTP client.
std::vector<std::string> liveMp3Server(uint16_t port, int frequency);

// Arguments of ffmpeg's HLS muxer writing a live AAC tone in real time into `folder`:
// segments of a second, five listed, older ones deleted. One frequency: the media
// playlist out.m3u8; two: master.m3u8 over v0.m3u8 (the first, 32 kbit/s) and
// v1.m3u8 (the second, 64 kbit/s).
std::vector<std::string> liveHlsWriter(const std::string& folder, const std::vector<int>& frequencies);

// Arguments that run VLC (refusing root) as the unprivileged user nobody.
std::vector<std::string> asNobody(std::vector<std::string> argv);

// The HTTP server of the tests. Routes by exact path (a folder by its prefix); each
// connection on its own thread; stop() (or the destructor) ends every connection, the silent ones included.
class TestHttpServer {
public:
    enum class Kind {
        File, // the file's bytes with its content type
        Text, // `body` with its content type
        Status, // a response with status `code` and no body
        Silent, // accepts and reads the request, never answers
        Garbage, // bytes that are no HTTP at all
        CutShort, // headers, the first `cutAfter` bytes of the file, then closes
        Redirect, // 302 to the address in `body`
        // A station: the file (an MP3 at 128 kbit/s) in a loop at its pace after a
        // burst (two seconds unless `burst` says otherwise), for at most a minute; to a client asking for ICY
        // metadata, a block after every `metaint` bytes of audio naming `titles` in turn (bytes as they are),
        // each for five blocks (half a second each after the burst), the last one from then on.
        Icy,
        // Every plain file of the folder `file` under the route's path (which ends in
        // '/'), read when asked for, as a live HLS stream's folder is; 404 for a name
        // that is not there (or is no plain name).
        Folder,
    };
    // What an ICY station gets wrong in its seventh metadata block.
    enum class IcyFlaw {
        None,
        LongerThanAnnounced, // its length byte announces 16 bytes, the title is longer
        CutOff, // the connection closes in the middle of the block
        LateAudio, // the first audio comes 400 ms after the head, as Icecast sends it
        Closes, // the connection closes cleanly after the block, as a station that drops
        // Not in a block: after six seconds of audio (the burst's included) nothing for
        // 1.5 s, then real time again from where it was, as behind a link that stalls.
        Pauses,
    };
    struct Route {
        Kind kind = Kind::Status;
        std::string file;
        std::string body;
        std::string contentType = "application/octet-stream";
        int code = 404;
        size_t cutAfter = 0;
        size_t metaint = 0;
        std::vector<std::string> titles;
        IcyFlaw flaw = IcyFlaw::None;
        size_t burst = 32000; // an Icy station's bytes sent at once on connect

        static Route fromFile(const std::string& file, const std::string& contentType)
        {
            return { Kind::File, file, {}, contentType, 200, 0, 0, {}, IcyFlaw::None };
        }
        static Route fromText(const std::string& body, const std::string& contentType)
        {
            return { Kind::Text, {}, body, contentType, 200, 0, 0, {}, IcyFlaw::None };
        }
        static Route status(int code)
        {
            return { Kind::Status, {}, {}, "text/html", code, 0, 0, {}, IcyFlaw::None };
        }
        static Route of(Kind kind)
        {
            return { kind, {}, {}, "application/octet-stream", 200, 0, 0, {}, IcyFlaw::None };
        }
        static Route cutShort(const std::string& file, const std::string& contentType, size_t bytes)
        {
            return { Kind::CutShort, file, {}, contentType, 200, bytes, 0, {}, IcyFlaw::None };
        }
        static Route redirect(const std::string& location)
        {
            return { Kind::Redirect, {}, location, "text/html", 302, 0, 0, {}, IcyFlaw::None };
        }
        static Route folder(const std::string& path)
        {
            return { Kind::Folder, path, {}, {}, 200, 0, 0, {}, IcyFlaw::None };
        }
        static Route icy(const std::string& file, size_t metaint, std::vector<std::string> titles,
            IcyFlaw flaw = IcyFlaw::None)
        {
            return { Kind::Icy, file, {}, "audio/mpeg", 200, 0, metaint, std::move(titles), flaw };
        }
    };

    TestHttpServer() = default;
    ~TestHttpServer() { stop(); }
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    // Listens on 127.0.0.1:port (0: any free port). The port, or 0 on failure.
    uint16_t start(uint16_t port = 0);
    void stop();
    void route(const std::string& path, Route route);
    uint16_t port() const { return m_port; }
    std::string url(const std::string& path) const;
    int requests(const std::string& path);

private:
    void acceptLoop();
    void serve(int client);
    void serveIcy(int client, const Route& route, bool withMetadata);

    int m_listener = -1;
    uint16_t m_port = 0;
    std::atomic<bool> m_stopping { false };
    std::thread m_acceptThread;
    std::mutex m_mutex;
    std::condition_variable m_stopSignal;
    std::map<std::string, Route> m_routes;
    std::map<std::string, int> m_requests;
    std::vector<std::thread> m_connections;
    std::vector<int> m_clients;
};

} // namespace e2e
