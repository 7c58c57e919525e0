// The playback operations over the hosted media-player component.
#include "app/player_control.h"

#include "app/app_windows.h"
#include "app/globals.h"
#include "app/history.h"
#include "app/media_session_bridge.h"
#include "app/station_lookup.h"
#include "app/status_line.h"
#include "app/tray_icon.h"
#include "app/tray_menu.h"
#include "skin/controls/skin_controls.h"

#include <algorithm>

namespace {

plat::MediaPlayer* player() { return appWindows().player; }

int32_t stationCount() { return static_cast<int32_t>(globals().stationTable.size()); }

const StationRecord& stationAt(int32_t index)
{
    return globals().stationTable[static_cast<std::size_t>(index) - 1];
}

void stepTo(int32_t index) { setStation(index, stationAt(index).url); }

// The states in which a station is on its way or plays: the switch then offers stop.
bool connectsOrPlays(int32_t playState)
{
    switch (playState) {
    case plat::PLAYSTATE_PLAYING:
    case plat::PLAYSTATE_SCAN_FORWARD:
    case plat::PLAYSTATE_SCAN_REVERSE:
    case plat::PLAYSTATE_BUFFERING:
    case plat::PLAYSTATE_WAITING:
    case plat::PLAYSTATE_TRANSITIONING:
    case plat::PLAYSTATE_RECONNECTING:
        return true;
    default:
        return false;
    }
}

} // namespace

void applyPlayerLayoutSettings()
{
    // The defaults of MediaPlayerSettings are the layout's values; the volume is the
    // one the user left.
    plat::MediaPlayerSettings settings;
    settings.volume = std::clamp(globals().settings.volume, 0, 100);
    if (player())
        player()->setSettings(settings);
}

void showPlaySwitchActive(bool active)
{
    const AppGlobals& g = globals();
    plat::Hwnd main = appWindows().mainWindow;
    const int32_t value = active ? 1 : 0;
    if (g.skinControls->switchGetValue(main, g.playSwitchId) != value)
        g.skinControls->switchSetValue(main, g.playSwitchId, value);
    setPlayEntryCaption(active ? "停止" : "播放");
}

void setStation(int32_t index, const std::string& url)
{
    if (index < 1 || index > stationCount())
        return;
    AppGlobals& g = globals();
    const StationRecord& station = stationAt(index);
    g.currentStationIndex = index;
    g.currentStationName = station.name;
    g.currentFrequency = station.frequency;
    g.currentStationUrl.clear();
    g.currentStationUuid.clear();
    showPlaySwitchActive(true);
    if (!playThroughDirectory(index, url) && player())
        player()->setUrl(url);
    refreshTrayTooltip();
    mediaSessionStateChanged();
}

void playOutsideStation(const OutsideStation& station)
{
    AppGlobals& g = globals();
    abandonLookup();
    g.stationLookup = StationLookup {};
    g.currentStationIndex = 0;
    g.currentStationName = station.name;
    g.currentFrequency = station.label;
    g.currentStationUrl = station.url;
    g.currentStationUuid = station.uuid;
    showPlaySwitchActive(true);
    if (player())
        player()->setUrl(station.url);
    refreshTrayTooltip();
    if (!station.uuid.empty() && appWindows().directory && g.settings.directoryEnabled)
        (void)appWindows().directory->reportClick(station.uuid);
    mediaSessionStateChanged();
}

void playPrevious()
{
    int32_t current = globals().currentStationIndex;
    if (current <= 1)
        return;
    stepTo(current - 1);
}

void playNext()
{
    int32_t current = globals().currentStationIndex;
    if (current >= stationCount())
        return;
    stepTo(current + 1);
}

void togglePlay()
{
    const AppGlobals& g = globals();
    int32_t value = g.skinControls->switchGetValue(appWindows().mainWindow, g.playSwitchId);
    if (value == 1 && hasCurrentStation()) {
        showPlaySwitchActive(true);
        if (!resumeLookup() && player())
            player()->play();
    } else if (value == 1) {
        // Nothing was chosen yet: there is nothing to play, and the switch says so.
        showPlaySwitchActive(false);
    } else {
        abandonLookup();
        showPlaySwitchActive(false);
        if (player())
            player()->stop();
    }
    refreshTrayTooltip();
    mediaSessionStateChanged();
}

void flipPlaySwitch()
{
    const AppGlobals& g = globals();
    plat::Hwnd main = appWindows().mainWindow;
    int32_t value = g.skinControls->switchGetValue(main, g.playSwitchId);
    g.skinControls->switchSetValue(main, g.playSwitchId, value == 1 ? 0 : 1);
    togglePlay();
}

std::string statusText(int32_t playState)
{
    switch (playState) {
    case plat::PLAYSTATE_PLAYING:
        return globals().currentStationName;
    case plat::PLAYSTATE_BUFFERING:
        return "正在缓冲音频数据";
    case plat::PLAYSTATE_MEDIA_ENDED:
        return "无法链接该电台";
    case plat::PLAYSTATE_PAUSED:
    case plat::PLAYSTATE_STOPPED:
        return "播放已暂停";
    case plat::PLAYSTATE_TRANSITIONING:
        return "正在初始化网络环境";
    case plat::PLAYSTATE_READY:
        return "网络繁忙请稍后再试";
    case plat::PLAYSTATE_NO_AUDIO_OUTPUT:
        return "无法打开声音设备";
    default:
        return "未知状态: " + std::to_string(playState);
    }
}

void onPlayerStatusChange()
{
    if (!player())
        return;
    int32_t state = player()->playState();
    if (lookupHoldsStatus(state))
        return;
    showPlaySwitchActive(connectsOrPlays(state) || lookupRunning());
    showStatus(state == plat::PLAYSTATE_PLAYING ? playingStatusText() : statusText(state));
    if (state == plat::PLAYSTATE_PLAYING)
        recordRecent();
    refreshTrayTooltip();
    mediaSessionStateChanged();
}

void onNowPlayingChange()
{
    if (player() && player()->playState() == plat::PLAYSTATE_PLAYING && !lookupRunning())
        showStatus(playingStatusText());
    refreshTrayTooltip();
    mediaSessionStateChanged();
}
