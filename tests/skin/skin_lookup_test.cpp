#include "tests/skin/skin_test_registry.h"

#include <gtest/gtest.h>

namespace {

using LookupTest = SkinRegistryFixture;
using Finder = int32_t (SkinLookup::*)(int32_t, const std::string&) const;

struct KindCase {
    const char* name;
    SkinKind kind;
    Finder finder;
};

// The id lookups, in the order of the lookup table.
const KindCase kinds[] = {
    { "edit", SkinKind::Edit, &SkinLookup::findEdit },
    { "button", SkinKind::Button, &SkinLookup::findButton },
    { "label", SkinKind::Label, &SkinLookup::findLabel },
    { "check box", SkinKind::CheckBox, &SkinLookup::findCheckBox },
    { "combo box", SkinKind::ComboBox, &SkinLookup::findComboBox },
    { "scroll bar", SkinKind::ScrollBar, &SkinLookup::findScrollBar },
    { "text block", SkinKind::TextBlock, &SkinLookup::findTextBlock },
    { "picture", SkinKind::Picture, &SkinLookup::findPicture },
    { "progress bar", SkinKind::ProgressBar, &SkinLookup::findProgressBar },
    { "spin box", SkinKind::SpinBox, &SkinLookup::findSpinBox },
    { "rating", SkinKind::Rating, &SkinLookup::findRating },
    { "switch", SkinKind::SwitchControl, &SkinLookup::findSwitch },
    { "star toggle", SkinKind::StarToggle, &SkinLookup::findStarToggle },
    { "list box", SkinKind::ListBox, &SkinLookup::findListBox },
    { "slider", SkinKind::Slider, &SkinLookup::findSlider },
    { "list view", SkinKind::ListView, &SkinLookup::findListView },
    { "page tab", SkinKind::PageTab, &SkinLookup::findPageTab },
};

// Appends a control of the given kind with the given id to window n.
void addControl(SkinRegistry& registry, int32_t n, SkinKind kind, const std::string& id)
{
    auto add = [&](auto record) {
        record.id = id;
        ASSERT_GT(appendControl(registry, n, record), 0);
    };
    switch (kind) {
    case SkinKind::Label:
        return add(SkinLabel {});
    case SkinKind::Button:
        return add(SkinButton {});
    case SkinKind::ListView:
        return add(SkinListView {});
    case SkinKind::CheckBox:
        return add(SkinCheckBox {});
    case SkinKind::ComboBox:
        return add(SkinComboBox {});
    case SkinKind::ScrollBar:
        return add(SkinScrollBar {});
    case SkinKind::TextBlock:
        return add(SkinTextBlock {});
    case SkinKind::Picture:
        return add(SkinPicture {});
    case SkinKind::ProgressBar:
        return add(SkinProgressBar {});
    case SkinKind::ListBox:
        return add(SkinListBox {});
    case SkinKind::Slider:
        return add(SkinSlider {});
    case SkinKind::Edit:
        return add(SkinEdit {});
    case SkinKind::PageTab:
        return add(SkinPageTab {});
    case SkinKind::SwitchControl:
        return add(SkinSwitch {});
    case SkinKind::StarToggle:
        return add(SkinStarToggle {});
    case SkinKind::SpinBox:
        return add(SkinSpinBox {});
    case SkinKind::Rating:
        return add(SkinRating {});
    }
}

TEST_F(LookupTest, EachIdLookupFindsOnlyItsOwnKind)
{
    for (const KindCase& owner : kinds) {
        SCOPED_TRACE(owner.name);
        registry.clear();
        const int32_t n = addWindow(7);
        addControl(registry, n, owner.kind, "other");
        addControl(registry, n, owner.kind, "ctl");
        for (const KindCase& asked : kinds) {
            SCOPED_TRACE(asked.name);
            EXPECT_EQ((lookup.*asked.finder)(n, "ctl"), asked.kind == owner.kind ? 2 : -1);
        }
    }
}

TEST_F(LookupTest, TheSameIdInAnotherKindIsStillFound)
{
    const int32_t n = addWindow(7);
    addControl(registry, n, SkinKind::Button, "same");
    addControl(registry, n, SkinKind::Label, "same");
    EXPECT_EQ(lookup.findButton(n, "same"), 1);
    EXPECT_EQ(lookup.findLabel(n, "same"), 1);
}

TEST_F(LookupTest, IdsCompareByteForByteAndTheFirstOfEqualIdsWins)
{
    const int32_t n = addWindow(7);
    addControl(registry, n, SkinKind::Button, "Play");
    addControl(registry, n, SkinKind::Button, "play");
    addControl(registry, n, SkinKind::Button, "play");
    addControl(registry, n, SkinKind::Button, "");
    EXPECT_EQ(lookup.findButton(n, "Play"), 1);
    EXPECT_EQ(lookup.findButton(n, "play"), 2);
    EXPECT_EQ(lookup.findButton(n, "PLAY"), -1);
    EXPECT_EQ(lookup.findButton(n, "pla"), -1);
    EXPECT_EQ(lookup.findButton(n, ""), 4);
}

TEST_F(LookupTest, WindowNumbersOutsideTheRegistryFindNothing)
{
    const int32_t n = addWindow(7);
    addControl(registry, n, SkinKind::ListView, "list");
    for (int32_t bad : { 0, -1, 2, INT32_MAX }) {
        EXPECT_EQ(lookup.findListView(bad, "list"), -1) << bad;
        EXPECT_EQ(lookup.findEditByHandle(bad, 0), -1) << bad;
    }
}

TEST_F(LookupTest, AnEmptyRegistryFindsNothing)
{
    EXPECT_EQ(lookup.findSkinWindow(7, 0, 0), -1);
    EXPECT_EQ(lookup.findSkinWindow(0, 1, 0), -1);
    EXPECT_EQ(lookup.findLabel(1, "x"), -1);
}

TEST_F(LookupTest, WindowsAreFoundByHostOrByTokenAndTheFirstRecordWins)
{
    addWindow(7, skinWindowNormal, 100);
    addWindow(8, skinWindowDestroyed, 200);
    addWindow(7, skinWindowNormal, 300); // the same host skinned twice
    EXPECT_EQ(lookup.findSkinWindow(7, 0, 0), 1);
    EXPECT_EQ(lookup.findSkinWindow(8, 0, 0), 2);
    EXPECT_EQ(lookup.findSkinWindow(300, 1, 0), 3);
    EXPECT_EQ(lookup.findSkinWindow(300, 0, 0), -1);
    EXPECT_EQ(lookup.findSkinWindow(7, 1, 99), -1);
}

TEST_F(LookupTest, NumbersFollowThePurge)
{
    addWindow(7, skinWindowDestroyed);
    addWindow(8);
    const int32_t third = addWindow(9);
    addControl(registry, third, SkinKind::Label, "status");
    EXPECT_EQ(lookup.findSkinWindow(9, 0, 0), 3);
    registry.purgeDestroyed(8);
    EXPECT_EQ(lookup.findSkinWindow(9, 0, 0), 2);
    EXPECT_EQ(lookup.findLabel(2, "status"), 1);
    EXPECT_EQ(lookup.findLabel(3, "status"), -1);
}

TEST_F(LookupTest, EditsAreFoundByTheirChildWindow)
{
    const int32_t n = addWindow(7);
    for (plat::Hwnd child : { 40u, 41u, 41u }) {
        SkinEdit edit;
        edit.editWindow = child;
        appendControl(registry, n, edit);
    }
    EXPECT_EQ(lookup.findEditByHandle(n, 40), 1);
    EXPECT_EQ(lookup.findEditByHandle(n, 41), 2);
    EXPECT_EQ(lookup.findEditByHandle(n, 42), -1);
}

} // namespace
