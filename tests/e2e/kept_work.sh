#!/usr/bin/env bash
# What is kept when work is left or lost: a design left unsaved with F10 is kept in the
# state directory and the last line says where; a killed editor's design comes back with
# Enter on the rescue page, as a changed design of the file it was edited as; a design a
# screen file cannot hold comes back from a hang-up exactly; a second editor's save over
# the same file asks first.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
STATE="$WORK.state/glyphoramascope"

# Starts the program in a pane of a server of its own with `$@` as its arguments.
start_with() {
    if [ "${#SOCKS[@]}" -gt 0 ]; then
        t kill-server 2>/dev/null
        work_released
    fi
    SOCK="$SOCK_BASE-${#SOCKS[@]}"
    SOCKS+=("$SOCK")
    : >"$WORK/stderr"
    rm -f "$WORK/status"
    t -f /dev/null new-session -d -s e2e -x 80 -y 25 -c "$WORK" \
        "env TERM=tmux-256color LANG=C.UTF-8 XDG_STATE_HOME='$WORK.state' '$BIN' $* 2>>'$WORK/stderr'; echo \$? >'$WORK/status'"
}
rendered_row1() { "$BIN" --render "$1" | head -1 | sed 's/[[:space:]]*$//'; }

# F10 and y with a design never saved: it is kept, and the last line says where.
start_with
enter_editor
type_text "left behind"
wait_for_row 1 "left behind"
quit_editor
last=$(tail -1 "$WORK/stderr")
expect_eq "the last line" "$last" "glyphoramascope: the design was not saved; it is kept in $STATE/left-at-exit.bin"
expect_eq "the kept design" "$(rendered_row1 "$STATE/left-at-exit.bin")" "left behind"
# The next start shows no rescue page for it, and a saved design leaves no line.
start_with
wait_for_text "Press any key to begin"
screen_has "left a design behind" && fail "a design the user chose to leave was rescued"
enter_editor
type_text "saved"
keys M-s
wait_for_text "Filename:"
type_text "saved.scr"
keys Enter
wait_until "saved.scr to be written" test -s "$WORK/saved.scr"
quit_editor
[ -s "$WORK/stderr" ] && fail "a saved design left a line: $(cat "$WORK/stderr")"
pass "F10 keeps an unsaved design in the state directory and says where"

# A killed editor's design: Enter on the rescue page opens it as the file it was edited
# as, and Alt+S saves it there.
printf 'old file%72s\r\n' '' >"$WORK/k.scr"
start_with k.scr
enter_editor
wait_for_row 1 "old file"
type_text "NEW"
wait_for_row 1 "NEW file"
pid=$(program_pid)
wait_until "a recovery copy" test -s "$STATE/recovery-$pid-0.scr"
kill -KILL "$pid"
wait_for_exit
start_with
wait_for_text "left a design behind"
screen_has "edited as k.scr" || fail "the rescue page does not name the file: $(screen)"
screen_has "Press Enter to open it now" || fail "the rescue page offers no Enter: $(screen)"
keys Enter
enter_editor
wait_for_row 1 "NEW file"
keys M-s
wait_until "k.scr to hold the rescued design" sh -c "head -c 8 '$WORK/k.scr' | grep -q 'NEW file'"
quit_editor
pass "the rescue page opens the rescued design and Alt+S saves it where it was edited"

# A hang-up rescues a design a screen file cannot hold (code 10 in column 80, colours) as
# a BIN file that reads back as the same design.
python3 - "$WORK/odd.bin" <<'PY'
import sys
cells = bytearray()
for r in range(24):
    for c in range(80):
        ch = 10 if c == 79 else (ord("ab"[r % 2]) if c < 3 else 32)
        cells += bytes([ch, 0x1E if c < 3 else 7])
open(sys.argv[1], "wb").write(bytes(cells))
PY
start_with odd.bin
enter_editor
wait_for_text "aaa"
keys Right
type_text "Z"
wait_for_text "aZa"
kill -HUP "$(program_pid)"
wait_for_exit
rescued=$(ls "$WORK" | grep -E '^glyphoramascope\.save(\.[0-9]+)?\.bin$' | head -1)
[ -n "$rescued" ] || fail "no BIN rescue file: $(ls "$WORK")"
"$BIN" --render "$WORK/$rescued" --format ansi >"$WORK/rescued.txt"
"$BIN" --render "$WORK/odd.bin" --format ansi >"$WORK/original.txt"
"$BIN" --convert "$WORK/$rescued" -o "$WORK/rescued.bin"
cmp -s "$WORK/rescued.bin" "$WORK/odd.bin" && fail "the rescue file misses the change"
python3 - "$WORK/rescued.bin" "$WORK/odd.bin" <<'PY' || fail "the rescued design differs from the one edited"
import sys
got, want = (bytearray(open(p, "rb").read()[:3840]) for p in sys.argv[1:])
want[2], want[3] = ord("Z"), 0x07  # the one change: row 1, column 2, in the current colour
sys.exit(0 if got == want else 1)
PY
pass "a hang-up keeps a design with code 10 in column 80 and colours as BIN: $rescued"

# Two editors on one file: the second save over it asks, and n saves nothing.
printf 'two%77s\r\n' '' >"$WORK/two.scr"
start_with two.scr
enter_editor
wait_for_row 1 "two"
printf 'changed elsewhere%63s\r\n' '' >"$WORK/two.scr"
type_text "X"
keys M-s
wait_for_text "File changed! Save (Y/N):"
type_text "n"
keys Enter
wait_for_row 22 ""
head -c 17 "$WORK/two.scr" | grep -q "changed elsewhere" || fail "the other version was written over"
keys M-s
wait_for_text "File changed! Save (Y/N):"
type_text "y"
keys Enter
wait_until "two.scr to hold this editor's design" sh -c "head -c 3 '$WORK/two.scr' | grep -q Xwo"
quit_editor
pass "a save over a file changed on disk asks first"
