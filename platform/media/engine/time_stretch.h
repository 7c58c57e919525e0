// Changes the speed of the decoded audio without changing its pitch, between the decoder
// and the output: the player plays at 0.95 while its cushion grows, or at the user's rate.
// WSOLA: every output stride is a window of the input near where the timeline says it
// should come from, chosen so that its start matches (cross-correlation on a mono downmix)
// the natural continuation of what was played last, with which it is cross-faded.
//
// Parameters (48000 Hz figures; all scale with the sample rate):
//   stride 10 ms (480 frames): a rate change lands within 10 ms; with 30 ms the output
//     fell behind at a change, and a longer stride repeats longer pieces (audible echo).
//   overlap 3 ms (144 frames, 30 % of the stride): three periods of a 1000 Hz tone and more
//     than one of 440 Hz, enough for the correlation to lock on the waveform and for the
//     linear cross-fade to hide a residual phase error; longer smears transients.
//   search 12 ms (576 frames) centred on the timeline's position: holds a full period
//     down to 83 Hz, so a voice or most instruments always find an in-phase window.
//   Correlation: (576 + 1) x 144 multiply-adds per stride, normalised by the candidate's
//     energy (a loud window does not win by loudness alone), about 9 M a second at 0.95:
//     0.07 % of one core for 48000 Hz stereo at 0.95, 0.13 % at 0.5 (bench_time_stretch).
// At exactly 1.0 nothing is computed: the samples are copied unchanged and nothing is
// held. Leaving a stretch for 1.0 costs no delay either: the output continues with the
// input right after the last window played, which is its own natural continuation.
// Not thread-safe; one stream per object.
#pragma once

#include <cstdint>
#include <vector>

namespace plat {

class TimeStretch {
public:
    TimeStretch(uint32_t sampleRate, uint32_t channels);

    // Speed for the samples pushed from now on: 0.95 plays 5 % slower (more frames out
    // than in). Clamped to [0.5, 2.0]; NaN leaves the rate as it was. A change takes
    // effect within one stride, smoothly.
    void setRate(double rate);
    double rate() const { return m_rate; }

    // Appends to `out` the frames that are ready after `frames` more input (interleaved,
    // `channels` samples a frame). Any count is fine: a large one is taken in pieces, so
    // what is held stays bounded.
    void process(const int16_t* in, uint32_t frames, std::vector<int16_t>& out);
    // Appends whatever is still held (end of stream); afterwards heldFrames() is 0. Faster
    // than 1.0 the held rest is cut where the rate says the stream ends.
    void flush(std::vector<int16_t>& out);
    // Input frames pushed whose sound has not come out yet (the latency, for the clock).
    uint32_t heldFrames() const;
    // Drops what is held (a new stream); the rate stays.
    void reset();

    uint32_t strideFrames() const { return m_stride; }

private:
    enum class Search { Full, UpToEnd };

    void enterStretch();
    void leaveStretch(std::vector<int16_t>& out);
    void append(const int16_t* in, uint32_t frames);
    bool playWindow(Search search, std::vector<int16_t>& out);
    int64_t bestCandidate(int64_t low, int64_t high);
    void downmix(int64_t from, uint32_t frames, float* into) const;
    void emit(int64_t from, int64_t to, std::vector<int16_t>& out) const;
    void compact();
    const int16_t* frameAt(int64_t position) const;

    uint32_t m_channels;
    uint32_t m_stride;
    uint32_t m_overlap;
    uint32_t m_halfSearch;
    uint32_t m_capacity; // frames m_held may hold
    double m_rate = 1.0;

    bool m_stretching = false;
    // Input frames held, the first at absolute input position m_base.
    std::vector<int16_t> m_held;
    int64_t m_base = 0;
    // Where the output continues naturally: it ends with the frame before this one.
    int64_t m_continuation = 0;
    // Where the next window should start on the timeline (advances stride x rate).
    double m_timeline = 0;

    std::vector<int32_t> m_fadeIn; // Q15 weight of the new window over the overlap
    std::vector<float> m_tailMix;
    std::vector<float> m_searchMix;
};

} // namespace plat
