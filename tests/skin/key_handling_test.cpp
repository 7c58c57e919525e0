// Keys and the wheel in skinned windows, through the window procedure of real headless
// hosts: the list keys walked step by step for each list kind, which list takes them,
// what is passed on to the host, the wheel's three rows a notch within the arrows'
// limits, and the pixels: a key's selection and a notch look exactly like a click's
// selection and three arrow steps.
#include "platform/core/focus.h"
#include "platform/core/keyboard.h"
#include "skin/engine/key_handling.h"
#include "tests/skin/skin_engine_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace enginetest;

std::vector<SkinItem> items(int count)
{
    std::vector<SkinItem> result;
    for (int i = 1; i <= count; ++i)
        result.push_back(SkinItem { 0, "item " + std::to_string(i), 0, "" });
    return result;
}

std::vector<SkinListRow> rows(int count)
{
    std::vector<SkinListRow> result(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        result[static_cast<std::size_t>(i)].cellTexts
            = { std::to_string(i + 1), "station " + std::to_string(i + 1), "FM", "play" };
    return result;
}

class KeyTest : public SkinEngineTest {
protected:
    // The station chooser's list at (6, 270), 386 x 222: six whole rows of 30.
    void addChooserList(int count)
    {
        engine.addListView(host, 6, 270, 386, 222, rows(count), recordCall<Click>, 4, { 30, 180, 90, 60 }, 30,
            SkinFont {}, 0, 0, 0, 0);
    }
    // Sends the key; true when the host's own procedure saw it (no list took it).
    bool key(uint32_t virtualKey)
    {
        plattest::messageLog().clear();
        send(plat::WM_KEYDOWN, virtualKey, 1);
        return !plattest::loggedMessages(host).empty()
            && plattest::loggedMessages(host).back() == plat::WM_KEYDOWN;
    }
    // Turns the wheel at a host point; true when the host's own procedure saw it.
    bool wheel(int32_t x, int32_t y, int32_t delta)
    {
        plattest::messageLog().clear();
        plat::Rect bounds;
        plat::getWindowRect(host, bounds);
        send(plat::WM_MOUSEWHEEL, static_cast<uint32_t>(static_cast<uint16_t>(delta)) << 16,
            plat::makePointLparam(bounds.left + x, bounds.top + y));
        return !plattest::loggedMessages(host).empty();
    }
    int paints() const
    {
        return static_cast<int>(std::count(plattest::messageLog().begin(), plattest::messageLog().end(),
            plattest::Logged { host, plat::WM_PAINT, 0, 0 }));
    }
    SkinListView& listView(int n = 1)
    {
        return window().controls.of<SkinListView>()[static_cast<std::size_t>(n) - 1];
    }
    SkinListBox& listBox() { return window().controls.of<SkinListBox>()[0]; }
    SkinComboBox& combo() { return window().controls.of<SkinComboBox>()[0]; }
};

struct Step {
    const char* name;
    uint32_t key;
    int32_t selected;
    int32_t offset;
};

TEST_F(KeyTest, ListViewKeysMoveTheSelectionAndScrollJustEnoughToShowIt)
{
    skinnedHost(400, 500);
    addChooserList(20);
    const Step steps[] = {
        { "Down with nothing selected: the first row", plat::VK_DOWN, 1, 0 },
        { "Down", plat::VK_DOWN, 2, 0 },
        { "End", plat::VK_END, 20, 14 },
        { "Up stays on the page", plat::VK_UP, 19, 14 },
        { "Down at the end", plat::VK_DOWN, 20, 14 },
        { "Down at the end again", plat::VK_DOWN, 20, 14 },
        { "Page Up", plat::VK_PRIOR, 14, 13 },
        { "Home", plat::VK_HOME, 1, 0 },
        { "Up at the top", plat::VK_UP, 1, 0 },
        { "Page Down: six rows on", plat::VK_NEXT, 7, 1 },
        { "Page Down", plat::VK_NEXT, 13, 7 },
        { "Page Up at row 13", plat::VK_PRIOR, 7, 6 },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        EXPECT_FALSE(key(step.key)); // taken: the host never sees it
        EXPECT_EQ(listView().selectedRow, step.selected);
        EXPECT_EQ(listView().rowOffset, step.offset);
    }
    EXPECT_TRUE(calls().empty()); // moving plays nothing
    EXPECT_EQ(listView().rows[6].checked, 0);

    EXPECT_FALSE(key(plat::VK_RETURN)); // as a click on row 7
    EXPECT_EQ(listView().rows[6].checked, 1);
    EXPECT_EQ(calls(), (std::vector<Call> { { Click, 1, 1, 0 } }));

    for (uint32_t other : { plat::VK_ESCAPE, plat::VK_SPACE, plat::VK_LEFT, static_cast<uint32_t>('Q') }) {
        SCOPED_TRACE(other);
        EXPECT_TRUE(key(other));
    }
}

TEST_F(KeyTest, EmptyOrDisabledListsTakeNoKeys)
{
    skinnedHost(400, 500);
    addChooserList(0);
    EXPECT_TRUE(key(plat::VK_DOWN));
    EXPECT_TRUE(key(plat::VK_RETURN)); // nothing selected: nothing to click
    EXPECT_EQ(listView().selectedRow, 0);

    registry.clear();
    skinnedHost(400, 500);
    addChooserList(5);
    listView().state = skinStateDisabled;
    EXPECT_TRUE(key(plat::VK_DOWN));
    EXPECT_EQ(listView().selectedRow, 0);
    EXPECT_TRUE(wheel(100, 300, -120));
    EXPECT_TRUE(calls().empty());
}

TEST_F(KeyTest, ListBoxKeysMoveItsSelectionSixItemsToAPage)
{
    skinnedHost(400, 300);
    // 100 high with 16-pixel items: 6 shown.
    engine.addListBox(host, 20, 100, 150, 100, items(10), 2, recordCall<Click>, SkinFont {}, 0, 0, 0);
    const Step steps[] = {
        { "Down", plat::VK_DOWN, 3, 0 },
        { "Page Down", plat::VK_NEXT, 9, 3 },
        { "End", plat::VK_END, 10, 4 },
        { "Home", plat::VK_HOME, 1, 0 },
        { "Up at the top", plat::VK_UP, 1, 0 },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        EXPECT_FALSE(key(step.key));
        EXPECT_EQ(listBox().selectedItem, step.selected);
        EXPECT_EQ(listBox().topItem, step.offset);
    }
    EXPECT_TRUE(calls().empty());
    EXPECT_FALSE(key(plat::VK_RETURN));
    EXPECT_EQ(calls(), (std::vector<Call> { { Click, 1, 1, 0 } }));
}

TEST_F(KeyTest, ComboBoxKeysMoveItsItemAndEnterAndEscapeOpenAndClose)
{
    skinnedHost(400, 300);
    engine.addComboBox(host, 100, 100, 120, items(10), 1, recordCall<Click>, 0, SkinImageSet {}, SkinFont {});
    combo().rect.height = 132;

    EXPECT_FALSE(key(plat::VK_DOWN)); // closed: the box shows the next item
    EXPECT_EQ(combo().selectedItem, 2);
    EXPECT_TRUE(key(plat::VK_ESCAPE)); // closed: Escape is the window's
    EXPECT_FALSE(key(plat::VK_RETURN)); // opens, as a click on it
    EXPECT_EQ(combo().state, skinStatePressed);
    EXPECT_EQ(calls(), (std::vector<Call> { { Click, 1, 1, 0 } }));

    EXPECT_FALSE(key(plat::VK_END));
    EXPECT_EQ(combo().selectedItem, 10);
    EXPECT_EQ(combo().topItem, 4);
    EXPECT_FALSE(key(plat::VK_PRIOR));
    EXPECT_EQ(combo().selectedItem, 4);
    EXPECT_EQ(combo().topItem, 3);

    EXPECT_FALSE(key(plat::VK_ESCAPE)); // closes without a click
    EXPECT_EQ(combo().state, skinStateNormal);
    EXPECT_EQ(paints(), 1); // the closed list is wiped
    EXPECT_EQ(calls().size(), 1u);

    key(plat::VK_RETURN);
    EXPECT_FALSE(key(plat::VK_RETURN)); // open: closes on its selection
    EXPECT_EQ(combo().state, skinStateHover);
    EXPECT_EQ(combo().selectedItem, 4);
    EXPECT_EQ(paints(), 1);
    EXPECT_EQ(calls().size(), 3u);
}

TEST_F(KeyTest, KeysGoToTheLastListPressedElseTheFirstListView)
{
    skinnedHost(400, 500);
    engine.addListBox(host, 20, 40, 150, 100, items(10), 0, recordCall<Click>, SkinFont {}, 0, 0, 0);
    addChooserList(20);
    const std::string editId
        = engine.addEdit(host, 200, 40, 150, 24, "", 0, 0, 0, 0, nullptr, 0, 0, 0, 0, 0, "");
    const plat::Hwnd edit = window().controls.of<SkinEdit>()[0].editWindow;

    key(plat::VK_DOWN);
    EXPECT_EQ(listView().selectedRow, 1);
    EXPECT_EQ(listBox().selectedItem, 0);

    plat::setFocus(edit);
    press(30, 50); // the list box takes the keys, and the keyboard from the text box
    EXPECT_EQ(plat::getFocus(), host);
    key(plat::VK_DOWN);
    EXPECT_EQ(listBox().selectedItem, 1);
    EXPECT_EQ(listView().selectedRow, 1);

    press(300, 200); // nothing there: the list box keeps the keys
    key(plat::VK_END);
    EXPECT_EQ(listBox().selectedItem, 10);
    listBox().state = skinStateDisabled; // a disabled key list takes nothing
    EXPECT_TRUE(key(plat::VK_HOME));
    EXPECT_EQ(listView().selectedRow, 1);

    press(100, 300);
    key(plat::VK_END);
    EXPECT_EQ(listView().selectedRow, 20);
}

TEST_F(KeyTest, TheWheelScrollsTheListUnderThePointerThreeRowsANotchWithinTheArrowsLimits)
{
    skinnedHost(400, 500);
    addChooserList(20); // 14 rows to scroll
    engine.addListBox(host, 20, 40, 150, 100, items(10), 0, recordCall<Click>, SkinFont {}, 0, 0, 0);
    struct Case {
        const char* name;
        int32_t x, y, delta;
        bool passedOn;
        int32_t rowOffset, topItem;
    };
    const Case cases[] = {
        { "list view, a notch down", 100, 300, -120, false, 3, 0 },
        { "two notches down", 100, 300, -240, false, 9, 0 },
        { "down past the end", 100, 300, -600, false, 14, 0 },
        { "a notch up", 100, 300, 120, false, 11, 0 },
        { "far up", 100, 300, 3600, false, 0, 0 },
        { "over its arrows too", 380, 480, -120, false, 3, 0 },
        { "a part of a notch does nothing", 100, 300, -60, true, 3, 0 },
        { "list box, a notch down", 30, 50, -120, false, 3, 3 },
        { "list box, past its end", 30, 50, -120, false, 3, 4 },
        { "nothing under the pointer", 300, 100, -120, true, 3, 4 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(wheel(c.x, c.y, c.delta), c.passedOn);
        EXPECT_EQ(listView().rowOffset, c.rowOffset);
        EXPECT_EQ(listBox().topItem, c.topItem);
    }
    EXPECT_TRUE(calls().empty()); // the wheel clicks nothing
}

TEST_F(KeyTest, TheWheelScrollsAnOpenComboListOnly)
{
    skinnedHost(400, 300);
    engine.addComboBox(host, 100, 100, 120, items(10), 1, recordCall<Click>, 0, SkinImageSet {}, SkinFont {});
    combo().rect.height = 132;
    EXPECT_TRUE(wheel(110, 150, -120));
    EXPECT_EQ(combo().topItem, 0);
    combo().state = skinStatePressed;
    EXPECT_FALSE(wheel(110, 150, -120));
    EXPECT_EQ(combo().topItem, 3);
    EXPECT_FALSE(wheel(110, 150, -120));
    EXPECT_EQ(combo().topItem, 4); // ten items, six shown
    EXPECT_EQ(combo().state, skinStatePressed);
    EXPECT_TRUE(calls().empty());
}

// Keys and the wheel repaint through the same painter as the pointer: the pictures match.
class KeyPixelsTest : public KeyTest {
protected:
    std::vector<plat::Colorref> listPixels()
    {
        std::vector<plat::Colorref> pixels;
        for (int32_t y = 270; y < 270 + 222; ++y)
            for (int32_t x = 6; x < 6 + 386; ++x)
                pixels.push_back(backend.windowPixel(host, x, y));
        return pixels;
    }
    void freshList()
    {
        registry.clear();
        skinnedHost(400, 500);
        addChooserList(20);
        send(plat::WM_PAINT);
    }
};

TEST_F(KeyPixelsTest, AKeysSelectionLooksAsAClicksAndANotchAsThreeArrowSteps)
{
    freshList();
    const std::vector<plat::Colorref> unscrolled = listPixels();
    for (int i = 0; i < 3; ++i)
        click(6 + 386 - 15, 270 + 222 - 59 + 5); // the down arrow
    const std::vector<plat::Colorref> arrows = listPixels();
    EXPECT_NE(arrows, unscrolled);
    freshList();
    wheel(100, 300, -120);
    EXPECT_EQ(listPixels(), arrows);

    freshList();
    release(100, 270 + 30 + 15); // a click selects row 2 (rows without a check box show no mark)
    const std::vector<plat::Colorref> clicked = listPixels();
    freshList();
    ASSERT_EQ(listView().selectedRow, 1); // the painter shows a list's first row selected
    key(plat::VK_DOWN);
    EXPECT_EQ(listPixels(), clicked);
}

} // namespace
