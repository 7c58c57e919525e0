// The main of the directory client's end-to-end tests. The client speaks HTTPS to the
// directory's real names, so the program re-executes itself under `unshare --net
// --mount`: only loopback exists there, and the private /etc/hosts and CA bundle of the
// local directory are bound over the system's for this namespace alone. Listing the
// tests (CTest's discovery) needs neither and starts nothing.
#include "tests/e2e/net/local_directory.h"
#include "tests/e2e/private_network.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

constexpr const char* insideVariable = "QUORLIN_NET_E2E_NAMESPACE";

bool listingOnly(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0)
            return true;
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    bool listing = listingOnly(argc, argv);
    if (!listing) {
        if (!std::getenv(insideVariable)) {
            e2e::reexecInPrivateNetwork(argc, argv, insideVariable, "directory e2e", true);
            return 1;
        }
        if (!e2e::enterLoopbackOnly()) {
            std::fprintf(
                stderr, "directory e2e: not in a loopback-only network namespace; refusing to run\n");
            return 1;
        }
        // A proxy of the caller's environment is not in this namespace.
        for (const char* name : { "http_proxy", "https_proxy", "all_proxy", "HTTPS_PROXY", "ALL_PROXY" })
            unsetenv(name);
        if (!e2e::localDirectory().start())
            return 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    int result = RUN_ALL_TESTS();
    if (!listing)
        e2e::localDirectory().stop();
    return result;
}
