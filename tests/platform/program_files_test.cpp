// Scratch files in the program's folder: a write always makes a fresh file of its own
// (whatever was planted under the name: a link to a file elsewhere, a hard link, a FIFO),
// never writes through it, never hangs, and a delete removes only the name.
#include "platform/system/file_paths.h"
#include "platform/system/program_files.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <signal.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

std::optional<std::string> readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Opening a planted FIFO for writing would wait for a reader for ever: a write that takes
// this long has done that, and the test program stops with a message saying so.
constexpr unsigned hangSeconds = 10;

void reportHang(int)
{
    static const char message[] = "writeProgramFile hung: it opened what was planted under the name\n";
    (void)!write(STDERR_FILENO, message, sizeof message - 1);
    _exit(1);
}

// A program folder and a second folder beside it ("elsewhere"), both removed afterwards.
class ProgramFiles : public testing::Test {
protected:
    void SetUp() override
    {
        m_folder = makeFolder();
        m_elsewhere = makeFolder();
        plat::setProgramDirectory(m_folder);
        cursorFile = m_folder + "/Temp.Cur";
    }
    void TearDown() override
    {
        plat::setProgramDirectory("");
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
        std::filesystem::remove_all(m_elsewhere, ignored);
    }

    static std::string makeFolder()
    {
        char pattern[] = "/tmp/program_files_test.XXXXXX";
        EXPECT_NE(mkdtemp(pattern), nullptr);
        return pattern;
    }

    // The name holds a regular file of our own, mode 0600, with exactly `bytes`.
    void expectFreshFile(const Bytes& bytes)
    {
        struct stat info { };
        ASSERT_EQ(lstat(cursorFile.c_str(), &info), 0);
        EXPECT_TRUE(S_ISREG(info.st_mode));
        EXPECT_EQ(info.st_mode & 07777, 0600u);
        EXPECT_EQ(info.st_nlink, 1u) << "still linked to something planted";
        EXPECT_EQ(readFile(cursorFile), std::string(bytes.begin(), bytes.end()));
    }

    const std::string& elsewhere() const { return m_elsewhere; }

    std::string cursorFile;

private:
    std::string m_folder;
    std::string m_elsewhere;
};

const Bytes cursor = { 0, 0, 2, 0, 1, 0, 32, 32, 0, 0, 0xFF, 0x0A, 0x0D, 0x1A };

TEST_F(ProgramFiles, WriteMakesTheFileWithExactlyTheBytes)
{
    EXPECT_EQ(plat::programFilePath("\\Temp.Cur"), plat::programDirectory() + "\\Temp.Cur");
    EXPECT_EQ(plat::programFilePath("Temp.Cur"), plat::programDirectory() + "\\Temp.Cur");

    ASSERT_EQ(plat::writeProgramFile("\\Temp.Cur", cursor), 1);
    expectFreshFile(cursor);
    // A shorter second write leaves nothing of the first behind.
    ASSERT_EQ(plat::writeProgramFile("\\Temp.Cur", Bytes { 'x' }), 1);
    expectFreshFile(Bytes { 'x' });
    ASSERT_EQ(plat::writeProgramFile("\\Temp.Cur", Bytes {}), 1);
    expectFreshFile(Bytes {});
}

TEST_F(ProgramFiles, WhatIsPlantedUnderTheNameIsReplacedNeverWrittenThrough)
{
    struct Case {
        const char* name;
        // Plants something at `path`; `outside` is a file in another folder.
        void (*plant)(const std::string& path, const std::string& outside);
        bool outsideExists; // the outside file must then keep its text
    };
    const Case cases[] = {
        { "link to a file elsewhere",
            [](const std::string& path, const std::string& outside) {
                writeFile(outside, "precious");
                ASSERT_EQ(symlink(outside.c_str(), path.c_str()), 0);
            },
            true },
        { "dangling link",
            [](const std::string& path, const std::string& outside) {
                ASSERT_EQ(symlink(outside.c_str(), path.c_str()), 0);
            },
            false },
        { "hard link to a file elsewhere",
            [](const std::string& path, const std::string& outside) {
                writeFile(outside, "precious");
                ASSERT_EQ(link(outside.c_str(), path.c_str()), 0);
            },
            true },
        { "FIFO",
            [](const std::string& path, const std::string&) { ASSERT_EQ(mkfifo(path.c_str(), 0666), 0); },
            false },
        { "regular file",
            [](const std::string& path, const std::string&) { writeFile(path, "an older, longer cursor"); },
            false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string outside = elsewhere() + "/target";
        c.plant(cursorFile, outside);
        struct sigaction onAlarm { };
        struct sigaction previous { };
        onAlarm.sa_handler = reportHang;
        sigaction(SIGALRM, &onAlarm, &previous);
        alarm(hangSeconds);
        EXPECT_EQ(plat::writeProgramFile("\\Temp.Cur", cursor), 1);
        alarm(0);
        sigaction(SIGALRM, &previous, nullptr);
        expectFreshFile(cursor);
        if (c.outsideExists)
            EXPECT_EQ(readFile(outside), "precious");
        else
            EXPECT_FALSE(std::filesystem::exists(outside)) << "the link's target was created";
        unlink(cursorFile.c_str());
        unlink(outside.c_str());
    }
}

TEST_F(ProgramFiles, ADirectoryUnderTheNameFailsTheWriteAndStays)
{
    ASSERT_EQ(mkdir(cursorFile.c_str(), 0700), 0);
    writeFile(cursorFile + "/inside", "kept");
    EXPECT_EQ(plat::writeProgramFile("\\Temp.Cur", cursor), 0);
    EXPECT_EQ(readFile(cursorFile + "/inside"), "kept");
    EXPECT_EQ(plat::deleteProgramFile("\\Temp.Cur"), 0);
    EXPECT_TRUE(std::filesystem::is_directory(cursorFile));
}

TEST_F(ProgramFiles, AFolderThatIsNotThereFailsTheWrite)
{
    plat::setProgramDirectory(elsewhere() + "/missing");
    EXPECT_EQ(plat::writeProgramFile("\\Temp.Cur", cursor), 0);
    EXPECT_EQ(plat::deleteProgramFile("\\Temp.Cur"), 0);
    EXPECT_FALSE(std::filesystem::exists(elsewhere() + "/missing"));
}

TEST_F(ProgramFiles, DeleteRemovesTheNameOnly)
{
    ASSERT_EQ(plat::writeProgramFile("\\Temp.Cur", cursor), 1);
    EXPECT_EQ(plat::deleteProgramFile("\\Temp.Cur"), 1);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(cursorFile)));
    EXPECT_EQ(plat::deleteProgramFile("\\Temp.Cur"), 0) << "nothing left to delete";

    const std::string outside = elsewhere() + "/target";
    writeFile(outside, "precious");
    ASSERT_EQ(symlink(outside.c_str(), cursorFile.c_str()), 0);
    EXPECT_EQ(plat::deleteProgramFile("\\Temp.Cur"), 1);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(cursorFile)));
    EXPECT_EQ(readFile(outside), "precious");
}

TEST_F(ProgramFiles, GbkNamesBecomeUtf8FileNames)
{
    ASSERT_EQ(plat::writeProgramFile("\\光标.Cur", cursor), 1);
    const std::string folder = cursorFile.substr(0, cursorFile.rfind('/'));
    EXPECT_EQ(readFile(folder + reinterpret_cast<const char*>(u8"/光标.Cur")),
        std::string(cursor.begin(), cursor.end()));
    EXPECT_EQ(plat::deleteProgramFile("\\光标.Cur"), 1);
}

} // namespace
