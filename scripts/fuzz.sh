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
# Undefined behaviour stops the run, whatever the caller's options say.
UBSAN_OPTIONS="${UBSAN_OPTIONS:+$UBSAN_OPTIONS:}halt_on_error=1:print_stacktrace=1"
export UBSAN_OPTIONS
# Longest input mutation builds; FUZZ_MAX_LEN=1048576 lets a long decoder run mutate inputs of
# display-file size (it then runs far fewer inputs a second).
max_len=${FUZZ_MAX_LEN:-65536}
# Mutation seldom grows an input far, so the decoder's checks at display-file sizes (up to
# 1,048,575 bytes) are reached by generated large seeds, run on every start; within max_len they
# join the corpus too.
if [ "$name" = decode ]; then
  large="$build/fuzz-large/$name"
  mkdir -p "$large"
  "$build/fuzz/large_seeds" "$large" || { echo "large seeds of $name not written" >&2; exit 1; }
  "$binary" -rss_limit_mb=2048 "$large"/* >/dev/null 2>&1 ||
    { echo "fuzz large seeds of $name failed" >&2; exit 1; }
  if [ "$max_len" -gt 1048575 ]; then cp "$large"/* "$corpus"/; fi
fi
# Every input that once failed must keep passing.
if [ -d "$top/fuzz/regressions/$name" ] && [ -n "$(ls -A "$top/fuzz/regressions/$name")" ]; then
  "$binary" -rss_limit_mb=2048 "$top/fuzz/regressions/$name"/* >/dev/null 2>&1 ||
    { echo "fuzz regression of $name failed" >&2; exit 1; }
fi
exec "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="$max_len" \
  -dict="$top/fuzz/px.dict" -artifact_prefix="$artifacts" -print_final_stats=1 "$corpus"
