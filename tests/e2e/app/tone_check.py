#!/usr/bin/env python3
# Tells whether a raw recording of the sound card (signed 16-bit little-endian, two
# channels, 44100 Hz, as the test's ALSA file sink writes it) holds the station's sine
# tone: enough sound that is not silence, at the expected pitch. The sink has no clock
# of its own, so the player fills the gaps between decoded frames with silence; only
# the stretches of sound count. Prints one line of figures; exit 0 when it matches.
# Standard library only; called by player_journeys_test.sh.
#   tone_check.py <recording> <frequency Hz> <least seconds of sound>
import array
import statistics
import sys

RATE = 44100


def main():
    path, frequency, least = sys.argv[1], float(sys.argv[2]), float(sys.argv[3])
    samples = array.array("h")
    with open(path, "rb") as f:
        data = f.read(16 * 1024 * 1024)  # a few minutes of sound-time is plenty
    samples.frombytes(data[: len(data) // 4 * 4])
    if sys.byteorder != "little":
        samples.byteswap()
    left = samples[0::2]

    # Stretches of sound: runs of frames with no more than a few zero samples in a row.
    periods = []
    sound = 0
    start = None
    zeros = 0
    for i, v in enumerate(left):
        if v != 0:
            if start is None:
                start = i
            zeros = 0
        elif start is not None:
            zeros += 1
            if zeros > 8:
                end = i - zeros
                sound += end - start
                periods += rising_periods(left, start, end)
                start = None
    if start is not None:
        sound += len(left) - start
        periods += rising_periods(left, start, len(left))

    seconds = sound / RATE
    pitch = RATE / statistics.median(periods) if periods else 0.0
    print(f"{seconds:.2f} s of sound in {len(left) / RATE:.2f} s written, pitch {pitch:.0f} Hz")
    ok = seconds >= least and abs(pitch - frequency) <= 0.03 * frequency
    sys.exit(0 if ok else 1)


def rising_periods(x, start, end):
    # Frames between successive rising zero crossings inside one stretch.
    rises = [i for i in range(start + 1, end) if x[i - 1] < 0 <= x[i]]
    return [b - a for a, b in zip(rises, rises[1:])]


if __name__ == "__main__":
    main()
