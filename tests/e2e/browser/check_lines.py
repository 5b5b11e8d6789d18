"""Checks on a screenshot of a page rendered by --render --format html that the vertical
lines of a box line up: in each given column, the line's pixels sit at the same x in
every row between TOP and BOTTOM (the rows of its corners or junctions), and at least one
pixel column of it runs unbroken through all those rows.
Usage: check_lines.py SCREENSHOT CELLS TOP BOTTOM COLUMN...   (rows and columns 1-based)"""
import json
import sys

from pngfile import read_png


def main():
    _, _, pixels = read_png(sys.argv[1])
    cells = json.load(open(sys.argv[2]))
    top, bottom = int(sys.argv[3]), int(sys.argv[4])
    columns = [int(c) for c in sys.argv[5:]]
    left, width, y0, pitch = cells["left"], cells["width"], cells["top"], cells["pitch"]

    def lit(x, y):
        return max(pixels[y][x]) > 90  # the text colour against black

    problems = []
    for col in columns:
        x_from, x_to = int(left + (col - 1) * width), int(left + col * width + 1)
        shapes = {}
        for row in range(top + 1, bottom):
            y_from, y_to = int(y0 + (row - 1) * pitch) + 1, int(y0 + row * pitch) - 1
            shapes[row] = tuple(x for x in range(x_from, x_to)
                                if any(lit(x, y) for y in range(y_from, y_to)))
        first = shapes[top + 1]
        if not first:
            problems.append(f"column {col}: no line in row {top + 1}")
            continue
        for row, shape in shapes.items():
            if shape != first:
                problems.append(f"column {col}: the line is at x={shape} in row {row}, "
                                f"x={first} in row {top + 1}")
        y_from, y_to = int(y0 + top * pitch), int(y0 + (bottom - 1) * pitch)
        unbroken = [x for x in first if all(lit(x, y) for y in range(y_from, y_to))]
        if not unbroken:
            gaps = sorted({y for x in first for y in range(y_from, y_to) if not lit(x, y)})
            problems.append(f"column {col}: the line is broken between rows {top + 1} and {bottom - 1} "
                            f"(unlit at y={gaps[:8]}...)")
    for p in problems:
        print(p)
    return 1 if problems else 0


sys.exit(main())
