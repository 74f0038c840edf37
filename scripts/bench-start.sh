#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times the start of Sinuflex against two windows built beside it: an empty Qt window (bench/emptywindow.cpp)
# and the text floor (bench/textfloor.cpp), a plain window of 800 × 600 with a label, three text buttons and
# a table of 10 × 2 text cells, the least a window of text costs. Each is timed from the command to the
# first window the X server maps, and to the first frame the program draws into it (what a user sees),
# measured by bench/startwait.cpp, which listens on the server for both. The programs run on one private
# Xvfb, alternated (each round starts with another one), every run with fresh settings (XDG_CONFIG_HOME in
# a new temporary folder) under the C.UTF-8 locale; one untimed round first fills the caches. Prints the
# median of each and Sinuflex's ratios to both; the goal is Sinuflex's first frame within 1.2 times the
# text floor's. Beside it, the processor time each program had used by the mapped window, all threads and
# its main thread alone (the start's own path), which the load of a busy machine changes less. A
# benchmark, not a test: the machine's load shows in the numbers.
#
#   scripts/bench-start.sh [RUNS]      RUNS starts of each program (default 31)
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
runs="${1:-31}"
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || { echo "usage: $0 [RUNS]" >&2; exit 2; }

sinuflex_install_packages
dir="$SINUFLEX_ROOT/build/bench"
cmake -S "$SINUFLEX_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSINUFLEX_BENCHMARKS=ON >/dev/null
cmake --build "$dir" --parallel "$(nproc)" --target sinuflex sinuflex_emptywindow sinuflex_textfloor sinuflex_startwait
sinuflex="$dir/src/sinuflex"
empty="$dir/bench/sinuflex_emptywindow"
floor="$dir/bench/sinuflex_textfloor"
wait_for_window="$dir/bench/sinuflex_startwait"

work="$(mktemp -d)"
finish() {
  sinuflex_stop_xvfb
  rm -rf "$work"
}
trap finish EXIT
sinuflex_start_xvfb "$work" || exit 1

# time_start PROGRAM: one start in milliseconds, with settings of its own.
time_start() {
  local config
  config="$(mktemp -d "$work/config.XXXXXX")"
  if ! QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$config" LC_ALL=C.UTF-8 \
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

programs=(empty floor sinuflex)
declare -A command=([empty]="$empty" [floor]="$floor" [sinuflex]="$sinuflex")
for program in "${programs[@]}"; do
  time_start "${command[$program]}" >/dev/null
  : >"$work/$program.times"
done
for round in $(seq "$runs"); do
  # Each round starts with the next program.
  for i in 0 1 2; do
    program="${programs[$(((round + i) % 3))]}"
    time_start "${command[$program]}" >>"$work/$program.times"
  done
done

echo "Start to mapped window and first frame, medians of $runs alternated runs each (Xvfb $DISPLAY, fresh settings):"
echo "                   start to window   to first frame   processor time   main thread"
declare -A label=([empty]="empty Qt window" [floor]="text floor" [sinuflex]=sinuflex)
for program in "${programs[@]}"; do
  printf '  %-16s %10.1f ms %13.1f ms %13.1f ms %10.1f ms\n' "${label[$program]}" "$(median 1 <"$work/$program.times")" \
    "$(median 2 <"$work/$program.times")" "$(median 3 <"$work/$program.times")" "$(median 4 <"$work/$program.times")"
done
# ratio COLUMN PROGRAM: Sinuflex's median over the program's.
ratio() { awk -v s="$(median "$1" <"$work/sinuflex.times")" -v e="$(median "$1" <"$work/$2.times")" \
  'BEGIN { printf "%.2f", (e > 0 ? s / e : 0) }'; }
frame="$(ratio 2 floor)"
for yardstick in empty floor; do
  printf '  %-16s %10s %16s %16s %13s\n' "ratio to $yardstick" "$(ratio 1 $yardstick)" \
    "$(ratio 2 $yardstick)" "$(ratio 3 $yardstick)" "$(ratio 4 $yardstick)"
done
echo "  goal: first frame at most 1.20 times the text floor's: $frame, $(awk -v r="$frame" 'BEGIN { print (r <= 1.2 ? "met" : "missed") }')"
