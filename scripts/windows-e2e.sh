#!/bin/sh
# The Windows build under Wine against the native build: both convert the same pages, each in a
# directory of its own, and the written files, the printed lines and the exit codes must be the
# same byte for byte; so must dspx-inspect's listing of each written file. A page named with
# non-ASCII letters is converted too, and an error line that names one.
#
# usage: scripts/windows-e2e.sh NATIVE_BUILD WINDOWS_BUILD
#   the build trees of the two (px2dspx and dspx-inspect are found in either by name).
# WINE=the loader (default /usr/lib/wine/wine64); WINEPREFIX defaults to WINDOWS_BUILD/wineprefix.
set -eu
if [ $# -ne 2 ]; then
  echo "usage: scripts/windows-e2e.sh NATIVE_BUILD WINDOWS_BUILD" >&2
  exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
native=$(cd "$1" && pwd)
windows=$(cd "$2" && pwd)
wine=${WINE:-/usr/lib/wine/wine64}
export WINEPREFIX="${WINEPREFIX:-$windows/wineprefix}" WINEDEBUG=-all LC_ALL=C.UTF-8

find_program() { # DIR NAME
  found=$(find "$1/src" -name "$2" -type f | head -n 1)
  [ -n "$found" ] || { echo "windows-e2e.sh: no $2 in $1" >&2; exit 2; }
  echo "$found"
}
native_px=$(find_program "$native" px2dspx)
native_inspect=$(find_program "$native" dspx-inspect)
windows_px=$(find_program "$windows" px2dspx.exe)
windows_inspect=$(find_program "$windows" dspx-inspect.exe)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/pages" "$work/native" "$work/windows"
cp "$root"/fuzz/seeds/convert/* "$root"/fuzz/regressions/convert/* "$root"/tests/fixtures/*.px \
  "$work/pages/"
cp "$root/examples/plant_disp.px" "$work/pages/example_disp.px"
cp "$root/examples/plant_disp.px" "$work/pages/Kesselhaus_Übersicht_disp.px"

# run SIDE NAME: converts one page in SIDE's directory, then lists what it wrote.
run() {
  dir="$work/$1/$2.d"
  mkdir -p "$dir"
  cp "$work/pages/$2" "$dir/"
  if [ "$1" = native ]; then px="$native_px" inspect="$native_inspect" loader=""
  else px="$windows_px" inspect="$windows_inspect" loader="$wine"; fi
  code=0
  (cd "$dir" && $loader "$px" --report "$2" >../"$2.out" 2>../"$2.err") || code=$?
  echo "$code" >"$work/$1/$2.code"
  for written in "$dir"/*; do
    case $written in *"/$2") continue ;; esac
    (cd "$dir" && $loader "$inspect" "$(basename "$written")" >>../"$2.list" 2>&1) || true
  done
}

failed=0
count=0
for page in "$work"/pages/*; do
  name=$(basename "$page")
  run native "$name"
  run windows "$name"
  count=$((count + 1))
done
# An error line naming a missing page with non-ASCII letters.
for side in native windows; do
  if [ $side = native ]; then px="$native_px" loader=""; else px="$windows_px" loader="$wine"; fi
  code=0
  (cd "$work/$side" && $loader "$px" "Fehlt_Übersicht_disp.px" >missing.out 2>&1) || code=$?
  echo "$code" >>"$work/$side/missing.out"
done

if ! diff -r "$work/native" "$work/windows" >"$work/diff.txt"; then
  echo "windows-e2e.sh: the Windows build differs from the native one:" >&2
  head -n 40 "$work/diff.txt" >&2
  failed=1
fi
[ -f "$work/windows/Kesselhaus_Übersicht_disp.px.d/kesselhaus_Übersicht.dspx" ] || {
  echo "windows-e2e.sh: no kesselhaus_Übersicht.dspx written under Wine" >&2
  failed=1
}
grep -q 'FileNotFoundError: no file at "Fehlt_Übersicht_disp.px"' "$work/windows/missing.out" || {
  echo "windows-e2e.sh: the error line under Wine does not name the page in UTF-8" >&2
  failed=1
}
if [ $failed -eq 0 ]; then
  echo "windows-e2e.sh: $((count + 1)) runs the same under Wine as natively"
fi
exit $failed
