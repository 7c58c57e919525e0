// The libavformat RTSP session and its MPEG-TS remux; see rtsp_source.h. Every
// FFmpeg call goes through the table of libav_loader.h, loaded by the first session.
#include "platform/media/stream/rtsp_source.h"

#include "platform/media/media_url.h"
#include "platform/media/stream/libav_loader.h"
#include "platform/media/stream/media_engine.h"
#include "platform/media/stream/socket_wait.h"

extern "C" {
#include <libavutil/error.h>
}

#include <cerrno>
#include <chrono>
#include <mutex>
#include <string>
#include <string_view>
#include <unistd.h>

namespace plat {

namespace {

// Enough for a few seconds of compressed audio: the reader never waits on the decoder
// for long, and a stalled decoder cannot make memory grow.
constexpr size_t pipeCapacity = 1 << 20;
// The socket timeout for RTSP (libavformat's, and our reachability check's): a silent
// server ends the session, the player's watchdog having given up on it before.
constexpr std::chrono::microseconds socketTimeout { 8'000'000 };
constexpr int32_t rtspPort = 554;

struct InputDeleter {
    const LibavFunctions* av;
    void operator()(AVFormatContext* context) const { av->avformat_close_input(&context); }
};
struct OutputDeleter {
    const LibavFunctions* av;
    void operator()(AVFormatContext* context) const
    {
        if (context->pb) {
            av->av_freep(&context->pb->buffer);
            av->avio_context_free(&context->pb);
        }
        av->avformat_free_context(context);
    }
};
struct PacketDeleter {
    const LibavFunctions* av;
    void operator()(AVPacket* packet) const { av->av_packet_free(&packet); }
};

void initialiseLibrary(const LibavFunctions& av)
{
    static std::once_flag once;
    std::call_once(once, [&av] { av.avformat_network_init(); });
}

} // namespace

RtspSource::RtspSource(std::string url, FailureHandler onFailure)
    : m_url(std::move(url))
    , m_onFailure(std::move(onFailure))
    , m_pipe(pipeCapacity)
{
}

RtspSource::~RtspSource()
{
    abort();
    join();
}

void RtspSource::start()
{
    m_thread = std::thread([this] { run(); });
}

void RtspSource::abort()
{
    m_abort = true;
    m_pipe.abort();
}

void RtspSource::join()
{
    if (m_thread.joinable())
        m_thread.join();
}

EngineCondition RtspSource::conditionFor(int averror)
{
    switch (averror) {
    case AVERROR(ECONNREFUSED):
    case AVERROR(EHOSTUNREACH):
    case AVERROR(ENETUNREACH):
    case AVERROR(ECONNRESET):
    case AVERROR(EIO): // what libavformat makes of a name that does not resolve
        return EngineCondition::ConnectFailed;
    case AVERROR(ETIMEDOUT):
        return EngineCondition::TimedOut;
    case AVERROR_HTTP_BAD_REQUEST:
    case AVERROR_HTTP_UNAUTHORIZED:
    case AVERROR_HTTP_FORBIDDEN:
    case AVERROR_HTTP_NOT_FOUND:
    case AVERROR_HTTP_OTHER_4XX:
    case AVERROR_STREAM_NOT_FOUND:
        return EngineCondition::ClientError;
    case AVERROR_HTTP_SERVER_ERROR:
        return EngineCondition::ServerError;
    case AVERROR_PROTOCOL_NOT_FOUND:
        return EngineCondition::UnsupportedScheme;
    default:
        return EngineCondition::OpenFailed;
    }
}

int RtspSource::interruptCallback(void* opaque)
{
    return static_cast<RtspSource*>(opaque)->m_abort.load() ? 1 : 0;
}

int RtspSource::writePacket(void* opaque, uint8_t* data, int size)
{
    auto* source = static_cast<RtspSource*>(opaque);
    if (!source->m_pipe.write(data, static_cast<size_t>(size)))
        return AVERROR_EXIT;
    return size;
}

int RtspSource::writePacketConst(void* opaque, const uint8_t* data, int size)
{
    return writePacket(opaque, const_cast<uint8_t*>(data), size);
}

void RtspSource::fail(int averror)
{
    m_lastError = averror;
    // The reason goes first: the decoder's own error, which follows when the pipe breaks,
    // cannot tell a refused session from garbage.
    if (!m_abort.load() && m_onFailure)
        m_onFailure(conditionFor(averror));
    m_pipe.abort();
}

int RtspSource::reachServer()
{
    UrlParts parts;
    // Credentials and odd addresses are FFmpeg's to handle.
    if (checkUrl(m_url, parts) != EngineCondition::Opening || parts.authority.find('@') != std::string::npos
        || parts.host.empty())
        return 0;
    ConnectFailure failure = ConnectFailure::None;
    int fd = connectTo(parts.host, parts.port > 0 ? parts.port : rtspPort, SocketClock::now() + socketTimeout,
        m_abort, &failure);
    if (fd >= 0) {
        close(fd);
        return 0;
    }
    switch (failure) {
    case ConnectFailure::TimedOut:
        return AVERROR(ETIMEDOUT);
    case ConnectFailure::Aborted:
        return AVERROR_EXIT;
    case ConnectFailure::NoAddress:
        return AVERROR(EIO); // as libavformat reports a name that does not resolve
    default:
        return AVERROR(ECONNREFUSED);
    }
}

void RtspSource::run()
{
    // A server that cannot be reached fails before FFmpeg is loaded for it: libavformat
    // and the ~35 libraries it links are ~8 MB and tens of milliseconds, and most
    // stations that fail, fail here.
    if (int unreachable = reachServer())
        return fail(unreachable);
    // Loaded here, on the session's thread: the first load maps FFmpeg and takes tens
    // of milliseconds.
    const LibavFunctions* functions = libavFunctions();
    if (!functions) {
        // Without FFmpeg there is no RTSP client at all: the address is one this
        // player cannot stream, like any other scheme it lacks.
        MediaEngine::shared().log().add("error libavformat: not loaded: " + libavLoadError());
        return fail(AVERROR_PROTOCOL_NOT_FOUND);
    }
    const LibavFunctions& av = *functions;
    initialiseLibrary(av);

    AVFormatContext* rawInput = av.avformat_alloc_context();
    if (!rawInput)
        return fail(AVERROR(ENOMEM));
    rawInput->interrupt_callback = { interruptCallback, this };
    AVDictionary* options = nullptr;
    av.av_dict_set(&options, "timeout", std::to_string(socketTimeout.count()).c_str(), 0);
    // Audio only: what the SDP announces is enough to start; a short analysis keeps
    // the start fast.
    av.av_dict_set(&options, "allowed_media_types", "audio", 0);
    av.av_dict_set(&options, "analyzeduration", "500000", 0);
    int result = av.avformat_open_input(&rawInput, m_url.c_str(), nullptr, &options);
    av.av_dict_free(&options);
    if (result < 0)
        return fail(result); // avformat_open_input freed the context
    std::unique_ptr<AVFormatContext, InputDeleter> input(rawInput, InputDeleter { &av });
    if ((result = av.avformat_find_stream_info(input.get(), nullptr)) < 0)
        return fail(result);
    int audioIndex = av.av_find_best_stream(input.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (audioIndex < 0)
        return fail(AVERROR_STREAM_NOT_FOUND);
    AVStream* inStream = input->streams[audioIndex];

    AVFormatContext* rawOutput = nullptr;
    if ((result = av.avformat_alloc_output_context2(&rawOutput, nullptr, "mpegts", nullptr)) < 0)
        return fail(result);
    std::unique_ptr<AVFormatContext, OutputDeleter> output(rawOutput, OutputDeleter { &av });
    constexpr int ioBufferSize = 188 * 32;
    auto* ioBuffer = static_cast<unsigned char*>(av.av_malloc(ioBufferSize));
    if (!ioBuffer)
        return fail(AVERROR(ENOMEM));
#if LIBAVFORMAT_VERSION_MAJOR >= 61
    output->pb = av.avio_alloc_context(ioBuffer, ioBufferSize, 1, this, nullptr, writePacketConst, nullptr);
#else
    (void)writePacketConst;
    output->pb = av.avio_alloc_context(ioBuffer, ioBufferSize, 1, this, nullptr, writePacket, nullptr);
#endif
    if (!output->pb) {
        av.av_free(ioBuffer);
        return fail(AVERROR(ENOMEM));
    }
    output->flags |= AVFMT_FLAG_CUSTOM_IO | AVFMT_FLAG_FLUSH_PACKETS;
    AVStream* outStream = av.avformat_new_stream(output.get(), nullptr);
    if (!outStream || (result = av.avcodec_parameters_copy(outStream->codecpar, inStream->codecpar)) < 0)
        return fail(outStream ? result : AVERROR(ENOMEM));
    outStream->codecpar->codec_tag = 0;
    outStream->time_base = inStream->time_base;
    if ((result = av.avformat_write_header(output.get(), nullptr)) < 0)
        return fail(result);

    std::unique_ptr<AVPacket, PacketDeleter> packet(av.av_packet_alloc(), PacketDeleter { &av });
    if (!packet)
        return fail(AVERROR(ENOMEM));
    while (!m_abort.load()) {
        result = av.av_read_frame(input.get(), packet.get());
        if (result < 0)
            break;
        if (packet->stream_index == audioIndex) {
            av.av_packet_rescale_ts(packet.get(), inStream->time_base, outStream->time_base);
            packet->stream_index = 0;
            packet->pos = -1;
            if ((result = av.av_interleaved_write_frame(output.get(), packet.get())) < 0)
                break;
        }
        av.av_packet_unref(packet.get());
    }
    if (m_abort.load())
        return;
    if (result == AVERROR_EOF) {
        av.av_write_trailer(output.get());
        m_pipe.finish();
        return;
    }
    fail(result);
}

ssize_t RtspSource::readCallback(void* opaque, unsigned char* buffer, size_t length)
{
    auto* source = static_cast<RtspSource*>(opaque);
    // The playback's abort joins the thread that is in this call, so it never waits
    // longer than a slice without looking at the abort flag.
    for (;;) {
        long count = source->m_pipe.read(buffer, length, std::chrono::milliseconds(50));
        if (count != -2)
            return count;
        if (source->m_abort.load())
            return -1;
    }
}

} // namespace plat
