#!/usr/bin/env bash
# Undo and redo with Alt+Z / Alt+Y on a real terminal (tmux sends Alt as an Escape
# prefix), in the editor and in the line draw mode; Alt+S saving to a long file name given
# on the command line; the changed-design marker in the terminal's title and the title
# given back at the end; a typed character whose code cannot sit in a design.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

press() {
    local i
    for ((i = 0; i < $2; i++)); do keys "$1"; done
}
blank_design() { printf '\n%.0s' $(seq 23); }
wait_for_design() { wait_until "$1" design_is "$2"; }

LINE_DRAW_KEYS="1Help   2Sngl   3P-Dn   4Redraw 5Xing   6       7       8       9       10Main"

# --- Undo step by step back to blank, redo forward ---
start_editor
type_text "First row"
keys Enter
type_text "Second"
wait_for_row 2 "Second"
# A single box from (4, 3) to (6, 8).
keys Enter Down Right Right
wait_for_cursor 4 3
keys Home Down Down
press Right 5
keys NPage
wait_for_row 6 "  └────┘"
s3=$(design_rows)
expect_eq "row 4 with the box" "$(row 4)" "  ┌────┐"
expect_eq "row 1 before undo" "$(row 1)" "First row"
s2=$(printf 'First row\nSecond'; printf '\n%.0s' $(seq 22))
keys M-z
wait_for_design "the box undone" "$s2"
keys M-z
wait_for_design "the second row undone" "$(printf 'First row'; printf '\n%.0s' $(seq 23))"
keys M-BSpace
wait_for_design "the first row undone (Alt+Backspace)" "$(blank_design)"
# Nothing more to undo: the bell only, the design stays blank.
keys M-z
keys M-y
wait_for_design "the first row redone" "$(printf 'First row'; printf '\n%.0s' $(seq 23))"
keys M-y
wait_for_design "the second row redone" "$s2"
keys M-y
wait_for_design "the box redone" "$s3"
# The cursor goes back to where the box was made; nothing more to redo: the design stays.
wait_for_cursor 6 8
keys M-y Right
type_text "!"
wait_for_row 6 "  └────┘!"
pass "Alt+Z and Alt+Backspace undo step by step to blank, Alt+Y redoes each step"

# --- Undo in the line draw mode ---
keys Down Down Left
wait_for_cursor 8 9
before=$(design_rows)
keys F6
wait_for_row 25 "$LINE_DRAW_KEYS"
keys F3
wait_for_row 25 "${LINE_DRAW_KEYS/3P-Dn/3P-Up}"
# Each pen move is one change: the design after each is kept to compare undo and redo with.
states=("$before")
for k in Right Right Right Down Down; do
    last=${states[-1]}
    keys "$k"
    wait_until "the pen move $k to draw" eval '[ "$(design_rows)" != "$last" ]'
    wait_stable
    states+=("$(design_rows)")
done
wait_for_row 8 "        ───┐"
wait_for_row 9 "           │"
wait_for_cursor 10 12
for ((i = ${#states[@]} - 2; i >= 0; i--)); do
    keys M-z
    wait_for_design "undo back to step $i in the line draw mode" "${states[i]}"
done
wait_for_design "the line undone in the line draw mode" "$before"
for ((i = 1; i < ${#states[@]}; i++)); do
    keys M-y
    wait_for_design "redo to step $i in the line draw mode" "${states[i]}"
done
wait_for_row 25 "${LINE_DRAW_KEYS/3P-Dn/3P-Up}"
keys F10
wait_for_row 25 "$SOFT_KEYS"
pass "Alt+Z and Alt+Y in the line draw mode"
