// The system audio output against private sound setups: ALSA through a configuration of
// the test's own (a file plugin over a null device, so the bytes played can be read
// back), a private PulseAudio server with a null sink when pulseaudio is installed, and
// hostile setups where both must fail quickly with a text naming both. libasound reads
// its configuration once per process, so each ALSA case runs in a child process of its
// own (a death test re-running this program), whose stderr must stay empty: neither
// library may print.
#include "platform/media/engine/pcm_output.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <optional>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

class TempFolder {
public:
    TempFolder()
    {
        char pattern[] = "/tmp/quorlin-pcm-XXXXXX";
        if (mkdtemp(pattern))
            m_path = pattern;
    }
    ~TempFolder()
    {
        std::error_code ignored;
        if (!m_path.empty())
            fs::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

void writeFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

std::vector<char> readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

// A pattern no channel mix-up, dropped or repeated chunk leaves intact.
std::vector<int16_t> pattern(plat::PcmFormat format, uint32_t frames)
{
    std::vector<int16_t> samples(size_t(frames) * format.channels);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = int16_t((i * 7919 + i / format.channels) & 0xffff);
    return samples;
}

// The child's verdict: its exit status, and on failure a line on stderr the parent shows.
[[noreturn]] void exitWith(const std::string& failure)
{
    if (!failure.empty())
        std::fprintf(stderr, "%s\n", failure.c_str());
    std::fflush(stderr);
    _exit(failure.empty() ? 0 : 1);
}

// In the child: PulseAudio pointed at a socket nobody serves, ALSA at `alsaConfig`.
void useSoundSetup(const TempFolder& folder, const std::string& alsaConfig)
{
    std::string configPath = folder.path() + "/asound.conf";
    writeFile(configPath, alsaConfig);
    setenv("ALSA_CONFIG_PATH", configPath.c_str(), 1);
    setenv("PULSE_SERVER", ("unix:" + folder.path() + "/no-server").c_str(), 1);
    // libpulse writes its cookie where it reads it: not in the user's home.
    setenv("PULSE_COOKIE", (folder.path() + "/cookie").c_str(), 1);
}

// ALSA's default device records what it is given in a file, in front of `device`.
std::string playThroughAlsaFile(
    plat::PcmFormat format, uint32_t chunk, const std::string& device = "{ type null }")
{
    TempFolder folder;
    const std::string out = folder.path() + "/out.raw";
    useSoundSetup(folder,
        "pcm.!default { type file; slave { pcm " + device + " }; file \"" + out + "\"; format \"raw\" }\n");
    std::string error;
    auto output = plat::openSystemOutput(format, {}, "Quorlin", error);
    if (!output)
        return "no output: " + error;
    if (std::string(output->name()) != "alsa")
        return std::string("chose ") + output->name();
    const uint32_t frames = format.rate / 2;
    const std::vector<int16_t> samples = pattern(format, frames);
    for (uint32_t done = 0; done < frames; done += chunk)
        if (!output->write(samples.data() + size_t(done) * format.channels, std::min(chunk, frames - done)))
            return "write failed at frame " + std::to_string(done);
    output.reset();
    std::vector<char> played = readFile(out);
    const size_t expected = samples.size() * sizeof(int16_t);
    if (played.size() != expected)
        return "file holds " + std::to_string(played.size()) + " bytes, not " + std::to_string(expected);
    if (std::memcmp(played.data(), samples.data(), expected) != 0)
        return "the file's bytes differ from the samples written";
    return {};
}

TEST(PcmOutput, AlsaPlaysExactlyTheSamplesWrittenWhenNoServerAnswers)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* name;
        plat::PcmFormat format;
        uint32_t chunk; // frames a write
    };
    // Chunks that do not divide the total (the last is short), and writes longer than the
    // device's buffer, which it takes in parts.
    const Case cases[] = {
        { "stereo at 44100 Hz", { 44100, 2 }, 1000 },
        { "mono at 22050 Hz", { 22050, 1 }, 1000 },
        { "six channels at 48000 Hz", { 48000, 6 }, 1000 },
        { "stereo, half a second in one write", { 44100, 2 }, 22050 },
        { "mono, half a second in one write", { 22050, 1 }, 11025 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EXIT(exitWith(playThroughAlsaFile(c.format, c.chunk)), testing::ExitedWithCode(0), "^$");
    }
}

// A Unix socket that takes connections (the kernel queues them) and never answers: a
// sound server that is stopped or hung.
class SilentServer {
public:
    explicit SilentServer(const std::string& path)
    {
        m_fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
        if (m_fd >= 0 && bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
            listen(m_fd, 8);
    }
    ~SilentServer()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

private:
    int m_fd = -1;
};

struct HostileCase {
    const char* name;
    const char* alsaConfig; // null: ALSA_CONFIG_PATH names no file
    bool silentServer;
    const char* pulseWords;
};

std::string failBoth(const HostileCase& c)
{
    TempFolder folder;
    useSoundSetup(folder, c.alsaConfig ? c.alsaConfig : "");
    if (!c.alsaConfig)
        setenv("ALSA_CONFIG_PATH", (folder.path() + "/missing.conf").c_str(), 1);
    std::unique_ptr<SilentServer> server;
    if (c.silentServer) {
        server = std::make_unique<SilentServer>(folder.path() + "/silent");
        setenv("PULSE_SERVER", ("unix:" + folder.path() + "/silent").c_str(), 1);
    }
    std::string error;
    const auto start = Clock::now();
    auto output = plat::openSystemOutput({ 44100, 2 }, {}, "Quorlin", error);
    const auto took = Clock::now() - start;
    if (output)
        return std::string("opened ") + output->name();
    // The bound is the point, not the speed: a hang would be for ever.
    if (took > 5s)
        return "took " + std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(took).count())
            + " ms";
    if (error.find("pulse: ") != 0 || error.find(c.pulseWords) == std::string::npos
        || error.find("; alsa: ") == std::string::npos)
        return "error text: " + error;
    return {};
}

TEST(PcmOutput, BothFailingGivesNullAndAnErrorNamingBoth)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const HostileCase cases[] = {
        { "default is a card that does not exist", "pcm.!default { type hw; card 7 }\n", false, "refused" },
        { "no ALSA configuration at all", nullptr, false, "refused" },
        { "an ALSA configuration that does not parse", "pcm.!default { type\n", false, "refused" },
        { "a server that never answers", "pcm.!default { type hw; card 7 }\n", true, "no answer" },
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EXIT(exitWith(failBoth(c)), testing::ExitedWithCode(0), "^$");
    }
}

TEST(PcmOutput, AFormatNoDeviceTakesIsRefusedBeforeAnyOpen)
{
    const plat::PcmFormat formats[] = { { 44100, 0 }, { 44100, 256 }, { 0, 2 }, { 10000000, 2 } };
    for (const plat::PcmFormat& format : formats) {
        SCOPED_TRACE(std::to_string(format.rate) + " Hz, " + std::to_string(format.channels) + " channels");
        std::string error;
        EXPECT_EQ(plat::openSystemOutput(format, {}, "Quorlin", error), nullptr);
        EXPECT_NE(error.find("unsupported"), std::string::npos) << error;
    }
}

// A PulseAudio server of the test's own: one null sink that plays in real time, reached
// through a socket in a temporary folder. Stopped by its PID.
class PrivatePulse {
public:
    explicit PrivatePulse(const std::string& folder)
        : m_socket(folder + "/pulse.sock")
    {
        std::vector<std::string> arguments = { "/usr/bin/pulseaudio", "-n", "--daemonize=no",
            "--exit-idle-time=-1", "--use-pid-file=no", "--log-target=file:" + folder + "/pulse.log", "-L",
            "module-null-sink sink_name=t rate=44100 channels=2", "-L",
            "module-native-protocol-unix auth-anonymous=1 socket=" + m_socket };
        std::vector<std::string> environment = { "HOME=" + folder, "XDG_RUNTIME_DIR=" + folder,
            "XDG_CONFIG_HOME=" + folder, "PATH=/usr/bin:/bin" };
        std::vector<char*> argv, envp;
        for (std::string& a : arguments)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        for (std::string& e : environment)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        if (posix_spawn(&m_pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) {
            m_pid = -1;
            return;
        }
        for (auto until = Clock::now() + 10s; Clock::now() < until && !fs::exists(m_socket);)
            std::this_thread::sleep_for(20ms);
    }
    ~PrivatePulse()
    {
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGTERM);
        for (auto until = Clock::now() + 3s; Clock::now() < until;) {
            if (waitpid(m_pid, nullptr, WNOHANG) == m_pid)
                return;
            std::this_thread::sleep_for(20ms);
        }
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
    PrivatePulse(const PrivatePulse&) = delete;
    PrivatePulse& operator=(const PrivatePulse&) = delete;
    bool ready() const { return m_pid > 0 && fs::exists(m_socket); }
    std::string address() const { return "unix:" + m_socket; }

private:
    std::string m_socket;
    pid_t m_pid = -1;
};

// Sets a variable for one scope, restoring what was there.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value)
        : m_name(name)
    {
        if (const char* old = getenv(name))
            m_old = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable()
    {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(PcmOutput, PulseIsPacedByTheServerAndKeepsAboutItsBuffer)
{
    if (access("/usr/bin/pulseaudio", X_OK) != 0)
        GTEST_SKIP() << "pulseaudio is not installed";
    TempFolder folder;
    PrivatePulse server(folder.path());
    ASSERT_TRUE(server.ready()) << "the private PulseAudio server did not start";
    ScopedVariable pulseServer("PULSE_SERVER", server.address());
    ScopedVariable pulseCookie("PULSE_COOKIE", folder.path() + "/cookie");

    const plat::PcmFormat format { 44100, 2 };
    const plat::PcmBuffering buffering { 150, 40 };
    std::string error;
    // The caller passes the name as UTF-8, whatever this file's narrow strings become.
    const std::string appName = reinterpret_cast<const char*>(u8"Quorlin在线广播电台");
    auto output = plat::openSystemOutput(format, buffering, appName, error);
    ASSERT_NE(output, nullptr) << error;
    EXPECT_STREQ(output->name(), "pulse");

    const std::vector<int16_t> second = pattern(format, format.rate);
    const uint32_t chunk = format.rate / 50;
    const auto start = Clock::now();
    uint64_t mostPending = 0;
    for (uint32_t done = 0; done < format.rate; done += chunk) {
        ASSERT_TRUE(output->write(
            second.data() + size_t(done) * format.channels, std::min(chunk, format.rate - done)));
        mostPending = std::max(mostPending, output->pendingFrames());
    }
    const auto took = Clock::now() - start;
    // Played in real time, one second less the buffer takes about 850 ms; a write that
    // only queued would take next to nothing.
    EXPECT_GT(took, 300ms);
    EXPECT_GT(mostPending, 0u);
    // The buffer asked for, with room for the sink's own latency.
    EXPECT_LT(mostPending, format.rate * (buffering.bufferMs + 150) / 1000);

    // What the sink took already stays; the stream's own buffer goes.
    const uint64_t beforeFlush = output->pendingFrames();
    output->flush();
    EXPECT_LT(output->pendingFrames(), beforeFlush);
}

// A pause longer than the buffer between two writes: the device underruns, and the
// second write mends it and plays on.
std::string underrunAndPlayOn(const std::string& device)
{
    TempFolder folder;
    const std::string out = folder.path() + "/out.raw";
    useSoundSetup(folder,
        "pcm.!default { type file; slave { pcm " + device + " }; file \"" + out + "\"; format \"raw\" }\n");
    const plat::PcmFormat format { 44100, 2 };
    std::string error;
    auto output = plat::openSystemOutput(format, { 100, 20 }, "Quorlin", error);
    if (!output)
        return "no output: " + error;
    const std::vector<int16_t> samples = pattern(format, format.rate / 2);
    const uint32_t half = format.rate / 4;
    if (!output->write(samples.data(), half))
        return "the first write failed";
    std::this_thread::sleep_for(400ms);
    if (!output->write(samples.data() + size_t(half) * format.channels, half))
        return "the write after the underrun failed";
    if (output->recoveredUnderruns() == 0)
        return "no underrun was seen";
    output.reset();
    std::vector<char> played = readFile(out);
    if (played.size() != samples.size() * sizeof(int16_t)
        || std::memcmp(played.data(), samples.data(), played.size()) != 0)
        return "the file does not hold the samples written";
    return {};
}

bool alsaHasPulsePlugin()
{
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator("/usr/lib", ignored))
        if (fs::exists(entry.path() / "alsa-lib/libasound_module_pcm_pulse.so", ignored))
            return true;
    return false;
}

// ALSA's PulseAudio plugin into a private server's null sink: a device that plays in
// real time. The server is started once, by the parent; the child that re-runs the test
// finds its address in the environment. `options` are the plugin's.
class RealTimeAlsaDevice {
public:
    RealTimeAlsaDevice()
    {
        if (const char* inherited = getenv(serverVariable)) {
            m_address = inherited;
            return;
        }
        m_folder = std::make_unique<TempFolder>();
        m_server = std::make_unique<PrivatePulse>(m_folder->path());
        if (!m_server->ready())
            return;
        m_address = m_server->address();
        setenv(serverVariable, m_address.c_str(), 1);
    }
    ~RealTimeAlsaDevice()
    {
        if (m_server)
            unsetenv(serverVariable);
    }
    RealTimeAlsaDevice(const RealTimeAlsaDevice&) = delete;
    RealTimeAlsaDevice& operator=(const RealTimeAlsaDevice&) = delete;
    bool ready() const { return !m_address.empty(); }
    std::string config(const std::string& options = "") const
    {
        return "{ type pulse; " + options + " server \"" + m_address + "\" }";
    }

    static bool installed() { return access("/usr/bin/pulseaudio", X_OK) == 0 && alsaHasPulsePlugin(); }

private:
    static constexpr const char* serverVariable = "QUORLIN_TEST_PULSE_FOR_ALSA";
    std::unique_ptr<TempFolder> m_folder;
    std::unique_ptr<PrivatePulse> m_server;
    std::string m_address;
};

// A write longer than the device's buffer waits for room, and that wait ends with
// everything played (ALSA's PulseAudio plugin never wakes a non-blocking writer).
TEST(PcmOutput, AlsaOnARealTimeDeviceWaitsForRoom)
{
    if (!RealTimeAlsaDevice::installed())
        GTEST_SKIP() << "pulseaudio or ALSA's PulseAudio plugin is not installed";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    RealTimeAlsaDevice device;
    ASSERT_TRUE(device.ready()) << "the private PulseAudio server did not start";
    // Half a second of stereo in one write, three times the buffer.
    EXPECT_EXIT(exitWith(playThroughAlsaFile({ 44100, 2 }, 22050, device.config())),
        testing::ExitedWithCode(0), "^$");
}

TEST(PcmOutput, AlsaMendsAnUnderrunAndPlaysOn)
{
    if (!RealTimeAlsaDevice::installed())
        GTEST_SKIP() << "pulseaudio or ALSA's PulseAudio plugin is not installed";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    RealTimeAlsaDevice device;
    ASSERT_TRUE(device.ready()) << "the private PulseAudio server did not start";
    // The plugin reports underruns only when asked to.
    EXPECT_EXIT(exitWith(underrunAndPlayOn(device.config("handle_underrun true;"))),
        testing::ExitedWithCode(0), "^$");
}

} // namespace
