#!/usr/bin/env python3
# The loudness of a stretch of the sound card's raw recording (signed 16-bit
# little-endian, two channels, as the test's ALSA file sink writes it): the RMS of the
# left channel over the frames that are not silence, between two byte offsets. Prints
# the figure. Standard library only; called by mpris_player_test.sh.
#   loudness.py <recording> <from byte> <to byte>
import array
import math
import sys


def main():
    path, start, end = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    start -= start % 4
    with open(path, "rb") as f:
        f.seek(start)
        data = f.read(max(0, min(end - start, 64 * 1024 * 1024)))
    samples = array.array("h")
    samples.frombytes(data[: len(data) // 4 * 4])
    if sys.byteorder != "little":
        samples.byteswap()
    left = [v for v in samples[0::2] if v != 0]
    if not left:
        print("0.0")
        return
    print(f"{math.sqrt(sum(v * v for v in left) / len(left)):.1f}")


if __name__ == "__main__":
    main()
