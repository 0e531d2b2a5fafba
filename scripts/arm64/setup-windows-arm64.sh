#!/usr/bin/env bash
# Installs, from Debian's packages and only when missing, what running ARM64 Windows programs
# on this x86-64 machine needs (debootstrap, qemu-user-static and binfmt-support, Xvfb), and
# builds once per machine an ARM64 Debian root with the ARM64 Wine in it, for
# scripts/arm64/run-windows-arm64.sh. Prints the root's folder last:
#
#   export VELMORIC_ARM64_WINE_ROOT=$(scripts/arm64/setup-windows-arm64.sh | tail -n 1)
#
# Debian has no x86-64 package of an ARM64 Wine; its arm64 wine64 runs here through qemu-user,
# with the arm64 libraries it links. The root is made by debootstrap (minbase; its libc-bin has
# the C.UTF-8 locale) from the mirror and suites of the machine's own apt sources (the release,
# its -updates and -security), with wine64, which depends on the X client libraries its
# message boxes need, and fontconfig; the machine's apt configuration is read, never changed.
# Its folder is a cache outside the clone, ${XDG_CACHE_HOME:-~/.cache}/velmoric-arm64-wine/
# (or VELMORIC_ARM64_WINE_CACHE), named by the release, the arm64 wine64 version that the
# suites offer and the other packages asked for, so that a second run, in any clone, builds
# nothing; the cache's file current names the root that run-windows-arm64.sh uses when
# VELMORIC_ARM64_WINE_ROOT is not set. A build happens in a temporary folder beside it and is
# moved in only once it is complete and a small ARM64 program, built with the clang toolchain
# of scripts/setup-clang-windows.sh, has run in it through run-windows-arm64.sh and shown what
# it should: its arguments, a file it made in the current folder with a name beyond ASCII, a
# message box on a virtual display, its exit status. Needs root: debootstrap, the mounts and
# binfmt_misc are root's.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)

# shellcheck source=../lib/common.sh
source "$(dirname "$0")/../lib/common.sh"

"$root/scripts/install-packages.sh" setup-windows-arm64 \
  debootstrap qemu-user-static binfmt-support debian-archive-keyring xvfb xauth
[ "$(id -u)" -eq 0 ] || fail "needs root, for debootstrap, its mounts and binfmt_misc"
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
# binfmt-support imports qemu-user-static's formats by a trigger; a qemu-user-static installed
# before it was has none.
[ -e /var/lib/binfmts/qemu-aarch64 ] || update-binfmts --import qemu-aarch64 >/dev/null ||
  fail "cannot import qemu-aarch64 into binfmt-support"

release=$(. /etc/os-release && echo "${VERSION_CODENAME-}")
case $release in '' | *[!a-z]*) fail "cannot tell the Debian release from /etc/os-release" ;; esac

# "URI SUITE COMPONENT..." for each of the release's suites that the machine's apt sources
# name, whatever their format: apt itself reads them.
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
[ -n "$mirror" ] || fail "the machine's apt sources name no suite $release"
sources=$(awk -v keyring="$keyring" '{ print "deb [signed-by=" keyring "] " $0 }' <<<"$suites")

cache_root=${VELMORIC_ARM64_WINE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/velmoric-arm64-wine}
[ ! -L "$cache_root" ] || fail "$cache_root is a link; not following it"
mkdir -p "$cache_root"
# Two set-ups at once would build twice, and share the package lists below.
[ ! -L "$cache_root/.lock" ] || fail "$cache_root/.lock is a link; not following it"
exec {lock}>>"$cache_root/.lock"
flock "$lock"

# Writes its standard input to FILE, replacing it whole: a new file beside it, renamed over it.
replace() {
  local new
  new=$(mktemp "$(dirname "$1")/.new.XXXXXX")
  cat >"$new"
  chmod 0644 "$new"
  mv -f "$new" "$1"
}

# A log's text with its control characters shown as '?', for the terminal.
printable() {
  LC_ALL=C.UTF-8 sed 's/[[:cntrl:]]/?/g'
}

# The wine64 that the root would get: an apt configuration of our own, for arm64, over the
# same suites, with lists of its own in the cache.
apt=$cache_root/apt
mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/sources.list.d"
printf '%s\n' "$sources" | replace "$apt/sources.list"
replace "$apt/status" </dev/null
apt_options=(
  -o "Dir::Etc::SourceList=$apt/sources.list"
  -o "Dir::Etc::SourceParts=$apt/sources.list.d"
  -o "Dir::State::Lists=$apt/lists"
  -o "Dir::State::status=$apt/status"
  -o "Dir::Cache=$apt/cache"
  -o "APT::Architecture=arm64"
  -o "APT::Architectures::=arm64"
  -o "Acquire::Languages=none"
  -o "APT::Sandbox::User=root"
  -o "Debug::NoLocking=true"
)
if ! apt-get "${apt_options[@]}" -qq update >"$apt/update.log" 2>&1; then
  printable <"$apt/update.log" >&2
  fail "apt-get update for arm64 with the source list $apt/sources.list failed"
fi
wine_version=$(apt-cache "${apt_options[@]}" policy wine64 | awk '$1 == "Candidate:" { print $2 }')
case $wine_version in '' | '(none)') fail "the suites offer no arm64 wine64" ;; esac
# What the root holds besides wine64. fontconfig brings fc-cache, whose caches of the root's
# fonts, made once here, spare every Wine start a scan of them; without them, the ARM64
# fontconfig would write its own over the machine's caches, which share their names.
extra_packages=(fontconfig)
# An epoch ("1:") is left out of the name, as a ':' has no place in a path list.
key=${release}_wine64-${wine_version#*:}$(printf '_%s' "${extra_packages[@]}")
case $key in *[!A-Za-z0-9._+~-]*) fail "unexpected wine64 version: $wine_version" ;; esac

cache=$cache_root/$key
# Replaced whole: run-windows-arm64.sh reads it at every call.
set_current() {
  echo "$key" | replace "$cache_root/current"
}
if [ -f "$cache/complete" ]; then
  set_current
  echo "$cache/root"
  exit 0
fi

# The check that lets a root into the cache builds its program with the clang toolchain.
toolchain=$("$root/scripts/setup-clang-windows.sh" | tail -n 1)

work=$(mktemp -d "$cache_root/.build-$key.XXXXXX")
# Each step runs in a process group of its own, so that, should this script stop early, the
# group ends whole (debootstrap, dpkg, Wine) before the folder goes. Every mount of the build
# is made in a mount namespace of its own, which ends with its processes: none is left in the
# folder for the removal to go through.
running=
stop_step() {
  [ -n "$running" ] || return 0
  kill -TERM -- "-$running" 2>/dev/null || true
  wait "$running" 2>/dev/null || true
  running=
}
trap 'stop_step; rm -rf --one-file-system "$work"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP
out=$work/$key
target=$out/root
mkdir -p "$target"

start=$(date +%s)
log() {
  echo "setup-windows-arm64: [$(($(date +%s) - start)) s] $*" >&2
}

# Runs a command with its output in the log NAME.log, and returns its status.
logged() {
  local name=$1 status=0
  shift
  set -m
  "$@" </dev/null >"$work/$name.log" 2>&1 &
  running=$!
  set +m
  wait "$running" || status=$?
  running=
  return $status
}

# Runs a build step with its output in a log, shown only when the step fails.
step() {
  local name=$1
  if ! logged "$@"; then
    tail -n 40 "$work/$name.log" | printable >&2
    fail "$name failed (log above)"
  fi
}

# Runs a command with ARM64 programs runnable and its mounts private to it.
isolated() {
  "$root/scripts/arm64/with-arm64-wine.sh" unshare --mount --propagation private -- "$@"
}

# Runs a command inside the root, with /proc and the few devices that apt and dpkg use.
in_root() {
  isolated bash -c '
    set -e
    target=$1
    shift
    mount -t proc proc "$target/proc"
    mount -t tmpfs -o mode=0755 dev "$target/dev"
    for device in null zero full random urandom tty; do
      : >"$target/dev/$device"
      mount --bind "/dev/$device" "$target/dev/$device"
    done
    ln -s /proc/self/fd "$target/dev/fd"
    mkdir "$target/dev/pts" "$target/dev/shm"
    exec chroot "$target" "$@"' _ "$target" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin \
    DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8 "$@"
}

# debootstrap's own log has the cause of a failure; it goes with the folder.
bootstrap() {
  isolated debootstrap --arch=arm64 --variant=minbase --keyring="$keyring" \
    "$release" "$target" "$mirror" ||
    { tail -n 20 "$target/debootstrap/debootstrap.log" 2>/dev/null; return 1; }
}

log "debootstrap of an arm64 $release from $mirror"
step debootstrap bootstrap

log "wine64 $wine_version"
printf '%s\n' "$sources" | replace "$target/etc/apt/sources.list"
# No service of a package starts in the root.
printf '#!/bin/sh\nexit 101\n' | replace "$target/usr/sbin/policy-rc.d"
chmod 0755 "$target/usr/sbin/policy-rc.d"
step apt-update in_root apt-get -qq update
step wine64 in_root apt-get install -y -qq --no-install-recommends "wine64=$wine_version" \
  "${extra_packages[@]}"
[ -d "$target/var/cache/fontconfig" ] || fail "fontconfig made no caches in the root"
step installed in_root dpkg-query -W -f='${Version}' wine64
installed=$(cat "$work/installed.log")
[ "$installed" = "$wine_version" ] || fail "the root got wine64 $installed, not $wine_version"
step apt-clean in_root apt-get clean
rm -f "$target/usr/sbin/policy-rc.d"
# The package lists, some 20 MB, are read by nothing after.
find "$target/var/lib/apt/lists" -mindepth 1 -delete
step packages in_root dpkg-query -W -f='${Package} ${Version}\n'
mv "$work/packages.log" "$out/packages"
printf 'release %s\nmirror %s\nwine64 %s\nqemu-user-static %s\n' "$release" "$mirror" \
  "$wine_version" "$(dpkg-query -W -f='${Version}' qemu-user-static)" >"$out/versions"

log "checking the ARM64 Wine"
check=$work/check
mkdir -p "$check/run"
step check-compile /usr/lib/llvm-22/bin/clang --config="$toolchain/aarch64-w64-mingw32.cfg" \
  -std=c11 -O2 -Wall -Wextra -Werror -municode -static -o "$check/check.exe" "$root/scripts/arm64/check-arm64-wine.c"

# The program runs as the tests run it: a prefix of its own made by wineboot, a virtual
# display, a UTF-8 locale, and everything inside one set-up of binfmt_misc.
# A WINEARCH=win32 of the caller's (the x86 tests set it) would make a prefix that no ARM64
# program runs in.
export WINEPREFIX=$check/prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" \
  LANG=C.UTF-8 LC_ALL=C.UTF-8 VELMORIC_ARM64_WINE_ROOT=$target
run_check() {
  local run=$1/scripts/arm64/run-windows-arm64.sh check=$2 status=0
  "$run" wineboot --init && "$run" wineserver -w &&
    (cd "$check/run" && xvfb-run -a "$run" "$check/check.exe" 'two words' 'ü') \
      >"$check/output" || status=$?
  "$run" wineserver -k 2>/dev/null || true
  "$run" wineserver -w || true
  echo "$status" >"$check/status"
}
logged check-run "$root/scripts/arm64/with-arm64-wine.sh" \
  bash -c "$(declare -f run_check); run_check \"\$@\"" _ "$root" "$check" || true
expected="arm64 0.50 [two words] [ü]
message box: answered"
output=$(tr -d '\r' <"$check/output" 2>/dev/null || true)
status=$(cat "$check/status" 2>/dev/null || echo none)
if [ "$status" != 7 ] || [ "$output" != "$expected" ] || [ ! -f "$check/run/grüße-日本.txt" ]; then
  tail -n 40 "$work/check-run.log" | printable >&2
  printf 'printed: %s\nexit status: %s\nfiles: %s\n' "$output" "$status" "$(ls "$check/run")" |
    printable >&2
  fail "the ARM64 Wine failed its check (log above)"
fi

touch "$out/complete"
rm -rf --one-file-system "$cache"
mv -T "$out" "$cache"
set_current
log "built $cache"
echo "$cache/root"
