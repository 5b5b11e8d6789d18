# Helpers for end-to-end tests: the real binary in a tmux pane of 80 x 25, keys sent with
# send-keys, the screen read back with capture-pane. Every wait polls the screen until
# what is expected shows (or a generous overall timeout passes), never a fixed sleep.
#
# Use:   source "$(dirname "$0")/lib.sh"; e2e_init "$1"; start_editor; ...
# The binary runs in a scratch directory ($WORK), its standard error goes to
# $WORK/stderr, and the tmux server is killed when the script ends.

set -u

E2E_TIMEOUT=${E2E_TIMEOUT:-20}  # seconds any single wait may take before the test fails
E2E_FAILED=0

e2e_init() {
    BIN=$(realpath "${1:?usage: $0 path/to/glyphoramascope}")
    [ -x "$BIN" ] || { echo "FAIL: no binary at $BIN"; exit 1; }
    if ! command -v tmux >/dev/null; then
        if [ -n "${CI:-}" ]; then
            echo "FAIL: tmux is missing (scripts/setup.sh installs it)"
            exit 1
        fi
        echo "SKIP: tmux is not installed (scripts/setup.sh installs it)"
        exit 0
    fi
    WORK=$(mktemp -d "${TMPDIR:-/tmp}/glyph-e2e.XXXXXX")
    SOCK_BASE="glyph-e2e-$$-$RANDOM"
    SOCKS=()
    trap e2e_cleanup EXIT
}

e2e_cleanup() {
    local status=$?
    local s
    for s in "${SOCKS[@]}"; do tmux -L "$s" kill-server 2>/dev/null; done
    work_released
    if [ "$status" -ne 0 ] || [ "$E2E_FAILED" -ne 0 ]; then
        echo "(scratch directory kept: $WORK)"
    else
        rm -rf "$WORK" "$WORK.state"
    fi
}

t() { tmux -L "$SOCK" "$@"; }

# Waits (a few seconds at most) until no process works in $WORK: a program ended by the
# hang-up of its pane may still be writing its rescue file and its message there.
work_released() {
    local deadline=$((SECONDS + 5)) p busy
    while [ "$SECONDS" -lt "$deadline" ]; do
        busy=0
        for p in /proc/[0-9]*; do
            if [ "$(readlink "$p/cwd" 2>/dev/null)" = "$WORK" ]; then
                busy=1
                break
            fi
        done
        [ "$busy" -eq 0 ] && return 0
        sleep 0.05
    done
}

# Starts the binary in a fresh 80 x 25 pane (extra arguments are environment settings,
# e.g. NO_COLOR=1) and gets it into the editor.
start_editor() {
    start_program "$@"
    enter_editor
}

# Starts the binary in a fresh 80 x 25 pane, leaving it on its opening pages. Its copies of
# changed designs go to a state directory of the test's own, beside the scratch directory.
start_program() {
    # Each run gets a tmux server of its own; the previous one is left to end by itself.
    if [ "${#SOCKS[@]}" -gt 0 ]; then
        t kill-server 2>/dev/null
        work_released
    fi
    SOCK="$SOCK_BASE-${#SOCKS[@]}"
    SOCKS+=("$SOCK")
    : >"$WORK/stderr"
    rm -f "$WORK/status"
    # A shell in the pane runs the program and records its exit status.
    t -f /dev/null new-session -d -s e2e -x 80 -y 25 -c "$WORK" \
        "env TERM=tmux-256color LANG=C.UTF-8 XDG_STATE_HOME='$WORK.state' $* '$BIN' 2>>'$WORK/stderr'; echo \$? >'$WORK/status'"
}

SOFT_KEYS="1Help   2File   3Char   4Prog   5Xing   6Draw   7Redraw 8GRPH   9Init   10Exit"

# From launch to the editor with an empty design: the one place that knows what the
# program shows before the editor. Each opening page waits for a key; a space passes it.
enter_editor() {
    local deadline=$((SECONDS + E2E_TIMEOUT)) shown
    while ! row_is 25 "$SOFT_KEYS"; do
        if screen_has "Press any key to begin" || screen_has "Thank You,"; then
            shown=$(screen)
            keys Space
            wait_until "the opening page to pass" screen_changed_from "$shown"
        fi
        [ "$SECONDS" -ge "$deadline" ] && fail "the editor did not come up"
        sleep 0.02
    done
}

# --- Keys ---
keys() { t send-keys -t e2e "$@"; }         # tmux key names: F7 Up Enter C-w M-Home ...
type_text() { t send-keys -t e2e -l "$1"; }  # literal text, UTF-8 allowed

# Presses the tmux key $1, $2 times.
press() {
    local i
    for ((i = 0; i < $2; i++)); do keys "$1"; done
}
# Moves the editor's cursor from where it is to row $1, column $2 with the arrows.
move_to() {
    local at r c
    at=$(cursor)
    r=${at%,*}
    c=${at#*,}
    if [ "$1" -gt "$r" ]; then press Down $(($1 - r)); else press Up $((r - $1)); fi
    if [ "$2" -gt "$c" ]; then press Right $(($2 - c)); else press Left $((c - $2)); fi
    wait_for_cursor "$1" "$2"
}

# --- Reading the screen ---
screen() { t capture-pane -p -t e2e 2>/dev/null; }
# Row n (1..25) as shown, trailing blanks dropped.
row() { screen | sed -n "${1}p" | sed 's/[[:space:]]*$//'; }
# The cursor as "row,col", 1-based.
cursor() { t display -p -t e2e '#{cursor_y} #{cursor_x}' 2>/dev/null | awk '{print $1+1 "," $2+1}'; }
# The program's process id: the child of the pane's shell.
program_pid() {
    local shell_pid pid deadline=$((SECONDS + E2E_TIMEOUT))
    shell_pid=$(t display -p -t e2e '#{pane_pid}' 2>/dev/null)
    until pid=$(awk '{print $1}' "/proc/$shell_pid/task/$shell_pid/children" 2>/dev/null) &&
        [ -n "$pid" ]; do
        [ "$SECONDS" -ge "$deadline" ] && fail "no program process in the pane"
        sleep 0.02
    done
    echo "$pid"
}
program_ended() { [ -s "$WORK/status" ]; }
exit_status() { cat "$WORK/status"; }

fail() {
    E2E_FAILED=1
    echo "FAIL: $*"
    echo "--- screen ---"
    screen 2>/dev/null | cat -n
    echo "--- cursor $(cursor 2>/dev/null) ---"
    [ -s "$WORK/stderr" ] && { echo "--- stderr ---"; cat "$WORK/stderr"; }
    exit 1
}

# Polls `condition` (a command with its arguments, run afresh each time: pass a function
# such as screen_is, not an expression already expanded) until it succeeds or the
# timeout passes.
wait_until() {
    local what=$1
    shift
    local deadline=$((SECONDS + E2E_TIMEOUT))
    while ! "$@"; do
        [ "$SECONDS" -ge "$deadline" ] && fail "timed out waiting for $what"
        sleep 0.02
    done
}

# Rows 1 to 24 as shown, trailing blanks dropped.
design_rows() {
    local r
    for r in $(seq 24); do row "$r"; done
}

row_is() { [ "$(row "$1")" = "$2" ]; }
screen_is() { [ "$(screen)" = "$1" ]; }
design_is() { [ "$(design_rows)" = "$1" ]; }
screen_changed_from() { [ "$(screen)" != "$1" ]; }
top_rows_are() { [ "$(screen | head -"$1")" = "$2" ]; }  # top_rows_are N TEXT
screen_has() { screen | grep -qF -- "$1"; }
cursor_is() { [ "$(cursor)" = "$1,$2" ]; }

wait_for_row() { wait_until "row $1 to read '$2' (it reads '$(row "$1")')" row_is "$1" "$2"; }
wait_for_text() { wait_until "'$1' on the screen" screen_has "$1"; }
wait_for_cursor() { wait_until "the cursor at $1,$2" cursor_is "$1" "$2"; }
wait_for_exit() { wait_until "the program to end" program_ended; }

# Ends the program the ordinary way, F10 answered "y", and checks it ends with status 0.
quit_editor() {
    keys F10
    wait_for_text "Have You Saved (Y/N):"
    type_text "y"
    keys Enter
    wait_for_exit
    expect_eq "exit status" "$(exit_status)" 0
}

# The screen no longer changes: the same capture and cursor several polls in a row.
wait_stable() {
    local last="" now same=0 deadline=$((SECONDS + E2E_TIMEOUT))
    while [ "$same" -lt 5 ]; do
        now="$(screen)|$(cursor)"
        if [ "$now" = "$last" ]; then same=$((same + 1)); else same=0; fi
        last=$now
        [ "$SECONDS" -ge "$deadline" ] && fail "the screen did not settle"
        sleep 0.02
    done
}

# --- Saved screens (tests/screens/NAME.txt: rows 1..25, trailing blanks dropped) ---
SCREENS_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")/../screens" && pwd)
# The screen in the saved-screen form. (Blank rows at the end vanish here and in the file
# alike when compared as command output.)
screen_rows() { screen | sed 's/ *$//'; }
screen_matches() { [ "$(screen_rows)" = "$(cat "$SCREENS_DIR/$1.txt" 2>/dev/null)" ]; }

# Waits until the screen is the saved screen NAME; on a timeout shows how they differ.
# With GLYPH_GENERATE=1 it waits for the screen to settle and writes it to the file.
expect_screen() {
    local name=$1 file="$SCREENS_DIR/$1.txt" deadline=$((SECONDS + E2E_TIMEOUT))
    if [ "${GLYPH_GENERATE:-}" = 1 ]; then
        wait_stable
        screen_rows >"$file"
        echo "wrote $file"
        return 0
    fi
    [ -r "$file" ] || fail "no saved screen $file (GLYPH_GENERATE=1 writes it)"
    while ! screen_matches "$name"; do
        if [ "$SECONDS" -ge "$deadline" ]; then
            diff -u --label "$file" --label "the screen" "$file" <(screen_rows)
            fail "the screen is not the saved screen $name"
        fi
        sleep 0.02
    done
}

expect_eq() {  # expect_eq WHAT ACTUAL EXPECTED
    [ "$2" = "$3" ] || fail "$1: got '$2', expected '$3'"
}

pass() { echo "PASS: $*"; }
