#!/usr/bin/python3
"""The anchor of "bench_mcamap reint": the ROI windows of every point of an
MCA map file summed with numpy over a memory map of the same file.

    /usr/bin/python3 bench/numpy_mapsum.py FILE [n] [lo] [hi]

The map's pixels and channels come from its text header; n x n points
(default 100), pixels lo to hi of every channel (default 780 to 830).
Prints wall and CPU seconds and the check sum that bench_mcamap prints.
(numpy: apt-get install -y python3-numpy)
"""
import sys
import time

import numpy as np

DATA_AREA = 2000000


def header_value(text, key):
    for line in text.splitlines():
        if line[2:14] == key:
            return int(line[17:].strip())
    raise SystemExit("no %r in the header" % key)


def main():
    path = sys.argv[1]
    n = int(sys.argv[2]) if len(sys.argv) > 2 else 100
    lo = int(sys.argv[3]) if len(sys.argv) > 3 else 780
    hi = int(sys.argv[4]) if len(sys.argv) > 4 else 830
    wall0, cpu0 = time.perf_counter(), time.process_time()
    with open(path, "rb") as f:
        head = f.read(65536).decode("ascii", "replace")
    length = header_value(head, "MCA Length  ")
    chs = header_value(head, "MCA Channels")
    points = n * n
    block = length * 12
    mm = np.memmap(path, dtype=np.uint8, mode="r")
    counts = np.ndarray((points, chs, length), dtype="<u4", buffer=mm,
                        offset=DATA_AREA + 8 * length,
                        strides=(chs * block, block, 4))
    sums = counts[:, :, lo:hi + 1].sum(axis=(1, 2), dtype=np.float64)
    wall, cpu = time.perf_counter() - wall0, time.process_time() - cpu0
    print("numpy sum of pixels %d to %d of %d channels over %d points, check %.0f: "
          "wall %.3f s, cpu %.3f s" % (lo, hi, chs, points, sums.sum(), wall, cpu))


if __name__ == "__main__":
    main()
