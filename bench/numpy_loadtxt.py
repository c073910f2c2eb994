#!/usr/bin/python3
"""The anchor of bench_datascan: numpy.loadtxt over the same scan file
(its '#' header lines skipped), the median wall and CPU time of ROUNDS reads.

    /usr/bin/python3 bench/numpy_loadtxt.py FILE [rounds, default 9]

(numpy: apt-get install -y python3-numpy)
"""
import statistics
import sys
import time

import numpy as np


def main():
    path = sys.argv[1]
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 9
    wall, cpu = [], []
    for _ in range(rounds):
        w0, c0 = time.perf_counter(), time.process_time()
        a = np.loadtxt(path, comments="#")
        wall.append(time.perf_counter() - w0)
        cpu.append(time.process_time() - c0)
    print("numpy.loadtxt of %d rows x %d columns, median of %d: wall %.2f ms, CPU %.2f ms"
          % (a.shape[0], a.shape[1], rounds, 1000 * statistics.median(wall), 1000 * statistics.median(cpu)))


if __name__ == "__main__":
    main()
