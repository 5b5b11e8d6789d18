#!/usr/bin/env bash
# The command line of the built program: exit statuses, messages, the render/import round
# trip and the code export, each run on the real binary. Usage: command_line.sh BINARY
set -u
bin=$(realpath "$1")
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
    [ "$got" = "$want" ] || fail "$* exited $got, not $want"
    grep -qF -- "$says" err.txt || fail "$* did not say '$says': $(cat err.txt)"
}

"$bin" --version >out.txt || fail "--version failed"
grep -q '^glyphoramascope [0-9]' out.txt || fail "--version printed $(cat out.txt)"
"$bin" --help >out.txt || fail "--help failed"
grep -qF 'Alt+1 ... Alt+9' out.txt && grep -qF 'Alt+H' out.txt || fail "--help does not mention the Alt keys"

mkdir -p adir
expect 2 "cannot read 'adir': it is a directory" -- adir
[ -s out.txt ] && fail "the editor wrote to the terminal before refusing an unreadable file"
expect 2 "unknown option '--bogus'" -- --bogus
expect 2 "needs -o FILE" -- --import missing.txt
expect 2 "cannot read 'missing.scr'" -- --render missing.scr

# Every code a screen file holds in place, from row 2 on; rows 1 and 5 to 24 blank.
python3 - <<'PY'
codes = bytes(c for c in range(1, 256) if c not in (13, 26))
body = b" " * 80 + codes
rows = [body[i:i + 80].ljust(80) for i in range(0, 80 * 24, 80)]
open("all.scr", "wb").write(b"".join(r + b"\r\n" for r in rows))
PY
for trim in "" "--trim"; do
    "$bin" --render all.scr $trim >all.txt || fail "--render $trim failed"
    [ "$(wc -l <all.txt)" = 24 ] || fail "--render $trim did not print 24 lines"
    "$bin" --import all.txt -o back.scr || fail "--import of the rendering failed"
    cmp -s all.scr back.scr || fail "render $trim then import changed the design"
done

printf 'ok\nab\xe2\x82\xac\n' >bad.txt
expect 1 "line 2, column 3" -- --import bad.txt -o bad.scr
[ -e bad.scr ] && fail "an import with unmappable characters wrote a file"
"$bin" --import bad.txt -o bad.scr --replace '?' 2>/dev/null || fail "--replace did not help"
[ "$(wc -c <bad.scr)" = 1968 ] || fail "the imported screen file is not 1968 bytes"

printf 'Menu\r\n' >menu.scr
"$bin" --code menu.scr --number 1000,10 --begin PRINT --quote >menu.bas || fail "--code failed"
printf ' 1000 PRINT"Menu%75s"\r\n' '' >first.txt
head -c 94 menu.bas | cmp -s - first.txt || fail "basic line 1 is $(head -c 94 menu.bas)"
[ "$(wc -c <menu.bas)" = $((24 * 94)) ] || fail "basic output is not 24 lines of 94 bytes"

"$bin" --render all.scr >rows.txt
"$bin" --render all.scr -o rows_file.txt && cmp -s rows.txt rows_file.txt ||
    fail "--render -o FILE wrote other text than standard output shows"
{ echo '#include <stdio.h>'; "$bin" --code all.scr --lang c
  echo 'int main(void) { for (int i = 0; i < 24; ++i) puts(screen[i]); return 0; }'; } >s.c
if command -v cc >/dev/null; then
    cc -std=c11 -Wall -Werror -o s s.c && ./s >c_rows.txt || fail "the C output did not build"
    cmp -s rows.txt c_rows.txt || fail "the C output printed other rows"
fi
if command -v python3 >/dev/null; then
    { "$bin" --code all.scr --lang python; echo 'print("\n".join(screen))'; } >s.py
    PYTHONIOENCODING=utf-8 python3 s.py >py_rows.txt || fail "the Python output did not run"
    cmp -s rows.txt py_rows.txt || fail "the Python output printed other rows"
    "$bin" --code all.scr --lang json >s.json
    PYTHONIOENCODING=utf-8 python3 -c 'import json; print("\n".join(json.load(open("s.json", encoding="utf-8"))))' >json_rows.txt || fail "the JSON output did not parse"
    cmp -s rows.txt json_rows.txt || fail "the JSON output held other rows"
fi

# A picture: a PNG of 720 x 400 pixels (its signature and header read back).
"$bin" --render all.scr --format png -o all.png || fail "--format png failed"
[ "$(head -c 24 all.png | od -An -tx1 | tr -d ' \n')" = \
    "89504e470d0a1a0a0000000d49484452000002d000000190" ] ||
    fail "--format png did not write a 720 x 400 PNG"
# Without the console font pictures are drawn with, the program names the package that
# installs it. Hiding the font takes a mount namespace of its own: only where one may be made.
if unshare -m true 2>/dev/null; then
    unshare -m sh -c 'mkdir -p /usr/share/consolefonts &&
        mount -t tmpfs none /usr/share/consolefonts &&
        exec "$0" --render all.scr --format png -o nofont.png' "$bin" </dev/null >out.txt 2>err.txt
    got=$?
    [ "$got" = 2 ] || fail "a missing default font exited $got, not 2"
    grep -qF "apt-get install console-data" err.txt || fail "a missing font did not name its package: $(cat err.txt)"
    [ -e nofont.png ] && fail "a picture was written without a font"
else
    echo "SKIP: no mount namespace here to hide the default font in"
fi
# An erased crossing repaired in place; the repaired design has nothing left to repair.
printf '\304\304\305\304\304\r\n' >cross.scr
"$bin" --repair cross.scr --in-place || fail "--repair --in-place failed"
"$bin" --render cross.scr --trim | head -1 >cross.txt
[ "$(cat cross.txt)" = "─────" ] || fail "the repaired crossing reads $(cat cross.txt)"
"$bin" --repair cross.scr -o - | cmp -s - cross.scr || fail "a second repair changed the design"
expect 2 "--repair needs -o FILE" -- --repair cross.scr

[ "$failures" = 0 ] && echo "command line: all passed"
exit $((failures > 0))
