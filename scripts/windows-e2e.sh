#!/bin/sh
# The Windows build under Wine against the native build: both convert the same pages, each in a
# directory of its own, and the written files, the printed lines and the exit codes must be the
# same byte for byte; so must dspx-inspect's listing of each written file. A page named with
# non-ASCII letters is converted too, and an error line that names one. Then both run the fixture
# site, with a folder and a page named with non-ASCII letters, with --out: every written file
# (outputs, previews, report.json, index.html), the printed lines and the exit code must be the
# same; given as "site", the Windows walk writes "\" below it where the native one writes "/",
# and that is the only difference allowed. Last, under Wine alone, a site with pages and a folder
# named as Windows names devices, and a page more than 260 characters below the top.
#
# usage: scripts/windows-e2e.sh NATIVE_BUILD WINDOWS_BUILD
#   the build trees of the two (px2dspx in src/cli, dspx-inspect in src/inspect of each).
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

find_program() { # DIR FOLDER NAME: the program where its build puts it
  found="$1/src/$2/$3"
  [ -f "$found" ] || { echo "windows-e2e.sh: no $found" >&2; exit 2; }
  echo "$found"
}
native_px=$(find_program "$native" cli px2dspx)
native_inspect=$(find_program "$native" inspect dspx-inspect)
windows_px=$(find_program "$windows" cli px2dspx.exe)
windows_inspect=$(find_program "$windows" inspect dspx-inspect.exe)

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

# run_site SIDE NAME SRC: the site run with --out in SIDE's directory NAME, the source given as SRC.
run_site() {
  dir="$work/sites/$1-$2"
  mkdir -p "$dir"
  cp -R "$work/site" "$dir/site"
  if [ "$1" = native ]; then px="$native_px" loader=""; else px="$windows_px" loader="$wine"; fi
  code=0
  (cd "$dir" && $loader "$px" --jobs 4 --out out "$3" >printed.txt 2>&1) || code=$?
  echo "$code" >>"$dir/printed.txt"
  rm -rf "$dir/site"
}
cp -R "$root/tests/fixtures/site" "$work/site"
mkdir -p "$work/site/Gebäude"
cp "$root/examples/plant_disp.px" "$work/site/Gebäude/Kesselhaus_Übersicht_disp.px"
run_site native slash site/
run_site windows slash site/
run_site native plain site
run_site windows plain site

failed=0
# The source's own separator is kept: the same files and lines, byte for byte.
if ! diff -r "$work/sites/native-slash" "$work/sites/windows-slash" >"$work/site-diff.txt"; then
  echo "windows-e2e.sh: the site run given \"site/\" differs under Wine:" >&2
  head -n 40 "$work/site-diff.txt" >&2
  failed=1
fi
# Given as "site": in the Windows texts (the map draft's first uses among them), each page's path
# has a backslash between its parts (two in JSON); with those paths written as natively, the texts
# must be the same. No output path
# holds one, and the other files are the same byte for byte.
texts="out/report.json out/index.html out/map-draft.csv printed.txt"
(cd "$work" && find site -type f -iname '*.px') >"$work/site-pages.txt"
if grep -q '"output": "[^"]*\\' "$work/sites/windows-plain/out/report.json"; then
  echo "windows-e2e.sh: an output path in report.json has a backslash under Wine" >&2
  failed=1
fi
grep -q '"source": "site\\\\Gebäude\\\\Kesselhaus_Übersicht_disp.px", "output": "Gebäude/kesselhaus_Übersicht.dspx"' \
  "$work/sites/windows-plain/out/report.json" || {
  echo "windows-e2e.sh: report.json under Wine lacks the non-ASCII page with its separators" >&2
  failed=1
}
for file in $texts; do
  perl -e 'open my $list, "<", shift or die; my @pages = map { chomp; $_ } <$list>;
    local $/; my $text = <STDIN>;
    for my $page (@pages) {
      (my $json = $page) =~ s{/}{\\\\}g;
      (my $windows = $page) =~ s{/}{\\}g;
      $text =~ s/\Q$json\E/$page/g;
      $text =~ s/\Q$windows\E/$page/g;
    }
    print $text' "$work/site-pages.txt" <"$work/sites/windows-plain/$file" >"$work/windows-plain.txt"
  if ! cmp -s "$work/sites/native-plain/$file" "$work/windows-plain.txt"; then
    echo "windows-e2e.sh: $file of the site run given \"site\" differs under Wine:" >&2
    diff "$work/sites/native-plain/$file" "$work/windows-plain.txt" | head -n 20 >&2
    failed=1
  fi
done
if ! diff -r -x report.json -x index.html -x map-draft.csv -x printed.txt \
  "$work/sites/native-plain" "$work/sites/windows-plain" >"$work/site-diff.txt"; then
  echo "windows-e2e.sh: the site run given \"site\" wrote other files under Wine:" >&2
  head -n 40 "$work/site-diff.txt" >&2
  failed=1
fi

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
# Names Windows keeps for devices, and a page more than 260 characters below the top: under Wine
# the reserved ones are failed entries that say why, nothing is written into a device, and the
# deep page is converted.
deep=$(printf '%050d/%050d/%050d/%050d/%050d' 1 2 3 4 5)
mkdir -p "$work/devices/site/aux" "$work/devices/site/$deep"
for page in con.px nul_disp.px aux/a_disp.px ok_disp.px "$deep/deep_disp.px"; do
  cp "$root/examples/plant_disp.px" "$work/devices/site/$page"
done
code=0
(cd "$work/devices" && "$wine" "$windows_px" --out out site >printed.txt 2>&1) || code=$?
echo "exit $code" >>"$work/devices/printed.txt"
cat >"$work/devices/expected.txt" <<'EOF'
site\aux: FileReadError: "site\aux" is a reserved name on Windows; it cannot be read
site\con.px: FileReadError: "site\con.px" is a reserved name on Windows; it cannot be read
site\nul_disp.px: FileCreateError: Cannot create file "out/nul.dspx". The name is reserved for a device on Windows
exit 1
EOF
if ! cmp -s "$work/devices/expected.txt" "$work/devices/printed.txt"; then
  echo "windows-e2e.sh: names kept for devices are not failed entries under Wine:" >&2
  diff "$work/devices/expected.txt" "$work/devices/printed.txt" | head -n 20 >&2
  failed=1
fi
[ -f "$work/devices/out/ok.dspx" ] && [ -f "$work/devices/out/$deep/deep.dspx" ] || {
  echo "windows-e2e.sh: the pages beside the reserved names, or the deep one, not written" >&2
  failed=1
}

if [ $failed -eq 0 ]; then
  echo "windows-e2e.sh: $((count + 1)) runs and two site runs the same under Wine as natively;"
  echo "windows-e2e.sh: names kept for devices refused and a deep page converted under Wine"
fi
exit $failed
