#!/bin/sh
# Differential run of two px2dspx executables: both convert the same pages, each in a directory of
# its own, and every output file, the standard output, the standard error and the exit code must be
# the same byte for byte.
#
# usage: scripts/differential.sh REF_EXE NEW_EXE [COUNT] [SEED]
#   COUNT random pages (default 10000) from px-genpage --random, seeds SEED (default 1) onwards,
#   plus the fuzz seeds and regressions of the conversion, the test fixtures, the examples and the
#   generated typical and detailed pages.
# GENPAGE=path of px-genpage (default build/bench/bench/px-genpage, built when missing);
# JOBS=parallel conversions (default 6); KEEP=1 keeps the work directory and prints its path;
# OPTIONS=options given before every page (such as --report or --strict).
# Exit code 0 when every page gives the same result with both, 1 on any difference, 2 on misuse.
set -eu

if [ $# -lt 2 ]; then
  echo "usage: scripts/differential.sh REF_EXE NEW_EXE [COUNT] [SEED]" >&2
  exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
absolute() { case $1 in /*) echo "$1" ;; *) echo "$PWD/$1" ;; esac; }
ref=$(absolute "$1")
new=$(absolute "$2")
count=${3:-10000}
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
