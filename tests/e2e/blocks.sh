#!/usr/bin/env bash
# Blocks on a real terminal: a box cut with Alt+X and pasted elsewhere with Alt+P, copied
# with Alt+K, a block filled with Alt+F; Alt+J joining lines at the cursor and repairing a
# marked block, checked against what --repair makes of the same screen file.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
# Rows 1 to 24 from one capture of the pane, so that they all show the same moment.
design_rows() { screen | head -24 | sed 's/[[:space:]]*$//'; }
# Recovery copies go to a state directory of this test's own.
STATE_ENV="XDG_STATE_HOME=$WORK/state"

press() {
    local i
    for ((i = 0; i < $2; i++)); do keys "$1"; done
}
# Moves the cursor from where it is to row $1, column $2 with the arrows.
move_to() {
    local at r c
    at=$(cursor)
    r=${at%,*}
    c=${at#*,}
    if [ "$1" -gt "$r" ]; then press Down $(($1 - r)); else press Up $((r - $1)); fi
    if [ "$2" -gt "$c" ]; then press Right $(($2 - c)); else press Left $((c - $2)); fi
    wait_for_cursor "$1" "$2"
}
# The rows of a single box with its top-left corner at column $1, $2 columns wide and
# $3 rows high, as shown.
box_rows() {
    local pad inner
    pad=$(printf '%*s' $(($1 - 1)) '')
    inner=$(printf '─%.0s' $(seq $(($2 - 2))))
    echo "$pad┌$inner┐"
    for _ in $(seq $(($3 - 2))); do printf '%s│%*s│\n' "$pad" $(($2 - 2)) ''; done
    echo "$pad└$inner┘"
}
rows_are() {  # rows_are FIRST TEXT: the rows from FIRST on read TEXT
    local n
    n=$(printf '%s\n' "$2" | wc -l)
    [ "$(design_rows | sed -n "$1,$(($1 + n - 1))p")" = "$2" ]
}
wait_for_rows() { wait_until "rows from $1 to read the block" rows_are "$1" "$2"; }

# --- A box cut from rows 3..6, columns 5..15, and pasted at row 10, column 30 ---
start_editor "$STATE_ENV"
move_to 3 5
keys Home
move_to 6 15
keys NPage
box=$(box_rows 5 11 4)
wait_for_rows 3 "$box"
drawn=$(design_rows)
move_to 3 5
keys M-b
move_to 6 15
keys M-x
wait_until "the box cut" design_is "$(printf '\n%.0s' $(seq 23))"
move_to 10 30
keys M-p
moved=$(box_rows 30 11 4)
wait_for_rows 10 "$moved"
expect_eq "the design after the paste" "$(design_rows)" \
    "$(printf '\n\n\n\n\n\n\n\n\n'; echo "$moved"; printf '\n%.0s' $(seq 10))"
wait_for_cursor 10 30
pasted=$(design_rows)
# The paste and the cut are one change each: undone, then redone.
keys M-z
wait_until "the paste undone" design_is "$(printf '\n%.0s' $(seq 23))"
keys M-z
wait_until "the cut undone" design_is "$drawn"
keys M-y M-y
wait_until "the cut and the paste redone" design_is "$pasted"
wait_for_cursor 10 30
pass "Alt+B, Alt+X and Alt+P move a box; its old place is blank"

# --- Alt+K copies: the box stays, a second one is pasted at row 15, column 60 ---
keys M-b
move_to 13 40
keys M-k
move_to 15 60
keys M-p
wait_for_rows 15 "$(box_rows 60 11 4)"
wait_for_rows 10 "$moved"
pass "Alt+K copies a box that Alt+P pastes again, the original kept"

# --- Alt+F fills a marked block with the next key's character ---
move_to 20 2
keys M-b
move_to 21 6
keys M-f
type_text "#"
wait_for_rows 20 "$(printf ' #####\n #####')"
expect_eq "the design after the fill" "$(design_rows)" "$(
    printf '\n%.0s' $(seq 9)
    echo "$moved"
    echo
    box_rows 60 11 4
    printf '\n #####\n #####\n\n\n'
)"
pass "Alt+F then # fills the marked block"

# --- Alt+J on lines that cross without a junction, loaded from a screen file ---
cat >"$WORK/crossing.txt" <<'TXT'
  │       ║
─────   ═══════
  │       ║
     ────
       │
TXT
"$BIN" --import "$WORK/crossing.txt" -o "$WORK/crossing.scr" || fail "--import refused the lines"
"$BIN" --repair "$WORK/crossing.scr" -o "$WORK/repaired.scr" || fail "--repair failed"
repaired=$("$BIN" --render "$WORK/repaired.scr" --trim)
expect_eq "--repair of the crossing lines" "$repaired" "$(cat <<'TXT'
  │       ║
──┼──   ══╬════
  │       ║
     ──┬─
       │
TXT
)"
pass "--repair puts the junctions where the lines meet"

printf '#!/bin/sh\nexec "%s" "$@" "%s"\n' "$BIN" "$WORK/crossing.scr" >"$WORK/with-file"
chmod +x "$WORK/with-file"
BIN="$WORK/with-file"
start_editor "$STATE_ENV"
wait_for_row 2 "─────   ═══════"
loaded=$(design_rows)
move_to 2 3
keys M-j
wait_for_row 2 "──┼──   ═══════"
move_to 2 11
keys M-j
wait_for_row 2 "──┼──   ══╬════"
move_to 4 8
keys M-j
wait_for_row 4 "     ──┬─"
expect_eq "the design after three Alt+J" "$(design_rows | sed -n 1,5p)" "$repaired"
# A cell with no line around it takes no junction: Alt+J on a blank changes nothing.
move_to 7 7
keys M-j
type_text "x"
wait_for_row 7 "      x"
expect_eq "rows 1 to 5 after Alt+J on a blank cell" "$(design_rows | sed -n 1,5p)" "$repaired"
pass "Alt+J joins the lines around the cursor with the matching junction"

# Undone back to the file as loaded, then a block over all of it repaired at once.
for _ in 1 2 3 4; do keys M-z; done
wait_until "the design as loaded" design_is "$loaded"
move_to 1 1
keys M-b
move_to 5 15
keys M-j
wait_until "the marked block repaired" eval '[ "$(design_rows | sed -n 1,5p)" = "$repaired" ]'
expect_eq "rows 6 to 24 after the block repair" "$(design_rows | sed -n '6,24p' | tr -d '\n')" ""
pass "Alt+J with a block marked repairs every line character in it, as --repair does"

# --- Alt+J in the line draw mode, on the file as loaded ---
LINE_DRAW_KEYS="1Help   2Sngl   3P-Dn   4Redraw 5Xing   6       7       8       9       10Main"
start_editor "$STATE_ENV"
wait_for_row 2 "─────   ═══════"
keys F6
wait_for_row 25 "$LINE_DRAW_KEYS"
move_to 2 11
keys M-j
wait_for_row 2 "─────   ══╬════"
wait_for_row 25 "$LINE_DRAW_KEYS"
expect_eq "rows 1 and 3 after Alt+J in the line draw mode" "$(row 1)|$(row 3)" \
    "  │       ║|  │       ║"
keys F10
wait_for_row 25 "$SOFT_KEYS"
pass "Alt+J joins the lines in the line draw mode too"
