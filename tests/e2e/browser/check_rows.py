"""Checks on a screenshot of a page rendered by --render --format html that rows do not
overlap: the design starts in the page's top-left corner (no margin); every pixel of a
block of full blocks is lit (no seam between its rows); a row of shades looks the same
pixel for pixel whether a shaded row lies above it or not; and blank rows next to
blocks and shades stay dark.
Usage: check_rows.py SCREENSHOT CELLS BLOCK_COLUMNS SHADE_COLUMNS ROWS DARK_ROWS
  (columns "first-last", rows "first-last", dark rows "r,r"; all 1-based)"""
import json
import sys

from pngfile import read_png


def span(text):
    first, last = (int(v) for v in text.split("-"))
    return first, last


def main():
    _, _, pixels = read_png(sys.argv[1])
    cells = json.load(open(sys.argv[2]))
    blocks, shades, rows = span(sys.argv[3]), span(sys.argv[4]), span(sys.argv[5])
    dark_rows = [int(r) for r in sys.argv[6].split(",")]
    left, width, top, pitch = cells["left"], cells["width"], cells["top"], cells["pitch"]
    problems = []
    if abs(left) > 0.01 or abs(top) > 0.01:
        problems.append(f"the design starts at {left:.2f},{top:.2f}, not in the corner")

    def xs(columns):
        return range(int(round(left + (columns[0] - 1) * width)), int(left + columns[1] * width))

    def ys(row):
        return range(int(round(top + (row - 1) * pitch)), int(round(top + row * pitch)))

    def lit(x, y):
        return max(pixels[y][x]) > 60

    for row in range(rows[0], rows[1] + 1):
        gaps = sorted({y for y in ys(row) for x in xs(blocks) if not lit(x, y)})
        if gaps:
            problems.append(f"row {row}: the full blocks have unlit pixels at y={gaps[:8]}")
    first = [[pixels[y][x] for x in xs(shades)] for y in ys(rows[0])]
    for row in range(rows[0] + 1, rows[1] + 1):
        other = [[pixels[y][x] for x in xs(shades)] for y in ys(row)]
        if other != first:
            differ = [i for i, (a, b) in enumerate(zip(first, other)) if a != b]
            problems.append(f"row {row}: the shades differ from row {rows[0]}'s in pixel rows {differ}")
    for row in dark_rows:
        spilled = sorted({y for y in ys(row) for x in xs((1, 80)) if lit(x, y)})
        if spilled:
            problems.append(f"row {row} (blank) has lit pixels at y={spilled[:8]}")
    for p in problems:
        print(p)
    return 1 if problems else 0


sys.exit(main())
