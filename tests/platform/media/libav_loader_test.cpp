// FFmpeg loaded at run time for the RTSP reader: the process's table loads once and
// really calls into the libraries, a load that misses a library or a function says
// which, and an RTSP session in a process where libavformat cannot be loaded fails as
// an unsupported address instead of crashing. That last case runs this program again
// with FFmpeg hidden behind a broken libavformat on LD_LIBRARY_PATH. Every socket is
// on loopback and made by the test itself, so no namespace is needed.
#include "platform/media/stream/libav_loader.h"
#include "platform/media/stream/media_engine.h"
#include "platform/media/stream/rtsp_source.h"
#include "tests/e2e/media/local_peers.h"

#include <algorithm>
#include <arpa/inet.h>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <mutex>
#include <netinet/in.h>
#include <optional>
#include <sstream>
#include <sys/socket.h>
#include <unistd.h>

extern "C" {
#include <libavutil/error.h>
}

namespace {

using namespace std::chrono_literals;

constexpr const char* hiddenVariable = "QUORLIN_E2E_LIBAV_HIDDEN";
// A port of its own on loopback. Listening, it takes connections (the kernel completes
// them from the backlog) and never answers: the RTSP reader gets past its reachability
// check. Only bound, it refuses every connection, and no other program can take it.
class LoopbackPort {
public:
    enum class Mode { Listening, Refusing };
    explicit LoopbackPort(Mode mode)
    {
        m_fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_fd < 0 || bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
            || (mode == Mode::Listening && listen(m_fd, 4) != 0)
            || getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
    }
    ~LoopbackPort()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    LoopbackPort(const LoopbackPort&) = delete;
    LoopbackPort& operator=(const LoopbackPort&) = delete;
    // 0 when no port could be had.
    int port() const { return m_port; }
    std::string rtspUrl() const { return "rtsp://127.0.0.1:" + std::to_string(m_port) + "/radio"; }

private:
    int m_fd = -1;
    int m_port = 0;
};

TEST(LibavLoader, TheProcessTableLoadsOnceAndCallsIntoTheLibraries)
{
    if (std::getenv(hiddenVariable))
        GTEST_SKIP() << "FFmpeg is hidden in this run";
    const plat::LibavFunctions* av = plat::libavFunctions();
    ASSERT_NE(av, nullptr) << plat::libavLoadError();
    EXPECT_EQ(plat::libavFunctions(), av);
    EXPECT_EQ(plat::libavLoadError(), "");
#define QUORLIN_EXPECT_FOUND(library, name) EXPECT_NE(av->name, nullptr) << #name;
    QUORLIN_LIBAV_FUNCTIONS(QUORLIN_EXPECT_FOUND)
#undef QUORLIN_EXPECT_FOUND

    void* block = av->av_malloc(64);
    ASSERT_NE(block, nullptr);
    av->av_freep(&block);
    EXPECT_EQ(block, nullptr);
}

TEST(LibavLoader, AFailedLoadSaysWhatIsMissingAndLeavesTheProcessTable)
{
    if (std::getenv(hiddenVariable))
        GTEST_SKIP() << "FFmpeg is hidden in this run";
    const plat::LibavFunctions* av = plat::libavFunctions();
    ASSERT_NE(av, nullptr) << plat::libavLoadError();
    plat::LibavLibraries real = plat::libavSonames();
    struct Case {
        const char* name;
        plat::LibavLibraries libraries;
        const char* named; // what the error must mention
    };
    const Case cases[] = {
        { "libavformat missing", { "libquorlin-absent.so.1", real.codec, real.util, real.resample },
            "libquorlin-absent.so.1" },
        { "libavutil missing", { real.format, real.codec, "libquorlin-absent.so.2", real.resample },
            "libquorlin-absent.so.2" },
        { "libswresample missing", { real.format, real.codec, real.util, "libquorlin-absent.so.3" },
            "libquorlin-absent.so.3" },
        // libavutil opens fine as libavformat but has none of its functions.
        { "a library without the functions", { real.util, real.codec, real.util, real.resample },
            "avformat_" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error = "stale";
        EXPECT_EQ(plat::loadLibav(c.libraries, error), nullptr);
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
    }
    // The failed loads closed only what they had opened themselves.
    void* block = av->av_malloc(16);
    ASSERT_NE(block, nullptr);
    av->av_free(block);
}

// An RTSP session on its own, without a playback: the condition it failed with.
struct SessionOutcome {
    std::optional<plat::EngineCondition> condition;
    int lastError = 0;
    long readAfterFailure = -2;
};

SessionOutcome runSession(const std::string& url)
{
    std::mutex mutex;
    std::condition_variable signalled;
    std::optional<plat::EngineCondition> condition;
    plat::RtspSource source(url, [&](plat::EngineCondition failure) {
        std::lock_guard<std::mutex> lock(mutex);
        condition = failure;
        signalled.notify_all();
    });
    source.start();
    {
        std::unique_lock<std::mutex> lock(mutex);
        signalled.wait_for(lock, 10s, [&] { return condition.has_value(); });
    }
    SessionOutcome outcome;
    outcome.lastError = source.lastError();
    unsigned char buffer[188];
    if (condition)
        outcome.readAfterFailure = plat::RtspSource::readCallback(&source, buffer, sizeof buffer);
    source.abort();
    source.join();
    std::lock_guard<std::mutex> lock(mutex);
    outcome.condition = condition;
    return outcome;
}

std::string selfPath()
{
    char self[4096];
    ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    return length > 0 ? std::string(self, static_cast<size_t>(length)) : std::string();
}

std::string fileText(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(RtspWithoutLibav, FailsAsAnUnsupportedAddressInsteadOfCrashing)
{
    if (std::getenv(hiddenVariable)) {
        // The second run: libavformat is the broken file, so the load must fail.
        ASSERT_EQ(plat::libavFunctions(), nullptr);
        EXPECT_NE(plat::libavLoadError().find("libavformat"), std::string::npos) << plat::libavLoadError();
        // A server that takes the connection: one that does not fails before FFmpeg
        // is asked for.
        LoopbackPort server(LoopbackPort::Mode::Listening);
        ASSERT_NE(server.port(), 0);
        SessionOutcome outcome = runSession(server.rtspUrl());
        ASSERT_TRUE(outcome.condition.has_value()) << "no failure reported";
        EXPECT_EQ(*outcome.condition, plat::EngineCondition::UnsupportedScheme);
        EXPECT_EQ(outcome.lastError, AVERROR_PROTOCOL_NOT_FOUND);
        EXPECT_EQ(outcome.readAfterFailure, -1) << "the decoder's read must end, not wait";
        std::vector<std::string> log = plat::MediaEngine::shared().log().lines();
        EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
            return line.find("not loaded") != std::string::npos;
        })) << "the reason is not in the log";
        return;
    }

    // With FFmpeg there, the same address is a refused connection, not an unsupported one.
    LoopbackPort refusing(LoopbackPort::Mode::Refusing);
    ASSERT_NE(refusing.port(), 0);
    SessionOutcome loaded = runSession(refusing.rtspUrl());
    ASSERT_TRUE(loaded.condition.has_value());
    EXPECT_EQ(*loaded.condition, plat::EngineCondition::ConnectFailed);

    e2e::TempFolder folder;
    ASSERT_FALSE(folder.path().empty());
    folder.write(plat::libavSonames().format, "not a shared object");
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string filter = std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
    std::string log = folder.file("hidden.log");
    // Under LeakSanitizer: the failed load unloads libavcodec again, and with it the
    // libraries it brought, whose initialisers' allocations then show as leaks that
    // are neither the loader's nor the reader's.
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    std::string sanitizerOptions
        = std::string("ASAN_OPTIONS=") + (sanitizer ? sanitizer : "") + ":detect_leaks=0";
    bool passed
        = e2e::runToEnd({ "env", "LD_LIBRARY_PATH=" + folder.path(), std::string(hiddenVariable) + "=1",
                            sanitizerOptions, selfPath(), filter },
            log, 60s);
    std::string output = fileText(log);
    EXPECT_TRUE(passed) << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}

} // namespace
