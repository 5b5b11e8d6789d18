#!/usr/bin/env bash
# Boxes between two corners, junctions, the line draw mode and a special box style, each
# drawn with the real keys and handed back to the editor, which types where it should.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

# press KEY N: the key N times (tmux key names).
press() {
    local i
    for ((i = 0; i < $2; i++)); do keys "$1"; done
}

LINE_DRAW_KEYS="1Help   2Sngl   3P-Dn   4Redraw 5Xing   6       7       8       9       10Main"
CHAR_MENU_KEYS="1Help   2DefBox 3KbdMap 4       5       6       7       8       9       10Main"

start_editor
wait_for_cursor 1 1

# Single box: Home at (2, 3), Page Down at (4, 6); the cursor ends on the second corner.
keys Down
press Right 2
keys Home
press Down 2
press Right 3
keys NPage
wait_for_row 2 "  ┌──┐"
wait_for_row 3 "  │  │"
wait_for_row 4 "  └──┘"
wait_for_cursor 4 6
# A second Page Down without a new corner draws nothing.
keys NPage
press Down 2
press Right 4
wait_for_cursor 6 10
pass "single box from Home to Page Down"

# Double box: Ctrl+Home at (6, 10), Page Down at (8, 14).
keys C-Home
press Down 2
press Right 4
keys NPage
wait_for_row 6 "         ╔═══╗"
wait_for_row 7 "         ║   ║"
wait_for_row 8 "         ╚═══╝"
wait_for_cursor 8 14
pass "double box from Ctrl+Home to Page Down"

# Junctions: F5 and a letter place one character at the cursor, which stays put; a key
# outside the table places nothing and is used up.
keys F5 x
wait_for_row 8 "         ╚═══┼"
wait_for_cursor 8 14
press Right 2
keys F5 W
wait_for_row 8 "         ╚═══┼ ╦"
wait_for_cursor 8 16
keys F5 q Right
type_text "!"
wait_for_row 8 "         ╚═══┼ ╦!"
wait_for_cursor 8 18
pass "junctions with F5"

# Line draw mode from (10, 10): the pen starts up, so an arrow only moves; with the pen
# down each arrow writes the cell it leaves and the turn gets its corner.
press Down 2
press Left 8
wait_for_cursor 10 10
keys F6
wait_for_row 25 "$LINE_DRAW_KEYS"
keys Right
wait_for_cursor 10 11
expect_eq "row 10 after a pen-up move" "$(row 10)" ""
keys F3
wait_for_row 25 "${LINE_DRAW_KEYS/3P-Dn/3P-Up}"
press Right 3
press Down 2
wait_for_row 10 "          ───┐"
wait_for_row 11 "             │"
wait_for_cursor 12 14
# F2 switches to double lines in mid-stroke: left after down is the double lower-right.
keys F2
wait_for_row 25 "$(echo "$LINE_DRAW_KEYS" | sed 's/2Sngl/2Dbl /; s/3P-Dn/3P-Up/')"
keys Left
wait_for_row 12 "             ╝"
wait_for_cursor 12 13
# Typed characters do nothing in the mode.
type_text "nothing"
keys F10
wait_for_row 25 "$SOFT_KEYS"
type_text "k"
wait_for_row 12 "            k╝"
wait_for_cursor 12 14
pass "line draw mode: an L-shaped line with its corner, then back to the editor"

# The special box style 1 of the character menu: double corners, ║ along the top and the
# bottom, ═ down the sides.
keys F3
wait_for_row 25 "$CHAR_MENU_KEYS"
keys F2
wait_for_text "Special Box Selection"
keys 1
wait_for_row 25 "$SOFT_KEYS"
press Down 3
press Right 6
wait_for_cursor 15 20
keys M-Home
press Down 2
press Right 3
keys NPage
wait_for_row 15 "                   ╔║║╗"
wait_for_row 16 "                   ═  ═"
wait_for_row 17 "                   ╚║║╝"
wait_for_cursor 17 23
keys Right
type_text "Z"
wait_for_row 17 "                   ╚║║╝Z"
pass "special box style 1 drawn with Alt+Home"

# Nothing else was written anywhere in the design.
expected=$(
    printf '\n  ┌──┐\n  │  │\n  └──┘\n\n         ╔═══╗\n         ║   ║\n'
    printf '         ╚═══┼ ╦!\n\n          ───┐\n             │\n            k╝\n\n\n'
    printf '                   ╔║║╗\n                   ═  ═\n                   ╚║║╝Z\n'
    printf '\n\n\n\n\n\n'
)
actual=$(design_rows)
expect_eq "the whole design" "$actual" "$expected"
pass "the design holds exactly what was drawn"

# The program ends through its own exit question, leaving the scratch directory alone.
quit_editor
