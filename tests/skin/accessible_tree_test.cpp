// What a skinned window tells assistive technology: the tree of every control kind
// (role, name, states, value, actions) as outlines, actions that run the pointer's own
// steps, and the change notices that follow a repaint.
#include "platform/core/accessible.h"
#include "platform/core/accessible_outline.h"
#include "platform/core/focus.h"
#include "platform/core/keyboard.h"
#include "skin/engine/accessible_kinds.h"
#include "skin_engine_fixture.h"

#include <functional>

namespace enginetest {
namespace {

using plat::AccessibleAction;
using plat::AccessibleNode;

// One expectation of the tree test. add puts controls on a fresh host, and outline is compared
// with the result as one exact string, so indentation, the order of the states and the closing
// newline all count.
struct TreeCase {
    const char* what;
    std::function<void(SkinEngine&, SkinControls&, plat::Hwnd)> add;
    std::string outline; // the root's children, without the root's line
};

// Rows for the list views, with two cells each to match the two columns the callers ask for.
// Numbering starts at 1, so the third row of stationRows(3) holds "3" and "电台3", and a count of 0
// gives an empty list.
std::vector<SkinListRow> stationRows(int32_t count)
{
    std::vector<SkinListRow> rows;
    for (int32_t i = 1; i <= count; ++i) {
        SkinListRow row;
        row.cellTexts = { std::to_string(i), "电台" + std::to_string(i) };
        rows.push_back(row);
    }
    return rows;
}

// The outline without the root's own line.
std::string childrenOutline(const AccessibleNode& root)
{
    // Only the text up to the first newline is dropped. A root without children leaves "", which
    // is what the scroll bar case expects. If there were no newline at all, npos + 1 would wrap to
    // 0 and the whole text would come back, which would fail the comparison rather than hide the
    // problem.
    const std::string whole = plat::accessibleOutline(root);
    return whole.substr(whole.find('\n') + 1);
}

class SkinAccessibleTest : public SkinEngineTest {
protected:
    // Reads the tree as it stands at the moment of the call, so a test must call it again after a
    // change. The check is an EXPECT because gtest's ASSERT macros return without a value and
    // cannot be used in a function that returns a node.
    AccessibleNode tree()
    {
        AccessibleNode root;
        EXPECT_EQ(backend.accessibleTree(host, root), 1);
        return root;
    }
};

const std::vector<TreeCase>& treeCases()
{
    static const std::vector<TreeCase> cases = {
        { "button with caption and one disabled",
            [](SkinEngine& e, SkinControls&, plat::Hwnd h) {
                // The two buttons differ in the argument after the callback: 0 gives enabled and
                // focusable, -1 takes both states away. The disabled button still lists its click
                // action; that the action is then refused is checked in
                // ActionsOnUnknownOrDisabledNodesAreRefused.
                e.addButton(h, 10, 40, 60, 24, "确定", recordCall<Click>, 0, {}, {}, 0, 0);
                e.addButton(h, 80, 40, 60, 24, "取消", recordCall<Click>, -1, {}, {}, 0, 0);
            },
            "  push button \"确定\" enabled,focusable,visible 10,40 60x24 actions=click\n"
            "  push button \"取消\" visible 80,40 60x24 actions=click\n" },
        { "picture button named by the application",
            [](SkinEngine& e, SkinControls& c, plat::Hwnd h) {
                // The caption is empty, so the name in the outline can only come from
                // buttonSetAccessibleName, which finds the button by the id that addButton
                // returned.
                const std::string id = e.addButton(h, 10, 40, 35, 35, "", recordCall<Click>, 0, {}, {}, 0, 0);
                c.buttonSetAccessibleName(h, id, "下个电台");
            },
            "  push button \"下个电台\" enabled,focusable,visible 10,40 35x35 actions=click\n" },
        { "switch names follow its value",
            [](SkinEngine& e, SkinControls& c, plat::Hwnd h) {
                // Both switches get the same pair of names and differ only in value. Value 0 must
                // answer with the first name, value 1 with the second name and the checked state.
                const std::string off = e.addSwitch(h, 10, 40, 54, 54, 0, {}, {}, recordCall<Change>);
                const std::string on = e.addSwitch(h, 70, 40, 54, 54, 1, {}, {}, recordCall<Change>);
                c.switchSetAccessibleNames(h, off, "播放", "停止");
                c.switchSetAccessibleNames(h, on, "播放", "停止");
            },
            "  toggle button \"播放\" enabled,focusable,visible 10,40 54x54 actions=click\n"
            "  toggle button \"停止\" enabled,checked,focusable,visible 70,40 54x54 actions=click\n" },
        { "star toggle",
            [](SkinEngine& e, SkinControls&, plat::Hwnd h) {
                e.addStarToggle(h, 10, 40, 1, {}, recordCall<Change>);
            },
            "  toggle button \"\" enabled,checked,focusable,visible 10,40 30x30 actions=click\n" },
        { "check box checked and radio button",
            [](SkinEngine& e, SkinControls&, plat::Hwnd h) {
                // The argument after the caption picks the role, 0 for a check box and 1 for a
                // radio button, and the one after the callback is the checked value. The expected
                // widths of 0 are deliberate parts of the string: the painter sets some sizes on
                // the first paint, and this case sends none.
                e.addCheckBox(h, 10, 40, "静音", 0, recordCall<Click>, 1, {}, {}, "");
                e.addCheckBox(h, 10, 70, "单声道", 1, recordCall<Click>, 0, {}, {}, "g");
            },
            "  check box \"静音\" enabled,checked,focusable,visible 10,40 0x18 actions=click\n"
            "  radio button \"单声道\" enabled,focusable,visible 10,70 0x18 actions=click\n" },
        { "live label, clickable label and text block",
            [](SkinEngine& e, SkinControls& c, plat::Hwnd h) {
                // Three controls share the label role and are told apart by what follows it.
                // labelSetLive adds live=polite, a callback adds focusable and the click action,
                // and the text block with neither has only its states and place.
                const std::string id = e.addLabel(h, 10, 40, 140, 20, "正在连接", nullptr, {}, 0, 0, 0, 0, 1);
                c.labelSetLive(h, id, 1);
                e.addLabel(h, 10, 70, 140, 20, "帮助", recordCall<Click>, {}, 0, 0, 0, 0, 0);
                e.addTextBlock(h, 10, 100, 140, 40, "说明文字", nullptr, {}, 0, 0, 0);
            },
            "  label \"正在连接\" enabled,visible 10,40 140x20 live=polite\n"
            "  label \"帮助\" enabled,focusable,visible 10,70 140x20 actions=click\n"
            "  label \"说明文字\" enabled,visible 10,100 140x40\n" },
        { "pictures: decoration left out, a clickable one is a button",
            [](SkinEngine& e, SkinControls&, plat::Hwnd h) {
                // The callback alone decides here: with nullptr the picture has no node at all,
                // with a callback it becomes a push button, whose name is empty because none was
                // given.
                e.addPicture(h, 10, 40, 20, 20, {}, nullptr, 0, 0, 0);
                e.addPicture(h, 40, 40, 20, 20, {}, recordCall<Click>, 0, 0, 0);
            },
            "  push button \"\" enabled,focusable,visible 40,40 20x20 actions=click\n" },
        { "slider, progress bar, spin box and rating with their values",
            [](SkinEngine& e, SkinControls&, plat::Hwnd h) {
                // The values passed in must come back with their ranges: 35 and 42 within 0..100,
                // 4 within the spin box's own 1..9, and 3 within the rating's 0..5. Only the
                // slider, the spin box and the rating are focusable, since the progress bar takes
                // no input.
                e.addSlider(h, 10, 40, 100, 35, recordCall<Change>, 0, 0, 0, 0, {});
                e.addProgressBar(h, 10, 60, 100, 42, {}, nullptr, 0, 0, 0, 0, {});
                e.addSpinBox(h, 10, 90, 1, 9, 4, 1, {}, recordCall<Change>, {});
                e.addRating(h, 10, 130, 3, {}, recordCall<Change>);
            },
            "  slider \"\" enabled,focusable,visible 10,40 100x17 value=35 of 0..100\n"
            "  progress bar \"\" enabled,visible 10,60 100x0 value=42 of 0..100\n"
            "  spin button \"\" enabled,focusable,visible 10,90 50x30 value=4 of 1..9\n"
            "  slider \"\" enabled,focusable,visible 10,130 119x30 value=3 of 0..5\n" },
        { "combo box with its list",
            [](SkinEngine& e, SkinControls&, plat::Hwnd h) {
                // The selected index 2 counts from 1, so the box is named after "上海" and that item
                // is the selected one. The list and its items are in the tree although the list is
                // closed, but without the visible state. Items are 16 high, hence 71 and 71 + 16 =
                // 87.
                e.addComboBox(h, 10, 40, 120, { { 1, "北京", 0, "" }, { 2, "上海", 0, "" } }, 2,
                    recordCall<Click>, 0, {}, {});
            },
            "  combo box \"上海\" enabled,focusable,visible 10,40 120x0 actions=click\n"
            "    list \"\" enabled 10,71 120x96\n"
            "      list item \"北京\" enabled,selectable 10,71 120x16 actions=select\n"
            "      list item \"上海\" enabled,selected,selectable 10,87 120x16 actions=select\n" },
        { "list box with its items",
            [](SkinEngine& e, SkinControls&, plat::Hwnd h) {
                // Unlike the combo box's items, these are visible and offer activate as well as
                // select. The index 1 selects the first item, and the second one starts one item
                // height lower, at 40 + 16 = 56.
                e.addListBox(h, 10, 40, 150, 60, { { 1, "新闻", 0, "" }, { 2, "音乐", 0, "" } }, 1,
                    recordCall<Click>, {}, 0, 0, 0);
            },
            "  list \"\" enabled,focusable,visible 10,40 150x60\n"
            "    list item \"新闻\" enabled,selected,visible,selectable 10,40 120x16 "
            "actions=select,activate\n"
            "    list item \"音乐\" enabled,visible,selectable 10,56 120x16 actions=select,activate\n" },
        { "list view: a table of rows and cells, a row past the shown ones not visible",
            [](SkinEngine& e, SkinControls&, plat::Hwnd h) {
                // The view is 60 high from y 40 and a row is 30 high, so rows 1 and 2 fill 40..99.
                // Row 3 starts at 100, just past the edge, and it and its cells lose the visible
                // state but stay in the tree. A row's name is its cell texts joined by a space.
                e.addListView(h, 10, 40, 200, 60, stationRows(3), recordCall<Click>, 2, { 30, 100 }, 30, {},
                    0, 0, 0, 0);
            },
            "  table \"\" enabled,focusable,visible 10,40 200x60\n"
            "    table row \"1 电台1\" enabled,visible,selectable 10,40 170x30 actions=select,activate\n"
            "      table cell \"1\" enabled,visible 10,40 30x30\n"
            "      table cell \"电台1\" enabled,visible 40,40 100x30\n"
            "    table row \"2 电台2\" enabled,visible,selectable 10,70 170x30 actions=select,activate\n"
            "      table cell \"2\" enabled,visible 10,70 30x30\n"
            "      table cell \"电台2\" enabled,visible 40,70 100x30\n"
            "    table row \"3 电台3\" enabled,selectable 10,100 170x30 actions=select,activate\n"
            "      table cell \"3\" enabled 10,100 30x30\n"
            "      table cell \"电台3\" enabled 40,100 100x30\n" },
        { "page tabs make one tab list",
            [](SkinEngine& e, SkinControls&, plat::Hwnd h) {
                // The tabs are added one by one, and the list node above them is made by the tree:
                // it has no control of its own, and a second tab must join it rather than start
                // another list.
                e.addPageTab(h, "常规", {}, {}, 0, recordCall<Select>);
                e.addPageTab(h, "高级", {}, {}, 0, recordCall<Select>);
            },
            "  page tab list \"\" enabled,visible 0,0 32x32\n"
            "    page tab \"常规\" enabled,focusable,visible,selectable 0,0 32x32 actions=select\n"
            "    page tab \"高级\" enabled,focusable,visible,selectable 0,0 32x32 actions=select\n" },
        { "scroll bars and edits add nothing of their own",
            [](SkinEngine& e, SkinControls&, plat::Hwnd h) {
                e.addScrollBar(h, 10, 40, 100, recordCall<Scroll>, 0, {}, {});
            },
            "" },
    };
    return cases;
}

TEST_F(SkinAccessibleTest, EachKindAnswersItsRoleNameStatesValueAndActions)
{
    for (const TreeCase& c : treeCases()) {
        SCOPED_TRACE(c.what);
        // The registry is emptied and a new host made for each case, so numbering starts again and
        // a case's first control of a kind is number 1. Nothing left by an earlier case can then
        // show up in the outline.
        registry.clear();
        skinnedHost(300, 200);
        c.add(engine, controls, host);
        EXPECT_EQ(childrenOutline(tree()), c.outline);
        plat::destroyWindow(host);
    }
}

// An action and the pointer click it stands for: both on a fresh window with the same
// control, the callbacks they run and the tree they leave must be the same.
struct ActionCase {
    const char* what;
    std::function<void(SkinEngine&, SkinControls&, plat::Hwnd)> add;
    // The key names the node for the assistive action, while x and y are the point for the
    // pointer's click. Each point below is the centre of the node's rectangle, so both ways aim at
    // the same spot.
    uint32_t key;
    AccessibleAction action;
    int32_t x;
    int32_t y;
};

// The button covers 10,40 35x35. Its centre with integer division is 10 + 17 = 27 and 40 + 17 =
// 57, the point used in the cases below.
void onePictureButton(SkinEngine& e, SkinControls& c, plat::Hwnd h)
{
    const std::string id = e.addButton(h, 10, 40, 35, 35, "", recordCall<Click>, 0, {}, {}, 0, 0);
    c.buttonSetAccessibleName(h, id, "上个电台");
}

// Starts with value 0, so one click must turn it to 1. The centre of 54x54 at 10,40 is 37,67.
void playSwitch(SkinEngine& e, SkinControls& c, plat::Hwnd h)
{
    const std::string id = e.addSwitch(h, 10, 40, 54, 54, 0, {}, {}, recordCall<Change>);
    c.switchSetAccessibleNames(h, id, "播放", "停止");
}

// Two columns, so the part of a list view key that follows the number is row * 3, plus the column
// for a cell: row 2 is 6, and the first cell of row 1 is 4. Changing the number of columns here
// means changing the factor 3 in every key that uses this list.
void threeStations(SkinEngine& e, SkinControls&, plat::Hwnd h)
{
    e.addListView(h, 10, 40, 200, 60, stationRows(3), recordCall<Click>, 2, { 30, 100 }, 30, {}, 0, 0, 0, 0);
}

// A list box has no cells, so its item keys take the plain index: 2 is the second item, at 10,56
// 120x16, with its centre at 70,64.
void twoItems(SkinEngine& e, SkinControls&, plat::Hwnd h)
{
    e.addListBox(h, 10, 40, 150, 60, { { 1, "新闻", 0, "" }, { 2, "音乐", 0, "" } }, 1, recordCall<Click>, {},
        0, 0, 0);
}

const std::vector<ActionCase>& actionCases()
{
    static const std::vector<ActionCase> cases = {
        { "button click", onePictureButton, skinAccessibleKey(SkinKind::Button, 1), AccessibleAction::Click,
            27, 57 },
        { "button press", onePictureButton, skinAccessibleKey(SkinKind::Button, 1), AccessibleAction::Press,
            27, 57 },
        { "switch", playSwitch, skinAccessibleKey(SkinKind::SwitchControl, 1), AccessibleAction::Click, 37,
            67 },
        { "check box",
            [](SkinEngine& e, SkinControls&, plat::Hwnd h) {
                // With a width of 0 and a height of 18 the centre is 10,49, on the left edge of
                // the box. A wider rectangle would move the centre but leave this point a valid
                // hit.
                e.addCheckBox(h, 10, 40, "静音", 0, recordCall<Click>, 0, {}, {}, "");
            },
            skinAccessibleKey(SkinKind::CheckBox, 1), AccessibleAction::Click, 10, 49 },
        { "clickable picture",
            [](SkinEngine& e, SkinControls&, plat::Hwnd h) {
                e.addPicture(h, 40, 40, 20, 20, {}, recordCall<Click>, 0, 0, 0);
            },
            skinAccessibleKey(SkinKind::Picture, 1), AccessibleAction::Click, 50, 50 },
        { "star toggle",
            [](SkinEngine& e, SkinControls&, plat::Hwnd h) {
                e.addStarToggle(h, 10, 40, 0, {}, recordCall<Change>);
            },
            skinAccessibleKey(SkinKind::StarToggle, 1), AccessibleAction::Click, 25, 55 },
        { "list view row activated as a click on it", threeStations,
            skinAccessibleKey(SkinKind::ListView, 1, 2 * 3), AccessibleAction::Activate, 95, 85 },
        { "list box item activated as a click on it", twoItems, skinAccessibleKey(SkinKind::ListBox, 1, 2),
            AccessibleAction::Activate, 70, 64 },
    };
    return cases;
}

TEST_F(SkinAccessibleTest, ActionsRunWhatThePointersClickRuns)
{
    for (const ActionCase& c : actionCases()) {
        SCOPED_TRACE(c.what);
        registry.clear();
        skinnedHost(300, 200);
        c.add(engine, controls, host);
        (void)tree(); // the painter sets some sizes on the first paint in the real program
        click(c.x, c.y);
        // A copy, not a reference, because the record is cleared before the second half fills it
        // again.
        const std::vector<Call> byPointer = calls();
        const std::string afterPointer = childrenOutline(tree());
        // Without this, a click that missed the control would give an empty record, and an action
        // that also did nothing would compare equal to it.
        ASSERT_FALSE(byPointer.empty());
        plat::destroyWindow(host);

        // The second half must start from the same state as the first. On the old window the
        // switch would already be on and the rows selected, and the action would then run from a
        // different value.
        calls().clear();
        registry.clear();
        skinnedHost(300, 200);
        c.add(engine, controls, host);
        EXPECT_EQ(backend.invokeAccessibleAction(host, c.key, c.action), 1);
        EXPECT_EQ(calls(), byPointer);
        EXPECT_EQ(childrenOutline(tree()), afterPointer);
        plat::destroyWindow(host);
        calls().clear();
    }
}

TEST_F(SkinAccessibleTest, SwitchNameFollowsItsValueAndTheChangeIsNoticed)
{
    skinnedHost(300, 200);
    playSwitch(engine, controls, host);
    // The key is made of the kind and the number, not of the name, so it must still find the
    // switch after the name has changed.
    const uint32_t key = skinAccessibleKey(SkinKind::SwitchControl, 1);
    AccessibleNode root = tree();
    ASSERT_NE(plat::findAccessibleNode(root, plat::AccessibleRole::ToggleButton, "播放"), nullptr);
    // Cleared after the set-up, so that whatever notice is found at the end was caused by the
    // action.
    backend.accessibleNotices().clear();
    EXPECT_EQ(backend.invokeAccessibleAction(host, key, AccessibleAction::Click), 1);
    root = tree();
    // stop points into root, so root must not be read again while it is in use. That is why the
    // tree is assigned first and searched afterwards.
    const AccessibleNode* stop = plat::findAccessibleNode(root, plat::AccessibleRole::ToggleButton, "停止");
    ASSERT_NE(stop, nullptr);
    EXPECT_EQ(stop->key, key);
    EXPECT_NE(stop->states & plat::AccessibleChecked, 0u);
    EXPECT_FALSE(backend.accessibleNotices().empty());
    EXPECT_EQ(backend.accessibleNotices().back().key, key);
}

TEST_F(SkinAccessibleTest, RepaintedChangesAreNoticedWithTheirKind)
{
    skinnedHost(300, 200);
    const std::string label
        = engine.addLabel(host, 10, 40, 140, 20, "选择你喜欢的电台吧", nullptr, {}, 0, 0, 0, 0, 1);
    controls.labelSetLive(host, label, 1);
    const std::string slider = engine.addSlider(host, 10, 80, 100, 35, recordCall<Change>, 0, 0, 0, 0, {});
    threeStations(engine, controls, host);
    using Notice = plat::HeadlessBackend::AccessibleNotice;
    // A change and the one notice it must cause. The cases run in order on the same host and their
    // effects add up; the label check after the loop relies on the text set by the first.
    struct NoticeCase {
        const char* what;
        std::function<void()> change;
        Notice notice;
    };
    const std::vector<NoticeCase> cases = {
        { "status text", [&] { controls.labelSetText(host, label, "正在连接"); },
            { host, skinAccessibleKey(SkinKind::Label, 1), plat::AccessibleChange::Text } },
        { "slider value", [&] { controls.sliderSetValue(host, slider, 60); },
            { host, skinAccessibleKey(SkinKind::Slider, 1), plat::AccessibleChange::Value } },
        { "rows selected by the keys", [&] { send(plat::WM_KEYDOWN, plat::VK_DOWN); },
            { host, skinAccessibleKey(SkinKind::ListView, 1), plat::AccessibleChange::Children } },
    };
    for (const NoticeCase& c : cases) {
        SCOPED_TRACE(c.what);
        backend.accessibleNotices().clear();
        c.change();
        // Compares the whole list, so a second notice for the same change, or one for a control
        // that did not change, fails as well.
        EXPECT_EQ(backend.accessibleNotices(), std::vector<Notice> { c.notice });
    }
    const AccessibleNode root = tree();
    const AccessibleNode* status = plat::findAccessibleNode(root, plat::AccessibleRole::Label, "正在连接");
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->live, plat::AccessibleLive::Polite);
}

TEST_F(SkinAccessibleTest, ActionsOnUnknownOrDisabledNodesAreRefused)
{
    skinnedHost(300, 200);
    engine.addButton(host, 80, 40, 60, 24, "取消", recordCall<Click>, -1, {}, {}, 0, 0);
    threeStations(engine, controls, host);
    // Button 1 exists but is disabled; button 2 was never added. Both must answer 0.
    EXPECT_EQ(
        backend.invokeAccessibleAction(host, skinAccessibleKey(SkinKind::Button, 1), AccessibleAction::Click),
        0);
    EXPECT_EQ(
        backend.invokeAccessibleAction(host, skinAccessibleKey(SkinKind::Button, 2), AccessibleAction::Click),
        0);
    // A row past the list's rows, a cell, and a selection asked of the table itself.
    EXPECT_EQ(backend.invokeAccessibleAction(
                  host, skinAccessibleKey(SkinKind::ListView, 1, 4 * 3), AccessibleAction::Activate),
        0);
    EXPECT_EQ(backend.invokeAccessibleAction(
                  host, skinAccessibleKey(SkinKind::ListView, 1, 3 + 1), AccessibleAction::Select),
        0);
    EXPECT_EQ(backend.invokeAccessibleAction(
                  host, skinAccessibleKey(SkinKind::ListView, 1), AccessibleAction::Select),
        0);
    // A key that was not made by skinAccessibleKey must be refused like the others.
    EXPECT_EQ(backend.invokeAccessibleAction(host, 0x7u, AccessibleAction::Click), 0);
    // One check for all the refusals above: an action that answered 0 but still ran a callback
    // would be caught here.
    EXPECT_TRUE(calls().empty());
}

TEST_F(SkinAccessibleTest, ARowOutOfViewIsScrolledInBeforeItIsClicked)
{
    skinnedHost(300, 200);
    threeStations(engine, controls, host);
    // Row 3 has the key part 3 * 3 = 9 and starts at y 100, below the two rows on show. A click at
    // its unscrolled place would miss the list, so the action has to scroll first.
    EXPECT_EQ(backend.invokeAccessibleAction(
                  host, skinAccessibleKey(SkinKind::ListView, 1, 3 * 3), AccessibleAction::Activate),
        1);
    EXPECT_EQ(window().controls.at<SkinListView>(1)->selectedRow, 3);
    EXPECT_EQ(callsTagged(Click).size(), 1u);
    EXPECT_EQ(backend.invokeAccessibleAction(
                  host, skinAccessibleKey(SkinKind::ListView, 1, 1 * 3), AccessibleAction::Select),
        1);
    EXPECT_EQ(window().controls.at<SkinListView>(1)->selectedRow, 1);
    // Selecting row 1 must scroll back up as well; offset 0 means the list stands at its top
    // again.
    EXPECT_EQ(window().controls.at<SkinListView>(1)->rowOffset, 0);
    EXPECT_EQ(callsTagged(Click).size(), 1u); // selecting runs no callback, as the keys do not
}

} // namespace
} // namespace enginetest

namespace enginetest {
namespace {

class SkinKeyboardFocusTest : public SkinEngineTest {
protected:
    // Sends the key to the host and returns the answer of its window procedure. It does not touch
    // the state of the modifier keys, so Shift has to be pressed separately.
    plat::Lresult key(uint32_t virtualKey) { return send(plat::WM_KEYDOWN, virtualKey); }
    // The reference holds a kind and a number counted from 1 within that kind. Number 0 means that
    // no drawn control has the focus.
    SkinControlRef focus() { return window().keyboardFocus; }
};

TEST_F(SkinKeyboardFocusTest, TabVisitsTheControlsThatTakeInputInCreationOrder)
{
    skinnedHost(300, 200);
    engine.addButton(host, 10, 40, 60, 24, "确定", recordCall<Click>, 0, {}, {}, 0, 0);
    engine.addLabel(host, 10, 70, 140, 20, "状态", nullptr, {}, 0, 0, 0, 0, 1); // takes no input
    engine.addSwitch(host, 10, 100, 54, 54, 0, {}, {}, recordCall<Change>);
    engine.addButton(host, 80, 40, 60, 24, "取消", recordCall<Click>, -1, {}, {}, 0, 0); // disabled
    engine.addListView(
        host, 100, 100, 150, 60, stationRows(2), recordCall<Click>, 2, { 30, 90 }, 30, {}, 0, 0, 0, 0);
    // Four Tabs for three stops: the last entry is the first button again, which shows that the
    // order wraps round. The label and the disabled button must be passed over without using up a
    // key press.
    const std::vector<SkinControlRef> expected = { { SkinKind::Button, 1 }, { SkinKind::SwitchControl, 1 },
        { SkinKind::ListView, 1 }, { SkinKind::Button, 1 } };
    for (const SkinControlRef& next : expected) {
        EXPECT_EQ(key(plat::VK_TAB), 0);
        EXPECT_EQ(focus(), next);
    }
    // Shift is held only around this one Tab. From the first button, going back must wrap to the
    // list view, the last stop. The release matters because a Shift left down would count for
    // later keys too.
    plat::keyPress(plat::VK_SHIFT, plat::ModifierShift);
    key(plat::VK_TAB);
    plat::keyRelease(plat::VK_SHIFT, 0);
    EXPECT_EQ(focus(), (SkinControlRef { SkinKind::ListView, 1 }));
    // The focused node is the one the tree says is focused.
    const AccessibleNode root = [&] {
        AccessibleNode r;
        backend.accessibleTree(host, r);
        return r;
    }();
    // Searched by key this time, so the test does not depend on the table having a name.
    const AccessibleNode* table = plat::findAccessibleNode(root, skinAccessibleKey(SkinKind::ListView, 1));
    ASSERT_NE(table, nullptr);
    EXPECT_NE(table->states & plat::AccessibleFocused, 0u);
    // A focused list takes its own keys: Down selects, Enter clicks the row.
    const int32_t selected = window().controls.at<SkinListView>(1)->selectedRow;
    // The starting row is read beforehand instead of assumed, so only the step of one is checked.
    // The single Click must come from Enter, since moving the selection runs no callback.
    key(plat::VK_DOWN);
    key(plat::VK_RETURN);
    EXPECT_EQ(window().controls.at<SkinListView>(1)->selectedRow, selected + 1);
    EXPECT_EQ(callsTagged(Click).size(), 1u);
}

TEST_F(SkinKeyboardFocusTest, SpaceAndEnterClickTheFocusedControlAndPassWithoutFocus)
{
    skinnedHost(300, 200);
    engine.addButton(host, 10, 40, 60, 24, "确定", recordCall<Click>, 0, {}, {}, 0, 0);
    engine.addSwitch(host, 10, 100, 54, 54, 0, {}, {}, recordCall<Change>);
    // No focus yet: the keys are the host's, as before.
    key(plat::VK_SPACE);
    // Both keys are tried before any Tab, so neither may fall back to the first button when
    // nothing has the focus.
    key(plat::VK_RETURN);
    EXPECT_TRUE(calls().empty());
    key(plat::VK_TAB);
    key(plat::VK_SPACE);
    EXPECT_EQ(callsTagged(Click).size(), 1u);
    key(plat::VK_TAB);
    // The second Tab has moved on to the switch, so Enter must turn its value from 0 to 1. Between
    // them the two halves try Space on a button and Enter on a switch.
    key(plat::VK_RETURN);
    EXPECT_EQ(window().controls.at<SkinSwitch>(1)->value, 1);
}

TEST_F(SkinKeyboardFocusTest, TabHandsTheFocusToATextBoxOnTheWay)
{
    skinnedHost(300, 200);
    engine.addButton(host, 10, 40, 60, 24, "搜索", recordCall<Click>, 0, {}, {}, 0, 0);
    engine.addEdit(host, 10, 80, 200, 24, "", 0, 0, 0, 0, recordCall<Char>, 0, 0, 0xFFFFFF, 0, 12, "");
    key(plat::VK_TAB);
    EXPECT_EQ(focus(), (SkinControlRef { SkinKind::Button, 1 }));
    key(plat::VK_TAB);
    // A text box is a real child window. The drawn focus is given up, number 0, and the system
    // focus goes to the edit window; if both were kept, two controls would seem to have the focus
    // at once.
    EXPECT_EQ(focus().number, 0);
    EXPECT_EQ(plat::getFocus(), window().controls.at<SkinEdit>(1)->editWindow);
}

// The mark: a 1-pixel dotted rectangle one pixel inside the focused button, nothing
// else changed; Tab on round to no other control leaves the old picture back.
TEST_F(SkinKeyboardFocusTest, TheFocusMarkIsADottedRectangleInsideTheControlOnly)
{
    skinnedHost(200, 120);
    engine.addButton(host, 20, 40, 60, 24, "确定", recordCall<Click>, 0, {}, {}, 0, 0);
    engine.addButton(host, 100, 40, 60, 24, "取消", recordCall<Click>, 0, {}, {}, 0, 0);
    // Paints once before the first picture is taken. Otherwise the comparison would count the
    // ordinary first paint as changes made by the focus.
    send(plat::WM_PAINT);
    auto pixels = [&] {
        std::vector<plat::Colorref> all;
        // Row by row over the 200x120 host, so pixel x,y is at index y * 200 + x. The comparisons
        // below use the same formula and must change together with the host's size.
        for (int32_t y = 0; y < 120; ++y)
            for (int32_t x = 0; x < 200; ++x)
                all.push_back(backend.windowPixel(host, x, y));
        return all;
    };
    const std::vector<plat::Colorref> unfocused = pixels();
    key(plat::VK_TAB);
    const std::vector<plat::Colorref> focused = pixels();
    int32_t changedOutsideTheEdge = 0;
    int32_t changedOnTheEdge = 0;
    for (int32_t y = 0; y < 120; ++y) {
        for (int32_t x = 0; x < 200; ++x) {
            const std::size_t at = static_cast<std::size_t>(y * 200 + x);
            if (focused[at] == unfocused[at])
                continue;
            // The button covers x 20..79 and y 40..63. One pixel further in gives 21..78 and
            // 41..62, and a pixel is on the mark if it lies on one of these four lines within that
            // range.
            const bool edge
                = x >= 21 && x <= 78 && y >= 41 && y <= 62 && (x == 21 || x == 78 || y == 41 || y == 62);
            ++(edge ? changedOnTheEdge : changedOutsideTheEdge);
        }
    }
    EXPECT_EQ(changedOutsideTheEdge, 0);
    // The rectangle's outline has 2 * 58 + 2 * 22 - 4 = 156 pixels. The limit is far lower because
    // a dot whose colour equals what was already there does not count as changed.
    EXPECT_GT(changedOnTheEdge, 40);
    // Alternate dots: the window's text colour at even steps from the corner, white between.
    const plat::Colorref text = static_cast<plat::Colorref>(window().textStyle.textColour) & 0xFFFFFFu;
    EXPECT_EQ(backend.windowPixel(host, 21, 41), text);
    EXPECT_EQ(backend.windowPixel(host, 23, 41), text);
    EXPECT_EQ(backend.windowPixel(host, 22, 41), 0xFFFFFFu);
    key(plat::VK_TAB); // to the second button: the first looks as before
    const std::vector<plat::Colorref> moved = pixels();
    // The area takes in the first button with a margin and ends at x 89, before the second button
    // at x 100, where the mark has moved and the picture rightly differs.
    for (int32_t y = 30; y < 70; ++y)
        for (int32_t x = 10; x < 90; ++x)
            EXPECT_EQ(moved[static_cast<std::size_t>(y * 200 + x)],
                unfocused[static_cast<std::size_t>(y * 200 + x)])
                << x << "," << y;
}

} // namespace
} // namespace enginetest
