#!/usr/bin/env bash
# Configures and builds the Linux tree in build/ (or $VELMORIC_BUILD_DIR).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VELMORIC_BUILD_DIR:-$root/build}
# shellcheck source=lib/common.sh
source "$root/scripts/lib/common.sh"
linux_configure "$build"
cmake --build "$build" --parallel "$(nproc)"
