#!/usr/bin/env bash
# Fetches Scintilla's and Lexilla's sources (Debian's scite source package) into third_party/,
# once per clone, checks that they are the versions the project is built against, and prints
# the package's directory. Fails loudly when Debian ships other versions.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

directory=$("$root/scripts/fetch-source.sh" scite | tail -n 1)
check() {
  local name=$1 file=$2 expected=$3 found
  found=$(tr -d '[:space:]' <"$file" 2>/dev/null || true)
  if [ "$found" != "$expected" ]; then
    {
      echo "fetch-scite: ******************************************************************"
      echo "fetch-scite: $name in $directory is version '${found:-missing}', not $expected."
      echo "fetch-scite: Debian's scite package has moved; the build is made for $expected."
      echo "fetch-scite: ******************************************************************"
    } >&2
    exit 1
  fi
}
check Scintilla "$directory/scintilla/version.txt" 533
check Lexilla "$directory/lexilla/version.txt" 522
echo "$directory"
