#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The web version's speed in headless Chromium (tests/web/bench_page.py): its first frame after
# navigation (first visit and reload), a keystroke to its repainted graph, and the program's size.
# An optional argument gives the number of page loads (7 by default).
source "$(dirname "${BASH_SOURCE[0]}")/web-toolchain.sh"
site="$(bash "$SINUFLEX_ROOT/scripts/build-web.sh" | tail -n 1)"
exec /usr/bin/python3 "$SINUFLEX_ROOT/tests/web/bench_page.py" "$site" "${1:-7}"
