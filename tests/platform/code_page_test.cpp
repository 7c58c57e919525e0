// Code page 936 conversions: round trips of Chinese text, the euro byte, and what
// becomes of bad input in each direction (it must never fail or read past the text).
#include "platform/text/code_page.h"

#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <thread>
#include <vector>

namespace {

std::string fromU8(std::u8string_view text) { return std::string(text.begin(), text.end()); }

struct RoundTrip {
    const char* name;
    std::string gbk;
    std::u16string utf16;
    std::u8string utf8;
};

TEST(CodePage, RoundTripsChineseText)
{
    const RoundTrip cases[] = {
        { "ascii", "Net 103.6", u"Net 103.6", u8"Net 103.6" },
        // Narrow literals are compiled to GBK: these are the bytes of the history files.
        { "station", "音乐之声-Net", u"音乐之声-Net", u8"音乐之声-Net" },
        { "file name", "\\最近播放.K-MDB", u"\\最近播放.K-MDB", u8"\\最近播放.K-MDB" },
        { "byte values", "\xD7\xEE\xBD\xFC", u"最近", u8"最近" },
        { "second byte 0x5C", "\x81\x5C", u"乗", u8"乗" },
        { "second byte 0x5D", "\x81\x5D", u"乚", u8"乚" },
        { "second byte a letter", "\x81\x41\x81\x61", u"丄乤", u8"丄乤" },
        { "punctuation", "\xA1\xA3\xA3\xAC", u"。，", u8"。，" },
        { "empty", "", u"", u8"" },
    };
    for (const RoundTrip& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(plat::gbkToUtf16(c.gbk), c.utf16);
        EXPECT_EQ(plat::utf16ToGbk(c.utf16), c.gbk);
        EXPECT_EQ(plat::gbkToUtf8(c.gbk), fromU8(c.utf8));
        EXPECT_EQ(plat::utf8ToGbk(fromU8(c.utf8)), c.gbk);
    }
}

TEST(CodePage, EuroSignIsByte0x80)
{
    EXPECT_EQ(plat::gbkToUtf16("\x80"), u"\u20AC");
    EXPECT_EQ(plat::utf16ToGbk(u"\u20AC"), "\x80");
    EXPECT_EQ(plat::gbkToUtf8("5\x80"), fromU8(u8"5€"));
}

TEST(CodePage, BadGbkBecomesReplacementCharacters)
{
    struct Case {
        const char* name;
        std::string gbk;
        std::u16string expected;
    };
    const Case cases[] = {
        { "lone lead byte at the end is dropped", "A\xC4", u"A" },
        { "only a lead byte", "\xC4", u"" },
        { "lead byte then blank keeps the blank", "\xC4 x", u"\uFFFD x" },
        { "lead byte then 0xFF", "\xC4\xFF", u"\uFFFD\uFFFD" },
        { "0xFF alone", "\xFF", u"\uFFFD" },
        { "pair without a character", "\xA1\x40Z", u"\uFFFDZ" },
        { "four-byte form is not GBK", "\x81\x30\x81\x30", u"\uFFFD0\uFFFD0" },
        { "bad byte between good ones", "声\xFF声", u"声\uFFFD声" },
        { "NUL passes", std::string("a\0b", 3), std::u16string(u"a\0b", 3) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(plat::gbkToUtf16(c.gbk), c.expected);
    }
    EXPECT_EQ(plat::gbkToUtf8("\xFF"), "\xEF\xBF\xBD");
}

TEST(CodePage, UnencodableTextBecomesQuestionMarks)
{
    struct Case {
        const char* name;
        std::u16string text;
        std::string expected;
    };
    const Case cases[] = {
        { "high surrogate then letter", std::u16string { 0xD800, u'A' }, "?A" },
        { "low surrogate alone", u"A\xDC00", "A?" },
        { "high surrogate at the end", u"A\xD800", "A?" },
        { "pair without a GBK code is one mark", u"\U0001F600x", "?x" },
        { "private use", u"\uE000", "?" },
        { "Thai", u"\u0E01声", "?声" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(plat::utf16ToGbk(c.text), c.expected);
    }
}

TEST(CodePage, BadUtf8BecomesQuestionMarks)
{
    struct Case {
        const char* name;
        std::string utf8;
        std::string expected;
    };
    const Case cases[] = {
        { "stray byte", "a\xFF!", "a?!" },
        { "cut sequence at the end", "a\xE4\xB8", "a??" },
        { "continuation alone", "\x80", "?" },
        { "overlong slash", "\xC0\xAF", "??" },
        { "encoded surrogate", "\xED\xA0\x80", "???" },
        { "past U+10FFFF", "\xF4\x90\x80\x80", "????" },
        { "good after bad", "\xFF\xE5\xA3\xB0", "?声" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(plat::utf8ToGbk(c.utf8), c.expected);
    }
}

TEST(CodePage, RandomBytesNeverFail)
{
    std::mt19937 random(936);
    std::string bytes(1 << 20, '\0');
    for (char& b : bytes)
        b = static_cast<char>(random());
    const std::u16string utf16 = plat::gbkToUtf16(bytes);
    EXPECT_LE(utf16.size(), bytes.size());
    // What came out of GBK goes back to GBK and out again unchanged, but for the
    // replacement characters, which GBK has no code for.
    std::u16string marked = utf16;
    for (char16_t& unit : marked) {
        if (unit == u'\uFFFD')
            unit = u'?';
    }
    EXPECT_TRUE(plat::gbkToUtf16(plat::utf16ToGbk(utf16)) == marked);
    EXPECT_FALSE(plat::gbkToUtf8(bytes).empty());
    EXPECT_FALSE(plat::utf8ToGbk(bytes).empty());
    std::u16string units(bytes.size() / 2, u'\0');
    std::memcpy(units.data(), bytes.data(), units.size() * sizeof(char16_t));
    EXPECT_FALSE(plat::utf16ToGbk(units).empty());
}

// Each thread has its own converters; a shared one would mix texts or state.
TEST(CodePage, ThreadsConvertAtTheSameTime)
{
    const std::string text = "音乐之声-Net\xFF" + std::string(2000, 'x') + "最近播放\xC4";
    const std::u16string expected = plat::gbkToUtf16(text);
    std::vector<int> good(4, 0);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < good.size(); ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 300; ++i)
                good[t] += plat::gbkToUtf16(text) == expected
                    && plat::utf16ToGbk(expected).size() == text.size() - 1;
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int count : good)
        EXPECT_EQ(count, 300);
}

} // namespace

TEST(CodePage, WholeCharactersNeverEndInsideOne)
{
    struct Case {
        const char* name;
        std::string text;
        size_t budget;
        size_t expected;
    };
    const std::string two = "\xB5\xE7"; // 电
    const std::string four = "\x81\x30\x89\x38"; // GB18030's four-byte form
    const Case cases[] = {
        { "all fits", "ab" + two, 10, 4 },
        { "a pair is not split", "a" + two, 2, 1 },
        { "four bytes are not split", "a" + four + "b", 4, 1 },
        { "four bytes whole", four + "b", 4, 4 },
        { "a lead byte cut off at the end is left out", "ab\xB5", 10, 2 },
        { "nothing", "", 5, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(plat::wholeCharacters(c.text, c.budget), c.expected);
    }
}
