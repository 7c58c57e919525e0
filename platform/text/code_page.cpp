// Code page 936 conversions over glibc's iconv ("CP936", which maps 0x80 to the euro
// sign), with our own rules for bytes iconv refuses. UTF-8 goes through UTF-16 with a
// hand-written coder, so each thread keeps only one converter per GBK direction.
// Called by drawing, the desktop backends and the file paths.
#include "platform/text/code_page.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace plat {

namespace {

constexpr char16_t replacementCharacter = 0xFFFD;
constexpr size_t encoderWindow = 64; // UTF-16 units handed to iconv at a time

// iconv names the byte order of UTF-16 explicitly; char16_t is in the host's order.
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr const char* utf16Name = "UTF-16LE";
#else
constexpr const char* utf16Name = "UTF-16BE";
#endif

// One converter per thread and direction: iconv_t is not safe to share between threads,
// and opening one costs far more than a short conversion.
class Converter {
public:
    Converter(const char* to, const char* from)
        : m_handle(iconv_open(to, from))
    {
    }
    ~Converter()
    {
        if (valid())
            iconv_close(m_handle);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool valid() const { return m_handle != reinterpret_cast<iconv_t>(-1); }
    iconv_t handle() const { return m_handle; }
    // Clears any shift state left by an earlier, possibly failed, conversion.
    void reset() const { iconv(m_handle, nullptr, nullptr, nullptr, nullptr); }

private:
    iconv_t m_handle;
};

Converter& gbkDecoder()
{
    thread_local Converter converter(utf16Name, "CP936");
    return converter;
}

Converter& gbkEncoder()
{
    thread_local Converter converter("CP936", utf16Name);
    return converter;
}

bool isGbkTrailByte(unsigned char byte) { return byte >= 0x40 && byte <= 0xFE; }
bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Bytes of a GBK text that iconv refused at `at`: a lead byte with a byte of the trail
// range is one unknown character; anything else is one bad byte, and the byte after it
// is read again (so "\xC4 " keeps its blank).
size_t refusedGbkLength(std::string_view gbk, size_t at)
{
    const auto byte = static_cast<unsigned char>(gbk[at]);
    if (isGbkLeadByte(byte) && at + 1 < gbk.size() && isGbkTrailByte(static_cast<unsigned char>(gbk[at + 1])))
        return 2;
    return 1;
}

// Without a converter (no gconv modules) ASCII still passes; the rest is unknown.
std::u16string gbkToUtf16WithoutConverter(std::string_view gbk)
{
    std::u16string result;
    result.reserve(gbk.size());
    size_t at = 0;
    while (at < gbk.size()) {
        const auto byte = static_cast<unsigned char>(gbk[at]);
        if (byte < 0x80) {
            result.push_back(byte);
            ++at;
        } else if (isGbkLeadByte(byte) && at + 1 == gbk.size()) {
            break;
        } else {
            result.push_back(replacementCharacter);
            at += refusedGbkLength(gbk, at);
        }
    }
    return result;
}

std::string utf16ToGbkWithoutConverter(std::u16string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (size_t at = 0; at < text.size(); ++at) {
        const char16_t unit = text[at];
        result.push_back(unit < 0x80 ? static_cast<char>(unit) : '?');
        if (isHighSurrogate(unit) && at + 1 < text.size() && isLowSurrogate(text[at + 1]))
            ++at;
    }
    return result;
}

void appendUtf8(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

// UTF-16 -> UTF-8; an unpaired surrogate becomes U+FFFD (it cannot be encoded).
std::string utf16ToUtf8(std::u16string_view text)
{
    std::string result;
    result.reserve(text.size() * 3);
    for (size_t at = 0; at < text.size(); ++at) {
        const char16_t unit = text[at];
        char32_t code = unit;
        if (isHighSurrogate(unit) && at + 1 < text.size() && isLowSurrogate(text[at + 1])) {
            code = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[at + 1] - 0xDC00);
            ++at;
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            code = replacementCharacter;
        }
        appendUtf8(result, code);
    }
    return result;
}

// Length of the well-formed UTF-8 sequence at `at` and its code point, or 0 when the
// bytes there do not start one (overlong forms, surrogates and codes past U+10FFFF
// included).
size_t decodeUtf8(std::string_view text, size_t at, char32_t& code)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    size_t length = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        code = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        minimum = 0x10000;
    } else {
        return 0;
    }
    if (length > text.size() - at)
        return 0;
    for (size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[at + i]);
        if ((byte & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (byte & 0x3F);
    }
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

// UTF-8 -> UTF-16; every byte that does not begin a well-formed sequence becomes one
// '?', so the GBK result shows it as '?' too.
std::u16string utf8ToUtf16(std::string_view text)
{
    std::u16string result;
    result.reserve(text.size());
    size_t at = 0;
    while (at < text.size()) {
        char32_t code = 0;
        const size_t length = decodeUtf8(text, at, code);
        if (length == 0) {
            result.push_back(u'?');
            ++at;
            continue;
        }
        at += length;
        if (code < 0x10000) {
            result.push_back(static_cast<char16_t>(code));
        } else {
            code -= 0x10000;
            result.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            result.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        }
    }
    return result;
}

} // namespace

std::u16string gbkToUtf16(std::string_view gbk)
{
    Converter& converter = gbkDecoder();
    if (!converter.valid())
        return gbkToUtf16WithoutConverter(gbk);
    converter.reset();

    // A GBK byte never yields more than one UTF-16 unit.
    std::u16string result(gbk.size(), u'\0');
    char* in = const_cast<char*>(gbk.data());
    size_t inLeft = gbk.size();
    char* const outStart = reinterpret_cast<char*>(result.data());
    char* out = outStart;
    size_t outLeft = result.size() * sizeof(char16_t);
    while (inLeft > 0) {
        if (iconv(converter.handle(), &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1))
            break;
        if (errno == EINVAL)
            break; // a lead byte cut off at the end: dropped
        if (errno != EILSEQ || outLeft < sizeof(char16_t)) {
            // E2BIG cannot happen with this output size; anything else ends the text.
            break;
        }
        const size_t at = gbk.size() - inLeft;
        const size_t skipped = refusedGbkLength(gbk, at);
        const char16_t replacement = replacementCharacter;
        std::memcpy(out, &replacement, sizeof replacement);
        out += sizeof replacement;
        outLeft -= sizeof replacement;
        in += skipped;
        inLeft -= skipped;
        converter.reset();
    }
    result.resize(static_cast<size_t>(out - outStart) / sizeof(char16_t));
    return result;
}

std::string gbkToUtf8(std::string_view gbk) { return utf16ToUtf8(gbkToUtf16(gbk)); }

std::string utf16ToGbk(std::u16string_view text)
{
    Converter& converter = gbkEncoder();
    if (!converter.valid())
        return utf16ToGbkWithoutConverter(text);
    converter.reset();

    // A UTF-16 unit never yields more than two GBK bytes.
    std::string result(text.size() * 2, '\0');
    char* out = result.data();
    size_t outLeft = result.size();
    size_t at = 0;
    while (at < text.size()) {
        // glibc converts in two steps and, when the second one finds no GBK code,
        // converts the whole first-step buffer again to find the place: short windows
        // keep a text full of such characters linear with a small constant.
        size_t window = std::min(encoderWindow, text.size() - at);
        if (at + window < text.size() && isHighSurrogate(text[at + window - 1]))
            ++window; // never part a surrogate pair
        char* in = reinterpret_cast<char*>(const_cast<char16_t*>(text.data() + at));
        size_t inLeft = window * sizeof(char16_t);
        const bool converted
            = iconv(converter.handle(), &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1);
        at += window - inLeft / sizeof(char16_t);
        if (converted || inLeft == 0)
            continue;
        if ((errno != EILSEQ && errno != EINVAL) || outLeft == 0)
            break;
        // An unpaired surrogate (EINVAL for a high one at the very end) or a character
        // without a GBK code: one '?' for the whole character.
        size_t skipped = 1;
        if (isHighSurrogate(text[at]) && at + 1 < text.size() && isLowSurrogate(text[at + 1]))
            skipped = 2;
        *out++ = '?';
        --outLeft;
        at += skipped;
        converter.reset();
    }
    result.resize(static_cast<size_t>(out - result.data()));
    return result;
}

std::string utf8ToGbk(std::string_view utf8) { return utf16ToGbk(utf8ToUtf16(utf8)); }

std::size_t wholeCharacters(std::string_view text, std::size_t budget)
{
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t width = 1;
        if (isGbkLeadByte(static_cast<unsigned char>(text[at]))) {
            const bool four = at + 1 < text.size() && text[at + 1] >= '0' && text[at + 1] <= '9';
            width = four ? 4 : 2;
        }
        if (at + width > budget || at + width > text.size())
            break;
        at += width;
    }
    return at;
}

} // namespace plat
