"""Checks on the SVG pictures of --render --format svg.
  check_svg.py xml PIXELS.svg TEXT.svg ROWS.txt
      Both files parse as XML; every glyph the pixel picture places is defined in it; the
      <text> of the text picture, put back in the cells its x positions name, gives the
      rows of ROWS.txt (the --render utf8 text) with the line, shade and block characters
      left blank.
  check_svg.py same SCREENSHOT.png PICTURE.png
      The screenshot shows the picture pixel for pixel (in its top-left corner).
  check_svg.py cells SCREENSHOT.png PICTURE.png CELL_WIDTH CELL_HEIGHT
      Cell by cell, the screenshot has the picture's background colour, and ink where the
      picture has ink and none where it has none.
Prints what is wrong and exits 1."""
import sys
import xml.etree.ElementTree as ET

from pngfile import read_png

SVG = "{http://www.w3.org/2000/svg}"
# Line characters, shades and blocks: drawn as shapes, never as text.
SHAPES = set(range(0x2500, 0x25A1))


def check_xml(pixel_path, text_path, rows_path):
    problems = []
    pixels = ET.parse(pixel_path).getroot()
    defined = {e.get("id") for e in pixels.iter(SVG + "path") if e.get("id")}
    for use in pixels.iter(SVG + "use"):
        if use.get("href", "")[1:] not in defined:
            problems.append(f"the pixel SVG places {use.get('href')}, which it does not define")
    text = ET.parse(text_path).getroot()
    expected = open(rows_path, encoding="utf-8").read().split("\n")[:24]
    width = float(text.get("viewBox").split()[2]) / 80
    got = [[" "] * 80 for _ in range(24)]
    height = float(text.get("viewBox").split()[3]) / 25
    for t in text.iter(SVG + "text"):
        xs = [float(x) for x in t.get("x").split()]
        chars = t.text or ""
        if len(xs) != len(chars):
            problems.append(f"{len(chars)} characters but {len(xs)} positions: {chars!r}")
            continue
        row = int(float(t.get("y")) // height)
        for x, ch in zip(xs, chars):
            got[row][int(x // width)] = ch
    for r in range(24):
        want = "".join(" " if ord(c) in SHAPES or c == "\u00a0" else c for c in expected[r])
        have = "".join(got[r])
        if have != want:
            problems.append(f"row {r + 1} reads {have.rstrip()!r}, not {want.rstrip()!r}")
    return problems


def check_same(shot_path, picture_path):
    _, _, shot = read_png(shot_path)
    width, height, picture = read_png(picture_path)
    differ = [(x, y) for y in range(height) for x in range(width) if shot[y][x] != picture[y][x]]
    if differ:
        x, y = differ[0]
        return [f"{len(differ)} of {width * height} pixels differ, the first at {x},{y}: "
                f"{shot[y][x]} in the browser, {picture[y][x]} in the picture"]
    return []


def distance(a, b):
    return max(abs(p - q) for p, q in zip(a, b))


def check_cells(shot_path, picture_path, cell_width, cell_height):
    _, _, shot = read_png(shot_path)
    width, height, picture = read_png(picture_path)
    problems = []
    for top in range(0, height, cell_height):
        for left in range(0, width, cell_width):
            where = f"cell row {top // cell_height + 1}, column {left // cell_width + 1}"
            spots = [(x, y) for y in range(top, top + cell_height) for x in range(left, left + cell_width)]
            colours = [picture[y][x] for x, y in spots]
            background = max(set(colours), key=colours.count)
            if background != picture[top][left] and colours.count(background) < len(spots) // 2:
                background = picture[top][left]
            inked = sum(1 for c in colours if c != background)
            seen = [shot[y][x] for x, y in spots]
            common = max(set(seen), key=seen.count)
            if distance(common, background) > 24:
                problems.append(f"{where}: background {common} in the browser, {background} in the picture")
                continue
            ink = sum(1 for c in seen if distance(c, background) > 60)
            if inked and not ink:
                problems.append(f"{where}: no ink in the browser, {inked} pixels in the picture")
            elif not inked and ink > len(spots) // 10:
                problems.append(f"{where}: {ink} pixels of ink in the browser, none in the picture")
    return problems


def main():
    mode, args = sys.argv[1], sys.argv[2:]
    if mode == "xml":
        problems = check_xml(*args)
    elif mode == "same":
        problems = check_same(*args)
    else:
        problems = check_cells(args[0], args[1], int(args[2]), int(args[3]))
    for p in problems[:20]:
        print(p)
    if len(problems) > 20:
        print(f"... and {len(problems) - 20} more")
    return 1 if problems else 0


sys.exit(main())
