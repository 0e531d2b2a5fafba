#!/usr/bin/env bash
# Sets up, then configures and builds the libFuzzer targets (instrumented, with
# AddressSanitizer and UndefinedBehaviorSanitizer) in build-fuzz/ (or $VELMORIC_FUZZ_BUILD_DIR).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VELMORIC_FUZZ_BUILD_DIR:-$root/build-fuzz}
"$root/scripts/setup.sh"
# shellcheck source=lib/common.sh
source "$root/scripts/lib/common.sh"
linux_configure "$build" -DVELMORIC_FUZZ=ON -DVELMORIC_BUILD_TESTS=OFF
cmake --build "$build" --parallel "$(nproc)" --target rule_map_fuzzer lex_pass_fuzzer check_fuzzer \
  verb_pattern_fuzzer verb_pattern_unrefused_fuzzer
