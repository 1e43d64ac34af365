#!/bin/sh
# The ten generated pages a whole-site run is made of: 4, 16, 64, 256 and 1024 widgets, each
# typical and detailed.
#
# usage: bench/site_variants.sh GENPAGE DIR   (GENPAGE: the px-genpage executable)
# Writes each page as DIR/STYLEWIDGETS.px and prints their names STYLEWIDGETS on one line, in
# the order a site takes them round-robin.
set -eu

genpage=$1
dir=$2
mkdir -p "$dir"
names=""
for widgets in 4 16 64 256 1024; do
  for style in typical detailed; do
    "$genpage" "$widgets" "$style" > "$dir/${style}${widgets}.px"
    names="${names:+$names }${style}${widgets}"
  done
done
echo "$names"
