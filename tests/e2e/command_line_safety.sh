#!/usr/bin/env bash
# What the command line never does to the user: hang on a pipe, make a saved file someone
# else's or setuid, or let a design's bytes command the terminal it prints on.
# Usage: command_line_safety.sh BINARY
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
cd "$WORK" || exit 1

screen_file() {  # screen_file TEXT: a screen file whose row 1 holds TEXT (bytes)
    printf '%s\r\n' "$1"
}

# A pipe nobody writes is refused at once, not waited on.
mkfifo pipe.scr
timeout 5 "$BIN" --render pipe.scr >out.txt 2>err.txt
status=$?
[ "$status" = 124 ] && fail "--render of a pipe was still waiting after 5 seconds"
expect_eq "exit status of --render of a pipe" "$status" 2
grep -qF "cannot read 'pipe.scr': not a regular file" err.txt || fail "message: $(cat err.txt)"
timeout 5 "$BIN" pipe.scr </dev/null >out.txt 2>err.txt
expect_eq "exit status of the editor given a pipe" "$?" 2
pass "a pipe is refused without waiting"

# A repair in place keeps the file its owner's and drops setuid and setgid.
if [ "$(id -u)" = 0 ] && id nobody >/dev/null 2>&1; then
    screen_file "$(printf '\xda\xc4\xc4\xb3')" >x.scr
    "$BIN" --repair x.scr -o repaired.scr || fail "--repair -o failed"
    cmp -s x.scr repaired.scr && fail "the design needs no repair"
    chown nobody: x.scr
    chmod 6755 x.scr
    group=$(stat -c %G x.scr)
    "$BIN" --repair x.scr --in-place || fail "--repair --in-place failed"
    expect_eq "owner, group and mode after --repair --in-place" "$(stat -c '%U %G %a' x.scr)" \
        "nobody $group 755"
    cmp -s x.scr repaired.scr || fail "--in-place did not write the repaired design"
    ls -A | grep -q '^\.glyph-save-' && fail "a temporary file was left"
    pass "--repair --in-place keeps owner and group and drops setuid and setgid"
else
    echo "SKIP: the save of another user's file needs root"
fi

# --code in a terminal pane: the design's OSC sequence must not set the pane's title.
screen_file "$(printf 'T\033]2;owned\007 \xc9\xcd\xbb')" >osc.scr
SOCK="$SOCK_BASE-code"
SOCKS+=("$SOCK")
t -f /dev/null new-session -d -s e2e -x 80 -y 25 -c "$WORK" "env PS1='$ ' LANG=C.UTF-8 sh"
t select-pane -t e2e -T before
title() { t display -p -t e2e '#{pane_title}'; }
title_is() { [ "$(title)" = "$1" ]; }
expect_eq "pane title at the start" "$(title)" before
type_text "'$BIN' --code osc.scr; echo \"status \$?\""
keys Enter
wait_for_text "status 0"  # everything before it reached the pane
expect_eq "pane title after --code" "$(title)" before
t capture-pane -p -S -50 -t e2e | grep -qF "T←]2;owned• ╔═╗" ||
    fail "--code did not show the characters"
# A pipe gets the bytes as they are (here cat hands them to the pane: the title changes,
# which shows that the check above can see it).
"$BIN" --code osc.scr | cmp -s - <(
    LC_ALL=C printf '%-79s\r\n' "$(printf 'T\033]2;owned\007 \xc9\xcd\xbb')"
    for _ in $(seq 23); do printf '%79s\r\n' ''; done
) ||
    fail "--code into a pipe changed the bytes"
type_text "'$BIN' --code osc.scr | cat; echo \$? >pipe.status"
keys Enter
wait_until "--code | cat to end" test -s pipe.status
wait_until "the raw bytes to set the title" title_is owned
pass "--code shows a terminal the characters, a pipe gets the bytes"
