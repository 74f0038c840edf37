#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the web version of Sinuflex (scripts/build-web.sh; the first time also its toolchain) and serves
# it on 127.0.0.1 with a small static server, printing the address to open in a browser. An optional
# argument names the port (any free one by default).
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
site="$(bash "$SINUFLEX_ROOT/scripts/build-web.sh" | tail -n 1)"
exec /usr/bin/python3 "$SINUFLEX_ROOT/scripts/webserver.py" "$site" "${1:-0}"
