#!/usr/bin/env bash
# The SVG pictures of --render --format svg, read as XML and shown in headless Chromium
# beside the PNG of the same design: the pixel SVG (plain and stretched to 4:3) shows the
# PNG's pixels exactly; the SVG of text reads back as the design's text, and shows every
# cell in the PNG's background colour with ink where the PNG has ink. Also the sizes of a
# full screen of text and shades in both forms.
# Usage: svg_in_browser.sh BINARY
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
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Text with the characters XML escapes, PC glyphs, every shade and block, and a double box
# with single junctions and lines crossing inside it; the last rows a full screen's worth
# of shades beside text.
python3 - <<'PY'
rows = [b"", b" Menu & <options> \x01\x02\x03\x04 caf\x82 \xe1\xe2 \x9b\x9c 'quoted' \"too\"", b""]
rows.append(b"    \xc9" + b"\xcd" * 30 + b"\xd1" + b"\xcd" * 30 + b"\xbb")
inside = b" text \xb0\xb1\xb2\xdb\xdc\xdd\xde\xdf\xfe ".ljust(30)
rows += [b"    \xba" + inside + b"\xb3" + inside + b"\xba"] * 3
rows.append(b"    \xc7" + b"\xc4" * 30 + b"\xc5" + b"\xc4" * 30 + b"\xb6")
rows += [b"    \xba" + inside + b"\xb3" + inside + b"\xba"] * 3
rows.append(b"    \xc8" + b"\xcd" * 30 + b"\xcf" + b"\xcd" * 30 + b"\xbc")
rows.append(b"  \xda\xc4\xc4\xc2\xc4\xc4\xbf  \xd5\xcd\xcd\xd1\xcd\xcd\xb8  \xd6\xc4\xc4\xd2\xc4\xc4\xb7  \xcb\xcd\xca \xce \xd8 \xd7")
rows.append(b"  \xc0\xc4\xc4\xc1\xc4\xc4\xd9  \xd4\xcd\xcd\xcf\xcd\xcd\xbe  \xd3\xc4\xc4\xd0\xc4\xc4\xbd  \xc3\xc5\xb4 \xc6\xd8\xb5 \xcc\xce\xb9")
while len(rows) < 24:
    rows.append(b"Shaded %2d " % len(rows) + b"\xb0" * 20 + b"\xb1" * 20 + b"\xb2" * 20 + b" end")
rows = [r.ljust(80)[:80] for r in rows]
open("design.scr", "wb").write(b"".join(r + b"\r\n" for r in rows))
PY
colors=(--colors ffff55,0000aa)
"$bin" --render design.scr --format png -o picture.png "${colors[@]}" || fail "--format png"
"$bin" --render design.scr --format png --aspect 4:3 -o tall.png "${colors[@]}" || fail "--format png --aspect 4:3"
"$bin" --render design.scr --format svg -o pixels.svg "${colors[@]}" || fail "--format svg"
"$bin" --render design.scr --format svg --aspect 4:3 -o tall.svg "${colors[@]}" || fail "--format svg --aspect 4:3"
"$bin" --render design.scr --format svg --svg-text -o text.svg "${colors[@]}" || fail "--svg-text"
"$bin" --render design.scr --format utf8 >rows.txt || fail "--format utf8"
[ "$failures" -eq 0 ] || exit 1
echo "sizes: pixel SVG $(stat -c %s pixels.svg) bytes, text SVG $(stat -c %s text.svg) bytes"
[ "$(stat -c %s pixels.svg)" -lt 150000 ] || fail "the pixel SVG is $(stat -c %s pixels.svg) bytes"
[ "$(stat -c %s text.svg)" -lt 60000 ] || fail "the text SVG is $(stat -c %s text.svg) bytes"
python3 "$here/browser/check_svg.py" xml pixels.svg text.svg rows.txt || fail "the SVGs as XML"

sandbox=()
[ "$(id -u)" -eq 0 ] && sandbox=(--no-sandbox)  # Chromium refuses to run as root otherwise
# Screenshot of FILE at WIDTH x HEIGHT into SHOT.
shoot() {
    rm -rf "$work/profile"
    HOME=$work timeout 60 "$browser" --headless --disable-gpu "${sandbox[@]}" --no-first-run \
        --disable-quic --disable-background-networking --disable-component-update --disable-sync \
        --user-data-dir="$work/profile" --hide-scrollbars --force-device-scale-factor=1 \
        --window-size="$2,$3" --screenshot="$work/$4" "file://$work/$1" >/dev/null 2>>browser.log
    [ -s "$4" ] || { fail "chromium made no screenshot of $1"; tail -5 browser.log; return 1; }
}
shoot pixels.svg 720 400 pixels.png &&
    { python3 "$here/browser/check_svg.py" same pixels.png picture.png || fail "the pixel SVG in the browser"; }
shoot tall.svg 720 540 tall_shot.png &&
    { python3 "$here/browser/check_svg.py" same tall_shot.png tall.png || fail "the 4:3 SVG in the browser"; }
shoot text.svg 720 400 text.png &&
    { python3 "$here/browser/check_svg.py" cells text.png picture.png 9 16 || fail "the text SVG in the browser"; }
[ "$failures" -eq 0 ] || exit 1
echo "PASS: the SVG pictures in a browser"
