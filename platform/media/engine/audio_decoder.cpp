// The engine's decoder over libavformat, libavcodec and libswresample; see
// audio_decoder.h. Every FFmpeg call goes through the table of libav_loader.h.
#include "platform/media/engine/audio_decoder.h"

#include "platform/media/stream/libav_loader.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace plat {

namespace {

// The demuxers a stream may be read with: what our readers deliver (MPEG audio, ADTS,
// ASF from MMS, MPEG-TS from HLS, Ogg) and what Icecast servers also send (FLAC, WAV,
// WebM/Matroska). None of them opens another resource; mov (which follows data
// references), hls, concat and the image and device demuxers are not among them.
constexpr const char* allowedFormats = "mp3,aac,asf,mpegts,ogg,flac,wav,matroska";
// The names a caller may give (webm is the matroska demuxer's other name).
constexpr std::array<std::string_view, 9> formatNames
    = { "mp3", "aac", "asf", "mpegts", "ogg", "flac", "wav", "matroska", "webm" };

// The audio decoders the streams above carry.
constexpr std::array<AVCodecID, 20> allowedCodecs = {
    AV_CODEC_ID_MP1,
    AV_CODEC_ID_MP2,
    AV_CODEC_ID_MP3,
    AV_CODEC_ID_AAC,
    AV_CODEC_ID_AAC_LATM,
    AV_CODEC_ID_AC3,
    AV_CODEC_ID_EAC3,
    AV_CODEC_ID_VORBIS,
    AV_CODEC_ID_OPUS,
    AV_CODEC_ID_FLAC,
    AV_CODEC_ID_SPEEX,
    AV_CODEC_ID_WMAV1,
    AV_CODEC_ID_WMAV2,
    AV_CODEC_ID_WMAPRO,
    AV_CODEC_ID_PCM_S16LE,
    AV_CODEC_ID_PCM_S16BE,
    AV_CODEC_ID_PCM_U8,
    AV_CODEC_ID_PCM_S24LE,
    AV_CODEC_ID_PCM_S32LE,
    AV_CODEC_ID_PCM_F32LE,
};

// A byte source may name no protocol at all: this is none of FFmpeg's, so a demuxer
// that tries to open a nested address (a file, a device, a URL) is refused.
constexpr const char* noProtocol = "none";
constexpr const char* mmsPrefix = "mmst://";
constexpr const char* mmsProtocols = "mmst,tcp";

// Small, so a read never waits for more of a live stream than the demuxer asked for.
constexpr int ioBufferSize = 4096;
// What a stream may send before its first audio frame: headers and a tag are a few
// kilobytes; an ID3v2 tag says its own size (up to 256 MB), and libavformat would read
// and keep all of it.
constexpr uint64_t maxBytesBeforeAudio = 1 << 20;
// What probing and the stream analysis may read: at 128 kbit/s about 2 s, far more than
// any of the allowed formats needs to be recognised.
constexpr const char* probeBytes = "32768";
constexpr const char* analyzeMicroseconds = "500000";
constexpr const char* maxStreams = "16";
// A server that stops sending ends the MMS session (microseconds).
constexpr const char* mmsReadTimeout = "10000000";

// Packets of other streams (a stream that appears mid-way in MPEG-TS, data) in a row
// after which the stream is given up as having no audio.
constexpr int maxOtherPackets = 1000;

constexpr uint32_t minRate = 8000;
constexpr uint32_t maxRate = 192000;
constexpr uint32_t maxChannels = 8;

bool allowedCodec(AVCodecID id)
{
    return std::find(allowedCodecs.begin(), allowedCodecs.end(), id) != allowedCodecs.end();
}

bool knownFormatName(const std::string& name)
{
    return std::find(formatNames.begin(), formatNames.end(), name) != formatNames.end();
}

// The names of the decoders libavformat may open itself while it analyses a stream.
std::string codecWhitelist(const LibavFunctions& av)
{
    std::string names;
    for (AVCodecID id : allowedCodecs)
        if (const AVCodec* codec = av.avcodec_find_decoder(id)) {
            if (!names.empty())
                names += ',';
            names += codec->name;
        }
    return names;
}

bool decodable(const AVStream* stream)
{
    return stream->codecpar->codec_type == AVMEDIA_TYPE_AUDIO && allowedCodec(stream->codecpar->codec_id);
}

// How many streams the header names that we could decode, and the first of them (-1).
int decodableStreams(const AVFormatContext* format, int& first)
{
    int count = 0;
    first = -1;
    for (unsigned i = 0; i < format->nb_streams; ++i)
        if (decodable(format->streams[i]) && count++ == 0)
            first = static_cast<int>(i);
    return count;
}

} // namespace

AudioDecoder::~AudioDecoder() { release(); }

void AudioDecoder::release()
{
    if (!m_av)
        return;
    const LibavFunctions& av = *m_av;
    if (m_frame)
        av.av_frame_free(&m_frame);
    if (m_packet)
        av.av_packet_free(&m_packet);
    if (m_codec)
        av.avcodec_free_context(&m_codec);
    if (m_resampler)
        av.swr_free(&m_resampler);
    if (m_format)
        av.avformat_close_input(&m_format);
    // A custom AVIOContext (and a buffer the demuxer may have replaced) stays ours.
    if (m_io) {
        av.av_freep(&m_io->buffer);
        av.avio_context_free(&m_io);
    }
}

std::string AudioDecoder::failure(const char* what, int averror)
{
    if (m_interrupted.load())
        return "interrupted";
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    m_av->av_strerror(averror, text, sizeof text);
    return std::string(what) + ": " + text;
}

int AudioDecoder::readPacket(void* opaque, uint8_t* buffer, int size)
{
    auto* self = static_cast<AudioDecoder*>(opaque);
    if (self->m_interrupted.load())
        return AVERROR_EXIT;
    if (self->m_opening && self->m_bytesBeforeAudio >= maxBytesBeforeAudio)
        return AVERROR_INVALIDDATA;
    int count = self->m_read(buffer, size);
    if (self->m_interrupted.load())
        return AVERROR_EXIT;
    if (count > 0) {
        count = std::min(count, size);
        self->m_bytesBeforeAudio += static_cast<uint64_t>(count);
        return count;
    }
    return count == 0 ? AVERROR_EOF : AVERROR(EIO);
}

int AudioDecoder::interruptCallback(void* opaque)
{
    return static_cast<AudioDecoder*>(opaque)->m_interrupted.load() ? 1 : 0;
}

void AudioDecoder::interrupt()
{
    m_interrupted = true;
    std::lock_guard<std::mutex> lock(m_abortMutex);
    if (m_abortReader)
        m_abortReader();
}

void AudioDecoder::setOutputFormat(PcmFormat format)
{
    if (format.rate >= minRate && format.rate <= maxRate)
        m_outputFormat.rate = format.rate;
    if (format.channels >= 1 && format.channels <= maxChannels)
        m_outputFormat.channels = format.channels;
    m_outputChosen = true;
}

bool AudioDecoder::openInput(const DecoderSource& source, std::string& error)
{
    const LibavFunctions& av = *m_av;
    const bool fromBytes = static_cast<bool>(source.read);
    if (!fromBytes && source.url.rfind(mmsPrefix, 0) != 0) {
        error = "refused: only mmst:// addresses are opened by the decoder";
        return false;
    }
    const AVInputFormat* format = nullptr;
    if (!source.format.empty()) {
        if (!knownFormatName(source.format) || !(format = av.av_find_input_format(source.format.c_str()))) {
            error = "refused: not an audio format: " + source.format;
            return false;
        }
    }
    if (!fromBytes)
        format = av.av_find_input_format("asf"); // what MMS carries

    m_format = av.avformat_alloc_context();
    if (!m_format) {
        error = "out of memory";
        return false;
    }
    m_format->interrupt_callback = { interruptCallback, this };
    if (fromBytes) {
        m_read = source.read;
        auto* buffer = static_cast<unsigned char*>(av.av_malloc(ioBufferSize));
        if (buffer)
            m_io = av.avio_alloc_context(buffer, ioBufferSize, 0, this, readPacket, nullptr, nullptr);
        if (!m_io) {
            av.av_free(buffer);
            error = "out of memory";
            return false;
        }
        m_format->pb = m_io;
    }

    AVDictionary* options = nullptr;
    av.av_dict_set(&options, "format_whitelist", fromBytes ? allowedFormats : "asf", 0);
    av.av_dict_set(&options, "protocol_whitelist", fromBytes ? noProtocol : mmsProtocols, 0);
    av.av_dict_set(&options, "codec_whitelist", codecWhitelist(av).c_str(), 0);
    av.av_dict_set(&options, "probesize", probeBytes, 0);
    av.av_dict_set(&options, "analyzeduration", analyzeMicroseconds, 0);
    av.av_dict_set(&options, "max_streams", maxStreams, 0);
    if (!fromBytes)
        av.av_dict_set(&options, "rw_timeout", mmsReadTimeout, 0);
    int result = av.avformat_open_input(&m_format, fromBytes ? "" : source.url.c_str(), format, &options);
    av.av_dict_free(&options);
    if (result < 0) {
        // avformat_open_input freed the context, not our AVIOContext.
        m_format = nullptr;
        error = failure("cannot open the stream", result);
        return false;
    }

    // Most demuxers name the codec in their header, and the decoder learns the rest from
    // the first packet (av_find_best_stream would pass over a stream whose rate is not
    // known yet, as mp3's and ADTS's are not). Only a stream that names none yet
    // (MPEG-TS before its program map) is analysed, within the bounds above; libavformat
    // keeps the packets it read.
    int first = -1;
    int candidates = decodableStreams(m_format, first);
    if (candidates == 0) {
        if ((result = av.avformat_find_stream_info(m_format, nullptr)) < 0) {
            error = failure("cannot analyse the stream", result);
            return false;
        }
        candidates = decodableStreams(m_format, first);
    }
    if (candidates == 0) {
        bool audio = av.av_find_best_stream(m_format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0) >= 0;
        error = m_interrupted.load() ? "interrupted"
            : audio                  ? "refused: not an audio codec we decode"
                                     : "the stream has no audio";
        return false;
    }
    // With several (a multi-rate ASF header, whose server sends only one of them), the
    // first packet decides.
    if (candidates == 1)
        return chooseStream(first, error);
    return true;
}

bool AudioDecoder::chooseStream(int index, std::string& error)
{
    m_audioStream = index;
    for (unsigned i = 0; i < m_format->nb_streams; ++i)
        if (static_cast<int>(i) != m_audioStream)
            m_format->streams[i]->discard = AVDISCARD_ALL;
    return openCodec(error);
}

bool AudioDecoder::openCodec(std::string& error)
{
    const LibavFunctions& av = *m_av;
    const AVStream* stream = m_format->streams[m_audioStream];
    AVCodecID id = stream->codecpar->codec_id;
    const AVCodec* codec = av.avcodec_find_decoder(id);
    if (!codec) {
        error = "this FFmpeg has no decoder for the stream's codec";
        return false;
    }
    if (!(m_codec = av.avcodec_alloc_context3(codec))) {
        error = "out of memory";
        return false;
    }
    int result = av.avcodec_parameters_to_context(m_codec, stream->codecpar);
    if (result >= 0) {
        m_codec->pkt_timebase = stream->time_base;
        result = av.avcodec_open2(m_codec, codec, nullptr);
    }
    if (result < 0) {
        error = failure("cannot open the decoder", result);
        return false;
    }
    return true;
}

bool AudioDecoder::open(const DecoderSource& source, std::string& error)
{
    error.clear();
    if (m_av) {
        error = "already open";
        return false;
    }
    m_av = libavFunctions();
    if (!m_av) {
        error = "FFmpeg not loaded: " + libavLoadError();
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(m_abortMutex);
        m_abortReader = source.abort;
    }
    if (m_interrupted.load()) {
        error = "interrupted";
        return false;
    }
    if (!source.read && !source.url.empty()) {
        static std::once_flag network;
        std::call_once(network, [this] { m_av->avformat_network_init(); });
    }
    m_packet = m_av->av_packet_alloc();
    m_frame = m_av->av_frame_alloc();
    if (!m_packet || !m_frame)
        error = "out of memory";
    if (!error.empty() || !openInput(source, error)) {
        m_stage = Stage::Failed;
        m_failure = error;
        return false;
    }
    // The first frame tells the real format: HE-AAC's header, for one, gives half the
    // rate the decoder delivers.
    int got = nextFrame(error);
    if (got <= 0) {
        if (got == 0)
            error = "the stream ends before its first audio";
        m_stage = Stage::Failed;
        m_failure = error;
        return false;
    }
    m_framePending = true;
    m_opening = false;
    m_sourceFormat = { static_cast<uint32_t>(m_frame->sample_rate),
        static_cast<uint32_t>(m_frame->ch_layout.nb_channels) };
    if (!m_outputChosen || m_outputFormat.rate == 0)
        m_outputFormat.rate = std::clamp(m_sourceFormat.rate, minRate, maxRate);
    return true;
}

int AudioDecoder::nextFrame(std::string& error)
{
    const LibavFunctions& av = *m_av;
    for (;;) {
        if (m_interrupted.load()) {
            error = "interrupted";
            return -1;
        }
        // No decoder yet: the first packet of a decodable stream chooses it.
        int result = m_codec ? av.avcodec_receive_frame(m_codec, m_frame) : AVERROR(EAGAIN);
        if (result == 0) {
            if (m_frame->nb_samples <= 0 || m_frame->sample_rate <= 0
                || m_frame->ch_layout.nb_channels <= 0) {
                av.av_frame_unref(m_frame);
                continue;
            }
            return 1;
        }
        if (result == AVERROR_EOF)
            return 0;
        if (result == AVERROR(ENOMEM)) {
            error = failure("decoding", result);
            return -1;
        }
        if (result != AVERROR(EAGAIN)) {
            if (++m_refusedInARow > maxRefusedPackets) {
                error = failure("too many undecodable packets", result);
                return -1;
            }
            continue;
        }
        if (m_stage == Stage::Draining)
            return 0;

        result = av.av_read_frame(m_format, m_packet);
        // A demuxer may turn the reader's error into its own: the I/O context keeps it.
        const int readError = m_format->pb && m_format->pb->error != AVERROR_EOF ? m_format->pb->error : 0;
        if (result < 0 && readError < 0) {
            error = failure("reading the stream", readError);
            return -1;
        }
        if (result == AVERROR_EOF || (result < 0 && m_format->pb && m_format->pb->eof_reached)) {
            if (!m_codec)
                return 0;
            // The decoder gives what it still holds, then AVERROR_EOF.
            av.avcodec_send_packet(m_codec, nullptr);
            m_stage = Stage::Draining;
            continue;
        }
        if (result == AVERROR_INVALIDDATA) {
            if (++m_refusedInARow > maxRefusedPackets) {
                error = failure("too many unreadable packets", result);
                return -1;
            }
            continue;
        }
        if (result < 0) {
            error = failure("reading the stream", result);
            return -1;
        }
        if (m_audioStream < 0 && m_packet->stream_index >= 0
            && static_cast<unsigned>(m_packet->stream_index) < m_format->nb_streams
            && decodable(m_format->streams[m_packet->stream_index])
            && !chooseStream(m_packet->stream_index, error)) {
            av.av_packet_unref(m_packet);
            return -1;
        }
        if (m_packet->stream_index != m_audioStream) {
            av.av_packet_unref(m_packet);
            // Bounded: a stream of other packets alone is not audio.
            if (++m_otherPacketsInARow > maxOtherPackets) {
                error = "the stream has no audio packets";
                return -1;
            }
            continue;
        }
        m_otherPacketsInARow = 0;
        result = av.avcodec_send_packet(m_codec, m_packet);
        av.av_packet_unref(m_packet);
        if (result == AVERROR(ENOMEM)) {
            error = failure("decoding", result);
            return -1;
        }
        // A corrupt packet is skipped; a stream of nothing else is given up.
        if (result < 0 && result != AVERROR(EAGAIN) && ++m_refusedInARow > maxRefusedPackets) {
            error = failure("too many undecodable packets", result);
            return -1;
        }
    }
}

bool AudioDecoder::configureResampler()
{
    const LibavFunctions& av = *m_av;
    AVChannelLayout input {};
    if (m_frame->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        av.av_channel_layout_default(&input, m_frame->ch_layout.nb_channels);
    else
        input = m_frame->ch_layout; // read only by swr_alloc_set_opts2, which copies it
    AVChannelLayout output {};
    av.av_channel_layout_default(&output, static_cast<int>(m_outputFormat.channels));
    SwrContext* resampler = nullptr;
    int result = av.swr_alloc_set_opts2(&resampler, &output, AV_SAMPLE_FMT_S16,
        static_cast<int>(m_outputFormat.rate), &input, static_cast<AVSampleFormat>(m_frame->format),
        m_frame->sample_rate, 0, nullptr);
    if (m_frame->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        av.av_channel_layout_uninit(&input);
    av.av_channel_layout_uninit(&output);
    if (result >= 0)
        result = av.swr_init(resampler);
    if (result < 0) {
        if (resampler)
            av.swr_free(&resampler);
        return false;
    }
    if (m_resampler)
        av.swr_free(&m_resampler);
    m_resampler = resampler;
    m_resamplerInputFormat = m_frame->format;
    m_resamplerInputRate = m_frame->sample_rate;
    m_resamplerInputChannels = m_frame->ch_layout.nb_channels;
    return true;
}

long AudioDecoder::convert(const AVFrame* frame, std::vector<int16_t>& out, std::string& error)
{
    const LibavFunctions& av = *m_av;
    if (frame
        && (!m_resampler || frame->format != m_resamplerInputFormat
            || frame->sample_rate != m_resamplerInputRate
            || frame->ch_layout.nb_channels != m_resamplerInputChannels)
        && !configureResampler()) {
        // A corrupt packet can decode to a layout nothing converts: skipped like one
        // the decoder refuses.
        if (++m_refusedInARow > maxRefusedPackets) {
            error = "too many undecodable packets: no conversion for the decoded audio";
            return -1;
        }
        return 0;
    }
    if (!m_resampler)
        return 0;
    const int inputFrames = frame ? frame->nb_samples : 0;
    int capacity = av.swr_get_out_samples(m_resampler, inputFrames);
    if (capacity <= 0)
        return 0;
    const size_t channels = m_outputFormat.channels;
    const size_t start = out.size();
    out.resize(start + static_cast<size_t>(capacity) * channels);
    auto* target = reinterpret_cast<uint8_t*>(out.data() + start);
    int converted = av.swr_convert(m_resampler, &target, capacity,
        frame ? const_cast<const uint8_t**>(frame->extended_data) : nullptr, inputFrames);
    if (converted < 0) {
        out.resize(start);
        error = failure("cannot convert the decoded audio", converted);
        return -1;
    }
    out.resize(start + static_cast<size_t>(converted) * channels);
    if (frame)
        m_refusedInARow = 0;
    return converted;
}

long AudioDecoder::decode(std::vector<int16_t>& out, std::string& error)
{
    if (!m_format || m_stage == Stage::Failed) {
        error = m_failure.empty() ? "not open" : m_failure;
        return -1;
    }
    for (;;) {
        if (m_stage == Stage::Ended)
            return 0;
        if (m_framePending) {
            m_framePending = false;
            long frames = convert(m_frame, out, error);
            m_av->av_frame_unref(m_frame);
            if (frames < 0)
                break;
            if (frames > 0)
                return frames;
            continue;
        }
        if (m_stage == Stage::Flushing) {
            // The resampler's tail: what it held back to filter the last frames.
            m_stage = Stage::Ended;
            long frames = convert(nullptr, out, error);
            if (frames < 0)
                break;
            return frames;
        }
        int got = nextFrame(error);
        if (got < 0)
            break;
        if (got == 0)
            m_stage = Stage::Flushing;
        else
            m_framePending = true;
    }
    m_stage = Stage::Failed;
    m_failure = error;
    return -1;
}

} // namespace plat
