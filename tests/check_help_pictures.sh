#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the help pictures afresh with the picture tool given, into a folder of their own, and checks
# that the script makes every picture help/pictures.txt lists, each as large as the one in the sources:
# a picture of another size means the window has changed and scripts/help-pictures.sh must run again.
#
#   check_help_pictures.sh TOOL
set -uo pipefail
tool="$1"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

bash "$root/scripts/help-pictures.sh" --tool "$tool" --out "$out" >/dev/null 2>"$out/errors" ||
  { cat "$out/errors"; fail "scripts/help-pictures.sh failed"; }

size() { file -b "$1" | sed -nE 's/^PNG image data, ([0-9]+ x [0-9]+),.*/\1/p'; }
while read -r picture script; do
  case "$picture" in '' | \#*) continue ;; esac
  [ "$script" = scripts/help-pictures.sh ] || continue
  if [ ! -f "$out/$picture" ]; then
    fail "scripts/help-pictures.sh did not make $picture"
  elif [ "$(size "$out/$picture")" != "$(size "$root/$picture")" ]; then
    fail "$picture is $(size "$root/$picture") in the sources but $(size "$out/$picture") when made now: run scripts/help-pictures.sh"
  fi
done <"$root/help/pictures.txt"

[ "$failures" -eq 0 ] && echo "help pictures: the script makes every listed picture"
exit $((failures > 0))
