#!/usr/bin/env bash
# How the screen sits in terminals of other sizes, and colours with and without NO_COLOR.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
start_editor
type_text "Top row ☺♥"
keys Up
type_text "Bottom row"
wait_for_row 24 "          Bottom row"
wait_for_cursor 24 21
before=$(screen)

# Too small: a clear message instead of a clipped screen; keys typed meanwhile are not
# acted on, since nothing they would do could be seen.
t resize-window -t e2e -x 70 -y 20
wait_for_text "needs 80 x 25"
wait_for_text "this terminal is 70 x 20"
type_text "lost"
keys Enter
t resize-window -t e2e -x 80 -y 25
wait_until "the design to come back exactly" screen_is "$before"
wait_for_cursor 24 21
pass "a small terminal shows a message and the design comes back unchanged"

# Larger: the 80 x 25 screen at the top left and nothing beyond it.
t resize-window -t e2e -x 100 -y 30
wait_until "the screen at the top left of 100 x 30" top_rows_are 25 "$before"
expect_eq "rows below the screen" "$(screen | tail -n +26 | tr -d ' \n')" ""
wait_for_cursor 24 21
type_text "!"
wait_for_row 24 "          Bottom row!"
pass "a larger terminal shows the screen at the top left"

# Colours: the design is drawn in colour unless NO_COLOR asks otherwise; the soft-key
# labels are in reverse video either way.
coloured=$(t capture-pane -p -e -t e2e | head -1)
case "$coloured" in *$'\e[36m'*) ;; *) fail "row 1 is not cyan: $(printf %q "$coloured")" ;; esac
start_editor NO_COLOR=1
type_text "plain"
wait_for_row 1 "plain"
plain=$(t capture-pane -p -e -t e2e)
case "$plain" in *$'\e[3'[0-8]m* | *$'\e[4'[0-8]m*) fail "colours despite NO_COLOR" ;; esac
case "$(echo "$plain" | sed -n 25p)" in *$'\e[7mHelp'*) ;; *) fail "no reverse-video labels without colour" ;; esac
pass "colours, and NO_COLOR"
