#!/usr/bin/env bash
# Typing, the arrows with their wrap-around, Enter, Tab and F7 in a real terminal.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
start_editor
wait_for_cursor 1 1

type_text "Hello, world"
wait_for_row 1 "Hello, world"
wait_for_cursor 1 13

# Code page 437 characters typed as UTF-8 arrive as their codes and show as their glyphs.
keys Enter
type_text "╔═╗ é ☺"
wait_for_row 2 "╔═╗ é ☺"
wait_for_cursor 2 8
pass "typing text and code page 437 characters"

# Up from row 1 wraps to row 24 and keeps the column; Left from row 1, column 1 wraps
# to row 24, column 80; typing there does not scroll the display. The terminal's cursor
# waits after the last cell until the next command brings it to the editor cursor (1,1).
keys Up Up
wait_for_cursor 24 8
keys Down
wait_for_cursor 1 8
keys Left Left Left Left Left Left Left Left
wait_for_cursor 24 80
type_text "Z"
wait_for_row 24 "$(printf '%79sZ' '')"
wait_for_cursor 24 80
expect_eq "row 1 after typing in the last cell" "$(row 1)" "Hello, world"
pass "arrow wrap-around and the last cell"

# Tab blanks the eight cells it passes over.
keys Tab
wait_for_cursor 1 9
wait_for_row 1 "H        rld"
pass "tab"

# Something else writes over the display; F7 repaints it exactly from the design.
before=$(screen)
printf '\033[5;5HJUNK JUNK JUNK\033[1;1H##' >"$(t display -p -t e2e '#{pane_tty}')"
wait_for_text "JUNK JUNK"
keys F7
wait_until "F7 to remove what was written over the display" screen_is "$before"
wait_for_cursor 1 9
wait_for_row 25 "$SOFT_KEYS"
pass "F7 redraws the design and the soft-key line"

# Keys without a command in the editor are consumed whole: nothing is typed, nothing moves.
keys End PPage F11 F12 BTab S-F1 C-Up M-Up C-F5 C-End
type_text "!"
wait_for_row 1 "H       !rld"
wait_for_cursor 1 10
expect_eq "row 2 after keys without a command" "$(row 2)" "╔═╗ é ☺"
pass "keys without a command type nothing"
