#!/usr/bin/env python3
"""The real player binary on a desktop against Audacious (GTK UI) and Goodvibes, in one
run on a private Xvfb + openbox desktop with its own session bus:
  - time from process start (fork/exec) to the first map of the main window (the
    window manager's frame made viewable, watched through MapNotify by
    bench/desktop/map_watch.c), a first start from an empty profile and then several
    fresh processes each (median and min) from the profile that first start left;
  - resident memory 2 s after that map;
  - wake-ups of the UI thread (and of all threads) over 10 s of idling, nothing playing;
and for quorlin-radio alone:
  - resident memory after 10 s of playing a catalogue station served locally (an endless
    MP3, bench/desktop/endless_mp3.py, at the station's own address put on loopback),
    picked in the chooser by a fresh process (as a user listens), and again in another
    process reached with clicks on "next";
  - in that process, two walks of rapid station switches (clicks on "next", then as many
    on "previous", landing on that station again), most stations failing fast: still
    alive, memory before and after each walk (the first also loads what is loaded once:
    FFmpeg's libraries, the sound library, each stream kind's first use), and whether
    the window still answers a _NET_WM_PING;
  - what the libraries it links cost before main (bench/desktop/link_probe.c).
With --forward N it measures only memory over N clicks on "next" in one direction, each
lap begun again at station 1 from the chooser: anonymous memory and the heap in use
(bench/desktop/heap_probe.c, preloaded) every --every switches, the station the player
names on the bus checked against the clicks, and the growth after the first lap.
With --playing-memory ROUNDS it measures only the private memory (USS: Private_Clean +
Private_Dirty of smaps_rollup) of quorlin-radio and Audacious (its GTK interface, given
the URL) while each plays the served station into the same ALSA file sink, in
interleaved rounds.

Everything runs inside a loopback-only network namespace (the script re-executes itself
under `unshare --net`, with a user namespace when not root); every process it starts is
stopped by its PID and every wait is bounded. Prints one table and writes the figures
as JSON. Needs Xvfb, openbox, dbus-daemon, xdotool, xprop, ffmpeg, a C compiler with
libx11-dev, Audacious and Goodvibes (scripts/bench-packages.txt).

  bench/desktop_compare.py <result.json> [--binary build/app/quorlin-radio] [--runs 5]
                           [--switches 1000] [--walks 2] [--rate 10] [--keep]
                           [--peers quorlin-radio,audacious,goodvibes] [--starts-only]
  bench/desktop_compare.py <result.json> --forward 3000 [--every 250] [--settle 1] [--rate 10]
  bench/desktop_compare.py <result.json> --playing-memory 5 [--peers quorlin-radio,audacious]

Sections: processes; the namespace; the private desktop (Xvfb, openbox, a bus without
activation, the map watcher); /proc readings; the programs (private profiles, one class
per program); the measurements; the report.
"""
import argparse
import json
import os
import re
import select
import shutil
import signal
import socket
import statistics
import subprocess
import sys
import tempfile
import threading
import time

INSIDE = "QUORLIN_DESKTOP_BENCH_NETNS"
TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
HELPERS = os.path.join(TOP, "bench", "desktop")

STATION_URL = "http://192.0.2.21/fm/criround.mp3"
STATION_ADDRESS = "192.0.2.21"
MAIN_TITLE = "Quorlin在线广播电台"
CHOOSER_TITLE = "^选择电台 - Quorlin在线广播电台$"
# Points inside the 35 x 35 buttons of the main window (window-relative). Consecutive
# clicks alternate between two points more than the double-click distance apart, or
# every second click would be a double-click, which a button does not take as a press.
NEXT_POINTS = ((206, 71), (229, 94))
PREVIOUS_POINTS = ((72, 71), (95, 94))
AWAY_POINT = (1000, 700)  # the pointer rests off every window

SETTLE_S = 2.0  # after the first map, before memory and wake-ups are read
IDLE_S = 10.0
PLAY_S = 10.0
BETWEEN_STARTS_S = 0.5

TARGETS = {  # and a first map faster than every peer's
    "rss_start_kb": 36 * 1024,
    "idle_wakeups_main_per_s": 0.0,
    "rss_playing_kb": 40 * 1024,
    "switch_growth_kb": 5 * 1024,
}


# --- processes ---------------------------------------------------------------------------

class Process:
    """A child in its own process group, stopped by its PID (TERM, then KILL)."""

    def __init__(self, argv, log, env=None, cwd=None, stdin=subprocess.DEVNULL, stdout=None, pass_fds=()):
        self.log = open(log, "wb")
        self.proc = subprocess.Popen(argv, stdout=stdout if stdout is not None else self.log,
                                     stderr=subprocess.STDOUT if stdout is None else self.log,
                                     stdin=stdin, env=env, cwd=cwd, start_new_session=True, pass_fds=pass_fds)
        self.pid = self.proc.pid

    def alive(self):
        return self.proc.poll() is None

    def stop(self, grace=3.0):
        if self.proc.poll() is None:
            try:
                os.killpg(self.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
            try:
                self.proc.wait(grace)
            except subprocess.TimeoutExpired:
                try:
                    os.killpg(self.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
                self.proc.wait(3)
        # Anything the child started in its group goes with it.
        try:
            os.killpg(self.pid, signal.SIGKILL)
        except (ProcessLookupError, PermissionError):
            pass
        for stream in (self.proc.stdin, self.proc.stdout):
            if stream:
                stream.close()
        self.log.close()


def run_bounded(argv, timeout, env=None):
    """(exit code or None on timeout, output, seconds taken)."""
    start = time.monotonic()
    try:
        out = subprocess.run(argv, capture_output=True, text=True, timeout=timeout, env=env)
        return out.returncode, out.stdout + out.stderr, time.monotonic() - start
    except subprocess.TimeoutExpired:
        return None, "", time.monotonic() - start


def wait_until(test, timeout, step=0.02):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        if test():
            return True
        time.sleep(step)
    return test()


# --- the namespace -----------------------------------------------------------------------

def reexec_in_namespace():
    os.environ[INSIDE] = "1"
    prefix = ["unshare", "--net"] if os.geteuid() == 0 else ["unshare", "--user", "--map-root-user", "--net"]
    os.execvp("unshare", prefix + ["--", sys.executable] + sys.argv)


def enter_namespace():
    subprocess.run(["ip", "link", "set", "lo", "up"], check=True)
    names = [name for _, name in socket.if_nameindex()]
    if names != ["lo"]:
        sys.exit("not in a loopback-only network namespace: %s" % names)
    # The catalogue station's own address, so the player reaches it unchanged.
    subprocess.run(["ip", "addr", "add", STATION_ADDRESS + "/32", "dev", "lo"], check=True)


# --- the private desktop -----------------------------------------------------------------

BUS_CONFIG = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=%s</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""
# No service folders: nothing is started by bus activation, so every process on this
# desktop is one the script started and stops.


class Desktop:
    def __init__(self, work):
        self.work = work
        self.processes = []
        self.display_pipe = None
        try:
            self.start_all()
        except BaseException:
            self.stop()  # what did start is stopped before the error goes on
            raise

    def start_all(self):
        work = self.work
        self.runtime = os.path.join(work, "runtime")
        os.makedirs(self.runtime, mode=0o700)
        self.display = self.start_xvfb()
        self.env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "LANG": "C.UTF-8",
            "DISPLAY": self.display,
            "XDG_RUNTIME_DIR": self.runtime,
            "NO_AT_BRIDGE": "1",
            "GSETTINGS_BACKEND": "memory",
        }
        self.start(["openbox", "--sm-disable"], "openbox")
        if not wait_until(lambda: run_bounded(["xdotool", "get_num_desktops"], 2, self.env)[0] == 0, 20, 0.1):
            raise RuntimeError("openbox did not start")
        bus = os.path.join(self.runtime, "bus")
        with open(os.path.join(work, "bus.conf"), "w") as f:
            f.write(BUS_CONFIG % bus)
        self.start(["dbus-daemon", "--nofork", "--nopidfile", "--config-file=" + os.path.join(work, "bus.conf")],
                   "dbus")
        if not wait_until(lambda: os.path.exists(bus), 10):
            raise RuntimeError("dbus-daemon did not start")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=" + bus
        self.xdotool("mousemove", str(AWAY_POINT[0]), str(AWAY_POINT[1]))

    def start_xvfb(self):
        # A display number of our own: Xvfb's own choice races with other sessions
        # starting at the same time; a number that is taken makes Xvfb exit at once.
        for attempt in range(20):
            number = 100 + (os.getpid() + attempt * 101) % 800
            read_end, write_end = os.pipe()
            # -noreset: a server that resets when its last client leaves writes its
            # number again, and would die if nobody read the pipe any more.
            proc = Process(["Xvfb", ":%d" % number, "-displayfd", str(write_end), "-noreset", "-screen", "0",
                            "1280x800x24", "-nolisten", "tcp"], os.path.join(self.work, "xvfb-%d.log" % attempt),
                           pass_fds=(write_end,))
            os.close(write_end)
            ready, _, _ = select.select([read_end], [], [], 10)
            got = os.read(read_end, 64).decode().strip() if ready else ""
            if got and proc.alive():
                self.processes.append(proc)
                self.display_pipe = read_end  # open while the server runs
                return ":" + got
            os.close(read_end)
            proc.stop()
        raise RuntimeError("Xvfb did not start")

    def start(self, argv, name, **kwargs):
        proc = Process(argv, os.path.join(self.work, name + ".log"), env=kwargs.pop("env", self.env), **kwargs)
        self.processes.append(proc)
        return proc

    def xdotool(self, *argv, timeout=30):
        return run_bounded(["xdotool"] + list(argv), timeout, self.env)

    def stop(self):
        for proc in reversed(self.processes):
            proc.stop()
        self.processes = []
        if self.display_pipe is not None:
            os.close(self.display_pipe)
            self.display_pipe = None


class MapWatch:
    """Collects the map lines of bench/desktop/map_watch as they come."""

    def __init__(self, desktop, binary):
        self.events = []
        self.cond = threading.Condition()
        self.proc = desktop.start([binary, "watch", "3600"], "map_watch", stdin=subprocess.PIPE,
                                  stdout=subprocess.PIPE)
        self.ready = threading.Event()
        threading.Thread(target=self.read, daemon=True).start()
        if not self.ready.wait(10):
            raise RuntimeError("map_watch did not start")

    def read(self):
        for raw in self.proc.proc.stdout:
            line = raw.decode("utf-8", "replace").rstrip("\n")
            if line == "ready":
                self.ready.set()
                continue
            parts = line.split(" ", 5)
            if len(parts) >= 5 and parts[0] == "map":
                event = {"ns": int(parts[1]), "window": parts[2], "pid": int(parts[3]),
                         "override": parts[4] == "1", "title": parts[5] if len(parts) > 5 else ""}
                with self.cond:
                    self.events.append(event)
                    self.cond.notify_all()

    def first_map(self, pid, timeout):
        end = time.monotonic() + timeout
        with self.cond:
            while True:
                for event in self.events:
                    if event["pid"] == pid and not event["override"]:
                        return event
                left = end - time.monotonic()
                if left <= 0:
                    return None
                self.cond.wait(left)

    def windows_of(self, pid):
        with self.cond:
            return [dict(e) for e in self.events if e["pid"] == pid]


def build_helper(work):
    binary = os.path.join(work, "map_watch")
    subprocess.run(["cc", "-O2", "-Wall", "-o", binary, os.path.join(HELPERS, "map_watch.c"), "-lX11"], check=True)
    return binary


def build_heap_probe(work):
    library = os.path.join(work, "heap_probe.so")
    subprocess.run(["cc", "-O2", "-Wall", "-shared", "-fPIC", "-o", library, os.path.join(HELPERS, "heap_probe.c"),
                    "-lpthread"], check=True)
    return library


def heap_reading(path):
    """(kB in use, kB the heaps hold, malloc arenas) from the heap probe's file."""
    try:
        with open(path) as f:
            used, held, _, arenas = (int(v) for v in f.read().split())
        return used // 1024, held // 1024, arenas
    except (OSError, ValueError):
        return None, None, None


# --- /proc readings --------------------------------------------------------------------------

def status_fields(path):
    fields = {}
    try:
        with open(path) as f:
            for line in f:
                key, _, value = line.partition(":")
                fields[key] = value.strip()
    except OSError:
        return None
    return fields


def rss_kb(pid):
    fields = status_fields("/proc/%d/status" % pid)
    if not fields or "VmRSS" not in fields:
        return None
    return int(fields["VmRSS"].split()[0])


def memory_detail(pid):
    """VmRSS split by kind (anonymous, file, shared) and the smaps_rollup totals, in kB."""
    fields = status_fields("/proc/%d/status" % pid) or {}
    detail = {k: int(fields[k].split()[0]) for k in ("VmRSS", "RssAnon", "RssFile", "RssShmem", "VmHWM")
              if k in fields}
    rollup = status_fields("/proc/%d/smaps_rollup" % pid) or {}
    for k in ("Pss", "Pss_Anon", "Pss_File", "Private_Clean", "Private_Dirty", "Shared_Clean"):
        if k in rollup:
            detail["rollup_" + k] = int(rollup[k].split()[0])
    if "rollup_Private_Clean" in detail and "rollup_Private_Dirty" in detail:
        detail["uss"] = detail["rollup_Private_Clean"] + detail["rollup_Private_Dirty"]
    detail["threads"] = len(os.listdir("/proc/%d/task" % pid)) if os.path.isdir("/proc/%d/task" % pid) else 0
    detail["private_top"] = private_by_mapping(pid)[:16]
    return detail


def private_by_mapping(pid):
    """[(file or [anon]/[heap]/..., private kB)], largest first: where the USS goes."""
    sizes = mapping_sizes(pid, ("Private_Clean:", "Private_Dirty:"))
    return sorted(sizes.items(), key=lambda item: -item[1])


def mapping_sizes(pid, fields=("Rss:",)):
    """{file or [anon]/[heap]/...: kB} over all of the process's mappings, the sum of the
    smaps `fields` (resident memory by default)."""
    sizes = {}
    name = None
    try:
        with open("/proc/%d/smaps" % pid) as f:
            for line in f:
                if re.match(r"^[0-9a-f]+-[0-9a-f]+ ", line):
                    parts = line.split(None, 5)
                    name = parts[5].strip() if len(parts) > 5 else "[anon]"
                elif line.startswith(fields) and name is not None:
                    sizes[name] = sizes.get(name, 0) + int(line.split()[1])
    except OSError:
        pass
    return sizes


def biggest_mappings(pid, count=8):
    """The mappings holding the most resident memory, grouped by file (or [anon])."""
    return sorted(([os.path.basename(n) if n.startswith("/") else n, kb] for n, kb in mapping_sizes(pid).items()),
                  key=lambda item: -item[1])[:count]


def mapping_growth(before, after, count=10):
    """What grew between two mapping_sizes readings: the total of files mapped since
    (and how many), and the largest single growths."""
    new_files = {n: kb for n, kb in after.items() if n not in before and n.startswith("/")}
    grown = sorted(((os.path.basename(n) if n.startswith("/") else n, kb - before.get(n, 0))
                    for n, kb in after.items() if kb - before.get(n, 0) > 0), key=lambda item: -item[1])
    return {"new_files": len(new_files), "new_files_kb": sum(new_files.values()),
            "vlc_plugins_kb": sum(kb for n, kb in new_files.items() if "/vlc/plugins/" in n),
            "largest": [list(item) for item in grown[:count]]}


def switches_of(pid):
    """{tid: voluntary + involuntary context switches} of every thread alive now."""
    counts = {}
    try:
        tids = os.listdir("/proc/%d/task" % pid)
    except OSError:
        return counts
    for tid in tids:
        fields = status_fields("/proc/%d/task/%s/status" % (pid, tid))
        if fields and "voluntary_ctxt_switches" in fields:
            counts[int(tid)] = int(fields["voluntary_ctxt_switches"]) + int(fields["nonvoluntary_ctxt_switches"])
    return counts


def idle_wakeups(pid, seconds):
    before = switches_of(pid)
    start = time.monotonic()
    time.sleep(seconds)
    after = switches_of(pid)
    took = time.monotonic() - start
    if pid not in before or pid not in after:
        return None
    total = sum(n - before.get(tid, 0) for tid, n in after.items())
    return {"seconds": round(took, 2),
            "main_per_s": round((after[pid] - before[pid]) / took, 2),
            "all_per_s": round(total / took, 2),
            "threads": len(after),
            "threads_ended": len(set(before) - set(after)),
            "busiest": sorted(((thread_name(pid, tid), round((n - before.get(tid, 0)) / took, 1))
                               for tid, n in after.items()), key=lambda item: -item[1])[:4]}


def thread_name(pid, tid):
    try:
        with open("/proc/%d/task/%d/comm" % (pid, tid)) as f:
            return "%s(%d)" % (f.read().strip(), tid)
    except OSError:
        return str(tid)


# --- the programs ----------------------------------------------------------------------------

# A fixed sample format, so the bytes written per second read as real-time or not.
ASOUNDRC = """pcm.!default {
  type plug
  slave { pcm "recording"; format S16_LE; rate 44100; channels 2 }
}
pcm.recording {
  type file
  slave.pcm "null"
  file "%s"
  format "raw"
}
"""
REAL_TIME_BYTES_PER_S = 44100 * 2 * 2


def private_profile(root, cache, template=None):
    """Private HOME and XDG folders: empty, or a copy of the template (a profile as a
    program's first start left it). The cache is shared by a program's runs (the
    GStreamer registry, for one, is kept there). No PulseAudio autospawn; ALSA writes to
    a file, so no sound card is needed."""
    home = os.path.join(root, "home")
    if template:
        shutil.copytree(template, home, symlinks=True)
    paths = {"HOME": home, "XDG_CONFIG_HOME": os.path.join(home, ".config"),
             "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
             "XDG_STATE_HOME": os.path.join(home, ".local", "state"), "XDG_CACHE_HOME": cache}
    for path in paths.values():
        os.makedirs(path, exist_ok=True)
    os.makedirs(os.path.join(home, ".config", "pulse"), exist_ok=True)
    with open(os.path.join(home, ".config", "pulse", "client.conf"), "w") as f:
        f.write("autospawn = no\n")
    # quorlin-radio plays the catalogue's own address, served locally: no directory.
    os.makedirs(os.path.join(home, ".config", "quorlin-radio"), exist_ok=True)
    with open(os.path.join(home, ".config", "quorlin-radio", "settings.ini"), "w") as f:
        f.write("[Directory]\r\nEnabled=0\r\n")
    with open(os.path.join(home, ".asoundrc"), "w") as f:
        f.write(ASOUNDRC % os.path.join(root, "audio.raw"))
    return paths


class Peer:
    name = ""
    title = ""

    def __init__(self, work, desktop):
        self.work = os.path.join(work, self.name)
        self.cache = os.path.join(self.work, "cache")
        os.makedirs(self.cache, exist_ok=True)
        self.desktop = desktop
        self.runs = 0
        self.template = None  # the profile later starts copy

    def prepare(self, root, home):
        """Writes the program's own settings, if any; returns (argv, cwd)."""
        raise NotImplementedError

    def launch(self, watch, extra_env=None):
        """Starts a fresh process from a clean profile: (process, run folder, t0 ns)."""
        self.runs += 1
        root = os.path.join(self.work, "run-%d" % self.runs)
        os.makedirs(root)
        env = dict(self.desktop.env)
        env.update(private_profile(root, self.cache, self.template))
        env.update(extra_env or {})
        argv, cwd = self.prepare(root, env["HOME"])
        start = time.monotonic_ns()
        proc = Process(argv, os.path.join(root, "output.log"), env=env, cwd=cwd)
        return proc, root, start


class Quorlin(Peer):
    name = "quorlin-radio"
    title = MAIN_TITLE

    def __init__(self, work, desktop, binary):
        super().__init__(work, desktop)
        self.binary = binary

    def prepare(self, root, home):
        # The program folder holds the history files: a fresh copy of the binary per run.
        folder = os.path.join(root, "program")
        os.makedirs(folder)
        copy = os.path.join(folder, "quorlin-radio")
        shutil.copy2(self.binary, copy)
        # Written back before it runs: pages of a file still dirty in the page cache
        # count as the process's private dirty memory (1.6 MB of the binary's).
        with open(copy, "rb") as f:
            os.fsync(f.fileno())
        return [copy], folder


class Audacious(Peer):
    name = "audacious"
    title = "Audacious"

    def prepare(self, root, home):
        # -G: the GTK interface. ALSA output (a file, through .asoundrc), so nothing
        # looks for a sound server; later starts keep the settings the first one saved.
        config = os.path.join(home, ".config", "audacious")
        os.makedirs(config, exist_ok=True)
        if not os.path.exists(os.path.join(config, "config")):
            with open(os.path.join(config, "config"), "w") as f:
                f.write("[audacious]\noutput_plugin=alsa\n")
        mode = "-H" if getattr(self, "headless", False) else "-G"
        return ["audacious", mode] + ([self.url] if getattr(self, "url", None) else []), root


class Goodvibes(Peer):
    name = "goodvibes"
    title = "Goodvibes"

    def prepare(self, root, home):
        return ["goodvibes"], root


# --- the measurements --------------------------------------------------------------------------

def start_and_map(peer, watch, extra_env=None, timeout=30.0):
    proc, root, start = peer.launch(watch, extra_env)
    event = watch.first_map(proc.pid, timeout)
    if event is None:
        proc.stop()
        return None, root, None, None
    return proc, root, event, (event["ns"] - start) / 1e6


def sleep_until(ns):
    left = ns / 1e9 - time.monotonic()
    if left > 0:
        time.sleep(left)


def new_start_result():
    return {"first_map_ms": [], "rss_start_kb": [], "windows": [], "memory": None, "wakeups": None,
            "failures": 0, "first_start": None}


def measure_start(peer, watch, result, run, last, log):
    """One fresh process: time to its first map, memory after the settling time and, in
    the last run, the idle wake-ups. Run -1 is the very first start, from an empty
    profile and cache: not in the medians, as it also pays for one-off work (Audacious
    scans its plugins, Goodvibes builds the GStreamer registry); later runs start from a
    copy of the profile it left, as a program does on any later day."""
    proc, root, event, map_ms = start_and_map(peer, watch)
    if proc is None:
        result["failures"] += 1
        log("  %s: run %d: no window within the time limit" % (peer.name, run))
        return
    sleep_until(event["ns"] + SETTLE_S * 1e9)
    rss = rss_kb(proc.pid)
    windows = [(round((e["ns"] - event["ns"]) / 1e6, 1), e["title"], e["override"])
               for e in watch.windows_of(proc.pid)]
    if event["title"] != peer.title:
        log("  %s: the first window is \"%s\", not the main window \"%s\"" % (peer.name, event["title"], peer.title))
        result.setdefault("other_first_windows", []).append(event["title"])
    if run < 0:
        result["first_start"] = {"first_map_ms": round(map_ms, 1), "rss_kb": rss, "windows": windows}
    else:
        result["first_map_ms"].append(round(map_ms, 1))
        result["rss_start_kb"].append(rss)
        result["windows"].append(windows)
    if last and proc.alive():
        result["memory"] = memory_detail(proc.pid)
        result["biggest_mappings_kb"] = biggest_mappings(proc.pid)
        result["shared_objects"] = shared_objects(proc.pid)
        result["main_title"] = event["title"]
        result["wakeups"] = idle_wakeups(proc.pid, IDLE_S)
    log("  %s: %s %.1f ms to the first map (%s), %s kB" % (
        peer.name, "first start:" if run < 0 else "run %d:" % run, map_ms, event["title"], rss))
    proc.stop()
    if run < 0:
        # Stopped with TERM, as a session ends: what the program saved is its profile.
        peer.template = os.path.join(root, "home")
    # The window manager and the X server finish with the old window before the next
    # program starts.
    time.sleep(BETWEEN_STARTS_S)


def warm_desktop(work, desktop, watch, binary):
    """The first GTK 3 program on a display probes OpenGL (loading Mesa) to choose its
    visuals and leaves the answer in a root-window property for every later one; a
    start before any measured one keeps that out of the first program's figures."""
    peer = Quorlin(os.path.join(work, "desktop-warm-up"), desktop, binary)
    proc, root, event, map_ms = start_and_map(peer, watch)
    if proc is None:
        return None
    proc.stop()
    code, out, _ = run_bounded(["xprop", "-root", "GDK_VISUALS"], 10, desktop.env)
    return {"first_map_ms": round(map_ms, 1), "root_property": out.strip()}


def loader_statistics(peer, watch):
    """One more start with LD_DEBUG=statistics: the dynamic loader's own cost."""
    proc, root, event, map_ms = start_and_map(peer, watch, {"LD_DEBUG": "statistics"})
    if proc is None:
        return None
    sleep_until(event["ns"] + 1e9)
    objects = shared_objects(proc.pid)
    proc.stop()
    with open(os.path.join(root, "output.log"), errors="replace") as f:
        text = f.read()
    # The first block is the program's own start (later ones are children it ran).
    stats = {"shared_objects_mapped": objects, "first_map_ms_under_ld_debug": round(map_ms, 1)}
    block = text.split("runtime linker statistics:")
    if len(block) > 1:
        first = block[1]
        for key, pattern in (("startup_cycles", r"total startup time in dynamic loader: (\d+)"),
                             ("relocation_cycles", r"time needed for relocation: (\d+)"),
                             ("load_cycles", r"time needed to load objects: (\d+)"),
                             ("relocations", r"number of relocations: (\d+)")):
            m = re.search(pattern, first)
            if m:
                stats[key] = int(m.group(1))
    mhz = cpu_mhz()
    if mhz and "startup_cycles" in stats:
        stats["startup_ms_approx"] = round(stats["startup_cycles"] / (mhz * 1000.0), 1)
    return stats


def needed_libraries(binary):
    code, out, _ = run_bounded(["readelf", "-d", binary], 30)
    return re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]", out) if code == 0 else []


def link_cost(binary, work, log):
    """What the libraries the player links cost before its main runs: an empty program
    linked against the same list, and against the list without libVLC (and all it
    pulls in; the same list for a build over our own engine, which links no libVLC).
    Median time from start to exit over 15 runs, and resident memory."""
    needed = needed_libraries(binary)
    if not needed:
        return None
    source = os.path.join(HELPERS, "link_probe.c")
    variants = {"all": needed, "without_libvlc": [n for n in needed if not n.startswith("libvlc")], "none": []}
    result = {"needed": needed}
    for name, libraries in variants.items():
        probe = os.path.join(work, "link_probe_" + name)
        argv = ["cc", "-O2", "-o", probe, source, "-Wl,--no-as-needed"] + ["-l:" + n for n in libraries]
        code, out, _ = run_bounded(argv, 120)
        if code != 0:
            result[name] = {"error": out.strip()[-300:]}
            continue
        times = []
        for _ in range(15):
            start = time.monotonic()
            subprocess.run([probe], stdin=subprocess.DEVNULL, timeout=30)
            times.append((time.monotonic() - start) * 1000.0)
        holder = subprocess.Popen([probe, "hold"], stdin=subprocess.PIPE)
        time.sleep(0.5)
        rss = rss_kb(holder.pid)
        objects = shared_objects(holder.pid)
        holder.stdin.close()
        try:
            holder.wait(10)
        except subprocess.TimeoutExpired:
            holder.kill()
            holder.wait(3)
        result[name] = {"start_to_exit_ms": round(statistics.median(times), 1), "rss_kb": rss,
                        "shared_objects": objects}
        log("  an empty program linked like the player, %s: %.1f ms, %s kB, %d shared objects" % (
            name.replace("_", " "), result[name]["start_to_exit_ms"], rss, objects))
    return result


def cpu_mhz():
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("cpu MHz"):
                    return float(line.split(":")[1])
    except (OSError, ValueError):
        pass
    return None


def catalogue_position(url):
    """1-based position of the station with this URL: lines of stations-a then
    stations-b (GBK, CRLF lines, region = name = frequency = url)."""
    position = 0
    for name in ("stations-a.txt", "stations-b.txt"):
        with open(os.path.join(TOP, "assets", "catalogue", name), "rb") as f:
            text = f.read().decode("gbk")
        for line in text.split("\r\n"):
            position += 1
            fields = line.split(" = ")
            if len(fields) >= 4 and fields[3] == url:
                return position, fields[1]
    return None, None


PRESS_S = 0.02  # how long the button is held down, as a quick click does


def click_script(window, points, count, interval):
    """xdotool arguments for count clicks, alternating between the points. (xdotool's
    own "click" waits 100 ms after each click in a chain: press and release instead.)"""
    argv = []
    for i in range(count):
        x, y = points[i % len(points)]
        argv += ["mousemove", "--window", window, str(x), str(y), "mousedown", "1", "sleep", "%.3f" % PRESS_S,
                 "mouseup", "1", "sleep", "%.3f" % max(0.0, interval - PRESS_S)]
    return argv


def click(desktop, window, points, count, rate, alive, chunk=50, between=None):
    """count clicks at about rate per second, in chunks; stops early if the program ended.
    between() runs after each chunk. Returns (clicks done, seconds)."""
    done = 0
    start = time.monotonic()
    # xdotool's own work between clicks is well under a millisecond.
    interval = 1.0 / rate
    while done < count and alive():
        n = min(chunk, count - done)
        code, out, _ = desktop.xdotool(*click_script(window, points, n, interval), timeout=n * 2.0 + 10)
        if code != 0:
            break
        done += n
        if between:
            between()
    return done, time.monotonic() - start


def ping_ms(watch, desktop, window, limit=5.0):
    """Round trip of a _NET_WM_PING: the program's event loop has to answer it."""
    code, out, _ = run_bounded([watch.binary, "ping", window, str(limit)], limit + 5, desktop.env)
    found = re.search(r"ping_ms ([\d.]+)", out)
    return float(found.group(1)) if found else None


def vlc_plugins(pid):
    """The libVLC plugins the process has loaded (names without lib and _plugin.so); none
    for a build over our own engine."""
    names = set()
    try:
        with open("/proc/%d/maps" % pid) as f:
            for line in f:
                path = line.split(None, 5)[-1].strip()
                if "/vlc/plugins/" in path and path.endswith("_plugin.so"):
                    names.add(os.path.basename(path).replace("_plugin.so", "").replace("lib", "", 1))
    except OSError:
        pass
    return sorted(names)


def shared_objects(pid):
    count = set()
    try:
        with open("/proc/%d/maps" % pid) as f:
            for line in f:
                path = line.split(None, 5)[-1].strip()
                if ".so" in os.path.basename(path):
                    count.add(path)
    except OSError:
        pass
    return len(count)


def history_files(folder):
    return [os.path.join(folder, n) for n in os.listdir(folder) if n.endswith(".K-MDB")]


def recent_stamp(folder):
    """(size, mtime) of the history files: they change when a station starts playing."""
    return tuple((os.path.getsize(p), os.stat(p).st_mtime_ns) for p in sorted(history_files(folder)))


def audio_growth(root, seconds):
    path = os.path.join(root, "audio.raw")
    size = lambda: os.path.getsize(path) if os.path.exists(path) else 0
    before = size()
    time.sleep(seconds)
    return size() - before


def make_stream_file(work):
    path = os.path.join(work, "tone.mp3")
    subprocess.run(["ffmpeg", "-nostdin", "-loglevel", "error", "-f", "lavfi", "-i",
                    "sine=frequency=440:sample_rate=44100:duration=20", "-ac", "2", "-c:a", "libmp3lame",
                    "-b:a", "128k", "-write_xing", "0", "-id3v2_version", "0", "-f", "mp3", path],
                   check=True, timeout=60)
    return path


def start_stream_server(desktop, work):
    """The endless MP3 at the served station's own address."""
    stream = make_stream_file(work)
    desktop.start([sys.executable, os.path.join(HELPERS, "endless_mp3.py"), stream, STATION_ADDRESS, "80",
                   "/fm/criround.mp3"], "stream-server")
    if not wait_until(lambda: listening(STATION_ADDRESS, 80), 10):
        raise RuntimeError("the stream server did not start")


def listening(address, port):
    want = "%08X:%04X" % (int.from_bytes(socket.inet_aton(address), "little"), port)
    with open("/proc/net/tcp") as f:
        next(f)
        return any(line.split()[1] == want and line.split()[3] == "0A" for line in f)


def choose_in_chooser(desktop, position):
    """Picks catalogue station `position` of region 1 as a user does: the main window's
    "选择电台" button, the region's button, the list's down arrow, the row. The main
    window and the chooser both open at (50, 50). Returns False when the chooser did not
    open or close as it should."""
    def chooser_open():
        code, out, _ = desktop.xdotool("search", "--name", CHOOSER_TITLE, timeout=5)
        return code == 0 and out.strip() != ""
    desktop.xdotool("mousemove", "309", "189", "click", "1")
    if not wait_until(chooser_open, 10, 0.1):
        return False
    time.sleep(0.3)
    desktop.xdotool("mousemove", str(50 + 6 + 25), str(50 + 50 + 15), "click", "1")
    time.sleep(0.3)
    # Six whole rows show; each step of the down arrow moves the list by one row.
    steps = max(0, position - 1)
    if steps:
        desktop.xdotool("mousemove", str(50 + 377), str(50 + 448), "click", "--repeat", str(steps), "--delay", "60",
                        "1", timeout=steps * 0.2 + 10)
        time.sleep(0.3)
    desktop.xdotool("mousemove", str(50 + 6 + 100), str(50 + 270 + 15), "click", "1")
    ok = wait_until(lambda: not chooser_open(), 5, 0.1)
    desktop.xdotool("mousemove", str(AWAY_POINT[0]), str(AWAY_POINT[1]))
    return ok


def playing_reading(proc, root, idle_mappings, started, how):
    reading = {"how": how, "started": started, "alive": proc.alive(), "rss_kb": rss_kb(proc.pid),
               "memory": memory_detail(proc.pid) if proc.alive() else None,
               "biggest_mappings_kb": biggest_mappings(proc.pid), "shared_objects": shared_objects(proc.pid),
               "vlc_plugins": vlc_plugins(proc.pid),
               "growth_from_idle": mapping_growth(idle_mappings, mapping_sizes(proc.pid))}
    reading["audio_real_time"] = round(audio_growth(root, 2.0) / 2.0 / REAL_TIME_BYTES_PER_S, 2)
    return reading


def play_chosen(peer, watch, desktop, position, log):
    """A fresh process: the served station picked in the chooser, then 10 s of playing.
    This is the player as a user has it while listening."""
    proc, root, event, _ = start_and_map(peer, watch)
    if proc is None:
        return {"error": "no window"}
    folder = os.path.join(root, "program")
    try:
        sleep_until(event["ns"] + SETTLE_S * 1e9)
        idle_mappings = mapping_sizes(proc.pid)
        stamp = recent_stamp(folder)
        chosen = choose_in_chooser(desktop, position)
        started = chosen and wait_until(lambda: recent_stamp(folder) != stamp, 20, 0.05)
        log("  quorlin-radio: chosen in the chooser; the station %s" % (
            "plays" if started else "did NOT start playing"))
        time.sleep(PLAY_S)
        return playing_reading(proc, root, idle_mappings, started, "chosen in the chooser")
    finally:
        proc.stop()


def walk(desktop, watch, window, folder, proc, args, between):
    """"next" half the switches, then "previous" as many, landing on the served station
    again; then the station plays for PLAY_S. Returns the walk's figures."""
    alive = proc.alive
    half = args.switches // 2
    stamp = recent_stamp(folder)
    samples = []
    start = time.monotonic()
    done_next, _ = click(desktop, window, NEXT_POINTS, half, args.rate, alive, between=between)
    samples.append(("after next", rss_kb(proc.pid)))
    done_previous, _ = click(desktop, window, PREVIOUS_POINTS, args.switches - half, args.rate, alive,
                             between=between)
    took = time.monotonic() - start
    samples.append(("after previous", rss_kb(proc.pid)))
    # Landing on the served station again shows the clicks were taken: a lost one
    # would end the walk on another station.
    landed = alive() and wait_until(lambda: recent_stamp(folder) != stamp, 20, 0.05)
    time.sleep(PLAY_S if landed else 2.0)
    return {"clicks": done_next + done_previous, "seconds": round(took, 1),
            "per_s": round((done_next + done_previous) / took, 1) if took else None,
            "landed_on_served_station": landed, "samples_kb": samples}


def catalogue_size():
    """How many stations the catalogue holds (every line of stations-a and stations-b)."""
    count = 0
    for name in ("stations-a.txt", "stations-b.txt"):
        with open(os.path.join(TOP, "assets", "catalogue", name), "rb") as f:
            count += len(f.read().decode("gbk").split("\r\n"))
    return count


def anonymous_kb(pid):
    """(smaps_rollup's Anonymous, status's RssAnon) in kB; None where unreadable."""
    rollup = status_fields("/proc/%d/smaps_rollup" % pid) or {}
    status = status_fields("/proc/%d/status" % pid) or {}
    read = lambda fields, key: int(fields[key].split()[0]) if key in fields else None
    return read(rollup, "Anonymous"), read(status, "RssAnon")


def station_on_bus(desktop):
    """The catalogue position the player's media session names as its track (None when
    it does not answer): shows that every click was taken."""
    code, out, _ = run_bounded(["dbus-send", "--session", "--print-reply", "--reply-timeout=5000",
                                "--dest=org.mpris.MediaPlayer2.quorlin-radio", "/org/mpris/MediaPlayer2",
                                "org.freedesktop.DBus.Properties.Get", "string:org.mpris.MediaPlayer2.Player",
                                "string:Metadata"], 10, desktop.env)
    found = re.search(r"/org/quorlin/radio/station/(\d+)", out) if code == 0 else None
    return int(found.group(1)) if found else None


def forward_walk(peer, watch, desktop, args, log):
    """A fresh process clicks "next" args.forward times in one direction. "next" does
    nothing on the last station, so there the walk wraps: the chooser picks station 1
    (counted as a switch) and the clicks go on. Anonymous memory is read every
    args.every switches, after a short settling pause; the growth that counts is the
    one after the first whole walk, which also pays for what is loaded once (FFmpeg's
    libraries, the sound library, each stream kind's first use)."""
    stations = catalogue_size()
    probe_file = os.path.join(peer.work, "heap-in-use")
    probe = {"LD_PRELOAD": build_heap_probe(peer.work), "QUORLIN_HEAP_PROBE": probe_file}
    proc, root, event, _ = start_and_map(peer, watch, probe)
    if proc is None:
        return {"error": "no window"}
    window = event["window"]
    alive = proc.alive
    position = 0  # a fresh process has chosen nothing
    switches = 0
    wraps = 0
    readings = []
    first_walk = None

    def read():
        time.sleep(args.settle)
        anon, rss_anon = anonymous_kb(proc.pid)
        on_bus = station_on_bus(desktop)
        in_use, held, arenas = heap_reading(probe_file)
        readings.append({"switches": switches, "position": position, "station_on_bus": on_bus,
                         "anonymous_kb": anon, "rss_anon_kb": rss_anon, "rss_kb": rss_kb(proc.pid),
                         "heap_in_use_kb": in_use, "heap_held_kb": held, "arenas": arenas,
                         "threads": len(switches_of(proc.pid))})
        log("  %5d switches (station %3d, the player says %s): Anonymous %s kB, heap in use %s of %s kB, "
            "%s arenas, %d threads" % (switches, position, on_bus, anon, in_use, held, arenas,
                                       readings[-1]["threads"]))

    started = time.monotonic()
    try:
        sleep_until(event["ns"] + SETTLE_S * 1e9)
        read()
        while switches < args.forward and alive():
            if position == stations:
                if not choose_in_chooser(desktop, 1):
                    log("  the chooser did not pick station 1")
                    break
                position = 1
                switches += 1
                wraps += 1
                if first_walk is None:
                    first_walk = len(readings)
            else:
                next_reading = (switches // args.every + 1) * args.every
                n = min(next_reading - switches, stations - position, args.forward - switches)
                done, _ = click(desktop, window, NEXT_POINTS, n, args.rate, alive)
                position += done
                switches += done
                if done < n:
                    break
            if switches % args.every == 0 or switches == args.forward:
                read()
    finally:
        took = time.monotonic() - started
        still_alive = alive()
        proc.stop()
    result = {"stations": stations, "switches": switches, "wraps": wraps, "seconds": round(took, 1),
              "alive": still_alive, "readings": readings}
    # From the first reading after the first wrap (the one-time loads are done) to the last.
    base = readings[first_walk] if first_walk is not None and first_walk < len(readings) else None
    last = readings[-1] if readings else None
    if base and last and last["switches"] > base["switches"] and base["anonymous_kb"] is not None:
        grown = last["anonymous_kb"] - base["anonymous_kb"]
        span = last["switches"] - base["switches"]
        result["after_first_walk"] = {"from_switch": base["switches"], "to_switch": last["switches"],
                                      "anonymous_growth_kb": grown,
                                      "per_switch_kb": round(grown / span, 3),
                                      "per_3000_kb": round(grown / span * 3000, 1)}
        if base["heap_in_use_kb"] is not None and last["heap_in_use_kb"] is not None:
            result["after_first_walk"]["heap_in_use_growth_kb"] = last["heap_in_use_kb"] - base["heap_in_use_kb"]
    return result


def print_forward(result):
    print()
    print("%10s %8s %8s %14s %14s %10s %14s" % ("switches", "station", "its own", "Anonymous kB", "RssAnon kB",
                                               "RSS kB", "heap in use kB"))
    for r in result.get("readings", []):
        print("%10d %8d %8s %14s %14s %10s %14s" % (r["switches"], r["position"], r["station_on_bus"],
                                                   r["anonymous_kb"], r["rss_anon_kb"], r["rss_kb"],
                                                   r["heap_in_use_kb"]))
    after = result.get("after_first_walk")
    print("\n%d switches (%d wraps) in %.0f s, alive at the end: %s" % (
        result.get("switches", 0), result.get("wraps", 0), result.get("seconds", 0), result.get("alive")))
    if after:
        print("after the first walk: %+d kB anonymous over switches %d-%d, %.3f kB per switch, %.0f kB per 3000"
              % (after["anonymous_growth_kb"], after["from_switch"], after["to_switch"], after["per_switch_kb"],
                 after["per_3000_kb"]))
        if "heap_in_use_growth_kb" in after:
            print("heap in use over the same switches: %+d kB" % after["heap_in_use_growth_kb"])


def audacious_playing(peer, watch, desktop, log):
    """A fresh Audacious (its GTK interface) started with the served station's URL, as
    quorlin-radio's listening reading: 10 s of playing into the same ALSA file sink."""
    peer.url = STATION_URL
    try:
        proc, root, event, _ = start_and_map(peer, watch)
    finally:
        peer.url = None
    if proc is None:
        return {"error": "no window"}
    try:
        sleep_until(event["ns"] + SETTLE_S * 1e9)
        started = wait_until(lambda: os.path.exists(os.path.join(root, "audio.raw")), 20, 0.05)
        log("  audacious: started with the URL; %s" % ("it plays" if started else "NO audio"))
        time.sleep(PLAY_S)
        return playing_reading(proc, root, mapping_sizes(proc.pid), started, "started with the URL")
    finally:
        proc.stop()


def audacious_headless_playing(peer, log):
    """Audacious without its interface (-H), given the URL: its engine alone."""
    peer.url, peer.headless = STATION_URL, True
    try:
        proc, root, _ = peer.launch(None)
    finally:
        peer.url, peer.headless = None, False
    try:
        started = wait_until(lambda: os.path.exists(os.path.join(root, "audio.raw")), 20, 0.05)
        log("  audacious -H: started with the URL; %s" % ("it plays" if started else "NO audio"))
        time.sleep(SETTLE_S + PLAY_S)
        return playing_reading(proc, root, mapping_sizes(proc.pid), started, "headless, started with the URL")
    finally:
        proc.stop()


def playing_memory(made, watch, desktop, rounds, log):
    """Private memory (USS) of each whole player while it plays the served station, in
    interleaved rounds: quorlin-radio picked in its chooser, Audacious given the URL."""
    position, _ = catalogue_position(STATION_URL)
    kinds = list(made) + (["audacious -H"] if "audacious" in made else [])
    readings = {name: [] for name in kinds}
    for number in range(rounds):
        order = list(kinds)
        if number % 2:
            order.reverse()
        for name in order:
            if name == "quorlin-radio":
                reading = play_chosen(made[name], watch, desktop, position, log)
            elif name == "audacious":
                reading = audacious_playing(made[name], watch, desktop, log)
            elif name == "audacious -H":
                reading = audacious_headless_playing(made["audacious"], log)
            else:
                continue
            memory = reading.get("memory") or {}
            log("  round %d %-14s USS %s kB, RSS %s kB, audio %sx real time" % (
                number + 1, name, memory.get("uss"), reading.get("rss_kb"), reading.get("audio_real_time")))
            readings[name].append({"started": reading.get("started"), "uss_kb": memory.get("uss"),
                                   "rss_kb": reading.get("rss_kb"), "pss_kb": memory.get("rollup_Pss"),
                                   "private_dirty_kb": memory.get("rollup_Private_Dirty"),
                                   "audio_real_time": reading.get("audio_real_time"),
                                   "shared_objects": reading.get("shared_objects"),
                                   "vlc_plugins": reading.get("vlc_plugins"),
                                   "private_top": memory.get("private_top")})
            time.sleep(BETWEEN_STARTS_S)
    print("\nWhile playing the served station for %.0f s (median of %d interleaved rounds):" % (PLAY_S, rounds))
    print("%-16s%12s%16s%12s%12s%16s" % ("", "USS (MB)", "of it dirty", "PSS (MB)", "RSS (MB)", "audio/real time"))
    for name, rows in readings.items():
        if not rows:
            continue
        pick = lambda key: median([r[key] for r in rows if r.get(key) is not None])
        print("%-16s%12s%16s%12s%12s%16s" % (name, cell(kb_mb(pick("uss_kb")), "%.1f"),
                                             cell(kb_mb(pick("private_dirty_kb")), "%.1f"), cell(kb_mb(pick("pss_kb")), "%.1f"),
                                         cell(kb_mb(pick("rss_kb")), "%.1f"), cell(pick("audio_real_time"), "%.2f")))
    return readings


def play_and_switch(peer, watch, desktop, args, log):
    """The player while listening (a fresh process, the served station chosen in the
    chooser), then in another process: idle, "next" up to the served station and 10 s
    of playing, then two walks of switches from there and back, each landing on the
    served station again. The first walk also pays for what is loaded once (FFmpeg's
    libraries, the sound library, each stream kind's first use); the second shows what
    stays behind per walk."""
    result = {}
    position, station = catalogue_position(STATION_URL)
    result["station"] = {"url": STATION_URL, "position": position, "name": station}
    if not position:
        result["error"] = "station not in the catalogue"
        return result
    result["listening"] = play_chosen(peer, watch, desktop, position, log)
    time.sleep(BETWEEN_STARTS_S)

    proc, root, event, _ = start_and_map(peer, watch)
    if proc is None:
        result["error"] = "no window"
        return result
    folder = os.path.join(root, "program")
    window = event["window"]
    alive = proc.alive
    try:
        sleep_until(event["ns"] + SETTLE_S * 1e9)
        result["rss_idle_kb"] = rss_kb(proc.pid)
        idle_mappings = mapping_sizes(proc.pid)

        stamp = recent_stamp(folder)
        clicks, took = click(desktop, window, NEXT_POINTS, position, args.rate, alive)
        started = wait_until(lambda: recent_stamp(folder) != stamp, 20, 0.05)
        log("  quorlin-radio: %d clicks on next in %.1f s; the station %s" % (
            clicks, took, "plays" if started else "did NOT start playing"))
        time.sleep(PLAY_S)
        result["playing"] = playing_reading(proc, root, idle_mappings, started, "%d clicks on next" % clicks)
        if not alive():
            result["error"] = "ended while playing"
            return result

        pings = []
        between = lambda: pings.append(ping_ms(watch, desktop, window))
        walks = []
        readings = [(rss_kb(proc.pid), memory_detail(proc.pid), mapping_sizes(proc.pid))]
        for number in range(1, args.walks + 1):
            if not alive():
                break
            figures = walk(desktop, watch, window, folder, proc, args, between)
            if alive():
                readings.append((rss_kb(proc.pid), memory_detail(proc.pid), mapping_sizes(proc.pid)))
                (rss0, mem0, maps0), (rss1, mem1, maps1) = readings[-2], readings[-1]
                figures.update({"rss_before_kb": rss0, "rss_after_kb": rss1, "growth_kb": rss1 - rss0,
                                "anon_growth_kb": mem1.get("RssAnon", 0) - mem0.get("RssAnon", 0),
                                "file_growth_kb": mem1.get("RssFile", 0) - mem0.get("RssFile", 0),
                                "mappings": mapping_growth(maps0, maps1)})
            walks.append(figures)
            log("  quorlin-radio: walk %d: %d switches in %.1f s, alive %s, landed back %s, RSS %s -> %s kB" % (
                number, figures["clicks"], figures["seconds"], alive(), figures["landed_on_served_station"],
                figures.get("rss_before_kb"), figures.get("rss_after_kb")))
        # getwindowname is answered by the X server alone; the ping needs the program.
        code, _, name_s = desktop.xdotool("getwindowname", window, timeout=10)
        ping = ping_ms(watch, desktop, window, 10.0)
        first = walks[0] if walks else {}
        result["switches"] = dict(first)
        result["switches"].update({
            "alive": alive(), "walks": walks,
            "second_walk_growth_kb": walks[1].get("growth_kb") if len(walks) > 1 else None,
            "getwindowname_ms": round(name_s * 1000, 1) if code == 0 else None,
            "ping_ms": ping,
            "pings_during_ms": {"count": len(pings), "unanswered": sum(1 for p in pings if p is None),
                                "max": max((p for p in pings if p is not None), default=None)},
            "audio_real_time": round(audio_growth(root, 2.0) / 2.0 / REAL_TIME_BYTES_PER_S, 2) if alive() else 0,
        })
    finally:
        proc.stop()
    return result


def strays():
    """Processes still in this network namespace once everything was stopped: there
    should be none (they would be descendants that left their process group)."""
    mine = os.readlink("/proc/self/ns/net")
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit() or int(entry) == os.getpid():
            continue
        try:
            if os.readlink("/proc/%s/ns/net" % entry) == mine:
                with open("/proc/%s/comm" % entry) as f:
                    found.append("%s(%s)" % (f.read().strip(), entry))
        except OSError:
            pass
    return found


# --- the report ---------------------------------------------------------------------------------

def median(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else None


def cell(value, fmt="%.0f"):
    return fmt % value if value is not None else "-"


def print_table(results, special):
    names = list(results)
    rows = [
        ("first start: first map (ms)", lambda r: cell(r["first_start"] and r["first_start"]["first_map_ms"])),
        ("first start: RSS (MB)", lambda r: cell(r["first_start"] and kb_mb(r["first_start"]["rss_kb"]), "%.1f")),
        ("first map, median (ms)", lambda r: cell(median(r["first_map_ms"]))),
        ("first map, min (ms)", lambda r: cell(min(r["first_map_ms"]) if r["first_map_ms"] else None)),
        ("RSS 2 s after map (MB)", lambda r: cell(kb_mb(median(r["rss_start_kb"])), "%.1f")),
        ("  of which anonymous (MB)", lambda r: cell(r["memory"] and kb_mb(r["memory"].get("RssAnon")), "%.1f")),
        ("shared objects mapped", lambda r: cell(r.get("shared_objects"), "%d")),
        ("idle wake-ups/s, UI thread", lambda r: cell(r["wakeups"] and r["wakeups"]["main_per_s"], "%.1f")),
        ("idle wake-ups/s, all threads", lambda r: cell(r["wakeups"] and r["wakeups"]["all_per_s"], "%.1f")),
        ("threads when idle", lambda r: cell(r["wakeups"] and r["wakeups"]["threads"], "%d")),
    ]
    print()
    print("%-32s" % "" + "".join("%16s" % n for n in names))
    for label, get in rows:
        print("%-32s" % label + "".join("%16s" % get(results[n]) for n in names))
    if special:
        listening = special.get("listening") or {}
        playing = special.get("playing") or {}
        switches = special.get("switches") or {}
        walks = switches.get("walks") or []
        rows = [
            ("RSS playing, chosen (MB)", cell(kb_mb(listening.get("rss_kb")), "%.1f")),
            ("  of which anonymous (MB)", cell(kb_mb((listening.get("memory") or {}).get("RssAnon")), "%.1f")),
            ("RSS playing, after nexts (MB)", cell(kb_mb(playing.get("rss_kb")), "%.1f")),
            ("  of which anonymous (MB)", cell(kb_mb((playing.get("memory") or {}).get("RssAnon")), "%.1f")),
            ("switches: still alive", switches.get("alive")),
        ]
        for number, w in enumerate(walks, 1):
            rows += [
                ("walk %d: clicks, per s" % number, "%s, %s" % (w.get("clicks"), w.get("per_s"))),
                ("walk %d: landed back" % number, w.get("landed_on_served_station")),
                ("walk %d: RSS before (MB)" % number, cell(kb_mb(w.get("rss_before_kb")), "%.1f")),
                ("walk %d: RSS after (MB)" % number, cell(kb_mb(w.get("rss_after_kb")), "%.1f")),
                ("walk %d: growth (MB)" % number, cell(kb_mb(w.get("growth_kb")), "%.2f")),
                ("  anonymous / files (MB)" , "%s / %s" % (cell(kb_mb(w.get("anon_growth_kb")), "%.2f"),
                                                         cell(kb_mb(w.get("file_growth_kb")), "%.2f"))),
            ]
        rows += [
            ("during: slowest ping (ms)", cell((switches.get("pings_during_ms") or {}).get("max"), "%.1f")),
            ("after: _NET_WM_PING (ms)", cell(switches.get("ping_ms"), "%.1f")),
            ("after: getwindowname (ms)", cell(switches.get("getwindowname_ms"), "%.1f")),
        ]
        for label, value in rows:
            print("%-32s%16s" % (label, value))


def print_where(report):
    """Where the player's start-up time and memory go, from the link probes and the
    loader's statistics."""
    cost = report.get("link_cost") or {}
    every, without, none = cost.get("all") or {}, cost.get("without_libvlc") or {}, cost.get("none") or {}
    if "start_to_exit_ms" not in every or "start_to_exit_ms" not in without:
        return
    print("\nBefore main: an empty program linked against the player's %d libraries starts and ends in %.0f ms "
          "(%d shared objects, RSS %.1f MB);" % (len(cost["needed"]), every["start_to_exit_ms"],
                                                 every["shared_objects"], kb_mb(every["rss_kb"])))
    print("without libVLC in %.0f ms (%d shared objects, RSS %.1f MB); with no library at all in %.0f ms." % (
        without["start_to_exit_ms"], without["shared_objects"], kb_mb(without["rss_kb"]),
        none.get("start_to_exit_ms", 0)))
    print("libVLC and what it pulls in: %.0f ms and %.1f MB of the figures above." % (
        every["start_to_exit_ms"] - without["start_to_exit_ms"], kb_mb(every["rss_kb"] - without["rss_kb"])))
    loaders = {n: r.get("loader") for n, r in report["peers"].items() if r.get("loader")}
    if loaders:
        print("Dynamic loader (LD_DEBUG=statistics): " + "; ".join(
            "%s %s relocations, %s shared objects at the first map" % (n, l.get("relocations"),
                                                                     l.get("shared_objects_mapped"))
            for n, l in loaders.items()))


def kb_mb(kb):
    return kb / 1024.0 if kb is not None else None


def verdicts(results, special):
    """Each target against the figure measured: (what, figure, met)."""
    out = []
    ours = results.get("quorlin-radio")
    if not ours:
        return out
    mine = median(ours["first_map_ms"])
    others = {n: median(r["first_map_ms"]) for n, r in results.items() if n != "quorlin-radio"}
    if mine is not None and others:
        out.append(("first map faster than %s" % ", ".join(others), "%.0f ms vs %s" % (
            mine, ", ".join("%s %s ms" % (n, cell(v)) for n, v in others.items())),
            all(v is None or mine < v for v in others.values())))
    rss = median(ours["rss_start_kb"])
    out.append(("RSS after start under 36 MB", "%s MB" % cell(kb_mb(rss), "%.1f"),
                rss is not None and rss < TARGETS["rss_start_kb"]))
    wake = ours["wakeups"] and ours["wakeups"]["main_per_s"]
    out.append(("no idle wake-ups of the UI thread", "%s/s" % cell(wake, "%.1f"),
                wake is not None and wake <= TARGETS["idle_wakeups_main_per_s"]))
    if special:
        listening = special.get("listening") or {}
        playing = listening.get("rss_kb")
        out.append(("RSS while playing under 40 MB", "%s MB" % cell(kb_mb(playing), "%.1f"),
                    playing is not None and playing < TARGETS["rss_playing_kb"] and bool(listening.get("started"))))
        s = special.get("switches") or {}
        walks = s.get("walks") or []
        for number, w in enumerate(walks, 1):
            growth = w.get("growth_kb")
            out.append(("switches, walk %d: alive, responsive, growth < 5 MB" % number,
                        "alive %s, ping %s ms, growth %s MB" % (s.get("alive"), s.get("ping_ms"),
                                                                cell(kb_mb(growth), "%.2f")),
                        bool(s.get("alive")) and s.get("ping_ms") is not None and growth is not None
                        and growth < TARGETS["switch_growth_kb"] and bool(w.get("landed_on_served_station"))))
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("json", help="where to write the figures")
    parser.add_argument("--binary", default=os.path.join(TOP, "build", "app", "quorlin-radio"))
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--switches", type=int, default=1000)
    parser.add_argument("--rate", type=float, default=10.0, help="clicks per second")
    parser.add_argument("--walks", type=int, default=2, help="walks of switches, each --switches clicks")
    parser.add_argument("--peers", default="quorlin-radio,audacious,goodvibes")
    parser.add_argument("--keep", action="store_true", help="keep the work folder (logs, profiles) for a look")
    parser.add_argument("--starts-only", action="store_true", help="only the starts: no playing, no switches")
    parser.add_argument("--forward", type=int, default=0, metavar="N",
                        help="only a walk of N clicks on next in one direction, wrapping at the end")
    parser.add_argument("--playing-memory", type=int, default=0, metavar="ROUNDS",
                        help="only USS while playing: quorlin-radio and Audacious, ROUNDS interleaved rounds")
    parser.add_argument("--every", type=int, default=250, help="switches between readings of --forward")
    parser.add_argument("--settle", type=float, default=1.0, help="seconds before each reading of --forward")
    args = parser.parse_args()
    args.binary = os.path.abspath(args.binary)
    args.json = os.path.abspath(args.json)
    if not os.path.isfile(args.binary):
        sys.exit("no player binary at %s (build it with scripts/build)" % args.binary)
    if not os.environ.get(INSIDE):
        reexec_in_namespace()
    enter_namespace()
    wanted = args.peers.split(",")

    def log(text):
        print(text, flush=True)

    began = time.monotonic()
    with open("/proc/loadavg") as f:
        load_before = f.read().split()[:3]
    work = tempfile.mkdtemp(prefix="quorlin-desktop-bench-")
    desktop = None
    built = time.strftime("%Y-%m-%d %H:%M:%S", time.localtime(os.path.getmtime(args.binary)))
    report = {"binary": {"path": args.binary, "built": built}, "runs": args.runs, "settle_s": SETTLE_S,
              "idle_s": IDLE_S, "play_s": PLAY_S, "peers": {}}
    try:
        helper = build_helper(work)
        desktop = Desktop(work)
        watch = MapWatch(desktop, helper)
        watch.binary = helper
        peers = {"quorlin-radio": lambda: Quorlin(work, desktop, args.binary),
                 "audacious": lambda: Audacious(work, desktop), "goodvibes": lambda: Goodvibes(work, desktop)}
        made = {name: peers[name]() for name in wanted if name in peers}
        report["desktop_warm_up"] = warm_desktop(work, desktop, watch, args.binary)
        if args.forward:
            # The served station plays once a lap, as in the walks below.
            start_stream_server(desktop, work)
            log("a forward walk of %d switches, reading anonymous memory every %d" % (args.forward, args.every))
            report["forward"] = forward_walk(Quorlin(work, desktop, args.binary), watch, desktop, args, log)
            print_forward(report["forward"])
            report["seconds"] = round(time.monotonic() - began, 1)
            desktop.stop()
            report["left_running"] = strays()
            with open(args.json, "w") as f:
                json.dump(report, f, indent=2, ensure_ascii=False)
            print("\nfigures in %s" % args.json)
            return
        if args.playing_memory:
            start_stream_server(desktop, work)
            report["playing_memory"] = playing_memory(made, watch, desktop, args.playing_memory, log)
            report["seconds"] = round(time.monotonic() - began, 1)
            desktop.stop()
            report["left_running"] = strays()
            with open(args.json, "w") as f:
                json.dump(report, f, indent=2, ensure_ascii=False)
            print("\nfigures in %s" % args.json)
            return
        # Round by round, every program once a round: a change in the machine's load
        # falls on all of them alike.
        log("first starts, then %d rounds of fresh starts" % args.runs)
        for name in made:
            report["peers"][name] = new_start_result()
        for run in range(-1, args.runs):
            for name, peer in made.items():
                measure_start(peer, watch, report["peers"][name], run, run == args.runs - 1, log)
        for name, peer in made.items():
            report["peers"][name]["loader"] = loader_statistics(peer, watch)
        if "quorlin-radio" in made:
            report["link_cost"] = link_cost(args.binary, work, log)
        special = None
        if "quorlin-radio" in made and not args.starts_only:
            start_stream_server(desktop, work)
            special = play_and_switch(made["quorlin-radio"], watch, desktop, args, log)
            report["quorlin-radio"] = special
        report["seconds"] = round(time.monotonic() - began, 1)
        with open("/proc/loadavg") as f:
            report["load_average"] = {"before": load_before, "after": f.read().split()[:3], "cpus": os.cpu_count()}
        print_table(report["peers"], special)
        print_where(report)
        report["targets"] = []
        print()
        for what, figure, met in verdicts(report["peers"], special):
            print("%-48s %-40s %s" % (what, figure, "met" if met else "MISSED"))
            report["targets"].append({"target": what, "measured": figure, "met": met})
        desktop.stop()
        report["left_running"] = strays()
        if report["left_running"]:
            print("still running after the stop: %s" % ", ".join(report["left_running"]))
        print("\n%.0f s in all; figures in %s" % (report["seconds"], args.json))
        with open(args.json, "w") as f:
            json.dump(report, f, indent=2, ensure_ascii=False)
    finally:
        if desktop:
            desktop.stop()
        if args.keep:
            print("work folder kept: %s" % work)
        else:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
