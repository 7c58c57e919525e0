// HLS playlists and the reader's choices; see hls_playlist.h. Every loop is bounded by
// the body (itself at most maxPlaylistBytes); segment lines are kept as views until the
// playlist is trimmed, so only the segments kept are ever made absolute.
#include "platform/media/hls_playlist.h"

#include "platform/media/media_url.h"
#include "platform/media/playlist_entries.h"

#include <algorithm>
#include <cctype>

namespace plat {

namespace {

// The longest EXTINF taken (ms); a longer one is held to it.
constexpr uint32_t maxSegmentMs = 10 * 60 * 1000;

bool startsWith(std::string_view text, std::string_view head)
{
    return text.size() >= head.size() && text.substr(0, head.size()) == head;
}

// Digits of an unsigned number, at most 19 of them; false for anything else.
bool parseUnsigned(std::string_view text, uint64_t& value)
{
    // Nineteen digits is the most that cannot overflow: 9999999999999999999 still fits in 64 bits,
    // so the loop needs no overflow test.
    if (text.empty() || text.size() > 19)
        return false;
    // On a bad character the digits read so far stay in `value`, so a caller may use it only after
    // a true return.
    value = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    return true;
}

// A decimal number of seconds ("6", "5.005") in milliseconds, held to `most`; false
// when it is no number.
bool parseSecondsMs(std::string_view text, uint32_t most, uint32_t& ms)
{
    // "5.005" splits into 5 and "005" and gives 5005. Either side of the point may be missing
    // (".5" is 500, "6." is 6000), but not both.
    size_t point = text.find('.');
    std::string_view whole = text.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    uint64_t seconds = 0;
    if (whole.empty() && fraction.empty())
        return false;
    if (!whole.empty() && !parseUnsigned(whole.substr(0, 9), seconds))
        return false;
    // `most` counts milliseconds but stands here for seconds, so the product below is far above
    // the limit and the min brings it back to exactly `most`.
    if (whole.size() > 9)
        seconds = most;
    uint64_t thousandths = 0;
    for (size_t i = 0; i < fraction.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(fraction[i])))
            return false;
        // Digits after the third must still be digits but add nothing, so the value is cut, not
        // rounded: "5.0059" is 5005.
        if (i < 3)
            thousandths += static_cast<uint64_t>(fraction[i] - '0') * (i == 0 ? 100 : i == 1 ? 10 : 1);
    }
    // The sum is made and limited in 64 bits, before the cast: nine digits of seconds times 1000
    // would not fit in 32.
    ms = static_cast<uint32_t>(std::min<uint64_t>(seconds * 1000 + thousandths, most));
    return true;
}

// The value of `name` in an attribute list (NAME=value,NAME="quoted, value"); empty
// when it is not there. Names are matched exactly, as the format writes them.
std::string_view attribute(std::string_view list, std::string_view name)
{
    // Walks the list one pair at a time and returns a view into it, without the quotes. The first
    // match wins. A missing name, an empty value and a quote that never closes all come back
    // empty, so callers cannot tell them apart.
    size_t at = 0;
    while (at < list.size()) {
        size_t equals = list.find('=', at);
        if (equals == std::string_view::npos)
            return {};
        std::string_view key = trimmed(list.substr(at, equals - at));
        size_t valueStart = equals + 1;
        size_t valueEnd;
        size_t next;
        if (valueStart < list.size() && list[valueStart] == '"') {
            size_t close = list.find('"', valueStart + 1);
            if (close == std::string_view::npos)
                return {};
            valueEnd = close;
            ++valueStart;
            // The next comma is looked for from the closing quote on, so commas inside the quotes
            // do not split the value, as in CODECS="mp4a.40.2,avc1.4d401e".
            next = list.find(',', close);
        } else {
            next = list.find(',', valueStart);
            valueEnd = next == std::string_view::npos ? list.size() : next;
        }
        // Compared only once the whole value has been measured, so text inside a quoted value that
        // looks like NAME= is stepped over and never taken for a name.
        if (key == name)
            return trimmed(list.substr(valueStart, valueEnd - valueStart));
        if (next == std::string_view::npos)
            return {};
        at = next + 1;
    }
    return {};
}

std::string_view tagValue(std::string_view line)
{
    size_t colon = line.find(':');
    return colon == std::string_view::npos ? std::string_view() : line.substr(colon + 1);
}

// A segment as read, before the playlist is trimmed.
struct SegmentLine {
    // A view into the caller's body, so it must be resolved before parseHlsPlaylist returns.
    std::string_view uri; // empty: its line was too long
    uint32_t durationMs;
    // An index and not a pointer, because the vector of keys may move its elements as later keys
    // are added.
    int key; // index into the keys read, -1: not encrypted
};

// A key as announced, its address already absolute. Without an IV of its own, each segment under
// it gets one made from its sequence number.
struct Key {
    std::string uri;
    bool hasIv = false;
    std::array<uint8_t, 16> iv {};
};

// An IV attribute: 0x and up to 32 hex digits, right-aligned in 16 bytes.
bool parseIv(std::string_view text, std::array<uint8_t, 16>& iv)
{
    // The prefix plus 1 to 32 digits, hence 3 to 34 characters.
    if (text.size() < 3 || (text.substr(0, 2) != "0x" && text.substr(0, 2) != "0X") || text.size() > 34)
        return false;
    // The digits are ORed in below, so the bytes must start at zero; this also pads a short value
    // on the left.
    iv.fill(0);
    std::string_view digits = text.substr(2);
    for (size_t i = 0; i < digits.size(); ++i) {
        char c = static_cast<char>(std::tolower(static_cast<unsigned char>(digits[digits.size() - 1 - i])));
        int value = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (value < 0)
            return false;
        // Digits are taken from the last one back, two to a byte, the low half first: "0x1A2" puts
        // 0xA2 in byte 15 and 0x01 in byte 14.
        iv[15 - i / 2] |= static_cast<uint8_t>(i % 2 ? value << 4 : value);
    }
    return true;
}

// Turns the addresses in a playlist into absolute ones against its own address, parsed once. If
// that address does not pass checkUrl, every resolve() returns empty, even for an absolute `uri`.
class UriCheck {
public:
    explicit UriCheck(std::string_view base) { m_ok = checkUrl(base, m_base) == EngineCondition::Opening; }
    // The absolute address of `uri`, or empty when it is no http:// or https:// address.
    std::string resolve(std::string_view uri) const
    {
        if (!m_ok || uri.empty())
            return {};
        std::string address = resolveLocation(m_base, uri);
        UrlParts parts;
        // The resolved address is tested, not the text as written, so a relative line is judged by
        // the scheme it ends up with.
        if (checkUrl(address, parts) != EngineCondition::Opening
            || (parts.scheme != UrlScheme::Http && parts.scheme != UrlScheme::Https))
            return {};
        return address;
    }

private:
    UrlParts m_base;
    bool m_ok = false;
};

bool isYes(std::string_view value) { return value == "YES"; }

} // namespace

// True only if at least one codec is named and every one has an audio family: "mp4a.40.2" passes,
// "mp4a.40.2,avc1.4d401e" does not. An empty list is false, since it says nothing about the
// content.
bool isAudioOnlyCodecs(std::string_view codecs)
{
    static const std::string_view audio[]
        = { "mp4a", "ac-3", "ec-3", "ac-4", "mp3", "opus", "flac", "alac", "dtsc", "dtse", "dtsh", "dtsl" };
    // `rest` and `codec` are views into this copy, so it has to outlive the loop.
    std::string lower = lowered(codecs);
    std::string_view rest = lower;
    bool any = false;
    while (!rest.empty()) {
        size_t comma = rest.find(',');
        std::string_view codec = trimmed(rest.substr(0, comma));
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        if (codec.empty())
            continue;
        std::string_view family = codec.substr(0, codec.find('.'));
        if (std::find(std::begin(audio), std::end(audio), family) == std::end(audio))
            return false;
        any = true;
    }
    return any;
}

// One pass over the lines gathers variants, renditions, keys and raw segment lines; only
// afterwards is it decided which kind of playlist this is and whether it can be played. `out` may
// be partly filled when the result is not Ok, so the result has to be looked at first.
HlsParse parseHlsPlaylist(std::string_view body, std::string_view base, HlsPlaylist& out)
{
    out = HlsPlaylist {};
    if (body.size() > maxPlaylistBytes)
        return HlsParse::TooLong;
    // A UTF-8 byte order mark would otherwise make the first line differ from #EXTM3U.
    if (body.substr(0, 3) == "\xEF\xBB\xBF")
        body.remove_prefix(3);
    UriCheck check(base);

    bool first = true;
    bool sawTarget = false;
    bool encrypted = false;
    bool unsupported = false;
    bool variantDue = false; // the line after #EXT-X-STREAM-INF names the variant
    HlsVariant pendingVariant;
    uint32_t pendingDuration = 0;
    std::vector<SegmentLine> lines;
    std::vector<Key> keys;
    int key = -1;
    while (!body.empty()) {
        size_t end = body.find('\n');
        std::string_view line = body.substr(0, end);
        body = end == std::string_view::npos ? std::string_view() : body.substr(end + 1);
        bool tooLong = line.size() > maxPlaylistEntryBytes;
        line = trimmed(line);
        if (line.empty())
            continue;
        if (first) {
            if (line != "#EXTM3U")
                return HlsParse::NotHls;
            first = false;
            continue;
        }
        if (line.front() != '#') {
            // An address line: the variant announced just before, or the next segment.
            if (variantDue) {
                variantDue = false;
                pendingVariant.uri = tooLong ? std::string() : check.resolve(line);
                // Refused addresses are counted, while variants beyond the limit are dropped
                // without being counted.
                if (pendingVariant.uri.empty())
                    ++out.refusedUris;
                else if (out.variants.size() < maxHlsVariants)
                    out.variants.push_back(std::move(pendingVariant));
            } else {
                // A line that is too long still takes its place here, because a segment's sequence
                // number comes from its position; skipping it would shift the numbers of all that
                // follow. The key in force at this point is noted with it.
                lines.push_back({ tooLong ? std::string_view() : line, pendingDuration, key });
            }
            // A duration belongs to one address line; a segment with no EXTINF of its own gets 0.
            pendingDuration = 0;
            continue;
        }
        if (tooLong)
            continue;
        if (startsWith(line, "#EXT-X-STREAM-INF:")) {
            std::string_view list = tagValue(line);
            out.master = true;
            variantDue = true;
            // Starts afresh, so nothing carries over from an earlier announcement that no address
            // line followed.
            pendingVariant = HlsVariant {};
            uint64_t bandwidth = 0;
            if (parseUnsigned(attribute(list, "BANDWIDTH"), bandwidth))
                pendingVariant.bandwidth = bandwidth;
            pendingVariant.codecs = lowered(attribute(list, "CODECS"));
            pendingVariant.audioGroup = std::string(attribute(list, "AUDIO"));
            pendingVariant.audioOnly = isAudioOnlyCodecs(pendingVariant.codecs);
        } else if (startsWith(line, "#EXT-X-MEDIA:")) {
            std::string_view list = tagValue(line);
            out.master = true;
            if (attribute(list, "TYPE") != "AUDIO" || out.audioRenditions.size() >= maxHlsVariants)
                continue;
            HlsRendition rendition;
            std::string_view uri = attribute(list, "URI");
            // A rendition without a URI is kept with an empty address, and chooseHlsVariant passes
            // over it. One whose URI is refused is dropped and counted.
            if (!uri.empty()) {
                rendition.uri = check.resolve(uri);
                if (rendition.uri.empty()) {
                    ++out.refusedUris;
                    continue;
                }
            }
            rendition.groupId = std::string(attribute(list, "GROUP-ID"));
            rendition.isDefault = isYes(attribute(list, "DEFAULT"));
            rendition.autoselect = isYes(attribute(list, "AUTOSELECT"));
            out.audioRenditions.push_back(std::move(rendition));
        } else if (startsWith(line, "#EXT-X-TARGETDURATION:")) {
            uint32_t ms = 0;
            // A target of zero or one that cannot be read counts as absent, and a media playlist
            // then ends as NoTargetDuration. Rounding turns 5200 into 6000 and leaves 6000 as it
            // is.
            if (parseSecondsMs(tagValue(line), maxHlsTargetSeconds * 1000, ms) && ms > 0) {
                // Whole seconds, rounded up: what the format means by it.
                out.targetMs = (ms + 999) / 1000 * 1000;
                sawTarget = true;
            }
        } else if (startsWith(line, "#EXT-X-MEDIA-SEQUENCE:")) {
            uint64_t sequence = 0;
            // Segments are numbered only after the loop, so this tag takes effect wherever it
            // stands.
            if (parseUnsigned(tagValue(line), sequence))
                out.mediaSequence = sequence;
        } else if (startsWith(line, "#EXTINF:")) {
            std::string_view value = tagValue(line);
            uint32_t ms = 0;
            if (parseSecondsMs(trimmed(value.substr(0, value.find(','))), maxSegmentMs, ms))
                pendingDuration = ms;
        } else if (startsWith(line, "#EXT-X-KEY:")) {
            std::string_view list = tagValue(line);
            std::string_view method = attribute(list, "METHOD");
            std::string_view format = attribute(list, "KEYFORMAT");
            if (method == "NONE") {
                // Only the segments that follow are unencrypted; those already read keep their
                // index.
                key = -1;
                continue;
            }
            Key next;
            next.uri = check.resolve(attribute(list, "URI"));
            std::string_view iv = attribute(list, "IV");
            next.hasIv = !iv.empty();
            // A key that cannot be used refuses the whole media playlist, even if the segments
            // under it would have been trimmed away. The limit on keys keeps a body full of key
            // lines from growing the vector without end.
            if (method != "AES-128" || (!format.empty() && format != "identity") || next.uri.empty()
                || (next.hasIv && !parseIv(iv, next.iv)) || keys.size() >= maxHlsSegments) {
                encrypted = true;
                continue;
            }
            keys.push_back(std::move(next));
            key = static_cast<int>(keys.size()) - 1;
        } else if (startsWith(line, "#EXT-X-BYTERANGE") || startsWith(line, "#EXT-X-MAP")) {
            unsupported = true;
        } else if (line == "#EXT-X-ENDLIST") {
            out.endList = true;
        }
    }
    // Still set when the body was empty or held only blank lines.
    if (first)
        return HlsParse::NotHls;

    // Decided before the checks below, which concern media playlists only: a master has no target
    // duration, and segment lines or unusable keys found in it do not matter.
    if (out.master) {
        out.segments.clear();
        // Renditions with an address are enough without any variant; chooseHlsVariant then picks
        // among them.
        return out.variants.empty()
                && std::none_of(out.audioRenditions.begin(), out.audioRenditions.end(),
                    [](const HlsRendition& r) { return !r.uri.empty(); })
            ? HlsParse::Empty
            : HlsParse::Ok;
    }
    if (encrypted)
        return HlsParse::Encrypted;
    if (unsupported)
        return HlsParse::Unsupported;
    if (!sawTarget)
        return HlsParse::NoTargetDuration;
    // A live playlist is played near its end, an ended one from its start.
    size_t from = 0;
    size_t to = lines.size();
    if (lines.size() > maxHlsSegments) {
        if (out.endList)
            to = maxHlsSegments;
        else
            from = lines.size() - maxHlsSegments;
    }
    for (size_t i = from; i < to; ++i) {
        HlsSegment segment;
        segment.uri = check.resolve(lines[i].uri);
        if (segment.uri.empty()) {
            ++out.refusedUris;
            continue;
        }
        // `i` counts the lines as read, so trimmed and refused segments leave gaps and do not
        // renumber the rest: from 100, with the second of three refused, the numbers are 100 and
        // 102.
        segment.sequence = out.mediaSequence + i;
        segment.durationMs = lines[i].durationMs;
        if (lines[i].key >= 0) {
            const Key& k = keys[static_cast<size_t>(lines[i].key)];
            segment.keyUri = k.uri;
            segment.iv = k.iv;
            // With no IV given, the sequence number is used, big-endian in the last eight bytes
            // with the first eight left zero: 258 puts 1 in byte 14 and 2 in byte 15.
            if (!k.hasIv)
                for (size_t b = 0; b < 8; ++b)
                    segment.iv[15 - b] = static_cast<uint8_t>(segment.sequence >> (8 * b));
        }
        out.segments.push_back(std::move(segment));
    }
    // A live playlist with no segments listed yet is still Ok; it is Empty only if it has ended or
    // addresses were refused.
    if (out.segments.empty() && (out.endList || out.refusedUris > 0))
        return HlsParse::Empty;
    return HlsParse::Ok;
}

// Narrows the variants to a pool, picks one by bandwidth, then prefers an audio rendition of its
// group to the variant's own address. Empty when there is neither a variant nor a rendition with
// an address.
std::string chooseHlsVariant(const HlsPlaylist& master)
{
    auto groupRenditions = [&](const std::string& group) {
        std::vector<const HlsRendition*> found;
        if (group.empty())
            return found;
        for (const HlsRendition& r : master.audioRenditions)
            if (r.groupId == group && !r.uri.empty())
                found.push_back(&r);
        return found;
    };
    // The pool is filled from the first rule that finds something: audio-only variants, then those
    // whose group has a rendition with its own address, then all of them.
    std::vector<const HlsVariant*> pool;
    for (const HlsVariant& v : master.variants)
        if (v.audioOnly)
            pool.push_back(&v);
    if (pool.empty())
        for (const HlsVariant& v : master.variants)
            if (!groupRenditions(v.audioGroup).empty())
                pool.push_back(&v);
    if (pool.empty())
        for (const HlsVariant& v : master.variants)
            pool.push_back(&v);

    // The lowest bandwidth that reaches the floor wins, or the highest of all if none does. With
    // 32000, 64000 and 128000, a floor of 48000 would give 64000 and one of 256000 would give
    // 128000. On a tie the first listed stays.
    const HlsVariant* chosen = nullptr;
    for (const HlsVariant* v : pool)
        if (v->bandwidth >= hlsBandwidthFloor && (!chosen || v->bandwidth < chosen->bandwidth))
            chosen = v;
    if (!chosen)
        for (const HlsVariant* v : pool)
            if (!chosen || v->bandwidth > chosen->bandwidth)
                chosen = v;

    std::vector<const HlsRendition*> renditions;
    if (chosen)
        renditions = groupRenditions(chosen->audioGroup);
    else
        // Audio renditions alone, with no variant naming them.
        for (const HlsRendition& r : master.audioRenditions)
            if (!r.uri.empty())
                renditions.push_back(&r);
    if (!renditions.empty()) {
        // The default rendition first, then one marked for automatic selection, then simply the
        // first listed.
        auto pick = std::find_if(
            renditions.begin(), renditions.end(), [](const HlsRendition* r) { return r->isDefault; });
        if (pick == renditions.end())
            pick = std::find_if(
                renditions.begin(), renditions.end(), [](const HlsRendition* r) { return r->autoselect; });
        return (pick == renditions.end() ? renditions.front() : *pick)->uri;
    }
    return chosen ? chosen->uri : std::string();
}

size_t hlsStartIndex(const HlsPlaylist& playlist)
{
    size_t count = playlist.segments.size();
    // Also keeps the unsigned subtraction below from wrapping when the list is short.
    if (playlist.endList || count <= hlsLiveStartSegments)
        return 0;
    return count - hlsLiveStartSegments;
}

// Relies on the ascending order parseHlsPlaylist produces, and copes with gaps by taking the first
// number not below `next`. With segments 100 and 102, 101 gives index 1; 98 gives index 0 with
// `fellBehind` set, as 98 and 99 are gone; 103 gives 2, the size, meaning nothing new yet.
size_t hlsNextIndex(const HlsPlaylist& playlist, uint64_t next, bool& fellBehind)
{
    fellBehind = !playlist.segments.empty() && next < playlist.segments.front().sequence;
    for (size_t i = 0; i < playlist.segments.size(); ++i)
        if (playlist.segments[i].sequence >= next)
            return i;
    return playlist.segments.size();
}

} // namespace plat
