#!/usr/bin/env bash
# Installs, from Debian's packages and only when missing, what the Windows build and its tests
# under Wine need, for x64 and x86, and fetches tinyxml2's source from Debian's source package;
# prints the directory of that source last. (Scintilla's and Lexilla's come from
# scripts/fetch-scite.sh, as for every build.)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

packages=(
  g++-mingw-w64-x86-64-posix
  binutils-mingw-w64-x86-64
  g++-mingw-w64-i686-posix
  binutils-mingw-w64-i686
  wine
  wine64
  wine32:i386
  xvfb
  xauth
  dpkg-dev
  googletest
  libboost-regex1.81-dev
)

# The 32-bit Wine comes from the i386 architecture; adding it is the one change besides
# packages that the set-up makes to the machine.
if ! dpkg --print-foreign-architectures | grep -qx i386 &&
  [ "$(dpkg --print-architecture)" != i386 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "setup-windows: the i386 architecture is missing (run as root to add it)" >&2
    exit 1
  fi
  echo "setup-windows: adding the i386 architecture for the 32-bit Wine"
  dpkg --add-architecture i386
fi

"$root/scripts/install-packages.sh" setup-windows "${packages[@]}"

# tinyxml2 for Windows is compiled from Debian's own source package, fetched once per clone.
"$root/scripts/fetch-source.sh" tinyxml2 | tail -n 1
