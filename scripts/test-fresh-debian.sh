#!/usr/bin/env bash
# Runs the README's two commands as a new user runs them on a fresh machine: in a Debian 12
# (bookworm) minbase root that debootstrap makes, as root, in an environment with PATH and HOME
# alone (no LANG, no LC_*), first `bash scripts/main.sh`, then `bash scripts/test.sh`, in a
# clean clone of the current commit (uncommitted changes are not in it). Fails when either
# fails, or when either changes the root's apt sources (/etc/apt/sources.list and
# sources.list.d/, compared byte for byte), and prints the time of each. Run it before closing
# any change to the set-up: CI's machines have more installed than a fresh Debian, so CI cannot
# see a package that the set-up forgot. It takes long (the toolchain and the ARM64 Wine are
# built from nothing, then every test runs), so CI never runs it.
#
#   scripts/test-fresh-debian.sh [--keep]
#
# The root is debootstrapped from the mirror of the machine's own apt sources, and its apt
# sources name the same mirrors for bookworm, bookworm-updates and bookworm-security as a
# container image's debian.sources does; it trusts the certificate authorities that the
# machine adds to Debian's own (/usr/local/share/ca-certificates/). Its own root is a mount
# point (the folder bound onto itself), as the mount namespaces of the ARM64 Wine's set-up
# need; it gets /proc, /sys (read-only), the machine's /dev and /dev/pts, and a /dev/shm and
# /tmp of its own. Everything runs in a mount namespace of this script's own, so that no mount
# is seen outside it or outlives it; on any exit, failure or signal, the processes left in the
# root (all of them started by its commands) are ended and every mount under it is undone.
# The work folder is ${XDG_CACHE_HOME:-~/.cache}/velmoric-fresh-debian/ (or
# VELMORIC_FRESH_DEBIAN_DIR), outside the repository; each run makes a folder of its own there
# and removes it at the end, unless --keep is given, which leaves the root there (unmounted)
# for a look at a failure.
#
# Run it alone on the machine: the root shares the machine's kernel, and so the registration of
# ARM64 programs with binfmt_misc and the X displays' abstract sockets, with the machine's own
# test runs. Needs root: debootstrap, chroot and the mounts are root's.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

# shellcheck source=lib/common.sh
source "$(dirname "$0")/lib/common.sh"
say() {
  echo "test-fresh-debian: $*" >&2
}

arguments=("$@")
keep=0
case ${1-} in
--keep)
  keep=1
  shift
  ;;
esac
[ $# -eq 0 ] || fail "usage: test-fresh-debian.sh [--keep]"
[ "$(id -u)" -eq 0 ] || fail "needs root: debootstrap, chroot and the mounts are root's"

# What it runs besides what every Debian has (unshare, mount, chroot).
if [ -z "${VELMORIC_FRESH_DEBIAN_NAMESPACE-}" ]; then
  "$root/scripts/install-packages.sh" test-fresh-debian debootstrap debian-archive-keyring git
  # The run goes on in a mount namespace of its own.
  export VELMORIC_FRESH_DEBIAN_NAMESPACE=1
  exec unshare --mount --propagation private -- bash "$0" ${arguments[@]+"${arguments[@]}"}
fi
unset VELMORIC_FRESH_DEBIAN_NAMESPACE

keyring=/usr/share/keyrings/debian-archive-keyring.gpg
# The README's machine is Debian 12, whatever this one runs.
release=bookworm

commit=$(git -C "$root" rev-parse --verify HEAD) || fail "$root is not a git clone with a commit"
if [ -n "$(git -C "$root" status --porcelain --untracked-files=no)" ]; then
  say "note: the tree has uncommitted changes; the root gets commit $commit without them"
fi

# "URI SUITE COMPONENT..." for each of the release's suites that the machine's apt sources name,
# found as scripts/arm64/setup-windows-arm64.sh finds them: apt itself reads the sources.
suites=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' \
  'Created-By: Packages' 'Target-Of: deb' |
  awk -v release="$release" '
    $2 == release || $2 == release "-updates" || $2 == release "-security" {
      key = $1 " " $2
      if (!(key in comps)) { order[++n] = key; comps[key] = "" }
      if ((" " comps[key] " ") !~ (" " $3 " ")) comps[key] = comps[key] " " $3
    }
    END { for (i = 1; i <= n; ++i) print order[i] comps[order[i]] }')
mirror=$(awk -v release="$release" '$2 == release { print $1; exit }' <<<"$suites")
[ -n "$mirror" ] || fail "the machine's apt sources name no suite $release (run apt-get update?)"

work_root=${VELMORIC_FRESH_DEBIAN_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/velmoric-fresh-debian}
mkdir -p "$work_root"
work_root=$(cd "$work_root" && pwd -P)
# The mount table escapes blanks, which the search for mounts under the root below does not.
case $work_root in *[[:space:]]*) fail "the work folder $work_root has a blank in its name" ;; esac
case $work_root/ in "$(cd "$root" && pwd -P)"/*) fail "the work folder $work_root lies in the repository" ;; esac
work=$(mktemp -d "$work_root/run.XXXXXX")
target=$work/root
mkdir "$target"
say "commit $commit, in $target"

# The processes whose root is the chroot's: a wineserver waiting out its idle seconds, or
# whatever an interrupted command left. Every one of them was started by this run.
root_processes() {
  local process
  for process in /proc/[0-9]*; do
    [ "$process/root" -ef "$target" ] 2>/dev/null && echo "${process#/proc/}"
  done
  return 0
}
stop_processes() {
  local pids tries=0
  pids=$(root_processes)
  [ -n "$pids" ] || return 0
  # shellcheck disable=SC2086
  kill -TERM $pids 2>/dev/null || true
  while [ -n "$(root_processes)" ] && [ $tries -lt 20 ]; do
    sleep 0.5
    tries=$((tries + 1))
  done
  pids=$(root_processes)
  # shellcheck disable=SC2086
  [ -z "$pids" ] || kill -KILL $pids 2>/dev/null || true
  tries=0
  while [ -n "$(root_processes)" ] && [ $tries -lt 50 ]; do
    sleep 0.2
    tries=$((tries + 1))
  done
}

# The mounts at or under the root, deepest first.
mounts_under() {
  awk -v target="$target" '$2 == target || index($2, target "/") == 1 { print $2 }' \
    /proc/self/mounts | sort -r
}

cleanup() {
  local status=$?
  trap - EXIT INT TERM HUP
  stop_processes
  if mountpoint -q "$target"; then
    umount -R "$target" || { say "unmounting lazily: a mount is busy"; umount -R -l "$target"; }
  fi
  if [ -n "$(mounts_under)" ]; then
    say "mounts are left under $target; the folder stays"
  elif [ $keep -eq 1 ]; then
    say "the root stays in $target (--keep)"
  else
    rm -rf --one-file-system "$work"
  fi
  exit $status
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

# The root's own mount point first: every mount below lies under it, and one recursive
# unmount undoes them all.
mount --bind "$target" "$target"

say "debootstrap --variant=minbase $release from $mirror"
started=$SECONDS
if ! debootstrap --variant=minbase --keyring="$keyring" "$release" "$target" "$mirror" \
  >"$work/debootstrap.log" 2>&1; then
  tail -n 20 "$work/debootstrap.log" >&2
  tail -n 20 "$target/debootstrap/debootstrap.log" 2>/dev/null >&2 || true
  fail "debootstrap failed"
fi
say "debootstrap took $((SECONDS - started)) s"

# The apt sources of a container image: one deb822 file, with the suites that the machine has.
rm -f "$target/etc/apt/sources.list"
awk -v keyring="$keyring" '{
    if (NR > 1) print ""
    printf "Types: deb\nURIs: %s\nSuites: %s\nComponents:", $1, $2
    for (i = 3; i <= NF; ++i) printf " %s", $i
    printf "\nSigned-By: %s\n", keyring
  }' <<<"$suites" >"$target/etc/apt/sources.list.d/debian.sources"

# A network that inspects TLS has certificate authorities of its own, which the machine trusts
# from /usr/local/share/ca-certificates/: without them the root reaches no registry over TLS
# (npm's, for the workflow check). update-ca-certificates takes them in when the set-up
# installs ca-certificates; a machine without any copies none.
if [ -d /usr/local/share/ca-certificates ]; then
  mkdir -p "$target/usr/local/share/ca-certificates"
  cp -a /usr/local/share/ca-certificates/. "$target/usr/local/share/ca-certificates/"
fi

mount -t proc proc "$target/proc"
mount -t sysfs -o ro sysfs "$target/sys"
mount --bind /dev "$target/dev"
mount --bind /dev/pts "$target/dev/pts"
mount -t tmpfs -o mode=1777 shm "$target/dev/shm"
mount -t tmpfs -o mode=1777 tmp "$target/tmp"

clone=/root/velmoric
git clone --quiet --no-hardlinks --no-checkout "$root" "$target$clone"
git -C "$target$clone" checkout --quiet --detach "$commit"

# The apt sources as they stand, to compare with after each command.
sources() {
  local copy=$1
  mkdir "$copy"
  [ ! -e "$target/etc/apt/sources.list" ] || cp -a "$target/etc/apt/sources.list" "$copy/"
  [ ! -e "$target/etc/apt/sources.list.d" ] || cp -a "$target/etc/apt/sources.list.d" "$copy/"
}
sources "$work/sources-before"

times=()
# Runs a README command in the clone inside the root, as root with PATH and HOME alone and no
# standard input, and checks the apt sources after it. It runs as a job of its own, which the
# script waits for: a signal to the script then ends the run at once, through the trap.
command_in_root() {
  local name=$1 status=0 elapsed child
  shift
  say "running $* in $clone"
  started=$SECONDS
  set -m
  chroot "$target" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    HOME=/root /bin/sh -c 'cd "$1" && shift && exec "$@"' sh "$clone" "$@" </dev/null &
  child=$!
  set +m
  wait "$child" || status=$?
  elapsed=$((SECONDS - started))
  stop_processes
  times+=("$(printf '%-20s %5d s (%d min %02d s), exit status %d' "$*" "$elapsed" \
    $((elapsed / 60)) $((elapsed % 60)) "$status")")
  sources "$work/sources-after-$name"
  if ! diff -r "$work/sources-before" "$work/sources-after-$name" >&2; then
    say "$* changed the root's apt sources (above)"
    status=1
  fi
  return $status
}

result=0
command_in_root main bash scripts/main.sh || result=1
[ $result -ne 0 ] || command_in_root test bash scripts/test.sh || result=1

say "commit $commit, Debian $release minbase, $(nproc) cores:"
printf '  %s\n' "${times[@]}" >&2
say "the root holds $(du -sxh "$target" | cut -f 1)"
if [ $result -eq 0 ]; then
  say "passed; the apt sources are as they were"
else
  say "failed"
fi
exit $result
