#!/usr/bin/env bash
# The release: sets up and builds the Notepad++ package of each architecture given (x64, x86,
# arm64; default all three), in the build trees of scripts/test-windows.sh, checks each one as
# the Windows tests do (scripts/check-dll.sh: the DLL's exports, imports and version, the
# binaries stripped, the zip's contents and its Plugin Admin entry), and prints each zip's
# path and SHA-256. It runs no test suite: scripts/test-windows.sh does. Exits non-zero when a
# build or a check fails.
#
#   scripts/release.sh [x64] [x86] [arm64]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=windows-tree.sh
source "$root/scripts/windows-tree.sh"
architectures=("$@")
[ ${#architectures[@]} -gt 0 ] || architectures=(x64 x86 arm64)
for arch in "${architectures[@]}"; do windows_tree "$arch" || exit 2; done

# The Linux set-up first, as the test command runs it: check-dll's strings comes with its g++.
"$root/scripts/setup.sh"
folders=$("$root/scripts/setup-windows.sh" | tail -n 2)
toolchain=$(sed -n 1p <<<"$folders")
tinyxml2=$(sed -n 2p <<<"$folders")
scite=$("$root/scripts/fetch-scite.sh")

packages=()
for arch in "${architectures[@]}"; do
  windows_tree "$arch"
  echo "release: $arch in $build"
  windows_configure "$toolchain" "$tinyxml2" "$scite"
  # The package and what it holds: the DLL, velmoric.exe, the install note, the licence texts.
  cmake --build "$build" --parallel "$(nproc)" --target velmoric_package
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
  zip=$build/Velmoric-$version-$arch.zip
  bash "$root/scripts/check-dll.sh" "$build/Velmoric.dll" "$version" "$zip"
  packages+=("$zip")
done

echo
echo "release: checked; each zip's SHA-256 (sha256sum -c reads these lines), its Plugin Admin"
echo "entry beside it as .json:"
sha256sum "${packages[@]}"
