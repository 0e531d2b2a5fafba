#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, with AddressSanitizer and UndefinedBehaviorSanitizer)
# and runs each from its seed corpus with a fixed seed and a fixed number of runs, after its
# regression inputs. Every target's input holds a rule document, so every run takes the
# dictionary of the pattern language and the document's names. Any crash, leak, hang or
# sanitizer report fails; the input that found it is left in the build tree's artifacts/ and
# belongs in fuzz/regressions/<target>/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VELMORIC_FUZZ_BUILD_DIR:-$root/build-fuzz}
"$root/scripts/setup.sh"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELMORIC_FUZZ=ON -DVELMORIC_BUILD_TESTS=OFF \
  -DVELMORIC_SCITE_SOURCE="$("$root/scripts/fetch-scite.sh")" >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target rule_map_fuzzer lex_pass_fuzzer check_fuzzer

export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p "$build/artifacts"
status=0
run() {
  local target=$1 corpus=$2 runs=$3
  local fuzzer="$build/fuzz/${target//-/_}_fuzzer"
  local work
  work=$(mktemp -d)
  echo "fuzz: $target, $runs runs"
  local regressions=("$root"/fuzz/regressions/"$corpus"/*)
  local inputs=()
  for f in "${regressions[@]}"; do [ -f "$f" ] && [ "$(basename "$f")" != .keep ] && inputs+=("$f"); done
  if [ ${#inputs[@]} -gt 0 ]; then
    "$fuzzer" -artifact_prefix="$build/artifacts/$target-" "${inputs[@]}" \
      >"$build/artifacts/$target-regressions.log" 2>&1 || {
      tail -n 60 "$build/artifacts/$target-regressions.log"
      status=1
    }
  fi
  # New inputs go to a scratch corpus; the seeds in the repository stay as they are.
  local log="$build/artifacts/$target.log"
  if "$fuzzer" -seed=1 -runs="$runs" -max_total_time=60 -timeout=10 -rss_limit_mb=2048 \
    -dict="$root/fuzz/dictionaries/rule-document.dict" -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-" \
    "$work" "$root/fuzz/corpus/$corpus" >"$log" 2>&1; then
    grep -E '^(Done|stat::number_of_executed_units)' "$log" || true
  else
    tail -n 60 "$log"
    status=1
  fi
  rm -rf "$work"
}
run rule-map rule-map 150000
run lex-pass lex-pass 20000
run check check 60000
if [ $status -ne 0 ]; then
  echo "fuzz: a target failed; see $build/artifacts" >&2
  exit 1
fi
echo "fuzz: 3 passed, 0 failed"
