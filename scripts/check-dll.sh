#!/usr/bin/env bash
# Shows the DLL's export and import tables, its version and the package's contents, and fails
# unless the DLL exports exactly the eleven entry points, undecorated, imports only Windows' own
# DLLs, carries the version in its VERSIONINFO, and the package holds Velmoric.dll at its root.
# usage: check-dll.sh DLL [VERSION [ZIP]]
set -euo pipefail
dll=$1
version=${2:-}
zip=${3:-}
objdump=x86_64-w64-mingw32-objdump

exports=$("$objdump" -p "$dll" | awk '/\[Ordinal\/Name Pointer\] Table/ { table = 1; next }
  table && /^[ \t]*\[ *[0-9]+\]/ { print $NF; next } table && NF == 0 { table = 0 }' | sort)
imports=$("$objdump" -p "$dll" | awk '/DLL Name:/ { print $3 }' | sort)
echo "exports of $(basename "$dll"):"; sed 's/^/  /' <<<"$exports"
echo "imports:"; sed 's/^/  /' <<<"$imports"

expected=$(printf '%s\n' CreateLexer GetLexerCount GetLexerFactory GetLexerName GetLexerStatusText \
  beNotified getFuncsArray getName isUnicode messageProc setInfo | sort)
if [ "$exports" != "$expected" ]; then
  echo "check-dll: the exports are not exactly the eleven entry points" >&2
  exit 1
fi
# Windows' own DLLs; a runtime DLL of the compiler (libstdc++, libgcc, libwinpthread) would be
# missing on the user's machine.
while read -r name; do
  case "${name,,}" in
    kernel32.dll|user32.dll|msvcrt.dll|advapi32.dll|ntdll.dll|api-ms-win-*) ;;
    *) echo "check-dll: imports $name, which Windows does not ship" >&2; exit 1 ;;
  esac
done <<<"$imports"

if [ -n "$version" ]; then
  # VERSIONINFO strings are UTF-16.
  if ! strings -el "$dll" | grep -qx "$version"; then
    echo "check-dll: no version $version in the DLL's VERSIONINFO" >&2
    exit 1
  fi
  echo "version: $version"
fi

if [ -n "$zip" ]; then
  contents=$(cmake -E tar tf "$zip" | sort)
  echo "$(basename "$zip"):"; sed 's/^/  /' <<<"$contents"
  grep -qx 'Velmoric.dll' <<<"$contents" || { echo "check-dll: no Velmoric.dll at the root of $zip" >&2; exit 1; }
fi
echo "check-dll: ok"
