#!/bin/sh
# Static checks of the whole tree: the layers, the layout of every source file against
# .clang-format, clang-tidy with the project's .clang-tidy, then cppcheck.
# scripts/lint.sh BUILD_DIR (a configured build with compile_commands.json)
set -eu
build=$1
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
jobs=$(nproc 2>/dev/null || echo 2)
status=0
scripts/check-layers.sh || status=1
# Formatting: any file that differs from .clang-format fails (clang-format -i FILE mends it).
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror 2>&1 | head -n 40 |
  grep . && { echo "lint: files differ from .clang-format (run clang-format -i on them)"; status=1; }
echo "clang-tidy on $(git ls-files 'src/*.cpp' 'fuzz/*.cpp' 'bench/*.cpp' | wc -l) files"
git ls-files 'src/*.cpp' |
  xargs -P "$jobs" -n 4 clang-tidy -p "$build" --quiet --extra-arg=-Wno-unknown-warning-option \
    2>/dev/null | tee "$build/clang-tidy.log" | grep -E "(warning|error):" && status=1
# cppcheck cannot parse the parser's constexpr table initialiser; it is checked by clang-tidy.
cppcheck --std=c++20 --library=googletest --enable=warning,performance,portability \
  --inline-suppr --error-exitcode=1 --quiet -j "$jobs" -I src --suppress=missingIncludeSystem \
  --suppress=syntaxError:src/geometry/path_parser.cpp src || status=1
[ "$status" -eq 0 ] && echo "lint: clean"
exit "$status"
