#!/usr/bin/env bash
# Builds the benchmarks and prints every figure of every benchmark as one table: name, our figure, the
# anchor measured in the same run (msgpack-cxx, static QML, a bare window...), their ratio and the target.
#   bench/run.sh [BUILD_DIR]        (default build-bench; about four minutes on two cores once built)
# Figures are wall time unless the name says cpu; on a busy machine compare the CPU figures and ratios.
# The page memory cases start a process of their own each (bench_page does that itself), so their figures
# do not depend on what ran before them.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"
build="${1:-build-bench}"
out="$build/bench-results"

bash scripts/install-deps.sh
export CCACHE_BASEDIR="$here" CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVEL_PCH=ON -DKORVEL_BENCH=ON >/dev/null
# Every benchmark executable, and tolvane for the start-up benchmark.
targets=$(cmake --build "$build" --target help | sed -n 's/^\(bench_[A-Za-z0-9_]*\):.*/\1/p' | sort -u)
cmake --build "$build" -j"$(nproc)" --target tolvane $targets

rm -rf "$out"
mkdir -p "$out"
export QT_QPA_PLATFORM=xcb
xrun() { xvfb-run -a -s "-screen 0 1280x1024x24 +extension GLX +render -noreset" "$@"; }
for exe in "$build"/bench/*/bench_*; do
    [ -f "$exe" ] && [ -x "$exe" ] || continue
    name=$(basename "$exe")
    [ "$name" = bench_startup_bare ] && continue  # run by the start-up benchmark
    echo "-- $name" >&2
    xrun "$exe" --benchmark_min_time=0.2 --benchmark_format=json --benchmark_out="$out/$name.json" \
        --benchmark_out_format=json >/dev/null 2>"$out/$name.log" || echo "$name failed (see $out/$name.log)" >&2
done
echo "-- start-up" >&2
xrun /usr/bin/python3 bench/startup/startup_bench.py "$build" 10 >"$out/startup.txt" 2>&1 \
    || echo "start-up benchmark failed (see $out/startup.txt)" >&2
/usr/bin/python3 bench/report.py "$out"
