#!/usr/bin/env bash
# Undo and redo with Alt+Z / Alt+Y on a real terminal (tmux sends Alt as an Escape
# prefix), in the editor and in the line draw mode; Alt+S saving to a long file name given
# on the command line; the changed-design marker in the terminal's title and the title
# given back at the end; the recovery copy kept only while the design differs from its
# save; a typed character whose code cannot sit in a design.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
# Rows 1 to 24 from one capture of the pane, so that they all show the same moment.
design_rows() { screen | head -24 | sed 's/[[:space:]]*$//'; }
# Every editor keeps its recovery copies in a state directory of this test's own.
STATE_ENV="XDG_STATE_HOME=$WORK/state"
copies() { ls "$WORK/state/glyphoramascope" 2>/dev/null | grep -E '^recovery-.*\.scr$'; }
has_copy() { [ -n "$(copies)" ]; }
no_copy() { [ -z "$(copies)" ]; }

press() {
    local i
    for ((i = 0; i < $2; i++)); do keys "$1"; done
}
blank_design() { printf '\n%.0s' $(seq 23); }
wait_for_design() { wait_until "$1" design_is "$2"; }

LINE_DRAW_KEYS="1Help   2Sngl   3P-Dn   4Redraw 5Xing   6       7       8       9       10Main"

# --- Undo step by step back to blank, redo forward ---
start_editor "$STATE_ENV"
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

# --- Alt+S to a long name given on the command line, and the title that follows it ---
name="a very long design file name beyond twelve.scr"
title() { t display -p -t e2e '#{pane_title}' 2>/dev/null; }
title_is() { [ "$(title)" = "$1" ]; }
wait_for_title() { wait_until "the title '$1' (it is '$(title)')" title_is "$1"; }
# The screen file of a design whose only text is in row 1, in code page 437 bytes.
expected_file() {
    LC_ALL=C printf '%-80s\r\n' "$1"
    for _ in $(seq 23); do LC_ALL=C printf '%80s\r\n' ''; done
}
# The pane gets a known title before the program starts, and stays after it ends.
printf '#!/bin/sh\nprintf "\\033]2;before\\007"\nexec "%s" "$@" "%s"\n' "$BIN" "$name" >"$WORK/named"
chmod +x "$WORK/named"
BIN="$WORK/named"
[ -e "$WORK/$name" ] && fail "$name exists before the test"
start_program "$STATE_ENV"
t set-option -w -t e2e remain-on-exit on
wait_for_title "before"
enter_editor
wait_for_design "a blank design for a file that does not exist" "$(blank_design)"
wait_for_title "$name - Glyphoramascope"
type_text "Saved by Alt+S"
wait_for_row 1 "Saved by Alt+S"
wait_for_title "* $name - Glyphoramascope"
wait_until "a recovery copy of the changed design" has_copy
keys M-s
wait_for_title "$name - Glyphoramascope"
wait_until "the recovery copy removed once the design is saved" no_copy
wait_until "the file written by Alt+S" test -f "$WORK/$name"
expect_eq "size of the saved file" "$(stat -c %s "$WORK/$name")" 1968
cmp -s "$WORK/$name" <(expected_file "Saved by Alt+S") || fail "the file does not hold the design"
wait_for_row 25 "$SOFT_KEYS"
wait_for_row 1 "Saved by Alt+S"
pass "Alt+S saves to the long name given on the command line; the title marks the change"

# Typing more marks the design changed; Alt+Z back to the saved design reads unmodified.
type_text " again"
wait_for_row 1 "Saved by Alt+S again"
wait_for_title "* $name - Glyphoramascope"
wait_until "a recovery copy of the changed design" has_copy
keys M-z
wait_for_row 1 "Saved by Alt+S"
wait_for_title "$name - Glyphoramascope"
wait_until "the recovery copy removed once undo reaches the saved design" no_copy
keys M-y
wait_for_row 1 "Saved by Alt+S again"
wait_for_title "* $name - Glyphoramascope"
keys M-s
wait_for_title "$name - Glyphoramascope"
expected_file "Saved by Alt+S again" >"$WORK/again.expected"
wait_until "the second save" cmp -s "$WORK/$name" "$WORK/again.expected"
expect_eq "size after the second save" "$(stat -c %s "$WORK/$name")" 1968
pass "undo back to the saved design clears the mark; Alt+S writes the file again"

# A character whose code page 437 code is 26 (→) cannot sit in a design: nothing placed.
# The cursor is where the redone typing began; an é (code 130) typed after the arrow lands
# there, so the arrow neither wrote a cell nor moved the cursor, and a character that has
# a code is still typed through UTF-8.
wait_stable
col=$(cursor | cut -d, -f2)
text="Saved by Alt+S again"
type_text "→"
type_text "é"
wait_for_cursor 1 $((col + 1))
wait_for_design "only the é typed" \
    "$(printf '%s' "${text:0:col-1}é${text:col}"; printf '\n%.0s' $(seq 23))"
pass "a typed → places nothing"

# F10 y: the title the pane had before is back.
quit_editor
wait_for_title "before"
no_copy || fail "a recovery copy is left after F10: $(copies)"
pass "the terminal's own title is back after the program ends"
