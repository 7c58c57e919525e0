#!/usr/bin/env python3
"""How the HTTP reader's cushion grows on a server that sends only in real time, and
what a stall of the server costs once it has grown: bench_media_host plays an endless
real-time MP3 stream (ffmpeg -re, one per run) for --seconds; the server is stopped
(SIGSTOP, by its PID) for --stall seconds at --stall-at seconds of play, then goes on
and makes up what it held back, as a stalled link delivers its queue. Printed per run:
first audio, the cushion's level each time it reached another whole second (from the
component's log), underruns (the counting sink's level below -30 ms) and the lowest
level. With --before, another build's host runs too, in turns (it prints no cushion).

Inside a loopback-only network namespace (the script re-executes itself under
`unshare --net`).

  bench/media_cushion.py [--host build/bench/media/bench_media_host] [--before OTHER_HOST]
                         [--runs 2] [--seconds 70] [--stall-at 55] [--stall 1.5]
"""
import argparse
import os
import re
import signal
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from media_compare import (LIVE_PORT, Process, add_host_arguments, host_values, hosts_of,  # noqa: E402
                           in_turn, namespace_work, tone_source, wait_listening)


def run_once(host, url, args, work, tag):
    server = Process(tone_source(["-listen", "1", url]), os.path.join(work, tag + "-server.log"))
    try:
        if not wait_listening(LIVE_PORT):
            raise RuntimeError("the stream did not start")
        start = time.monotonic()

        def stall():
            # The first audio comes within a second; the stall counts from the start.
            time.sleep(max(0.0, args.stall_at - (time.monotonic() - start)))
            os.kill(server.proc.pid, signal.SIGSTOP)
            time.sleep(args.stall)
            os.kill(server.proc.pid, signal.SIGCONT)

        staller = threading.Thread(target=stall, daemon=True) if args.stall > 0 else None
        if staller:
            staller.start()
        out = subprocess.run([host, "play", url, str(args.seconds)], capture_output=True, text=True,
                             timeout=args.seconds + 60).stdout
        if staller:
            staller.join()
    finally:
        server.stop()
    values = host_values(out)
    levels = re.findall(r"cushion: (\d+) s after ([\d.]+) s", out)
    return values, levels


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    add_host_arguments(parser)
    parser.add_argument("--runs", type=int, default=2)
    parser.add_argument("--seconds", type=float, default=70.0)
    parser.add_argument("--stall-at", type=float, default=55.0)
    parser.add_argument("--stall", type=float, default=1.5)
    args = parser.parse_args()
    work = namespace_work("media-cushion")
    hosts = hosts_of(args)
    url = "http://127.0.0.1:%d/live.mp3" % LIVE_PORT
    for run in range(args.runs):
        for name, host in in_turn(hosts, run):
            values, levels = run_once(host, url, args, work, "%s-%d" % (name, run))
            grown = ", ".join("%s s at %s s" % level for level in levels) or "-"
            print("run %d %-6s first audio %s ms; cushion %s; stall of %.1f s at %.0f s: underruns %s, lowest "
                  "level %s ms" % (run + 1, name, values.get("first_audio_ms"), grown, args.stall, args.stall_at,
                                   values.get("underruns"), values.get("min_level_ms")), flush=True)
    subprocess.run(["rm", "-rf", work])


if __name__ == "__main__":
    main()
