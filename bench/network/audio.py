"""The audio output every player of bench/network_compare.py plays to: a PulseAudio
server of the lane's own with one null sink, which plays in real time, and a recorder of
that sink's monitor. The recorder cuts the monitor into 5 ms windows, each marked loud
(the test tone) or silent and timestamped against the monotonic clock at the moment its
chunk was read, less the samples that came after it in that chunk.
"""
import array
import os
import subprocess
import threading
import time

from proc import Process, wait_for

RATE = 44100
WINDOW_FRAMES = 220  # 5 ms
SILENT_BELOW = 64  # peak of a window; the tone's is about 4000
ASOUNDRC = "pcm.!default { type pulse }\nctl.!default { type pulse }\n"


class PulseServer:
    def __init__(self, work):
        self.folder = os.path.join(work, "pulse")
        os.makedirs(self.folder, exist_ok=True)
        os.chmod(self.folder, 0o777)
        self.socket = os.path.join(self.folder, "native")
        self.process = None

    @property
    def address(self):
        return "unix:" + self.socket

    def start(self):
        env = dict(os.environ, HOME=self.folder, XDG_RUNTIME_DIR=self.folder, XDG_CONFIG_HOME=self.folder)
        # Anonymous access: cvlc runs as nobody. The socket's folder is the lane's own.
        self.process = Process(["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                                "-L", "module-null-sink sink_name=bench rate=%d channels=2" % RATE,
                                "-L", "module-native-protocol-unix auth-anonymous=1 socket=" + self.socket],
                               os.path.join(self.folder, "pulseaudio.log"), env=env)
        if not wait_for(lambda: os.path.exists(self.socket), 10.0):
            raise RuntimeError("PulseAudio did not start")
        os.chmod(self.socket, 0o777)

    def client_env(self, home):
        """An environment whose PulseAudio clients and ALSA default device reach the null sink."""
        os.makedirs(os.path.join(home, ".config", "pulse"), exist_ok=True)
        with open(os.path.join(home, ".asoundrc"), "w") as f:
            f.write(ASOUNDRC)
        with open(os.path.join(home, ".config", "pulse", "client.conf"), "w") as f:
            f.write("autospawn = no\n")
        return dict(os.environ, HOME=home, PULSE_SERVER=self.address, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                    XDG_DATA_HOME=os.path.join(home, ".local", "share"),
                    XDG_CACHE_HOME=os.path.join(home, ".cache"), XDG_RUNTIME_DIR=home)

    def stop(self):
        if self.process:
            self.process.stop()


class Recorder:
    def __init__(self, pulse, work):
        self.pulse = pulse
        self.work = work
        self.lock = threading.Lock()
        self.times = array.array("d")
        self.loud = bytearray()
        self.process = None
        self.thread = None

    def start(self):
        env = dict(os.environ, PULSE_SERVER=self.pulse.address, HOME=self.pulse.folder)
        self.process = Process(["parec", "-d", "bench.monitor", "--raw", "--format=s16le", "--rate=%d" % RATE,
                                "--channels=2", "--latency-msec=10"], os.path.join(self.work, "parec.log"), env=env,
                               stdout=subprocess.PIPE)
        self.thread = threading.Thread(target=self._read, daemon=True)
        self.thread.start()
        if not wait_for(lambda: len(self.times) > 20, 10.0):
            raise RuntimeError("the monitor of the null sink gives no samples")

    def _read(self):
        stream = self.process.proc.stdout
        pending = b""
        window_bytes = WINDOW_FRAMES * 4
        while True:
            chunk = stream.read1(65536)
            now = time.monotonic()
            if not chunk:
                return
            pending += chunk
            count = len(pending) // window_bytes
            if count == 0:
                continue
            samples = array.array("h", pending[:count * window_bytes])
            pending = pending[count * window_bytes:]
            step = WINDOW_FRAMES * 2
            times = []
            loud = bytearray()
            for i in range(count):
                window = samples[i * step:(i + 1) * step]
                loud.append(1 if max(max(window), -min(window)) >= SILENT_BELOW else 0)
                # The window's last sample was read `after` frames before the chunk's last.
                after = (count - 1 - i) * WINDOW_FRAMES + len(pending) // 4
                times.append(now - after / RATE)
            with self.lock:
                self.times.extend(times)
                self.loud.extend(loud)

    def wait_quiet(self, seconds, timeout):
        """Waits until the last `seconds` read were silent (the previous player is gone)."""
        need = int(seconds * RATE / WINDOW_FRAMES)

        def quiet():
            with self.lock:
                return len(self.loud) >= need and not any(self.loud[-need:]) \
                    and self.times[-1] > time.monotonic() - 0.1
        return wait_for(quiet, timeout, step=0.01)

    def mark(self):
        with self.lock:
            return len(self.times)

    def first_loud(self, since_index, after_time):
        """Monotonic time of the first loud window read since `since_index` and after `after_time`."""
        with self.lock:
            for i in range(since_index, len(self.times)):
                if self.loud[i] and self.times[i] > after_time:
                    return self.times[i] - WINDOW_FRAMES / RATE
        return None

    def gaps(self, start_time, end_time, shortest_ms):
        """Silent stretches of at least `shortest_ms` between two monotonic times: [(start, ms)]."""
        with self.lock:
            found = []
            begun = None
            count = 0
            for i in range(len(self.times)):
                t = self.times[i]
                if t <= start_time:
                    continue
                if t > end_time:
                    break
                if not self.loud[i]:
                    if begun is None:
                        begun = t - WINDOW_FRAMES / RATE
                    count += 1
                else:
                    if begun is not None and count * WINDOW_FRAMES * 1000.0 / RATE >= shortest_ms:
                        found.append((begun, count * WINDOW_FRAMES * 1000.0 / RATE))
                    begun = None
                    count = 0
            if begun is not None and count * WINDOW_FRAMES * 1000.0 / RATE >= shortest_ms:
                found.append((begun, count * WINDOW_FRAMES * 1000.0 / RATE))
            return found

    def stop(self):
        if self.process:
            self.process.stop()
