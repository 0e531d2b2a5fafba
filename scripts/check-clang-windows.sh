#!/usr/bin/env bash
# Proves a toolchain folder of scripts/setup-clang-windows.sh: for each Windows target, a small
# C++17 program using the streams, strings, exceptions and a thread compiles with every warning
# an error, links statically, imports only Windows' own DLLs and has the target's machine type;
# under Wine, the x64 and x86 programs print what they should. (The ARM64 one is only built:
# running it needs an ARM64 Wine.)
#
#   scripts/check-clang-windows.sh TOOLCHAIN
set -euo pipefail

# shellcheck source=lib/common.sh
source "$(dirname "$0")/lib/common.sh"

[ $# -eq 1 ] || fail "usage: check-clang-windows.sh TOOLCHAIN"
toolchain=$1
llvm_bin=/usr/lib/llvm-22/bin
[ -x "$llvm_bin/clang++" ] || fail "$llvm_bin/clang++ is missing (Debian package clang-22)"

work=$(mktemp -d "${TMPDIR:-/tmp}/check-clang-windows.XXXXXX")
# One Wine prefix of its own, for x64 and x86 alike; its server ends before the folder goes.
export WINEPREFIX=$work/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
trap 'if [ -d "$WINEPREFIX" ]; then wineserver -k 2>/dev/null || true; fi; rm -rf "$work"' EXIT

cat >"$work/smoke.cpp" <<'EOF'
#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

// Unwinds through a frame of its own, so the catch below needs libunwind's tables.
[[noreturn]] void fail_with(const std::string& text) { throw std::runtime_error(text); }

}  // namespace

int main() {
  std::string caught;
  try {
    fail_with("thrown");
  } catch (const std::exception& e) {
    caught = e.what();
  }
  std::string from_thread;
  std::thread worker([&from_thread] { from_thread = std::to_string(6 * 7); });
  worker.join();
  char number[32];
  std::snprintf(number, sizeof number, "%.2f", 0.5);
  std::cout << caught << ' ' << from_thread << ' ' << number << '\n';
  return 0;
}
EOF
expected="thrown 42 0.50"

# What a program may import: only Windows' own DLLs.
# shellcheck source=lib/windows-dlls.sh
source "$(dirname "$0")/lib/windows-dlls.sh"
check_imports() {
  local binary=$1 name names
  names=$("$llvm_bin/llvm-objdump" -p "$binary" | awk '/DLL Name:/ { print $3 }')
  [ -n "$names" ] || fail "$binary imports nothing, not even KERNEL32.dll"
  while read -r name; do
    windows_ships_dll "$name" || fail "$(basename "$binary") imports $name, which Windows does not ship"
  done <<<"$names"
  echo "  imports: $(tr '\n' ' ' <<<"$names")"
}

status=0
for triple in x86_64-w64-mingw32 i686-w64-mingw32 aarch64-w64-mingw32; do
  echo "$triple:"
  config=$toolchain/$triple.cfg
  [ -f "$config" ] || fail "no configuration $config"
  exe=$work/smoke-$triple.exe
  "$llvm_bin/clang++" --config="$config" -std=c++17 -O2 -Wall -Wextra -Werror -static \
    -o "$exe" "$work/smoke.cpp"
  format=$("$llvm_bin/llvm-objdump" -f "$exe" | sed -n 's/.*file format //p')
  case $triple in
  x86_64-*) want=coff-x86-64 runner=wine ;;
  i686-*) want=coff-i386 runner=wine ;;
  aarch64-*) want=coff-arm64 runner= ;;
  esac
  [ "$format" = "$want" ] || fail "$exe is $format, not $want"
  echo "  machine: $format"
  check_imports "$exe"
  if [ -z "$runner" ]; then
    echo "  not run: needs an ARM64 Wine"
    continue
  fi
  command -v "$runner" >/dev/null || fail "$runner is missing (run scripts/setup-windows.sh)"
  output=$("$runner" "$exe" 2>"$work/wine.log" | tr -d '\r') ||
    { cat "$work/wine.log" >&2; fail "$(basename "$exe") failed under $runner"; }
  if [ "$output" = "$expected" ]; then
    echo "  under $runner: $output"
  else
    echo "  under $runner: printed '$output', not '$expected'" >&2
    status=1
  fi
done
exit $status
