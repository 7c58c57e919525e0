#!/usr/bin/env python3
"""Memory of a process playing one real-time MP3 stream: bench_media_host (the media-player
component, decoded audio to its counting sink) of this build and, with --before, of another
build, run in turns. Each run reads the process's unique set size (Private_Clean +
Private_Dirty of /proc/PID/smaps_rollup) and counts the libVLC plugins it mapped (none
for a build over our own engine; a --before build over libVLC maps some), after --at
seconds of play. Inside a loopback-only network namespace (the script re-executes
itself under `unshare --net`); the stream is ffmpeg -re, one per run, stopped by its PID.

  bench/media_uss.py [--host build/bench/media/bench_media_host] [--before OTHER_HOST]
                     [--runs 5] [--at 6]
"""
import argparse
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from media_compare import (LIVE_PORT, Process, add_host_arguments, hosts_of, in_turn,  # noqa: E402
                           namespace_work, tone_source, wait_listening)


def uss_kb(pid):
    fields = {}
    with open("/proc/%d/smaps_rollup" % pid) as f:
        for line in f:
            parts = line.split()
            if len(parts) >= 2 and parts[0].endswith(":"):
                fields[parts[0][:-1]] = int(parts[1]) if parts[1].isdigit() else 0
    return fields.get("Private_Clean", 0) + fields.get("Private_Dirty", 0), fields.get("Rss", 0)


def vlc_plugins(pid):
    names = set()
    with open("/proc/%d/maps" % pid) as f:
        for line in f:
            path = line.split()[-1]
            if "/vlc/plugins/" in path:
                names.add(os.path.basename(path))
    return names


def measure(host, url, at, work, tag):
    server = Process(tone_source(["-listen", "1", url]), os.path.join(work, tag + "-server.log"))
    try:
        if not wait_listening(LIVE_PORT):
            raise RuntimeError("the stream did not start")
        player = Process([host, "play", url, str(at + 2)], os.path.join(work, tag + ".log"))
        try:
            time.sleep(at)
            uss, rss = uss_kb(player.proc.pid)
            plugins = vlc_plugins(player.proc.pid)
        finally:
            player.stop()
    finally:
        server.stop()
    return uss, rss, plugins


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    add_host_arguments(parser)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--at", type=float, default=6.0)
    parser.add_argument("--list", action="store_true", help="print the plugins each build mapped")
    args = parser.parse_args()
    work = namespace_work("media-uss")
    hosts = hosts_of(args)
    url = "http://127.0.0.1:%d/live.mp3" % LIVE_PORT
    results = {name: [] for name, _ in hosts}
    plugins = {}
    for run in range(args.runs):
        order = in_turn(hosts, run)
        for name, host in order:
            uss, rss, mapped = measure(host, url, args.at, work, "%s-%d" % (name, run))
            results[name].append((uss, rss, len(mapped)))
            plugins[name] = mapped
            print("run %d %-6s USS %d KiB, RSS %d KiB, %d libVLC plugins" % (run + 1, name, uss, rss, len(mapped)),
                  flush=True)
    print("\nmedian of %d runs, after %.0f s of one real-time MP3 stream:" % (args.runs, args.at))
    for name, _ in hosts:
        rows = results[name]
        print("  %-6s USS %.1f MB, RSS %.1f MB, %d plugins" % (
            name, statistics.median(r[0] for r in rows) / 1024.0, statistics.median(r[1] for r in rows) / 1024.0,
            statistics.median(r[2] for r in rows)))
    if args.list:
        for name, _ in hosts:
            print("%s: %s" % (name, " ".join(sorted(plugins[name]))))
    subprocess.run(["rm", "-rf", work])


if __name__ == "__main__":
    main()
