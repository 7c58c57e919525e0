// The headless backend: screen, taskbar and work area, the clock, modal answers,
// tray icons and PNG output.
#include "platform/core/metrics.h"
#include "platform/gdi/blit.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_objects.h"
#include "window_test_fixture.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace plattest {
namespace {

using namespace plat;

TEST_F(WindowSystemTest, TheDefaultScreenHasATaskbarAlongTheBottom)
{
    EXPECT_EQ(getSystemMetrics(SM_CXSCREEN), 1920);
    EXPECT_EQ(getSystemMetrics(SM_CYSCREEN), 1080);
    Rect rect;
    ASSERT_EQ(getTaskbarRect(rect), 1);
    EXPECT_EQ(rect, (Rect { 0, 1040, 1920, 1080 }));
    ASSERT_EQ(systemParametersInfo(SPI_GETWORKAREA, 0, &rect, 0), 1);
    EXPECT_EQ(rect, (Rect { 0, 0, 1920, 1040 }));
}

TEST_F(WindowSystemTest, TheWorkAreaLeavesOutTheTaskbarOnAnyEdge)
{
    struct Case {
        const char* name;
        Rect taskbar;
        Rect workArea;
    };
    const Case cases[] = {
        { "top", { 0, 0, 1024, 30 }, { 0, 30, 1024, 768 } },
        { "left", { 0, 0, 60, 768 }, { 60, 0, 1024, 768 } },
        { "right", { 964, 0, 1024, 768 }, { 0, 0, 964, 768 } },
        { "none", { 0, 0, 0, 0 }, { 0, 0, 1024, 768 } },
    };
    backend.setScreen(1024, 768, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend.setTaskbar(c.taskbar);
        Rect rect;
        getWorkArea(rect);
        EXPECT_EQ(rect, c.workArea);
        getTaskbarRect(rect);
        EXPECT_EQ(rect, c.taskbar);
    }
}

TEST_F(WindowSystemTest, TheClockIsTheTestsToAdvance)
{
    EXPECT_EQ(getTickCount(), 0u);
    backend.advanceClock(250);
    backend.scriptWait(50);
    backend.runScript();
    EXPECT_EQ(getTickCount(), 300u);
    Hwnd window = makeWindow(0, 0, 10, 10);
    postMessage(window, WM_USER, 0, 0);
    Msg msg;
    ASSERT_EQ(peekMessage(msg, PM_REMOVE), 1);
    EXPECT_EQ(msg.time, 300u);
}

TEST_F(WindowSystemTest, ModalCallsAnswerFromTheirQueues)
{
    std::vector<MenuEntry> menu(2);
    menu[0].id = 10;
    menu[0].text = "播放";
    menu[1].kind = MenuEntry::Kind::Separator;
    backend.queueMenuChoice(10);
    EXPECT_EQ(backend.trackPopupMenu(0, menu, { 5, 6 }), 10u);
    EXPECT_EQ(backend.trackPopupMenu(0, menu, { 5, 6 }), 0u);
    ASSERT_EQ(backend.menusShown().size(), 2u);
    EXPECT_EQ(backend.menusShown()[0].entries[0].text, "播放");
    EXPECT_EQ(backend.menusShown()[0].at, (Point { 5, 6 }));

    backend.queueMessageBoxAnswer(6);
    EXPECT_EQ(backend.messageBox(0, "删除该电台?", "Quorlin", 0x24), 6);
    EXPECT_EQ(backend.messageBox(0, "again", "Quorlin", 0x24), 0);
    EXPECT_EQ(backend.messageBoxesShown()[0].text, "删除该电台?");

    EXPECT_EQ(backend.openUri("http://radio.example"), 1);
    EXPECT_EQ(backend.urisOpened(), (std::vector<std::string> { "http://radio.example" }));
}

TEST_F(WindowSystemTest, TrayIconsAreAddedModifiedAndDeletedOnce)
{
    TrayIconData icon;
    icon.window = 0x500;
    icon.id = 1;
    icon.tip = "Quorlin在线广播电台";
    EXPECT_EQ(backend.trayIcon(TrayOperation::Modify, icon), 0);
    EXPECT_EQ(backend.trayIcon(TrayOperation::Add, icon), 1);
    EXPECT_EQ(backend.trayIcon(TrayOperation::Add, icon), 0);
    icon.tip = "changed";
    EXPECT_EQ(backend.trayIcon(TrayOperation::Modify, icon), 1);
    EXPECT_EQ(backend.trayIcons().at({ 0x500, 1 }).tip, "changed");
    EXPECT_EQ(backend.trayIcon(TrayOperation::Delete, icon), 1);
    EXPECT_EQ(backend.trayIcon(TrayOperation::Delete, icon), 0);
}

TEST_F(WindowSystemTest, AWindowSurfaceSavesAsPng)
{
    Hwnd window = makeWindow(0, 0, 6, 4);
    Hdc dc = getDc(window);
    Hbrush brush = createSolidBrush(rgb(255, 0, 0));
    fillRect(dc, Rect { 0, 0, 3, 4 }, brush);
    deleteObject(brush);
    releaseDc(window, dc);

    char folder[] = "/tmp/quorlin-png-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    std::string path = std::string(folder) + "/window.png";
    ASSERT_EQ(saveWindowPng(window, path), 1);
    std::ifstream file(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_GE(bytes.size(), 24u);
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    // Width and height of the IHDR chunk, big-endian.
    EXPECT_EQ(static_cast<unsigned char>(bytes[19]), 6);
    EXPECT_EQ(static_cast<unsigned char>(bytes[23]), 4);

    EXPECT_EQ(saveWindowPng(0xFFFFFF, path), 0);
    EXPECT_EQ(saveWindowPng(window, std::string(folder) + "/missing/window.png"), 0);
    std::remove(path.c_str());
    rmdir(folder);
}

} // namespace
} // namespace plattest
