#!/usr/bin/env bash
# Screenshots of the control gallery in light and dark: scripts/gallery-shot.sh [out-folder] [build-folder]
# Writes <out>/gallery-light.png and <out>/gallery-dark.png (default out: build/gallery). Runs under Xvfb.
# KORVEL_GALLERY_SECTIONS=lists,navigation shows only those sections (module names in examples/gallery/sections).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
out="$(mkdir -p "${1:-$here/build/gallery}" && cd "${1:-$here/build/gallery}" && pwd)"
build="${2:-$here/build}"
cmake --build "$build" --target tolvane >/dev/null  # never a stale client
sock="$(mktemp -u /tmp/korvel-gallery.XXXXXX.sock)"
rm -f "$out/gallery-light.png" "$out/gallery-dark.png"
KORVEL_GALLERY_SHOTS="$out" PYTHONPATH="$here/python:$here/examples" /usr/bin/python3 -m gallery "$sock" &
gallery=$!
trap 'kill $gallery 2>/dev/null || true; rm -f "$sock"' EXIT
for _ in $(seq 50); do [ -S "$sock" ] && break; sleep 0.1; done
xvfb-run -a -s "-screen 0 1280x1024x24 +extension GLX +render" timeout 60 "$build/host/tolvane" "$sock" >/dev/null 2>&1 &
client=$!
wait $gallery || true
kill $client 2>/dev/null || true
ls -l "$out"/gallery-*.png
