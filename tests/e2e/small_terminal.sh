#!/usr/bin/env bash
# Terminals smaller than 80 x 25: at 80 x 24 the editor runs fully without its soft-key
# line; smaller, it says how to quit, and F10 or Alt+0 ends it at once with the design in
# a rescue file, as on a hang-up.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
dir=$(realpath "$WORK")

start_editor
type_text "Top row"
t resize-window -t e2e -x 80 -y 24
wait_for_row 1 "Top row"
keys Up
type_text "Bottom row"
wait_for_row 24 "       Bottom row"
wait_for_cursor 24 18
screen_has "1Help" && fail "the soft-key line shows at 80 x 24"
pass "at 80 x 24 the editor runs with rows 1 to 24 and no soft-key line"

t resize-window -t e2e -x 70 -y 20
wait_for_text "F10 or Alt+0 quits"
wait_for_text "this terminal is 70 x 20"
type_text "lost"
keys F10
wait_for_exit
expect_eq "exit status after F10" "$(exit_status)" 1
expect_eq "message after F10" "$(cat "$WORK/stderr")" \
    "glyphoramascope: quit while the terminal was too small; design saved to $dir/glyphoramascope.save"
expected=$({
    LC_ALL=C printf '%-80s\r\n' "Top row"
    for _ in $(seq 22); do LC_ALL=C printf '%80s\r\n' ''; done
    LC_ALL=C printf '%-80s\r\n' "       Bottom row"
} | od -An -tx1)
expect_eq "the rescue file" "$(od -An -tx1 <"$WORK/glyphoramascope.save")" "$expected"
pass "F10 in a small terminal ends the program with the design in a rescue file"

rm -f "$WORK"/glyphoramascope.save*
start_editor
t resize-window -t e2e -x 60 -y 10
wait_for_text "F10 or Alt+0 quits"
keys M-0
wait_for_exit
expect_eq "exit status after Alt+0" "$(exit_status)" 1
expect_eq "message after Alt+0" "$(cat "$WORK/stderr")" \
    "glyphoramascope: quit while the terminal was too small; the design was blank"
[ -z "$(ls "$WORK" | grep glyphoramascope.save)" ] || fail "a blank design was saved"
pass "Alt+0 in a small terminal ends the program; a blank design writes no file"
