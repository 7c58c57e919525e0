// The registry form of GUIDs both ways; see draw_guid.h.
#include "platform/draw/encoding/draw_guid.h"

namespace plat {

namespace {

// The hex digits of the GUID in text order: data1 (8), data2 (4), data3 (4), then
// data4 as two and six bytes.
constexpr int groupDigits[] = { 8, 4, 4, 4, 12 };

int hexValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

} // namespace

int32_t stringFromGuid2(const Guid& guid, char16_t* buffer, int32_t capacity)
{
    if (!buffer || capacity < 39)
        return 0;
    uint8_t bytes[16];
    for (int i = 0; i < 4; ++i)
        bytes[i] = uint8_t(guid.data1 >> (24 - 8 * i));
    bytes[4] = uint8_t(guid.data2 >> 8);
    bytes[5] = uint8_t(guid.data2);
    bytes[6] = uint8_t(guid.data3 >> 8);
    bytes[7] = uint8_t(guid.data3);
    for (int i = 0; i < 8; ++i)
        bytes[8 + i] = guid.data4[i];
    constexpr char16_t digits[] = u"0123456789ABCDEF";
    int32_t at = 0;
    int byte = 0;
    buffer[at++] = u'{';
    for (int group = 0; group < 5; ++group) {
        if (group > 0)
            buffer[at++] = u'-';
        for (int d = 0; d < groupDigits[group]; d += 2, ++byte) {
            buffer[at++] = digits[bytes[byte] >> 4];
            buffer[at++] = digits[bytes[byte] & 0xF];
        }
    }
    buffer[at++] = u'}';
    buffer[at++] = 0;
    return at;
}

HResult clsidFromString(std::u16string_view text, Guid& out)
{
    out = Guid {};
    if (text.size() != 38 || text.front() != u'{' || text.back() != u'}')
        return CO_E_CLASSSTRING;
    uint8_t bytes[16] = {};
    size_t at = 1;
    int byte = 0;
    for (int group = 0; group < 5; ++group) {
        if (group > 0 && text[at++] != u'-')
            return CO_E_CLASSSTRING;
        for (int d = 0; d < groupDigits[group]; d += 2, ++byte) {
            const int high = hexValue(text[at]), low = hexValue(text[at + 1]);
            if (high < 0 || low < 0)
                return CO_E_CLASSSTRING;
            bytes[byte] = uint8_t(high << 4 | low);
            at += 2;
        }
    }
    Guid guid;
    guid.data1 = uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
    guid.data2 = uint16_t(bytes[4] << 8 | bytes[5]);
    guid.data3 = uint16_t(bytes[6] << 8 | bytes[7]);
    for (int i = 0; i < 8; ++i)
        guid.data4[i] = bytes[8 + i];
    out = guid;
    return S_OK;
}

} // namespace plat
