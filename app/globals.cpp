// The globals' one instance, their creation and their release in declaration order.
#include "app/globals.h"

#include "skin/controls/skin_controls.h"
#include "skin/controls/skin_lookup.h"
#include "skin/engine/skin_engine.h"
#include "skin/engine/skin_registry.h"
#include "skin/paint/skin_painter.h"

AppGlobals& globals()
{
    static AppGlobals instance;
    return instance;
}

void initGlobals()
{
    AppGlobals& g = globals();
    g.stationTable.clear();
    g.regionTable.clear();
    g.skinRegistry = std::make_unique<SkinRegistry>();
    g.skinControls = std::make_unique<SkinControls>();
    g.skinEngine = std::make_unique<SkinEngine>();
    g.skinPainter = std::make_unique<SkinPainter>();
    g.skinLookup = std::make_unique<SkinLookup>();
    g.restoreRect = std::make_unique<SkinRestoreRect>();

    skinGlobals() = SkinGlobals { g.skinControls.get(), g.skinEngine.get(), g.skinPainter.get(),
        g.skinLookup.get(), g.skinRegistry.get(), g.restoreRect.get() };
}

void releaseGlobals()
{
    // The skin layer must not reach anything from here on.
    skinGlobals() = SkinGlobals {};

    AppGlobals& g = globals();
    g.currentStationIndex = 0;
    g.currentStationName = std::string();
    g.stationTable = std::vector<StationRecord>();
    g.currentFrequency = std::string();
    g.skinControls.reset();
    g.statusLabelId = std::string();
    g.siteHost = std::string();
    g.playSwitchId = std::string();
    g.skinEngine.reset();
    g.regionTable = std::vector<RegionRecord>();
    g.favouritesListId = std::string();
    g.skinPainter.reset();
    g.skinLookup.reset();
    g.skinRegistry.reset();
    g.restoreRect.reset();
    g.settings = AppSettings {};
    g.stationLookup = StationLookup {};
    g.currentStationUrl = std::string();
    g.currentStationUuid = std::string();
    g.searchWindow = SearchWindowState {};
    g.statusLine = StatusLineState {};
    g.trayTooltipShown = std::string();
}
