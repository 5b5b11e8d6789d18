#!/usr/bin/env bash
# The design survives the terminal going away and termination requests: it is written to
# a new rescue file, the program ends with status 1 and names the file in one line.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
dir=$(realpath "$WORK")

# The screen file expected for a design whose only text is `$1` (code page 437 bytes)
# in row 1.
expected_file() {
    LC_ALL=C printf '%-80s\r\n' "$1"
    for _ in $(seq 23); do LC_ALL=C printf '%80s\r\n' ''; done
}

# signal, rescue file, reason given on standard error
cases=(
    "HUP  glyphoramascope.save    terminal closed"
    "TERM glyphoramascope.save.1  terminated"
    "QUIT glyphoramascope.save.2  quit"
)
for c in "${cases[@]}"; do
    read -r sig file reason <<<"$c"
    start_editor
    type_text "Saved ╔═╗ on $sig"
    wait_for_row 1 "Saved ╔═╗ on $sig"
    kill -"$sig" "$(program_pid)"
    wait_for_exit
    expect_eq "exit status after SIG$sig" "$(exit_status)" 1
    [ -f "$WORK/$file" ] || fail "no $file after SIG$sig"
    expect_eq "size of $file" "$(stat -c %s "$WORK/$file")" 1968
    cmp -s "$WORK/$file" <(expected_file "Saved $(printf '\xc9\xcd\xbb') on $sig") ||
        fail "$file does not hold the design"
    expect_eq "$file read back" "$("$BIN" --render "$WORK/$file" --trim | head -1)" \
        "Saved ╔═╗ on $sig"
    expect_eq "message after SIG$sig" "$(cat "$WORK/stderr")" \
        "glyphoramascope: $reason; design saved to $dir/$file"
    pass "SIG$sig saves the design to $file"
done

# Closing the terminal itself: tmux hangs the pane up.
start_editor
type_text "window closed"
wait_for_row 1 "window closed"
t kill-session -t e2e
wait_until "the rescue message" test -s "$WORK/stderr"
expect_eq "message after closing the window" "$(cat "$WORK/stderr")" \
    "glyphoramascope: terminal closed; design saved to $dir/glyphoramascope.save.3"
cmp -s "$WORK/glyphoramascope.save.3" <(expected_file "window closed") ||
    fail "glyphoramascope.save.3 does not hold the design"
pass "closing the terminal saves the design"

# A blank design is not saved.
rm -f "$WORK"/glyphoramascope.save*
start_editor
kill -HUP "$(program_pid)"
wait_for_exit
expect_eq "exit status" "$(exit_status)" 1
expect_eq "message for a blank design" "$(cat "$WORK/stderr")" \
    "glyphoramascope: terminal closed; the design was blank"
[ -z "$(ls "$WORK" | grep glyphoramascope.save)" ] || fail "a blank design was saved"
pass "a blank design writes no rescue file"
