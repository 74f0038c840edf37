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
