#!/usr/bin/env python3
"""Time from start to exit of the command-line renderings of one design: the UTF-8 text
next to the PNG and SVG pictures (default font, scale 1) and the PNG at scale 4.

Prints the median and best of several runs of each, and the output size. Figures, not
pass/fail: the machine may be shared and noisy.

Usage: python3 bench/render.py path/to/glyphoramascope [DESIGN] [--quick]
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_DESIGN = os.path.join(HERE, "..", "examples", "title.scr")


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    if not args:
        print(__doc__)
        return 2
    binary = os.path.abspath(args[0])
    design = os.path.abspath(args[1] if len(args) > 1 else DEFAULT_DESIGN)
    runs = 5 if "--quick" in sys.argv else 30
    workdir = tempfile.mkdtemp(prefix="glyph-bench-render.")
    # Written to standard output (a file in a scratch directory): -o FILE adds the wait
    # for the disk, as saving does, which is not the rendering's.
    cases = [
        ("utf8", ["--format", "utf8"]),
        ("png, scale 1", ["--format", "png", "-o", "-"]),
        ("svg, scale 1", ["--format", "svg"]),
        ("png, scale 4", ["--format", "png", "--scale", "4", "-o", "-"]),
    ]
    try:
        print(f"binary: {binary}\ndesign: {design}\n")
        print(f"{'rendering':24} {'median ms':>9} {'best ms':>8} {'bytes':>9}  ({runs} runs)")
        for name, options in cases:
            times = []
            output = os.path.join(workdir, "out")
            for _ in range(runs):
                with open(output, "wb") as out:
                    start = time.perf_counter()
                    subprocess.run([binary, "--render", design, *options], cwd=workdir,
                                   check=True, stdout=out)
                    times.append(time.perf_counter() - start)
            size = os.path.getsize(output)
            print(f"{name:24} {statistics.median(times) * 1000:9.1f} {min(times) * 1000:8.1f}"
                  f" {size:9d}")
    finally:
        shutil.rmtree(workdir, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
