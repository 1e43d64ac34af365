#!/bin/sh
# Differential run of two px2dspx executables: both convert the same pages, each in a directory of
# its own, and every output file, the standard output, the standard error and the exit code must be
# the same byte for byte.
#
# usage: scripts/differential.sh [--site] REF_EXE NEW_EXE [COUNT] [SEED]
#   COUNT random pages (default 10000) from px-genpage --random, seeds SEED (default 1) onwards,
#   plus the fuzz seeds and regressions of the conversion, the test fixtures, the examples and the
#   generated typical and detailed pages.
#   With --site, COUNT pages (default 2000) make one site in nested folders: a tenth of them the
#   generated pages of 4 to 1024 widgets, typical and detailed, round-robin, the rest random pages
#   of the seeds SEED onwards, and two more pages named alike but for letter case. A site map is
#   drawn from the pages' own values: point rows for some of their ords, as whole ords and as slot
#   paths, link rows for some button links, image rows for some picture references, and a row that
#   no page uses. Both executables convert the site with --out DIR SRC four times, without a map,
#   with --map, with --report, and with --strict and the map, and convert a few of its pages alone
#   with --report, without and with the map; every file of DIR, the standard output, the standard
#   error and the exit code of each run are compared.
# GENPAGE=path of px-genpage (default build/bench/bench/px-genpage, built when missing);
# JOBS=parallel conversions (default 6; --jobs of the site runs); KEEP=1 keeps the work directory
# and prints its path; OPTIONS=options given before every page in the page mode (such as --report
# or --strict).
# Exit code 0 when every page gives the same result with both, 1 on any difference, 2 on misuse.
set -eu

mode=pages
if [ "${1:-}" = --site ]; then
  mode=site
  shift
fi
if [ $# -lt 2 ]; then
  echo "usage: scripts/differential.sh [--site] REF_EXE NEW_EXE [COUNT] [SEED]" >&2
  exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
absolute() { case $1 in /*) echo "$1" ;; *) echo "$PWD/$1" ;; esac; }
ref=$(absolute "$1")
new=$(absolute "$2")
if [ "$mode" = site ]; then count=${3:-2000}; else count=${3:-10000}; fi
seed=${4:-1}
jobs=${JOBS:-6}
for exe in "$ref" "$new"; do
  [ -x "$exe" ] || { echo "differential.sh: $exe is not an executable" >&2; exit 2; }
done

genpage=${GENPAGE:-$root/build/bench/bench/px-genpage}
if [ ! -x "$genpage" ]; then
  echo "building $genpage" >&2
  cmake -S "$root" -B "$root/build/bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPX_BENCH=ON \
    -DPX_TESTS=OFF -DPX_WERROR=ON >/dev/null
  cmake --build "$root/build/bench" -j "$jobs" --target px-genpage >/dev/null
fi

work=$(mktemp -d /tmp/px2dspx-diff.XXXXXX)
if [ "${KEEP:-0}" = 1 ]; then
  echo "work directory: $work"
else
  trap 'rm -rf "$work"' EXIT INT TERM
fi

# The site mode, run from the work directory. The site is src: random pages in
# areaA/floorF/SEED/, fifty seeds a floor, generated pages as areaA/VARIANT/I_disp.px, the test
# fixtures' site at the top (its links name its pages from there) and their pages in fixtures/.
site_differential() {
  cd "$work"
  generated=$((count / 10))
  first=$seed
  left=$((count - generated))
  floor=0
  while [ "$left" -gt 0 ]; do
    n=$((left < 50 ? left : 50))
    "$genpage" --random "$first" "$n" "src/area$((floor % 8))/floor$((floor / 8))"
    first=$((first + n))
    left=$((left - n))
    floor=$((floor + 1))
  done
  variants=$("$root/bench/site_variants.sh" "$genpage" variants)
  i=0
  while [ "$i" -lt "$generated" ]; do
    for v in $variants; do
      [ "$i" -lt "$generated" ] || break
      mkdir -p "src/area$((i % 8))/$v"
      cp "variants/$v.px" "src/area$((i % 8))/$v/${i}_disp.px"
      if [ "$i" = 2 ]; then linked=area2/$v/2_disp.px; fi
      i=$((i + 1))
    done
  done
  # Both fail with OutputNameError, each naming the other.
  cp variants/typical16.px src/area0/Boiler_disp.px
  cp variants/typical16.px src/area0/boiler_disp.px
  cp -R "$root/tests/fixtures/site/." src/
  mkdir src/fixtures
  cp "$root"/tests/fixtures/*.px src/fixtures/
  find src -type f -print0 | LC_ALL=C sort -z > site_files
  files=$(tr -cd '\0' < site_files | wc -c)
  total=$(tr '\0' '\n' < site_files | grep -ci '\.px$')

  # values PATTERN [LIST]: the values of the attributes whose names match the extended pattern,
  # in any letter case, in the files of LIST (names ending in NUL; default site_files) in order,
  # each once; only printable ASCII values with no blank at either end and no entities but the
  # five named ones, which are decoded.
  values() {
    LC_ALL=C xargs -0 grep -ohiE " ($1)=\"[^\"]*\"" < "${2:-site_files}" | LC_ALL=C awk '
      { sub(/^ [^=]*="/, ""); sub(/"$/, "") }
      $0 == "" || /[^ -~]/ || /^ / || / $/ { next }
      { rest = $0; gsub(/&(amp|lt|gt|quot|apos);/, "", rest); if (rest ~ /&/) next }
      { gsub(/&lt;/, "<"); gsub(/&gt;/, ">"); gsub(/&quot;/, "\""); gsub(/&apos;/, "\047")
        gsub(/&amp;/, "\\&") }
      !seen[tolower($0)]++'
  }
  images='image|onimage|offimage|backgroundimage'
  printf 'variants/typical16.px\0' > typical_files
  # The map: the fixture map's rows, which its page uses (a whole ord and a slot path that both
  # match one ord among them), then rows of the site's values as KIND, FROM, TO and NOTE between
  # tabs, each field quoted, where no earlier row has the kind and FROM (letter case ignored):
  # points, button links and pictures of the generated pages (every one of them holds those of
  # the typical one), whole ords and slot paths of some of the site's ords, some of its links and
  # pictures, and a row no page uses.
  fixture_map=$root/tests/fixtures/site_map.csv
  if [ "$(head -n 1 "$fixture_map")" != kind,from,to,note ]; then
    echo "differential.sh: $fixture_map has other columns than kind,from,to,note" >&2
    exit 2
  fi
  {
    values ord typical_files | grep -F -m 3 'virtual:/' |
      awk '{ printf "point\t%s\t1234:AV-%d\tgenerated pages\n", $0, NR }'
    values navlink typical_files |
      awk -v linked="$linked" '{ printf "link\t%s\t%s\tgenerated pages\n", $0, linked }'
    values "$images" typical_files |
      awk '{ printf "image\t%s\trepjobfile:site/generated/image%d.bmp\tgenerated pages\n", $0, NR }'
    values ord > ords
    { grep -F -m 3 'slot:/' ords || true; awk 'NR % 7 == 1 && ++n <= 30' ords; } |
      awk '{ printf "point\t%s\t%d:AV-%d-P85\twhole ord\n", $0, 1000 + NR, NR }'
    awk 'index($0, "slot:/") {
        s = substr($0, index($0, "slot:/") + 5); sub(/\|.*/, "", s); print s }' ords |
      awk '!seen[$0]++ && ++n % 5 == 1 && ++kept <= 30' |
      awk '{ suffix = NR % 2 ? "-P87[3]" : ""
        printf "point\t%s\t%d:BV-%d%s\tslot path\n", $0, 2000 + NR, NR, suffix }'
    values navlink | awk 'NR % 3 == 1 && ++n <= 15' | awk -v linked="$linked" '{
      to = NR % 3 == 0 ? linked : NR % 3 == 1 ? "site/nowhere/" NR "_disp.px|main" \
        : "launch|notepad.exe " NR ".txt"
      printf "link\t%s\t%s\tbutton link\n", $0, to }'
    values "$images" | awk 'NR % 3 == 1 && ++n <= 20' |
      awk '{ printf "image\t%s\trepjobfile:site/mapped/image%d.bmp\tpicture\n", $0, NR }'
    printf 'point\t/Drivers/BacnetNetwork/unused/points/nowhere\t1:AV-1\tno page binds it\n'
  } | awk -F '\t' 'function q(s) { gsub(/"/, "\"\"", s); return "\"" s "\"" }
      FNR == NR { print; split($0, field, ","); seen[field[1] SUBSEP tolower(field[2])] = 1; next }
      !seen[$1 SUBSEP tolower($2)]++ { print $1 "," q($2) "," q($3) "," q($4) }' \
      "$fixture_map" - > site.csv
  rows=$(($(wc -l < site.csv) - 1))
  echo "site: $files files ($((count - generated)) random from seed $seed, $generated generated," \
    "2 named alike but for case, the fixtures), $total of them pages (.px)," \
    "$(du -sk src | cut -f1) KiB; map: $rows rows"

  # run_site LABEL OPTION...: each executable converts the site with the options into out, from
  # the same directory with the same arguments, and its side keeps in SIDE/LABEL the written out,
  # the standard output, the standard error and the exit code.
  find src | LC_ALL=C sort > sources
  labels=""
  run_site() {
    label=$1
    shift
    took=""
    for side in ref new; do
      eval "exe=\$$side"  # the executable of the side: $ref or $new
      mkdir -p "$side/$label"
      start=$(date +%s%N)
      status=0
      timeout 900 "$exe" --jobs "$jobs" --out out "$@" src > "$side/$label/stdout" \
        2> "$side/$label/stderr" || status=$?
      echo "exit $status" > "$side/$label/exit"
      if [ -e out ]; then mv out "$side/$label/out"; fi
      took="$took, $side $(( ($(date +%s%N) - start) / 1000000 )) ms"
      find src | LC_ALL=C sort | cmp -s - sources ||
        { echo "$label: $exe wrote among the sources"; exit 1; }
    done
    totals=$(grep -o '"totals": {[^}]*}' "ref/$label/out/report.json" 2>/dev/null |
      sed 's/"//g; s/totals: {//; s/}//')
    echo "$label (--out out${*:+ $*} src): reference $(cat "ref/$label/exit")," \
      "${totals:-no report}$took"
    labels="$labels $label"
  }
  run_site site
  run_site site-map --map site.csv
  if grep -q '^MapError' ref/site-map/stdout; then
    echo "the reference refuses the map: $(cat ref/site-map/stdout)" >&2
    exit 2
  fi
  unused=$(grep -o '{"line": [0-9]*, "kind"' ref/site-map/out/report.json | wc -l)
  echo "map rows no page used (reference): $unused of $rows"
  run_site site-report --report
  run_site site-strict-map --strict --map site.csv

  # Pages alone, in a directory each: the first of each generated variant, the fixtures' pages
  # and every so many others. run_alone LABEL OPTION...: as run_site, with SIDE/LABEL/N holding
  # the Nth page and its outputs, N.out its standard output and exit code, N.stderr its standard
  # error.
  tr '\0' '\n' < site_files | grep -i '\.px$' > site_pages
  { for v in $variants; do grep -m 1 "/$v/" site_pages || true; done
    grep '^src/fixtures/' site_pages || true
    awk -v step=$((total / 12 + 1)) 'NR % step == 0' site_pages; } > alone
  run_alone() {
    label=$1
    shift
    for side in ref new; do
      eval "exe=\$$side"
      n=0
      while IFS= read -r page; do
        n=$((n + 1))
        mkdir -p "$side/$label/$n"
        cp "$page" "$side/$label/$n/"
        status=0
        (cd "$side/$label/$n" && timeout 60 "$exe" "$@" "$(basename "$page")") \
          > "$side/$label/$n.out" 2> "$side/$label/$n.stderr" || status=$?
        echo "exit $status" >> "$side/$label/$n.out"
      done < alone
    done
    echo "$label ($* PAGE): $n pages alone"
    labels="$labels $label"
  }
  run_alone alone-report --report
  run_alone alone-report-map --report --map "$work/site.csv"

  diff -rq ref new > differences || true
  if [ ! -s differences ]; then
    echo "every run identical: the written files, standard output, standard error, exit codes"
    exit 0
  fi
  echo "differences ($(wc -l < differences) files):"
  for label in $labels; do
    pattern=" (ref|new)/${label}[/:]"
    found=$(grep -cE "$pattern" differences || true)
    if [ "$found" != 0 ]; then
      echo "  $label: $found"
      grep -m 3 -E "$pattern" differences | sed 's/^/    /'
    fi
  done
  exit 1
}
if [ "$mode" = site ]; then site_differential; fi

# Every page sits alone in a directory of its own, under the file name it came with: the output
# is written beside the input and named from it. Random pages' directories are their seeds.
pages=$work/pages
mkdir -p "$pages"
"$genpage" --random "$seed" "$count" "$pages"
add_file() {  # label file
  mkdir "$pages/$1-$(basename "$2")"
  cp "$2" "$pages/$1-$(basename "$2")/"
}
for f in "$root"/fuzz/seeds/convert/*; do add_file seed "$f"; done
for f in "$root"/fuzz/regressions/convert/*; do add_file regression "$f"; done
for f in "$root"/tests/fixtures/*.px; do add_file fixture "$f"; done
for f in "$root"/examples/*.px; do add_file example "$f"; done
while read -r widgets style name; do
  mkdir "$pages/genpage-$name"
  "$genpage" "$widgets" "$style" > "$pages/genpage-$name/$name"
done <<EOF
1 typical typical1_disp.px
16 typical typical16_dev.px
1024 typical typical1024_disp.px
1025 typical typical1025_disp.px
13 detailed detailed13.px
16 detailed detailed16_obj.px
1024 detailed detailed1024_disp.px
EOF
# Page directories are named by seeds and labels without blanks, so ls lists them one a line.
total=$(ls "$pages" | wc -l)

# Converts every page with one executable; beside each page directory DIR, DIR.out holds the
# standard output, the exit code and the files written, DIR.stderr the standard error.
convert_all() {  # side exe
  cp -R "$pages" "$work/$1"
  start=$(date +%s)
  ls "$pages" | xargs -P "$jobs" -n 50 sh -c '
    side=$1 exe=$2 options=$3
    shift 3
    for page do
      cd "$side/$page"
      set -- *
      status=0
      # shellcheck disable=SC2086 # the options are words of their own
      timeout 60 "$exe" $options "$1" > "../$page.out" 2> "../$page.stderr" || status=$?
      echo "exit $status" >> "../$page.out"
      written=$(ls | grep -vxF -- "$1" | sed -E "s/.*(\.dspx|\.dvtx|\.obtx|\.err).*/\1/")
      echo "wrote:" $written >> "../$page.out"
    done' convert "$work/$1" "$2" "${OPTIONS:-}"
  echo "$1: $(basename "$2") converted $total pages in $(( $(date +%s) - start )) s"
}
convert_all ref "$ref"
convert_all new "$new"

# Pages whose directories or records differ, from diff's lines "Files ref/P... and new/P...
# differ" and "Only in ref/P: ..." (P a page directory, or P.out and P.stderr its records).
cd "$work"
diff -rq ref new > differences || true
awk '{
    path = ($1 == "Files") ? $2 : $3
    sub(/^(ref|new)\//, "", path); sub(/[\/:].*/, "", path); sub(/\.(out|stderr)$/, "", path)
    if (!(path in seen)) { seen[path] = 1; print path }
  }' differences > differing_pages
differing=$(wc -l < differing_pages)

echo
echo "outcomes of the reference (exit code, error type or files written):"
awk 'function flush() {
       if (FILENAME != "") print "exit " status ", " (type != "" ? type : "wrote " wrote)
     }
     FNR == 1 { if (NR > 1) flush(); type = /^exit / ? "" : $1 }
     /^exit / { status = $2 }
     /^wrote:/ { sub(/^wrote: ?/, ""); wrote = $0 == "" ? "nothing" : $0 }
     END { flush() }' ref/*.out | sort | uniq -c | sort -rn

echo
echo "pages: $total; identical: $((total - differing)); differing: $differing"
if [ "$differing" -gt 0 ]; then
  head -n 5 differing_pages | while read -r page; do
    case $page in
      [0-9]*) how="px-genpage --random $page" ;;
      *) how="$(ls "pages/$page")" ;;
    esac
    echo "  $page ($how): $(grep -m1 -F -e "ref/$page/" -e "ref/$page." -e "ref/$page:" differences)"
  done
  exit 1
fi
exit 0
