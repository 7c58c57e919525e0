// The theme GTK starts on: empty until the first window is on the screen (so nothing
// parses the desktop's theme before it), the desktop's theme after that and before
// any themed widget of ours is made, and a theme the user forces left alone. Each
// test needs a process in which no window was mapped yet (as CTest runs them).
#include "platform/backend/gtk/desktop_theme.h"
#include "platform/shell/menu.h"
#include "tests/e2e/gtk/gtk_test_fixture.h"

#include <fstream>
#include <gtk/gtk.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace gtke2e {
namespace {

using namespace plat;

class GtkTheme : public GtkBackendTest {
protected:
    void SetUp() override
    {
        GtkBackendTest::SetUp();
        if (gtk::desktopThemeLoaded())
            GTEST_SKIP() << "a window was already on the screen in this process";
    }
};

// An entry's padding: none under the empty theme, some under any real one.
int entryPadding()
{
    GtkWidget* entry = gtk_entry_new();
    g_object_ref_sink(entry);
    GtkBorder padding {};
    gtk_style_context_get_padding(gtk_widget_get_style_context(entry), GTK_STATE_FLAG_NORMAL, &padding);
    g_object_unref(entry);
    return padding.left + padding.right + padding.top + padding.bottom;
}

TEST_F(GtkTheme, StartsEmptyAndLoadsTheDesktopsThemeOnceTheFirstWindowIsDrawn)
{
    EXPECT_EQ(entryPadding(), 0);
    Hwnd hidden = makeWindow(rectFromSize(50, 50, 200, 100), false);
    pumpFor(100);
    EXPECT_FALSE(gtk::desktopThemeLoaded()) << "a hidden window is not on the screen";

    makeWindow(rectFromSize(300, 50, 200, 100));
    EXPECT_TRUE(pumpUntil([] { return gtk::desktopThemeLoaded(); }));
    EXPECT_GT(entryPadding(), 0);
    // An empty value, which GTK takes as none, for the rest of the process.
    ASSERT_NE(g_getenv("GTK_THEME"), nullptr);
    EXPECT_STREQ(g_getenv("GTK_THEME"), "");
    (void)hidden;
}

// A window's background under the theme in effect (red channel; 0 when none is set).
double windowBackground()
{
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    GdkRGBA* background = nullptr;
    gtk_style_context_get(gtk_widget_get_style_context(window), GTK_STATE_FLAG_NORMAL, "background-color",
        &background, nullptr);
    double red = background ? background->red : 0.0;
    if (background)
        gdk_rgba_free(background);
    gtk_widget_destroy(window);
    return red;
}

// The theme that loads is the one the desktop names (its settings, here set directly
// as the settings daemon would), not a fixed one.
TEST_F(GtkTheme, TheThemeTheDesktopNamesIsTheOneThatLoads)
{
    GtkSettings* settings = gtk_settings_get_default();
    gchar* before = nullptr;
    g_object_get(settings, "gtk-theme-name", &before, nullptr);
    g_object_set(settings, "gtk-theme-name", "HighContrast", nullptr);
    EXPECT_EQ(entryPadding(), 0) << "still the empty theme";

    makeWindow(rectFromSize(50, 50, 200, 100));
    EXPECT_TRUE(pumpUntil([] { return gtk::desktopThemeLoaded(); }));
    // HighContrast's windows are white; the default theme's are grey (0.96).
    EXPECT_GT(windowBackground(), 0.98);

    // The rest of this process gets the theme it had.
    g_object_set(settings, "gtk-theme-name", before, nullptr);
    g_free(before);
}

TEST_F(GtkTheme, AMenuBeforeTheFirstWindowIsDrawnGetsTheDesktopsTheme)
{
    Hwnd owner = makeWindow(rectFromSize(50, 50, 200, 100), false);
    Hmenu menu = createPopupMenu();
    appendMenu(menu, MF_STRING, 7, "退出");
    g_timeout_add(
        50,
        [](gpointer) -> gboolean {
            if (!backend().shownMenu() || !gtk_widget_get_mapped(backend().shownMenu()))
                return G_SOURCE_CONTINUE;
            EXPECT_TRUE(gtk::desktopThemeLoaded());
            EXPECT_GT(entryPadding(), 0);
            gtk_menu_shell_deactivate(GTK_MENU_SHELL(backend().shownMenu()));
            return G_SOURCE_REMOVE;
        },
        nullptr);
    EXPECT_EQ(trackPopupMenu(menu, TPM_RETURNCMD, 100, 100, owner), 0);
    destroyMenu(menu);
}

// The program the desktop opens an address with must get the desktop's theme and GL,
// even when the address is opened while we still run on our empty theme.
TEST_F(GtkTheme, AProgramOpenedForAnAddressDoesNotGetOurThemeOrGlVariables)
{
    // A handler for a scheme of our own, in the session's private XDG folders: it
    // writes the environment it was started with.
    const std::string folder = g_get_user_data_dir();
    const std::string script = folder + "/dump-environment.sh";
    const std::string dump = folder + "/launched-environment.txt";
    std::ofstream(script) << "#!/bin/sh\nenv > '" << dump << ".part' && mv '" << dump << ".part' '" << dump
                          << "'\n";
    ASSERT_EQ(chmod(script.c_str(), 0755), 0);
    g_mkdir_with_parents((folder + "/applications").c_str(), 0755);
    std::ofstream(folder + "/applications/quorlin-uri-test.desktop")
        << "[Desktop Entry]\nType=Application\nName=URI test\nExec=" << script
        << " %u\nMimeType=x-scheme-handler/quorlin-test;\n";
    std::ofstream(std::string(g_get_user_config_dir()) + "/mimeapps.list")
        << "[Default Applications]\nx-scheme-handler/quorlin-test=quorlin-uri-test.desktop\n";
    ASSERT_STREQ(g_getenv("GTK_THEME"), "QuorlinStartUp") << "we still run on the empty theme";

    ASSERT_EQ(backend().openUri("quorlin-test:station"), 1);
    ASSERT_TRUE(pumpUntil([&] { return access(dump.c_str(), R_OK) == 0; }));
    std::ifstream in(dump);
    std::stringstream environment;
    environment << in.rdbuf();
    EXPECT_NE(environment.str().find("DISPLAY="), std::string::npos) << environment.str();
    EXPECT_EQ(environment.str().find("GTK_THEME="), std::string::npos) << environment.str();
    // GL is switched off for our own process only; the browser keeps its GL.
    EXPECT_EQ(environment.str().find("GDK_GL="), std::string::npos) << environment.str();
}

} // namespace
} // namespace gtke2e
