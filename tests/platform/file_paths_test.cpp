// Program paths and the local time text: GBK "\" paths <-> UTF-8 "/" paths, the
// program folder (its own and one set by a test), and the "Time" text form.
#include "platform/system/file_paths.h"
#include "platform/system/local_time.h"

#include <ctime>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

std::string fromU8(std::u8string_view text) { return std::string(text.begin(), text.end()); }

TEST(FilePaths, NativeAndGbkPathsAreInverse)
{
    struct Case {
        const char* name;
        std::string gbk;
        std::u8string native;
    };
    const Case cases[] = {
        { "history file", "\\opt\\radio\\最近播放.K-MDB", u8"/opt/radio/最近播放.K-MDB" },
        { "relative", "skins\\a.png", u8"skins/a.png" },
        { "empty", "", u8"" },
        // 乗 is 0x81 0x5C in GBK: a second byte that looks like "\" stays part of it.
        { "second byte 0x5C", "\\tmp\\\x81\x5C\\\x81\x5C.ini", u8"/tmp/乗/乗.ini" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(plat::nativePath(c.gbk), fromU8(c.native));
        EXPECT_EQ(plat::gbkPath(fromU8(c.native)), c.gbk);
    }
}

TEST(FilePaths, ProgramDirectoryIsTheExecutablesFolder)
{
    char buffer[4096];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    ASSERT_GT(length, 0);
    std::string folder(buffer, static_cast<size_t>(length));
    folder.resize(folder.rfind('/'));

    plat::setProgramDirectory("");
    EXPECT_EQ(plat::programDirectory(), plat::gbkPath(folder));
    EXPECT_NE(plat::programDirectory().back(), '\\');
}

TEST(FilePaths, ProgramDirectoryCanBeSetForTests)
{
    struct Case {
        const char* name;
        std::u8string folder;
        std::string expected;
    };
    const Case cases[] = {
        { "plain", u8"/tmp/radio", "\\tmp\\radio" },
        { "trailing separators dropped", u8"/tmp/电台//", "\\tmp\\电台" },
        // The root folder: "\最近播放.K-MDB" appended still names a file in it.
        { "root", u8"/", "" },
        { "no GBK form", u8"/tmp/\U0001F600", "\\tmp\\?" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plat::setProgramDirectory(fromU8(c.folder));
        EXPECT_EQ(plat::programDirectory(), c.expected);
    }
    plat::setProgramDirectory("");
    EXPECT_NE(plat::programDirectory(), "\\tmp\\radio");
}

TEST(LocalTime, TextIsTheCurrentLocalTime)
{
    const std::time_t before = std::time(nullptr);
    const std::string text = plat::localTimeText();
    const std::time_t after = std::time(nullptr);

    ASSERT_EQ(text.size(), 19u) << text;
    std::tm parts {};
    const char* end = strptime(text.c_str(), "%Y-%m-%d %H:%M:%S", &parts);
    ASSERT_NE(end, nullptr) << text;
    EXPECT_EQ(*end, '\0');
    parts.tm_isdst = -1;
    const std::time_t read = std::mktime(&parts);
    EXPECT_GE(read, before - 1);
    EXPECT_LE(read, after + 1);
}

} // namespace
