#!/usr/bin/env bash
# The full-screen pages: each opens over the design, ignores every key but the space bar,
# and closes to the screen it came from with the design as it was.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

FILE_MENU_KEYS="1Help   2Save   3Load   4Dir    5       6       7       8       9       10Main"
CHAR_MENU_KEYS="1Help   2DefBox 3KbdMap 4       5       6       7       8       9       10Main"
LINE_DRAW_KEYS="1Help   2Sngl   3P-Dn   4Redraw 5Xing   6       7       8       9       10Main"

start_editor
# A design with a mark in column 80 of row 1, which pages drawn without clearing the
# display leave showing; the cursor then waits at (3, 5).
type_text "Pages"
keys Enter Left
type_text "#"
wait_for_row 1 "Pages$(printf '%74s' '')#"
keys Down Right Right Right Right
wait_for_cursor 3 5
typed=""

# keys that open the page | row | what the row reads | row | second row |
#   labels once the page is closed (empty: the editor's) | keys from there to the editor |
#   the saved screen the page is (empty: it shows the design through)
cases=(
    "F1|1|┌──────────────────────────┐╔══════════════════════╗┌──────────────────────┐   #|24|                             <SPACE> to continue.|||"
    "F1|13|│F10 - Exit Program        │╚══════════════════════╝|22|    Intersect Mode = Uses 'aswz' diamond, with 'x' for 4 way intersections,|||"
    "F2 F1|1|╔════════════════════════════════╗ File Help╔════════════════════════════════╗ #|24|                       <SPACE> to continue ....|$FILE_MENU_KEYS|F10|"
    "F3 F1|1|╔═════════════════════════╗ Character Utilities Help ╔═══════════════════════╗|24|                       <SPACE> to continue ....|$CHAR_MENU_KEYS|F10|character_help"
    "F6 F1|2|    ║ F1  = This Screen            ║            ║  Arrows, Insert, Delete ║|24|                          Press <SPACE> to continue .....|$LINE_DRAW_KEYS|F10|line_draw_help"
    "F3 F3|1|│ A┴ │ M═ │ Y┘ │ kδ │ w≈ │ 8╕ │ -¡ │ :║ │|13|│ G╟ │ S╙ │ eσ │ q± │ 2▓ │ %Ñ │ {√ │ >╛ │     Press <SPACE> to return|||keyboard_map"
)
letters=(a b c d e f)
i=0
for c in "${cases[@]}"; do
    IFS='|' read -r open r1 text1 r2 text2 labels back saved <<<"$c"
    what="page opened with $open"
    before=$(screen)
    read -ra open_keys <<<"$open"
    keys "${open_keys[@]}"
    wait_for_row "$r1" "$text1"
    wait_for_row "$r2" "$text2"
    wait_for_row 25 ""
    [ -z "$saved" ] || expect_screen "$saved"
    # Keys other than the space bar are read and dropped: the page stays.
    page=$(screen)
    keys q Enter F10 Down Tab F7 F1
    type_text "x"
    wait_stable
    expect_eq "$what, after other keys" "$(screen)" "$page"
    keys Space
    if [ -n "$labels" ]; then
        wait_for_row 25 "$labels"
        wait_until "$what to close to the design" top_rows_are 24 "$(echo "$before" | head -24)"
        read -ra back_keys <<<"$back"
        keys "${back_keys[@]}"
    fi
    wait_until "$what to close to the editor as it was" screen_is "$before"
    wait_for_cursor 3 $((5 + i))
    # The editor has the keyboard again: a typed letter lands at the cursor.
    type_text "${letters[$i]}"
    typed+=${letters[$i]}
    wait_for_row 3 "    $typed"
    wait_for_cursor 3 $((6 + i))
    i=$((i + 1))
    pass "$what (rows $r1 and $r2) closes on the space bar and hands back"
done

# The special box selection is its saved screen; X returns to the editor unchanged.
before=$(screen)
keys F3 F2
expect_screen special_box
type_text "X"
wait_until "the special box selection to close to the editor" screen_is "$before"
pass "the special box selection is its saved screen"

# The program ends through its own exit question, leaving the scratch directory alone.
quit_editor

# The opening pages and the main help page over a design that fills every cell (the one
# the unit tests use: row r is 79 times the r-th small letter and the capital).
start_program
wait_for_text "Press any key to begin"
expect_screen title
keys Space
wait_for_text "Thank You,"
expect_screen notice
keys Space
wait_for_row 25 "$SOFT_KEYS"
for r in $(seq 24); do
    small=$(printf "\\$(printf %o $((96 + r)))")
    type_text "$(printf "%79s" "" | tr ' ' "$small")${small^^}"
done
wait_for_row 24 "$(printf "%79s" "" | tr ' ' x)X"
keys F1
expect_screen main_help
pass "the title, notice and main help pages are their saved screens"
