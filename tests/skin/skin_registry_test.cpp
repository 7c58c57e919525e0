#include "skin/engine/skin_defaults.h"
#include "tests/skin/skin_test_registry.h"

#include <gtest/gtest.h>

namespace {

using RegistryTest = SkinRegistryFixture;

std::vector<plat::Hwnd> hostsInOrder(const SkinRegistry& registry)
{
    std::vector<plat::Hwnd> hosts;
    for (int32_t n = 1; n <= registry.count(); ++n)
        hosts.push_back(registry.window(n)->hostWindow);
    return hosts;
}

TEST_F(RegistryTest, NumbersAreOneBasedAndCheckedBeforeIndexing)
{
    EXPECT_EQ(addWindow(11), 1);
    EXPECT_EQ(addWindow(12), 2);
    for (int32_t bad : { 0, -1, 3, INT32_MIN, INT32_MAX })
        EXPECT_EQ(registry.window(bad), nullptr) << bad;
    EXPECT_EQ(registry.window(2)->hostWindow, 12u);
}

TEST_F(RegistryTest, PurgeRemovesDestroyedRecordsAndRenumbersTheRest)
{
    addWindow(11, skinWindowDestroyed);
    addWindow(12);
    addWindow(13, skinWindowDestroyed);
    addWindow(14);
    registry.purgeDestroyed(12);
    EXPECT_EQ(hostsInOrder(registry), (std::vector<plat::Hwnd> { 12, 14 }));
    EXPECT_EQ(registry.servingRecord(14), 2);
}

TEST_F(RegistryTest, PurgeSparesTheRecordOfTheWindowBeingServed)
{
    addWindow(11, skinWindowDestroyed);
    addWindow(12, skinWindowDestroyed);
    registry.purgeDestroyed(12);
    EXPECT_EQ(hostsInOrder(registry), (std::vector<plat::Hwnd> { 12 }));
    // Marked destroyed, it serves nothing, but the lookup by handle still finds it.
    EXPECT_EQ(registry.servingRecord(12), 0);
    EXPECT_EQ(lookup.findSkinWindow(12, 0, 0), 1);
    registry.purgeDestroyed(99);
    EXPECT_EQ(registry.count(), 0);
}

TEST_F(RegistryTest, ServingRecordSkipsDestroyedRecordsOfTheSameHost)
{
    addWindow(11, skinWindowDestroyed);
    addWindow(11);
    EXPECT_EQ(registry.servingRecord(11), 2);
    EXPECT_EQ(lookup.findSkinWindow(11, 0, 0), 1);
    EXPECT_EQ(registry.servingRecord(12), 0);
}

TEST_F(RegistryTest, AppendedRecordsAreDeepCopies)
{
    SkinWindowRecord record;
    record.hostWindow = 5;
    SkinListView list;
    list.id = "list";
    SkinListRow row;
    row.cellTexts = { "音乐之声", "Net" };
    row.cellImages = { SkinImage { 1, 2, 3 } };
    list.rows.push_back(row);
    record.controls.of<SkinListView>().push_back(list);
    const int32_t n = registry.append(record);

    record.controls.of<SkinListView>()[0].rows[0].cellTexts[0] = "changed";
    record.controls.of<SkinListView>()[0].rows[0].cellImages[0][0] = 9;

    const SkinListRow& kept = registry.window(n)->controls.of<SkinListView>()[0].rows[0];
    EXPECT_EQ(kept.cellTexts[0], "音乐之声");
    EXPECT_EQ(kept.cellImages[0][0], 1);
}

TEST_F(RegistryTest, AppendControlNumbersPerKindAndRefusesUnknownWindows)
{
    const int32_t n = addWindow(5);
    SkinButton button;
    EXPECT_EQ(appendControl(registry, n, button), 1);
    EXPECT_EQ(appendControl(registry, n, button), 2);
    EXPECT_EQ(appendControl(registry, n, SkinLabel {}), 1);
    EXPECT_EQ(appendControl(registry, n + 1, button), -1);
    EXPECT_EQ(appendControl(registry, 0, button), -1);

    const SkinControlTable& controls = registry.window(n)->controls;
    EXPECT_EQ(controls.count(SkinKind::Button), 2);
    EXPECT_EQ(controls.count(SkinKind::Label), 1);
    EXPECT_EQ(controls.count(SkinKind::Rating), 0);
    EXPECT_EQ(controls.count(static_cast<SkinKind>(17)), 0);
}

TEST(SkinRecords, StoredCallbacksAreNeverNull)
{
    SkinWindowRecord window;
    EXPECT_NE(window.hooks.messageHook, nullptr);
    EXPECT_NE(window.hooks.afterPaintHook, nullptr);
    EXPECT_NE(window.hooks.captionHook, nullptr);
    EXPECT_NE(SkinLabel {}.onHover, nullptr);
    EXPECT_NE(SkinEdit {}.onChar, nullptr);
    EXPECT_EQ(skinCallbackOrNothing(SkinCallback {}), &skinNothing);
    EXPECT_EQ(skinCallbackOrNothing(SkinMessageHook {}), &skinNothingMessage);
    EXPECT_EQ(skinCallbackOrNothing(SkinAfterPaintHook {}), &skinNothingAfterPaint);
    SkinCallback given = [](int32_t, int32_t, int32_t) {};
    EXPECT_EQ(skinCallbackOrNothing(given), given);
}

TEST(SkinRecords, NoFillIsMinusOneForLabelsAndZeroForTextBlocksAndPictures)
{
    EXPECT_EQ(SkinLabel {}.backColour, -1);
    EXPECT_EQ(SkinTextBlock {}.backColour, 0);
    EXPECT_EQ(SkinPicture {}.backColour, 0);
}

TEST(SkinRecords, RectangleContainmentIsInclusiveOnEveryEdge)
{
    const SkinRect rect { 10, 20, 30, 40 };
    struct Case {
        int32_t x, y;
        bool inside;
    };
    for (const Case& c : { Case { 10, 20, true }, Case { 40, 60, true }, Case { 40, 20, true },
             Case { 9, 20, false }, Case { 41, 30, false }, Case { 20, 61, false }, Case { 20, 19, false } })
        EXPECT_EQ(rect.contains(c.x, c.y), c.inside) << c.x << "," << c.y;
}

TEST(SkinDefaults, ZeroCellsOfTheFrameSelectTheDefaults)
{
    const SkinFrameStyle style = frameStyleWithDefaults(SkinFrameStyle {}, 0);
    EXPECT_EQ(style.backgroundColour, 15724524);
    EXPECT_EQ(style.captionHeight, 80);
    EXPECT_TRUE(style.backgroundImage.empty());
    EXPECT_EQ(style.noResize + style.noMinimize + style.noMaximize + style.noClose + style.noDrag, 0);
}

TEST(SkinDefaults, GivenFrameCellsAreKeptAndPanelModeLocksTheFrame)
{
    SkinFrameStyle given;
    given.backgroundImage = { 1, 2 };
    given.backgroundColour = 0x123456;
    given.captionHeight = 160;
    given.noTitle = 1;
    given.noBackgroundImage = 7; // copied as it is
    SkinFrameStyle style = frameStyleWithDefaults(given, 0);
    EXPECT_EQ(style.backgroundImage, given.backgroundImage);
    EXPECT_EQ(style.backgroundColour, 0x123456);
    EXPECT_EQ(style.captionHeight, 160);
    EXPECT_EQ(style.noTitle, 1);
    EXPECT_EQ(style.noBackgroundImage, 7);
    EXPECT_EQ(style.noDrag, 0);

    style = frameStyleWithDefaults(given, 1);
    EXPECT_EQ(style.noResize, 1);
    EXPECT_EQ(style.noMinimize, 1);
    EXPECT_EQ(style.noMaximize, 1);
    EXPECT_EQ(style.noClose, 1);
    EXPECT_EQ(style.noDrag, 1);
    EXPECT_EQ(style.noFrameLine, 0);
}

TEST(SkinDefaults, ZeroTextCellsSelectTheDefaultsOneByOne)
{
    const SkinTextStyle defaults = textStyleWithDefaults(SkinTextStyle {});
    EXPECT_EQ(defaults.fontSize, 12);
    EXPECT_EQ(defaults.fontName, "宋体");
    EXPECT_EQ(defaults.fontName, "\xCB\xCE\xCC\xE5"); // the name in GBK bytes
    EXPECT_EQ(defaults.textColour, 6316128);
    EXPECT_EQ(defaults.textAlpha, 250);
    EXPECT_EQ(defaults.lineColour, 11053224);
    EXPECT_EQ(defaults.lineAlpha, 155);
    EXPECT_EQ(defaults.lineWidth, 1);
    EXPECT_EQ(defaults.fillAlpha, 250);
    EXPECT_EQ(defaults.controlAlpha, 255);

    SkinTextStyle given;
    given.fontName = "黑体";
    given.controlAlpha = 128;
    given.textColour = 1;
    const SkinTextStyle style = textStyleWithDefaults(given);
    EXPECT_EQ(style.fontName, "黑体");
    EXPECT_EQ(style.controlAlpha, 128);
    EXPECT_EQ(style.textColour, 1);
    EXPECT_EQ(style.fontSize, 12);
}

} // namespace
