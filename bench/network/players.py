"""The players of bench/network_compare.py and how each is started with a URL, every one
playing through its usual output into the lane's PulseAudio null sink: the media-player
component (bench_media_host with its system output, PulseAudio), cvlc and mpv through
PulseAudio, Goodvibes (GStreamer) and Audacious through ALSA's default device, which is
PulseAudio's ALSA plugin.
"""
import os

from streams import NOBODY

NAMES = ["component", "cvlc", "mpv", "goodvibes", "audacious"]
# Another build of the component (network_compare.py --before-host), measured beside it.
BEFORE = "before"


def private_home(work, name):
    home = os.path.join(work, name + "-home")
    os.makedirs(home, exist_ok=True)
    return home


def command(name, url, host_program, seconds, display):
    """argv of one player with `url`; `seconds` bounds the component's own run."""
    if name in ("component", BEFORE):
        return [host_program, "play", url, "%.1f" % seconds, "system"]
    if name == "cvlc":
        return NOBODY + ["cvlc", "-q", "--no-interact", "--aout=pulse", url]
    if name == "mpv":
        return ["mpv", "--no-config", "--no-video", "--really-quiet", "--ao=pulse", url]
    if name == "goodvibes":
        return ["xvfb-run", "-a", "-n", str(display), "dbus-run-session", "--", "goodvibes", url]
    if name == "audacious":
        return ["dbus-run-session", "--", "audacious", "-H", url]
    raise ValueError(name)


def prepare(name, work, pulse):
    """The player's private HOME (readable and writable by nobody, for cvlc) and its environment."""
    home = private_home(work, name)
    env = pulse.client_env(home)
    if name == "audacious":
        os.makedirs(os.path.join(home, ".config", "audacious"), exist_ok=True)
        with open(os.path.join(home, ".config", "audacious", "config"), "w") as f:
            f.write("[audacious]\noutput_plugin=alsa\n")
    for root, dirs, files in os.walk(home):
        for entry in dirs + files:
            os.chmod(os.path.join(root, entry), 0o777)
    os.chmod(home, 0o777)
    return env
