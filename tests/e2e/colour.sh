#!/usr/bin/env bash
# Colour on a real terminal: the colour page (Alt+A), typing and a box in the colour
# chosen, Alt+E taking a cell's colour, Alt+L laying it on a block, undo of each, and the
# colours the terminal shows (capture-pane -e).
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
ESC=$'\e'
# Row n (1..25) as shown, with the terminal's colour changes.
coloured_row() { t capture-pane -p -e -t e2e 2>/dev/null | sed -n "${1}p"; }
# Whether row $1 shows $2 right after the colour change $3 (an SGR such as "93m").
row_shows_in() { case "$(coloured_row "$1")" in *"$ESC[$3"*"$2"*) return 0 ;; *) return 1 ;; esac; }
# Whether row $1 holds any colour change but the editor's own cyan on black.
row_plain() {
    local r
    r=$(coloured_row "$1" | sed "s/$ESC\[36m//g; s/$ESC\[40m//g; s/$ESC\[39m//g; s/$ESC\[49m//g; s/$ESC\[0m//g; s/$ESC\[m//g")
    case "$r" in *"$ESC["*) return 1 ;; *) return 0 ;; esac
}
press() {
    local i
    for ((i = 0; i < $2; i++)); do keys "$1"; done
}

start_editor
# --- The colour page: opens on light grey on black, the arrows move the mark ---
keys M-a
wait_for_text "Light Grey on Black"
press Right 7
keys Down
wait_for_text "Yellow on Blue"
expect_screen colour_page
pass "the colour page shows the swatches, the mark and the colour's name"
keys Enter
wait_for_row 25 "$SOFT_KEYS"

# --- Typing and a box in yellow on blue ---
type_text "Hi"
wait_for_row 1 "Hi"
wait_until "Hi in yellow on blue" row_shows_in 1 "Hi" "44m"
case "$(coloured_row 1)" in *"$ESC[93m"*) ;; *) fail "no yellow foreground: $(coloured_row 1 | cat -v)" ;; esac
keys Down Down Home
press Right 3
keys Down Down NPage
wait_for_row 3 "  ┌──┐"
wait_for_row 5 "  └──┘"
wait_until "the box in yellow on blue" row_shows_in 5 "└──┘" "44m"
pass "typing and a box write in the colour chosen"

# --- Alt+E takes the default colour from a blank cell; text typed then is plain ---
keys Down Down
keys M-e
type_text "plain"
wait_for_row 7 "     plain"
wait_until "row 7 in the editor's own colours" row_plain 7
pass "Alt+E takes the colour of the cell under the cursor"

# --- Alt+E on the H of row 1, then Alt+L on a block over "plain" ---
press Up 6
press Left 10
wait_for_cursor 1 1
keys M-e
press Down 6
press Right 5
wait_for_cursor 7 6
keys M-b
press Right 4
keys M-l
wait_until "plain laid in yellow on blue" row_shows_in 7 "plain" "44m"
wait_until "the block mark gone" row_shows_in 7 "plain" "93m"
pass "Alt+L lays the colour on every cell of a marked block"

# --- Undo: the block's colours, then the cells typed ---
keys M-z
wait_until "plain back in the editor's colours" row_plain 7
keys M-y
wait_until "plain laid again" row_shows_in 7 "plain" "44m"
pass "undo and redo give back the colours"

# --- Bright backgrounds switched on the colour page: a bright background is shown ---
keys M-a
wait_for_text "bright backgrounds: off"
keys b
wait_for_text "bright backgrounds: on"
press Up 2
wait_for_text "Yellow on White"
keys Enter
wait_for_row 25 "$SOFT_KEYS"
type_text "B"
wait_until "a bright background" row_shows_in 7 "B" "107m"
keys M-z M-z
wait_until "the typed B gone" row_is 7 "     plain"
pass "bright backgrounds show in the terminal's bright colours"

quit_editor
