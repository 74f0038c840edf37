#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what Sinuflex needs, builds the benchmarks in Release and runs them (medians of repetitions).
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
sinuflex_install_packages
sinuflex_build "$SINUFLEX_ROOT/build/bench" Release -DSINUFLEX_BENCHMARKS=ON
export QT_QPA_PLATFORM=offscreen
# The benchmark of a keystroke while the real player plays needs a sound server: a private one, as the
# tests have.
source "$SINUFLEX_ROOT/scripts/soundserver.sh"
sinuflex_start_sound_server
for bench in "$SINUFLEX_ROOT"/build/bench/bench/bench_*; do
  [ -f "$bench" ] && [ -x "$bench" ] || continue
  "$bench" --benchmark_repetitions=10 --benchmark_report_aggregates_only=true "$@"
done
