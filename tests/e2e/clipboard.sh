#!/usr/bin/env bash
# A copied block reaches the terminal's clipboard: the editor writes it as OSC 52, and
# tmux with set-clipboard on puts the text in its paste buffer.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

buffer_is() { [ "$(t show-buffer 2>/dev/null)" = "$1" ]; }

start_editor
t set-option -s set-clipboard on
t delete-buffer 2>/dev/null
type_text "┌─┐ x"
keys Enter
type_text "└─┘"
wait_for_row 2 "└─┘"
keys Up Left Left Left M-b Down Right Right M-k
wait_until "the block in tmux's paste buffer" buffer_is "$(printf '┌─┐\n└─┘')"
pass "a copied block arrives in tmux's paste buffer"
