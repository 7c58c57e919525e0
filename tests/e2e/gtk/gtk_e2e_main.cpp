// The main of the GTK backend's end-to-end tests. Each run re-executes itself under
// `unshare --net` (nothing it starts can reach another host), starts a private desktop
// there (Xvfb, openbox, a session bus) and stops it when the tests are done. Listing
// the tests (CTest's discovery) needs none of it. `--sni-watcher SECONDS` instead runs
// the stand-in tray watcher alone on the session bus already there, for the demo's
// test script; `--accessible-demo SECONDS` the accessible demo window alone on the
// display already there, for the AT-SPI script.
#include "tests/e2e/gtk/accessible_demo.h"
#include "tests/e2e/gtk/display_session.h"
#include "tests/e2e/gtk/fake_watcher.h"
#include "tests/e2e/private_network.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* insideVariable = "QUORLIN_GTK_E2E_NETNS";

bool hasArgument(int argc, char** argv, const char* wanted)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], wanted) == 0)
            return true;
    }
    return false;
}

int runWatcher(int seconds)
{
    gtke2e::FakeWatcher watcher;
    watcher.setEcho(true);
    if (!watcher.start()) {
        std::fprintf(stderr, "e2e_gtk: the watcher could not take its name\n");
        return 1;
    }
    std::printf("watching\n");
    std::fflush(stdout);
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    g_timeout_add_seconds(
        static_cast<guint>(seconds),
        [](gpointer data) -> gboolean {
            g_main_loop_quit(static_cast<GMainLoop*>(data));
            return G_SOURCE_REMOVE;
        },
        loop);
    g_main_loop_run(loop);
    g_main_loop_unref(loop);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--sni-watcher") == 0)
        return runWatcher(std::max(1, std::atoi(argv[2])));
    if (argc == 3 && std::strcmp(argv[1], "--accessible-demo") == 0) {
        int code = gtke2e::runAccessibleDemo(std::max(1, std::atoi(argv[2])));
        std::fflush(nullptr);
        std::_Exit(code);
    }
    bool listing = hasArgument(argc, argv, "--gtest_list_tests");
    if (!listing && !std::getenv(insideVariable)) {
        e2e::reexecInPrivateNetwork(argc, argv, insideVariable, "e2e_gtk");
        return 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    if (listing)
        return RUN_ALL_TESTS();
    gtke2e::DisplaySession session;
    std::string error;
    if (!session.start(error)) {
        std::fprintf(stderr, "e2e_gtk: no private desktop: %s\n", error.c_str());
        return 1;
    }
    int result = RUN_ALL_TESTS();
    session.stop();
    // The display is gone: nothing of GTK may run in the static destructors now.
    std::fflush(nullptr);
    std::_Exit(result);
}
