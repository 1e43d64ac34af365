#!/bin/sh
# Checks a manual page against its program's --help: every option named in one is in the other.
# usage: scripts/check-man.sh PROGRAM PAGE.1
set -eu
[ $# -eq 2 ] || { echo "usage: scripts/check-man.sh PROGRAM PAGE.1" >&2; exit 2; }
# Options are words of one or two hyphens and a letter, at a line's start or after a space, a
# bracket, a bar, a comma or a quote: "dspx-inspect" and "->" are none.
options() {
  grep -oE '(^|[][ |,"])--?[a-z][a-z0-9-]*' | sed 's/^[^-]*//' | sort -u
}
help=$("$1" --help | options)
# The page's source, with roff's escaped hyphens as hyphens and without its comment lines.
page=$(grep -v '^\.\\"' "$2" | grep -v "^'\\\\\"" | sed 's/\\-/-/g' | options)
if [ "$help" != "$page" ]; then
  echo "check-man.sh: the options of $2 and of $(basename "$1") --help differ:" >&2
  printf '%s\n' "$help" >"${TMPDIR:-/tmp}/check-man-help.$$"
  printf '%s\n' "$page" | diff -u --label "--help" --label "$2" "${TMPDIR:-/tmp}/check-man-help.$$" - >&2 || true
  rm -f "${TMPDIR:-/tmp}/check-man-help.$$"
  exit 1
fi
echo "check-man.sh: $(basename "$2"): $(echo "$page" | tr '\n' ' ')"
