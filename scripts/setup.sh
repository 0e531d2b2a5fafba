#!/usr/bin/env bash
# Installs, from Debian's packages and only when missing, what the Linux build and tests need,
# and fetches the sources of Scintilla and Lexilla that both the Linux and Windows builds compile.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

packages=(
  cmake
  g++
  make
  libboost-regex1.81-dev
  libtinyxml2-dev
  libgtest-dev
  libbenchmark-dev
  clang
  libclang-rt-14-dev
  dpkg-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "setup: missing packages: ${missing[*]} (run as root to install them)" >&2
    exit 1
  fi
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Scintilla's and Lexilla's sources, which the library and the substitute editor compile; a
# wrong version stops the setup with a message.
"$root/scripts/fetch-scite.sh" >/dev/null
