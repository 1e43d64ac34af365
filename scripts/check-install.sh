#!/bin/sh
# Installs a build tree into a temporary prefix and checks what lands there: both programs in
# bin/, runnable, and their manual pages in share/man/man1/.
# usage: scripts/check-install.sh BUILD_DIR
set -eu
[ $# -eq 1 ] || { echo "usage: scripts/check-install.sh BUILD_DIR" >&2; exit 2; }
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$1" --prefix "$prefix" >/dev/null
failed=0
for program in px2dspx dspx-inspect; do
  if ! "$prefix/bin/$program" --version | grep -q "^$program "; then
    echo "check-install.sh: bin/$program missing or not runnable" >&2
    failed=1
  fi
  if ! grep -q "^\.SH NAME" "$prefix/share/man/man1/$program.1" 2>/dev/null; then
    echo "check-install.sh: share/man/man1/$program.1 missing" >&2
    failed=1
  fi
done
installed=$(cd "$prefix" && find . -type f | sort | tr '\n' ' ')
[ $failed -eq 0 ] && echo "check-install.sh: installed $installed"
exit $failed
