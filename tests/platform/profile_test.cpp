// Profile (INI) functions: the text model (headers, name matching, edits) and the files
// written in a temporary folder, compared byte for byte; junk files, read-only files and
// folders, a crash before the rename, and two processes writing one file at once.
#include "platform/profile/profile.h"
#include "platform/profile/profile_testing.h"
#include "platform/profile/profile_text.h"
#include "platform/system/file_paths.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Names = std::vector<std::string>;
using namespace std::string_literals;

// ---------------------------------------------------------------------------------
// The text model

TEST(ProfileText, HeadersAreFoundAsWritten)
{
    struct Case {
        const char* name;
        std::string text;
        Names sections;
    };
    const Case cases[] = {
        { "plain", "[音乐之声-Net]\r\nTime=1\r\n", { "音乐之声-Net" } },
        { "trailing blank kept", "[name-FM103.6/AM1404 ]\r\n", { "name-FM103.6/AM1404 " } },
        { "leading blanks and tabs", " \t[a]\r\n", { "a" } },
        { "text after the bracket", "[a] ; note\r\n", { "a" } },
        { "last bracket closes", "[a]b]\r\n", { "a]b" } },
        { "duplicates listed", "[a]\r\n[b]\r\n[A]\r\n", { "a", "b", "A" } },
        { "no closing bracket", "[a\r\n[b]\r\n", { "b" } },
        // 乚 is 0x81 0x5D: its second byte is "]", which closes nothing.
        { "bracket as second byte", "[\x81\x5D\r\n[\x81\x5D]\r\n", { "\x81\x5D" } },
        { "not at the start", "x[a]\r\n", {} },
        { "empty name", "[]\r\n", { "" } },
        { "empty text", "", {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(plat::ProfileText(c.text).sectionNames(), c.sections);
    }
}

TEST(ProfileText, NamesMatchIgnoringAsciiCaseOnly)
{
    struct Case {
        const char* name;
        std::string a;
        std::string b;
        bool match;
    };
    const Case cases[] = {
        { "same", "Time", "Time", true },
        { "ascii case", "音乐之声-Net", "音乐之声-NET", true },
        // 丄 is 0x81 0x41 and 乤 0x81 0x61: second bytes "A" and "a".
        { "second bytes differ only in case", "\x81\x41", "\x81\x61", false },
        { "letter after a character", "\x81\x41x", "\x81\x41X", true },
        { "trailing blank", "a ", "a", false },
        { "non-letters", "[", "{", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(plat::profileNamesMatch(c.a, c.b), c.match);
        EXPECT_EQ(plat::profileNamesMatch(c.b, c.a), c.match);
        // Removing many sections at once looks names up by folded form: the same rule.
        const std::string header = "[" + c.a + "]\r\n";
        plat::ProfileText text(header);
        EXPECT_EQ(text.removeSections(Names { "other", c.b }), c.match);
    }
}

TEST(ProfileText, SetEntryEditsInPlaceOrAppends)
{
    struct Case {
        const char* name;
        std::string text;
        std::string section;
        std::string entry;
        std::string expected;
    };
    const Case cases[] = {
        { "new text", "", "a", "Time", "[a]\r\nTime=v\r\n" },
        { "new section at the end", "[a]\r\nTime=1\r\n", "b", "Time", "[a]\r\nTime=1\r\n[b]\r\nTime=v\r\n" },
        { "end without line end", "[a]\r\nTime=1", "b", "Time", "[a]\r\nTime=1\r\n[b]\r\nTime=v\r\n" },
        { "value replaced, spelling kept", "[a]\r\n  Time = 1 \r\nx=2\r\n", "A", "TIME",
            "[a]\r\nTime=v\r\nx=2\r\n" },
        { "first matching entry", "[a]\r\nTime=1\r\nTime=2\r\n", "a", "Time", "[a]\r\nTime=v\r\nTime=2\r\n" },
        { "first matching section", "[a]\r\nx=1\r\n[a]\r\nTime=2\r\n", "a", "Time",
            "[a]\r\nx=1\r\nTime=v\r\n[a]\r\nTime=2\r\n" },
        { "new entry after last filled line", "[a]\r\nx=1\r\n\r\n \r\n[b]\r\n", "a", "Time",
            "[a]\r\nx=1\r\nTime=v\r\n\r\n \r\n[b]\r\n" },
        { "new entry in an empty section", "[a]\r\n\r\n[b]\r\n", "a", "Time",
            "[a]\r\nTime=v\r\n\r\n[b]\r\n" },
        { "entries before any header are no section's", "Time=1\r\n", "a", "Time",
            "Time=1\r\n[a]\r\nTime=v\r\n" },
        { "line without equals is no entry", "[a]\r\nTime\r\n", "a", "Time", "[a]\r\nTime\r\nTime=v\r\n" },
        { "GBK second byte is no letter", "[\x81\x41]\r\nTime=1\r\n", "\x81\x61", "Time",
            "[\x81\x41]\r\nTime=1\r\n[\x81\x61]\r\nTime=v\r\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plat::ProfileText text(c.text);
        text.setEntry(c.section, c.entry, "v");
        EXPECT_EQ(text.text(), c.expected);
    }
}

TEST(ProfileText, RemoveSectionsTakesEveryMatch)
{
    struct Case {
        const char* name;
        std::string section;
        bool removed;
        std::string expected;
    };
    const std::string text = "top=1\r\n[a]\r\nTime=1\r\n[b]\r\nTime=2\r\n\r\n[c]\r\nTime=3\r\n[B]\r\nx=4\r\n";
    const Case cases[] = {
        { "first", "a", true, "top=1\r\n[b]\r\nTime=2\r\n\r\n[c]\r\nTime=3\r\n[B]\r\nx=4\r\n" },
        { "middle, both spellings", "b", true, "top=1\r\n[a]\r\nTime=1\r\n[c]\r\nTime=3\r\n" },
        { "last", "c", true, "top=1\r\n[a]\r\nTime=1\r\n[b]\r\nTime=2\r\n\r\n[B]\r\nx=4\r\n" },
        { "missing", "d", false, text },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plat::ProfileText model(text);
        EXPECT_EQ(model.removeSections(c.section), c.removed);
        EXPECT_EQ(model.changed(), c.removed);
        EXPECT_EQ(model.text(), c.expected);
    }
}

TEST(ProfileText, RemoveSectionsTakesEveryListedNameInOnePass)
{
    plat::ProfileText text("[a]\r\nx=1\r\n[b]\r\n[c]\r\n[A]\r\n[d]\r\ny=2\r\n");
    EXPECT_TRUE(text.removeSections(Names { "d", "a", "missing", "a" }));
    EXPECT_EQ(text.text(), "[b]\r\n[c]\r\n");
    EXPECT_FALSE(text.removeSections(Names { "missing" }));
    EXPECT_FALSE(text.removeSections(Names {}));
    EXPECT_EQ(text.text(), "[b]\r\n[c]\r\n");
}

TEST(ProfileText, RefusedEntriesChangeNothing)
{
    plat::ProfileText text("[a]\r\nTime=1\r\n");
    EXPECT_FALSE(text.setEntry("a", "Time", "x\r\n[Evil]"));
    EXPECT_FALSE(text.setEntry("b\n", "Time", "1"));
    EXPECT_FALSE(text.changed());
    EXPECT_EQ(text.text(), "[a]\r\nTime=1\r\n");
    EXPECT_TRUE(text.setEntry("a", "Time", "1"));
    EXPECT_TRUE(text.changed()) << "a write rewrites even the same value";
}

// ---------------------------------------------------------------------------------
// Files

std::optional<std::string> readBytes(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return std::nullopt;
    std::string bytes;
    char buffer[65536];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, got);
    std::fclose(file);
    return bytes;
}

void writeBytes(const std::string& path, std::string_view bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
    std::fclose(file);
}

Names folderEntries(const std::string& folder)
{
    Names names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Waits at most `seconds` for a child; kills it when it takes longer. Returns its exit
// code, or -1 when it was killed or did not exit normally.
int waitForChild(pid_t child, int seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A temporary folder, removed afterwards; `file` is the history file's GBK path in it
// and `native` the same file's path on disk.
class ProfileFile : public testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/profile_test.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_folder = pattern;
        file = plat::gbkPath(m_folder) + "\\最近播放.K-MDB";
        native = plat::nativePath(file);
    }
    void TearDown() override
    {
        chmod(m_folder.c_str(), 0700);
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    std::string bytes() const { return readBytes(native).value_or("<missing>"); }
    const std::string& folder() const { return m_folder; }

    std::string file;
    std::string native;

private:
    std::string m_folder;
};

TEST_F(ProfileFile, WriteCreatesAMissingFile)
{
    EXPECT_EQ(plat::writeProfileString(file, "音乐之声-Net", "Time", "2024-05-01 08:00:00"), 1);
    EXPECT_EQ(bytes(), "[音乐之声-Net]\r\nTime=2024-05-01 08:00:00\r\n");
    EXPECT_EQ(folderEntries(folder()), Names { reinterpret_cast<const char*>(u8"最近播放.K-MDB") });
}

TEST_F(ProfileFile, NewSectionsGoToTheEndAndRewritesStayInPlace)
{
    for (const char* name : { "a-Net", "b-FM97.4", "c-net" })
        ASSERT_EQ(plat::writeProfileString(file, name, "Time", "1"), 1);
    EXPECT_EQ(bytes(), "[a-Net]\r\nTime=1\r\n[b-FM97.4]\r\nTime=1\r\n[c-net]\r\nTime=1\r\n");

    ASSERT_EQ(plat::writeProfileString(file, "b-FM97.4", "Time", "2"), 1);
    EXPECT_EQ(bytes(), "[a-Net]\r\nTime=1\r\n[b-FM97.4]\r\nTime=2\r\n[c-net]\r\nTime=1\r\n");
    EXPECT_EQ(plat::profileSectionNames(file), (Names { "a-Net", "b-FM97.4", "c-net" }));
}

TEST_F(ProfileFile, AsciiNamesMatchInAnyCaseButGbkSecondBytesDoNot)
{
    ASSERT_EQ(plat::writeProfileString(file, "电台-Net", "Time", "1"), 1);
    ASSERT_EQ(plat::writeProfileString(file, "电台-NET", "TIME", "2"), 1);
    EXPECT_EQ(bytes(), "[电台-Net]\r\nTime=2\r\n");

    // 丄 (0x81 0x41) and 乤 (0x81 0x61) are different stations.
    ASSERT_EQ(plat::writeProfileString(file, "丄", "Time", "3"), 1);
    ASSERT_EQ(plat::writeProfileString(file, "乤", "Time", "4"), 1);
    EXPECT_EQ(plat::profileSectionNames(file), (Names { "电台-Net", "丄", "乤" }));
    ASSERT_EQ(plat::deleteProfileSection(file, "乤"), 1);
    EXPECT_EQ(bytes(), "[电台-Net]\r\nTime=2\r\n[丄]\r\nTime=3\r\n");
}

TEST_F(ProfileFile, DeleteRemovesTheSection)
{
    const std::string original = "[a]\r\nTime=1\r\n[b]\r\nTime=2\r\n[c]\r\nTime=3\r\n";
    struct Case {
        const char* name;
        std::string section;
        std::string expected;
    };
    const Case cases[] = {
        { "first", "a", "[b]\r\nTime=2\r\n[c]\r\nTime=3\r\n" },
        { "middle", "B", "[a]\r\nTime=1\r\n[c]\r\nTime=3\r\n" },
        { "last", "c", "[a]\r\nTime=1\r\n[b]\r\nTime=2\r\n" },
        { "missing", "d", original },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(native, original);
        EXPECT_EQ(plat::deleteProfileSection(file, c.section), 1);
        EXPECT_EQ(bytes(), c.expected);
    }
    std::remove(native.c_str());
    EXPECT_EQ(plat::deleteProfileSection(file, "a"), 1);
    EXPECT_FALSE(readBytes(native)) << "a delete must not create the file";
}

TEST_F(ProfileFile, ReadingAValueFindsTheFirstSectionAndEntry)
{
    writeBytes(native,
        "[a]\r\nURL = http://one.example/a \r\nurl=second\r\n[电台-Net]\r\nUrl=mms://x\r\nNoValue\r\n"
        "Empty=\r\n[A]\r\nURL=later\r\n");
    const struct Case {
        const char* section;
        const char* entry;
        const char* expected;
    } cases[] = {
        { "a", "URL", "http://one.example/a" },
        { "A", "url", "http://one.example/a" },
        { "电台-net", "URL", "mms://x" },
        { "电台-Net", "Empty", "" },
        { "电台-Net", "NoValue", "(none)" },
        { "电台-Net", "Time", "(none)" },
        { "b", "URL", "(none)" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + " " + c.entry);
        EXPECT_EQ(plat::readProfileString(file, c.section, c.entry, "(none)"), c.expected);
    }
    using Values = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(plat::profileSectionValues(file, "url"),
        (Values {
            { "a", "http://one.example/a" }, { "电台-Net", "mms://x" }, { "A", "http://one.example/a" } }));
    std::remove(native.c_str());
    EXPECT_EQ(plat::readProfileString(file, "a", "URL", "gone"), "gone");
    EXPECT_TRUE(plat::profileSectionValues(file, "URL").empty());
}

TEST_F(ProfileFile, MissingOrEmptyFileListsNothing)
{
    EXPECT_TRUE(plat::profileSectionNames(file).empty());
    writeBytes(native, "");
    EXPECT_TRUE(plat::profileSectionNames(file).empty());
    EXPECT_TRUE(plat::profileSectionNames(plat::gbkPath(folder())).empty()) << "a folder is no file";
}

TEST_F(ProfileFile, JunkFilesAreReadAndRewrittenCleanly)
{
    const std::string longLine(5 << 20, 'x');
    struct Case {
        const char* name;
        std::string junk;
        Names sections;
        std::string rewritten; // before the appended "[new]\r\nTime=1\r\n"
    };
    const Case cases[] = {
        { "binary junk", "\xFF\xFE\0\x01]\x81[\r\r\n\x7F"s, {}, "\xFF\xFE\0\x01]\x81[\r\n\r\n\x7F\r\n"s },
        { "NUL bytes", "[a]\r\nk=\0v\r\n[\0]\r\n"s, { "a", "\0"s }, "[a]\r\nk=\0v\r\n[\0]\r\n"s },
        { "LF only", "[a]\nk=v\n[b]\n", { "a", "b" }, "[a]\r\nk=v\r\n[b]\r\n" },
        { "CR only", "[a]\rk=v\r[b]", { "a", "b" }, "[a]\r\nk=v\r\n[b]\r\n" },
        { "byte order mark", "\xEF\xBB\xBF[a]\r\nk=v", { "a" }, "\xEF\xBB\xBF[a]\r\nk=v\r\n" },
        { "unterminated bracket", "[a\r\nk=v\r\n[b]\r\n", { "b" }, "[a\r\nk=v\r\n[b]\r\n" },
        { "no brackets", "just text\r\nk=v", {}, "just text\r\nk=v\r\n" },
        { "5 MB line", "[a]\r\n" + longLine + "\r\n[b]", { "a", "b" }, "[a]\r\n" + longLine + "\r\n[b]\r\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(native, c.junk);
        EXPECT_EQ(plat::profileSectionNames(file), c.sections);
        ASSERT_EQ(plat::writeProfileString(file, "new", "Time", "1"), 1);
        EXPECT_TRUE(bytes() == c.rewritten + "[new]\r\nTime=1\r\n");
    }
}

TEST_F(ProfileFile, RandomBytesAreReadWithoutHarm)
{
    std::mt19937 random(4);
    std::string junk(1 << 20, '\0');
    for (char& b : junk)
        b = static_cast<char>(random());
    writeBytes(native, junk);
    const Names before = plat::profileSectionNames(file);
    ASSERT_EQ(plat::writeProfileString(file, "new", "Time", "1"), 1);
    Names after = plat::profileSectionNames(file);
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.back(), "new");
    after.pop_back();
    EXPECT_EQ(after, before);
    EXPECT_TRUE(bytes().ends_with("\r\n[new]\r\nTime=1\r\n"));
}

TEST_F(ProfileFile, PathsWithBackslashSecondBytesNameTheRightFile)
{
    // 乗 is 0x81 0x5C: a path converted after replacing "\" would lose it.
    const std::string gbkFile = plat::gbkPath(folder()) + "\\\x81\x5C.K-MDB";
    ASSERT_EQ(plat::writeProfileString(gbkFile, "a", "Time", "1"), 1);
    EXPECT_EQ(readBytes(folder() + reinterpret_cast<const char*>(u8"/乗.K-MDB")), "[a]\r\nTime=1\r\n");
    EXPECT_EQ(folderEntries(folder()).size(), 1u);
}

TEST_F(ProfileFile, PermissionBitsSurviveARewrite)
{
    writeBytes(native, "[a]\r\nTime=1\r\n");
    ASSERT_EQ(chmod(native.c_str(), 0640), 0);
    ASSERT_EQ(plat::writeProfileString(file, "b", "Time", "2"), 1);
    struct stat status;
    ASSERT_EQ(stat(native.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}

TEST_F(ProfileFile, ReadOnlyFileLosesTheWrite)
{
    const std::string original = "[a]\r\nTime=1\r\n";
    writeBytes(native, original);
    ASSERT_EQ(chmod(native.c_str(), 0444), 0);
    EXPECT_EQ(plat::writeProfileString(file, "a", "Time", "2"), 0);
    EXPECT_EQ(plat::writeProfileString(file, "b", "Time", "2"), 0);
    EXPECT_EQ(plat::deleteProfileSection(file, "a"), 0);
    EXPECT_EQ(bytes(), original);
    EXPECT_EQ(folderEntries(folder()).size(), 1u) << "no temporary file left";
}

TEST_F(ProfileFile, ReadOnlyFolderLosesTheWrite)
{
    ASSERT_EQ(chmod(folder().c_str(), 0555), 0);
    EXPECT_EQ(plat::writeProfileString(file, "a", "Time", "1"), 0);
    EXPECT_TRUE(folderEntries(folder()).empty()) << "no file created";

    ASSERT_EQ(chmod(folder().c_str(), 0755), 0);
    const std::string original = "[a]\r\nTime=1\r\n";
    writeBytes(native, original);
    ASSERT_EQ(chmod(folder().c_str(), 0555), 0);
    EXPECT_EQ(plat::writeProfileString(file, "a", "Time", "2"), 0);
    EXPECT_EQ(plat::deleteProfileSection(file, "a"), 0);
    EXPECT_EQ(bytes(), original);
    EXPECT_EQ(folderEntries(folder()).size(), 1u);
}

TEST_F(ProfileFile, MissingFolderLosesTheWrite)
{
    const std::string inMissing = plat::gbkPath(folder()) + "\\gone\\最近播放.K-MDB";
    EXPECT_EQ(plat::writeProfileString(inMissing, "a", "Time", "1"), 0);
    EXPECT_EQ(plat::deleteProfileSection(inMissing, "a"), 1);
    EXPECT_TRUE(plat::profileSectionNames(inMissing).empty());
    EXPECT_TRUE(folderEntries(folder()).empty());
}

[[noreturn]] void dieBeforeRename() { _exit(1); }

TEST_F(ProfileFile, CrashBeforeTheRenameKeepsTheOldFile)
{
    const std::string original = "[a]\r\nTime=1\r\n[b]\r\nTime=2\r\n";
    writeBytes(native, original);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        plat::setProfileBeforeRenameHook(dieBeforeRename);
        plat::writeProfileString(file, "c", "Time", "3");
        _exit(0); // the hook was not called
    }
    ASSERT_EQ(waitForChild(child, 30), 1);
    EXPECT_EQ(bytes(), original);
    EXPECT_EQ(plat::profileSectionNames(file), (Names { "a", "b" }));

    // The dead writer's lock went with it.
    ASSERT_EQ(plat::writeProfileString(file, "c", "Time", "3"), 1);
    EXPECT_EQ(bytes(), original + "[c]\r\nTime=3\r\n");
}

[[noreturn]] void killedBeforeRename()
{
    raise(SIGKILL);
    _exit(2);
}

TEST_F(ProfileFile, KilledWritersLeaveNoTemporaryBehindTheNextWrite)
{
    const std::string original = "[a]\r\nTime=1\r\n";
    writeBytes(native, original);
    for (int i = 0; i < 3; ++i) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            plat::setProfileBeforeRenameHook(killedBeforeRename);
            plat::writeProfileString(file, "b", "Time", std::string(100000, 'x'));
            _exit(0); // the hook was not called
        }
        ASSERT_EQ(waitForChild(child, 30), -1);
    }
    EXPECT_EQ(bytes(), original);
    ASSERT_EQ(plat::writeProfileString(file, "c", "Time", "3"), 1);
    EXPECT_EQ(bytes(), original + "[c]\r\nTime=3\r\n");
    EXPECT_EQ(folderEntries(folder()), Names { reinterpret_cast<const char*>(u8"最近播放.K-MDB") });
}

// What a writer clears away is exactly the dead temporaries of its own file: regular
// files of ours with the temporary's name pattern. Links (and what they point at),
// folders, other files' temporaries and other users' files stay.
TEST_F(ProfileFile, OnlyStaleTemporariesOfTheFileItselfAreCleared)
{
    const std::string prefix = folder() + "/." + reinterpret_cast<const char*>(u8"最近播放.K-MDB") + ".";
    const auto name = [&](const std::string& path) { return path.substr(folder().size() + 1); };
    writeBytes(native, "[a]\r\nTime=1\r\n");
    for (const char* stale : { "a1B2c3", "ZZZZZZ", "000000" })
        writeBytes(prefix + stale, "[stale]\r\n");
    Names kept { reinterpret_cast<const char*>(u8"最近播放.K-MDB") };
    const auto keep = [&](const std::string& path) { kept.push_back(name(path)); };
    for (const char* near : { "abcde", "abcdefg", "ab-def", "abcd\xE4\xB8" }) {
        writeBytes(prefix + near, "x");
        keep(prefix + near);
    }
    const std::string otherTemporary
        = folder() + "/." + reinterpret_cast<const char*>(u8"收藏记录.K-MDB") + ".abcdef";
    writeBytes(otherTemporary, "x");
    keep(otherTemporary);
    writeBytes(folder() + "/victim", "precious");
    keep(folder() + "/victim");
    ASSERT_EQ(symlink("victim", (prefix + "link00").c_str()), 0);
    keep(prefix + "link00");
    ASSERT_EQ(link((folder() + "/victim").c_str(), (prefix + "hard00").c_str()), 0);
    keep(prefix + "hard00");
    ASSERT_EQ(mkdir((prefix + "fold00").c_str(), 0700), 0);
    keep(prefix + "fold00");
    ASSERT_EQ(mkfifo((prefix + "fifo00").c_str(), 0600), 0);
    keep(prefix + "fifo00");
    if (geteuid() == 0) {
        writeBytes(prefix + "other0", "another user's");
        ASSERT_EQ(chown((prefix + "other0").c_str(), 65534, 65534), 0);
        keep(prefix + "other0");
    }
    std::sort(kept.begin(), kept.end());

    ASSERT_EQ(plat::writeProfileString(file, "b", "Time", "2"), 1);
    EXPECT_EQ(folderEntries(folder()), kept);
    EXPECT_EQ(readBytes(folder() + "/victim"), "precious");
}

// A name or value that would break the file's lines, or could not be read back as
// written, is refused: the call fails and the file stays as it was.
TEST_F(ProfileFile, NamesAndValuesThatCannotBeReadBackAreRefused)
{
    struct Case {
        const char* name;
        std::string section;
        std::string entry;
        std::string value;
    };
    const Case cases[] = {
        { "LF in a section", "a\nb", "Time", "1" },
        { "CR in a section", "a\rb", "Time", "1" },
        { "CRLF in a section", "a-Net\r\n", "Time", "1" },
        { "LF in an entry", "a", "Ti\nme", "1" },
        { "CR in an entry", "a", "Time\r", "1" },
        { "a header in a value", "a", "Time", "x\r\n[Evil]" },
        { "LF in a value", "a", "Time", "x\ny=1" },
        { "NUL in a section", "a\0b"s, "Time", "1" },
        { "NUL in an entry", "a", "Ti\0me"s, "1" },
        { "NUL in a value", "a", "Time", "1\0"s },
        { "escape in a section", "a\x1B[31m", "Time", "1" },
        { "DEL in a value", "a", "Time", "1\x7F" },
        // The closing bracket would be read as the second byte of a character.
        { "section ending in a lead byte", "a\x81", "Time", "1" },
        { "equals sign in an entry", "a", "Ti=me", "1" },
        { "entry that reads as a header", "a", "[Evil]", "1" },
        { "blanks around an entry", "a", " Time", "1" },
    };
    const std::string original = "[a]\r\nTime=0\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(native, original);
        EXPECT_EQ(plat::writeProfileString(file, c.section, c.entry, c.value), 0);
        EXPECT_EQ(bytes(), original);
        std::remove(native.c_str());
        EXPECT_EQ(plat::writeProfileString(file, c.section, c.entry, c.value), 0);
        EXPECT_TRUE(folderEntries(folder()).empty()) << "no file created";
    }
}

TEST_F(ProfileFile, NamesAndValuesThatReadBackAreWrittenOnce)
{
    struct Case {
        const char* name;
        std::string section;
        std::string entry;
        std::string value;
    };
    const Case cases[] = {
        { "bracket inside a section", "a]b", "Time", "1" },
        { "bracket closing a section", "a]", "Time", "1" },
        { "opening bracket in a section", "[a", "Time", "1" },
        // 乚 is 0x81 0x5D: its second byte is "]".
        { "bracket as a second byte", "\x81\x5D", "Time", "1" },
        { "tab in a section", "a\tb", "Time", "1" },
        { "blanks around a section", " a ", "Time", "1" },
        { "tab and equals in a value", "a", "Time", "1\t=2" },
        { "empty value", "a", "Time", "" },
        { "GBK everywhere", "音乐之声-Net", "时间", "二〇二四" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::remove(native.c_str());
        ASSERT_EQ(plat::writeProfileString(file, c.section, c.entry, "old"), 1);
        ASSERT_EQ(plat::writeProfileString(file, c.section, c.entry, c.value), 1);
        EXPECT_EQ(bytes(), "[" + c.section + "]\r\n" + c.entry + "=" + c.value + "\r\n");
        EXPECT_EQ(plat::profileSectionNames(file), Names { c.section });
    }
}

std::atomic<int> renames { 0 };
void countRename() { ++renames; }

TEST_F(ProfileFile, AnEditOfManyStepsIsWrittenOnce)
{
    writeBytes(native, "[a]\r\nTime=1\r\n[b]\r\nTime=2\r\n[c]\r\nTime=3\r\n");
    renames = 0;
    plat::setProfileBeforeRenameHook(countRename);
    EXPECT_EQ(plat::editProfile(file,
                  [](plat::ProfileText& text) {
                      EXPECT_EQ(text.sectionNames(), (Names { "a", "b", "c" }));
                      return text.removeSections(Names { "a", "c" }) && text.setEntry("d", "Time", "4")
                          && text.setEntry("b", "Time", "5");
                  }),
        1);
    plat::setProfileBeforeRenameHook(nullptr);
    EXPECT_EQ(renames.load(), 1);
    EXPECT_EQ(bytes(), "[b]\r\nTime=5\r\n[d]\r\nTime=4\r\n");
}

TEST_F(ProfileFile, AnEditThatGivesUpOrChangesNothingWritesNothing)
{
    struct Case {
        const char* name;
        bool fileThere;
        bool (*edit)(plat::ProfileText&);
        int result;
    };
    const Case cases[] = {
        { "given up after a change", true,
            [](plat::ProfileText& text) { return !text.setEntry("b", "Time", "2"); }, 0 },
        { "refused entry after a trim", true,
            [](plat::ProfileText& text) {
                return text.removeSections("a") && text.setEntry("b\n", "Time", "2");
            },
            0 },
        { "nothing changed", true, [](plat::ProfileText&) { return true; }, 1 },
        { "given up, missing file", false,
            [](plat::ProfileText& text) { return !text.setEntry("b", "T", "2"); }, 0 },
        { "nothing changed, missing file", false, [](plat::ProfileText&) { return true; }, 1 },
    };
    const std::string original = "[a]\r\nTime=1\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::remove(native.c_str());
        if (c.fileThere)
            writeBytes(native, original);
        EXPECT_EQ(plat::editProfile(file, c.edit), c.result);
        EXPECT_EQ(readBytes(native), c.fileThere ? std::optional<std::string>(original) : std::nullopt);
        EXPECT_EQ(folderEntries(folder()).size(), c.fileThere ? 1u : 0u);
    }
}

// Two threads of one program counting in the same file: each step reads and writes
// under the file's lock, so no count is lost.
TEST_F(ProfileFile, TwoThreadsEditingAtOnceLoseNoStep)
{
    constexpr int stepsPerThread = 200;
    const auto count = [&]() {
        for (int i = 0; i < stepsPerThread; ++i) {
            plat::editProfile(file, [](plat::ProfileText& text) {
                const int sections = static_cast<int>(text.sectionNames().size());
                return text.setEntry("s" + std::to_string(sections), "Time", "1");
            });
        }
    };
    std::thread first(count);
    std::thread second(count);
    first.join();
    second.join();
    EXPECT_EQ(plat::profileSectionNames(file).size(), 2u * stepsPerThread);
}

// One writer of the concurrency test: sections "P<id>-<i>" for i from 0, rewriting
// every seventh one three steps later and deleting every fiftieth ten steps later.
constexpr int writesPerProcess = 300;

bool rewritten(int i) { return i % 7 == 3 && i + 3 < writesPerProcess; }
bool deleted(int i) { return i % 50 == 39 && i + 10 < writesPerProcess; }
std::string sectionOf(int writer, int i) { return "P" + std::to_string(writer) + "-" + std::to_string(i); }

int runWriter(const std::string& file, int writer)
{
    int failures = 0;
    for (int i = 0; i < writesPerProcess; ++i) {
        failures += plat::writeProfileString(file, sectionOf(writer, i), "Time", std::to_string(i)) != 1;
        if (rewritten(i - 3))
            failures += plat::writeProfileString(file, sectionOf(writer, i - 3), "Time", "r") != 1;
        if (deleted(i - 10))
            failures += plat::deleteProfileSection(file, sectionOf(writer, i - 10)) != 1;
    }
    return failures == 0 ? 0 : 1;
}

TEST_F(ProfileFile, TwoProcessesWritingAtOnceLoseNothing)
{
    pid_t children[2];
    for (int writer = 0; writer < 2; ++writer) {
        children[writer] = fork();
        ASSERT_GE(children[writer], 0);
        if (children[writer] == 0)
            _exit(runWriter(file, writer));
    }
    for (pid_t child : children)
        EXPECT_EQ(waitForChild(child, 120), 0);

    // Well formed: every line ends in CRLF, headers and "Time" lines alternate.
    const std::string text = bytes();
    ASSERT_TRUE(text.ends_with("\r\n"));
    std::vector<std::pair<std::string, std::string>> sections;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find("\r\n", at);
        const std::string line = text.substr(at, end - at);
        at = end + 2;
        if (line.starts_with("[") && line.ends_with("]")) {
            sections.emplace_back(line.substr(1, line.size() - 2), "");
        } else {
            ASSERT_FALSE(sections.empty()) << line;
            ASSERT_TRUE(line.starts_with("Time=")) << line;
            ASSERT_TRUE(sections.back().second.empty()) << "second entry in " << sections.back().first;
            sections.back().second = line.substr(5);
        }
    }

    // Exactly the surviving sections, each writer's in the order it first wrote them.
    size_t total = 0;
    for (int writer = 0; writer < 2; ++writer) {
        SCOPED_TRACE(writer);
        std::vector<std::pair<std::string, std::string>> expected;
        for (int i = 0; i < writesPerProcess; ++i) {
            if (!deleted(i))
                expected.emplace_back(sectionOf(writer, i), rewritten(i) ? "r" : std::to_string(i));
        }
        std::vector<std::pair<std::string, std::string>> found;
        const std::string prefix = "P" + std::to_string(writer) + "-";
        for (const auto& section : sections) {
            if (section.first.starts_with(prefix))
                found.push_back(section);
        }
        EXPECT_EQ(found, expected);
        total += expected.size();
    }
    EXPECT_EQ(sections.size(), total);
    EXPECT_EQ(folderEntries(folder()).size(), 1u) << "no temporary file left";
}

} // namespace
