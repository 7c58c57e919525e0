// The application's keys; see window_keys.h.
#include "app/window_keys.h"

#include "app/globals.h"
#include "app/player_control.h"
#include "app/tray_menu.h"
#include "app/volume_control.h"
#include "platform/core/keyboard.h"
#include "skin/controls/skin_controls.h"

namespace {

// A held Space would play and stop on every repeat.
bool actsOnce(uint32_t virtualKey)
{
    // Arrow, next and previous keys are left out, so holding them keeps stepping: Up held from
    // volume 50 gives 55, 60, 65.
    return virtualKey == plat::VK_SPACE || virtualKey == plat::VK_MEDIA_PLAY_PAUSE
        || virtualKey == plat::VK_ESCAPE || virtualKey == 'Q';
}

} // namespace

bool applicationKey(uint32_t virtualKey, bool repeat)
{
    // The repeat is reported as taken although nothing runs.
    if (repeat && actsOnce(virtualKey))
        return true;
    switch (virtualKey) {
    case plat::VK_MEDIA_PLAY_PAUSE:
        flipPlaySwitch();
        return true;
    case plat::VK_MEDIA_NEXT_TRACK:
        playNext();
        return true;
    case plat::VK_MEDIA_PREV_TRACK:
        playPrevious();
        return true;
    case 'Q':
        // A negative key state means the key is down, so Q without Ctrl is handed back as not
        // taken.
        if (plat::getKeyState(static_cast<int32_t>(plat::VK_CONTROL)) >= 0)
            return false;
        // Leaving through the tray command keeps one way out, which removes the icon before
        // quitting.
        runTrayCommand(CommandExit);
        return true;
    default:
        return false;
    }
}

bool mainWindowKey(uint32_t virtualKey, bool repeat)
{
    // Tested here too, because Space is handled below without ever reaching applicationKey's own
    // test.
    if (repeat && actsOnce(virtualKey))
        return true;
    switch (virtualKey) {
    case plat::VK_SPACE:
        // What a click on the play switch does: it flips, then plays or stops.
        flipPlaySwitch();
        return true;
    case plat::VK_LEFT:
        playPrevious();
        return true;
    case plat::VK_RIGHT:
        playNext();
        return true;
    case plat::VK_UP:
        changeVolumeBy(1);
        return true;
    case plat::VK_DOWN:
        changeVolumeBy(-1);
        return true;
    default:
        return applicationKey(virtualKey, repeat);
    }
}

bool secondaryWindowKey(plat::Hwnd window, uint32_t virtualKey, bool repeat)
{
    if (repeat && actsOnce(virtualKey))
        return true;
    // Escape is dealt with before the shared keys, as applicationKey has no case for it.
    if (virtualKey == plat::VK_ESCAPE) {
        globals().skinControls->closeWindow(window);
        return true;
    }
    return applicationKey(virtualKey, repeat);
}
