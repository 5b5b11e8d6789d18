"""Checks on a screenshot of a page rendered by --render --format html that the vertical
lines of a box line up: in each given column, the line's pixels sit at the same x in
every row between TOP and BOTTOM (the rows of its corners or junctions), and at least one
pixel column of it runs unbroken through all those rows.
Usage: check_lines.py SCREENSHOT CELLS TOP BOTTOM COLUMN...   (rows and columns 1-based)"""
import json
import struct
import sys
import zlib


def read_png(path):
    """The width, height and rows of (r, g, b) pixels of an 8-bit RGB or RGBA PNG."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    at, idat = 8, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, color, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and color in (2, 6) and interlace == 0, "unexpected PNG kind"
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    step = 3 if color == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * step
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - step] if i >= step else 0
            b = previous[i]
            c = previous[i - step] if i >= step else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * step:x * step + 3]) for x in range(width)])
        previous = line
    return width, height, rows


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
