# shellcheck shell=bash
# The Windows build tree of one architecture, configured alike by scripts/test-windows.sh and
# scripts/release.sh, so that the tests and the release build the same package in the same
# folder. Sourced, with root set to the project's folder.

# windows_tree ARCH (x64, x86 or arm64): sets triple, the processor of the clang toolchain
# file, and build, the tree's folder: $VELMORIC_WINDOWS_BUILD_DIR (x64),
# $VELMORIC_WINDOWS_X86_BUILD_DIR or $VELMORIC_WINDOWS_ARM64_BUILD_DIR, else build-windows,
# build-windows-x86 or build-windows-arm64 in the project's folder.
windows_tree() {
  case $1 in
    x64) triple=x86_64 build=${VELMORIC_WINDOWS_BUILD_DIR:-$root/build-windows} ;;
    x86) triple=i686 build=${VELMORIC_WINDOWS_X86_BUILD_DIR:-$root/build-windows-x86} ;;
    arm64) triple=aarch64 build=${VELMORIC_WINDOWS_ARM64_BUILD_DIR:-$root/build-windows-arm64} ;;
    *)
      echo "$(basename "$0" .sh): unknown architecture $1 (x64, x86 or arm64)" >&2
      return 2
      ;;
  esac
}

# windows_sources: sets up the Windows builds (scripts/setup-windows.sh) and sets toolchain,
# tinyxml2 and scite to the folders that windows_configure takes: the toolchain and tinyxml2's
# source, which the set-up prints as its last two lines, and Scintilla's and Lexilla's.
windows_sources() {
  local folders
  folders=$("$root/scripts/setup-windows.sh" | tail -n 2)
  toolchain=$(sed -n 1p <<<"$folders")
  tinyxml2=$(sed -n 2p <<<"$folders")
  scite=$("$root/scripts/fetch-scite.sh")
}

# windows_configure TOOLCHAIN TINYXML2 SCITE [CMAKE_ARGUMENT...]: configures $build for
# $triple at the level the packages ship with, from the toolchain and tinyxml2 folders that
# scripts/setup-windows.sh prints and the sources that scripts/fetch-scite.sh prints. The
# package's entries name no address unless the arguments give one: a tree configured before
# keeps none of its own.
windows_configure() {
  local toolchain=$1 tinyxml2=$2 scite=$3
  shift 3
  cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/clang-windows-$triple.cmake" \
    -DVELMORIC_WINDOWS_TOOLCHAIN="$toolchain" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELMORIC_TINYXML2_SOURCE="$tinyxml2" -DVELMORIC_SCITE_SOURCE="$scite" \
    -DVELMORIC_RELEASE_URL= -DVELMORIC_HOMEPAGE= "$@" >/dev/null
}
