// historyWindow and favouritesWindow: the recent and favourites files as station
// lists, built from the file each time the window opens and not refreshed while it is
// open. A history row plays its station and closes the window; a favourites row pops
// up "右键操作" (play or delete it).
#pragma once

#include "skin/engine/skin_records.h"

#include <string>
#include <string_view>
#include <vector>

enum FavouritesCommand : uint32_t {
    CommandPlayFavourite = 201,
    CommandDeleteFavourite,
};

// One row per station the file names, in file order: region name, station name,
// displayed frequency, `actionText`; value = catalogue position, tag = URL. A station
// outside the catalogue: "其他", its name and label, `actionText`, and its section in a
// fifth cell that is not shown; value 0, tag = its address.
std::vector<SkinListRow> historyRows(std::string_view file, const std::string& actionText);

// Row click callback of the history list: the selected row's station plays (one outside
// the catalogue too, its address read from the file again) and the window closes.
void playHistoryRow(int32_t windowNumber, int32_t controlNumber, int32_t value);

// Creation handlers.
void fillHistory();
void fillFavourites();

// Row click callback of the favourites list: "右键操作" at the pointer.
void onFavouriteClick(int32_t windowNumber, int32_t controlNumber, int32_t value);

// "播放该电台": the selected favourite plays and the window closes.
void playSelectedFavourite();
// "删除该电台": after a Yes in the confirmation, the selected favourite leaves the file
// and the list (repainted); the window stays open.
void deleteSelectedFavourite();
