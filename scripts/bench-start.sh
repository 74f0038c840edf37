#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times the start of Sinuflex against an empty Qt window built beside it (bench/emptywindow.cpp): from the
# command to the first window the X server maps, and to the first frame the program draws into it (what a
# user sees), measured by bench/startwait.cpp, which listens on the server for both. Both programs run on
# one private Xvfb, alternated (each round starts with the other one), every run with fresh settings
# (XDG_CONFIG_HOME in a new temporary folder) under the C.UTF-8 locale; one untimed round first fills the
# caches. Prints the median of each and their ratio; the goal is Sinuflex's mapped window within 1.5 times
# the empty window's. Beside it, the processor time each program had used by the mapped window, all
# threads and its main thread alone (the start's own path), which the load of a busy machine changes less.
# A benchmark, not a test: the machine's load shows in the numbers.
#
#   scripts/bench-start.sh [RUNS]      RUNS starts of each program (default 31)
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
runs="${1:-31}"
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || { echo "usage: $0 [RUNS]" >&2; exit 2; }

sinuflex_install_packages
dir="$SINUFLEX_ROOT/build/bench"
cmake -S "$SINUFLEX_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSINUFLEX_BENCHMARKS=ON >/dev/null
cmake --build "$dir" --parallel "$(nproc)" --target sinuflex sinuflex_emptywindow sinuflex_startwait
sinuflex="$dir/src/sinuflex"
empty="$dir/bench/sinuflex_emptywindow"
wait_for_window="$dir/bench/sinuflex_startwait"

work="$(mktemp -d)"
xvfb=""
finish() {
  [ -n "$xvfb" ] && { kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; }
  rm -rf "$work"
}
trap finish EXIT

# The server writes its display number to the file once it accepts connections.
Xvfb -displayfd 3 -nolisten tcp -screen 0 1920x1080x24 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb" 2>/dev/null || break
  sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; }
display=":$(head -n 1 "$work/display")"

# time_start PROGRAM: one start in milliseconds, with settings of its own.
time_start() {
  local config
  config="$(mktemp -d "$work/config.XXXXXX")"
  if ! DISPLAY="$display" QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$config" LC_ALL=C.UTF-8 \
      "$wait_for_window" "$1" 2>"$work/run.log"; then
    echo "no window from $1:" >&2
    cat "$work/run.log" >&2
    exit 1
  fi
  rm -rf "$config"
}

# median COLUMN <TIMES: the median of one column of the times.
median() {
  awk -v c="$1" '{ print $c }' | sort -n |
    awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

time_start "$empty" >/dev/null
time_start "$sinuflex" >/dev/null
: >"$work/empty.times"
: >"$work/sinuflex.times"
for round in $(seq "$runs"); do
  if [ $((round % 2)) -eq 1 ]; then
    time_start "$empty" >>"$work/empty.times"
    time_start "$sinuflex" >>"$work/sinuflex.times"
  else
    time_start "$sinuflex" >>"$work/sinuflex.times"
    time_start "$empty" >>"$work/empty.times"
  fi
done

echo "Start to mapped window and first frame, medians of $runs alternated runs each (Xvfb $display, fresh settings):"
echo "                   start to window   to first frame   processor time   main thread"
for program in empty sinuflex; do
  label="empty Qt window"
  [ $program = sinuflex ] && label=sinuflex
  printf '  %-16s %10.1f ms %13.1f ms %13.1f ms %10.1f ms\n' "$label" "$(median 1 <"$work/$program.times")" \
    "$(median 2 <"$work/$program.times")" "$(median 3 <"$work/$program.times")" "$(median 4 <"$work/$program.times")"
done
ratio() { awk -v s="$(median "$1" <"$work/sinuflex.times")" -v e="$(median "$1" <"$work/empty.times")" \
  'BEGIN { printf "%.2f", (e > 0 ? s / e : 0) }'; }
wall="$(ratio 1)"
printf '  %-16s %10s %16s %16s %13s      (goal: window at most 1.50, %s)\n' ratio "$wall" "$(ratio 2)" "$(ratio 3)" \
  "$(ratio 4)" "$(awk -v r="$wall" 'BEGIN { print (r <= 1.5 ? "met" : "missed") }')"
