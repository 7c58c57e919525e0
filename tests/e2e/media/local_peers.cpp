// The local peers of the media end-to-end tests; see local_peers.h.
#include "local_peers.h"

#include "tests/e2e/bounded_wait.h"

#include <arpa/inet.h>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace e2e {

using namespace std::chrono_literals;

TempFolder::TempFolder()
{
    char pattern[] = "/tmp/quorlin-media-e2e-XXXXXX";
    if (mkdtemp(pattern)) {
        m_path = pattern;
        chmod(pattern, 0755);
    }
}

TempFolder::~TempFolder()
{
    if (!m_path.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
}

void TempFolder::write(const std::string& name, const std::string& content) const
{
    std::ofstream out(file(name), std::ios::binary);
    out << content;
    out.close();
    chmod(file(name).c_str(), 0644);
}

bool ChildProcess::start(const std::vector<std::string>& argv, const std::string& logPath)
{
    stop();
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int null = open("/dev/null", O_RDONLY);
        if (log >= 0) {
            dup2(log, 1);
            dup2(log, 2);
        }
        if (null >= 0)
            dup2(null, 0);
        setpgid(0, 0);
        execvp(args[0], args.data());
        _exit(127);
    }
    m_pid = pid;
    return true;
}

bool ChildProcess::running()
{
    if (m_pid <= 0)
        return false;
    int status = 0;
    pid_t done = waitpid(m_pid, &status, WNOHANG);
    if (done == m_pid) {
        m_pid = -1;
        return false;
    }
    return true;
}

void ChildProcess::stop()
{
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGTERM);
    int status = 0;
    if (waitUntil([&] { return waitpid(m_pid, &status, WNOHANG) == m_pid; }, 2s, 10ms)) {
        m_pid = -1;
        return;
    }
    kill(m_pid, SIGKILL);
    waitpid(m_pid, &status, 0);
    m_pid = -1;
}

bool ChildProcess::wait(std::chrono::milliseconds timeout, int& exitCode)
{
    int status = 0;
    if (m_pid <= 0 || !waitUntil([&] { return waitpid(m_pid, &status, WNOHANG) == m_pid; }, timeout, 10ms))
        return false;
    m_pid = -1;
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return true;
}

bool runToEnd(
    const std::vector<std::string>& argv, const std::string& logPath, std::chrono::milliseconds timeout)
{
    ChildProcess child;
    int exitCode = -1;
    return child.start(argv, logPath) && child.wait(timeout, exitCode) && exitCode == 0;
}

bool isListening(uint16_t port)
{
    for (const char* table : { "/proc/net/tcp", "/proc/net/tcp6" }) {
        std::ifstream in(table);
        std::string line;
        std::getline(in, line); // header
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            std::string slot, local, remote, state;
            fields >> slot >> local >> remote >> state;
            size_t colon = local.rfind(':');
            if (colon == std::string::npos || state != "0A") // 0A: LISTEN
                continue;
            if (std::strtoul(local.c_str() + colon + 1, nullptr, 16) == port)
                return true;
        }
    }
    return false;
}

bool waitForListening(uint16_t port, std::chrono::milliseconds timeout)
{
    return waitUntil([&] { return isListening(port); }, timeout, 20ms);
}

namespace {

// Sends `request` to 127.0.0.1:port and reads the reply for at most 1 s, until
// `complete` says it is enough. The reply read.
template <typename Complete>
std::string exchange(uint16_t port, const std::string& request, Complete complete)
{
    std::string reply;
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return reply;
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        send(fd, request.data(), request.size(), MSG_NOSIGNAL);
        char buffer[4096];
        auto deadline = std::chrono::steady_clock::now() + 1s;
        while (std::chrono::steady_clock::now() < deadline && reply.size() < 65536 && !complete(reply)) {
            pollfd waiting { fd, POLLIN, 0 };
            if (poll(&waiting, 1, 50) <= 0)
                continue;
            ssize_t got = recv(fd, buffer, sizeof buffer, 0);
            if (got <= 0)
                break;
            reply.append(buffer, static_cast<size_t>(got));
        }
    }
    close(fd);
    return reply;
}

bool rtspDescribes(uint16_t port, const std::string& url)
{
    std::string reply
        = exchange(port, "DESCRIBE " + url + " RTSP/1.0\r\nCSeq: 1\r\nAccept: application/sdp\r\n\r\n",
            [](const std::string& r) { return r.find("\r\n\r\n") != std::string::npos; });
    return reply.compare(0, 12, "RTSP/1.0 200") == 0;
}

// One GET, at most 1 s; true when the status is 200 and some body follows the head.
bool getHasBody(uint16_t port, const std::string& path, const std::string& userAgent)
{
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool ok = false;
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        std::string request = "GET " + path + " HTTP/1.0\r\nHost: 127.0.0.1\r\nUser-Agent: " + userAgent
            + "\r\nAccept: */*\r\n\r\n";
        send(fd, request.data(), request.size(), MSG_NOSIGNAL);
        std::string reply;
        char buffer[4096];
        auto deadline = std::chrono::steady_clock::now() + 1s;
        while (std::chrono::steady_clock::now() < deadline && reply.size() < 65536) {
            pollfd waiting { fd, POLLIN, 0 };
            if (poll(&waiting, 1, 50) <= 0)
                continue;
            ssize_t got = recv(fd, buffer, sizeof buffer, 0);
            if (got <= 0)
                break;
            reply.append(buffer, static_cast<size_t>(got));
            size_t end = reply.find("\r\n\r\n");
            if (end != std::string::npos && reply.size() > end + 4) {
                ok = reply.compare(0, 12, "HTTP/1.0 200") == 0 || reply.compare(0, 12, "HTTP/1.1 200") == 0;
                break;
            }
        }
    }
    close(fd);
    return ok;
}

} // namespace

bool waitForHttpBody(
    uint16_t port, const std::string& path, const std::string& userAgent, std::chrono::milliseconds timeout)
{
    return waitUntil([&] { return getHasBody(port, path, userAgent); }, timeout, 200ms);
}

bool waitForRtspStream(uint16_t port, const std::string& url, std::chrono::milliseconds timeout)
{
    return waitUntil([&] { return rtspDescribes(port, url); }, timeout, 200ms);
}

bool makeTone(const std::string& path, int frequency, double seconds, const std::vector<std::string>& codec)
{
    std::vector<std::string> argv = { "ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
        "sine=frequency=" + std::to_string(frequency)
            + ":sample_rate=44100:duration=" + std::to_string(seconds),
        "-ac", "2" };
    argv.insert(argv.end(), codec.begin(), codec.end());
    argv.push_back(path);
    bool ok = runToEnd(argv, path + ".log", 30s);
    chmod(path.c_str(), 0644);
    return ok;
}

std::vector<std::string> liveMp3Server(uint16_t port, int frequency)
{
    return { "ffmpeg", "-nostdin", "-loglevel", "error", "-re", "-f", "lavfi", "-i",
        "sine=frequency=" + std::to_string(frequency) + ":sample_rate=44100", "-ac", "2", "-c:a",
        "libmp3lame", "-b:a", "128k", "-f", "mp3", "-content_type", "audio/mpeg", "-listen", "1",
        "http://127.0.0.1:" + std::to_string(port) + "/live.mp3" };
}

std::vector<std::string> liveHlsWriter(const std::string& folder, const std::vector<int>& frequencies)
{
    std::vector<std::string> argv = { "ffmpeg", "-nostdin", "-loglevel", "error", "-re" };
    for (int frequency : frequencies)
        argv.insert(argv.end(),
            { "-f", "lavfi", "-i", "sine=frequency=" + std::to_string(frequency) + ":sample_rate=44100" });
    for (size_t i = 0; i < frequencies.size(); ++i)
        argv.insert(argv.end(), { "-map", std::to_string(i) + ":a" });
    argv.insert(argv.end(), { "-ac", "2", "-c:a", "aac" });
    for (size_t i = 0; i < frequencies.size(); ++i)
        argv.insert(argv.end(), { "-b:a:" + std::to_string(i), std::to_string(32 << i) + "k" });
    argv.insert(argv.end(),
        { "-f", "hls", "-hls_time", "1", "-hls_list_size", "5", "-hls_flags", "delete_segments" });
    if (frequencies.size() == 1) {
        argv.insert(argv.end(), { "-hls_segment_filename", folder + "/seg%d.ts", folder + "/out.m3u8" });
        return argv;
    }
    std::string streams;
    for (size_t i = 0; i < frequencies.size(); ++i)
        streams += (i ? " a:" : "a:") + std::to_string(i);
    argv.insert(argv.end(),
        { "-var_stream_map", streams, "-master_pl_name", "master.m3u8", "-hls_segment_filename",
            folder + "/v%v_seg%d.ts", folder + "/v%v.m3u8" });
    return argv;
}

std::vector<std::string> asNobody(std::vector<std::string> argv)
{
    std::vector<std::string> wrapped = { "setpriv", "--reuid=65534", "--regid=65534", "--clear-groups" };
    wrapped.insert(wrapped.end(), argv.begin(), argv.end());
    return wrapped;
}

// --- the HTTP server ----------------------------------------------------------------

uint16_t TestHttpServer::start(uint16_t port)
{
    m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listener < 0)
        return 0;
    int yes = 1;
    setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || listen(m_listener, 32) != 0) {
        close(m_listener);
        m_listener = -1;
        return 0;
    }
    socklen_t length = sizeof address;
    getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    m_acceptThread = std::thread([this] { acceptLoop(); });
    return m_port;
}

void TestHttpServer::stop()
{
    if (m_listener < 0)
        return;
    m_stopping = true;
    shutdown(m_listener, SHUT_RDWR);
    m_stopSignal.notify_all();
    if (m_acceptThread.joinable())
        m_acceptThread.join();
    std::vector<std::thread> connections;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (int client : m_clients)
            shutdown(client, SHUT_RDWR);
        connections.swap(m_connections);
    }
    m_stopSignal.notify_all();
    for (std::thread& t : connections)
        t.join();
    close(m_listener);
    m_listener = -1;
}

void TestHttpServer::route(const std::string& path, Route route)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_routes[path] = std::move(route);
}

std::string TestHttpServer::url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

int TestHttpServer::requests(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests[path];
}

void TestHttpServer::acceptLoop()
{
    while (!m_stopping.load()) {
        pollfd waiting { m_listener, POLLIN, 0 };
        if (poll(&waiting, 1, 100) <= 0)
            continue;
        int client = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_connections.size() >= 256) { // bounded, however a client behaves
            close(client);
            continue;
        }
        m_clients.push_back(client);
        m_connections.emplace_back([this, client] { serve(client); });
    }
}

namespace {

bool sendAll(int socket, const char* data, size_t size)
{
    while (size > 0) {
        ssize_t sent = send(socket, data, size, MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        data += sent;
        size -= static_cast<size_t>(sent);
    }
    return true;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

const char* folderType(const std::string& name)
{
    auto endsWith = [&](const char* tail) {
        size_t size = std::strlen(tail);
        return name.size() >= size && name.compare(name.size() - size, size, tail) == 0;
    };
    if (endsWith(".m3u8"))
        return "application/vnd.apple.mpegurl";
    if (endsWith(".ts"))
        return "video/mp2t";
    if (endsWith(".aac"))
        return "audio/aac";
    return "application/octet-stream";
}

const char* reasonFor(int code)
{
    switch (code) {
    case 200:
        return "OK";
    case 302:
        return "Found";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

} // namespace

void TestHttpServer::serve(int client)
{
    // The request head, at most 16 KiB and 5 s.
    std::string head;
    char buffer[4096];
    auto deadline = std::chrono::steady_clock::now() + 5s;
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 16384
        && std::chrono::steady_clock::now() < deadline && !m_stopping.load()) {
        pollfd waiting { client, POLLIN, 0 };
        if (poll(&waiting, 1, 100) <= 0)
            continue;
        ssize_t got = recv(client, buffer, sizeof buffer, 0);
        if (got <= 0)
            break;
        head.append(buffer, static_cast<size_t>(got));
    }
    std::string path;
    {
        std::istringstream line(head);
        std::string method;
        line >> method >> path;
    }
    Route route;
    bool found = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_requests[path];
        auto it = m_routes.find(path);
        if (it != m_routes.end()) {
            route = it->second;
            found = true;
        }
    }
    if (!found) {
        std::lock_guard<std::mutex> lock(m_mutex);
        size_t slash = path.rfind('/');
        auto it = m_routes.find(path.substr(0, slash + 1));
        std::string name = slash == std::string::npos ? std::string() : path.substr(slash + 1);
        if (it != m_routes.end() && it->second.kind == Kind::Folder && !name.empty() && name[0] != '.'
            && name.find_first_of("?#%") == std::string::npos) {
            route = Route::fromFile(it->second.file + "/" + name, folderType(name));
            found = std::ifstream(route.file).good();
        }
    }
    if (!found)
        route = Route::status(404);

    auto headers = [](int code, const std::string& type, size_t length, bool withLength) {
        std::string text = "HTTP/1.0 " + std::to_string(code) + " " + reasonFor(code)
            + "\r\nContent-Type: " + type + "\r\nConnection: close\r\n";
        if (withLength)
            text += "Content-Length: " + std::to_string(length) + "\r\n";
        return text + "\r\n";
    };

    switch (route.kind) {
    case Kind::File: {
        std::string body = readFile(route.file);
        std::string text = headers(200, route.contentType, body.size(), true);
        if (sendAll(client, text.data(), text.size()))
            sendAll(client, body.data(), body.size());
        break;
    }
    case Kind::Folder: // served as the file it names, above
    case Kind::Text: {
        std::string text = headers(200, route.contentType, route.body.size(), true) + route.body;
        sendAll(client, text.data(), text.size());
        break;
    }
    case Kind::Status: {
        std::string text = headers(route.code, "text/html", 0, true);
        sendAll(client, text.data(), text.size());
        break;
    }
    case Kind::Silent: {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_stopSignal.wait_for(lock, 120s, [this] { return m_stopping.load(); });
        break;
    }
    case Kind::Garbage: {
        std::string noise;
        for (int i = 0; i < 2000; ++i)
            noise.push_back(static_cast<char>((i * 7919) & 0xFF));
        sendAll(client, noise.data(), noise.size());
        break;
    }
    case Kind::CutShort: {
        std::string body = readFile(route.file);
        std::string text = headers(200, route.contentType, 0, false);
        if (sendAll(client, text.data(), text.size()))
            sendAll(client, body.data(), std::min(route.cutAfter, body.size()));
        break;
    }
    case Kind::Redirect: {
        std::string text = "HTTP/1.0 302 Found\r\nLocation: " + route.body
            + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        sendAll(client, text.data(), text.size());
        break;
    }
    case Kind::Icy: {
        std::string lower = head;
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        bool withMetadata = lower.find("\nicy-metadata: 1") != std::string::npos
            || lower.find("\nicy-metadata:1") != std::string::npos;
        serveIcy(client, route, withMetadata);
        break;
    }
    }
    shutdown(client, SHUT_RDWR);
    std::lock_guard<std::mutex> lock(m_mutex);
    for (int& c : m_clients)
        if (c == client)
            c = -1;
    close(client);
}

void TestHttpServer::serveIcy(int client, const Route& route, bool withMetadata)
{
    constexpr size_t bytesPerSecond = 16000; // 128 kbit/s
    const size_t burst = route.burst;
    constexpr size_t pauseAfter = 6 * bytesPerSecond;
    constexpr auto pause = 1500ms;
    bool paused = false;
    // A title changes half a second after the burst (blocks 0 to 4) at the earliest.
    constexpr size_t blocksPerTitle = 5;
    constexpr size_t flawedBlock = 6; // after the burst: audio has played
    std::string tone = readFile(route.file);
    if (tone.empty() || route.metaint == 0 || route.titles.empty())
        return;
    std::string text = "HTTP/1.0 200 OK\r\nContent-Type: audio/mpeg\r\nicy-name: Test station\r\n";
    if (withMetadata)
        text += "icy-metaint: " + std::to_string(route.metaint) + "\r\n";
    if (!sendAll(client, (text + "\r\n").data(), text.size() + 2))
        return;
    if (route.flaw == IcyFlaw::LateAudio) {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_stopSignal.wait_for(lock, 400ms, [this] { return m_stopping.load(); });
    }
    auto start = std::chrono::steady_clock::now();
    size_t position = 0;
    size_t sent = 0;
    for (size_t block = 0; !m_stopping.load() && std::chrono::steady_clock::now() - start < 60s; ++block) {
        std::string audio;
        while (audio.size() < route.metaint) {
            size_t take = std::min(route.metaint - audio.size(), tone.size() - position);
            audio.append(tone, position, take);
            position = (position + take) % tone.size();
        }
        if (!sendAll(client, audio.data(), audio.size()))
            return;
        sent += audio.size();
        if (withMetadata) {
            const std::string& title
                = route.titles[std::min(block / blocksPerTitle, route.titles.size() - 1)];
            std::string meta = "StreamTitle='" + title + "';";
            meta.append(-meta.size() % 16, '\0');
            meta.insert(meta.begin(), static_cast<char>(meta.size() / 16));
            if (block == flawedBlock && route.flaw == IcyFlaw::LongerThanAnnounced)
                meta[0] = 1;
            if (block == flawedBlock && route.flaw == IcyFlaw::CutOff) {
                sendAll(client, meta.data(), meta.size() / 2);
                return;
            }
            if (!sendAll(client, meta.data(), meta.size()))
                return;
            if (block == flawedBlock && route.flaw == IcyFlaw::Closes)
                return;
        }
        if (route.flaw == IcyFlaw::Pauses && !paused && sent >= pauseAfter) {
            paused = true;
            std::unique_lock<std::mutex> lock(m_mutex);
            m_stopSignal.wait_for(lock, pause, [this] { return m_stopping.load(); });
            start += pause; // what the pause held back is not made up
        }
        // Real time after the burst; stop() ends the wait.
        auto due
            = start + std::chrono::milliseconds((sent > burst ? sent - burst : 0) * 1000 / bytesPerSecond);
        std::unique_lock<std::mutex> lock(m_mutex);
        m_stopSignal.wait_until(lock, due, [this] { return m_stopping.load(); });
    }
}

} // namespace e2e
