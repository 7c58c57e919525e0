#!/usr/bin/env python3
"""Time from starting a player to its first decoded audio on a local live HLS stream:
the media-player component (bench_media_host play URL SECONDS, its HLS reader feeding
its decoder) beside cvlc (VLC's own HLS access, as nobody) and mpv, if installed, each
writing its decoded audio to a file. The stream is ffmpeg's HLS muxer in real time
(AAC, segments of a second, five listed, older ones deleted), as a media playlist and
as a master playlist over two variants, served by Python's HTTP file server on
127.0.0.1. Rounds are interleaved: every player once per playlist, a new order each
round. The component's own figure (URL written -> first decoded audio, without the
launch of its host program) is given beside.

Everything runs inside a private network namespace with loopback only (the script
re-executes itself under `unshare --net`); every server and player is stopped by its
PID. Needs root (VLC is run as nobody). The players' helpers are bench/media_compare.py's.

  bench/hls_compare.py [--host build/bench/media/bench_media_host] [--rounds 7] [--play-seconds 20]
"""
import argparse
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import media_compare as mc  # noqa: E402

HLS_PORT = 8004


def hls_writer(folder):
    return ["ffmpeg", "-nostdin", "-loglevel", "error", "-re",
            "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100",
            "-f", "lavfi", "-i", "sine=frequency=880:sample_rate=44100",
            "-map", "0:a", "-map", "1:a", "-ac", "2", "-c:a", "aac", "-b:a:0", "32k", "-b:a:1", "64k",
            "-f", "hls", "-hls_time", "1", "-hls_list_size", "5", "-hls_flags", "delete_segments",
            "-var_stream_map", "a:0 a:1", "-master_pl_name", "master.m3u8",
            "-hls_segment_filename", os.path.join(folder, "v%v_seg%d.ts"), os.path.join(folder, "v%v.m3u8")]


def listed_segments(path):
    try:
        with open(path) as f:
            return sum(1 for line in f if line.startswith("#EXTINF:"))
    except OSError:
        return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser.add_argument("--host", default=os.path.join(top, "build", "bench", "media", "bench_media_host"))
    parser.add_argument("--rounds", type=int, default=7)
    parser.add_argument("--play-seconds", type=int, default=20)
    args = parser.parse_args()
    if os.geteuid() != 0:
        sys.exit("run as root: VLC is started as nobody from root")
    if not os.environ.get(mc.INSIDE):
        mc.reexec_in_namespace()
    mc.enter_namespace()
    args.host = os.path.abspath(args.host)
    players = [(name, make) for name, make in mc.PLAYERS
               if name == "component" or (name in ("cvlc", "mpv") and shutil.which(name))]

    work = tempfile.mkdtemp(prefix="quorlin-hls-bench-")
    os.chmod(work, 0o777)
    folder = os.path.join(work, "hls")
    os.makedirs(folder)
    servers = []
    try:
        servers.append(mc.Process(hls_writer(folder), os.path.join(work, "ffmpeg.log")))
        servers.append(mc.Process([sys.executable, "-m", "http.server", str(HLS_PORT), "--bind", "127.0.0.1",
                                   "--directory", folder], os.path.join(work, "http.log")))
        end = time.monotonic() + 20
        while listed_segments(os.path.join(folder, "v1.m3u8")) < 5 or not mc.listening(HLS_PORT):
            if time.monotonic() > end:
                raise RuntimeError("the live HLS stream did not start")
            time.sleep(0.1)

        base = "http://127.0.0.1:%d/" % HLS_PORT
        streams = [("media", base + "v1.m3u8"), ("master", base + "master.m3u8")]
        times = {(s, p): [] for s, _ in streams for p, _ in players}
        for round_number in range(args.rounds):
            order = [(s, url, p, make) for s, url in streams for p, make in players]
            random.Random(round_number).shuffle(order)
            for stream, url, player, make in order:
                t = mc.first_audio_ms(args, work, make, url, "%s-%s-%d" % (stream, player, round_number))
                if t is not None:
                    times[(stream, player)].append(t)

        print("\nLive HLS on loopback: start of the player -> first decoded audio (ms; median [min-max] "
              "of %d interleaved rounds, launch included)" % args.rounds)
        print("%-10s" % "playlist" + "".join("%24s" % p for p, _ in players))
        for stream, _ in streams:
            cells = []
            for player, _ in players:
                t = times[(stream, player)]
                cells.append("%24s" % ("%.0f [%.0f-%.0f] n=%d" % (statistics.median(t), min(t), max(t), len(t))
                                       if t else "-"))
            print("%-10s" % stream + "".join(cells))

        # The component alone, to its end: its own first-audio figure and the underruns
        # of a play across many reloads.
        print("\nComponent alone (bench_media_host play URL %d), %d runs per playlist:" % (args.play_seconds, 3))
        for stream, url in streams:
            values = []
            for _ in range(3):
                out = subprocess.run([args.host, "play", url, str(args.play_seconds)], capture_output=True,
                                     text=True, timeout=args.play_seconds + 60).stdout
                values.append(mc.host_values(out))
            first = [float(v["first_audio_ms"]) for v in values if v.get("first_audio_ms")]
            print("  %-7s URL written -> first decoded audio %s ms; underruns %s; final state %s"
                  % (stream, "/".join("%.0f" % t for t in first), "/".join(v.get("underruns", "-") for v in values),
                     "/".join(v.get("play_state", "-") for v in values)))
    finally:
        for server in reversed(servers):
            server.stop()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
