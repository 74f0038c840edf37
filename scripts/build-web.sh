#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the web version of Sinuflex: the first time on a machine also Qt for WebAssembly, muParser and
# FFTW (scripts/web-toolchain.sh). The last line printed is the folder of the finished site: index.html,
# the program (sinuflex.js, sinuflex.wasm), the help pages and the icon, ready for any static web host.
# With --tests the tests that run on the web build are built too.
source "$(dirname "${BASH_SOURCE[0]}")/web-toolchain.sh"
tests=OFF
[ "${1:-}" = "--tests" ] && tests=ON
sinuflex_install_packages "${SINUFLEX_PACKAGES[@]}" >&2
sinuflex_web_toolchain >&2
build="$SINUFLEX_ROOT/build/web"
# pkg-config finds the web builds of muParser and FFTW, never the desktop's.
PKG_CONFIG_LIBDIR="$SINUFLEX_WEB_DEPS/lib/pkgconfig" PKG_CONFIG_PATH="" \
  "$SINUFLEX_WEB_QT/bin/qt-cmake" -S "$SINUFLEX_ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DSINUFLEX_TESTS=$tests -DCMAKE_FIND_ROOT_PATH="$SINUFLEX_WEB_DEPS" >&2
cmake --build "$build" --parallel "$(sinuflex_jobs)" >&2
echo "$build/site"
