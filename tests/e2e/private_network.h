// Runs an end-to-end test program inside a network namespace of its own, where only
// loopback exists: the program re-executes itself under unshare, with `insideVariable`
// set so the second run knows it is inside. With `privateMounts`, it gets a mount
// namespace of its own too, where it may bind files over system ones (/etc/hosts).
#pragma once

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <net/if.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace e2e {

// Brings `lo` up and checks that it is the only interface: nothing a test runs can
// reach another host. False when either fails.
inline bool enterLoopbackOnly()
{
    int fd = socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0)
        return false;
    ifreq request {};
    std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
    bool ok = ioctl(fd, SIOCGIFFLAGS, &request) == 0;
    request.ifr_flags |= IFF_UP | IFF_RUNNING;
    ok = ok && ioctl(fd, SIOCSIFFLAGS, &request) == 0;
    close(fd);
    struct if_nameindex* names = if_nameindex();
    if (!ok || !names)
        return false;
    for (struct if_nameindex* n = names; n->if_index != 0; ++n)
        if (std::strcmp(n->if_name, "lo") != 0)
            ok = false;
    if_freenameindex(names);
    return ok;
}

// Re-executes the program under unshare; returns only when that failed (`program`
// names it in the message).
inline void reexecInPrivateNetwork(
    int argc, char** argv, const char* insideVariable, const char* program, bool privateMounts = false)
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
    if (privateMounts)
        args.push_back(const_cast<char*>("--mount"));
    args.push_back(const_cast<char*>("--"));
    args.push_back(self);
    for (int i = 1; i < argc; ++i)
        args.push_back(argv[i]);
    args.push_back(nullptr);
    execvp("unshare", args.data());
    std::fprintf(stderr, "%s: cannot run unshare: %s\n", program, std::strerror(errno));
}

} // namespace e2e
