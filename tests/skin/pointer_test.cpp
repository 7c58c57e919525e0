// Pointer interaction through the window procedure of real headless hosts: the border
// cursors and resize loops, the event -> state table of pointer_handling.h walked row
// by row, the per-kind release rules (radio groups, combo boxes, spin boxes, ratings,
// list boxes, list views, sliders), the window drag, and callbacks that add controls
// or destroy windows in the middle of a scan.
#include "platform/core/metrics.h"
#include "platform/core/window_class.h"
#include "platform/shell/cursor.h"
#include "skin/engine/pointer_handling.h"
#include "tests/skin/repaint_log.h"
#include "tests/skin/skin_engine_fixture.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using namespace enginetest;
using PointerTest = SkinEngineTest;
using skintest::recordRepaint;
using skintest::Repaint;
using skintest::repaintLog;

SkinItem item(const std::string& text) { return SkinItem { 0, text, 0, "" }; }
std::vector<SkinItem> items(int count)
{
    std::vector<SkinItem> result;
    for (int i = 1; i <= count; ++i)
        result.push_back(item("item " + std::to_string(i)));
    return result;
}

// --- Border cursors and resizing -------------------------------------------------------

struct ZoneCase {
    const char* name;
    int32_t x, y;
    int32_t cursor;
    int32_t hitCode; // 0: not on the border
};

// A 200 x 150 window: the border is the outer 3 pixels, corners first.
const ZoneCase zones[] = {
    { "top right", 198, 1, 4, plat::HTTOPRIGHT },
    { "bottom left", 2, 148, 4, plat::HTBOTTOMLEFT },
    { "top left", 0, 0, 3, plat::HTTOPLEFT },
    { "bottom right", 199, 149, 3, plat::HTBOTTOMRIGHT },
    { "left", 0, 60, 1, plat::HTLEFT },
    { "right", 198, 60, 1, plat::HTRIGHT },
    { "top", 60, 2, 2, plat::HTTOP },
    { "bottom", 60, 148, 2, plat::HTBOTTOM },
    { "just inside the left", 3, 60, 0, 0 },
    { "just inside the right", 197, 60, 0, 0 },
    { "middle", 100, 100, 0, 0 },
};

TEST_F(PointerTest, BorderZonesGiveTheirCursorAndResizeCode)
{
    SkinFrameStyle frame;
    frame.noDrag = 1;
    skinnedHost(200, 150, frame);
    for (const ZoneCase& zone : zones) {
        SCOPED_TRACE(zone.name);
        move(zone.x, zone.y);
        EXPECT_EQ(window().borderCursor, zone.cursor);
        const int32_t loopsBefore = backend.moveSizeLoops();
        press(zone.x, zone.y);
        if (zone.hitCode != 0) {
            EXPECT_EQ(backend.moveSizeLoops(), loopsBefore + 1);
            EXPECT_EQ(backend.lastHitCode(), zone.hitCode);
        } else {
            EXPECT_EQ(backend.moveSizeLoops(), loopsBefore);
        }
    }
}

TEST_F(PointerTest, TheBorderCursorChangesOnceAndSuppressesHover)
{
    skinnedHost(200, 150);
    engine.addLabel(host, 0, 90, 30, 20, "", nullptr, SkinFont {}, 0, 0, 0, 0, 0, recordCall<Hover>);
    const auto classCursor
        = [&] { return static_cast<plat::Hcursor>(plat::getClassLong(host, plat::GCL_HCURSOR)); };

    move(1, 100);
    const plat::Hcursor westEast = classCursor();
    ASSERT_NE(westEast, 0u);
    ASSERT_NE(plat::cursorImage(westEast), nullptr);
    EXPECT_EQ(plat::cursorImage(westEast)->hotX, 17);
    EXPECT_EQ(plat::cursorImage(westEast)->hotY, 7);
    EXPECT_FALSE(std::filesystem::exists(folder + "/Temp.Cur"));
    move(2, 101);
    EXPECT_EQ(classCursor(), westEast); // no new cursor while the code stays
    EXPECT_TRUE(calls().empty());

    move(10, 100);
    const plat::Hcursor arrow = classCursor();
    EXPECT_NE(arrow, westEast);
    ASSERT_NE(plat::cursorImage(arrow), nullptr);
    EXPECT_EQ(plat::cursorImage(arrow)->hotX, 1);
    EXPECT_EQ(plat::cursorImage(westEast), nullptr); // the displaced one is freed
    EXPECT_EQ(calls(), (std::vector<Call> { { Hover, 1, 1, 0 } }));
}

TEST_F(PointerTest, WithoutResizingTheBorderIsOrdinaryAndTheCursorReturnsToTheArrow)
{
    SkinFrameStyle frame;
    frame.noResize = 1;
    skinnedHost(200, 150, frame);
    engine.addLabel(host, 0, 90, 30, 20, "", nullptr, SkinFont {}, 0, 0, 0, 0, 0, recordCall<Hover>);
    move(1, 100);
    EXPECT_EQ(window().borderCursor, 0);
    EXPECT_EQ(plat::getClassLong(host, plat::GCL_HCURSOR), 0u);
    EXPECT_EQ(calls().size(), 1u);
    press(1, 100);
    EXPECT_EQ(backend.moveSizeLoops(), 0);

    window().borderCursor = 2;
    move(50, 100);
    EXPECT_EQ(window().borderCursor, 0);
    const auto arrow = static_cast<plat::Hcursor>(plat::getClassLong(host, plat::GCL_HCURSOR));
    ASSERT_NE(plat::cursorImage(arrow), nullptr);
    EXPECT_EQ(plat::cursorImage(arrow)->hotX, 1);
}

// --- The state table, row by row -------------------------------------------------------

enum class Target { Caption, Button, PageTab, ScrollBar, CheckBox, Radio, ComboBox };
enum class Event { Move, Press, Release };

struct StateRow {
    const char* name;
    Target target;
    int32_t before;
    Event event;
    int32_t x, y;
    int32_t after;
    int callback; // tag of the one callback expected, 0 for none
};

constexpr int32_t outX = 350, outY = 250;

// Positions in a 400 x 300 window (caption band 80): the minimise button at 305..333 x
// -1..19, a button at 20,100 50x30, a page tab at 100,100 32x32, a scroll bar at
// 200,100 30x90 (arrows 100..130 and 160..190), a check box at 20,150 60x18, a combo
// box at 100,150 120 wide (30 high closed, 132 open: items from 181, scroll areas at
// 190..220 x 181..211 and 252..282).
const StateRow stateTable[] = {
    { "caption: move in, normal -> hover", Target::Caption, 0, Event::Move, 310, 5, 1, 0 },
    { "caption: move in, pressed stays", Target::Caption, 2, Event::Move, 310, 5, 2, 0 },
    { "caption: move out, hover -> normal", Target::Caption, 1, Event::Move, outX, outY, 0, 0 },
    { "caption: move out, pressed -> normal", Target::Caption, 2, Event::Move, outX, outY, 0, 0 },
    { "caption: move out, disabled stays", Target::Caption, -1, Event::Move, outX, outY, -1, 0 },
    { "caption: press in, hover -> pressed", Target::Caption, 1, Event::Press, 310, 5, 2, 0 },
    { "caption: press in, disabled stays", Target::Caption, -1, Event::Press, 310, 5, -1, 0 },
    { "caption: press out, hover -> normal", Target::Caption, 1, Event::Press, outX, outY, 0, 0 },
    { "caption: release in, pressed -> normal + action", Target::Caption, 2, Event::Release, 310, 5, 0,
        Caption },
    { "caption: release in, never pressed -> action", Target::Caption, 0, Event::Release, 310, 5, 0,
        Caption },
    { "caption: release in, disabled swallows", Target::Caption, -1, Event::Release, 310, 5, -1, 0 },
    { "caption: release out, pressed -> normal", Target::Caption, 2, Event::Release, outX, outY, 0, 0 },

    { "button: move in, normal -> hover", Target::Button, 0, Event::Move, 30, 110, 1, 0 },
    { "button: move in, pressed stays", Target::Button, 2, Event::Move, 30, 110, 2, 0 },
    { "button: move out, hover -> normal", Target::Button, 1, Event::Move, outX, outY, 0, 0 },
    { "button: move out, pressed stays", Target::Button, 2, Event::Move, outX, outY, 2, 0 },
    { "button: press in, normal -> pressed", Target::Button, 0, Event::Press, 30, 110, 2, 0 },
    { "button: press in, disabled stays", Target::Button, -1, Event::Press, 30, 110, -1, 0 },
    { "button: press out, pressed -> normal", Target::Button, 2, Event::Press, outX, outY, 0, 0 },
    { "button: release in, pressed -> normal + click", Target::Button, 2, Event::Release, 30, 110, 0, Click },
    { "button: release in, hover -> normal + click", Target::Button, 1, Event::Release, 30, 110, 0, Click },
    { "button: release in, disabled swallows", Target::Button, -1, Event::Release, 30, 110, -1, 0 },
    { "button: release out, pressed -> normal", Target::Button, 2, Event::Release, outX, outY, 0, 0 },

    { "tab: move in, normal -> hover", Target::PageTab, 0, Event::Move, 110, 110, 1, 0 },
    { "tab: move in, current stays", Target::PageTab, 2, Event::Move, 110, 110, 2, 0 },
    { "tab: move in, disabled stays", Target::PageTab, -1, Event::Move, 110, 110, -1, 0 },
    { "tab: move out, hover -> normal", Target::PageTab, 1, Event::Move, outX, outY, 0, 0 },
    { "tab: move out, current stays", Target::PageTab, 2, Event::Move, outX, outY, 2, 0 },
    { "tab: press in, hover -> current + select", Target::PageTab, 1, Event::Press, 110, 110, 2, Select },
    { "tab: press in, current again + select", Target::PageTab, 2, Event::Press, 110, 110, 2, Select },
    { "tab: press in, disabled swallows", Target::PageTab, -1, Event::Press, 110, 110, -1, 0 },
    { "tab: release in, nothing", Target::PageTab, 2, Event::Release, 110, 110, 2, 0 },

    { "scroll bar: press on the upper arrow", Target::ScrollBar, 0, Event::Press, 210, 110, 2, 0 },
    { "scroll bar: press on the lower arrow", Target::ScrollBar, 1, Event::Press, 210, 180, 2, 0 },
    { "scroll bar: press between the arrows", Target::ScrollBar, 0, Event::Press, 210, 145, 0, 0 },
    { "scroll bar: press in, disabled stays", Target::ScrollBar, -1, Event::Press, 210, 110, -1, 0 },
    { "scroll bar: press out, pressed -> normal", Target::ScrollBar, 2, Event::Press, outX, outY, 0, 0 },
    { "scroll bar: release in, pressed -> hover + scroll", Target::ScrollBar, 2, Event::Release, 210, 145, 1,
        Scroll },
    { "scroll bar: release in, normal: nothing", Target::ScrollBar, 0, Event::Release, 210, 145, 0, 0 },
    { "scroll bar: release out, pressed -> normal", Target::ScrollBar, 2, Event::Release, outX, outY, 0, 0 },
    { "scroll bar: move does nothing", Target::ScrollBar, 0, Event::Move, 210, 110, 0, 0 },

    { "check box: release, unchecked -> checked", Target::CheckBox, 0, Event::Release, 30, 155, 2, Click },
    { "check box: release, unchecked after a click -> checked", Target::CheckBox, 1, Event::Release, 30, 155,
        2, Click },
    { "check box: release, checked -> unchecked after a click", Target::CheckBox, 2, Event::Release, 30, 155,
        1, Click },
    { "check box: release, disabled swallows", Target::CheckBox, -1, Event::Release, 30, 155, -1, 0 },
    { "check box: press changes nothing", Target::CheckBox, 0, Event::Press, 30, 155, 0, 0 },
    { "radio: release, checked stays checked", Target::Radio, 2, Event::Release, 30, 155, 2, Click },
    { "radio: release, unchecked -> checked", Target::Radio, 0, Event::Release, 30, 155, 2, Click },

    { "combo: release, closed -> open", Target::ComboBox, 0, Event::Release, 110, 160, 2, Click },
    { "combo: release, hover -> open", Target::ComboBox, 1, Event::Release, 110, 160, 2, Click },
    { "combo: release on an item, open -> closed", Target::ComboBox, 2, Event::Release, 110, 185, 1, Click },
    { "combo: release on a scroll area stays open", Target::ComboBox, 2, Event::Release, 200, 190, 2, Click },
    { "combo: release, disabled swallows", Target::ComboBox, -1, Event::Release, 110, 160, -1, 0 },
    { "combo: release out, open -> normal", Target::ComboBox, 2, Event::Release, outX, outY, 0, 0 },
    { "combo: release out, hover -> normal", Target::ComboBox, 1, Event::Release, outX, outY, 0, 0 },
};

class PointerStateTableTest : public SkinEngineTest {
protected:
    void build(const StateRow& row)
    {
        SkinFrameStyle frame;
        frame.noMinimize = 1; // the caption hook runs, the window stays
        skinnedHost(400, 300, frame);
        switch (row.target) {
        case Target::Caption:
            window().captionButtons[0].state = row.before;
            break;
        case Target::Button:
            engine.addButton(
                host, 20, 100, 50, 30, "", recordCall<Click>, row.before, SkinImageSet {}, SkinFont {}, 0, 0);
            break;
        case Target::PageTab:
            engine.addPageTab(host, "", SkinImage {}, SkinFont {}, 0, recordCall<Select>);
            window().controls.of<SkinPageTab>()[0].rect = SkinRect { 100, 100, 32, 32 };
            window().controls.of<SkinPageTab>()[0].state = row.before;
            break;
        case Target::ScrollBar:
            engine.addScrollBar(
                host, 200, 100, 90, recordCall<Scroll>, row.before, SkinImageSet {}, SkinImageSet {});
            window().controls.of<SkinScrollBar>()[0].pressedPart = 1;
            break;
        case Target::CheckBox:
        case Target::Radio:
            engine.addCheckBox(host, 20, 150, "", row.target == Target::Radio ? 1 : 0, recordCall<Click>, 0,
                SkinImageSet {}, SkinFont {}, "g");
            window().controls.of<SkinCheckBox>()[0].rect.width = 60;
            window().controls.of<SkinCheckBox>()[0].state = row.before;
            break;
        case Target::ComboBox:
            engine.addComboBox(host, 100, 150, 120, items(3), 0, recordCall<Click>, row.before,
                SkinImageSet {}, SkinFont {});
            window().controls.of<SkinComboBox>()[0].rect.height = row.before == skinStatePressed ? 132 : 30;
            break;
        }
    }
    int32_t stateOf(Target target)
    {
        switch (target) {
        case Target::Caption:
            return window().captionButtons[0].state;
        case Target::Button:
            return window().controls.of<SkinButton>()[0].state;
        case Target::PageTab:
            return window().controls.of<SkinPageTab>()[0].state;
        case Target::ScrollBar:
            return window().controls.of<SkinScrollBar>()[0].state;
        case Target::CheckBox:
        case Target::Radio:
            return window().controls.of<SkinCheckBox>()[0].state;
        case Target::ComboBox:
            return window().controls.of<SkinComboBox>()[0].state;
        }
        return -99;
    }
};

TEST_F(PointerStateTableTest, EveryRowOfTheTableHolds)
{
    for (const StateRow& row : stateTable) {
        SCOPED_TRACE(row.name);
        registry.clear();
        calls().clear();
        build(row);
        switch (row.event) {
        case Event::Move:
            move(row.x, row.y);
            break;
        case Event::Press:
            press(row.x, row.y);
            break;
        case Event::Release:
            release(row.x, row.y);
            break;
        }
        EXPECT_EQ(stateOf(row.target), row.after);
        if (row.callback == 0) {
            EXPECT_TRUE(calls().empty());
        } else {
            ASSERT_EQ(calls().size(), 1u);
            EXPECT_EQ(calls()[0].tag, row.callback);
            EXPECT_EQ(calls()[0].window, 1);
            EXPECT_EQ(calls()[0].control, 1);
        }
        plat::destroyWindow(host);
    }
}

// --- Kind by kind ---------------------------------------------------------------------

TEST_F(PointerTest, AReleaseOverAButtonPressedElsewhereStillClicks)
{
    skinnedHost(400, 300);
    engine.addButton(host, 20, 100, 50, 30, "", recordCall<Click>, 0, SkinImageSet {}, SkinFont {}, 0, 0);
    engine.addButton(host, 100, 100, 50, 30, "", recordCall<Click>, 0, SkinImageSet {}, SkinFont {}, 0, 0);
    press(30, 110);
    move(110, 110); // the pressed one keeps its state, the other lights up
    EXPECT_EQ(window().controls.of<SkinButton>()[0].state, skinStatePressed);
    EXPECT_EQ(window().controls.of<SkinButton>()[1].state, skinStateHover);
    release(110, 110);
    EXPECT_EQ(calls(), (std::vector<Call> { { Click, 1, 2, 0 } }));
    EXPECT_EQ(window().controls.of<SkinButton>()[0].state, skinStateNormal);
    EXPECT_EQ(window().controls.of<SkinButton>()[1].state, skinStateNormal);
}

TEST_F(PointerTest, HoverGoesToTheFirstKindUnderThePointerAndLabelsOnlyWhenNothingElse)
{
    skinnedHost(400, 300);
    engine.addLabel(host, 20, 100, 200, 30, "", nullptr, SkinFont {}, 0, 0, 0, 0, 0, recordCall<Hover>);
    engine.addButton(host, 20, 100, 50, 30, "", nullptr, 0, SkinImageSet {}, SkinFont {}, 0, 0);
    engine.addPageTab(host, "", SkinImage {}, SkinFont {}, 0, nullptr);
    window().controls.of<SkinPageTab>()[0].rect = SkinRect { 20, 100, 100, 30 };
    move(30, 110);
    EXPECT_EQ(window().controls.of<SkinButton>()[0].state, skinStateHover);
    EXPECT_EQ(window().controls.of<SkinPageTab>()[0].state, skinStateNormal);
    EXPECT_TRUE(calls().empty());
    move(100, 110);
    EXPECT_EQ(window().controls.of<SkinButton>()[0].state, skinStateNormal);
    EXPECT_EQ(window().controls.of<SkinPageTab>()[0].state, skinStateHover);
    EXPECT_TRUE(calls().empty());
    move(150, 110);
    move(151, 110);
    EXPECT_EQ(window().controls.of<SkinPageTab>()[0].state, skinStateNormal);
    EXPECT_EQ(calls(), (std::vector<Call> { { Hover, 1, 1, 0 }, { Hover, 1, 1, 0 } }));
}

TEST_F(PointerTest, RadioButtonsOfOneGroupExcludeEachOther)
{
    skinnedHost(400, 300);
    const struct {
        int32_t y;
        int32_t radio;
        int32_t checked;
        const char* group;
    } boxes[] = { { 100, 1, 1, "a" }, { 120, 1, 0, "a" }, { 140, 1, 0, "a" }, { 160, 1, 1, "b" },
        { 180, 0, 1, "a" } };
    for (const auto& box : boxes) {
        engine.addCheckBox(host, 20, box.y, "", box.radio, recordCall<Click>, box.checked, SkinImageSet {},
            SkinFont {}, box.group);
        window().controls.of<SkinCheckBox>().back().rect.width = 60;
    }
    window().controls.of<SkinCheckBox>()[2].state = skinStateDisabled;
    release(30, 125);
    const auto& after = window().controls.of<SkinCheckBox>();
    EXPECT_EQ(after[0].state, skinStateHover); // lost its check to box 2
    EXPECT_EQ(after[1].state, skinStatePressed);
    EXPECT_EQ(after[2].state, skinStateHover); // the group's others, disabled or not
    EXPECT_EQ(after[3].state, skinStatePressed); // another group
    EXPECT_EQ(after[4].state, skinStatePressed); // a check box is in no group
    EXPECT_EQ(calls(), (std::vector<Call> { { Click, 1, 2, 0 } }));
}

TEST_F(PointerTest, ComboBoxOpensScrollsWithinItsItemsAndSelects)
{
    skinnedHost(400, 300);
    engine.addComboBox(host, 100, 100, 120, items(10), 1, recordCall<Click>, 0, SkinImageSet {}, SkinFont {});
    engine.addComboBox(host, 250, 100, 120, items(4), 1, recordCall<Click>, 0, SkinImageSet {}, SkinFont {});
    auto combo
        = [&](int number) -> SkinComboBox& { return window().controls.of<SkinComboBox>()[number - 1]; };
    combo(1).rect.height = 30;
    combo(2).rect.height = 30;

    release(110, 110);
    ASSERT_EQ(combo(1).state, skinStatePressed);
    combo(1).rect.height = 132;
    // The lower scroll area (x 190..220, y 202..232) stops at item count - 6.
    for (int i = 0; i < 6; ++i)
        release(200, 210);
    EXPECT_EQ(combo(1).topItem, 4);
    EXPECT_EQ(combo(1).state, skinStatePressed);
    release(200, 135); // the upper scroll area
    EXPECT_EQ(combo(1).topItem, 3);

    plattest::messageLog().clear();
    release(110, 131 + 16 + 8); // item area 2
    EXPECT_EQ(combo(1).selectedItem, 5);
    EXPECT_EQ(combo(1).state, skinStateHover);
    // A whole-window paint wipes the closed list.
    EXPECT_EQ(std::count(plattest::messageLog().begin(), plattest::messageLog().end(),
                  plattest::Logged { host, plat::WM_PAINT, 0, 0 }),
        1);

    // Four items never scroll; an item area without an item selects nothing.
    combo(2).state = skinStatePressed;
    combo(2).rect.height = 132;
    release(360, 210);
    EXPECT_EQ(combo(2).topItem, 0);
    release(260, 131 + 16 * 5 + 8);
    EXPECT_EQ(combo(2).selectedItem, 1);
    EXPECT_EQ(combo(2).state, skinStateHover);
}

TEST_F(PointerTest, SpinBoxesStepAndWrapAtTheirLimits)
{
    skinnedHost(400, 300);
    engine.addSpinBox(host, 100, 100, 0.0f, 10.0f, 0.0f, 2.5f, SkinImage {}, recordCall<Change>, SkinFont {});
    struct Case {
        const char* name;
        float before;
        int32_t x, y;
        float after;
        int32_t detail; // -1: no onChange
    };
    const Case cases[] = {
        { "up arrow steps down", 5.0f, 140, 105, 2.5f, 0 },
        { "down arrow steps up", 5.0f, 140, 120, 7.5f, 1 },
        { "up arrow at the minimum wraps to the maximum", 0.0f, 140, 105, 10.0f, 0 },
        { "down arrow at the maximum wraps to the minimum", 10.0f, 140, 120, 0.0f, 1 },
        { "the number field changes nothing", 5.0f, 110, 110, 5.0f, -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls().clear();
        window().controls.of<SkinSpinBox>()[0].value = c.before;
        release(c.x, c.y);
        EXPECT_FLOAT_EQ(window().controls.of<SkinSpinBox>()[0].value, c.after);
        if (c.detail < 0)
            EXPECT_TRUE(calls().empty());
        else
            EXPECT_EQ(calls(), (std::vector<Call> { { Change, 1, 1, c.detail } }));
    }
}

TEST_F(PointerTest, ADisabledSpinBoxIsPassedOverForTheNextOneUnderThePointer)
{
    skinnedHost(400, 300);
    engine.addSpinBox(host, 100, 100, 0.0f, 10.0f, 5.0f, 1.0f, SkinImage {}, recordCall<Change>, SkinFont {});
    engine.addSpinBox(host, 100, 100, 0.0f, 10.0f, 5.0f, 1.0f, SkinImage {}, recordCall<Change>, SkinFont {});
    window().controls.of<SkinSpinBox>()[0].state = skinStateDisabled;
    release(140, 120);
    EXPECT_FLOAT_EQ(window().controls.of<SkinSpinBox>()[0].value, 5.0f);
    EXPECT_FLOAT_EQ(window().controls.of<SkinSpinBox>()[1].value, 6.0f);
    EXPECT_EQ(calls(), (std::vector<Call> { { Change, 1, 2, 1 } }));
}

TEST_F(PointerTest, RatingStarsSetOrClearTheValue)
{
    skinnedHost(400, 300);
    engine.addRating(host, 100, 100, 3, SkinImage {}, recordCall<Change>);
    // Star i spans x 108 + 22 (i - 1) .. +16, y 107..123.
    const struct {
        int32_t before, x, after, reported;
    } cases[] = { { 3, 160, 0, 3 }, { 0, 160, 3, 3 }, { 3, 200, 5, 5 }, { 2, 110, 1, 1 }, { 4, 127, 4, -1 } };
    for (const auto& c : cases) {
        calls().clear();
        window().controls.of<SkinRating>()[0].value = c.before;
        release(c.x, 115);
        EXPECT_EQ(window().controls.of<SkinRating>()[0].value, c.after);
        if (c.reported < 0)
            EXPECT_TRUE(calls().empty());
        else
            EXPECT_EQ(calls(), (std::vector<Call> { { Change, 1, 1, c.reported } }));
    }
    window().controls.of<SkinRating>()[0].state = skinStateDisabled;
    release(160, 115);
    EXPECT_EQ(window().controls.of<SkinRating>()[0].value, 4);
}

TEST_F(PointerTest, SwitchesAndStarTogglesFlipAndReportTheNewValue)
{
    skinnedHost(400, 300);
    engine.addSwitch(host, 20, 100, 0, 0, 1, SkinImage {}, SkinImage {}, recordCall<Change>);
    engine.addStarToggle(host, 200, 100, 0, SkinImage {}, recordCall<Change>);
    release(30, 110);
    release(210, 110);
    release(30, 110);
    EXPECT_EQ(window().controls.of<SkinSwitch>()[0].value, 1);
    EXPECT_EQ(window().controls.of<SkinStarToggle>()[0].value, 1);
    EXPECT_EQ(calls(), (std::vector<Call> { { Change, 1, 1, 0 }, { Change, 1, 1, 1 }, { Change, 1, 1, 1 } }));
}

TEST_F(PointerTest, ListBoxItemsAreFontSizePlusFourApart)
{
    struct Case {
        const char* name;
        int32_t fontSize; // 0: the window's 12
        int32_t y;
        int32_t selected;
    };
    const Case cases[] = {
        { "default font, second item", 0, 100 + 16 + 1, 2 },
        { "default font, last pixel of the first", 0, 100 + 15, 1 },
        { "font 20, still the first", 20, 100 + 17, 1 },
        { "font 20, second item", 20, 100 + 24 + 1, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        registry.clear();
        calls().clear();
        skinnedHost(400, 300);
        SkinFont font;
        font.size = c.fontSize;
        engine.addListBox(host, 20, 100, 150, 100, items(10), 0, recordCall<Click>, font, 0, 0, 0);
        release(30, c.y);
        EXPECT_EQ(window().controls.of<SkinListBox>()[0].selectedItem, c.selected);
        EXPECT_EQ(calls(), (std::vector<Call> { { Click, 1, 1, 0 } }));
        plat::destroyWindow(host);
    }
}

TEST_F(PointerTest, ListBoxArrowsScrollWithinTheItems)
{
    skinnedHost(400, 300);
    // 100 high with 16-pixel items: 6 visible, so 10 items scroll to 4.
    engine.addListBox(host, 20, 100, 150, 100, items(10), 2, recordCall<Click>, SkinFont {}, 0, 0, 0);
    for (int i = 0; i < 6; ++i)
        release(160, 190);
    EXPECT_EQ(window().controls.of<SkinListBox>()[0].topItem, 4);
    EXPECT_EQ(window().controls.of<SkinListBox>()[0].selectedItem, 2); // arrows select nothing
    release(160, 110);
    EXPECT_EQ(window().controls.of<SkinListBox>()[0].topItem, 3);
    release(30, 105);
    EXPECT_EQ(window().controls.of<SkinListBox>()[0].selectedItem, 4);
    EXPECT_EQ(calls().size(), 8u); // every release over it, arrows included
}

TEST_F(PointerTest, SlidersTakeThePositionToTwoDecimals)
{
    skinnedHost(400, 300);
    engine.addSlider(host, 20, 100, 300, 0.0f, recordCall<Change>, 0, 0, 0, 0, SkinImage {});
    const struct {
        int32_t x;
        float value;
    } cases[] = { { 20, 0.0f }, { 170, 50.0f }, { 120, 33.33f }, { 320, 100.0f } };
    for (const auto& c : cases) {
        release(c.x, 108);
        EXPECT_FLOAT_EQ(window().controls.of<SkinSlider>()[0].value, c.value);
    }
    EXPECT_EQ(calls().size(), 4u);
}

// --- Pointer repaints go the control operations' way ----------------------------------

struct RepaintCase {
    const char* name;
    void (*add)(SkinEngine& engine, plat::Hwnd host);
    Event event;
    int32_t x, y;
    std::vector<SkinKind> repainted; // each the second control of its window
};

// Each case adds a control at (20, 100) behind a first one of its kind far off, so the
// watcher must see the number of the control that changed, not just its kind.
const RepaintCase repaintCases[] = {
    { "button hover",
        [](SkinEngine& e, plat::Hwnd h) {
            for (int32_t x : { 300, 20 })
                e.addButton(h, x, 100, 50, 30, "", nullptr, 0, SkinImageSet {}, SkinFont {}, 0, 0);
        },
        Event::Move, 30, 110, { SkinKind::Button } },
    { "scroll bar arrow press",
        [](SkinEngine& e, plat::Hwnd h) {
            for (int32_t x : { 300, 20 })
                e.addScrollBar(h, x, 100, 90, nullptr, 0, SkinImageSet {}, SkinImageSet {});
        },
        Event::Press, 30, 110, { SkinKind::ScrollBar } },
    { "switch release",
        [](SkinEngine& e, plat::Hwnd h) {
            for (int32_t x : { 300, 20 })
                e.addSwitch(h, x, 100, 0, 0, 0, SkinImage {}, SkinImage {});
        },
        Event::Release, 30, 110, { SkinKind::SwitchControl } },
    { "slider release",
        [](SkinEngine& e, plat::Hwnd h) {
            for (int32_t x : { 300, 20 })
                e.addSlider(h, x, 100, 60, 0.0f, nullptr, 0, 0, 0, 0, SkinImage {});
        },
        Event::Release, 30, 108, { SkinKind::Slider } },
    { "check box release",
        [](SkinEngine& e, plat::Hwnd h) {
            for (int32_t x : { 300, 20 })
                e.addCheckBox(h, x, 100, "", 0, nullptr, 0, SkinImageSet {}, SkinFont {}, "");
        },
        Event::Release, 20, 105, { SkinKind::CheckBox } }, // no width until painted
    { "a release over nothing repaints nothing",
        [](SkinEngine& e, plat::Hwnd h) { e.addSwitch(h, 300, 100, 0, 0, 0, SkinImage {}, SkinImage {}); },
        Event::Release, 30, 110, {} },
};

TEST_F(PointerTest, PointerRepaintsAreSeenByTheRepaintWatcher)
{
    setSkinRepaintWatcher(recordRepaint);
    for (const RepaintCase& c : repaintCases) {
        SCOPED_TRACE(c.name);
        registry.clear();
        skinnedHost(400, 300);
        c.add(engine, host);
        repaintLog().clear();
        if (c.event == Event::Move)
            move(c.x, c.y);
        else if (c.event == Event::Press)
            press(c.x, c.y);
        else
            release(c.x, c.y);
        std::vector<Repaint> expected;
        for (SkinKind kind : c.repainted)
            expected.push_back(Repaint { kind, 1, 2 });
        EXPECT_EQ(repaintLog(), expected);
        plat::destroyWindow(host);
    }
    setSkinRepaintWatcher(nullptr);
}

TEST_F(PointerTest, AFocusLossRepaintsTheHoveredButtonThroughTheWatcher)
{
    skinnedHost(400, 300);
    engine.addButton(host, 20, 100, 50, 30, "", nullptr, 0, SkinImageSet {}, SkinFont {}, 0, 0);
    move(30, 110);
    setSkinRepaintWatcher(recordRepaint);
    repaintLog().clear();
    send(plat::WM_KILLFOCUS);
    setSkinRepaintWatcher(nullptr);
    EXPECT_EQ(window().controls.of<SkinButton>()[0].state, skinStateNormal);
    EXPECT_EQ(repaintLog(), (std::vector<Repaint> { { SkinKind::Button, 1, 1 } }));
}

class ListViewPointerTest : public SkinEngineTest {
protected:
    // The station chooser's list: 386 wide, columns 30, 180, 90, 60, rows of 30.
    void makeList(int32_t height, int rows)
    {
        skinnedHost(400, 500);
        std::vector<SkinListRow> list(static_cast<std::size_t>(rows));
        engine.addListView(host, 6, 270, 386, height, list, recordCall<Click>, 4, { 30, 180, 90, 60 }, 30,
            SkinFont {}, 0, 0, 0, 0);
    }
    SkinListView& list() { return window().controls.of<SkinListView>()[0]; }
};

TEST_F(ListViewPointerTest, RowClicksReachSixRowsAt222AndEightAt240)
{
    const struct {
        int32_t height;
        int clickable;
    } cases[] = { { 222, 6 }, { 240, 8 } };
    for (const auto& [height, clickable] : cases) {
        SCOPED_TRACE(height);
        registry.clear();
        makeList(height, 20);
        for (int row = 1; row <= clickable + 1; ++row) {
            calls().clear();
            list().selectedRow = 20;
            release(100, 270 + 30 * (row - 1) + 15);
            if (row <= clickable) {
                EXPECT_EQ(list().selectedRow, row);
                EXPECT_EQ(list().rows[static_cast<std::size_t>(row) - 1].checked, 1);
                EXPECT_EQ(calls(), (std::vector<Call> { { Click, 1, 1, 0 } }));
            } else {
                EXPECT_EQ(list().selectedRow, 20);
                EXPECT_EQ(list().rows[static_cast<std::size_t>(row) - 1].checked, 0);
                EXPECT_TRUE(calls().empty());
            }
        }
        plat::destroyWindow(host);
    }
}

TEST_F(ListViewPointerTest, ArrowsScrollRowsAndColumnsWithinTheirLimits)
{
    makeList(222, 10);
    const int32_t downX = 6 + 386 - 15, downY = 270 + 222 - 59 + 5;
    for (int i = 0; i < 8; ++i)
        release(downX, downY);
    EXPECT_EQ(list().rowOffset, 4); // 10 rows, 6 visible
    release(downX, 275); // up
    EXPECT_EQ(list().rowOffset, 3);

    // 30 + 180 + 90 fit in 386 - 30; the fourth column does not: one column to scroll.
    const int32_t arrowY = 270 + 222 - 15;
    release(6 + 386 - 59 + 5, arrowY);
    release(6 + 386 - 59 + 5, arrowY);
    EXPECT_EQ(list().columnOffset, 1);
    release(10, arrowY);
    release(10, arrowY);
    EXPECT_EQ(list().columnOffset, 0);
    EXPECT_TRUE(calls().empty()); // arrows click no row
    for (const SkinListRow& row : list().rows)
        EXPECT_EQ(row.checked, 0);

    // A row click counts from the scrolled offset and flips the check mark both ways.
    release(100, 275);
    release(100, 275);
    EXPECT_EQ(list().selectedRow, 4);
    EXPECT_EQ(list().rows[3].checked, 0);
    EXPECT_EQ(calls().size(), 2u);
}

TEST_F(ListViewPointerTest, RowsBeyondTheLastAndDisabledListsAreIgnored)
{
    makeList(222, 3);
    list().selectedRow = 2;
    release(100, 270 + 30 * 4 + 10);
    EXPECT_EQ(list().selectedRow, 2);
    EXPECT_TRUE(calls().empty());
    list().state = skinStateDisabled;
    release(100, 275);
    EXPECT_EQ(list().selectedRow, 2);
    EXPECT_EQ(list().rows[0].checked, 0);
    EXPECT_TRUE(calls().empty());
}

TEST_F(PointerTest, PressesOnPicturesAndPageTabs)
{
    skinnedHost(400, 300);
    const plat::Hwnd pages[2] = { makeWindow(0, 0, 10, 10), makeWindow(0, 0, 10, 10) };
    engine.addPicture(host, 150, 20, 40, 40, SkinImage {}, recordCall<Click>, 0, 0, 0);
    engine.addPageTab(host, "", SkinImage {}, SkinFont {}, pages[0], recordCall<Select>);
    engine.addPageTab(host, "", SkinImage {}, SkinFont {}, pages[1], recordCall<Select>);
    auto tab = [&](int number) -> SkinPageTab& { return window().controls.of<SkinPageTab>()[number - 1]; };
    tab(1).rect = SkinRect { 20, 100, 32, 32 };
    tab(2).rect = SkinRect { 60, 100, 32, 32 };
    tab(1).state = skinStatePressed;

    // A picture in the caption band takes the press: no drag.
    press(160, 30);
    EXPECT_EQ(calls(), (std::vector<Call> { { Click, 1, 1, 0 } }));
    EXPECT_EQ(backend.moveSizeLoops(), 0);

    calls().clear();
    press(70, 110);
    EXPECT_EQ(calls(), (std::vector<Call> { { Select, 1, 2, 0 } }));
    EXPECT_EQ(tab(2).state, skinStatePressed);
    EXPECT_EQ(tab(1).state, skinStateNormal);
    EXPECT_EQ(plat::isWindowVisible(pages[1]), 1);
    EXPECT_EQ(plat::isWindowVisible(pages[0]), 0);
}

TEST_F(PointerTest, KindsWithoutAPressClaimItSoTheCaptionDoesNotDrag)
{
    skinnedHost(400, 300);
    engine.addScrollBar(host, 20, 10, 90, recordCall<Scroll>, 0, SkinImageSet {}, SkinImageSet {});
    engine.addLabel(host, 100, 10, 50, 20, "", recordCall<Click>, SkinFont {}, 0, 0, 0, 0, 0, nullptr);
    press(30, 55); // between the scroll bar's arrows
    press(110, 15); // on the label
    EXPECT_EQ(backend.moveSizeLoops(), 0);
    EXPECT_EQ(window().controls.of<SkinScrollBar>()[0].state, skinStateNormal);
    release(30, 55);
    EXPECT_TRUE(calls().empty());
    release(110, 15);
    EXPECT_EQ(calls(), (std::vector<Call> { { Click, 1, 1, 0 } }));
}

// --- The window drag ----------------------------------------------------------------------

TEST_F(PointerTest, TheWindowDragsOnlyFromTheCaptionBandOfANormalWindowWithAnOutline)
{
    struct Case {
        const char* name;
        int32_t panelMode;
        int32_t noDrag; // after set-up
        int32_t windowState;
        int32_t y;
        bool drags;
    };
    const Case cases[] = {
        { "caption band", 0, 0, skinWindowNormal, 79, true },
        { "below the caption band", 0, 0, skinWindowNormal, 80, false },
        { "maximised", 0, 0, skinWindowMaximised, 40, false },
        { "no drag", 0, 1, skinWindowNormal, 40, false },
        { "panel: drag is forced off", 1, 1, skinWindowNormal, 40, false },
        { "panel allowed to drag: anywhere", 1, 0, skinWindowNormal, 200, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        registry.clear();
        skinnedHost(400, 300, SkinFrameStyle {}, c.panelMode);
        window().frameStyle.noDrag = c.noDrag;
        window().windowState = c.windowState;
        int32_t fullWindowsDuringLoop = -1;
        backend.scriptCall([&] { fullWindowsDuringLoop = plat::getDragFullWindows(); });
        const int32_t loopsBefore = backend.moveSizeLoops();
        press(200, c.y);
        EXPECT_EQ(backend.moveSizeLoops() - loopsBefore, c.drags ? 1 : 0);
        if (c.drags) {
            EXPECT_EQ(backend.lastHitCode(), plat::HTCAPTION);
            EXPECT_EQ(fullWindowsDuringLoop, 0);
        }
        EXPECT_EQ(plat::getDragFullWindows(), 1);
        backend.runScript();
        plat::destroyWindow(host);
    }
}

TEST_F(PointerTest, AnOutlineSettingStaysAsItWas)
{
    skinnedHost(400, 300);
    plat::setDragFullWindows(0);
    press(200, 40);
    EXPECT_EQ(backend.moveSizeLoops(), 1);
    EXPECT_EQ(plat::getDragFullWindows(), 0);
}

// --- Callbacks that change the window under the scan ---------------------------------------

// The window the callbacks below work on.
plat::Hwnd currentHost = 0;
plat::Hwnd otherHost = 0;

void addButtonOnClick(int32_t window, int32_t control, int32_t detail)
{
    recordCall<Click>(window, control, detail);
    skinGlobals().engine->addButton(
        currentHost, 20, 100, 50, 30, "", recordCall<Click>, 0, SkinImageSet {}, SkinFont {}, 0, 0);
}

void destroyOnClick(int32_t window, int32_t control, int32_t detail)
{
    recordCall<Click>(window, control, detail);
    plat::destroyWindow(currentHost);
}

void destroyOtherAndTouchOnClick(int32_t window, int32_t control, int32_t detail)
{
    recordCall<Click>(window, control, detail);
    plat::destroyWindow(otherHost);
    plat::sendMessage(currentHost, plat::WM_USER, 0, 0); // purges the other window's record
}

TEST_F(PointerTest, AClickThatAddsAControlDoesNotExtendTheScan)
{
    skinnedHost(400, 300);
    currentHost = host;
    engine.addButton(host, 20, 100, 50, 30, "", addButtonOnClick, 0, SkinImageSet {}, SkinFont {}, 0, 0);
    // Sixteen buttons fill the array's room: the seventeenth, added by the click, moves it.
    for (int i = 0; i < 15; ++i)
        engine.addButton(host, 300, 200, 10, 10, "", nullptr, 0, SkinImageSet {}, SkinFont {}, 0, 0);
    click(30, 110);
    EXPECT_EQ(calls(), (std::vector<Call> { { Click, 1, 1, 0 } }));
    EXPECT_EQ(window().controls.of<SkinButton>().size(), 17u);
    click(30, 110); // now both take the click
    EXPECT_EQ(calls().size(), 3u);
}

TEST_F(PointerTest, AClickThatDestroysTheWindowEndsQuietly)
{
    skinnedHost(400, 300);
    currentHost = host;
    engine.addButton(host, 20, 100, 50, 30, "", destroyOnClick, 0, SkinImageSet {}, SkinFont {}, 0, 0);
    engine.addCheckBox(host, 20, 100, "", 0, recordCall<Change>, 0, SkinImageSet {}, SkinFont {}, "");
    click(30, 110);
    EXPECT_EQ(plat::isWindow(host), 0);
    EXPECT_EQ(window().windowState, skinWindowDestroyed);
    EXPECT_EQ(calls(), (std::vector<Call> { { Click, 1, 1, 0 } }));
    EXPECT_EQ(skinWindowProcedure(host, plat::WM_LBUTTONUP, 0, plat::makePointLparam(30, 110)), 0);
    EXPECT_EQ(calls().size(), 1u);
}

TEST_F(PointerTest, AScanEndsWhenAPurgeMovesItsWindow)
{
    otherHost = makeWindow(0, 0, 100, 100);
    engine.skinWindow(otherHost, 0, SkinFrameStyle {}, SkinTextStyle {});
    host = makeWindow(100, 100, 400, 300);
    currentHost = host;
    engine.skinWindow(host, 0, SkinFrameStyle {}, SkinTextStyle {});
    engine.addButton(
        host, 20, 100, 50, 30, "", destroyOtherAndTouchOnClick, 0, SkinImageSet {}, SkinFont {}, 0, 0);
    engine.addButton(host, 20, 100, 50, 30, "", recordCall<Click>, 0, SkinImageSet {}, SkinFont {}, 0, 0);
    click(30, 110);
    // Window 2 became window 1 in the middle: the second button is not reached under the
    // old number, and nothing of the purged record is touched.
    EXPECT_EQ(calls(), (std::vector<Call> { { Click, 2, 1, 0 } }));
    ASSERT_EQ(registry.count(), 1);
    EXPECT_EQ(registry.window(1)->hostWindow, host);
    click(30, 110);
    EXPECT_EQ(calls().back(), (Call { Click, 1, 2, 0 }));
}

TEST(BorderZone, CornersComeBeforeEdges)
{
    EXPECT_EQ(borderZone(1, 1, 10, 10), BorderZone::TopLeft);
    EXPECT_EQ(borderZone(8, 1, 10, 10), BorderZone::TopRight);
    EXPECT_EQ(borderZone(5, 5, 10, 10), BorderZone::None);
    // So narrow that both edges overlap: the first test of the order wins.
    EXPECT_EQ(borderZone(1, 1, 3, 3), BorderZone::TopRight);
}

} // namespace
