#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes every picture of the help pages and the README from the real program: the main window, the
# numbered controls below the grid and the graph menu, in English under an English locale and in
# German under a German one (decimal commas), and the README's screenshot. Run it after a change that
# shows in the window; help/pictures.txt lists each picture, and the help_pages test checks the list.
#
#   scripts/help-pictures.sh                  builds build/release's picture tool, writes into the sources
#   scripts/help-pictures.sh --tool PROGRAM --out FOLDER
#                                             uses a built tool and writes below FOLDER (help/, docs/)
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

tool=""
out="$SINUFLEX_ROOT"
while [ $# -gt 0 ]; do
  case "$1" in
    --tool) tool="$2"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    *) echo "usage: $0 [--tool PROGRAM] [--out FOLDER]" >&2; exit 2 ;;
  esac
done

if [ -z "$tool" ]; then
  build="$SINUFLEX_ROOT/build/release"
  [ -f "$build/build.ninja" ] || cmake -S "$SINUFLEX_ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
  cmake --build "$build" --parallel "$(nproc)" --target sinuflex_help_pictures
  tool="$build/tools/sinuflex_help_pictures"
fi
mkdir -p "$out/help" "$out/docs"

# The tool sets each language's locale and its own settings itself; it runs offscreen.
"$tool" --language en --window "$out/help/help-window-en.png" --window "$out/docs/screenshot.png" \
  --controls "$out/help/help-controls-en.png" --menu "$out/help/help-menu-en.png"
"$tool" --language de --window "$out/help/help-window-de.png" \
  --controls "$out/help/help-controls-de.png" --menu "$out/help/help-menu-de.png"
echo "help pictures written below $out"
