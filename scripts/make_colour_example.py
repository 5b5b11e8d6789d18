#!/usr/bin/env python3
"""Makes examples/setup.bin and examples/setup.ans: the colour example, a setup program's
dialog (a blue screen, a grey window with a shadow, the highlighted choice), drawn here as
cells and written in both formats by the program's own --convert.

Usage: python3 scripts/make_colour_example.py path/to/glyphoramascope
"""
import os
import subprocess
import sys
import tempfile

ROWS, COLS = 24, 80
SCREEN = 0x1F      # white on blue
WINDOW = 0x70      # black on light grey
FRAME = 0x7F       # white on light grey
TITLE = 0x74       # red on light grey
CHOICE = 0x1E      # yellow on blue: the highlighted choice
BUTTON = 0x2F      # white on green: the button that Enter presses
SHADOW = 0x08      # dark grey on black

cells = [[[0x20, SCREEN] for _ in range(COLS)] for _ in range(ROWS)]


def put(row, col, text, attr):
    """Writes code page 437 `text` from row, col (1-based) in `attr`."""
    for i, code in enumerate(text.encode("cp437") if isinstance(text, str) else text):
        cells[row - 1][col - 1 + i] = [code, attr]


def box(top, left, bottom, right, attr):
    """A window with a double frame, filled with blanks."""
    for r in range(top, bottom + 1):
        put(r, left, " " * (right - left + 1), WINDOW)
    put(top, left, b"\xc9" + b"\xcd" * (right - left - 1) + b"\xbb", attr)
    put(bottom, left, b"\xc8" + b"\xcd" * (right - left - 1) + b"\xbc", attr)
    for r in range(top + 1, bottom):
        put(r, left, b"\xba", attr)
        put(r, right, b"\xba", attr)


def shadow(top, left, bottom, right):
    """The window's shadow: two columns to its right, one row below, the characters
    underneath kept in dark grey on black."""
    for r in range(top + 1, bottom + 2):
        for c in range(right + 1, right + 3):
            cells[r - 1][c - 1][1] = SHADOW
    for c in range(left + 2, right + 3):
        cells[bottom][c - 1][1] = SHADOW


put(1, 1, " Glyphoramascope Setup".ljust(COLS), SCREEN)
put(2, 1, b"\xcd" * COLS, SCREEN)
top, left, bottom, right = 6, 14, 18, 65
shadow(top, left, bottom, right)
box(top, left, bottom, right, FRAME)
put(top, 31, " Installation type ", TITLE)
put(8, 17, "Choose how Setup should install the program:", WINDOW)
choices = [
    ("Typical", "the editor, its manual and examples"),
    ("Compact", "the editor alone"),
    ("Custom", "choose the parts yourself"),
]
for i, (name, what) in enumerate(choices):
    marker = b"\x10" if i == 0 else b" "  # code 16, the right-pointing triangle
    line = (b" " + marker + f" {name:<9}{what}".encode("cp437")).ljust(46)
    put(10 + i, 17, line, CHOICE if i == 0 else WINDOW)
put(14, 17, b"\xc4" * 46, WINDOW)
put(16, 25, "   OK   ", BUTTON)
put(16, 44, " Cancel ", WINDOW)
put(24, 1, " ENTER=Continue   F1=Help   F3=Exit Setup".ljust(COLS), WINDOW)


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    binary = os.path.abspath(sys.argv[1])
    examples = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "examples")
    with tempfile.TemporaryDirectory() as work:
        raw = os.path.join(work, "setup.bin")
        with open(raw, "wb") as out:
            out.write(bytes(b for row in cells for cell in row for b in cell))
        for name in ("setup.bin", "setup.ans"):
            subprocess.run([binary, "--convert", raw, "-o", os.path.join(examples, name)],
                           check=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
