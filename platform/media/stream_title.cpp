// Stream titles to UTF-8; see stream_title.h.
#include "platform/media/stream_title.h"

#include <cerrno>
#include <cstdint>
#include <iconv.h>

namespace plat {

namespace {

constexpr std::string_view replacement = "\xEF\xBF\xBD"; // U+FFFD in UTF-8

bool continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

std::string gb18030ToUtf8(std::string_view bytes)
{
    std::string out;
    iconv_t converter = iconv_open("UTF-8", "GB18030");
    if (converter == reinterpret_cast<iconv_t>(-1))
        return out;
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    char buffer[256];
    while (inLeft > 0) {
        char* next = buffer;
        size_t room = sizeof buffer;
        size_t result = iconv(converter, &in, &inLeft, &next, &room);
        out.append(buffer, static_cast<size_t>(next - buffer));
        if (result != static_cast<size_t>(-1) || errno == E2BIG)
            continue;
        // EILSEQ: a byte that starts nothing; EINVAL: a character cut off at the end.
        // Either way one byte is given up and the rest is read on.
        out += replacement;
        ++in;
        --inLeft;
    }
    iconv_close(converter);
    return out;
}

} // namespace

bool isValidUtf8(std::string_view bytes)
{
    size_t i = 0;
    while (i < bytes.size()) {
        auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte < 0x80) {
            ++i;
            continue;
        }
        size_t length = 0;
        uint32_t code = 0;
        uint32_t least = 0;
        if ((byte & 0xE0) == 0xC0) {
            length = 2;
            code = byte & 0x1F;
            least = 0x80;
        } else if ((byte & 0xF0) == 0xE0) {
            length = 3;
            code = byte & 0x0F;
            least = 0x800;
        } else if ((byte & 0xF8) == 0xF0) {
            length = 4;
            code = byte & 0x07;
            least = 0x10000;
        } else {
            return false;
        }
        if (bytes.size() - i < length)
            return false;
        for (size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(bytes[i + k]);
            if (!continuation(next))
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

std::string streamTitleToUtf8(std::string_view bytes)
{
    size_t end = bytes.find('\0');
    if (end != std::string_view::npos)
        bytes = bytes.substr(0, end);
    if (isValidUtf8(bytes))
        return std::string(bytes);
    return gb18030ToUtf8(bytes);
}

} // namespace plat
