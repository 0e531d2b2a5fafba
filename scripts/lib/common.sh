# What the scripts share, sourced by each of them after setting root (the repository's root):
# their message on failure, and the configuration of a Linux build tree.
# shellcheck shell=bash

# The script's own name in its messages: scripts/NAME.sh says "NAME: ...".
script_name=$(basename "$0" .sh)

# Writes "NAME: MESSAGE" to standard error and exits with fail_status, 1 unless the script sets
# another.
fail() {
  echo "$script_name: $*" >&2
  exit "${fail_status:-1}"
}

# Configures the Linux tree BUILD as every Linux build is: clang at the level the DLLs ship
# with (RelWithDebInfo, -O2), with Scintilla's and Lexilla's sources from Debian; ARGUMENTS go
# to cmake after those. Quiet unless it fails.
#   linux_configure BUILD [ARGUMENTS...]
# shellcheck disable=SC2154  # root is the sourcing script's
linux_configure() {
  local build=$1
  shift
  cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/clang-linux.cmake" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELMORIC_SCITE_SOURCE="$("$root/scripts/fetch-scite.sh")" "$@" >/dev/null
}
