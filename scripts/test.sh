#!/usr/bin/env bash
# Set up, build, and run every test; exits non-zero when any test fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VELMORIC_BUILD_DIR:-$root/build}
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
"$root/scripts/with-small-filesystem.sh" "$build/small-filesystem" \
  ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)"
"$root/scripts/lint-workflows.sh"
"$root/scripts/test-windows.sh"
"$root/scripts/check-reproducible.sh"
"$root/scripts/test-sanitizers.sh"
"$root/scripts/test-fuzz.sh"
