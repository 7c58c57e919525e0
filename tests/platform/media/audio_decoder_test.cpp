// The engine's decoder on real streams made by the ffmpeg CLI at the start (a 2 s
// 1000 Hz tone in each format a station sends), fed from memory in uneven pieces: the
// duration and the pitch that come out, a stream that starts mid-frame, broken input,
// text that names other resources, addresses that are not MMS over TCP, interrupt()
// against a reader that blocks forever, resampling, and how few bytes the first PCM
// needs on a stream fed at its bitrate. Every socket is on loopback.
#include "platform/media/engine/audio_decoder.h"
#include "platform/media/stream/libav_loader.h"
#include "tests/e2e/media/local_peers.h"

#include <arpa/inet.h>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <iterator>
#include <mutex>
#include <netinet/in.h>
#include <random>
#include <sstream>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr double toneHz = 1000;
constexpr double toneSeconds = 2;

struct Fixture {
    const char* name; // file name in the scratch folder
    const char* encoder; // as `ffmpeg -encoders` lists it
    const char* format; // the demuxer a caller would name
    std::vector<std::string> arguments; // after the tone's input
    uint32_t rate; // what the decoder gives
    uint32_t channels;
    double slackSeconds; // a frame or two, the decoder's delay, the encoder's padding
};

const std::vector<Fixture>& fixtures()
{
    static const std::vector<Fixture> all = {
        { "tone.mp3", "libmp3lame", "mp3", { "-ac", "2", "-c:a", "libmp3lame", "-b:a", "128k", "-f", "mp3" },
            44100, 2, 0.08 },
        { "tone.aac", "aac", "aac", { "-ac", "2", "-c:a", "aac", "-b:a", "128k", "-f", "adts" }, 44100, 2,
            0.08 },
        { "tone.wma", "wmav2", "asf", { "-ac", "2", "-c:a", "wmav2", "-b:a", "128k", "-f", "asf" }, 44100, 2,
            0.12 },
        { "tone.ts", "aac", "mpegts", { "-ac", "2", "-c:a", "aac", "-b:a", "128k", "-f", "mpegts" }, 44100, 2,
            0.08 },
        { "tone.ogg", "libvorbis", "ogg", { "-ac", "2", "-c:a", "libvorbis", "-f", "ogg" }, 44100, 2, 0.08 },
        { "tone.opus", "libopus", "ogg", { "-ac", "2", "-c:a", "libopus", "-b:a", "96k", "-f", "ogg" }, 48000,
            2, 0.08 },
        { "tone.flac", "flac", "flac", { "-ac", "2", "-c:a", "flac", "-f", "flac" }, 44100, 2, 0.02 },
        // More channels than the output's: downmixed.
        { "tone6.flac", "flac", "flac", { "-ac", "6", "-c:a", "flac", "-f", "flac" }, 44100, 6, 0.02 },
        // Two audio streams in the program map (the second's packets are dropped below).
        { "two.ts", "aac", "mpegts",
            { "-map", "0:a", "-map", "0:a", "-ac", "2", "-c:a", "aac", "-b:a", "128k", "-f", "mpegts" },
            44100, 2, 0.08 },
        { "mono48.mp3", "libmp3lame", "mp3", { "-ac", "1", "-c:a", "libmp3lame", "-b:a", "64k", "-f", "mp3" },
            48000, 1, 0.08 },
    };
    return all;
}

std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The scratch folder of the fixtures, each made by the machine's ffmpeg when first asked for.
class Fixtures {
public:
    static Fixtures& shared()
    {
        static Fixtures made;
        return made;
    }
    // The fixture's bytes; empty when ffmpeg could not make it.
    const std::string& bytes(const std::string& name)
    {
        auto found = m_bytes.find(name);
        return found != m_bytes.end() ? found->second : (m_bytes[name] = make(name));
    }
    std::string path(const std::string& name) const { return m_folder.file(name); }

private:
    Fixtures()
    {
        std::string log = m_folder.file("encoders.log");
        if (e2e::runToEnd(
                { "sh", "-c", "ffmpeg -hide_banner -encoders > " + log + " 2>&1" }, "/dev/null", 10s))
            m_encoders = fileBytes(log);
    }
    std::string make(const std::string& name) const
    {
        for (const Fixture& f : fixtures()) {
            if (name != f.name || m_encoders.find(std::string(" ") + f.encoder + " ") == std::string::npos)
                continue;
            std::vector<std::string> argv
                = { "ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-f", "lavfi", "-i",
                      "sine=frequency=1000:duration=2:sample_rate="
                          + std::to_string(f.rate == 48000 ? 48000 : 44100) };
            argv.insert(argv.end(), f.arguments.begin(), f.arguments.end());
            argv.push_back(m_folder.file(f.name));
            if (e2e::runToEnd(argv, m_folder.file(name + ".log"), 20s))
                return fileBytes(m_folder.file(f.name));
        }
        return {};
    }
    e2e::TempFolder m_folder;
    std::string m_encoders;
    std::map<std::string, std::string> m_bytes;
};

// A reader over bytes in memory, in pieces of uneven sizes (down to one byte).
plat::ByteReader memoryReader(std::string bytes)
{
    auto data = std::make_shared<std::string>(std::move(bytes));
    auto offset = std::make_shared<size_t>(0);
    auto turn = std::make_shared<size_t>(0);
    return [data, offset, turn](uint8_t* buffer, int size) {
        static constexpr int pieces[] = { 1, 7, 333, 4096, 13, 1500, 2, 977 };
        size_t piece = std::min<size_t>(pieces[(*turn)++ % std::size(pieces)], static_cast<size_t>(size));
        piece = std::min(piece, data->size() - *offset);
        std::copy_n(data->data() + *offset, piece, buffer);
        *offset += piece;
        return static_cast<int>(piece);
    };
}

struct Decoded {
    bool opened = false;
    std::string error;
    plat::PcmFormat source { 0, 0 };
    plat::PcmFormat output { 0, 0 };
    std::vector<int16_t> pcm;
    long last = 1; // decode()'s last result
    long largestCall = 0; // the most frames one decode() gave
    double seconds() const { return output.rate ? double(pcm.size()) / output.channels / output.rate : 0; }
};

Decoded decodeAll(plat::DecoderSource source, plat::PcmFormat output = { 0, 0 })
{
    Decoded result;
    plat::AudioDecoder decoder;
    if (output.rate || output.channels)
        decoder.setOutputFormat(output);
    result.opened = decoder.open(source, result.error);
    if (!result.opened)
        return result;
    result.source = decoder.sourceFormat();
    result.output = decoder.outputFormat();
    // Bounded: 2 s of audio is a few hundred calls.
    for (int call = 0; call < 100000 && result.last > 0; ++call) {
        result.last = decoder.decode(result.pcm, result.error);
        result.largestCall = std::max(result.largestCall, result.last);
    }
    return result;
}

// The pitch of the first channel between 0.25 s and 1.75 s, from its rising zero crossings.
double pitchHz(const Decoded& decoded)
{
    const size_t channels = decoded.output.channels;
    const size_t from = decoded.output.rate / 4;
    const size_t to = std::min(decoded.pcm.size() / channels, size_t(decoded.output.rate) * 7 / 4);
    if (to <= from + 1)
        return 0;
    int rising = 0;
    for (size_t i = from + 1; i < to; ++i)
        if (decoded.pcm[(i - 1) * channels] < 0 && decoded.pcm[i * channels] >= 0)
            ++rising;
    return rising / (double(to - from) / decoded.output.rate);
}

#define QUORLIN_NEED_FIXTURE(name)                                                                           \
    const std::string& name##Bytes = Fixtures::shared().bytes(#name ".mp3");                                 \
    if (name##Bytes.empty())                                                                                 \
    GTEST_SKIP() << "this machine's ffmpeg cannot make " #name ".mp3"

TEST(AudioDecoder, DecodesEachStationFormatToItsDurationAndPitch)
{
    for (const Fixture& f : fixtures()) {
        const std::string& bytes = Fixtures::shared().bytes(f.name);
        if (bytes.empty()) {
            std::cout << "skipped " << f.name << ": this machine's ffmpeg lacks " << f.encoder << "\n";
            continue;
        }
        // Named by the caller, and probed.
        for (std::string format : { std::string(f.format), std::string() }) {
            SCOPED_TRACE(std::string(f.name) + (format.empty() ? " probed" : " as " + format));
            Decoded d = decodeAll({ memoryReader(bytes), "", format, {} });
            ASSERT_TRUE(d.opened) << d.error;
            EXPECT_EQ(d.source.rate, f.rate);
            EXPECT_EQ(d.source.channels, f.channels);
            EXPECT_EQ(d.output.rate, f.rate) << "the source's rate by default";
            EXPECT_EQ(d.output.channels, 2u) << "two channels by default";
            EXPECT_EQ(d.last, 0) << d.error;
            EXPECT_NEAR(d.seconds(), toneSeconds, f.slackSeconds);
            EXPECT_NEAR(pitchHz(d), toneHz, toneHz * 0.03);
            // One packet's PCM at a time, never the stream's.
            EXPECT_LE(d.largestCall, 8192);
        }
    }
}

// The packets of `bytes` (MPEG-TS) without those of one PID.
std::string withoutPid(const std::string& bytes, int pid)
{
    std::string out;
    for (size_t i = 0; i + 188 <= bytes.size(); i += 188)
        if (((static_cast<uint8_t>(bytes[i + 1]) & 0x1F) << 8 | static_cast<uint8_t>(bytes[i + 2])) != pid)
            out += bytes.substr(i, 188);
    return out;
}

// A header that names several audio streams of which only one is sent (a multi-rate
// stream's server sends the one it chose): the first audio packet decides.
TEST(AudioDecoder, OfSeveralAudioStreamsTheOneThatIsSentPlays)
{
    const std::string& both = Fixtures::shared().bytes("two.ts");
    if (both.empty())
        GTEST_SKIP() << "this machine's ffmpeg cannot make two.ts";
    for (int dropped : { 0x100, 0x101 }) {
        SCOPED_TRACE("without PID " + std::to_string(dropped));
        const std::string one = withoutPid(both, dropped);
        ASSERT_LT(one.size(), both.size());
        Decoded d = decodeAll({ memoryReader(one), "", "mpegts", {} });
        ASSERT_TRUE(d.opened) << d.error;
        EXPECT_EQ(d.last, 0) << d.error;
        EXPECT_NEAR(d.seconds(), toneSeconds, 0.08);
        EXPECT_NEAR(pitchHz(d), toneHz, toneHz * 0.03);
    }
}

TEST(AudioDecoder, ResamplesAndUpmixesToTheOutputFormat)
{
    QUORLIN_NEED_FIXTURE(mono48);
    Decoded d = decodeAll({ memoryReader(mono48Bytes), "", "mp3", {} }, { 44100, 2 });
    ASSERT_TRUE(d.opened) << d.error;
    EXPECT_EQ(d.source.rate, 48000u);
    EXPECT_EQ(d.source.channels, 1u);
    ASSERT_EQ(d.output.rate, 44100u);
    ASSERT_EQ(d.output.channels, 2u);
    EXPECT_EQ(d.last, 0) << d.error;
    EXPECT_NEAR(d.seconds(), toneSeconds, 0.08);
    EXPECT_NEAR(pitchHz(d), toneHz, toneHz * 0.03);
    for (size_t i = 0; i + 1 < d.pcm.size(); i += 2)
        ASSERT_EQ(d.pcm[i], d.pcm[i + 1]) << "mono goes to both channels alike, frame " << i / 2;
}

TEST(AudioDecoder, AStreamThatStartsMidFramePlaysFromTheNextFrame)
{
    QUORLIN_NEED_FIXTURE(tone);
    const std::string cut = toneBytes.substr(1001);
    const double missing = 1001.0 / (128000 / 8);
    for (std::string format : { std::string("mp3"), std::string() }) {
        SCOPED_TRACE(format.empty() ? "probed" : "as mp3");
        Decoded d = decodeAll({ memoryReader(cut), "", format, {} });
        ASSERT_TRUE(d.opened) << d.error;
        EXPECT_EQ(d.last, 0) << d.error;
        EXPECT_NEAR(d.seconds(), toneSeconds - missing, 0.1);
        EXPECT_NEAR(pitchHz(d), toneHz, toneHz * 0.03);
    }
}

TEST(AudioDecoder, BrokenInputFailsOrEndsWithoutACrash)
{
    std::mt19937 random(7);
    std::string garbage(64 * 1024, '\0');
    for (char& c : garbage)
        c = static_cast<char>(random());
    struct Case {
        const char* name;
        std::string bytes;
        std::string format;
    };
    std::vector<Case> cases = {
        { "empty", "", "" },
        { "garbage probed", garbage, "" },
        { "garbage as mp3", garbage, "mp3" },
        { "garbage as ADTS", garbage, "aac" },
        { "garbage as MPEG-TS", garbage, "mpegts" },
        { "garbage as Ogg", garbage, "ogg" },
        { "garbage as ASF", garbage, "asf" },
    };
    // Each fixture cut inside its header (and the TS inside its first packets).
    for (const char* name : { "tone.wma", "tone.ogg", "tone.opus", "tone.flac", "tone.ts", "tone.aac" }) {
        const std::string& bytes = Fixtures::shared().bytes(name);
        for (size_t size : { size_t(4), size_t(40), size_t(300) })
            if (bytes.size() > size)
                cases.push_back({ name, bytes.substr(0, size), "" });
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(c.bytes.size()) + " bytes");
        Decoded d = decodeAll({ memoryReader(c.bytes), "", c.format, {} });
        if (!d.opened) {
            EXPECT_FALSE(d.error.empty());
            continue;
        }
        EXPECT_LE(d.last, 0);
        if (d.last < 0) {
            EXPECT_FALSE(d.error.empty());
        }
    }
}

// The ADTS frames of `bytes` after the first `keep`, their headers kept and their
// payloads noise: every one a packet the decoder refuses.
std::string scrambledAdtsFrames(const std::string& bytes, int keep, std::mt19937& random)
{
    std::string out;
    size_t offset = 0;
    for (int frame = 0; offset + 7 <= bytes.size(); ++frame) {
        auto byte = [&](size_t i) { return static_cast<uint8_t>(bytes[offset + i]); };
        if (byte(0) != 0xFF || (byte(1) & 0xF0) != 0xF0)
            return {};
        size_t length = size_t(byte(3) & 3) << 11 | size_t(byte(4)) << 3 | byte(5) >> 5;
        if (length < 7 || offset + length > bytes.size())
            break;
        std::string piece = bytes.substr(offset, length);
        if (frame >= keep)
            for (size_t i = 7; i < length; ++i)
                piece[i] = static_cast<char>(random());
        out += piece;
        offset += length;
    }
    return out;
}

TEST(AudioDecoder, CorruptPacketsAreSkippedUntilThereIsNothingElse)
{
    std::mt19937 random(11);
    const std::string& mp3 = Fixtures::shared().bytes("tone.mp3");
    const std::string& adts = Fixtures::shared().bytes("tone.aac");
    if (mp3.empty() || adts.empty())
        GTEST_SKIP() << "this machine's ffmpeg cannot make the MP3 and ADTS fixtures";
    // A burst of noise in the middle of an MP3: the demuxer resyncs, the stream goes on.
    std::string burst = mp3;
    for (size_t i = burst.size() / 2; i < burst.size() / 2 + 3000; ++i)
        burst[i] = static_cast<char>(random());
    // Three good ADTS frames, then 2 s of refused ones (fewer than the bound), or then
    // twice as many.
    const std::string refused = scrambledAdtsFrames(adts, 3, random);
    const std::string moreRefused = refused + scrambledAdtsFrames(adts, 0, random);
    ASSERT_FALSE(refused.empty());
    struct Case {
        const char* name;
        std::string bytes;
        std::string format;
        long last;
        double minSeconds;
    };
    const Case cases[] = {
        { "noise in an MP3", burst, "mp3", 0, 1.6 },
        { "fewer refused packets than the bound", refused, "aac", 0, 3 * 1024 / 44100.0 },
        { "more refused packets than the bound", moreRefused, "aac", -1, 3 * 1024 / 44100.0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Decoded d = decodeAll({ memoryReader(c.bytes), "", c.format, {} });
        ASSERT_TRUE(d.opened) << d.error;
        EXPECT_EQ(d.last, c.last) << d.error;
        EXPECT_GE(d.seconds(), c.minSeconds - 0.001);
        EXPECT_LE(d.seconds(), toneSeconds + 0.1);
    }
}

TEST(AudioDecoder, RefusesTextThatNamesOtherResources)
{
    QUORLIN_NEED_FIXTURE(tone);
    // Each of these would open the fixture (or a socket) if its demuxer ran.
    const std::string local = Fixtures::shared().path("tone.mp3");
    struct Case {
        const char* name;
        std::string body;
        std::string format;
    };
    const Case cases[] = {
        { "m3u naming a file", "#EXTM3U\nfile:///etc/passwd\n", "" },
        { "m3u naming the fixture", "#EXTM3U\n" + local + "\n", "" },
        { "HLS playlist naming a local segment",
            "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:2\n#EXT-X-MEDIA-SEQUENCE:0\n#EXTINF:2.0,\n"
                + local + "\n#EXTINF:2.0,\nfile://" + local + "\n#EXT-X-ENDLIST\n",
            "" },
        { "the same playlist named as HLS",
            "#EXTM3U\n#EXT-X-TARGETDURATION:2\n#EXTINF:2.0,\n" + local + "\n#EXT-X-ENDLIST\n", "hls" },
        { "ffconcat script", "ffconcat version 1.0\nfile '" + local + "'\n", "" },
        { "ffconcat script named as concat", "ffconcat version 1.0\nfile '" + local + "'\n", "concat" },
        { "SDP session on loopback",
            "v=0\no=- 0 0 IN IP4 127.0.0.1\ns=x\nc=IN IP4 127.0.0.1\nt=0 0\nm=audio 5004 RTP/AVP 14\n", "" },
        { "a local file named as a format", "whatever", "file" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Decoded d = decodeAll({ memoryReader(c.body), "", c.format, {} });
        EXPECT_FALSE(d.opened) << "opened and gave " << d.pcm.size() << " samples";
        EXPECT_FALSE(d.error.empty());
    }
}

std::mutex sinkMutex;
std::vector<std::string> sinkLines;
void collectLine(int, std::string_view line)
{
    std::lock_guard<std::mutex> lock(sinkMutex);
    sinkLines.emplace_back(line);
}

TEST(AudioDecoder, FfmpegSpeaksToTheLogSinkNeverToTheTerminal)
{
    e2e::TempFolder folder;
    const std::string captured = folder.file("stderr");
    plat::setLibavLogSink(collectLine);
    fflush(stderr);
    int terminal = dup(2);
    int file = ::open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(file, 0);
    ASSERT_GE(terminal, 0);
    dup2(file, 2);
    // FFmpeg logs an error for a format off the whitelist.
    Decoded d = decodeAll(
        { memoryReader("#EXTM3U\n#EXT-X-TARGETDURATION:2\n#EXTINF:2.0,\n/etc/passwd\n"), "", "", {} });
    fflush(stderr);
    dup2(terminal, 2);
    close(terminal);
    close(file);
    plat::setLibavLogSink(nullptr);
    EXPECT_FALSE(d.opened);
    EXPECT_EQ(fileBytes(captured), "");
    std::lock_guard<std::mutex> lock(sinkMutex);
    EXPECT_TRUE(std::any_of(sinkLines.begin(), sinkLines.end(),
        [](const std::string& line) { return line.find("whitelist") != std::string::npos; }))
        << sinkLines.size() << " lines; " << d.error;
}

// A port on loopback that refuses every connection: bound, never listening.
class RefusingPort {
public:
    RefusingPort()
    {
        m_fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_fd >= 0 && bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
            && getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            m_port = ntohs(address.sin_port);
    }
    ~RefusingPort()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    int port() const { return m_port; }

private:
    int m_fd = -1;
    int m_port = 0;
};

TEST(AudioDecoder, OpensOnlyMmsOverTcpAddresses)
{
    RefusingPort refusing;
    ASSERT_NE(refusing.port(), 0);
    const std::string port = std::to_string(refusing.port());
    const char* refused[] = {
        "",
        "file:///etc/passwd",
        "/etc/passwd",
        "http://127.0.0.1:1/",
        "mms://127.0.0.1/radio",
        "mmsh://127.0.0.1/radio",
        "MMST://127.0.0.1/radio",
        " mmst://127.0.0.1/radio",
        "rtsp://127.0.0.1/radio",
    };
    for (const char* url : refused) {
        SCOPED_TRACE(url);
        Decoded d = decodeAll({ {}, url, "", {} });
        EXPECT_FALSE(d.opened);
        EXPECT_NE(d.error.find("refused"), std::string::npos) << d.error;
    }
    // An mmst:// address is opened, over TCP, and fails as a refused connection would.
    auto started = Clock::now();
    Decoded d = decodeAll({ {}, "mmst://127.0.0.1:" + port + "/radio", "", {} });
    EXPECT_FALSE(d.opened);
    EXPECT_NE(d.error.find("Connection refused"), std::string::npos) << d.error;
    EXPECT_LT(Clock::now() - started, 10s);
}

// A reader that hands out `bytes` and then blocks until it is aborted.
class StallingReader {
public:
    explicit StallingReader(std::string bytes)
        : m_bytes(std::move(bytes))
    {
    }
    plat::DecoderSource source(const std::string& format)
    {
        return { [this](uint8_t* buffer, int size) { return read(buffer, size); }, "", format,
            [this] { abort(); } };
    }

private:
    int read(uint8_t* buffer, int size)
    {
        if (m_offset < m_bytes.size()) {
            size_t piece = std::min(m_bytes.size() - m_offset, static_cast<size_t>(size));
            std::copy_n(m_bytes.data() + m_offset, piece, buffer);
            m_offset += piece;
            return static_cast<int>(piece);
        }
        std::unique_lock<std::mutex> lock(m_mutex);
        // Bounded only so that a broken interrupt() fails the test instead of hanging it.
        m_aborted.wait_for(lock, 30s, [this] { return m_abort; });
        return -1;
    }
    void abort()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_abort = true;
        m_aborted.notify_all();
    }
    std::string m_bytes;
    size_t m_offset = 0;
    std::mutex m_mutex;
    std::condition_variable m_aborted;
    bool m_abort = false;
};

TEST(AudioDecoder, InterruptEndsAReadThatBlocksForever)
{
    QUORLIN_NEED_FIXTURE(tone);
    struct Case {
        const char* name;
        size_t bytesBeforeStall; // 0: open() blocks; else decode() does
        std::string format;
    };
    const Case cases[] = {
        { "open, format named", 0, "mp3" },
        { "open, probing", 0, "" },
        { "open, mid-header", 200, "mp3" },
        { "decode", 16000, "mp3" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StallingReader reader(toneBytes.substr(0, c.bytesBeforeStall));
        plat::AudioDecoder decoder;
        std::string error;
        bool opened = false;
        long decoded = 1;
        std::vector<int16_t> pcm;
        std::atomic<bool> blocked { false };
        std::thread worker([&] {
            if (c.bytesBeforeStall < 1000) {
                blocked = true;
                opened = decoder.open(reader.source(c.format), error);
                return;
            }
            opened = decoder.open(reader.source(c.format), error);
            blocked = true;
            while (opened && decoded > 0)
                decoded = decoder.decode(pcm, error);
        });
        // Let it reach the reader; a decoder that returns on its own passes anyway.
        while (!blocked.load())
            std::this_thread::yield();
        std::this_thread::sleep_for(50ms);
        auto interrupted = Clock::now();
        decoder.interrupt();
        worker.join();
        EXPECT_LT(Clock::now() - interrupted, 1s);
        if (c.bytesBeforeStall < 1000) {
            EXPECT_FALSE(opened);
        } else {
            EXPECT_TRUE(opened);
            EXPECT_EQ(decoded, -1);
            EXPECT_GT(pcm.size(), 0u);
        }
        EXPECT_EQ(error, "interrupted");
        // And it stays interrupted.
        EXPECT_EQ(decoder.decode(pcm, error), -1);
    }
}

// A reader that delivers the stream at its bitrate, as a station does, and counts what
// it has delivered.
class PacedReader {
public:
    PacedReader(std::string bytes, int bytesPerSecond)
        : m_bytes(std::move(bytes))
        , m_bytesPerSecond(bytesPerSecond)
    {
    }
    plat::ByteReader reader()
    {
        return [this](uint8_t* buffer, int size) {
            if (m_offset == 0)
                m_start = Clock::now();
            // The bytes due by now, in pieces of about 20 ms.
            const size_t piece = std::min<size_t>(
                { size_t(m_bytesPerSecond / 50), size_t(size), m_bytes.size() - m_offset });
            auto due = m_start + std::chrono::microseconds((m_offset + piece) * 1000000 / m_bytesPerSecond);
            std::this_thread::sleep_until(due);
            std::copy_n(m_bytes.data() + m_offset, piece, buffer);
            m_offset += piece;
            return static_cast<int>(piece);
        };
    }
    size_t delivered() const { return m_offset; }
    Clock::time_point start() const { return m_start; }

private:
    std::string m_bytes;
    int m_bytesPerSecond;
    size_t m_offset = 0;
    Clock::time_point m_start;
};

// Reported, not timed: the figure is the time from the first byte to the first PCM.
TEST(AudioDecoder, TheFirstPcmNeedsOnlyTheFirstFrames)
{
    struct Case {
        const char* fixture;
        std::string format;
        int bytesPerSecond;
        size_t maxBytes; // what the first PCM may wait for
    };
    const Case cases[] = {
        { "tone.mp3", "mp3", 16000, 4096 },
        { "tone.mp3", "", 16000, 8192 },
        { "tone.aac", "aac", 16000, 4096 },
        { "tone.wma", "asf", 16000, 8192 },
        { "tone.ts", "mpegts", 17000, 8192 },
        { "tone.ogg", "ogg", 16000, 8192 },
    };
    for (const Case& c : cases) {
        const std::string& bytes = Fixtures::shared().bytes(c.fixture);
        if (bytes.empty())
            continue;
        SCOPED_TRACE(std::string(c.fixture) + (c.format.empty() ? " probed" : " as " + c.format));
        PacedReader paced(bytes, c.bytesPerSecond);
        plat::AudioDecoder decoder;
        std::string error;
        ASSERT_TRUE(decoder.open({ paced.reader(), "", c.format, {} }, error)) << error;
        std::vector<int16_t> pcm;
        ASSERT_GT(decoder.decode(pcm, error), 0) << error;
        auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - paced.start());
        std::cout << "first PCM: " << c.fixture << (c.format.empty() ? " probed" : " as " + c.format)
                  << " after " << paced.delivered() << " bytes, " << elapsed.count()
                  << " ms from the first byte\n";
        EXPECT_LE(paced.delivered(), c.maxBytes);
    }
}

} // namespace

namespace {

// An ID3v2 header whose syncsafe size field says `size` bytes follow.
std::string id3Header(uint32_t size)
{
    std::string header = "ID3";
    header += '\x04';
    header += '\0';
    header += '\0';
    for (int shift : { 21, 14, 7, 0 })
        header += static_cast<char>((size >> shift) & 0x7f);
    return header;
}

TEST(AudioDecoder, ATagBeforeTheAudioIsBoundedByWhatItMayCost)
{
    QUORLIN_NEED_FIXTURE(tone);
    // A tag of ordinary size (cover art) still plays.
    std::string art = id3Header(100000) + std::string(100000, '\0') + toneBytes;
    Decoded withArt = decodeAll({ memoryReader(art), "", "mp3", {} });
    ASSERT_TRUE(withArt.opened) << withArt.error;
    EXPECT_NEAR(withArt.seconds(), toneSeconds, 0.1);

    // A server that announces a tag of 256 MB and sends zeros forever: the decoder gives
    // up after a bounded read instead of holding all of it.
    auto served = std::make_shared<uint64_t>(0);
    auto header = std::make_shared<std::string>(id3Header(0x0fffffff));
    plat::ByteReader endless = [served, header](uint8_t* buffer, int size) {
        int count = 0;
        for (; count < size; ++count, ++*served)
            buffer[count] = *served < header->size() ? static_cast<uint8_t>((*header)[*served]) : 0;
        return count;
    };
    for (std::string format : { std::string("mp3"), std::string() }) {
        SCOPED_TRACE(format.empty() ? "probed" : "as mp3");
        *served = 0;
        plat::AudioDecoder decoder;
        std::string error;
        EXPECT_FALSE(decoder.open({ endless, "", format, {} }, error));
        EXPECT_LE(*served, uint64_t { 1 << 20 } + 64 * 1024) << "bytes read before giving up";
    }
}

} // namespace
