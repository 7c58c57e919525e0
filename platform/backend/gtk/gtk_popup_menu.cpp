// Pop-up menus and message boxes; see gtk_popup_menu.h.
#include "platform/backend/gtk/gtk_popup_menu.h"

#include "platform/backend/gtk/desktop_theme.h"
#include "platform/backend/gtk/native_text.h"
#include "platform/shell/message_box.h"
#include "platform/text/code_page.h"

namespace plat::gtk {

namespace {

// --- menus ---------------------------------------------------------------------------

struct MenuRun {
    GMainLoop* loop = nullptr;
    uint32_t chosen = 0;
};

constexpr const char* idKey = "quorlin-command-id";

void onItemActivate(GtkMenuItem* item, gpointer data)
{
    static_cast<MenuRun*>(data)->chosen = GPOINTER_TO_UINT(g_object_get_data(G_OBJECT(item), idKey));
}

// The item is activated after the menu was deactivated, within the same event, so
// the loop (which returns only once that event is done) still sees the choice.
void onMenuDone(GtkWidget*, gpointer data)
{
    MenuRun* run = static_cast<MenuRun*>(data);
    if (g_main_loop_is_running(run->loop))
        g_main_loop_quit(run->loop);
}

GtkWidget* buildMenu(const std::vector<MenuEntry>& entries, MenuRun& run, size_t depth)
{
    loadDesktopTheme();
    GtkWidget* menu = gtk_menu_new();
    for (const MenuEntry& entry : entries) {
        GtkWidget* item = nullptr;
        std::string label = menuLabel(gbkToUtf8(entry.text));
        switch (entry.kind) {
        case MenuEntry::Kind::Separator:
            item = gtk_separator_menu_item_new();
            break;
        case MenuEntry::Kind::Submenu:
            item = gtk_menu_item_new_with_mnemonic(label.c_str());
            // The core's menus cannot hold themselves; the depth bound is a backstop.
            if (depth < 32)
                gtk_menu_item_set_submenu(GTK_MENU_ITEM(item), buildMenu(entry.children, run, depth + 1));
            break;
        case MenuEntry::Kind::Command:
            if (entry.checked) {
                item = gtk_check_menu_item_new_with_mnemonic(label.c_str());
                // Before the handler: setting the mark activates the item.
                gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(item), TRUE);
            } else {
                item = gtk_menu_item_new_with_mnemonic(label.c_str());
            }
            g_object_set_data(G_OBJECT(item), idKey, GUINT_TO_POINTER(entry.id));
            g_signal_connect(item, "activate", G_CALLBACK(onItemActivate), &run);
            break;
        }
        if (entry.disabled)
            gtk_widget_set_sensitive(item, FALSE);
        gtk_widget_show(item);
        gtk_menu_shell_append(GTK_MENU_SHELL(menu), item);
    }
    return menu;
}

// A menu asked for outside any input event (a tray click over D-Bus, a posted
// message) still needs one to take the pointer with: a press of the pointer there.
GdkEvent* pressOfThePointer(GdkWindow* root, Point screenPoint)
{
    GdkDisplay* display = gdk_window_get_display(root);
    GdkSeat* seat = display ? gdk_display_get_default_seat(display) : nullptr;
    GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
    if (!pointer)
        return nullptr;
    GdkEvent* event = gdk_event_new(GDK_BUTTON_PRESS);
    event->button.window = GDK_WINDOW(g_object_ref(root));
    event->button.send_event = TRUE;
    event->button.time = GDK_CURRENT_TIME;
    event->button.x = screenPoint.x;
    event->button.y = screenPoint.y;
    event->button.x_root = screenPoint.x;
    event->button.y_root = screenPoint.y;
    event->button.button = GDK_BUTTON_SECONDARY;
    gdk_event_set_device(event, pointer);
    return event;
}

// --- message boxes --------------------------------------------------------------------------

constexpr uint32_t buttonsMask = 0x0000000Fu;
constexpr uint32_t iconMask = 0x000000F0u;

GtkMessageType messageType(uint32_t type)
{
    switch (type & iconMask) {
    case MB_ICONERROR:
        return GTK_MESSAGE_ERROR;
    case MB_ICONQUESTION:
        return GTK_MESSAGE_QUESTION;
    case MB_ICONWARNING:
        return GTK_MESSAGE_WARNING;
    case MB_ICONINFORMATION:
        return GTK_MESSAGE_INFO;
    default:
        break;
    }
    uint32_t buttons = type & buttonsMask;
    return (buttons == MB_YESNO || buttons == MB_YESNOCANCEL) ? GTK_MESSAGE_QUESTION : GTK_MESSAGE_OTHER;
}

int32_t answerOf(gint response, uint32_t buttons)
{
    switch (response) {
    case GTK_RESPONSE_YES:
        return IDYES;
    case GTK_RESPONSE_NO:
        return IDNO;
    case GTK_RESPONSE_OK:
        return IDOK;
    case GTK_RESPONSE_CANCEL:
        return IDCANCEL;
    default:
        break;
    }
    // Closed without a button (Escape, the window manager): the safe answer.
    switch (buttons) {
    case MB_YESNO:
        return IDNO;
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
        return IDCANCEL;
    default:
        return IDOK;
    }
}

} // namespace

uint32_t runPopupMenu(const std::vector<MenuEntry>& entries, Point screenPoint, GtkWidget*& shown)
{
    MenuRun run;
    GtkWidget* menu = buildMenu(entries, run, 0);
    g_object_ref_sink(menu);
    run.loop = g_main_loop_new(nullptr, FALSE);
    g_signal_connect(menu, "deactivate", G_CALLBACK(onMenuDone), &run);
    g_signal_connect(menu, "hide", G_CALLBACK(onMenuDone), &run);
    GdkRectangle at { screenPoint.x, screenPoint.y, 1, 1 };
    GdkWindow* root = gdk_screen_get_root_window(gdk_screen_get_default());
    GdkEvent* trigger = gtk_get_current_event();
    if (!trigger)
        trigger = pressOfThePointer(root, screenPoint);
    gtk_menu_popup_at_rect(
        GTK_MENU(menu), root, &at, GDK_GRAVITY_NORTH_WEST, GDK_GRAVITY_NORTH_WEST, trigger);
    if (trigger)
        gdk_event_free(trigger);
    // A menu that could not take the pointer is not shown and never ends by itself.
    if (gtk_widget_get_visible(menu)) {
        shown = menu;
        g_main_loop_run(run.loop);
        shown = nullptr;
    }
    g_signal_handlers_disconnect_by_data(menu, &run);
    gtk_widget_destroy(menu);
    g_object_unref(menu);
    g_main_loop_unref(run.loop);
    return run.chosen;
}

int32_t runMessageBox(GtkWindow* parent, const std::string& gbkText, const std::string& gbkCaption,
    uint32_t type, GtkWidget*& shown)
{
    uint32_t buttons = type & buttonsMask;
    GtkButtonsType gtkButtons = GTK_BUTTONS_OK;
    gint defaultResponse = GTK_RESPONSE_OK;
    switch (buttons) {
    case MB_OKCANCEL:
        gtkButtons = GTK_BUTTONS_OK_CANCEL;
        break;
    case MB_YESNO:
        gtkButtons = GTK_BUTTONS_YES_NO;
        defaultResponse = GTK_RESPONSE_YES;
        break;
    case MB_YESNOCANCEL:
        gtkButtons = GTK_BUTTONS_NONE;
        defaultResponse = GTK_RESPONSE_YES;
        break;
    default:
        buttons = MB_OK;
        break;
    }
    std::string text = gbkToUtf8(gbkText);
    loadDesktopTheme();
    GtkWidget* dialog
        = gtk_message_dialog_new(parent, GtkDialogFlags(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
            messageType(type), gtkButtons, "%s", text.c_str());
    if (buttons == MB_YESNOCANCEL) {
        // GTK's own translations of its button labels.
        gtk_dialog_add_buttons(GTK_DIALOG(dialog), g_dgettext("gtk30", "_Yes"), GTK_RESPONSE_YES,
            g_dgettext("gtk30", "_No"), GTK_RESPONSE_NO, g_dgettext("gtk30", "_Cancel"), GTK_RESPONSE_CANCEL,
            nullptr);
    }
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), defaultResponse);
    gtk_window_set_title(GTK_WINDOW(dialog), gbkToUtf8(gbkCaption).c_str());
    gtk_window_set_position(GTK_WINDOW(dialog), parent ? GTK_WIN_POS_CENTER_ON_PARENT : GTK_WIN_POS_CENTER);
    // Held through the run: a parent destroyed meanwhile takes the dialog with it.
    g_object_ref(dialog);
    shown = dialog;
    gint response = gtk_dialog_run(GTK_DIALOG(dialog));
    shown = nullptr;
    gtk_widget_destroy(dialog);
    g_object_unref(dialog);
    return answerOf(response, buttons);
}

} // namespace plat::gtk
