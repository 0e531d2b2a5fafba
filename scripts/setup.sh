#!/usr/bin/env bash
# Installs, from Debian's packages and only when missing, what the Linux build and tests need,
# and fetches the sources of Scintilla and Lexilla that both the Linux and Windows builds compile.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

# clang 22 (bookworm-security) builds everything, the Linux trees and the Windows release;
# g++ brings the libstdc++ that it compiles against here.
packages=(
  cmake
  clang-22
  libclang-rt-22-dev
  g++
  make
  libboost-regex1.81-dev
  libtinyxml2-dev
  libgtest-dev
  libbenchmark-dev
  dpkg-dev
)

"$root/scripts/install-packages.sh" setup "${packages[@]}"

# Scintilla's and Lexilla's sources, which the library and the substitute editor compile; a
# wrong version stops the setup with a message.
"$root/scripts/fetch-scite.sh" >/dev/null
