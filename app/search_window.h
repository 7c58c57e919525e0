// searchWindow's content "搜索电台": a text box, the button "搜索", a line that says how
// the search went, and the list of the stations found (name, country / codec /
// bitrate, "点击播放"). Enter or the button searches the station directory for the
// text; a text that is an address plays that address at once (a station of the user's
// own). A click on a row plays that station and closes the window. The results live
// in the globals while the window is open.
#pragma once

#include "platform/net/directory_station.h"
#include "skin/engine/skin_records.h"

#include <cstdint>
#include <string>
#include <vector>

// What the open search window holds; kept in the globals.
struct SearchWindowState {
    std::string editId;
    std::string statusId;
    std::string listId;
    uint32_t request = 0; // the search whose answer is awaited; 0: none
    std::vector<plat::DirectoryStation> results; // row r shows results[r - 1]
};

// The creation handler.
void fillSearch();

// The text box's typed-character callback (searches on Enter) and the button's.
void onSearchChar(int32_t windowNumber, int32_t controlNumber, int32_t code);
void onSearchButton(int32_t windowNumber, int32_t controlNumber, int32_t value);

// Searches for the text box's text, or plays it when it is an address.
void runSearch();

// The directory's answer to request `requestId`; false when it is no search of this
// window's (the caller's to handle).
bool takeSearchResult(uint32_t requestId);

// The rows of `stations`: name, "country / codec / bitrate", "点击播放"; value = the
// 1-based position, tag = the address.
std::vector<SkinListRow> searchRows(const std::vector<plat::DirectoryStation>& stations);

// The list's row callback: the selected row's station plays, the window closes.
void playSearchResult(int32_t windowNumber, int32_t controlNumber, int32_t value);
