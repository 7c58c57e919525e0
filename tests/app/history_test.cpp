#include "app/history.h"
#include "platform/profile/profile.h"
#include "platform/profile/profile_testing.h"
#include "platform/system/local_time.h"
#include "tests/app/app_test_folder.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Bounded wait for a forked child: true when it exited with 0 within a minute.
bool childSucceeded(pid_t child)
{
    int status = 0;
    pid_t done = 0;
    for (int waited = 0; (done = waitpid(child, &status, WNOHANG)) == 0 && waited < 1200; ++waited)
        usleep(50 * 1000);
    if (done == 0)
        kill(child, SIGKILL), waitpid(child, &status, 0);
    return done == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Headers each followed by its one "Time" entry, nothing else; the number of sections,
// or -1 when the text is not of that form.
int wellFormedSections(const std::string& bytes)
{
    std::size_t at = 0;
    int pairs = 0;
    while (at < bytes.size()) {
        const std::size_t headerEnd = bytes.find("]\r\nTime=", at);
        if (bytes[at] != '[' || headerEnd == std::string::npos)
            return -1;
        const std::size_t lineEnd = bytes.find("\r\n", headerEnd + 3);
        if (lineEnd == std::string::npos
            || bytes.substr(at, headerEnd - at).find("\r\n") != std::string::npos)
            return -1;
        at = lineEnd + 2;
        ++pairs;
    }
    return pairs;
}

class HistoryTest : public AppFolderFixture {
protected:
    std::filesystem::path recentPath() const { return fileNamed("最近播放.K-MDB"); }
    std::filesystem::path favouritesPath() const { return fileNamed("收藏记录.K-MDB"); }

    static std::vector<std::string> sectionsOf(const std::string& file)
    {
        return plat::profileSectionNames(file);
    }

    static std::string sectionOf(int32_t position)
    {
        return historySection(globals().stationTable.at(static_cast<std::size_t>(position) - 1));
    }

    // Hand-written sections "[hand-1]" ... "[hand-count]" in the recent file.
    void writeHandSections(int count) const
    {
        std::string text;
        for (int i = 1; i <= count; ++i)
            text += "[hand-" + std::to_string(i) + "]\r\nTime=x\r\n";
        writeBytes(recentPath(), text);
    }
};

TEST_F(HistoryTest, FilesLieInTheProgramFolderUnderTheirChineseNames)
{
    EXPECT_EQ(recentFile(), plat::gbkPath(folder.string()) + "\\最近播放.K-MDB");
    EXPECT_EQ(favouritesFile(), plat::gbkPath(folder.string()) + "\\收藏记录.K-MDB");
    choose(1);
    recordRecent();
    addFavourite();
    EXPECT_TRUE(std::filesystem::exists(recentPath()));
    EXPECT_TRUE(std::filesystem::exists(favouritesPath()));
}

TEST_F(HistoryTest, ASectionIsNameAndStoredLabelWithOneTimeEntry)
{
    choose(1);
    recordRecent();
    const std::string bytes = readBytes(recentPath());
    // GBK, CRLF, the stored label "Net" (not the shown one), the local time.
    const std::string header = "[音乐之声-Net]\r\nTime=";
    ASSERT_EQ(bytes.substr(0, header.size()), header);
    EXPECT_TRUE(std::regex_match(
        bytes.substr(header.size()), std::regex("[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}\r\n")))
        << bytes;
}

TEST_F(HistoryTest, BlanksOfTheLabelStayInTheSection)
{
    for (std::size_t i = 0; i < globals().stationTable.size(); ++i) {
        const StationRecord& station = globals().stationTable[i];
        if (station.frequency == "FM103.6/AM1404 ") {
            choose(static_cast<int32_t>(i) + 1);
            addFavourite();
            EXPECT_EQ(
                sectionsOf(favouritesFile()), std::vector<std::string> { station.name + "-FM103.6/AM1404 " });
            EXPECT_EQ(readHistory(favouritesFile()), std::vector<int32_t> { static_cast<int32_t>(i) + 1 });
            return;
        }
    }
    FAIL() << "the catalogue has no label with a trailing blank";
}

TEST_F(HistoryTest, PlayingThirtyOneStationsKeepsTheLastThirtyOldestFirst)
{
    std::vector<std::string> expected;
    for (int32_t position = 1; position <= 31; ++position) {
        choose(position);
        recordRecent();
        if (position > 1)
            expected.push_back(sectionOf(position));
    }
    EXPECT_EQ(sectionsOf(recentFile()), expected);
}

TEST_F(HistoryTest, ANewStationTrimsAHandWrittenFileToThirty)
{
    writeHandSections(35);
    choose(2);
    recordRecent();
    std::vector<std::string> expected;
    for (int i = 7; i <= 35; ++i)
        expected.push_back("hand-" + std::to_string(i));
    expected.push_back(sectionOf(2));
    EXPECT_EQ(sectionsOf(recentFile()), expected);
}

// The trimming as it was done one delete (and one rewrite of the file) at a time: the
// bytes recordRecent gives must stay the same.
void recordOneDeleteAtATime(const std::string& file, const std::string& section)
{
    const std::vector<std::string> sections = plat::profileSectionNames(file);
    if (std::find(sections.begin(), sections.end(), section) == sections.end()) {
        const std::size_t keep = recentCapacity - 1;
        for (std::size_t position = sections.size() > keep ? sections.size() - keep : 0; position >= 1;
             --position)
            (void)plat::deleteProfileSection(file, sections[position - 1]);
    }
    (void)plat::writeProfileString(file, section, "Time", plat::localTimeText());
}

std::string withoutTimes(const std::string& bytes)
{
    static const std::regex time("[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}");
    return std::regex_replace(bytes, time, "<now>");
}

TEST_F(HistoryTest, TrimmingInOneWriteGivesTheBytesOfOneDeleteAtATime)
{
    auto sections = [](int first, int last, const char* lineEnd) {
        std::string text;
        for (int i = first; i <= last; ++i)
            text += "[hand-" + std::to_string(i) + "]" + lineEnd + "Time=x" + lineEnd;
        return text;
    };
    const std::string station = "[音乐之声-Net]\r\nTime=old\r\n";
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        { "missing file", "" },
        { "29 sections", sections(1, 29, "\r\n") },
        { "35 sections", sections(1, 35, "\r\n") },
        { "LF ends and a byte order mark", "\xEF\xBB\xBF" + sections(1, 31, "\n") },
        { "oldest names again in other cases",
            sections(1, 20, "\r\n") + "[HAND-1]\r\nTime=y\r\n" + "[Hand-2]\r\nTime=y\r\n"
                + sections(21, 31, "\r\n") },
        { "lines before the first header, blank lines, other entries",
            "top=1\r\n\r\n" + sections(1, 15, "\r\n") + "[x]\r\n\r\nk=v\r\n" + sections(16, 34, "\r\n") },
        { "listed exactly among 33", sections(1, 20, "\r\n") + station + sections(21, 32, "\r\n") },
        { "listed only in another case",
            sections(1, 10, "\r\n") + "[音乐之声-NET]\r\nTime=old\r\n" + sections(11, 30, "\r\n") },
        { "listed in another case among the oldest",
            "[音乐之声-NET]\r\nTime=old\r\n" + sections(1, 31, "\r\n") },
    };
    choose(1);
    const std::string oracleFile = plat::gbkPath(folder.string()) + "\\oracle.K-MDB";
    const std::filesystem::path oraclePath = plat::nativePath(oracleFile);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(recentPath());
        std::filesystem::remove(oraclePath);
        if (!c.text.empty()) {
            writeBytes(recentPath(), c.text);
            writeBytes(oraclePath, c.text);
        }
        recordRecent();
        recordOneDeleteAtATime(oracleFile, historySection(globals().stationTable[0]));
        EXPECT_EQ(withoutTimes(readBytes(recentPath())), withoutTimes(readBytes(oraclePath)));
    }
}

TEST_F(HistoryTest, AStationNameThatCannotBeWrittenTrimsNothing)
{
    writeHandSections(35);
    const std::string before = readBytes(recentPath());
    choose(1);
    globals().currentStationName = "bad\r\n[Evil]";
    recordRecent();
    EXPECT_EQ(readBytes(recentPath()), before);
}

std::atomic<int> renames { 0 };
void countRename() { ++renames; }

TEST_F(HistoryTest, TrimmingAHandGrownFileRewritesItOnce)
{
    writeHandSections(300);
    renames = 0;
    plat::setProfileBeforeRenameHook(countRename);
    choose(2);
    recordRecent();
    plat::setProfileBeforeRenameHook(nullptr);
    EXPECT_EQ(renames.load(), 1);
    EXPECT_EQ(sectionsOf(recentFile()).size(), 30u);
}

// Two copies of the player recording stations into the same recent file at once: each
// recording lists, trims and appends as one step, so the cap holds.
TEST_F(HistoryTest, TwoProcessesRecordingAtOnceKeepThirty)
{
    constexpr int32_t each = 300;
    pid_t children[2];
    for (int i = 0; i < 2; ++i) {
        children[i] = fork();
        ASSERT_GE(children[i], 0);
        if (children[i] == 0) {
            for (int32_t position = 1 + i * each; position <= (i + 1) * each; ++position) {
                choose(position);
                recordRecent();
            }
            _exit(0);
        }
    }
    for (pid_t child : children)
        ASSERT_TRUE(childSucceeded(child)) << "child " << child;
    EXPECT_EQ(wellFormedSections(readBytes(recentPath())), recentCapacity);
}

TEST_F(HistoryTest, ReplayingAListedStationRefreshesItInPlaceAndNeverTrims)
{
    writeHandSections(33);
    std::string text = readBytes(recentPath());
    text += "[" + sectionOf(3) + "]\r\nTime=old\r\n";
    writeBytes(recentPath(), text);
    const std::vector<std::string> before = sectionsOf(recentFile());

    choose(3);
    for (int i = 0; i < 3; ++i)
        recordRecent();

    EXPECT_EQ(sectionsOf(recentFile()), before);
    const std::string after = readBytes(recentPath());
    EXPECT_EQ(after.find("Time=old"), std::string::npos);
    EXPECT_EQ(after.substr(0, 20), text.substr(0, 20));
}

TEST_F(HistoryTest, NothingIsWrittenBeforeAStationWasChosen)
{
    recordRecent();
    addFavourite();
    EXPECT_FALSE(std::filesystem::exists(recentPath()));
    EXPECT_FALSE(std::filesystem::exists(favouritesPath()));
}

TEST_F(HistoryTest, FavouritesAreAddedOnceAndRemovedByStation)
{
    choose(5);
    addFavourite();
    addFavourite();
    choose(506);
    addFavourite();
    EXPECT_EQ(readHistory(favouritesFile()), (std::vector<int32_t> { 5, 506 }));

    removeFavourite(globals().stationTable[4]);
    EXPECT_EQ(readHistory(favouritesFile()), std::vector<int32_t> { 506 });
    removeFavourite(globals().stationTable[4]); // already gone: nothing changes
    EXPECT_EQ(readHistory(favouritesFile()), std::vector<int32_t> { 506 });
}

TEST_F(HistoryTest, ReadingSkipsSectionsThatNameNoStation)
{
    writeBytes(favouritesPath(),
        "[" + sectionOf(4) + "]\r\nTime=1\r\n[typed by hand]\r\nTime=2\r\n[" + sectionOf(1)
            + "]\r\nTime=3\r\n" + "[音乐之声-网络广播]\r\nTime=4\r\n");
    EXPECT_EQ(readHistory(favouritesFile()), (std::vector<int32_t> { 4, 1 }));
    // The unknown sections stay in the file.
    EXPECT_EQ(sectionsOf(favouritesFile()).size(), 4u);
}

TEST_F(HistoryTest, DuplicateCatalogueRowsShareOneEntryReadAsTheFirst)
{
    const int32_t first = positionOf("香港新城财经台");
    ASSERT_GT(first, 0);
    choose(first + 1); // the second row with the same name and label
    addFavourite();
    EXPECT_EQ(readHistory(favouritesFile()), std::vector<int32_t> { first });
}

TEST_F(HistoryTest, AMissingFileReadsAsEmpty) { EXPECT_TRUE(readHistory(recentFile()).empty()); }

TEST_F(HistoryTest, AFolderThatCannotBeWrittenLosesTheWriteSilently)
{
    choose(1);
    recordRecent();
    const std::string before = readBytes(recentPath());
    std::filesystem::permissions(
        folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    choose(2);
    recordRecent();
    addFavourite();
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    EXPECT_EQ(readBytes(recentPath()), before);
    EXPECT_FALSE(std::filesystem::exists(favouritesPath()));
}

// Two copies of the player adding and removing favourites in the same file at once.
TEST_F(HistoryTest, TwoProcessesWritingFavouritesAtOnceLoseNothing)
{
    constexpr int32_t each = 300;
    auto run = [&](int32_t first) {
        for (int32_t position = first; position < first + each; ++position) {
            choose(position);
            addFavourite();
            if (position % 10 == 0)
                removeFavourite(globals().stationTable[static_cast<std::size_t>(position) - 1]);
        }
    };
    pid_t children[2];
    for (int i = 0; i < 2; ++i) {
        children[i] = fork();
        ASSERT_GE(children[i], 0);
        if (children[i] == 0) {
            run(1 + i * each);
            _exit(0);
        }
    }
    for (pid_t child : children)
        ASSERT_TRUE(childSucceeded(child)) << "child " << child;

    std::set<std::string> expected;
    for (int32_t position = 1; position <= 2 * each; ++position)
        if (position % 10 != 0)
            expected.insert(sectionOf(position));
    const std::vector<std::string> listed = sectionsOf(favouritesFile());
    EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()), expected);
    EXPECT_EQ(wellFormedSections(readBytes(favouritesPath())), static_cast<int>(expected.size()));
}

} // namespace
