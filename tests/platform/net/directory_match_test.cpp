// The best-match rule for a catalogue station's name, walked through its order of
// precedence, and the normalisation it compares under.
#include "platform/net/directory_match.h"

#include <gtest/gtest.h>

namespace {

using plat::DirectoryStation;

// Builds a station with just the fields the ranking looks at. The address is the same for each, so
// it cannot decide a case.
DirectoryStation station(std::string name, bool checkOk, int32_t votes, int32_t clicks)
{
    DirectoryStation s;
    s.name = std::move(name);
    s.url = "http://a.example/";
    s.lastCheckOk = checkOk;
    s.votes = votes;
    s.clickCount = clicks;
    return s;
}

TEST(DirectoryMatch, PrecedenceOfTheRule)
{
    struct Case {
        const char* name;
        std::string wanted;
        std::vector<DirectoryStation> stations;
        // A position counted from 1, with 0 for no match; subtract one before using it as an
        // index.
        int32_t expected;
    };
    // Each row makes the next criterion decide by setting the earlier ones equal, or sets a lower
    // one against it: a checked station with 3 votes beats an unchecked one with 500. The winner
    // is mostly placed second, so that taking the first entry would not pass. A longer name fits
    // if it contains the wanted one anywhere: "经典音乐" has it at the end, "音乐台" at the start.
    const Case cases[] = {
        { "equal name before a longer one with more votes and a good check", "中国之声",
            { station("中国之声 高音质", true, 900, 900), station("中国之声", false, 1, 1) }, 2 },
        { "among equal names, the checked one before more votes", "Jazz FM",
            { station("Jazz FM", false, 500, 500), station("Jazz FM", true, 3, 3) }, 2 },
        { "then votes", "Jazz FM", { station("Jazz FM", true, 3, 900), station("Jazz FM", true, 4, 0) }, 2 },
        { "then clicks", "Jazz FM", { station("Jazz FM", true, 4, 1), station("Jazz FM", true, 4, 2) }, 2 },
        { "then the earlier position", "Jazz FM",
            { station("Jazz FM", true, 4, 2), station("Jazz FM", true, 4, 2) }, 1 },
        { "longer names ranked among themselves", "音乐",
            { station("经典音乐", false, 100, 0), station("音乐台", true, 1, 0) }, 2 },
        { "a name that only shares words does not fit", "Jazz FM", { station("Smooth Jazz", true, 9, 9) },
            0 },
        { "no stations", "Jazz FM", {}, 0 },
        { "a blank name fits nothing", "  ", { station("Jazz FM", true, 9, 9) }, 0 },
        { "case, spacing and full-width forms do not matter", "  jazz\tfm ",
            { station("Other", true, 9, 9), station("ＪＡＺＺ　ＦＭ", false, 0, 0) }, 2 },
        // "中国" is D6D0 B9FA: the bytes D0 B9 straddle its two characters.
        { "a match across a character boundary is none", "\xD0\xB9", { station("中国", true, 9, 9) }, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(plat::bestDirectoryMatch(c.wanted, c.stations), c.expected);
    }
}

TEST(DirectoryMatch, Normalisation)
{
    EXPECT_EQ(plat::normalisedStationName("  Radio\t\tONE  "), "radio one");
    EXPECT_EQ(plat::normalisedStationName("ＦＭ１０１"), "fm101");
    EXPECT_EQ(plat::normalisedStationName("中国　之声"), "中国 之声");
    EXPECT_EQ(plat::normalisedStationName("\xD6"), "\xD6"); // a lone lead byte is kept as it is
}

} // namespace
