#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a while.
#   scripts/fuzz.sh [seconds per target] [target ...]
# Inputs that break a target are copied to fuzz/regressions/<target>/, where the unit
# tests replay them. New interesting inputs collect in fuzz-out/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(answer screen_reader design_text key_decoder number_text editor psf_font
    ansi_art figlet_font)
cmake -S . -B build-fuzz -DFUZZ=ON -DBUILD_TESTS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-fuzz -j"$(nproc)" >/dev/null
for t in "${targets[@]}"; do
    mkdir -p "fuzz-out/$t" "fuzz/corpus/$t"
    echo "== $t: ${seconds}s"
    set +e
    ./build-fuzz/fuzz_$t -max_total_time="$seconds" -max_len=4096 -timeout=20 \
        -artifact_prefix="$root/fuzz-out/$t/" "$root/fuzz-out/$t" "$root/fuzz/corpus/$t" 2>"fuzz-out/$t.log"
    rc=$?
    set -e
    grep -E '^(#[0-9]+\s+DONE|Done [0-9]+ runs)' "fuzz-out/$t.log" | tail -n 1 || true
    for crash in fuzz-out/"$t"/crash-* fuzz-out/"$t"/timeout-* fuzz-out/"$t"/leak-*; do
        [ -e "$crash" ] || continue
        mkdir -p "fuzz/regressions/$t"
        cp "$crash" "fuzz/regressions/$t/"
        echo "   found: $crash (copied to fuzz/regressions/$t/)"
    done
    [ $rc -eq 0 ] || echo "   exit status $rc (see fuzz-out/$t.log)"
done
