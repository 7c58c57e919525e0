// The search window's creation handler and callbacks; see search_window.h.
#include "app/search_window.h"

#include "app/app_windows.h"
#include "app/globals.h"
#include "app/outside_station.h"
#include "app/player_control.h"
#include "app/secondary_windows.h"
#include "app/station_lookup.h"
#include "platform/core/window.h"
#include "skin/controls/skin_controls.h"
#include "skin/controls/skin_lookup.h"
#include "skin/engine/control_repaint.h"
#include "skin/engine/skin_engine.h"
#include "skin/engine/skin_registry.h"

#include <cmath>

namespace {

// Fills the search window and takes a typed text through to a playing station. Enter or the button
// runs runSearch, which plays an accepted address directly and otherwise asks the directory,
// keeping the request id in globals().searchWindow. The answer returns through the main window's
// procedure to takeSearchResult, which stores the stations and shows them as rows numbered from 1.
// playSearchResult uses the selected row's number to find the station in that store, plays it and
// destroys the window.
constexpr int32_t enter = 13;

SearchWindowState& state() { return globals().searchWindow; }

// Does nothing once the window is closed.
void showSearchStatus(const std::string& text)
{
    if (plat::Hwnd window = appWindows().searchWindow)
        globals().skinControls->labelSetText(window, state().statusId, text);
}

// Writes straight into the list's record in the skin registry and then repaints it. It takes the
// window's first list view and repaints number 1, so a second list added ahead of the results list
// would receive the rows instead.
void showRows(std::vector<SkinListRow> rows)
{
    const AppGlobals& g = globals();
    plat::Hwnd window = appWindows().searchWindow;
    const int32_t windowNumber = g.skinLookup->findSkinWindow(window, 0, 0);
    SkinWindowRecord* record = g.skinRegistry->window(windowNumber);
    if (!record || record->controls.of<SkinListView>().empty())
        return;
    SkinListView& list = record->controls.of<SkinListView>().front();
    list.rows = std::move(rows);
    // Scroll position and selection belong to the old rows and would point at unrelated stations
    // in the new ones.
    list.rowOffset = 0;
    list.selectedRow = 0;
    repaintControl<SkinListView>(windowNumber, 1);
}

// Missing parts show as dashes, so the layout stays the same: "CN / MP3 / 128k", or "CN / -- / --"
// when codec and bitrate are unknown.
std::string detailsOf(const plat::DirectoryStation& station)
{
    std::string details = station.countryCode.empty() ? "--" : station.countryCode;
    details += " / " + (station.codec.empty() ? std::string("--") : station.codec);
    details += " / " + (station.bitrate > 0 ? std::to_string(station.bitrate) + "k" : std::string("--"));
    return details;
}

std::string failureText(plat::DirectoryFailure failure)
{
    switch (failure) {
    // None gets here when a search succeeds with an empty list, which reads the same to the user
    // as no match.
    case plat::DirectoryFailure::None:
    case plat::DirectoryFailure::NoMatch:
        return "没有找到电台";
    case plat::DirectoryFailure::Malformed:
    case plat::DirectoryFailure::TooLarge:
        return "电台目录的回答无法读取";
    default:
        return "无法连接电台目录";
    }
}

} // namespace

void fillSearch()
{
    AppGlobals& g = globals();
    plat::Hwnd window = appWindows().searchWindow;
    skinSecondaryWindow(window);
    // Reset before the ids are stored; doing it later would wipe them. It also drops the results
    // of an earlier window.
    g.searchWindow = SearchWindowState {};

    const SkinFont defaultFont;
    g.skinEngine->addLabel(window, 5, 32, 200, 12, "电台名称或地址: ", nullptr, defaultFont, 0, 0, 0, 0, 0);
    g.searchWindow.editId = g.skinEngine->addEdit(
        window, 6, 50, 300, 26, "", 0, 0, 0, 0, onSearchChar, 0, 0, 0xFFFFFF, 0, 0, "");
    g.skinEngine->addButton(
        window, 314, 48, 78, 30, "搜索", onSearchButton, 0, SkinImageSet {}, defaultFont, 0, 0);
    g.searchWindow.statusId
        = g.skinEngine->addLabel(window, 5, 88, 386, 12, "搜索结果: ", nullptr, defaultFont, 0, 0, 0, 0, 0);
    // The three column widths go with the three cells searchRows makes, and 175 + 115 + 70 = 360
    // stays within the list's width of 386.
    g.searchWindow.listId = g.skinEngine->addListView(
        window, 6, 106, 386, 386, {}, playSearchResult, 3, { 175, 115, 70 }, 30, defaultFont, 0, 0, 0, 0);
    (void)g.skinControls->editFocus(window, g.searchWindow.editId);
}

void onSearchChar(int32_t, int32_t, int32_t code)
{
    if (code == enter)
        runSearch();
}

void onSearchButton(int32_t, int32_t, int32_t) { runSearch(); }

void runSearch()
{
    const AppGlobals& g = globals();
    plat::Hwnd window = appWindows().searchWindow;
    if (!window)
        return;
    const std::string text = g.skinControls->editGetText(window, state().editId);
    bool isAddress = false;
    bool accepted = false;
    // Addresses are handled before the directory is looked at, so they play even when it is
    // missing or switched off.
    OutsideStation typed = typedAddressStation(text, isAddress, accepted);
    if (isAddress) {
        if (!accepted) {
            showSearchStatus("不支持该地址");
            return;
        }
        playOutsideStation(typed);
        // The window goes after playback has started, and the return keeps the code below from
        // using its handle.
        plat::destroyWindow(window);
        return;
    }
    plat::StationDirectory* directory = appWindows().directory;
    if (!directory || !g.settings.directoryEnabled) {
        showSearchStatus("电台目录已关闭");
        return;
    }
    // The directory runs one search at a time: a lookup still running gives way, and the
    // status line says what the player does instead.
    if (lookupRunning()) {
        abandonLookup();
        onPlayerStatusChange();
    }
    state().request = directory->search(plat::DirectoryQuery { text, {} });
    // Id 0 means that no search was started, so no answer will come and the user is asked for
    // input.
    if (state().request == 0) {
        showSearchStatus("请输入电台名称或地址");
        return;
    }
    showSearchStatus("正在搜索电台");
}

// Returns true when the answer belonged to this window's search, even if the window has closed
// since; the main procedure then does not pass it on.
bool takeSearchResult(uint32_t requestId)
{
    SearchWindowState& search = state();
    // 0 stands for no pending search, so it must not match a request field that is also 0.
    if (requestId == 0 || requestId != search.request)
        return false;
    // Cleared at once, so a second message with the same id is no longer claimed.
    search.request = 0;
    if (!appWindows().searchWindow || !appWindows().directory)
        return true;
    const plat::DirectoryResult& result = appWindows().directory->result();
    search.results = result.failure == plat::DirectoryFailure::None ? result.stations
                                                                    : std::vector<plat::DirectoryStation> {};
    // The rows are built from the stored results, because their numbers are later used as
    // positions in that list.
    showRows(searchRows(search.results));
    if (search.results.empty())
        showSearchStatus(failureText(result.failure));
    else
        showSearchStatus("搜索结果: " + std::to_string(search.results.size()) + " 个电台");
    return true;
}

std::vector<SkinListRow> searchRows(const std::vector<plat::DirectoryStation>& stations)
{
    std::vector<SkinListRow> rows;
    rows.reserve(stations.size());
    for (std::size_t i = 0; i < stations.size(); ++i) {
        SkinListRow row;
        row.cellTexts = { stations[i].name, detailsOf(stations[i]), "点击播放" };
        row.cellImages.resize(3);
        // Position in the results counted from 1: the first station gets 1, the twentieth 20.
        row.rowValue = static_cast<float>(i + 1);
        row.rowTag = stations[i].url;
        rows.push_back(std::move(row));
    }
    return rows;
}

void playSearchResult(int32_t windowNumber, int32_t, int32_t)
{
    const AppGlobals& g = globals();
    const SkinWindowRecord* window = g.skinRegistry->window(windowNumber);
    if (!window)
        return;
    const plat::Hwnd host = window->hostWindow;
    const int32_t row = g.skinControls->listViewGetSelection(host, state().listId, 0, 0);
    const float value = g.skinControls->listViewGetRowValue(host, state().listId, row);
    const std::vector<plat::DirectoryStation>& results = state().results;
    // With 20 results the whole numbers 1 to 20 pass; 0, 21 and 2.5 are refused. The range test is
    // negated as a whole so that NaN, which fails both comparisons, is refused before the cast.
    if (!(value >= 1.0f && value <= static_cast<float>(results.size())) || std::trunc(value) != value)
        return;
    // Copied: the window's end clears the results.
    const OutsideStation station = outsideStationOf(results[static_cast<std::size_t>(value) - 1]);
    playOutsideStation(station);
    // Destroyed last, using the handle saved above, since the skin's record of the window may not
    // outlive it.
    plat::destroyWindow(host);
}
