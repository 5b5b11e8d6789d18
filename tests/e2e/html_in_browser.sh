#!/usr/bin/env bash
# The HTML page of --render --format html, shown in headless Chromium with the fonts the
# machine has: the 24 rows are equally tall, every row is 80 equal cells wide, the
# vertical lines of a box line up and join from row to row, the design sits in the page's
# corner, and rows neither overlap nor leave seams between blocks and shades.
# Usage: html_in_browser.sh BINARY
set -u
bin=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
browser=$(command -v chromium || command -v chromium-browser || true)
if [ -z "$browser" ]; then
    if [ -n "${CI:-}" ]; then
        echo "FAIL: chromium is missing (scripts/setup.sh installs it)"
        exit 1
    fi
    echo "SKIP: chromium is not installed (scripts/setup.sh installs it)"
    exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

# Row 1 blank; rows 2 to 5 every code a screen file holds; a double box from row 7 to 18
# with single junctions in column 36 and shading and PC glyphs between its lines; rows 20
# to 22 full blocks (columns 3 to 22) and shades (23 to 82), rows 19 and 23 blank, row
# 24 full blocks.
python3 - <<'PY'
codes = bytes(c for c in range(1, 256) if c not in (10, 13, 26))
rows = [b""] + [b" " + codes[i:i + 78] for i in range(0, len(codes), 78)] + [b""]
rows.append(b"    \xc9" + b"\xcd" * 30 + b"\xd1" + b"\xcd" * 30 + b"\xbb")
inside = b" text \x01\x02\x03 \xb0\xb1\xb2\xdb".ljust(30)
rows += [b"    \xba" + inside + b"\xb3" + inside + b"\xba"] * 10
rows.append(b"    \xc8" + b"\xcd" * 30 + b"\xcf" + b"\xcd" * 30 + b"\xbc")
rows.append(b"")
rows += [b"  " + b"\xdb" * 20 + b"\xb0" * 20 + b"\xb1" * 20 + b"\xb2" * 18] * 3
rows += [b"", b"\xdb" * 80]
rows = [r.ljust(80) for r in rows] + [b" " * 80] * (24 - len(rows))
open("design.scr", "wb").write(b"".join(r + b"\r\n" for r in rows))
PY
"$bin" --render design.scr --format html >page.html || { echo "FAIL: --render html failed"; exit 1; }
# The page with the measuring script run once it is laid out.
python3 - "$here/browser/measure.js" <<'PY'
import sys
page = open("page.html", encoding="utf-8").read()
script = open(sys.argv[1], encoding="utf-8").read()
assert "</body>" in page
open("measured.html", "w", encoding="utf-8").write(
    page.replace("</body>", "<script>\n" + script + "</script>\n</body>"))
PY

sandbox=()
[ "$(id -u)" -eq 0 ] && sandbox=(--no-sandbox)  # Chromium refuses to run as root otherwise
browse() {
    HOME=$work timeout 60 "$browser" --headless --disable-gpu "${sandbox[@]}" --no-first-run \
        --user-data-dir="$work/profile" --hide-scrollbars --force-device-scale-factor=1 \
        --window-size=1000,700 "$@" "file://$work/measured.html" 2>>browser.log
}
browse --dump-dom >dom.html || { echo "FAIL: chromium failed"; tail -5 browser.log; exit 1; }
python3 "$here/browser/check_layout.py" dom.html cells.json || { echo "FAIL: the page's grid"; exit 1; }
browse --screenshot="$work/shot.png" >/dev/null
[ -s shot.png ] || { echo "FAIL: chromium made no screenshot"; tail -5 browser.log; exit 1; }
python3 "$here/browser/check_lines.py" shot.png cells.json 7 18 5 36 67 ||
    { echo "FAIL: the box's vertical lines"; exit 1; }
python3 "$here/browser/check_rows.py" shot.png cells.json 3-22 23-80 20-22 19,23 ||
    { echo "FAIL: the rows overlap or the page has a margin"; exit 1; }
echo "PASS: the HTML page in a browser"
