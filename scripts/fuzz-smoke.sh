#!/bin/sh
# A short run of every harness on its seeds and regressions, side by side; fails on any finding.
# scripts/fuzz-smoke.sh BUILD_DIR SECONDS HARNESS...
set -u
build=$1 seconds=$2
shift 2
top=$(cd "$(dirname "$0")/.." && pwd)
pids=""
for h in "$@"; do
  "$top/scripts/fuzz.sh" "$build" "$h" "$seconds" > "$build/fuzz/smoke-$h.log" 2>&1 &
  pids="$pids $!"
done
status=0
for pid in $pids; do wait "$pid" || status=1; done
for h in "$@"; do
  summary=$(grep -E "^Done [0-9]+ runs" "$build/fuzz/smoke-$h.log" | tail -n 1)
  echo "fuzz $h: ${summary:-no summary}"
  if grep -q -E "ERROR: libFuzzer|SUMMARY: (Address|Undefined|Leak)|(regression|large seeds) of .* failed" \
      "$build/fuzz/smoke-$h.log"; then
    echo "fuzz $h: FINDING, see $build/fuzz/smoke-$h.log and $build/fuzz-artifacts/$h/" >&2
    status=1
  fi
done
exit "$status"
