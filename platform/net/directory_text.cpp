// Cleaning of the directory's texts, addresses and identifiers; see directory_text.h.
#include "platform/net/directory_text.h"

#include "platform/media/media_url.h"
#include "platform/text/code_page.h"

#include <cctype>

namespace plat {

namespace {

// Decodes and filters text, and checks addresses and identifiers, before they go into a record.
// repairedUtf8() and cleanDirectoryText() both walk their input with decodeAt(), stepping by the
// length it reports; the first copies valid bytes as they are, while the second drops or merges
// characters and converts the rest to GBK. The other public functions accept or refuse a value as
// a whole, an empty string meaning refusal. Nothing is kept between calls.
constexpr char32_t invalidCode = 0xFFFFFFFF;

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Decodes one UTF-8 character at `at`; `length` is how many bytes it (or the invalid
// stretch that stands for one replacement) covers, at least 1.
char32_t decodeAt(std::string_view text, size_t at, size_t& length)
{
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[at + i]); };
    // Read without a bounds check, so `at` must lie inside the text; both callers loop only while
    // it does.
    unsigned char lead = byte(0);
    length = 1;
    if (lead < 0x80)
        return lead;
    size_t need = 0;
    char32_t code = 0;
    unsigned char low = 0x80, high = 0xBF; // the allowed range of the second byte
    // C0 and C1 are left out because they could only begin overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        need = 1;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        need = 2;
        code = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0; // overlong
        if (lead == 0xED)
            high = 0x9F; // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        need = 3;
        code = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90; // overlong
        if (lead == 0xF4)
            high = 0x8F; // past U+10FFFF
    } else {
        return invalidCode;
    }
    for (size_t i = 1; i <= need; ++i) {
        if (at + i >= text.size())
            return invalidCode;
        unsigned char next = byte(i);
        bool inRange = i == 1 ? next >= low && next <= high : isContinuation(next);
        if (!inRange)
            return invalidCode;
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        code = (code << 6) | (next & 0x3F);
        // Grows only once a byte is accepted, so a broken sequence leaves the offending byte for
        // the next call: E2 82 41 gives one invalid stretch of two bytes, then 'A'.
        length = i + 1;
    }
    return code;
}

// Checks no range itself: callers pass a decoded character or U+FFFD, which comes out as EF BF BD.
void appendUtf8(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

bool isControl(char32_t code)
{
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x2028 || code == 0x2029;
}

// Characters that draw nothing but can reorder or hide what is drawn beside them.
bool isInvisibleFormat(char32_t code)
{
    return (code >= 0x200B && code <= 0x200F) || (code >= 0x202A && code <= 0x202E)
        || (code >= 0x2060 && code <= 0x2069) || code == 0xFEFF;
}

} // namespace

std::string repairedUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    size_t at = 0;
    while (at < bytes.size()) {
        size_t length = 1;
        char32_t code = decodeAt(bytes, at, length);
        if (code == invalidCode)
            appendUtf8(out, 0xFFFD);
        else
            out.append(bytes.substr(at, length));
        // At least 1 even for an invalid byte, which is what makes the loop end.
        at += length;
    }
    return out;
}

std::string cleanDirectoryText(std::string_view utf8, size_t maxBytes)
{
    std::string spaced;
    spaced.reserve(utf8.size());
    bool pendingSpace = false;
    size_t at = 0;
    while (at < utf8.size()) {
        size_t length = 1;
        char32_t code = decodeAt(utf8, at, length);
        at += length;
        if (code == invalidCode)
            code = 0xFFFD;
        // Skipped before pendingSpace is touched, so a space, a zero-width character and another
        // space still merge into one space.
        if (isInvisibleFormat(code))
            continue;
        if (isControl(code) || code == ' ') {
            // A space is only remembered here and written when a visible character follows, so
            // none appears at either end.
            pendingSpace = !spaced.empty();
            continue;
        }
        if (pendingSpace)
            spaced += ' ';
        pendingSpace = false;
        appendUtf8(spaced, code);
    }
    std::string gbk = utf8ToGbk(spaced);
    gbk.resize(wholeCharacters(gbk, maxBytes));
    // The cut can fall just after a space, so the end needs its own trim: "AB CD" cut to 3 bytes
    // is "AB ", then "AB".
    while (!gbk.empty() && gbk.back() == ' ')
        gbk.pop_back();
    return gbk;
}

std::string directoryAddress(std::string_view written)
{
    std::string_view url = trimmed(written);
    if (url.size() > directoryUrlBytes)
        return {};
    // The cast keeps bytes from 0x80 up out of this test; as negative chars they would count as
    // below 0x20.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F)
            return {};
    UrlParts parts;
    if (checkUrl(url, parts) != EngineCondition::Opening)
        return {};
    return std::string(url);
}

std::string directoryUuid(std::string_view written)
{
    if (written.size() != 36)
        return {};
    std::string out;
    for (size_t i = 0; i < written.size(); ++i) {
        char c = written[i];
        // Counted from 0, the dashes follow 8, 4, 4 and 4 digits, which leaves 12 for the last
        // group.
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? c != '-' : !std::isxdigit(static_cast<unsigned char>(c)))
            return {};
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

std::string directoryCountryCode(std::string_view written)
{
    // Blanks are not trimmed here, unlike in directoryCodec(), so "DE " is refused.
    if (written.size() != 2)
        return {};
    std::string out;
    for (char c : written) {
        if (!std::isalpha(static_cast<unsigned char>(c)))
            return {};
        out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

std::string directoryCodec(std::string_view written)
{
    std::string_view codec = trimmed(written);
    if (codec.size() > directoryCodecBytes)
        return {};
    for (char c : codec)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return {};
    return std::string(codec);
}

} // namespace plat
