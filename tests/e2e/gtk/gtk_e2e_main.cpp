// The main of the GTK backend's end-to-end tests. Each run re-executes itself under
// `unshare --net` (nothing it starts can reach another host), starts a private desktop
// there (Xvfb, openbox, a session bus) and stops it when the tests are done. Listing
// the tests (CTest's discovery) needs none of it. `--sni-watcher SECONDS` instead runs
// the stand-in tray watcher alone on the session bus already there, for the demo's
// test script.
#include "tests/e2e/gtk/display_session.h"
#include "tests/e2e/gtk/fake_watcher.h"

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

// Re-executes the program under unshare; returns only when that failed.
void reexecInNamespace(int argc, char** argv)
{
    char self[4096];
    ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return;
    self[length] = '\0';
    setenv(insideVariable, "1", 1);
    std::vector<char*> args;
    args.push_back(const_cast<char*>("unshare"));
    if (geteuid() != 0) {
        // Without root, a user namespace gives the rights over the new network one.
        args.push_back(const_cast<char*>("--user"));
        args.push_back(const_cast<char*>("--map-root-user"));
    }
    args.push_back(const_cast<char*>("--net"));
    args.push_back(const_cast<char*>("--"));
    args.push_back(self);
    for (int i = 1; i < argc; ++i)
        args.push_back(argv[i]);
    args.push_back(nullptr);
    execvp("unshare", args.data());
    std::fprintf(stderr, "e2e_gtk: cannot run unshare: %s\n", std::strerror(errno));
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
    bool listing = hasArgument(argc, argv, "--gtest_list_tests");
    if (!listing && !std::getenv(insideVariable)) {
        reexecInNamespace(argc, argv);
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
