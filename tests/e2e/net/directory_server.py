#!/usr/bin/env python3
# The local station directory of the directory client's end-to-end tests: HTTPS on
# 127.0.0.1:443 inside the tests' private network namespace, every directory name
# mapped there by the tests' private /etc/hosts. What it answers is read afresh from a
# routes file at each request, one route a line:
#   tag host part status stall-ms times body-file
# the first route whose host ("*" for any) is the request's Host and whose `part`
# occurs in the request's path answers, `times` times (0: always), after `stall-ms`,
# with the bytes of body-file ("-" for none; for a 3xx status, the bytes are the
# Location it redirects to). Each request is logged as a line
# "host path user-agent". Unmatched requests get a 404.
import http.server
import ssl
import sys
import threading
import time

cert, key, routes_path, log_path, ready_path = sys.argv[1:6]
lock = threading.Lock()
used = {}
MAX_STALL_MS = 30000


def routes():
    rows = []
    with open(routes_path) as f:
        for line in f:
            parts = line.split()
            if len(parts) == 7 and not line.startswith("#"):
                rows.append(parts)
    return rows


def choose(host, path):
    for tag, route_host, part, status, stall, times, body in routes():
        if route_host not in ("*", host) or part not in path:
            continue
        key = (tag, route_host, part)
        if int(times) and used.get(key, 0) >= int(times):
            continue
        used[key] = used.get(key, 0) + 1
        return int(status), min(int(stall), MAX_STALL_MS), body
    return 404, 0, "-"


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def setup(self):
        # The handshake runs here, on the request's thread, so a slow client never
        # holds up the others.
        self.request.settimeout(10)
        self.request.do_handshake()
        super().setup()

    def log_message(self, *args):
        pass

    def do_GET(self):
        host = (self.headers.get("Host") or "").split(":")[0]
        agent = (self.headers.get("User-Agent") or "").replace(" ", "_")
        with lock:
            with open(log_path, "a") as log:
                log.write(f"{host} {self.path} {agent}\n")
            status, stall, body = choose(host, self.path)
        if stall:
            time.sleep(stall / 1000)
        data = b""
        if body != "-":
            with open(body, "rb") as f:
                data = f.read()
        try:
            self.send_response(status)
            if 300 <= status < 400:
                self.send_header("Location", data.decode("ascii", "replace"))
                data = b""
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", str(len(data)))
            self.send_header("Connection", "close")
            self.end_headers()
            self.wfile.write(data)
        except (BrokenPipeError, ConnectionResetError, ssl.SSLError, OSError):
            pass
        self.close_connection = True


server = http.server.ThreadingHTTPServer(("127.0.0.1", 443), Handler)
server.daemon_threads = True
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(cert, key)
context.set_alpn_protocols(["http/1.1"])
server.socket = context.wrap_socket(server.socket, server_side=True, do_handshake_on_connect=False)
open(ready_path, "w").close()
server.serve_forever()
