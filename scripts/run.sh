#!/usr/bin/env bash
# Builds tolvane and runs it with the given arguments (none: the bundled app in production mode).
#   scripts/run.sh gallery   the control gallery (examples/gallery) served on a Unix socket
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"
bash scripts/install-deps.sh
export CCACHE_BASEDIR="$here" CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVEL_PCH=OFF >/dev/null
cmake --build build -j"$(nproc)" --target tolvane
if [ "${1:-}" = gallery ]; then
    shift
    sock="$(mktemp -u /tmp/korvel-gallery.XXXXXX.sock)"
    PYTHONPATH="$here/python:$here/examples" /usr/bin/python3 -m gallery "$sock" &
    gallery_pid=$!
    trap 'kill $gallery_pid 2>/dev/null || true; rm -f "$sock"' EXIT
    for _ in $(seq 50); do [ -S "$sock" ] && break; sleep 0.1; done
    set -- "$sock" "$@"
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display: running under Xvfb" >&2
    xvfb-run -a -s "-screen 0 1280x1024x24" build/host/tolvane "$@"
    exit $?
fi
build/host/tolvane "$@"
