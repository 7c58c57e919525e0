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
#include "skin/engine/control_repaint.h"
#include "skin/engine/skin_engine.h"
#include "skin/engine/skin_registry.h"

#include <algorithm>
#include <optional>

namespace {

const std::vector<int32_t> historyColumnWidths { 50, 170, 80, 60, 0, 0, 0, 0, 0, 0 };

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
        window, 5, 30, 390, 365, rows, onClick, 10, historyColumnWidths, 30, SkinFont {}, 0, 0, 0, 0);
}

// The text shown in the first cell of a station from outside the catalogue.
constexpr const char* outsideRegion = "其他";
// A hidden cell of such a row (the columns past the fourth have no width) holds its
// section, where its address and uuid are read again when it is played.
constexpr std::size_t sectionCell = 4;

SkinListRow outsideRow(const HistoryEntry& entry, const std::string& actionText)
{
    SkinListRow row;
    row.cellTexts = { outsideRegion, entry.outside.name, displayFrequency(entry.outside.label), actionText,
        entry.section };
    row.cellImages.resize(4);
    row.rowValue = 0.0f;
    row.rowTag = entry.outside.url;
    return row;
}

// The list row `row` of the window's first list view; null when there is none.
const SkinListRow* listRow(plat::Hwnd window, int32_t row)
{
    const AppGlobals& g = globals();
    const SkinWindowRecord* record = g.skinRegistry->window(g.skinLookup->findSkinWindow(window, 0, 0));
    const SkinListView* list = record ? record->controls.at<SkinListView>(1) : nullptr;
    if (!list || row < 1 || row > static_cast<int32_t>(list->rows.size()))
        return nullptr;
    return &list->rows[static_cast<std::size_t>(row) - 1];
}

// The station outside the catalogue a row shows, as `file` holds it now (or as the row
// shows it, when the file no longer does); nullopt for a catalogue row.
std::optional<OutsideStation> outsideStationOfRow(plat::Hwnd window, int32_t row, std::string_view file)
{
    const SkinListRow* shown = listRow(window, row);
    if (!shown || stationFromRowValue(shown->rowValue) != 0 || shown->cellTexts.size() <= sectionCell
        || shown->rowTag.empty())
        return std::nullopt;
    const std::string section = shown->cellTexts[sectionCell];
    if (std::optional<OutsideStation> kept = outsideStationIn(file, section))
        return kept;
    OutsideStation station;
    station.name = shown->cellTexts[1];
    station.label = section.substr(std::min(section.size(), station.name.size() + 1));
    station.url = shown->rowTag;
    return station;
}

// The selected favourite's row and catalogue position (0 for a station outside the
// catalogue); false when there is no selected row.
bool selectedFavourite(int32_t& row, int32_t& index)
{
    const AppGlobals& g = globals();
    plat::Hwnd window = appWindows().favouritesWindow;
    row = g.skinControls->listViewGetSelection(window, g.favouritesListId, 0, 0);
    if (row < 1 || !listRow(window, row))
        return false;
    index = stationFromRowValue(g.skinControls->listViewGetRowValue(window, g.favouritesListId, row));
    return index != 0 || outsideStationOfRow(window, row, favouritesFile()).has_value();
}

} // namespace

std::vector<SkinListRow> historyRows(std::string_view file, const std::string& actionText)
{
    const auto& stations = globals().stationTable;
    std::vector<SkinListRow> rows;
    for (const HistoryEntry& entry : readHistoryEntries(file)) {
        if (entry.position == 0) {
            rows.push_back(outsideRow(entry, actionText));
            continue;
        }
        const StationRecord& station = stations[static_cast<std::size_t>(entry.position) - 1];
        rows.push_back(stationRow(entry.position, regionName(station.regionId), actionText));
    }
    return rows;
}

void playHistoryRow(int32_t windowNumber, int32_t controlNumber, int32_t value)
{
    const AppGlobals& g = globals();
    plat::Hwnd window = appWindows().historyWindow;
    const SkinWindowRecord* record = g.skinRegistry->window(windowNumber);
    const SkinListView* list = record ? record->controls.at<SkinListView>(1) : nullptr;
    const int32_t row = list ? g.skinControls->listViewGetSelection(window, list->id, 0, 0) : 0;
    if (std::optional<OutsideStation> outside = outsideStationOfRow(window, row, recentFile())) {
        playOutsideStation(*outside);
        plat::destroyWindow(window);
        return;
    }
    playFromList(windowNumber, controlNumber, value);
}

void fillHistory()
{
    plat::Hwnd window = appWindows().historyWindow;
    skinSecondaryWindow(window);
    addHistoryList(window, historyRows(recentFile(), "点击播放"), playHistoryRow);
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
    repaintControl<SkinListView>(windowNumber, listNumber);
    plat::Hmenu menu = plat::createPopupMenu();
    plat::appendMenu(menu, plat::MF_STRING, CommandPlayFavourite, "播放该电台");
    plat::appendMenu(menu, plat::MF_SEPARATOR, 0, "");
    plat::appendMenu(menu, plat::MF_STRING, CommandDeleteFavourite, "删除该电台");
    plat::Point at = plat::getCursorPos();
    int32_t command
        = plat::trackPopupMenu(menu, plat::TPM_RETURNCMD | plat::TPM_RIGHTBUTTON, at.x, at.y, window);
    plat::destroyMenu(menu);
    if (command == CommandPlayFavourite)
        playSelectedFavourite();
    else if (command == CommandDeleteFavourite)
        deleteSelectedFavourite();
}

void playSelectedFavourite()
{
    int32_t row = 0;
    int32_t index = 0;
    if (!selectedFavourite(row, index))
        return;
    plat::Hwnd window = appWindows().favouritesWindow;
    if (index == 0) {
        if (std::optional<OutsideStation> outside = outsideStationOfRow(window, row, favouritesFile()))
            playOutsideStation(*outside);
        plat::destroyWindow(window);
        return;
    }
    const std::string url = listRow(window, row)->rowTag;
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
    if (index == 0)
        removeFavouriteSection(listRow(window, row)->cellTexts[sectionCell]);
    else
        removeFavourite(g.stationTable[static_cast<std::size_t>(index) - 1]);
    g.skinControls->listViewRemoveRow(window, g.favouritesListId, row);
    int32_t windowNumber = g.skinLookup->findSkinWindow(window, 0, 0);
    int32_t listNumber = g.skinLookup->findListView(windowNumber, g.favouritesListId);
    repaintControl<SkinListView>(windowNumber, listNumber);
}
