#!/usr/bin/env bash
# CI's fuzzing: a fixed amount of work, which gives the same verdict and the same figures on
# every machine, at any load. For each libFuzzer target (fuzz/), built instrumented and
# sanitized: its regression inputs (fuzz/regressions/<target>/) and its seed corpus
# (fuzz/corpus/<target>/) replayed, then mutation from the corpus with a fixed seed for a fixed
# number of runs. The targets whose input holds a rule document take the dictionary of the
# pattern language and the document's names; the verb target reads its input as the choices of
# a grammar instead, and runs a second time without the refusal of the patterns whose searches
# never end, where it must find both kinds of them (fuzz/VerbPatternFuzzer.cxx). Any crash, leak, hang or
# sanitizer report fails; the input that found it is left in the build tree's artifacts/ and
# belongs in fuzz/regressions/<target>/. The longer campaign, bounded by time instead, is
# scripts/fuzz-campaign.sh, which CI never runs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VELMORIC_FUZZ_BUILD_DIR:-$root/build-fuzz}
"$root/scripts/build-fuzz.sh"

export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The targets name their private folders at a fixed length under the temporary folder
# (fuzz/ScratchFolder.h); one temporary folder everywhere keeps their paths of one length.
export TMPDIR=/tmp

# Every run of the same inputs takes the same steps (libFuzzer 14's sources):
#  - no -max_total_time: the run count ends the run, not the point that the machine's speed
#    and load have got it to;
#  - -timeout: the slowest input of the ones these runs reach takes a tenth of a second on an
#    idle core. 120 s is over a thousand times that, more than any load slows a run down: only
#    an input that never ends reaches it;
#  - -rss_limit_mb=0: no thread that samples the memory once a second; -malloc_limit_mb still
#    fails any one allocation over 2 GB, as it is made;
#  - -purge_allocator_interval=-1: no purge of the allocator's caches once a second, which
#    moves where later allocations go;
#  - -reload=0: no rereading of the output folder once a second;
#  - -use_cmp=0: no mutation from the operands of the targets' comparisons. The host's messages
#    carry pointers in integers and the regex library compares those of its block cache, so
#    the operands hold addresses, which differ from run to run; the dictionary gives the words
#    of the rule document and its patterns instead;
#  - the corpus given as a list in byte order (-seed_inputs): from a folder, libFuzzer takes
#    the files in the order the file system lists them and orders them by size alone.
# No -jobs, -workers or -fork. New units go to a scratch folder, whose name only libFuzzer
# sees, under names made from their contents.
limits=(-timeout=120 -rss_limit_mb=0 -malloc_limit_mb=2048)
fixed=(-purge_allocator_interval=-1 -reload=0 -use_cmp=0)

# The inputs in a folder, in byte order; .keep holds an empty folder in git.
inputs() {
  find "$1" -maxdepth 1 -type f ! -name .keep -print0 | LC_ALL=C sort -z | tr '\0' '\n'
}

artifacts=$build/artifacts
mkdir -p "$artifacts"
scratch=$(mktemp -d "$build/fuzz-scratch.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# Replays a target's inputs, then fuzzes it with the flags that follow; prints the figures that
# two runs share.
run() {
  local target=$1 runs=$2
  shift 2
  local fuzzer="$build/fuzz/${target//-/_}_fuzzer"
  local regressions seeds
  mapfile -t regressions < <(inputs "$root/fuzz/regressions/$target")
  mapfile -t seeds < <(inputs "$root/fuzz/corpus/$target")
  if [ ${#seeds[@]} -eq 0 ]; then
    echo "fuzz: $target: no corpus in fuzz/corpus/$target" >&2
    return 1
  fi
  local name
  for name in "${seeds[@]}"; do
    case $name in *,*) echo "fuzz: $name: a comma ends a name in libFuzzer's list" >&2; return 1 ;; esac
  done

  local log="$artifacts/$target-replay.log"
  if ! "$fuzzer" "${limits[@]}" "${regressions[@]}" "${seeds[@]}" >"$log" 2>&1; then
    tail -n 60 "$log"
    return 1
  fi
  echo "fuzz: $target: replayed ${#regressions[@]} regression and ${#seeds[@]} corpus inputs"

  echo "fuzz: $target: $runs runs from seed 1"
  local list="$scratch/$target.seeds" corpus="$scratch/$target"
  mkdir "$corpus"
  (IFS=,; printf '%s' "${seeds[*]}") >"$list"
  log="$artifacts/$target.log"
  if ! "$fuzzer" -seed=1 -runs="$runs" "${limits[@]}" "${fixed[@]}" "$@" -seed_inputs=@"$list" \
    -print_final_stats=1 -artifact_prefix="$artifacts/$target-" "$corpus" >"$log" 2>&1; then
    tail -n 60 "$log"
    return 1
  fi
  # The DONE line without its speed and memory, which differ from machine to machine.
  grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | sed -E 's/ exec\/s: .*//'
  grep -E '^stat::(number_of_executed_units|new_units_added):' "$log"
}

# The verb target without the refusal, from its corpus: it stops at no endless search that the
# refusal covers, prints the first of each reason, and must show both kinds within its runs.
unrefused() {
  local runs=$1
  shift
  local fuzzer="$build/fuzz/verb_pattern_unrefused_fuzzer"
  local seeds
  mapfile -t seeds < <(inputs "$root/fuzz/corpus/verb-pattern")
  local list="$scratch/verb-pattern-unrefused.seeds" corpus="$scratch/verb-pattern-unrefused"
  mkdir "$corpus"
  (IFS=,; printf '%s' "${seeds[*]}") >"$list"
  local log="$artifacts/verb-pattern-unrefused.log"
  echo "fuzz: verb-pattern without the refusal: $runs runs from seed 1"
  if ! "$fuzzer" -seed=1 -runs="$runs" "${limits[@]}" "${fixed[@]}" "$@" -seed_inputs=@"$list" \
    -print_final_stats=1 -artifact_prefix="$artifacts/verb-pattern-unrefused-" "$corpus" \
    >"$log" 2>&1; then
    tail -n 60 "$log"
    return 1
  fi
  grep -E '^verb-pattern: endless:' "$log" | sed -E 's/^verb-pattern: //'
  local kind
  for kind in '\(\*SKIP\) can be reached' '\(\*ACCEPT\) stands inside'; do
    if ! grep -qE "^verb-pattern: endless: .*: $kind" "$log"; then
      echo "fuzz: verb-pattern without the refusal found no endless search of: $kind" >&2
      return 1
    fi
  done
}

documents=(-dict="$root/fuzz/dictionaries/rule-document.dict")
# Patterns of up to 48 choices from the first run on: libFuzzer's growing length limit would
# keep them at a few bytes, below most of the grammar, for thousands of runs.
grammar=(-max_len=48 -len_control=0)
passed=0
failed=0
step() {
  if "$@"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
  fi
}
step run rule-map 150000 "${documents[@]}"
step run lex-pass 20000 "${documents[@]}"
step run check 60000 "${documents[@]}"
step run verb-pattern 40000 "${grammar[@]}"
step unrefused 20000 "${grammar[@]}"
echo "fuzz: $passed passed, $failed failed"
if [ $failed -ne 0 ]; then
  echo "fuzz: see $artifacts" >&2
  exit 1
fi
