// The control operations on entries: combo-box and list-box items, list-view rows and
// cells, and page-tab selection with its page windows.
#include "tests/skin/skin_controls_fixture.h"

#include <functional>

namespace {

using skintest::imageOf;
using skintest::imageText;
using skintest::made;
using skintest::Repaint;
using skintest::repaintLog;
using skintest::SkinControlsTest;

std::vector<SkinItem> threeItems()
{
    return { SkinItem { 1, "一", 10, "a" }, SkinItem { 2, "二", 20, "b" }, SkinItem { 3, "三", 30, "c" } };
}

std::string itemTexts(const std::vector<SkinItem>& items)
{
    std::string texts;
    for (const SkinItem& item : items)
        texts += item.text + ";";
    return texts;
}

// Combo boxes and list boxes share the item operations; each case runs for both.
struct ItemKind {
    const char* name;
    SkinKind kind;
    int32_t (SkinControls::*addItem)(plat::Hwnd, const std::string&, const std::string&, int32_t, int32_t,
        const std::string&, int32_t) const;
    int32_t (SkinControls::*removeItem)(plat::Hwnd, const std::string&, int32_t) const;
    int32_t (SkinControls::*getItem)(
        plat::Hwnd, const std::string&, int32_t, std::string&, int32_t&, int32_t&, std::string&) const;
    bool removeRepaints;
};

const ItemKind itemKinds[] = {
    { "combo box", SkinKind::ComboBox, &SkinControls::comboBoxAddItem, &SkinControls::comboBoxRemoveItem,
        &SkinControls::comboBoxGetItem, false },
    { "list box", SkinKind::ListBox, &SkinControls::listBoxAddItem, &SkinControls::listBoxRemoveItem,
        &SkinControls::listBoxGetItem, true },
};

class ItemOperationsTest : public SkinControlsTest {
protected:
    // A combo box and a list box named "x" holding the items, second of their kind.
    plat::Hwnd hostWith(const std::vector<SkinItem>& items)
    {
        plat::Hwnd host = skinnedHost();
        add(host, SkinComboBox {}, "first");
        add(host, SkinListBox {}, "first");
        add(host, made<SkinComboBox>([&](auto& r) { r.items = items; }), "x");
        add(host, made<SkinListBox>([&](auto& r) { r.items = items; }), "x");
        return host;
    }
    std::vector<SkinItem>& itemsOf(plat::Hwnd host, SkinKind kind)
    {
        return kind == SkinKind::ComboBox ? control<SkinComboBox>(host, 2).items
                                          : control<SkinListBox>(host, 2).items;
    }
};

TEST_F(ItemOperationsTest, AddPlacesTheItemByPosition)
{
    struct Case {
        const char* name;
        std::vector<SkinItem> items;
        int32_t position;
        int32_t result;
        std::string texts;
    };
    const Case cases[] = {
        { "append to an empty list", {}, 0, 1, "新;" },
        { "first of an empty list", {}, 1, 1, "新;" },
        { "append", threeItems(), 0, 4, "一;二;三;新;" },
        { "at the front", threeItems(), 1, 1, "新;一;二;三;" },
        { "in the middle", threeItems(), 2, 2, "一;新;二;三;" },
        { "just past the end", threeItems(), 4, 4, "一;二;三;新;" },
        { "beyond the end", threeItems(), 5, 5, "一;二;三;" },
        { "negative", threeItems(), -1, -1, "一;二;三;" },
        { "far beyond", threeItems(), 2147483647, 2147483647, "一;二;三;" },
    };
    for (const ItemKind& kind : itemKinds) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind.name) + ": " + c.name);
            plat::Hwnd host = hostWith(c.items);
            repaintLog().clear();
            EXPECT_EQ((controls.*kind.addItem)(host, "x", "新", 7, 8, "尾", c.position), c.result);
            EXPECT_EQ(itemTexts(itemsOf(host, kind.kind)), c.texts);
            // Repainted whether or not anything was inserted.
            EXPECT_EQ(repaintLog(), (std::vector<Repaint> { { kind.kind, registry.count(), 2 } }));
        }
    }
}

TEST_F(ItemOperationsTest, AddedItemKeepsAllFourFields)
{
    for (const ItemKind& kind : itemKinds) {
        SCOPED_TRACE(kind.name);
        plat::Hwnd host = hostWith(threeItems());
        ASSERT_EQ((controls.*kind.addItem)(host, "x", "新", 7, 8, "尾", 2), 2);
        std::string text, text2;
        int32_t value = 0, value2 = 0;
        EXPECT_EQ((controls.*kind.getItem)(host, "x", 2, text, value, value2, text2), 1);
        EXPECT_EQ(text, "新");
        EXPECT_EQ(value, 7);
        EXPECT_EQ(value2, 8);
        EXPECT_EQ(text2, "尾");
        EXPECT_EQ((controls.*kind.getItem)(host, "x", 3, text, value, value2, text2), 1);
        EXPECT_EQ(text, "二");
        EXPECT_EQ(value2, 20);
    }
}

TEST_F(ItemOperationsTest, GetOutsideTheItemsReturnsZeroAndLeavesTheOutputs)
{
    for (const ItemKind& kind : itemKinds) {
        for (int32_t item : { 0, 4, -1, -2147483647 - 1 }) {
            SCOPED_TRACE(std::string(kind.name) + " item " + std::to_string(item));
            plat::Hwnd host = hostWith(threeItems());
            std::string text = "T", text2 = "U";
            int32_t value = 5, value2 = 6;
            EXPECT_EQ((controls.*kind.getItem)(host, "x", item, text, value, value2, text2), 0);
            EXPECT_EQ(text + text2 + std::to_string(value) + std::to_string(value2), "TU56");
        }
    }
}

TEST_F(ItemOperationsTest, RemoveTakesOutOneItemAndAlwaysReturnsOne)
{
    struct Case {
        int32_t item;
        std::string texts;
    };
    const Case cases[] = { { 1, "二;三;" }, { 2, "一;三;" }, { 3, "一;二;" }, { 0, "一;二;三;" },
        { 4, "一;二;三;" }, { -1, "一;二;三;" } };
    for (const ItemKind& kind : itemKinds) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind.name) + " item " + std::to_string(c.item));
            plat::Hwnd host = hostWith(threeItems());
            repaintLog().clear();
            EXPECT_EQ((controls.*kind.removeItem)(host, "x", c.item), 1);
            EXPECT_EQ(itemTexts(itemsOf(host, kind.kind)), c.texts);
            // Only the list box repaints, and it does so also when nothing was removed.
            std::vector<Repaint> expected;
            if (kind.removeRepaints)
                expected.push_back({ kind.kind, registry.count(), 2 });
            EXPECT_EQ(repaintLog(), expected);
        }
    }
}

TEST_F(ItemOperationsTest, RemovingDoesNotMoveTheSelection)
{
    plat::Hwnd host = hostWith(threeItems());
    control<SkinComboBox>(host, 2).selectedItem = 3;
    control<SkinListBox>(host, 2).selectedItem = 3;
    control<SkinListBox>(host, 2).topItem = 2;
    controls.comboBoxRemoveItem(host, "x", 1);
    controls.listBoxRemoveItem(host, "x", 1);
    EXPECT_EQ(controls.comboBoxGetSelection(host, "x"), 3);
    EXPECT_EQ(controls.listBoxGetSelection(host, "x"), 3);
    EXPECT_EQ(control<SkinListBox>(host, 2).topItem, 2);
}

TEST_F(ItemOperationsTest, SelectionIsStoredUncheckedAndTheListBoxScrollsToIt)
{
    plat::Hwnd host = hostWith(threeItems());
    EXPECT_EQ(controls.comboBoxSetSelection(host, "x", 99), 1);
    EXPECT_EQ(controls.comboBoxGetSelection(host, "x"), 99);
    EXPECT_EQ(controls.listBoxSetSelection(host, "x", 3), 1);
    EXPECT_EQ(controls.listBoxGetSelection(host, "x"), 3);
    EXPECT_EQ(control<SkinListBox>(host, 2).topItem, 2);
    EXPECT_EQ(controls.listBoxSetSelection(host, "x", 0), 1);
    EXPECT_EQ(control<SkinListBox>(host, 2).topItem, -1);
    EXPECT_EQ(controls.listBoxSetSelection(host, "x", -2147483647 - 1), 1);
    EXPECT_EQ(control<SkinListBox>(host, 2).topItem, 2147483647);
    const std::vector<Repaint> expected = { { SkinKind::ComboBox, 1, 2 }, { SkinKind::ListBox, 1, 2 },
        { SkinKind::ListBox, 1, 2 }, { SkinKind::ListBox, 1, 2 } };
    EXPECT_EQ(repaintLog(), expected);
}

// --- list views ----------------------------------------------------------------------------

SkinListRow rowWith(std::vector<std::string> texts, std::vector<SkinImage> images = {}, float value = 0)
{
    SkinListRow row;
    row.rowValue = value;
    row.cellTexts = std::move(texts);
    row.cellImages = std::move(images);
    return row;
}

class ListViewOperationsTest : public SkinControlsTest {
protected:
    void SetUp() override
    {
        SkinControlsTest::SetUp();
        host = skinnedHost();
        add(host, SkinListView {}, "first");
        SkinListView view;
        view.columnCount = 4;
        view.rows.push_back(rowWith({ "1", "北京", "FM", "在线" }, { imageOf("a"), imageOf("b") }, 12.0f));
        view.rows.push_back(rowWith({ "2", "上海", "AM", "在线" }, {}, 340.0f));
        add(host, view, "v");
        repaintLog().clear();
    }
    SkinListView& view() { return control<SkinListView>(host, 2); }

    plat::Hwnd host = 0;
};

TEST_F(ListViewOperationsTest, SelectionSetsTheOffsetsAndReadsRowUnlessColumnIsAsked)
{
    EXPECT_EQ(controls.listViewSetSelection(host, "v", 3, 2), 1);
    EXPECT_EQ(view().selectedRow, 3);
    EXPECT_EQ(view().rowOffset, 2);
    EXPECT_EQ(view().selectedColumn, 2);
    EXPECT_EQ(view().columnOffset, 1);
    EXPECT_EQ(repaintLog(), (std::vector<Repaint> { { SkinKind::ListView, 1, 2 } }));

    EXPECT_EQ(controls.listViewGetSelection(host, "v", 0, 0), 3);
    EXPECT_EQ(controls.listViewGetSelection(host, "v", 1, 1), 2);
    EXPECT_EQ(controls.listViewGetSelection(host, "v", 1, 0), 3); // 1 not given
    EXPECT_EQ(controls.listViewGetSelection(host, "v", 2, 1), 3);
}

TEST_F(ListViewOperationsTest, SetCellTextExtendsTheRowToTheColumn)
{
    view().rows[0].cellTexts.resize(4);
    EXPECT_EQ(controls.listViewSetCellText(host, "v", 1, 6, "六"), 1);
    const std::vector<std::string> expected = { "1", "北京", "FM", "在线", "", "六" };
    EXPECT_EQ(view().rows[0].cellTexts, expected);
    EXPECT_EQ(repaintLog(), (std::vector<Repaint> { { SkinKind::ListView, 1, 2 } }));

    EXPECT_EQ(controls.listViewSetCellText(host, "v", 2, 2, "广州"), 1);
    EXPECT_EQ(controls.listViewGetCellText(host, "v", 2, 2), "广州");
    EXPECT_EQ(view().rows[1].cellTexts.size(), 4u);
}

TEST_F(ListViewOperationsTest, CellTextOutsideTheRowsIsRefusedAndGettersExtendNothing)
{
    struct Case {
        int32_t row;
        int32_t column;
    };
    for (Case c : { Case { 3, 1 }, Case { 0, 1 }, Case { -1, 1 }, Case { 1, 0 }, Case { 1, -5 } }) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column));
        EXPECT_EQ(controls.listViewSetCellText(host, "v", c.row, c.column, "x"), 0);
        EXPECT_EQ(controls.listViewGetCellText(host, "v", c.row, c.column), "");
    }
    EXPECT_EQ(controls.listViewGetCellText(host, "v", 1, 9), "");
    EXPECT_EQ(view().rows[0].cellTexts.size(), 4u);
    EXPECT_EQ(view().rows.size(), 2u);
    EXPECT_TRUE(repaintLog().empty());
}

TEST_F(ListViewOperationsTest, RowValueIsAFloatAndDoesNotRepaint)
{
    EXPECT_FLOAT_EQ(controls.listViewGetRowValue(host, "v", 2), 340.0f);
    EXPECT_EQ(controls.listViewSetRowValue(host, "v", 2, 781.5f), 1);
    EXPECT_FLOAT_EQ(controls.listViewGetRowValue(host, "v", 2), 781.5f);
    EXPECT_TRUE(repaintLog().empty());
    for (int32_t row : { 0, 3, -1 }) {
        SCOPED_TRACE(row);
        EXPECT_EQ(controls.listViewSetRowValue(host, "v", row, 1.0f), 0);
        EXPECT_FLOAT_EQ(controls.listViewGetRowValue(host, "v", row), -1.0f);
    }
}

TEST_F(ListViewOperationsTest, CellImagesAreReplacedButNeverExtended)
{
    EXPECT_EQ(controls.listViewSetCellImage(host, "v", 1, 2, imageOf("new")), 1);
    EXPECT_EQ(imageText(controls.listViewGetCellImage(host, "v", 1, 2)), "new");
    EXPECT_EQ(imageText(controls.listViewGetCellImage(host, "v", 1, 1)), "a");
    EXPECT_EQ(repaintLog(), (std::vector<Repaint> { { SkinKind::ListView, 1, 2 } }));

    // Row 2 has no images; row 1 has two.
    EXPECT_EQ(controls.listViewSetCellImage(host, "v", 2, 1, imageOf("x")), 0);
    EXPECT_EQ(controls.listViewSetCellImage(host, "v", 1, 3, imageOf("x")), 0);
    EXPECT_EQ(controls.listViewSetCellImage(host, "v", 3, 1, imageOf("x")), 0);
    EXPECT_EQ(controls.listViewSetCellImage(host, "v", 1, 0, imageOf("x")), 0);
    EXPECT_TRUE(view().rows[1].cellImages.empty());
    EXPECT_EQ(view().rows[0].cellImages.size(), 2u);
    EXPECT_TRUE(controls.listViewGetCellImage(host, "v", 1, 3).empty());
    EXPECT_TRUE(controls.listViewGetCellImage(host, "v", 0, 1).empty());
}

TEST_F(ListViewOperationsTest, RowCheckStateIsStoredAndRepainted)
{
    EXPECT_EQ(controls.listViewSetRowChecked(host, "v", 2, 1), 1);
    EXPECT_EQ(controls.listViewGetRowChecked(host, "v", 2), 1);
    EXPECT_EQ(controls.listViewGetRowChecked(host, "v", 1), 0);
    EXPECT_EQ(repaintLog(), (std::vector<Repaint> { { SkinKind::ListView, 1, 2 } }));
    EXPECT_EQ(controls.listViewSetRowChecked(host, "v", 5, 1), 0);
    EXPECT_EQ(controls.listViewGetRowChecked(host, "v", 5), 0);
}

TEST_F(ListViewOperationsTest, AddRowPadsShortArraysForTheCallerAndTheRow)
{
    std::vector<std::string> texts = { "3", "天津", "FM" };
    std::vector<SkinImage> images;
    EXPECT_EQ(controls.listViewAddRow(host, "v", texts, 781.0f, images, 1, 1, 0x112233, 0x445566, 0), 3);
    const std::vector<std::string> padded = { "3", "天津", "FM", "" };
    EXPECT_EQ(texts, padded);
    EXPECT_EQ(images.size(), 4u);

    const SkinListRow& row = view().rows[2];
    EXPECT_EQ(row.cellTexts, padded);
    EXPECT_EQ(row.cellImages.size(), 4u);
    EXPECT_FLOAT_EQ(row.rowValue, 781.0f);
    EXPECT_EQ(row.hasCheckBox, 1);
    EXPECT_EQ(row.checked, 1);
    EXPECT_EQ(row.rowBackColour, 0x112233);
    EXPECT_EQ(row.rowTextColour, 0x445566);
    EXPECT_EQ(row.rowTag, "");
    EXPECT_EQ(repaintLog(), (std::vector<Repaint> { { SkinKind::ListView, 1, 2 } }));

    // Longer arrays stay whole; the row holds a copy.
    std::vector<std::string> wide = { "a", "b", "c", "d", "e", "f" };
    std::vector<SkinImage> oneImage = { imageOf("i") };
    EXPECT_EQ(controls.listViewAddRow(host, "v", wide, 0, oneImage, 0, 0, 0, 0, 0), 4);
    EXPECT_EQ(view().rows[3].cellTexts.size(), 6u);
    EXPECT_EQ(view().rows[3].cellImages.size(), 4u);
    wide[0] = "changed";
    EXPECT_EQ(view().rows[3].cellTexts[0], "a");
}

TEST_F(ListViewOperationsTest, AddRowPlacesTheRowByPositionAndAlwaysRepaints)
{
    struct Case {
        int32_t position;
        int32_t result;
        std::string firstCells;
    };
    const Case cases[] = { { 0, 3, "1;2;n;" }, { 1, 1, "n;1;2;" }, { 2, 2, "1;n;2;" }, { 3, 3, "1;2;n;" },
        { 4, 4, "1;2;" }, { -3, -3, "1;2;" } };
    const std::vector<SkinListRow> original = view().rows;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        view().rows = original;
        repaintLog().clear();
        std::vector<std::string> texts = { "n" };
        std::vector<SkinImage> images;
        EXPECT_EQ(controls.listViewAddRow(host, "v", texts, 0, images, 0, 0, 0, 0, c.position), c.result);
        std::string firstCells;
        for (const SkinListRow& row : view().rows)
            firstCells += row.cellTexts[0] + ";";
        EXPECT_EQ(firstCells, c.firstCells);
        EXPECT_EQ(repaintLog().size(), 1u);
    }
}

TEST_F(ListViewOperationsTest, RemoveRowTakesOutOneRowWithoutRepainting)
{
    for (int32_t row : { 0, 3, -1 }) {
        SCOPED_TRACE(row);
        EXPECT_EQ(controls.listViewRemoveRow(host, "v", row), 1);
        EXPECT_EQ(view().rows.size(), 2u);
    }
    view().selectedRow = 2;
    EXPECT_EQ(controls.listViewRemoveRow(host, "v", 1), 1);
    ASSERT_EQ(view().rows.size(), 1u);
    EXPECT_EQ(view().rows[0].cellTexts[1], "上海");
    EXPECT_EQ(view().selectedRow, 2); // not adjusted
    EXPECT_TRUE(repaintLog().empty());
}

// --- page tabs --------------------------------------------------------------------------------

struct SelectCall {
    int32_t window;
    int32_t tab;
    int32_t detail;
    std::vector<int32_t> states; // of every tab, when the callback ran
    std::vector<int32_t> visible; // of every page, when the callback ran
};

std::vector<SelectCall>& selectCalls()
{
    static std::vector<SelectCall> calls;
    return calls;
}

class PageTabOperationsTest : public SkinControlsTest {
protected:
    void SetUp() override
    {
        SkinControlsTest::SetUp();
        selectCalls().clear();
        current() = this;
        host = skinnedHost();
        for (int32_t i = 0; i < 3; ++i) {
            pages[i] = plat::createWindow(
                0, "TestWindow", "", plat::WS_CHILD | plat::WS_VISIBLE, 3, 83, 294, 111, host, 0, nullptr);
            SkinPageTab tab;
            tab.pageWindow = pages[i];
            tab.onSelect = recordSelect;
            add(host, tab, "t" + std::to_string(i + 1));
        }
        control<SkinPageTab>(host, 1).state = skinStatePressed;
        control<SkinPageTab>(host, 2).state = skinStateDisabled;
        control<SkinPageTab>(host, 3).state = skinStateHover;
        repaintLog().clear();
    }
    void TearDown() override
    {
        current() = nullptr;
        SkinControlsTest::TearDown();
    }

    std::vector<int32_t> states()
    {
        std::vector<int32_t> result;
        for (const SkinPageTab& tab : windowOf(host).controls.of<SkinPageTab>())
            result.push_back(tab.state);
        return result;
    }
    std::vector<int32_t> visible()
    {
        return { plat::isWindowVisible(pages[0]), plat::isWindowVisible(pages[1]),
            plat::isWindowVisible(pages[2]) };
    }

    static PageTabOperationsTest*& current()
    {
        static PageTabOperationsTest* test = nullptr;
        return test;
    }
    static void recordSelect(int32_t window, int32_t tab, int32_t detail)
    {
        selectCalls().push_back({ window, tab, detail, current()->states(), current()->visible() });
    }

    plat::Hwnd host = 0;
    plat::Hwnd pages[3] = {};
};

TEST_F(PageTabOperationsTest, SelectMakesTheTabCurrentCallsItThenShowsOnlyItsPage)
{
    EXPECT_EQ(controls.pageTabSelect(host, "t1", 2), 0);

    EXPECT_EQ(states(), (std::vector<int32_t> { 0, 2, 0 })); // the disabled tab is enabled by this
    EXPECT_EQ(visible(), (std::vector<int32_t> { 0, 1, 0 }));
    const std::vector<Repaint> expected = { { SkinKind::PageTab, 1, 1 }, { SkinKind::PageTab, 1, 2 },
        { SkinKind::PageTab, 1, 3 }, { SkinKind::PageTab, 1, 2 } };
    EXPECT_EQ(repaintLog(), expected);

    // The callback ran after the states changed and before the pages were switched.
    ASSERT_EQ(selectCalls().size(), 1u);
    EXPECT_EQ(selectCalls()[0].window, 1);
    EXPECT_EQ(selectCalls()[0].tab, 2);
    EXPECT_EQ(selectCalls()[0].detail, 0);
    EXPECT_EQ(selectCalls()[0].states, (std::vector<int32_t> { 0, 2, 0 }));
    EXPECT_EQ(selectCalls()[0].visible, (std::vector<int32_t> { 1, 1, 1 }));
}

TEST_F(PageTabOperationsTest, TheIdOnlyNamesAPageTabOfTheWindow)
{
    // Any tab's id will do: the tab number chooses.
    EXPECT_EQ(controls.pageTabSelect(host, "t3", 1), 0);
    EXPECT_EQ(states(), (std::vector<int32_t> { 2, 0, 0 }));
    EXPECT_EQ(visible(), (std::vector<int32_t> { 1, 0, 0 }));
}

TEST_F(PageTabOperationsTest, ATabNumberOutsideTheTabsChangesNothing)
{
    for (int32_t tab : { 0, 4, -1 }) {
        SCOPED_TRACE(tab);
        EXPECT_EQ(controls.pageTabSelect(host, "t1", tab), 0);
        EXPECT_EQ(states(), (std::vector<int32_t> { 2, -1, 1 }));
        EXPECT_EQ(visible(), (std::vector<int32_t> { 1, 1, 1 }));
        EXPECT_TRUE(selectCalls().empty());
        EXPECT_TRUE(repaintLog().empty());
    }
}

TEST_F(PageTabOperationsTest, ShowPageSkipsDeadPagesAndCountsTheTabs)
{
    plat::destroyWindow(pages[0]);
    EXPECT_EQ(showPage(1, 3), 3);
    EXPECT_EQ(visible(), (std::vector<int32_t> { 0, 0, 1 }));
    EXPECT_EQ(showPage(1, 2), 3);
    EXPECT_EQ(visible(), (std::vector<int32_t> { 0, 1, 0 }));
    // A tab outside the tabs or a window outside the registry changes nothing.
    EXPECT_EQ(showPage(1, 4), 3);
    EXPECT_EQ(showPage(1, 0), 3);
    EXPECT_EQ(visible(), (std::vector<int32_t> { 0, 1, 0 }));
    EXPECT_EQ(showPage(2, 1), 0);
    EXPECT_EQ(showPage(0, 1), 0);
}

TEST_F(PageTabOperationsTest, APageIsRestoredFromMinimised)
{
    // A page that is a top-level window of its own, minimised, comes back restored.
    plat::Hwnd page = makeHost();
    plat::showWindow(page, plat::SW_SHOWMINNOACTIVE);
    control<SkinPageTab>(host, 2).pageWindow = page;
    EXPECT_EQ(showPage(1, 2), 3);
    EXPECT_EQ(plat::isIconic(page), 0);
    EXPECT_EQ(plat::isWindowVisible(page), 1);
}

void destroyHostOnSelect(int32_t window, int32_t, int32_t)
{
    SkinWindowRecord* record = skinGlobals().registry->window(window);
    record->windowState = skinWindowDestroyed;
    plat::destroyWindow(record->hostWindow);
    skinGlobals().registry->purgeDestroyed(0);
}

TEST_F(PageTabOperationsTest, ACallbackThatRemovesTheWindowEndsTheSelection)
{
    control<SkinPageTab>(host, 2).onSelect = destroyHostOnSelect;
    EXPECT_EQ(controls.pageTabSelect(host, "t1", 2), 0);
    EXPECT_EQ(registry.count(), 0);
}

} // namespace
