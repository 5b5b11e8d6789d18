#!/usr/bin/env bash
# Installing like a tool: cmake --install puts the program, its manual page and its bash
# completion under a prefix; the completion offers every option; the Debian package from
# cpack passes lintian without an error or a warning, carries its copyright, changelog and
# compressed manual page, and depends on the libraries the program links; and (as root)
# it installs, runs and removes cleanly.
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
for f in bin/glyphoramascope share/man/man1/glyphoramascope.1.gz \
    share/bash-completion/completions/glyphoramascope share/doc/glyphoramascope/copyright \
    share/doc/glyphoramascope/changelog.gz; do
    [ -f "$prefix/$f" ] || fail "cmake --install did not put $f under the prefix"
done
"$prefix/bin/glyphoramascope" --version | grep -q '^glyphoramascope [0-9]' ||
    fail "the installed program does not run"
# The manual page as Debian wants it: gzip -9 without a name or time, the page itself inside;
# the changelog's newest entry is this version.
man_gz=$prefix/share/man/man1/glyphoramascope.1.gz
[ "$(od -An -tx1 -j3 -N6 "$man_gz" 2>/dev/null | tr -d ' ')" = "000000000002" ] ||
    fail "the manual page is not compressed with gzip -9n"
gzip -dc "$man_gz" | cmp -s - "$(dirname "$0")/../../man/glyphoramascope.1" ||
    fail "the compressed manual page is not man/glyphoramascope.1"
# The manual page in a terminal of 80 columns that shows only ASCII: no line wider, and no
# warning from man (a glyph without an ASCII stand-in, a line that cannot be broken).
if command -v man >/dev/null; then
    MANWIDTH=80 man -E ascii --warnings -l "$man_gz" >"$work/man.txt" 2>"$work/man.log" ||
        fail "man: $(cat "$work/man.log")"
    [ -s "$work/man.log" ] && fail "man warns: $(head -5 "$work/man.log")"
    wide=$(awk 'length > 80' "$work/man.txt")
    [ -n "$wide" ] && fail "manual page lines wider than 80 columns: $wide"
    LC_ALL=C grep -q '[^ -~]' "$work/man.txt" && fail "the ASCII manual page has other characters"
fi
version=$("$bin" --version | cut -d' ' -f2)
gzip -dc "$prefix/share/doc/glyphoramascope/changelog.gz" | head -1 |
    grep -q "^glyphoramascope ($version) " || fail "the changelog's newest entry is not $version"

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

# The Debian package: built wherever cpack and dpkg-deb are, judged by lintian; installed
# only as root, and never over an installation of the program that was there before.
if ! command -v dpkg-deb >/dev/null || ! command -v cpack >/dev/null; then
    echo "SKIP: the package test needs dpkg-deb and cpack"
else
    cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
        fail "cpack: $(cat "$work/cpack.log")"
    deb=$(ls "$work"/package/glyphoramascope_*.deb 2>/dev/null | head -1)
fi
if [ -n "${deb:-}" ]; then
    # Depends as the program links: the terminfo library, never the curses screen library.
    depends=$(dpkg-deb -f "$deb" Depends)
    for lib in libtinfo6 libpng16-16 zlib1g libc6; do
        grep -q "$lib" <<<"$depends" || fail "the package does not depend on $lib: $depends"
    done
    grep -q 'libncurses' <<<"$depends" && fail "the package depends on ncurses: $depends"
    objdump -p "$build/glyphoramascope" 2>/dev/null | grep -q 'NEEDED.*libncurses' &&
        fail "the program links the curses screen library"
    dpkg-deb -f "$deb" Recommends | grep -q 'console-data' || fail "the package does not recommend console-data"
    dpkg-deb -f "$deb" Maintainer | grep -qE '<[^@ ]+@[^@ ]+>' || fail "the Maintainer has no e-mail address"
    if command -v lintian >/dev/null; then
        lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 ||
            fail "lintian: $(grep -E '^[EW]:' "$work/lintian.log" || cat "$work/lintian.log")"
    elif [ -n "${CI:-}" ]; then
        fail "lintian is missing (scripts/setup.sh installs it)"
    else
        echo "SKIP: lintian is not installed (scripts/setup.sh installs it)"
    fi
fi
if [ -z "${deb:-}" ]; then
    [ -n "$(command -v cpack)" ] && command -v dpkg-deb >/dev/null && fail "cpack made no .deb"
elif [ "$(id -u)" -ne 0 ] || ! command -v dpkg >/dev/null; then
    echo "SKIP: installing the package needs root and dpkg"
elif dpkg-query -W -f='${Status}' glyphoramascope 2>/dev/null | grep -q 'install ok installed'; then
    echo "SKIP: a glyphoramascope package is installed already; the package test leaves it alone"
elif dpkg -i "$deb" >"$work/dpkg.log" 2>&1; then
    /usr/bin/glyphoramascope --version | grep -q '^glyphoramascope [0-9]' ||
        fail "the packaged program does not run"
    [ -f /usr/share/man/man1/glyphoramascope.1.gz ] || fail "the package has no manual page"
    [ -f /usr/share/bash-completion/completions/glyphoramascope ] ||
        fail "the package has no bash completion"
    [ -f /usr/share/doc/glyphoramascope/copyright ] || fail "the package has no copyright file"
    dpkg -r glyphoramascope >"$work/dpkg.log" 2>&1 || fail "dpkg -r: $(cat "$work/dpkg.log")"
    for f in /usr/bin/glyphoramascope /usr/share/man/man1/glyphoramascope.1.gz \
        /usr/share/bash-completion/completions/glyphoramascope /usr/share/doc/glyphoramascope; do
        [ -e "$f" ] && fail "$f is still there after dpkg -r"
    done
    dpkg-query -W -f='${Status}' glyphoramascope 2>/dev/null | grep -q 'install ok installed' &&
        fail "dpkg still lists the package as installed"
else
    fail "dpkg -i: $(cat "$work/dpkg.log")"
fi

[ "$failures" -eq 0 ] || exit 1
echo "PASS: install"
