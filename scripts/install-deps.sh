#!/bin/sh
# Installs the Debian packages the build needs when they are missing (as root), or names them.
# With --sources first, it also makes sure apt knows where to find source packages: an entry with
# the machine's own package sources as source entries, so that `apt-get source` works.
set -eu
sources_list=/etc/apt/sources.list.d/px2dspx-sources.sources
want_sources=no
if [ "${1:-}" = "--sources" ]; then
  want_sources=yes
  shift
fi

missing=""
for package in "$@"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $package"
  fi
done

# The source entries apt already has, from any list on the machine.
has_sources() {
  grep -rqsE '^[[:space:]]*(Types:.*deb-src|deb-src[[:space:]])' /etc/apt/sources.list \
    /etc/apt/sources.list.d/
}

# Writes the machine's deb822 entries of binary packages again as entries of source packages.
write_sources() {
  for list in /etc/apt/sources.list.d/*.sources; do
    [ "$list" = "$sources_list" ] && continue
    [ -f "$list" ] || continue
    # Entries are paragraphs; only those of binary packages are copied, as source entries.
    awk 'BEGIN { RS = ""; ORS = "\n\n" }
         /(^|\n)Types:[^\n]*(^|[ \t])deb([ \t]|\n|$)/ {
           sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' "$list"
  done >"$sources_list.new"
  mv "$sources_list.new" "$sources_list"
}

need_sources=no
[ "$want_sources" = yes ] && ! has_sources && need_sources=yes
[ -z "$missing" ] && [ "$need_sources" = no ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  if [ "$need_sources" = yes ]; then
    echo "Adding source entries: $sources_list"
    write_sources
  fi
  apt-get update -qq
  if [ -n "$missing" ]; then
    echo "Installing:$missing"
    # shellcheck disable=SC2086
    apt-get install -y -qq $missing
  fi
else
  [ -n "$missing" ] && echo "Missing Debian packages:$missing" >&2
  [ -n "$missing" ] && echo "Install them with: sudo apt-get install$missing" >&2
  [ "$need_sources" = yes ] &&
    echo "apt has no source entries: add 'deb-src' entries for the package sources" >&2
  exit 1
fi
