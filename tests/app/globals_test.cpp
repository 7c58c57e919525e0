#include "app/globals.h"
#include "skin/engine/skin_globals.h"
#include "skin/engine/skin_registry.h"

#include <gtest/gtest.h>

namespace {

TEST(Globals, StartEmptyWithTheServiceObjectsAndAZeroRestoreRectangle)
{
    initGlobals();
    const AppGlobals& g = globals();
    EXPECT_EQ(g.currentStationIndex, 0);
    EXPECT_TRUE(g.stationTable.empty());
    EXPECT_TRUE(g.regionTable.empty());
    ASSERT_TRUE(g.skinRegistry && g.skinControls && g.skinEngine && g.skinPainter && g.skinLookup);
    EXPECT_EQ(g.skinRegistry->count(), 0);
    ASSERT_TRUE(g.restoreRect);
    EXPECT_EQ(g.restoreRect->left | g.restoreRect->top | g.restoreRect->right | g.restoreRect->bottom, 0);

    const SkinGlobals& skin = skinGlobals();
    EXPECT_EQ(skin.registry, g.skinRegistry.get());
    EXPECT_EQ(skin.lookup, g.skinLookup.get());
    EXPECT_EQ(skin.controls, g.skinControls.get());
    EXPECT_EQ(skin.engine, g.skinEngine.get());
    EXPECT_EQ(skin.painter, g.skinPainter.get());
    EXPECT_EQ(skin.restoreRect, g.restoreRect.get());
    releaseGlobals();
}

TEST(Globals, ReleaseFreesEverythingIncludingOpenWindowsAndMayRunTwice)
{
    initGlobals();
    AppGlobals& g = globals();
    g.currentStationIndex = 3;
    g.currentStationName = "经济之声";
    g.statusLabelId = "label";
    for (plat::Hwnd host : { 1u, 2u, 3u }) {
        SkinWindowRecord window;
        window.hostWindow = host;
        window.controls.of<SkinLabel>().push_back(SkinLabel {});
        g.skinRegistry->append(window);
    }

    releaseGlobals();
    EXPECT_EQ(g.currentStationIndex, 0);
    EXPECT_TRUE(g.currentStationName.empty());
    EXPECT_TRUE(g.statusLabelId.empty());
    EXPECT_FALSE(
        g.skinRegistry || g.skinControls || g.skinEngine || g.skinPainter || g.skinLookup || g.restoreRect);
    EXPECT_EQ(skinGlobals().registry, nullptr);
    EXPECT_EQ(skinGlobals().lookup, nullptr);

    releaseGlobals(); // the exit-time release after an explicit one
    EXPECT_FALSE(g.skinRegistry);
}

} // namespace
