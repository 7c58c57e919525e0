// Turns a stream's bytes into PCM: libavformat demuxes, libavcodec decodes the audio,
// libswresample converts to interleaved signed 16-bit at the rate and channel count the
// player asks for. FFmpeg is called through the table of libav_loader.h, loaded at the
// first open(). Only audio demuxers and decoders are allowed, and a ByteReader source
// can open nothing else (no file, no device, no URL), whatever its bytes name.
// One thread opens and decodes; interrupt() may come from any other.
#pragma once

#include "platform/media/engine/pcm_format.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVIOContext;
struct AVPacket;
struct SwrContext;

namespace plat {

struct LibavFunctions;

// Reads up to `size` bytes into `buffer`: the count (>0), 0 at the end of the stream, <0
// on an error or when the stream was aborted. May block; returns promptly once aborted.
using ByteReader = std::function<int(uint8_t* buffer, int size)>;

struct DecoderSource {
    ByteReader read; // the bytes of the stream, or (when empty)
    std::string url; // an address libavformat opens itself: only mmst:// (MMS over TCP)
    // The demuxer when the caller knows it ("mp3", "aac" (ADTS), "asf", "mpegts", "ogg",
    // "flac", "wav", "matroska"); empty: probed among those.
    std::string format;
    // Makes a blocked `read` return promptly (<0); called by interrupt(), from another
    // thread. May be empty when `read` never blocks for long.
    std::function<void()> abort;
};

class AudioDecoder {
public:
    AudioDecoder() = default;
    ~AudioDecoder();
    AudioDecoder(const AudioDecoder&) = delete;
    AudioDecoder& operator=(const AudioDecoder&) = delete;

    // Opens the demuxer and the decoder of the stream's audio and decodes up to its first
    // frame (so sourceFormat() is what the decoder really gives); false with `error` set.
    // Blocks while the source delivers the header: interrupt() ends it. Once only.
    [[nodiscard]] bool open(const DecoderSource& source, std::string& error);
    // The stream's own rate and channel count (after a successful open).
    PcmFormat sourceFormat() const { return m_sourceFormat; }
    // What decode() delivers: interleaved signed 16-bit at this rate and channel count
    // (more channels are downmixed; 1 to 8 channels, 8000 to 192000 Hz, a value outside
    // keeps the default). Default: the source's rate, 2 channels. Before the first decode().
    void setOutputFormat(PcmFormat format);
    PcmFormat outputFormat() const { return m_outputFormat; }
    // Decodes the next packet(s) until some PCM is out: appends it to `out` and returns the
    // frames appended (> 0); 0 at the end of the stream (the resampler's tail included);
    // -1 on an error the stream cannot go on from (`error` says what), and on every call
    // after one. Packets the decoder refuses are skipped, up to maxRefusedPackets in a row.
    long decode(std::vector<int16_t>& out, std::string& error);
    // Makes a blocking open() or decode() return soon, and every later one fail.
    void interrupt();

    // Refused (corrupt) packets in a row after which the stream is given up.
    static constexpr int maxRefusedPackets = 100;

private:
    enum class Stage { Reading, Draining, Flushing, Ended, Failed };

    static int readPacket(void* opaque, uint8_t* buffer, int size);
    static int interruptCallback(void* opaque);
    bool openInput(const DecoderSource& source, std::string& error);
    bool chooseStream(int index, std::string& error);
    bool openCodec(std::string& error);
    // The next decoded frame into m_frame: 1, 0 at the end, -1 on a fatal error.
    int nextFrame(std::string& error);
    // A resampler for m_frame's format; false (the old one kept) when there is none.
    bool configureResampler();
    long convert(const AVFrame* frame, std::vector<int16_t>& out, std::string& error);
    std::string failure(const char* what, int averror);
    void release();

    const LibavFunctions* m_av = nullptr;
    ByteReader m_read;
    AVIOContext* m_io = nullptr; // ours, not the demuxer's: freed after it
    AVFormatContext* m_format = nullptr;
    AVCodecContext* m_codec = nullptr;
    AVPacket* m_packet = nullptr;
    AVFrame* m_frame = nullptr;
    bool m_framePending = false; // m_frame holds the frame open() decoded
    SwrContext* m_resampler = nullptr;
    // What m_resampler was set up for; a frame unlike it sets it up again.
    int m_resamplerInputFormat = -1;
    int m_resamplerInputRate = 0;
    int m_resamplerInputChannels = 0;
    int m_audioStream = -1; // -1 until chosen
    int m_refusedInARow = 0; // packets and frames since the last PCM out
    int m_otherPacketsInARow = 0;
    Stage m_stage = Stage::Reading;
    std::string m_failure;
    PcmFormat m_sourceFormat { 0, 0 };
    PcmFormat m_outputFormat { 0, 2 };
    bool m_outputChosen = false;

    std::atomic<bool> m_interrupted { false };
    bool m_opening = true; // until open() has the first frame
    uint64_t m_bytesBeforeAudio = 0; // read while opening
    std::mutex m_abortMutex;
    std::function<void()> m_abortReader;
};

} // namespace plat
