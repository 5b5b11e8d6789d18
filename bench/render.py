#!/usr/bin/env python3
"""Time from start to exit of the command-line renderings of one design: the UTF-8 text
next to the PNG and SVG pictures (default font, scale 1; the SVG of pixels and the SVG of
text), the PNG at scale 4 and stretched to 4:3; then the same for a full screen of text
and shades, and the PNG of a design with a different colour in every cell (a PC text
buffer file, .bin) beside the PNG of the same characters without colours.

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
        ("svg text, scale 1", ["--format", "svg", "--svg-text"]),
        ("png, scale 4", ["--format", "png", "--scale", "4", "-o", "-"]),
        ("png, aspect 4:3", ["--format", "png", "--aspect", "4:3", "-o", "-"]),
    ]
    full, plain, coloured = write_full_screens(workdir)
    try:
        print(f"binary: {binary}\ndesign: {design}\n")
        print(f"{'rendering':28} {'median ms':>9} {'best ms':>8} {'bytes':>9}  ({runs} runs)")
        for name, options in cases:
            measure(binary, design, name, options, runs, workdir)
        print(f"\nfull screen of text and shades: {full}")
        for name, options in cases[2:4]:
            measure(binary, full, name, options, runs, workdir)
        print(f"\n80 x 24 cells, {plain} beside {coloured}:")
        measure(binary, plain, "png, plain", cases[1][1], runs, workdir)
        shown = subprocess.run([binary, "--render", coloured, "--format", "utf8"], cwd=workdir,
                               capture_output=True)
        if shown.returncode or not shown.stdout.startswith("╔═╗".encode()):
            print("png, every cell coloured      (this build reads no .bin file)")
        else:
            measure(binary, coloured, "png, every cell coloured", cases[1][1], runs, workdir)
    finally:
        shutil.rmtree(workdir, ignore_errors=True)
    return 0


def measure(binary, design, name, options, runs, workdir):
    """Prints the median and best time of `runs` renderings and the size of the output."""
    times = []
    output = os.path.join(workdir, "out")
    for _ in range(runs):
        with open(output, "wb") as out:
            start = time.perf_counter()
            subprocess.run([binary, "--render", design, *options], cwd=workdir,
                           check=True, stdout=out)
            times.append(time.perf_counter() - start)
    size = os.path.getsize(output)
    print(f"{name:28} {statistics.median(times) * 1000:9.1f} {min(times) * 1000:8.1f}"
          f" {size:9d}")


def write_full_screens(workdir):
    """Writes a screen file full of text and shades, and 24 x 80 cells of text, shades and
    boxes as a screen file and as a .bin file with every cell in another colour; returns
    their names."""
    full_rows, rows = [], []
    for r in range(24):
        text = b"Row %2d: the quick brown fox jumps over the lazy dog " % (r + 1)
        full_rows.append((text + b"\xb0\xb1\xb2" * 10)[:80])
        rows.append((b"\xc9\xcd\xbb \xb0\xb1\xb2\xdb " + text) * 2)
    full = os.path.join(workdir, "full.scr")
    plain = os.path.join(workdir, "plain.scr")
    coloured = os.path.join(workdir, "coloured.bin")
    with open(full, "wb") as f:
        f.write(b"".join(r.ljust(80) + b"\r\n" for r in full_rows))
    with open(plain, "wb") as f:
        f.write(b"".join(r[:80] + b"\r\n" for r in rows))
    with open(coloured, "wb") as f:
        f.write(bytes(b for r, row in enumerate(rows) for c in range(80)
                      for b in (row[c], (r * 80 + c) % 127 + 1)))
    return full, plain, coloured


if __name__ == "__main__":
    sys.exit(main())
