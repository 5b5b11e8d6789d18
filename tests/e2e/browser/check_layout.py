"""Checks the layout measured in a page rendered by --render --format html (the JSON that
measure.js leaves in the dumped page): 24 rows of 80 characters, every character cell
equally wide and in its column, every row equally tall. Usage: check_layout.py DOM [CELLS]
Prints what is wrong and exits 1; with CELLS, writes the cell grid (left, width, top,
pitch) there as JSON for the screenshot check."""
import json
import re
import sys

TOLERANCE = 0.1  # pixels; layout positions are multiples of 1/64 pixel


def main():
    dom = open(sys.argv[1], encoding="utf-8").read()
    # The result is the last element of the page (the script's own text may name it too).
    found = re.findall(r'<pre id="measured">(\{.*?)</pre>', dom, re.S)
    if not found:
        print("the page was not measured (no result in the dumped page)")
        return 1
    text = found[-1].replace("&lt;", "<").replace("&gt;", ">").replace("&amp;", "&")
    rows = json.loads(text)["rows"]
    problems = []
    if len(rows) != 24:
        problems.append(f"{len(rows)} rows, not 24")
    for r, row in enumerate(rows, 1):
        if len(row) != 80:
            problems.append(f"row {r} has {len(row)} characters, not 80")
    if problems:
        print("\n".join(problems))
        return 1
    left = rows[0][0][1]
    # The cell width from the whole first row: single boxes are rounded to layout units.
    width = (rows[0][79][2] - left) / 80
    top = rows[0][0][3]
    pitch = rows[1][0][3] - rows[0][0][3]
    if width <= 0 or pitch <= 0:
        print(f"cells of {width} x {pitch} pixels")
        return 1
    for r, row in enumerate(rows):
        row_top = top + r * pitch
        for c, (code, x0, x1, y0, y1) in enumerate(row):
            where = f"row {r + 1}, column {c + 1} ({chr(code)!r})"
            if abs(x0 - (left + c * width)) > TOLERANCE:
                problems.append(f"{where} starts at x={x0:.2f}, not {left + c * width:.2f}")
            elif abs((x1 - x0) - width) > TOLERANCE:
                problems.append(f"{where} is {x1 - x0:.2f} pixels wide, not {width:.2f}")
        # A row's place is where its characters' boxes sit; most share one top.
        tops = sorted(y0 for (_, _, _, y0, _) in row)
        common = tops[len(tops) // 2]
        if abs(common - row_top) > TOLERANCE:
            problems.append(f"row {r + 1} is at y={common:.2f}, not {row_top:.2f} (rows {pitch:.2f} apart)")
    for p in problems[:30]:
        print(p)
    if len(problems) > 30:
        print(f"... and {len(problems) - 30} more")
    if len(sys.argv) > 2:
        json.dump({"left": left, "width": width, "top": top, "pitch": pitch}, open(sys.argv[2], "w"))
    return 1 if problems else 0


sys.exit(main())
