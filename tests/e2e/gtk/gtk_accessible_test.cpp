// The accessible tree on the GTK backend, read in process through ATK: the window's
// controls after the native entries, their roles, names, states, extents, values and
// texts; actions that run from the message loop; the changes announced; and nodes
// that answer as defunct once their window is gone.
#include "platform/core/accessible.h"
#include "platform/core/messages.h"
#include "platform/core/window.h"
#include "tests/e2e/gtk/accessible_demo.h"
#include "tests/e2e/gtk/gtk_test_fixture.h"

#include <gtk/gtk.h>
#include <memory>
#include <string>

namespace gtke2e {
namespace {

using namespace plat;

struct Unref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
using AtkRef = std::unique_ptr<AtkObject, Unref>;

// Every signal of interest an object sent, as "name detail text" lines.
std::vector<std::string>& heard()
{
    static std::vector<std::string> lines;
    return lines;
}

void onTextInsert(AtkObject*, gint, gint, gchar* text, gpointer)
{
    heard().push_back(std::string("insert ") + text);
}
void onNameNotify(GObject* object, GParamSpec*, gpointer)
{
    heard().push_back(std::string("name ") + atk_object_get_name(ATK_OBJECT(object)));
}
void onStateChange(AtkObject*, gchar* state, gboolean on, gpointer)
{
    heard().push_back(std::string("state ") + state + (on ? " on" : " off"));
}
void onChildAdded(AtkObject*, guint index, gpointer, gpointer)
{
    heard().push_back("add " + std::to_string(index));
}
void onChildRemoved(AtkObject*, guint index, gpointer, gpointer)
{
    heard().push_back("remove " + std::to_string(index));
}
void onValueNotify(GObject*, GParamSpec*, gpointer) { heard().push_back("value"); }

class GtkAccessibleTest : public GtkBackendTest {
protected:
    void SetUp() override
    {
        GtkBackendTest::SetUp();
        accessibleDemo() = AccessibleDemoState {};
        heard().clear();
    }

    Hwnd openDemo()
    {
        Rect rect = rectFromSize(100, 100, 320, 280);
        Hwnd window = openAccessibleDemo(rect);
        auto placed = [&] { return nativeMapped(window) && nativeRect(window) == rect; };
        EXPECT_TRUE(pumpUntil(placed));
        // The window manager frames the window after mapping it, which moves it for a
        // moment; once the first paint is on the screen, the place holds.
        EXPECT_TRUE(
            pumpUntil([&] { return screenPixel(rect.left + 50, rect.top + 40) == rgb(200, 40, 40); }));
        EXPECT_TRUE(pumpUntil(placed));
        return window;
    }

    // The accessible of the window's GtkFixed (owned by the widget).
    static AtkObject* panelOf(Hwnd window)
    {
        GtkWidget* top = backend().nativeWidget(window);
        return top ? gtk_widget_get_accessible(gtk_bin_get_child(GTK_BIN(top))) : nullptr;
    }

    static AtkRef child(AtkObject* parent, gint index)
    {
        return AtkRef(atk_object_ref_accessible_child(parent, index));
    }

    static bool hasState(AtkObject* object, AtkStateType state)
    {
        AtkStateSet* set = atk_object_ref_state_set(object);
        bool found = atk_state_set_contains_state(set, state);
        g_object_unref(set);
        return found;
    }
};

TEST_F(GtkAccessibleTest, TheControlsAreThePanelsChildrenWithTheirRolesNamesAndPlaces)
{
    Hwnd window = openDemo();
    AtkObject* panel = panelOf(window);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(atk_object_get_role(panel), ATK_ROLE_PANEL);
    EXPECT_EQ(atk_object_get_parent(panel), gtk_widget_get_accessible(backend().nativeWidget(window)));
    ASSERT_EQ(atk_object_get_n_accessible_children(panel), 5);
    struct Case {
        gint index;
        AtkRole role;
        const char8_t* name;
        Rect bounds;
    };
    const Case cases[] = {
        { 0, ATK_ROLE_PUSH_BUTTON, u8"播放", { 10, 20, 90, 60 } },
        { 1, ATK_ROLE_LABEL, u8"已停止", { 100, 30, 300, 50 } },
        { 2, ATK_ROLE_SLIDER, u8"音量", { 10, 80, 300, 100 } },
        { 3, ATK_ROLE_LIST, u8"电台", { 10, 110, 300, 190 } },
        { 4, ATK_ROLE_TABLE, u8"历史", { 10, 200, 300, 260 } },
    };
    Rect screen = nativeRect(window);
    for (const Case& c : cases) {
        SCOPED_TRACE(utf8(c.name));
        AtkRef node = child(panel, c.index);
        ASSERT_TRUE(node);
        EXPECT_EQ(atk_object_get_role(node.get()), c.role);
        EXPECT_EQ(atk_object_get_name(node.get()), utf8(c.name));
        EXPECT_EQ(atk_object_get_parent(node.get()), panel);
        EXPECT_EQ(atk_object_get_index_in_parent(node.get()), c.index);
        EXPECT_TRUE(hasState(node.get(), ATK_STATE_ENABLED));
        EXPECT_TRUE(hasState(node.get(), ATK_STATE_SHOWING));
        gint x = 0, y = 0, w = 0, h = 0;
        atk_component_get_extents(ATK_COMPONENT(node.get()), &x, &y, &w, &h, ATK_XY_WINDOW);
        EXPECT_EQ(rectFromSize(x, y, w, h), c.bounds);
        atk_component_get_extents(ATK_COMPONENT(node.get()), &x, &y, &w, &h, ATK_XY_SCREEN);
        EXPECT_EQ(rectFromSize(x, y, w, h), offsetRect(c.bounds, screen.left, screen.top));
    }

    AtkRef button = child(panel, 0);
    // A screen reader's pointer review finds the control under a point.
    AtkRef under(atk_component_ref_accessible_at_point(
        ATK_COMPONENT(panel), screen.left + 20, screen.top + 30, ATK_XY_SCREEN));
    EXPECT_EQ(under.get(), button.get());
    AtkRef cell(atk_component_ref_accessible_at_point(ATK_COMPONENT(panel), 160, 240, ATK_XY_WINDOW));
    EXPECT_EQ(cell.get(), child(panel, 4).get());
    EXPECT_TRUE(hasState(button.get(), ATK_STATE_FOCUSABLE));
    ASSERT_EQ(atk_action_get_n_actions(ATK_ACTION(button.get())), 1);
    EXPECT_STREQ(atk_action_get_name(ATK_ACTION(button.get()), 0), "click");
    EXPECT_FALSE(ATK_IS_VALUE(button.get()));

    AtkRef status = child(panel, 1);
    ASSERT_TRUE(ATK_IS_TEXT(status.get()));
    gchar* text = atk_text_get_text(ATK_TEXT(status.get()), 0, -1);
    EXPECT_EQ(std::string(text), utf8(u8"已停止"));
    g_free(text);
    EXPECT_EQ(atk_text_get_character_count(ATK_TEXT(status.get())), 3);
    AtkAttributeSet* attributes = atk_object_get_attributes(status.get());
    std::string live;
    for (GSList* item = attributes; item; item = item->next) {
        auto* attribute = static_cast<AtkAttribute*>(item->data);
        live += std::string(attribute->name) + "=" + attribute->value + ";";
    }
    atk_attribute_set_free(attributes);
    EXPECT_EQ(live, "live=polite;container-live=polite;");

    AtkRef volume = child(panel, 2);
    ASSERT_TRUE(ATK_IS_VALUE(volume.get()));
    gdouble value = 0;
    atk_value_get_value_and_text(ATK_VALUE(volume.get()), &value, nullptr);
    EXPECT_EQ(value, 30);
    AtkRange* range = atk_value_get_range(ATK_VALUE(volume.get()));
    EXPECT_EQ(atk_range_get_lower_limit(range), 0);
    EXPECT_EQ(atk_range_get_upper_limit(range), 100);
    atk_range_free(range);

    AtkRef list = child(panel, 3);
    ASSERT_EQ(atk_object_get_n_accessible_children(list.get()), 2);
    AtkRef second = child(list.get(), 1);
    EXPECT_EQ(atk_object_get_role(second.get()), ATK_ROLE_LIST_ITEM);
    EXPECT_EQ(atk_object_get_parent(second.get()), list.get());
    gint x = 0, y = 0, w = 0, h = 0;
    atk_component_get_extents(ATK_COMPONENT(second.get()), &x, &y, &w, &h, ATK_XY_PARENT);
    EXPECT_EQ(rectFromSize(x, y, w, h), rectFromSize(0, 40, 290, 40));
    ASSERT_TRUE(ATK_IS_SELECTION(list.get()));
    EXPECT_EQ(atk_selection_get_selection_count(ATK_SELECTION(list.get())), 1);
    EXPECT_TRUE(atk_selection_is_child_selected(ATK_SELECTION(list.get()), 0));
    EXPECT_FALSE(atk_selection_is_child_selected(ATK_SELECTION(list.get()), 1));
}

TEST_F(GtkAccessibleTest, AnActionRunsFromTheMessageLoopAndItsChangesAreAnnounced)
{
    Hwnd window = openDemo();
    AtkObject* panel = panelOf(window);
    AtkRef button = child(panel, 0);
    AtkRef status = child(panel, 1);
    g_signal_connect(button.get(), "notify::accessible-name", G_CALLBACK(onNameNotify), nullptr);
    g_signal_connect(status.get(), "notify::accessible-name", G_CALLBACK(onNameNotify), nullptr);
    g_signal_connect(status.get(), "text-insert", G_CALLBACK(onTextInsert), nullptr);

    ASSERT_TRUE(atk_action_do_action(ATK_ACTION(button.get()), 0));
    // Queued, as a click is: the procedure runs from the loop, not inside the request.
    EXPECT_EQ(accessibleDemo().clicks, 0);
    ASSERT_TRUE(pumpUntil([] { return heard().size() >= 3; }));
    EXPECT_EQ(accessibleDemo().clicks, 1);
    EXPECT_EQ(heard(),
        (std::vector<std::string> {
            utf8(u8"name 停止"), utf8(u8"insert 正在播放"), utf8(u8"name 正在播放") }));
    // The same objects answer for the same controls.
    EXPECT_EQ(child(panel, 0).get(), button.get());
    EXPECT_EQ(atk_object_get_name(button.get()), utf8(u8"停止"));

    EXPECT_FALSE(atk_action_do_action(ATK_ACTION(button.get()), 1));
    EXPECT_FALSE(atk_action_do_action(ATK_ACTION(status.get()), 0));
}

TEST_F(GtkAccessibleTest, SelectingARowGoesToTheWindowAndTheNewStateIsAnnounced)
{
    Hwnd window = openDemo();
    AtkRef list = child(panelOf(window), 3);
    AtkRef first = child(list.get(), 0);
    AtkRef second = child(list.get(), 1);
    g_signal_connect(second.get(), "state-change", G_CALLBACK(onStateChange), nullptr);
    ASSERT_TRUE(atk_selection_add_selection(ATK_SELECTION(list.get()), 1));
    ASSERT_TRUE(pumpUntil([&] { return hasState(second.get(), ATK_STATE_SELECTED); }));
    EXPECT_FALSE(hasState(first.get(), ATK_STATE_SELECTED));
    EXPECT_EQ(heard(), (std::vector<std::string> { "state selected on" }));
    AtkRef selected(atk_selection_ref_selection(ATK_SELECTION(list.get()), 0));
    EXPECT_EQ(selected.get(), second.get());
    EXPECT_FALSE(atk_selection_add_selection(ATK_SELECTION(list.get()), 2));
}

TEST_F(GtkAccessibleTest, ANewValueAndChildrenThatCameAndWentAreAnnounced)
{
    Hwnd window = openDemo();
    AtkObject* panel = panelOf(window);
    AtkRef volume = child(panel, 2);
    AtkRef list = child(panel, 3);
    g_signal_connect(volume.get(), "notify::accessible-value", G_CALLBACK(onValueNotify), nullptr);
    g_signal_connect(list.get(), "children-changed::add", G_CALLBACK(onChildAdded), nullptr);
    g_signal_connect(list.get(), "children-changed::remove", G_CALLBACK(onChildRemoved), nullptr);

    accessibleDemo().volume = 75;
    notifyAccessibleChange(window, demokeys::volume, AccessibleChange::Value);
    // Changes reported together are read together.
    accessibleDemo().thirdStation = true;
    notifyAccessibleChange(window, demokeys::list, AccessibleChange::Children);
    // One reading announces both, in one idle call: nothing more can come after it.
    ASSERT_TRUE(pumpUntil([] { return heard().size() >= 2; }));
    EXPECT_EQ(heard(), (std::vector<std::string> { "add 2", "value" }));
    gdouble value = 0;
    atk_value_get_value_and_text(ATK_VALUE(volume.get()), &value, nullptr);
    EXPECT_EQ(value, 75);
    ASSERT_EQ(atk_object_get_n_accessible_children(list.get()), 3);
    AtkRef third = child(list.get(), 2);
    EXPECT_EQ(atk_object_get_name(third.get()), utf8(u8"音乐之声"));

    heard().clear();
    accessibleDemo().thirdStation = false;
    notifyAccessibleChange(window, demokeys::list, AccessibleChange::Children);
    ASSERT_TRUE(pumpUntil([] { return !heard().empty(); }));
    EXPECT_EQ(heard(), (std::vector<std::string> { "remove 2" }));
    EXPECT_EQ(atk_object_get_n_accessible_children(list.get()), 2);
    EXPECT_TRUE(hasState(third.get(), ATK_STATE_DEFUNCT));
    EXPECT_FALSE(hasState(child(list.get(), 1).get(), ATK_STATE_DEFUNCT));
}

TEST_F(GtkAccessibleTest, ANodeWhoseRoleNeedsOtherInterfacesIsReplaced)
{
    Hwnd window = openDemo();
    AtkObject* panel = panelOf(window);
    AtkRef status = child(panel, 1);
    ASSERT_TRUE(ATK_IS_TEXT(status.get()));
    g_signal_connect(panel, "children-changed::add", G_CALLBACK(onChildAdded), nullptr);
    g_signal_connect(panel, "children-changed::remove", G_CALLBACK(onChildRemoved), nullptr);
    accessibleDemo().statusAsButton = true;
    notifyAccessibleChange(window, demokeys::status, AccessibleChange::State);
    ASSERT_TRUE(pumpUntil([] { return heard().size() >= 2; }));
    EXPECT_EQ(heard(), (std::vector<std::string> { "remove 1", "add 1" }));
    EXPECT_TRUE(hasState(status.get(), ATK_STATE_DEFUNCT));
    AtkRef replaced = child(panel, 1);
    EXPECT_NE(replaced.get(), status.get());
    EXPECT_EQ(atk_object_get_role(replaced.get()), ATK_ROLE_PUSH_BUTTON);
    EXPECT_FALSE(ATK_IS_TEXT(replaced.get()));
}

TEST_F(GtkAccessibleTest, ATableHasRowsOfCellsThatKnowTheirPlace)
{
    Hwnd window = openDemo();
    AtkRef table = child(panelOf(window), 4);
    ASSERT_TRUE(ATK_IS_TABLE(table.get()));
    EXPECT_EQ(atk_table_get_n_rows(ATK_TABLE(table.get())), 2);
    EXPECT_EQ(atk_table_get_n_columns(ATK_TABLE(table.get())), 2);
    AtkRef cell(atk_table_ref_at(ATK_TABLE(table.get()), 1, 0));
    ASSERT_TRUE(cell);
    EXPECT_EQ(atk_object_get_name(cell.get()), utf8(u8"经济之声"));
    EXPECT_EQ(atk_object_get_role(cell.get()), ATK_ROLE_TABLE_CELL);
    ASSERT_TRUE(ATK_IS_TABLE_CELL(cell.get()));
    gint row = -1, column = -1;
    ASSERT_TRUE(atk_table_cell_get_position(ATK_TABLE_CELL(cell.get()), &row, &column));
    EXPECT_EQ(row, 1);
    EXPECT_EQ(column, 0);
    AtkRef owner(atk_table_cell_get_table(ATK_TABLE_CELL(cell.get())));
    EXPECT_EQ(owner.get(), table.get());
    EXPECT_FALSE(atk_table_ref_at(ATK_TABLE(table.get()), 2, 0));
    EXPECT_FALSE(atk_table_ref_at(ATK_TABLE(table.get()), 0, 2));

    EXPECT_EQ(atk_table_get_selected_rows(ATK_TABLE(table.get()), nullptr), 0);
    ASSERT_TRUE(atk_table_add_row_selection(ATK_TABLE(table.get()), 1));
    ASSERT_TRUE(pumpUntil([&] { return atk_table_is_row_selected(ATK_TABLE(table.get()), 1); }));
    gint* rows = nullptr;
    ASSERT_EQ(atk_table_get_selected_rows(ATK_TABLE(table.get()), &rows), 1);
    EXPECT_EQ(rows[0], 1);
    g_free(rows);
    EXPECT_EQ(accessibleDemo().selectedRow, demokeys::firstRow + 1);
}

TEST_F(GtkAccessibleTest, NativeEntriesStayFirstAndAWindowWithoutATreeIsAnEmptyPanel)
{
    Hwnd window = openDemo();
    AtkObject* panel = panelOf(window);
    Hwnd edit = createWindow(0, "Edit", "abc", WS_CHILD | WS_VISIBLE, 10, 150, 100, 24, window, 0, nullptr);
    ASSERT_NE(edit, 0u);
    ASSERT_TRUE(pumpUntil([&] { return atk_object_get_n_accessible_children(panel) == 6; }));
    EXPECT_EQ(atk_object_get_role(child(panel, 0).get()), ATK_ROLE_TEXT);
    AtkRef button = child(panel, 1);
    EXPECT_EQ(atk_object_get_role(button.get()), ATK_ROLE_PUSH_BUTTON);
    EXPECT_EQ(atk_object_get_index_in_parent(button.get()), 1);

    Hwnd plain = makeWindow(rectFromSize(500, 100, 100, 100));
    EXPECT_EQ(atk_object_get_n_accessible_children(panelOf(plain)), 0);
}

TEST_F(GtkAccessibleTest, TheControlsOfADestroyedWindowAreDefunct)
{
    Hwnd window = openDemo();
    AtkRef button = child(panelOf(window), 0);
    ASSERT_FALSE(hasState(button.get(), ATK_STATE_DEFUNCT));
    // The native window goes inside the call.
    destroyWindow(window);
    EXPECT_TRUE(hasState(button.get(), ATK_STATE_DEFUNCT));
    EXPECT_EQ(atk_object_get_parent(button.get()), nullptr);
    EXPECT_EQ(atk_object_get_n_accessible_children(button.get()), 0);
    EXPECT_FALSE(atk_action_do_action(ATK_ACTION(button.get()), 0));
}

} // namespace
} // namespace gtke2e
