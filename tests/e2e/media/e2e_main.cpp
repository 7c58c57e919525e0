// The main of the media player's end-to-end tests. The tests start real servers and the
// real player, which follows what they answer, so they run only inside a private
// network namespace that has nothing but loopback: the program re-executes itself
// under `unshare --net`, brings `lo` up there and refuses to run tests when any other
// interface is visible; it gets a mount namespace of its own as well. Listing the tests
// (CTest's discovery) needs no namespace and starts nothing.
#include "tests/e2e/private_network.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* insideVariable = "QUORLIN_E2E_NETNS";

bool listingOnly(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0)
            return true;
    return false;
}

// A mount namespace of its own too, so that a test may lay a file over the system's
// (a CA bundle that trusts its test certificate) without anyone else seeing it. Before
// any thread starts: a process with threads cannot leave its mount namespace.
// The namespace's name goes to QUORLIN_E2E_MOUNTNS, for the tests to check they are in it.
void privateMounts()
{
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return;
    char name[128] = {};
    if (readlink("/proc/self/ns/mnt", name, sizeof name - 1) > 0)
        setenv("QUORLIN_E2E_MOUNTNS", name, 1);
}

void allowLowPortsForEveryone()
{
    // Per network namespace: lets the servers run as an unprivileged user (VLC
    // refuses root) serve the default MMS-over-HTTP port 80 inside this namespace.
    if (FILE* file = std::fopen("/proc/sys/net/ipv4/ip_unprivileged_port_start", "w")) {
        std::fputs("0", file);
        std::fclose(file);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (!listingOnly(argc, argv)) {
        if (!std::getenv(insideVariable)) {
            e2e::reexecInPrivateNetwork(argc, argv, insideVariable, "e2e");
            return 1;
        }
        if (!e2e::enterLoopbackOnly()) {
            std::fprintf(stderr, "e2e: not in a loopback-only network namespace; refusing to run\n");
            return 1;
        }
        allowLowPortsForEveryone();
        privateMounts();
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
