#!/usr/bin/env bash
# Installs, from Debian's packages and only when missing, what the Windows builds and their
# tests under Wine need, for x64 and x86 (scripts/arm64/setup-windows-arm64.sh adds ARM64's Wine);
# builds, once per machine, the clang toolchain for the three Windows targets
# (scripts/setup-clang-windows.sh) and fetches tinyxml2's source from Debian's source package.
# Prints the toolchain folder and then tinyxml2's source folder, as its last two lines.
# (Scintilla's and Lexilla's come from scripts/fetch-scite.sh, as for every build.)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

packages=(
  wine
  wine64
  wine32:i386
  xvfb
  xauth
  dpkg-dev
  googletest
  libboost-regex1.81-dev
  # strings, with which scripts/check-dll.sh reads the version out of the binaries.
  binutils
  # The package's zip (cmake/ReproducibleZip.py) takes its times from the commit.
  python3
  git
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
# Its check runs the x64 and x86 programs it builds under the Wine installed above.
"$root/scripts/setup-clang-windows.sh" | tail -n 1
# tinyxml2 for Windows is compiled from Debian's own source package, fetched once per clone.
"$root/scripts/fetch-source.sh" tinyxml2 | tail -n 1
