#!/usr/bin/env bash
# The Windows x64 build: sets up, cross-compiles the DLL, its package and the Windows test
# programs, and runs them under Wine on a virtual display. Exits non-zero when any test fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VELMORIC_WINDOWS_BUILD_DIR:-$root/build-windows}

tinyxml2=$("$root/scripts/setup-windows.sh" | tail -n 1)
cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORIC_TINYXML2_SOURCE="$tinyxml2" \
  -DVELMORIC_SCITE_SOURCE="$("$root/scripts/fetch-scite.sh")" >/dev/null
cmake --build "$build" --parallel "$(nproc)"

# Wine names Windows files in the Unix locale's encoding: without UTF-8 it cannot name every
# file that a Windows user can.
export LANG=C.UTF-8 LC_ALL=C.UTF-8
# One Wine prefix for the whole run, made once.
export WINEPREFIX=$build/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wineboot --init >/dev/null 2>&1
  wineserver -w
fi
# Message boxes need a display. Wine's own processes end before the display does.
xvfb-run -a bash -c 'status=0; ctest --test-dir "$1" --output-on-failure || status=$?;
  wineserver -w; exit $status' _ "$build"
