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
const KindCase kKinds[] = {
    { "edit", SkinKind::edit, &SkinLookup::findEdit },
    { "button", SkinKind::button, &SkinLookup::findButton },
    { "label", SkinKind::label, &SkinLookup::findLabel },
    { "check box", SkinKind::checkBox, &SkinLookup::findCheckBox },
    { "combo box", SkinKind::comboBox, &SkinLookup::findComboBox },
    { "scroll bar", SkinKind::scrollBar, &SkinLookup::findScrollBar },
    { "text block", SkinKind::textBlock, &SkinLookup::findTextBlock },
    { "picture", SkinKind::picture, &SkinLookup::findPicture },
    { "progress bar", SkinKind::progressBar, &SkinLookup::findProgressBar },
    { "spin box", SkinKind::spinBox, &SkinLookup::findSpinBox },
    { "rating", SkinKind::rating, &SkinLookup::findRating },
    { "switch", SkinKind::switchControl, &SkinLookup::findSwitch },
    { "star toggle", SkinKind::starToggle, &SkinLookup::findStarToggle },
    { "list box", SkinKind::listBox, &SkinLookup::findListBox },
    { "slider", SkinKind::slider, &SkinLookup::findSlider },
    { "list view", SkinKind::listView, &SkinLookup::findListView },
    { "page tab", SkinKind::pageTab, &SkinLookup::findPageTab },
};

// Appends a control of the given kind with the given id to window n.
void addControl(SkinRegistry& registry, int32_t n, SkinKind kind, const std::string& id)
{
    auto add = [&](auto record) {
        record.id = id;
        ASSERT_GT(appendControl(registry, n, record), 0);
    };
    switch (kind) {
    case SkinKind::label:
        return add(SkinLabel {});
    case SkinKind::button:
        return add(SkinButton {});
    case SkinKind::listView:
        return add(SkinListView {});
    case SkinKind::checkBox:
        return add(SkinCheckBox {});
    case SkinKind::comboBox:
        return add(SkinComboBox {});
    case SkinKind::scrollBar:
        return add(SkinScrollBar {});
    case SkinKind::textBlock:
        return add(SkinTextBlock {});
    case SkinKind::picture:
        return add(SkinPicture {});
    case SkinKind::progressBar:
        return add(SkinProgressBar {});
    case SkinKind::listBox:
        return add(SkinListBox {});
    case SkinKind::slider:
        return add(SkinSlider {});
    case SkinKind::edit:
        return add(SkinEdit {});
    case SkinKind::pageTab:
        return add(SkinPageTab {});
    case SkinKind::switchControl:
        return add(SkinSwitch {});
    case SkinKind::starToggle:
        return add(SkinStarToggle {});
    case SkinKind::spinBox:
        return add(SkinSpinBox {});
    case SkinKind::rating:
        return add(SkinRating {});
    }
}

TEST_F(LookupTest, EachIdLookupFindsOnlyItsOwnKind)
{
    for (const KindCase& owner : kKinds) {
        SCOPED_TRACE(owner.name);
        registry.clear();
        const int32_t n = addWindow(7);
        addControl(registry, n, owner.kind, "other");
        addControl(registry, n, owner.kind, "ctl");
        for (const KindCase& asked : kKinds) {
            SCOPED_TRACE(asked.name);
            EXPECT_EQ((lookup.*asked.finder)(n, "ctl"), asked.kind == owner.kind ? 2 : -1);
        }
    }
}

TEST_F(LookupTest, TheSameIdInAnotherKindIsStillFound)
{
    const int32_t n = addWindow(7);
    addControl(registry, n, SkinKind::button, "same");
    addControl(registry, n, SkinKind::label, "same");
    EXPECT_EQ(lookup.findButton(n, "same"), 1);
    EXPECT_EQ(lookup.findLabel(n, "same"), 1);
}

TEST_F(LookupTest, IdsCompareByteForByteAndTheFirstOfEqualIdsWins)
{
    const int32_t n = addWindow(7);
    addControl(registry, n, SkinKind::button, "Play");
    addControl(registry, n, SkinKind::button, "play");
    addControl(registry, n, SkinKind::button, "play");
    addControl(registry, n, SkinKind::button, "");
    EXPECT_EQ(lookup.findButton(n, "Play"), 1);
    EXPECT_EQ(lookup.findButton(n, "play"), 2);
    EXPECT_EQ(lookup.findButton(n, "PLAY"), -1);
    EXPECT_EQ(lookup.findButton(n, "pla"), -1);
    EXPECT_EQ(lookup.findButton(n, ""), 4);
}

TEST_F(LookupTest, WindowNumbersOutsideTheRegistryFindNothing)
{
    const int32_t n = addWindow(7);
    addControl(registry, n, SkinKind::listView, "list");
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
    addWindow(7, kSkinWindowNormal, 100);
    addWindow(8, kSkinWindowDestroyed, 200);
    addWindow(7, kSkinWindowNormal, 300); // the same host skinned twice
    EXPECT_EQ(lookup.findSkinWindow(7, 0, 0), 1);
    EXPECT_EQ(lookup.findSkinWindow(8, 0, 0), 2);
    EXPECT_EQ(lookup.findSkinWindow(300, 1, 0), 3);
    EXPECT_EQ(lookup.findSkinWindow(300, 0, 0), -1);
    EXPECT_EQ(lookup.findSkinWindow(7, 1, 99), -1);
}

TEST_F(LookupTest, NumbersFollowThePurge)
{
    addWindow(7, kSkinWindowDestroyed);
    addWindow(8);
    const int32_t third = addWindow(9);
    addControl(registry, third, SkinKind::label, "status");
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
