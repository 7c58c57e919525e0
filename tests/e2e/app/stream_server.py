#!/usr/bin/env python3
# A radio station for the player's end-to-end journeys: serves one MP3 file at one
# path as an endless stream (the file again and again, as a live station sends), and
# 404 for every other path. Prints "listening" once bound and one "GET <path>" line
# per request. Standard library only; started and stopped by player_journeys_test.sh.
#   stream_server.py <address> <port> <path> <mp3 file>
import http.server
import sys


def main():
    address, port, path, mp3 = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
    with open(mp3, "rb") as f:
        tone = f.read()

    class Station(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.0"

        def do_GET(self):
            print("GET " + self.path, flush=True)
            if self.path != path:
                self.send_error(404)
                return
            self.send_response(200)
            self.send_header("Content-Type", "audio/mpeg")
            self.send_header("Cache-Control", "no-cache")
            self.end_headers()
            # Bounded like everything else here: a listener that stays for an hour
            # still gets an end. The socket's back pressure paces the sending.
            try:
                for _ in range(3600):
                    self.wfile.write(tone)
            except (BrokenPipeError, ConnectionResetError):
                pass

        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer((address, port), Station)
    server.daemon_threads = True
    print("listening", flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
