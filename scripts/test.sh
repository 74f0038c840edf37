#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what Sinuflex needs, builds it and runs every test: the Release build's tests through CTest,
# the install and package checks, the Windows build's tests under Wine, the web build's tests in node and
# in a headless Chromium, then the tests of a build with AddressSanitizer and UndefinedBehaviorSanitizer
# and a short run of every fuzzer. The first run on a machine also builds the Windows and web toolchains
# into ~/.cache/sinuflex. Exits non-zero on any failure.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
sinuflex_install_packages
# The sound tests play through a private sound server and record what it plays.
source "$SINUFLEX_ROOT/scripts/soundserver.sh"
sinuflex_start_sound_server

# The benchmarks are built with it, so that every target compiles; scripts/bench.sh runs them.
sinuflex_build "$SINUFLEX_ROOT/build/release" Release -DSINUFLEX_TESTS=ON -DSINUFLEX_BENCHMARKS=ON
ctest --test-dir "$SINUFLEX_ROOT/build/release" --output-on-failure

# The desktop program: launcher and AppStream metadata validate, an installation into a temporary prefix
# holds every file and its program starts through the bin/ link beside its help pages; the Debian
# package builds, holds the same, names its dependencies and passes lintian without errors.
bash "$SINUFLEX_ROOT/scripts/check-install.sh" "$SINUFLEX_ROOT/build/release"
bash "$SINUFLEX_ROOT/scripts/package.sh"
bash "$SINUFLEX_ROOT/scripts/check-package.sh"
# The Windows build: its tests under Wine, the installer, the installed program and the uninstaller.
bash "$SINUFLEX_ROOT/scripts/test-windows.sh"

# The web version: the tests of the computation in node on the WebAssembly build, the page in Chromium.
bash "$SINUFLEX_ROOT/scripts/test-web.sh"

sinuflex_build "$SINUFLEX_ROOT/build/sanitize" RelWithDebInfo -DSINUFLEX_SANITIZE=ON
# Leaks inside the system's font and graphics libraries are theirs, not ours: each one is named in the
# suppression files (lsan.supp, asan.supp). Any other report ends the run.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:suppressions=$SINUFLEX_ROOT/scripts/asan.supp"
export LSAN_OPTIONS="suppressions=$SINUFLEX_ROOT/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir "$SINUFLEX_ROOT/build/sanitize" --output-on-failure

# A short run of every fuzzer over its seeds and fresh inputs: a crash or sanitizer report fails here.
bash "$SINUFLEX_ROOT/scripts/fuzz.sh" 20
