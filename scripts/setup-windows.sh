#!/usr/bin/env bash
# Installs, from Debian's packages and only when missing, what the Windows build and its tests
# under Wine need, and fetches tinyxml2's source from Debian's source package into the build
# tree given as the first argument (default build-windows/).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-windows}

packages=(
  g++-mingw-w64-x86-64-posix
  binutils-mingw-w64-x86-64
  wine
  wine64
  xvfb
  xauth
  dpkg-dev
  googletest
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# apt-get source needs source entries: the machine's own Debian suites, as deb-src.
sources=/etc/apt/sources.list.d/velmoric-deb-src.sources
need_update=0
if ! grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "setup-windows: no deb-src entry for apt-get source (run as root to add one)" >&2
    exit 1
  fi
  tmp=$(mktemp)
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk 'BEGIN { RS = ""; ORS = "\n\n" } /Types:[^\n]*deb/ && /debian/ {
           sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f" >> "$tmp"
  done
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb \(.*debian.*\)$/deb-src \1/p' /etc/apt/sources.list > "$tmp.list"
    [ -s "$tmp.list" ] && cp "$tmp.list" /etc/apt/sources.list.d/velmoric-deb-src.list
    rm -f "$tmp.list"
  fi
  [ -s "$tmp" ] && cp "$tmp" "$sources"
  rm -f "$tmp"
  need_update=1
fi

if [ ${#missing[@]} -gt 0 ] || [ $need_update -eq 1 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "setup-windows: missing packages: ${missing[*]} (run as root to install them)" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  if [ ${#missing[@]} -gt 0 ]; then
    echo "setup-windows: installing ${missing[*]}"
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
fi

# tinyxml2 for Windows is compiled from Debian's own source package, kept in the build tree.
third_party=$build/third_party
if ! ls "$third_party"/tinyxml2-*/tinyxml2.cpp >/dev/null 2>&1; then
  mkdir -p "$third_party"
  if ! (cd "$third_party" && apt-get source -qq tinyxml2 >apt-source.log 2>&1); then
    cat "$third_party/apt-source.log" >&2
    exit 1
  fi
fi
ls -d "$third_party"/tinyxml2-*/ | head -n 1
