// WSOLA over a bounded buffer of the input, in absolute input positions counted from
// where the stretch began. Each played window emits exactly one stride: the overlap
// cross-faded from the held continuation to the chosen window, then the window's rest.
#include "platform/media/engine/time_stretch.h"

#include "platform/core/check.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace plat {

namespace {

constexpr double minRate = 0.5;
constexpr double maxRate = 2.0;
constexpr double strideSeconds = 0.010;
constexpr double overlapShare = 0.30;
constexpr double halfSearchSeconds = 0.006;
// Frames taken in one piece from a large push; the buffer holds at most this much beyond
// what one window needs.
constexpr uint32_t piecesPerPush = 4;

uint32_t framesOf(uint32_t sampleRate, double seconds)
{
    return static_cast<uint32_t>(std::lround(sampleRate * seconds));
}

// Sum of a[i] * b[i], four floats at a time: a vector of the compiler's own, since it
// will not reorder a float sum by itself.
float dot(const float* a, const float* b, uint32_t count)
{
    using Float4 = float __attribute__((vector_size(16)));
    Float4 sums[2] = {};
    uint32_t i = 0;
    for (; i + 8 <= count; i += 8) {
        Float4 a0, a1, b0, b1;
        std::memcpy(&a0, a + i, sizeof a0);
        std::memcpy(&a1, a + i + 4, sizeof a1);
        std::memcpy(&b0, b + i, sizeof b0);
        std::memcpy(&b1, b + i + 4, sizeof b1);
        sums[0] += a0 * b0;
        sums[1] += a1 * b1;
    }
    const Float4 both = sums[0] + sums[1];
    float sum = both[0] + both[1] + both[2] + both[3];
    for (; i < count; ++i)
        sum += a[i] * b[i];
    return sum;
}

} // namespace

TimeStretch::TimeStretch(uint32_t sampleRate, uint32_t channels)
    : m_channels(std::clamp<uint32_t>(channels, 1, 64))
{
    const uint32_t rate = std::clamp<uint32_t>(sampleRate, 1000, 768000);
    m_stride = framesOf(rate, strideSeconds);
    m_overlap = std::max<uint32_t>(1, static_cast<uint32_t>(std::lround(m_stride * overlapShare)));
    m_halfSearch = framesOf(rate, halfSearchSeconds);
    // One window needs at most the search, two strides (the timeline may run a stride
    // ahead of the continuation at 2.0) and the overlap; see compact().
    const uint32_t window = 2 * m_halfSearch + 2 * m_stride + m_overlap + 4;
    m_capacity = window + piecesPerPush * m_stride;
    m_held.reserve(size_t(m_capacity) * m_channels);
    m_fadeIn.resize(m_overlap);
    for (uint32_t i = 0; i < m_overlap; ++i)
        m_fadeIn[i] = static_cast<int32_t>((uint64_t(i) * 32768 + m_overlap / 2) / m_overlap);
    m_tailMix.resize(m_overlap);
    m_searchMix.resize(2 * m_halfSearch + 1 + m_overlap);
}

void TimeStretch::setRate(double rate)
{
    if (std::isnan(rate))
        return;
    m_rate = std::clamp(rate, minRate, maxRate);
}

const int16_t* TimeStretch::frameAt(int64_t position) const
{
    QUORLIN_CHECK(position >= m_base);
    QUORLIN_CHECK(size_t(position - m_base) * m_channels <= m_held.size());
    return m_held.data() + size_t(position - m_base) * m_channels;
}

void TimeStretch::downmix(int64_t from, uint32_t frames, float* into) const
{
    const int16_t* frame = frameAt(from);
    for (uint32_t i = 0; i < frames; ++i, frame += m_channels) {
        float sum = 0;
        for (uint32_t c = 0; c < m_channels; ++c)
            sum += frame[c];
        into[i] = sum;
    }
}

void TimeStretch::emit(int64_t from, int64_t to, std::vector<int16_t>& out) const
{
    if (to > from)
        out.insert(out.end(), frameAt(from), frameAt(to));
}

// The candidate start in [low, high] whose first overlap best matches the continuation:
// the largest correlation over the candidate's own loudness (the continuation's is the
// same for all). Silence scores 0 everywhere and keeps the first.
int64_t TimeStretch::bestCandidate(int64_t low, int64_t high)
{
    const uint32_t count = static_cast<uint32_t>(high - low) + 1;
    downmix(m_continuation, m_overlap, m_tailMix.data());
    downmix(low, count - 1 + m_overlap, m_searchMix.data());
    const float* mix = m_searchMix.data();
    double energy = 0;
    for (uint32_t j = 0; j < m_overlap; ++j)
        energy += double(mix[j]) * mix[j];
    uint32_t best = 0;
    double bestScore = -INFINITY;
    for (uint32_t k = 0; k < count; ++k) {
        const double score = dot(m_tailMix.data(), mix + k, m_overlap) / std::sqrt(std::max(energy, 0.0) + 1);
        if (score > bestScore) {
            bestScore = score;
            best = k;
        }
        if (k + 1 < count)
            energy += double(mix[k + m_overlap]) * mix[k + m_overlap] - double(mix[k]) * mix[k];
    }
    return low + best;
}

// Plays one window if the input holds its whole search (Full), or as much of it as there
// is (UpToEnd, at the end of the stream). Returns whether it did.
bool TimeStretch::playWindow(Search search, std::vector<int16_t>& out)
{
    const int64_t end = m_base + int64_t(m_held.size() / m_channels);
    const int64_t centre = static_cast<int64_t>(std::floor(m_timeline));
    const int64_t low = std::max(m_base, centre - int64_t(m_halfSearch));
    int64_t high = centre + m_halfSearch;
    // A candidate needs its stride and, after it, the overlap the next window fades from.
    const int64_t lastFit = end - m_stride - m_overlap;
    if (search == Search::Full && high > lastFit)
        return false;
    high = std::min(high, lastFit);
    if (high < low || m_continuation + m_overlap > end)
        return false;

    const int64_t start = bestCandidate(low, high);
    const int16_t* from = frameAt(m_continuation);
    const int16_t* to = frameAt(start);
    for (uint32_t i = 0; i < m_overlap; ++i) {
        const int32_t weight = m_fadeIn[i];
        for (uint32_t c = 0; c < m_channels; ++c, ++from, ++to) {
            // Between the two samples, so it cannot leave the 16-bit range.
            const int32_t step = ((int32_t(*to) - *from) * weight + 16384) >> 15;
            out.push_back(static_cast<int16_t>(*from + step));
        }
    }
    emit(start + m_overlap, start + m_stride, out);
    m_continuation = start + m_stride;
    m_timeline += m_stride * m_rate;
    return true;
}

// Drops the input no later window can use: before the continuation and before the
// search of the next window.
void TimeStretch::compact()
{
    const int64_t searchStart = static_cast<int64_t>(std::floor(m_timeline)) - m_halfSearch;
    const int64_t keep = std::max(m_base, std::min(m_continuation, searchStart));
    const size_t drop = size_t(keep - m_base) * m_channels;
    m_held.erase(m_held.begin(), m_held.begin() + static_cast<std::ptrdiff_t>(drop));
    m_base = keep;
}

void TimeStretch::append(const int16_t* in, uint32_t frames)
{
    m_held.insert(m_held.end(), in, in + size_t(frames) * m_channels);
}

void TimeStretch::enterStretch()
{
    m_stretching = true;
    m_held.clear();
    m_base = 0;
    m_continuation = 0;
    m_timeline = 0;
}

// The input from the continuation on is what the output would play next anyway, so
// handing it out whole ends the stretch without a seam.
void TimeStretch::leaveStretch(std::vector<int16_t>& out)
{
    emit(m_continuation, m_base + int64_t(m_held.size() / m_channels), out);
    m_held.clear();
    m_stretching = false;
}

void TimeStretch::process(const int16_t* in, uint32_t frames, std::vector<int16_t>& out)
{
    if (m_rate == 1.0) {
        if (m_stretching)
            leaveStretch(out);
        if (in)
            out.insert(out.end(), in, in + size_t(frames) * m_channels);
        return;
    }
    if (!in || frames == 0)
        return;
    if (!m_stretching)
        enterStretch();
    uint32_t done = 0;
    while (done < frames) {
        const uint32_t held = static_cast<uint32_t>(m_held.size() / m_channels);
        QUORLIN_CHECK(held < m_capacity);
        const uint32_t piece = std::min(frames - done, m_capacity - held);
        append(in + size_t(done) * m_channels, piece);
        done += piece;
        while (playWindow(Search::Full, out)) { }
        compact();
    }
}

void TimeStretch::flush(std::vector<int16_t>& out)
{
    if (!m_stretching)
        return;
    while (playWindow(Search::UpToEnd, out)) { }
    // Faster than 1.0, the raw rest would play longer than the timeline has left of the
    // input; cut it there so the stream's length still follows the rate.
    const int64_t end = m_base + int64_t(m_held.size() / m_channels);
    if (m_rate > 1.0) {
        const auto wanted
            = static_cast<int64_t>(std::lround(std::max(0.0, double(end) - m_timeline) / m_rate));
        emit(m_continuation, std::min(end, m_continuation + wanted), out);
        m_held.clear();
        m_stretching = false;
        return;
    }
    leaveStretch(out);
}

uint32_t TimeStretch::heldFrames() const
{
    if (!m_stretching)
        return 0;
    return static_cast<uint32_t>(m_base + int64_t(m_held.size() / m_channels) - m_continuation);
}

void TimeStretch::reset()
{
    m_held.clear();
    m_stretching = false;
}

} // namespace plat
