// The GBK <-> widget text maps of the GTK entries, the difference a user's edit makes,
// the typing of line breaks, menu captions and tray tooltips.
#include "platform/backend/gtk/native_text.h"

#include <gtest/gtest.h>

namespace {

using namespace plat::gtk;

std::string utf8(const char8_t* text) { return std::string(reinterpret_cast<const char*>(text)); }

struct MapCase {
    const char* name;
    std::string gbk;
    bool multiLine;
    const char8_t* utf8;
    std::vector<int32_t> offsets;
};

TEST(NativeText, CoreTextMapsEveryCharacterToItsByteOffset)
{
    const MapCase cases[] = {
        { "ascii", "ab", false, u8"ab", { 0, 1, 2 } },
        { "two-byte characters", "网络a", false, u8"网络a", { 0, 2, 4, 5 } },
        { "CR LF is one line break when multi-line", "a\r\nb", true, u8"a\nb", { 0, 1, 3, 4 } },
        { "CR LF stays two characters in one line", "a\r\nb", false, u8"a\r\nb", { 0, 1, 2, 3, 4 } },
        { "a lead byte cut off at the end", "a\x81", false, u8"a\uFFFD", { 0, 1, 2 } },
        { "a byte GBK does not use",
            std::string("\xFF"
                        "b"),
            false, u8"\uFFFDb", { 0, 1, 2 } },
        { "a NUL byte", std::string("a\0b", 3), false, u8"a\uFFFDb", { 0, 1, 2, 3 } },
        { "empty", "", false, u8"", { 0 } },
    };
    for (const MapCase& c : cases) {
        SCOPED_TRACE(c.name);
        EditTextMap map = mapCoreText(c.gbk, c.multiLine);
        EXPECT_EQ(map.utf8, utf8(c.utf8));
        EXPECT_EQ(map.gbkOffsets, c.offsets);
        EXPECT_EQ(map.gbk, c.gbk);
    }
}

TEST(NativeText, PositionsConvertBothWaysAndSnapToCharacters)
{
    EditTextMap map = mapCoreText("网络abc", false);
    EXPECT_EQ(map.characters(), 5);
    EXPECT_EQ(map.characterAt(0), 0);
    EXPECT_EQ(map.characterAt(1), 0); // inside the first character
    EXPECT_EQ(map.characterAt(4), 2);
    EXPECT_EQ(map.characterAt(7), 5);
    EXPECT_EQ(map.characterAt(100), 5);
    EXPECT_EQ(map.characterAt(-3), 0);
    EXPECT_EQ(map.gbkOffsetAt(2), 4);
    EXPECT_EQ(map.gbkOffsetAt(9), 7);
    EXPECT_EQ(map.gbkOffsetAt(-1), 0);
}

TEST(NativeText, WidgetTextBecomesTheCoresForm)
{
    EditTextMap map = mapWidgetText(utf8(u8"电台\n\U0001F600x"), true);
    EXPECT_EQ(map.gbk, "电台\r\n?x");
    EXPECT_EQ(map.gbkOffsets, (std::vector<int32_t> { 0, 2, 4, 6, 7, 8 }));
    // A CR LF the widget holds as two characters is still one line break.
    EXPECT_EQ(mapWidgetText("a\r\nb", true).gbk, "a\r\nb");
    EXPECT_EQ(mapWidgetText("a\nb", false).gbk, "a\nb");
}

struct ChangeCase {
    const char* name;
    std::string core;
    const char8_t* widget;
    int32_t start;
    int32_t end;
    std::string inserted;
};

TEST(NativeText, ChangeIsTheSmallestReplacementOnCharacterBoundaries)
{
    const ChangeCase cases[] = {
        { "insertion", "网络abc", u8"网络台abc", 4, 4, "台" },
        { "deletion", "网络abc", u8"络abc", 0, 2, "" },
        { "replacement", "网络abc", u8"网电台c", 2, 6, "电台" },
        { "same text", "abc", u8"abc", 3, 3, "" },
        { "a repeated character", "aa", u8"aaa", 2, 2, "a" },
        // Two characters sharing a trail byte are still different characters.
        { "characters that share a byte", "\xB0\xA1", u8"\u554A\u963F", 2, 2, "\xB0\xA2" },
        { "line break typed", "a\r\nb", u8"a\nb\n", 4, 4, "\r\n" },
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        TextChange change = textChange(mapCoreText(c.core, true), mapWidgetText(utf8(c.widget), true));
        EXPECT_EQ(change.start, c.start);
        EXPECT_EQ(change.end, c.end);
        EXPECT_EQ(change.inserted, c.inserted);
    }
}

TEST(NativeText, LineBreaksAreTypedAsCarriageReturns)
{
    EXPECT_EQ(bytesToType("a\r\nb"), "a\rb");
    EXPECT_EQ(bytesToType("网\r\n"), "网\r");
    EXPECT_EQ(bytesToType("\r"), "\r");
}

TEST(NativeText, MenuCaptionsKeepAmpersandsAndUnderscoresMeaningful)
{
    EXPECT_EQ(menuLabel("&Play"), "_Play");
    EXPECT_EQ(menuLabel("Rock && Roll"), "Rock & Roll");
    EXPECT_EQ(menuLabel("a_b"), "a__b");
    EXPECT_EQ(menuLabel("end&"), "end");
    EXPECT_EQ(menuLabel(utf8(u8"退出")), utf8(u8"退出"));
}

TEST(NativeText, TooltipSplitsAtTheFirstLineBreak)
{
    TipLines lines = splitTip("Quorlin在线广播电台\r\nradio.example");
    EXPECT_EQ(lines.title, utf8(u8"Quorlin在线广播电台"));
    EXPECT_EQ(lines.body, "radio.example");
    EXPECT_EQ(splitTip("one line").body, "");
    EXPECT_EQ(splitTip("a\r\nb\r\nc").body, "b\nc");
}

} // namespace
