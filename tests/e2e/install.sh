#!/usr/bin/env bash
# Installing like a tool: cmake --install puts the program, its manual page and its bash
# completion under a prefix; the completion offers every option; and (as root, with dpkg)
# the Debian package from cpack installs, runs and removes cleanly.
# Usage: install.sh BINARY (in the build directory it was built in)
set -u
bin=$(realpath "$1")
build=$(dirname "$bin")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || fail "cmake --install: $(cat "$work/install.log")"
for f in bin/glyphoramascope share/man/man1/glyphoramascope.1 \
    share/bash-completion/completions/glyphoramascope; do
    [ -f "$prefix/$f" ] || fail "cmake --install did not put $f under the prefix"
done
"$prefix/bin/glyphoramascope" --version | grep -q '^glyphoramascope [0-9]' ||
    fail "the installed program does not run"

# What the completion offers after the words given (the last one being completed).
completions() {
    bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1))
             _glyphoramascope; printf "%s\n" "${COMPREPLY[@]}"' \
        _ "$prefix/share/bash-completion/completions/glyphoramascope" glyphoramascope "$@" |
        sort | tr '\n' ' '
}
# Every option --help names is offered.
options=$(completions -)
for option in $("$bin" --help | grep -oE -- '(^|[ ,])--?[a-zA-Z][a-zA-Z-]*[a-zA-Z]' | tr -d ' ,' | sort -u); do
    case " $options " in *" $option "*) ;; *) fail "the completion does not offer $option" ;; esac
done
[ "$(completions --render x --format '')" = "ansi html png svg utf8 " ] ||
    fail "formats completed as: $(completions --render x --format '')"
[ "$(completions --code x --lang p)" = "python " ] || fail "--lang p completed as: $(completions --code x --lang p)"
[ "$(completions --render x --fo)" = "--font --format " ] || fail "--fo completed as: $(completions --render x --fo)"
# --font offers console fonts and directories only, in a shell without extglob (bash's
# default outside an interactive session with bash-completion loaded).
mkdir -p "$work/fonts/more"
touch "$work/fonts/a.psf.gz" "$work/fonts/b.psfu" "$work/fonts/c.txt" "$work/fonts/d.psf"
fonts=$(cd "$work" && completions --render x --font fonts/)
[ "$fonts" = "fonts/a.psf.gz fonts/b.psfu fonts/d.psf fonts/more " ] || fail "--font fonts/ completed as: $fonts"

# The Debian package: only as root where dpkg is, and never over an installation of the
# program that was there before the test.
if [ "$(id -u)" -ne 0 ] || ! command -v dpkg >/dev/null || ! command -v cpack >/dev/null; then
    echo "SKIP: the package test needs root, dpkg and cpack"
elif dpkg-query -W -f='${Status}' glyphoramascope 2>/dev/null | grep -q 'install ok installed'; then
    echo "SKIP: a glyphoramascope package is installed already; the package test leaves it alone"
else
    cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
        fail "cpack: $(cat "$work/cpack.log")"
    deb=$(ls "$work"/package/glyphoramascope_*.deb 2>/dev/null | head -1)
    if [ -z "$deb" ]; then
        fail "cpack made no .deb"
    else
        dpkg-deb -f "$deb" Depends | grep -q 'libpng16-16' || fail "the package does not depend on libpng16-16"
        dpkg-deb -f "$deb" Suggests | grep -q 'console-data' || fail "the package does not suggest console-data"
        if dpkg -i "$deb" >"$work/dpkg.log" 2>&1; then
            /usr/bin/glyphoramascope --version | grep -q '^glyphoramascope [0-9]' ||
                fail "the packaged program does not run"
            [ -f /usr/share/man/man1/glyphoramascope.1 ] || fail "the package has no manual page"
            [ -f /usr/share/bash-completion/completions/glyphoramascope ] ||
                fail "the package has no bash completion"
            dpkg -r glyphoramascope >"$work/dpkg.log" 2>&1 || fail "dpkg -r: $(cat "$work/dpkg.log")"
            for f in /usr/bin/glyphoramascope /usr/share/man/man1/glyphoramascope.1 \
                /usr/share/bash-completion/completions/glyphoramascope; do
                [ -e "$f" ] && fail "$f is still there after dpkg -r"
            done
            dpkg-query -W -f='${Status}' glyphoramascope 2>/dev/null | grep -q 'install ok installed' &&
                fail "dpkg still lists the package as installed"
        else
            fail "dpkg -i: $(cat "$work/dpkg.log")"
        fi
    fi
fi

[ "$failures" -eq 0 ] || exit 1
echo "PASS: install"
