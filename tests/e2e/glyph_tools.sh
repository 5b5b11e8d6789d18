#!/usr/bin/env bash
# Big letters, mirror, flip and blocks centred whole on a real terminal: Alt+T with the page
# of the installed fonts, the text placed as figlet draws it, its undo and Alt+P; what falls
# beyond the edges cut with a message; F10 on the page; Alt+M and Alt+U on a box of mixed
# lines; Ctrl+C and Alt+V moving a marked box to the middle.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
command -v figlet >/dev/null || fail "figlet is not installed (scripts/setup.sh installs it)"
# Rows 1 to 24 from one capture of the pane, so that they all show the same moment.
design_rows() { screen | head -24 | sed 's/[[:space:]]*$//'; }
# The fonts are the system's only: the user's font folder is an empty one of the test's own.
ENV="XDG_STATE_HOME=$WORK/state XDG_DATA_HOME=$WORK/data"

# The lines of file $2 each moved right to start in column $1, cut at column 80, trailing
# blanks dropped.
placed_lines() {
    awk -v left="$1" '{ row = sprintf("%" (left - 1) "s", "") $0
        row = substr(row, 1, 80); sub(/ +$/, "", row); print row }' "$2"
}
# The 24 rows of a blank design with the lines of file $3 placed from row $1, column $2.
placed_on_blank() {
    local r n
    n=$(wc -l <"$3")
    for ((r = 1; r <= 24; r++)); do
        if [ "$r" -ge "$1" ] && [ "$r" -lt $(($1 + n)) ]; then
            placed_lines "$2" "$3" | sed -n "$((r - $1 + 1))p"
        else
            echo
        fi
    done
}
# Rows $1 to $2 of the design read $3.
rows_are() { [ "$(design_rows | sed -n "$1,$2p")" = "$3" ]; }

# Alt+T, the text $1, and the page of fonts up.
ask_big_text() {
    keys M-t
    wait_for_text "Text:"
    type_text "$1"
    keys Enter
    wait_for_text "Enter: place it"
}
# On the page of fonts: Down until font $1 is chosen, each step once the page shows it.
choose_font() {
    local n=1
    until screen_has "►$1"; do
        [ "$n" -gt 500 ] && fail "no font $1 on the page"
        keys Down
        n=$((n + 1))
        wait_until "font $n chosen" eval 'row 24 | grep -q " $n of [0-9]*$"'
    done
}

# --- Alt+T: "Hi" in the standard font at row 3, column 5, as figlet draws it ---
figlet -w 1000 -f standard Hi >"$WORK/hi.txt"
start_editor "$ENV"
move_to 3 5
ask_big_text "Hi"
# The first font is chosen first; the count of fonts is on row 24.
[ "$(row 1 | cut -c1-3)" = "►" ] || fail "the first font is not the chosen one: $(row 1)"
row 24 | grep -q " 1 of [0-9]*$" || fail "row 24 does not count the fonts: $(row 24)"
choose_font standard
keys Enter
wait_for_row 25 "$SOFT_KEYS"
placed=$(placed_on_blank 3 5 "$WORK/hi.txt")
wait_until "Hi in big letters at row 3, column 5" design_is "$placed"
wait_for_cursor 3 5
pass "Alt+T places the text as figlet draws it in the font chosen on the page"

keys M-z
wait_until "the big text undone in one step" design_is "$(printf '\n%.0s' $(seq 23))"
keys M-y
wait_until "the big text redone" design_is "$placed"
move_to 15 40
keys M-p
wait_until "Alt+P to place the text again" rows_are 15 20 "$(placed_lines 40 "$WORK/hi.txt")"
rows_are 3 8 "$(placed_lines 5 "$WORK/hi.txt")" || fail "the first big text changed"
pass "the big text is one change, and Alt+P places it again"

# --- Beyond the edges: cut, and the editor says so ---
move_to 21 70
ask_big_text "MAIN"
choose_font standard
keys Enter
wait_for_text "Cut at row 24 and column 80"
figlet -w 1000 -f standard MAIN | head -4 >"$WORK/main.txt"
wait_until "the message to go and the cut text to show" \
    rows_are 21 24 "$(placed_lines 70 "$WORK/main.txt")"
screen_has "Cut at" && fail "the message stayed"
pass "a big text beyond row 24 and column 80 is cut, and the editor says so"

# --- F10 on the page places nothing ---
before=$(design_rows)
move_to 1 1
ask_big_text "Hi"
keys F10
wait_for_row 25 "$SOFT_KEYS"
wait_until "the design as it was" design_is "$before"
program_ended && fail "F10 on the page of fonts ended the program"
type_text "z"
wait_for_row 1 "z"
pass "F10 on the page of fonts places nothing; the editor has the keys again"

# --- Alt+M and Alt+U on a box of mixed lines, loaded from a file ---
cat >"$WORK/box.txt" <<'TXT'
  ╒══╤═══┐
  │<(│ /]│ ab
  ╞══╪═══┤
  │▀ │ ↑ │
  └──┴───╛
TXT
"$BIN" --import "$WORK/box.txt" -o "$WORK/box.scr" || fail "--import refused the box"
printf '#!/bin/sh\nexec "%s" "$@" "%s"\n' "$BIN" "$WORK/box.scr" >"$WORK/with-box"
chmod +x "$WORK/with-box"
BIN="$WORK/with-box"
start_editor "$ENV"
box=$(cat "$WORK/box.txt")
wait_until "the box loaded" rows_are 1 5 "$box"
move_to 1 3
keys M-b
move_to 5 10
keys M-m
mirrored='  ┌═══╤══╕
  │[\ │)>│ ab
  ├═══╪══╡
  │ ↑ │ ▀│
  ╘───┴──┘'
wait_until "the box mirrored" rows_are 1 5 "$mirrored"
keys M-m
wait_until "the box mirrored back" rows_are 1 5 "$box"
keys M-u
flipped='  ┌──┬───╕
  │▄ │ ↓ │ ab
  ╞══╪═══┤
  │<(│ \]│
  ╘══╧═══┘'
wait_until "the box flipped" rows_are 1 5 "$flipped"
keys M-z
wait_until "the flip undone in one step" rows_are 1 5 "$box"
keys M-u M-u
wait_until "the box flipped twice" rows_are 1 5 "$box"
pass "Alt+M and Alt+U turn the marked box and every line character in it; twice gives it back"

# --- Ctrl+C and Alt+V: the marked box moved whole to the middle, the mark with it ---
# The box alone, as Alt+K copies it.
alone='╒══╤═══┐
│<(│ /]│
╞══╪═══┤
│▀ │ ↑ │
└──┴───╛'
# Its rows moved right to start in column $1.
box_from() { echo "$alone" | sed "s/^/$(printf '%*s' $(($1 - 1)) '')/"; }
# It is 8 columns wide: it goes where Ctrl+C puts a row of 8 characters, column 37; the
# "ab" beside it is no part of the block and stays.
keys C-c
across=$(box_from 37 | sed "2s/^ \{13\}/           ab/")
wait_until "the box centred across" rows_are 1 5 "$across"
wait_for_cursor 5 44
# Five rows high: it goes where Alt+V puts five rows, from row 11.
keys M-v
wait_until "the box centred down" rows_are 11 15 "$(box_from 37)"
rows_are 1 5 "$(printf '\n           ab\n\n\n')" || fail "the box left more than blanks behind"
wait_for_cursor 15 44
# The mark followed: Alt+K copies the box from its new place.
keys M-k
move_to 18 1
keys M-p
wait_until "the block copied from the middle" rows_are 18 22 "$alone"
pass "Ctrl+C and Alt+V move the marked box whole to the middle, and the mark follows"
quit_editor
