#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets with clang, AddressSanitizer and UBSan, and runs each for a while.
#   scripts/fuzz.sh [SECONDS] [NAME...] [-LIBFUZZER_FLAG...]   (default: 60 seconds each, every target)
# Arguments that start with "-" go to libFuzzer as they are, for example -max_len=4096.
# A target's seeds are fuzz/corpus/NAME; what it finds goes to build/fuzz/findings/NAME.
# Exits non-zero when a target crashes, leaks or trips a sanitizer.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
sinuflex_install_packages

seconds="${1:-60}"
shift || true
dir="$SINUFLEX_ROOT/build/fuzz"
CC=clang CXX=clang++ sinuflex_build "$dir" RelWithDebInfo -DSINUFLEX_FUZZ=ON

names=()
flags=()
for arg in "$@"; do
  case "$arg" in
    -*) flags+=("$arg") ;;
    *) names+=("$arg") ;;
  esac
done
if [ ${#names[@]} -eq 0 ]; then
  for fuzzer in "$dir"/fuzz/fuzz_*; do
    [ -f "$fuzzer" ] && [ -x "$fuzzer" ] && names+=("${fuzzer##*/fuzz_}")
  done
fi

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$SINUFLEX_ROOT/scripts/lsan.supp:print_suppressions=0"
for name in "${names[@]}"; do
  work="$dir/findings/$name"
  mkdir -p "$work/corpus"
  echo "Fuzzing $name for $seconds s"
  "$dir/fuzz/fuzz_$name" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$work/" "${flags[@]}" "$work/corpus" "$SINUFLEX_ROOT/fuzz/corpus/$name"
done
