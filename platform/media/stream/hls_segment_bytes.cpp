// The byte rules of HLS segments; see hls_segment_bytes.h.
#include "platform/media/stream/hls_segment_bytes.h"

#include "platform/media/media_url.h"

namespace plat {

namespace {

bool endsWithNoCase(std::string_view text, std::string_view tail)
{
    return text.size() >= tail.size() && lowered(text.substr(text.size() - tail.size())) == tail;
}

} // namespace

const char* hlsSegmentDemux(std::string_view bytes, std::string_view uri)
{
    // Reading past the end gives 0, which matches no sync byte, so short input simply falls
    // through to the extension.
    auto byte = [&](size_t i) { return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0u; };
    // MPEG-TS packets are 188 bytes long and each starts with 0x47; the second one is checked as
    // soon as it is there.
    if (byte(0) == 0x47 && (bytes.size() <= 188 || byte(188) == 0x47))
        return "ts";
    // This has to come before the wider MPEG audio test, which ADTS would pass too. For 0xF1 the
    // mask gives 0xF0, so AAC; for 0xFB it gives 0xF2, which leaves it to the next test.
    if (byte(0) == 0xFF && (byte(1) & 0xF6) == 0xF0)
        return "aac"; // ADTS
    if (byte(0) == 0xFF && (byte(1) & 0xE0) == 0xE0)
        return "mpga";
    std::string_view path = uri.substr(0, uri.find_first_of("?#"));
    if (endsWithNoCase(path, ".ts"))
        return "ts";
    if (endsWithNoCase(path, ".aac") || endsWithNoCase(path, ".adts"))
        return "aac";
    if (endsWithNoCase(path, ".mp3"))
        return "mpga";
    return nullptr;
}

int64_t id3TagSize(std::string_view bytes)
{
    // Empty input, "I" and "ID" may still become a tag and give -1.
    if (bytes.size() < 3)
        return bytes == std::string_view("ID3").substr(0, bytes.size()) ? -1 : 0;
    if (bytes.substr(0, 3) != "ID3")
        return 0;
    if (bytes.size() < 10)
        return -1;
    int64_t size = 0;
    for (size_t i = 6; i < 10; ++i) {
        auto b = static_cast<unsigned char>(bytes[i]);
        if (b & 0x80)
            return 0; // no synchsafe size: no tag
        // Seven bits count in each byte: 00 00 02 01 is 2 * 128 + 1 = 257, so the result is 267,
        // or 277 with a footer.
        size = size << 7 | b;
    }
    bool footer = static_cast<unsigned char>(bytes[5]) & 0x10;
    return 10 + size + (footer ? 10 : 0);
}

} // namespace plat
