// MMS over HTTP's framing and the ASF header; see mmsh_protocol.h.
#include "platform/media/stream/mmsh_protocol.h"

#include <algorithm>
#include <cstring>

namespace plat {

namespace {

// The file properties object's GUID as it lies in the header (little-endian fields).
constexpr unsigned char fileProperties[16]
    = { 0xA1, 0xDC, 0xAB, 0x8C, 0x47, 0xA9, 0xCF, 0x11, 0x8E, 0xE4, 0x00, 0xC0, 0x0C, 0x20, 0x53, 0x65 };
// After the object's 24-byte head: file id (16), file size, creation date, packet count,
// play and send duration (8 each), then the preroll (8), flags (4), packet sizes (4, 4).
constexpr size_t prerollAt = 24 + 16 + 8 * 5;
constexpr size_t packetSizeAt = prerollAt + 8 + 4;
constexpr size_t bitrateAt = packetSizeAt + 8;

uint16_t word(std::string_view bytes, size_t at)
{
    return static_cast<uint16_t>(
        static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8);
}

} // namespace

std::string mmshPlayPragmas()
{
    return "Pragma: no-cache,rate=1.000000,request-context=2\r\nPragma: xPlayStrm=1\r\n";
}

uint32_t prepareAsfHeader(std::string& header)
{
    const char* guid = reinterpret_cast<const char*>(fileProperties);
    size_t at = header.find(std::string_view(guid, sizeof fileProperties));
    if (at == std::string::npos || header.size() < at + packetSizeAt + 8)
        return 0;
    std::memset(header.data() + at + prerollAt, 0, 8);
    const auto* p = reinterpret_cast<const unsigned char*>(header.data() + at + packetSizeAt);
    uint32_t minimum = p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
    uint32_t maximum = p[4] | p[5] << 8 | p[6] << 16 | static_cast<uint32_t>(p[7]) << 24;
    // A broadcast has one packet size; anything else is no stream we pad.
    return minimum == maximum ? minimum : 0;
}

uint32_t asfMaxBitrate(std::string_view header)
{
    const char* guid = reinterpret_cast<const char*>(fileProperties);
    size_t at = header.find(std::string_view(guid, sizeof fileProperties));
    if (at == std::string::npos || header.size() < at + bitrateAt + 4)
        return 0;
    const auto* p = reinterpret_cast<const unsigned char*>(header.data() + at + bitrateAt);
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}

uint32_t asfPacketMilliseconds(uint32_t packetSize, uint32_t bitrate)
{
    if (packetSize == 0 || bitrate == 0)
        return 0;
    uint64_t ms = (uint64_t { packetSize } * 8 * 1000 + bitrate - 1) / bitrate;
    return static_cast<uint32_t>(std::min<uint64_t>(ms, UINT32_MAX));
}

void MmshChunkReader::feed(std::string_view bytes) { m_pending.append(bytes); }

MmshChunkReader::Kind MmshChunkReader::next(std::string& payload)
{
    if (m_pending.size() < 4)
        return Kind::None;
    if (m_pending[0] != '$')
        return Kind::Broken;
    char type = m_pending[1];
    if (type == 'E' || type == 'C')
        return Kind::End;
    if (type != 'H' && type != 'D')
        return Kind::Broken;
    size_t length = word(m_pending, 2); // what follows these four bytes: 8 more, then the payload
    if (length < 8)
        return Kind::Broken;
    if (m_pending.size() < 4 + length)
        return Kind::None;
    payload.assign(m_pending, 12, length - 8);
    m_pending.erase(0, 4 + length);
    return type == 'H' ? Kind::Header : Kind::Data;
}

} // namespace plat
