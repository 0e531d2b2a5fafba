#!/usr/bin/env bash
# Figures on the freeze search of `velmoric check`, from a set of highlighting patterns:
#   A: the rules check flags, that is, those it writes a text for;
#   B: how many of them `velmoric profile` finds slow on the text check wrote;
#   C: the rules check leaves alone that profile still finds slow on generic stress texts,
#      the search's misses as far as these texts can show them.
# "Slow" is profile running past --time-limit (status 5), a scan stopped at the regex
# library's limit, or a scan of the one rule taking 1 s or more. Every rule is profiled alone,
# so that one runaway rule neither hides nor slows the others.
#
# usage: scripts/freeze-figures.sh [TOOL] [PATTERNS]
#   TOOL      the velmoric tool (default build/tools/velmoric)
#   PATTERNS  a rule file with one Token per line (default bench/freeze/patterns.xml)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tool=${1:-$root/build/tools/velmoric}
patterns=${2:-$root/bench/freeze/patterns.xml}
limit=10       # --time-limit of each profile, in seconds
text_size=65536
# profile may still colour the script after a scan that stayed within the limit; this only
# keeps one wedged run from holding the whole script up.
guard=$((limit * 30))

[[ -x $tool ]] || { echo "freeze-figures.sh: no tool at $tool" >&2; exit 2; }
[[ -f $patterns ]] || { echo "freeze-figures.sh: no rule file at $patterns" >&2; exit 2; }
SECONDS=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/texts" "$work/inputs" "$work/rules" "$work/results"

# --- the generic texts -----------------------------------------------------------------------

# fill NAME UNIT [PREFIX] [SUFFIX]: PREFIX, then UNIT repeated, then SUFFIX, cut to
# $text_size bytes with the suffix kept. Byte counts, whatever the locale.
fill() {
  local name=$1 unit=$2 prefix=${3-} suffix=${4-}
  local file=$work/texts/$name.velmoric part=$work/texts/.part
  printf '%s' "$unit" >"$part"
  while (($(stat -c %s "$part") < text_size)); do
    cat "$part" "$part" >"$part.2"
    mv "$part.2" "$part"
  done
  { printf '%s' "$prefix"; cat "$part"; } >"$file"
  truncate -s $((text_size - ${#suffix})) "$file"
  printf '%s' "$suffix" >>"$file"
  rm -f "$part"
}
words='the quick brown fox jumps over the lazy dog while seven wizards quietly judge '
fill line-feeds $'\n'
fill blanks ' '
fill a a
fill x x
fill digits 0123456789
fill a-blank 'a '
fill word-line 'word_Chars_09_'
fill crlf-blanks $'            \r\n'
fill open-string "$words" '"'
fill open-comment "$words" '/*'
fill div-class "$words" '<div class="'
fill a-equals 'a='
fill a-colon 'a:'
fill backticks '`'
fill hashes '#'
fill backslashes '\'
fill tabs $'\t'
fill commas 'a,'
# A nested repeat backtracks through a run only when the byte after it ends the match: a run
# to the very end of the text matches and costs nothing.
fill a-then-bang a '' '!'
fill digits-then-x 0123456789 '' x
fill blanks-then-x ' ' '' x
fill dotted a. '' '!'
fill short-a-runs "$(printf 'a%.0s' {1..30})!"$'\n'
# The project's own scripts, one after another, repeated.
cat "$root"/tests/examples/*/*.velmoric >"$work/texts/.examples"
: >"$work/texts/examples.velmoric"
while (($(stat -c %s "$work/texts/examples.velmoric") < text_size)); do
  cat "$work/texts/.examples" >>"$work/texts/examples.velmoric"
done
truncate -s "$text_size" "$work/texts/examples.velmoric"
rm -f "$work/texts/.examples"
texts=("$work"/texts/*.velmoric)

# --- the rules, one file each ----------------------------------------------------------------

mapfile -t token_lines < <(grep -n '<Token[[:space:]]' "$patterns" | cut -d: -f1)
((${#token_lines[@]} > 0)) || { echo "freeze-figures.sh: no Token in $patterns" >&2; exit 2; }
for line in "${token_lines[@]}"; do
  awk -v keep="$line" 'NR == keep || !/<Token[[:space:]]/' "$patterns" >"$work/rules/line-$line.xml"
done
name_of() { sed -n "$1p" "$patterns" | sed -E 's/.*<Token[[:space:]]+name="([^"]*)".*/\1/'; }
regex_of() { sed -n "$1p" "$patterns" | sed -E 's/.*[[:space:]]regex="([^"]*)".*/\1/'; }

# --- A: what check flags ---------------------------------------------------------------------

echo "check: $tool check --write-inputs DIR $patterns" >&2
status=0
"$tool" check --write-inputs "$work/inputs" "$patterns" >"$work/check.out" 2>"$work/check.err" ||
  status=$?
if ((status != 0 && status != 1)); then
  echo "freeze-figures.sh: check ended with status $status:" >&2
  cat "$work/check.err" >&2
  exit 1
fi
# The freeze search's findings, by the rule's line: a fault that says it can freeze, or a
# warning that its cost grows or is not proven safe.
grep -E '^.*:[0-9]+: (fault: Token ".*": can freeze Notepad\+\+|warning: Token ".*(grows|not proven safe))' \
  "$work/check.out" | awk -v file="$patterns" '
    index($0, file ":") == 1 { rest = substr($0, length(file) + 2); sub(/:.*/, "", rest); print rest }' |
  sort -un >"$work/found" || true
find "$work/inputs" -maxdepth 1 -name 'line-*.velmoric' -printf '%f\n' |
  sed -E 's/^line-([0-9]+)\.velmoric$/\1/' | grep -E '^[0-9]+$' | sort -un >"$work/written" || true
sort -un "$work/found" "$work/written" >"$work/flagged"

# --- B and C: profile each rule ----------------------------------------------------------------

# One job: LINE SCRIPT RESULT. The result file holds LINE, the script's path, the verdict
# (slow, fast or error) and its reason: the scan's time, or what made it slow.
profile_one() {
  local line=$1 script=$2 result=$3 status=0 verdict=fast reason
  timeout --kill-after=10 "$guard" "$tool" profile --rules "$work/rules/line-$line.xml" \
    --time-limit "$limit" "$script" >"$result.log" 2>&1 || status=$?
  # The first table's row: the scan's time, "12.34 ms" or "1.23 s", then the matches.
  reason=$(grep -m1 -E '^ *[0-9]+\.[0-9]+ (ms|s) +[0-9]+  Token ' "$result.log" |
    awk '{ print $1 " " $2 }' || true)
  if ((status == 5)); then
    verdict=slow reason="ran past --time-limit $limit"
  elif grep -q "stopped at the regex library's limit" "$result.log"; then
    verdict=slow reason="stopped at the regex library's limit after ${reason:-?}"
  elif [[ $reason == *' s' ]]; then
    verdict=slow reason="scan $reason"
  elif ((status == 124 || status == 137)); then
    verdict=slow reason="still running after $guard s, scan ${reason:-not shown}"
  elif ((status != 0)); then
    verdict=error reason="profile status $status: $(grep -v '^ ' "$result.log" | tail -n1)"
  fi
  printf '%s\t%s\t%s\t%s\n' "$line" "$script" "$verdict" "${reason:-scan not shown}" >"$result"
}
export -f profile_one
export tool work limit guard

: >"$work/jobs"
while read -r line; do
  [[ -f $work/inputs/line-$line.velmoric ]] &&
    printf 'B %s %s\n' "$line" "$work/inputs/line-$line.velmoric" >>"$work/jobs"
done <"$work/written"
for line in "${token_lines[@]}"; do
  grep -qx "$line" "$work/flagged" && continue
  for script in "${texts[@]}"; do printf 'C %s %s\n' "$line" "$script" >>"$work/jobs"; done
done
echo "profile: $(wc -l <"$work/jobs") runs of one rule on one text, $(nproc) at a time" >&2
awk '{ n = split($3, p, "/"); print $2, $3, "'"$work"'/results/" $1 "-" $2 "-" p[n] ".tsv" }' "$work/jobs" |
  xargs -P "$(nproc)" -n 3 bash -c 'profile_one "$@"' _
cat "$work"/results/B-*.tsv 2>/dev/null | sort -n >"$work/b.tsv" || true
cat "$work"/results/C-*.tsv 2>/dev/null | sort -n >"$work/c.tsv" || true

# --- the table ---------------------------------------------------------------------------------

rules=${#token_lines[@]}
figure_a=$(wc -l <"$work/written")
figure_b=$(awk -F'\t' '$3 == "slow"' "$work/b.tsv" | wc -l)
slow_c=$(awk -F'\t' '$3 == "slow" { print $1 }' "$work/c.tsv" | sort -un)
figure_c=$(printf '%s' "$slow_c" | grep -c . || true)
unflagged=$((rules - $(wc -l <"$work/flagged")))
found_only=$(comm -23 "$work/found" "$work/written" | wc -l)

echo
echo "Freeze search on $patterns ($rules rules), $tool"
printf '  A  rules check flags with a text:              %4d of %d\n' "$figure_a" "$rules"
((found_only == 0)) ||
  printf '     and findings of it without a text:         %4d\n' "$found_only"
printf '  B  of those, slow in profile on its text:      %4d of %d\n' "$figure_b" "$figure_a"
printf '  C  unflagged rules slow on a generic text:     %4d of %d (%d texts of %d bytes)\n' \
  "$figure_c" "$unflagged" "${#texts[@]}" "$text_size"

echo
echo "B, flagged but not confirmed by profile on check's text:"
awk -F'\t' '$3 != "slow"' "$work/b.tsv" | while IFS=$'\t' read -r line script verdict reason; do
  printf '  line %s: Token "%s": %s (%s) on its text of %d bytes\n' "$line" "$(name_of "$line")" \
    "$reason" "$verdict" "$(stat -c %s "$script")"
done
awk -F'\t' '$3 != "slow"' "$work/b.tsv" | grep -q . || echo "  none"

echo
echo "C, not flagged by check and slow in profile:"
for line in $slow_c; do
  printf '  line %s: Token "%s", regex="%s"\n' "$line" "$(name_of "$line")" "$(regex_of "$line")"
  awk -F'\t' -v line="$line" '$1 == line && $3 == "slow"' "$work/c.tsv" |
    while IFS=$'\t' read -r _ script _ reason; do
      printf '      on %s: %s\n' "$(basename "$script" .velmoric)" "$reason"
    done
done
[[ -n $slow_c ]] || echo "  none"

errors=$(cat "$work/b.tsv" "$work/c.tsv" | awk -F'\t' '$3 == "error"')
if [[ -n $errors ]]; then
  echo
  echo "Runs that ended otherwise (not counted):"
  printf '%s\n' "$errors" | while IFS=$'\t' read -r line script _ reason; do
    printf '  line %s on %s: %s\n' "$line" "$(basename "$script" .velmoric)" "$reason"
  done
fi

echo
cat <<EOF
The texts of C, $text_size bytes each:
  line-feeds, blanks, tabs, a, x, digits, backticks, hashes, backslashes: that byte (or the
    digits 0-9) throughout; a-blank, a-equals, a-colon, commas: "a ", "a=", "a:", "a,";
  word-line: one line of word_Chars_09_; crlf-blanks: lines of 12 blanks ending in CR LF;
  open-string, open-comment, div-class: '"', '/*' or '<div class="' before words, no end;
  a-then-bang, digits-then-x, blanks-then-x, dotted ("a." repeated): a run ended by one
    other byte; short-a-runs: lines of 30 a and a '!';
  examples: tests/examples/*/*.velmoric one after another, repeated.
EOF
echo "Took $SECONDS s."
