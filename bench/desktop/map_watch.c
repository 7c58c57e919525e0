/* map_watch: the X side of bench/desktop_compare.py.
 *   map_watch watch [seconds]  reports every top-level window that becomes viewable:
 *     it watches the root window's MapNotify events (a reparenting window manager maps
 *     its frame there once the client inside is mapped) and prints one line per event,
 *       map <CLOCK_MONOTONIC ns> <window> <pid or 0> <override-redirect 0/1> <title>
 *     with the pid and title of the frame's client (_NET_WM_PID, _NET_WM_NAME); "ready"
 *     once the watch is in place; it ends when stdin closes or after the seconds given.
 *   map_watch ping <window> [seconds]  sends the window a _NET_WM_PING, which only the
 *     program's event loop answers, and prints "ping_ms <round trip>" or "ping timeout".
 */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static Atom netWmPid;
static Atom netWmName;
static Atom utf8String;

/* A window may be gone by the time its properties are read: ignore such errors. */
static int ignoreErrors(Display* display, XErrorEvent* error)
{
    (void)display;
    (void)error;
    return 0;
}

static long long nowNs(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

static unsigned long windowPid(Display* display, Window window)
{
    Atom type;
    int format;
    unsigned long count = 0, after = 0;
    unsigned char* data = NULL;
    unsigned long pid = 0;
    if (XGetWindowProperty(
            display, window, netWmPid, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data)
            == Success
        && data && count == 1 && format == 32)
        pid = *(unsigned long*)data;
    if (data)
        XFree(data);
    return pid;
}

static void windowTitle(Display* display, Window window, char* out, size_t size)
{
    Atom type;
    int format;
    unsigned long count = 0, after = 0;
    unsigned char* data = NULL;
    out[0] = '\0';
    if (XGetWindowProperty(
            display, window, netWmName, 0, 256, False, utf8String, &type, &format, &count, &after, &data)
            == Success
        && data && count > 0) {
        snprintf(out, size, "%s", (const char*)data);
    } else {
        char* name = NULL;
        if (XFetchName(display, window, &name) && name) {
            snprintf(out, size, "%s", name);
            XFree(name);
        }
    }
    if (data)
        XFree(data);
    for (char* c = out; *c; ++c)
        if (*c == '\n' || *c == '\r')
            *c = ' ';
}

/* The client of a frame: the window itself or the first descendant (two levels deep
 * at most, as frames nest) that carries _NET_WM_PID. */
static Window findClient(Display* display, Window window, int depth, unsigned long* pid)
{
    *pid = windowPid(display, window);
    if (*pid || depth == 0)
        return window;
    Window root, parent, *children = NULL;
    unsigned int count = 0;
    Window found = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count && !found; ++i) {
            unsigned long childPid = 0;
            Window client = findClient(display, children[i], depth - 1, &childPid);
            if (childPid) {
                found = client;
                *pid = childPid;
            }
        }
        if (children)
            XFree(children);
    }
    return found ? found : window;
}

/* The reply comes back as a client message to the root window (the window manager's
 * ping protocol); watching the root's substructure notifications receives it. */
static int ping(Display* display, Window window, double limit)
{
    Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    Atom netWmPing = XInternAtom(display, "_NET_WM_PING", False);
    Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XEvent event;
    memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long)netWmPing;
    event.xclient.data.l[1] = (long)(nowNs() / 1000000 & 0x7fffffff); /* a stamp the reply echoes */
    event.xclient.data.l[2] = (long)window;
    long stamp = event.xclient.data.l[1];
    long long start = nowNs();
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    long long end = start + (long long)(limit * 1e9);
    struct pollfd fd = { ConnectionNumber(display), POLLIN, 0 };
    while (nowNs() < end) {
        while (XPending(display)) {
            XEvent reply;
            XNextEvent(display, &reply);
            if (reply.type == ClientMessage && reply.xclient.message_type == protocols
                && (Atom)reply.xclient.data.l[0] == netWmPing && reply.xclient.data.l[1] == stamp
                && (Window)reply.xclient.data.l[2] == window) {
                printf("ping_ms %.3f\n", (double)(nowNs() - start) / 1e6);
                return 0;
            }
        }
        poll(&fd, 1, 50);
    }
    printf("ping timeout\n");
    return 2;
}

int main(int argc, char** argv)
{
    if (argc < 2 || (strcmp(argv[1], "watch") != 0 && strcmp(argv[1], "ping") != 0)
        || (strcmp(argv[1], "ping") == 0 && argc < 3)) {
        fprintf(stderr, "usage: map_watch watch [seconds] | map_watch ping <window> [seconds]\n");
        return 1;
    }
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "map_watch: cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(ignoreErrors);
    if (strcmp(argv[1], "ping") == 0) {
        int result = ping(display, (Window)strtoul(argv[2], NULL, 0), argc > 3 ? atof(argv[3]) : 5.0);
        XCloseDisplay(display);
        return result;
    }
    double limit = argc > 2 ? atof(argv[2]) : 600.0;
    netWmPid = XInternAtom(display, "_NET_WM_PID", False);
    netWmName = XInternAtom(display, "_NET_WM_NAME", False);
    utf8String = XInternAtom(display, "UTF8_STRING", False);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    printf("ready\n");
    fflush(stdout);

    long long end = nowNs() + (long long)(limit * 1e9);
    struct pollfd fds[2] = { { ConnectionNumber(display), POLLIN, 0 }, { 0, POLLIN, 0 } };
    while (nowNs() < end) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != MapNotify || event.xmap.event != DefaultRootWindow(display))
                continue;
            /* The time is taken before any request: reading properties costs round trips. */
            long long at = nowNs();
            unsigned long pid = 0;
            Window client = findClient(display, event.xmap.window, 2, &pid);
            char title[512];
            windowTitle(display, client, title, sizeof title);
            printf("map %lld 0x%lx %lu %d %s\n", at, (unsigned long)client, pid,
                event.xmap.override_redirect ? 1 : 0, title);
            fflush(stdout);
        }
        if (poll(fds, 2, 200) > 0 && (fds[1].revents & (POLLIN | POLLHUP))) {
            char buffer[64];
            if (read(0, buffer, sizeof buffer) <= 0)
                break;
        }
    }
    XCloseDisplay(display);
    return 0;
}
