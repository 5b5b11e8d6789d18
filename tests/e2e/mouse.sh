#!/usr/bin/env bash
# Mouse reports: the editor asks the terminal for them and turns them off again on every
# way out; a click on a soft key label acts as that function key in every mode that shows
# labels; no mouse report ever types into the design; --no-mouse leaves the mouse alone.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

FILE_MENU_KEYS="1Help   2Save   3Load   4Dir    5       6       7       8       9       10Main"

# The pane's mouse modes: button presses, moves with a button held, the SGR form.
mouse_modes_are() { [ "$(t display -p -t e2e '#{mouse_button_flag}#{mouse_any_flag}#{mouse_sgr_flag}')" = "$1" ]; }
# Writes to the pane what the terminal sends for the mouse: `report B ROW COL M|m`.
report() { type_text $'\e'"[<$1;$3;$2$4"; }
click() {
    report 0 "$1" "$2" M
    report 0 "$1" "$2" m
}
# The pane stays after the program ends, so that its modes can still be read.
keep_pane() { t set-option -w -t e2e remain-on-exit on; }

# --- Reports on while the editor runs; none of them types ---
start_editor
keep_pane
wait_until "the mouse modes to be on" mouse_modes_are 111
type_text "abc"
wait_for_row 1 "abc"
click 5 10
wait_for_cursor 5 10
# A drag from (5, 10) to (7, 14) marks a block and leaves the cursor at the release.
report 0 5 10 M
report 32 6 12 M
report 32 7 14 M
report 0 7 14 m
wait_for_cursor 7 14
# The wheel and the right button do nothing; a left click puts the cursor back.
report 64 3 3 M
report 2 9 9 M
click 1 4
type_text "d"
wait_for_row 1 "abcd"
expect_eq "design after mouse reports" "$(design_rows | sed -n '2,24p' | tr -d '\n')" ""
wait_for_cursor 1 5
pass "mouse reports on and never typed"

# --- A click on a label acts as its function key; a click beside one does nothing ---
click 25 8
type_text "e"
wait_for_row 1 "abcde"
click 25 3
wait_for_text "« Function Keys »"
keys Space
wait_for_row 25 "$SOFT_KEYS"
click 25 13
wait_for_row 25 "$FILE_MENU_KEYS"
click 25 76
wait_for_row 25 "$SOFT_KEYS"
wait_for_row 1 "abcde"
pass "clicks on soft key labels act as the function keys"

# --- Reports while the file menu is up are dropped, not left for the editor ---
click 25 13
wait_for_row 25 "$FILE_MENU_KEYS"
report 0 10 10 M
report 32 11 15 M
report 32 12 20 M
report 0 12 20 m
click 25 76
wait_for_row 25 "$SOFT_KEYS"
type_text "f"
wait_for_row 1 "abcdef"
wait_for_cursor 1 7
pass "a drag while the file menu is up is dropped"

# --- F10: the modes are off once the program has ended ---
quit_editor
wait_until "the mouse modes to be off after F10" mouse_modes_are 000
pass "F10 turns the mouse reports off"

# --- A termination request: the rescue path turns them off too ---
start_editor
keep_pane
wait_until "the mouse modes to be on" mouse_modes_are 111
type_text "rescued"
wait_for_row 1 "rescued"
kill -TERM "$(program_pid)"
wait_for_exit
expect_eq "exit status after SIGTERM" "$(exit_status)" 1
wait_until "the mouse modes to be off after SIGTERM" mouse_modes_are 000
pass "the rescue path turns the mouse reports off"

# --- --no-mouse: no modes asked for, and reports that come anyway do nothing ---
printf '#!/bin/sh\nexec "%s" --no-mouse "$@"\n' "$BIN" >"$WORK/no-mouse"
chmod +x "$WORK/no-mouse"
BIN="$WORK/no-mouse"
start_editor
mouse_modes_are 000 || fail "--no-mouse asked for mouse reports"
click 25 3
type_text "x"
wait_for_row 1 "x"
wait_for_row 25 "$SOFT_KEYS"
mouse_modes_are 000 || fail "--no-mouse asked for mouse reports"
pass "--no-mouse leaves the mouse to the terminal"
