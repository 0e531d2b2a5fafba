#!/usr/bin/env bash
# The release: sets up and builds the Notepad++ package of each architecture given (x64, x86,
# arm64; default all three), in the build trees of scripts/test-windows.sh, checks each one as
# the Windows tests do (scripts/check-dll.sh: the DLL's exports, imports and version, the
# binaries stripped, the zip's contents and its Plugin Admin entry), and writes what a release
# publishes into one folder: the zips, their Plugin Admin entries and SHA256SUMS. It runs no
# test suite: scripts/test-windows.sh does. Two runs on one commit write the same bytes,
# wherever and whenever they run (cmake/ReproducibleZip.py).
#
#   scripts/release.sh [--download-url BASE] [--out DIR] [x64] [x86] [arm64]
#   scripts/release.sh --verify ZIP...
#
# --download-url BASE: the address of the folder the zips are published in, which the entries
# name as each zip's repository (BASE/Velmoric-VERSION-ARCH.zip); without it they name none.
# --out DIR: the folder to write into (default: release/ in the clone); what it held goes.
# --verify: builds each zip's architecture from the checked-out commit and says, for each, that
# it is identical, or which of its files differ and at which bytes. Exits 1 when one differs.
# Exits 2 for bad arguments, and non-zero when a build or a check fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=lib/windows-tree.sh
source "$root/scripts/lib/windows-tree.sh"

usage() {
  echo "usage: release.sh [--download-url BASE] [--out DIR] [x64] [x86] [arm64]" >&2
  echo "       release.sh --verify ZIP..." >&2
  exit 2
}

url=
out=$root/release
verify=()
architectures=()
while [ $# -gt 0 ]; do
  case $1 in
    --download-url)
      [ $# -ge 2 ] || usage
      url=${2%/}
      shift 2
      ;;
    --out)
      [ $# -ge 2 ] || usage
      out=$2
      shift 2
      ;;
    --verify)
      shift
      [ $# -gt 0 ] || usage
      verify=("$@")
      break
      ;;
    -*) usage ;;
    *)
      architectures+=("$1")
      shift
      ;;
  esac
done

# The architecture a zip was built for, from its name (Velmoric-VERSION-ARCH.zip).
zip_architecture() {
  local name
  name=$(basename "$1")
  case $name in
    Velmoric-*-x64.zip) echo x64 ;;
    Velmoric-*-x86.zip) echo x86 ;;
    Velmoric-*-arm64.zip) echo arm64 ;;
    *) return 1 ;;
  esac
}

if [ ${#verify[@]} -gt 0 ]; then
  for zip in "${verify[@]}"; do
    if [ ! -f "$zip" ]; then
      echo "release: $zip: no such file" >&2
      exit 2
    fi
    arch=$(zip_architecture "$zip") || {
      echo "release: $zip: not named as a release zip (Velmoric-VERSION-x64|x86|arm64.zip)" >&2
      exit 2
    }
    architectures+=("$arch")
  done
  mapfile -t architectures < <(printf '%s\n' "${architectures[@]}" | sort -u)
fi
[ ${#architectures[@]} -gt 0 ] || architectures=(x64 x86 arm64)
for arch in "${architectures[@]}"; do windows_tree "$arch" || exit 2; done

# The Linux set-up first, as the test command runs it: check-dll's strings comes with its g++.
"$root/scripts/setup.sh"
windows_sources

# Builds and checks the package of one architecture; sets zip to it.
build_package() {
  windows_tree "$1"
  echo "release: $1 in $build"
  windows_configure "$toolchain" "$tinyxml2" "$scite" -DVELMORIC_RELEASE_URL="$url"
  # The package and what it holds: the DLL, velmoric.exe, the install note, the licence texts.
  cmake --build "$build" --parallel "$(nproc)" --target velmoric_package >/dev/null
  local version
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
  zip=$build/Velmoric-$version-$1.zip
  bash "$root/scripts/check-dll.sh" "$build/Velmoric.dll" "$version" "$zip" >/dev/null
}

if [ ${#verify[@]} -gt 0 ]; then
  commit=$(git -C "$root" rev-parse --short HEAD)
  if [ -n "$(git -C "$root" status --porcelain --untracked-files=no)" ]; then
    commit="$commit with the work tree's uncommitted changes"
  fi
  differs=0
  built=()
  for arch in "${architectures[@]}"; do build_package "$arch"; built[${#built[@]}]=$zip; done
  for given in "${verify[@]}"; do
    arch=$(zip_architecture "$given")
    for zip in "${built[@]}"; do [ "$(zip_architecture "$zip")" = "$arch" ] && break; done
    if [ "$(basename "$given")" != "$(basename "$zip")" ]; then
      echo "release: $given: differs: this commit builds $(basename "$zip")"
      differs=1
    elif cmp -s "$given" "$zip"; then
      echo "release: $given: identical to the build of $commit"
    else
      echo "release: $given: differs from the build of $commit:"
      python3 "$root/scripts/zip-differences.py" "$given" "$zip" | sed 's/^/  /' || true
      differs=1
    fi
  done
  exit $differs
fi

packages=()
for arch in "${architectures[@]}"; do
  build_package "$arch"
  packages+=("$zip")
done

# The folder is written whole: a new one beside it, then put in its place.
mkdir -p "$(dirname "$out")"
next=$(mktemp -d "$out.new.XXXXXX")
for zip in "${packages[@]}"; do cp "$zip" "${zip%.zip}.json" "$next/"; done
(cd "$next" && sha256sum -- *.zip >SHA256SUMS)
rm -rf "$out"
mv "$next" "$out"

echo
echo "release: checked, in $out: each zip, its Plugin Admin entry (.json) and SHA256SUMS:"
cat "$out/SHA256SUMS"
