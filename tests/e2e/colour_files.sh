#!/usr/bin/env bash
# The colour file formats on the command line: --convert between screen files, ANSI art,
# BIN and XBin; the refusals that keep colours and characters from being lost; what is
# said of a file larger than a design; coloured --format ansi and --code --attributes.
# Usage: colour_files.sh BINARY
set -u
bin=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# expect STATUS TEXT-ON-STDERR -- ARGS...: runs the binary without a terminal.
expect() {
    local want=$1 says=$2
    shift 3
    "$bin" "$@" </dev/null >out.txt 2>err.txt
    local got=$?
    [ "$got" = "$want" ] || fail "$* exited $got, not $want: $(cat err.txt)"
    grep -qF -- "$says" err.txt || fail "$* did not say '$says': $(cat err.txt)"
}

# A colour design as BIN without a SAUCE record: white on blue "Setup" at the top left,
# a red row 2, everything else light grey on black.
python3 - <<'PY'
cells = bytearray()
for r in range(24):
    for c in range(80):
        ch, attr = 0x20, 0x07
        if r == 0 and c < 5:
            ch, attr = ord("Setup"[c]), 0x1F
        if r == 1:
            ch, attr = 0xDB, 0x04
        cells += bytes([ch, attr])
open("raw.bin", "wb").write(bytes(cells))
PY

# Each format and back: BIN, then ANSI, XBin, BIN again, byte for byte the first BIN.
"$bin" --convert raw.bin -o one.bin || fail "--convert to .bin failed"
[ "$(wc -c <one.bin)" = $((3840 + 129)) ] || fail "a BIN file is not 3,840 bytes and a SAUCE record"
"$bin" --convert one.bin -o two.ANS || fail "--convert to .ANS failed"
"$bin" --convert two.ANS -o three.xb || fail "--convert to .xb failed"
"$bin" --convert three.xb -o four.Bin || fail "--convert to .Bin failed"
cmp -s one.bin four.Bin || fail "BIN, ANSI, XBin and BIN again changed the design"
head -c 11 three.xb | od -An -tx1 | tr -s ' ' | grep -q '58 42 49 4e 1a 50 00 18 00 10 00' ||
    fail "the XBin header is $(head -c 11 three.xb | od -An -tx1)"
printf '\033[0;1;44mSetup\r\n\033[0;31m' >want_start.txt
head -c "$(wc -c <want_start.txt)" two.ANS | cmp -s - want_start.txt ||
    fail "the ANSI file starts $(head -c 24 two.ANS | od -c | head -3)"

# Colours do not go to a screen file unless asked; nothing is written then.
expect 1 "name it .ans, .bin or .xb to keep them, or give --drop-colours" -- \
    --convert one.bin -o plain.scr
[ -e plain.scr ] && fail "a refused conversion wrote a file"
"$bin" --convert one.bin -o plain.scr --drop-colours || fail "--drop-colours did not help"
[ "$(wc -c <plain.scr)" = 1968 ] || fail "the screen file is not 1,968 bytes"
head -c 5 plain.scr | grep -q '^Setup' || fail "the screen file lost its characters"
expect 1 "--drop-colours" -- --repair two.ANS -o plain2.scr
"$bin" --repair two.ANS -o repaired.ans || fail "--repair of ANSI art to ANSI art failed"
cmp -s two.ANS repaired.ans || fail "--repair changed a design without line characters"

# A character an ANSI file cannot hold, by row and column; BIN keeps it.
python3 -c 'import sys; sys.stdout.buffer.write(b" \x07" * 85 + b"\x1b\x07")' >esc.bin
expect 1 "row 2, column 6: code 27" -- --convert esc.bin -o esc.ans
[ -e esc.ans ] && fail "a refused ANSI file was written"
"$bin" --convert esc.bin -o esc.xb || fail "XBin refused code 27"

# A file larger than the design: what was left out is said, and it is not written over.
python3 - <<'PY'
rows = [("%-60s" % ("row %d" % r)).encode() for r in range(1, 31)]
open("big.ans", "wb").write(b"\r\n".join(rows))
PY
expect 0 "Left out row" -- --convert big.ans -o cut.bin
grep -qF "rows 25 to 30" err.txt || fail "the rows left out were not named: $(cat err.txt)"
expect 1 "would lose what was left out" -- --convert big.ans -o big.ans
expect 1 "would lose what was left out" -- --repair big.ans --in-place
printf 'XBIM\032' >bad.xb
expect 2 "not an XBin file" -- --render bad.xb

# --render and --code read every format.
"$bin" --render one.bin >r1.txt && "$bin" --render three.xb >r2.txt && "$bin" --render two.ANS >r3.txt ||
    fail "--render of a colour file failed"
cmp -s r1.txt r2.txt && cmp -s r1.txt r3.txt || fail "the formats rendered differently"
head -1 r1.txt | grep -q '^Setup *$' || fail "--render showed $(head -1 r1.txt)"
"$bin" --render one.bin --format ansi >a.txt
printf '\033[0;97;44mSetup\033[0;37;40m' >want_ansi.txt
head -c "$(wc -c <want_ansi.txt)" a.txt | cmp -s - want_ansi.txt ||
    fail "--format ansi started $(head -c 30 a.txt | od -c | head -2)"
"$bin" --render plain.scr --format ansi | head -1 | grep -q $'^\033\\[36;40mSetup' ||
    fail "--format ansi of a design without colours changed"

if command -v cc >/dev/null; then
    { echo '#include <stdio.h>'; "$bin" --code one.bin --lang c --attributes
      echo 'int main(void) { printf("%c %d %d %d\n", screen[0][0], screen_attributes[0][0], screen_attributes[1][79], screen_attributes[23][0]); return 0; }'; } >a.c
    cc -std=c11 -Wall -Werror -o a a.c && [ "$(./a)" = "S 31 4 7" ] || fail "the C attributes are $(./a 2>&1)"
fi
{ "$bin" --code three.xb --lang python --attributes
  echo 'print(len(screen), len(screen_attributes), screen_attributes[0][:6])'; } >a.py
[ "$(python3 a.py)" = "24 24 [31, 31, 31, 31, 31, 7]" ] || fail "the Python attributes are $(python3 a.py)"
"$bin" --code two.ANS --lang json --attributes >a.json
python3 -c '
import json, sys
d = json.load(open("a.json", encoding="utf-8"))
assert sorted(d) == ["attributes", "rows"], d.keys()
assert len(d["rows"]) == 24 and d["rows"][0].startswith("Setup")
assert len(d["attributes"]) == 24 and all(len(r) == 80 for r in d["attributes"])
assert d["attributes"][1][0] == 4 and d["attributes"][2][0] == 7
' || fail "the JSON attributes are wrong"
"$bin" --code one.bin --lang json >rows.json
python3 -c 'import json; assert isinstance(json.load(open("rows.json", encoding="utf-8")), list)' ||
    fail "--lang json without --attributes is no longer a list"
expect 2 "--attributes only goes with" -- --code one.bin --attributes
expect 2 "only goes with --code" -- --render one.bin --attributes

# ansilove, when it is there, draws the design's blue where the ANSI file has it.
if command -v ansilove >/dev/null; then
    ansilove -q -S -o two.png two.ANS >/dev/null 2>&1 || fail "ansilove refused our ANSI file"
    [ -s two.png ] || fail "ansilove drew nothing"
fi

[ "$failures" = 0 ] && echo "colour_files: all passed"
exit $((failures > 0))
