// The station chooser's creation handler and callbacks.
#include "app/station_chooser.h"

#include "app/app_windows.h"
#include "app/globals.h"
#include "app/player_control.h"
#include "app/secondary_windows.h"
#include "platform/core/window.h"
#include "skin/controls/skin_controls.h"
#include "skin/engine/control_repaint.h"
#include "skin/engine/skin_engine.h"
#include "skin/engine/skin_registry.h"
#include "skin/paint/skin_painter.h"

#include <cmath>
#include <string>

void fillChooser()
{
    AppGlobals& g = globals();
    plat::Hwnd window = appWindows().chooserWindow;
    skinSecondaryWindow(window);

    const SkinFont defaultFont;
    g.skinEngine->addLabel(window, 5, 32, 80, 12, "选择电台分类: ", nullptr, defaultFont, 0, 0, 0, 0, 0);
    int32_t regions = static_cast<int32_t>(g.regionTable.size());
    for (int32_t n = 1; n <= regions && n <= chooserRegionButtons; ++n) {
        int32_t row = (n - 1) / 7;
        int32_t column = (n - 1) % 7;
        g.skinEngine->addButton(window, 6 + 56 * column, 50 + 40 * row, 50, 30,
            g.regionTable[static_cast<std::size_t>(n) - 1].name, showRegion, 0, SkinImageSet {}, defaultFont,
            0, 0);
    }
    g.skinEngine->addLabel(window, 5, 250, 80, 12, "选择电台: ", nullptr, defaultFont, 0, 0, 0, 0, 0);
    g.skinEngine->addListView(
        window, 6, 270, 386, 222, {}, playFromList, 4, { 30, 180, 90, 60 }, 30, defaultFont, 0, 0, 0, 0);
}

SkinListRow stationRow(int32_t position, std::string firstCell, const std::string& actionText)
{
    const StationRecord& station = globals().stationTable[static_cast<std::size_t>(position) - 1];
    SkinListRow row;
    row.cellTexts = { std::move(firstCell), station.name, displayFrequency(station.frequency), actionText };
    row.cellImages.resize(4);
    row.rowValue = static_cast<float>(position);
    row.rowTag = station.url;
    return row;
}

std::vector<SkinListRow> regionRows(int32_t regionNumber)
{
    const std::string regionId = std::to_string(regionNumber);
    const auto& stations = globals().stationTable;
    std::vector<SkinListRow> rows;
    for (std::size_t i = 0; i < stations.size(); ++i) {
        const StationRecord& station = stations[i];
        if (station.regionId != regionId)
            continue;
        rows.push_back(stationRow(static_cast<int32_t>(i + 1), std::to_string(rows.size() + 1), "点击播放"));
    }
    return rows;
}

void showRegion(int32_t windowNumber, int32_t controlNumber, int32_t)
{
    SkinWindowRecord* window = globals().skinRegistry->window(windowNumber);
    if (!window)
        return;
    auto& lists = window->controls.of<SkinListView>();
    if (lists.empty())
        return;
    lists.front().rows = regionRows(controlNumber);
    repaintControl<SkinListView>(windowNumber, 1);
}

int32_t stationFromRowValue(float rowValue)
{
    const auto count = static_cast<float>(globals().stationTable.size());
    // Compared as a float first: converting one outside int32_t's range is undefined.
    if (!(rowValue >= 1.0f && rowValue <= count) || std::trunc(rowValue) != rowValue)
        return 0;
    return static_cast<int32_t>(rowValue);
}

void playFromList(int32_t windowNumber, int32_t controlNumber, int32_t)
{
    const AppGlobals& g = globals();
    const SkinWindowRecord* window = g.skinRegistry->window(windowNumber);
    if (!window)
        return;
    const auto& lists = window->controls.of<SkinListView>();
    if (controlNumber < 1 || controlNumber > static_cast<int32_t>(lists.size()))
        return;
    const SkinListView& list = lists[static_cast<std::size_t>(controlNumber) - 1];
    const plat::Hwnd host = window->hostWindow;
    const std::string id = list.id;

    int32_t row = g.skinControls->listViewGetSelection(host, id, 0, 0);
    if (row < 1 || row > static_cast<int32_t>(list.rows.size()))
        return;
    const int32_t index = stationFromRowValue(g.skinControls->listViewGetRowValue(host, id, row));
    if (index == 0)
        return;
    // Copied: setStation may reach the registry again.
    const std::string url = list.rows[static_cast<std::size_t>(row) - 1].rowTag;
    setStation(index, url);
    plat::destroyWindow(host);
}
