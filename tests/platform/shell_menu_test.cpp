// Pop-up menus and the message box, answered by the headless backend's script: the
// tray menu's shape, a command that changes its own menu (seen at the next pop-up),
// returned and posted commands, refused choices and submenu cycles.
#include "platform/shell/menu.h"
#include "platform/shell/message_box.h"
#include "window_test_fixture.h"

namespace plattest {
namespace {

using namespace plat;

constexpr uint32_t cmdPrevious = 101;
constexpr uint32_t cmdPlay = 102;
constexpr uint32_t cmdNext = 103;
constexpr uint32_t cmdChooser = 104;
constexpr uint32_t cmdHide = 105;
constexpr uint32_t cmdExit = 106;

class MenuTest : public WindowSystemTest {
protected:
    void SetUp() override
    {
        WindowSystemTest::SetUp();
        owner = makeWindow(50, 50, 300, 160);
        playback = createPopupMenu();
        appendMenu(playback, MF_STRING, cmdPrevious, "上个电台");
        appendMenu(playback, MF_STRING, cmdPlay, "播放");
        appendMenu(playback, MF_STRING, cmdNext, "下个电台");
        tray = createPopupMenu();
        appendMenu(tray, MF_POPUP, playback, "播放控制");
        appendMenu(tray, MF_STRING, cmdChooser, "选择电台");
        appendMenu(tray, MF_SEPARATOR, 0, "");
        appendMenu(tray, MF_STRING, cmdHide, "隐藏软件");
        appendMenu(tray, MF_SEPARATOR, 0, "");
        appendMenu(tray, MF_STRING, cmdExit, "退出");
    }

    // The entries the backend was shown at the n-th pop-up.
    const std::vector<MenuEntry>& shown(size_t n) { return backend.menusShown().at(n).entries; }

    Hwnd owner = 0;
    Hmenu playback = 0;
    Hmenu tray = 0;
};

// What the owner does with the tray commands: "播放" flips to "停止" and back, and
// "隐藏软件" toggles its check mark, as the application's handlers do.
Hmenu gCommandMenu = 0;
Lresult commandProc(Hwnd window, uint32_t message, Wparam wParam, Lparam lParam)
{
    messageLog().push_back(Logged { window, message, wParam, lParam });
    if (message == WM_COMMAND && wParam == cmdPlay) {
        bool playing = getMenuString(gCommandMenu, cmdPlay, MF_BYCOMMAND) == "停止";
        setMenuItemText(gCommandMenu, cmdPlay, playing ? "播放" : "停止");
    }
    if (message == WM_COMMAND && wParam == cmdHide) {
        bool checked = getMenuState(gCommandMenu, cmdHide, MF_BYCOMMAND) & MF_CHECKED;
        checkMenuItem(gCommandMenu, cmdHide, MF_BYCOMMAND | (checked ? MF_UNCHECKED : MF_CHECKED));
    }
    return defWindowProc(window, message, wParam, lParam);
}

TEST_F(MenuTest, TheBackendIsShownTheWholeTreeAtThePointer)
{
    ASSERT_EQ(trackPopupMenu(tray, TPM_RIGHTBUTTON, 400, 300, owner), 1);
    ASSERT_EQ(backend.menusShown().size(), 1u);
    EXPECT_EQ(backend.menusShown()[0].owner, owner);
    EXPECT_EQ(backend.menusShown()[0].at, (Point { 400, 300 }));
    const std::vector<MenuEntry>& entries = shown(0);
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[0].kind, MenuEntry::Kind::Submenu);
    EXPECT_EQ(entries[0].text, "播放控制");
    ASSERT_EQ(entries[0].children.size(), 3u);
    EXPECT_EQ(entries[0].children[1].id, cmdPlay);
    EXPECT_EQ(entries[0].children[1].text, "播放");
    EXPECT_EQ(entries[2].kind, MenuEntry::Kind::Separator);
    EXPECT_EQ(entries[3].text, "隐藏软件");
    EXPECT_FALSE(entries[3].checked);
    EXPECT_EQ(entries[5].id, cmdExit);
}

TEST_F(MenuTest, ACommandThatChangesTheMenuIsSeenAtTheNextPopUp)
{
    plat::WindowClass windowClass;
    windowClass.className = "CommandOwner";
    windowClass.windowProc = commandProc;
    ASSERT_NE(registerClass(windowClass), 0u);
    Hwnd window = createWindow(0, "CommandOwner", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, 0, 0, nullptr);
    gCommandMenu = tray;

    backend.queueMenuChoice(cmdPlay);
    ASSERT_EQ(trackPopupMenu(tray, 0, 10, 10, window), 1);
    // The command is posted, as from a real menu: it arrives through the queue.
    EXPECT_EQ(getMenuString(tray, cmdPlay, MF_BYCOMMAND), "播放");
    pumpMessages();
    EXPECT_EQ(getMenuString(tray, cmdPlay, MF_BYCOMMAND), "停止");

    backend.queueMenuChoice(cmdHide);
    trackPopupMenu(tray, 0, 10, 10, window);
    pumpMessages();
    trackPopupMenu(tray, 0, 10, 10, window); // dismissed
    pumpMessages();

    ASSERT_EQ(backend.menusShown().size(), 3u);
    EXPECT_EQ(shown(0)[0].children[1].text, "播放");
    EXPECT_FALSE(shown(1)[3].checked);
    EXPECT_EQ(shown(1)[0].children[1].text, "停止");
    EXPECT_TRUE(shown(2)[3].checked);

    std::vector<uint32_t> commands;
    for (const Logged& entry : messageLog()) {
        if (entry.window == window && entry.message == WM_COMMAND) {
            commands.push_back(entry.wParam);
            EXPECT_EQ(entry.lParam, 0);
        }
    }
    EXPECT_EQ(commands, (std::vector<uint32_t> { cmdPlay, cmdHide }));
}

TEST_F(MenuTest, ReturnCmdGivesTheIdAndPostsNothing)
{
    backend.queueMenuChoice(cmdNext);
    EXPECT_EQ(trackPopupMenu(tray, TPM_RETURNCMD | TPM_NONOTIFY, 0, 0, owner), static_cast<int32_t>(cmdNext));
    EXPECT_EQ(trackPopupMenu(tray, TPM_RETURNCMD, 0, 0, owner), 0); // dismissed
    pumpMessages();
    for (const Logged& entry : messageLog())
        EXPECT_NE(entry.message, WM_COMMAND);
}

TEST_F(MenuTest, AChoiceThatIsNoEnabledCommandOfTheMenuCountsAsDismissed)
{
    enableMenuItem(tray, cmdChooser, MF_BYCOMMAND | MF_GRAYED);
    struct Case {
        const char* name;
        uint32_t choice;
    };
    const Case cases[] = { { "unknown id", 999 }, { "greyed entry", cmdChooser } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend.queueMenuChoice(c.choice);
        EXPECT_EQ(trackPopupMenu(tray, TPM_RETURNCMD, 0, 0, owner), 0);
    }
    EXPECT_TRUE(shown(0)[1].disabled);
    // A greyed submenu makes its commands unavailable too.
    enableMenuItem(tray, 0, MF_BYPOSITION | MF_GRAYED);
    backend.queueMenuChoice(cmdPrevious);
    EXPECT_EQ(trackPopupMenu(tray, TPM_RETURNCMD, 0, 0, owner), 0);
}

TEST_F(MenuTest, EntriesAreFoundByCommandInSubmenusAndByPosition)
{
    EXPECT_EQ(checkMenuItem(tray, cmdNext, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(checkMenuItem(tray, cmdNext, MF_BYCOMMAND | MF_UNCHECKED), MF_CHECKED);
    EXPECT_EQ(checkMenuItem(tray, 777, MF_BYCOMMAND | MF_CHECKED), MENU_ITEM_NOT_FOUND);
    EXPECT_EQ(getMenuState(tray, 0, MF_BYPOSITION), MF_POPUP);
    EXPECT_EQ(getMenuState(tray, 2, MF_BYPOSITION), MF_SEPARATOR);
    EXPECT_EQ(getMenuState(tray, 6, MF_BYPOSITION), MENU_ITEM_NOT_FOUND);
    EXPECT_EQ(getMenuString(tray, 1, MF_BYPOSITION), "选择电台");
    EXPECT_EQ(setMenuItemText(tray, 777, "x"), 0);

    ASSERT_EQ(modifyMenu(tray, cmdExit, MF_BYCOMMAND | MF_STRING | MF_CHECKED, 107, "关闭"), 1);
    EXPECT_EQ(getMenuString(tray, 107, MF_BYCOMMAND), "关闭");
    EXPECT_EQ(getMenuState(tray, 107, MF_BYCOMMAND), MF_CHECKED);
    EXPECT_EQ(getMenuString(tray, cmdExit, MF_BYCOMMAND), "");
    EXPECT_EQ(getMenuItemCount(tray), 6);
    EXPECT_EQ(getMenuItemCount(playback), 3);
}

TEST_F(MenuTest, AMenuCannotContainItself)
{
    EXPECT_EQ(appendMenu(tray, MF_POPUP, tray, "self"), 0);
    EXPECT_EQ(appendMenu(playback, MF_POPUP, tray, "loop"), 0);
    EXPECT_EQ(modifyMenu(playback, cmdNext, MF_BYCOMMAND | MF_POPUP, tray, "loop"), 0);
    EXPECT_EQ(appendMenu(tray, MF_POPUP, 12345, "dead submenu"), 0);
    EXPECT_EQ(getMenuItemCount(tray), 6);
    EXPECT_EQ(getMenuItemCount(playback), 3);
}

TEST_F(MenuTest, DestroyingAMenuFreesItsSubmenusAndRefusesLaterUse)
{
    ASSERT_EQ(destroyMenu(tray), 1);
    EXPECT_EQ(isMenu(tray), 0);
    EXPECT_EQ(isMenu(playback), 0);
    EXPECT_EQ(destroyMenu(tray), 0);
    EXPECT_EQ(appendMenu(tray, MF_STRING, 1, "x"), 0);
    EXPECT_EQ(trackPopupMenu(tray, TPM_RETURNCMD, 0, 0, owner), 0);
    EXPECT_TRUE(backend.menusShown().empty());
}

TEST_F(MenuTest, TrackingNeedsALiveOwner)
{
    destroyWindow(owner);
    backend.queueMenuChoice(cmdExit);
    EXPECT_EQ(trackPopupMenu(tray, TPM_RETURNCMD, 0, 0, owner), 0);
    EXPECT_TRUE(backend.menusShown().empty());
}

TEST_F(WindowSystemTest, TheMessageBoxReturnsTheScriptedButton)
{
    Hwnd owner = makeWindow(50, 50, 400, 400);
    backend.queueMessageBoxAnswer(IDYES);
    backend.queueMessageBoxAnswer(IDNO);
    const std::string text = "提示: 您确定要删除该电台吗?";
    EXPECT_EQ(messageBox(owner, text, "删除询问", MB_YESNO | MB_ICONQUESTION), IDYES);
    EXPECT_EQ(messageBox(owner, text, "删除询问", MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(messageBox(owner, text, "删除询问", MB_YESNO | MB_ICONQUESTION), 0); // no answer left
    ASSERT_EQ(backend.messageBoxesShown().size(), 3u);
    EXPECT_EQ(backend.messageBoxesShown()[0].owner, owner);
    EXPECT_EQ(backend.messageBoxesShown()[0].text, text);
    EXPECT_EQ(backend.messageBoxesShown()[0].caption, "删除询问");
    EXPECT_EQ(backend.messageBoxesShown()[0].type, 0x24u);

    destroyWindow(owner);
    backend.queueMessageBoxAnswer(IDYES);
    EXPECT_EQ(messageBox(owner, text, "删除询问", MB_YESNO), 0);
    EXPECT_EQ(backend.messageBoxesShown().size(), 3u);
}

} // namespace
} // namespace plattest
