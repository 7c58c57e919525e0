// The shell services: the tray icon and its events reaching the owner, opening
// addresses (recorded headless, never a command line), the taskbar query and icons
// read from .ico bytes.
#include "icon_file_builder.h"
#include "platform/shell/app_bar.h"
#include "platform/shell/icon.h"
#include "platform/shell/shell_open.h"
#include "platform/shell/tray_icon.h"
#include "window_test_fixture.h"

namespace plattest {
namespace {

using namespace plat;

constexpr uint32_t trayMessage = WM_USER + 1;

class TrayTest : public WindowSystemTest {
protected:
    NotifyIconData iconData(Hwnd window)
    {
        NotifyIconData data;
        data.window = window;
        data.id = 1;
        data.flags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
        data.callbackMessage = trayMessage;
        data.icon = 77;
        data.tip = "Quorlin在线广播电台\r\nradio.example";
        return data;
    }
    std::vector<Logged> trayEvents(Hwnd window)
    {
        std::vector<Logged> events;
        for (const Logged& entry : messageLog()) {
            if (entry.window == window && entry.message == trayMessage)
                events.push_back(entry);
        }
        return events;
    }
};

TEST_F(TrayTest, PointerEventsOnTheIconReachTheOwnerAsItsCallbackMessage)
{
    Hwnd window = makeWindow(50, 50, 300, 160);
    ASSERT_EQ(shellNotifyIcon(NIM_ADD, iconData(window)), 1);
    ASSERT_EQ(backend.trayIcons().size(), 1u);
    EXPECT_EQ(backend.trayIcons().begin()->second.tip, "Quorlin在线广播电台\r\nradio.example");

    EXPECT_EQ(backend.clickTrayIcon(window, 1, WM_RBUTTONUP), 1);
    EXPECT_EQ(backend.clickTrayIcon(window, 1, WM_LBUTTONUP), 1);
    EXPECT_TRUE(trayEvents(window).empty()); // posted, not sent
    pumpMessages();
    std::vector<Logged> events = trayEvents(window);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], (Logged { window, trayMessage, 1, static_cast<Lparam>(WM_RBUTTONUP) }));
    EXPECT_EQ(events[1].lParam, static_cast<Lparam>(WM_LBUTTONUP));

    EXPECT_EQ(backend.clickTrayIcon(window, 2, WM_LBUTTONUP), 0); // another id
    ASSERT_EQ(shellNotifyIcon(NIM_DELETE, iconData(window)), 1);
    EXPECT_EQ(backend.clickTrayIcon(window, 1, WM_LBUTTONUP), 0);
    EXPECT_TRUE(backend.trayIcons().empty());
}

TEST_F(TrayTest, AModificationChangesOnlyTheFieldsItNames)
{
    Hwnd window = makeWindow(50, 50, 300, 160);
    ASSERT_EQ(shellNotifyIcon(NIM_ADD, iconData(window)), 1);
    NotifyIconData change;
    change.window = window;
    change.id = 1;
    change.flags = NIF_TIP;
    change.tip = "停止";
    ASSERT_EQ(shellNotifyIcon(NIM_MODIFY, change), 1);
    const TrayIconData& shown = backend.trayIcons().begin()->second;
    EXPECT_EQ(shown.tip, "停止");
    EXPECT_EQ(shown.callbackMessage, trayMessage);
    EXPECT_EQ(shown.icon, 77u);
}

TEST_F(TrayTest, RefusedOperations)
{
    Hwnd window = makeWindow(50, 50, 300, 160);
    ASSERT_EQ(shellNotifyIcon(NIM_ADD, iconData(window)), 1);
    EXPECT_EQ(shellNotifyIcon(NIM_ADD, iconData(window)), 0); // the same icon twice
    NotifyIconData other = iconData(window);
    other.id = 2;
    EXPECT_EQ(shellNotifyIcon(NIM_MODIFY, other), 0);
    EXPECT_EQ(shellNotifyIcon(NIM_DELETE, other), 0);
    EXPECT_EQ(shellNotifyIcon(7, other), 0);
    Hwnd dead = makeWindow(0, 0, 10, 10);
    destroyWindow(dead);
    EXPECT_EQ(shellNotifyIcon(NIM_ADD, iconData(dead)), 0);
    EXPECT_EQ(backend.trayIcons().size(), 1u);
}

TEST_F(TrayTest, ALongTipIsCutWithoutSplittingACharacter)
{
    Hwnd window = makeWindow(50, 50, 300, 160);
    NotifyIconData data = iconData(window);
    data.tip = "a";
    for (int i = 0; i < 80; ++i)
        data.tip += "电";
    ASSERT_EQ(shellNotifyIcon(NIM_ADD, data), 1);
    const std::string& tip = backend.trayIcons().begin()->second.tip;
    // 1 + 63 * 2 = 127 bytes: the 64th character would end at byte 129.
    EXPECT_EQ(tip.size(), 127u);
    EXPECT_EQ(tip, data.tip.substr(0, 127));
}

TEST_F(WindowSystemTest, AddressesAreHandedToTheBackendWhole)
{
    EXPECT_EQ(shellOpen("http://radio.example"), 1);
    EXPECT_GT(shellExecute(0, "open", "http://radio.example/a b;rm -rf x", "", "", SW_SHOWNORMAL), 32);
    EXPECT_EQ(backend.urisOpened(),
        (std::vector<std::string> { "http://radio.example", "http://radio.example/a b;rm -rf x" }));

    struct Case {
        const char* name;
        std::string operation;
        std::string file;
        std::string parameters;
        int32_t result;
    };
    const Case cases[] = {
        { "empty address", "open", "", "", SE_ERR_FNF },
        { "line break", "open", "http://a.example\nhttp://b.example", "", SE_ERR_FNF },
        { "NUL inside", "open", std::string("http://a.example\0x", 18), "", SE_ERR_FNF },
        { "another verb", "print", "http://a.example", "", SE_ERR_NOASSOC },
        { "parameters", "open", "http://a.example", "--flag", SE_ERR_NOASSOC },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shellExecute(0, c.operation, c.file, c.parameters, "", SW_SHOWNORMAL), c.result);
    }
    EXPECT_EQ(backend.urisOpened().size(), 2u);
}

TEST_F(WindowSystemTest, TheAppBarQueryGivesTheTaskbarAndItsEdge)
{
    struct Case {
        const char* name;
        Rect taskbar;
        uint32_t edge;
    };
    const Case cases[] = {
        { "bottom", { 0, 1040, 1920, 1080 }, ABE_BOTTOM },
        { "top", { 0, 0, 1920, 30 }, ABE_TOP },
        { "left", { 0, 0, 60, 1080 }, ABE_LEFT },
        { "right", { 1860, 0, 1920, 1080 }, ABE_RIGHT },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend.setTaskbar(c.taskbar);
        AppBarData data;
        ASSERT_EQ(shAppBarMessage(ABM_GETTASKBARPOS, data), 1u);
        EXPECT_EQ(data.rect, c.taskbar);
        EXPECT_EQ(data.edge, c.edge);
    }
    AppBarData data;
    EXPECT_EQ(shAppBarMessage(0, data), 0u);
    EXPECT_EQ(data.size, 36u);
}

TEST(IconTest, AWellFormedIcoKeepsItsBytesAndDirectory)
{
    std::vector<uint8_t> bytes = iconFile(1,
        { { 16, 16, 1, 32, dib32(16, 16, std::vector<uint32_t>(256, 0xFF336699u)) },
            { 0, 0, 1, 32, std::vector<uint8_t>(40, 7) } });
    Hicon icon = createIconFromIcoBytes(bytes);
    ASSERT_NE(icon, 0u);
    ASSERT_NE(iconFileBytes(icon), nullptr);
    EXPECT_EQ(*iconFileBytes(icon), bytes);
    const std::vector<IconDirectoryEntry>& images = *iconImages(icon);
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[0].width, 16);
    EXPECT_EQ(images[0].bitCountOrHotY, 32);
    EXPECT_EQ(images[1].width, 256); // 0 in the file
    EXPECT_EQ(images[1].size, 40u);
    EXPECT_EQ(destroyIcon(icon), 1);
    EXPECT_EQ(iconFileBytes(icon), nullptr);
    EXPECT_EQ(destroyIcon(icon), 0);
}

TEST(IconTest, MalformedDirectoriesAreRefused)
{
    std::vector<uint8_t> good = iconFile(1, { { 16, 16, 1, 32, std::vector<uint8_t>(64, 1) } });
    auto patched = [&](size_t at, std::vector<uint8_t> with) {
        std::vector<uint8_t> bytes = good;
        std::copy(with.begin(), with.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
        return bytes;
    };
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        { "empty", {} },
        { "header only, cut", std::vector<uint8_t>(good.begin(), good.begin() + 5) },
        { "reserved not 0", patched(0, { 1 }) },
        { "cursor type", patched(2, { 2 }) },
        { "no images", patched(4, { 0, 0 }) },
        { "more entries than bytes", patched(4, { 9, 0 }) },
        { "directory cut", std::vector<uint8_t>(good.begin(), good.begin() + 20) },
        { "payload cut", std::vector<uint8_t>(good.begin(), good.end() - 1) },
        { "size 0", patched(14, { 0, 0, 0, 0 }) },
        { "offset past the end", patched(18, { 0xFF, 0xFF, 0, 0 }) },
        { "offset + size wraps", patched(14, { 0x20, 0, 0, 0, 0xF0, 0xFF, 0xFF, 0xFF }) },
        { "payload inside the directory", patched(18, { 2, 0, 0, 0 }) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(createIconFromIcoBytes(c.bytes), 0u);
    }
    EXPECT_NE(createIconFromIcoBytes(good), 0u);
}

} // namespace
} // namespace plattest
