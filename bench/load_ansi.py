#!/usr/bin/env python3
"""Load time of ANSI art: a 1,000-row .ans file (a colour change every fourth cell, 80
columns), read through the command line's --render, against a 24-row file of the same
kind. The difference is the time of reading the 976 rows more, nearly all of them left
out of the design.

Prints the median and best of several runs of each. Figures, not pass/fail: the machine
may be shared and noisy.

Usage: python3 bench/load_ansi.py path/to/glyphoramascope [--quick]
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def art(rows):
    """ANSI art of `rows` full rows, each cell run of four in a colour of its own."""
    out = bytearray()
    for r in range(rows):
        for c in range(0, 80, 4):
            out += b"\x1b[0;%d;3%d;4%dm" % (1 if (r + c) % 3 else 22, (r + c) % 8, (r * 3 + c) % 8)
            out += bytes([0xB0 + (c % 3), 0xDB, 0x41 + r % 26, 0xDF])
    return bytes(out)


def timed(binary, path, runs, workdir):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run([binary, "--render", path], cwd=workdir, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        times.append(time.perf_counter() - start)
    return statistics.median(times), min(times)


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    if not args:
        print(__doc__)
        return 2
    binary = os.path.abspath(args[0])
    runs = 5 if "--quick" in sys.argv else 30
    workdir = tempfile.mkdtemp(prefix="glyph-bench-ansi.")
    try:
        print(f"binary: {binary}\n")
        print(f"{'ANSI file':24} {'median ms':>9} {'best ms':>8} {'bytes':>9}  ({runs} runs)")
        results = {}
        for rows in (24, 1000):
            path = os.path.join(workdir, f"art{rows}.ans")
            with open(path, "wb") as out:
                out.write(art(rows))
            median, best = timed(binary, path, runs, workdir)
            results[rows] = (median, best)
            print(f"{f'{rows} rows':24} {median * 1000:9.1f} {best * 1000:8.1f}"
                  f" {os.path.getsize(path):9d}")
        extra = (results[1000][0] - results[24][0]) * 1000
        print(f"{'1,000 rows less 24':24} {extra:9.1f}")
    finally:
        shutil.rmtree(workdir, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
