// The audio of an MPEG-TS; see ts_audio_extractor.h.
#include "platform/media/stream/ts_audio_extractor.h"

#include <cstring>

namespace plat {

namespace {

constexpr size_t packetSize = 188;
constexpr uint8_t syncByte = 0x47;

// The PSI section a packet's payload starts (after its pointer field); null when the
// payload starts none, with `size` the bytes of it within this packet.
const uint8_t* sectionStart(const uint8_t* payload, size_t payloadSize, size_t& size)
{
    if (payloadSize < 1 || static_cast<size_t>(payload[0]) + 1 >= payloadSize)
        return nullptr;
    size = payloadSize - 1 - payload[0];
    return payload + 1 + payload[0];
}

// The section's length as it says, bounded by what this packet holds; 0 when it says
// more than it holds or too little to be a section.
size_t sectionLength(const uint8_t* section, size_t size)
{
    if (size < 3)
        return 0;
    const size_t length = 3 + ((static_cast<size_t>(section[1] & 0x0f) << 8) | section[2]);
    return length <= size && length >= 12 ? length : 0;
}

} // namespace

void TsAudioExtractor::feed(std::string_view bytes, std::string& out)
{
    size_t at = 0;
    if (!m_partial.empty()) {
        const size_t wanted = packetSize - m_partial.size();
        const size_t taken = std::min(wanted, bytes.size());
        m_partial.append(bytes.substr(0, taken));
        at = taken;
        if (m_partial.size() < packetSize)
            return;
        packet(reinterpret_cast<const uint8_t*>(m_partial.data()), out);
        m_partial.clear();
    }
    while (bytes.size() - at >= packetSize) {
        packet(reinterpret_cast<const uint8_t*>(bytes.data() + at), out);
        at += packetSize;
    }
    m_partial.assign(bytes.substr(at));
}

void TsAudioExtractor::packet(const uint8_t* p, std::string& out)
{
    if (p[0] != syncByte)
        return; // out of step: the segments are checked to start in step, so this is damage
    const int32_t pid = ((p[1] & 0x1f) << 8) | p[2];
    const bool unitStart = (p[1] & 0x40) != 0;
    const int control = (p[3] >> 4) & 0x3;
    size_t offset = 4;
    if (control & 0x2)
        offset += 1 + static_cast<size_t>(p[4]);
    if (!(control & 0x1) || offset >= packetSize)
        return;
    const uint8_t* payload = p + offset;
    size_t payloadSize = packetSize - offset;

    if (pid == 0 || (pid == m_pmtPid && m_audioPid < 0)) {
        size_t size = 0;
        const uint8_t* section = unitStart ? sectionStart(payload, payloadSize, size) : nullptr;
        const size_t length = section ? sectionLength(section, size) : 0;
        if (length == 0)
            return;
        if (pid == 0 && section[0] == 0x00)
            programs(section, length);
        else if (pid == m_pmtPid && section[0] == 0x02)
            programMap(section, length);
        return;
    }
    if (pid != m_audioPid)
        return;
    if (unitStart) {
        // A PES header: start code, stream id, length, two flag bytes, its data's length.
        if (payloadSize < 9 || payload[0] != 0 || payload[1] != 0 || payload[2] != 1)
            return;
        const size_t header = 9 + static_cast<size_t>(payload[8]);
        if (header > payloadSize)
            return;
        payload += header;
        payloadSize -= header;
    }
    out.append(reinterpret_cast<const char*>(payload), payloadSize);
}

void TsAudioExtractor::programs(const uint8_t* section, size_t size)
{
    // Programs from byte 8 to the CRC: number (16 bits), then its map's PID (13 bits).
    for (size_t at = 8; at + 4 <= size - 4; at += 4) {
        const int32_t number = (section[at] << 8) | section[at + 1];
        if (number != 0) {
            m_pmtPid = ((section[at + 2] & 0x1f) << 8) | section[at + 3];
            return;
        }
    }
}

void TsAudioExtractor::programMap(const uint8_t* section, size_t size)
{
    const size_t programInfo = ((static_cast<size_t>(section[10] & 0x0f) << 8) | section[11]);
    for (size_t at = 12 + programInfo; at + 5 <= size - 4;) {
        const uint8_t type = section[at];
        const int32_t pid = ((section[at + 1] & 0x1f) << 8) | section[at + 2];
        const size_t info = ((static_cast<size_t>(section[at + 3] & 0x0f) << 8) | section[at + 4]);
        if (type == 0x0f || type == 0x03 || type == 0x04) {
            m_audioPid = pid;
            m_demux = type == 0x0f ? "aac" : "mpga";
            return;
        }
        at += 5 + info;
    }
}

} // namespace plat
