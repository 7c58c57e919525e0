// The system audio output over PulseAudio's simple API, or ALSA when no server answers;
// see pcm_output.h. Neither library prints: libasound's messages go to the error text.
#include "platform/media/engine/pcm_output.h"

#include "platform/media/engine/pcm_output_libraries.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace plat {

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// pa_simple_new blocks until the server answers; a server that takes the connection and
// never answers (a stopped process) would hold the open for ever without this bound.
constexpr auto pulseAnswerLimit = 1500ms;
// How long a non-blocking ALSA write may see no room at all before the device counts as
// gone.
constexpr auto alsaStallLimit = 1000ms;
constexpr uint32_t pulseMinimumRequestMs = 10;
// libpulse's and libasound's own limits are wider; these are what a radio stream can be.
constexpr uint32_t maxChannels = 32;
constexpr uint32_t minRate = 1000;
constexpr uint32_t maxRate = 384000;

uint64_t framesFor(PcmFormat format, uint32_t ms) { return uint64_t(format.rate) * ms / 1000; }
uint32_t bytesFor(PcmFormat format, uint32_t ms)
{
    return uint32_t(framesFor(format, ms) * format.channels * sizeof(int16_t));
}

// ---------------------------------------------------------------------------------------
// PulseAudio

class PulseOutput final : public PcmOutput {
public:
    PulseOutput(const PulseFunctions& pa, pa_simple* stream, PcmFormat format)
        : m_pa(pa)
        , m_stream(stream)
        , m_format(format)
    {
    }
    ~PulseOutput() override { m_pa.pa_simple_free(m_stream); }

    bool write(const int16_t* samples, uint32_t frames) override
    {
        if (frames == 0)
            return true;
        int error = 0;
        return m_pa.pa_simple_write(
                   m_stream, samples, size_t(frames) * m_format.channels * sizeof(int16_t), &error)
            >= 0;
    }
    uint64_t pendingFrames() override
    {
        int error = 0;
        pa_usec_t latency = m_pa.pa_simple_get_latency(m_stream, &error);
        if (latency == pa_usec_t(-1))
            return 0;
        return latency * m_format.rate / 1000000;
    }
    void flush() override
    {
        int error = 0;
        m_pa.pa_simple_flush(m_stream, &error);
    }
    const char* name() const override { return "pulse"; }

private:
    const PulseFunctions& m_pa;
    pa_simple* m_stream;
    PcmFormat m_format;
};

// The open, shared with the thread that makes it: an open given up on is freed there.
struct PulseOpening {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    bool abandoned = false;
    pa_simple* stream = nullptr;
    int error = 0;
};

std::unique_ptr<PcmOutput> openPulse(
    PcmFormat format, PcmBuffering buffering, const std::string& appName, std::string& error)
{
    const PulseFunctions* pa = pulseFunctions(error);
    if (!pa)
        return nullptr;
    pa_sample_spec sampleFormat {};
    sampleFormat.format = PA_SAMPLE_S16LE;
    sampleFormat.rate = format.rate;
    sampleFormat.channels = uint8_t(format.channels);
    pa_buffer_attr attributes {};
    attributes.maxlength = uint32_t(-1);
    attributes.tlength = bytesFor(format, buffering.bufferMs);
    attributes.prebuf = bytesFor(format, buffering.startMs);
    attributes.minreq = bytesFor(format, std::min(pulseMinimumRequestMs, buffering.bufferMs));
    attributes.fragsize = uint32_t(-1);
    std::string clientName = appName.empty() ? "radio" : appName;

    auto opening = std::make_shared<PulseOpening>();
    std::thread([opening, pa, sampleFormat, attributes, clientName] {
        int code = 0;
        pa_simple* stream = pa->pa_simple_new(nullptr, clientName.c_str(), PA_STREAM_PLAYBACK, nullptr,
            "radio", &sampleFormat, nullptr, &attributes, &code);
        std::lock_guard lock(opening->mutex);
        if (opening->abandoned) {
            if (stream)
                pa->pa_simple_free(stream);
            return;
        }
        opening->stream = stream;
        opening->error = code;
        opening->done = true;
        opening->finished.notify_all();
    }).detach();

    std::unique_lock lock(opening->mutex);
    if (!opening->finished.wait_for(lock, pulseAnswerLimit, [&] { return opening->done; })) {
        opening->abandoned = true;
        error = "no answer from the server";
        return nullptr;
    }
    if (!opening->stream) {
        const char* reason = pa->pa_strerror(opening->error);
        error = reason ? reason : "cannot connect";
        return nullptr;
    }
    return std::make_unique<PulseOutput>(*pa, opening->stream, format);
}

// ---------------------------------------------------------------------------------------
// ALSA

class AlsaOutput final : public PcmOutput {
public:
    AlsaOutput(const AlsaFunctions& alsa, snd_pcm_t* pcm, PcmFormat format)
        : m_alsa(alsa)
        , m_pcm(pcm)
        , m_format(format)
    {
    }
    ~AlsaOutput() override { m_alsa.snd_pcm_close(m_pcm); }

    // Blocking writes: ALSA's PulseAudio plugin, for one, never signals room to a
    // non-blocking writer. A device left non-blocking is waited for here, bounded.
    bool write(const int16_t* samples, uint32_t frames) override
    {
        auto lastProgress = Clock::now();
        while (frames > 0) {
            snd_pcm_sframes_t written = m_alsa.snd_pcm_writei(m_pcm, samples, frames);
            if (written > 0) {
                samples += size_t(written) * m_format.channels;
                frames -= uint32_t(written);
                lastProgress = Clock::now();
                continue;
            }
            int code = written == 0 ? -EAGAIN : int(written);
            if (code == -EAGAIN) {
                if (Clock::now() - lastProgress > alsaStallLimit)
                    return false;
                code = m_alsa.snd_pcm_wait(m_pcm, 50);
                if (code >= 0)
                    continue;
            }
            if (!mend(code))
                return false;
        }
        return true;
    }
    uint64_t pendingFrames() override
    {
        snd_pcm_sframes_t delay = 0;
        if (m_alsa.snd_pcm_delay(m_pcm, &delay) < 0 || delay < 0)
            return 0;
        return uint64_t(delay);
    }
    void flush() override
    {
        m_alsa.snd_pcm_drop(m_pcm);
        m_alsa.snd_pcm_prepare(m_pcm);
    }
    const char* name() const override { return "alsa"; }
    uint32_t recoveredUnderruns() const override { return m_underruns; }

private:
    // An underrun or a suspend: the stream goes on. Anything else ends it.
    bool mend(int code)
    {
        if (code == -EINTR)
            return true;
        if (code == -EPIPE) {
            ++m_underruns;
            return m_alsa.snd_pcm_recover(m_pcm, code, 1) == 0;
        }
        if (code == -ESTRPIPE) {
            ++m_underruns;
            // snd_pcm_recover would wait for the resume without a bound.
            int resumed = -EAGAIN;
            for (int attempt = 0; attempt < 50 && resumed == -EAGAIN; ++attempt) {
                resumed = m_alsa.snd_pcm_resume(m_pcm);
                if (resumed == -EAGAIN)
                    std::this_thread::sleep_for(10ms);
            }
            return resumed == 0 || m_alsa.snd_pcm_prepare(m_pcm) == 0;
        }
        return false;
    }

    const AlsaFunctions& m_alsa;
    snd_pcm_t* m_pcm;
    PcmFormat m_format;
    uint32_t m_underruns = 0;
};

std::string alsaFailure(const AlsaFunctions& alsa, const char* what, int code)
{
    std::string text = std::string(what) + ": " + alsa.snd_strerror(code);
    std::string message = takeAlsaMessage();
    if (!message.empty())
        text += " (" + message + ")";
    return text;
}

std::unique_ptr<PcmOutput> openAlsa(PcmFormat format, PcmBuffering buffering, std::string& error)
{
    const AlsaFunctions* alsa = alsaFunctions(error);
    if (!alsa)
        return nullptr;
    takeAlsaMessage();
    snd_pcm_t* pcm = nullptr;
    // Opened non-blocking, since a busy hardware device would otherwise hold the open
    // until it is free; written blocking (see AlsaOutput::write).
    int code = alsa->snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
    if (code < 0) {
        error = alsaFailure(*alsa, "cannot open \"default\"", code);
        return nullptr;
    }
    alsa->snd_pcm_nonblock(pcm, 0);
    code = alsa->snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED,
        format.channels, format.rate, 1, buffering.bufferMs * 1000);
    if (code < 0) {
        error = alsaFailure(*alsa, "cannot set the format", code);
        alsa->snd_pcm_close(pcm);
        return nullptr;
    }
    // snd_pcm_set_params starts the device only once its buffer is full; a start that
    // cannot be lowered keeps that.
    snd_pcm_uframes_t bufferFrames = 0;
    snd_pcm_uframes_t periodFrames = 0;
    snd_pcm_sw_params_t* software = nullptr;
    if (alsa->snd_pcm_get_params(pcm, &bufferFrames, &periodFrames) == 0
        && alsa->snd_pcm_sw_params_malloc(&software) == 0) {
        snd_pcm_uframes_t start
            = std::min<snd_pcm_uframes_t>(bufferFrames, framesFor(format, buffering.startMs));
        if (alsa->snd_pcm_sw_params_current(pcm, software) == 0
            && alsa->snd_pcm_sw_params_set_start_threshold(
                   pcm, software, std::max<snd_pcm_uframes_t>(start, 1))
                == 0)
            alsa->snd_pcm_sw_params(pcm, software);
        alsa->snd_pcm_sw_params_free(software);
    }
    takeAlsaMessage();
    return std::make_unique<AlsaOutput>(*alsa, pcm, format);
}

} // namespace

std::unique_ptr<PcmOutput> openSystemOutput(
    PcmFormat format, PcmBuffering buffering, const std::string& appName, std::string& error)
{
    error.clear();
    if (format.channels == 0 || format.channels > maxChannels || format.rate < minRate
        || format.rate > maxRate) {
        error = "unsupported PCM format: " + std::to_string(format.rate) + " Hz, "
            + std::to_string(format.channels) + " channels";
        return nullptr;
    }
    buffering.bufferMs = std::clamp<uint32_t>(buffering.bufferMs, 10, 10000);
    buffering.startMs = std::min(buffering.startMs, buffering.bufferMs);

    std::string pulseError;
    if (auto output = openPulse(format, buffering, appName, pulseError))
        return output;
    std::string alsaError;
    if (auto output = openAlsa(format, buffering, alsaError))
        return output;
    error = "pulse: " + pulseError + "; alsa: " + alsaError;
    return nullptr;
}

} // namespace plat
