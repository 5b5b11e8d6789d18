#!/usr/bin/env bash
# F9 starts again from the notice page with an empty design; F10 leaves the program only
# when the user says the design was saved, and gives the terminal back as it was.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

NAME_BOX_ROW="                             │Filename:                  │"
QUESTION_ROW="                             │Have You Saved (Y/N):      │"
BLANK_DESIGN=$(printf '\n%.0s' $(seq 23))

# Like start_editor, but the pane's shell records the terminal settings before and after
# the program and then reads a line from the terminal, so what the program left behind
# can be seen and typed into.
start_editor_then_shell() {
    [ "${#SOCKS[@]}" -gt 0 ] && t kill-server 2>/dev/null
    SOCK="$SOCK_BASE-${#SOCKS[@]}"
    SOCKS+=("$SOCK")
    : >"$WORK/stderr"
    rm -f "$WORK/status" "$WORK/stty.before" "$WORK/stty.after"
    t -f /dev/null new-session -d -s e2e -x 80 -y 25 -c "$WORK" \
        "stty -g >'$WORK/stty.before'; env TERM=tmux-256color LANG=C.UTF-8 XDG_STATE_HOME='$WORK.state' '$BIN' 2>>'$WORK/stderr'; echo \$? >'$WORK/status'; stty -g >'$WORK/stty.after'; printf 'shell:'; read -r line; echo \"read:\$line\"; exec cat"
    enter_editor
}

# --- F9 ---
start_editor
type_text "Old design"
keys Enter Right Home Down Down Right Right Right NPage
wait_for_row 4 " └──┘"
keys F8
wait_for_row 25 "${SOFT_KEYS/8GRPH/8TEXT}"
before=$(screen)
keys F9
wait_for_text "Thank You,"
wait_for_row 25 "${SOFT_KEYS/8GRPH/8TEXT}"
# F7 during the wait redraws the design still held; the wait goes on.
keys F7
wait_until "F7 to redraw the old design during the wait" screen_is "$before"
# The next key without a command ends the wait, is used up, and the design is erased.
keys q
wait_until "an empty design after F9" design_is "$BLANK_DESIGN"
wait_for_row 25 "$SOFT_KEYS"
wait_for_cursor 1 1
type_text "n"
wait_for_row 1 "n"
wait_for_cursor 1 2
pass "F9: notice page, F7 redraws during its wait, a key erases the design"

# --- F10 answered with anything but y or Y: the save box, and the editor goes on ---
keys Enter Right Right
type_text "Still here"
wait_for_row 2 "  Still here"
drawn=$(design_rows)
# answer | file name given in the save box (empty: cancelled)
answers=(
    "|"
    "n|"
    "yes|exit.scr"
)
for c in "${answers[@]}"; do
    IFS='|' read -r answer name <<<"$c"
    keys F10
    wait_for_row 22 "$QUESTION_ROW"
    wait_for_cursor 22 52
    type_text "$answer"
    keys Enter
    wait_for_row 22 "$NAME_BOX_ROW"
    wait_for_cursor 22 40
    type_text "$name"
    keys Enter
    wait_for_row 25 "$SOFT_KEYS"
    wait_until "the design after F10 answered '$answer'" design_is "$drawn"
    wait_for_cursor 2 13
    program_ended && fail "the program ended after F10 answered '$answer'"
    pass "F10 answered '$answer' opens the save box and the editor goes on"
done
expect_eq "size of exit.scr" "$(stat -c %s "$WORK/exit.scr")" 1968
expect_eq "row 2 of exit.scr" "$(sed -n 2p "$WORK/exit.scr")" "$(printf '%-80s\r' '  Still here')"
# The cancelled saves wrote nothing.
expect_eq "other files" "$(find "$WORK" -mindepth 1 ! -name stderr ! -name exit.scr)" ""
type_text "!"
wait_for_row 2 "  Still here!"
pass "the save from the exit question wrote the design"
keys F10
wait_for_row 22 "$QUESTION_ROW"
type_text "y"
keys Enter
wait_for_exit
expect_eq "exit status" "$(exit_status)" 0

# --- F10 answered y or Y: the program ends, the terminal is as it was before ---
for yes in y Y; do
    start_editor_then_shell
    type_text "Bye"
    wait_for_row 1 "Bye"
    keys F10
    wait_for_row 22 "$QUESTION_ROW"
    type_text "$yes"
    keys Enter
    wait_for_exit
    expect_eq "exit status after '$yes'" "$(exit_status)" 0
    wait_until "the shell after the program" test -s "$WORK/stty.after"
    expect_eq "terminal settings after '$yes'" "$(cat "$WORK/stty.after")" \
        "$(cat "$WORK/stty.before")"
    expect_eq "alternate screen after '$yes'" "$(t display -p -t e2e '#{alternate_on}')" 0
    expect_eq "cursor shown after '$yes'" "$(t display -p -t e2e '#{cursor_flag}')" 1
    wait_for_text "shell:"
    screen_has "$SOFT_KEYS" && fail "the editor's screen is still showing"
    screen_has "Bye" && fail "the design is still showing"
    # The terminal echoes and delivers whole lines again.
    type_text "typed back"
    keys Enter
    wait_for_text "read:typed back"
    screen_has "shell:typed back" || fail "the terminal did not echo the typed line"
    # "Bye" was never saved: it is kept, and the last line says where.
    expect_eq "standard error" "$(cat "$WORK/stderr")" \
        "glyphoramascope: the design was not saved; it is kept in $WORK.state/glyphoramascope/left-at-exit.bin"
    pass "F10 answered '$yes' ends the program and gives the terminal back"
done
