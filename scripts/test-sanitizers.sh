#!/usr/bin/env bash
# Builds the library, the substitute host and the whole test suite with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every test; a leak or any sanitizer report fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VELMORIC_SANITIZE_BUILD_DIR:-$root/build-sanitize}
"$root/scripts/setup.sh"
# shellcheck source=lib/common.sh
source "$root/scripts/lib/common.sh"
linux_configure "$build" -DVELMORIC_SANITIZE=ON
cmake --build "$build" --parallel "$(nproc)"
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)"
