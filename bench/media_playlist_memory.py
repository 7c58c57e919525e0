#!/usr/bin/env python3
"""What a long remote playlist costs the media-player component: bench_media_host
plays an .m3u of N entries (each a dead local address) served over HTTP, and reports
the first final state and the growth of the process's peak resident memory (VmHWM),
measured after a one-entry playlist has ended (FFmpeg's libraries and the engine's threads
in place).

Runs inside a private network namespace with loopback only (the script re-executes
itself under `unshare --net`); the server is a thread of this script on 127.0.0.1.

  bench/media_playlist_memory.py [--host build/bench/media/bench_media_host]
                                 [--entries 200000 1000000] [--seconds 120]
"""
import argparse
import http.server
import os
import socket
import subprocess
import sys
import threading

INSIDE = "QUORLIN_BENCH_NETNS"
REFUSED_PORT = 8009


def reexec_in_namespace():
    os.environ[INSIDE] = "1"
    os.execvp("unshare", ["unshare", "--net", "--", sys.executable] + sys.argv)


def enter_namespace():
    subprocess.run(["ip", "link", "set", "lo", "up"], check=True)
    names = [name for _, name in socket.if_nameindex()]
    if names != ["lo"]:
        sys.exit("not in a loopback-only network namespace: %s" % names)


def playlist(entries):
    lines = ["#EXTM3U"]
    for i in range(entries):
        lines.append("http://127.0.0.1:%d/dead/%d.mp3" % (REFUSED_PORT, i))
    return ("\n".join(lines) + "\n").encode()


def serve(bodies):
    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.0"

        def do_GET(self):
            # "/listN.m3u" says its length; "/listN.m3u?close" ends the body by closing.
            path, _, query = self.path.partition("?")
            body = bodies.get(path)
            if body is None:
                self.send_error(404)
                return
            self.send_response(200)
            self.send_header("Content-Type", "audio/x-mpegurl")
            if query != "close":
                self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            try:
                self.wfile.write(body)
            except (BrokenPipeError, ConnectionResetError):
                pass

        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--host", default="build/bench/media/bench_media_host")
    parser.add_argument("--entries", type=int, nargs="+", default=[200000, 1000000])
    parser.add_argument("--seconds", type=float, default=120.0)
    args = parser.parse_args()
    if not os.environ.get(INSIDE):
        reexec_in_namespace()
    enter_namespace()
    bodies = {"/list%d.m3u" % n: playlist(n) for n in args.entries}
    bodies["/warm.m3u"] = playlist(1)
    server = serve(bodies)
    port = server.server_address[1]
    for n, query in [(n, q) for n in args.entries for q in ("", "?close")]:
        url = "http://127.0.0.1:%d/list%d.m3u%s" % (port, n, query)
        warm = "http://127.0.0.1:%d/warm.m3u" % port
        out = subprocess.run([args.host, "outcome", url, str(args.seconds), warm], capture_output=True, text=True,
                             timeout=args.seconds + 30)
        values = dict(line.split("=", 1) for line in out.stdout.splitlines() if "=" in line)
        print("entries=%d length=%s body_kb=%d outcome=%s elapsed_s=%s hwm_growth_kb=%s hwm_after_kb=%s"
              % (n, "none" if query else "given", len(bodies["/list%d.m3u" % n]) // 1024, values.get("outcome"), values.get("elapsed_s"),
                 values.get("hwm_growth_kb"), values.get("hwm_after_kb")), flush=True)
    server.shutdown()


if __name__ == "__main__":
    main()
