#!/usr/bin/env bash
# Recovery copies between editors: each running editor keeps a copy of its changed design
# in the state directory; when one is killed outright, the next editor to start turns
# that copy (and only that one) into a rescue file in its current directory and names it
# on a page before its opening pages; orderly exits leave no copy behind.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
# Rows 1 to 24 from one capture of the pane, so that they all show the same moment.
design_rows() { screen | head -24 | sed 's/[[:space:]]*$//'; }
dir=$(realpath "$WORK")
export_state="XDG_STATE_HOME=$dir/state"
STATE="$dir/state/glyphoramascope"

# Starts an editor on a tmux server of its own named `$1`, leaving the other editors
# running; its exit status goes to $WORK/status.$1. `use NAME` then points every helper
# of lib.sh (keys, screen, program_pid...) at it.
start_named() {
    SOCK="$SOCK_BASE-$1"
    SOCKS+=("$SOCK")
    t -f /dev/null new-session -d -s e2e -x 80 -y 25 -c "$WORK" \
        "env TERM=tmux-256color LANG=C.UTF-8 $export_state '$BIN' 2>>'$WORK/stderr.$1'; echo \$? >'$WORK/status.$1'"
}
use() { SOCK="$SOCK_BASE-$1"; }
ended() { [ -s "$WORK/status.$1" ]; }

# The copies of the editor with process id $1.
copies_of() { ls "$STATE" 2>/dev/null | grep -E "^recovery-$1-[0-9]+\.scr$"; }
# The copy of editor $1 (pid) exists and holds the screen file read from $2.
copy_holds() {
    local c
    c=$(copies_of "$1" | head -1)
    [ -n "$c" ] && cmp -s "$STATE/$c" "$2"
}
# The screen file of a design whose rows are the arguments (code page 437 bytes).
screen_file() {
    local r
    for r in "$@"; do LC_ALL=C printf '%-80s\r\n' "$r"; done
    for _ in $(seq $((24 - $#))); do LC_ALL=C printf '%80s\r\n' ''; done
}

# Editor A types a design and keeps a copy of it.
start_named A
enter_editor
type_text "Design of editor A"
keys Enter
type_text "second row of A"
wait_for_row 2 "second row of A"
pid_a=$(program_pid)
screen_file "Design of editor A" "second row of A" >"$WORK/a.expected"
wait_until "A's recovery copy to hold its design" copy_holds "$pid_a" "$WORK/a.expected"
copy_a=$(copies_of "$pid_a")
pass "editor A keeps a copy of its changed design: $copy_a"

# Editor B, on a terminal of its own, types another design and keeps its own copy.
start_named B
enter_editor
type_text "Editor B's design"
wait_for_row 1 "Editor B's design"
pid_b=$(program_pid)
screen_file "Editor B's design" >"$WORK/b.expected"
wait_until "B's recovery copy to hold its design" copy_holds "$pid_b" "$WORK/b.expected"
copy_b=$(copies_of "$pid_b")
pass "editor B keeps a copy of its own: $copy_b"

# A is killed outright: no rescue of its own, its copy stays behind.
use A
kill -KILL "$pid_a"
wait_until "editor A to end" ended A
expect_eq "A's exit status" "$(cat "$WORK/status.A")" 137
[ -e "$WORK/glyphoramascope.save" ] && fail "a killed editor wrote a rescue file itself"
[ -f "$STATE/$copy_a" ] || fail "A's copy went away with A"

# Editor C in the same directory names the rescue file and waits for a key.
start_named C
wait_for_text "left a design behind"
wait_for_text "$dir/glyphoramascope.save"
wait_for_text "or any other key to go on"
screen_has "Press any key to begin" && fail "the opening page shows before a key was pressed"
[ -f "$WORK/glyphoramascope.save" ] || fail "no rescue file glyphoramascope.save"
expect_eq "size of the rescue file" "$(stat -c %s "$WORK/glyphoramascope.save")" 1968
cmp -s "$WORK/glyphoramascope.save" "$WORK/a.expected" ||
    fail "the rescue file does not hold A's design: $("$BIN" --render "$WORK/glyphoramascope.save" --trim)"
[ -e "$WORK/glyphoramascope.save.1" ] && fail "B's copy of a running editor was rescued too"
[ -e "$STATE/$copy_a" ] && fail "A's copy is still there after its rescue"
copy_holds "$pid_b" "$WORK/b.expected" || fail "B's copy changed or went away"
pass "editor C turns only the killed editor's copy into $dir/glyphoramascope.save"

keys Space
enter_editor
type_text "C types too"
wait_for_row 1 "C types too"
pid_c=$(program_pid)
wait_until "C's recovery copy" eval '[ -n "$(copies_of "$pid_c")" ]'

# B goes on: its design is still there and it takes keys.
use B
ended B && fail "editor B ended"
wait_for_row 1 "Editor B's design"
type_text "!"
wait_for_row 1 "Editor B's design!"
screen_file "Editor B's design!" >"$WORK/b.expected"
wait_until "B's copy to follow its design" copy_holds "$pid_b" "$WORK/b.expected"
pass "editor B keeps running and its copy follows it"

# F10 y in B and in C: their copies are gone, and no copy of any editor is left.
for e in B C; do
    use "$e"
    keys F10
    wait_for_text "Have You Saved (Y/N):"
    type_text "y"
    keys Enter
    wait_until "editor $e to end" ended "$e"
    expect_eq "exit status of $e" "$(cat "$WORK/status.$e")" 0
done
expect_eq "copies left of B" "$(copies_of "$pid_b")" ""
expect_eq "copies left of C" "$(copies_of "$pid_c")" ""
# Both left unsaved designs: the last one is kept for the user, and no copy is left.
expect_eq "files left in the state directory" "$(ls "$STATE")" "left-at-exit.bin"
cmp -s "$WORK/glyphoramascope.save" "$WORK/a.expected" || fail "the rescue file changed"
pass "orderly exits remove the copies"
