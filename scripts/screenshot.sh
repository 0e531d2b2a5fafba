#!/usr/bin/env bash
# Regenerates docs/sample-light.png and docs/sample-dark.png: the html preview of the sample
# script, rendered by headless Chromium. Installs Debian's chromium when it is missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VELMORIC_BUILD_DIR:-$root/build}

"$root/scripts/setup.sh"
if ! command -v chromium >/dev/null 2>&1; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "screenshot: chromium is missing (run as root to install it)" >&2
    exit 1
  fi
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends chromium
fi
"$root/scripts/build.sh" >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
flags=(--headless --disable-gpu --disable-quic --no-first-run --disable-background-networking
       --disable-component-update --disable-sync --hide-scrollbars --window-size=560,380)
# Chromium's sandbox does not start as root; a user keeps it.
if [ "$(id -u)" -eq 0 ]; then flags+=(--no-sandbox); fi

for theme in light dark; do
  option=()
  if [ "$theme" = dark ]; then option=(--dark); fi
  "$build/tools/velmoric" colour "${option[@]}" --format html "$root/examples/sample.velmoric" \
    > "$work/sample-$theme.html"
  chromium "${flags[@]}" --user-data-dir="$work/profile-$theme" \
    --screenshot="$work/sample-$theme.png" "file://$work/sample-$theme.html" 2>/dev/null
  mv "$work/sample-$theme.png" "$root/docs/sample-$theme.png"
  echo "docs/sample-$theme.png"
done
