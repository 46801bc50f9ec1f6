#!/usr/bin/env bash
# Builds and runs every test: unit, integration, render and end-to-end tests in a normal build, the unit and
# integration tests again under ASan+UBSan, then each fuzz target for a bounded time.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"

bash scripts/install-deps.sh

jobs=$(nproc)
# ccache: paths under the checkout are hashed relative to it, and files built with a precompiled header are
# cached. (The builds carry debug information, which records the build folder: ccache then finds an object
# again only for a checkout in the same folder.)
# Depend mode takes a file's headers from the compiler's own dependency list: on a miss (every file of a cold
# run) the preprocessor does not run a second time just to hash the file.
export CCACHE_BASEDIR="$here" CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_DEPEND=true
started=$(date +%s)
stage() { echo "== $1 ($(( $(date +%s) - started )) s in)"; }
FUZZ_SECONDS=${FUZZ_SECONDS:-60}
export QT_QPA_PLATFORM=xcb

xrun() { xvfb-run -a -s "-screen 0 1280x1024x24 +extension GLX +render -noreset" "$@"; }

stage "normal build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVEL_PCH=OFF >/dev/null
cmake --build build -j"$jobs"
stage "tests"
xrun ctest --test-dir build --output-on-failure -j"$jobs"

stage "ASan+UBSan build"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
    -DKORVEL_SANITIZE=ON -DKORVEL_BENCH=OFF >/dev/null
# Only the executables of the tests that run here (a test's name is its executable's name).
asan_tests=$(ctest --test-dir build-asan -N -LE 'render|e2e' | sed -n 's/^ *Test *#[0-9]*: //p')
cmake --build build-asan -j"$jobs" --target $asan_tests
stage "tests under ASan+UBSan (unit and integration)"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 LSAN_OPTIONS=suppressions=$here/tests/lsan.supp UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    xrun ctest --test-dir build-asan --output-on-failure -j"$jobs" -LE 'render|e2e'

stage "fuzz targets (${FUZZ_SECONDS}s each)"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVEL_FUZZ=ON \
    -DKORVEL_TESTS=OFF -DKORVEL_BENCH=OFF >/dev/null
cmake --build build-fuzz -j"$jobs" --target fuzz_all
# The targets run side by side, one per core; each one's report is printed when all are done.
fuzz_one() {
    target=$1
    name=$(basename "$target")
    corpus="fuzz/$(basename "$(dirname "$target")")/corpus_${name#fuzz_}"
    work=$(mktemp -d)
    [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/
    status=0
    LSAN_OPTIONS=suppressions=$here/tests/lsan.supp "$target" -max_total_time="$FUZZ_SECONDS" -rss_limit_mb=2048 -malloc_limit_mb=512 -timeout=10 \
        -print_final_stats=1 "$work" >"$work.log" 2>&1 || status=$?
    echo "-- $name"
    grep -E '^(stat::number_of_executed_units|SUMMARY)' "$work.log" || true
    if [ "$status" -ne 0 ]; then
        tail -60 "$work.log"
        echo "$name failed (exit $status)"
    fi
    rm -rf "$work" "$work.log"
    return "$status"
}
export -f fuzz_one
export here FUZZ_SECONDS
fuzz_targets=()
for target in build-fuzz/fuzz/*/fuzz_*; do
    [ -f "$target" ] && [ -x "$target" ] && fuzz_targets+=("$target")
done
printf '%s\n' "${fuzz_targets[@]}" | xargs -P "$jobs" -I{} bash -c 'fuzz_one "$1" >"$1.report" 2>&1; status=$?; cat "$1.report"; rm -f "$1.report"; exit $status' _ {} \
    || { echo "a fuzz target failed"; exit 1; }
stage "all tests passed"
