#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the help pages' pictures of the web page (help/help-web-en.png, help/help-web-de.png) from the real
# page in a headless Chromium: builds the site (scripts/build-web.sh) and photographs it in an English and
# a German browser (tests/web/helppictures.py). Run it after a change that shows in the page.
source "$(dirname "${BASH_SOURCE[0]}")/web-toolchain.sh"
site="$(bash "$SINUFLEX_ROOT/scripts/build-web.sh" | tail -n 1)"
/usr/bin/python3 "$SINUFLEX_ROOT/tests/web/helppictures.py" "$site" "$SINUFLEX_ROOT/help"
echo "web help pictures written below $SINUFLEX_ROOT/help"
