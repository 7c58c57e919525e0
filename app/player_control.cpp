// The playback operations over the hosted media-player component.
#include "app/player_control.h"

#include "app/app_windows.h"
#include "app/globals.h"
#include "app/history.h"
#include "app/media_session_bridge.h"
#include "app/station_lookup.h"
#include "app/tray_menu.h"
#include "skin/controls/skin_controls.h"

namespace {

plat::MediaPlayer* player() { return appWindows().player; }

int32_t stationCount() { return static_cast<int32_t>(globals().stationTable.size()); }

const StationRecord& stationAt(int32_t index)
{
    return globals().stationTable[static_cast<std::size_t>(index) - 1];
}

void stepTo(int32_t index) { setStation(index, stationAt(index).url); }

} // namespace

void applyPlayerLayoutSettings()
{
    // The defaults of MediaPlayerSettings are the layout's values.
    if (player())
        player()->setSettings(plat::MediaPlayerSettings {});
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
    if (!playThroughDirectory(index, url) && player())
        player()->setUrl(url);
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
    if (player())
        player()->setUrl(station.url);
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
    if (value == 1) {
        if (!resumeLookup() && player())
            player()->play();
        setPlayEntryCaption("停止");
    } else {
        abandonLookup();
        if (player())
            player()->stop();
        setPlayEntryCaption("播放");
    }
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
    const AppGlobals& g = globals();
    g.skinControls->labelSetText(appWindows().mainWindow, g.statusLabelId, statusText(state));
    if (state == plat::PLAYSTATE_PLAYING)
        recordRecent();
    mediaSessionStateChanged();
}
