#!/usr/bin/env bash
# The main job: set up, build, and show how the default rules colour the sample script, then
# where the tool is and what to run next.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VELMORIC_BUILD_DIR:-$root/build}
"$root/scripts/setup.sh"

# The build's output is long and says nothing a user needs while it works; it is kept for a
# failure, which names it.
log=$(mktemp --suffix=.log "${TMPDIR:-/tmp}/velmoric-build.XXXXXX")
echo "main: building into $build, about a minute the first time"
if ! "$root/scripts/build.sh" >"$log" 2>&1; then
  tail -n 20 "$log" >&2
  echo "main: the build failed; its whole output is in $log" >&2
  exit 1
fi
rm -f "$log"

# Paths as the user can type them from here.
here() { case $1 in "$PWD"/*) echo "${1#"$PWD"/}" ;; *) echo "$1" ;; esac; }
tool=$(here "$build/tools/velmoric")
sample=$(here "$root/examples/sample.velmoric")

echo
echo "== $sample, coloured by the plug-in with its built-in rules (light mode) =="
echo
"$build/tools/velmoric" colour "$root/examples/sample.velmoric"
echo
echo "== Each colour is a style of the rules in Velmoric.xml. The tool: $tool =="
echo "Next:"
echo "  # which rule gave each word of line 9 its colour:"
echo "  $tool explain --line 9 $sample"
echo "  # build and check the zips to install in Notepad++ (README.md, \"Installing\"):"
echo "  bash $(here "$root/scripts/release.sh")"
