#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The web version's tests (scripts/test.sh runs them): builds the site and the tests of the computation
# for WebAssembly (scripts/build-web.sh --tests; the first time on a machine also the toolchain), runs
# those tests in node, then the page in a real headless Chromium (tests/web/test_page.py), which it
# installs from Debian's packages when it is missing. Exits non-zero on any failure.
source "$(dirname "${BASH_SOURCE[0]}")/web-toolchain.sh"
sinuflex_install_packages "${SINUFLEX_WEB_PACKAGES[@]}"
site="$(bash "$SINUFLEX_ROOT/scripts/build-web.sh" --tests | tail -n 1)"
sinuflex_web_environment
ctest --test-dir "$SINUFLEX_ROOT/build/web" --output-on-failure
/usr/bin/python3 "$SINUFLEX_ROOT/tests/web/test_page.py" "$site"
