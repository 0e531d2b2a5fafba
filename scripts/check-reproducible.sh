#!/usr/bin/env bash
# CI's check that the release is reproducible: builds the x64 package a second time, from a
# clone of the checked-out commit at another path, in a tree at another path, with another
# HOME, time zone and locale and one core less, and compares its zip and Plugin Admin entry
# byte for byte with those of the x64 tree that scripts/test-windows.sh built. Both use the
# same toolchain cache and the same Debian sources (copied into the clone). A fixed amount of
# work: one build of the package target. Uncommitted changes are in the first tree and not in
# the clone, so on a tree that has them the check says so and compares nothing.
#
#   scripts/check-reproducible.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=lib/windows-tree.sh
source "$root/scripts/lib/windows-tree.sh"
windows_tree x64
first=$build
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$first/CMakeCache.txt")
name=Velmoric-$version-x64
if [ ! -f "$first/$name.zip" ]; then
  echo "check-reproducible: no $first/$name.zip (run scripts/test-windows.sh x64 first)" >&2
  exit 2
fi
if [ -n "$(git -C "$root" status --porcelain --untracked-files=no)" ]; then
  echo "check-reproducible: skipped: the work tree has uncommitted changes, which a clone lacks"
  exit 0
fi
# The package again, at this commit: its times are the commit's, and a tree built before the
# last commit holds the zip of the one before.
cmake --build "$first" --target velmoric_package >/dev/null

windows_sources

elsewhere=$(mktemp -d /tmp/velmoric-reproducible.XXXXXX)
trap 'rm -rf "$elsewhere"' EXIT
clone=$elsewhere/another/clone
git clone --quiet --no-hardlinks "$root" "$clone"
mkdir -p "$clone/third_party" "$elsewhere/home"
cp -a "$scite" "$tinyxml2" "$clone/third_party/"
cores=$(nproc)
[ "$cores" -le 1 ] || cores=$((cores - 1))

(
  root=$clone
  build=$elsewhere/tree
  export HOME=$elsewhere/home TZ=Pacific/Kiritimati LC_ALL=C.UTF-8
  echo "check-reproducible: building $name.zip again in $build"
  windows_configure "$toolchain" "$clone/third_party/$(basename "$tinyxml2")" \
    "$clone/third_party/$(basename "$scite")"
  cmake --build "$build" --parallel "$cores" --target velmoric_package >/dev/null
)

status=0
for file in "$name.zip" "$name.json"; do
  if cmp "$first/$file" "$elsewhere/tree/$file"; then
    echo "check-reproducible: $file: identical"
  else
    status=1
  fi
done
sha256sum "$first/$name.zip" "$elsewhere/tree/$name.zip"

# What a user who downloaded the zip runs: release.sh --verify finds the other clone's zip
# identical, and names the file and the bytes in a copy with one byte changed.
verified=$(bash "$root/scripts/release.sh" --verify "$elsewhere/tree/$name.zip" 2>&1) || true
if ! grep -q ": identical to the build of" <<<"$verified"; then
  echo "check-reproducible: release.sh --verify does not find $name.zip identical:" >&2
  echo "$verified" >&2
  status=1
fi
mkdir "$elsewhere/changed"
python3 -c 'import sys; d = bytearray(open(sys.argv[1], "rb").read()); d[5000] ^= 1
open(sys.argv[2], "wb").write(d)' "$elsewhere/tree/$name.zip" "$elsewhere/changed/$name.zip"
verify_status=0
verified=$(bash "$root/scripts/release.sh" --verify "$elsewhere/changed/$name.zip" 2>&1) ||
  verify_status=$?
if [ $verify_status -ne 1 ] || ! grep -q "byte 5000: .* (in the part of " <<<"$verified"; then
  echo "check-reproducible: release.sh --verify does not name the byte changed in a copy:" >&2
  echo "$verified" >&2
  status=1
fi
[ $status -ne 0 ] || echo "check-reproducible: release.sh --verify tells an identical zip and a changed one"
exit $status
