#!/usr/bin/env python3
"""Writes COUNT made-up FIGlet fonts (and a few texts for each) into FOLDER for
big_letters.sh: letters of random widths and heights made of the characters the smushing
rules know, blanks and hardblanks, with every kind of layout. Fixed seeds: the same fonts
every run. Usage: big_letters_fonts.py FOLDER COUNT"""
import os
import random
import sys

RULE_CHARS = "|/\\[]{}()<>_xX$  "
LAYOUTS = [-1, 0, 64] + [128 + (1 << bit) for bit in range(6)] + [128, 128 + 63, 191, 64 + 128 + 5]
TEXT_CHARS = "abcdefgh "


def letter(rng, height):
    width = rng.choice([0, 1, 2, 2, 3, 3, 4, 5])
    rows = []
    for _ in range(height):
        row = "".join(rng.choice(RULE_CHARS) for _ in range(width))
        rows.append(row)
    # Now and then a letter with blank edges, which the first letter of a line loses.
    if rng.random() < 0.3 and width:
        rows = [" " + r for r in rows]
    return rows


def main():
    folder, count = sys.argv[1], int(sys.argv[2])
    os.makedirs(folder, exist_ok=True)
    for n in range(count):
        rng = random.Random(n)
        height = rng.choice([1, 1, 2, 3])
        layout = LAYOUTS[n % len(LAYOUTS)]
        direction = 1 if n % 7 == 3 else 0
        lines = [f"flf2a$ {height} {height} 10 -1 1 {direction} {layout & 255 if layout >= 0 else 0}",
                 f"made-up font {n}"]
        codes = list(range(32, 127)) + [196, 214, 220, 228, 246, 252, 223]
        for code in codes:
            rows = letter(rng, height) if chr(code) in TEXT_CHARS else ["x"] * height
            for i, row in enumerate(rows):
                lines.append(row + ("@@" if i == height - 1 else "@"))
        with open(os.path.join(folder, f"font{n:03}.flf"), "w") as out:
            out.write("\n".join(lines) + "\n")
        with open(os.path.join(folder, f"font{n:03}.texts"), "w") as out:
            for _ in range(4):
                out.write("".join(rng.choice(TEXT_CHARS) for _ in range(rng.randint(1, 8))).strip() + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
