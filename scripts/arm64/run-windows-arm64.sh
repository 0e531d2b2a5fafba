#!/usr/bin/env bash
# Runs one ARM64 Windows program under the ARM64 Wine that scripts/arm64/setup-windows-arm64.sh
# builds, as `wine PROGRAM ARGUMENTS...` runs an x64 one: the same current folder, arguments,
# standard input, output and error, and the program's exit status. WINEPREFIX, WINEDEBUG
# (fixme-all when unset or empty, as Debian's wine sets it) and WINEDLLOVERRIDES are taken from the
# environment; so is any other variable.
#
#   scripts/arm64/run-windows-arm64.sh PROGRAM [ARGUMENTS...]
#   scripts/arm64/run-windows-arm64.sh wineboot --init     # a new prefix: wineboot is a Wine program
#   scripts/arm64/run-windows-arm64.sh wineserver -w       # the ARM64 root's wineserver, with its options
#
# `wineserver` as the program runs the root's wineserver instead, which is a Linux program: -w
# waits for the prefix's server to end, -k ends it. The ARM64 Wine needs a WINEPREFIX of its
# own, made by its own wineboot (WINEARCH unset or win64): Wine finds a prefix's server by the
# prefix, and an x64 Wine and its server do not mix with the ARM64 ones.
#
# How the ARM64 Wine reaches its libraries: the program runs in a mount namespace of its own in
# which the root's /usr, /etc and /var/cache lie, read-only, over the machine's (/bin, /lib and
# /sbin are links into /usr on Debian; /var/cache holds fontconfig's caches of the root's fonts,
# which the ARM64 fontconfig would otherwise write over the machine's ones of the same names),
# and everything else is the machine's own: /tmp with the X display's socket and the
# wineservers' sockets, the home folder, the clone, the build. Wine's drive Z: is / as for the
# x64 Wine, so the Z: paths that the tests pass name the same files. qemu's -L (QEMU_LD_PREFIX)
# alone does not do: it takes a path from its prefix whenever the prefix has it, so a folder
# that the root has too lists as the root's (an ARM64 `ls /tmp` under -L lists the root's empty
# /tmp), while a file only the machine has is the machine's. A chroot shows only the folders
# bound into it, and a clone, build or prefix anywhere else would be missing. The namespace and
# its mounts end with its last process (a wineserver may outlive the program by its idle
# seconds), whatever stops the program: nothing is left mounted.
#
# Every ARM64 process (Wine, its server, the programs they start) runs through the kernel's
# binfmt_misc and qemu-aarch64, which scripts/arm64/with-arm64-wine.sh sets up for the call when it
# is not in place and undoes after; a test phase wraps itself in one with-arm64-wine.sh, and its
# calls then change nothing. Concurrent calls, as ctest --parallel makes, share the set-up and
# may share one WINEPREFIX (and so one wineserver).
#
# The root is VELMORIC_ARM64_WINE_ROOT when set (setup-windows-arm64.sh's last line), else the
# one that the cache's file current names; the cache is looked up, never built here. Needs root,
# for the mount namespace and binfmt_misc. Exits 125 when it cannot run the program.
set -euo pipefail
scripts=$(cd "$(dirname "$0")" && pwd)

fail_status=125  # what a test runner takes for "could not run"
# shellcheck source=../lib/common.sh
source "$(dirname "$0")/../lib/common.sh"

[ $# -gt 0 ] || fail "usage: run-windows-arm64.sh PROGRAM [ARGUMENTS...]"

if [ -n "${VELMORIC_ARM64_WINE_ROOT-}" ]; then
  arm64_root=$VELMORIC_ARM64_WINE_ROOT
else
  cache_root=${VELMORIC_ARM64_WINE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/velmoric-arm64-wine}
  [ -f "$cache_root/current" ] || fail "no ARM64 Wine in $cache_root (run scripts/arm64/setup-windows-arm64.sh)"
  read -r key <"$cache_root/current" || true
  case ${key-} in '' | *[!A-Za-z0-9._+~-]*) fail "$cache_root/current names no root" ;; esac
  [ -f "$cache_root/$key/complete" ] ||
    fail "$cache_root/$key is not complete (run scripts/arm64/setup-windows-arm64.sh)"
  arm64_root=$cache_root/$key/root
fi
case $arm64_root in /*) ;; *) arm64_root=$PWD/$arm64_root ;; esac
# The root's folders are named by the machine's paths, which the first mount changes.
case $arm64_root/ in /usr/* | /etc/* | /var/cache/*)
  fail "the root $arm64_root lies inside /usr, /etc or /var/cache" ;;
esac
[ -d "$arm64_root" ] && [ ! -L "$arm64_root" ] || fail "$arm64_root is not a folder"
[ -x "$arm64_root/usr/lib/wine/wine64" ] || fail "$arm64_root holds no ARM64 Wine"

# Paths as the namespace sees them: Wine starts its new processes by WINELOADER and its server
# by WINESERVER, and the root has wine64's binaries alone, without the launcher scripts of
# Debian's wine package that would find them otherwise.
export WINELOADER=/usr/lib/wine/wine64 WINESERVER=/usr/lib/wine/wineserver64
export WINEDEBUG=${WINEDEBUG:-fixme-all}
if [ "$1" = wineserver ]; then
  shift
  set -- "$WINESERVER" "$@"
else
  set -- "$WINELOADER" "$@"
fi

# /usr last: the machine's mount runs until the root's /usr lies over its libraries, and after
# that only bash's own exec.
exec "$scripts/with-arm64-wine.sh" unshare --mount --propagation private -- /bin/bash -c '
  for folder in /etc /var/cache /usr; do
    mount --bind -o ro "$1$folder" "$folder" || exit 125
  done
  shift
  exec "$@"' run-windows-arm64 "$arm64_root" "$@"
