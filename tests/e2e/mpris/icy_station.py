#!/usr/bin/env python3
# An internet radio station speaking ICY, for the media session's end-to-end test: one
# MP3 file at one path as an endless stream paced like a live 64 kbit/s station, and,
# to a listener that asks for them (Icy-MetaData: 1), a metadata block every 8000 bytes
# with StreamTitle='...' whenever the title file changed (its bytes as they are, so the
# test decides the encoding: GBK or UTF-8). 404 for every other path. Prints
# "listening" once bound and "GET <path> icy=<0|1>" per request. Standard library
# only; started and stopped by mpris_player_test.sh.
#   icy_station.py <address> <port> <path> <mp3 file> <title file>
import os
import socket
import sys
import threading
import time

METAINT = 8000  # bytes of audio between two metadata blocks: one second at 64 kbit/s
BYTES_PER_SECOND = 8000
BURST = 2 * BYTES_PER_SECOND  # what a station sends at once so a player starts soon
LONGEST = 3600  # seconds a listener is served at most


def read_title(path):
    try:
        with open(path, "rb") as f:
            return f.read(1024)
    except OSError:
        return b""


def metadata_block(title):
    if title is None:
        return b"\0"
    text = b"StreamTitle='" + title + b"';"
    text += b"\0" * (-len(text) % 16)
    return bytes([len(text) // 16]) + text


def serve(client, path, tone, title_file):
    try:
        client.settimeout(10)
        request = b""
        while b"\r\n\r\n" not in request and len(request) < 16384:
            data = client.recv(4096)
            if not data:
                return
            request += data
        lines = request.decode("latin-1").split("\r\n")
        parts = lines[0].split(" ")
        wants_meta = any(line.lower().replace(" ", "") == "icy-metadata:1" for line in lines[1:])
        print(f"GET {parts[1] if len(parts) > 1 else '?'} icy={int(wants_meta)}", flush=True)
        if len(parts) < 2 or parts[1] != path:
            client.sendall(b"HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n")
            return
        header = (
            b"HTTP/1.0 200 OK\r\nContent-Type: audio/mpeg\r\nicy-name: Quorlin test station\r\n"
            b"icy-br: 64\r\nCache-Control: no-cache\r\n"
        )
        if wants_meta:
            header += b"icy-metaint: %d\r\n" % METAINT
        client.sendall(header + b"\r\n")

        start = time.monotonic()
        sent = 0
        position = 0
        last_title = b""
        while time.monotonic() - start < LONGEST:
            if position + METAINT > len(tone):
                position = 0
            client.sendall(tone[position : position + METAINT])
            position += METAINT
            sent += METAINT
            if wants_meta:
                title = read_title(title_file)
                client.sendall(metadata_block(title if title != last_title else None))
                last_title = title
            # Real time after the first burst: titles then reach the player as they change.
            due = start + max(0, sent - BURST) / BYTES_PER_SECOND
            pause = due - time.monotonic()
            if pause > 0:
                time.sleep(pause)
    except OSError:
        pass
    finally:
        client.close()


def main():
    address, port, path, mp3, title_file = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4], sys.argv[5]
    with open(mp3, "rb") as f:
        tone = f.read()
    if len(tone) < METAINT:
        sys.exit("the tone is too short")
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind((address, port))
    listener.listen(16)
    print("listening", flush=True)
    while True:
        client, _ = listener.accept()
        threading.Thread(target=serve, args=(client, path, tone, title_file), daemon=True).start()


if __name__ == "__main__":
    main()
