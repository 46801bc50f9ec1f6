#!/usr/bin/env bash
# Builds tolvane and runs it with the given arguments (none: the bundled app in production mode).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target tolvane
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display: running under Xvfb" >&2
    exec xvfb-run -a -s "-screen 0 1280x1024x24" build/host/tolvane "$@"
fi
exec build/host/tolvane "$@"
