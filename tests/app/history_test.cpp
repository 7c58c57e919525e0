#include "app/history.h"
#include "platform/profile/profile.h"
#include "tests/app/app_test_folder.h"

#include <csignal>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace {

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
    constexpr int32_t kEach = 300;
    auto run = [&](int32_t first) {
        for (int32_t position = first; position < first + kEach; ++position) {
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
            run(1 + i * kEach);
            _exit(0);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        pid_t done = 0;
        // Bounded wait: a minute is far more than 600 writes need.
        for (int waited = 0; (done = waitpid(child, &status, WNOHANG)) == 0 && waited < 1200; ++waited)
            usleep(50 * 1000);
        if (done == 0)
            kill(child, SIGKILL), waitpid(child, &status, 0);
        ASSERT_TRUE(done == child && WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child " << child;
    }

    std::set<std::string> expected;
    for (int32_t position = 1; position <= 2 * kEach; ++position)
        if (position % 10 != 0)
            expected.insert(sectionOf(position));
    const std::vector<std::string> listed = sectionsOf(favouritesFile());
    EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()), expected);
    // Well-formed: nothing but headers, each followed by its one entry.
    const std::string bytes = readBytes(favouritesPath());
    std::size_t at = 0, pairs = 0;
    while (at < bytes.size()) {
        ASSERT_EQ(bytes[at], '[') << "at byte " << at;
        const std::size_t headerEnd = bytes.find("]\r\nTime=", at);
        ASSERT_NE(headerEnd, std::string::npos);
        const std::size_t lineEnd = bytes.find("\r\n", headerEnd + 3);
        ASSERT_NE(lineEnd, std::string::npos);
        ASSERT_EQ(bytes.substr(at, headerEnd - at).find("\r\n"), std::string::npos) << "at byte " << at;
        at = lineEnd + 2;
        ++pairs;
    }
    EXPECT_EQ(pairs, expected.size());
}

} // namespace
