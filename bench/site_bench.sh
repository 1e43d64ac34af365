#!/bin/sh
# Whole-site figures: a generated site of 2,000 pages of mixed sizes converted with --jobs 1,
# with --jobs 8, and page by page with find | xargs -P8; wall times, the speed-ups against the
# targets, and the peak memory of each run.
#
# usage: bench/site_bench.sh [BUILD_DIR]   (BUILD_DIR defaults to build/bench, as made by make bench)
# PAGES=N sets the number of pages (default 2000), RUNS=N the runs of each, of which the fastest
# counts (default 3; the machine is shared).
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/bench}" && pwd)
count=${PAGES:-2000}
runs=${RUNS:-3}
px=$build/src/cli/px2dspx
genpage=$build/bench/px-genpage
for tool in "$px" "$genpage"; do
  if [ ! -x "$tool" ]; then
    echo "site_bench.sh: $tool is missing; build it first with: make bench-build" >&2
    exit 1
  fi
done
"$root/scripts/install-deps.sh" time

work=/tmp/px2dspx-site-bench.$$
rm -rf "$work"
mkdir -p "$work/variants" "$work/src"
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT INT TERM

# Ten pages from 4 to 1024 widgets, typical and detailed, copied round-robin into 20 folders.
variants=$("$root/bench/site_variants.sh" "$genpage" "$work/variants")
i=0
while [ "$i" -lt "$count" ]; do
  for v in $variants; do
    [ "$i" -lt "$count" ] || break
    folder=$work/src/area$((i % 20))
    mkdir -p "$folder"
    cp "$work/variants/$v.px" "$folder/${i}_${v}_disp.px"
    i=$((i + 1))
  done
done
bytes=$(du -sk "$work/src" | cut -f1)
echo "site: $count pages in 20 folders, $bytes KiB"

# run NAME CLEAN COMMAND...: the fastest wall time in seconds of the runs and the largest peak
# resident memory in KiB; the shell command CLEAN removes the outputs before each run.
run() {
  name=$1
  clean=$2
  shift 2
  best=""
  most=0
  r=0
  while [ "$r" -lt "$runs" ]; do
    sh -c "$clean"
    /usr/bin/time -v -o "$work/$name.time" "$@" > /dev/null 2>&1 || true
    wall=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$work/$name.time" |
      awk -F: '{ s = 0; for (i = 1; i <= NF; i++) s = s * 60 + $i; print s }')
    peak=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/$name.time")
    if [ -z "$best" ] || [ "$(echo "$wall $best" | awk '{ print ($1 < $2) }')" = 1 ]; then
      best=$wall
    fi
    [ "$peak" -gt "$most" ] && most=$peak
    r=$((r + 1))
  done
  echo "$name $best $most"
}

one=$(run jobs1 "rm -rf '$work/out1'" "$px" --jobs 1 --out "$work/out1" "$work/src")
eight=$(run jobs8 "rm -rf '$work/out8'" "$px" --jobs 8 --out "$work/out8" "$work/src")
cd "$work"
# The page-by-page line writes next to the pages.
page_by_page=$(run xargs "find '$work/src' -name '*.dspx' -delete" \
  sh -c "find src -name '*.px' -print0 | xargs -0 -P8 -n1 '$px'")

cmp -s "$work/out1/report.json" "$work/out8/report.json" || echo "site_bench.sh: report.json differs between --jobs 1 and --jobs 8" >&2

printf '%-8s %10s %14s\n' run "wall, s" "peak RSS, KiB"
for line in "$one" "$eight" "$page_by_page"; do
  echo "$line" | awk '{ printf "%-8s %10.2f %14d\n", $1, $2, $3 }'
done
echo "$one $eight $page_by_page" | awk '{
  speedup = $2 / $5; share = $5 / $8;
  printf "jobs 8 against jobs 1: %.1fx faster (target at least 6x): %s\n", speedup, (speedup >= 6 ? "met" : "MISSED");
  printf "jobs 8 against xargs -P8: %.2f of its wall time (target at most 0.50): %s\n", share, (share <= 0.5 ? "met" : "MISSED");
  printf "peak memory of jobs 8: %.1f MiB (target under 100 MiB): %s\n", $6 / 1024, ($6 < 102400 ? "met" : "MISSED");
}'
