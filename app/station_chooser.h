// chooserWindow's content: 35 region buttons on a grid of seven columns and the list
// of the stations of the region last clicked. A click on a station row plays it and
// closes the window. The rows live only in the window's list view.
#pragma once

#include "skin/engine/skin_records.h"

#include <cstdint>
#include <string>
#include <vector>

constexpr int32_t chooserRegionButtons = 35;

// The creation handler: skin, first label, region buttons, second label, empty list.
void fillChooser();

// A list row of catalogue station `position`: `firstCell`, the station's name, its
// displayed frequency and `actionText`, four empty cell images; value = the position,
// tag = the URL. The chooser and the history windows list stations this way.
SkinListRow stationRow(int32_t position, std::string firstCell, const std::string& actionText);

// The chooser's rows for region `regionNumber`, in catalogue order: row number,
// name, displayed frequency, "点击播放"; value = catalogue position, tag = URL.
std::vector<SkinListRow> regionRows(int32_t regionNumber);

// Region button callback: the list of window `windowNumber` shows region
// `controlNumber`; selection and scroll offsets stay as they were. Repaints the list.
void showRegion(int32_t windowNumber, int32_t controlNumber, int32_t value);

// The catalogue position a list row's value names, or 0 when it names none (not a
// whole number from 1 to the station count, or not a number at all).
int32_t stationFromRowValue(float rowValue);

// Row click callback of the chooser's and the history window's lists: the selected
// row's station becomes current and plays, and the window closes. Without a selected
// row, or with a row value that is no catalogue position, nothing happens.
void playFromList(int32_t windowNumber, int32_t controlNumber, int32_t value);
