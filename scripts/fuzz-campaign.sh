#!/usr/bin/env bash
# A longer fuzzing campaign, bounded by time, which CI never runs: each libFuzzer target in
# turn for its share of MINUTES, with a seed of its own and every mutation libFuzzer has, from
# the campaign's corpus, the committed one and the regression inputs. What it keeps is outside
# the repository, in $VELMORIC_FUZZ_CAMPAIGN_DIR (by default ~/.cache/velmoric-fuzz):
# corpus/<target>/, which the next campaign goes on from, findings/<target>/, where a target
# leaves the input that crashed, leaked, ran out of memory or hung (and, without stopping,
# any input slower than 5 s), and logs/<target>.log. A target stops at its first finding.
#
#   scripts/fuzz-campaign.sh MINUTES [TARGET...]
#   TARGET: rule-map, lex-pass, check, verb-pattern (all)
#
# A finding, once fixed, becomes a file in fuzz/regressions/<target>/; new corpus units may be
# merged into fuzz/corpus/<target>/ with -merge=1, as the end of the run shows.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VELMORIC_FUZZ_BUILD_DIR:-$root/build-fuzz}
campaign=$(realpath -m "${VELMORIC_FUZZ_CAMPAIGN_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/velmoric-fuzz}")
all=(rule-map lex-pass check verb-pattern)

usage() {
  echo "usage: fuzz-campaign.sh MINUTES [TARGET...]   (targets: ${all[*]})" >&2
  exit 2
}
[ $# -ge 1 ] && [[ $1 =~ ^[1-9][0-9]*$ ]] || usage
minutes=$1
shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${all[@]}")
for target in "${targets[@]}"; do
  case " ${all[*]} " in *" $target "*) ;; *) usage ;; esac
done
case $campaign in "$root" | "$root"/*)
  echo "fuzz-campaign: $campaign is inside the repository; choose a folder outside it" >&2
  exit 2
  ;;
esac

"$root/scripts/build-fuzz.sh"
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

share=$((minutes * 60 / ${#targets[@]}))
[ $share -gt 0 ] || share=1
mkdir -p "$campaign/logs"
started=$campaign/logs/.started
touch "$started"
found=0
for target in "${targets[@]}"; do
  fuzzer="$build/fuzz/${target//-/_}_fuzzer"
  mkdir -p "$campaign/corpus/$target" "$campaign/findings/$target"
  log="$campaign/logs/$target.log"
  # The verb target reads its input as a grammar's choices, not as a rule document.
  if [ "$target" = verb-pattern ]; then
    input=(-max_len=48 -len_control=0)
  else
    input=(-dict="$root/fuzz/dictionaries/rule-document.dict")
  fi
  echo "fuzz-campaign: $target for $share s, log in $log"
  # The hang bound is CI's; the slow-input report is for inputs that would make the editor
  # wait at every keystroke without freezing it.
  if ! "$fuzzer" -max_total_time="$share" -timeout=120 -report_slow_units=5 \
    "${input[@]}" -print_final_stats=1 \
    -artifact_prefix="$campaign/findings/$target/" \
    "$campaign/corpus/$target" "$root/fuzz/corpus/$target" "$root/fuzz/regressions/$target" \
    >"$log" 2>&1; then
    found=1
    grep -E '^==[0-9]+== ERROR|^SUMMARY|^artifact_prefix|Test unit written to' "$log" || tail -n 20 "$log"
  fi
  grep -E '^INFO: Seed:|^#[0-9]+[[:space:]]+DONE|^stat::(number_of_executed_units|new_units_added):' \
    "$log" || true
done

echo "fuzz-campaign: corpus in $campaign/corpus, findings in $campaign/findings"
mapfile -t new < <(find "$campaign/findings" -type f -newer "$started" | LC_ALL=C sort)
if [ ${#new[@]} -gt 0 ]; then
  echo "fuzz-campaign: found in this campaign (slow-unit-*: slow, not failed):"
  printf '  %s\n' "${new[@]}"
  echo "fuzz-campaign: once fixed, each becomes a file in fuzz/regressions/<target>/"
fi
echo "fuzz-campaign: to keep the new corpus units, merge them into the committed corpus:"
for target in "${targets[@]}"; do
  echo "  $build/fuzz/${target//-/_}_fuzzer -merge=1 $root/fuzz/corpus/$target $campaign/corpus/$target"
done
exit $found
