// The control operations: every operation's not-found result, and the single-value
// kinds (texts, enabled states, values, check boxes, spin-box ranges, pictures).
#include "tests/skin/skin_controls_fixture.h"

#include <cstdio>
#include <functional>

namespace {

using skintest::imageOf;
using skintest::imageText;
using skintest::made;
using skintest::Repaint;
using skintest::repaintLog;
using skintest::SkinControlsTest;

// Results rendered as text, so one table holds every result type.
std::string render(int32_t value) { return "i:" + std::to_string(value); }
std::string render(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "f:%g", static_cast<double>(value));
    return text;
}
std::string render(const std::string& value) { return "t:" + value; }
std::string render(const SkinImage& value) { return "b:" + std::to_string(value.size()); }

using Call = std::function<std::string(const SkinControls&, plat::Hwnd, const std::string&)>;

struct OperationCase {
    const char* name;
    int32_t kind; // -1: the caption-button operations, which take no id
    Call call;
    std::string notFound;
};

// Outputs of the item getters start as sentinels; a not-found call leaves them.
std::string itemGetter(
    int32_t result, const std::string& text, int32_t value, int32_t value2, const std::string& text2)
{
    return render(result) + "|" + text + "|" + std::to_string(value) + "|" + std::to_string(value2) + "|"
        + text2;
}

// Every operation of the table, in table order.
const std::vector<OperationCase>& operations()
{
    using H = plat::Hwnd;
    using S = const std::string&;
    using C = const SkinControls&;
    static const std::vector<OperationCase> cases = {
        { "minimizeWindow", -1, [](C c, H h, S) { return render(c.minimizeWindow(h)); }, "i:0" },
        { "toggleMaximize", -1, [](C c, H h, S) { return render(c.toggleMaximize(h)); }, "i:0" },
        { "closeWindow", -1, [](C c, H h, S) { return render(c.closeWindow(h)); }, "i:0" },
        { "editInsertText", 11, [](C c, H h, S id) { return render(c.editInsertText(h, id, "x", 0)); },
            "i:0" },
        { "editGetCaret", 11, [](C c, H h, S id) { return render(c.editGetCaret(h, id)); }, "i:-1" },
        { "editSetCaret", 11, [](C c, H h, S id) { return render(c.editSetCaret(h, id, 0, 0)); }, "i:0" },
        { "editFocus", 11, [](C c, H h, S id) { return render(c.editFocus(h, id)); }, "i:0" },
        { "editGetText", 11, [](C c, H h, S id) { return render(c.editGetText(h, id)); }, "t:" },
        { "editSetText", 11, [](C c, H h, S id) { return render(c.editSetText(h, id, "x")); }, "i:0" },
        { "editSetFont", 11,
            [](C c, H h, S id) {
                std::string face;
                return render(c.editSetFont(h, id, face, 12, 0, 0, 0, 0, 0, 0)) + "|" + face;
            },
            "i:0|" },
        { "editSetColors", 11, [](C c, H h, S id) { return render(c.editSetColors(h, id, 1, 2)); }, "i:0" },
        { "editSetReadOnly", 11, [](C c, H h, S id) { return render(c.editSetReadOnly(h, id, 1)); }, "i:0" },
        { "buttonSetText", 1, [](C c, H h, S id) { return render(c.buttonSetText(h, id, "x")); }, "i:0" },
        { "buttonGetText", 1, [](C c, H h, S id) { return render(c.buttonGetText(h, id)); }, "t:" },
        { "buttonSetDisabled", 1, [](C c, H h, S id) { return render(c.buttonSetDisabled(h, id, 1)); },
            "i:0" },
        { "buttonIsDisabled", 1, [](C c, H h, S id) { return render(c.buttonIsDisabled(h, id)); }, "i:0" },
        { "labelSetText", 0, [](C c, H h, S id) { return render(c.labelSetText(h, id, "x")); }, "i:0" },
        { "labelGetText", 0, [](C c, H h, S id) { return render(c.labelGetText(h, id)); }, "t:" },
        { "checkBoxSetChecked", 3, [](C c, H h, S id) { return render(c.checkBoxSetChecked(h, id, 1)); },
            "i:0" },
        { "checkBoxIsChecked", 3, [](C c, H h, S id) { return render(c.checkBoxIsChecked(h, id)); }, "i:0" },
        { "checkBoxSetText", 3, [](C c, H h, S id) { return render(c.checkBoxSetText(h, id, "x")); }, "i:0" },
        { "checkBoxGetText", 3, [](C c, H h, S id) { return render(c.checkBoxGetText(h, id)); }, "t:" },
        { "checkBoxSetDisabled", 3, [](C c, H h, S id) { return render(c.checkBoxSetDisabled(h, id, 1)); },
            "i:0" },
        { "checkBoxIsDisabled", 3, [](C c, H h, S id) { return render(c.checkBoxIsDisabled(h, id)); },
            "i:0" },
        { "comboBoxAddItem", 4,
            [](C c, H h, S id) { return render(c.comboBoxAddItem(h, id, "x", 1, 2, "y", 0)); }, "i:-1" },
        { "comboBoxRemoveItem", 4, [](C c, H h, S id) { return render(c.comboBoxRemoveItem(h, id, 1)); },
            "i:0" },
        { "comboBoxSetSelection", 4, [](C c, H h, S id) { return render(c.comboBoxSetSelection(h, id, 1)); },
            "i:0" },
        { "comboBoxGetItem", 4,
            [](C c, H h, S id) {
                std::string text = "T", text2 = "U";
                int32_t value = 7, value2 = 8;
                return itemGetter(
                    c.comboBoxGetItem(h, id, 1, text, value, value2, text2), text, value, value2, text2);
            },
            "i:0|T|7|8|U" },
        { "comboBoxGetSelection", 4, [](C c, H h, S id) { return render(c.comboBoxGetSelection(h, id)); },
            "i:-1" },
        { "comboBoxSetDisabled", 4, [](C c, H h, S id) { return render(c.comboBoxSetDisabled(h, id, 1)); },
            "i:0" },
        { "comboBoxIsDisabled", 4, [](C c, H h, S id) { return render(c.comboBoxIsDisabled(h, id)); },
            "i:0" },
        { "scrollBarSetDisabled", 5, [](C c, H h, S id) { return render(c.scrollBarSetDisabled(h, id, 1)); },
            "i:0" },
        { "scrollBarIsDisabled", 5, [](C c, H h, S id) { return render(c.scrollBarIsDisabled(h, id)); },
            "i:0" },
        { "textBlockSetText", 6, [](C c, H h, S id) { return render(c.textBlockSetText(h, id, "x")); },
            "i:0" },
        { "textBlockGetText", 6, [](C c, H h, S id) { return render(c.textBlockGetText(h, id)); }, "t:" },
        { "pictureSetImage", 7,
            [](C c, H h, S id) { return render(c.pictureSetImage(h, id, imageOf("png"))); }, "i:0" },
        { "pictureGetImage", 7, [](C c, H h, S id) { return render(c.pictureGetImage(h, id)); }, "b:0" },
        { "progressBarSetValue", 8, [](C c, H h, S id) { return render(c.progressBarSetValue(h, id, 5.0f)); },
            "i:0" },
        { "progressBarGetValue", 8, [](C c, H h, S id) { return render(c.progressBarGetValue(h, id)); },
            "f:-1" },
        { "spinBoxSetRange", 15,
            [](C c, H h, S id) { return render(c.spinBoxSetRange(h, id, 1.0f, 1, 2.0f, 1, 3.0f, 1)); },
            "i:0" },
        { "spinBoxGetRange", 15,
            [](C c, H h, S id) {
                float minimum = 9.0f, maximum = 9.0f, step = 9.0f;
                return render(c.spinBoxGetRange(h, id, &minimum, &maximum, &step)) + render(minimum)
                    + render(maximum) + render(step);
            },
            "i:0f:9f:9f:9" },
        { "spinBoxSetValue", 15, [](C c, H h, S id) { return render(c.spinBoxSetValue(h, id, 4.0f)); },
            "i:0" },
        { "spinBoxGetValue", 15, [](C c, H h, S id) { return render(c.spinBoxGetValue(h, id)); }, "f:-1" },
        { "spinBoxSetDisabled", 15, [](C c, H h, S id) { return render(c.spinBoxSetDisabled(h, id, 1)); },
            "i:0" },
        { "spinBoxIsDisabled", 15, [](C c, H h, S id) { return render(c.spinBoxIsDisabled(h, id)); }, "i:0" },
        { "ratingSetValue", 16, [](C c, H h, S id) { return render(c.ratingSetValue(h, id, 3)); }, "i:0" },
        { "ratingGetValue", 16, [](C c, H h, S id) { return render(c.ratingGetValue(h, id)); }, "f:-1" },
        { "ratingSetDisabled", 16, [](C c, H h, S id) { return render(c.ratingSetDisabled(h, id, 1)); },
            "i:0" },
        { "ratingIsDisabled", 16, [](C c, H h, S id) { return render(c.ratingIsDisabled(h, id)); }, "i:0" },
        { "switchSetValue", 13, [](C c, H h, S id) { return render(c.switchSetValue(h, id, 1)); }, "i:0" },
        { "switchGetValue", 13, [](C c, H h, S id) { return render(c.switchGetValue(h, id)); }, "i:0" },
        { "switchSetDisabled", 13, [](C c, H h, S id) { return render(c.switchSetDisabled(h, id, 1)); },
            "i:0" },
        { "switchIsDisabled", 13, [](C c, H h, S id) { return render(c.switchIsDisabled(h, id)); }, "i:0" },
        { "starToggleSetValue", 14, [](C c, H h, S id) { return render(c.starToggleSetValue(h, id, 1)); },
            "i:0" },
        { "starToggleGetValue", 14, [](C c, H h, S id) { return render(c.starToggleGetValue(h, id)); },
            "i:0" },
        { "starToggleSetDisabled", 14,
            [](C c, H h, S id) { return render(c.starToggleSetDisabled(h, id, 1)); }, "i:0" },
        { "starToggleIsDisabled", 14, [](C c, H h, S id) { return render(c.starToggleIsDisabled(h, id)); },
            "i:0" },
        { "sliderSetValue", 10, [](C c, H h, S id) { return render(c.sliderSetValue(h, id, 50)); }, "i:0" },
        { "sliderGetValue", 10, [](C c, H h, S id) { return render(c.sliderGetValue(h, id)); }, "i:-1" },
        { "sliderSetDisabled", 10, [](C c, H h, S id) { return render(c.sliderSetDisabled(h, id, 1)); },
            "i:0" },
        { "sliderIsDisabled", 10, [](C c, H h, S id) { return render(c.sliderIsDisabled(h, id)); }, "i:0" },
        { "listBoxAddItem", 9,
            [](C c, H h, S id) { return render(c.listBoxAddItem(h, id, "x", 1, 2, "y", 0)); }, "i:-1" },
        { "listBoxRemoveItem", 9, [](C c, H h, S id) { return render(c.listBoxRemoveItem(h, id, 1)); },
            "i:0" },
        { "listBoxSetSelection", 9, [](C c, H h, S id) { return render(c.listBoxSetSelection(h, id, 1)); },
            "i:0" },
        { "listBoxGetItem", 9,
            [](C c, H h, S id) {
                std::string text = "T", text2 = "U";
                int32_t value = 7, value2 = 8;
                return itemGetter(
                    c.listBoxGetItem(h, id, 1, text, value, value2, text2), text, value, value2, text2);
            },
            "i:0|T|7|8|U" },
        { "listBoxGetSelection", 9, [](C c, H h, S id) { return render(c.listBoxGetSelection(h, id)); },
            "i:-1" },
        { "listBoxSetDisabled", 9, [](C c, H h, S id) { return render(c.listBoxSetDisabled(h, id, 1)); },
            "i:0" },
        { "listBoxIsDisabled", 9, [](C c, H h, S id) { return render(c.listBoxIsDisabled(h, id)); }, "i:0" },
        { "listViewSetSelection", 2,
            [](C c, H h, S id) { return render(c.listViewSetSelection(h, id, 1, 1)); }, "i:0" },
        { "listViewGetSelection", 2,
            [](C c, H h, S id) { return render(c.listViewGetSelection(h, id, 1, 1)); }, "i:-1" },
        { "listViewSetCellText", 2,
            [](C c, H h, S id) { return render(c.listViewSetCellText(h, id, 1, 1, "x")); }, "i:0" },
        { "listViewGetCellText", 2, [](C c, H h, S id) { return render(c.listViewGetCellText(h, id, 1, 1)); },
            "t:" },
        { "listViewSetRowValue", 2,
            [](C c, H h, S id) { return render(c.listViewSetRowValue(h, id, 1, 2.0f)); }, "i:0" },
        { "listViewGetRowValue", 2, [](C c, H h, S id) { return render(c.listViewGetRowValue(h, id, 1)); },
            "f:-1" },
        { "listViewSetCellImage", 2,
            [](C c, H h, S id) { return render(c.listViewSetCellImage(h, id, 1, 1, imageOf("png"))); },
            "i:0" },
        { "listViewGetCellImage", 2,
            [](C c, H h, S id) { return render(c.listViewGetCellImage(h, id, 1, 1)); }, "b:0" },
        { "listViewSetRowChecked", 2,
            [](C c, H h, S id) { return render(c.listViewSetRowChecked(h, id, 1, 1)); }, "i:0" },
        { "listViewGetRowChecked", 2,
            [](C c, H h, S id) { return render(c.listViewGetRowChecked(h, id, 1)); }, "i:0" },
        { "listViewAddRow", 2,
            [](C c, H h, S id) {
                std::vector<std::string> texts { "a" };
                std::vector<SkinImage> images;
                int32_t result = c.listViewAddRow(h, id, texts, 1.0f, images, 0, 0, 0, 0, 0);
                // Not found: the caller's arrays are left as they were.
                return render(result) + "|" + std::to_string(texts.size()) + std::to_string(images.size());
            },
            "i:-1|10" },
        { "listViewRemoveRow", 2, [](C c, H h, S id) { return render(c.listViewRemoveRow(h, id, 1)); },
            "i:0" },
        { "listViewSetDisabled", 2, [](C c, H h, S id) { return render(c.listViewSetDisabled(h, id, 1)); },
            "i:0" },
        { "listViewIsDisabled", 2, [](C c, H h, S id) { return render(c.listViewIsDisabled(h, id)); },
            "i:0" },
        { "pageTabSelect", 12, [](C c, H h, S id) { return render(c.pageTabSelect(h, id, 1)); }, "i:0" },
        { "pageTabSetDisabled", 12, [](C c, H h, S id) { return render(c.pageTabSetDisabled(h, id, 1)); },
            "i:0" },
        { "pageTabIsDisabled", 12, [](C c, H h, S id) { return render(c.pageTabIsDisabled(h, id)); }, "i:0" },
    };
    return cases;
}

std::string kindId(int32_t kind) { return "k" + std::to_string(kind); }

// One control of every kind, kind k named "k<k>", each in its pressed or current state
// where it has one and with one entry where it holds entries, so any change would show.
class ControlsNotFoundTest : public SkinControlsTest {
protected:
    void addEveryKind(plat::Hwnd host)
    {
        SkinListView listView;
        listView.rows.push_back(SkinListRow { 3.0f, { imageOf("i") }, 0, 1, 0, 0, { "cell" }, "" });
        add(host, SkinLabel {}, kindId(0));
        add(host, SkinButton {}, kindId(1));
        add(host, listView, kindId(2));
        add(host, SkinCheckBox {}, kindId(3));
        add(host, made<SkinComboBox>([](auto& r) { r.items = { SkinItem { 1, "a", 2, "b" } }; }), kindId(4));
        add(host, SkinScrollBar {}, kindId(5));
        add(host, SkinTextBlock {}, kindId(6));
        add(host, SkinPicture {}, kindId(7));
        add(host, SkinProgressBar {}, kindId(8));
        add(host, made<SkinListBox>([](auto& r) { r.items = { SkinItem { 1, "a", 2, "b" } }; }), kindId(9));
        add(host, SkinSlider {}, kindId(10));
        add(host, SkinEdit {}, kindId(11));
        add(host, SkinPageTab {}, kindId(12));
        add(host, SkinSwitch {}, kindId(13));
        add(host, SkinStarToggle {}, kindId(14));
        add(host, SkinSpinBox {}, kindId(15));
        add(host, SkinRating {}, kindId(16));
    }
};

TEST_F(ControlsNotFoundTest, EveryOperationGivesItsNotFoundResultAndRepaintsNothing)
{
    plat::Hwnd host = skinnedHost();
    addEveryKind(host);
    plat::Hwnd stranger = makeHost();
    ASSERT_EQ(operations().size(), 85u);

    for (const OperationCase& operation : operations()) {
        SCOPED_TRACE(operation.name);
        // A window that is not skinned, and handle 0.
        for (plat::Hwnd unknown : { stranger, plat::Hwnd { 0 } })
            EXPECT_EQ(operation.call(controls, unknown, kindId(operation.kind)), operation.notFound);
        if (operation.kind >= 0) {
            // An id no control has, one that differs only in letter case, and the id
            // of a control of another kind.
            EXPECT_EQ(operation.call(controls, host, "nobody"), operation.notFound);
            EXPECT_EQ(
                operation.call(controls, host, "K" + std::to_string(operation.kind)), operation.notFound);
            EXPECT_EQ(operation.call(controls, host, kindId((operation.kind + 1) % skinKindCount)),
                operation.notFound);
        }
        EXPECT_TRUE(repaintLog().empty());
    }
    // Nothing was touched: the window is where it was, alive and not minimised.
    plat::Rect rect;
    ASSERT_EQ(plat::getWindowRect(stranger, rect), 1);
    EXPECT_EQ(rect, plat::rectFromSize(50, 50, 300, 200));
    EXPECT_EQ(plat::isIconic(stranger), 0);
    EXPECT_EQ(windowOf(host).controls.at<SkinComboBox>(1)->items.size(), 1u);
    EXPECT_EQ(windowOf(host).controls.at<SkinListView>(1)->rows.size(), 1u);
}

// Every operation on a found control, with the real painter repainting after each,
// once the window has been painted whole (before that nothing is drawn).
TEST_F(ControlsNotFoundTest, EveryOperationRunsWithTheRealPainter)
{
    usePainter();
    plat::Hwnd host = skinnedHost();
    addEveryKind(host);
    painter.paintWindow(1);
    for (const OperationCase& operation : operations()) {
        SCOPED_TRACE(operation.name);
        if (operation.name == std::string("closeWindow"))
            continue;
        repaintLog().clear();
        operation.call(controls, host, kindId(operation.kind));
        EXPECT_EQ(plat::isWindow(host), 1);
    }
    EXPECT_EQ(controls.closeWindow(host), 1);
    EXPECT_EQ(plat::isWindow(host), 0);
}

// --- texts ------------------------------------------------------------------------------

struct TextCase {
    const char* name;
    SkinKind kind;
    int32_t (SkinControls::*set)(plat::Hwnd, const std::string&, const std::string&) const;
    std::string (SkinControls::*get)(plat::Hwnd, const std::string&) const;
};

const TextCase textCases[] = {
    { "button", SkinKind::Button, &SkinControls::buttonSetText, &SkinControls::buttonGetText },
    { "label", SkinKind::Label, &SkinControls::labelSetText, &SkinControls::labelGetText },
    { "check box", SkinKind::CheckBox, &SkinControls::checkBoxSetText, &SkinControls::checkBoxGetText },
    { "text block", SkinKind::TextBlock, &SkinControls::textBlockSetText, &SkinControls::textBlockGetText },
};

using ControlTextTest = SkinControlsTest;

TEST_F(ControlTextTest, SetReplacesTheSecondControlsTextAndRepaintsIt)
{
    int32_t window = 0;
    plat::Hwnd other = skinnedHost();
    plat::Hwnd host = skinnedHost(&window);
    ASSERT_EQ(window, 2);
    add(other, SkinLabel {}, "b"); // the same id in another window is not touched
    add(host, made<SkinLabel>([](auto& r) { r.text = "旧"; }), "a");
    add(host, made<SkinLabel>([](auto& r) { r.text = "旧"; }), "b");
    add(host, made<SkinButton>([](auto& r) { r.text = "旧"; }), "a");
    add(host, made<SkinButton>([](auto& r) { r.text = "旧"; }), "b");
    add(host, made<SkinCheckBox>([](auto& r) { r.text = "旧"; }), "a");
    add(host, made<SkinCheckBox>([](auto& r) { r.text = "旧"; }), "b");
    add(host, made<SkinTextBlock>([](auto& r) { r.text = "旧"; }), "a");
    add(host, made<SkinTextBlock>([](auto& r) { r.text = "旧"; }), "b");

    for (const TextCase& c : textCases) {
        SCOPED_TRACE(c.name);
        repaintLog().clear();
        EXPECT_EQ((controls.*c.set)(host, "b", "正在缓冲"), 1);
        EXPECT_EQ((controls.*c.get)(host, "b"), "正在缓冲");
        EXPECT_EQ((controls.*c.get)(host, "a"), "旧");
        EXPECT_EQ(repaintLog(), (std::vector<Repaint> { { c.kind, 2, 2 } }));
        EXPECT_EQ((controls.*c.set)(host, "b", ""), 1);
        EXPECT_EQ((controls.*c.get)(host, "b"), "");
    }
    EXPECT_EQ(control<SkinLabel>(other, 1).text, "");
}

// --- enabled states ---------------------------------------------------------------------

struct DisabledCase {
    const char* name;
    SkinKind kind;
    int32_t (SkinControls::*set)(plat::Hwnd, const std::string&, int32_t) const;
    int32_t (SkinControls::*is)(plat::Hwnd, const std::string&) const;
    std::function<int32_t&(SkinWindowRecord&)> state;
};

template <class Record> std::function<int32_t&(SkinWindowRecord&)> stateOf()
{
    return [](SkinWindowRecord& w) -> int32_t& { return w.controls.at<Record>(1)->state; };
}

const std::vector<DisabledCase>& disabledCases()
{
    using C = SkinControls;
    static const std::vector<DisabledCase> cases = {
        { "button", SkinKind::Button, &C::buttonSetDisabled, &C::buttonIsDisabled, stateOf<SkinButton>() },
        { "check box", SkinKind::CheckBox, &C::checkBoxSetDisabled, &C::checkBoxIsDisabled,
            stateOf<SkinCheckBox>() },
        { "combo box", SkinKind::ComboBox, &C::comboBoxSetDisabled, &C::comboBoxIsDisabled,
            stateOf<SkinComboBox>() },
        { "scroll bar", SkinKind::ScrollBar, &C::scrollBarSetDisabled, &C::scrollBarIsDisabled,
            stateOf<SkinScrollBar>() },
        { "spin box", SkinKind::SpinBox, &C::spinBoxSetDisabled, &C::spinBoxIsDisabled,
            stateOf<SkinSpinBox>() },
        { "rating", SkinKind::Rating, &C::ratingSetDisabled, &C::ratingIsDisabled, stateOf<SkinRating>() },
        { "switch", SkinKind::SwitchControl, &C::switchSetDisabled, &C::switchIsDisabled,
            stateOf<SkinSwitch>() },
        { "star toggle", SkinKind::StarToggle, &C::starToggleSetDisabled, &C::starToggleIsDisabled,
            stateOf<SkinStarToggle>() },
        { "slider", SkinKind::Slider, &C::sliderSetDisabled, &C::sliderIsDisabled, stateOf<SkinSlider>() },
        { "list box", SkinKind::ListBox, &C::listBoxSetDisabled, &C::listBoxIsDisabled,
            stateOf<SkinListBox>() },
        { "list view", SkinKind::ListView, &C::listViewSetDisabled, &C::listViewIsDisabled,
            stateOf<SkinListView>() },
        { "page tab", SkinKind::PageTab, &C::pageTabSetDisabled, &C::pageTabIsDisabled,
            stateOf<SkinPageTab>() },
    };
    return cases;
}

using ControlDisabledTest = SkinControlsTest;

TEST_F(ControlDisabledTest, FlagOneDisablesAnyOtherFlagWritesNormalWhateverTheStateWas)
{
    plat::Hwnd host = skinnedHost();
    add(host, SkinButton {}, "c");
    add(host, SkinCheckBox {}, "c");
    add(host, SkinComboBox {}, "c");
    add(host, SkinScrollBar {}, "c");
    add(host, SkinSpinBox {}, "c");
    add(host, SkinRating {}, "c");
    add(host, SkinSwitch {}, "c");
    add(host, SkinStarToggle {}, "c");
    add(host, SkinSlider {}, "c");
    add(host, SkinListBox {}, "c");
    add(host, SkinListView {}, "c");
    add(host, SkinPageTab {}, "c");

    struct Step {
        int32_t before;
        int32_t flag;
        int32_t after;
    };
    const Step steps[] = { { 0, 1, -1 }, { 2, 1, -1 }, { -1, 1, -1 }, { -1, 0, 0 }, { 2, 0, 0 }, { 1, 0, 0 },
        { -1, 2, 0 }, { -1, -1, 0 } };
    for (const DisabledCase& c : disabledCases()) {
        for (const Step& step : steps) {
            SCOPED_TRACE(std::string(c.name) + " from " + std::to_string(step.before) + " flag "
                + std::to_string(step.flag));
            repaintLog().clear();
            c.state(windowOf(host)) = step.before;
            EXPECT_EQ((controls.*c.set)(host, "c", step.flag), 1);
            EXPECT_EQ(c.state(windowOf(host)), step.after);
            EXPECT_EQ((controls.*c.is)(host, "c"), step.after == -1 ? 1 : 0);
            EXPECT_EQ(repaintLog(), (std::vector<Repaint> { { c.kind, 1, 1 } }));
        }
    }
}

// --- check boxes --------------------------------------------------------------------------

using CheckBoxOperationsTest = SkinControlsTest;

TEST_F(CheckBoxOperationsTest, CheckedIsStateTwoAndDisablingLosesIt)
{
    plat::Hwnd host = skinnedHost();
    add(host, SkinCheckBox {}, "c");
    SkinCheckBox& box = control<SkinCheckBox>(host, 1);

    EXPECT_EQ(controls.checkBoxSetChecked(host, "c", 1), 1);
    EXPECT_EQ(box.state, 2);
    EXPECT_EQ(controls.checkBoxIsChecked(host, "c"), 1);
    EXPECT_EQ(repaintLog(), (std::vector<Repaint> { { SkinKind::CheckBox, 1, 1 } }));
    // Only 1 checks.
    EXPECT_EQ(controls.checkBoxSetChecked(host, "c", 2), 1);
    EXPECT_EQ(box.state, 0);
    EXPECT_EQ(controls.checkBoxIsChecked(host, "c"), 0);
    // "Unchecked after a click" is not checked.
    box.state = 1;
    EXPECT_EQ(controls.checkBoxIsChecked(host, "c"), 0);

    // Enabling a checked box, or disabling and enabling it, leaves it unchecked.
    controls.checkBoxSetChecked(host, "c", 1);
    EXPECT_EQ(controls.checkBoxSetDisabled(host, "c", 0), 1);
    EXPECT_EQ(controls.checkBoxIsChecked(host, "c"), 0);
    controls.checkBoxSetChecked(host, "c", 1);
    controls.checkBoxSetDisabled(host, "c", 1);
    EXPECT_EQ(controls.checkBoxIsChecked(host, "c"), 0);
    controls.checkBoxSetDisabled(host, "c", 0);
    EXPECT_EQ(box.state, 0);
}

// --- values ----------------------------------------------------------------------------------

using ControlValueTest = SkinControlsTest;

TEST_F(ControlValueTest, ValuesAreStoredUnclampedAndReadBackInTheirTypes)
{
    plat::Hwnd host = skinnedHost();
    add(host, SkinProgressBar {}, "v");
    add(host, made<SkinSpinBox>([](auto& r) {
        r.minimum = 0;
        r.maximum = 10;
        r.value = 1;
        r.step = 1;
    }),
        "v");
    add(host, SkinRating {}, "v");
    add(host, SkinSwitch {}, "v");
    add(host, SkinStarToggle {}, "v");
    add(host, SkinSlider {}, "v");

    EXPECT_EQ(controls.progressBarSetValue(host, "v", 37.5f), 1);
    EXPECT_FLOAT_EQ(controls.progressBarGetValue(host, "v"), 37.5f);
    EXPECT_EQ(controls.spinBoxSetValue(host, "v", 500.25f), 1); // far above the maximum
    EXPECT_FLOAT_EQ(controls.spinBoxGetValue(host, "v"), 500.25f);
    EXPECT_EQ(controls.ratingSetValue(host, "v", 3), 1);
    EXPECT_FLOAT_EQ(controls.ratingGetValue(host, "v"), 3.0f);
    EXPECT_EQ(controls.ratingSetValue(host, "v", 9), 1); // more than five stars
    EXPECT_FLOAT_EQ(controls.ratingGetValue(host, "v"), 9.0f);
    EXPECT_EQ(controls.switchSetValue(host, "v", 1), 1);
    EXPECT_EQ(controls.switchGetValue(host, "v"), 1);
    EXPECT_EQ(controls.switchSetValue(host, "v", 0), 1);
    EXPECT_EQ(controls.switchGetValue(host, "v"), 0);
    EXPECT_EQ(controls.starToggleSetValue(host, "v", 1), 1);
    EXPECT_EQ(controls.starToggleGetValue(host, "v"), 1);
    EXPECT_EQ(controls.sliderSetValue(host, "v", 42), 1);
    EXPECT_FLOAT_EQ(control<SkinSlider>(host, 1).value, 42.0f);
    EXPECT_EQ(controls.sliderGetValue(host, "v"), 42);

    const std::vector<Repaint> expected = { { SkinKind::ProgressBar, 1, 1 }, { SkinKind::SpinBox, 1, 1 },
        { SkinKind::Rating, 1, 1 }, { SkinKind::Rating, 1, 1 }, { SkinKind::SwitchControl, 1, 1 },
        { SkinKind::SwitchControl, 1, 1 }, { SkinKind::StarToggle, 1, 1 }, { SkinKind::Slider, 1, 1 } };
    EXPECT_EQ(repaintLog(), expected);
}

TEST_F(ControlValueTest, SliderValueIsTruncatedTowardZero)
{
    plat::Hwnd host = skinnedHost();
    add(host, SkinSlider {}, "s");
    struct Case {
        float stored;
        int32_t expected;
    };
    const Case cases[] = { { 2.9f, 2 }, { -2.9f, -2 }, { 0.99f, 0 }, { -0.5f, 0 }, { 100.0f, 100 },
        { 3.0e10f, 2147483647 }, { -3.0e10f, -2147483647 - 1 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        control<SkinSlider>(host, 1).value = c.stored;
        EXPECT_EQ(controls.sliderGetValue(host, "s"), c.expected);
    }
}

TEST_F(ControlValueTest, SpinBoxRangeSetsAndFillsOnlyWhatIsGiven)
{
    plat::Hwnd host = skinnedHost();
    add(host, made<SkinSpinBox>([](auto& r) {
        r.minimum = 1;
        r.maximum = 9;
        r.value = 5;
        r.step = 1;
    }),
        "s");

    EXPECT_EQ(controls.spinBoxSetRange(host, "s", -4.5f, 1, 99.0f, 0, 0.25f, 1), 1);
    const SkinSpinBox& box = control<SkinSpinBox>(host, 1);
    EXPECT_FLOAT_EQ(box.minimum, -4.5f);
    EXPECT_FLOAT_EQ(box.maximum, 9.0f); // not given
    EXPECT_FLOAT_EQ(box.step, 0.25f);
    EXPECT_FLOAT_EQ(box.value, 5.0f); // the range does not move the value
    EXPECT_EQ(repaintLog(), (std::vector<Repaint> { { SkinKind::SpinBox, 1, 1 } }));

    float minimum = 0, step = 0;
    EXPECT_EQ(controls.spinBoxGetRange(host, "s", &minimum, nullptr, &step), 1);
    EXPECT_FLOAT_EQ(minimum, -4.5f);
    EXPECT_FLOAT_EQ(step, 0.25f);
    EXPECT_EQ(controls.spinBoxGetRange(host, "s", nullptr, nullptr, nullptr), 1);
}

TEST_F(ControlValueTest, PictureImageIsACopyBothWays)
{
    plat::Hwnd host = skinnedHost();
    add(host, SkinPicture {}, "p");
    SkinImage bytes = imageOf("\x89PNG-bytes");
    EXPECT_EQ(controls.pictureSetImage(host, "p", bytes), 1);
    bytes[0] = 'X'; // the record kept its own copy
    EXPECT_EQ(imageText(controls.pictureGetImage(host, "p")), "\x89PNG-bytes");
    EXPECT_EQ(repaintLog(), (std::vector<Repaint> { { SkinKind::Picture, 1, 1 } }));
    EXPECT_EQ(controls.pictureSetImage(host, "p", SkinImage {}), 1);
    EXPECT_TRUE(controls.pictureGetImage(host, "p").empty());
}

TEST_F(ControlValueTest, OperationsReachTheWindowOfTheirHostAfterAnEarlierWindowIsPurged)
{
    plat::Hwnd first = skinnedHost();
    plat::Hwnd second = skinnedHost();
    add(second, SkinLabel {}, "l");
    windowOf(first).windowState = skinWindowDestroyed;
    registry.purgeDestroyed(0);

    EXPECT_EQ(controls.labelSetText(second, "l", "x"), 1);
    EXPECT_EQ(repaintLog(), (std::vector<Repaint> { { SkinKind::Label, 1, 1 } }));
    EXPECT_EQ(controls.labelSetText(first, "l", "x"), 0);
}

} // namespace
