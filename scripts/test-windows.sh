#!/usr/bin/env bash
# The Windows builds: sets up, cross-compiles with clang the DLL, its package and the Windows
# test programs for each architecture given (x64, x86; default both), and runs them under Wine
# on a virtual display, the x86 ones in a 32-bit Wine prefix of their own. Exits non-zero when
# any test fails.
#
#   scripts/test-windows.sh [x64] [x86]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
architectures=("$@")
[ ${#architectures[@]} -gt 0 ] || architectures=(x64 x86)

"$root/scripts/setup-windows.sh"
toolchain=$("$root/scripts/setup-clang-windows.sh" | tail -n 1)
tinyxml2=$("$root/scripts/fetch-source.sh" tinyxml2 | tail -n 1)
scite=$("$root/scripts/fetch-scite.sh")

# Wine names Windows files in the Unix locale's encoding: without UTF-8 it cannot name every
# file that a Windows user can.
export LANG=C.UTF-8 LC_ALL=C.UTF-8
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

status=0
for arch in "${architectures[@]}"; do
  case $arch in
    x64) triple=x86_64 build=${VELMORIC_WINDOWS_BUILD_DIR:-$root/build-windows}
         wine_arch=win64 ;;
    x86) triple=i686 build=${VELMORIC_WINDOWS_X86_BUILD_DIR:-$root/build-windows-x86}
         wine_arch=win32 ;;
    *) echo "test-windows: unknown architecture $arch (x64 or x86)" >&2; exit 2 ;;
  esac
  echo "test-windows: $arch in $build"
  cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/clang-windows-$triple.cmake" \
    -DVELMORIC_WINDOWS_TOOLCHAIN="$toolchain" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORIC_TINYXML2_SOURCE="$tinyxml2" \
    -DVELMORIC_SCITE_SOURCE="$scite" >/dev/null
  cmake --build "$build" --parallel "$(nproc)"

  # One Wine prefix per architecture, made once; a 32-bit Notepad++ runs in a 32-bit Windows.
  export WINEPREFIX=$build/wineprefix WINEARCH=$wine_arch
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wineboot --init >/dev/null 2>&1
    wineserver -w
  fi
  # Message boxes need a display. Wine's own processes end before the display does.
  "$root/scripts/with-small-filesystem.sh" "$build/small-filesystem" \
    xvfb-run -a bash -c 'status=0; ctest --test-dir "$1" --output-on-failure || status=$?;
      wineserver -w; exit $status' _ "$build" || status=1
done
exit $status
