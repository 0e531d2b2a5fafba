#!/usr/bin/env bash
# Builds at the optimisation level that the DLLs ship with (RelWithDebInfo: -O2) and runs the
# benchmarks: the lex pass beside its floor, the Boost.Regex scans of the default patterns.
# Extra arguments go to Google Benchmark.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VELMORIC_BENCH_BUILD_DIR:-$root/build-bench}
"$root/scripts/setup.sh"
# shellcheck source=lib/common.sh
source "$root/scripts/lib/common.sh"
linux_configure "$build" -DVELMORIC_BUILD_TESTS=OFF
cmake --build "$build" --parallel "$(nproc)" --target velmoric_bench >/dev/null
"$build/bench/velmoric_bench" --benchmark_color=false "$@"
