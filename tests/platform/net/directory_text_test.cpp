// The cleaning rules for the directory's texts, addresses and identifiers, on the kinds
// of bytes real directory entries carry (stray Latin-1 bytes, line breaks pasted into
// names, emoji, bidirectional overrides, local and device addresses).
#include "platform/net/directory_text.h"

#include <gtest/gtest.h>

namespace {

// Keeps the input in UTF-8, separate from the plain literals, which are GBK here and serve as the
// expected results.
std::string utf8(std::u8string_view text) { return std::string(text.begin(), text.end()); }

// cleanDirectoryText repairs, converts and tidies in one call. Two kinds of unwanted character are
// treated differently: controls become a blank, so the words around them stay apart, while
// direction marks and zero-width characters vanish without a trace, since they take no room in the
// text.
TEST(DirectoryText, NamesBecomeCleanGbk)
{
    struct Case {
        const char* name;
        std::string input; // UTF-8
        std::string expected; // GBK
    };
    // In the row of controls, ESC, DEL, U+0085 and NUL each turn into a blank, giving "a [31mb c d
    // e". The NUL needs std::string with an explicit length, or the text would end before it. The
    // euro row splits "\x80" from "5" because a hex escape takes in as many hex digits as follow.
    const Case cases[] = {
        { "plain ASCII", "Radio One", "Radio One" },
        { "Chinese", utf8(u8"中国之声"), "中国之声" },
        { "line breaks and tabs become one space", utf8(u8"中国\r\n\t之声"), "中国 之声" },
        { "ends trimmed, runs collapsed", "  Jazz   FM \n", "Jazz FM" },
        { "C0, DEL and C1 controls",
            std::string("a\x1b[31mb\x7f") + utf8(u8"c\u0085d") + std::string("\0e", 2), "a [31mb c d e" },
        { "bidirectional override and zero-width characters go", utf8(u8"abc\u202Egpj.exe\u200B\uFEFF"),
            "abcgpj.exe" },
        { "a character GBK lacks becomes ?", utf8(u8"音乐 📻"), "音乐 ?" },
        { "euro sign is CP936's 0x80", utf8(u8"€5"),
            "\x80"
            "5" },
        { "stray Latin-1 byte", "Caf\xe9 Radio", "Caf? Radio" },
        { "cut sequence at the end", "News\xe4\xb8", "News?" },
        { "only controls", "\r\n\t", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(plat::cleanDirectoryText(c.input), c.expected);
    }
}

TEST(DirectoryText, LengthIsCutOnACharacter)
{
    // The limit counts GBK bytes, not characters. "a中国" is 1 + 2 + 2 = 5 bytes; with 4 allowed,
    // the second character would be halved, so the cut falls back to 3 bytes.
    EXPECT_EQ(plat::cleanDirectoryText(utf8(u8"a中国"), 4), "a中");
    EXPECT_EQ(plat::cleanDirectoryText(utf8(u8"ab中"), 3), "ab");
    EXPECT_EQ(plat::cleanDirectoryText("ab cd", 3), "ab"); // no trailing space left by the cut
    std::string longName(1000, 'x');
    // Without a second argument the limit is directoryNameBytes. One-byte letters fill it exactly,
    // with nothing lost to a character boundary.
    EXPECT_EQ(plat::cleanDirectoryText(longName).size(), plat::directoryNameBytes);
}

// How many replacements appear depends on where the bytes stop making sense. E4 B8 is a proper
// beginning that merely lacks its end, so it gives one. C0 AF, ED A0 80 and F4 90 80 80 break the
// rules at the second byte or sooner, so each byte counts as a stretch of its own: two, three and
// four.
TEST(DirectoryText, Utf8IsRepairedOneReplacementPerBadStretch)
{
    // U+FFFD, the replacement character, written out as its three UTF-8 bytes.
    const std::string replacement = "\xEF\xBF\xBD";
    struct Case {
        const char* name;
        std::string input;
        std::string expected;
    };
    const Case cases[] = {
        { "valid text unchanged", utf8(u8"ok 中文 🎵"), utf8(u8"ok 中文 🎵") },
        { "stray byte",
            "a\xff"
            "b",
            "a" + replacement + "b" },
        { "overlong slash", "\xc0\xaf", replacement + replacement },
        { "surrogate", "\xed\xa0\x80", replacement + replacement + replacement },
        { "past U+10FFFF", "\xf4\x90\x80\x80", replacement + replacement + replacement + replacement },
        { "cut at the end", "x\xe4\xb8", "x" + replacement },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(plat::repairedUtf8(c.input), c.expected);
    }
}

// directoryAddress returns the address or nothing. Blanks and line ends around it are trimmed, but
// one inside drops the whole address, since removing it would yield a different address from the
// one listed. The scheme is compared without regard to case, and the text is returned with its
// capitals as written.
TEST(DirectoryText, OnlyStreamSchemesKeepTheirAddress)
{
    struct Case {
        const char* written;
        const char* kept; // "" when dropped
    };
    const Case cases[] = {
        { "http://radio.example/live.mp3", "http://radio.example/live.mp3" },
        { "  https://radio.example:8443/a?b=c \n", "https://radio.example:8443/a?b=c" },
        { "HTTP://Radio.Example/", "HTTP://Radio.Example/" },
        { "mms://media.example/live", "mms://media.example/live" },
        { "mmsh://media.example/live", "mmsh://media.example/live" },
        { "rtsp://cam.example:554/s", "rtsp://cam.example:554/s" },
        { "file:///etc/passwd", "" },
        { "data:audio/mpeg;base64,AAAA", "" },
        { "v4l2:///dev/video0", "" },
        { "alsa://hw:0", "" },
        { "javascript:alert(1)", "" },
        { "http://", "" },
        { "http://host.example/pa\nth", "" },
        { "http://host.example/a b", "" },
        { "", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        EXPECT_EQ(plat::directoryAddress(c.written), c.kept);
    }
    // Seventeen bytes more than directoryUrlBytes: an address that is too long is dropped, not
    // shortened as a name is, because a cut address would point elsewhere.
    EXPECT_EQ(plat::directoryAddress("http://a.example/" + std::string(plat::directoryUrlBytes, 'x')), "");
}

// The same all-or-nothing rule holds for the short fields: a value is brought to one case or
// trimmed, then kept whole or replaced by "".
TEST(DirectoryText, IdentifiersKeepTheirForm)
{
    EXPECT_EQ(
        plat::directoryUuid("9621D43E-0601-11e8-ae97-52543be04c81"), "9621d43e-0601-11e8-ae97-52543be04c81");
    // One hex digit short in the last group. Length, hex digits and the places of the hyphens must
    // be right, so the path below and the form with an underscore fail too.
    EXPECT_EQ(plat::directoryUuid("9621d43e-0601-11e8-ae97-52543be04c8"), "");
    EXPECT_EQ(plat::directoryUuid("../../json/stations/x-ae97-52543be04c81"), "");
    EXPECT_EQ(plat::directoryUuid("9621d43e_0601-11e8-ae97-52543be04c81"), "");
    EXPECT_EQ(plat::directoryCountryCode("cn"), "CN");
    EXPECT_EQ(plat::directoryCountryCode("CHN"), "");
    EXPECT_EQ(plat::directoryCountryCode("C1"), "");
    // A "+" belongs to codec names and stays; "MP3<script>" is not stripped down to "MP3" but
    // dropped.
    EXPECT_EQ(plat::directoryCodec(" AAC+ "), "AAC+");
    EXPECT_EQ(plat::directoryCodec("MP3<script>"), "");
}

} // namespace
