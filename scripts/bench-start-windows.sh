#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times the start of sinuflex.exe under Wine against the Linux program on the same machine: from the
# command to the first frame drawn into the first mapped window, measured by bench/startwait.cpp on one
# private Xvfb, alternated, every run with fresh settings; one untimed round first fills the caches and
# starts Wine's server, which stays up (a Windows user's system runs all the time too). Prints the
# medians and their ratio; the goal is sinuflex.exe within 3 times the Linux program. A benchmark, not a
# test: the machine's load shows in the numbers.
#
#   scripts/bench-start-windows.sh [RUNS]      RUNS starts of each program (default 11)
source "$(dirname "${BASH_SOURCE[0]}")/build-windows.sh"
runs="${1:-11}"
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || { echo "usage: $0 [RUNS]" >&2; exit 2; }

sinuflex_install_packages
sinuflex_windows_toolchain
sinuflex_windows_configure "$SINUFLEX_WINDOWS_BUILD" >/dev/null
cmake --build "$SINUFLEX_WINDOWS_BUILD" --parallel "$(sinuflex_jobs)" --target sinuflex sinuflex_sound
bench="$SINUFLEX_ROOT/build/bench"
cmake -S "$SINUFLEX_ROOT" -B "$bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSINUFLEX_BENCHMARKS=ON >/dev/null
cmake --build "$bench" --parallel "$(sinuflex_jobs)" --target sinuflex sinuflex_startwait
wait_for_window="$bench/bench/sinuflex_startwait"

work="$(mktemp -d)"
finish() {
  wineserver -k 2>/dev/null || true
  sinuflex_stop_xvfb
  rm -rf "$work"
}
trap finish EXIT
sinuflex_start_xvfb "$work" || exit 1

# Wine's prefix and every folder it writes to in the temporary folder; the program finds Qt in the
# cross-built Qt and the compiler's runtime beside the compiler.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export XDG_CACHE_HOME="$work/home/.cache" WINEPREFIX="$work/prefix" WINEDEBUG=-all LC_ALL=C.UTF-8
export WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$HOME" "$WINEPREFIX"
wineserver -p
wineboot -i >/dev/null 2>&1
runtime="$(dirname "$($SINUFLEX_MINGW-g++-posix -print-file-name=libstdc++-6.dll)")"
export WINEPATH="$(winepath -w "$SINUFLEX_WINDOWS_QT/bin");$(winepath -w "$runtime");$(winepath -w "/usr/$SINUFLEX_MINGW/lib")"
appdata="$(winepath -u "$(wine cmd /c echo %APPDATA% | tr -d '\r')")"

# time_linux, time_windows: one start each, in milliseconds (mapped window, first frame), fresh settings.
time_linux() {
  local config
  config="$(mktemp -d "$work/config.XXXXXX")"
  XDG_CONFIG_HOME="$config" QT_QPA_PLATFORM=xcb "$wait_for_window" "$bench/src/sinuflex" 2>>"$work/run.log" |
    awk '{ print $1, $2 }'
  rm -rf "$config"
}
time_windows() {
  rm -rf "$appdata/Brindlewick"
  "$wait_for_window" wine "$SINUFLEX_WINDOWS_BUILD/src/sinuflex.exe" 2>>"$work/run.log" | awk '{ print $1, $2 }'
  wine taskkill /f /im sinuflex.exe >/dev/null 2>&1 || true
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

time_linux >/dev/null
time_windows >/dev/null
: >"$work/linux" && : >"$work/windows"
for round in $(seq "$runs"); do
  if [ $((round % 2)) -eq 0 ]; then
    time_linux >>"$work/linux"
    time_windows >>"$work/windows"
  else
    time_windows >>"$work/windows"
    time_linux >>"$work/linux"
  fi
done
[ "$(wc -l <"$work/windows")" -eq "$runs" ] && [ "$(wc -l <"$work/linux")" -eq "$runs" ] ||
  { echo "some starts showed no window:" >&2; cat "$work/run.log" >&2; exit 1; }
linux_frame="$(awk '{ print $2 }' "$work/linux" | median)"
windows_frame="$(awk '{ print $2 }' "$work/windows" | median)"
echo "first frame, median of $runs: Linux $linux_frame ms, sinuflex.exe under Wine $windows_frame ms" \
  "($(awk -v w="$windows_frame" -v l="$linux_frame" 'BEGIN { printf "%.2f", w / l }') times; goal at most 3)"
echo "mapped window, median: Linux $(awk '{ print $1 }' "$work/linux" | median) ms," \
  "sinuflex.exe under Wine $(awk '{ print $1 }' "$work/windows" | median) ms"
