"""The network of one lane of bench/network_compare.py: the lane's own namespace holds the
servers; the players run in a second namespace joined to it by two tap devices, a
vde_switch hub and a wirefilter (delay, jitter, loss; SIGSTOP stops the wire, SIGCONT
lets it go on). Both namespaces have only loopback and the tap, with private addresses
and no default route, so nothing can leave the machine. Every process is stopped by
its PID; the taps vanish with the namespaces.
"""
import os
import signal
import socket
import subprocess
import time

from proc import Process, wait_for

SERVER_ADDRESS = "10.89.0.1"
CLIENT_ADDRESS = "10.89.0.2"
CLIENT_TAP = "qnbA"
SERVER_TAP = "qnbB"
PROBE_PORT = 8099


def only_private_interfaces():
    """True in a namespace with no interface but loopback and our taps, and no default route."""
    names = [name for _, name in socket.if_nameindex()]
    if any(n != "lo" and not n.startswith("qnb") for n in names):
        return False
    with open("/proc/net/route") as routes:
        next(routes)
        return all(line.split()[1] != "00000000" for line in routes if line.strip())


def net_namespace(pid):
    return os.readlink("/proc/%d/ns/net" % pid)


class Link:
    """No wirefilter arguments: the players share the servers' namespace (loopback)."""

    def __init__(self, work, filter_args):
        self.work = work
        self.filter_args = filter_args
        self.processes = []
        self.holder = None
        self.wirefilter = None

    @property
    def loopback(self):
        return self.filter_args is None

    @property
    def server_host(self):
        return "127.0.0.1" if self.loopback else SERVER_ADDRESS

    def client_prefix(self):
        """What runs a command in the players' namespace."""
        if self.loopback:
            return []
        return ["nsenter", "--net=/proc/%d/ns/net" % self.holder.pid, "--"]

    def start(self):
        subprocess.run(["ip", "link", "set", "lo", "up"], check=True)
        if self.loopback:
            return
        for tap in (CLIENT_TAP, SERVER_TAP):
            subprocess.run(["ip", "tuntap", "add", "dev", tap, "mode", "tap"], check=True)
        sock = os.path.join(self.work, "vde")
        # Both read commands from standard input: a pipe kept open, never a terminal.
        self.processes.append(Process(["vde_switch", "--hub", "--tap", CLIENT_TAP, "--sock", sock],
                                      os.path.join(self.work, "vde_switch.log"), stdin=subprocess.PIPE))
        if not wait_for(lambda: os.path.exists(os.path.join(sock, "ctl")), 5.0):
            raise RuntimeError("vde_switch did not start")
        self.wirefilter = Process(["wirefilter", "-v", "%s:tap://%s" % (sock, SERVER_TAP)] + self.filter_args,
                                  os.path.join(self.work, "wirefilter.log"), stdin=subprocess.PIPE)
        self.processes.append(self.wirefilter)
        self.holder = Process(["unshare", "--net", "--", "sleep", "infinity"], os.path.join(self.work, "holder.log"))
        self.processes.append(self.holder)
        ours = net_namespace(os.getpid())
        if not wait_for(lambda: net_namespace(self.holder.pid) != ours, 5.0):
            raise RuntimeError("the players' namespace was not made")
        time.sleep(0.3)  # wirefilter opens its tap
        subprocess.run(["ip", "link", "set", CLIENT_TAP, "netns", str(self.holder.pid)], check=True)
        subprocess.run(["ip", "addr", "add", SERVER_ADDRESS + "/24", "dev", SERVER_TAP], check=True)
        subprocess.run(["ip", "link", "set", SERVER_TAP, "up"], check=True)
        inside = self.client_prefix()
        for command in (["ip", "link", "set", "lo", "up"],
                        ["ip", "addr", "add", CLIENT_ADDRESS + "/24", "dev", CLIENT_TAP],
                        ["ip", "link", "set", CLIENT_TAP, "up"]):
            subprocess.run(inside + command, check=True)
        check = inside + ["python3", "-c", "import sys; sys.path.insert(0, %r); import link; "
                          "sys.exit(0 if link.only_private_interfaces() else 1)" % os.path.dirname(__file__)]
        if subprocess.run(check).returncode != 0 or not only_private_interfaces():
            raise RuntimeError("a namespace has an interface or route of the outside")

    def round_trip_ms(self, count=10):
        """Median time of a 1-byte TCP round trip from the players' namespace to the servers'."""
        listener = socket.socket()
        listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        listener.bind((self.server_host, PROBE_PORT))
        listener.listen(1)
        listener.settimeout(10)
        client_code = ("import socket,time,statistics\n"
                       "s=socket.create_connection((%r,%d),timeout=10)\n"
                       "s.setsockopt(socket.IPPROTO_TCP,socket.TCP_NODELAY,1)\n"
                       "t=[]\n"
                       "for i in range(%d):\n"
                       " a=time.monotonic();s.sendall(b'x');s.recv(1);t.append((time.monotonic()-a)*1000)\n"
                       "print(statistics.median(t))\n") % (self.server_host, PROBE_PORT, count)
        client = subprocess.Popen(self.client_prefix() + ["python3", "-c", client_code], stdout=subprocess.PIPE,
                                  stdin=subprocess.DEVNULL)
        try:
            conn, _ = listener.accept()
            conn.settimeout(10)
            conn.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
            for _ in range(count):
                if conn.recv(1) != b"x":
                    break
                conn.sendall(b"x")
            out, _ = client.communicate(timeout=20)
            conn.close()
            return float(out.strip() or "nan")
        except (OSError, subprocess.TimeoutExpired, ValueError):
            return float("nan")
        finally:
            listener.close()
            if client.poll() is None:
                client.kill()
                client.wait(3)

    def stall(self, seconds):
        """Stops the wire (its queued packets wait, nothing is reset), then lets it go on."""
        os.kill(self.wirefilter.pid, signal.SIGSTOP)
        try:
            time.sleep(seconds)
        finally:
            os.kill(self.wirefilter.pid, signal.SIGCONT)

    def stop(self):
        for process in reversed(self.processes):
            process.stop()
