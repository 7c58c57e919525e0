// The creation operations: "-1" and nothing touched for an unknown host, each kind's
// fixed sizes, defaults, clamps and inverted flags, the text box's native child (styles,
// placement, font, colours), the page tab's page window, and ControlId's form and
// uniqueness within a window.
#include "platform/core/edit_control.h"
#include "platform/gdi/font.h"
#include "skin/engine/control_id.h"
#include "tests/skin/skin_engine_fixture.h"

#include <gtest/gtest.h>
#include <regex>
#include <set>

namespace {

using namespace enginetest;
using ControlCreationTest = SkinEngineTest;

std::vector<SkinItem> items(int count) { return std::vector<SkinItem>(static_cast<std::size_t>(count)); }

// Every creation operation, called with plain arguments for the given host.
std::vector<std::string> createOneOfEach(const SkinEngine& engine, plat::Hwnd host, plat::Hwnd page)
{
    const SkinFont font;
    const SkinImageSet images;
    return {
        engine.addPageTab(host, "tab", SkinImage {}, font, page, nullptr),
        engine.addListView(host, 0, 0, 100, 100, {}, nullptr, 2, { 10 }, 30, font, 0, 0, 0, 0),
        engine.addEdit(host, 0, 0, 100, 24, "", 0, 0, 0, 0, nullptr, 0, 0, 0, 0, 0, ""),
        engine.addSlider(host, 0, 0, 100, 0.0f, nullptr, 0, 0, 0, 0, SkinImage {}),
        engine.addListBox(host, 0, 0, 100, 100, items(2), 0, nullptr, font, 0, 0, 0),
        engine.addStarToggle(host, 0, 0, 0, SkinImage {}, nullptr),
        engine.addSwitch(host, 0, 0, 0, 0, 0, SkinImage {}, SkinImage {}, nullptr),
        engine.addRating(host, 0, 0, 0, SkinImage {}, nullptr),
        engine.addSpinBox(host, 0, 0, 0.0f, 1.0f, 0.0f, 1.0f, SkinImage {}, nullptr, font),
        engine.addProgressBar(host, 0, 0, 100, 0.0f, SkinImage {}, nullptr, 0, 0, 0, 0, font),
        engine.addPicture(host, 0, 0, 10, 10, SkinImage {}, nullptr, 0, 0, 0),
        engine.addTextBlock(host, 0, 0, 10, 10, "", nullptr, font, 0, 0, 0),
        engine.addScrollBar(host, 0, 0, 60, nullptr, 0, images, images),
        engine.addComboBox(host, 0, 0, 100, items(2), 0, nullptr, 0, images, font),
        engine.addCheckBox(host, 0, 0, "", 0, nullptr, 0, images, font, ""),
        engine.addButton(host, 0, 0, 10, 10, "", nullptr, 0, images, font, 0, 0),
        engine.addLabel(host, 0, 0, 10, 10, "", nullptr, font, 0, 0, 0, 0, 0, nullptr),
    };
}

TEST_F(ControlCreationTest, AnUnknownHostGetsMinusOneAndNothingIsTouched)
{
    skinnedHost(300, 200);
    const plat::Hwnd stranger = makeWindow(0, 0, 50, 50);
    const plat::Hwnd page = makeWindow(10, 10, 20, 20);
    for (const std::string& id : createOneOfEach(engine, stranger, page))
        EXPECT_EQ(id, "-1");
    for (int32_t kind = 0; kind < skinKindCount; ++kind)
        EXPECT_EQ(window().controls.count(static_cast<SkinKind>(kind)), 0);
    EXPECT_TRUE(backend.editsCreated().empty());
    EXPECT_EQ(plat::getParent(page), 0u);
    EXPECT_EQ(plat::isWindowVisible(page), 1);
}

TEST_F(ControlCreationTest, EachOperationAppendsOneControlOfItsKindAndReturnsItsId)
{
    skinnedHost(300, 200);
    const std::vector<std::string> ids = createOneOfEach(engine, host, 0);
    const SkinKind kinds[] = { SkinKind::PageTab, SkinKind::ListView, SkinKind::Edit, SkinKind::Slider,
        SkinKind::ListBox, SkinKind::StarToggle, SkinKind::SwitchControl, SkinKind::Rating, SkinKind::SpinBox,
        SkinKind::ProgressBar, SkinKind::Picture, SkinKind::TextBlock, SkinKind::ScrollBar,
        SkinKind::ComboBox, SkinKind::CheckBox, SkinKind::Button, SkinKind::Label };
    for (const SkinKind kind : kinds)
        EXPECT_EQ(window().controls.count(kind), 1);
    EXPECT_EQ(window().controls.count(SkinKind::Edit), 1);
    EXPECT_EQ(lookup.findPageTab(1, ids[0]), 1);
    EXPECT_EQ(lookup.findEdit(1, ids[2]), 1);
    EXPECT_EQ(lookup.findLabel(1, ids[16]), 1);
    EXPECT_EQ(lookup.findButton(1, ids[15]), 1);
}

TEST_F(ControlCreationTest, FixedSizesDefaultsAndClamps)
{
    skinnedHost(300, 200);
    const SkinFont font;
    const SkinImageSet images;
    engine.addSwitch(host, 5, 6, 0, 0, 1, SkinImage {}, SkinImage {}, nullptr);
    engine.addSwitch(host, 5, 6, 54, 54, 1, SkinImage { 1 }, SkinImage { 2 }, nullptr);
    engine.addScrollBar(host, 5, 6, 40, nullptr, 0, images, images);
    engine.addScrollBar(host, 5, 6, 90, nullptr, -1, images, images);
    engine.addRating(host, 5, 6, 7, SkinImage {}, nullptr);
    engine.addRating(host, 5, 6, -2, SkinImage {}, nullptr);
    engine.addComboBox(host, 5, 6, 90, items(3), 5, nullptr, 0, images, font);
    engine.addComboBox(host, 5, 6, 90, items(3), 0, nullptr, 0, images, font);
    engine.addComboBox(host, 5, 6, 90, items(3), 3, nullptr, 2, images, font);
    engine.addListView(host, 5, 6, 386, 222, {}, nullptr, 4, { 30, 180 }, 30, font, 1, 0, 0, 77);
    engine.addSpinBox(host, 5, 6, 0.0f, 9.0f, 3.0f, 0.0f, SkinImage {}, nullptr, font);
    engine.addSpinBox(host, 5, 6, 0.0f, 9.0f, 3.0f, -0.00000005f, SkinImage {}, nullptr, font);
    engine.addSpinBox(host, 5, 6, 0.0f, 9.0f, 3.0f, 0.5f, SkinImage {}, nullptr, font);
    engine.addCheckBox(host, 5, 6, "a", 0, nullptr, 1, images, font, "");
    engine.addCheckBox(host, 5, 6, "b", 1, nullptr, 2, images, font, "g");
    engine.addLabel(host, 5, 6, 10, 10, "", nullptr, font, 0, 0, 0, 0, 0, nullptr);
    engine.addLabel(host, 5, 6, 10, 10, "", nullptr, font, 1, 0, 1, 0, 1, nullptr);
    engine.addSlider(host, 5, 6, 100, 42.5f, nullptr, 0, 0, 0, 0, SkinImage {});
    engine.addStarToggle(host, 5, 6, 1, SkinImage {}, nullptr);
    engine.addProgressBar(host, 5, 6, 100, 12.0f, SkinImage {}, nullptr, 1, 0, 0, 1, font);
    engine.addTextBlock(host, 5, 6, 10, 10, "t", nullptr, font, 2, 0, 0);
    engine.addPicture(host, 5, 6, 10, 10, SkinImage {}, nullptr, 1, 0, 0);

    const SkinControlTable& c = window().controls;
    EXPECT_EQ(c.of<SkinSwitch>()[0].rect, (SkinRect { 5, 6, 70, 30 }));
    EXPECT_EQ(c.of<SkinSwitch>()[1].rect, (SkinRect { 5, 6, 54, 54 }));
    EXPECT_EQ(c.of<SkinSwitch>()[1].imageOn, SkinImage { 1 });
    EXPECT_EQ(c.of<SkinSwitch>()[1].imageOff, SkinImage { 2 });
    EXPECT_EQ(c.of<SkinScrollBar>()[0].rect, (SkinRect { 5, 6, 30, 60 }));
    EXPECT_EQ(c.of<SkinScrollBar>()[1].rect, (SkinRect { 5, 6, 30, 90 }));
    EXPECT_EQ(c.of<SkinScrollBar>()[1].state, -1);
    EXPECT_EQ(c.of<SkinRating>()[0].value, 5);
    EXPECT_EQ(c.of<SkinRating>()[1].value, 0);
    EXPECT_EQ(c.of<SkinRating>()[0].rect, (SkinRect { 5, 6, 119, 30 }));
    EXPECT_EQ(c.of<SkinComboBox>()[0].selectedItem, 1);
    EXPECT_EQ(c.of<SkinComboBox>()[1].selectedItem, 0);
    EXPECT_EQ(c.of<SkinComboBox>()[2].selectedItem, 3);
    EXPECT_EQ(c.of<SkinComboBox>()[2].state, 2);
    EXPECT_EQ(c.of<SkinComboBox>()[0].rect, (SkinRect { 5, 6, 90, 0 }));
    const SkinListView& list = c.of<SkinListView>()[0];
    EXPECT_EQ(list.columnWidths, (std::vector<int32_t> { 30, 180, 0, 0 }));
    EXPECT_EQ(list.gridOn, 0);
    EXPECT_EQ(list.reserved, 77);
    EXPECT_EQ(list.rowHeight, 30);
    EXPECT_EQ(c.of<SkinSpinBox>()[0].step, 1.0f);
    EXPECT_EQ(c.of<SkinSpinBox>()[1].step, 1.0f);
    EXPECT_EQ(c.of<SkinSpinBox>()[2].step, 0.5f);
    EXPECT_EQ(c.of<SkinSpinBox>()[0].rect, (SkinRect { 5, 6, 50, 30 }));
    EXPECT_EQ(c.of<SkinCheckBox>()[0].state, skinStatePressed);
    EXPECT_EQ(c.of<SkinCheckBox>()[1].state, skinStateNormal); // only 1 means checked
    EXPECT_EQ(c.of<SkinCheckBox>()[1].group, "g");
    EXPECT_EQ(c.of<SkinCheckBox>()[0].rect, (SkinRect { 5, 6, 0, 18 }));
    EXPECT_EQ(c.of<SkinLabel>()[0].backColour, -1);
    EXPECT_EQ(c.of<SkinLabel>()[1].backColour, 0);
    EXPECT_EQ(c.of<SkinLabel>()[1].borderOn, 1);
    EXPECT_EQ(c.of<SkinLabel>()[1].centred, 1);
    EXPECT_EQ(c.of<SkinSlider>()[0].rect, (SkinRect { 5, 6, 100, 17 }));
    EXPECT_EQ(c.of<SkinSlider>()[0].value, 42.5f);
    EXPECT_EQ(c.of<SkinSlider>()[0].borderOn, 1);
    EXPECT_EQ(c.of<SkinStarToggle>()[0].rect, (SkinRect { 5, 6, 30, 30 }));
    const SkinProgressBar& bar = c.of<SkinProgressBar>()[0];
    EXPECT_EQ(bar.rect, (SkinRect { 5, 6, 100, 0 }));
    EXPECT_EQ(bar.borderOn, 0);
    EXPECT_EQ(bar.showPercent, 0);
    EXPECT_EQ(bar.value, 12.0f);
    EXPECT_EQ(c.of<SkinTextBlock>()[0].borderOn, 1); // 2 has its lowest bit clear
    EXPECT_EQ(c.of<SkinPicture>()[0].borderOn, 1);
}

TEST_F(ControlCreationTest, CallbacksLeftOutDoNothingAndGivenOnesAreKept)
{
    skinnedHost(300, 200);
    engine.addButton(host, 0, 0, 10, 10, "", nullptr, 0, SkinImageSet {}, SkinFont {}, 0, 0);
    engine.addButton(host, 0, 0, 10, 10, "", recordCall<Click>, 0, SkinImageSet {}, SkinFont {}, 0, 0);
    EXPECT_EQ(window().controls.of<SkinButton>()[0].onClick, skinNothing);
    EXPECT_EQ(window().controls.of<SkinButton>()[1].onClick, recordCall<Click>);
}

TEST_F(ControlCreationTest, TextBoxesCreateTheirNativeChildByType)
{
    struct Case {
        const char* name;
        int32_t type, readOnly, centred;
        uint32_t style;
        plat::Rect place; // host coordinates
    };
    const uint32_t base = 0x40000000u | 0x10000000u | 0x10000u | 0x100u;
    // At (10, 100), 120 x 30 with font size 12: k = 15 - 6 = 9.
    const Case cases[] = {
        { "single line", 0, 0, 0, base | 0x1000u | 0x80u, plat::rectFromSize(12, 109, 116, 20) },
        { "multi-line, read-only", 1, 1, 0, base | 0x800u | 4u | 0x200000u | 0x40u,
            plat::rectFromSize(12, 102, 116, 26) },
        { "password, centred", 2, 0, 1, base | 1u | 0x1000u | 0x20u, plat::rectFromSize(12, 109, 116, 20) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        registry.clear();
        skinnedHost(300, 200);
        const std::string id = engine.addEdit(
            host, 10, 100, 120, 30, "abc", c.type, c.readOnly, c.centred, 1, nullptr, 0, 0, 0, 0, 0, "");
        ASSERT_NE(id, "-1");
        const SkinEdit& edit = window().controls.of<SkinEdit>()[0];
        ASSERT_NE(edit.editWindow, 0u);
        EXPECT_EQ(plat::getParent(edit.editWindow), host);
        EXPECT_EQ(static_cast<uint32_t>(plat::getWindowLong(edit.editWindow, plat::GWL_STYLE)), c.style);
        EXPECT_EQ(plat::isWindowVisible(edit.editWindow), 1);
        EXPECT_EQ(plat::getWindowText(edit.editWindow), "abc");
        plat::Rect placed;
        plat::getWindowRect(edit.editWindow, placed);
        EXPECT_EQ(placed, offsetRect(c.place, 100, 100));
        EXPECT_EQ(edit.sideLine, 1);
        EXPECT_EQ(edit.borderOn, 1);

        // The window's default font, as the cell height in pixels, GB2312.
        const auto font
            = static_cast<plat::Hfont>(plat::sendMessage(edit.editWindow, plat::WM_GETFONT, 0, 0));
        plat::FontDescription description;
        ASSERT_EQ(plat::getFontDescription(font, description), 1);
        EXPECT_EQ(description.faceName, "宋体");
        EXPECT_EQ(description.height, 12);
        EXPECT_EQ(description.charSet, plat::GB2312_CHARSET);
        EXPECT_EQ(description.italic, 0u);
        plat::destroyWindow(host);
    }
}

TEST_F(ControlCreationTest, TextBoxColoursAndFontFallBackToTheWindowsSettings)
{
    SkinFrameStyle frame;
    frame.backgroundColour = 0x00ABCDEF;
    skinnedHost(300, 200, frame);
    engine.addEdit(host, 10, 100, 120, 30, "", 0, 0, 0, 0, nullptr, 1, 0, 0, 0, 0, "");
    engine.addEdit(host, 10, 140, 120, 30, "", 0, 0, 0, 0, nullptr, 0, 0, 0x111111, 0x222222, 20, "黑体");
    const SkinEdit& plain = window().controls.of<SkinEdit>()[0];
    const SkinEdit& chosen = window().controls.of<SkinEdit>()[1];
    EXPECT_EQ(plain.backColour, 0x00ABCDEF);
    EXPECT_EQ(plain.textColour, window().textStyle.textColour);
    EXPECT_EQ(plain.borderOn, 0);
    EXPECT_EQ(chosen.backColour, 0x111111);
    EXPECT_EQ(chosen.textColour, 0x222222);
    plat::FontDescription description;
    ASSERT_EQ(plat::getFontDescription(
                  static_cast<plat::Hfont>(plat::sendMessage(chosen.editWindow, plat::WM_GETFONT, 0, 0)),
                  description),
        1);
    EXPECT_EQ(description.faceName, "黑体");
    EXPECT_EQ(description.height, 20);
    // Font 20 in a 30-pixel box: k = 15 - 10 = 5.
    plat::Rect placed;
    plat::getWindowRect(chosen.editWindow, placed);
    EXPECT_EQ(placed, plat::rectFromSize(112, 245, 116, 24));
}

TEST_F(ControlCreationTest, ATextBoxOfAnUnknownTypeHasNoChild)
{
    skinnedHost(300, 200);
    EXPECT_NE(engine.addEdit(host, 10, 100, 120, 30, "", 3, 0, 0, 0, nullptr, 0, 0, 0, 0, 0, ""), "-1");
    EXPECT_EQ(window().controls.of<SkinEdit>()[0].editWindow, 0u);
    EXPECT_TRUE(backend.editsCreated().empty());
}

TEST_F(ControlCreationTest, APageTabAdoptsItsPageWindowBelowTheCaption)
{
    skinnedHost(300, 200);
    const plat::Hwnd page = makeWindow(500, 500, 20, 20);
    const std::string id
        = engine.addPageTab(host, "页一", SkinImage { 9 }, SkinFont {}, page, recordCall<Select>);
    const SkinPageTab& tab = window().controls.of<SkinPageTab>()[0];
    EXPECT_EQ(tab.id, id);
    EXPECT_EQ(tab.caption, "页一");
    EXPECT_EQ(tab.icon, SkinImage { 9 });
    EXPECT_EQ(tab.rect, (SkinRect { 0, 0, 32, 32 }));
    EXPECT_EQ(tab.pageWindow, page);
    EXPECT_EQ(tab.state, skinStateNormal);
    EXPECT_EQ(plat::getParent(page), host);
    EXPECT_EQ(plat::isWindowVisible(page), 0);
    plat::Rect placed;
    plat::getWindowRect(page, placed);
    EXPECT_EQ(placed, plat::rectFromSize(103, 183, 294, 114));
}

TEST(ControlId, TheDateAndTimeWithoutLeadingZerosThenLetterDigitLetterDigit)
{
    const std::regex form("(\\d{4})(\\d{1,2}){5}[A-Za-z][0-9][A-Za-z][0-9]");
    for (int i = 0; i < 50; ++i) {
        const std::string id = makeControlId();
        EXPECT_TRUE(std::regex_match(id, form)) << id;
        EXPECT_GE(id.size(), 13u);
        EXPECT_LE(id.size(), 18u);
        EXPECT_NE(id[4], '0') << id; // the month has no leading zero
    }
}

TEST_F(ControlCreationTest, IdsDifferWithinAKindOfAWindow)
{
    skinnedHost(300, 200);
    std::set<std::string> ids;
    for (int i = 0; i < 300; ++i)
        ids.insert(engine.addButton(host, 0, 0, 10, 10, "", nullptr, 0, SkinImageSet {}, SkinFont {}, 0, 0));
    EXPECT_EQ(ids.size(), 300u);
    for (const std::string& id : ids)
        EXPECT_NE(lookup.findButton(1, id), -1);
}

} // namespace
