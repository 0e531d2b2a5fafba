#!/usr/bin/env bash
# Runs a command with a small filesystem (a 1 MiB tmpfs) mounted at DIR and named by
# VELMORIC_SMALL_FILESYSTEM, for the tests of a start on a full disk, and unmounts it after.
# Where nothing can be mounted (not root, or a container that forbids it) the command runs
# without it and those tests are skipped.
#
#   scripts/with-small-filesystem.sh DIR COMMAND [ARGUMENTS...]
set -euo pipefail
dir=$1
shift
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
if mount -t tmpfs -o size=1m,mode=0777 velmoric-small "$dir" 2>/dev/null; then
  trap 'umount "$dir" 2>/dev/null || true' EXIT
  export VELMORIC_SMALL_FILESYSTEM=$dir
else
  echo "note: no small filesystem could be mounted at $dir: the full-disk tests are skipped" >&2
fi
"$@"
