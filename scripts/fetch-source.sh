#!/usr/bin/env bash
# Fetches Debian source packages into third_party/ of the checkout, once per clone, and prints
# the directory of each (one line per package, in the order given).
#
# With --download, the package's files (.dsc and tarballs, checked against Debian's signed
# index) are downloaded, left packed, into third_party/PACKAGE.download/, and that
# directory is printed: for a source of which a build needs only a few folders. With
# --version, only the version that would be fetched is printed, and nothing is downloaded.
#
# The sources come through an apt configuration of the project's own, kept in
# third_party/apt/: a source list naming each of the machine's Debian suites once, as deb-src
# with Debian's archive keyring, and lists and caches of its own. The machine's apt
# configuration is read, never changed.
#
#   scripts/fetch-source.sh tinyxml2 scite
#   scripts/fetch-source.sh --download llvm-toolchain-19
#   scripts/fetch-source.sh --version mingw-w64 llvm-toolchain-19
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
third_party=$root/third_party
apt=$third_party/apt
keyring=/usr/share/keyrings/debian-archive-keyring.gpg

# shellcheck source=lib/common.sh
source "$(dirname "$0")/lib/common.sh"

mode=unpack
case ${1-} in
--download | --version)
  mode=${1#--}
  shift
  ;;
esac
[ $# -gt 0 ] || fail "usage: fetch-source.sh [--download | --version] PACKAGE..."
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

# The version apt would fetch: the highest of those the suites offer, in Debian's order of
# versions (where 1:2 is above 3 and 2~rc below 2).
source_version() {
  update
  local version='' candidate
  while read -r candidate; do
    if [ -z "$version" ] || dpkg --compare-versions "$candidate" gt "$version"; then
      version=$candidate
    fi
  done < <(apt-cache "${apt_options[@]}" showsrc --only-source "$1" 2>/dev/null |
    awk '/^Version:/ { print $2 }')
  [ -n "$version" ] || fail "no source package $1 in $apt/sources.list"
  echo "$version"
}

if [ "$mode" = version ]; then
  for package in "$@"; do source_version "$package"; done
  exit 0
fi

if [ "$mode" = download ]; then
  for package in "$@"; do
    target=$third_party/$package.download
    if [ -f "$target/complete" ]; then
      echo "$target"
      continue
    fi
    update
    work=$(mktemp -d "$third_party/.download-$package.XXXXXX")
    if ! (cd "$work" && apt-get "${apt_options[@]}" -qq source --download-only "$package" \
      >apt-source.log 2>&1); then
      cat "$work/apt-source.log" >&2
      rm -rf "$work"
      fail "apt-get source --download-only $package failed"
    fi
    rm -f "$work/apt-source.log"
    touch "$work/complete"
    rm -rf "$target"
    mv -T "$work" "$target"
    echo "$target"
  done
  exit 0
fi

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
