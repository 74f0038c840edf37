#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what Sinuflex needs to run, builds the Release program and starts it.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
# The program alone: no tests, so none of the packages only they need.
mapfile -t packages < <(sinuflex_program_packages)
sinuflex_install_packages "${packages[@]}"
sinuflex_build "$SINUFLEX_ROOT/build/release" Release -DSINUFLEX_TESTS=OFF -DSINUFLEX_BENCHMARKS=OFF
exec "$SINUFLEX_ROOT/build/release/src/sinuflex" "$@"
