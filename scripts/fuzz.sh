#!/bin/sh
# Runs one libFuzzer harness for a number of seconds on its seeds, the project's pages and its
# regression inputs: scripts/fuzz.sh BUILD_DIR NAME SECONDS
set -eu
build=$1 name=$2 seconds=$3
top=$(cd "$(dirname "$0")/.." && pwd)
binary="$build/fuzz/${name}_fuzzer"
corpus="$build/fuzz-corpus/$name"
artifacts="$build/fuzz-artifacts/$name/"
mkdir -p "$corpus" "$artifacts"
[ -d "$top/fuzz/seeds/$name" ] && cp -n "$top/fuzz/seeds/$name"/* "$corpus"/ 2>/dev/null || true
if [ "$name" = convert ]; then
  cp -n "$top"/examples/*.px "$corpus"/ 2>/dev/null || true
fi
# Every input that once failed must keep passing.
if [ -d "$top/fuzz/regressions/$name" ] && [ -n "$(ls -A "$top/fuzz/regressions/$name")" ]; then
  "$binary" -rss_limit_mb=2048 "$top/fuzz/regressions/$name"/* >/dev/null 2>&1 ||
    { echo "fuzz regression of $name failed" >&2; exit 1; }
fi
exec "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
  -dict="$top/fuzz/px.dict" -artifact_prefix="$artifacts" -print_final_stats=1 "$corpus"
