#!/usr/bin/env python3
"""An endless MP3 stream over HTTP for bench/desktop_compare.py: serves one MP3 file in
a loop, paced at its bit rate after a short burst, to any number of clients, at one
path; every other path is 404. Started and stopped by the benchmark by its PID.

  endless_mp3.py <file.mp3> <address> <port> <path> [<bytes per second>]
"""
import http.server
import socketserver
import sys
import time

BURST = 32 * 1024  # what a radio server sends at once so the player can start
CHUNK = 4096


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def do_GET(self):
        if self.path != self.server.stream_path:
            self.send_error(404)
            return
        self.send_response(200)
        self.send_header("Content-Type", "audio/mpeg")
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        data = self.server.data
        rate = self.server.rate
        position = 0
        sent = 0
        start = time.monotonic()
        try:
            while True:
                chunk = data[position:position + CHUNK]
                position = (position + len(chunk)) % len(data)
                self.wfile.write(chunk)
                sent += len(chunk)
                ahead = (sent - BURST) / rate - (time.monotonic() - start)
                if ahead > 0:
                    time.sleep(ahead)
        except (BrokenPipeError, ConnectionResetError):
            pass

    def log_message(self, format, *args):
        sys.stderr.write("%s %s\n" % (self.address_string(), format % args))


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    with open(sys.argv[1], "rb") as f:
        data = f.read()
    if not data:
        sys.exit("empty stream file")
    server = Server((sys.argv[2], int(sys.argv[3])), Handler)
    server.data = data
    server.stream_path = sys.argv[4]
    server.rate = float(sys.argv[5]) if len(sys.argv) > 5 else 16000.0
    print("serving", flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
