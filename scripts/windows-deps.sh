#!/bin/sh
# Builds expat for 64-bit Windows from Debian's expat source package, in the build tree:
# scripts/windows-deps.sh DIR unpacks the source under DIR/src and installs into DIR/prefix.
set -eu
dir=$(mkdir -p "$1" && cd "$1" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
[ -f "$dir/prefix/lib/libexpat.a" ] && exit 0
mkdir -p "$dir/src"
if ! ls -d "$dir"/src/expat-*/ >/dev/null 2>&1; then
  # The newest version apt knows first; a mirror may serve only some of them.
  for version in $(apt-cache showsrc expat | sed -n 's/^Version: //p' | sort -r -V -u); do
    (cd "$dir/src" && apt-get source -qq "expat=$version" >/dev/null 2>&1) && break
    echo "expat $version: no source to be had, trying an older one" >&2
  done
fi
source_dir=$(ls -d "$dir"/src/expat-*/ | head -n 1)
# The package keeps the library's own build beside its Debian files, in expat/ or at the top.
[ -f "$source_dir/expat/CMakeLists.txt" ] && source_dir="$source_dir/expat"
# Debian's fixes test "XML_DTD == 1", the value its own build defines; the CMake template
# defines the name empty, so it is given the same value here.
sed -i 's/^#cmakedefine XML_DTD$/#cmakedefine XML_DTD 1/' "$source_dir/expat_config.h.cmake"
cmake -S "$source_dir" -B "$dir/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_INSTALL_PREFIX="$dir/prefix" -DEXPAT_SHARED_LIBS=OFF -DEXPAT_BUILD_TOOLS=OFF \
  -DEXPAT_BUILD_EXAMPLES=OFF -DEXPAT_BUILD_TESTS=OFF -DEXPAT_BUILD_DOCS=OFF \
  -DEXPAT_BUILD_PKGCONFIG=OFF >/dev/null
cmake --build "$dir/build" -j "${JOBS:-4}" >/dev/null
cmake --install "$dir/build" >/dev/null
