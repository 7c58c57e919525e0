// The history and favourites windows' creation handlers, the favourites menu and its
// two commands.
#include "app/history_windows.h"

#include "app/app_windows.h"
#include "app/globals.h"
#include "app/history.h"
#include "app/player_control.h"
#include "app/secondary_windows.h"
#include "app/station_chooser.h"
#include "platform/core/input.h"
#include "platform/core/window.h"
#include "platform/shell/menu.h"
#include "platform/shell/message_box.h"
#include "skin/controls/skin_controls.h"
#include "skin/controls/skin_lookup.h"
#include "skin/engine/skin_engine.h"
#include "skin/engine/skin_registry.h"
#include "skin/paint/skin_painter.h"

namespace {

const std::vector<int32_t> kHistoryColumnWidths { 50, 170, 80, 60, 0, 0, 0, 0, 0, 0 };

std::string regionName(const std::string& regionId)
{
    for (const RegionRecord& region : globals().regionTable)
        if (region.id == regionId)
            return region.name;
    return {};
}

// The list every history window shows; returns its id.
std::string addHistoryList(plat::Hwnd window, const std::vector<SkinListRow>& rows, SkinCallback onClick)
{
    return globals().skinEngine->addListView(
        window, 5, 30, 390, 365, rows, onClick, 10, kHistoryColumnWidths, 30, SkinFont {}, 0, 0, 0, 0);
}

// The selected favourite's row and catalogue position; false when there is none.
bool selectedFavourite(int32_t& row, int32_t& index)
{
    const AppGlobals& g = globals();
    plat::Hwnd window = appWindows().favouritesWindow;
    row = g.skinControls->listViewGetSelection(window, g.favouritesListId, 0, 0);
    if (row < 1)
        return false;
    index = stationFromRowValue(g.skinControls->listViewGetRowValue(window, g.favouritesListId, row));
    return index != 0;
}

} // namespace

std::vector<SkinListRow> historyRows(std::string_view file, const std::string& actionText)
{
    const auto& stations = globals().stationTable;
    std::vector<SkinListRow> rows;
    for (int32_t position : readHistory(file)) {
        const StationRecord& station = stations[static_cast<std::size_t>(position) - 1];
        rows.push_back(stationRow(position, regionName(station.regionId), actionText));
    }
    return rows;
}

void fillHistory()
{
    plat::Hwnd window = appWindows().historyWindow;
    skinSecondaryWindow(window);
    addHistoryList(window, historyRows(recentFile(), "点击播放"), playFromList);
}

void fillFavourites()
{
    plat::Hwnd window = appWindows().favouritesWindow;
    skinSecondaryWindow(window);
    globals().favouritesListId
        = addHistoryList(window, historyRows(favouritesFile(), "点击操作"), onFavouriteClick);
}

void onFavouriteClick(int32_t windowNumber, int32_t listNumber, int32_t)
{
    plat::Hwnd window = appWindows().favouritesWindow;
    // The click has made its row the selected one; the menu acts on that row, so it is
    // shown selected before the menu opens (the pointer code repaints only afterwards).
    globals().skinPainter->paintListView(windowNumber, listNumber, 0, 0);
    plat::Hmenu menu = plat::createPopupMenu();
    plat::appendMenu(menu, plat::MF_STRING, kCommandPlayFavourite, "播放该电台");
    plat::appendMenu(menu, plat::MF_SEPARATOR, 0, "");
    plat::appendMenu(menu, plat::MF_STRING, kCommandDeleteFavourite, "删除该电台");
    plat::Point at = plat::getCursorPos();
    int32_t command
        = plat::trackPopupMenu(menu, plat::TPM_RETURNCMD | plat::TPM_RIGHTBUTTON, at.x, at.y, window);
    plat::destroyMenu(menu);
    if (command == kCommandPlayFavourite)
        playSelectedFavourite();
    else if (command == kCommandDeleteFavourite)
        deleteSelectedFavourite();
}

void playSelectedFavourite()
{
    int32_t row = 0;
    int32_t index = 0;
    if (!selectedFavourite(row, index))
        return;
    const AppGlobals& g = globals();
    plat::Hwnd window = appWindows().favouritesWindow;
    const SkinWindowRecord* record = g.skinRegistry->window(g.skinLookup->findSkinWindow(window, 0, 0));
    const SkinListView* list = record ? record->controls.at<SkinListView>(1) : nullptr;
    if (!list || row > static_cast<int32_t>(list->rows.size()))
        return;
    const std::string url = list->rows[static_cast<std::size_t>(row) - 1].rowTag;
    setStation(index, url);
    plat::destroyWindow(window);
}

void deleteSelectedFavourite()
{
    plat::Hwnd window = appWindows().favouritesWindow;
    if (plat::messageBox(
            window, "提示: 您确定要删除该电台吗?", "删除询问", plat::MB_YESNO | plat::MB_ICONQUESTION)
        != plat::IDYES)
        return;
    int32_t row = 0;
    int32_t index = 0;
    if (!selectedFavourite(row, index))
        return;
    const AppGlobals& g = globals();
    removeFavourite(g.stationTable[static_cast<std::size_t>(index) - 1]);
    g.skinControls->listViewRemoveRow(window, g.favouritesListId, row);
    int32_t windowNumber = g.skinLookup->findSkinWindow(window, 0, 0);
    int32_t listNumber = g.skinLookup->findListView(windowNumber, g.favouritesListId);
    g.skinPainter->paintListView(windowNumber, listNumber, 0, 0);
}
