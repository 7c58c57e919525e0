// The process-wide state of the player, in declaration order; releaseGlobals frees it
// in this order. Only the user-interface thread touches it. The skin layer reaches
// the service objects, the registry and restoreRect through skinGlobals(), which
// initGlobals points at the objects owned here.
#pragma once

#include "app/catalogue.h"
#include "app/search_window.h"
#include "app/settings.h"
#include "app/station_lookup.h"
#include "skin/engine/skin_globals.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The status label's two layers (status_line.h).
struct StatusLineState {
    std::string playback; // what playback last said
    bool noticeShowing = false; // a notice covers it until its timer ends
};

struct AppGlobals {
    int32_t currentStationIndex = 0; // 1-based position in stationTable; 0 = none chosen yet
    std::string currentStationName;
    std::vector<StationRecord> stationTable;
    std::string currentFrequency;
    std::unique_ptr<SkinControls> skinControls;
    std::string statusLabelId;
    std::string siteHost;
    std::string playSwitchId;
    std::unique_ptr<SkinEngine> skinEngine;
    std::vector<RegionRecord> regionTable;
    std::string favouritesListId;
    std::unique_ptr<SkinPainter> skinPainter;
    std::unique_ptr<SkinLookup> skinLookup;
    std::unique_ptr<SkinRegistry> skinRegistry;
    std::unique_ptr<SkinRestoreRect> restoreRect;
    // Beside the player's own state: the user's settings (read as the main window is
    // made) and the directory lookup of the current built-in station.
    AppSettings settings;
    StationLookup stationLookup;
    // The current station when it is not the catalogue's (currentStationIndex 0 with a
    // name): its address and directory uuid. Empty for a catalogue station.
    std::string currentStationUrl;
    std::string currentStationUuid;
    SearchWindowState searchWindow;
    StatusLineState statusLine;
    std::string trayTooltipShown; // the tray icon's tooltip as last handed to the shell
};

// The one instance. Valid between initGlobals and releaseGlobals (and, empty, before).
AppGlobals& globals();

// Empty tables and registry, the four service objects, restoreRect all 0; points
// skinGlobals() at them.
void initGlobals();
// Frees everything initGlobals made and everything added since, in declaration order.
void releaseGlobals();
