#!/usr/bin/env bash
# The main job: set up, build, and show how the default rules colour the sample script.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" >/dev/null
"${VELMORIC_BUILD_DIR:-$root/build}/tools/velmoric" colour "$root/examples/sample.velmoric"
