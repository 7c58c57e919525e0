#!/usr/bin/env python3
"""Every player through the same network conditions: the media-player component (in
bench_media_host, playing through its system output, PulseAudio), cvlc, mpv, Goodvibes and
Audacious, on four streams of a continuous tone (real-time MP3, icecast2 with burst,
MMSH, live HLS), under four conditions of the link between player and server:

  clean    loopback (player and server in one namespace)
  delay    80 +- 40 ms each way
  lossy    150 +- 120 ms each way, 1 % loss each way
  stall    a clean link stopped for 1.5 s mid-play, then resumed

Each condition is a lane: its own network namespace (the servers) joined by two taps,
vde_switch and wirefilter to a second one (the players), its own servers and its own
PulseAudio server with a null sink, which plays in real time. The lanes run side by
side; within a lane, each round plays every stream with every player once, players and
streams in a new order each round. A player is timed from its process start (with the
URL) to the first loud 5 ms window on the null sink's monitor, then plays on for
--play-seconds; silent stretches of at least --gap-ms in that time are the gaps heard.

Nothing leaves the machine: the namespaces have only loopback and the taps, private
addresses and no default route. Every process is stopped by its PID. Needs root.

  bench/network_compare.py [--rounds 5] [--play-seconds 6] [--quick]
                           [--players component,cvlc,...] [--conditions clean,delay,...]
                           [--out build/artefacts/network_compare]
"""
import argparse
import json
import os
import random
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "network"))

import audio  # noqa: E402
import link  # noqa: E402
import players  # noqa: E402
import streams  # noqa: E402
from proc import Process  # noqa: E402

CONDITIONS = {
    "clean": {"title": "clean loopback", "filter": None},
    "delay": {"title": "80 +- 40 ms each way", "filter": ["-d", "80+40"]},
    "lossy": {"title": "150 +- 120 ms each way, 1 % loss", "filter": ["-d", "150+120", "-l", "1"]},
    "stall": {"title": "1.5 s stall mid-play", "filter": [], "stall_s": 1.5},
}
FIRST_AUDIO_TIMEOUT_S = 15.0
LANE_MARKER = "QUORLIN_NETBENCH_LANE"


def measure(args, lane, player, stream, tag):
    """One player on one stream: first audio (ms from the process start), gaps heard."""
    recorder, servers, net, pulse = lane["recorder"], lane["servers"], lane["link"], lane["pulse"]
    fresh = servers.fresh_live() if stream == "live" else None
    url = servers.url(stream, net.server_host)
    env = players.prepare(player, lane["work"], pulse)
    host = args.before_host if player == players.BEFORE else args.host
    argv = net.client_prefix() + players.command(player, url, host, FIRST_AUDIO_TIMEOUT_S
                                                 + args.play_seconds + 5, lane["display"])
    result = {"player": player, "stream": stream, "first_audio_ms": None, "gaps": [], "played_s": 0.0}
    if not recorder.wait_quiet(0.3, 5.0):
        result["error"] = "the sink was not quiet before the start"
        return result
    mark = recorder.mark()
    start = time.monotonic()
    process = Process(argv, os.path.join(lane["work"], tag + ".log"), env=env, cwd=players.private_home(
        lane["work"], player))
    try:
        first = None
        while time.monotonic() - start < FIRST_AUDIO_TIMEOUT_S:
            first = recorder.first_loud(mark, start)
            if first is not None or not process.running():
                break
            time.sleep(0.005)
        if first is None:
            result["error"] = "no audio within %.0f s" % FIRST_AUDIO_TIMEOUT_S if process.running() else (
                "exited %d before any audio" % process.proc.returncode)
            return result
        result["first_audio_ms"] = round((first - start) * 1000.0, 1)
        end = first + args.play_seconds
        stall = CONDITIONS[lane["condition"]].get("stall_s")
        if stall:
            stall_at = first + (args.stall_at if args.stall_at is not None else args.play_seconds / 3.0)
            time.sleep(max(0.0, stall_at - time.monotonic()))
            result["stall_at_s"] = round(time.monotonic() - first, 2)
            net.stall(stall)
        while time.monotonic() < end + 0.2 and process.running():
            time.sleep(0.05)
        if not process.running():
            result["error"] = "exited %d while playing" % process.proc.returncode
        end = min(end, time.monotonic() - 0.2)
        time.sleep(0.15)  # the last windows of the play reach the recorder
        result["played_s"] = round(end - first, 2)
        result["gaps"] = [[round((t - first) * 1000.0), round(ms)] for t, ms in recorder.gaps(first, end, args.gap_ms)]
        return result
    finally:
        process.stop()
        if fresh:
            fresh.stop()


def run_lane(args):
    """Inside the lane's own network namespace: the link, servers, audio and every round."""
    condition = args.lane
    work = tempfile.mkdtemp(prefix="quorlin-netbench-%s-" % condition)
    os.chmod(work, 0o777)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    net = link.Link(work, CONDITIONS[condition]["filter"])
    servers = streams.Servers(work, args.tone_file)
    pulse = audio.PulseServer(work)
    recorder = audio.Recorder(pulse, work)
    lane = {"condition": condition, "work": work, "link": net, "servers": servers, "pulse": pulse,
            "recorder": recorder, "display": args.display}
    report = {"condition": condition, "title": CONDITIONS[condition]["title"],
              "wirefilter": CONDITIONS[condition]["filter"], "measurements": []}
    rng = random.Random(args.seed + args.lane_index)
    try:
        net.start()
        report["round_trip_ms"] = round(net.round_trip_ms(), 2)
        pulse.start()
        recorder.start()
        servers.start()
        for player in args.players:  # warm-up, not counted: caches, GStreamer's registry
            measure(args, lane, player, "icecast", "warmup-%s" % player)
        for round_number in range(1, args.rounds + 1):
            order = list(args.players)
            rng.shuffle(order)
            stream_order = list(args.streams)
            rng.shuffle(stream_order)
            for stream in stream_order:
                for position, player in enumerate(order, 1):
                    r = measure(args, lane, player, stream, "r%d-%s-%s" % (round_number, stream, player))
                    r["round"] = round_number
                    r["order"] = position
                    report["measurements"].append(r)
                    print("[%s] round %d %-8s %-10s first %s ms, gaps %s%s" % (
                        condition, round_number, stream, player, r["first_audio_ms"], r["gaps"],
                        "  (%s)" % r["error"] if "error" in r else ""), flush=True)
    except Exception as error:  # the lane's report says what stopped it
        report["error"] = repr(error)
        print("[%s] stopped: %r" % (condition, error), flush=True)
    finally:
        recorder.stop()
        servers.stop()
        pulse.stop()
        net.stop()
        with open(args.result, "w") as f:
            json.dump(report, f, indent=1)
        if args.keep_logs:
            print("[%s] logs in %s" % (condition, work))
        else:
            shutil.rmtree(work, ignore_errors=True)


def summarise(lanes, names, stream_names):
    cells = {}
    for lane in lanes:
        for stream in stream_names:
            for player in names:
                rows = [m for m in lane["measurements"] if m["player"] == player and m["stream"] == stream]
                firsts = [m["first_audio_ms"] for m in rows if m["first_audio_ms"] is not None]
                minutes = sum(m["played_s"] for m in rows) / 60.0
                gaps = [g for m in rows for g in m["gaps"]]
                cells[(lane["condition"], stream, player)] = {
                    "runs": len(rows), "played": len(firsts),
                    "first_audio_ms_median": round(statistics.median(firsts)) if firsts else None,
                    "first_audio_ms_all": firsts,
                    "played_minutes": round(minutes, 2),
                    "gaps_per_min": round(len(gaps) / minutes, 2) if minutes > 0 else None,
                    "gap_ms_per_min": round(sum(g[1] for g in gaps) / minutes) if minutes > 0 else None,
                    "errors": sorted({m["error"] for m in rows if "error" in m}),
                }
    return cells


def markdown(settings, lanes, cells, names, stream_names):
    lines = ["Each cell: first audio, ms (median; runs with audio / runs); gaps heard per minute "
             "(count, total ms). %d rounds, %.0f s of play each, gaps of at least %d ms." % (
                 settings["rounds"], settings["play_seconds"], settings["gap_ms"]), "",
             "| condition | stream | " + " | ".join(names) + " |",
             "|---|---|" + "---|" * len(names)]
    for lane in lanes:
        for stream in stream_names:
            row = []
            for player in names:
                c = cells[(lane["condition"], stream, player)]
                if not c["played"]:
                    row.append("no audio (0/%d)" % c["runs"])
                    continue
                row.append("%d (%d/%d); %.1f, %d ms" % (c["first_audio_ms_median"], c["played"], c["runs"],
                                                         c["gaps_per_min"] or 0, c["gap_ms_per_min"] or 0))
            lines.append("| %s | %s | %s |" % (lane["title"], streams.TITLES[stream], " | ".join(row)))
    lines.append("")
    lines.append("Run: started %s, %s s, %s cores; lanes %s; first audio: %s; gaps: %s." % (
        settings.get("started_utc"), settings.get("elapsed_s"), settings.get("cores"), settings.get("lanes"),
        settings.get("first_audio"), settings.get("gaps")))
    for lane in lanes:
        note = "%s: TCP round trip %s ms" % (lane["title"], lane.get("round_trip_ms"))
        if lane.get("error"):
            note += "; the lane stopped: " + lane["error"]
        lines.append("- " + note)
    return "\n".join(lines) + "\n"


def main():
    top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--host", default=os.path.join(top, "build", "bench", "media", "bench_media_host"))
    parser.add_argument("--before-host", help="another build's bench_media_host, the player 'before'")
    parser.add_argument("--stall-at", type=float, help="seconds of play before the stall (a third of the play)")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--play-seconds", type=float, default=6.0)
    parser.add_argument("--gap-ms", type=int, default=50)
    parser.add_argument("--quick", action="store_true", help="a smoke run: 1 round, 4 s of play")
    parser.add_argument("--players", default=",".join(players.NAMES))
    parser.add_argument("--streams", default=",".join(streams.STREAMS))
    parser.add_argument("--conditions", default=",".join(CONDITIONS))
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--out", default=os.path.join(top, "build", "artefacts", "network_compare"))
    parser.add_argument("--keep-logs", action="store_true")
    # Internal: one lane, run by the script itself inside `unshare --net`.
    parser.add_argument("--lane", help=argparse.SUPPRESS)
    parser.add_argument("--lane-index", type=int, default=0, help=argparse.SUPPRESS)
    parser.add_argument("--result", help=argparse.SUPPRESS)
    parser.add_argument("--tone-file", help=argparse.SUPPRESS)
    parser.add_argument("--display", type=int, default=0, help=argparse.SUPPRESS)
    parser.add_argument("--render", metavar="JSON", help="print the table of an earlier run's JSON again")
    args = parser.parse_args()
    if args.render:
        with open(args.render) as f:
            run = json.load(f)
        cells = {(c["condition"], c["stream"], c["player"]): c for c in run["cells"]}
        print(markdown(run["settings"], run["lanes"], cells, run["settings"]["players"], run["settings"]["streams"]))
        return
    if args.quick:
        args.rounds, args.play_seconds = 1, 4.0
    args.players = [p for p in args.players.split(",") if p]
    args.streams = [s for s in args.streams.split(",") if s]
    conditions = [c for c in args.conditions.split(",") if c]
    if players.BEFORE in args.players and not args.before_host:
        sys.exit("the player 'before' needs --before-host")
    if any(p not in players.NAMES + [players.BEFORE] for p in args.players) or any(s not in streams.STREAMS for s in args.streams) \
            or any(c not in CONDITIONS for c in conditions):
        sys.exit("unknown player, stream or condition")
    if os.geteuid() != 0:
        sys.exit("run as root: namespaces, taps, and VLC and icecast2 started as nobody")
    if args.lane:
        if os.environ.get(LANE_MARKER) != "1":
            sys.exit("--lane is run by the script itself")
        run_lane(args)
        return
    args.host = os.path.abspath(args.host)
    if args.before_host:
        args.before_host = os.path.abspath(args.before_host)
    if not os.access(args.host, os.X_OK):
        sys.exit("no %s: build it first (scripts/build)" % args.host)

    shared = tempfile.mkdtemp(prefix="quorlin-netbench-")
    os.chmod(shared, 0o755)
    lanes_running = []
    try:
        tone = os.path.join(shared, "tone.mp3")
        streams.make_tone_file(tone, 1800)  # looped by VLC's MMSH output: no loop point in a run
        os.chmod(tone, 0o644)
        per_measure = args.play_seconds + 8.0
        budget = 300 + len(args.players) * (1 + args.rounds * len(args.streams)) * (per_measure + 25)
        started = time.monotonic()
        for index, condition in enumerate(conditions):
            result = os.path.join(shared, condition + ".json")
            argv = ["unshare", "--net", "--", sys.executable, os.path.abspath(__file__), "--lane", condition,
                    "--lane-index", str(index), "--result", result, "--tone-file", tone,
                    "--display", str(140 + 20 * index), "--host", args.host, "--rounds", str(args.rounds),
                    "--play-seconds", str(args.play_seconds), "--gap-ms", str(args.gap_ms),
                    "--players", ",".join(args.players), "--streams", ",".join(args.streams),
                    "--seed", str(args.seed)] + (["--keep-logs"] if args.keep_logs else []) \
                + (["--before-host", args.before_host] if args.before_host else []) \
                + (["--stall-at", str(args.stall_at)] if args.stall_at is not None else [])
            lane = subprocess.Popen(argv, env=dict(os.environ, **{LANE_MARKER: "1"}), stdin=subprocess.DEVNULL,
                                    start_new_session=True)
            lanes_running.append((condition, result, lane))
        for condition, _, lane in lanes_running:
            try:
                lane.wait(max(1.0, budget - (time.monotonic() - started)))
            except subprocess.TimeoutExpired:
                print("lane %s overran %.0f s: stopped" % (condition, budget), flush=True)
                lane.terminate()
                lane.wait(30)
        elapsed = time.monotonic() - started
        lanes = []
        for condition, result, _ in lanes_running:
            try:
                with open(result) as f:
                    lanes.append(json.load(f))
            except (OSError, ValueError):
                lanes.append({"condition": condition, "title": CONDITIONS[condition]["title"], "measurements": [],
                              "error": "no result"})
        settings = {"rounds": args.rounds, "play_seconds": args.play_seconds, "gap_ms": args.gap_ms,
                    "first_audio_timeout_s": FIRST_AUDIO_TIMEOUT_S, "players": args.players,
                    "streams": args.streams, "conditions": {c: CONDITIONS[c] for c in conditions},
                    "seed": args.seed, "elapsed_s": round(elapsed), "cores": os.cpu_count(),
                    "started_utc": time.strftime("%Y-%m-%dT%H:%M:%SZ", time.gmtime(time.time() - elapsed)),
                    "lanes": "side by side, one per condition",
                    "first_audio": "process start with the URL -> first loud 5 ms window on the null sink's monitor",
                    "gaps": "silent stretches of the monitor within play_seconds after the first audio"}
        cells = summarise(lanes, args.players, args.streams)
        table = markdown(settings, lanes, cells, args.players, args.streams)
        os.makedirs(args.out, exist_ok=True)
        with open(os.path.join(args.out, "network_compare.md"), "w") as f:
            f.write(table)
        with open(os.path.join(args.out, "network_compare.json"), "w") as f:
            json.dump({"settings": settings, "lanes": lanes,
                       "cells": [dict(zip(("condition", "stream", "player"), key), **value)
                                 for key, value in cells.items()]}, f, indent=1)
        print("\n" + table)
        print("written to %s/network_compare.{md,json}" % args.out)
    finally:
        for _, _, lane in lanes_running:
            if lane.poll() is None:
                os.killpg(lane.pid, signal.SIGTERM)
                lane.wait(30)
        shutil.rmtree(shared, ignore_errors=True)


if __name__ == "__main__":
    main()
