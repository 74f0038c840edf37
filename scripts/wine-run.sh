#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a Windows program of the Windows build under Wine, in the prefix that scripts/test-windows.sh
# prepared (WINEPREFIX, WINEPATH), and ends with the program's exit status. CTest calls it for every
# test of that build. A Qt Test program writes its report into a file (Wine shows a Windows program's
# own output unreliably), which is printed afterwards.
set -uo pipefail
program="$1"
shift
imports="$(x86_64-w64-mingw32-objdump -p "$program" 2>/dev/null)"
if ! grep -qi 'DLL Name: *Qt6Test.dll' <<<"$imports"; then
  exec wine "$program" "$@"
fi
report="$(mktemp --suffix=.txt)"
wine "$program" "$@" -o "$(winepath -w "$report")",txt
status=$?
cat "$report"
rm -f "$report"
exit $status
