// Pop-up menus and message boxes as GTK runs them: what the user sees (captions,
// check marks, greyed entries, placement) and what comes back (the chosen id, the
// button), chosen by the keyboard through the X server or by the widgets directly.
#include "platform/core/messages.h"
#include "platform/shell/menu.h"
#include "platform/shell/message_box.h"
#include "tests/e2e/gtk/gtk_test_fixture.h"

#include <functional>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace gtke2e {
namespace {

using namespace plat;

class GtkModal : public GtkBackendTest { };

// Runs `step` once from the main loop as soon as `ready` holds (the modal loop is
// running then), `settle` ticks of 20 ms later when something should be drawn first.
void whenReady(std::function<bool()> ready, std::function<void()> step, int settle = 0)
{
    struct Pending {
        std::function<bool()> ready;
        std::function<void()> step;
        int settle = 0;
        int tries = 0;
    };
    g_timeout_add(
        20,
        [](gpointer data) -> gboolean {
            Pending* pending = static_cast<Pending*>(data);
            bool isReady = pending->ready();
            if ((!isReady || pending->settle-- > 0) && ++pending->tries < 250)
                return G_SOURCE_CONTINUE;
            if (pending->ready())
                pending->step();
            delete pending;
            return G_SOURCE_REMOVE;
        },
        new Pending { std::move(ready), std::move(step), settle });
}

std::vector<GtkWidget*> itemsOf(GtkWidget* menu)
{
    std::vector<GtkWidget*> items;
    GList* children = gtk_container_get_children(GTK_CONTAINER(menu));
    for (GList* at = children; at; at = at->next)
        items.push_back(GTK_WIDGET(at->data));
    g_list_free(children);
    return items;
}

std::string labelOf(GtkWidget* item) { return gtk_menu_item_get_label(GTK_MENU_ITEM(item)); }

// The tray menu's shape: a submenu, a checked entry, a greyed one, separators.
Hmenu trayMenu()
{
    Hmenu playback = createPopupMenu();
    appendMenu(playback, MF_STRING, 2, "上个电台");
    appendMenu(playback, MF_STRING | MF_CHECKED, 3, "播放");
    Hmenu menu = createPopupMenu();
    appendMenu(menu, MF_POPUP, playback, "播放控制");
    appendMenu(menu, MF_STRING | MF_GRAYED, 5, "选择电台");
    appendMenu(menu, MF_SEPARATOR, 0, "");
    appendMenu(menu, MF_STRING, 18, "退出");
    return menu;
}

TEST_F(GtkModal, MenuShowsTheEntriesAtThePointAndReturnsTheChosenCommand)
{
    Hwnd owner = makeWindow(rectFromSize(50, 50, 300, 160));
    Hmenu menu = trayMenu();
    std::vector<std::string> labels;
    bool checked = false;
    bool greyed = false;
    Point origin;
    whenReady([] { return backend().shownMenu() && gtk_widget_get_mapped(backend().shownMenu()); },
        [&] {
            GtkWidget* shown = backend().shownMenu();
            std::vector<GtkWidget*> items = itemsOf(shown);
            for (GtkWidget* item : items)
                labels.push_back(GTK_IS_SEPARATOR_MENU_ITEM(item) ? "-" : labelOf(item));
            GtkWidget* submenu = gtk_menu_item_get_submenu(GTK_MENU_ITEM(items[0]));
            std::vector<GtkWidget*> inner = itemsOf(submenu);
            checked = GTK_IS_CHECK_MENU_ITEM(inner[1])
                && gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(inner[1]));
            greyed = !gtk_widget_get_sensitive(items[1]);
            gdk_window_get_origin(
                gtk_widget_get_window(gtk_widget_get_toplevel(shown)), &origin.x, &origin.y);
            saveScreenshot("popup-menu");
            gtk_menu_shell_activate_item(GTK_MENU_SHELL(shown), items[3], TRUE);
        });
    EXPECT_EQ(trackPopupMenu(menu, TPM_RETURNCMD, 300, 200, owner), 18);
    EXPECT_EQ(backend().shownMenu(), nullptr);
    EXPECT_EQ(
        labels, (std::vector<std::string> { utf8(u8"播放控制"), utf8(u8"选择电台"), "-", utf8(u8"退出") }));
    EXPECT_TRUE(checked);
    EXPECT_TRUE(greyed);
    EXPECT_NEAR(origin.x, 300, 8);
    EXPECT_NEAR(origin.y, 200, 8);
    destroyMenu(menu);
}

TEST_F(GtkModal, MenuEntryInASubmenuIsChosenWithTheKeyboard)
{
    Hwnd owner = makeWindow(rectFromSize(50, 50, 300, 160));
    Hmenu menu = trayMenu();
    // Down to the submenu, Right into it, Down to its second entry.
    whenReady([] { return backend().shownMenu() && gtk_widget_get_mapped(backend().shownMenu()); },
        [] { run("xdotool key --delay 60 Down Right Down Return"); });
    EXPECT_EQ(trackPopupMenu(menu, TPM_RETURNCMD, 200, 150, owner), 3);
    destroyMenu(menu);
}

TEST_F(GtkModal, DismissedMenuReturnsZero)
{
    Hwnd owner = makeWindow(rectFromSize(50, 50, 300, 160));
    Hmenu menu = trayMenu();
    whenReady([] { return backend().shownMenu() && gtk_widget_get_mapped(backend().shownMenu()); },
        [] { run("xdotool key Escape"); });
    EXPECT_EQ(trackPopupMenu(menu, TPM_RETURNCMD, 200, 150, owner), 0);

    // Without TPM_RETURNCMD a choice comes as WM_COMMAND to the owner.
    whenReady([] { return backend().shownMenu() && gtk_widget_get_mapped(backend().shownMenu()); },
        [] {
            std::vector<GtkWidget*> items = itemsOf(backend().shownMenu());
            gtk_menu_shell_activate_item(GTK_MENU_SHELL(backend().shownMenu()), items[3], TRUE);
        });
    EXPECT_EQ(trackPopupMenu(menu, 0, 200, 150, owner), 1);
    EXPECT_TRUE(pumpUntil([] {
        std::vector<Recorded> commands = messagesOf(WM_COMMAND);
        return commands.size() == 1 && commands[0].wParam == 18;
    }));
    destroyMenu(menu);
}

struct BoxCase {
    const char* name;
    uint32_t type;
    gint response; // what the user did
    int32_t expected;
};

TEST_F(GtkModal, MessageBoxShowsItsTextsAndAnswersTheButton)
{
    const BoxCase cases[] = {
        { "yes", MB_YESNO | MB_ICONQUESTION, GTK_RESPONSE_YES, IDYES },
        { "no", MB_YESNO, GTK_RESPONSE_NO, IDNO },
        { "closed yes/no box answers no", MB_YESNO, GTK_RESPONSE_DELETE_EVENT, IDNO },
        { "closed ok/cancel box answers cancel", MB_OKCANCEL, GTK_RESPONSE_DELETE_EVENT, IDCANCEL },
        { "ok", MB_OK, GTK_RESPONSE_OK, IDOK },
        { "yes/no/cancel", MB_YESNOCANCEL, GTK_RESPONSE_CANCEL, IDCANCEL },
    };
    Hwnd owner = makeWindow(rectFromSize(50, 50, 300, 160));
    for (const BoxCase& box : cases) {
        SCOPED_TRACE(box.name);
        std::string title;
        std::string text;
        GtkMessageType kind = GTK_MESSAGE_OTHER;
        bool modalOverOwner = false;
        whenReady([] { return backend().shownDialog() && gtk_widget_get_mapped(backend().shownDialog()); },
            [&] {
                GtkWidget* dialog = backend().shownDialog();
                title = gtk_window_get_title(GTK_WINDOW(dialog));
                gchar* shownText = nullptr;
                g_object_get(dialog, "text", &shownText, nullptr);
                text = shownText ? shownText : "";
                g_free(shownText);
                g_object_get(dialog, "message-type", &kind, nullptr);
                modalOverOwner = gtk_window_get_modal(GTK_WINDOW(dialog))
                    && gtk_window_get_transient_for(GTK_WINDOW(dialog))
                        == GTK_WINDOW(backend().nativeWidget(owner));
                if (box.response == GTK_RESPONSE_YES)
                    saveScreenshot("message-box");
                gtk_dialog_response(GTK_DIALOG(dialog), box.response);
            },
            box.response == GTK_RESPONSE_YES ? 10 : 0);
        EXPECT_EQ(messageBox(owner, "确定删除该电台吗?", "提示", box.type), box.expected);
        EXPECT_EQ(title, utf8(u8"提示"));
        EXPECT_EQ(text, utf8(u8"确定删除该电台吗?"));
        EXPECT_TRUE(modalOverOwner);
        if ((box.type & 0xF) == MB_YESNO) {
            EXPECT_EQ(kind, GTK_MESSAGE_QUESTION);
        }
    }
}

TEST_F(GtkModal, MessageBoxAnswersYesToTheReturnKey)
{
    Hwnd owner = makeWindow(rectFromSize(50, 50, 300, 160));
    whenReady([] { return backend().shownDialog() && gtk_widget_get_mapped(backend().shownDialog()); },
        [] {
            GtkWidget* dialog = backend().shownDialog();
            gtk_window_present(GTK_WINDOW(dialog));
            GdkWindow* window = gtk_widget_get_window(dialog);
            run("xdotool windowactivate --sync " + std::to_string(gdk_x11_window_get_xid(window)));
            run("xdotool key Return");
        });
    EXPECT_EQ(messageBox(owner, "确定删除该电台吗?", "提示", MB_YESNO), IDYES);
}

} // namespace
} // namespace gtke2e
