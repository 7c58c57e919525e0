// The headless backend: windows live only in memory, time is a fake clock the tests
// advance, pointer input is a script fed through the core's input entry points,
// menus and message boxes answer from queues and tests click the tray icons.
// Deterministic; any window's surface can be saved as PNG. Tests and the PNG
// renderer install one with installBackend.
#pragma once

#include "platform/backend/backend.h"
#include "platform/gdi/colorref.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace plat {

class HeadlessBackend : public Backend {
public:
    // 1920 x 1080, a 40-pixel taskbar along the bottom.
    HeadlessBackend();
    ~HeadlessBackend() override;

    // --- configuration -----------------------------------------------------------
    // The screen with a taskbar of the height along its bottom edge.
    void setScreen(int32_t width, int32_t height, int32_t taskbarHeight);
    // Another taskbar placement; the work area is the screen less that edge band.
    void setTaskbar(const Rect& taskbar);
    // How long (milliseconds) waitForEvents waits for another thread's wake() once
    // the script is empty before reporting idle. 0 (the default) reports idle at once.
    void setIdleTimeout(uint32_t milliseconds);

    // --- clock -------------------------------------------------------------------
    void setClock(uint32_t milliseconds);
    void advanceClock(uint32_t milliseconds);

    // --- scripted input ----------------------------------------------------------
    // Steps queue up; runScript feeds them in order, dispatching pending messages
    // after each, as a message loop would. A move or resize loop started by a press
    // takes the following steps itself until a release. getMessage, waiting in this
    // backend, also feeds one step per wait.
    void scriptMove(int32_t screenX, int32_t screenY);
    void scriptPress(int32_t screenX, int32_t screenY);
    void scriptRelease(int32_t screenX, int32_t screenY);
    void scriptWait(uint32_t milliseconds); // advances the clock
    void scriptCall(std::function<void()> step);
    // A key pressed and released (virtual key, KeyModifier bits), as the desktop
    // reports it: to the focus window, through the core's keyboard entry points.
    void scriptKey(uint32_t virtualKey, uint32_t modifiers = 0);
    // The wheel turned by `delta` (120 a notch, away from the user positive) at a screen
    // point.
    void scriptWheel(int32_t screenX, int32_t screenY, int32_t delta, uint32_t modifiers = 0);
    // Feeds at most maxSteps steps; returns how many were fed.
    int32_t runScript(int32_t maxSteps = 100000);
    size_t scriptLength() const { return m_script.size(); }
    // Move there, press, release; runs the script.
    void click(int32_t screenX, int32_t screenY);
    // scriptKey, then runs the script.
    void key(uint32_t virtualKey, uint32_t modifiers = 0);
    // Move there, turn the wheel; runs the script.
    void wheel(int32_t screenX, int32_t screenY, int32_t delta);
    // Move to `from`, press, `steps` moves ending at `to`, release; runs the script.
    void drag(Point from, Point to, int32_t steps);

    // --- modal answers -------------------------------------------------------------
    // The next pop-up menu returns `id` (0 dismisses); without one it is dismissed.
    void queueMenuChoice(uint32_t id);
    // Runs `look` once, while the next pop-up menu is shown (what the screen shows
    // behind a menu can be read there).
    void whileNextMenuShows(std::function<void()> look);
    // The next message box returns `answer`; without one it returns 0.
    void queueMessageBoxAnswer(int32_t answer);

    // --- tray --------------------------------------------------------------------------
    // A pointer event on the tray icon: posts its callback message to its window
    // (wParam = id, lParam = `pointerMessage`, e.g. WM_RBUTTONUP). 1 when posted; 0
    // when no such icon is shown or it has no callback message.
    int32_t clickTrayIcon(Hwnd window, uint32_t id, uint32_t pointerMessage);

    // --- accessibility -----------------------------------------------------------------
    // What assistive technology would see of the window: its tree (empty panel and 0
    // without one, see getAccessibleTree) and its actions, performed at once as the
    // GTK backend's are from its message loop.
    int32_t accessibleTree(Hwnd window, AccessibleNode& root) const;
    Lresult invokeAccessibleAction(Hwnd window, uint32_t key, AccessibleAction action) const;
    struct AccessibleNotice {
        Hwnd window = 0;
        uint32_t key = 0;
        AccessibleChange change = AccessibleChange::Name;
        bool operator==(const AccessibleNotice&) const = default;
    };
    // The changes the core reported, oldest first (the latest maxAccessibleNotices at
    // most); tests clear it between steps.
    static constexpr size_t maxAccessibleNotices = 4096;
    std::vector<AccessibleNotice>& accessibleNotices() { return m_accessibleNotices; }

    // --- what the core asked for -----------------------------------------------------
    struct NativeWindow {
        Hwnd parent = 0;
        Rect rect; // parent coordinates
        NativeShow show = NativeShow::Hidden;
        std::string className;
        std::string title;
        Hcursor cursor = 0;
        int32_t presents = 0;
        Rect presented; // union of the presented regions
    };
    struct ShownMenu {
        Hwnd owner = 0;
        Point at;
        std::vector<MenuEntry> entries;
    };
    struct ShownMessageBox {
        Hwnd owner = 0;
        std::string text;
        std::string caption;
        uint32_t type = 0;
    };
    // Null when the core has no such window (never made, or destroyed).
    const NativeWindow* nativeWindow(Hwnd window) const;
    const std::vector<Hwnd>& raised() const { return m_raised; }
    Hwnd nativeFocus() const { return m_focus; }
    const std::vector<ShownMenu>& menusShown() const { return m_menus; }
    const std::vector<ShownMessageBox>& messageBoxesShown() const { return m_messageBoxes; }
    const std::vector<std::string>& urisOpened() const { return m_uris; }
    const std::map<std::pair<Hwnd, uint32_t>, TrayIconData>& trayIcons() const { return m_trayIcons; }
    const std::vector<NativeEditInfo>& editsCreated() const { return m_edits; }
    // The last state the core reported for each edit (creation or update).
    const std::map<Hwnd, NativeEditInfo>& editStates() const { return m_editStates; }
    int32_t moveSizeLoops() const { return m_moveSizeLoops; }
    int32_t lastHitCode() const { return m_lastHitCode; }
    // Where the last loop's outline was when it ended (screen coordinates).
    Rect lastOutline() const { return m_lastOutline; }

    // The pixel of the window's surface as COLORREF; CLR_INVALID outside or dead.
    Colorref windowPixel(Hwnd window, int32_t x, int32_t y) const;

    // --- Backend -----------------------------------------------------------------------
    void createWindow(const NativeWindowInfo& info) override;
    void destroyWindow(Hwnd window) override;
    void moveWindow(Hwnd window, const Rect& rect) override;
    void showWindow(Hwnd window, NativeShow show) override;
    void raiseWindow(Hwnd window) override;
    void setParent(Hwnd window, Hwnd parent) override;
    void setTitle(Hwnd window, const std::string& gbkTitle) override;
    void setFocus(Hwnd window) override;
    void present(Hwnd window, const Rect& region) override;
    void setCursor(Hwnd window, Hcursor cursor) override;
    void moveSizeLoop(Hwnd window, int32_t hitCode) override;
    uint32_t trackPopupMenu(Hwnd owner, const std::vector<MenuEntry>& entries, Point screenPoint) override;
    int32_t messageBox(
        Hwnd owner, const std::string& text, const std::string& caption, uint32_t type) override;
    int32_t trayIcon(TrayOperation operation, const TrayIconData& data) override;
    int32_t openUri(const std::string& uri) override;
    Rect screenRect() override { return m_screen; }
    Rect workArea() override;
    Rect taskbarRect() override { return m_taskbar; }
    int32_t createNativeEdit(const NativeEditInfo& info) override;
    void updateNativeEdit(const NativeEditInfo& info) override;
    void accessibleChanged(Hwnd window, uint32_t key, AccessibleChange change) override;
    WaitResult waitForEvents() override;
    void wake() override;
    uint32_t now() override { return m_clock.load(); }

private:
    struct Step {
        enum class Kind { Move, Press, Release, Wait, Call, Key, Wheel };
        Kind kind = Kind::Move;
        Point at;
        uint32_t milliseconds = 0;
        uint32_t code = 0; // Key: the virtual key
        int32_t delta = 0; // Wheel
        uint32_t modifiers = 0; // Key, Wheel
        std::function<void()> call {};
    };
    void feed(const Step& step);

    Rect m_screen;
    Rect m_taskbar;
    std::atomic<uint32_t> m_clock { 0 };
    std::deque<Step> m_script;
    std::deque<uint32_t> m_menuChoices;
    std::function<void()> m_menuLook;
    std::deque<int32_t> m_messageBoxAnswers;
    std::map<Hwnd, NativeWindow> m_windows;
    std::vector<Hwnd> m_raised;
    Hwnd m_focus = 0;
    std::vector<ShownMenu> m_menus;
    std::vector<ShownMessageBox> m_messageBoxes;
    std::vector<std::string> m_uris;
    std::map<std::pair<Hwnd, uint32_t>, TrayIconData> m_trayIcons;
    std::vector<NativeEditInfo> m_edits;
    std::map<Hwnd, NativeEditInfo> m_editStates;
    std::vector<AccessibleNotice> m_accessibleNotices;
    int32_t m_moveSizeLoops = 0;
    int32_t m_lastHitCode = 0;
    Rect m_lastOutline;

    std::mutex m_wakeMutex;
    std::condition_variable m_wakeSignal;
    bool m_woken = false;
    uint32_t m_idleTimeout = 0;
};

// Writes the window's surface as a PNG file (UTF-8 path). 1 when written; 0 for a
// dead or empty window or a write failure.
int32_t saveWindowPng(Hwnd window, const std::string& path);

} // namespace plat
