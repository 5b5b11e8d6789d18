#!/usr/bin/env bash
# Screen files saved and loaded through the file menu, the directory listing, program
# code written with F4, and saves the system refuses, all in the real terminal.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

FILE_MENU_KEYS="1Help   2Save   3Load   4Dir    5       6       7       8       9       10Main"
NAME_BOX_ROW="                             │Filename:                  │"

# Answers the file-name box that is on the screen with `name` and Enter.
answer_name() {
    wait_for_row 22 "$NAME_BOX_ROW"
    type_text "$1"
    keys Enter
}

# The screen file of the design drawn below, in code page 437 bytes.
expected_screen_file() {
    LC_ALL=C printf '%-80s\r\n' "Menu" "" " $(printf '\xda\xc4\xc4\xc4\xc4\xbf')" \
        " $(printf '\xb3    \xb3')" " $(printf '\xc0\xc4\xc4\xc4\xc4\xd9')"
    for _ in $(seq 19); do LC_ALL=C printf '%80s\r\n' ''; done
}

start_editor
type_text "Menu"
keys Enter Enter Right Home Down Down
keys Right Right Right Right Right NPage
wait_for_row 5 " └────┘"
wait_for_cursor 5 7
drawn=$(design_rows)
expect_eq "row 3 of the design" "$(row 3)" " ┌────┐"

# Save: F2 F2, a name, Enter; the menu ends and the editor cursor stays where it was.
keys F2
wait_for_row 25 "$FILE_MENU_KEYS"
keys F2
answer_name "design.scr"
wait_for_row 25 "$SOFT_KEYS"
wait_until "the design redrawn after the save" design_is "$drawn"
wait_for_cursor 5 7
[ -f "$WORK/design.scr" ] || fail "no design.scr after the save"
expect_eq "size of the screen file" "$(stat -c %s "$WORK/design.scr")" 1968
cmp -s "$WORK/design.scr" <(expected_screen_file) || fail "design.scr does not hold the design"
pass "save writes 24 rows of 80 characters with CR LF"

# F9 and a key: an empty design. Loading the file brings the design back, cursor at 1,1.
keys F9
wait_for_text "Thank You,"
keys q
wait_until "an empty design after F9" design_is "$(printf '\n%.0s' $(seq 23))"
wait_for_row 25 "$SOFT_KEYS"
keys F2
wait_for_row 25 "$FILE_MENU_KEYS"
keys F3
answer_name "design.scr"
wait_until "the loaded design" design_is "$drawn"
wait_for_row 25 "$SOFT_KEYS"
wait_for_cursor 1 1
type_text "M"
wait_for_cursor 1 2
expect_eq "row 1 after typing over its first letter" "$(row 1)" "Menu"
pass "load brings the saved design back"

# A name that does not exist: the message with the bell, then the design unchanged.
keys F2
wait_for_row 25 "$FILE_MENU_KEYS"
keys F3
answer_name "nosuch.scr"
wait_for_text "│Non-Existant File"
wait_for_row 25 "$SOFT_KEYS"
wait_until "the design unchanged after a failed load" design_is "$drawn"
wait_for_cursor 1 1
pass "loading a missing file says so and keeps the design"

# The directory listing shows the saved file and returns to the menu.
keys F2
wait_for_row 25 "$FILE_MENU_KEYS"
keys F4
wait_for_row 25 "Strike a key when ready...."
screen | grep -qE '^design\.scr +1968$' || fail "design.scr is not in the listing"
keys Enter
wait_for_row 25 "$FILE_MENU_KEYS"
wait_until "the design after the listing" design_is "$drawn"
keys F10
wait_for_row 25 "$SOFT_KEYS"
pass "directory listing"

# Program code: numbered from 1000 by 10, begun with PRINT, rows quoted.
keys F4
prompts=(
    "Number Lines (y/n):|y"
    "Start Number:|1000"
    "Increment:|10"
    "Begin Lines with:|PRINT"
    "End Lines with:|"
    "Does Screen Line Need to be Quoted (y/n):|y"
)
for p in "${prompts[@]}"; do
    wait_for_text "${p%%|*}"
    type_text "${p#*|}"
    keys Enter
done
answer_name "code.bas"
wait_for_row 25 "$SOFT_KEYS"
wait_until "the design redrawn after the program code" design_is "$drawn"
wait_for_cursor 1 1
[ -f "$WORK/code.bas" ] || fail "no code.bas after F4"
# Line 1: a blank, 1000, a blank, PRINT, the row's 79 columns in quotes, CR LF.
cmp -s <(head -c 94 "$WORK/code.bas") <(printf ' 1000 PRINT"Menu%75s"\r\n' '') ||
    fail "line 1 of code.bas: $(head -n 1 "$WORK/code.bas" | cat -A)"
# Every line: its number, PRINT and columns 1 to 79 of its row in quotes.
(
    export LC_ALL=C
    k=0
    while IFS= read -r line; do
        printf ' %d PRINT"%s"\r\n' $((1000 + 10 * k)) "${line:0:79}"
        k=$((k + 1))
    done < <(sed 's/\r$//' "$WORK/design.scr")
) >"$WORK/code.expected"
cmp -s "$WORK/code.bas" "$WORK/code.expected" ||
    fail "code.bas: $(diff <(cat -A "$WORK/code.bas") <(cat -A "$WORK/code.expected"))"
expect_eq "line 24 starts" "$(sed -n 24p "$WORK/code.bas" | cut -c1-12)" ' 1230 PRINT"'
type_text "!"
wait_for_row 1 "!enu"
pass "program code with numbers, a begin text and quotes"

# Saves the system refuses: the reason shows in the box, what was there stays as it was,
# and the editor goes on with the design.
mkdir "$WORK/taken.scr" && echo "kept" >"$WORK/taken.scr/inside"
echo "not a directory" >"$WORK/plain"
mkdir "$WORK/ro" && echo "old" >"$WORK/ro/x.scr" && chmod 555 "$WORK/ro"
# name | what the box says | file that must keep its text | the text
refusals=(
    "taken.scr|Cannot save: is a directory|taken.scr/inside|kept"
    "plain/x.scr|Cannot save: bad directory|plain|not a directory"
)
# Permissions do not stop the superuser, so the protected directory is tried only
# without its privileges.
[ "$(id -u)" -ne 0 ] && refusals+=("ro/x.scr|Cannot save: no permission|ro/x.scr|old")
for c in "${refusals[@]}"; do
    IFS='|' read -r name message kept text <<<"$c"
    keys F2
    wait_for_row 25 "$FILE_MENU_KEYS"
    keys F2
    answer_name "$name"
    wait_for_text "│$message"
    wait_for_row 25 "$SOFT_KEYS"
    wait_until "the design back after the refused save of $name" design_is "$(
        echo "$drawn" | sed '1s/.*/!enu/'
    )"
    expect_eq "$kept after the refused save" "$(cat "$WORK/$kept")" "$text"
    pass "a refused save of $name says '$message'"
done
chmod 755 "$WORK/ro"
expect_eq "files left behind by refused saves" \
    "$(find "$WORK" -name '.glyph-save-*')" ""
wait_for_cursor 1 2
type_text "?"
wait_for_row 1 "!?nu"
pass "the editor goes on after refused saves"

# A long name scrolls inside the box, over none of the design; a name longer than 12
# characters is refused with the reason shown in the box, and the box asks again.
keys F2
wait_for_row 25 "$FILE_MENU_KEYS"
keys F2
wait_for_row 22 "$NAME_BOX_ROW"
type_text "a-forty-character-name-for-the-file.scr!"
wait_for_row 22 "                             │Filename:for-the-file.scr! │"
wait_for_cursor 22 57
wait_until "the design around the box" top_rows_are 20 "$(echo "$drawn" | sed '1s/.*/!?nu/')"
keys Enter
wait_for_text "│Name longer than 12 chars  │"
answer_name "long.scr"
wait_for_row 25 "$SOFT_KEYS"
[ -f "$WORK/long.scr" ] || fail "no long.scr after the name was asked again"
wait_until "the design redrawn after the save" design_is "$(echo "$drawn" | sed '1s/.*/!?nu/')"
pass "a long name scrolls in the box and a refused one says why"

# The program ends through its own exit question, leaving the scratch directory alone.
quit_editor
