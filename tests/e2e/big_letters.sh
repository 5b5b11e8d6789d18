#!/usr/bin/env bash
# The command line's big letters judged by figlet and toilet, which draw the same fonts:
# the installed FIGlet and TOIlet fonts with texts that make letters fit and smush, and
# fonts made up at random that put every layout rule to work. Usage: big_letters.sh BINARY
set -u
bin=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

for tool in figlet toilet python3; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (scripts/setup.sh installs it)" >&2; exit 1; }
done

texts=("MAIN MENU" "Hello, World!" '/\_|' "ij TT" "<>()[]{}_|/\\ xX" "Ax-Ay--A" "WAVE yo" ' a ')
# figlet -w 1000: a line wide enough that figlet never breaks one of these texts.
for font in standard big slant small; do
    for text in "${texts[@]}"; do
        "$bin" --big "$text" --big-font "$font" >ours.txt 2>err.txt || fail "--big '$text' in $font: $(cat err.txt)"
        figlet -w 1000 -f "$font" -- "$text" >theirs.txt
        cmp -s ours.txt theirs.txt || fail "'$text' in $font differs from figlet:$(diff theirs.txt ours.txt)"
    done
done
# pagga is drawn in ░ ▀ ▄ █, which code page 437 has: the same characters come out.
for text in "${texts[@]}"; do
    "$bin" --big "$text" --big-font pagga >ours.txt 2>err.txt || fail "--big '$text' in pagga: $(cat err.txt)"
    toilet -w 1000 -f pagga -- "$text" >theirs.txt
    cmp -s ours.txt theirs.txt || fail "'$text' in pagga differs from toilet:$(diff theirs.txt ours.txt)"
done
# The default font is figlet's.
"$bin" --big "Hi" >ours.txt && figlet -w 1000 Hi | cmp -s - ours.txt || fail "the default font is not standard"

# Every other installed font: the same letters in the same places as figlet draws them;
# where figlet draws a character code page 437 lacks, ours has some character there.
# (Fonts right to left are compared left-justified; fonts code page 437 cannot show at
# all are refused, saying so.)
for path in /usr/share/figlet/*.flf /usr/share/figlet/*.tlf; do
    font=$(basename "${path%.*}")
    for text in "MAIN MENU" "Hello, World!"; do
        if ! "$bin" --big "$text" --big-font "$font" >ours.txt 2>err.txt; then
            grep -qF "code page 437 cannot show" err.txt || fail "$font refused: $(cat err.txt)"
            continue
        fi
        figlet -l -w 1000 -f "$font" -- "$text" >theirs.txt
        python3 - theirs.txt ours.txt "$font" <<'PY' || failures=$((failures + 1))
import sys
theirs = open(sys.argv[1], encoding="utf-8").read().split("\n")
ours = open(sys.argv[2], encoding="utf-8").read().split("\n")
shown = set(bytes(range(32, 256)).decode("cp437"))
ok = len(theirs) == len(ours) and all(len(a) == len(b) for a, b in zip(theirs, ours))
for a, b in zip(theirs, ours) if ok else []:
    for x, y in zip(a, b):
        if (x == " ") != (y == " ") or (x in shown and x != y):
            ok = False
if not ok:
    print(f"FAIL: {sys.argv[3]} differs from figlet", file=sys.stderr)
    sys.exit(1)
PY
    done
done

# Made-up fonts: random letters of the characters the smushing rules know, every layout
# (full width, fitting, each rule alone and together, smushing without rules), both print
# directions; each with a few random texts, judged by figlet.
python3 "$here/big_letters_fonts.py" "$work/fonts" 160
judged=0 unjudged=0
for fontfile in "$work"/fonts/*.flf; do
    while IFS= read -r text; do
        "$bin" --big "$text" --big-font "$fontfile" >ours.txt 2>err.txt ||
            { fail "--big '$text' in $fontfile: $(cat err.txt)"; continue; }
        figlet -l -w 1000 -f "$fontfile" -- "$text" >theirs.txt
        # figlet 2.2.5 reads past the end of its line for a few right-to-left overlaps and
        # prints what lies there: no judge for those.
        if LC_ALL=C grep -q '[^ -~]' theirs.txt; then
            unjudged=$((unjudged + 1))
            continue
        fi
        judged=$((judged + 1))
        cmp -s ours.txt theirs.txt ||
            fail "'$text' in $(basename "$fontfile") ($(head -1 "$fontfile")) differs from figlet:$(diff theirs.txt ours.txt)"
    done <"${fontfile%.flf}.texts"
done

echo "made-up fonts: $judged texts judged by figlet, $unjudged left unjudged"
[ "$judged" -gt 500 ] || fail "only $judged texts in made-up fonts were judged"

# -o: a screen file with the big text at its top-left corner, cut to 80 x 24 with a note.
"$bin" --big "MAIN MENU" -o menu.scr 2>err.txt || fail "--big -o failed: $(cat err.txt)"
[ -s err.txt ] && fail "a big text that fits was noted: $(cat err.txt)"
"$bin" --render menu.scr --trim | head -6 >placed.txt
figlet -w 1000 "MAIN MENU" | sed 's/ *$//' | cmp -s - placed.txt || fail "the screen file holds other rows"
"$bin" --big "A very long title indeed" -o long.scr 2>err.txt || fail "a long --big -o failed"
grep -qF "beyond column 80" err.txt || fail "cutting a long big text was not noted: $(cat err.txt)"
[ "$(wc -c <long.scr)" = 1968 ] || fail "the cut screen file is not 24 rows of 80"

# Wrong fonts: exit status 2 and the reason.
"$bin" --big x --big-font no-such-font >/dev/null 2>err.txt
[ $? = 2 ] && grep -qF "no font 'no-such-font'" err.txt || fail "an unknown font: $(cat err.txt)"
printf 'not a font\n' >bad.flf
"$bin" --big x --big-font ./bad.flf >/dev/null 2>err.txt
[ $? = 2 ] && grep -qF "not a FIGlet or TOIlet font" err.txt || fail "a broken font: $(cat err.txt)"
"$bin" --big-font standard >/dev/null 2>err.txt
[ $? = 2 ] && grep -qF "only goes with --big" err.txt || fail "--big-font alone: $(cat err.txt)"

[ "$failures" = 0 ] && echo "big letters: all passed"
exit $((failures > 0))
