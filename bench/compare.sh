#!/bin/sh
# Whole-process comparison of px2dspx with the parse-only baseline and xmllint on generated pages:
# wall time over repeated runs (median and spread), instruction counts under callgrind, and peak
# memory, then the targets on the 1024-widget page.
#
# usage: bench/compare.sh [BUILD_DIR]   (BUILD_DIR defaults to build/bench, as made by make bench)
# RUNS=N sets the timed runs per program and page (default 30).
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/bench}
runs=${RUNS:-30}
px=$build/src/cli/px2dspx
parse=$build/bench/parse_only
genpage=$build/bench/px-genpage
for tool in "$px" "$parse" "$genpage"; do
  if [ ! -x "$tool" ]; then
    echo "compare.sh: $tool is missing; build it first with: make bench" >&2
    exit 1
  fi
done
"$root/scripts/install-deps.sh" hyperfine libxml2-utils valgrind time

# The converter writes its output next to its input under the lower-cased path, so the pages live
# in a folder whose name has no capital letter.
work=/tmp/px2dspx-bench.$$
rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT INT TERM

# name widgets style
pages="typical16 16 typical
typical128 128 typical
typical1024 1024 typical
detailed1024 1024 detailed"

echo "$pages" | while read -r name widgets style; do
  "$genpage" "$widgets" "$style" > "$work/${name}_disp.px"
  if ! "$px" "$work/${name}_disp.px"; then
    echo "compare.sh: px2dspx failed on the $name page" >&2
    exit 1
  fi
done

echo "== machine"
echo "cpu: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //') ($(nproc) cores)"
echo "memory: $(awk '/MemTotal/ {printf "%.1f GiB", $2 / 1048576}' /proc/meminfo)"
echo "kernel: $(uname -sr); $(hyperfine --version); $(valgrind --version); xmllint $(xmllint --version 2>&1 | head -1 | sed 's/.*version //')"
echo

echo "== wall time, $runs runs each (ms): median, standard deviation, min, max"
printf '%-13s %9s %-10s %9s %8s %8s %8s\n' page bytes program median stddev min max
echo "$pages" | while read -r name widgets style; do
  page=$work/${name}_disp.px
  hyperfine -N --style none --warmup 3 --runs "$runs" --export-json "$work/$name.json" \
    -n px2dspx "$px $page" -n parse_only "$parse $page" -n xmllint "xmllint --noout $page" \
    > /dev/null 2>&1
  bytes=$(wc -c < "$page")
  awk -v page="$name" -v bytes="$bytes" '
    /"command":/ { gsub(/[",]/, "", $2); command = $2 }
    /"stddev":/ { gsub(/,/, "", $2); stddev = $2 }
    /"median":/ { gsub(/,/, "", $2); median = $2 }
    /"min":/ { gsub(/,/, "", $2); min = $2 }
    /"max":/ { gsub(/,/, "", $2); max = $2
      printf "%-13s %9d %-10s %9.2f %8.2f %8.2f %8.2f\n", page, bytes, command,
             median * 1000, stddev * 1000, min * 1000, max * 1000 }' "$work/$name.json"
done
echo

# Instructions executed by the whole process, from callgrind's summary line.
instructions() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 |
    awk '/Collected :/ { print $4 }'
}
# Largest resident set of five runs, in KiB.
peak_kib() {
  best=0
  for _ in 1 2 3 4 5; do
    kib=$(/usr/bin/time -f '%M' "$@" 2>&1 >/dev/null | tail -1)
    [ "$kib" -gt "$best" ] && best=$kib
  done
  echo "$best"
}

echo "== instructions (callgrind) and peak memory (largest of 5 runs)"
printf '%-13s %14s %14s %7s %12s %12s %10s\n' page px2dspx parse_only ratio px2dspx_KiB parse_KiB extra_KiB
echo "$pages" | while read -r name widgets style; do
  page=$work/${name}_disp.px
  convert=$(instructions "$px" "$page")
  floor=$(instructions "$parse" "$page")
  convert_kib=$(peak_kib "$px" "$page")
  floor_kib=$(peak_kib "$parse" "$page")
  echo "$name $widgets $convert $floor $convert_kib $floor_kib" >> "$work/counts"
  awk -v n="$name" -v c="$convert" -v f="$floor" -v ck="$convert_kib" -v fk="$floor_kib" \
    'BEGIN { printf "%-13s %14d %14d %7.3f %12d %12d %10d\n", n, c, f, c / f, ck, fk, ck - fk }'
done
echo

echo "== targets (1024-widget page: typical1024; the detailed page is shown for comparison)"
awk '
  { widgets[$1] = $2; convert[$1] = $3; floor[$1] = $4; ck[$1] = $5; fk[$1] = $6 }
  function verdict(ok) { return ok ? "met" : "MISSED" }
  END {
    for (page in convert) {
      if (page != "typical1024" && page != "detailed1024") continue
      ratio = convert[page] / floor[page]
      extra = ck[page] - fk[page]
      printf "%-13s instructions %.3f x the baseline (target <= 1.15): %s\n", page, ratio,
             verdict(ratio <= 1.15)
      printf "%-13s peak memory %+d KiB over the baseline (target <= 2048): %s\n", page, extra,
             verdict(extra <= 2048)
    }
    # What the conversion adds to the parse, per widget, at 128 and at 1024 widgets.
    small = (convert["typical128"] - floor["typical128"]) / widgets["typical128"]
    large = (convert["typical1024"] - floor["typical1024"]) / widgets["typical1024"]
    printf "instructions per widget beyond the parse: %.0f at 128, %.0f at 1024, ratio %.2f (target <= 1.30): %s\n",
           small, large, large / small, verdict(large / small <= 1.30)
  }' "$work/counts"
