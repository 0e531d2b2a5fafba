#!/usr/bin/env bash
# Configures and builds the Linux tree in build/ (or $VELMORIC_BUILD_DIR).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VELMORIC_BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/clang-linux.cmake" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELMORIC_SCITE_SOURCE="$("$root/scripts/fetch-scite.sh")" >/dev/null
cmake --build "$build" --parallel "$(nproc)"
