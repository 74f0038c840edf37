#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the program's icon, resources/icons/sinuflex.svg, to the PNG sizes that desktops and the
# window icon need (resources/icons/sinuflex-SIZE.png). Run it after changing the drawing; the PNGs are
# kept in the repository, so building needs no SVG renderer.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
command -v rsvg-convert >/dev/null || { echo "rsvg-convert is missing: apt-get install librsvg2-bin" >&2; exit 1; }
for size in 16 22 24 32 48 64 128 256; do
  rsvg-convert --width "$size" --height "$size" --output "$root/resources/icons/sinuflex-$size.png" \
    "$root/resources/icons/sinuflex.svg"
done

# The Windows icon, resources/icons/sinuflex.ico: the PNG pictures themselves, one entry each (Windows
# reads PNG-compressed icon pictures), for the program file, its shortcuts and the installer.
le16() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $((($1 >> 8) & 255)))"; }
le32() { le16 $(($1 & 65535)); le16 $((($1 >> 16) & 65535)); }
ico_sizes=(16 24 32 48 64 128 256)
{
  le16 0; le16 1; le16 ${#ico_sizes[@]}
  offset=$((6 + 16 * ${#ico_sizes[@]}))
  for size in "${ico_sizes[@]}"; do
    bytes=$(stat -c %s "$root/resources/icons/sinuflex-$size.png")
    # Width and height in one byte each, 0 meaning 256; no palette; one plane of 32 bits.
    printf "\\x$(printf %02x $((size & 255)))\\x$(printf %02x $((size & 255)))\\x00\\x00"
    le16 1; le16 32; le32 "$bytes"; le32 "$offset"
    offset=$((offset + bytes))
  done
  for size in "${ico_sizes[@]}"; do cat "$root/resources/icons/sinuflex-$size.png"; done
} > "$root/resources/icons/sinuflex.ico"
