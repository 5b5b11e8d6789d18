#!/usr/bin/env python3
"""Time to draw a text in big letters from the command line: in one font (standard), and
in every installed font one after the other, as the font page does (each font read from
its file and the text laid out). The program's start and exit alone (--version) is timed
too, to set the figures against.

Prints the median and best of several runs. Figures, not pass/fail: the machine may be
shared and noisy.

Usage: python3 bench/big_letters.py path/to/glyphoramascope [TEXT] [--quick]
"""
import glob
import os
import statistics
import subprocess
import sys
import time

FONT_FOLDER = "/usr/share/figlet"


def timed(command, runs):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run(command, check=False, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        times.append(time.perf_counter() - start)
    return statistics.median(times) * 1000, min(times) * 1000


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    if not args:
        print(__doc__)
        return 2
    binary = os.path.abspath(args[0])
    text = args[1] if len(args) > 1 else "MAIN MENU"
    runs = 3 if "--quick" in sys.argv else 15
    fonts = sorted({os.path.basename(p).split(".")[0]
                    for p in glob.glob(os.path.join(FONT_FOLDER, "*.[ft]lf*"))})
    print(f"binary: {binary}\ntext: {text!r}\nfonts in {FONT_FOLDER}: {len(fonts)}\n")
    print(f"{'drawing':34} {'median ms':>9} {'best ms':>8}  ({runs} runs)")
    median, best = timed([binary, "--version"], runs)
    print(f"{'start and exit (--version)':34} {median:9.2f} {best:8.2f}")
    median, best = timed([binary, "--big", text], runs)
    print(f"{'one font (standard)':34} {median:9.2f} {best:8.2f}")
    per_font = {}
    for font in fonts:
        per_font[font] = timed([binary, "--big", text, "--big-font", font], max(3, runs // 5))
    total = sum(m for m, _ in per_font.values())
    print(f"{'every font, one run each (sum)':34} {total:9.2f} {sum(b for _, b in per_font.values()):8.2f}")
    slowest = sorted(per_font.items(), key=lambda kv: -kv[1][0])[:3]
    for font, (m, b) in slowest:
        print(f"  {'slowest: ' + font:32} {m:9.2f} {b:8.2f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
