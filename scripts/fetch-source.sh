#!/usr/bin/env bash
# Fetches Debian source packages into third_party/ of the checkout, once per clone, and prints
# the directory of each (one line per package, in the order given).
#
# The sources come through an apt configuration of the project's own, kept in
# third_party/apt/: a source list naming each of the machine's Debian suites once, as deb-src
# with Debian's archive keyring, and lists and caches of its own. The machine's apt
# configuration is read, never changed.
#
#   scripts/fetch-source.sh tinyxml2 scite
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
third_party=$root/third_party
apt=$third_party/apt
keyring=/usr/share/keyrings/debian-archive-keyring.gpg

fail() {
  echo "fetch-source: $*" >&2
  exit 1
}

[ $# -gt 0 ] || fail "usage: fetch-source.sh PACKAGE..."
command -v dpkg-source >/dev/null || fail "dpkg-source is missing (Debian package dpkg-dev)"
[ -r "$keyring" ] || fail "cannot read Debian's archive keyring $keyring"

# "URI suite component..." for every deb entry of a Debian archive in the machine's sources,
# from one-line lists and deb822 files alike.
machine_suites() {
  local lists=() deb822=()
  [ -f /etc/apt/sources.list ] && lists+=(/etc/apt/sources.list)
  for f in /etc/apt/sources.list.d/*.list; do [ -f "$f" ] && lists+=("$f"); done
  for f in /etc/apt/sources.list.d/*.sources; do [ -f "$f" ] && deb822+=("$f"); done
  if [ ${#lists[@]} -gt 0 ]; then
    sed -e 's/#.*//' -e 's/\[[^]]*\]//' "${lists[@]}" |
      awk '$1 == "deb" && NF >= 4 { $1 = ""; print substr($0, 2) }'
  fi
  if [ ${#deb822[@]} -gt 0 ]; then
    for f in "${deb822[@]}"; do
      awk 'BEGIN { RS = ""; FS = "\n" }
           {
             types = uris = suites = comps = ""; enabled = 1
             for (i = 1; i <= NF; ++i) {
               line = $i; sub(/#.*/, "", line)
               if (match(line, /^[A-Za-z-]+:/) == 0) continue
               key = tolower(substr(line, 1, RLENGTH - 1)); value = substr(line, RLENGTH + 1)
               if (key == "types") types = value
               else if (key == "uris") uris = value
               else if (key == "suites") suites = value
               else if (key == "components") comps = value
               else if (key == "enabled" && value ~ /no/) enabled = 0
             }
             if (!enabled || (" " types " ") !~ / deb /) next
             n = split(uris, u, " "); m = split(suites, s, " ")
             for (a = 1; a <= n; ++a) for (b = 1; b <= m; ++b) print u[a], s[b], comps
           }' "$f"
    done
  fi
}

write_configuration() {
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/sources.list.d"
  local list
  list=$(machine_suites | awk '$1 ~ /debian/ {
           key = $1 " " $2
           if (!(key in comps)) { order[++n] = key; comps[key] = "" }
           for (i = 3; i <= NF; ++i) if ((" " comps[key] " ") !~ (" " $i " ")) comps[key] = comps[key] " " $i
         }
         END { for (i = 1; i <= n; ++i) print order[i] comps[order[i]] }')
  [ -n "$list" ] || fail "no Debian suite in /etc/apt/sources.list or /etc/apt/sources.list.d/"
  printf '%s\n' "$list" | awk -v keyring="$keyring" '{ print "deb-src [signed-by=" keyring "] " $0 }' \
    > "$apt/sources.list"
}

apt_options=(
  -o "Dir::Etc::SourceList=$apt/sources.list"
  -o "Dir::Etc::SourceParts=$apt/sources.list.d"
  -o "Dir::State::Lists=$apt/lists"
  -o "Dir::Cache=$apt/cache"
  -o "Acquire::Languages=none"
  -o "APT::Sandbox::User=$(id -un)"
  -o "Debug::NoLocking=true"
)

updated=0
update() {
  [ $updated -eq 0 ] || return 0
  write_configuration
  if ! apt-get "${apt_options[@]}" -qq update >"$apt/update.log" 2>&1; then
    cat "$apt/update.log" >&2
    fail "apt-get update with the source list $apt/sources.list failed"
  fi
  updated=1
}

mkdir -p "$third_party"
for package in "$@"; do
  stamp=$third_party/$package.fetched
  if [ -f "$stamp" ] && [ -d "$third_party/$(cat "$stamp")" ]; then
    echo "$third_party/$(cat "$stamp")"
    continue
  fi
  update
  work=$(mktemp -d "$third_party/.fetch-$package.XXXXXX")
  if ! (cd "$work" && apt-get "${apt_options[@]}" -qq source "$package" >apt-source.log 2>&1); then
    cat "$work/apt-source.log" >&2
    rm -rf "$work"
    fail "apt-get source $package failed"
  fi
  directory=$(cd "$work" && find . -mindepth 1 -maxdepth 1 -type d -name "$package-*" | head -n 1)
  [ -n "$directory" ] || { rm -rf "$work"; fail "apt-get source $package unpacked nothing"; }
  directory=${directory#./}
  rm -rf "${third_party:?}/$directory"
  mv "$work/$directory" "$third_party/$directory"
  rm -rf "$work"
  echo "$directory" > "$stamp"
  echo "$third_party/$directory"
done
