#!/usr/bin/env bash
# Shows a Windows build's DLL (x64, x86 or ARM64): its export and import tables, its version, its
# package and the package's Plugin Admin entry, and fails unless
# - the DLL exports exactly the eleven entry points, undecorated, and on x86 the lexer-library
#   ones are __stdcall and the plug-in ones cdecl (as the symbol table in its debug file says);
# - it imports only Windows' own DLLs and carries the version in its VERSIONINFO;
# - it is stripped, at most 2 MB, with a debug link to its debug file beside it;
# - the package holds it at its root beside velmoric.exe (stripped too, importing only Windows'
#   own DLLs), INSTALL.txt and the licence texts, and no debug file; the entry beside the
#   package names the package's SHA-256 and the version.
# usage: check-dll.sh DLL [VERSION [ZIP]]
#        check-dll.sh      (every build of scripts/test-windows.sh there is, with its package)
set -euo pipefail
if [ $# -eq 0 ]; then
  root=$(cd "$(dirname "$0")/.." && pwd)
  # shellcheck source=lib/windows-tree.sh
  source "$root/scripts/lib/windows-tree.sh"
  checked=0
  for arch in x64 x86 arm64; do
    windows_tree "$arch"
    [ -d "$build" ] || continue
    zip=$(find "$build" -maxdepth 1 -name 'Velmoric-*.zip' | head -n 1)
    if [ -z "$zip" ]; then
      echo "check-dll: no package in $build (run scripts/test-windows.sh)" >&2
      exit 1
    fi
    version=$(basename "$zip" | sed 's/^Velmoric-\(.*\)-[a-z0-9]*\.zip$/\1/')
    bash "$0" "$build/Velmoric.dll" "$version" "$zip"
    checked=$((checked + 1))
  done
  if [ $checked -eq 0 ]; then
    echo "check-dll: no Windows build (run scripts/test-windows.sh)" >&2
    exit 1
  fi
  exit 0
fi
dll=$1
version=${2:-}
zip=${3:-}
[ -z "$zip" ] || zip=$(realpath "$zip")
limit=$((2 * 1024 * 1024))

# shellcheck source=lib/common.sh
source "$(dirname "$0")/lib/common.sh"

# LLVM's tools read all three machines' files.
llvm_bin=/usr/lib/llvm-22/bin
[ -x "$llvm_bin/llvm-objdump" ] || fail "$llvm_bin/llvm-objdump is missing (Debian package llvm-22)"
objdump=$llvm_bin/llvm-objdump
format=$("$objdump" -f "$dll" | sed -n 's/.*file format //p')
case $format in
  coff-x86-64) machine=x64 ;;
  coff-i386) machine=x86 ;;
  coff-arm64) machine=arm64 ;;
  *) fail "$dll is not a Windows DLL for x64, x86 or ARM64 ($format)" ;;
esac
echo "$(basename "$dll"): $format"
if [ -n "$zip" ]; then
  case $(basename "$zip") in
    *-"$machine".zip) ;;
    *) fail "$(basename "$zip") is not named for the $machine DLL it holds" ;;
  esac
fi

# The binary itself: stripped, small, linked to its debug information.
check_binary() {
  local binary=$1 sections
  sections=$("$objdump" -h "$binary")
  if grep -q ' \.debug_' <<<"$sections"; then fail "$binary carries debug information"; fi
  grep -q ' \.gnu_debuglink' <<<"$sections" || fail "$binary has no debug link"
  [ "$(stat -c %s "$binary")" -le $limit ] || fail "$binary is larger than 2 MB"
}
check_binary "$dll"
[ -f "$dll.debug" ] || fail "no debug file $dll.debug"

exports=$("$objdump" -p "$dll" | awk '/^Export Table:/ { table = 1; next }
  table && /^ +[0-9]+ +0x[0-9a-f]+ +[^ ]+$/ { print $3; next } table && NF == 0 { table = 0 }' |
  sort)
imports=$("$objdump" -p "$dll" | awk '/DLL Name:/ { print $3 }' | sort)
echo "exports:"; sed 's/^/  /' <<<"$exports"
echo "imports:"; sed 's/^/  /' <<<"$imports"

expected=$(printf '%s\n' CreateLexer GetLexerCount GetLexerFactory GetLexerName GetLexerStatusText \
  beNotified getFuncsArray getName isUnicode messageProc setInfo | sort)
if [ "$exports" != "$expected" ]; then
  fail "the exports are not exactly the eleven entry points"
fi

if [ "$machine" = x86 ]; then
  # On x86 a function's symbol tells its calling convention: _Name@N for __stdcall with N
  # bytes of arguments, _Name for cdecl. The host calls them so.
  symbols=$("$llvm_bin/llvm-nm" "$dll.debug" | awk '$2 == "T" { print $3 }')
  for symbol in _GetLexerCount@0 _GetLexerName@12 _GetLexerStatusText@12 _GetLexerFactory@4 \
    _CreateLexer@4 _setInfo _getName _getFuncsArray _beNotified _messageProc _isUnicode; do
    grep -qx -- "$symbol" <<<"$symbols" || fail "no function $symbol: a calling convention is wrong"
  done
  echo "calling conventions: lexer library __stdcall, plug-in cdecl"
fi

# Only Windows' own DLLs.
# shellcheck source=lib/windows-dlls.sh
source "$(dirname "$0")/lib/windows-dlls.sh"
check_imports() {
  local binary=$1 name
  while read -r name; do
    windows_ships_dll "$name" || fail "$(basename "$binary") imports $name, which Windows does not ship"
  done < <("$objdump" -p "$binary" | awk '/DLL Name:/ { print $3 }')
}
check_imports "$dll"

if [ -n "$version" ]; then
  # VERSIONINFO strings are UTF-16.
  strings -el "$dll" | grep -qx "$version" || fail "no version $version in the DLL's VERSIONINFO"
  echo "version: $version"
fi

if [ -n "$zip" ]; then
  contents=$(cmake -E tar tf "$zip" | sort)
  echo "$(basename "$zip"):"; sed 's/^/  /' <<<"$contents"
  for member in Velmoric.dll velmoric.exe INSTALL.txt LICENSE.txt rules.md licenses/Boost.txt \
    licenses/tinyxml2.txt licenses/LLVM-runtime.txt licenses/MinGW-w64.txt \
    licenses/MinGW-w64-runtime.txt licenses/Scintilla.txt licenses/Lexilla.txt; do
    grep -qx -- "$member" <<<"$contents" || fail "no $member in $zip"
  done
  if grep -q '\.debug$' <<<"$contents"; then fail "$zip carries a debug file"; fi
  unpacked=$(mktemp -d)
  trap 'rm -rf "$unpacked"' EXIT
  (cd "$unpacked" && cmake -E tar xf "$zip")
  cmp -s "$unpacked/Velmoric.dll" "$dll" || fail "the Velmoric.dll in $zip is not $dll"
  check_binary "$unpacked/velmoric.exe"
  check_imports "$unpacked/velmoric.exe"
  if [ -n "$version" ] && ! strings -el "$unpacked/velmoric.exe" | grep -qx "$version"; then
    fail "no version $version in velmoric.exe's VERSIONINFO"
  fi

  entry=${zip%.zip}.json
  [ -f "$entry" ] || fail "no Plugin Admin entry $entry"
  field() { sed -n "s/^ *\"$1\": \"\\(.*\\)\",\\{0,1\\}$/\\1/p" "$entry"; }
  echo "$(basename "$entry"):"; sed 's/^/  /' "$entry"
  [ "$(field id)" = "$(sha256sum "$zip" | cut -d ' ' -f 1)" ] ||
    fail "$entry: id is not the SHA-256 of $zip"
  [ "$(field folder-name)" = Velmoric ] || fail "$entry: folder-name is not Velmoric"
  [ -z "$version" ] || [ "$(field version)" = "$version" ] || fail "$entry: version is not $version"
  # Without a download address (release.sh --download-url) the entry names none.
  case $(field repository) in
    "" | */"$(basename "$zip")") ;;
    *) fail "$entry: repository does not name $(basename "$zip")" ;;
  esac
fi
echo "check-dll: ok"
