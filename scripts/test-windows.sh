#!/usr/bin/env bash
# The Windows builds: sets up, cross-compiles with clang the DLL, its package and the Windows
# test programs for each architecture given (x64, x86, arm64; default all three), and runs them
# under Wine on a virtual display, each in a Wine prefix of its own: the x86 ones in a 32-bit
# one, the ARM64 ones under the ARM64 Wine of scripts/arm64/run-windows-arm64.sh. Exits
# non-zero when any test fails.
#
#   scripts/test-windows.sh [x64] [x86] [arm64]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=lib/windows-tree.sh
source "$root/scripts/lib/windows-tree.sh"
architectures=("$@")
[ ${#architectures[@]} -gt 0 ] || architectures=(x64 x86 arm64)

windows_sources

# Wine names Windows files in the Unix locale's encoding: without UTF-8 it cannot name every
# file that a Windows user can.
export LANG=C.UTF-8 LC_ALL=C.UTF-8
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

status=0
for arch in "${architectures[@]}"; do
  # wine: what runs one of this architecture's programs; server: what runs its wineserver;
  # wrap: what the whole phase runs inside.
  wine=wine server= wrap=() wine_arch=
  unset WINEARCH
  windows_tree "$arch" || exit 2
  case $arch in
    x64) wine_arch=win64 ;;
    x86) wine_arch=win32 ;;
    arm64)
      VELMORIC_ARM64_WINE_ROOT=$("$root/scripts/arm64/setup-windows-arm64.sh" | tail -n 1)
      export VELMORIC_ARM64_WINE_ROOT
      wine=$root/scripts/arm64/run-windows-arm64.sh server=$wine
      wrap=("$root/scripts/arm64/with-arm64-wine.sh") ;;
  esac
  echo "test-windows: $arch in $build"
  windows_configure "$toolchain" "$tinyxml2" "$scite" -DVELMORIC_WINE="$wine"
  cmake --build "$build" --parallel "$(nproc)"

  # One Wine prefix per architecture, made once; a 32-bit Notepad++ runs in a 32-bit Windows.
  export WINEPREFIX=$build/wineprefix
  [ -z "$wine_arch" ] || export WINEARCH=$wine_arch
  # Message boxes need a display. Wine's own processes end before the display does.
  ${wrap[@]+"${wrap[@]}"} "$root/scripts/with-small-filesystem.sh" "$build/small-filesystem" \
    xvfb-run -a bash -c 'build=$1 wine=$2 server=$3 status=0
      if [ ! -f "$WINEPREFIX/system.reg" ]; then
        "$wine" wineboot --init >/dev/null 2>&1
        ${server:+"$server"} wineserver -w
      fi
      ctest --test-dir "$build" --output-on-failure || status=$?
      ${server:+"$server"} wineserver -w; exit $status' _ "$build" "$wine" "$server" || status=1
done
exit $status
