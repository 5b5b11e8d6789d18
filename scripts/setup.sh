#!/usr/bin/env bash
# Installs what the build and the tests need, when it is missing.
# Runs apt-get only as root; otherwise it names what to install and stops.
set -euo pipefail
need=()
have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
# libpng-dev and zlib1g-dev: pictures; console-data: the code page 437 console font they are
# drawn with; chromium and fonts-dejavu-core: the tests that show the HTML page and the SVG
# pictures in a browser; dpkg-dev (dpkg-shlibdeps, for the package's Depends) and lintian:
# the package test; ansilove: the tests that have ANSI, BIN and XBin files drawn by another
# renderer; figlet, toilet and toilet-fonts: the fonts of big letters and the programs that
# judge them.
for pkg in cmake make g++ libncurses-dev libgtest-dev tmux libpng-dev zlib1g-dev console-data \
    chromium fonts-dejavu-core dpkg-dev lintian ansilove figlet toilet toilet-fonts; do
    have_pkg "$pkg" || need+=("$pkg")
done
command -v cmake >/dev/null || need+=(cmake)
[ ${#need[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
    echo "missing packages: ${need[*]} (install them with: sudo apt-get install ${need[*]})" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq "${need[@]}" >/dev/null
