#!/usr/bin/env bash
# Installs clang 22 from Debian's packages and builds, once per machine, what it needs to make
# Windows programs for x64, x86 and ARM64: mingw-w64's headers and C runtime (UCRT) and a static
# libc++, libc++abi and libunwind, from Debian's source packages. Prints the toolchain folder
# last; in it, TRIPLE.cfg drives clang for one target:
#
#   clang++-22 --config="$(scripts/setup-clang-windows.sh | tail -n 1)/x86_64-w64-mingw32.cfg"
#
# The folder is a cache outside the clone, ${XDG_CACHE_HOME:-~/.cache}/velmoric-toolchain/
# (or VELMORIC_TOOLCHAIN_CACHE), named by the versions of the two sources, so that a second run,
# in any clone, builds nothing. A build happens in a temporary folder beside it and is moved in
# only once it is complete and has passed scripts/check-clang-windows.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

# shellcheck source=lib/common.sh
source "$(dirname "$0")/lib/common.sh"

# clang 22 comes from bookworm-security; bookworm's own clang 19 has no Windows builtins.
# python3: the runtimes' CMake stops without a Python 3 interpreter, and libc++'s build runs a
# script of LLVM's that imports argparse, pathlib and typing, which python3-minimal lacks.
"$root/scripts/install-packages.sh" setup-clang-windows \
  clang-22 lld-22 llvm-22 libclang-rt-22-dev-win dpkg-dev cmake ninja-build make xz-utils bzip2 \
  python3

llvm_bin=/usr/lib/llvm-22/bin
[ -x "$llvm_bin/clang" ] || fail "$llvm_bin/clang is missing (Debian package clang-22)"
export PATH=$llvm_bin:$PATH

triples=(x86_64-w64-mingw32 i686-w64-mingw32 aarch64-w64-mingw32)

versions=$("$root/scripts/fetch-source.sh" --version mingw-w64 llvm-toolchain-19)
mingw_version=$(sed -n 1p <<<"$versions")
llvm_version=$(sed -n 2p <<<"$versions")
# An epoch ("1:") is left out of the name; a version's ':' would stop it being a search path.
key=mingw-w64-${mingw_version#*:}_llvm-${llvm_version#*:}
case $key in *[!A-Za-z0-9._+~-]*) fail "unexpected source versions: $key" ;; esac

cache_root=${VELMORIC_TOOLCHAIN_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/velmoric-toolchain}
cache=$cache_root/$key
if [ -f "$cache/complete" ]; then
  echo "$cache"
  exit 0
fi
# The check that lets a build into the cache runs the x64 and x86 programs under Wine.
command -v wine >/dev/null || fail "wine is missing (run scripts/setup-windows.sh first)"
[ ! -L "$cache_root" ] || fail "$cache_root is a link; not following it"
mkdir -p "$cache_root"

jobs=$(nproc)
work=$(mktemp -d "$cache_root/.build-$key.XXXXXX")
trap 'rm -rf "$work"' EXIT
out=$work/toolchain
sources=$work/sources
mkdir -p "$out" "$sources"
# The temporary folder's name would reach every program through __FILE__ and debug
# information, and make two machines' builds differ.
prefix_map=-ffile-prefix-map=$work=/velmoric-toolchain

start=$(date +%s)
log() {
  echo "setup-clang-windows: [$(($(date +%s) - start)) s] $*" >&2
}

# Runs a build step with its output in a log, shown only when the step fails.
step() {
  local name=$1
  shift
  if ! "$@" >"$work/$name.log" 2>&1; then
    tail -n 40 "$work/$name.log" >&2
    fail "$name failed (log above)"
  fi
}

log "fetching mingw-w64 $mingw_version and llvm-toolchain-19 $llvm_version"
mingw_files=$("$root/scripts/fetch-source.sh" --download mingw-w64 | tail -n 1)
llvm_files=$("$root/scripts/fetch-source.sh" --download llvm-toolchain-19 | tail -n 1)
grep -q "^Version: $mingw_version\$" "$mingw_files"/*.dsc ||
  fail "$mingw_files holds no mingw-w64 $mingw_version; remove it to fetch again"
grep -q "^Version: $llvm_version\$" "$llvm_files"/*.dsc ||
  fail "$llvm_files holds no llvm-toolchain-19 $llvm_version; remove it to fetch again"

mkdir "$sources/mingw-w64"
tar -xjf "$mingw_files"/*.orig.tar.bz2 -C "$sources/mingw-w64" --strip-components=1
# Of LLVM's source, only the runtimes and the CMake modules they build with.
mkdir "$sources/llvm"
tar -xJf "$llvm_files"/*.orig.tar.xz -C "$sources/llvm" --strip-components=1 \
  --wildcards --no-wildcards-match-slash --exclude='*/test' \
  '*/cmake' '*/runtimes' '*/llvm/cmake' '*/llvm/utils/llvm-lit' '*/libcxx' '*/libcxxabi' \
  '*/libunwind' '*/LICENSE.TXT'

# What every Windows target shares; TRIPLE.cfg adds only the target and its sysroot. Naming
# the runtimes here, not on each command, keeps -Werror builds free of "argument unused during
# compilation". mingw-w64's own printf family stays in the program: ARM64 Wine's C runtime is
# built by GCC, and a variadic call into it crashes.
cat >"$out/windows-common.cfg" <<'EOF'
-rtlib=compiler-rt
-unwindlib=libunwind
-stdlib=libc++
-fuse-ld=lld
-D__USE_MINGW_ANSI_STDIO=1
EOF
for triple in "${triples[@]}"; do
  printf '%s\n' "--target=$triple" "--sysroot=<CFGDIR>/$triple" "@windows-common.cfg" \
    >"$out/$triple.cfg"
done

mingw_machine() {
  case $1 in
  x86_64-*) echo --disable-lib32 --enable-lib64 ;;
  i686-*) echo --enable-lib32 --disable-lib64 ;;
  aarch64-*) echo --disable-lib32 --disable-lib64 --enable-libarm64 ;;
  esac
}

build_mingw() {
  local triple=$1 sysroot=$out/$1 build=$work/mingw-$1
  local cc="clang --target=$triple --sysroot=$sysroot $prefix_map"
  mkdir -p "$build/headers" "$build/crt"
  (cd "$build/headers" && "$sources/mingw-w64/mingw-w64-headers/configure" \
    --host="$triple" --prefix="$sysroot" --with-default-msvcrt=ucrt && make install)
  # shellcheck disable=SC2046
  (cd "$build/crt" && "$sources/mingw-w64/mingw-w64-crt/configure" \
    --host="$triple" --prefix="$sysroot" --with-sysroot="$sysroot" \
    --with-default-msvcrt=ucrt $(mingw_machine "$triple") \
    CC="$cc" CXX="clang++ --target=$triple --sysroot=$sysroot $prefix_map" \
    AR=llvm-ar RANLIB=llvm-ranlib DLLTOOL=llvm-dlltool &&
    make -j"$jobs" && make install)
}

build_runtimes() {
  local triple=$1 sysroot=$out/$1 build=$work/runtimes-$1
  local flags="--config=$out/$triple.cfg $prefix_map"
  cmake -G Ninja -S "$sources/llvm/runtimes" -B "$build" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$sysroot" \
    -DCMAKE_SYSTEM_NAME=Windows \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_ASM_FLAGS="$flags" \
    -DCMAKE_C_COMPILER_WORKS=ON -DCMAKE_CXX_COMPILER_WORKS=ON \
    -DCMAKE_TRY_COMPILE_TARGET_TYPE=STATIC_LIBRARY \
    -DCMAKE_AR="$llvm_bin/llvm-ar" -DCMAKE_RANLIB="$llvm_bin/llvm-ranlib" \
    -DLLVM_ENABLE_RUNTIMES="libunwind;libcxxabi;libcxx" \
    -DLIBUNWIND_USE_COMPILER_RT=ON -DLIBUNWIND_ENABLE_SHARED=OFF \
    -DLIBCXXABI_USE_COMPILER_RT=ON -DLIBCXXABI_USE_LLVM_UNWINDER=ON \
    -DLIBCXXABI_ENABLE_SHARED=OFF -DLIBCXXABI_INCLUDE_TESTS=OFF \
    -DLIBCXX_USE_COMPILER_RT=ON -DLIBCXX_ENABLE_SHARED=OFF -DLIBCXX_ENABLE_STATIC=ON \
    -DLIBCXX_ENABLE_STATIC_ABI_LIBRARY=ON -DLIBCXX_CXX_ABI=libcxxabi \
    -DLIBCXX_ENABLE_ABI_LINKER_SCRIPT=OFF -DLIBCXX_INCLUDE_TESTS=OFF \
    -DLIBCXX_INCLUDE_BENCHMARKS=OFF -DLIBUNWIND_INCLUDE_TESTS=OFF \
    -DLIBCXX_LIBDIR_SUFFIX="" -DLIBCXXABI_LIBDIR_SUFFIX="" -DLIBUNWIND_LIBDIR_SUFFIX=""
  ninja -C "$build" -j"$jobs" install
}

build_triple() {
  log "mingw-w64 headers and C runtime for $1"
  step "mingw-$1" build_mingw "$1"
  log "libc++, libc++abi and libunwind for $1"
  step "runtimes-$1" build_runtimes "$1"
  log "done with $1"
}

# The three targets at once: much of each build is a configure script on one core. Each runs
# in a process group of its own, so that, should this script stop early, the group ends whole
# (make's compilers too) before the folder goes.
pids=()
stop_builds() {
  local pid
  for pid in "${pids[@]}"; do kill -TERM -- "-$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  pids=()
}
trap 'stop_builds; rm -rf "$work"' EXIT
set -m
for triple in "${triples[@]}"; do
  build_triple "$triple" &
  pids+=($!)
done
set +m
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
pids=()
[ $failed -eq 0 ] || fail "a target's build failed (its log is above)"

mkdir "$out/licences"
cp "$sources/llvm/LICENSE.TXT" "$out/licences/LLVM.txt"
cp "$sources/mingw-w64/COPYING" "$out/licences/mingw-w64.txt"
# The licence of the runtime that every program links statically.
cp "$sources/mingw-w64/COPYING.MinGW-w64-runtime/COPYING.MinGW-w64-runtime.txt" \
  "$out/licences/mingw-w64-runtime.txt"
printf 'clang %s\nmingw-w64 %s\nllvm-toolchain-19 %s\n' \
  "$(dpkg-query -W -f='${Version}' clang-22)" "$mingw_version" "$llvm_version" >"$out/versions"

log "checking the toolchain"
"$root/scripts/check-clang-windows.sh" "$out" >&2 || fail "the new toolchain failed its check"

touch "$out/complete"
rm -rf "$cache"
mv -T "$out" "$cache"
log "built $cache"
echo "$cache"
