#!/bin/sh
# Checks that every library under src/ includes only the libraries its layer may use, as
# docs/design.md draws them. Test files may also use xml (to read what a program wrote), and the
# driver's tests inspect (to decode the files a conversion wrote).
# scripts/check-layers.sh; exit 1 and one line per offending include when a layer is crossed.
set -eu
cd "$(dirname "$0")/.."
allowed() {
  case $1 in
    cli) echo "site driver inspect encoders geometry legacy platform px vocabulary xml" ;;
    site) echo "driver inspect encoders geometry legacy platform px vocabulary xml" ;;
    driver) echo "encoders geometry legacy platform px vocabulary xml" ;;
    encoders) echo "geometry legacy px vocabulary xml" ;;
    px) echo "vocabulary xml" ;;
    legacy) echo "vocabulary" ;;
    inspect) echo "legacy platform vocabulary" ;;
    site) echo "driver encoders geometry inspect legacy platform px vocabulary xml" ;;
    geometry) echo "vocabulary" ;;
    xml) echo "vocabulary" ;;
    platform | vocabulary) echo "" ;;
    *) echo "?" ;;
  esac
}
status=0
for dir in src/*/; do
  lib=$(basename "$dir")
  may=$(allowed "$lib")
  if [ "$may" = "?" ]; then
    echo "layers: src/$lib is not in the picture of scripts/check-layers.sh and docs/design.md"
    status=1
    continue
  fi
  for file in "$dir"*.h "$dir"*.cpp; do
    [ -e "$file" ] || continue
    extra=""
    case $file in *_test.cpp | *testing.h | *fixtures.h) extra=" xml" ;; esac
    case $lib/$file in driver/*_test.cpp) extra=" xml inspect" ;; esac
    for used in $(sed -n 's|^#include "\([a-z_]*\)/.*|\1|p' "$file" | sort -u); do
      [ "$used" = "$lib" ] && continue
      case " $may$extra " in
        *" $used "*) ;;
        *) echo "layers: $file includes $used/, which $lib may not use"; status=1 ;;
      esac
    done
  done
done
[ "$status" -eq 0 ] && echo "layers: clean"
exit "$status"
