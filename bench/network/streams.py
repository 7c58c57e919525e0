"""The four streams of bench/network_compare.py, all a continuous 1 kHz tone served from
the lane's namespace: a real-time MP3 stream (ffmpeg -re, no burst, a fresh server
for each player), icecast2 with its burst on connect, MMS over HTTP from VLC's stream
output (as nobody) and a live HLS stream (ffmpeg's hls muxer, served by Python's HTTP
server). Each server binds the lane's namespace only.
"""
import os
import subprocess
import sys

from proc import Process, listening, wait_for

LIVE_PORT = 8001
ICE_PORT = 8002
MMSH_PORT = 8004
HLS_PORT = 8005
NOBODY = ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"]
STREAMS = ["live", "icecast", "mmsh", "hls"]
TITLES = {"live": "real-time MP3", "icecast": "icecast2 burst", "mmsh": "MMSH", "hls": "HLS"}


def tone_input():
    return ["-re", "-f", "lavfi", "-i", "sine=frequency=1000:sample_rate=44100"]


def mp3_output():
    return ["-ac", "2", "-c:a", "libmp3lame", "-b:a", "128k", "-f", "mp3", "-content_type", "audio/mpeg"]


def make_tone_file(path, seconds):
    subprocess.run(["ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                    "sine=frequency=1000:sample_rate=44100:duration=%d" % seconds] + mp3_output()[:-2] + [path],
                   check=True, timeout=120)


ICECAST = """<icecast>
  <limits><clients>50</clients><sources>2</sources><burst-size>65536</burst-size></limits>
  <authentication><source-password>bench</source-password><admin-password>bench</admin-password></authentication>
  <hostname>127.0.0.1</hostname>
  <listen-socket><port>%d</port></listen-socket>
  <fileserve>0</fileserve>
  <burst-on-connect>1</burst-on-connect>
  <paths><logdir>%s</logdir><webroot>/usr/share/icecast2/web</webroot><adminroot>/usr/share/icecast2/admin</adminroot></paths>
  <logging><errorlog>icecast-error.log</errorlog><accesslog>icecast-access.log</accesslog><loglevel>2</loglevel></logging>
</icecast>
"""


class Servers:
    def __init__(self, work, tone_file):
        self.work = work
        self.tone_file = tone_file
        self.processes = []

    def url(self, stream, host):
        return {"live": "http://%s:%d/live.mp3" % (host, LIVE_PORT),
                "icecast": "http://%s:%d/radio.mp3" % (host, ICE_PORT),
                "mmsh": "mmsh://%s:%d/" % (host, MMSH_PORT),
                "hls": "http://%s:%d/live.m3u8" % (host, HLS_PORT)}[stream]

    def _start(self, argv, name, **kw):
        process = Process(argv, os.path.join(self.work, name + ".log"), **kw)
        self.processes.append(process)
        return process

    def start(self):
        with open(os.path.join(self.work, "icecast.xml"), "w") as f:
            f.write(ICECAST % (ICE_PORT, self.work))
        self._start(NOBODY + ["icecast2", "-c", os.path.join(self.work, "icecast.xml")], "icecast")
        if not wait_for(lambda: listening(ICE_PORT), 10.0):
            raise RuntimeError("icecast2 did not start")
        self._start(["ffmpeg", "-nostdin", "-loglevel", "error"] + tone_input() + mp3_output()
                    + ["icecast://source:bench@127.0.0.1:%d/radio.mp3" % ICE_PORT], "icecast-source")

        chain = ("#transcode{acodec=wma2,ab=96,channels=2,samplerate=44100}:std{access=mmsh,mux=asfh,dst=:%d}"
                 % MMSH_PORT)
        self._start(NOBODY + ["cvlc", "-q", "--no-interact", "--loop", self.tone_file, "--sout", chain], "mmsh",
                    env=dict(os.environ, HOME=self.work))

        hls = os.path.join(self.work, "hls")
        os.makedirs(hls, exist_ok=True)
        self._start(["ffmpeg", "-nostdin", "-loglevel", "error"] + tone_input()
                    + ["-ac", "2", "-c:a", "aac", "-b:a", "128k", "-f", "hls", "-hls_time", "2", "-hls_list_size",
                       "5", "-hls_flags", "delete_segments", os.path.join(hls, "live.m3u8")], "hls-source")
        self._start([sys.executable, "-m", "http.server", "--bind", "0.0.0.0", "--directory", hls,
                     str(HLS_PORT)], "hls-server")
        playlist = os.path.join(hls, "live.m3u8")

        def hls_ready():
            try:
                with open(playlist) as f:
                    return f.read().count("#EXTINF") >= 3
            except OSError:
                return False

        if not wait_for(lambda: listening(MMSH_PORT) and listening(HLS_PORT), 10.0):
            raise RuntimeError("the MMSH or HLS server did not start")
        # Three segments take 6 s: icecast's burst buffer (64 KiB, about 4 s) is full by then.
        if not wait_for(hls_ready, 20.0, step=0.2):
            raise RuntimeError("the HLS stream did not start")

    def fresh_live(self):
        """A server for one player: ffmpeg -listen takes one client and paces in real time."""
        process = Process(["ffmpeg", "-nostdin", "-loglevel", "error"] + tone_input() + mp3_output()
                          + ["-listen", "1", "http://0.0.0.0:%d/live.mp3" % LIVE_PORT],
                          os.path.join(self.work, "live-server.log"))
        if not wait_for(lambda: listening(LIVE_PORT), 10.0):
            process.stop()
            raise RuntimeError("the real-time stream did not start")
        return process

    def stop(self):
        for process in reversed(self.processes):
            process.stop()
