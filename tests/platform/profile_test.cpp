// Profile (INI) functions: the text model (headers, name matching, edits) and the files
// written in a temporary folder, compared byte for byte; junk files, read-only files and
// folders, a crash before the rename, and two processes writing one file at once.
#include "platform/profile/profile.h"
#include "platform/profile/profile_testing.h"
#include "platform/profile/profile_text.h"
#include "platform/system/file_paths.h"

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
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
        EXPECT_EQ(model.text(), c.expected);
    }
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
    // <chrono> cannot be compiled to GBK (it spells "µs"): the monotonic clock directly.
    timespec start {};
    clock_gettime(CLOCK_MONOTONIC, &start);
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        timespec now {};
        clock_gettime(CLOCK_MONOTONIC, &now);
        if (now.tv_sec - start.tv_sec > seconds) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return -1;
        }
        usleep(5000);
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
    std::remove(native.c_str());
    EXPECT_EQ(plat::readProfileString(file, "a", "URL", "gone"), "gone");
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
