#!/usr/bin/env bash
# Installs every build and test dependency on Debian 12. Idempotent: quiet and quick when all is present.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config git
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools
  qt6-websockets-dev qt6-svg-dev qt6-shadertools-dev libqt6opengl6-dev qt6-image-formats-plugins
  qml6-module-qtquick qml6-module-qtquick-templates qml6-module-qtquick-controls
  qml6-module-qtquick-layouts qml6-module-qtquick-window qml6-module-qtquick-shapes
  qml6-module-qtqml-workerscript qml6-module-qtquick-dialogs qml6-module-qtqml
  qml6-module-qt-labs-platform qt6-qpa-plugins
  libmsgpack-cxx-dev libzip-dev zlib1g-dev libpython3-dev python3-msgpack python3-websockets python3-certifi
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth openbox x11-utils xclip wmctrl libgl1-mesa-dri libegl-mesa0 mesa-utils
  fonts-roboto fontconfig
  libcmark-gfm-dev libcmark-gfm-extensions-dev
)
# npm fetches one test data set; the machine's own Node.js is used when present.
command -v npm >/dev/null 2>&1 || PACKAGES+=(npm)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" != 0 ]; then SUDO=sudo; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The msgpack-test-suite data set (npm registry), used by the decoder conformance tests.
here="$(cd "$(dirname "$0")/.." && pwd)"
suite="$here/third_party/msgpack-test-suite"
if [ ! -f "$suite/node_modules/msgpack-test-suite/dist/msgpack-test-suite.json" ]; then
  mkdir -p "$suite"
  (cd "$suite" && npm install --silent --no-audit --no-fund --prefix . msgpack-test-suite@1 >/dev/null 2>&1) ||
    echo "warning: could not fetch msgpack-test-suite from npm" >&2
fi
