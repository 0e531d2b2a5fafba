#!/usr/bin/env bash
# Times the velmoric tool of this tree, built with clang, against the tool that a GCC commit
# builds (default 3120f11, the last one built with GCC: g++ on Linux, Debian's MinGW-w64 GCC for
# Windows), as users run it: `velmoric colour --format styled SCRIPT > /dev/null`, a new process
# each time, on a 4 MiB UTF-8 script from the benchmarks' generator; on Windows velmoric.exe
# under Wine, x86 in a 32-bit prefix. Each build runs with its own plug-in library.
#
# Each round runs every target's two builds back to back, which of them first taking turns
# from round to round and the targets in a rotating order, so that the load of a shared machine
# weighs on both builds alike; a target's ratio is the median of its rounds' ratios
# (clang / GCC), with their quartiles. Before the rounds the two builds of each target must
# colour the script byte for byte alike (styled, light and dark), or the script stops: the
# explain layout of this tree is newer than the baseline's, so its bytes cannot agree. Then the same pairs of `velmoric --help`: what a start of the process costs.
#
# The baseline is built from a git worktree of its commit, with that commit's own CMake files
# and toolchain files, into its own folders: a second run reuses them. Everything lives in
# $VELMORIC_BENCH_COMPILERS_DIR (default build-bench-compilers/ in the clone). A benchmark,
# never a test: the figures move with the machine's load.
#
#   scripts/bench-compilers.sh [--baseline COMMIT] [--rounds N] [--cpus LIST] [TARGET...]
#
# TARGET: linux, x64, x86 (default all three); --rounds: default 21. --cpus LIST pins every
# timed process and its children to those processors (taskset's list, e.g. 6,7); Wine's server
# stays where the system puts it. Give colour two: its rules' second scan runs on a thread of
# its own beside the pass, as on a user's machine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

# shellcheck source=lib/common.sh
source "$(dirname "$0")/lib/common.sh"

baseline=3120f11 rounds=21 cpus='' targets=()
while [ $# -gt 0 ]; do
  case $1 in
    --baseline) baseline=${2:?--baseline needs a commit}; shift 2 ;;
    --rounds) rounds=${2:?--rounds needs a number}; shift 2 ;;
    --cpus) cpus=${2:?--cpus needs a list of processors}; shift 2 ;;
    linux | x64 | x86) targets+=("$1"); shift ;;
    *) fail "unknown argument $1 (see the comment at the top of the script)" ;;
  esac
done
[ ${#targets[@]} -gt 0 ] || targets=(linux x64 x86)
[[ $rounds =~ ^[1-9][0-9]*$ ]] || fail "--rounds needs a positive number"
[ -z "$cpus" ] || [[ $cpus =~ ^[0-9][0-9,-]*$ ]] || fail "--cpus needs a list like 6,7"

work=${VELMORIC_BENCH_COMPILERS_DIR:-$root/build-bench-compilers}
commit=$(git -C "$root" rev-parse --verify --quiet "$baseline^{commit}") ||
  fail "no commit $baseline in $root"
short=${commit:0:12}
mkdir -p "$work"

# What the baseline needs beyond this tree's set-up: the GCC compilers it was built with.
"$root/scripts/setup.sh"
# Both builds compile the same third-party sources, this clone's: the baseline's versions of
# them are checked by its own CMake files.
folders=$("$root/scripts/setup-windows.sh" | tail -n 2)
toolchain=$(sed -n 1p <<<"$folders")
tinyxml2=$(sed -n 2p <<<"$folders")
"$root/scripts/install-packages.sh" bench-compilers g++ g++-mingw-w64-x86-64-posix \
  g++-mingw-w64-i686-posix binutils-mingw-w64-x86-64 binutils-mingw-w64-i686
scite=$("$root/scripts/fetch-scite.sh")

export LANG=C.UTF-8 LC_ALL=C.UTF-8
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

# The baseline's sources, in a worktree of their own that stays at its commit.
source=$work/gcc-$short-source
if [ ! -e "$source/.git" ]; then
  git -C "$root" worktree add --detach "$source" "$commit" >/dev/null
fi
[ "$(git -C "$source" rev-parse HEAD)" = "$commit" ] ||
  fail "$source is not at $commit; remove it (git worktree remove) and run again"

# configure BUILD SOURCE CMAKE-ARGUMENT...: configures and builds the tool and its library.
configure() {
  local build=$1 src=$2
  shift 2
  echo "bench-compilers: building $build"
  cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORIC_BUILD_TESTS=OFF \
    -DVELMORIC_SCITE_SOURCE="$scite" "$@" >/dev/null
  cmake --build "$build" --parallel "$(nproc)" --target velmoric >/dev/null
}

# This tree's Linux build: its tool, and the generator of the script.
configure "$work/clang-linux" "$root" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/clang-linux.cmake"

# Per target: the two tools, and what runs them.
declare -A tool runner
for target in "${targets[@]}"; do
  gcc_build=$work/gcc-$short-$target clang_build=$work/clang-$target
  case $target in
    linux)
      configure "$gcc_build" "$source" -DCMAKE_CXX_COMPILER=g++
      tool[gcc, $target]=$gcc_build/tools/velmoric tool[clang, $target]=$clang_build/tools/velmoric
      runner[$target]=
      ;;
    x64 | x86)
      if [ "$target" = x64 ]; then triple=x86_64; else triple=i686; fi
      configure "$gcc_build" "$source" -DVELMORIC_TINYXML2_SOURCE="$tinyxml2" \
        -DCMAKE_TOOLCHAIN_FILE="$source/cmake/mingw-w64-$triple.cmake"
      configure "$clang_build" "$root" -DVELMORIC_TINYXML2_SOURCE="$tinyxml2" \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/clang-windows-$triple.cmake" \
        -DVELMORIC_WINDOWS_TOOLCHAIN="$toolchain"
      tool[gcc, $target]=$gcc_build/velmoric.exe tool[clang, $target]=$clang_build/velmoric.exe
      runner[$target]=wine
      ;;
  esac
done

# The script, written once by the generator that the benchmarks use.
script=$work/script-4MiB-utf8.velmoric
if [ ! -f "$script" ]; then
  cmake --build "$work/clang-linux" --target velmoric_write_script >/dev/null
  partial=$(mktemp "$work/script.XXXXXX")
  "$work/clang-linux/bench/velmoric_write_script" $((4 << 20)) utf8 >"$partial" ||
    { rm -f "$partial"; fail "cannot write the script"; }
  mv "$partial" "$script"
fi

# Wine: one prefix per architecture, made once, and a server that stays up through the rounds
# so that no round times its start. The check of the outputs below runs each tool before any
# timing, which warms the prefix and the page cache.
pin=()
[ -z "$cpus" ] || pin=(taskset -c "$cpus")
servers=()
stop_servers() {
  local prefix
  for prefix in ${servers[@]+"${servers[@]}"}; do WINEPREFIX=$prefix wineserver -k || true; done
}
trap stop_servers EXIT
# with_target TARGET COMMAND...: runs COMMAND in the target's environment.
with_target() {
  local target=$1
  shift
  case $target in
    linux) "$@" ;;
    x64) WINEPREFIX=$work/wine-x64 WINEARCH=win64 "$@" ;;
    x86) WINEPREFIX=$work/wine-x86 WINEARCH=win32 "$@" ;;
  esac
}
for target in "${targets[@]}"; do
  [ "$target" != linux ] || continue
  prefix=$work/wine-$target
  if [ ! -f "$prefix/system.reg" ]; then
    with_target "$target" wineboot --init >/dev/null 2>&1
    with_target "$target" wineserver -w
  fi
  # The server outlives this script's streams unless it is given others.
  with_target "$target" wineserver -p </dev/null >/dev/null 2>"$work/stderr" ||
    fail "no Wine server for $prefix: $(head -c 2000 "$work/stderr" | cat -v) (another run of" \
      "this script? WINEPREFIX=$prefix wineserver -k stops its server)"
  servers+=("$prefix")
done

# run TARGET COMPILER ARGUMENT...: the tool of that build, its standard error kept in $work.
run() {
  local target=$1 compiler=$2
  shift 2
  with_target "$target" ${pin[@]+"${pin[@]}"} ${runner[$target]:+"${runner[$target]}"} \
    "${tool[$compiler, $target]}" "$@" </dev/null 2>"$work/stderr" ||
    fail "$compiler's $target tool failed on: $* ($(head -c 2000 "$work/stderr" | cat -v))"
}

# The styles must not change: both builds of a target give the same bytes. What they gave stays
# in $work/outputs only when they differ. Whether the targets agree with each other is shown
# too: x86's regex limit is its own, so a difference between targets is not always a fault.
outputs=$work/outputs
rm -rf "$outputs"
mkdir -p "$outputs"
agree=yes
for target in "${targets[@]}"; do
  for variant in "styled" "styled --dark"; do
    read -r format dark <<<"$variant"
    name=$format${dark:+-dark}
    for compiler in gcc clang; do
      run "$target" "$compiler" colour --format "$format" ${dark:+"$dark"} "$script" \
        >"$outputs/$target-$compiler-$name"
    done
    cmp -s "$outputs/$target-gcc-$name" "$outputs/$target-clang-$name" ||
      fail "$target: GCC's and clang's tools colour the script differently (--format $variant;" \
        "see $outputs)"
    rm "$outputs/$target-gcc-$name"
    if [ "$target" != "${targets[0]}" ]; then
      cmp -s "$outputs/${targets[0]}-clang-$name" "$outputs/$target-clang-$name" || agree=no
      rm "$outputs/$target-clang-$name"
    fi
  done
  echo "bench-compilers: $target: GCC's and clang's tools give the same bytes (styled;" \
    "light, dark)"
done
rm -rf "$outputs"
[ ${#targets[@]} -eq 1 ] || echo "bench-compilers: the targets give the same bytes: $agree"

# time_pair LABEL TARGET ROUND ARGUMENT...: one round of a target's two builds, GCC's first in an
# even round and clang's in an odd one, each with its output thrown away; appends
# "label round compiler microseconds" to $times. An untimed run of the first comes before them:
# on the development machine a Wine run that follows a second without one took 0.2 to 0.4 s
# longer, whichever the build, which made the first of every pair the slower.
times=$work/times
time_pair() {
  local label=$1 target=$2 round=$3 compiler start end
  shift 3
  local order=(gcc clang)
  [ $((round % 2)) -eq 0 ] || order=(clang gcc)
  run "$target" "${order[0]}" "$@" >/dev/null
  for compiler in "${order[@]}"; do
    start=${EPOCHREALTIME/[.,]/}
    run "$target" "$compiler" "$@" >/dev/null
    end=${EPOCHREALTIME/[.,]/}
    echo "$label $round $compiler $((end - start))" >>"$times"
  done
}

: >"$times"
load_before=$(cut -d ' ' -f 1-3 /proc/loadavg)
echo "bench-compilers: $rounds rounds of ${targets[*]}${cpus:+, on processors $cpus}"
for what in colour help; do
  for ((round = 0; round < rounds; ++round)); do
    for ((i = 0; i < ${#targets[@]}; ++i)); do
      target=${targets[(i + round) % ${#targets[@]}]}
      if [ $what = colour ]; then
        time_pair "$target" "$target" $round colour --format styled "$script"
      else
        time_pair "$target --help" "$target" $round --help
      fi
    done
  done
done

changes=
git -C "$root" diff --quiet HEAD -- || changes=" with uncommitted changes"
echo
echo "$(nproc) processors, $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1);" \
  "load average $load_before before the rounds, $(cut -d ' ' -f 1-3 /proc/loadavg) after"
echo "GCC: $short; clang: $(git -C "$root" rev-parse --short=12 HEAD)$changes;" \
  "$(stat -c %s "$script") bytes of script; seconds of wall-clock time"
awk '
  # The quantile p of the sorted values v[1..n], interpolated linearly (R type 7).
  function quantile(v, n, p,   h, lo) {
    h = (n - 1) * p + 1; lo = int(h)
    return lo >= n ? v[n] : v[lo] + (h - lo) * (v[lo + 1] - v[lo])
  }
  function sort(v, n,   i, j, x) {
    for (i = 2; i <= n; ++i) {
      x = v[i]; for (j = i - 1; j >= 1 && v[j] > x; --j) v[j + 1] = v[j]
      v[j + 1] = x
    }
  }
  { label = $1 ($2 ~ /^[0-9]+$/ ? "" : " " $2); round = $(NF - 2)
    if (!(label in seen)) { seen[label] = 1; order[++labels] = label }
    seconds[label, round, $(NF - 1)] = $NF / 1e6
    if (round + 1 > count[label]) count[label] = round + 1 }
  END {
    print "| target | GCC median | clang median | median ratio clang/GCC | ratio Q1 | ratio Q3 | rounds |"
    print "|---|---|---|---|---|---|---|"
    for (l = 1; l <= labels; ++l) {
      label = order[l]; n = count[label]
      for (r = 0; r < n; ++r) {
        g[r + 1] = seconds[label, r, "gcc"]; c[r + 1] = seconds[label, r, "clang"]
        ratio[r + 1] = c[r + 1] / g[r + 1]
      }
      sort(g, n); sort(c, n); sort(ratio, n)
      printf "| %s | %.3f | %.3f | %.3f | %.3f | %.3f | %d |\n", label, quantile(g, n, 0.5),
        quantile(c, n, 0.5), quantile(ratio, n, 0.5), quantile(ratio, n, 0.25),
        quantile(ratio, n, 0.75), n
    }
  }' "$times"
