#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the desktop program an installation makes, from a built tree (default build/release):
# the launcher and the AppStream metadata validate, the manual page formats without warnings,
# `cmake --install` into a temporary prefix holds every file (with a settings template when one is
# configured), and the installed program, started with the launcher's command through the bin/ link,
# runs from its own folder beside its help pages.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
build="${1:-$SINUFLEX_ROOT/build/release}"
status=0

desktop-file-validate "$SINUFLEX_ROOT/desktop/$SINUFLEX_APP_ID.desktop" || status=1
appstreamcli validate --pedantic --no-net "$build/desktop/$SINUFLEX_APP_ID.metainfo.xml" || status=1
# The manual page as man formats it: groff must not warn about anything in it.
manual="$(mktemp)"
gunzip -c "$build/desktop/sinuflex.1.gz" >"$manual"
warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$manual" 2>&1 >/dev/null)"
rm -f "$manual"
[ -z "$warnings" ] || { echo "FAIL: the manual page gives warnings:" >&2; echo "$warnings" >&2; status=1; }

work="$(mktemp -d)"
restore() {
  cmake -S "$SINUFLEX_ROOT" -B "$build" -USINUFLEX_INI_TEMPLATE >/dev/null
  rm -rf "$work"
}
trap restore EXIT
printf '[Graphics]\r\nGraphFontBold=1\r\n' > "$work/classroom.ini"
cmake -S "$SINUFLEX_ROOT" -B "$build" -DSINUFLEX_INI_TEMPLATE="$work/classroom.ini" >/dev/null
prefix="$work/prefix with blank"
cmake --install "$build" --prefix "$prefix" >/dev/null

for file in $(sinuflex_installed_files) lib/sinuflex/sinuflex.ini; do
  [ -e "$prefix/$file" ] || { echo "FAIL: the installation lacks $file" >&2; status=1; }
done
[ "$(readlink "$prefix/bin/sinuflex")" = "../lib/sinuflex/sinuflex" ] ||
  { echo "FAIL: bin/sinuflex is not the relative link to ../lib/sinuflex/sinuflex" >&2; status=1; }
cmp -s "$work/classroom.ini" "$prefix/lib/sinuflex/sinuflex.ini" ||
  { echo "FAIL: the settings template was not installed as it is" >&2; status=1; }

sinuflex_check_start "$prefix" || status=1
[ $status -eq 0 ] && echo "Installation checks passed"
exit $status
