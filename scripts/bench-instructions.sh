#!/usr/bin/env bash
# Counts the instructions of the floor (the Boost.Regex scans of the default patterns), the
# style map, the whole lex pass and the pass's walk beside Lexilla's, once each on 1 MiB and
# 8 MiB in a single-byte and a UTF-8 document, with valgrind's callgrind: counts that do not
# swing with the machine's load, at the optimisation level the DLLs ship with. Takes some
# minutes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VELMORIC_BENCH_BUILD_DIR:-$root/build-bench}
"$root/scripts/setup.sh"
"$root/scripts/install-packages.sh" bench-instructions valgrind
# shellcheck source=lib/common.sh
source "$root/scripts/lib/common.sh"
linux_configure "$build" -DVELMORIC_BUILD_TESTS=OFF
cmake --build "$build" --parallel "$(nproc)" --target velmoric_bench >/dev/null

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$out/callgrind.out" \
  "$build/bench/velmoric_bench" --instructions >/dev/null 2>"$out/valgrind.log" || {
  cat "$out/valgrind.log" >&2
  exit 1
}

# One dump per kind of work and text, in the order of the run: its name, its instructions, and
# for a walk the part spent in Scintilla's SetStyles, the host's code.
for dump in $(ls "$out"/callgrind.out.* | sort -t . -k 3 -n); do
  name=$(sed -n 's/^desc: Trigger: Client Request: //p' "$dump")
  [ -n "$name" ] || continue  # the dump at the program's end
  total=$(sed -n 's/^summary: //p' "$dump")
  styles=0
  case $name in
    walk/*|"Lexilla walk"/*)
      styles=$(callgrind_annotate --inclusive=yes "$dump" 2>/dev/null |
        awk '/Document::SetStyles\(/ && !found { gsub(",", "", $1); print $1; found = 1 }')
      ;;
  esac
  echo "$name|$total|${styles:-0}"
done | awk -F'|' '
  { split($1, part, "/"); kind = part[1]; text = part[2]; count[kind, text] = $2;
    styles[kind, text] = $3; if (!(text in seen)) { seen[text] = 1; order[n++] = text } }
  END {
    printf "%-20s %14s %8s %8s %8s %10s %8s %10s\n", "", "floor", "map", "pass", "walk",
      "walk less", "Lexilla", "Lexilla less"
    printf "%-20s %14s %8s %8s %8s %10s %8s %10s\n", "", "instructions", "/floor", "/floor",
      "/floor", "SetStyles", "walk", "SetStyles"
    for (i = 0; i < n; ++i) {
      t = order[i]; f = count["floor", t]
      printf "%-20s %14.0f %8.4f %8.4f %8.4f %10.4f %8.4f %10.4f\n", t, f,
        count["map", t] / f, count["pass", t] / f, count["walk", t] / f,
        (count["walk", t] - styles["walk", t]) / f, count["Lexilla walk", t] / f,
        (count["Lexilla walk", t] - styles["Lexilla walk", t]) / f
    }
  }'
