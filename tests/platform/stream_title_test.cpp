// Stream titles as stations send them: UTF-8 stays as it is, GBK and GB18030 (which
// are not UTF-8) become UTF-8, bytes that are neither become U+FFFD in place, and the
// UTF-8 check refuses every malformed form a GBK title could be mistaken for.
#include "platform/media/stream_title.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Narrow literals of our sources are GBK bytes; u8 literals stay UTF-8.
std::string utf8(std::u8string_view text) { return std::string(text.begin(), text.end()); }

TEST(StreamTitle, DecodesWhateverTheStationSent)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::string expected;
    };
    const Case cases[] = {
        { "ASCII", "News at Nine", "News at Nine" },
        { "UTF-8", utf8(u8"晚间新闻 News"), utf8(u8"晚间新闻 News") },
        { "UTF-8 four-byte character", utf8(u8"音乐 🎵"), utf8(u8"音乐 🎵") },
        { "GBK", "晚间新闻 News", utf8(u8"晚间新闻 News") },
        { "GB18030 four-byte characters", "\x81\x30\x8B\x37 \x94\x39\xC1\x39", utf8(u8"ÿ 🎵") },
        // C0 BA is no UTF-8 (C0 starts only overlong forms) but is GBK's 篮.
        { "GBK that starts like UTF-8", "\xC0\xBA", utf8(u8"篮") },
        { "a byte GB18030 has no use for", "新\xFF闻", utf8(u8"新\uFFFD闻") },
        { "a character cut off at the end", "新\xCE", utf8(u8"新\uFFFD") },
        { "the text ends at a NUL", std::string("Jazz\0 tail", 10), "Jazz" },
        { "empty", "", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(plat::streamTitleToUtf8(c.bytes), c.expected);
    }
}

TEST(StreamTitle, Utf8CheckRefusesMalformedForms)
{
    struct Case {
        const char* name;
        std::string bytes;
        bool valid;
    };
    const Case cases[] = {
        { "two, three and four bytes", utf8(u8"é晚🎵"), true },
        { "overlong slash", "\xC0\xAF", false },
        { "overlong three-byte", "\xE0\x80\xAF", false },
        { "surrogate", "\xED\xA0\x80", false },
        { "past U+10FFFF", "\xF4\x90\x80\x80", false },
        { "lone continuation byte", "\x80", false },
        { "cut off", "\xE6\x99", false },
        { "lead byte F8", "\xF8\x88\x80\x80\x80", false },
        { "GBK", "晚间", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(plat::isValidUtf8(c.bytes), c.valid);
    }
}

} // namespace
