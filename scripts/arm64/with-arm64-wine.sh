#!/usr/bin/env bash
# Runs a command with ARM64 Linux programs runnable on this x86-64 machine: the kernel's
# binfmt_misc mounted and qemu-user-static's qemu-aarch64 registered and enabled with it, as the
# ARM64 Wine of scripts/arm64/run-windows-arm64.sh needs. What was missing is set up for the command
# and undone when it ends, on failure and on a signal too; what was already in place is left
# as it was. Exits with the command's status.
#
#   scripts/arm64/with-arm64-wine.sh COMMAND [ARGUMENTS...]
#
# The kernel's registration is one for the whole machine, so calls at the same time share it:
# each holds a shared lock on /run/velmoric-arm64-wine/users while its command runs, and the
# last to leave undoes what any of them set up, as listed in /run/velmoric-arm64-wine/undo. A
# test phase that wraps all its commands in one call sets up and undoes once; the calls of
# run-windows-arm64.sh inside it find everything in place and change nothing. A call killed
# outright (SIGKILL) undoes nothing, but its list stays, and the last call to leave after it
# undoes that too. Needs root: mounting binfmt_misc and registering with it are root's.
set -euo pipefail

# shellcheck source=../lib/common.sh
source "$(dirname "$0")/../lib/common.sh"

[ $# -gt 0 ] || fail "usage: with-arm64-wine.sh COMMAND [ARGUMENTS...]"
[ "$(id -u)" -eq 0 ] || fail "needs root, to mount binfmt_misc and register qemu-aarch64 with it"
command -v update-binfmts >/dev/null || fail "update-binfmts is missing (run scripts/arm64/setup-windows-arm64.sh)"
[ -e /usr/share/binfmts/qemu-aarch64 ] ||
  fail "qemu-aarch64's binfmt format is missing (run scripts/arm64/setup-windows-arm64.sh)"

binfmt=/proc/sys/fs/binfmt_misc
entry=$binfmt/qemu-aarch64
state=/run/velmoric-arm64-wine
undo=$state/undo

# Only root may write the lock and undo files; a folder of anyone else's is not followed.
mkdir -m 0700 "$state" 2>/dev/null || true
[ -d "$state" ] && [ ! -L "$state" ] && [ "$(stat -c %u "$state")" -eq 0 ] ||
  fail "$state is not a folder of root's"
# guard: held while the machine's state or the undo list changes; users: shared by every call
# whose command runs.
exec {guard}>>"$state/guard" {users}>>"$state/users"
boot=$(cat /proc/sys/kernel/random/boot_id)

# The undo list: the boot it belongs to, then one action a line, in the order they were done.
# A list from another boot undoes nothing: the machine it described is gone.
actions=()
read_undo() {
  actions=()
  [ -f "$undo" ] || return 0
  local first=1 line
  while IFS= read -r line; do
    if [ $first -eq 1 ]; then
      [ "$line" = "$boot" ] || return 0
      first=0
    else
      actions+=("$line")
    fi
  done <"$undo"
}

write_undo() {
  if [ ${#actions[@]} -eq 0 ]; then
    rm -f "$undo"
    return 0
  fi
  local new
  new=$(mktemp "$state/undo.XXXXXX")
  printf '%s\n' "$boot" "${actions[@]}" >"$new"
  mv -f "$new" "$undo"
}

# Each action is listed before it is done, so that a kill between the two leaves it listed;
# undoing one that was never done is harmless.
did() {
  actions+=("$1")
  write_undo
}

entry_enabled() { [ -e "$entry" ] && [ "$(head -n 1 "$entry")" = enabled ]; }

set_up() {
  read_undo
  if ! mountpoint -q "$binfmt"; then
    did unmount
    mount -t binfmt_misc binfmt_misc "$binfmt" || fail "cannot mount binfmt_misc at $binfmt"
  fi
  if [ ! -e "$entry" ]; then
    did unregister
    update-binfmts --enable qemu-aarch64 >/dev/null || fail "update-binfmts --enable qemu-aarch64 failed"
  elif ! entry_enabled; then
    did disable
    echo 1 >"$entry"
  fi
  if [ "$(cat "$binfmt/status")" != enabled ]; then
    did status
    echo 1 >"$binfmt/status"
  fi
  entry_enabled || fail "qemu-aarch64 is registered with binfmt_misc but not enabled"
  # Without F the kernel opens the interpreter at each start, by a path that the ARM64 root
  # hides where run-windows-arm64.sh lays it over /usr.
  grep -q '^flags: .*F' "$entry" ||
    fail "qemu-aarch64 is registered without the F flag (fix binary); remove it and run again"
}

undo_all() {
  read_undo
  local i
  for ((i = ${#actions[@]} - 1; i >= 0; --i)); do
    case ${actions[i]} in
    status) [ ! -e "$binfmt/status" ] || echo 0 >"$binfmt/status" ;;
    disable) [ ! -e "$entry" ] || echo 0 >"$entry" ;;
    unregister) [ ! -e "$entry" ] || echo -1 >"$entry" ;;
    unmount) ! mountpoint -q "$binfmt" || umount "$binfmt" ;;
    esac
  done
  actions=()
  write_undo
}

# Leaving: with the guard held nobody joins meanwhile, so failing to take the users lock
# exclusively means that another call's command still runs, and it undoes when it leaves.
leave() {
  flock "$guard"
  flock -u "$users"
  if flock -n -x "$users"; then
    undo_all || echo "with-arm64-wine: could not undo everything in $undo" >&2
  fi
  flock -u "$users"
  flock -u "$guard"
}

# A signal ends the command, undoes, and then ends this script by the same signal, as the
# caller's shell expects of a program that was interrupted.
child=
stop() {
  if [ -n "$child" ]; then
    kill -"$1" "$child" 2>/dev/null || true
    wait "$child" 2>/dev/null || true
  fi
  trap - EXIT
  leave
  trap - "$1"
  kill -"$1" $$
}
trap 'stop INT' INT
trap 'stop TERM' TERM
trap 'stop HUP' HUP

flock "$guard"
flock -s "$users"
trap leave EXIT
set_up
flock -u "$guard"

# The command runs as a child, so that this script outlives it to undo; it gets this script's
# standard input and the default handling of SIGINT and SIGQUIT (bash ignores them in a
# background child), but neither lock: a wineserver it leaves running must not hold the
# machine's set-up.
exec {input}<&0
(
  trap - INT QUIT
  exec "$@" <&"$input" {input}<&- {guard}>&- {users}>&-
) &
child=$!
exec {input}<&-
status=0
wait "$child" || status=$?
exit $status
