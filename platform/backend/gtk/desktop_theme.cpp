// Starting on an empty theme and switching to the desktop's; see desktop_theme.h.
#include "platform/backend/gtk/desktop_theme.h"

#include <gtk/gtk.h>

// Made by glib-compile-resources from start_up_theme/ (see CMakeLists.txt).
extern "C" void quorlin_start_up_theme_register_resource(void);

namespace plat::gtk {

namespace {

// The resource registered below holds this theme.
constexpr const char* emptyThemeName = "QuorlinStartUp";

bool startedOnEmptyTheme = false;
bool desktopThemeInEffect = true;
guint idleSource = 0;

gboolean onIdle(gpointer)
{
    idleSource = 0;
    loadDesktopTheme();
    return G_SOURCE_REMOVE;
}

} // namespace

void startOnEmptyTheme()
{
    const char* forced = g_getenv("GTK_THEME");
    if (forced && *forced)
        return;
    quorlin_start_up_theme_register_resource();
    g_setenv("GTK_THEME", emptyThemeName, TRUE);
    startedOnEmptyTheme = true;
    desktopThemeInEffect = false;
}

void loadDesktopThemeWhenIdle()
{
    if (desktopThemeInEffect || idleSource)
        return;
    // Low priority: after the first frame's redraw and any input already queued.
    idleSource = g_idle_add_full(G_PRIORITY_LOW, onIdle, nullptr, nullptr);
}

void loadDesktopTheme()
{
    if (desktopThemeInEffect)
        return;
    desktopThemeInEffect = true;
    if (idleSource) {
        g_source_remove(idleSource);
        idleSource = 0;
    }
    // An empty GTK_THEME counts as unset for GTK. Overwriting the value only swaps
    // one pointer of the environment, where removing it would move the entries
    // under any thread reading them. Programs we start get no GTK_THEME (openUri).
    g_setenv("GTK_THEME", "", TRUE);
    // GTK reloads its theme when told the theme name changed: from the desktop's
    // settings, or its default theme when the desktop names none.
    if (GtkSettings* settings = gtk_settings_get_default())
        g_object_notify(G_OBJECT(settings), "gtk-theme-name");
}

bool desktopThemeLoaded() { return desktopThemeInEffect; }

bool themeVariableIsOurs() { return startedOnEmptyTheme; }

} // namespace plat::gtk
