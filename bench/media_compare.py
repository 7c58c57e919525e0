#!/usr/bin/env python3
"""Time from writing a URL to the first decoded audio: the media-player component
(in bench_media_host) against cvlc, mpv, Goodvibes and Audacious with their defaults,
each writing its decoded audio to a file, on the same local streams in one run:
an endless real-time MP3 stream (ffmpeg -re, one client per run) and an icecast2
stream with burst-on-connect. Then, for the component alone: underruns in a long
play, resident memory while playing, and rapid station switches.

Everything runs inside a private network namespace with loopback only (the script
re-executes itself under `unshare --net`); every server and player is stopped by its
PID. Needs root (VLC and icecast2 are run as nobody).

  bench/media_compare.py [--host build/bench/media/bench_media_host] [--runs 3]
                         [--play-seconds 60] [--switches 1000]
"""
import argparse
import os
import shutil
import signal
import socket
import statistics
import subprocess
import sys
import tempfile
import time

INSIDE = "QUORLIN_BENCH_NETNS"
LIVE_PORT = 8001
ICE_PORT = 8002
REFUSED_PORT = 8009
NOBODY = ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"]


def reexec_in_namespace():
    os.environ[INSIDE] = "1"
    os.execvp("unshare", ["unshare", "--net", "--", sys.executable] + sys.argv)


def enter_namespace():
    subprocess.run(["ip", "link", "set", "lo", "up"], check=True)
    names = [name for _, name in socket.if_nameindex()]
    if names != ["lo"]:
        sys.exit("not in a loopback-only network namespace: %s" % names)


def add_host_arguments(parser):
    """--host (this build's bench_media_host) and --before (another build's, measured beside it)."""
    top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser.add_argument("--host", default=os.path.join(top, "build", "bench", "media", "bench_media_host"))
    parser.add_argument("--before")


def hosts_of(args):
    """[(name, host)]: "before" first when asked for, then "after"."""
    hosts = [("after", os.path.abspath(args.host))]
    if args.before:
        hosts.insert(0, ("before", os.path.abspath(args.before)))
    return hosts


def in_turn(hosts, run):
    """The hosts in the order of this run: every other run reversed, so neither always goes first."""
    return hosts if run % 2 == 0 else list(reversed(hosts))


def namespace_work(name):
    """Re-executes in a loopback-only network namespace (once), enters it, and makes a work folder."""
    if not os.environ.get(INSIDE):
        reexec_in_namespace()
    enter_namespace()
    work = "/tmp/quorlin-%s-%d" % (name, os.getpid())
    os.makedirs(work, exist_ok=True)
    return work


def listening(port):
    for table in ("/proc/net/tcp", "/proc/net/tcp6"):
        with open(table) as f:
            next(f)
            for line in f:
                fields = line.split()
                if fields[3] == "0A" and int(fields[1].rsplit(":", 1)[1], 16) == port:
                    return True
    return False


def wait_listening(port, timeout=10.0):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        if listening(port):
            return True
        time.sleep(0.02)
    return False


class Process:
    """A child in its own process group, stopped by its PID (TERM, then KILL)."""

    def __init__(self, argv, log, env=None, cwd=None):
        self.log = open(log, "wb")
        self.proc = subprocess.Popen(argv, stdout=self.log, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
                                     env=env, cwd=cwd, start_new_session=True)

    def stop(self):
        if self.proc.poll() is None:
            try:
                os.killpg(self.proc.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
            try:
                self.proc.wait(3)
            except subprocess.TimeoutExpired:
                os.killpg(self.proc.pid, signal.SIGKILL)
                self.proc.wait(3)
        self.log.close()


def tone_source(extra_output):
    return ["ffmpeg", "-nostdin", "-loglevel", "error", "-re", "-f", "lavfi", "-i",
            "sine=frequency=1000:sample_rate=44100", "-ac", "2", "-c:a", "libmp3lame", "-b:a", "128k",
            "-f", "mp3", "-content_type", "audio/mpeg"] + extra_output


def icecast_config(work):
    return """<icecast>
  <limits><clients>200</clients><sources>4</sources><burst-size>65536</burst-size></limits>
  <authentication><source-password>bench</source-password><admin-password>bench</admin-password></authentication>
  <hostname>127.0.0.1</hostname>
  <listen-socket><port>%d</port><bind-address>127.0.0.1</bind-address></listen-socket>
  <fileserve>0</fileserve>
  <burst-on-connect>1</burst-on-connect>
  <paths><logdir>%s</logdir><webroot>/usr/share/icecast2/web</webroot><adminroot>/usr/share/icecast2/admin</adminroot></paths>
  <logging><errorlog>icecast-error.log</errorlog><accesslog>icecast-access.log</accesslog><loglevel>2</loglevel></logging>
</icecast>
""" % (ICE_PORT, work)


# --- the players --------------------------------------------------------------------
# Each returns (argv, output file, header bytes before the first audio, env).

def player_component(args, work, url, out):
    return [args.host, "play", url, "3", out], out, 44, None


def player_cvlc(args, work, url, out):
    return (NOBODY + ["cvlc", "-q", "--no-interact", "--aout=afile", "--audiofile-wav",
                      "--audiofile-file=" + out, url], out, 44, dict(os.environ, HOME=work))


def player_mpv(args, work, url, out):
    return (["mpv", "--no-config", "--no-video", "--really-quiet", "--ao=pcm", "--ao-pcm-file=" + out, url],
            out, 44, dict(os.environ, HOME=work))


# ALSA's default device as a file of raw samples (no sound card, no clock), for the
# peers whose own file outputs do not work here: Audacious's file writer is ignored
# in headless mode, and Goodvibes's custom pipeline leaves playbin with no usable sink.
ASOUNDRC = """pcm.!default { type plug; slave { pcm "recording"; format S16_LE; rate 44100; channels 2 } }
pcm.recording { type file; slave.pcm "null"; file "%s"; format "raw" }
"""


def alsa_file_home(work, name, out):
    """A private HOME whose ALSA default device writes to `out`, with no PulseAudio
    (no server runs and none is spawned), so GStreamer's and Audacious's automatic
    output choice falls to ALSA."""
    home = os.path.join(work, name + "-home")
    os.makedirs(os.path.join(home, ".config", "pulse"), exist_ok=True)
    with open(os.path.join(home, ".asoundrc"), "w") as f:
        f.write(ASOUNDRC % out)
    with open(os.path.join(home, ".config", "pulse", "client.conf"), "w") as f:
        f.write("autospawn = no\n")
    return home, dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                      XDG_DATA_HOME=os.path.join(home, ".local", "share"),
                      XDG_CACHE_HOME=os.path.join(home, ".cache"))


def player_goodvibes(args, work, url, out):
    # GStreamer's registry is kept in the private cache from one run to the next.
    _, env = alsa_file_home(work, "goodvibes", out)
    return ["xvfb-run", "-a", "dbus-run-session", "--", "goodvibes", url], out, 0, env


def player_audacious(args, work, url, out):
    home, env = alsa_file_home(work, "audacious", out)
    os.makedirs(os.path.join(home, ".config", "audacious"), exist_ok=True)
    with open(os.path.join(home, ".config", "audacious", "config"), "w") as f:
        f.write("[audacious]\noutput_plugin=alsa\n")
    return ["dbus-run-session", "--", "audacious", "-H", url], out, 0, env


PLAYERS = [("component", player_component), ("cvlc", player_cvlc), ("mpv", player_mpv),
           ("goodvibes", player_goodvibes), ("audacious", player_audacious)]


def audio_bytes(path, header):
    """Bytes of audio written to the file so far."""
    try:
        return os.path.getsize(path) - header
    except OSError:
        return 0


def first_audio_ms(args, work, make_player, url, tag, timeout=15.0):
    out = os.path.join(work, "%s.wav" % tag)
    if os.path.exists(out) and not os.path.isdir(out):
        os.remove(out)
    argv, watched, header, env = make_player(args, work, url, out)
    start = time.monotonic()
    proc = Process(argv, os.path.join(work, tag + ".log"), env=env)
    result = None
    while time.monotonic() - start < timeout:
        if audio_bytes(watched, header) > 0:
            result = (time.monotonic() - start) * 1000.0
            break
        if proc.proc.poll() is not None:
            break
        time.sleep(0.002)
    proc.stop()
    if tag_is_component(tag):
        with open(os.path.join(work, tag + ".log")) as log:
            internal = host_values(log.read()).get("first_audio_ms")
        if internal:
            INTERNAL.setdefault(tag.split("-")[0], []).append(float(internal))
    return result


INTERNAL = {}


def tag_is_component(tag):
    return "-component-" in tag


def measure_stream(args, work, name, url, fresh_server):
    rows = {}
    for player, make in PLAYERS:
        times = []
        for run in range(args.runs):
            server = fresh_server() if fresh_server else None
            try:
                t = first_audio_ms(args, work, make, url, "%s-%s-%d" % (name, player, run))
            finally:
                if server:
                    server.stop()
            if t is not None:
                times.append(t)
        rows[player] = times
    return rows


def host_values(output):
    values = {}
    for line in output.splitlines():
        if "=" in line:
            key, value = line.split("=", 1)
            values[key.strip()] = value.strip()
    return values


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser.add_argument("--host", default=os.path.join(top, "build", "bench", "media", "bench_media_host"))
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--play-seconds", type=float, default=60.0)
    parser.add_argument("--switches", type=int, default=1000)
    parser.add_argument("--players", default=",".join(p for p, _ in PLAYERS))
    args = parser.parse_args()
    if os.geteuid() != 0:
        sys.exit("run as root: VLC and icecast2 are started as nobody from root")
    if not os.environ.get(INSIDE):
        reexec_in_namespace()
    enter_namespace()
    args.host = os.path.abspath(args.host)
    wanted = set(args.players.split(","))
    PLAYERS[:] = [p for p in PLAYERS if p[0] in wanted]

    work = tempfile.mkdtemp(prefix="quorlin-media-bench-")
    os.chmod(work, 0o777)
    servers = []
    try:
        live_url = "http://127.0.0.1:%d/live.mp3" % LIVE_PORT

        def fresh_live():
            server = Process(tone_source(["-listen", "1", live_url]), os.path.join(work, "live-server.log"))
            if not wait_listening(LIVE_PORT):
                server.stop()
                raise RuntimeError("the real-time stream did not start")
            return server

        with open(os.path.join(work, "icecast.xml"), "w") as f:
            f.write(icecast_config(work))
        icecast = Process(NOBODY + ["icecast2", "-c", os.path.join(work, "icecast.xml")],
                          os.path.join(work, "icecast.log"))
        servers.append(icecast)
        if not wait_listening(ICE_PORT):
            raise RuntimeError("icecast2 did not start")
        source = Process(tone_source(["icecast://source:bench@127.0.0.1:%d/radio.mp3" % ICE_PORT]),
                         os.path.join(work, "icecast-source.log"))
        servers.append(source)
        ice_url = "http://127.0.0.1:%d/radio.mp3" % ICE_PORT
        time.sleep(5.0)  # the burst buffer (64 KiB, about 4 s of the stream) fills

        results = [("real-time MP3 (ffmpeg -re)", measure_stream(args, work, "live", live_url, fresh_live)),
                   ("icecast2 with burst", measure_stream(args, work, "ice", ice_url, None))]

        print("\nTime from writing the URL to the first decoded audio (ms; median of %d, launch included "
              "for the peers and for the component's host program)" % args.runs)
        names = [p for p, _ in PLAYERS]
        print("%-28s" % "stream" + "".join("%12s" % n for n in names))
        for stream, rows in results:
            cells = []
            for n in names:
                t = rows.get(n, [])
                cells.append("%12.0f" % statistics.median(t) if t else "%12s" % "-")
            print("%-28s" % stream + "".join(cells))

        if INTERNAL:
            print("%-28s" % "component, from setUrl" + "".join(
                "%12.0f" % statistics.median(INTERNAL[k]) for k in ("live", "ice") if k in INTERNAL))
        if "component" in wanted:
            server = fresh_live()
            try:
                out = subprocess.run([args.host, "play", live_url, str(args.play_seconds)], capture_output=True,
                                     text=True, timeout=args.play_seconds + 60).stdout
            finally:
                server.stop()
            v = host_values(out)
            print("\nComponent alone (bench_media_host), real-time MP3 stream:")
            print("  URL written -> first decoded audio: %s ms (setUrl itself: %s us)"
                  % (v.get("first_audio_ms"), v.get("set_url_us")))
            print("  %s s played: %s underruns, lowest output level %s ms" % (v.get("played_s"),
                  v.get("underruns"), v.get("min_level_ms")))
            print("  resident memory while playing: %s kB (peak %s kB)" % (v.get("rss_kb"), v.get("rss_peak_kb")))

            urls = [ice_url, "http://127.0.0.1:%d/nothing.mp3" % ICE_PORT,
                    "http://127.0.0.1:%d/dead.mp3" % REFUSED_PORT, ""]
            out = subprocess.run([args.host, "switch", str(args.switches), "20"] + urls, capture_output=True,
                                 text=True, timeout=args.switches * 0.2 + 120)
            v = host_values(out.stdout)
            print("  %s station switches 20 ms apart: exit %d, slowest setUrl %s us, resident memory %s -> %s kB "
                  "(growth %s kB)" % (v.get("switches"), out.returncode, v.get("slowest_set_url_us"),
                                       v.get("rss_before_kb"), v.get("rss_after_kb"), v.get("rss_growth_kb")))
    finally:
        for server in reversed(servers):
            server.stop()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
